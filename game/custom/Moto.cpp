/*
 * Loads a motorbike's saved look into the part records and puts it on the model, then serves later
 * changes to single parts. Data runs one way: an operation or the save fills a record's fields,
 * and an apply step reads them back to show a child object or paint a renderer. Variant steps also
 * keep the renderer of the child they show, so a paint step has to come after the variant step of
 * its part. Nothing here writes to the save. The lights, indicators and mirror glass work from the
 * same records, and the per-frame work is limited to flare brightness on a parked motorbike.
 */
#include "game/custom/Moto.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/bike/BikeControl.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Paint.h"
#include "game/custom/PartVariants.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"

Moto* Moto::Instance() { return instance_.get(); }

void Moto::Awake() { instance_ = this; }
void Moto::OnEnable() { instance_ = this; }

namespace {

// The mesh renderer of a shown variant: on the child itself, else below it.
eng::MeshRenderer* RendererOf(eng::GameObject* variant) {
  // Null is accepted, so the result of VariantAt can be passed in directly without a test at the
  // call.
  if (!variant) return nullptr;
  if (auto* r = variant->GetComponent<eng::MeshRenderer>()) return r;
  return variant->GetComponentInChildren<eng::MeshRenderer>(true);
}

// Shows variant `index` of `parent` and, when it was shown, keeps its renderer.
void SwitchKeepingRenderer(const eng::Ref<eng::GameObject>& parent, int index, std::string_view what,
                           eng::Ref<eng::MeshRenderer>& renderer) {
  // When the variant could not be shown, the old renderer stays in place, so later paint still
  // goes to the variant that was kept before.
  if (ShowVariant(parent.get(), index, what)) renderer = RendererOf(VariantAt(parent.get(), index));
}

// A saved variant that names no child of its part (a value from another version of the
// model) is ignored: the model shows its default variant and the store keeps the value.
int ValidVariant(int saved, int fallback, const eng::Ref<eng::GameObject>& parent, const char* what, int idMoto) {
  // A part with no parent object cannot be checked, so its saved number passes through untouched.
  // Otherwise a number outside the children is replaced: with 4 children, a saved 7 and a fallback
  // of 2, the result is 2. The fallback itself is returned unchecked.
  if (!parent || IsVariant(parent.get(), saved)) return saved;
  eng::LogWarn("motorbike {}: saved {} variant {} is not one of its {} variants; showing variant {}", idMoto, what,
               saved, parent->transform().childCount(), fallback);
  return fallback;
}

// The mirror textures are held either as textures or, until the save facade holds
// textures, as names of texture files.
[[maybe_unused]] eng::TexturePtr MirrorTexture(const eng::TexturePtr& t) { return t; }
// An empty name gives a null texture rather than a load attempt; AplicarRetrovisorRealista takes
// that null as its cue to use the mirror camera's image when the realistic mirror is on.
[[maybe_unused]] eng::TexturePtr MirrorTexture(const std::string& name) {
  if (name.empty()) return nullptr;
  return eng::Texture::Load(name);
}

}  // namespace

// Links the rider and the on-foot camera unless this is the menu showcase, then loads the
// customisation in both cases. A missing character or camera is survivable: the links stay as they
// were.
void Moto::Start() {
  if (!motoMenu) {
    PersonagemController* holder = PersonagemController::Instance();
    GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
    if (holder) {
      player.playerSkinnedMeshRender = holder->personagem.personagemSkined;
      if (eng::GameObject* p = holder->personagem.player.get()) player.playerAnimator = p->GetComponent<eng::Animator>();
    } else if (!player.playerAnimator) {
      // A scene that seats its own rider (the handling bench) has nobody on foot to link.
      eng::LogWarn("motorbike {}: no character in the scene to link the rider to", idMoto);
    }
    // Update needs this camera to measure distance; while the link is empty it returns early and
    // the flares keep their brightness.
    if (gc && gc->playerComponentes.cameraPersonagem)
      player.cameraPlayer = gc->playerComponentes.cameraPersonagem->GetComponent<eng::Camera>();
    else if (holder)
      // The on-foot camera belongs with the character: only a scene with one misses it.
      eng::LogWarn("motorbike {}: no on-foot camera to link", idMoto);
  }
  CarregarPersonalizacao();
}

