#include "content/carside/SonsVitrine.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "game/custom/EventosCarroAnimacao.h"

namespace content::carside {

namespace {

constexpr int kRate = 48000;

// A knock: a low tone and a short burst of noise, both dying away; `latch` adds the
// click of a lock a little later.
eng::AudioClipPtr Baque(const std::string& name, float hz, float seconds, float latch, uint32_t seed) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  uint32_t r = seed;
  float lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    r = r * 1664525u + 1013904223u;
    const float noise = static_cast<float>(r >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    lp += 0.25f * (noise - lp);
    float v = 0.6f * std::sin(2 * std::numbers::pi_v<float> * hz * t) * std::exp(-t * 18) + 0.5f * lp * std::exp(-t * 40);
    if (latch > 0 && t >= latch) v += 0.35f * noise * std::exp(-(t - latch) * 120);
    s[i] = 0.8f * v;
  }
  return eng::AudioClip::FromSamples(name, std::move(s), 1, kRate);
}

// A short rising or falling tone: a wheel spun on or a sound box switched.
eng::AudioClipPtr Toque(const std::string& name, float from, float to, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(s.size());
    phase += 2 * std::numbers::pi_v<float> * (from + (to - from) * u) / kRate;
    s[i] = 0.4f * std::sin(phase) * std::sin(std::numbers::pi_v<float> * u);
  }
  return eng::AudioClip::FromSamples(name, std::move(s), 1, kRate);
}

// The driver's door: shut for a while, swings open with its sound, stays, and shuts
// again with its sound.
std::shared_ptr<eng::AnimatorController> PortaController() {
  static const std::shared_ptr<eng::AnimatorController> ctrl = [] {
    auto clip = std::make_shared<eng::AnimationClip>("PortaVitrine");
    clip->loop = true;
    const std::string porta = "PortaEsquerda";
    clip->AddEulerKey(porta, 0.0f, {0, 0, 0});
    clip->AddEulerKey(porta, 2.0f, {0, 0, 0});
    clip->AddEulerKey(porta, 2.6f, {0, 60, 0});
    clip->AddEulerKey(porta, 4.4f, {0, 60, 0});
    clip->AddEulerKey(porta, 4.9f, {0, 0, 0});
    clip->SetInterpolation(porta, eng::Interpolation::Linear);  // still between its swings
    clip->AddEvent(2.0f, "AbrirPortaCarro");
    clip->AddEvent(4.85f, "FecharPortaCarro");
    clip->SetLength(8.0f);
    auto c = std::make_shared<eng::AnimatorController>("Vitrine");
    eng::AnimatorLayer& layer = c->AddLayer("Base");
    layer.AddState("Porta", clip);
    layer.defaultState = "Porta";
    return c;
  }();
  return ctrl;
}

}  // namespace

void AnimarCarroVitrine(eng::GameObject* car) {
  static const struct Sons {
    eng::AudioClipPtr abrir = Baque("Sons/PortaAbrir", 140, 0.35f, 0.05f, 11);
    eng::AudioClipPtr fechar = Baque("Sons/PortaFechar", 90, 0.45f, 0.08f, 12);
    eng::AudioClipPtr abrirMala = Baque("Sons/MalaAbrir", 170, 0.35f, 0.04f, 13);
    eng::AudioClipPtr fecharMala = Baque("Sons/MalaFechar", 110, 0.45f, 0.07f, 14);
    std::vector<eng::AudioClipPtr> rodas = {Toque("Sons/Roda0", 300, 600, 0.3f), Toque("Sons/Roda1", 350, 700, 0.3f),
                                            Toque("Sons/Roda2", 400, 800, 0.3f)};
    std::vector<eng::AudioClipPtr> caixas = {Toque("Sons/Caixa0", 900, 500, 0.2f), Toque("Sons/Caixa1", 800, 450, 0.2f),
                                             Toque("Sons/Caixa2", 700, 400, 0.2f), Toque("Sons/Caixa3", 600, 350, 0.2f)};
  } sons;

  auto* fonte = car->AddComponent<eng::AudioSource>();
  fonte->SetSpatialBlend(1);
  fonte->SetMinDistance(4);
  fonte->SetMaxDistance(30);
  fonte->SetEnabled(false);  // enabled by the sound component half a second after start
  auto* eventos = car->AddComponent<EventosCarroAnimacao>();
  eventos->abrirPortaCarro = sons.abrir;
  eventos->fecharPortaCarro = sons.fechar;
  eventos->abrirPortaMalaCarro = sons.abrirMala;
  eventos->fecharPortaMalaCarro = sons.fecharMala;
  eventos->somMudarRoda = sons.rodas;
  eventos->somMudarCaixaSom = sons.caixas;
  car->AddComponent<eng::Animator>()->SetController(PortaController());
}

}  // namespace content::carside
