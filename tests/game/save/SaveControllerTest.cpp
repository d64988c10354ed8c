/*
 * Pins the keys, defaults and codes of SaveController, with the table scheme of KeyTable.h for the
 * keys that are stored. A row goes through a fresh read, a read of a planted value and a write
 * through the facade, each on its own fixture. The other tests cover trailer codes an operation
 * does not serve, car operations that keep nothing, the settings shared with SaveControllerMoto
 * through common keys, the fixed code numbers and the instance lookup.
 */
#include "game/save/SaveController.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/save/PrefsStore.h"
#include "game/save/SaveControllerMoto.h"
#include "tests/game/save/KeyTable.h"
#include "tests/game/save/SaveTestStore.h"

using eng::Color;
using eng::PrefStore;
using S = SaveController;
using savetest::Row;
using savetest::Value;
using Key = savetest::KeyRow<S>;

namespace {

// gtest constructs a new fixture for each test and each table row, so no key carries over from one
// to the next.
class GeneralSaveTest : public ::testing::Test {
 protected:
  GeneralSaveTest() { save = world.CreateObject("SaveController")->AddComponent<S>(); }
  // Comes before the world, and so outlives it: members are destroyed in reverse order.
  savetest::TempStore store;
  eng::World world;
  // Points to a component owned by the world's object, so it is valid only until that object is
  // destroyed.
  S* save = nullptr;
};

// Default of the trailer's wheel colour, and also the fixed answer for colour codes without a slot
// and for the car's own colours.
const Color kWhite{1, 1, 1, 1};

// Identifiers used: car 4, car skin 2, trailer 7.
std::vector<Key> Rows() {
  // The literal keys keep every irregular spelling, such as "corRodaCarretinha7" beside
  // "CorLedSomCarretinha7" or "roda_carretinha7" with a small c; a tidied key would miss the
  // values already stored. Car 0 and car 4 both have a row because their defaults differ, 0 and 1,
  // whereas the skin key has default 1 even for car 0 with skin 0. The four speaker textures start
  // at 5, 4, 3 and 0, so most mixed-up codes already show in the fresh read.
  return {
      Row<S, int>("carro", 0, &S::GetCarroEscolhido, &S::SetCarroEscolhido),
      Row<S, int>("carro_0", 0, [](S& s) { return s.GetPrecoCarro(0); }, [](S& s, int v) { s.SetPrecoCarro(0, v); }),
      Row<S, int>("carro_4", 1, [](S& s) { return s.GetPrecoCarro(4); }, [](S& s, int v) { s.SetPrecoCarro(4, v); }),
      Row<S, int>("carro_4_Skin_2", 1, [](S& s) { return s.GetPrecoSkinCarro(4, 2); },
                  [](S& s, int v) { s.SetPrecoSkinCarro(4, 2, v); }),
      Row<S, int>("carro_0_Skin_0", 1, [](S& s) { return s.GetPrecoSkinCarro(0, 0); },
                  [](S& s, int v) { s.SetPrecoSkinCarro(0, 0, v); }),
      Row<S, int>("skinCarro4", 0, [](S& s) { return s.GetSkinCarro(4); }, [](S& s, int v) { s.SetSkinCarro(4, v); }),
      Row<S, int>("ModoGame", 0, &S::GetModeGame, &S::SetModeGame),
      Row<S, int>("TipoControle", 0, &S::GetControles, &S::SetControles),
      Row<S, int>("TipoAcelerador", 0, &S::GetAcelerador, &S::SetAcelerador),
      Row<S, int>("Resolucao", 2, &S::GetResolucao, &S::SetResolucao),
      Row<S, int>("Qualidade", 2, &S::GetQualidade, &S::SetQualidade),
      Row<S, bool>("RetrovisoresRealista", false, &S::GetRetrovisoresRealistas, &S::SetRetrovisoresRealistas),
      Row<S, bool>("fpsShow", false, &S::GetFPSShow, &S::SetShowFPS),
      Row<S, bool>("SomRealista", false, &S::GetAltoFalanteRealista, &S::SetAltoFalanteRealista),
      Row<S, float>("VolumeRoncoCarro", 0.405f, &S::GetVolumeRoncoCarro, &S::SetVolumeRoncoCarro),
      Row<S, int>("Sapatos", 0, &S::GetPlayerSapato, &S::SetPlayerSapato),
      Row<S, int>("Luvas", 0, &S::GetPlayerLuvas, &S::SetPlayerLuvas),
      Row<S, int>("Camisas", 0, &S::GetPlayerCamisa, &S::SetPlayerCamisa),
      Row<S, int>("CamisaTextura", 0, &S::GetPlayerCamisaTextura, &S::SetPlayerCamisaTextura),
      Row<S, int>("Calcas", 0, &S::GetPlayerCalca, &S::SetPlayerCalca),
      Row<S, int>("CalcasTextura", 0, &S::GetPlayerCalcaTextura, &S::SetPlayerCalcaTextura),
      Row<S, int>("Oculos", 0, &S::GetPlayerOculos, &S::SetPlayerOculos),
      Row<S, int>("OculosTextura", 0, &S::GetPlayerOculosTextura, &S::SetPlayerOculosTextura),
      Row<S, int>("Cabelos", 0, &S::GetPlayerCabelo, &S::SetPlayerCabelo),
      Row<S, int>("BoneTextura", 0, &S::GetPlayerBoneTextura, &S::SetPlayerBoneTextura),
      Row<S, int>("roda_carretinha7", 0, [](S& s) { return s.GetPecaCarretinha(7, s.pecaCarretinha.roda); },
                  [](S& s, int v) { s.SetPecaCarretinha(7, s.pecaCarretinha.roda, v); }),
      Row<S, int>("som_carretinha7", 0, [](S& s) { return s.GetPecaCarretinha(7, s.pecaCarretinha.som); },
                  [](S& s, int v) { s.SetPecaCarretinha(7, s.pecaCarretinha.som, v); }),
      Row<S, float>("TamanhoAroRodaCarretinha7", 0.0f,
                    [](S& s) { return s.GetPecaCarretinhaFloat(7, s.pecaCarretinha.tamanhoAro); },
                    [](S& s, float v) { s.SetPecaCarretinhaFloat(7, s.pecaCarretinha.tamanhoAro, v); }),
      Row<S, bool>("LedSomCarretinha7", false, [](S& s) { return s.GetPecaCarretinhaBoll(7, s.pecaCarretinha.ledSom); },
                   [](S& s, bool v) { s.SetPecaCarretinhaBoll(7, s.pecaCarretinha.ledSom, v); }),
      Row<S, Color>("corRodaCarretinha7", kWhite, [](S& s) { return s.GetCorCarretinha(7, s.coresPecaCarretinha.roda); },
                    [](S& s, Color c) { s.SetCorCarretinha(7, s.coresPecaCarretinha.roda, c); }),
      Row<S, Color>("CorLedSomCarretinha7", Color(1, 0, 0, 1),
                    [](S& s) { return s.GetCorCarretinha(7, s.coresPecaCarretinha.ledSom); },
                    [](S& s, Color c) { s.SetCorCarretinha(7, s.coresPecaCarretinha.ledSom, c); }),
      Row<S, float>("CorRoda_Metallic_Carretinha7", 0.5f,
                    [](S& s) { return s.GetMetalicCarretinha(7, s.coresPecaCarretinha.roda); },
                    [](S& s, float v) { s.SetMetalicCarretinha(7, s.coresPecaCarretinha.roda, v); }),
      Row<S, float>("CorRoda_Glossiness_Carretinha7", 0.5f,
                    [](S& s) { return s.GetSmoothnesCarretinha(7, s.coresPecaCarretinha.roda); },
                    [](S& s, float v) { s.SetSmoothnesCarretinha(7, s.coresPecaCarretinha.roda, v); }),
      Row<S, int>("TexturaCaixaSomCarretinha7", 5, [](S& s) { return s.GetTexturaSomCarretinha(7, s.coresSom.corCaixa); },
                  [](S& s, int v) { s.SetTexturaSomCarretinha(7, s.coresSom.corCaixa, v); }),
      Row<S, int>("TexturaCornetaSomCarretinha7", 4,
                  [](S& s) { return s.GetTexturaSomCarretinha(7, s.coresSom.corCorneta); },
                  [](S& s, int v) { s.SetTexturaSomCarretinha(7, s.coresSom.corCorneta, v); }),
      Row<S, int>("TexturaTwisterSomCarretinha7", 3,
                  [](S& s) { return s.GetTexturaSomCarretinha(7, s.coresSom.corTwister); },
                  [](S& s, int v) { s.SetTexturaSomCarretinha(7, s.coresSom.corTwister, v); }),
      Row<S, int>("TexturaAltoFalanteSomCarretinha7", 0,
                  [](S& s) { return s.GetTexturaSomCarretinha(7, s.coresSom.AltoFalante); },
                  [](S& s, int v) { s.SetTexturaSomCarretinha(7, s.coresSom.AltoFalante, v); }),
  };
}

// Joins the fixture with the row parameter, so the plain TEST_F tests below can use the same
// fixture without a table.
class GeneralKeyTest : public GeneralSaveTest, public ::testing::WithParamInterface<Key> {};

TEST_P(GeneralKeyTest, ReadsItsDefaultAndItsExactKeyAndWritesOnlyThatKey) {
  const Key& r = GetParam();
  // Has to run before anything is stored, or the default would not be what is read.
  const Value fresh = r.get(*save);
  EXPECT_EQ(fresh, r.defaultValue) << savetest::Show(fresh);
  EXPECT_TRUE(store.Keys().empty()) << "a read writes nothing";

  const Value outside = savetest::Other(r.defaultValue, 0);
  // Store bypasses the facade, so the getter can find the value only under the exact key. For
  // "TexturaCaixaSomCarretinha7", default 5, it plants 45; for a float default of 0.5 it plants
  // 0.25.
  savetest::Store(r.key, outside);
  EXPECT_EQ(r.get(*save), outside) << "reads exactly " << r.key << " and caches nothing";

  // With salt 1 the same defaults give 46 and 0.0, different from what was planted, so the setter
  // has to overwrite it.
  const Value mine = savetest::Other(r.defaultValue, 1);
  r.set(*save, mine);
  // Still a single key: a setter that misspelled it would add a second one and leave the planted
  // value to be read below.
  EXPECT_EQ(store.Keys(), std::vector<std::string>{r.key});
  EXPECT_EQ(r.get(*save), mine) << savetest::Show(r.get(*save));
}

// The test names come from the keys, so each key may appear once in the table, and two keys may
// not become equal when other characters turn into '_'.
INSTANTIATE_TEST_SUITE_P(Keys, GeneralKeyTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return savetest::TestName(info.param.key); });

