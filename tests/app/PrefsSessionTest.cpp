#include "app/PrefsSession.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

// The ways a run of the game ends. Each leaves the store closed: its file alone, with
// every setting in it, and no log file beside it.
enum class Ending { kReturn, kExit };

class PrefsSessionTest : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/prefs-session-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_P(PrefsSessionTest, EveryWayOutClosesTheStore) {
  const std::string file = dir + "/prefs.sqlite";
  const Ending ending = GetParam();
  const pid_t pid = fork();
  if (pid == 0) {
    {
      const app::PrefsSession session(file, nullptr);
      if (!eng::PrefStore::SetInt("motoSelecionada", 4)) _exit(3);
      if (!fs::exists(file + "-wal")) _exit(4);  // the commit is in the log file yet
      // As Xlib does when the window is destroyed from outside: no return to the run.
      if (ending == Ending::kExit) std::exit(1);
    }
    std::exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), ending == Ending::kExit ? 1 : 0);
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_FALSE(fs::exists(file + "-shm"));
  ASSERT_TRUE(eng::PrefStore::Open(file));
  EXPECT_EQ(eng::PrefStore::GetInt("motoSelecionada", 0), 4);
  eng::PrefStore::Close();
}

INSTANTIATE_TEST_SUITE_P(Endings, PrefsSessionTest, ::testing::Values(Ending::kReturn, Ending::kExit),
                         [](const auto& info) { return info.param == Ending::kExit ? "Exit" : "Return"; });

}  // namespace
