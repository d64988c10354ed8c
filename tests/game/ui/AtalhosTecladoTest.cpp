#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/AtalhosTeclado.h"

namespace {

class AtalhosTecladoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    input = std::make_shared<eng::ScriptedInput>();
    world.Ext<eng::Input>().SetSource(input);
    canvas = eng::ui::CreateCanvas(world, "Canvas");
    keys = canvas->AddComponent<AtalhosTeclado>();
  }
  // A button that records what it receives into `log`, prefixed by `name`.
  eng::ui::Button* Recording(const std::string& name) {
    eng::ui::Button* b = eng::ui::CreateButton(world, name, canvas, name);
    b->onPress.AddListener([this, name] { log.push_back(name + " press"); });
    b->onClick.AddListener([this, name] { log.push_back(name + " click"); });
    b->onRelease.AddListener([this, name] { log.push_back(name + " release"); });
    return b;
  }
  void Key(eng::Key k, bool down) {
    input->next.Set(k, down);
    world.Step(1.0 / 60.0);
  }
  eng::World world;
  std::shared_ptr<eng::ScriptedInput> input;
  eng::GameObject* canvas = nullptr;
  AtalhosTeclado* keys = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(AtalhosTecladoTest, AKeyPressesAndReleasesItsButtonLikeAPointer) {
  keys->Add(eng::Key::W, Recording("acelerar"));
  Key(eng::Key::W, true);
  Key(eng::Key::W, true);  // held: nothing more
  EXPECT_EQ(log, (Log{"acelerar press", "acelerar click"}));
  Key(eng::Key::W, false);
  EXPECT_EQ(log, (Log{"acelerar press", "acelerar click", "acelerar release"}));
}

TEST_F(AtalhosTecladoTest, AHiddenButtonLetsGoOfItsHeldKeyAndIgnoresNewPresses) {
  eng::ui::Button* b = Recording("freio");
  keys->Add(eng::Key::Space, b);
  Key(eng::Key::Space, true);
  b->gameObject().SetActive(false);
  world.Step(1.0 / 60.0);
  EXPECT_EQ(log, (Log{"freio press", "freio click", "freio release"}));
  Key(eng::Key::Space, false);
  Key(eng::Key::Space, true);
  EXPECT_EQ(log.size(), 3u) << "a hidden button ignores its key";
}

TEST_F(AtalhosTecladoTest, AButtonThatIsNotInteractableIgnoresItsKey) {
  eng::ui::Button* b = Recording("viseira");
  b->interactable = false;
  keys->Add(eng::Key::V, b);
  Key(eng::Key::V, true);
  EXPECT_TRUE(log.empty());
}

TEST_F(AtalhosTecladoTest, OneKeyOnTwoButtonsThatSwapActsOncePerPress) {
  eng::ui::Button* foto = Recording("foto");
  eng::ui::Button* logo = Recording("logo");
  logo->gameObject().SetActive(false);
  // The photo button hides itself and shows the logo, and the logo the other way.
  foto->onClick.AddListener([&] { foto->gameObject().SetActive(false); logo->gameObject().SetActive(true); });
  logo->onClick.AddListener([&] { logo->gameObject().SetActive(false); foto->gameObject().SetActive(true); });
  keys->Add(eng::Key::F, foto);
  keys->Add(eng::Key::F, logo);
  Key(eng::Key::F, true);
  EXPECT_FALSE(foto->gameObject().activeSelf());
  EXPECT_TRUE(logo->gameObject().activeSelf());
  Key(eng::Key::F, false);
  Key(eng::Key::F, true);
  EXPECT_TRUE(foto->gameObject().activeSelf());
  EXPECT_FALSE(logo->gameObject().activeSelf());
}

TEST_F(AtalhosTecladoTest, HidingTheWholeCanvasReleasesEveryHeldButton) {
  keys->Add(eng::Key::A, Recording("esquerda"));
  keys->Add(eng::Key::W, Recording("acelerar"));
  input->next.Set(eng::Key::A, true);
  Key(eng::Key::W, true);
  log.clear();
  canvas->SetActive(false);
  EXPECT_EQ(log, (Log{"esquerda release", "acelerar release"}));
}

}  // namespace

