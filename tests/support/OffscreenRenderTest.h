#pragma once
// A fixture for render tests: one offscreen GL context of kSize x kSize pixels per test
// suite (the test is skipped, with the reason, where EGL offers no GL 3.3 core context),
// and for each test a fresh world with black ambient light and a camera named "Camera"
// at (0, 0, -5) looking along +z, tagged "MainCamera", clearing to black.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessContext.h"

namespace testsupport {

struct OffscreenRenderOptions {
  float fieldOfView = 60.0f;         // of every camera AddCamera makes, vertical degrees
  float reflectionIntensity = 1.0f;  // of the world's render settings
};

class OffscreenRenderTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;

  explicit OffscreenRenderTest(OffscreenRenderOptions options = {}) : options_(options) {}

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override { world_.reset(); }

  // A camera clearing to black with the fixture's field of view, drawing into `target`
  // (the context's framebuffer when null).
  eng::Camera* AddCamera(const char* name, const eng::Vec3& pos, eng::RenderTexturePtr target = nullptr);

  static inline eng::HeadlessContext* ctx_ = nullptr;
  std::unique_ptr<eng::World> world_;
  eng::Camera* camera_ = nullptr;  // the "Camera" every test starts with

 private:
  OffscreenRenderOptions options_;
};

}  // namespace testsupport
