/*
 * Dresses the rider with a body mesh, an outfit texture and a helmet. Start loads the saved skin
 * and sends it down the same path as a later change: the skin picks the mesh, then the outfit
 * stored for that skin picks the texture. Outfits are kept per skin, so the skin number has to be
 * settled before an outfit is read or written. Without a save controller the numbers start at 0
 * and changes are shown but not stored. The two free functions at the end let other code reach the
 * outfit of the current skin.
 */
#include "game/character/PersonagemController.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/custom/PartVariants.h"
#include "game/save/SaveControllerMoto.h"

PersonagemController* PersonagemController::Instance() { return instance_.get(); }

// A holder that awakes later replaces the earlier one as the instance.
void PersonagemController::Awake() { instance_ = this; }

void PersonagemController::Start() {
  // The shadow stays in the world instead of moving with the character's hierarchy.
  if (eng::GameObject* s = sombra.sombraPlayer.get()) s->transform().SetParent(nullptr, true);
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  if (!save) eng::LogWarn("character: no save controller in the scene; showing skin 0 and helmet 0");
  personagem.numMeshSkinEscolhido = save ? save->GetSkinPersonagem() : 0;
  // This also hands the loaded skin and its outfit back to the save controller, unchanged.
  TrocarSkinPersonagem(personagem.numMeshSkinEscolhido);
  capacetes.capaceteSelecionado = save ? save->GetCapaceteEscolhido() : 0;
  AtualizarCapacete();
}

void PersonagemController::TrocarSkinPersonagem(int skin) {
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  if (save) save->SetSkinPersonagem(skin);
  personagem.numMeshSkinEscolhido = skin;
  // Read after the skin is set, so from the new skin's own key.
  personagem.numRoupaEscolhida = save ? save->GetRoupaPersonagem(personagem.numMeshSkinEscolhido) : 0;
  AplicarMeshSkin();
}

// Only the mesh index falls back, not the chosen number: skin 7 shows mesh 0 but its outfit is
// still saved under 7. The outfit is reapplied even when no mesh was found, since the texture
// depends on the skin too.
void PersonagemController::AplicarMeshSkin() {
  const int skin = personagem.numMeshSkinEscolhido;
  const size_t index = (skin >= 1 && skin <= 4) ? static_cast<size_t>(skin) : 0;
  eng::SkinnedMeshRenderer* body = personagem.personagemSkined.get();
  if (body && index < meshSkins.skinPadrao.size())
    body->sharedMesh = meshSkins.skinPadrao[index];
  else
    eng::LogOnce("skin-mesh:" + std::to_string(skin), "character: no body mesh for skin " + std::to_string(skin));
  TrocarRoupaPersonagem(personagem.numRoupaEscolhida);
}

// The field is set first because AplicarTexturaRoupa takes the outfit from it, not from a
// parameter.
void PersonagemController::TrocarRoupaPersonagem(int roupa) {
  personagem.numRoupaEscolhida = roupa;
  if (SaveControllerMoto* save = SaveControllerMoto::Instance())
    save->SetRoupaPersonagem(roupa, personagem.numMeshSkinEscolhido);
  AplicarTexturaRoupa();
}

const std::vector<std::shared_ptr<eng::Texture>>& PersonagemController::TexturasDaSkin(int skin) const {
  switch (skin) {
    case 1: return texturaSkin.SkinPadrao1;
    case 2: return texturaSkin.SkinPadrao2;
    case 3: return texturaSkin.SkinPadrao3;
    case 4: return texturaSkin.SkinPadrao4;
    // A skin outside 0..4 wears skin 0's outfits, matching the mesh it falls back to.
    default: return texturaSkin.SkinPadrao0;
  }
}

void PersonagemController::AplicarTexturaRoupa() {
  const int skin = personagem.numMeshSkinEscolhido;
  const int roupa = personagem.numRoupaEscolhida;
  const auto& texturas = TexturasDaSkin(skin);
  // Outfit 9 becomes index 0, while outfit 6 stays 6 and still has to pass the size check below.
  const size_t index = (roupa >= 1 && roupa <= 6) ? static_cast<size_t>(roupa) : 0;
  eng::SkinnedMeshRenderer* body = personagem.personagemSkined.get();
  // The body keeps its current texture in this case. The log key holds both skin and outfit, so
  // each failing pair is reported once.
  if (!body || index >= texturas.size()) {
    eng::LogOnce("outfit:" + std::to_string(skin) + ":" + std::to_string(roupa),
                 "character: no outfit texture " + std::to_string(index) + " for skin " + std::to_string(skin));
    return;
  }
  // The body's own material copy, not the shared asset.
  if (eng::MaterialPtr m = body->material()) m->SetMainTexture(texturas[index]);
}

// Changes the helmet on show without writing the choice to the save controller.
void PersonagemController::MudarCapacete(int capacete) {
  capacetes.capaceteSelecionado = capacete;
  AtualizarCapacete();
}

void PersonagemController::AtualizarCapacete() {
  eng::GameObject* holder = capacetes.capacetes.get();
  if (!holder) {
    eng::LogOnce("helmet-holder", "character: no helmet holder");
    return;
  }
  // A helmet number from another configuration shows helmet 0; the stored choice is
  // left as it is.
  if (!IsVariant(holder, capacetes.capaceteSelecionado)) {
    eng::LogWarn("character: helmet {} is not one of the {} helmet models; showing helmet 0",
                 capacetes.capaceteSelecionado, holder->transform().childCount());
    capacetes.capaceteSelecionado = 0;
  }
  // Switching every model off first means the previous helmet needs no tracking and two are never
  // left on together.
  const int n = holder->transform().childCount();
  for (int i = 0; i < n; ++i) holder->transform().GetChild(i)->gameObject().SetActive(false);
  if (eng::GameObject* h = VariantAt(holder, capacetes.capaceteSelecionado)) h->SetActive(true);
}

namespace {
// The outfit is kept per rider skin, and only the character holder knows the skin.
// Without one, guessing skin 0 would read or overwrite another skin's outfit.
PersonagemController* Personagem(const char* what) {
  // The text in what is part of the log key, so a failed read and a failed save are each reported
  // once.
  PersonagemController* p = PersonagemController::Instance();
  if (!p)
    eng::LogOnce(std::string("outfit-no-character:") + what,
                 std::string("character: no character holder in the scene; the outfit is not ") + what);
  return p;
}
}  // namespace

// Uses the skin number the holder has now, so the answer changes with the skin; 0 when there is no
// holder.
int GetRoupaPersonagem(SaveControllerMoto& save) {
  PersonagemController* p = Personagem("read (default 0)");
  return p ? save.GetRoupaPersonagem(p->personagem.numMeshSkinEscolhido) : 0;
}

// Stores the outfit only; the texture on the body changes through TrocarRoupaPersonagem.
void SetRoupaPersonagem(SaveControllerMoto& save, int roupa) {
  if (PersonagemController* p = Personagem("saved")) save.SetRoupaPersonagem(roupa, p->personagem.numMeshSkinEscolhido);
}