namespace {

TEST_F(AtalhosTecladoTest, TheKeyThatClosesAScreenDoesNotPressTheOneUnderIt) {
  // The screen over the menu closes on Esc and shows the menu, whose Esc quits.
  eng::ui::Button* fechar = Recording("fechar");
  eng::GameObject* menu = eng::ui::CreateCanvas(world, "Menu");
  auto* menuKeys = menu->AddComponent<AtalhosTeclado>();
  eng::ui::Button* sair = eng::ui::CreateButton(world, "sair", menu, "sair");
  sair->onClick.AddListener([this] { log.push_back("sair click"); });
  menuKeys->Add(eng::Key::Escape, sair);
  keys->Add(eng::Key::Escape, fechar);
  menu->SetActive(false);
  fechar->onClick.AddListener([this, menu] {
    canvas->SetActive(false);
    menu->SetActive(true);
  });
  Key(eng::Key::Escape, true);
  Key(eng::Key::Escape, false);
  EXPECT_EQ(log, (std::vector<std::string>{"fechar press", "fechar click", "fechar release"}));
  Key(eng::Key::Escape, true);
  EXPECT_EQ(log.back(), "sair click") << "the next press reaches the menu";
}

}  // namespace

namespace {

// A dialog or an advert on a canvas of its own lies over the button: a pointer would
// reach the dialog, so the key does nothing; once the dialog goes, the key works again.
// A control of the button's own canvas over it does not count.
TEST_F(AtalhosTecladoTest, AKeyDoesNotPressAButtonUnderAnotherCanvasScreen) {
  eng::ui::Button* jogar = Recording("jogar");
  keys->Add(eng::Key::Return, jogar);
  eng::ui::Image* vizinho = eng::ui::CreateImage(world, "Vizinho", canvas, eng::Color(1, 1, 1, 1));
  vizinho->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();

  eng::GameObject* dialogo = eng::ui::CreateCanvas(world, "Dialogo");
  dialogo->GetComponent<eng::ui::Canvas>()->sortingOrder = 30;
  eng::ui::Image* folha = eng::ui::CreateImage(world, "Folha", dialogo, eng::Color(0, 0, 0, 0.3f));
  folha->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();

  Key(eng::Key::Return, true);
  Key(eng::Key::Return, false);
  EXPECT_TRUE(log.empty()) << "covered by the dialog";

  folha->gameObject().SetActive(false);
  Key(eng::Key::Return, true);
  EXPECT_EQ(log, (Log{"jogar press", "jogar click"})) << "uncovered; a sibling on its own canvas does not block";
}

}  // namespace

namespace {

// The dialog's Enter closes it; the menu under it also has Enter. Whichever screen's
// keys run first in the frame, that press closes the dialog only; the next press
// reaches the menu.
TEST(AtalhosTecladoDialogTest, TheKeyThatClosesADialogDoesNotPressTheButtonItUncovers) {
  for (const bool dialogFirst : {true, false}) {
    SCOPED_TRACE(dialogFirst ? "dialog's keys made first" : "menu's keys made first");
    eng::World world;
    world.MakeCurrent();
    auto input = std::make_shared<eng::ScriptedInput>();
    world.Ext<eng::Input>().SetSource(input);
    std::vector<std::string> log;
    eng::GameObject* menu = nullptr;
    eng::GameObject* dialogo = nullptr;
    auto makeMenu = [&] { menu = eng::ui::CreateCanvas(world, "Menu"); };
    auto makeDialog = [&] {
      dialogo = eng::ui::CreateCanvas(world, "Dialogo");
      dialogo->GetComponent<eng::ui::Canvas>()->sortingOrder = 30;
    };
    if (dialogFirst) { makeDialog(); makeMenu(); } else { makeMenu(); makeDialog(); }

    eng::ui::Button* jogar = eng::ui::CreateButton(world, "jogar", menu, "jogar");
    jogar->onClick.AddListener([&] { log.push_back("jogar"); });
    eng::ui::Image* folha = eng::ui::CreateImage(world, "Folha", dialogo, eng::Color(0, 0, 0, 0.3f));
    folha->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();
    eng::ui::Button* continuar = eng::ui::CreateButton(world, "continuar", &folha->gameObject(), "continuar");
    continuar->onClick.AddListener([&] {
      log.push_back("continuar");
      folha->gameObject().SetActive(false);
    });
    auto* keysFirst = (dialogFirst ? dialogo : menu)->AddComponent<AtalhosTeclado>();
    auto* keysSecond = (dialogFirst ? menu : dialogo)->AddComponent<AtalhosTeclado>();
    (dialogFirst ? keysFirst : keysSecond)->Add(eng::Key::Return, continuar);
    (dialogFirst ? keysSecond : keysFirst)->Add(eng::Key::Return, jogar);
    world.Step(1.0 / 60.0);

    auto tap = [&] {
      input->next.Set(eng::Key::Return, true);
      world.Step(1.0 / 60.0);
      input->next.Set(eng::Key::Return, false);
      world.Step(1.0 / 60.0);
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"continuar"}));
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"continuar", "jogar"}));
  }
}

}  // namespace

