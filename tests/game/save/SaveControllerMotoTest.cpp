/*
 * Pins the store keys, defaults and slot codes of SaveControllerMoto. Rows() describes a key with
 * its default, reader and writer, and SaveKeyTest runs the same sequence on each row: fresh read,
 * read of a value planted from outside, write through the facade. The remaining tests cover what a
 * row cannot express: codes an operation does not serve, keys that coincide, stored values that
 * are refused on reading, and the lookup of the scene's instance. They share a fixture that holds
 * a store and a world with one facade component.
 */
#include "game/save/SaveControllerMoto.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/save/PrefsStore.h"
#include "tests/game/save/KeyTable.h"
#include "tests/game/save/SaveTestStore.h"

using eng::Color;
using eng::PrefStore;
using S = SaveControllerMoto;

namespace {

class SaveTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the world exists and the result replaces
  // the nullptr initialiser of save.
  SaveTest() { save = world.CreateObject("SaveControllerMoto")->AddComponent<S>(); }
  // Declared before the world, so it is constructed first and destroyed last, and the component
  // lives entirely within the store's lifetime.
  savetest::TempStore store;
  eng::World world;
  // Not owned: the component belongs to an object in the world and is gone once that object is
  // destroyed.
  S* save = nullptr;
};

// Distinct default variants, so that a part reading another part's field shows.
S::PecasIniciais Iniciais() {
  // The numbers follow the order of these fields, not the part codes: rabeta has code 0 but
  // default 17, asa has code 1 and default 11. All lie above the highest part code, 10, so a code
  // returned by mistake cannot look like a default.
  S::PecasIniciais p;
  p.asaInit = 11;
  p.bagageiroInit = 12;
  p.escapamentoInit = 13;
  p.frenteInit = 14;
  p.paralamaInit = 15;
  p.punhoInit = 16;
  p.rabetaInit = 17;
  p.retrovisorDireitoInit = 18;
  p.retrovisorEsquerdoInit = 19;
  p.rodaInit = 20;
  p.roncoInit = 21;
  return p;
}

// One key of the facade. Identifiers used: motorbike id "3", player id "0", helmet 2,
// helmet skin 1, rider skin 3, motorbike number 5.
using KeyRow = savetest::KeyRow<S>;
using savetest::Value;

// These wrappers fix the facade and the value type and leave the two callables to be deduced. The
// type matters on writing: the row's setter takes the value out of the variant with std::get,
// which throws if the kind differs.
template <class G, class W> KeyRow Int(std::string key, int d, G g, W s) { return savetest::Row<S, int>(key, d, g, s); }
template <class G, class W> KeyRow Flt(std::string key, float d, G g, W s) {
  return savetest::Row<S, float>(key, d, g, s);
}
template <class G, class W> KeyRow Bool(std::string key, bool d, G g, W s) {
  return savetest::Row<S, bool>(key, d, g, s);
}
template <class G, class W> KeyRow Col(std::string key, Color d, G g, W s) {
  return savetest::Row<S, Color>(key, d, g, s);
}

// Takes a pointer to a field of the code record, so the code is looked up in the facade at each
// call instead of being repeated here. Part("Roda3", 20, &P::roda) passes code 4 for motorbike "3"
// and expects rodaInit, 20, from a fresh store. The getter receives the full set of defaults each
// time and has to pick the right one, so d must match the field set in Iniciais().
KeyRow Part(std::string key, int d, int S::Peca::*field) {
  return Int(
      key, d, [field](S& s) { return s.GetPecaMoto("3", s.pecaMoto.*field, Iniciais()); },
      [field](S& s, int v) { s.SetPecaMoto("3", s.pecaMoto.*field, v); });
}
// Same scheme as Part with the colour record. The default is a parameter because the slots differ:
// the exhaust starts dark grey and the headlight a pale yellow, the others white.
KeyRow Paint(std::string key, Color d, int S::CoresPeca::*slot) {
  return Col(
      key, d, [slot](S& s) { return s.GetCor("3", s.coresPeca.*slot); },
      [slot](S& s, const Color& c) { s.SetCor("3", s.coresPeca.*slot, c); });
}
// The default is fixed at 0 for the motorbike's slots; the helmet's finishes have rows of their
// own because they use other operations and its smoothness starts at 1.
KeyRow Metal(std::string key, int S::CoresPeca::*slot) {
  return Flt(
      key, 0.0f, [slot](S& s) { return s.GetMetalic("3", s.coresPeca.*slot); },
      [slot](S& s, float v) { s.SetMetalic("3", s.coresPeca.*slot, v); });
}
// Serves the same five slots as Metal. The headlight has a colour but neither finish.
KeyRow Gloss(std::string key, int S::CoresPeca::*slot) {
  return Flt(
      key, 0.0f, [slot](S& s) { return s.GetSmoothnes("3", s.coresPeca.*slot); },
      [slot](S& s, float v) { s.SetSmoothnes("3", s.coresPeca.*slot, v); });
}

