// The game's command line: what each option sets, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

using Args = std::vector<std::string>;

TEST(OptionsTest, ReadsEveryOption) {
  const app::Options o = app::ParseOptions({"--scene", "MapaNovo", "--frames", "30", "--prefs", "/tmp/p.db",
                                            "--headless", "--screenshot-after", "20", "--size", "800x600",
                                            "--fullscreen"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.scene, "MapaNovo");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.prefsPath, "/tmp/p.db");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenshotFrame, 20);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_TRUE(o.fullscreen);
}

TEST(OptionsTest, NothingGivenRunsUntilClosed) {
  const app::Options o = app::ParseOptions({});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.frames, -1);
  EXPECT_EQ(o.screenshotFrame, -1);
}

TEST(OptionsTest, ZeroFramesIsAValidRun) {
  const app::Options o = app::ParseOptions({"--frames", "0"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.frames, 0);
}

// Each of these must be refused with a message, never run: a negative frame count used
// to pass as "no limit" and a screenshot after 0 frames was never taken.
TEST(OptionsTest, RefusesBadLines) {
  const std::vector<Args> bad = {
      {"--frames", "-5"},           {"--frames", "-1"},           {"--frames", "ten"},
      {"--frames", "5x"},           {"--frames"},                 {"--screenshot-after", "0"},
      {"--screenshot-after", "-3"}, {"--screenshot-after", ""},   {"--size", "0x600"},
      {"--size", "800"},            {"--size", "800x-1"},         {"--scene"},
      {"--bogus"},
  };
  for (const Args& a : bad) {
    const app::Options o = app::ParseOptions(a);
    std::string line;
    for (const std::string& s : a) line += s + " ";
    EXPECT_NE(o.error, "") << line;
  }
}

}  // namespace
