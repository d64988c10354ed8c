/*
 * Shares one GL context across a test suite and builds a new world and camera for each test. The
 * context outlives those worlds: TearDown drops each one before the suite's end deletes the
 * context.
 */
#include "OffscreenRenderTest.h"

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace testsupport {

void OffscreenRenderTest::SetUpTestSuite() { ctx_ = eng::HeadlessContext::Create(kSize, kSize).release(); }

void OffscreenRenderTest::TearDownTestSuite() {
  delete ctx_;
  ctx_ = nullptr;
}

void OffscreenRenderTest::SetUp() {
  // The skip also returns from SetUp, so without a context world_ and camera_ stay null.
  if (!ctx_) GTEST_SKIP() << "EGL offers no OpenGL 3.3 core context here";
  ctx_->MakeCurrent();
  // Screen and quality settings are static, so a change made by an earlier test could otherwise
  // carry over.
  eng::Screen::Reset();
  eng::QualitySettings::Reset();
  eng::Screen::SetWindowSize(kSize, kSize);
  world_ = std::make_unique<eng::World>();
  world_->Ext<eng::RenderSettings>().ambientLight = eng::Color(0, 0, 0);
  world_->Ext<eng::RenderSettings>().reflectionIntensity = options_.reflectionIntensity;
  camera_ = AddCamera("Camera", {0, 0, -5});
  camera_->gameObject().tag = "MainCamera";
}

eng::Camera* OffscreenRenderTest::AddCamera(const char* name, const eng::Vec3& pos, eng::RenderTexturePtr target) {
  eng::GameObject* go = world_->CreateObject(name);
  go->transform().SetPosition(pos);
  auto* c = go->AddComponent<eng::Camera>();
  c->clearFlags = eng::CameraClearFlags::SolidColor;
  c->backgroundColor = eng::Color(0, 0, 0);
  c->fieldOfView = options_.fieldOfView;
  c->targetTexture = std::move(target);
  return c;
}

}  // namespace testsupport