// Both the default of most paint slots and the fixed answer of the colour getters for a code they
// do not serve.
const Color kWhite{1, 1, 1, 1};

// The rows hold no facade: each callable receives the one belonging to the running test. That lets
// the table be built before any fixture exists.
std::vector<KeyRow> Rows() {
  using P = S::Peca;
  using C = S::CoresPeca;
  // Keys are spelled out in full rather than assembled, so a change in how the facade builds them
  // shows. Argument orders differ between setters: SetAlfaViseira takes helmet, value, skin, and
  // SetRoupaPersonagem takes value, skin. The helmet colour key carries helmet and player
  // ("corCapacete20"), its finishes only the player ("corCapacete_Metallic0"). Skin 0 of a helmet
  // has default 0, skin 1 has default 1, so both have a row.
  return {
      Int("motoSelecionada", 0, &S::GetMotoEscolhida, &S::SetMotoEscolhida),
      Int("precoMoto5", 1, [](S& s) { return s.GetPrecoMoto(5); }, [](S& s, int v) { s.SetPrecoMoto(5, v); }),
      Part("Rabeta3", 17, &P::rabeta),
      Part("Asa3", 11, &P::asa),
      Part("Escapamento3", 13, &P::escapamento),
      Part("Paralama3", 15, &P::paralama),
      Part("Roda3", 20, &P::roda),
      Part("RetrovisorE3", 19, &P::retrovisorEsquerdo),
      Part("RetrovisorD3", 18, &P::retrovisorDireito),
      Part("Bagageiro3", 12, &P::bagageiro),
      Part("Frente3", 14, &P::frente),
      Part("Punho3", 16, &P::punho),
      Part("Ronco3", 21, &P::ronco),
      Paint("corMoto3", kWhite, &C::moto),
      Paint("corAsa3", kWhite, &C::asa),
      Paint("corEscapamento3", Color(68 / 255.0f, 68 / 255.0f, 68 / 255.0f, 1), &C::escapamento),
      Paint("corParalama3", kWhite, &C::paralama),
      Paint("corRoda3", kWhite, &C::roda),
      Paint("corFarol3", Color(1, 246 / 255.0f, 206 / 255.0f, 1), &C::farol),
      Metal("corMoto_Metallic3", &C::moto),
      Metal("corAsa_Metallic3", &C::asa),
      Metal("corEscapamento_Metallic3", &C::escapamento),
      Metal("corParalama_Metallic3", &C::paralama),
      Metal("corRoda_Metallic3", &C::roda),
      Gloss("corMoto_Smoothnes3", &C::moto),
      Gloss("corAsa_Smoothnes3", &C::asa),
      Gloss("corEscapamento_Smoothnes3", &C::escapamento),
      Gloss("corParalama_Smoothnes3", &C::paralama),
      Gloss("corRoda_Smoothnes3", &C::roda),
      Int("capaceteSelecionado", 0, &S::GetCapaceteEscolhido, &S::SetCapaceteEscolhido),
      Int("capacete_2", 1, [](S& s) { return s.GetPrecoCapacete(2); }, [](S& s, int v) { s.SetPrecoCapacete(2, v); }),
      Int("capacete_2_Skin_1", 1, [](S& s) { return s.GetPrecoSkinCapacete(2, 1); },
          [](S& s, int v) { s.SetPrecoSkinCapacete(2, 1, v); }),
      Int("capacete_2_Skin_0", 0, [](S& s) { return s.GetPrecoSkinCapacete(2, 0); },
          [](S& s, int v) { s.SetPrecoSkinCapacete(2, 0, v); }),
      Int("skinCapacete2", 0, [](S& s) { return s.GetSkinCapacete(2); }, [](S& s, int v) { s.SetSkinCapacete(2, v); }),
      Col("corCapacete20", Color(1, 0, 0, 1), [](S& s) { return s.GetCorCapacete("0", 2, s.coresPeca.capacete); },
          [](S& s, const Color& c) { s.SetCorCapacete("0", 2, s.coresPeca.capacete, c); }),
      Col("corViseira20", Color(0, 0, 0, 1), [](S& s) { return s.GetCorCapacete("0", 2, s.coresPeca.viseira); },
          [](S& s, const Color& c) { s.SetCorCapacete("0", 2, s.coresPeca.viseira, c); }),
      Flt("corCapacete_Metallic0", 0.0f, [](S& s) { return s.GetMetalicCapacete("0", s.coresPeca.capacete); },
          [](S& s, float v) { s.SetMetalicCapacete("0", s.coresPeca.capacete, v); }),
      Flt("corCapacete_Smoothnes0", 1.0f, [](S& s) { return s.GetSmoothnesCapacete("0", s.coresPeca.capacete); },
          [](S& s, float v) { s.SetSmoothnesCapacete("0", s.coresPeca.capacete, v); }),
      Flt("alfa_2_1", 0.5f, [](S& s) { return s.GetAlfaViseira(2, 1); }, [](S& s, float v) { s.SetAlfaViseira(2, v, 1); }),
      Int("SkinPersonagem_", 0, &S::GetSkinPersonagem, &S::SetSkinPersonagem),
      Int("RoupaPersonagem_3", 0, [](S& s) { return s.GetRoupaPersonagem(3); },
          [](S& s, int v) { s.SetRoupaPersonagem(v, 3); }),
      Bool("RetrovisoresRealista", false, &S::GetRetrovisoresRealistas, &S::SetRetrovisoresRealistas),
      Bool("fpsShow", false, &S::GetFPSShow, &S::SetShowFPS),
      Int("Resolucao", 3, &S::GetResolucao, &S::SetResolucao),
      Int("Qualidade", 2, &S::GetQualidade, &S::SetQualidade),
      Int("TipoControle", 0, &S::GetControles, &S::SetControles),
      Flt("VolumeRoncoMoto", 0.405f, &S::GetVolumeRoncoMoto, &S::SetVolumeRoncoMoto),
  };
}