// Works in two passes: first every record is filled from the save, then the apply steps run. The
// split matters because some steps read more than their own part; the right mirror's step, for
// example, also reads the left mirror's selection.
void Moto::CarregarPersonalizacao() {
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  // Leaving here skips the apply steps as well, so the records keep the values they had and no
  // renderers are gathered for painting.
  if (!save) {
    eng::LogWarn("motorbike {}: no save controller in the scene; showing the model as it is", idMoto);
    return;
  }
  const std::string id = std::to_string(idMoto);
  const SaveControllerMoto::CoresPeca& cor = save->coresPeca;
  const SaveControllerMoto::Peca& peca = save->pecaMoto;
  // The defaults of the part choices are this model's own, whichever model is current.
  SaveControllerMoto::PecasIniciais iniciais;
  iniciais.asaInit = asa.asaInit;
  iniciais.bagageiroInit = bagageiro.bagageiroInit;
  iniciais.escapamentoInit = escapamento.escapamentoInit;
  iniciais.frenteInit = frente.frenteInit;
  iniciais.paralamaInit = paralama.paralamaInit;
  iniciais.punhoInit = punho.punhoInit;
  iniciais.rabetaInit = rabeta.rabetaInit;
  iniciais.retrovisorDireitoInit = retrovisores.retrovisorDireitoInit;
  iniciais.retrovisorEsquerdoInit = retrovisores.retrovisorEsquerdoInit;
  iniciais.rodaInit = rodas.rodaInit;
  iniciais.roncoInit = ronco.roncoInit;
  // Each part's default is used twice: inside `iniciais` it goes to the save with the request, and
  // as `init` it replaces a returned number that the model has no child for.
  auto variante = [&](int code, int init, const eng::Ref<eng::GameObject>& parent, const char* what) {
    return ValidVariant(save->GetPecaMoto(id, code, iniciais), init, parent, what, idMoto);
  };

  // 1. Body.
  motoMesh.corMoto = save->GetCor(id, cor.moto);
  motoMesh.corMoto_Metallic = save->GetMetalic(id, cor.moto);
  motoMesh.corMoto_Glossiness = save->GetSmoothnes(id, cor.moto);
  // 2. Wheels.
  rodas.corRoda = save->GetCor(id, cor.roda);
  rodas.corRodaMoto_Metallic = save->GetMetalic(id, cor.roda);
  rodas.corRodaMoto_Glossiness = save->GetSmoothnes(id, cor.roda);
  rodas.rodaSelecionada = variante(peca.roda, rodas.rodaInit, rodas.rodaFrente, "wheel");
  // The number was checked against the front wheels; the rear must have it too, since one number
  // drives both. With 6 front and 5 rear variants, a saved 5 passes the first check, fails here
  // and becomes rodaInit.
  if (rodas.rodaTras && !IsVariant(rodas.rodaTras.get(), rodas.rodaSelecionada)) rodas.rodaSelecionada = rodas.rodaInit;
  // 3. Wing.
  asa.corAsa = save->GetCor(id, cor.asa);
  asa.corAsa_Metallic = save->GetMetalic(id, cor.asa);
  asa.corAsa_Glossiness = save->GetSmoothnes(id, cor.asa);
  asa.asaSelecionada = variante(peca.asa, asa.asaInit, asa.asas, "wing");
  // 4. Mudguard.
  paralama.corParalama = save->GetCor(id, cor.paralama);
  paralama.corParalama_Metallic = save->GetMetalic(id, cor.paralama);
  paralama.corParalama_Glossiness = save->GetSmoothnes(id, cor.paralama);
  paralama.paralamaSelecionado = variante(peca.paralama, paralama.paralamaInit, paralama.paralamas, "mudguard");
  // 5. Luggage rack.
  bagageiro.bagageiroSelecionado =
      variante(peca.bagageiro, bagageiro.bagageiroInit, bagageiro.bagageiros, "luggage rack");
  // 6. Exhaust.
  escapamento.corEscapamento = save->GetCor(id, cor.escapamento);
  escapamento.corEscapamento_Metallic = save->GetMetalic(id, cor.escapamento);
  escapamento.corEscapamento_Glossiness = save->GetSmoothnes(id, cor.escapamento);
  escapamento.escapamentoSelecionado =
      variante(peca.escapamento, escapamento.escapamentoInit, escapamento.escapamentos, "exhaust");
  // 7. Front piece.
  frente.frenteSelecionado = variante(peca.frente, frente.frenteInit, frente.frentes, "front");
  // 8. Headlight colour, on the light and its flare at once.
  sinalizadoresMoto.corFarol = save->GetCor(id, cor.farol);
  // Light and flare are tested separately, so a model with just one of them still gets its colour.
  if (eng::Light* l = sinalizadoresMoto.farolLight.get()) l->color = sinalizadoresMoto.corFarol;
  if (eng::LensFlare* f = sinalizadoresMoto.farolLensflare.get()) f->color = sinalizadoresMoto.corFarol;
  // 9 to 13.
  punho.punhoSelecionado = variante(peca.punho, punho.punhoInit, punho.punhos, "hand grips");
  rabeta.rabetaSelecionado = variante(peca.rabeta, rabeta.rabetaInit, rabeta.rabetas, "tail");
  retrovisores.retrovisorDiretoSelecionado = variante(peca.retrovisorDireito, retrovisores.retrovisorDireitoInit,
                                                       retrovisores.retrovisoresDireto, "right mirror");
  retrovisores.retrovisorEsquerdoSelecionado = variante(
      peca.retrovisorEsquerdo, retrovisores.retrovisorEsquerdoInit, retrovisores.retrovisoresEsquerdo, "left mirror");
  ronco.roncoSelecionado = variante(peca.ronco, ronco.roncoInit, ronco.roncosMoto, "engine sound");

  // Each paint runs after the variant step that keeps the renderer it paints.
  AplicarFrente();
  // The body paint also covers the front piece, through the renderer that AplicarFrente has just
  // kept; run the other way round, the newly shown front would miss the saved colour.
  AplicarCorMoto();
  AplicarRoda();
  AplicarCorRoda();
  AplicarRonco();
  AplicarAsa();
  AplicarCorAsa();
  AplicarParalama();
  AplicarCorParalama();
  AplicarBagageiro();
  AplicarEscapamento();
  AplicarCorEscapamento();
  AplicarPunho();
  AplicarRabeta();
  // This step also sets the glass of both mirrors. It may run before the left mirror is shown
  // because the glass step finds the left variant by its selected number, not by which child is
  // visible.
  AplicarRetrovisorDireito();
  AplicarRetrovisorEsquerdo();
}

