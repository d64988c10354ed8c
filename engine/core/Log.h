#pragma once
// Logging for engine and game. Thin layer over spdlog so that call sites stay short
// and "log once" sites (a missing reference in a per-frame callback) do not flood.
#include <spdlog/spdlog.h>
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

namespace eng {

spdlog::logger& Logger();

template <class... A> void LogInfo(spdlog::format_string_t<A...> f, A&&... a) { Logger().info(f, std::forward<A>(a)...); }
template <class... A> void LogWarn(spdlog::format_string_t<A...> f, A&&... a) { Logger().warn(f, std::forward<A>(a)...); }
template <class... A> void LogError(spdlog::format_string_t<A...> f, A&&... a) { Logger().error(f, std::forward<A>(a)...); }
template <class... A> void LogDebug(spdlog::format_string_t<A...> f, A&&... a) { Logger().debug(f, std::forward<A>(a)...); }

// Logs `message` at warning level the first time `key` is seen; later calls with the
// same key are dropped. Returns true when it logged.
bool LogOnce(const std::string& key, const std::string& message);

// Text that came from outside (a file, a setting, a caller) made safe for one log
// line: control characters, DEL, the C1 controls, the invisible direction and format
// marks (which would reorder the rest of the line on screen) and malformed UTF-8 are
// written as escapes (\n, \x00, \u{202e}), a backslash as \\; past `maxBytes` bytes
// of the input the rest is left out and the line says how long the whole was.
std::string EscapeForLog(std::string_view text, size_t maxBytes = 160);

// A type's name as written in the source ("eng::GameObject"), for log lines.
std::string TypeName(const std::type_info& type);

// Forget the keys seen by LogOnce (tests use it between cases).
void ResetLogOnce();

}  // namespace eng