class SaveKeyTest : public SaveTest, public ::testing::WithParamInterface<KeyRow> {};

// The order matters: the fresh read and the check for an empty store must come before the first
// write.
TEST_P(SaveKeyTest, ReadsItsDefaultAndItsExactKeyAndWritesOnlyThatKey) {
  const KeyRow& r = GetParam();
  const Value fresh = r.get(*save);
  EXPECT_EQ(fresh, r.defaultValue) << savetest::Show(fresh);
  EXPECT_TRUE(store.Keys().empty()) << "a read writes nothing";

  // Stored from outside, so the read shows which key it reads and that it caches nothing.
  const Value outside = savetest::Other(r.defaultValue, 0);
  // For "Resolucao", default 3, this plants 43, and 44 is written later. Both must come back
  // unchanged, so the integer getters may not limit the range. A float default of 0.405 gives
  // 0.655 and then 0.905, inside the range the finish getters accept.
  savetest::Store(r.key, outside);
  EXPECT_EQ(r.get(*save), outside);

  // Differs from the planted value, so a setter that does nothing is caught. For a boolean with
  // default false the planted value is true and this one is false again.
  const Value mine = savetest::Other(r.defaultValue, 1);
  r.set(*save, mine);
  // The planted key is already there, so a setter using another key would leave two keys here.
  EXPECT_EQ(store.Keys(), std::vector<std::string>{r.key});
  EXPECT_EQ(r.get(*save), mine) << savetest::Show(r.get(*save));
}