// --- Variant operations -------------------------------------------------------------------
// An index that names no variant of the part is ignored: the selection and the shown
// variant stay as they were.

void Moto::MudarRodaMoto(int i) {
  if (!IsVariant(rodas.rodaFrente.get(), i) || !IsVariant(rodas.rodaTras.get(), i)) {
    ShowVariant(rodas.rodaFrente.get(), i, "wheel");  // logs
    return;
  }
  rodas.rodaSelecionada = i;
  AplicarRoda();
}

// Generates one public operation per part. `parent` and `field` are pasted in as member
// expressions, so `field` must be assignable. The index is tested before it is stored, and stored
// before `apply` runs, because the apply step takes no argument and reads the selection back from
// the field.
#define MOTO_VARIANT_OP(Op, parent, field, apply, what) \
  void Moto::Op(int i) {                                \
    if (!IsVariant(parent.get(), i)) {                  \
      ShowVariant(parent.get(), i, what);               \
      return;                                           \
    }                                                   \
    field = i;                                          \
    apply();                                            \
  }

MOTO_VARIANT_OP(MudarParalamaMoto, paralama.paralamas, paralama.paralamaSelecionado, AplicarParalama, "mudguard")
MOTO_VARIANT_OP(MudarEscapamentoMoto, escapamento.escapamentos, escapamento.escapamentoSelecionado,
                AplicarEscapamento, "exhaust")
