// The menu's link buttons as a player meets them: every button that opens a page opens
// the address its label names (the game's store page, the maker's pages, each other
// game's store page by its name), through the recording link service; the games list
// snaps to one card after a drag, and the promotion strip pages with its buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "content/links/BotoesLinks.h"
#include "engine/core/World.h"
#include "engine/kits/Localization.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/ui/DragSnapper.h"
#include "game/ui/SwiperController.h"

namespace {

class LinkButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto rec = std::make_unique<eng::RecordingLinks>();
    links = rec.get();
    tw.world().services.links = std::move(rec);
    ASSERT_TRUE(tw.Load("Menu"));
    tw.Run(0.5);
  }
  // The localization key of a button's label ("" for a symbol such as "<").
  static std::string Key(eng::ui::Button* b) {
    for (auto* t : b->gameObject().GetComponentsInChildren<eng::loc::LocalizedText>(true)) return t->key;
    return "";
  }
  eng::GameObject* Shown(const char* name) {
    eng::GameObject* g = tw.FindAny(name);
    return g && g->activeInHierarchy() ? g : nullptr;
  }
  // Presses the mouse at `from`, moves it to `to` over a few frames and lets go there.
  void Drag(eng::Vec2 from, eng::Vec2 to) {
    eng::ScriptedInput& in = tw.input();
    in.next.mousePosition = from;
    in.next.mouseButtons[0] = true;
    tw.Frames(1);
    for (int i = 1; i <= 4; ++i) {
      in.next.mousePosition = from + (to - from) * (static_cast<float>(i) / 4);
      tw.Frames(1);
    }
    in.next.mouseButtons[0] = false;
    tw.Frames(1);
  }
  static eng::Vec2 Centre(eng::GameObject* g) { return g->GetComponent<eng::ui::RectTransform>()->worldRect().center(); }

  testsupport::TestWorld tw;
  eng::RecordingLinks* links = nullptr;
};

// Each link button's label names the page it opens: the maker's pages by kind, the
// other games by name (the end of their store address).
TEST_F(LinkButtonsTest, EachLinkButtonOpensTheAddressItsLabelNames) {
  const content::links::Enderecos e = content::links::LerEnderecos();
  struct Esperado {
    std::string address;  // the whole address, or its end for a game's store page
    bool whole;
    int seen = 0;
  };
  std::map<std::string, Esperado> porRotulo = {
      {"links.avaliar", {e.loja, true}},          {"links.videos", {e.canalVideos, true}},
      {"links.grupo", {e.grupoSocial, true}},     {"links.fotos", {e.paginaFotos, true}},
      {"links.chat", {e.convitePapo, true}},      {"links.trailer", {e.trailer, true}},
      {"links.jogo1", {".grau", false}},          {"links.jogo2", {".rebaixados", false}},
      {"links.jogo3", {".caminhoes", false}},     {"links.jogo4", {".onibus", false}},
      {"links.jogo5", {".motoboy", false}},       {"links.jogo6", {".drift", false}},
  };
  // Buttons that open no page: the panel's own and the paging buttons.
  const std::vector<std::string> semPagina = {"links.maisJogos", "geral.fechar", "menu.sair", ""};
  int botoes = 0;
  for (const char* root : {"Links", "BannersNossos", "PainelNossosJogos"}) {
    eng::GameObject* r = tw.FindAny(root);
    ASSERT_TRUE(r) << root;
    for (eng::ui::Button* b : r->GetComponentsInChildren<eng::ui::Button>(true)) {
      const std::string key = Key(b);
      if (std::find(semPagina.begin(), semPagina.end(), key) != semPagina.end()) continue;
      auto it = porRotulo.find(key);
      ASSERT_NE(it, porRotulo.end()) << b->gameObject().name << " '" << key << "' is a link button no label names";
      links->opened.clear();
      b->onClick.Invoke();
      ASSERT_EQ(links->opened.size(), 1u) << b->gameObject().name;
      const std::string& url = links->opened[0];
      const Esperado& want = it->second;
      ASSERT_FALSE(want.address.empty()) << key << ": links.json has no address";
      if (want.whole)
        EXPECT_EQ(url, want.address) << b->gameObject().name;
      else
        EXPECT_TRUE(url.size() > want.address.size() && url.ends_with(want.address))
            << b->gameObject().name << " (" << key << ") opens " << url;
      ++it->second.seen;
      ++botoes;
    }
  }
  // The menu's rows, the panel and the strip: every page has a button somewhere, and
  // each game one in the panel and one in the strip.
  for (const auto& [key, want] : porRotulo) EXPECT_GE(want.seen, 1) << key;
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(porRotulo["links.jogo" + std::to_string(i)].seen, 2) << i;
  EXPECT_EQ(botoes, 6 + 11 + 6);  // the rows, the panel, the strip
  // The panel's quit button quits.
  tw.FindAny("BntSairJogo")->GetComponent<eng::ui::Button>()->onClick.Invoke();
  EXPECT_TRUE(tw.world().services.quit->quitRequested());
}

