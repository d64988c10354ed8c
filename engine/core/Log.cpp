/*
 * Sets up the one logger behind the Log helpers and prepares text for it. LogOnce remembers seen
 * keys in a mutex-guarded set until ResetLogOnce clears it. EscapeForLog walks its input one UTF-8
 * character at a time and copies or escapes each, while TypeName turns a mangled type name into a
 * readable one.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <mutex>
#include <unordered_set>

#include "engine/core/Utf8.h"

namespace eng {

spdlog::logger& Logger() {
  // Runs once, at the first call, so later changes to MOTO_LOG have no effect; spdlog would also
  // refuse a second logger of the same name.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("moto");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    if (const char* lvl = std::getenv("MOTO_LOG")) l->set_level(spdlog::level::from_str(lvl));
    return l;
  }();
  return *logger;
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

namespace {
std::mutex onceMutex;
std::unordered_set<std::string>& OnceKeys() {
  static std::unordered_set<std::string> keys;
  return keys;
}
}  // namespace

bool LogOnce(const std::string& key, const std::string& message) {
  {
    std::lock_guard lock(onceMutex);
    if (!OnceKeys().insert(key).second) return false;
  }
  // Logged outside the lock, so slow output does not hold up other callers' key checks.
  Logger().warn("{}", message);
  return true;
}

std::string EscapeForLog(std::string_view text, size_t maxBytes) {
  std::string out;
  const size_t shown = std::min(text.size(), maxBytes);
  out.reserve(shown + 16);
  char buf[16];
  size_t i = 0;
  while (i < shown) {
    char32_t cp = 0;
    // Decoding sees the whole text, not just the shown part, so a character cut by the limit is
    // not taken for a malformed byte: "abcé" with maxBytes 4 gives "abc... (5 bytes in all)".
    const size_t len = DecodeUtf8At(text, i, cp);
    if (len == 0) {  // a byte that is not part of a well-formed character
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
      out += buf;
      ++i;
      continue;
    }
    if (i + len > shown) break;  // a character cut by the limit is left out whole
    if (cp == '\\') {
      out += "\\\\";
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp < 0x20 || cp == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(cp));
      out += buf;
    } else if ((cp >= 0x80 && cp <= 0x9F) || IsInvisibleFormatChar(cp)) {
      std::snprintf(buf, sizeof buf, "\\u{%04x}", static_cast<unsigned>(cp));
      out += buf;
    } else {
      out.append(text.substr(i, len));
    }
    i += len;
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
  return out;
}

void ResetLogOnce() {
  std::lock_guard lock(onceMutex);
  OnceKeys().clear();
}

}  // namespace eng
