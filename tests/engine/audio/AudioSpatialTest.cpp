// Distance, panning, doppler and reverb zones.
#include "engine/audio/AudioReverbZone.h"
#include "tests/engine/audio/AudioTestKit.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

using namespace audiotest;
using eng::AudioRolloffMode;
using eng::AudioSource;
using eng::Vec3;

TEST(AudioRolloff, GainByDistance) {
  eng::World w;
  auto* s = w.CreateObject("s")->AddComponent<AudioSource>();
  s->SetMinDistance(2);
  s->SetMaxDistance(10);
  struct Case {
    AudioRolloffMode mode;
    bool curve;
    float distance, gain;
  };
  // Logarithmic gain is minimum / distance, held at both ends: 2 / 4 = 0.5, 1 inside the minimum,
  // and 2 / 10 = 0.2 from the maximum on. Linear gives (10 - 6) / (10 - 2) = 0.5 and reaches 0 at
  // 10. Custom reads the curve at distance / maximum, so 5 / 10 gives 0.25. With an empty curve it
  // falls back to the logarithmic value, 0.5 at distance 4, where linear would give 0.75.
  const std::vector<Case> cases = {
      {AudioRolloffMode::Logarithmic, false, 1, 1},    {AudioRolloffMode::Logarithmic, false, 4, 0.5f},
      {AudioRolloffMode::Logarithmic, false, 50, 0.2f}, {AudioRolloffMode::Linear, false, 2, 1},
      {AudioRolloffMode::Linear, false, 6, 0.5f},       {AudioRolloffMode::Linear, false, 10, 0},
      {AudioRolloffMode::Linear, false, 30, 0},         {AudioRolloffMode::Custom, true, 5, 0.25f},
      {AudioRolloffMode::Custom, true, 20, 0},          {AudioRolloffMode::Custom, false, 4, 0.5f},
  };
  for (const Case& c : cases) {
    s->SetRolloffMode(c.mode);
    // Custom: gain falls linearly from 0.5 at the source to 0 at the maximum distance.
    s->SetCustomRolloffCurve(c.curve ? eng::AnimationCurve::Linear(0, 0.5f, 1, 0) : eng::AnimationCurve());
    EXPECT_NEAR(s->RolloffGain(c.distance), c.gain, 1e-4) << int(c.mode) << " at " << c.distance;
  }
}

using Spatial = LoopbackWorld;

TEST_F(Spatial, LinearRolloffIsSilentBeyondMaxDistance) {
  struct Case {
    float distance;
    bool heard;
  };
  // The two distances lie on either side of the maximum of 20 set below.
  for (const Case c : {Case{5, true}, Case{25, false}}) {
    AudioSource* s = MakeSource("far", Vec3(0, 0, c.distance));
    s->SetSpatialBlend(1);
    s->SetRolloffMode(AudioRolloffMode::Linear);
    s->SetMaxDistance(20);
    s->SetClip(Tone(440, 1.0f));
    s->Play();
    const double rms = Rms(Slice(RunLeft(0.2), 0.05, 0.2));
    if (c.heard) {
      EXPECT_GT(rms, 0.01) << c.distance;
    } else {
      EXPECT_LT(rms, 1e-6) << c.distance;
    }
    // Being out of range silences a source but doesn't stop it, so it can be heard again once it
    // is near.
    EXPECT_TRUE(s->isPlaying());
    w.Destroy(&s->gameObject());
    RunLeft(0.04);
  }
}

TEST_F(Spatial, SourceOnTheRightIsLouderOnTheRight) {
  struct Case {
    float blend;
    bool panned;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    AudioSource* s = MakeSource("right", Vec3(3, 0, 0));
    s->SetSpatialBlend(c.blend);
    s->SetClip(Tone(440, 1.0f));
    s->Play();
    // Slice counts 48000 values a second, but stereo has twice that, so 0.1 to 0.4 here means 0.05
    // to 0.2 s of sound. The start must fall on an even index, here 4800, or Channel would swap
    // left and right.
    const auto out = Slice(RunStereo(0.2), 0.1, 0.4);  // interleaved: two values a frame
    const double left = Rms(Channel(out, 0)), right = Rms(Channel(out, 1));
    if (c.panned) {
      EXPECT_GT(right, 2 * left);
    } else {
      // With a blend of 0 the position has no effect, and both sides are equally loud.
      EXPECT_NEAR(right / left, 1.0, 0.01);
    }
    w.Destroy(&s->gameObject());
    RunLeft(0.04);
  }
}

