#include "engine/core/Log.h"

#include <cxxabi.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <memory>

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

std::string TypeName(const std::type_info& type) {
  int status = 0;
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
  Logger().warn("{}", message);
  return true;
}

void ResetLogOnce() {
  std::lock_guard lock(onceMutex);
  OnceKeys().clear();
}

}  // namespace eng
