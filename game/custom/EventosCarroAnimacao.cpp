/*
 * Plays a car's animation sounds through one audio source. Start finds the source on the same
 * object and schedules HabilitarAudio for 0.5 s later; while the source is disabled, Tocar drops
 * each request. Door and boot events go straight to Tocar, while wheel and sound-box events pass
 * through TocarUmDe, which draws a clip first.
 */
#include "game/custom/EventosCarroAnimacao.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void EventosCarroAnimacao::RegisterOps(eng::OpTable<EventosCarroAnimacao>& t) {
  using E = EventosCarroAnimacao;
  t.Add("HabilitarAudio", &E::HabilitarAudio);
  t.Add("AbrirPortaCarro", &E::AbrirPortaCarro);
  t.Add("FecharPortaCarro", &E::FecharPortaCarro);
  t.Add("AbrirPortaMalaCarro", &E::AbrirPortaMalaCarro);
  t.Add("FecharPortaMalaCarro", &E::FecharPortaMalaCarro);
  t.Add("SomEfeitoRodas", &E::SomEfeitoRodas);
  t.Add("SomEfeitoSom", &E::SomEfeitoSom);
}

void EventosCarroAnimacao::Start() {
  // Later calls use this reference unchecked, so the object needs an AudioSource.
  fonteSomCarro = gameObject().GetComponent<eng::AudioSource>();
  Invoke("HabilitarAudio", 0.5f);
}

void EventosCarroAnimacao::HabilitarAudio() { fonteSomCarro->SetEnabled(true); }

int EventosCarroAnimacao::Sorteio(int expected, int size, eng::Random& random) {
  // Clips beyond `expected` are never drawn: with 3 expected, a list of 5 gives 0 to 2 and a list
  // of 2 gives 0 or 1.
  const int n = std::min(expected, size);
  return n > 0 ? random.Range(0, n) : -1;
}

void EventosCarroAnimacao::Tocar(const eng::AudioClipPtr& clip) {
  eng::AudioSource& s = *fonteSomCarro;
  if (!s.isActiveAndEnabled()) return;  // still held off after the scene's start
  s.PlayOneShot(clip);
}

void EventosCarroAnimacao::TocarUmDe(const std::vector<eng::AudioClipPtr>& clips, int expected, const char* what) {
  const int k = Sorteio(expected, static_cast<int>(clips.size()), eng::Random::Global());
  if (k < 0) {
    eng::LogOnce(std::string("car-sounds:") + what, std::string("car model: no ") + what + " sounds; nothing played");
    return;
  }
  Tocar(clips[static_cast<size_t>(k)]);
}

void EventosCarroAnimacao::AbrirPortaCarro() { Tocar(abrirPortaCarro); }
void EventosCarroAnimacao::FecharPortaCarro() { Tocar(fecharPortaCarro); }
void EventosCarroAnimacao::AbrirPortaMalaCarro() { Tocar(abrirPortaMalaCarro); }
void EventosCarroAnimacao::FecharPortaMalaCarro() { Tocar(fecharPortaMalaCarro); }
void EventosCarroAnimacao::SomEfeitoRodas() { TocarUmDe(somMudarRoda, 3, "wheel-change"); }
void EventosCarroAnimacao::SomEfeitoSom() { TocarUmDe(somMudarCaixaSom, 4, "sound-box"); }