TEST_F(Spatial, ApproachingSourceSoundsHigherByItsDopplerLevel) {
  struct Case {
    float level;
    double factor;
  };
  constexpr float kSpeed = 34.33f;  // a tenth of the speed of sound, toward the listener
  // The expected factor is c / (c - v) = 343.3 / 308.97, about 1.111, so 400 Hz is heard as about
  // 444 Hz. A doppler level of 0 leaves it at 400.
  for (const Case c : {Case{1, 343.3 / (343.3 - kSpeed)}, Case{0, 1.0}}) {
    AudioSource* s = MakeSource("bike", Vec3(0, 0, 40));
    s->SetSpatialBlend(1);
    // The source moves from 40 to about 29.7 in 0.3 s and so stays within the minimum distance,
    // where the gain is constant.
    s->SetMinDistance(100);  // no fading over the run
    s->SetMaxDistance(200);
    s->SetDopplerLevel(c.level);
    s->SetClip(Tone(400, 2.0f));
    s->Play();
    std::vector<float> left;
    for (int i = 0; i < 15; ++i) {
      auto p = s->transform().position();
      // No speed is set anywhere: the source is moved by hand before each frame, about 0.69 units,
      // and the shift must come from that movement.
      s->transform().SetPosition(p - Vec3(0, 0, kSpeed * float(kFrame)));
      w.Step(kFrame);
    }
    // The loop steps the world itself rather than through RunLeft, so the captured sound is
    // fetched here.
    left = Channel(audio.TakeCaptured(), 0);
    EXPECT_NEAR(ZeroCrossingHz(Slice(left, 0.1, 0.3)), 400 * c.factor, 4) << "level " << c.level;
    w.Destroy(&s->gameObject());
    RunLeft(0.04);
  }
}

TEST_F(Spatial, ReverbZoneAroundTheListenerLeavesATail) {
  // Energy 0.1 to 0.3 s after a short burst has ended.
  const auto tail = [&](eng::AudioReverbPreset preset, float listenerDistance) {
    // The zone is moved along x while the listener stays at the origin and the source stays 2 in
    // front of it. Only the zone's weight differs between runs, not the direct sound.
    auto* zoneObject = w.CreateObject("zone");
    zoneObject->transform().SetPosition(Vec3(listenerDistance, 0, 0));
    auto* zone = zoneObject->AddComponent<eng::AudioReverbZone>();
    zone->reverbPreset = preset;
    // Full weight up to 10 and none from 20 on: at 15 it is (20 - 15) / (20 - 10) = 0.5.
    zone->minDistance = 10;
    zone->maxDistance = 20;
    AudioSource* s = MakeSource("clap", Vec3(0, 0, 2));
    s->SetSpatialBlend(1);
    s->PlayOneShot(Tone(440, 0.1f, 0.8f));
    const auto left = RunLeft(0.4);
    // Read before the zone is destroyed, while the weight still belongs to this run. The zone then
    // has to go, or it would also act on the next call.
    const float weight = audio.reverbWeight();
    w.Destroy(zoneObject);
    w.Destroy(&s->gameObject());
    RunLeft(0.04);
    // The burst lasts 0.1 s, so from 0.2 s on the dry sound is long over and what is measured is
    // the reverb alone.
    return std::make_pair(Rms(Slice(left, 0.2, 0.4)), weight);
  };
  const auto inside = tail(eng::AudioReverbPreset::Hangar, 0);
  const auto halfway = tail(eng::AudioReverbPreset::Hangar, 15);
  // The listener stands at the centre of this zone, so a weight of 0 can come only from the Off
  // preset.
  const auto off = tail(eng::AudioReverbPreset::Off, 0);
  const auto outside = tail(eng::AudioReverbPreset::Hangar, 30);
  EXPECT_FLOAT_EQ(inside.second, 1);
  EXPECT_FLOAT_EQ(halfway.second, 0.5f);
  EXPECT_FLOAT_EQ(off.second, 0);
  EXPECT_FLOAT_EQ(outside.second, 0);
  EXPECT_GT(inside.first, 1e-3);
  EXPECT_GT(inside.first, halfway.first);
  EXPECT_LT(off.first, 1e-6);
  EXPECT_LT(outside.first, 1e-6);
}

