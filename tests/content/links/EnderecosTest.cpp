// The link buttons' addresses come from links.json in the data folder. Whatever is
// found there instead of a readable file gives one log line and empty addresses, and
// the menu around the buttons is built whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "content/Content.h"
#include "content/links/BotoesLinks.h"
#include "engine/kits/Localization.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

namespace fs = std::filesystem;

class EnderecosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("moto-links-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (restoreDataDir) {
      if (oldDataDir.empty())
        unsetenv("MOTO_DATA_DIR");
      else
        setenv("MOTO_DATA_DIR", oldDataDir.c_str(), 1);
    }
    fs::remove_all(dir);
  }
  // Points the game at a data folder of its own, with the real tables.
  void UseDataDir() {
    const char* old = std::getenv("MOTO_DATA_DIR");
    oldDataDir = old ? old : "";
    restoreDataDir = true;
    fs::create_directory_symlink(eng::loc::Localization::DefaultFolder(), dir / "Localization");
    setenv("MOTO_DATA_DIR", dir.c_str(), 1);
  }
  bool Empty(const content::links::Enderecos& e) {
    bool empty = e.loja.empty() && e.canalVideos.empty() && e.grupoSocial.empty() && e.paginaFotos.empty() &&
                 e.convitePapo.empty();
    for (const auto& j : e.outrosJogos) empty = empty && j.empty();
    return empty;
  }

  fs::path dir;
  std::string oldDataDir;
  bool restoreDataDir = false;
};

TEST_F(EnderecosTest, AnythingButAReadableObjectGivesOneLineAndNoAddresses) {
  fs::create_directory(dir / "folder.json");
  std::ofstream(dir / "list.json") << R"(["https://example.org"])";
  std::ofstream(dir / "broken.json") << R"({"loja": "https://exa)";
  std::ofstream(dir / "empty.json");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);  // would block a plain read
  for (const char* name : {"folder.json", "list.json", "broken.json", "empty.json", "fifo.json", "missing.json"}) {
    testlog::LogCapture log;
    content::links::Enderecos e;
    EXPECT_NO_THROW(e = content::links::LerEnderecos((dir / name).string())) << name;
    EXPECT_TRUE(Empty(e)) << name;
    ASSERT_EQ(log.lines().size(), 1u) << name;
    EXPECT_NE(log.lines()[0].text.find(name), std::string::npos) << log.lines()[0].text;
  }
  // A good file still reads, entries of the wrong kind left empty.
  std::ofstream(dir / "good.json") << R"({"loja": "https://store.example/a", "canalVideos": 3,
                                         "outrosJogos": ["https://store.example/1", null]})";
  const auto e = content::links::LerEnderecos((dir / "good.json").string());
  EXPECT_EQ(e.loja, "https://store.example/a");
  EXPECT_EQ(e.canalVideos, "");
  EXPECT_EQ(e.outrosJogos[0], "https://store.example/1");
  EXPECT_EQ(e.outrosJogos[1], "");
}

// links.json as a folder: the menu still has its link row, the games panel and the
// welcome dialog.
TEST_F(EnderecosTest, TheMenuIsBuiltWholeWhenTheLinksCannotBeRead) {
  fs::create_directory(dir / "links.json");
  UseDataDir();
  content::RegisterAll();
  testsupport::TestWorld tw;
  testlog::LogCapture log;
  ASSERT_TRUE(tw.Load("Menu"));
  tw.Run(0.5);
  for (const char* name : {"Links", "BntAvaliar", "BntMaisJogos", "PainelNossosJogos", "PainelTutorial1"})
    EXPECT_TRUE(tw.FindAny(name)) << name;
  int linkLines = 0;
  for (const auto& l : log.lines()) linkLines += l.text.find("links.json") != std::string::npos;
  EXPECT_EQ(linkLines, 1);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
