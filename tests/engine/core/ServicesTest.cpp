#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Services.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

TEST(Services, LinksOpenOnlyPlainWebAddresses) {
  struct Case {
    const char* url;
    bool safe;
  } cases[] = {
      {"https://example.org/page?a=1", true}, {"http://example.org", true},   {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},        {"https://a b", false},          {"--help", false},
      {"https://x\n--new", false},           {"", false},
  };
  for (auto& c : cases) EXPECT_EQ(eng::DesktopLinks::IsSafeUrl(c.url), c.safe) << c.url;
}

TEST(Services, AnOpenedLinkLeavesNoZombieProcess) {
  // A stand-in xdg-open that notes its address and ends at once.
  const fs::path dir = fs::temp_directory_path() / ("moto-links-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path note = dir / "opened";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\necho \"$1\" > '" << note.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

  eng::DesktopLinks().OpenUrl("https://example.org/a");
  setenv("PATH", savedPath.c_str(), 1);

  // Once the child has ended, nothing of it is left to wait for (a zombie would be).
  bool gone = false;
  for (int i = 0; i < 300 && !gone; ++i) {
    siginfo_t info{};
    gone = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone) << "the link's process was not reaped";
  std::ifstream in(note);
  std::string opened;
  std::getline(in, opened);
  EXPECT_EQ(opened, "https://example.org/a");
  fs::remove_all(dir);
}

TEST(Services, LocaleNameToLanguageCode) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"pt_BR.UTF-8", "pt"}, {"ru_RU", "ru"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"}, {"ja", "ja"}};
  for (auto& c : cases) EXPECT_EQ(eng::EnvLocale::FromLocaleName(c.in), c.out) << c.in;
}

// The browser is started with the address as one argument and no shell in between: a
// stand-in xdg-open on PATH writes each argument it gets on a line of its own.
TEST(Services, LinksStartTheBrowserWithTheAddressAsOneArgument) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("moto-links-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "args.txt";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out.string() << "'; done\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  eng::DesktopLinks links;
  const std::string tricky = "https://example.org/p?q=$(touch%20x)&r=`id`;echo";
  links.OpenUrl(tricky);
  links.OpenUrl("file:///etc/passwd");    // refused: never reaches the browser
  links.OpenUrl("https://example.org/a b");  // refused: a space
  std::string text;
  for (int i = 0; i < 200 && text.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream f(out);
    std::stringstream ss;
    ss << f.rdbuf();
    text = ss.str();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream f(out);
  std::stringstream ss;
  ss << f.rdbuf();
  setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(dir);
  EXPECT_EQ(ss.str(), tricky + "\n");
  EXPECT_FALSE(fs::exists("x"));
}

}  // namespace