MOTO_VARIANT_OP(MudarBagageiroMoto, bagageiro.bagageiros, bagageiro.bagageiroSelecionado, AplicarBagageiro,
                "luggage rack")
MOTO_VARIANT_OP(MudarRabetaMoto, rabeta.rabetas, rabeta.rabetaSelecionado, AplicarRabeta, "tail")
MOTO_VARIANT_OP(MudarFrenteMoto, frente.frentes, frente.frenteSelecionado, AplicarFrente, "front")
MOTO_VARIANT_OP(MudarPunhoMoto, punho.punhos, punho.punhoSelecionado, AplicarPunho, "hand grips")
MOTO_VARIANT_OP(MudarRetrovisorDireitoMoto, retrovisores.retrovisoresDireto, retrovisores.retrovisorDiretoSelecionado,
                AplicarRetrovisorDireito, "right mirror")
MOTO_VARIANT_OP(MudarRoncoMoto, ronco.roncosMoto, ronco.roncoSelecionado, AplicarRonco, "engine sound")
#undef MOTO_VARIANT_OP

// A motorbike whose wing is not swappable keeps the wing as modelled: the index is
// stored (and saved by the caller) but nothing visible changes.
void Moto::MudarAsaMoto(int i) {
  if (!asa.removeAsa) {
    asa.asaSelecionada = i;
    return;
  }
  if (!IsVariant(asa.asas.get(), i)) {
    ShowVariant(asa.asas.get(), i, "wing");  // logs
    return;
  }
  asa.asaSelecionada = i;
  AplicarAsa();
}

// The newly shown left mirror gets the mirror glass too, as the right one does.
void Moto::MudarRetrovisorEsquerdoMoto(int i) {
  if (!IsVariant(retrovisores.retrovisoresEsquerdo.get(), i)) {
    ShowVariant(retrovisores.retrovisoresEsquerdo.get(), i, "left mirror");  // logs
    return;
  }
  retrovisores.retrovisorEsquerdoSelecionado = i;
  AplicarRetrovisorEsquerdo();
  // Needed here because AplicarRetrovisorEsquerdo just shows the variant, whereas the right
  // mirror's apply step refreshes the glass by itself.
  AplicarRetrovisorRealista();
}

// --- Paint operations -------------------------------------------------------------------------

void Moto::MudarCorMoto() { AplicarCorMoto(); }
// The paint operations use the renderers kept by the latest variant step. After changing a
// variant, the caller runs the matching paint operation to colour the newly shown child; the new
// values must already be in the part's record.
void Moto::MudarCorRodaMoto() { AplicarCorRoda(); }
void Moto::MudarCorAsaMoto() { AplicarCorAsa(); }
void Moto::MudarCorParalamaMoto() { AplicarCorParalama(); }
void Moto::MudarCorEscapamentoMoto() { AplicarCorEscapamento(); }
void Moto::MudarCorFarol() { AplicarCorFarol(); }

// --- Apply steps -------------------------------------------------------------------------------

