/*
 * Builds a small playable scene in code for the ride tests: ground, rider, motorbike, cameras and
 * interface, with their references wired by hand. The fixture's constructor prepares the world and
 * its services and registers the builder as a scene; Load then loads that scene, which runs Build,
 * and hands out pointers to the main parts through the Rig. The constructor must therefore run
 * before Load, and Load before any use of the Rig.
 */
#include "RideRig.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/kits/CameraRig.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Projector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobAds.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/character/EventosAnimacaoPlayer.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/CameraPrint.h"

namespace riderig {

namespace {

// Tells Build which Rig to fill, since a scene callback receives just the world. It is set only
// while Load is loading, so the scene must not be loaded any other way.
Rig* building = nullptr;

// A controller with parameters, layers and states but no clips. The names are looked up as
// strings, and the tests read "EntrarMoto" and "semCabecaMoto" back, so a renamed parameter breaks
// them without a compile error.
std::shared_ptr<eng::AnimatorController> RiderController() {
  auto c = std::make_shared<eng::AnimatorController>("RiderTest");
  for (const char* b : {"EntrarMoto", "semCabecaMoto", "viseira", "capacete", "manobrajoelho", "manobrabracos"})
    c->AddBool(b);
  // Starts true, so the rider counts as standing on the ground from the first frame.
  c->AddBool("grounded", true);
  c->AddFloat("speed");
  c->AddFloat("right");
  c->AddTrigger("dance");
  c->AddTrigger("danceOnOff");
  // The layers and states the recovery replays.
  c->AddLayer("Base").AddState("BT_Idle_Running");
  // The order of the layers matters as well as their names: three named ones come first, then L3
  // to L6. A layer inserted between them would shift the later ones away from the numbers in their
  // names.
  c->AddLayer("Braços").AddState("BaseState");
  c->AddLayer("Pernas").AddState("BaseState");
  // L3, L4 and L5 get the state "Idle"; L6 alone gets "Base".
  for (int i = 3; i <= 6; ++i) c->AddLayer("L" + std::to_string(i)).AddState(i == 6 ? "Base" : "Idle");
  return c;
}

// Creates an object and places it relative to its parent. The parent is set first, so that local
// is an offset from it; without a parent, local is the world position.
eng::GameObject* Obj(eng::World& w, const char* name, eng::GameObject* parent = nullptr, eng::Vec3 local = eng::Vec3(0)) {
  eng::GameObject* g = w.CreateObject(name);
  if (parent) g->transform().SetParent(&parent->transform(), false);
  g->transform().SetLocalPosition(local);
  return g;
}

eng::ui::Button* Btn(eng::World& w, const char* name, eng::GameObject* canvas) {
  return eng::ui::CreateButton(w, name, canvas, name);
}

// Creates the parts in order of dependence, so each reference is wired to an object that already
// exists, and fills the Rig last. The controller's seat anchors, capsule and blob shadow are not
// assigned here; the tests read them after Load has run a frame.
void Build(eng::World& w) {
  Rig& r = *building;
  Obj(w, "SaveControllerMoto")->AddComponent<SaveControllerMoto>();

  // The box is 1 high and centred at -0.5, which puts the top of the road at height 0.
  eng::GameObject* ground = Obj(w, "Chao", nullptr, {0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({2000, 1, 2000});
  ground->tag = "street";

  // --- Character holder and character -------------------------------------------------
  eng::GameObject* holderObj = Obj(w, "PlayerRoot", nullptr, {3, 0, -2});
  // The rider is a child of the holder with no offset, so it starts at (3, 0, -2), away from the
  // motorbike at the origin. A mount therefore really has to move it.
  eng::GameObject* player = Obj(w, "Personagem", holderObj);
  player->tag = "Player";
  auto* anim = player->AddComponent<eng::Animator>();
  anim->SetController(RiderController());
  player->AddComponent<eng::CharacterController>()->center = {0, 1, 0};
  player->AddComponent<OstrikCharacter::Character>();
  eng::GameObject* hips = Obj(w, "Hips", player, {0, 1, 0});
  auto* hipsBody = hips->AddComponent<eng::Rigidbody>();
  hipsBody->SetMass(10);
  hips->AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
  eng::GameObject* pivot = Obj(w, "PivotPlayerAux", hips);
  // The clip event receiver and the riding animation share the same hips object, which must be one
  // and the same for both.
  player->AddComponent<EventosAnimacaoPlayer>()->playerHips = hips;
  auto* ba = player->AddComponent<BikeAnimation>();
  ba->playerHips = hips;
  ba->pivotPlayerAux = pivot;
  ba->focus1 = Obj(w, "Focus1", holderObj, {0, 1.6f, 0});

  auto* holder = holderObj->AddComponent<PersonagemController>();
  holder->personagem.player = player;
  holder->personagem.playerAnimator = anim;
  holder->bikeAnimation = ba;
  holder->playerIKs = Obj(w, "PlayerIKs", holderObj);
  // Walks the addresses of the eight slots so that each gets its own object. All carry the same
  // name, so they can be told apart by slot but not by a search for the name.
  for (auto* slot : {&holder->ik.HandIKL, &holder->ik.HandPoleL, &holder->ik.HandIKR, &holder->ik.HandPoleR,
                     &holder->ik.LegIKL, &holder->ik.LegPoleL, &holder->ik.LegIKR, &holder->ik.LegPoleR})
    *slot = Obj(w, "IKTarget", holder->playerIKs.get());
  holder->cameraAux.seguir01 = Obj(w, "Seguir01", holderObj);
  holder->cameraAux.focus01 = Obj(w, "Focus01", holderObj);
  holder->cameraAux.seguir02 = Obj(w, "Seguir02", holderObj);
  holder->cameraAux.focus02 = Obj(w, "Focus02", holderObj);
  holder->sombra.projetorSombra = Obj(w, "SombraHolder", holderObj)->AddComponent<eng::Projector>();

  // --- Motorbike ------------------------------------------------------------------------
  eng::GameObject* motoObj = Obj(w, "Moto", nullptr, {0, 0.35f, 0});
  auto* rb = motoObj->AddComponent<eng::Rigidbody>();
  rb->SetMass(250);
  eng::GameObject* body = Obj(w, "MainBody", motoObj, {0, 0.4f, 0});
  // The collider sits on a child of the body, not on the motorbike's root. It is the object whose
  // layer changes during a ride and which the Rig hands out as bikeCollider.
  eng::GameObject* colisor = Obj(w, "Colisor", body);
  colisor->tag = "ColisorMoto";
  colisor->AddComponent<eng::BoxCollider>()->SetSize({0.4f, 0.6f, 1.8f});
  eng::GameObject* wf = Obj(w, "WheelFront", motoObj, {0, 0, 0.7f});
  eng::GameObject* wb = Obj(w, "WheelBack", motoObj, {0, 0, -0.7f});
  eng::GameObject* af = Obj(w, "AxleFront", motoObj, {0, 0, 0.7f});
  eng::GameObject* ab = Obj(w, "AxleBack", motoObj, {0, 0, -0.7f});
  auto* bc = motoObj->AddComponent<BikeControl>();
  // The order is front wheel, back wheel, front axle, back axle. All four have the same type, so a
  // swap would compile and go unnoticed.
  bc->bikeWheels.wheels = {wf, wb, af, ab};
  bc->bikeSetting.MainBody = body;
  auto* moto = motoObj->AddComponent<Moto>();
  moto->bikeControlScript = bc;
  moto->hiter = Obj(w, "Hiter", body, {0, 0, 1.0f});
  // The outside anchor hangs from the root and the seat from MainBody, so the seat follows the
  // body's own movement. Their heights add up to 0.35 - 0.35 = 0, on the road, and 0.35 + 0.4 +
  // 0.2 = 0.95.
  moto->player.posPlayerFora = Obj(w, "Pos_Player_Fora", motoObj, {-0.8f, -0.35f, 0});
  moto->player.posPlayerDentro = Obj(w, "Pos_Player_Dentro", body, {0, 0.2f, -0.1f});
  moto->motoMesh.rigidbodyMoto = rb;
  moto->motoMesh.coliderMoto = {colisor};
  moto->cameras.camPrimeiraPessoa = Obj(w, "AnchorPrimeiraPessoa", body, {0, 0.9f, 0});
  moto->cameras.camDeLado = Obj(w, "AnchorDeLado", motoObj, {2, 1, 0});
  moto->cameras.focoCamera = Obj(w, "FocoCamera", motoObj, {0, 1, 0});
  // The motorbike's counterparts to the rider's eight targets, fixed to the body so that they move
  // with it.
  for (auto* slot : {&moto->ik.HandIKL, &moto->ik.HandPoleL, &moto->ik.HandIKR, &moto->ik.HandPoleR,
                     &moto->ik.LegIKL, &moto->ik.LegPoleL, &moto->ik.LegIKR, &moto->ik.LegPoleR})
    *slot = Obj(w, "IKAnchor", body);

  // --- Interface and cameras ---------------------------------------------------------------
  eng::GameObject* canvasMoto = eng::ui::CreateCanvas(w, "CanvasMoto");
  eng::GameObject* canvasPlayer = eng::ui::CreateCanvas(w, "CanvasPlayer");
  eng::GameObject* canvasGeral = eng::ui::CreateCanvas(w, "CanvasGeral");

  eng::GameObject* gcObj = Obj(w, "GameController");
  auto* gc = gcObj->AddComponent<GameController_Tarvesk>();
  gc->fade = Obj(w, "Fade");
  gc->canvasMoto = canvasMoto;
  gc->sistemaCameraMoto = Obj(w, "SistemaCameraMoto");
  gc->sistemaCameraMoto->SetActive(false);  // the riding cameras wait for the mount
  gc->sombraPlayer = Obj(w, "SombraPlayer")->AddComponent<eng::Projector>();
  gc->bntSairMoto = &Btn(w, "BntSairMoto", canvasMoto)->gameObject();
  gc->botoes.blockBotoes = eng::ui::CreateElement(w, "BlockBotoes", canvasMoto);
  gc->botoes.bntManobraJoelho = Btn(w, "BntManobraJoelho", canvasMoto);
  gc->botoes.bntManobraSemMaos = Btn(w, "BntManobraSemMaos", canvasMoto);
  gc->botoes.bntGrau = Btn(w, "BntGrau", canvasMoto);
  gc->botoes.bntBabalu = Btn(w, "BntBabalu", canvasMoto);
  // All five hang under sistemaCameraMoto. Switching that parent off leaves each one's own flag
  // alone, which is what the camera tests read.
  auto& cams = gc->camerasMoto;
  cams.camNormal = Obj(w, "CamNormal", gc->sistemaCameraMoto.get());
  cams.camPrimeiraPessoa = Obj(w, "CamPrimeiraPessoa", gc->sistemaCameraMoto.get());
  cams.camDeLado = Obj(w, "CamDeLado", gc->sistemaCameraMoto.get());
  cams.visao1FreeLook = Obj(w, "Visao1FreeLook", gc->sistemaCameraMoto.get());
  cams.visao1FreeLook->AddComponent<eng::FreeLookRig>();
  cams.visao2FreeLook = Obj(w, "Visao2FreeLook", gc->sistemaCameraMoto.get());
  cams.visao2FreeLook->AddComponent<eng::FreeLookRig>();
  gc->BikeUI.tachometerNeedle = eng::ui::CreateImage(w, "Ponteiro", canvasMoto);
  gc->BikeUI.barShiftGUI = eng::ui::CreateImage(w, "BarraGrau", canvasMoto);
  gc->BikeUI.speedText = eng::ui::CreateText(w, "Velocidade", canvasMoto, "0");
  gc->BikeUI.GearText = eng::ui::CreateText(w, "Marcha", canvasMoto, "N");
  auto& pc = gc->playerComponentes;
  pc.audioListner = Obj(w, "AudioListener");
  pc.canvasPlayer = canvasPlayer;
  pc.gamePadPlayer = eng::ui::CreateElement(w, "GamePad", canvasPlayer);
  pc.eventCF = Obj(w, "EventCF");
  pc.cameraPersonagem = Obj(w, "CameraPersonagem");
  pc.VisaoCam01 = Obj(w, "VisaoCam01");
  pc.VisaoCam01->AddComponent<eng::FreeLookRig>();
  pc.VisaoCam02 = Obj(w, "VisaoCam02");
  pc.VisaoCam02->AddComponent<eng::FreeLookRig>();
  // The on-foot cameras start with the first view on and the second off, the same pair that a fall
  // must restore.
  pc.VisaoCam02->SetActive(false);
  pc.DanceButton = &Btn(w, "DanceButton", canvasPlayer)->gameObject();
  gc->auxMoto.bntEntrarMoto = Btn(w, "BntEntrarMoto", canvasPlayer);
  // Hidden at the start; the fall test shows it by hand before checking that it gets hidden again.
  gc->auxMoto.bntEntrarMoto->gameObject().SetActive(false);
  gc->capacete.colocarTirarCapacete = Btn(w, "BntCapacete", canvasMoto);
  gc->capacete.abrirFecharViseira = Btn(w, "BntViseira", canvasMoto);

  eng::GameObject* fotoObj = Obj(w, "CameraPrint");
  auto* foto = fotoObj->AddComponent<CameraPrint>();
  // Its own active flag is what the mount tests call the rider interface, apart from that of the
  // canvas above it.
  foto->moto.dashboard = eng::ui::CreateElement(w, "Dashboard", canvasMoto);
  foto->moto.controllerButtons = eng::ui::CreateElement(w, "ControllerButtons", canvasMoto);
  foto->moto.bntPrint = &Btn(w, "BntPrintMoto", canvasMoto)->gameObject();
  foto->moto.bntLogo = &Btn(w, "BntLogoMoto", canvasMoto)->gameObject();
  foto->moto.bntLogo->SetActive(false);
  foto->moto.canvasGeral = canvasGeral;
  foto->moto.canvasLocaisMapa = eng::ui::CreateElement(w, "LocaisMapa", canvasGeral);
  // Riding and walking share one general canvas and one map element, so a change made through
  // either side shows in both.
  foto->player.canvasGeral = canvasGeral;
  foto->player.canvasLocaisMapa = foto->moto.canvasLocaisMapa;
  foto->player.bntPrint = &Btn(w, "BntPrintPlayer", canvasPlayer)->gameObject();
  foto->player.bntLogo = &Btn(w, "BntLogoPlayer", canvasPlayer)->gameObject();
  foto->player.bntLogo->SetActive(false);
  foto->player.cams = eng::ui::CreateElement(w, "Cams", canvasPlayer);
  foto->player.jumpButtom = &Btn(w, "Jump", canvasPlayer)->gameObject();
  foto->player.joystickRegion = eng::ui::CreateElement(w, "Joystick", canvasPlayer);

  // The spawner's place in the game: the holder and the motorbike start first.
  eng::ExecutionOrder::Set<GameController_Tarvesk>(10);

  // Plain pointers into the loaded scene: they own nothing and are good only as long as its
  // objects exist.
  r.gc = gc;
  r.foto = foto;
  r.holder = holder;
  r.player = player;
  r.anim = anim;
  r.bikeAnim = ba;
  r.hips = hips;
  r.pivot = pivot;
  r.moto = moto;
  r.bike = bc;
  r.bikeCollider = colisor;
  r.hiter = moto->hiter.get();
}

}  // namespace

// The world is made current before anything else is set up. The preferences live in memory, so
// tests neither read nor leave stored data.
RideRigTest::RideRigTest() {
  world_.MakeCurrent();
  eng::ResetLogOnce();
  eng::PrefStore::OpenInMemory();
  eng::LocalAdvertService::Config c;
  c.loadDelay = -1;
  c.videoSeconds = 1;
  auto s = std::make_unique<eng::LocalAdvertService>(c);
  // The plain pointer is taken before the move, which leaves s empty; from then on the world's
  // advert service is the owner.
  adverts_ = s.get();
  world_.Ext<eng::Adverts>().SetService(std::move(s));
  // The callback captures nothing and reaches the Rig through building, so registering the name
  // again for each test leaves no reference to an old fixture.
  eng::SceneRegistry::Register("RideRig", [](eng::World& w) { Build(w); });
}

// Closes the store opened by the constructor, so the next fixture opens a fresh one.
RideRigTest::~RideRigTest() { eng::PrefStore::Close(); }

// LoadScene has to run Build before it returns, because building is cleared right after it. The
// single frame lets the components start, so callers get a scene that is already running.
Rig& RideRigTest::Load() {
  building = &rig;
  world_.LoadScene("RideRig");
  building = nullptr;
  Frames(1);
  return rig;
}

// Needs an existing AdmobAds instance, as the pointer is followed without a check; the constructor
// and Build create none themselves.
AdmobAds& RideRigTest::ads() { return *AdmobAds::Instance(); }

// Puts a wall across the motorbike's path, 10 wide and centred on x = 0. With its centre at height
// 1 and a height of 2 it stands on the road. It is 0.5 thick, so z = 10 puts its near face at
// 9.75. The tag marks what was hit, as "street" does for the ground.
eng::GameObject* AddWall(eng::World& w, float z) {
  eng::GameObject* wall = w.CreateObject("Parede");
  wall->transform().SetPosition({0, 1, z});
  wall->AddComponent<eng::BoxCollider>()->SetSize({10, 2, 0.5f});
  wall->tag = "predio";
  return wall;
}

}  // namespace riderig
