#include "game/ui/OpceosController.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/custom/Moto.h"
#include "game/save/PrefsStore.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/UiObjects.h"
#include "engine/prefs/PrefStore.h"

using ui_objects::SetActive;

void OpceosController::RegisterOps(eng::OpTable<OpceosController>& t) {
  t.Add("ProximoControle", &OpceosController::ProximoControle);
  t.Add("AnteriorControle", &OpceosController::AnteriorControle);
  t.Add("SetShowFPS", &OpceosController::SetShowFPS);
  t.Add("SetRetrovisoresRealista", &OpceosController::SetRetrovisoresRealista);
  t.Add("SetQualidade", &OpceosController::SetQualidade);
  t.Add("SetResolucao", &OpceosController::SetResolucao);
  t.Add("SetVolumeRoncoCarro", &OpceosController::SetVolumeRoncoCarro);
}

namespace {

SaveControllerMoto& Save() {
  return eng::Required(SaveControllerMoto::Instance(), "options: no save controller in the scene");
}

bool On(const eng::Ref<eng::ui::Toggle>& t) { return t && t->isOn(); }

void SwitchOn(const eng::Ref<eng::ui::Toggle>& t, const char* what) {
  if (eng::ui::Toggle* tg = t.get())
    tg->SetIsOn(true);
  else
    eng::LogOnce(std::string("options:") + what, std::string("options: toggle '") + what + "' is not set");
}

}  // namespace

eng::Resolution OpceosController::Parte(int largura, int altura, int percent) {
  // In 64 bits: the share of any int side fits back into an int.
  const auto parte = [percent](int lado) {
    return std::max(1, static_cast<int>(static_cast<int64_t>(lado) * std::clamp(percent, 0, 100) / 100));
  };
  return {parte(largura), parte(altura)};
}

void OpceosController::Awake() {
  // The screen's own size is taken once, at the first run, before any resolution
  // change, and every level is a share of it from then on. A recorded size of 0 or
  // less, or larger than any screen (a damaged or half-written first run), is taken
  // again from the screen now.
  bool gravado = PrefsStore::LerBool("initResolucao", false);
  if (gravado) {
    larguraNativa = eng::PrefStore::GetInt("Resolucao_Largura", 0);
    alturaNativa = eng::PrefStore::GetInt("Resolucao_Altura", 0);
    const auto usavel = [](int lado) { return lado > 0 && lado <= kMaiorLado; };
    if (!usavel(larguraNativa) || !usavel(alturaNativa)) {
      eng::LogWarn("options: the recorded screen size {} x {} is unusable; recording it again", larguraNativa,
                   alturaNativa);
      gravado = false;
    }
  }
  if (!gravado) {
    larguraNativa = eng::Screen::width();
    alturaNativa = eng::Screen::height();
    eng::PrefStore::SetInt("Resolucao_Largura", larguraNativa);
    eng::PrefStore::SetInt("Resolucao_Altura", alturaNativa);
    PrefsStore::GravarBool("initResolucao", true);
  }
}

void OpceosController::Start() {
  SaveControllerMoto& save = Save();
  controleAtual = save.GetControles();
  if (controleAtual == 1)
    AplicarSlide();
  else if (controleAtual == 0)
    AplicarSetas();

  // Switching a toggle on runs its bound operation, so the saved choices are applied
  // (and saved again) here as well as shown.
  if (eng::ui::Toggle* t = interfaceOp.fps.get()) t->SetIsOn(save.GetFPSShow());
  if (eng::ui::Toggle* t = opMoto.retrovisoresRealistas.get()) t->SetIsOn(save.GetRetrovisoresRealistas());

  qualidade.qualidadeSelecionado = save.GetQualidade();
  resolucao.resolucaoSelecionado = save.GetResolucao();
  const eng::Ref<eng::ui::Toggle>* q[4] = {&qualidade.baixa, &qualidade.media, &qualidade.alta, &qualidade.ultra};
  if (qualidade.qualidadeSelecionado >= 0 && qualidade.qualidadeSelecionado < 4)
    SwitchOn(*q[qualidade.qualidadeSelecionado], "qualidade");
  const eng::Ref<eng::ui::Toggle>* r[4] = {&resolucao.toggle360, &resolucao.toggle480, &resolucao.toggle720,
                                           &resolucao.toggle1080};
  if (resolucao.resolucaoSelecionado >= 0 && resolucao.resolucaoSelecionado < 4)
    SwitchOn(*r[resolucao.resolucaoSelecionado], "resolucao");

  if (eng::ui::Slider* s = opMoto.slideVolumeRoncoMoto.get()) s->SetValue(save.GetVolumeRoncoMoto());
}