void Moto::AplicarRoda() {
  eng::GameObject* frontParent = rodas.rodaFrente.get();
  eng::GameObject* rearParent = rodas.rodaTras.get();
  const int i = rodas.rodaSelecionada;
  if (!IsVariant(frontParent, i) || !IsVariant(rearParent, i)) {
    ShowVariant(frontParent, i, "wheel");  // logs; nothing changes
    return;
  }
  const int n = frontParent->transform().childCount();
  // The loop runs over the front wheel's children and hides the rear child at the same position.
  // The two parents may differ in count: with 6 front and 5 rear variants, position 5 has no rear
  // child and is skipped there.
  for (int k = 0; k < n; ++k) {
    frontParent->transform().GetChild(k)->gameObject().SetActive(false);
    if (eng::GameObject* rear = VariantAt(rearParent, k)) rear->SetActive(false);
  }
  VariantAt(frontParent, i)->SetActive(true);
  VariantAt(rearParent, i)->SetActive(true);
  // Kept in the order front, rear for AplicarCorRoda, which would otherwise go on painting the
  // wheels that were just hidden.
  rodas.meshRederRoda[0] = RendererOf(VariantAt(frontParent, i));
  rodas.meshRederRoda[1] = RendererOf(VariantAt(rearParent, i));
}

void Moto::AplicarCorRoda() {
  for (auto& r : rodas.meshRederRoda)
    PaintMaterial(r.get(), "CorRoda (Instance)", rodas.corRoda, rodas.corRodaMoto_Glossiness, rodas.corRodaMoto_Metallic);
}

void Moto::AplicarAsa() {
  // A wing that cannot be swapped is neither switched nor given a renderer here, and AplicarCorAsa
  // tests the same flag, so the wing stays exactly as modelled.
  if (!asa.removeAsa) return;
  SwitchKeepingRenderer(asa.asas, asa.asaSelecionada, "wing", asa.meshRender);
}

void Moto::AplicarCorAsa() {
  if (!asa.removeAsa) return;
  PaintMaterial(asa.meshRender.get(), "CorAsa (Instance)", asa.corAsa, asa.corAsa_Glossiness, asa.corAsa_Metallic);
}

void Moto::AplicarParalama() {
  // No swappable flag is consulted here, unlike the wing: the mudguard's saved variant is applied
  // even when removeParalama is false.
  SwitchKeepingRenderer(paralama.paralamas, paralama.paralamaSelecionado, "mudguard", paralama.meshRender);
}

void Moto::AplicarCorParalama() {
  PaintMaterial(paralama.meshRender.get(), "CorParalama (Instance)", paralama.corParalama,
                paralama.corParalama_Glossiness, paralama.corParalama_Metallic);
}

void Moto::AplicarEscapamento() {
  SwitchKeepingRenderer(escapamento.escapamentos, escapamento.escapamentoSelecionado, "exhaust",
                        escapamento.meshRender);
}

void Moto::AplicarCorEscapamento() {
  PaintMaterial(escapamento.meshRender.get(), "CorEscapamento (Instance)", escapamento.corEscapamento,
                escapamento.corEscapamento_Glossiness, escapamento.corEscapamento_Metallic);
}

void Moto::AplicarBagageiro() {
  // On a motorbike with a fixed rack the selection stays a stored number and the modelled rack is
  // left alone.
  if (!bagageiro.removeBagageiro) return;
  ShowVariant(bagageiro.bagageiros.get(), bagageiro.bagageiroSelecionado, "luggage rack");
}

void Moto::AplicarPunho() { ShowVariant(punho.punhos.get(), punho.punhoSelecionado, "hand grips"); }
void Moto::AplicarRonco() { ShowVariant(ronco.roncosMoto.get(), ronco.roncoSelecionado, "engine sound"); }

void Moto::AplicarRetrovisorEsquerdo() {
  ShowVariant(retrovisores.retrovisoresEsquerdo.get(), retrovisores.retrovisorEsquerdoSelecionado, "left mirror");
}