// gtest needs distinct names within a suite. TestName turns every character but letters and digits
// into '_', so two keys that differ only in such characters, such as "a-1" and "a_1", could not
// both have a row.
INSTANTIATE_TEST_SUITE_P(Keys, SaveKeyTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return savetest::TestName(info.param.key); });

TEST_F(SaveTest, PartVariantWritesOnlyItsKey) {
  save->SetPecaMoto("3", save->pecaMoto.roda, 2);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"Roda3"});
  // The fallback -1 keeps an absent key apart from the stored 2.
  EXPECT_EQ(PrefStore::GetInt("Roda3", -1), 2);
}

// Operations whose code matches no slot or part the operation serves: they write
// nothing.
TEST_F(SaveTest, CodesOutsideAnOperationsSlotsWriteNothing) {
  const S::CoresPeca& c = save->coresPeca;
  // 11 is one past the last part code and 8 one past the last colour code. SetMetalic with the
  // helmet's code is not in this list because it does write, as a later test shows; SetSmoothnes
  // with the same code does not.
  const std::vector<std::function<void()>> writes = {
      [&] { save->SetPecaMoto("3", 11, 1); },
      [&] { save->SetPecaMoto("3", -1, 1); },
      [&] { save->SetCor("3", c.capacete, kWhite); },
      [&] { save->SetCor("3", c.viseira, kWhite); },
      [&] { save->SetCor("3", 8, kWhite); },
      [&] { save->SetMetalic("3", c.farol, 1); },
      [&] { save->SetMetalic("3", c.viseira, 1); },
      [&] { save->SetSmoothnes("3", c.capacete, 1); },
      [&] { save->SetSmoothnes("3", c.farol, 1); },
      [&] { save->SetCorCapacete("0", 2, c.moto, kWhite); },
      [&] { save->SetMetalicCapacete("0", c.viseira, 1); },
      [&] { save->SetSmoothnesCapacete("0", c.moto, 1); },
  };
  for (size_t i = 0; i < writes.size(); ++i) {
    writes[i]();
    // Checked after each write, so the first index reported is the operation that stored
    // something.
    EXPECT_TRUE(store.Keys().empty()) << "write #" << i;
  }
}

// Reads outside an operation's slots give a fixed value and never look at the store,
// even when a plausible key holds something.
TEST_F(SaveTest, CodesOutsideAnOperationsSlotsReadFixedValues) {
  const S::CoresPeca& c = save->coresPeca;
  // The planted keys are those a getter would build if it treated a foreign code like its own, and
  // their values differ from the fixed answers expected below.
  PrefsStore::GravarCor("corCapacete3", Color(0.5f, 0.5f, 0.5f, 0.5f));
  PrefsStore::GravarCor("corViseira3", Color(0.5f, 0.5f, 0.5f, 0.5f));
  PrefStore::SetFloat("corCapacete_Metallic3", 0.9f);
  PrefStore::SetFloat("corCapacete_Smoothnes3", 0.9f);
  PrefStore::SetFloat("corMoto_Metallic0", 0.9f);
  PrefStore::SetFloat("corMoto_Smoothnes0", 0.9f);
  // An unknown part gives 0, not one of the supplied defaults, which run from 11 to 21.
  EXPECT_EQ(save->GetPecaMoto("3", 11, Iniciais()), 0);
  EXPECT_EQ(save->GetCor("3", c.capacete), kWhite);
  EXPECT_EQ(save->GetCor("3", c.viseira), kWhite);
  EXPECT_EQ(save->GetMetalic("3", c.capacete), 0.0f);
  EXPECT_EQ(save->GetMetalic("3", c.farol), 0.0f);
  EXPECT_EQ(save->GetSmoothnes("3", c.capacete), 0.0f);
  EXPECT_EQ(save->GetCorCapacete("0", 2, c.moto), kWhite);
  EXPECT_EQ(save->GetMetalicCapacete("0", c.moto), 0.0f);
  EXPECT_EQ(save->GetSmoothnesCapacete("0", c.viseira), 0.0f);
}

