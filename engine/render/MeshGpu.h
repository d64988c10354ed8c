#pragma once
// GPU buffers of a mesh (renderer internal). Deleted in the context that made them;
// when that context is gone the driver has freed them already.
#include <cstdint>
#include <vector>

namespace eng::render_detail {

struct MeshGpu {
  ~MeshGpu();
  uint64_t context = 0;
  uint64_t version = 0;
  unsigned vao = 0, vbo = 0, ibo = 0;
  // Sub-mesh i: indices [first, first + count) of the index buffer.
  struct Range {
    uint32_t first = 0, count = 0;
  };
  std::vector<Range> ranges;
  bool dynamic = false;  // refilled often (skinned results)
};

}  // namespace eng::render_detail
