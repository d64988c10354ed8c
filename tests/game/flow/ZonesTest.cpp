/*
 * Exercises the trigger zones, the GPS map, the map cursor and the scrolling texture inside the
 * full ride rig. Most zone tests call the trigger callbacks directly with a tagged collider and
 * then look at events, banner, gate animator or button; one goes through the physics triggers
 * instead. The GPS fixture adds a square road network and three destinations on top of the same
 * rig. Zones act on the shared game controller and advert banner, so the fixture first brings the
 * banner to a visible state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RideRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobAds.h"
#include "game/custom/Moto.h"
#include "game/flow/EntrarSairCarro.h"
#include "game/flow/EventosCenas.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/flow/MapaGPS.h"
#include "game/flow/UpdatePosCursor.h"
#include "game/flow/texturescrolling.h"

namespace {

using riderig::RideRigTest;

class ZonesTest : public ::testing::Test, public RideRigTest {
 protected:
  // The order matters: the advert object is fetched and given a frame before the scripted service
  // completes its loads, and only then is a banner expected. A fatal failure here makes the test
  // framework skip the test body, so tests can rely on starting with the banner showing.
  void SetUp() override {
    Load();
    ads();
    Frames(1);
    adverts().CompleteLoads();
    ASSERT_TRUE(BannerVisible());
  }
  // A banner that does not exist counts as not visible, so callers need not tell a hidden banner
  // from a destroyed one.
  bool BannerVisible() { return ads().bannerView && ads().bannerView->visible(); }
  // An object of `tag` with a collider, to hand to the zones.
  eng::Collider& Visitor(const std::string& tag) {
    eng::GameObject* g = world().CreateObject("Visitante_" + tag);
    // The tag is what tells a zone who has entered; the visitor stays at the origin, because the
    // callbacks are called by hand.
    g->tag = tag;
    return *g->AddComponent<eng::SphereCollider>();
  }
  // A zone under a gate object that carries an animator.
  template <class Zone> Zone* ZoneUnderGate(eng::Animator** gate = nullptr) {
    eng::GameObject* g = world().CreateObject("Portao");
    eng::Animator* a = g->AddComponent<eng::Animator>();
    // Starts disabled, so that an enabled animator proves the zone switched it on.
    a->SetEnabled(false);
    eng::GameObject* z = world().CreateObject("ZonaPortao");
    // The zone is never handed the animator; this parent link is what ties it to its gate.
    z->transform().SetParent(&g->transform(), false);
    if (gate) *gate = a;
    return z->AddComponent<Zone>();
  }
};

// Selects the zone component a table row builds. The four components name their flags and events
// differently, so each needs its own setup branch.
enum class Kind { Cenas, CenaMoto, CenaCarro, CenaPersonagem };

// One visit to one zone: the visitor's tag, the events expected on the way in and out, and whether
// the banner still shows while the visitor is inside.
struct ZoneCase {
  const char* name;
  Kind kind;
  // Flags in each kind's field order: Cenas (oficinaCarro, postoCombustivel,
  // portaoConstrucao, destinoGPS), CenaMoto (oficina, portaoConstrucao, destinoGPS),
  // CenaCarro (oficinaCarroEposto, portaoConstrucao).
  std::vector<bool> flags;
  const char* tag;
  // These are totals over the zone's roles, not yes/no values: a motorbike zone that is both
  // workshop and destination raises 2 events on entry but 1 on exit, because a destination raises
  // none when left.
  int enterEvents, exitEvents;
  bool bannerAfterEnter;
};

TEST_F(ZonesTest, ZoneTable) {
  const std::vector<ZoneCase> cases = {
      {"workshop, motorbike", Kind::Cenas, {true, false, false, false}, "ColisorMoto", 1, 1, false},
      {"workshop, on foot", Kind::Cenas, {true, false, false, false}, "Player", 0, 0, true},
      {"fuel station, motorbike", Kind::Cenas, {false, true, false, false}, "ColisorMoto", 1, 1, false},
      {"gate, on foot", Kind::Cenas, {false, false, true, false}, "Player", 1, 1, true},
      {"gate, interaction collider", Kind::Cenas, {false, false, true, false}, "MotoInteragir", 0, 0, true},
      {"GPS destination, motorbike", Kind::Cenas, {false, false, false, true}, "ColisorMoto", 1, 0, true},
      {"moto workshop and destination", Kind::CenaMoto, {true, false, true}, "ColisorMoto", 2, 1, true},
      {"moto gate, interaction collider", Kind::CenaMoto, {false, true, false}, "MotoInteragir", 1, 1, true},
      {"moto gate, motorbike collider", Kind::CenaMoto, {false, true, false}, "ColisorMoto", 0, 0, true},
      {"moto destination, exit raises nothing", Kind::CenaMoto, {false, false, true}, "ColisorMoto", 1, 0, true},
      {"car workshop, motorbike", Kind::CenaCarro, {true, false}, "ColisorMoto", 1, 1, true},
      {"car workshop, on foot", Kind::CenaCarro, {true, false}, "Player", 0, 0, true},
      {"car gate, on foot", Kind::CenaCarro, {false, true}, "Player", 1, 1, true},
      {"character zone, on foot", Kind::CenaPersonagem, {}, "Player", 1, 1, true},
      {"character zone, motorbike", Kind::CenaPersonagem, {}, "ColisorMoto", 0, 0, true},
  };
  // All rows share one world, and zones of earlier rows stay in it. They do not interfere, because
  // the callbacks go straight to the current zone and no frame runs inside the loop.
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    int enters = 0, exits = 0;
    eng::Animator* gate = nullptr;
    eng::Component* zone = nullptr;
    switch (c.kind) {
      case Kind::Cenas: {
        auto* z = ZoneUnderGate<EventosCenas>(&gate);
        z->oficinaCarro = c.flags[0];
        z->postoCombustivel = c.flags[1];
        z->portaoConstrucao = c.flags[2];
        z->destinoGPS = c.flags[3];
        z->EnterEvent.AddListener([&] { ++enters; });
        z->ExitEvent.AddListener([&] { ++exits; });
        zone = z;
        break;
      }
      case Kind::CenaMoto: {
        auto* z = ZoneUnderGate<EventosCenaMoto>(&gate);
        z->oficina = c.flags[0];
        z->portaoConstrucao = c.flags[1];
        z->destinoGPS = c.flags[2];
        z->MotoEnterEvent.AddListener([&] { ++enters; });
        z->MotoExitEvent.AddListener([&] { ++exits; });
        zone = z;
        break;
      }
      case Kind::CenaCarro: {
        auto* z = ZoneUnderGate<EventosCenaCarro>(&gate);
        z->oficinaCarroEposto = c.flags[0];
        z->portaoConstrucao = c.flags[1];
        z->CarEnterEvent.AddListener([&] { ++enters; });
        z->CarExitEvent.AddListener([&] { ++exits; });
        zone = z;
        break;
      }
      case Kind::CenaPersonagem: {
        auto* z = ZoneUnderGate<EventosCenaPersonagem>(&gate);
        z->PersonagemEnterEvent.AddListener([&] { ++enters; });
        z->PersonagemExitEvent.AddListener([&] { ++exits; });
        zone = z;
        break;
      }
    }
    eng::Collider& v = Visitor(c.tag);
    // Called through the base class, so the component's own override handles the visitor whichever
    // branch created it.
    zone->OnTriggerEnter(v);
    EXPECT_EQ(enters, c.enterEvents);
    EXPECT_EQ(BannerVisible(), c.bannerAfterEnter);
    // The gate flag sits at index 2 for one kind and index 1 for the other. The kind must be
    // tested first: the character zone's row has an empty vector, and indexing it would be out of
    // range.
    const bool gateZone = (c.kind == Kind::Cenas && c.flags[2]) || (c.kind == Kind::CenaCarro && c.flags[1]);
    // A visitor who raises no event must not be expected to open the gate, as with the interaction
    // collider in the city gate row.
    if (gateZone && c.enterEvents > 0) {
      EXPECT_TRUE(gate->enabled());
      EXPECT_EQ(rig.gc->animatorPortao.get(), gate);
    }
    zone->OnTriggerExit(v);
    EXPECT_EQ(exits, c.exitEvents);
    EXPECT_TRUE(BannerVisible()) << "every place gives the banner back on the way out";
    // Limited to this kind because the car gate switches off with a delay, which has its own test
    // below.
    if (c.kind == Kind::Cenas && gateZone) {
      EXPECT_FALSE(gate->enabled()) << "the city gate goes off at once";
    }
  }
}

// Leaving a workshop normally shows the banner again. Here the removal reward is granted before
// the visit, so the exit has to respect it.
TEST_F(ZonesTest, LeavingAPlaceKeepsARemovedBannerAway) {
  auto* z = world().CreateObject("ZonaOficina")->AddComponent<EventosCenas>();
  z->oficinaCarro = true;
  eng::Collider& moto = Visitor("ColisorMoto");
  rig.gc->PremioVideoRewarded("removerBanner");
  z->OnTriggerEnter(moto);
  z->OnTriggerExit(moto);
  EXPECT_FALSE(BannerVisible());
}

// The first exit would switch the gate off at 1.0 s. Re-entry at 0.5 s cancels that, so the gate
// is still on at 1.5 s; after the second exit it is on at 0.9 s and off at 1.1 s.
TEST_F(ZonesTest, CarGateGoesOffOneSecondAfterTheLastExitAndReentryKeepsItOn) {
  eng::Animator* gate = nullptr;
  auto* z = ZoneUnderGate<EventosCenaCarro>(&gate);
  z->portaoConstrucao = true;
  eng::Collider& p = Visitor("Player");
  z->OnTriggerEnter(p);
  z->OnTriggerExit(p);
  Seconds(0.5);
  EXPECT_TRUE(gate->enabled());
  z->OnTriggerEnter(p);  // back before the switch-off
  Seconds(1.0);
  EXPECT_TRUE(gate->enabled()) << "the pending switch-off of the first exit was cancelled";
  z->OnTriggerExit(p);
  Seconds(0.9);
  EXPECT_TRUE(gate->enabled());
  Seconds(0.2);
  EXPECT_FALSE(gate->enabled());
}

TEST_F(ZonesTest, MountZoneShowsTheButtonEveryStepWhileTheCharacterStaysIn) {
  auto* zone = world().CreateObject("ZonaEntrarMoto")->AddComponent<EntrarSairCarro>();
  // The zone needs a frame to start and take the button from the game controller; the assertion
  // below depends on it.
  Frames(1);
  eng::GameObject& button = rig.gc->auxMoto.bntEntrarMoto->gameObject();
  ASSERT_EQ(zone->bntEntrar.get(), &button);
  eng::Collider& p = Visitor("Player");
  eng::Collider& moto = Visitor("ColisorMoto");
  zone->OnTriggerStay(moto);
  EXPECT_FALSE(button.activeSelf()) << "only the character counts";
  zone->OnTriggerStay(p);
  EXPECT_TRUE(button.activeSelf());
  // Hiding the button while the character is still inside shows that each stay call turns it on
  // again, rather than the entry alone.
  button.SetActive(false);  // hidden elsewhere (a fall)
  zone->OnTriggerStay(p);
  EXPECT_TRUE(button.activeSelf());
  zone->OnTriggerExit(p);
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(ZonesTest, MountZoneWorksThroughThePhysicsTriggers) {
  eng::GameObject* z = world().CreateObject("ZonaEntrarMoto");
  z->SetLayer(eng::Layers::kIgnoreRaycast);
  z->transform().SetPosition(rig.moto->player.posPlayerFora->transform().position());
  auto* box = z->AddComponent<eng::BoxCollider>();
  // The box is centred on the mounting point and reaches 1.5 m to each side, so putting the
  // character on its centre is well inside and (30, 0, 30) well outside.
  box->SetSize({3, 3, 3});
  box->SetTrigger(true);
  z->AddComponent<EntrarSairCarro>();
  Frames(2);
  eng::GameObject& button = rig.gc->auxMoto.bntEntrarMoto->gameObject();
  EXPECT_FALSE(button.activeSelf());
  rig.player->transform().SetPosition(z->transform().position());
  // The character is teleported, so a few frames are run for physics to detect the overlap and
  // call the zone.
  Frames(3);
  EXPECT_TRUE(button.activeSelf());
  rig.player->transform().SetPosition({30, 0, 30});
  Frames(3);
  EXPECT_FALSE(button.activeSelf());
}

// Adds a navigator that tracks the character, a map view and three destinations to the zone rig.
// `Marker()` reads whether a destination's marker is showing.
class GpsTest : public ZonesTest {
 protected:
  void SetUp() override {
    ZonesTest::SetUp();
    auto g = std::make_shared<eng::gps::RoadGraph>();
    // A square block of streets, 100 m a side, with one diagonal shortcut missing.
    const int a = g->AddNode({0, 0, 0}), b = g->AddNode({100, 0, 0}), c = g->AddNode({100, 0, 100}),
              d = g->AddNode({0, 0, 100});
    g->AddEdge(a, b);
    g->AddEdge(b, c);
    g->AddEdge(c, d);
    g->AddEdge(d, a);
    graph = g;
    eng::GameObject* panel = world().CreateObject("MapaGPS");
    mapa = panel->AddComponent<MapaGPS>();
    auto* nav = panel->AddComponent<eng::gps::GpsNavigator>();
    nav->roads = graph;
    nav->tracked = rig.player;
    mapa->navigator = nav;
    mapa->map = world().CreateObject("Mapa")->AddComponent<eng::gps::GpsMapView>();
    mapa->map->navigator = nav;
    mapa->targetIcon = world().CreateObject("TargetIcon")->AddComponent<eng::ui::Image>();
    // The order sets the indices the tests use: 0 is (0, 0, 100), 1 is (100, 0, 100) and 2 is
    // (100, 0, 0), each on a corner of the block.
    for (eng::Vec3 p : {eng::Vec3(0, 0, 100), eng::Vec3(100, 0, 100), eng::Vec3(100, 0, 0)}) {
      eng::GameObject* t = world().CreateObject("Destino");
      t->transform().SetPosition(p);
      eng::GameObject* marker = world().CreateObject("Marcador");
      // The marker has to be the destination's first child, because `Marker()` looks at child 0.
      marker->transform().SetParent(&t->transform(), false);
      marker->SetActive(false);
      mapa->targets.push_back(t);
    }
    // Run after all references are set, so the components start with a complete setup.
    Frames(1);
  }
  // `i` must be 0 to 2: the cast turns a negative index into a huge one, and the access is
  // unchecked.
  bool Marker(int i) { return mapa->targets[static_cast<size_t>(i)]->transform().GetChild(0)->gameObject().activeSelf(); }
  std::shared_ptr<eng::gps::RoadGraph> graph;
  MapaGPS* mapa = nullptr;
};

TEST_F(GpsTest, SettingADestinationMovesTheMarkerAndPlansARoute) {
  // The icon is already transparent before any destination is set, so the change to white below
  // comes from `SetDestino()`.
  EXPECT_EQ(mapa->targetIcon->color, eng::Color::Clear());
  mapa->SetDestino(1);
  EXPECT_TRUE(Marker(1));
  EXPECT_EQ(mapa->targetIcon->color, eng::Color::White());
  ASSERT_TRUE(mapa->navigator->hasTarget());
  // Choosing a second destination without clearing the first must also hide the old marker,
  // leaving just one shown.
  mapa->SetDestino(2);
  EXPECT_FALSE(Marker(1));
  EXPECT_TRUE(Marker(2));
  EXPECT_EQ(mapa->destinoAtual, 2);
  EXPECT_EQ(mapa->navigator->target(), eng::Vec3(100, 0, 0));
  EXPECT_GE(mapa->navigator->route().size(), 3u);
  EXPECT_EQ(mapa->navigator->route().back(), eng::Vec3(100, 0, 0));
}

// Clearing drops the route, the marker and the icon, but `destinoAtual` keeps its last value.
// `hasTarget()` is therefore the test for an active destination, not the index.
TEST_F(GpsTest, ClearingHidesTheLastMarkerAndKeepsItsIndex) {
  mapa->LimparGPS();  // before any destination: destination 0's marker
  EXPECT_FALSE(Marker(0));
  mapa->SetDestino(1);
  mapa->LimparGPS();
  EXPECT_FALSE(Marker(1));
  EXPECT_EQ(mapa->destinoAtual, 1);
  EXPECT_FALSE(mapa->navigator->hasTarget());
  EXPECT_TRUE(mapa->navigator->route().empty());
  EXPECT_EQ(mapa->targetIcon->color, eng::Color::Clear());
}

// With three destinations, 7 and -1 are both out of range. Such a call must return before it hides
// marker 1 or replaces the route.
TEST_F(GpsTest, AnUnknownDestinationLeavesTheRouteAsItWas) {
  mapa->SetDestino(1);
  mapa->SetDestino(7);
  mapa->SetDestino(-1);
  EXPECT_EQ(mapa->destinoAtual, 1);
  EXPECT_TRUE(Marker(1));
  EXPECT_TRUE(mapa->navigator->hasTarget());
}

TEST_F(GpsTest, MapOpensFullAndClosesToTheMinimap) {
  mapa->AbrirMapa();
  EXPECT_EQ(mapa->map->mode(), eng::gps::MapMode::FullMap);
  mapa->FecharMapa();
  EXPECT_EQ(mapa->map->mode(), eng::gps::MapMode::Minimap);
}

TEST_F(GpsTest, MinimapCentresOnThePlayerAndTheFullMapHoldsTheWholeNetwork) {
  eng::GameObject* canvas = eng::ui::CreateCanvas(world(), "CanvasMapa");
  // The map gets a canvas as parent before its rectangle is read, so that the layout has something
  // to be measured against.
  mapa->map->transform().SetParent(&canvas->transform(), false);
  mapa->FecharMapa();
  auto* rt = mapa->map->rectTransform();
  // A copy rather than a reference, so the minimap's size is still at hand after `AbrirMapa()`
  // changes the rectangle.
  const eng::ui::Rect r = rt->rect();
  const eng::Vec2 c = mapa->map->WorldToMap(rig.player->transform().position());
  EXPECT_NEAR(c.x, r.center().x, 1e-3f);
  EXPECT_NEAR(c.y, r.center().y, 1e-3f);
  const eng::Vec2 north = mapa->map->WorldToMap(rig.player->transform().position() + eng::Vec3(0, 0, 10));
  EXPECT_GT(north.y, c.y) << "north is up";
  mapa->AbrirMapa();
  const eng::ui::Rect full = rt->rect();
  EXPECT_GT(full.width, r.width);
  for (int i = 0; i < graph->nodeCount(); ++i) {
    const eng::Vec2 p = mapa->map->WorldToMap(graph->node(i));
    EXPECT_TRUE(full.Contains(p)) << "junction " << i;
  }
  // Gives the map a route and a target to draw, so the triangle count below covers more than
  // background and roads.
  mapa->SetDestino(1);
  eng::ui::DrawList list;
  mapa->map->Populate(list, 1.0f);
  EXPECT_GT(list.triangleCount(), 8u) << "background, roads, route, target and player";
  EXPECT_FALSE(list.clip().has_value()) << "the map restores the clip it found";
}

// Both ways from a to c have two edges, so length alone decides: through b it is 10 + 10 = 20,
// through d it is 50 + 41.2 = 91.2.
TEST(RoadGraphTest, ShortestRouteTakesTheShorterWayRound) {
  eng::gps::RoadGraph g;
  const int a = g.AddNode({0, 0, 0}), b = g.AddNode({10, 0, 0}), c = g.AddNode({10, 0, 10}), d = g.AddNode({0, 0, 50});
  g.AddEdge(a, b);
  g.AddEdge(b, c);
  g.AddEdge(a, d);
  g.AddEdge(d, c);
  EXPECT_EQ(g.ShortestRoute(a, c), (std::vector<int>{a, b, c}));
  // A route from a junction to itself is that single junction. An empty route means there is no
  // way, as for the unconnected junction or the unknown index 99 below.
  EXPECT_EQ(g.ShortestRoute(c, c), (std::vector<int>{c}));
  const int lone = g.AddNode({500, 0, 500});
  EXPECT_TRUE(g.ShortestRoute(a, lone).empty());
  EXPECT_TRUE(g.ShortestRoute(a, 99).empty());
  // b is about 1.4 away from this point, while a and c are both about 9.1 away.
  EXPECT_EQ(g.Nearest({9, 0, 1}), b);
}

TEST_F(ZonesTest, MapCursorFollowsTheCharacterOnFootAndTheMotorbikeWhenRiding) {
  eng::GameObject* cursor = world().CreateObject("Cursor");
  auto* c = world().CreateObject("UpdatePosCursor")->AddComponent<UpdatePosCursor>();
  c->cursorTransform = cursor;
  Frames(1);
  EXPECT_EQ(cursor->transform().position(), rig.player->transform().position());
  // Setting this flag is enough to switch the cursor over; the test does not run the mounting
  // itself.
  rig.moto->player.playerNaMoto = true;
  Frames(1);
  EXPECT_EQ(cursor->transform().position(), rig.moto->transform().position());
}

TEST_F(ZonesTest, ScrollingTextureOffsetWrapsAndKeepsItsPrecision) {
  eng::GameObject* g = world().CreateObject("Rio");
  auto* r = g->AddComponent<eng::MeshRenderer>();
  std::vector<eng::MaterialPtr> mats;
  // Six materials are needed because the offset is read from the one at index 5.
  for (int i = 0; i < 6; ++i) mats.push_back(eng::Material::Create("M" + std::to_string(i)));
  r->SetSharedMaterials(mats);
  auto* s = g->AddComponent<texturescrolling>();
  s->scrollSpeed = 0.25f;
  Frames(1);
  // A long session: a quarter of a texture per second for about eleven hours.
  world().time.maximumDeltaTime = 1e6f;
  // One step of 40000 s, possible because the frame-time limit was raised first. At 0.25 per
  // second that is about 10000 turns, where neighbouring floats lie about 0.001 apart; an offset
  // summed in float would miss the 1e-4 tolerance.
  world().Step(40000.0);
  const float v = r->materials()[5]->mainTextureOffset().y;
  // Uses the world's clock instead of the literal 40000, because the frames run earlier count too.
  // The product stays in double so that its fraction is exact enough to compare.
  const double expected = world().time.time() * 0.25;
  EXPECT_GE(v, 0.0f);
  EXPECT_LT(v, 1.0f);
  EXPECT_NEAR(v, expected - std::floor(expected), 1e-4);
}

}  // namespace