// The two facade halves are not symmetric: SetMetalic accepts the helmet's code and writes the
// helmet's key, with its id argument read as the player, while GetMetalic answers 0 for that code
// even though 0.7 is stored.
TEST_F(SaveTest, HelmetMetallicFromTheMotorbikeSetterIsTheHelmetsKey) {
  save->SetMetalic("0", save->coresPeca.capacete, 0.7f);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"corCapacete_Metallic0"});
  EXPECT_EQ(save->GetMetalicCapacete("0", save->coresPeca.capacete), 0.7f);
  EXPECT_EQ(save->GetMetalic("0", save->coresPeca.capacete), 0.0f);
}

TEST_F(SaveTest, HelmetAndPlayerNumbersJoinWithoutSeparator) {
  const int slot = save->coresPeca.capacete;
  // The key is the prefix, the helmet and then the player: 2 and "10" give 210, and so do 21 and
  // "0". Adding a separator would change the key, and colours already stored would no longer be
  // found.
  save->SetCorCapacete("10", 2, slot, Color(0, 1, 0, 1));
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"corCapacete210"});
  EXPECT_EQ(save->GetCorCapacete("0", 21, slot), Color(0, 1, 0, 1)) << "helmet 21 of player 0: the same key";
  EXPECT_EQ(save->GetCorCapacete("0", 2, slot), Color(1, 0, 0, 1)) << "corCapacete20 is another key";
}

TEST_F(SaveTest, VisorTransparencyFollowsTheWornSkin) {
  // The value stands between helmet and skin in the setter, while the getter takes helmet and skin
  // side by side.
  save->SetAlfaViseira(2, 0.9f, 1);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"alfa_2_1"});
  EXPECT_EQ(save->GetAlfaViseira(2, 1), 0.9f);
  EXPECT_EQ(save->GetAlfaViseira(2, 0), 0.5f) << "skin 0 now: alfa_2_0";
  // Underscores separate the numbers here, so helmet 21 has a key of its own and still reads the
  // default.
  EXPECT_EQ(save->GetAlfaViseira(21, 1), 0.5f);
}

TEST_F(SaveTest, OutfitFollowsTheRiderSkin) {
  // Outfit first, skin second: swapped arguments would create "RoupaPersonagem_4".
  save->SetRoupaPersonagem(4, 3);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"RoupaPersonagem_3"});
  EXPECT_EQ(save->GetRoupaPersonagem(3), 4);
  EXPECT_EQ(save->GetRoupaPersonagem(0), 0);
}

TEST_F(SaveTest, ADamagedPaintReadsAsTheSlotsDefault) {
  // Four characters, a valid base64 length, but '@' is outside the alphabet, so decoding fails and
  // the slot's own default has to come through.
  PrefStore::SetString("corEscapamento3", "@@@@");
  EXPECT_EQ(save->GetCor("3", save->coresPeca.escapamento), Color::FromBytes(68, 68, 68, 255));
}

