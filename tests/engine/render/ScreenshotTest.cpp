#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <filesystem>

#include "engine/render/Screenshot.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

class ScreenshotFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("moto-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    setenv("XDG_PICTURES_DIR", (dir_ / "Fotos").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_PICTURES_DIR");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(ScreenshotFiles, PicturesFolderIsMadeAndNamesAreFresh) {
  EXPECT_EQ(Screenshot::PicturesDir(), (dir_ / "Fotos").string());
  EXPECT_TRUE(fs::is_directory(dir_ / "Fotos"));
  const std::string a = Screenshot::NewPath();
  ASSERT_TRUE(Screenshot::WritePng(a, 1, 1, {0, 0, 0, 255}));
  const std::string b = Screenshot::NewPath();
  EXPECT_NE(a, b);
  EXPECT_EQ(fs::path(a).extension(), ".png");
}

TEST_F(ScreenshotFiles, PngHasTheTopRowFirstAndIsOpaque) {
  // Two rows, bottom first as GL reads them: bottom red, top green (alpha 0).
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 0};
  const std::string path = (dir_ / "t.png").string();
  fs::create_directories(dir_);
  ASSERT_TRUE(Screenshot::WritePng(path, 1, 2, rgba));
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(px[1], 255);  // first row in the file: the top, green
  EXPECT_EQ(px[3], 255);  // made opaque
  EXPECT_EQ(px[4], 255);  // second: red
  stbi_image_free(px);
}

TEST_F(ScreenshotFiles, ShortBufferOrUnwritablePathFailsWithoutCrashing) {
  EXPECT_FALSE(Screenshot::WritePng((dir_ / "x.png").string(), 4, 4, {1, 2, 3}));
  EXPECT_FALSE(Screenshot::WritePng("/proc/no/such/dir/x.png", 1, 1, {0, 0, 0, 255}));
}

// A disk that fills (here a file-size limit in a child process) while the picture is
// written: the write fails, and no partial file is left, nor one that was there cut.
class ScreenshotNoRoom : public ScreenshotFiles, public ::testing::WithParamInterface<rlim_t> {};

TEST_P(ScreenshotNoRoom, FailsAndLeavesNoPartialFile) {
  fs::create_directories(dir_);
  const std::string fresh = (dir_ / "fresh.png").string();
  const std::string kept = (dir_ / "kept.png").string();
  ASSERT_TRUE(Screenshot::WritePng(kept, 1, 1, {0, 0, 0, 255}));
  const auto keptSize = fs::file_size(kept);
  // Noise does not compress: the picture is far larger than the limit.
  std::vector<uint8_t> noise(64 * 64 * 4);
  std::mt19937 rng(3);
  for (auto& b : noise) b = static_cast<uint8_t>(rng());
  const rlim_t limitBytes = GetParam();
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);  // as the game runs: a write past the limit fails instead
    const rlimit limit{limitBytes, limitBytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(20);
    if (Screenshot::WritePng(fresh, 64, 64, noise)) _exit(3);
    if (Screenshot::WritePng(kept, 64, 64, noise)) _exit(4);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_EQ(fs::file_size(kept), keptSize);
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 1u) << "nothing but the picture that was there";
}

INSTANTIATE_TEST_SUITE_P(FileSizeLimits, ScreenshotNoRoom, ::testing::Values(rlim_t{0}, rlim_t{2000}),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

}  // namespace
