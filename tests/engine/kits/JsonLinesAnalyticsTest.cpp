/*
 * Checks a sink that writes analytics events as JSON text, one object per line, both through the
 * disk and through its static helpers. The fixture gives each test a folder path of its own and
 * clears it before and after, so line counts start from nothing. What was written is read back
 * line by line first, and each line is then parsed by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/kits/JsonLinesAnalytics.h"

namespace {

namespace fs = std::filesystem;
using eng::JsonLinesAnalytics;

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder's name, so two tests of this fixture never
    // share files.
    dir = fs::temp_directory_path() /
          ("analytics-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Lines left by a run that ended before TearDown would spoil the counts; removing a folder
    // that is not there is no error.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::vector<std::string> Lines(const fs::path& f) {
    std::vector<std::string> out;
    std::ifstream in(f);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

  fs::path dir;
};

struct PathCase {
  const char* xdg;
  const char* home;
  std::optional<fs::path> expected;
};

TEST_F(JsonLinesAnalyticsTest, DefaultFileComesFromAnAbsoluteDataFolder) {
  // An absolute first path wins. Null, empty or relative falls through to the home folder, and
  // when that is not absolute either there is no path.
  const std::vector<PathCase> cases = {
      {"/data", "/home/u", fs::path("/data/motogame/analytics.jsonl")},
      {nullptr, "/home/u", fs::path("/home/u/.local/share/motogame/analytics.jsonl")},
      {"", "/home/u", fs::path("/home/u/.local/share/motogame/analytics.jsonl")},
      {"relative/dir", "/home/u", fs::path("/home/u/.local/share/motogame/analytics.jsonl")},
      {nullptr, "relative", std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(JsonLinesAnalytics::DefaultFile(c.xdg, c.home), c.expected);
  }
}

TEST_F(JsonLinesAnalyticsTest, EachEventIsOneParsableLineAppendedInOrder) {
  const fs::path file = dir / "nested" / "analytics.jsonl";  // folders are made on demand
  {
    // The block ends this sink's life before the second opens the same path, so 2 lines on disk
    // plus 1 appended make 3.
    JsonLinesAnalytics sink(file);
    sink.LogEvent("custom_progress_event", {{"percent", 100.0}});
    // The newline must be escaped, or getline would split this event in two. JSON has no NaN, so
    // it comes back as null.
    sink.LogEvent("odd \"name\"\nwith a newline", {{"text", std::string("a\nb\tc")}, {"nan", std::nan("")}});
  }
  JsonLinesAnalytics again(file);  // a later run appends to the same file
  again.LogEvent("no_params", {});

  // The second sink is still alive here, so its line must reach the file without waiting for the
  // destructor.
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["event"], "custom_progress_event");
  EXPECT_DOUBLE_EQ(first["params"]["percent"].get<double>(), 100.0);
  EXPECT_TRUE(first["time"].is_string());
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["event"], "odd \"name\"\nwith a newline");
  EXPECT_EQ(second["params"]["text"], "a\nb\tc");
  EXPECT_TRUE(second["params"]["nan"].is_null());
  const auto third = nlohmann::json::parse(lines[2]);
  EXPECT_TRUE(third["params"].is_object());
  EXPECT_TRUE(third["params"].empty());
}

TEST_F(JsonLinesAnalyticsTest, InvalidUtf8IsReplacedNotRefused) {
  // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that the string ends too
  // early to complete.
  const std::string line = JsonLinesAnalytics::FormatLine("ev\xff", {{"k", std::string("v\xc3")}}, "T");
  const auto j = nlohmann::json::parse(line);  // throws on invalid output
  EXPECT_EQ(j["time"], "T");
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(JsonLinesAnalyticsTest, AnUnwritableFileLosesNothingButTheLineAndNeverThrows) {
  fs::create_directories(dir);
  const fs::path blocker = dir / "not-a-folder";
  // The temporary stream closes with the statement, so a regular file already stands where the
  // sink's path needs a folder.
  std::ofstream(blocker) << "x";
  JsonLinesAnalytics sink(blocker / "analytics.jsonl");
  EXPECT_NO_THROW(sink.LogEvent("e", {{"p", 1.0}}));
  EXPECT_NO_THROW(sink.LogEvent("e", {{"p", 2.0}}));
  EXPECT_TRUE(fs::is_regular_file(blocker));

  JsonLinesAnalytics nowhere{fs::path{}};
  EXPECT_NO_THROW(nowhere.LogEvent("e", {}));
}

}  // namespace
