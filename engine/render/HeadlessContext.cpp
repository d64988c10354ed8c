/*
 * Creates an OpenGL 3.3 core context through EGL with no window or surface, and draws into a
 * framebuffer object backed by two renderbuffers. Create opens a display, makes the context,
 * stores both in the object, then runs MakeCurrent and BuildFramebuffer. That order matters: the
 * GL calls need a current context, and both steps read the size fields.
 */
#include "engine/render/HeadlessContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif
#ifndef EGL_PLATFORM_DEVICE_EXT
#define EGL_PLATFORM_DEVICE_EXT 0x313F
#endif

namespace eng {

namespace {

// Matches whole space-separated names only. Looking for "EGL_EXT_device" in "EGL_EXT_device_base"
// finds it at 0, but the next character is '_', so the search goes on from there. A null list
// counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::string all(list), want(name);
  size_t pos = 0;
  while ((pos = all.find(want, pos)) != std::string::npos) {
    const size_t end = pos + want.size();
    if ((pos == 0 || all[pos - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
    pos = end;
  }
  return false;
}

// A display on Mesa's surfaceless platform, else on EGL's software device. Through
// epoxy only the EXT entry point is safe (the core one aborts without a display).
EGLDisplay OpenDisplay() {
  const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExts, "EGL_EXT_platform_base")) return EGL_NO_DISPLAY;
  if (HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
  }
  if (HasExtension(clientExts, "EGL_EXT_device_enumeration") && HasExtension(clientExts, "EGL_EXT_platform_device")) {
    EGLint n = 0;
    // The first call passes no array and only asks for the count; the second fills devs. Devices
    // are then tried in order until one initialises.
    eglQueryDevicesEXT(0, nullptr, &n);
    std::vector<EGLDeviceEXT> devs(static_cast<size_t>(std::max(0, n)));
    if (n > 0 && eglQueryDevicesEXT(n, devs.data(), &n))
      for (EGLDeviceEXT dev : devs) {
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, dev, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
      }
  }
  return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Create(int width, int height) {
  EGLDisplay d = OpenDisplay();
  if (d == EGL_NO_DISPLAY) {
    LogWarn("headless rendering unavailable: no EGL display (surfaceless or device platform)");
    return nullptr;
  }
  // EGL's default API is OpenGL ES, so without this eglCreateContext would not make a desktop
  // context.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    LogWarn("headless rendering unavailable: EGL cannot bind desktop OpenGL");
    eglTerminate(d);
    return nullptr;
  }
  const EGLint cfgAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig cfg = nullptr;
  EGLint ncfg = 0;
  // eglChooseConfig can succeed with zero matches, so the count is checked as well.
  const bool haveCfg = eglChooseConfig(d, cfgAttrs, &cfg, 1, &ncfg) && ncfg > 0;
  const EGLint ctxAttrs[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // Surfaceless displays may offer no config; a context without one is fine for FBOs.
  EGLContext c = eglCreateContext(d, haveCfg ? cfg : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctxAttrs);
  if (c == EGL_NO_CONTEXT) {
    LogWarn("headless rendering unavailable: no OpenGL 3.3 core context (EGL error 0x{:x})", eglGetError());
    eglTerminate(d);
    return nullptr;
  }
  // From here the object owns the context: if a later step fails, returning nullptr destroys h,
  // and its destructor releases what was made.
  std::unique_ptr<HeadlessContext> h(new HeadlessContext());
  h->display_ = d;
  h->context_ = c;
  // At least one pixel each way, since an attachment of zero width or height makes the framebuffer
  // incomplete.
  h->width_ = std::max(1, width);
  h->height_ = std::max(1, height);
  if (!h->MakeCurrent() || !h->BuildFramebuffer()) {
    LogWarn("headless rendering unavailable: the offscreen framebuffer could not be made");
    return nullptr;
  }
  return h;
}

HeadlessContext::~HeadlessContext() {
  auto* d = static_cast<EGLDisplay>(display_);
  if (!d) return;
  // The names belong to this context, so it has to be current before they are deleted. Afterwards
  // the thread has no current context, even if another was current before.
  if (MakeCurrent()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
  if (Current() == this) SetCurrent(nullptr);
  eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
  // The display stays initialised: EGL displays are process-wide, another context may
  // use it, and making the next context is quicker with the driver still loaded.
  eglReleaseThread();
}

bool HeadlessContext::MakeCurrent() {
  if (!eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                      static_cast<EGLContext>(context_)))
    return false;
  // Only reached once EGL has switched, because OnFirstCurrent queries GL strings and needs a live
  // context.
  SetCurrent(this);
  OnFirstCurrent();
  Screen::SetWindowSize(width_, height_);
  return true;
}

bool HeadlessContext::BuildFramebuffer() {
  // Names are generated once and reused, so a later call from Resize replaces the storage while
  // framebuffer() keeps returning the same value.
  if (!fbo_) glGenFramebuffers(1, &fbo_);
  if (!color_) glGenRenderbuffers(1, &color_);
  if (!depth_) glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A context first made current without a surface starts with an empty viewport, and a resize
  // does not change it either. The clear is needed because new renderbuffer storage has undefined
  // contents.
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Screen::SetWindowSize(width_, height_);
  Screen::SetNativeResolution({width_, height_});
  return ok;
}

void HeadlessContext::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  if (Current() == this) BuildFramebuffer();
}

}  // namespace eng
