// The banner advert over the menu and the city: at every window shape the game is
// played in, from the squarest to the widest and at its smallest window, no control a
// player can press lies under the banner, so each one takes its touch, and its key,
// while the banner shows. Screens looked at: the menu and its panels; on foot, with the
// three-dots buttons open and in photo mode; at the doors and inside the clothes and
// helmet shops (every tab); riding, at the pump and at the workshop's door; inside the
// workshop (every tab); the car side's menu, street and character screen.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"
#include "TestWorld.h"
#include "engine/kits/Adverts.h"
#include "engine/kits/LocalAdvertOverlay.h"
#include "engine/kits/TouchInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/flow/EventosCenas.h"

namespace {

struct Janela {
  int largura, altura;
  const char* nome;
};
// 800 x 600 is the smallest window the game opens.
const Janela kJanelas[] = {{800, 600, "800x600"},   {1024, 768, "4:3"},  {1280, 1024, "5:4"}, {1280, 800, "16:10"},
                           {1280, 720, "16:9"},     {1200, 540, "20:9"}, {2560, 1080, "21:9"}};

// The window's size as the interface and the game see it, from the next frame on.
void Tamanho(testsupport::TestWorld& tw, int largura, int altura) {
  eng::Screen::SetWindowSize(largura, altura);
  tw.input().next.screenSize = {static_cast<float>(largura), static_cast<float>(altura)};
}

// Shows a banner of the local advert service and keeps it up, whatever the game asks
// of its own, so every screen is looked at with the banner in its place.
class BannerShown {
 public:
  explicit BannerShown(eng::World& w) : world_(w) {
    overlay_ = eng::LocalAdvertOverlay::Create(w);
    eng::LocalAdvertService* ads = w.Ext<eng::Adverts>().local();
    EXPECT_NE(ads, nullptr);
    if (!ads) return;
    banner_ = ads->CreateBanner("teste", eng::AdPosition::Top);
    banner_->LoadAd();
    ads->CompleteLoads();
  }

  // The shown controls that the banner's rectangle meets, at each window shape, as
  // "shape: name" lines; fails when the banner is not up or the screen shows no control.
  std::vector<std::string> Cobertos(testsupport::TestWorld& tw) {
    std::vector<std::string> out;
    for (const Janela& j : kJanelas) {
      Tamanho(tw, j.largura, j.altura);
      tw.Frames(1);
      eng::GameObject* b = overlay_->banner.get();
      EXPECT_TRUE(b && b->activeInHierarchy()) << j.nome << ": the banner shows";
      if (!b || !b->activeInHierarchy()) continue;
      const eng::ui::Rect faixa = b->GetComponent<eng::ui::RectTransform>()->worldRect();
      EXPECT_GT(faixa.width * faixa.height, 0) << j.nome;
      EXPECT_NEAR(faixa.y + faixa.height, j.altura, 1) << j.nome << ": along the top";
      int controles = 0;
      auto olhar = [&](eng::Component* c) {
        if (!c->enabled() || !c->gameObject().activeInHierarchy()) return;
        const eng::ui::Rect r = c->gameObject().GetComponent<eng::ui::RectTransform>()->worldRect();
        if (r.width <= 0 || r.height <= 0) return;  // nothing to press
        ++controles;
        if (r.Overlaps(faixa)) out.push_back(std::string(j.nome) + ": " + c->gameObject().name);
      };
      for (auto* s : tw.world().FindObjectsOfType<eng::ui::Selectable>()) olhar(s);
      for (auto* s : tw.world().FindObjectsOfType<eng::touch::Joystick>()) olhar(s);
      EXPECT_GT(controles, 0) << j.nome;
    }
    Tamanho(tw, 1280, 720);
    tw.Frames(1);
    return out;
  }

