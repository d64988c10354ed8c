/*
 * Ties two rows of four toggles to the saved quality and resolution levels. Start reads both
 * levels from the save controller and switches on the matching toggles; the two setters go the
 * other way, reading the toggles, applying the level to the engine and saving it. A toggle's place
 * in its array is its level, so the resolution row has to stay in step with kTamanhos.
 */
#include "game/ui/SelecionarQualidade_Tarvesk.h"

#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Toggle.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"

void SelecionarQualidade_Tarvesk::RegisterOps(eng::OpTable<SelecionarQualidade_Tarvesk>& t) {
  t.Add("SetQualidade", &SelecionarQualidade_Tarvesk::SetQualidade);
  t.Add("SetResolucao", &SelecionarQualidade_Tarvesk::SetResolucao);
}

namespace {
SaveControllerMoto& Save() {
  return eng::Required(SaveControllerMoto::Instance(), "quality selector: no save controller in the scene");
}
// An unassigned toggle counts as off, so a scene may leave some levels out.
bool On(const eng::Ref<eng::ui::Toggle>& t) { return t && t->isOn(); }
}  // namespace

void SelecionarQualidade_Tarvesk::Start() {
  SaveControllerMoto& save = Save();
  qualidade.qualidadeSelecionado = save.GetQualidade();
  resolucao.resolucaoSelecionado = save.GetResolucao();
  const eng::Ref<eng::ui::Toggle>* q[4] = {&qualidade.baixa, &qualidade.media, &qualidade.alta, &qualidade.ultra};
  const eng::Ref<eng::ui::Toggle>* r[4] = {&resolucao.toggle360, &resolucao.toggle480, &resolucao.toggle720,
                                           &resolucao.toggle1080};
  // A saved level outside 0 to 3 selects no toggle, since it would index past the array.
  if (int n = qualidade.qualidadeSelecionado; n >= 0 && n < 4)
    if (eng::ui::Toggle* t = q[n]->get()) t->SetIsOn(true);
  if (int n = resolucao.resolucaoSelecionado; n >= 0 && n < 4)
    if (eng::ui::Toggle* t = r[n]->get()) t->SetIsOn(true);
}

void SelecionarQualidade_Tarvesk::SetQualidade() {
  const eng::Ref<eng::ui::Toggle>* q[4] = {&qualidade.baixa, &qualidade.media, &qualidade.alta, &qualidade.ultra};
  // The loop does not stop at the first toggle that is on: with two on, both levels are applied in
  // turn and the higher one stays. With none on, nothing is applied or saved.
  for (int nivel = 0; nivel < 4; ++nivel)
    if (On(*q[nivel])) {
      eng::QualitySettings::SetQualityLevel(nivel, true);
      Save().SetQualidade(nivel);
    }
  // Comes after the loop so that the new level is already in force when the cameras are set. With
  // `menu` false and no game controller the call throws, with the level already saved.
  if (!menu) {
    GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
    if (!gc) throw eng::MissingReference("quality selector: no game controller in the scene");
    gc->FarClipCameras();
  }
}

void SelecionarQualidade_Tarvesk::SetResolucao() {
  const eng::Ref<eng::ui::Toggle>* r[4] = {&resolucao.toggle360, &resolucao.toggle480, &resolucao.toggle720,
                                           &resolucao.toggle1080};
  for (int nivel = 0; nivel < 4; ++nivel)
    if (On(*r[nivel])) {
      Save().SetResolucao(nivel);
      eng::Screen::SetResolution(kTamanhos[nivel].width, kTamanhos[nivel].height, eng::Screen::fullScreen());
    }
}
