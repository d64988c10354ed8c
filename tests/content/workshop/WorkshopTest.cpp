/*
 * Drives the workshop in the loaded MapaNovo scene through its buttons, sliders and keys and by
 * moving the motorbike, then checks the Moto, the saved preferences and which screens are active.
 * The fixture gives each test its own preference file; the test then calls Start, which loads the
 * world and fills the pointers and the id that the helpers and test bodies depend on. World and
 * preference store have separate lifetimes, so a test can drop the world, reopen the same file and
 * call Start again to see what was really saved. Several tests poll frame by frame with a cap,
 * because mounting, dismounting and riding take an unknown number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "TestWorld.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/bike/BikeControl.h"
#include "game/camera/Vexor_Camera.h"
#include "game/character/PersonagemController.h"
#include "game/custom/ColorPicker.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/custom/Moto.h"
#include "game/custom/OficinaControllerMotos.h"
#include "game/custom/ScrollSnapRect.h"
#include "game/save/PrefsStore.h"
#include "game/sound/CarSimulator.h"
#include "game/sound/SetRPMToSlider.h"
#include "game/sound/Sonavel_mobile.h"
#include "game/sound/TrelkToSNV_Mobile.h"

namespace {

using eng::Color;
using eng::GameObject;

// The city on a preferences file of its own, so a second load reads what the first saved.
class Workshop : public ::testing::Test {
 protected:
  // The process id in the file name keeps test processes running at the same time apart. A
  // leftover file of that name is removed first, which is harmless when there is none, and
  // whatever store was open is closed because PrefStore is shared by the whole process.
  void SetUp() override {
    path = (std::filesystem::temp_directory_path() / ("workshop-" + std::to_string(::getpid()) + ".sqlite")).string();
    std::filesystem::remove(path);
    eng::PrefStore::Close();
    ASSERT_TRUE(eng::PrefStore::Open(path));
  }
  // The world goes before the store, so no object in it outlives the preferences it uses. The
  // "-wal" and "-shm" names are the side files SQLite keeps next to a database in write-ahead
  // mode; removing one that does not exist is no error.
  void TearDown() override {
    tw.reset();
    eng::PrefStore::Close();
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path + ext);
  }
  // May run more than once in a test, as after a restart, and refreshes the raw pointers each
  // time. Reset tw before a second call: the new world is built before the assignment would
  // destroy the old one, so two would otherwise exist together.
  void Start() {
    tw = std::make_unique<testsupport::TestWorld>();
    ASSERT_TRUE(tw->Load("MapaNovo"));
    tw->Run(0.5);
    moto = Moto::Instance();
    oficina = OficinaControllerMotos::Instance();
    ASSERT_TRUE(moto && oficina);
    id = std::to_string(moto->idMoto);
  }
  // Gives null both when no object has the name and when the object has no Button, so callers that
  // expect a button must check.
  eng::ui::Button* Button(const std::string& name) {
    GameObject* go = tw->FindAny(name);
    return go ? go->GetComponent<eng::ui::Button>() : nullptr;
  }
  // Clicks a button as the pointer would: press, release, click.
  void Click(const std::string& name) {
    // The events are fired directly, with no pointer position or hit test. The frame run at the
    // end lets the scene react before the caller looks at it.
    eng::ui::Button* b = Button(name);
    ASSERT_NE(b, nullptr) << name;
    b->onPress.Invoke();
    b->onRelease.Invoke();
    b->onClick.Invoke();
    tw->Frames(1);
  }
  // Passing true takes in the inactive children too, so a check covers the sounds that are not the
  // one currently shown.
  std::vector<Sonavel_mobile*> Synths() {
    return moto->ronco.roncosMoto->GetComponentsInChildren<Sonavel_mobile>(true);
  }

  std::string path;
  std::unique_ptr<testsupport::TestWorld> tw;
  // Both pointers belong to the world in tw and dangle once it is reset, until Start fills them
  // again.
  Moto* moto = nullptr;
  OficinaControllerMotos* oficina = nullptr;
  // The motorbike's number as text. It ends the preference keys, as in "Roda" + id, so each
  // motorbike has its own saved choices.
  std::string id;
};

// Makes one change of each kind, a part, a colour with its finish and a sound setting, checks the
// saved key at once, then reloads everything from the file to prove the values survive and are
// applied.
TEST_F(Workshop, ChangesAreSavedUnderTheirKeysAndShownAfterARestart) {
  Start();
  Click("BntEntrarOficina");
  // Kinematic holds the motorbike still on the platform, out of reach of gravity and collisions;
  // leaving must undo this, as checked after the exit click.
  EXPECT_TRUE(moto->motoMesh.rigidbodyMoto->isKinematic());
  EXPECT_LT(glm::length(moto->transform().position() - tw->FindAny("PosMotoPlataforma")->transform().position()), 1e-3f);
  EXPECT_EQ(moto->motoMesh.coliderMoto[0]->layer(), OficinaControllerMotos::kLayerNaOficina);
  EXPECT_TRUE(moto->sinalizadoresMoto.farolLight->enabled()) << "the headlight comes on";
  EXPECT_TRUE(tw->FindAny("CanvasOficina")->activeSelf());
  EXPECT_TRUE(tw->FindAny("VexorCamera")->activeSelf());

  // A part through its page list, stepped on by the list's next button.
  tw->Frames(2);
  const int roda = moto->rodas.rodaSelecionada;
  auto* lista = tw->FindAny("ListaRodas")->GetComponentInChildren<ScrollSnapRect>(true);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->_currentPage, roda) << "the list opens on the shown wheel";
  ASSERT_FALSE(lista->_imagensIndicadores.empty());
  for (size_t i = 0; i < lista->_imagensIndicadores.size(); ++i)
    EXPECT_EQ(lista->_imagensIndicadores[i]->sprite,
              i == static_cast<size_t>(roda) ? lista->spritePaginaAtual : lista->spritePaginaNormal)
        << "dot " << i << ": the current page marked, the others plain";
  EXPECT_FALSE(eng::PrefStore::HasKey("Roda" + id)) << "opening saves nothing";
  // The next of three pages, wrapping round: 0 gives 1 and 2 gives 0. It always differs from the
  // wheel shown, so the key found below can come only from this page change.
  const int nova = (roda + 1) % 3;
  lista->IrParaPagina(nova);
  tw->Frames(2);
  EXPECT_EQ(eng::PrefStore::GetInt("Roda" + id, -1), nova);
  EXPECT_EQ(moto->rodas.rodaSelecionada, nova);

  // The body paint and its gloss through the body's picker.
  Click("AbaCorCorpo");
  tw->Frames(2);
  auto* picker = tw->FindAny("SeletorCorpo")->GetComponent<ColorPicker>();
  ASSERT_NE(picker, nullptr);
  const Color azul(0.1f, 0.3f, 0.9f, 1);
  picker->SetCurrentColor(azul);
  picker->brilho->SetValue(0.8f);
  picker->metalico->SetValue(0.25f);
  EXPECT_EQ(moto->motoMesh.corMoto, azul);
  // The picker's brilho slider saves under "_Smoothnes", spelt exactly so, and metalico under
  // "_Metallic". The two values differ so that swapped sliders would be noticed.
  EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat("corMoto_Smoothnes" + id, -1), 0.8f);
  EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat("corMoto_Metallic" + id, -1), 0.25f);
  // Only the key's presence is checked here; the colour itself is compared after the restart, when
  // it has gone through the file.
  EXPECT_TRUE(eng::PrefStore::HasKey("corMoto" + id));

  // The distortion slider.
  oficina->sliderDistorcerRonco->SetValue(0.7f);
  EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat("RoncoDistocido" + id, -1), 0.7f);

  Click("BntSairOficina");
  EXPECT_FALSE(moto->motoMesh.rigidbodyMoto->isKinematic());
  EXPECT_EQ(moto->motoMesh.coliderMoto[0]->layer(), OficinaControllerMotos::kLayerForaOficina);
  EXPECT_FALSE(tw->FindAny("CanvasOficina")->activeSelf());

  // Restart: the same file, a new city.
  tw.reset();
  // Closing and reopening makes the second load read from disk, not from values still held in
  // memory.
  eng::PrefStore::Close();
  ASSERT_TRUE(eng::PrefStore::Open(path));
  Start();
  EXPECT_EQ(moto->rodas.rodaSelecionada, nova);
  // The tolerance is one 8-bit colour step. For example, 0.9 * 255 is 229.5, which lies between
  // two steps and cannot come back exactly, whereas the finish values below are compared as plain
  // floats.
  EXPECT_NEAR(moto->motoMesh.corMoto.b, azul.b, 1.0f / 255);
  EXPECT_NEAR(moto->motoMesh.corMoto.r, azul.r, 1.0f / 255);
  EXPECT_FLOAT_EQ(moto->motoMesh.corMoto_Glossiness, 0.8f);
  EXPECT_FLOAT_EQ(moto->motoMesh.corMoto_Metallic, 0.25f);
  EXPECT_FLOAT_EQ(oficina->sliderDistorcerRonco->value(), 0.7f);
  float distorcao = 0;
  // Checks the mixer as well as the slider, since a restored slider position alone would not prove
  // that the sound received the saved distortion.
  ASSERT_TRUE(oficina->audioMixerRoncoMoto->GetFloat("distorcerRonco", distorcao));
  EXPECT_FLOAT_EQ(distorcao, 0.7f);
}

TEST_F(Workshop, TheEngineTestRevsTheSoundAndLeavingHandsItBackToTheMotorbike) {
  Start();
  Click("BntEntrarOficina");
  Click("AbaSom");
  auto* chave = tw->FindAny("ChaveTesteMotor")->GetComponent<eng::ui::Toggle>();
  chave->SetIsOn(true);
  tw->Frames(2);
  // Each sound object carries two feeders, one for the motorbike and one for the test slider.
  // Exactly one should be enabled at a time, or both would drive the same revolutions.
  for (Sonavel_mobile* s : Synths()) {
    EXPECT_FALSE(s->gameObject().GetComponent<TrelkToSNV_Mobile>()->enabled());
    EXPECT_TRUE(s->gameObject().GetComponent<MobileSetRPMToSlider>()->enabled());
  }
  // Without the true argument the search skips inactive children, so this is the sound being
  // heard.
  Sonavel_mobile* shown = moto->ronco.roncosMoto->GetComponentInChildren<Sonavel_mobile>();
  ASSERT_NE(shown, nullptr);
  auto* simulador = tw->FindAny("BntTestarRonco")->GetComponent<CarSimulator>();
  eng::ui::Button* gas = Button("BntTestarRonco");
  const float idle = shown->engineCurrentRPM;
  // Press without release keeps the pedal down across the frames that follow, which is why Click
  // is not used here.
  gas->onPress.Invoke();
  tw->Run(1.0);
  const float after1 = shown->engineCurrentRPM;
  tw->Run(1.0);
  const float after2 = shown->engineCurrentRPM;
  // 1500 revolutions a second with the defaults, from the simulator's idle.
  EXPECT_NEAR(after1 - simulador->idle, 1500, 120);
  // The second interval shows that the climb is steady and not a single jump. The margin of 120
  // equals 0.08 s at 1500 per second, room for the frame or so by which the intervals may be off.
  EXPECT_NEAR(after2 - after1, 1500, 120);
  EXPECT_TRUE(shown->gasPedalPressing);
  // The revolutions also appear as the speed, cut to a whole number: 2500.7 would give 2500.
  EXPECT_FLOAT_EQ(shown->carCurrentSpeed, static_cast<float>(static_cast<int>(after2)));
  EXPECT_LT(moto->bikeControlScript->motorRPM, 1200) << "the simulation's revolutions do not follow the test";
  gas->onRelease.Invoke();
  tw->Run(0.5);
  EXPECT_LT(shown->engineCurrentRPM, after2 - 700) << "released, the revolutions fall";
  (void)idle;

  Click("BntSairOficina");
  EXPECT_FALSE(chave->isOn()) << "the switch is reset";
  for (Sonavel_mobile* s : Synths()) {
    EXPECT_TRUE(s->gameObject().GetComponent<TrelkToSNV_Mobile>()->enabled());
    EXPECT_FALSE(s->gameObject().GetComponent<MobileSetRPMToSlider>()->enabled());
  }
  tw->Run(0.5);
  // A larger drop than the 700 asked for on release, so the revolutions must have kept falling
  // after the exit.
  EXPECT_LT(shown->engineCurrentRPM, after2 - 1000) << "the motorbike feeds its sound again";
}

TEST_F(Workshop, KeysReachThePaintPagesSlidersAndTheyPaintAndSaveAsADragWould) {
  Start();
  Click("BntEntrarOficina");
  Click("AbaCorCorpo");
  tw->Frames(2);
  auto* picker = tw->FindAny("SeletorCorpo")->GetComponent<ColorPicker>();
  // One frame down and one frame up, so every call counts as a fresh key press of a single step.
  auto press = [&](eng::Key k) {
    tw->Hold(k);
    tw->Frames(1);
    tw->ReleaseAll();
    tw->Frames(1);
  };
  const float gloss = picker->brilho->value();
  press(eng::Key::Equals);
  EXPECT_NEAR(picker->brilho->value(), gloss + 0.02f, 1e-4f);
  EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat("corMoto_Smoothnes" + id, -1), picker->brilho->value());
  EXPECT_FLOAT_EQ(moto->motoMesh.corMoto_Glossiness, picker->brilho->value());
  // The first colour row: red while the RGB sliders show, hue after Tab swaps them.
  const float red = picker->R();
  // The key depends on which half of the range the value is in, so the 0.02 step has room: near 1
  // a step upward would be cut short. The absolute difference leaves the direction out of the
  // check.
  press(red > 0.5f ? eng::Key::Y : eng::Key::U);
  EXPECT_NEAR(std::abs(picker->R() - red), 0.02f, 1e-3f);
  EXPECT_NEAR(moto->motoMesh.corMoto.r, picker->R(), 1e-6f);
  press(eng::Key::Tab);
  // Read after Tab, so that anything the swap itself does to the hue is not counted as part of the
  // step.
  const float hue = picker->H();
  press(hue > 0.5f ? eng::Key::Y : eng::Key::U);
  EXPECT_NEAR(std::abs(picker->H() - hue), 0.02f, 1e-3f);
}

TEST_F(Workshop, PartsTheMotorbikeCannotSwapHaveTheirTabsOffInside) {
  Start();
  Click("BntEntrarOficina");
  // Despite their names, these flags are compared as "can be swapped": true means the tab stays
  // usable inside the workshop. Outside, the tabs are usable whatever the flag says.
  const std::pair<const char*, bool> abas[] = {{"AbaAsa", moto->asa.removeAsa},
                                                {"AbaParalama", moto->paralama.removeParalama},
                                                {"AbaFrente", moto->frente.removeFrente},
                                                {"AbaRabeta", moto->rabeta.removeRabeta},
                                                {"AbaBagageiro", moto->bagageiro.removeBagageiro}};
  for (auto [name, swappable] : abas) EXPECT_EQ(Button(name)->interactable, swappable) << name;
  Click("BntSairOficina");
  for (auto [name, swappable] : abas) EXPECT_TRUE(Button(name)->interactable) << name;
}

}  // namespace

namespace {

TEST_F(Workshop, TheMotorbikeInTheZoneReadiesTheWorkshopButton) {
  Start();
  GameObject* painel = tw->FindAny("PainelOficina");
  ASSERT_NE(painel, nullptr);
  EXPECT_FALSE(painel->activeSelf());
  const eng::Vec3 zona = tw->FindAny("ZonaOficina")->transform().position();
  // Rolled in at walking pace, as a rider would.
  moto->transform().SetPosition({zona.x - 8, 0.05f, zona.z});
  moto->transform().SetRotation(eng::Euler(0, 90, 0));
  tw->Run(0.5);
  // The velocity is set again each frame so that friction cannot stop the motorbike short of the
  // zone, and the cap of 200 frames ends the loop if the panel never appears.
  for (int i = 0; i < 200 && !painel->activeSelf(); ++i) {
    moto->motoMesh.rigidbodyMoto->SetVelocity({3, 0, 0});
    tw->Frames(1);
  }
  EXPECT_TRUE(painel->activeSelf()) << "at x " << moto->transform().position().x;
  // The panel's own flag is on because the motorbike is in the zone, yet a parent is off because
  // nobody is riding, so nothing shows on screen.
  EXPECT_FALSE(painel->activeInHierarchy()) << "but it is offered only to a rider on it";
  // Made kinematic so that the leftover velocity does not carry it on after it is moved 30 units
  // away.
  moto->motoMesh.rigidbodyMoto->SetKinematic(true);
  moto->transform().SetPosition({zona.x - 30, 0.1f, zona.z});
  tw->Run(0.3);
  EXPECT_FALSE(painel->activeSelf());
}

}  // namespace

namespace {

TEST_F(Workshop, TheRiddenMotorbikeRidingInShowsTheButtonToo) {
  Start();
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  GameObject* player = PersonagemController::Instance()->personagem.player.get();
  // The rider is put at the motorbike's own getting-off point, where mounting can start, raised by
  // 0.05 to avoid beginning inside the ground.
  player->transform().SetPosition(moto->player.posPlayerFora->transform().position() + eng::Vec3(0, 0.05f, 0));
  tw->Run(0.5);
  gc->EntrarMoto();
  for (int i = 0; i < 600 && !moto->player.playerNaMoto; ++i) tw->Frames(1);
  ASSERT_TRUE(moto->player.playerNaMoto);
  GameObject* painel = tw->FindAny("PainelOficina");
  const eng::Vec3 zona = tw->FindAny("ZonaOficina")->transform().position();
  moto->transform().SetPosition({zona.x - 10, 0.05f, zona.z});
  moto->transform().SetRotation(eng::Euler(0, 90, 0));
  tw->Run(0.5);
  tw->Hold(eng::Key::W);
  // Waits on activeInHierarchy and not activeSelf, because with a rider on board the panel's
  // parents must be on too.
  for (int i = 0; i < 400 && !painel->activeInHierarchy(); ++i) tw->Frames(1);
  tw->ReleaseAll();
  EXPECT_TRUE(painel->activeInHierarchy()) << "at " << moto->transform().position().x << ", "
                                           << moto->transform().position().z;
}

}  // namespace

namespace {

// Got off in the zone, the rider is not offered the workshop; back on, the rider is,
// and leaving the workshop puts back exactly the screens and cameras entering found.
TEST_F(Workshop, OnlyTheRiderIsOfferedTheWorkshopAndLeavingPutsBackWhatEnteringFound) {
  Start();
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  GameObject* player = PersonagemController::Instance()->personagem.player.get();
  auto montar = [&] {
    player->transform().SetPosition(moto->player.posPlayerFora->transform().position() + eng::Vec3(0, 0.05f, 0));
    tw->Run(0.3);
    gc->EntrarMoto();
    for (int i = 0; i < 600 && !moto->player.playerNaMoto; ++i) tw->Frames(1);
    ASSERT_TRUE(moto->player.playerNaMoto);
  };
  // An ASSERT inside the lambda leaves only the lambda. This wrapper ends the whole test when
  // mounting fails, so later steps do not run without a rider.
  ASSERT_NO_FATAL_FAILURE(montar());
  GameObject* painel = tw->FindAny("PainelOficina");
  const eng::Vec3 zona = tw->FindAny("ZonaOficina")->transform().position();
  moto->transform().SetPosition({zona.x, 0.05f, zona.z});
  moto->transform().SetRotation(eng::Euler(0, 90, 0));
  tw->Run(0.5);
  ASSERT_TRUE(painel->activeInHierarchy()) << "offered to the rider in the zone";

  gc->SairMoto();
  for (int i = 0; i < 600 && moto->player.playerNaMoto; ++i) tw->Frames(1);
  tw->Run(0.5);
  ASSERT_FALSE(moto->player.playerNaMoto);
  EXPECT_FALSE(painel->activeInHierarchy()) << "not offered to the rider who got off in the zone";
  EXPECT_FALSE(Button("BntEntrarOficina")->isActiveAndEnabled());
  // The keyboard shortcut is tried separately, as hiding the button does not by itself prove that
  // the key is ignored.
  tw->Hold(eng::Key::O);
  tw->Frames(2);
  tw->ReleaseAll();
  EXPECT_FALSE(tw->FindAny("CanvasOficina")->activeSelf()) << "and its key opens nothing";

  ASSERT_NO_FATAL_FAILURE(montar());
  tw->Run(0.3);
  ASSERT_TRUE(painel->activeInHierarchy()) << "offered again once back on";
  GameObject* geral = tw->FindAny("CanvasGeral");
  const std::vector<GameObject*> telas = {gc->canvasMoto.get(), gc->sistemaCameraMoto.get(),
                                          gc->playerComponentes.canvasPlayer.get(),
                                          gc->playerComponentes.cameraPersonagem.get(), geral};
  std::vector<bool> antes;
  for (GameObject* g : telas) antes.push_back(g->activeSelf());
  // The starting mix matters: two of the five are off, so an exit that simply switched everything
  // on would fail the comparison below.
  ASSERT_EQ(antes, (std::vector<bool>{true, true, false, false, true}));
  Click("BntEntrarOficina");
  EXPECT_TRUE(tw->FindAny("CanvasOficina")->activeSelf());
  for (GameObject* g : telas) EXPECT_FALSE(g->activeSelf()) << g->name;
  tw->Run(3.5);  // the exit takes a press once the workshop has settled
  Click("BntSairOficina");
  std::vector<bool> depois;
  for (GameObject* g : telas) depois.push_back(g->activeSelf());
  EXPECT_EQ(depois, antes);
  EXPECT_FALSE(tw->FindAny("CanvasOficina")->activeSelf());
  EXPECT_TRUE(moto->player.playerNaMoto) << "the rider still on the motorbike";
}

}  // namespace