// Trailer codes outside an operation's codes: fixed values, nothing read or written,
// even with plausible keys in the store.
TEST_F(GeneralSaveTest, TrailerCodesOutsideAnOperationReadFixedValuesAndWriteNothing) {
  // Each planted value differs from the fixed answer expected below, so a getter that fell through
  // to one of these keys would be noticed.
  for (const char* k : {"roda_carretinha7", "som_carretinha7"}) PrefStore::SetInt(k, 9);
  PrefStore::SetFloat("TamanhoAroRodaCarretinha7", 9);
  PrefsStore::GravarBool("LedSomCarretinha7", true);
  PrefStore::SetFloat("CorRoda_Metallic_Carretinha7", 0.9f);
  // The store is not empty in this test, so the setters are judged against this list of keys and
  // not against an empty one.
  const auto before = store.Keys();
  const S::PecaCarretinha& p = save->pecaCarretinha;
  const S::CoresPecaCarretinha& c = save->coresPecaCarretinha;
  // Each trailer operation serves its own codes of one shared record: this one takes roda and som,
  // the float one tamanhoAro, the boolean one ledSom.
  EXPECT_EQ(save->GetPecaCarretinha(7, p.ledSom), 0);
  EXPECT_EQ(save->GetPecaCarretinhaFloat(7, p.roda), 0.0f);
  EXPECT_FALSE(save->GetPecaCarretinhaBoll(7, p.roda));
  EXPECT_EQ(save->GetCorCarretinha(7, 1), kWhite) << "no colour slot has the code 1";
  // A field in the colour record does not imply a stored colour: tamanhoAro has code 3 there but
  // no colour key.
  EXPECT_EQ(save->GetCorCarretinha(7, c.tamanhoAro), kWhite);
  // The LED has a colour but no finish. The answer is 0, not the 0.5 that an unset wheel finish
  // reads as.
  EXPECT_EQ(save->GetMetalicCarretinha(7, c.ledSom), 0.0f);
  EXPECT_EQ(save->GetSmoothnesCarretinha(7, c.ledSom), 0.0f);
  // 4 is one past the last texture code, 3.
  EXPECT_EQ(save->GetTexturaSomCarretinha(7, 4), 0);

  // The writes use codes that belong to another operation or to none, matching the reads above; a
  // new key from any of them would change the list.
  save->SetPecaCarretinha(7, p.tamanhoAro, 1);
  save->SetPecaCarretinhaFloat(7, p.som, 1);
  save->SetPecaCarretinhaBoll(7, p.roda, true);
  save->SetCorCarretinha(7, 1, Color(0, 1, 0, 1));
  save->SetMetalicCarretinha(7, c.ledSom, 1);
  save->SetSmoothnesCarretinha(7, c.tamanhoRoda, 1);
  save->SetTexturaSomCarretinha(7, 4, 1);
  EXPECT_EQ(store.Keys(), before);
}

