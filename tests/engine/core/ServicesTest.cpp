#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "tests/engine/prefs/LogCapture.h"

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
      // The scheme is the address's start, whatever follows it later.
      {"file:///etc/passwd?https://x", false}, {"javascript:open('http://x')", false},
      {" https://example.org", false},        {"xhttps://example.org", false},
      // Schemes read without case.
      {"HTTPS://EXAMPLE.ORG/A", true},        {"Http://example.org", true},
      // A host must follow the slashes.
      {"https://", false},                    {"https:///etc/passwd", false},  {"http://?q", false},
      {"https:example.org", false},
      // Non-ASCII hosts and paths are fine; invisible marks that reorder what is shown,
      // controls beyond ASCII and malformed bytes are not.
      {"https://ex\u00e1mple.org/\u00e7", true}, {"https://example.org/\u202egnp.exe", false},
      {"https://example.org/\u2067x", false}, {"https://exa\u200bmple.org", false},
      {"https://example.org/\u0085", false},  {"https://example.org/\xff", false},
      {"https://example.org/\xc0\xaf", false},
  };
  for (auto& c : cases) EXPECT_EQ(eng::DesktopLinks::IsSafeUrl(c.url), c.safe) << c.url;
  // A NUL inside the address.
  EXPECT_FALSE(eng::DesktopLinks::IsSafeUrl(std::string("https://example.org/\0x", 22)));
}

// A refused address is logged on one line, escaped, and cut short: a newline in it
// cannot forge a second line, a NUL or a direction override never reaches the log,
// and a long one is not written out whole.
TEST(Services, ARefusedLinkIsLoggedEscapedAndShort) {
  testlog::LogCapture log;
  eng::DesktopLinks links;
  links.OpenUrl("file:///x\n[12:00:00.000] [info] forged" + std::string(1, '\0') + "\u202e");
  links.OpenUrl("javascript:" + std::string(1 << 20, 'a'));
  ASSERT_EQ(log.lines().size(), 2u);
  const std::string& first = log.lines()[0].text;
  EXPECT_EQ(first.find('\n'), std::string::npos) << first;
  EXPECT_EQ(first.find('\0'), std::string::npos) << first;
  EXPECT_EQ(first.find("\u202e"), std::string::npos) << first;
  EXPECT_NE(first.find("file:///x\\n[12:00:00.000] [info] forged\\x00\\u{202e}"), std::string::npos) << first;
  const std::string& second = log.lines()[1].text;
  EXPECT_LT(second.size(), 400u);
  EXPECT_NE(second.find(std::to_string((1 << 20) + 11) + " bytes"), std::string::npos) << second;
}

TEST(Services, EscapeForLogKeepsPrintableTextAndEscapesTheRest) {
  struct Case {
    std::string in;
    size_t max;
    std::string out;
  } cases[] = {
      {"plain text, ação, мир", 160, "plain text, ação, мир"},
      {"a\tb\rc\\d\x7f", 160, "a\\tb\\rc\\\\d\\x7f"},
      {"\xe2\x80", 160, "\\xe2\\x80"},          // a truncated character
      {"\u00adx\ufeff", 160, "\\u{00ad}x\\u{feff}"},
      {"abcdef", 3, "abc... (6 bytes in all)"},
      {"ab\u00e7d", 3, "ab... (5 bytes in all)"},  // a character cut by the limit is left out
  };
  for (const Case& c : cases) EXPECT_EQ(eng::EscapeForLog(c.in, c.max), c.out) << c.in;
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
