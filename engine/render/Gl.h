#pragma once
// GL access for the sources that draw with GL (the renderer's and the interface's canvas
// pass); never included by public headers.
#include <epoxy/gl.h>

#include <cstdint>

namespace eng::render_detail {

// Id of the GraphicsContext current on this thread, 0 when none.
uint64_t CurrentContextId();
// True when GL objects made in context `id` can be used (or deleted) now.
inline bool UsableIn(uint64_t id) { return id != 0 && id == CurrentContextId(); }

// Compiles and links a vertex and fragment shader into a program in the current context.
// Returns 0, with one log line naming `name` and the driver's message, when either
// shader does not compile or the program does not link; nothing is left behind then.
GLuint BuildProgram(const char* name, const char* vs, const char* fs);

}  // namespace eng::render_detail
