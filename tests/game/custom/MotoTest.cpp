/*
 * Exercises a Moto model together with the save controller and, towards the end, with the
 * workshop's OficinaControllerMotos. A test sets ModelOptions and perhaps some saved values, Build
 * assembles the object tree and links it into the Moto, and the first world step makes the model
 * load its parts and paints. After that the tests call operations and read active children, the
 * renderers' material copies, lights and the store. Models built one after another inside a test
 * share that test's store, so a choice saved under a number is still there for the next model with
 * the same number.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/prefs/PrefStore.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "tests/engine/prefs/LogCapture.h"
#include "game/custom/OficinaControllerMotos.h"

namespace {

using eng::Color;
using eng::GameObject;
using modelkit::Part;
using modelkit::ShownChild;

// Describes one model for Build. The remove flags say whether a part can be swapped at all, and
// the Init values say which variant shows when nothing is saved. No Init value is 0, so a model
// that simply showed its first variant would fail the default checks. Each must stay below the
// number of children Build gives that part, for example below 2 for the rack and below 3 for the
// wheels.
struct ModelOptions {
  int id = 7;
  bool motoMenu = false;
  bool removeAsa = true, removeFrente = true, frenteRemoverPiscas = true, removeRabeta = true,
       rabetaRemoverPiscas = true, removeBagageiro = true, temPisca = true;
  int rodaInit = 1, paralamaInit = 2, asaInit = 2, escapamentoInit = 1, bagageiroInit = 1, rabetaInit = 1,
      frenteInit = 2, punhoInit = 1, retrovisorEsquerdoInit = 2, retrovisorDireitoInit = 1, roncoInit = 1;
};

// The indicator animator: one state per trigger, so the state shows the last trigger.
std::shared_ptr<eng::AnimatorController> IndicatorStates() {
  auto c = std::make_shared<eng::AnimatorController>("Piscas");
  eng::AnimatorLayer& l = c->AddLayer("Base");
  // The state a new animator rests in until a trigger fires. The tests read this name as proof
  // that a command did nothing.
  l.AddState("nenhum");
  for (const char* t : {"piscaesquerdo", "piscadireito", "piscaalerta", "desligado"}) {
    c->AddTrigger(t);
    l.AddState(t);
    // Any state can lead to any trigger's state, so the order of commands does not matter, and the
    // zero duration lets a single frame finish the change.
    l.AddAnyStateTransition(t).When(eng::ConditionMode::If, t).Duration(0);
  }
  return c;
}

class MotoTest : public modelkit::KitTest {
 protected:
  // Assembles a whole motorbike but runs no frame. Tests that must change something before the
  // model loads, such as a mirror's materials or an added camera, call this and step the world
  // themselves. The others use Started.
  Moto* Build(const ModelOptions& o = {}) {
    eng::World& w = *world;
    eng::World::BuildScope scope(w);
    GameObject* root = w.CreateObject("Moto" + std::to_string(o.id));
    Moto* m = root->AddComponent<Moto>();
    m->idMoto = o.id;
    m->motoMenu = o.motoMenu;
    GameObject* corpo = modelkit::Child(w, root, "Corpo");
    auto* body = corpo->AddComponent<eng::SkinnedMeshRenderer>();
    // Two submeshes go with the two material slots set below. Only the second slot, CorMoto, takes
    // the body paint.
    body->sharedMesh = modelkit::Cube(2);
    body->SetSharedMaterials(modelkit::Mats({"Plastico", "CorMoto"}));
    m->motoMesh.skinnedMeshMoto = body;
    // The front and rear wheels are separate parents with the same number of variants, because one
    // index, rodaInit, selects the child in both.
    m->rodas.rodaFrente = Part(w, root, "RodaFrente", 3, {"Pneu", "CorRoda"});
    m->rodas.rodaTras = Part(w, root, "RodaTras", 3, {"Pneu", "CorRoda"});
    m->rodas.rodaInit = o.rodaInit;
    m->paralama.paralamas = Part(w, root, "Paralama", 3, {"CorParalama"});
    m->paralama.paralamaInit = o.paralamaInit;
    m->asa.asas = Part(w, root, "Asa", 3, {"CorAsa"});
    m->asa.removeAsa = o.removeAsa;
    m->asa.asaInit = o.asaInit;
    m->escapamento.escapamentos = Part(w, root, "Escapamento", 3, {"CorEscapamento"});
    m->escapamento.escapamentoInit = o.escapamentoInit;
    m->bagageiro.bagageiros = Part(w, root, "Bagageiro", 2, {"Plastico"});
    m->bagageiro.removeBagageiro = o.removeBagageiro;
    m->bagageiro.bagageiroInit = o.bagageiroInit;
    m->rabeta.rabetas = Part(w, root, "Rabeta", 3, {"Plastico"});
    m->rabeta.removeRabeta = o.removeRabeta;
    m->rabeta.removerPiscas = o.rabetaRemoverPiscas;
    m->rabeta.rabetaInit = o.rabetaInit;
    m->frente.frentes = Part(w, root, "Frente", 3, {"CorMoto"});
    m->frente.removeFrente = o.removeFrente;
    m->frente.removerPiscas = o.frenteRemoverPiscas;
    m->frente.frenteInit = o.frenteInit;
    m->punho.punhos = Part(w, root, "Punho", 2, {"Plastico"});
    m->punho.punhoInit = o.punhoInit;
    // The glass material sits in slot 1 of each mirror variant. The mirror tests read
    // materials()[1] directly and depend on this order.
    m->retrovisores.retrovisoresEsquerdo = Part(w, root, "RetrovisorEsq", 3, {"Plastico", "RetrovisorFuncional"});
    m->retrovisores.retrovisoresDireto = Part(w, root, "RetrovisorDir", 3, {"Plastico", "RetrovisorFuncional"});
    m->retrovisores.retrovisorEsquerdoInit = o.retrovisorEsquerdoInit;
    m->retrovisores.retrovisorDireitoInit = o.retrovisorDireitoInit;
    m->retrovisores.camRetrovisores = modelkit::Child(w, root, "CameraRetrovisor");
    // An empty material list also gives a mesh without boxes, since Cube(0) adds none. For the
    // engine sounds only the active child matters.
    m->ronco.roncosMoto = Part(w, root, "Ronco", 2, {});
    m->ronco.roncoInit = o.roncoInit;

    Moto::SinalizadoresMoto& s = m->sinalizadoresMoto;
    s.temPisca = o.temPisca;
    GameObject* farol = modelkit::Child(w, root, "Farol");
    s.farol = farol;
    s.farolLight = farol->AddComponent<eng::Light>();
    // Light and flare start switched off, so the first LigarFarol call in a test turns them on.
    s.farolLight->SetEnabled(false);
    s.farolLensflare = farol->AddComponent<eng::LensFlare>();
    s.farolLensflare->SetEnabled(false);
    s.piscasDianteiro = modelkit::Child(w, root, "PiscasDianteiro");
    s.piscasTraseiro = modelkit::Child(w, root, "PiscasTraseiro");
    s.freioTraseiro = modelkit::Child(w, root, "LuzFreio")->AddComponent<eng::LensFlare>();
    auto* anim = modelkit::Child(w, root, "Piscas")->AddComponent<eng::Animator>();
    anim->SetController(IndicatorStates());
    s.piscasAnimator = anim;
    return m;
  }
  // Runs the model's start (one frame).
  Moto* Started(const ModelOptions& o = {}) {
    Moto* m = Build(o);
    world->Step(1.0 / 60);
    return m;
  }
  // Looks a material up by its full name. The renderer's own copy carries the suffix "
  // (Instance)", so passing the name with it finds the painted copy and not the shared material.
  static eng::Material* Paint(eng::RendererComponent* r, const char* name) { return r->FindMaterial(name); }
  // Steps one frame first, because a trigger only moves the animator when the world advances.
  // Calling this therefore also runs the model's own frame code.
  std::string LastTrigger(Moto* m) {
    world->Step(1.0 / 60);
    return m->sinalizadoresMoto.piscasAnimator->GetCurrentStateInfo(0).name;
  }
};

TEST_F(MotoTest, AnEmptyStoreShowsTheModelsDefaultsAndTheDefaultPaints) {
  // The same options build the model and supply the expected indices, so changing a default in
  // ModelOptions needs no change here.
  const ModelOptions o;
  Moto* m = Started(o);
  const struct {
    const char* part;
    GameObject* parent;
    int shown;
  } parts[] = {{"front wheel", m->rodas.rodaFrente.get(), o.rodaInit},
               {"rear wheel", m->rodas.rodaTras.get(), o.rodaInit},
               {"mudguard", m->paralama.paralamas.get(), o.paralamaInit},
               {"wing", m->asa.asas.get(), o.asaInit},
               {"exhaust", m->escapamento.escapamentos.get(), o.escapamentoInit},
               {"rack", m->bagageiro.bagageiros.get(), o.bagageiroInit},
               {"tail", m->rabeta.rabetas.get(), o.rabetaInit},
               {"front", m->frente.frentes.get(), o.frenteInit},
               {"grips", m->punho.punhos.get(), o.punhoInit},
               {"left mirror", m->retrovisores.retrovisoresEsquerdo.get(), o.retrovisorEsquerdoInit},
               {"right mirror", m->retrovisores.retrovisoresDireto.get(), o.retrovisorDireitoInit},
               {"engine sound", m->ronco.roncosMoto.get(), o.roncoInit}};
  for (const auto& p : parts) EXPECT_EQ(ShownChild(p.parent), p.shown) << p.part;

  const Color white = Color::White(), exhaust = Color::FromBytes(68, 68, 68), farol = Color::FromBytes(255, 246, 206);
  // The front piece is listed under the body's material name because the two share one paint. The
  // exhaust is the only part here whose default is not white: it is a dark grey of 68 in each
  // channel.
  const struct {
    const char* what;
    eng::RendererComponent* r;
    const char* material;
    Color color;
  } paints[] = {{"body", m->motoMesh.skinnedMeshMoto.get(), "CorMoto (Instance)", white},
                {"front piece", m->frente.meshRender.get(), "CorMoto (Instance)", white},
                {"front wheel", m->rodas.meshRederRoda[0].get(), "CorRoda (Instance)", white},
                {"rear wheel", m->rodas.meshRederRoda[1].get(), "CorRoda (Instance)", white},
                {"wing", m->asa.meshRender.get(), "CorAsa (Instance)", white},
                {"mudguard", m->paralama.meshRender.get(), "CorParalama (Instance)", white},
                {"exhaust", m->escapamento.meshRender.get(), "CorEscapamento (Instance)", exhaust}};
  for (const auto& p : paints) {
    SCOPED_TRACE(p.what);
    // Stops the whole test on a missing renderer or material, as the lines below would otherwise
    // follow a null pointer.
    ASSERT_NE(p.r, nullptr);
    eng::Material* mat = Paint(p.r, p.material);
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->color(), p.color);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Metallic"), 0);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Glossiness"), 0);
  }
  EXPECT_EQ(m->sinalizadoresMoto.farolLight->color, farol);
  EXPECT_EQ(m->sinalizadoresMoto.farolLensflare->color, farol);
  // The renderers kept are those of the shown variants.
  EXPECT_EQ(&m->rodas.meshRederRoda[1]->gameObject(), &m->rodas.rodaTras->transform().GetChild(o.rodaInit)->gameObject());
}

TEST_F(MotoTest, AFilledStoreShowsTheSavedPartsAndPaints) {
  // Matches the default id in ModelOptions. With another number the model would not find these
  // values and would show its defaults.
  const std::string id = "7";
  const SaveControllerMoto::Peca& pc = save->pecaMoto;
  const SaveControllerMoto::CoresPeca& cs = save->coresPeca;
  // The saved indices differ from the model's own defaults (wheel 1, exhaust 1, right mirror 1),
  // so a pass means that the store won.
  save->SetPecaMoto(id, pc.roda, 2);
  save->SetPecaMoto(id, pc.escapamento, 2);
  save->SetPecaMoto(id, pc.retrovisorDireito, 0);
  save->SetCor(id, cs.moto, Color(0.2f, 0.3f, 0.4f));
  save->SetMetalic(id, cs.moto, 0.7f);
  save->SetSmoothnes(id, cs.moto, 0.9f);
  save->SetCor(id, cs.roda, Color(1, 0, 0));
  save->SetCor(id, cs.farol, Color(0.5f, 0.6f, 1));
  Moto* m = Started();
  EXPECT_EQ(ShownChild(m->rodas.rodaFrente.get()), 2);
  EXPECT_EQ(ShownChild(m->escapamento.escapamentos.get()), 2);
  EXPECT_EQ(ShownChild(m->retrovisores.retrovisoresDireto.get()), 0);
  // Body and front piece are different renderer types, hence the casts to their common base. Both
  // must show the one saved body paint, including its metallic and gloss values.
  for (eng::RendererComponent* r : {static_cast<eng::RendererComponent*>(m->motoMesh.skinnedMeshMoto.get()),
                                    static_cast<eng::RendererComponent*>(m->frente.meshRender.get())}) {
    eng::Material* body = Paint(r, "CorMoto (Instance)");
    EXPECT_EQ(body->color(), Color(0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(body->GetFloat("_Metallic"), 0.7f);
    EXPECT_FLOAT_EQ(body->GetFloat("_Glossiness"), 0.9f);
  }
  // Only the slot named "CorRoda (Instance)" of the two-material wheel is painted.
  for (auto& r : m->rodas.meshRederRoda) {
    EXPECT_EQ(r->materials()[1]->color(), Color(1, 0, 0));
    EXPECT_EQ(r->materials()[0]->color(), Color::White());
  }
  EXPECT_EQ(m->sinalizadoresMoto.farolLight->color, Color(0.5f, 0.6f, 1));
  // Right mirror 0 has no working mirror: its camera is off.
  EXPECT_FALSE(m->retrovisores.camRetrovisores->activeSelf());
}

TEST_F(MotoTest, AnOutOfRangeSavedVariantIsIgnoredAndTheStoredValueKept) {
  const std::string id = "7";
  // The parts have variants 0 to 2, so 9 tests the upper limit and -1 the lower one.
  save->SetPecaMoto(id, save->pecaMoto.roda, 9);
  save->SetPecaMoto(id, save->pecaMoto.paralama, -1);
  const ModelOptions o;
  Moto* m = Started(o);
  EXPECT_EQ(ShownChild(m->rodas.rodaFrente.get()), o.rodaInit);
  EXPECT_EQ(ShownChild(m->paralama.paralamas.get()), o.paralamaInit);
  // The renderer reference must be filled even when the saved index is refused, since painting the
  // wheels goes through it.
  ASSERT_NE(m->rodas.meshRederRoda[0], nullptr);
  // A default-made set of starting parts to pass along with the read. The stored 9 and -1 must
  // come back in spite of it.
  SaveControllerMoto::PecasIniciais none;
  EXPECT_EQ(save->GetPecaMoto(id, save->pecaMoto.roda, none), 9);
  EXPECT_EQ(save->GetPecaMoto(id, save->pecaMoto.paralama, none), -1);
  // The same for the workshop's operations: nothing changes.
  m->MudarEscapamentoMoto(5);
  EXPECT_EQ(m->escapamento.escapamentoSelecionado, o.escapamentoInit);
  EXPECT_EQ(ShownChild(m->escapamento.escapamentos.get()), o.escapamentoInit);
}

TEST_F(MotoTest, EachModelTakesItsPartDefaultsFromItself) {
  // The two models differ in both wheel and mudguard. If defaults were kept in one shared place,
  // the model started later would overwrite the other's and one pair of checks would fail.
  ModelOptions a, b;
  a.id = 7;
  a.rodaInit = 0;
  a.paralamaInit = 0;
  b.id = 8;
  b.rodaInit = 2;
  b.paralamaInit = 1;
  Moto* first = Build(a);
  Moto* second = Build(b);  // enabled last: the current motorbike
  // A single frame starts both models, so their loading runs side by side in the same world.
  world->Step(1.0 / 60);
  EXPECT_EQ(Moto::Instance(), second);
  EXPECT_EQ(ShownChild(first->rodas.rodaFrente.get()), 0);
  EXPECT_EQ(ShownChild(first->paralama.paralamas.get()), 0);
  EXPECT_EQ(ShownChild(second->rodas.rodaFrente.get()), 2);
  EXPECT_EQ(ShownChild(second->paralama.paralamas.get()), 1);
}

TEST_F(MotoTest, AWingThatIsNotSwappableKeepsItsModelAndIsNeverPainted) {
  ModelOptions o;
  o.removeAsa = false;
  // A saved wing colour gives the start something to apply, so the check at the end covers loading
  // as well as the direct repaint.
  save->SetCor("7", save->coresPeca.asa, Color(0, 1, 0));
  Moto* m = Started(o);
  const int before = ShownChild(m->asa.asas.get());
  m->MudarAsaMoto(1);
  // The selection is recorded although the shown child stays. The field can therefore differ from
  // what is visible on a model with a fixed wing.
  EXPECT_EQ(m->asa.asaSelecionada, 1);
  EXPECT_EQ(ShownChild(m->asa.asas.get()), before);
  m->MudarCorAsaMoto();
  // Looks at all three variants, not just the visible one. A renderer without material copies of
  // its own has never been painted.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(m->asa.asas->transform().GetChild(i)->gameObject().GetComponent<eng::MeshRenderer>()->hasInstances());
}

// One row for the front and tail tests: the two model flags, the variant to choose, and what must
// be visible afterwards. The tail test reads only indicatorsOn, so its lampOn values have no
// effect.
struct LampCase {
  bool swappable, removerPiscas;
  int variant;
  bool lampOn, indicatorsOn;
};

TEST_F(MotoTest, TheFrontPieceShowsOrHidesTheHeadlightAndFrontIndicators) {
  // Variant 0 is the bare front. On a swappable front it hides the headlight, and it hides the
  // indicators only if removerPiscas is also set. The last row shows that a front that cannot be
  // swapped keeps both, even when variant 0 is asked for.
  const LampCase cases[] = {{true, true, 0, false, false},
                            {true, false, 0, false, true},
                            {true, true, 1, true, true},
                            {false, true, 0, true, true}};
  for (const LampCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.swappable << c.removerPiscas << c.variant);
    ModelOptions o;
    o.removeFrente = c.swappable;
    o.frenteRemoverPiscas = c.removerPiscas;
    Moto* m = Started(o);
    m->MudarFrenteMoto(c.variant);
    EXPECT_EQ(m->sinalizadoresMoto.farol->activeSelf(), c.lampOn);
    EXPECT_EQ(m->sinalizadoresMoto.piscasDianteiro->activeSelf(), c.indicatorsOn);
    // Removes this case's model before the next one with the same number is built.
    world->Destroy(&m->gameObject());
  }
  // Back from the bare front to a piece with a headlight: both return.
  Moto* m = Started();
  m->MudarFrenteMoto(0);
  m->MudarFrenteMoto(1);
  EXPECT_TRUE(m->sinalizadoresMoto.farol->activeSelf());
  EXPECT_TRUE(m->sinalizadoresMoto.piscasDianteiro->activeSelf());
}

TEST_F(MotoTest, TheTailShowsOrHidesTheRearIndicators) {
  // Only the first row hides the indicators: the tail is swappable, removerPiscas is set and the
  // variant is 0. Changing any one of the three, as the other rows do, leaves them on.
  const LampCase cases[] = {{true, true, 0, false, false},
                            {true, false, 0, false, true},
                            {true, true, 2, false, true},
                            {false, true, 0, false, true}};
  for (const LampCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.swappable << c.removerPiscas << c.variant);
    ModelOptions o;
    o.removeRabeta = c.swappable;
    o.rabetaRemoverPiscas = c.removerPiscas;
    Moto* m = Started(o);
    m->MudarRabetaMoto(c.variant);
    EXPECT_EQ(m->sinalizadoresMoto.piscasTraseiro->activeSelf(), c.indicatorsOn);
    world->Destroy(&m->gameObject());
  }
}

TEST_F(MotoTest, IndicatorCommandsToggleOneFlagAndFireItsTrigger) {
  // Each command is followed by a frame, so the state shows the trigger it fired.
  struct Case {
    // Commands 1, 2 and 3 stand for left, right and hazard, while 0 and 4 are ignored. Repeating
    // the active command switches it off and fires desligado. A different command replaces the
    // active one, so at most one flag is set: 1 then 3 ends with left off and hazard on. The
    // triggers list needs one entry per command, since it is indexed along with them.
    std::vector<int> commands;
    bool left, right, hazard;
    std::vector<std::string> triggers;  // "nenhum": none fired
  } cases[] = {{{2}, false, true, false, {"piscadireito"}},
               {{2, 2}, false, false, false, {"piscadireito", "desligado"}},
               {{1, 3}, false, false, true, {"piscaesquerdo", "piscaalerta"}},
               {{2, 1}, true, false, false, {"piscadireito", "piscaesquerdo"}},
               {{0}, false, false, false, {"nenhum"}},
               {{4}, false, false, false, {"nenhum"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.triggers.back());
    Moto* m = Started();
    for (size_t k = 0; k < c.commands.size(); ++k) {
      m->LigarSeta(c.commands[k]);
      // Checked after every command and not just at the end, so the step from piscadireito to
      // desligado is seen as two separate triggers.
      EXPECT_EQ(LastTrigger(m), c.triggers[k]);
    }
    const Moto::SinalizadoresMoto& s = m->sinalizadoresMoto;
    EXPECT_EQ(s.piscaLigadoEsquerdo, c.left);
    EXPECT_EQ(s.piscaLigadoDireito, c.right);
    EXPECT_EQ(s.piscaLigadoAlerta, c.hazard);
    world->Destroy(&m->gameObject());
  }
  // A model without indicators takes a valid command and changes neither its flag nor its
  // animator.
  ModelOptions o;
  o.temPisca = false;
  Moto* m = Started(o);
  m->LigarSeta(1);
  EXPECT_FALSE(m->sinalizadoresMoto.piscaLigadoEsquerdo);
  EXPECT_EQ(LastTrigger(m), "nenhum");
}

TEST_F(MotoTest, TheHeadlightTogglesItsLightAndFlareButNotItsObject) {
  Moto* m = Started();
  // The first call switches on and the second off. The lamp's object stays active throughout,
  // because active or not is how the front piece shows or hides the headlight.
  m->LigarFarol();
  EXPECT_TRUE(m->sinalizadoresMoto.farolLight->enabled());
  EXPECT_TRUE(m->sinalizadoresMoto.farolLensflare->enabled());
  m->LigarFarol();
  EXPECT_FALSE(m->sinalizadoresMoto.farolLight->enabled());
  EXPECT_FALSE(m->sinalizadoresMoto.farolLensflare->enabled());
  EXPECT_TRUE(m->sinalizadoresMoto.farol->activeSelf());
  // MudarCorFarol takes no argument: it applies whatever corFarol holds, so the field has to be
  // written first.
  m->sinalizadoresMoto.corFarol = Color(0, 0, 1);
  m->MudarCorFarol();
  EXPECT_EQ(m->sinalizadoresMoto.farolLensflare->color, Color(0, 0, 1));
}

TEST_F(MotoTest, ParkedFlaresDimWithTheCameraTwentyMetresAwayOrMore) {
  GameObject* camObj = world->CreateObject("CameraPersonagem");
  auto* cam = camObj->AddComponent<eng::Camera>();
  // The limit itself counts as far: at 20.0 the headlight flare drops to 0.15 and the brake flare
  // to 0.05, while 19.99 gives 0.47 and 0.2.
  const struct {
    float distance;
    bool riding, menu;
    float head, brake;
  } cases[] = {{20.0f, false, false, 0.15f, 0.05f},
               {19.99f, false, false, 0.47f, 0.2f},
               {5.0f, true, false, 0.9f, 0.9f},  // ridden: left as they were
               {5.0f, false, true, 0.9f, 0.9f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    ModelOptions o;
    o.motoMenu = c.menu;
    Moto* m = Started(o);
    // The links are set by hand after the start, since this scene has no character or game
    // controller to supply the camera or the rider's state.
    m->player.cameraPlayer = cam;
    m->player.playerNaMoto = c.riding;
    // A brightness that neither distance produces. If 0.9 is still there after the frame, the
    // dimming was skipped and did not just arrive at the same value.
    m->sinalizadoresMoto.farolLensflare->brightness = 0.9f;
    m->sinalizadoresMoto.freioTraseiro->brightness = 0.9f;
    // Offset along one axis only, so the distance between camera and motorbike equals the number
    // in the table.
    camObj->transform().SetPosition(m->transform().position() + eng::Vec3(0, 0, c.distance));
    world->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(m->sinalizadoresMoto.farolLensflare->brightness, c.head);
    EXPECT_FLOAT_EQ(m->sinalizadoresMoto.freioTraseiro->brightness, c.brake);
    world->Destroy(&m->gameObject());
  }
}

TEST_F(MotoTest, RiderLinksClaimOnlyWhatTheSceneShouldHave) {
  // A scene with a character and no on-foot camera lacks the camera; a scene without a
  // character lacks it only when nobody is seated (the bench seats its own rider) and
  // has no on-foot camera to miss.
  struct Case {
    bool character, camera, seated;
    bool characterLine, cameraLine;
  };
  for (const Case c : {Case{true, false, false, false, true}, Case{true, true, false, false, false},
                       Case{false, false, false, true, false}, Case{false, false, true, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.character << c.camera << c.seated);
    GameObject* hubObj = world->CreateObject("GameController");
    auto* hub = hubObj->AddComponent<GameController_Tarvesk>();
    // The hub only serves as a holder of links here. It is disabled before the frame and
    // registered by hand as the single instance, so the model can find the camera through it.
    hub->SetEnabled(false);
    eng::SingleInstance<GameController_Tarvesk>::Set(hub);
    if (c.camera) {
      GameObject* cam = world->CreateObject("CameraPersonagem");
      cam->AddComponent<eng::Camera>();
      hub->playerComponentes.cameraPersonagem = cam;
    }
    GameObject* personagem = nullptr;
    if (c.character) {
      personagem = world->CreateObject("Personagem");
      personagem->AddComponent<PersonagemController>()->SetEnabled(false);
    }
    Moto* m = Build();
    // Seating means that the rider's animator is already linked before the first frame. It has to
    // be set between Build and the step, because the start decides then whether a character is
    // missing.
    if (c.seated) m->player.playerAnimator = m->gameObject().AddComponent<eng::Animator>();
    // Capturing begins after the scene is built, so only messages from the model's first frame are
    // collected.
    testlog::LogCapture log;
    world->Step(1.0 / 60);
    bool characterLine = false, cameraLine = false;
    for (const auto& l : log.lines()) {
      // The flags gather over all captured lines, so unrelated messages, their number and their
      // order do not matter.
      characterLine |= l.text.find("no character in the scene") != std::string::npos;
      cameraLine |= l.text.find("no on-foot camera") != std::string::npos;
    }
    EXPECT_EQ(characterLine, c.characterLine);
    EXPECT_EQ(cameraLine, c.cameraLine);
    // The camera link depends on the hub's camera alone. The row with a character and no camera
    // must still leave it empty.
    EXPECT_EQ(static_cast<bool>(m->player.cameraPlayer), c.camera);
    world->Destroy(&m->gameObject());
    world->Destroy(hubObj);
    if (personagem) world->Destroy(personagem);
    world->Step(1.0 / 60);
  }
}

TEST_F(MotoTest, TheMirrorCameraFollowsTheRightMirrorWhateverTheSetting) {
  for (bool realistic : {false, true}) {
    // Written before the model starts, so that it loads with this setting. The expected results
    // are the same in both passes.
    save->SetRetrovisoresRealistas(realistic);
    Moto* m = Started();
    // Variant 0 switches the mirror camera off and variant 2 switches it back on, so the change is
    // tested in both directions on one model.
    m->MudarRetrovisorDireitoMoto(0);
    EXPECT_FALSE(m->retrovisores.camRetrovisores->activeSelf());
    m->MudarRetrovisorDireitoMoto(2);
    EXPECT_TRUE(m->retrovisores.camRetrovisores->activeSelf());
    world->Destroy(&m->gameObject());
  }
}

TEST_F(MotoTest, MirrorGlassWithoutTheExpectedSlotIsLeftAlone) {
  const eng::TexturePtr before = eng::Texture::Solid(Color(0, 1, 0), 2, 2, "antes");
  // A right mirror without the glass material: neither mirror changes.
  {
    // Uses Build so that the materials can be replaced before the first frame. Child 1 is the
    // right mirror that the model starts on.
    Moto* m = Build();
    GameObject* right = &m->retrovisores.retrovisoresDireto->transform().GetChild(1)->gameObject();
    right->GetComponent<eng::MeshRenderer>()->SetSharedMaterials(modelkit::Mats({"Plastico"}));
    world->Step(1.0 / 60);
    eng::MeshRenderer* left = m->retrovisores.retrovisorEsquerdoMeshRender.get();
    ASSERT_NE(left, nullptr);
    // A marker texture on the left glass: if it survives the call, the left mirror was not
    // touched, although it does have a proper glass slot.
    left->materials()[1]->SetMainTexture(before);
    m->Retrovisor(true);
    EXPECT_EQ(left->materials()[1]->mainTexture(), before);
    // The setting is taken over even though no mirror could show it.
    EXPECT_TRUE(m->retrovisores.retrovisorRealista);
    world->Destroy(&m->gameObject());
  }
  // A left mirror with fewer slots than the right one's glass slot: the right mirror
  // gets the picture, the left one is skipped.
  {
    save->retrovisorFake = "";
    Moto* m = Build();
    // Child 2 is the left mirror shown at start. With one material it has only slot 0, while the
    // glass on the right is in slot 1, so using the right one's slot number here would run past
    // the end.
    GameObject* left = &m->retrovisores.retrovisoresEsquerdo->transform().GetChild(2)->gameObject();
    left->GetComponent<eng::MeshRenderer>()->SetSharedMaterials(modelkit::Mats({"Plastico"}));
    world->Step(1.0 / 60);
    eng::MeshRenderer* right = m->retrovisores.retrovisorDireitoMeshRender.get();
    right->materials()[1]->SetMainTexture(before);
    m->Retrovisor(false);
    EXPECT_EQ(right->materials()[1]->mainTexture(), nullptr);  // the plain picture (none set)
    // The single slot is still the only one: the call neither adds a slot nor fails.
    EXPECT_EQ(m->retrovisores.retrovisorEsquerdoMeshRender->materials().size(), 1u);
  }
}

// With motoMenu set, the model must load its paint although the scene has no character and no game
// controller, and must leave its rider links empty.
TEST_F(MotoTest, TheShowcaseLoadsItsLookWithoutARiderOrGameController) {
  save->SetCor("7", save->coresPeca.moto, Color(1, 1, 0));
  ModelOptions o;
  o.motoMenu = true;
  Moto* m = Started(o);
  EXPECT_EQ(Paint(m->motoMesh.skinnedMeshMoto.get(), "CorMoto (Instance)")->color(), Color(1, 1, 0));
  EXPECT_FALSE(m->player.playerAnimator);
  EXPECT_FALSE(m->player.cameraPlayer);
}

}  // namespace

namespace {

TEST_F(MotoTest, RealisticMirrorsShowTheMirrorCamerasImageAndPlainOnesNone) {
  Moto* m = Build();
  // The camera and its target texture are added before the first frame, so they exist by the time
  // the model starts.
  auto* cam = m->retrovisores.camRetrovisores->AddComponent<eng::Camera>();
  cam->targetTexture = eng::RenderTexture::Create(64, 32, true, "Espelho");
  world->Step(1.0 / 60);
  m->Retrovisor(true);
  eng::MeshRenderer* right = m->retrovisores.retrovisorDireitoMeshRender.get();
  eng::MeshRenderer* left = m->retrovisores.retrovisorEsquerdoMeshRender.get();
  EXPECT_EQ(right->materials()[1]->mainTexture(), cam->targetTexture);
  // Both mirrors show the same image, since the model has one mirror camera for the two.
  EXPECT_EQ(left->materials()[1]->mainTexture(), cam->targetTexture);
  m->Retrovisor(false);
  EXPECT_EQ(right->materials()[1]->mainTexture(), nullptr);
  EXPECT_EQ(left->materials()[1]->mainTexture(), nullptr);
}

// The workshop's part changes on the model: what each shows beyond the variant switch,
// and the choice saved under the motorbike's number.
class WorkshopOnModel : public MotoTest {
 protected:
  // Adds the workshop and runs one frame so that it can start. Call it after the motorbike has
  // been started: the workshop's operations take only an index and act on the motorbike in the
  // scene.
  OficinaControllerMotos* Oficina() {
    auto* o = world->CreateObject("Oficina")->AddComponent<OficinaControllerMotos>();
    world->Step(1.0 / 60);
    return o;
  }
};

TEST_F(WorkshopOnModel, ANewFrontPieceTakesTheBodyPaintAtOnce) {
  Moto* m = Started();
  OficinaControllerMotos* oficina = Oficina();
  // The body paint as the picker leaves it: fields written, body repainted.
  const Color azul(0.1f, 0.3f, 0.9f, 1);
  m->motoMesh.corMoto = azul;
  m->motoMesh.corMoto_Glossiness = 0.8f;
  m->motoMesh.corMoto_Metallic = 0.3f;
  m->MudarCorMoto();
  // The model starts on front 2, so these two were hidden when the paint was applied. Without a
  // repaint on the switch they would still have the colour of their shared material.
  for (int v : {1, 0}) {  // neither was shown at start, so neither was painted
    oficina->MudarFrenteMoto(v);
    eng::MeshRenderer* r = m->frente.meshRender.get();
    ASSERT_NE(r, nullptr);
    // The kept renderer must move to the new variant before painting, otherwise the paint would go
    // to the piece that was just hidden.
    EXPECT_EQ(&r->gameObject(), &m->frente.frentes->transform().GetChild(v)->gameObject());
    eng::Material* paint = Paint(r, "CorMoto (Instance)");
    ASSERT_NE(paint, nullptr) << "front " << v;
    EXPECT_EQ(paint->color(), azul) << "front " << v;
    EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.8f);
    EXPECT_FLOAT_EQ(paint->GetFloat("_Metallic"), 0.3f);
    // The key is the part name followed by the motorbike's number, and the value is saved by the
    // choice itself, with no further frame.
    EXPECT_EQ(eng::PrefStore::GetInt("Frente7", -1), v);
  }
}

// The same for the other painted parts: a variant chosen after painting shows the part's
// paint at once (the wheels on both the front and the rear wheel).
TEST_F(WorkshopOnModel, ANewWheelWingMudguardOrExhaustTakesItsPartsPaintAtOnce) {
  using O = OficinaControllerMotos;
  // One row per painted part, so that a single loop can test them all. The member function
  // pointers name the model's repaint and the workshop's choice. The plain function pointers give
  // access to the paint fields by reference, so the loop can write them. They are filled from
  // lambdas without captures, the only kind that converts to such a pointer.
  struct Case {
    const char* what;
    const char* material;
    const char* key;
    void (Moto::*repaint)();
    void (O::*choose)(int);
    Color& (*color)(Moto&);
    float& (*gloss)(Moto&);
    float& (*metallic)(Moto&);
    // The parent whose children are the variants. For the wheels it is the rear one, and the front
    // wheel is covered by the renderer list below.
    GameObject* (*variants)(Moto&);
    // Returns the model's current renderers at the time of the call: two for the wheels, one for
    // the other parts. It must be called again after each choice, because the choice replaces
    // them.
    std::vector<eng::MeshRenderer*> (*shown)(Moto&);
  };
  const Case cases[] = {
      {"wheels", "CorRoda (Instance)", "Roda7", &Moto::MudarCorRodaMoto, &O::MudarRodaMoto,
       [](Moto& m) -> Color& { return m.rodas.corRoda; }, [](Moto& m) -> float& { return m.rodas.corRodaMoto_Glossiness; },
       [](Moto& m) -> float& { return m.rodas.corRodaMoto_Metallic; }, [](Moto& m) { return m.rodas.rodaTras.get(); },
       [](Moto& m) { return std::vector<eng::MeshRenderer*>{m.rodas.meshRederRoda[0].get(), m.rodas.meshRederRoda[1].get()}; }},
      {"wing", "CorAsa (Instance)", "Asa7", &Moto::MudarCorAsaMoto, &O::MudarAsaMoto,
       [](Moto& m) -> Color& { return m.asa.corAsa; }, [](Moto& m) -> float& { return m.asa.corAsa_Glossiness; },
       [](Moto& m) -> float& { return m.asa.corAsa_Metallic; }, [](Moto& m) { return m.asa.asas.get(); },
       [](Moto& m) { return std::vector<eng::MeshRenderer*>{m.asa.meshRender.get()}; }},
      {"mudguard", "CorParalama (Instance)", "Paralama7", &Moto::MudarCorParalamaMoto, &O::MudarParalamaMoto,
       [](Moto& m) -> Color& { return m.paralama.corParalama; },
       [](Moto& m) -> float& { return m.paralama.corParalama_Glossiness; },
       [](Moto& m) -> float& { return m.paralama.corParalama_Metallic; }, [](Moto& m) { return m.paralama.paralamas.get(); },
       [](Moto& m) { return std::vector<eng::MeshRenderer*>{m.paralama.meshRender.get()}; }},
      {"exhaust", "CorEscapamento (Instance)", "Escapamento7", &Moto::MudarCorEscapamentoMoto, &O::MudarEscapamentoMoto,
       [](Moto& m) -> Color& { return m.escapamento.corEscapamento; },
       [](Moto& m) -> float& { return m.escapamento.corEscapamento_Glossiness; },
       [](Moto& m) -> float& { return m.escapamento.corEscapamento_Metallic; },
       [](Moto& m) { return m.escapamento.escapamentos.get(); },
       [](Moto& m) { return std::vector<eng::MeshRenderer*>{m.escapamento.meshRender.get()}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Moto* m = Started();
    OficinaControllerMotos* oficina = Oficina();
    // The paint as the picker leaves it: fields written, the shown variant repainted.
    const Color verde(0.2f, 0.8f, 0.3f, 1);
    // These fields are the source for later repaints, so a newly chosen variant should show
    // exactly these three values.
    c.color(*m) = verde;
    c.gloss(*m) = 0.7f;
    c.metallic(*m) = 0.4f;
    (m->*c.repaint)();
    // Read from the model and before the first choice, which would change it. The wheels start on
    // 1, so 0 and 2 are tried; the wing starts on 2, so 0 and 1 are.
    const int atStart = ShownChild(c.variants(*m));
    for (int v = 0; v < 3; ++v) {
      if (v == atStart) continue;  // only the variant shown at start was painted
      (oficina->*c.choose)(v);
      // Stops here if the switch itself failed, since the paint checks below would then look at
      // the wrong variant.
      ASSERT_EQ(ShownChild(c.variants(*m)), v);
      for (eng::MeshRenderer* r : c.shown(*m)) {
        ASSERT_NE(r, nullptr) << "variant " << v;
        // Rules out a reference left on the former variant, which would have the right paint but
        // be hidden.
        EXPECT_TRUE(r->gameObject().activeSelf()) << "the renderer of the variant shown, " << v;
        eng::Material* paint = Paint(r, c.material);
        ASSERT_NE(paint, nullptr) << "variant " << v;
        EXPECT_EQ(paint->color(), verde) << "variant " << v;
        EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.7f) << "variant " << v;
        EXPECT_FLOAT_EQ(paint->GetFloat("_Metallic"), 0.4f) << "variant " << v;
      }
      EXPECT_EQ(eng::PrefStore::GetInt(c.key, -1), v);
    }
    // Model and workshop go together, so the next row's workshop cannot work on this row's
    // motorbike. The store stays, but each row uses a key of its own.
    world->Destroy(&m->gameObject());
    world->Destroy(&oficina->gameObject());
    world->Step(1.0 / 60);
  }
}

TEST_F(WorkshopOnModel, ANewLeftMirrorGetsTheMirrorGlassAsTheRightOneDoes) {
  for (bool realistic : {true, false}) {
    // The setting has to be saved before the model starts, as the new left mirror must follow it
    // without a call to Retrovisor.
    save->SetRetrovisoresRealistas(realistic);
    Moto* m = Build();
    auto* cam = m->retrovisores.camRetrovisores->AddComponent<eng::Camera>();
    cam->targetTexture = eng::RenderTexture::Create(64, 32, true, "Espelho");
    world->Step(1.0 / 60);
    OficinaControllerMotos* oficina = Oficina();
    const eng::TexturePtr stale = eng::Texture::Solid(Color(0, 1, 0), 2, 2, "antes");
    for (int v : {0, 1}) {  // the model starts on left mirror 2
      eng::MeshRenderer* next =
          m->retrovisores.retrovisoresEsquerdo->transform().GetChild(v)->gameObject().GetComponent<eng::MeshRenderer>();
      // Puts a foreign picture on the glass of the mirror still to be chosen. If the switch did
      // not set the glass, this picture would remain and the checks below would find it.
      next->materials()[1]->SetMainTexture(stale);
      oficina->MudarRetrovisorEsquerdoMoto(v);
      EXPECT_EQ(m->retrovisores.retrovisorEsquerdoMeshRender.get(), next);
      // Comparing with the right mirror works for both settings: it expects the camera image when
      // realistic and the plain picture otherwise, without naming either.
      EXPECT_EQ(next->materials()[1]->mainTexture(), m->retrovisores.retrovisorDireitoMeshRender->materials()[1]->mainTexture())
          << "realistic " << realistic << ", left mirror " << v;
      EXPECT_NE(next->materials()[1]->mainTexture(), stale);
      // Equality alone would also hold if both mirrors were wrong in the same way, so the
      // realistic pass names the expected image.
      if (realistic) {
        EXPECT_EQ(next->materials()[1]->mainTexture(), cam->targetTexture);
      }
      EXPECT_EQ(eng::PrefStore::GetInt("RetrovisorE7", -1), v);
    }
    world->Destroy(&m->gameObject());
    world->Destroy(&oficina->gameObject());
    world->Step(1.0 / 60);
  }
}

TEST_F(WorkshopOnModel, AWingChoiceOnAFixedWingIsStoredAndSavedButShowsNothing) {
  ModelOptions o;
  o.removeAsa = false;
  Moto* m = Started(o);
  OficinaControllerMotos* oficina = Oficina();
  const int before = ShownChild(m->asa.asas.get());
  // The workshop saves the choice even though the model cannot show it. The field and the store
  // both become 1 while the visible wing stays the same.
  oficina->MudarAsaMoto(1);
  EXPECT_EQ(m->asa.asaSelecionada, 1);
  EXPECT_EQ(eng::PrefStore::GetInt("Asa7", -1), 1);
  EXPECT_EQ(ShownChild(m->asa.asas.get()), before);
}

}  // namespace