// The games panel's cards: a drag of more than a fifth of a card moves one card on,
// never more; a short one comes back; the card shown in the middle opens its game.
TEST_F(LinkButtonsTest, TheGamesListSnapsToOneCardAfterADrag) {
  tw.FindAny("PainelNossosJogos")->SetActive(true);
  tw.Frames(2);
  eng::GameObject* lista = Shown("ListaJogos");
  ASSERT_TRUE(lista);
  auto* snapper = lista->GetComponent<DragSnapper>();
  auto* scroll = lista->GetComponent<eng::ui::ScrollRect>();
  ASSERT_TRUE(snapper && scroll);
  EXPECT_EQ(snapper->itemCount, 6);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.2f, 1e-4f) << "the second card in the middle";
  const eng::Vec2 c = Centre(lista);
  const float card = 200 * lista->GetComponent<eng::ui::RectTransform>()->worldRect().width / 600;
  struct Caso {
    float pixels;  // leftward drag, in cards
    int item;
  };
  // From card 1: on to 2; a short drag back returns; back to 1; a drag over nearly
  // three cards goes on by one only.
  links->opened.clear();
  for (const Caso& k : std::vector<Caso>{{0.5f, 2}, {-0.15f, 2}, {-0.5f, 1}, {2.8f, 2}}) {
    Drag(c + eng::Vec2(k.pixels * card / 2, 0), c - eng::Vec2(k.pixels * card / 2, 0));
    tw.Run(3.0);
    EXPECT_EQ(snapper->targetItem, k.item) << k.pixels;
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), k.item * 0.2f, 1e-3f) << k.pixels;
  }
  EXPECT_TRUE(links->opened.empty()) << "a drag that starts on a card opens nothing";
  // The middle card is the third game.
  tw.input().next.mousePosition = c;
  tw.input().next.mouseButtons[0] = true;
  tw.Frames(1);
  tw.input().next.mouseButtons[0] = false;
  tw.Frames(1);
  ASSERT_EQ(links->opened.size(), 1u);
  EXPECT_TRUE(links->opened[0].ends_with(".caminhoes")) << links->opened[0];
}

// The promotion strip: its buttons page the bar one game at a time and it eases there.
TEST_F(LinkButtonsTest, ThePromotionStripPagesWithItsButtons) {
  eng::GameObject* paginas = Shown("Paginas");
  ASSERT_TRUE(paginas);
  auto* swiper = paginas->GetComponent<SwiperController>();
  ASSERT_TRUE(swiper && swiper->scrollBar);
  EXPECT_TRUE(paginas->transform().IsChildOf(Shown("BannersNossos")->transform().Find("JogosAndroid")))
      << "the list of the store the game is sold in";
  auto click = [&](const char* name) { tw.FindAny(name)->GetComponent<eng::ui::Button>()->onClick.Invoke(); };
  click("BntBannerProximo");
  click("BntBannerProximo");
  tw.Run(2.0);
  EXPECT_EQ(swiper->currentPage, 2);
  EXPECT_NEAR(swiper->scrollBar->value(), 0.4f, 1e-3f);
  auto* scroll = tw.FindAny("VistaBanners")->GetComponent<eng::ui::ScrollRect>();
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.4f, 1e-3f) << "the view follows its bar";
  click("BntBannerAnterior");
  tw.Run(2.0);
  EXPECT_EQ(swiper->currentPage, 1);
  EXPECT_NEAR(swiper->scrollBar->value(), 0.2f, 1e-3f);
}

}  // namespace