void Moto::AplicarRetrovisorDireito() {
  ShowVariant(retrovisores.retrovisoresDireto.get(), retrovisores.retrovisorDiretoSelecionado, "right mirror");
  // Right mirror 0 is the variant without a working mirror.
  if (eng::GameObject* cam = retrovisores.camRetrovisores.get()) cam->SetActive(retrovisores.retrovisorDiretoSelecionado != 0);
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  // The setting is read from the save on each call, so a right mirror fitted later follows the
  // current choice; without a save the plain picture is used. Retrovisor must run after the
  // selection is set, as it looks up the renderers of the selected mirrors.
  Retrovisor(save ? save->GetRetrovisoresRealistas() : false);
}

void Moto::AplicarFrente() {
  // Variant 0 of a swappable front carries no headlight, so the headlight object goes off, and the
  // front indicators go off with it when removerPiscas is set; otherwise they are left as they
  // are. Any other front, or a fixed one, turns both objects on again, which undoes an earlier
  // change to variant 0. The on/off state kept by LigarFarol is not touched.
  SinalizadoresMoto& s = sinalizadoresMoto;
  if (frente.removeFrente) {
    SwitchKeepingRenderer(frente.frentes, frente.frenteSelecionado, "front", frente.meshRender);
    if (frente.frenteSelecionado == 0) {
      s.farol->SetActive(false);
      if (frente.removerPiscas) s.piscasDianteiro->SetActive(false);
      return;
    }
  }
  s.farol->SetActive(true);
  s.piscasDianteiro->SetActive(true);
}

void Moto::AplicarRabeta() {
  if (rabeta.removeRabeta) ShowVariant(rabeta.rabetas.get(), rabeta.rabetaSelecionado, "tail");
  // Three conditions must hold together to hide the rear indicators. With a swappable tail and
  // removerPiscas set, variant 0 hides them and variant 1 brings them back; on a fixed tail they
  // stay on whatever number is stored.
  const bool semPiscas = rabeta.removeRabeta && rabeta.rabetaSelecionado == 0 && rabeta.removerPiscas;
  sinalizadoresMoto.piscasTraseiro->SetActive(!semPiscas);
}

void Moto::AplicarCorMoto() {
  PaintMaterial(motoMesh.skinnedMeshMoto.get(), "CorMoto (Instance)", motoMesh.corMoto, motoMesh.corMoto_Glossiness,
                motoMesh.corMoto_Metallic);
  // A swappable front is a separate mesh with its own material copy under the same name as the
  // body's, so it needs a second paint call to match.
  if (frente.removeFrente)
    PaintMaterial(frente.meshRender.get(), "CorMoto (Instance)", motoMesh.corMoto, motoMesh.corMoto_Glossiness,
                  motoMesh.corMoto_Metallic);
}

// --- Lights --------------------------------------------------------------------------------------

void Moto::AplicarCorFarol() {
  sinalizadoresMoto.farolLight->color = sinalizadoresMoto.corFarol;
  sinalizadoresMoto.farolLensflare->color = sinalizadoresMoto.corFarol;
}

void Moto::LigarFarol() {
  SinalizadoresMoto& s = sinalizadoresMoto;
  // The flag decides, not the state of the lamps: it starts false, so the first call switches
  // light and flare on together however they were modelled.
  s.ligarDesligar = !s.ligarDesligar;
  s.farolLight->SetEnabled(s.ligarDesligar);
  s.farolLensflare->SetEnabled(s.ligarDesligar);
}

void Moto::LigarSeta(int n) {
  SinalizadoresMoto& s = sinalizadoresMoto;
  // Commands outside 1 to 3 are dropped before they can index the arrays below, and a motorbike
  // without indicators ignores them all.
  if (!s.temPisca || n < 1 || n > 3) return;
  // Flags and triggers share one order, left, right, hazard, and command n uses entry n - 1; a
  // change to one array has to be made in the other.
  bool* flags[3] = {&s.piscaLigadoEsquerdo, &s.piscaLigadoDireito, &s.piscaLigadoAlerta};
  static const char* const kTriggers[3] = {"piscaesquerdo", "piscadireito", "piscaalerta"};
  bool& flag = *flags[n - 1];
  // Flips the commanded flag and clears the other two, so at most one is on afterwards. With the
  // left indicator on, command 2 sets the right flag, clears the left and fires "piscadireito"; a
  // second command 2 finds the right flag set, clears it and fires "desligado".
  flag = !flag;
  for (int k = 0; k < 3; ++k)
    if (k != n - 1) *flags[k] = false;
  s.piscasAnimator->SetTrigger(flag ? kTriggers[n - 1] : "desligado");
}