TEST_F(SaveTest, ColoursAndFinishesNoSliderCanSetReadAsTheirDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const S::CoresPeca& c = save->coresPeca;
  struct Case {
    Color stored;
    // One bad channel rejects the whole colour. 1.005 is accepted and returned as it is, not
    // clamped to 1, so the limit leaves a small margin above 1; 40, -3 and 1e30 fall outside it.
    bool taken;
  } colours[] = {
      {Color(0.2f, 0.4f, 0.6f, 1), true},      {Color(0, 0, 0, 0), true},  {Color(1.005f, 0, 0, 1), true},
      {Color(nan, 0.4f, 0.6f, 1), false},      {Color(0, inf, 0, 1), false}, {Color(0, 0, -inf, 1), false},
      {Color(0.5f, 0.5f, 0.5f, 40.0f), false}, {Color(-3, 0, 0, 1), false}, {Color(0, 1e30f, 0, 1), false},
  };
  for (const Case& k : colours) {
    // PrefsStore keeps any float bits as given, so the refusal must happen in the facade's
    // getters.
    PrefsStore::GravarCor("corEscapamento3", k.stored);
    PrefsStore::GravarCor("corViseira20", k.stored);
    EXPECT_EQ(save->GetCor("3", c.escapamento), k.taken ? k.stored : Color::FromBytes(68, 68, 68, 255))
        << k.stored.r << " " << k.stored.g << " " << k.stored.b << " " << k.stored.a;
    // The visor's default is opaque black. The accepted colour with all channels 0 differs from it
    // in alpha alone, which is enough to tell a taken value from the default.
    EXPECT_EQ(save->GetCorCapacete("0", 2, c.viseira), k.taken ? k.stored : Color(0, 0, 0, 1));
  }
  struct FloatCase {
    float stored;
    bool taken;
  } finishes[] = {{0.0f, true}, {0.75f, true}, {1.0f, true}, {nan, false}, {inf, false}, {-inf, false},
                  {-0.5f, false}, {3.0f, false}, {1e9f, false}};
  for (const FloatCase& k : finishes) {
    // One value goes under four keys whose defaults are 0, 0, 1 and 0.5. A stored 0 cannot be told
    // from the default on the first two, but it can on the others, and the reverse holds for 1.
    PrefStore::SetFloat("corMoto_Metallic3", k.stored);
    PrefStore::SetFloat("corRoda_Smoothnes3", k.stored);
    PrefStore::SetFloat("corCapacete_Smoothnes0", k.stored);
    PrefStore::SetFloat("alfa_2_1", k.stored);
    // NaN never equals itself, but its cases are marked as not taken, so the expected value is
    // always an ordinary number.
    EXPECT_EQ(save->GetMetalic("3", c.moto), k.taken ? k.stored : 0.0f) << k.stored;
    EXPECT_EQ(save->GetSmoothnes("3", c.roda), k.taken ? k.stored : 0.0f) << k.stored;
    EXPECT_EQ(save->GetSmoothnesCapacete("0", c.capacete), k.taken ? k.stored : 1.0f) << k.stored;
    EXPECT_EQ(save->GetAlfaViseira(2, 1), k.taken ? k.stored : 0.5f) << k.stored;
  }
}

// The key rows fetch their codes from these records, so a consistent renumbering could pass there;
// the literal numbers here catch it.
TEST_F(SaveTest, CodeRecordsHoldTheirFixedCodes) {
  const S::Peca& p = save->pecaMoto;
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ((std::vector<int>{p.rabeta, p.asa, p.escapamento, p.paralama, p.roda, p.retrovisorEsquerdo,
                              p.retrovisorDireito, p.bagageiro, p.frente, p.punho, p.ronco}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const S::CoresPeca& c = save->coresPeca;
  EXPECT_EQ((std::vector<int>{c.moto, c.asa, c.escapamento, c.paralama, c.roda, c.farol, c.capacete, c.viseira}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ((std::vector<int>{save->modoGame.carreira, save->modoGame.liberadoTudo, save->controles.seta,
                              save->controles.slide}),
            (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(SaveTest, InstanceIsTheScenesComponentAndIsSearchedAgainAfterItGoes) {
  EXPECT_EQ(S::Instance(), save);
  // From here on save refers to a destroyed object, so the test goes on through Instance() and
  // next only.
  world.Destroy(&save->gameObject());
  world.Step(0.02);
  EXPECT_EQ(S::Instance(), nullptr) << "never created here";
  S* next = world.CreateObject("next")->AddComponent<S>();
  // The earlier null answer must not be remembered either: a component added later has to be
  // found.
  EXPECT_EQ(S::Instance(), next);
}

}  // namespace