namespace {

TEST_F(AtalhosTecladoTest, AKeyPressedAgainBetweenTwoFramesReleasesAndClicksAgain) {
  keys->Add(eng::Key::C, Recording("corrigir"));
  Key(eng::Key::C, true);
  // Released and pressed again before the next poll: held at both frames.
  input->next.keysPressed.set(static_cast<size_t>(eng::Key::C));
  Key(eng::Key::C, true);
  EXPECT_EQ(log, (Log{"corrigir press", "corrigir click", "corrigir release", "corrigir press", "corrigir click"}));
  Key(eng::Key::C, true);
  EXPECT_EQ(log.size(), 5u) << "held on: nothing more";
}

}  // namespace

namespace {

// Two screens shown at once press a button each with one key, and neither covers the
// other's button (the fuel pump's digits over the on-foot camera keys): whichever
// screen's keys run first, the screen drawn on top takes the press; hidden, it leaves
// the key to the one under it.
TEST(AtalhosTecladoScreensTest, WhereTwoScreensShareAKeyTheOneOnTopTakesIt) {
  for (const bool topFirst : {true, false}) {
    SCOPED_TRACE(topFirst ? "top screen's keys made first" : "bottom screen's keys made first");
    eng::World world;
    world.MakeCurrent();
    auto input = std::make_shared<eng::ScriptedInput>();
    world.Ext<eng::Input>().SetSource(input);
    std::vector<std::string> log;
    auto screen = [&](const char* name, int order, eng::Vec2 at) {
      eng::GameObject* c = eng::ui::CreateCanvas(world, name);
      c->GetComponent<eng::ui::Canvas>()->sortingOrder = order;
      eng::ui::Button* b = eng::ui::CreateButton(world, std::string("Bnt") + name, c, name);
      auto* rt = b->gameObject().GetComponent<eng::ui::RectTransform>();
      rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
      rt->anchoredPosition = at;
      rt->sizeDelta = {80, 40};
      b->onClick.AddListener([&log, name] { log.push_back(name); });
      c->AddComponent<AtalhosTeclado>()->Add(eng::Key::Alpha1, b);
      return c;
    };
    eng::GameObject* top = nullptr;
    if (topFirst) {
      top = screen("bomba", 4, {300, 0});
      screen("camera", 1, {-300, 200});
    } else {
      screen("camera", 1, {-300, 200});
      top = screen("bomba", 4, {300, 0});
    }
    world.Step(1.0 / 60.0);
    auto tap = [&] {
      input->next.Set(eng::Key::Alpha1, true);
      world.Step(1.0 / 60.0);
      input->next.Set(eng::Key::Alpha1, false);
      world.Step(1.0 / 60.0);
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"bomba"}));
    top->SetActive(false);
    world.Step(1.0 / 60.0);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"bomba", "camera"}));
  }
}

}  // namespace