// The car's own look keeps its operations but stores nothing.
TEST_F(GeneralSaveTest, CarLookOperationsStoreNothing) {
  // The arguments are arbitrary numbers, because these operations ignore which car or slot is
  // meant. The values are chosen to differ from the fixed answers read back below.
  save->SetPeca(1, 2, 3);
  save->SetPecaFloat(1, 2, 3);
  save->SetPecaBoll(1, 2, true);
  save->SetCor(1, 2, Color(0, 1, 0, 1));
  save->SetMetalic(1, 2, 1);
  save->SetSmoothnes(1, 2, 1);
  save->SetAlfaVidro(1, 1);
  save->SetTexturaSom(1, 2, 3);
  EXPECT_TRUE(store.Keys().empty());
  // The getters run after the setters on the same object, so they also show that nothing was kept
  // in memory: 3 was set and 0 is read.
  EXPECT_EQ(save->GetPeca(1, 2), 0);
  EXPECT_EQ(save->GetPecaFloat(1, 2), 0.0f);
  EXPECT_FALSE(save->GetPecaBool(1, 2));
  EXPECT_EQ(save->GetCor(1, 2), kWhite);
  EXPECT_EQ(save->GetMetalic(1, 2), 0.0f);
  EXPECT_EQ(save->GetSmoothnes(1, 2), 0.0f);
  EXPECT_EQ(save->GetAlfaVidro(1), 0.0f);
  EXPECT_EQ(save->GetTexturaSom(1, 2), 0);
}