void OpceosController::AplicarSetas() {
  if (eng::ui::Image* img = controles.imagemControles.get()) img->sprite = controles.setas;
  MostrarControlesDeConducao(true);
}

void OpceosController::AplicarSlide() {
  if (eng::ui::Image* img = controles.imagemControles.get()) img->sprite = controles.slide;
  MostrarControlesDeConducao(false);
}

void OpceosController::MostrarControlesDeConducao(bool setas) {
  // A scene without riding controls (the menu) only shows and saves the scheme; a
  // riding screen that lacks one of them is a fault worth a line.
  if (!controles.Left && !controles.Right && !controles.ControleSlide) return;
  SetActive(controles.Left, setas, "controles.Left");
  SetActive(controles.Right, setas, "controles.Right");
  SetActive(controles.ControleSlide, !setas, "controles.ControleSlide");
}

void OpceosController::SalvarEsquema() {
  SaveControllerMoto& save = Save();
  save.SetControles(controleAtual == 1 ? save.controles.slide : save.controles.seta);
}

void OpceosController::ProximoControle() {
  if (++controleAtual >= 2) controleAtual = 0;
  controleAtual == 0 ? AplicarSetas() : AplicarSlide();
  SalvarEsquema();
}

void OpceosController::AnteriorControle() {
  if (--controleAtual < 0) controleAtual = 1;
  controleAtual == 1 ? AplicarSlide() : AplicarSetas();
  SalvarEsquema();
}

void OpceosController::SetShowFPS() {
  SaveControllerMoto& save = Save();
  const auto mostrar = [&](bool on) {
    if (eng::ui::Text* t = interfaceOp.fpsText.get()) t->SetEnabled(on);
    save.SetShowFPS(on);
    if (!gameplay)
      if (eng::ui::Image* f = interfaceOp.fundoFps.get()) f->SetEnabled(on);
  };
  if (On(interfaceOp.fps)) mostrar(true);
  if (!On(interfaceOp.fps)) mostrar(false);
}

void OpceosController::SetRetrovisoresRealista() {
  const bool on = On(opMoto.retrovisoresRealistas);
  Save().SetRetrovisoresRealistas(on);
  if (Moto* moto = Moto::Instance()) moto->Retrovisor(on);
}

void OpceosController::SetQualidade() {
  const eng::Ref<eng::ui::Toggle>* q[4] = {&qualidade.baixa, &qualidade.media, &qualidade.alta, &qualidade.ultra};
  for (int nivel = 0; nivel < 4; ++nivel)
    if (On(*q[nivel])) {
      eng::QualitySettings::SetQualityLevel(nivel, true);
      Save().SetQualidade(nivel);
    }
}

void OpceosController::SetResolucao() {
  const eng::Ref<eng::ui::Toggle>* r[4] = {&resolucao.toggle360, &resolucao.toggle480, &resolucao.toggle720,
                                           &resolucao.toggle1080};
  for (int nivel = 0; nivel < 4; ++nivel)
    if (On(*r[nivel])) {
      Save().SetResolucao(nivel);
      const eng::Resolution s = Parte(larguraNativa, alturaNativa, kPercentuais[nivel]);
      // The picture is drawn at that size inside the window; full screen stays as the player has it.
      eng::Screen::SetResolution(s.width, s.height, eng::Screen::fullScreen());
    }
}

void OpceosController::SetVolumeRoncoCarro() {
  if (eng::ui::Slider* s = opMoto.slideVolumeRoncoMoto.get()) Save().SetVolumeRoncoMoto(s->value());
}