 private:
  eng::World& world_;
  eng::LocalAdvertOverlay* overlay_ = nullptr;
  std::shared_ptr<eng::BannerView> banner_;
};

std::string Lista(const std::vector<std::string>& v) {
  std::ostringstream o;
  for (const std::string& s : v) o << "\n  " << s;
  return o.str();
}

eng::ui::Button* Botao(testsupport::TestWorld& tw, const std::string& name) {
  eng::GameObject* go = tw.FindAny(name);
  EXPECT_NE(go, nullptr) << name;
  return go ? go->GetComponent<eng::ui::Button>() : nullptr;
}

void Clicar(testsupport::TestWorld& tw, const std::string& name) {
  if (eng::ui::Button* b = Botao(tw, name)) {
    b->onPress.Invoke();
    b->onRelease.Invoke();
    b->onClick.Invoke();
  }
  tw.Frames(2);
}

// Each tab button of a screen (children of `canvas` named "Aba..."), clicked in turn,
// with `olhar` run on the page it opens.
template <class F> void CadaAba(testsupport::TestWorld& tw, const char* canvas, F olhar) {
  eng::GameObject* tela = tw.FindAny(canvas);
  ASSERT_NE(tela, nullptr) << canvas;
  std::vector<std::string> abas;
  for (eng::Transform* t : tela->transform().children())
    if (t->gameObject().name.rfind("Aba", 0) == 0 && t->gameObject().GetComponent<eng::ui::Button>())
      abas.push_back(t->gameObject().name);
  EXPECT_GE(abas.size(), 4u) << canvas;
  for (const std::string& a : abas) {
    Clicar(tw, a);
    olhar(a);
  }
}

class BannerClearance : public ::testing::Test, protected testsupport::CityScene {
 protected:
  BannerClearance() : CityScene({.freshPrefs = true}) {}
  void TearDown() override { eng::Screen::Reset(); }
  void Olhar(BannerShown& banner, const std::string& tela) {
    const std::vector<std::string> c = banner.Cobertos(tw);
    EXPECT_TRUE(c.empty()) << tela << ": under the banner:" << Lista(c);
  }
};

TEST_F(BannerClearance, TheMenuAndItsPanelsKeepTheirButtonsClearOfTheBanner) {
  eng::PrefStore::OpenInMemory();
  tw.world().MakeCurrent();
  ASSERT_TRUE(tw.Load("Menu"));
  tw.Run(0.5);
  BannerShown banner(tw.world());
  tw.Frames(2);
  Olhar(banner, "menu");
  for (const char* painel : {"PainelOpcoes", "PainelEscolherIdioma", "PainelNossosJogos"}) {
    eng::GameObject* p = tw.FindAny(painel);
    ASSERT_NE(p, nullptr) << painel;
    p->SetActive(true);
    Olhar(banner, painel);
    p->SetActive(false);
  }
}

TEST_F(BannerClearance, TheCarSideKeepsItsButtonsClearOfTheBanner) {
  eng::PrefStore::OpenInMemory();
  tw.world().MakeCurrent();
  ASSERT_TRUE(tw.Load("LadoCarro"));
  tw.Run(0.5);
  BannerShown banner(tw.world());
  tw.Frames(2);
  Olhar(banner, "car menu");
  Clicar(tw, "BntIrParaRua");
  ASSERT_TRUE(tw.FindAny("BntPersonagem")->activeInHierarchy());
  Olhar(banner, "car side, on foot");
  Clicar(tw, "BntPersonagem");
  ASSERT_TRUE(tw.FindAny("CanvasTelaPersonagem")->activeInHierarchy());
  Olhar(banner, "car side, character screen");
}

TEST_F(BannerClearance, OnFootAndInTheShopsEveryControlIsClearOfTheBanner) {
  LoadCity();
  BannerShown banner(tw.world());
  tw.Frames(2);
  Olhar(banner, "on foot");
  Clicar(tw, "BntTresPontos");
  ASSERT_TRUE(tw.FindAny("BntDiaNoite")->activeInHierarchy());
  Olhar(banner, "on foot, three dots open");
  Clicar(tw, "BntTresPontos");
  Clicar(tw, "BntPrintPlayer");
  Olhar(banner, "on foot, photo mode");
  Clicar(tw, "BntLogoPlayer");

  // The clothes shop: at its door, then inside.
  tw.FindAny("ZonaLojaRoupas")->GetComponent<EventosCenaPersonagem>()->PersonagemEnterEvent.Invoke();
  tw.Frames(1);
  ASSERT_TRUE(tw.FindAny("BntEntrarLojaRoupa")->activeInHierarchy());
  Olhar(banner, "at the clothes shop's door");
  Clicar(tw, "BntEntrarLojaRoupa");
  ASSERT_TRUE(tw.FindAny("PainelLojaRoupa")->activeInHierarchy());
  Olhar(banner, "in the clothes shop");
  Clicar(tw, "BntSairLojaRoupa");

  // The helmet shop: at its door, then each of its tabs.
  eng::GameObject* porta = tw.FindAny("CanvasEntradaLojaCapacete");
  ASSERT_NE(porta, nullptr);
  porta->SetActive(true);
  tw.Frames(1);
  Olhar(banner, "at the helmet shop's door");
  Clicar(tw, "BntEntrarLojaCapacete");
  ASSERT_TRUE(tw.FindAny("CanvasLojaCapacete")->activeInHierarchy());
  CadaAba(tw, "CanvasLojaCapacete", [&](const std::string& aba) { Olhar(banner, "helmet shop, " + aba); });
  Clicar(tw, "BntSairLoja");
}

TEST_F(BannerClearance, RidingAtThePumpAndInTheWorkshopEveryControlIsClearOfTheBanner) {
  LoadCity();
  BannerShown banner(tw.world());
  Mount();
  tw.Frames(2);
  Olhar(banner, "riding");
  Clicar(tw, "BntTresPontos");
  Olhar(banner, "riding, three dots open");
  Clicar(tw, "BntTresPontos");

  eng::GameObject* zonaPosto = tw.FindAny("ZonaPosto");
  ASSERT_NE(zonaPosto, nullptr);
  zonaPosto->GetComponent<EventosCenas>()->EnterEvent.Invoke();
  tw.Frames(1);
  ASSERT_TRUE(tw.FindAny("PainelBomba")->activeInHierarchy());
  Olhar(banner, "riding, at the pump");
  zonaPosto->GetComponent<EventosCenas>()->ExitEvent.Invoke();

  eng::GameObject* porta = tw.FindAny("PainelOficina");
  ASSERT_NE(porta, nullptr);
  porta->SetActive(true);
  tw.Frames(1);
  Olhar(banner, "riding, at the workshop's door");
  Clicar(tw, "BntEntrarOficina");
  ASSERT_TRUE(tw.FindAny("CanvasOficina")->activeInHierarchy());
  CadaAba(tw, "CanvasOficina", [&](const std::string& aba) { Olhar(banner, "workshop, " + aba); });
}

// What a covered button costs on the desktop: its key. With the banner up, the hazard
// lights' J and the reset's R press their buttons at every window shape.
TEST_F(BannerClearance, WithTheBannerUpTheRidingKeysPressTheirButtons) {
  LoadCity();
  BannerShown banner(tw.world());
  Mount();
  struct Tecla {
    eng::Key tecla;
    const char* botao;
    int cliques = 0;
  };
  Tecla teclas[] = {{eng::Key::J, "BntAlerta"}, {eng::Key::R, "BntReset"}};
  for (Tecla& t : teclas)
    if (eng::ui::Button* b = Botao(tw, t.botao)) b->onClick.AddListener([&t] { ++t.cliques; });
  for (const Janela& j : kJanelas) {
    Tamanho(tw, j.largura, j.altura);
    tw.Frames(2);
    for (Tecla& t : teclas) {
      const int antes = t.cliques;
      tw.Hold(t.tecla);
      tw.Frames(2);
      tw.Hold(t.tecla, false);
      tw.Frames(2);
      EXPECT_EQ(t.cliques, antes + 1) << j.nome << ": " << t.botao;
    }
  }
}

}  // namespace