// The settings both facades keep share one key each; each facade keeps its own default
// of "Resolucao", and "Qualidade" reads 2 on both sides of a fresh install.
TEST_F(GeneralSaveTest, SharedSettingsKeysAgreeWithTheMotorbikeFacade) {
  // Lives in the same world as the general facade and works on the same store, so a value written
  // by one is visible to the other at once.
  auto* moto = world.CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();
  // The two defaults can be compared only while the key is absent; after the first SetResolucao
  // both facades read the stored number.
  EXPECT_EQ(save->GetResolucao(), 2);
  EXPECT_EQ(moto->GetResolucao(), 3);
  EXPECT_EQ(save->GetQualidade(), 2);
  EXPECT_EQ(moto->GetQualidade(), 2);
  // The writes alternate between the facades, so sharing is shown in both directions.
  save->SetResolucao(1);
  EXPECT_EQ(moto->GetResolucao(), 1);
  moto->SetQualidade(0);
  EXPECT_EQ(save->GetQualidade(), 0);
  moto->SetShowFPS(true);
  EXPECT_TRUE(save->GetFPSShow());
  save->SetRetrovisoresRealistas(true);
  EXPECT_TRUE(moto->GetRetrovisoresRealistas());
  save->SetControles(save->controles.joystick);
  // The motorbike facade returns the stored code 3 as it is, although the two control codes
  // checked in its own tests are 0 and 1.
  EXPECT_EQ(moto->GetControles(), 3);
}

// The rows take their codes from these records, so only literal numbers reveal a renumbering. The
// operations receive a plain int, and the compiler cannot notice a code taken from the wrong
// record.
TEST_F(GeneralSaveTest, CodeRecordsHoldTheirFixedCodes) {
  const S& s = *save;
  EXPECT_EQ((std::vector<int>{s.modoGame.carreira, s.modoGame.liberadoTudo, s.controles.seta, s.controles.volante,
                              s.controles.acelerometro, s.controles.joystick, s.acelerador.aceleradorNormal,
                              s.acelerador.aceleradorSlide}),
            (std::vector<int>{0, 1, 0, 1, 2, 3, 0, 1}));
  // The codes are not contiguous: tamanhoRoda is 9, directly after 3.
  EXPECT_EQ((std::vector<int>{s.pecaCarretinha.roda, s.pecaCarretinha.som, s.pecaCarretinha.ledSom,
                              s.pecaCarretinha.tamanhoAro, s.pecaCarretinha.tamanhoRoda}),
            (std::vector<int>{0, 1, 2, 3, 9}));
  // Same field names, other numbers: tamanhoRoda is 4 here and 9 in the part record, so a code
  // from one record must not go to an operation of the other. The gap at 1 is the code used above
  // as a colour without a slot.
  EXPECT_EQ((std::vector<int>{s.coresPecaCarretinha.roda, s.coresPecaCarretinha.ledSom,
                              s.coresPecaCarretinha.tamanhoAro, s.coresPecaCarretinha.tamanhoRoda}),
            (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ((std::vector<int>{s.coresSom.corCaixa, s.coresSom.corCorneta, s.coresSom.corTwister, s.coresSom.AltoFalante}),
            (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ((std::vector<int>{s.pecaCarro.roda, s.pecaCarro.cambagemTras, s.coresPeca.carro, s.coresPeca.ledSom}),
            (std::vector<int>{0, 13, 1, 5}));
}

TEST_F(GeneralSaveTest, InstanceIsTheScenesComponentAndIsSearchedAgainAfterItGoes) {
  EXPECT_EQ(S::Instance(), save);
  // save must not be used after this; the remaining checks go through Instance() and the new
  // component.
  world.Destroy(&save->gameObject());
  world.Step(0.02);
  EXPECT_EQ(S::Instance(), nullptr) << "never created here";
  S* next = world.CreateObject("next")->AddComponent<S>();
  // A null result is not final: the next call searches again and finds the component added since.
  EXPECT_EQ(S::Instance(), next);
}

}  // namespace
