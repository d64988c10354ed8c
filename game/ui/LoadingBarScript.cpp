#include "game/ui/LoadingBarScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAds.h"
#include "game/ui/UiObjects.h"

void LoadingBarScript::RegisterOps(eng::OpTable<LoadingBarScript>& t) { t.Add("MudarCena", &LoadingBarScript::MudarCena); }

float LoadingBarScript::Preenchimento(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string LoadingBarScript::Porcentagem(float fill) {
  // nearbyint rounds in the default mode: to nearest, halves to even (12.5 -> 12, 13.5 -> 14).
  const long pct = std::lrint(std::nearbyint(static_cast<double>(fill) * 100.0));
  return std::to_string(pct) + "%";
}

void LoadingBarScript::MudarCena() {
  if (carregando_) {
    eng::LogInfo("loading bar: '{}' is already loading; press ignored", LoadingSceneName);
    return;
  }
  AdmobAds::Instance()->HideBanner();
  AdmobAds::Instance()->ShowInterestitial();
  ui_objects::SetActive(panelLoading, true, "panelLoading");
  StartRoutine("CarregarCena", CarregarCena(LoadingSceneName));
}

eng::Routine LoadingBarScript::CarregarCena(std::string sceneName) {
  carregando_ = true;
  eng::AsyncOperationPtr op = world().LoadSceneAsync(sceneName, eng::LoadSceneMode::Single);
  if (!op->ok()) {
    // Refused (an unknown scene, say; the engine logged why): the menu stays usable.
    carregando_ = false;
    ui_objects::SetActive(panelLoading, false, "panelLoading");
    co_return;
  }
  while (!op->isDone()) {
    // Whatever showed the banner meanwhile, it stays hidden for the whole load.
    AdmobAds::Instance()->HideBanner();
    const float fill = Preenchimento(op->progress());
    if (eng::ui::Image* bar = loadingBar.get()) bar->fillAmount = fill;
    if (eng::ui::Text* text = loadingText.get()) text->text = Porcentagem(fill);
    co_await eng::NextFrame{};
  }
  // Done: the new scene has replaced this one (and this component with it).
  carregando_ = false;
}