// --- Mirrors -------------------------------------------------------------------------------------

void Moto::Retrovisor(bool realista) {
  retrovisores.retrovisorRealista = realista;
  AplicarRetrovisorRealista();
}

void Moto::AplicarRetrovisorRealista() {
  Retrovisores& r = retrovisores;
  // Both renderers are looked up afresh from the selected numbers, since the ones kept earlier may
  // belong to variants no longer shown.
  r.retrovisorEsquerdoMeshRender = RendererOf(VariantAt(r.retrovisoresEsquerdo.get(), r.retrovisorEsquerdoSelecionado));
  r.retrovisorDireitoMeshRender = RendererOf(VariantAt(r.retrovisoresDireto.get(), r.retrovisorDiretoSelecionado));
  eng::MeshRenderer* direito = r.retrovisorDireitoMeshRender.get();
  if (!direito) return;
  // The right mirror decides for both: the glass is found by material name on it, and if it has no
  // renderer or no such material, the left mirror is not touched either.
  const int slot = direito->FindMaterialSlot("RetrovisorFuncional (Instance)");
  if (slot < 0) return;
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  eng::TexturePtr tex;
  // MirrorTexture has one overload for textures and one for file names, so this line compiles with
  // whichever type the save's fields have.
  if (save) tex = r.retrovisorRealista ? MirrorTexture(save->retrovisorRealista) : MirrorTexture(save->retrovisorFake);
  // Without a live-image texture of its own, the save records leave the realistic
  // mirror to this motorbike's mirror camera, which renders it.
  if (r.retrovisorRealista && !tex)
    if (eng::GameObject* camObj = r.camRetrovisores.get())
      if (auto* cam = camObj->GetComponent<eng::Camera>()) tex = cam->targetTexture;
  direito->materials()[static_cast<size_t>(slot)]->SetMainTexture(tex);
  // The left mirror carries the glass at the same slot; a left mirror without that slot
  // (or without a renderer) is left as it is.
  if (eng::MeshRenderer* esquerdo = r.retrovisorEsquerdoMeshRender.get()) {
    // The slot number comes from the right mirror, so it must be checked against the left one's
    // own list: slot 2 on a left mirror with 2 materials fails the test and nothing is set.
    const auto& mats = esquerdo->materials();
    if (static_cast<size_t>(slot) < mats.size() && mats[static_cast<size_t>(slot)])
      mats[static_cast<size_t>(slot)]->SetMainTexture(tex);
  }
}

// --- Per frame -----------------------------------------------------------------------------------

void Moto::Update() {
  // While the rider is on the motorbike this must stay out of the way, because the riding
  // simulation then drives the brake flare. distanciaCamera keeps its last parked value meanwhile.
  if (motoMenu || player.playerNaMoto) return;
  eng::Camera* cam = player.cameraPlayer.get();
  if (!cam) return;
  distanciaCamera = glm::length(transform().position() - cam->transform().position());
  // The comparison is strict, so exactly 20 metres counts as far. At 12 metres the headlight flare
  // gets 0.47 and the brake flare 0.2; at 20 metres they drop to 0.15 and 0.05. There is no fade
  // between the two levels.
  const bool perto = distanciaCamera < kDistanciaFlarePerto;
  if (eng::LensFlare* f = sinalizadoresMoto.farolLensflare.get()) f->brightness = perto ? 0.47f : 0.15f;
  if (eng::LensFlare* f = sinalizadoresMoto.freioTraseiro.get()) f->brightness = perto ? 0.2f : 0.05f;
}
