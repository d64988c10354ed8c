#pragma once
// GL programs and GPU objects of one context (renderer internal). Made when a context
// first renders; when the current context changes the renderer makes a new one.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGpu.h"

namespace eng::render_detail {

// A linked program and the locations of its uniforms, looked up once by name.
struct Program {
  GLuint id = 0;
  mutable std::unordered_map<std::string, GLint> locs;
  GLint U(const char* name) const;
  bool Build(const char* name, const char* vs, const char* fs);
};

// The shader sources (ShaderSources.cpp).
extern const char* const kSurfaceVs;
extern const char* const kSurfaceFs;
extern const char* const kShadowFs;
extern const char* const kFullscreenVs;
extern const char* const kSkyFs;
extern const char* const kCompositeFs;
extern const char* const kSpriteVs;
extern const char* const kSpriteFs;
extern const char* const kProjectorFs;

inline constexpr int kMaxLights = 8;
// Texture units.
inline constexpr int kShadowCascades = 2;
inline constexpr int kUnitMain = 0, kUnitShadow = 1, kUnitLightmap = 2, kUnitLut = 3, kUnitLightGrid = 4,
                     kUnitLightData = 5;
// The point-light grid: cells per side and their size in metres (768 m across).
inline constexpr int kGridCells = 96;
inline constexpr float kGridCellSize = 8.0f;
inline constexpr int kGridSlots = 8;  // light indices per cell at most

// One interleaved vertex: position, normal, uv, colour, lightmap uv.
struct Vertex {
  float px, py, pz, nx, ny, nz, u, v, r, g, b, a, u2, v2;
};

// Fills `out` with the mesh's vertices in the interleaved layout (missing streams take
// their defaults: normal +y, uv 0, colour white).
void Interleave(const Mesh& m, std::vector<Vertex>& out);

// An offscreen colour + depth target (the 3D image of screen cameras, scratch copies).
// With samples > 0 drawing goes to multisampled buffers (drawFbo) and Resolve()
// copies them into the plain colour texture and depth buffer (fbo) that are read.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  int samples = 0;
  glm::ivec2 size{0, 0};
  void Ensure(glm::ivec2 s, bool withDepth, int samples = 0);
  void Release();
  GLuint drawFbo() const { return msFbo ? msFbo : fbo; }
  // Copies the multisampled pixels of the rectangle into fbo (nothing without samples).
  void Resolve(const glm::ivec4& rect);
};

class Device {
 public:
  explicit Device(uint64_t context);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool ok() const { return ok_; }
  uint64_t context() const { return context_; }

  // Makes or refreshes the mesh's buffers; nullptr for a mesh without triangles.
  MeshGpu* Upload(Mesh& m, bool dynamic = false);
  // Draws sub-mesh `sub` of an uploaded mesh with the bound program.
  int Draw(const MeshGpu& g, int sub);
  // Draws it once per matrix (the program's uInstanced must be 1).
  int DrawInstanced(const MeshGpu& g, int sub, const std::vector<Mat4>& models);
  // Streams raw triangles (particles) through a shared buffer and draws them.
  void DrawStream(const std::vector<Vertex>& v, const std::vector<uint32_t>& idx);
  // A triangle covering the viewport (for the fullscreen programs).
  void DrawFullscreen();
  void DrawQuad();  // four-vertex strip for the sprite program

  Program surface, shadow, sky, composite, sprite, projector;
  GLuint white = 0;  // 1x1 white texture
  GLuint glow = 0;   // soft round glow (flares, default particles)
  GLuint blob = 0;   // soft round dark blob (default projector)
  // The sun's shadow map: kShadowCascades square maps of shadowSize side by side in one
  // depth texture, the nearest cascade on the left.
  GLuint shadowFbo = 0, shadowTex = 0;
  GLuint lightGrid = 0, lightData = 0;  // float textures, nearest sampling
  int shadowSize = 0;
  Target scene, scratch;

  void EnsureShadowMap(int size);

 private:
  bool ok_ = false;
  uint64_t context_;
  GLuint emptyVao_ = 0;
  GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
  GLuint instanceVbo_ = 0;
};

}  // namespace eng::render_detail
