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

// Times of the showcase's loop, seconds: the driver's door, then the boot with the sound
// box changed through its four models, then the front left wheel taken off and put
// back, each with its sounds.
constexpr float kPortaAbre = 2.0f, kPortaFecha = 4.85f;
constexpr float kMalaAbre = 6.0f, kMalaAberta = 6.7f, kCaixaTroca = 0.8f, kMalaFecha = 10.6f, kMalaFechada = 11.2f;
constexpr float kRodaSai = 12.5f, kRodaFora = 13.0f, kRodaVolta = 13.8f, kRodaDentro = 14.3f;
constexpr float kVolta = 16.0f;

// The showcase car's loop, from the rest poses of its parts: paths are the parts'
// names under the car, which plays the clip.
std::shared_ptr<eng::AnimatorController> VitrineController(const Car& car) {
  auto clip = std::make_shared<eng::AnimationClip>("Vitrine_" + car.root->name);
  clip->loop = true;

  // The driver's door: shut for a while, swings open with its sound, stays, and shuts
  // again with its sound.
  const std::string porta = car.doorLeft->name;
  clip->AddEulerKey(porta, 0.0f, {0, 0, 0});
  clip->AddEulerKey(porta, kPortaAbre, {0, 0, 0});
  clip->AddEulerKey(porta, 2.6f, {0, 60, 0});
  clip->AddEulerKey(porta, 4.4f, {0, 60, 0});
  clip->AddEulerKey(porta, 4.9f, {0, 0, 0});
  clip->SetInterpolation(porta, eng::Interpolation::Linear);  // still between its swings
  clip->AddEvent(kPortaAbre, "AbrirPortaCarro");
  clip->AddEvent(kPortaFecha, "FecharPortaCarro");

  // The boot: a lid turns up about its front edge, a tailgate drops back about its foot.
  const std::string mala = car.boot->name;
  const eng::Vec3 aberta = car.bootLiftsUp ? eng::Vec3(70, 0, 0) : eng::Vec3(-85, 0, 0);
  clip->AddEulerKey(mala, 0.0f, {0, 0, 0});
  clip->AddEulerKey(mala, kMalaAbre, {0, 0, 0});
  clip->AddEulerKey(mala, kMalaAberta, aberta);
  clip->AddEulerKey(mala, kMalaFecha, aberta);
  clip->AddEulerKey(mala, kMalaFechada, {0, 0, 0});
  clip->SetInterpolation(mala, eng::Interpolation::Linear);
  clip->AddEvent(kMalaAbre, "AbrirPortaMalaCarro");
  clip->AddEvent(kMalaFechada - 0.05f, "FecharPortaMalaCarro");

  // The sound box, seen while the boot is open: each change shows the next model with
  // its sound, the last change back to the first.
  const std::string caixa = car.soundBox->name;
  clip->AddActiveKey(caixa, 0.0f, false);
  clip->AddActiveKey(caixa, kMalaAberta, true);
  clip->AddActiveKey(caixa, kMalaFecha, false);
  const int modelos = static_cast<int>(car.soundBox->transform().childCount());
  for (int k = 0; k < modelos; ++k) {
    const std::string path = caixa + "/" + car.soundBox->transform().GetChild(k)->gameObject().name;
    clip->AddActiveKey(path, 0.0f, k == 0);
    for (int troca = 1; troca <= modelos; ++troca)
      clip->AddActiveKey(path, kMalaAberta + kCaixaTroca * static_cast<float>(troca), k == troca % modelos);
  }
  for (int troca = 1; troca <= modelos; ++troca)
    clip->AddEvent(kMalaAberta + kCaixaTroca * static_cast<float>(troca), "SomEfeitoSom");

  // The front left wheel: pulled off sideways, turned, and put back, with a wheel sound
  // as it comes off, as it goes on and as it is tightened.
  const std::string roda = car.wheels[0]->name;
  const eng::Vec3 lugar = car.wheels[0]->transform().localPosition();
  const eng::Vec3 fora = lugar + eng::Vec3(lugar.x < 0 ? -0.45f : 0.45f, 0, 0);
  clip->AddPositionKey(roda, 0.0f, lugar);
  clip->AddPositionKey(roda, kRodaSai, lugar);
  clip->AddPositionKey(roda, kRodaFora, fora);
  clip->AddPositionKey(roda, kRodaVolta, fora);
  clip->AddPositionKey(roda, kRodaDentro, lugar);
  clip->AddEulerKey(roda, 0.0f, {0, 0, 0});
  clip->AddEulerKey(roda, kRodaFora, {0, 0, 0});
  clip->AddEulerKey(roda, kRodaVolta, {180, 0, 0});
  clip->AddEulerKey(roda, kRodaDentro, {180, 0, 0});
  clip->AddEulerKey(roda, kVolta, {180, 0, 0});
  clip->SetInterpolation(roda, eng::Interpolation::Linear);
  clip->AddEvent(kRodaSai, "SomEfeitoRodas");
  clip->AddEvent(kRodaVolta, "SomEfeitoRodas");
  clip->AddEvent(kRodaDentro, "SomEfeitoRodas");
  clip->SetLength(kVolta);

  auto c = std::make_shared<eng::AnimatorController>("Vitrine");
  eng::AnimatorLayer& layer = c->AddLayer("Base");
  layer.AddState("Vitrine", clip);
  layer.defaultState = "Vitrine";
  return c;
}

}  // namespace

void AnimarCarroVitrine(const Car& carro) {
  eng::GameObject* car = carro.root;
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
  car->AddComponent<eng::Animator>()->SetController(VitrineController(carro));
}

}  // namespace content::carside