// Without a listener nothing is heard, and the log says so once a sound plays; sources
// that only wait (a showcase's crash sounds) are no reason to say it.
TEST_F(Spatial, NoListenerMeansNothingIsHeard) {
  // The message is expected once only, so an earlier test in the same process could have used it
  // up.
  eng::ResetLogOnce();
  testlog::LogCapture log;
  const auto said = [&] {
    int n = 0;
    // Each comparison adds 0 or 1, which makes `n` the number of matching lines.
    for (const auto& l : log.lines()) n += l.text.find("no audio listener") != std::string::npos;
    return n;
  };
  w.Destroy(listenerObject);
  // Destruction is deferred, so a frame has to pass before the listener is really gone.
  RunLeft(0.02);
  AudioSource* s = MakeSource("s");
  s->SetPlayOnAwake(false);
  s->SetClip(Tone(440, 1.0f));
  AudioSource* waiting = MakeSource("waiting");
  waiting->SetPlayOnAwake(false);
  waiting->SetClip(Tone(220, 1.0f));
  RunLeft(0.1);
  EXPECT_EQ(said(), 0) << "nothing plays yet";
  s->Play();
  EXPECT_LT(Rms(RunLeft(0.1)), 1e-6);
  EXPECT_TRUE(s->isPlaying());
  // Five frames have played by now, yet the message was logged once, not once a frame.
  EXPECT_EQ(said(), 1);
}

// Whether the listener is within a source's hearing follows the same fading as what
// is rendered: volume, roll-off and spatial blend.
TEST_F(Spatial, WithinHearingFollowsRolloffBlendAndVolume) {
  struct Case {
    const char* what;
    AudioRolloffMode mode;
    float blend, volume, distance;
    bool heard;
  };
  // Linear gain reaches 0 at 60, which separates 59 from 61. A blend of 0.5 keeps the part of the
  // sound that ignores distance, so it is heard at 400. Logarithmic gain stays at 6 / 60 = 0.1
  // however far away, and volume 0 silences even a near source.
  for (const Case c : {Case{"linear, inside", AudioRolloffMode::Linear, 1, 1, 59, true},
                       Case{"linear, beyond", AudioRolloffMode::Linear, 1, 1, 61, false},
                       Case{"linear, far beyond", AudioRolloffMode::Linear, 1, 1, 400, false},
                       Case{"half 3D, beyond", AudioRolloffMode::Linear, 0.5f, 1, 400, true},
                       Case{"logarithmic, far", AudioRolloffMode::Logarithmic, 1, 1, 2000, true},
                       Case{"silent", AudioRolloffMode::Linear, 1, 0, 10, false}}) {
    SCOPED_TRACE(c.what);
    AudioSource* s = MakeSource("s", Vec3(0, 0, c.distance));
    s->SetRolloffMode(c.mode);
    s->SetSpatialBlend(c.blend);
    s->SetVolume(c.volume);
    s->SetMinDistance(6);
    s->SetMaxDistance(60);
    // Asked before any frame has run with these settings, so the answer must come from the current
    // values, not from the last rendered frame.
    EXPECT_EQ(s->IsWithinHearing(), c.heard);
    w.Destroy(&s->gameObject());
    RunLeft(kFrame);
  }
  // At distance 1 with default settings, nothing but the missing listener should make the answer
  // false.
  AudioSource* s = MakeSource("s", Vec3(0, 0, 1));
  w.Destroy(listenerObject);
  RunLeft(kFrame);
  EXPECT_FALSE(s->IsWithinHearing()) << "no listener";
}

}  // namespace
