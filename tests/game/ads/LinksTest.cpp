// Link buttons: each press opens its page through the link service, app checks change
// nothing, and the quit button quits.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/ads/AbrirLinksGeral.h"

namespace {

// Swaps the world's link service for one that records addresses in order. The world owns the
// recorder, and links is only a view of it. Each address is different, so a button tied to the
// wrong field shows up in the comparison.
class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeCurrent();
    auto rec = std::make_unique<eng::RecordingLinks>();
    links = rec.get();
    w.services.links = std::move(rec);
    geral = w.CreateObject("Links")->AddComponent<AbrirLinksGeral>();
    geral->lojaTarvesk = "https://store.example/tarvesk";
    geral->outrosJogos = {"https://store.example/1", "https://store.example/2", "https://store.example/3",
                          "https://store.example/4", "https://store.example/5", "https://store.example/6"};
    geral->canalYoutube = "https://video.example/canal";
    geral->grupoFacebook = "https://social.example/grupo";
    geral->instagramHolmfrey = "https://fotos.example/perfil";
    geral->discord = "https://chat.example/convite";
  }
  eng::World w;
  eng::RecordingLinks* links = nullptr;
  AbrirLinksGeral* geral = nullptr;
};

TEST_F(LinksTest, EachButtonOpensItsPageOnEveryPress) {
  struct Case {
    const char* op;
    const char* url;
  };
  // Jogo1 opens the first entry of outrosJogos, index 0, and Jogo6 the last, index 5.
  const std::vector<Case> cases = {
      {"JogoTarvesk", "https://store.example/tarvesk"}, {"Jogo1", "https://store.example/1"},
      {"Jogo6", "https://store.example/6"},             {"AbrirCanalYoutube", "https://video.example/canal"},
      {"AbrirGrupoFacebook", "https://social.example/grupo"}, {"AbrirInstagramHolmfrey", "https://fotos.example/perfil"},
      {"AbrirDiscord", "https://chat.example/convite"},
  };
  for (const Case& c : cases) {
    links->opened.clear();
    // Called by name, so a renamed method fails here. Two calls must leave two entries: a repeated
    // press is not swallowed.
    ASSERT_TRUE(geral->Call(c.op)) << c.op;
    ASSERT_TRUE(geral->Call(c.op)) << c.op;
    EXPECT_EQ(links->opened, (std::vector<std::string>{c.url, c.url})) << c.op;
  }
  links->opened.clear();
  geral->Call("AbrirTYLink", std::string("https://video.example/v/42"));
  EXPECT_EQ(links->opened, std::vector<std::string>{"https://video.example/v/42"});
}

TEST_F(LinksTest, AnInstalledAppStillOpensTheWebPage) {
  // Even with both apps reported as installed, the recorded addresses must be the same web pages
  // as without them.
  links->installed = {"com.google.android.youtube", "com.discord"};
  geral->AbrirCanalYoutube();
  geral->AbrirDiscord();
  EXPECT_EQ(links->opened, (std::vector<std::string>{"https://video.example/canal", "https://chat.example/convite"}));
}

TEST_F(LinksTest, AnUnsetAddressOpensNothing) {
  // Covers both ways an address can be empty: a cleared field and an empty argument.
  geral->discord.clear();
  geral->AbrirDiscord();
  geral->AbrirTYLink("");
  EXPECT_TRUE(links->opened.empty());
}

TEST_F(LinksTest, QuitButtonQuits) {
  auto* painel = w.CreateObject("Painel")->AddComponent<FacebookEPlayeAppStore>();
  painel->facebook = "https://social.example/grupo";
  painel->AbrirFacebook();
  EXPECT_EQ(links->opened, std::vector<std::string>{"https://social.example/grupo"});
  // Checked before Sair as well, so the request to quit can only come from that call and not from
  // opening the page.
  EXPECT_FALSE(w.services.quit->quitRequested());
  painel->Call("Sair");
  EXPECT_TRUE(w.services.quit->quitRequested());
}

}  // namespace
