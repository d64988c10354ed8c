#pragma once
// Sound effects of a car model's animation clips (doors, boot, wheel change, sound-box
// change), called by the clips' events. Each plays its clip once on the audio source of
// the same object, so overlapping events do not cut each other off. The scene keeps the
// source disabled until half a second after it starts, so events of the first moments
// play nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EventosCarroAnimacao : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> fonteSomCarro;  // taken at start
  eng::AudioClipPtr abrirPortaCarro;
  eng::AudioClipPtr fecharPortaCarro;
  eng::AudioClipPtr abrirPortaMalaCarro;
  eng::AudioClipPtr fecharPortaMalaCarro;
  std::vector<eng::AudioClipPtr> somMudarRoda;      // 3 expected
  std::vector<eng::AudioClipPtr> somMudarCaixaSom;  // 4 expected

  void Start() override;
  void HabilitarAudio();

  void AbrirPortaCarro();
  void FecharPortaCarro();
  void AbrirPortaMalaCarro();
  void FecharPortaMalaCarro();
  void SomEfeitoRodas();
  void SomEfeitoSom();

  // The index drawn among the first `expected` clips of a list of `size` (fewer when
  // the list is shorter); -1 for an empty list.
  static int Sorteio(int expected, int size, eng::Random& random);

  static void RegisterOps(eng::OpTable<EventosCarroAnimacao>& t);

 private:
  void Tocar(const eng::AudioClipPtr& clip);
  void TocarUmDe(const std::vector<eng::AudioClipPtr>& clips, int expected, const char* what);
};
