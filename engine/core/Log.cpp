#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <unordered_set>

namespace eng {

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("moto");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    if (const char* lvl = std::getenv("MOTO_LOG")) l->set_level(spdlog::level::from_str(lvl));
    return l;
  }();
  return *logger;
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
  Logger().warn("{}", message);
  return true;
}

void ResetLogOnce() {
  std::lock_guard lock(onceMutex);
  OnceKeys().clear();
}

}  // namespace eng
