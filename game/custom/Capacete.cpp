/*
 * Restores a helmet's saved look and paints it onto two named materials of one skinned renderer.
 * Start fills the fields from the save and then paints; later callers change the fields and ask
 * for a repaint, so the fields are the source of what shows. The free functions at the end reach
 * the visor transparency through the instance stored last, because its skin number is part of the
 * key.
 */
#include "game/custom/Capacete.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/PersonagemController.h"
#include "game/custom/PartVariants.h"
#include "game/save/SaveControllerMoto.h"

Capacete* Capacete::Instance() { return instance_.get(); }

void Capacete::Awake() { instance_ = this; }
// Runs at every enable, so a helmet switched off and on again becomes the stored instance; Awake
// alone would keep the one created last.
void Capacete::OnEnable() { instance_ = this; }

void Capacete::Start() {
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  PersonagemController* holder = PersonagemController::Instance();
  if (!save || !holder) {
    eng::LogWarn("helmet: no {} in the scene; the helmet keeps its model colours", !save ? "save controller" : "character");
    return;
  }
  const std::string p = std::to_string(holder->idPlayer);
  int h = save->GetCapaceteEscolhido();
  // A stored helmet the character does not have was replaced by the one it shows.
  if (!IsVariant(holder->capacetes.capacetes.get(), h)) h = holder->capacetes.capaceteSelecionado;
  const SaveControllerMoto::CoresPeca& slot = save->coresPeca;

  corCapacete = save->GetCorCapacete(p, h, slot.capacete);
  // Metallic and gloss are read by player and slot, without the helmet number that the colours
  // take.
  corCapacete_Metallic = save->GetMetalicCapacete(p, slot.capacete);
  corCapacete_Glossiness = save->GetSmoothnesCapacete(p, slot.capacete);
  corViseira = save->GetCorCapacete(p, h, slot.viseira);
  // Has to be set before the transparency is read below, since that read takes numSkin from the
  // worn helmet.
  numSkin = save->GetSkinCapacete(holder->capacetes.capaceteSelecionado);
  // Read for the skin the worn helmet shows: this one's, just loaded, once it is worn.
  const float a = GetAlfaViseira(*save, h);
  visorAlpha = a;
  corViseiraAux = corViseira;
  corViseiraAux.a = a;
  // The per-skin transparency replaces the alpha that came with the saved visor colour.
  corViseira.a = a;
  ApplyHelmetMaterial();
  ApplyVisorMaterial();
}

void Capacete::MudarCorCapacete() { ApplyHelmetMaterial(); }
void Capacete::MudarCorViseira() { ApplyVisorMaterial(); }

void Capacete::ApplyHelmetMaterial() {
  eng::SkinnedMeshRenderer* r = skinnedCapacete.get();
  // The material is found by its exact name; with no renderer or no match the shell is left as it
  // is.
  eng::Material* m = r ? r->FindMaterial("CorCapacete (Instance)") : nullptr;
  if (!m) return;
  if (numSkin != 0) {
    // White keeps the plain paint colour from tinting the skin texture.
    m->SetColor(eng::Color::White());
    eng::TexturePtr skin;
    // With four entries, skins 1 to 3 are valid; 4 or -1 is logged and leaves the shell white with
    // no texture.
    if (numSkin > 0 && numSkin < static_cast<int>(skinsTextura.size()))
      skin = skinsTextura[static_cast<size_t>(numSkin)];
    else
      eng::LogOnce("helmet-skin:" + gameObject().name + ":" + std::to_string(numSkin),
                   "helmet '" + gameObject().name + "' has no skin " + std::to_string(numSkin));
    m->SetMainTexture(skin);
  } else {
    // Clears a skin shown earlier, which would otherwise stay under the paint colour.
    m->SetMainTexture(nullptr);
    m->SetColor(corCapacete);
  }
  // The finish applies to plain paint and skins alike.
  m->SetFloat("_Glossiness", corCapacete_Glossiness);
  m->SetFloat("_Metallic", corCapacete_Metallic);
}

void Capacete::ApplyVisorMaterial() {
  eng::SkinnedMeshRenderer* r = skinnedCapacete.get();
  if (eng::Material* m = r ? r->FindMaterial("CorViseira (Instance)") : nullptr) m->SetColor(corViseira);
}

namespace {
// The transparency is kept per skin, and only the worn helmet knows which skin shows.
// Without one, guessing skin 0 would read or overwrite another skin's value.
Capacete* CapaceteUsado(const char* what) {
  Capacete* c = Capacete::Instance();
  if (!c)
    eng::LogOnce(std::string("visor-alpha-no-helmet:") + what,
                 std::string("helmet: no helmet is worn; the visor transparency is not ") + what);
  return c;
}
}  // namespace

float GetAlfaViseira(SaveControllerMoto& save, int h) {
  Capacete* c = CapaceteUsado("read (default 0.5)");
  return c ? save.GetAlfaViseira(h, c->numSkin) : 0.5f;
}

void SetAlfaViseira(SaveControllerMoto& save, int h, float valor) {
  if (Capacete* c = CapaceteUsado("saved")) save.SetAlfaViseira(h, valor, c->numSkin);
}
