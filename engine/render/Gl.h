#pragma once
// GL access for the renderer's own sources (never included by public headers).
#include <epoxy/gl.h>

#include <cstdint>

namespace eng::render_detail {

// Id of the GraphicsContext current on this thread, 0 when none.
uint64_t CurrentContextId();
// True when GL objects made in context `id` can be used (or deleted) now.
inline bool UsableIn(uint64_t id) { return id != 0 && id == CurrentContextId(); }

}  // namespace eng::render_detail
