#include "content/mapa/MapaNovo.h"

#include <string>

#include "content/city/City.h"
#include "content/menu/OptionsScreen.h"
#include "content/motos/MotoTemplate.h"
#include "content/periferia/CidadePeriferia.h"
#include "content/player/PlayerTemplate.h"
#include "content/rider/Rider.h"
#include "content/som/SistemaSom.h"
#include "content/sounds/EngineSounds.h"
#include "content/ui/RidingUi.h"
#include "content/workshop/Oficina.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/kits/CameraRig.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/character/SpringArm.h"
#include "game/character/TestHelper.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/flow/SpawnController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"

namespace content {

using eng::GameObject;
using eng::Vec3;

namespace {

GameObject* Child(eng::World& w, GameObject* parent, const std::string& name) {
  GameObject* go = w.CreateObject(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  return go;
}

// Length of the on-foot camera's arm, metres: the distance from the point view 1 looks
// at to its camera (view 2's shoulder camera is closer, so its arm starts beyond the
// point it looks at).
constexpr float kBracoCamera = 3.3f;

// What the cameras keep out of: every layer a ray meets but the rider's own body and the
// motorbike while it is ridden or lies crashed. A tumbling ragdoll would pull the
// on-foot arm into itself, and a motorbike fallen against the rider would press the
// camera into the rider it films.
constexpr uint32_t kParedes = eng::Layers::kDefaultRaycastMask & ~(1u << kRagdollLayer) &
                              ~(1u << GameController_Tarvesk::kLayerMotoPilotada);

// The nearest the riding cameras come to the point they look at (on the tank, between
// the rider's knees), metres: clear of the rider's head and back and of the motorbike's
// tail. A wall closer than that behind the motorbike lifts the camera over the rider.
constexpr float kPertoDaMoto = 2.2f;

eng::Camera* MakeCamera(GameObject* go, float depth) {
  auto* cam = go->AddComponent<eng::Camera>();
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.2f;
  cam->farClipPlane = 900;
  cam->depth = depth;
  return cam;
}

eng::FreeLookRig* MakeRig(GameObject* go, GameObject* camera, eng::RigOrbit top, eng::RigOrbit middle,
                          eng::RigOrbit bottom) {
  auto* rig = go->AddComponent<eng::FreeLookRig>();
  rig->camera = camera;
  rig->topRig = top;
  rig->middleRig = middle;
  rig->bottomRig = bottom;
  return rig;
}

}  // namespace

void BuildMapaNovo(eng::World& w) {
  const CityInfo city = BuildCity(w);

  w.CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();

  // The spawner starts before the game controller, whose start-up needs the player and
  // the motorbike in the scene.
  eng::ExecutionOrder::Set<SpawnController_Tarvesk>(-100);
  GameObject* spawnObj = w.CreateObject("SpawnController");
  auto* spawn = spawnObj->AddComponent<SpawnController_Tarvesk>();
  spawn->nomePlayer = player::kPlayerName;
  spawn->SpawnPointPlayer = city.playerSpawn;
  spawn->SpawnPoint = city.motoSpawn;
  spawn->nomeMotos = motos::MotoNames();
  spawnObj->AddComponent<SpawnController>();

  GameObject* gcObj = w.CreateObject("GameController");
  auto* gc = gcObj->AddComponent<GameController_Tarvesk>();
  gc->audioMixerRoncoMoto = sounds::MotoMixer();

  // The listener; the start-up puts it under the character.
  GameObject* listener = w.CreateObject("AudioListener");
  listener->AddComponent<eng::AudioListener>();
  gc->playerComponentes.audioListner = listener;

  // On foot: one camera, posed by view 1's rig (view 2's over-the-shoulder rig is off).
  // The rigs drive the frame "CameraPersonagemRig"; the camera hangs from it on a spring
  // arm that reaches back from the point the rigs look at, so a wall between the
  // character and the camera pulls the camera in front of the wall. With nothing in the
  // way the camera stands exactly where the rig put the frame.
  GameObject* camRig = w.CreateObject("CameraPersonagemRig");
  camRig->transform().SetPosition(city.playerSpawnPose.position + Vec3(0, 2.5f, -4));
  GameObject* braco = Child(w, camRig, "BracoCamera");
  braco->transform().SetLocalPosition({0, 0, kBracoCamera});
  GameObject* socket = Child(w, braco, "SocketCamera");
  socket->transform().SetLocalPosition({0, 0, -kBracoCamera});
  GameObject* camPersonagem = Child(w, socket, "CameraPersonagem");
  camPersonagem->tag = "MainCamera";
  auto* camera = MakeCamera(camPersonagem, 0);
  auto* arm = braco->AddComponent<OstrikCharacter::SpringArm>();
  arm->TargetLength = kBracoCamera;
  arm->SpeedDamp = 0.05f;
  arm->MinLength = 0.7f;  // m: clear of the rider's head with the back to a wall
  arm->CollisionSocket = socket;
  arm->CollisionMask = kParedes;
  arm->Camera = camera;
  // The arm sweeps from where the rig put the frame in this frame's late update.
  eng::ExecutionOrder::Set<OstrikCharacter::SpringArm>(100);
  // The walking character turns toward its motion relative to this camera, so the
  // on-foot rigs keep a world heading (a heading locked to the character would turn
  // with it, and the character with the camera, round and round). View 1's rings lie
  // on a sphere of kBracoCamera + 0.1 m round the point it looks at (0.45 m above the
  // point it follows), so the arm starts at that point or just before it.
  GameObject* visao1 = w.CreateObject("VisaoCam01");
  MakeRig(visao1, camRig, {3.05f, 2.19f}, {1.55f, 3.22f}, {0.15f, 3.39f})->bindingMode =
      eng::FreeLookRig::Binding::WorldSpace;
  GameObject* visao2 = w.CreateObject("VisaoCam02");
  MakeRig(visao2, camRig, {1.0f, 1.2f}, {0.4f, 1.6f}, {0.0f, 1.2f})->bindingMode =
      eng::FreeLookRig::Binding::WorldSpace;
  visao2->SetActive(false);
  gc->playerComponentes.cameraPersonagem = camPersonagem;
  gc->playerComponentes.VisaoCam01 = visao1;
  gc->playerComponentes.VisaoCam02 = visao2;

  // Riding: the camera system is shown while riding. The normal camera is driven by one
  // of the two orbiting rigs; the first-person and side cameras ride on the motorbike's
  // anchors from the start-up on and stay hidden until their view is chosen.
  GameObject* sistema = w.CreateObject("SistemaCameraMoto");
  GameObject* camNormal = Child(w, sistema, "CamNormal");
  camNormal->tag = "MainCamera";
  MakeCamera(camNormal, 0);
  GameObject* rig1 = Child(w, sistema, "Visao1FreeLook");
  GameObject* rig2 = Child(w, sistema, "Visao2FreeLook");
  for (eng::FreeLookRig* rig : {MakeRig(rig1, camNormal, {4.0f, 2.5f}, {2.0f, 4.5f}, {0.6f, 3.0f}),
                                MakeRig(rig2, camNormal, {6.0f, 4.0f}, {3.0f, 7.0f}, {1.0f, 5.0f})}) {
    rig->collisionMask = kParedes;
    rig->minDistance = kPertoDaMoto;
  }
  rig2->SetActive(false);
  GameObject* camPrimeira = Child(w, sistema, "CamPrimeiraPessoa");
  MakeCamera(camPrimeira, 1)->nearClipPlane = 0.05f;
  camPrimeira->SetActive(false);
  GameObject* camLado = Child(w, sistema, "CamDeLado");
  MakeCamera(camLado, 1);
  camLado->SetActive(false);
  sistema->SetActive(false);
  gc->sistemaCameraMoto = sistema;
  gc->camerasMoto.camNormal = camNormal;
  gc->camerasMoto.visao1FreeLook = rig1;
  gc->camerasMoto.visao2FreeLook = rig2;
  gc->camerasMoto.camPrimeiraPessoa = camPrimeira;
  gc->camerasMoto.camDeLado = camLado;

  // The start fade: a black screen over everything, hidden by the game controller 3 s
  // after its start-up. It takes no touches.
  GameObject* fadeCanvas = eng::ui::CreateCanvas(w, "CanvasFade");
  fadeCanvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 100;
  eng::ui::Image* fade = eng::ui::CreateImage(w, "Fade", fadeCanvas, eng::Color::Black());
  fade->rectTransform()->Stretch();
  fade->raycastTarget = false;
  gc->fade = &fade->gameObject();

  // The interface: the on-foot, riding and general canvases with their controls and
  // dashboard, photo mode and the GPS, filling the game controller's interface records.
  const ui::RidingUi riding = ui::BuildRidingUi(w, *gc, city);
  // The options screen, opened from the general canvas (Esc on the desktop).
  menu::BuildCityOptions(w, riding);
  // Day and night (its start-up loads the day lighting scene), the pump, the clothes shop.
  periferia::BuildCidadePeriferia(w, city, *gc, riding.canvasGeral);
  // The workshop and the helmet shop.
  workshop::BuildCustomizacao(w, city, *gc);

  // The sound system on the fuel station's forecourt.
  som::BuildSistemaSomCidade(w, city);

  // Play-testing: the frame-rate cap and the slow-motion toggle ("Slow Motion", the T key
  // on the desktop).
  w.CreateObject("TestHelper")->AddComponent<OstrikCharacter::TestHelper>();
}

void RegisterMapaNovo() { eng::SceneRegistry::Register("MapaNovo", BuildMapaNovo); }

}  // namespace content
