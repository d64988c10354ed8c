#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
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

}  // namespace
