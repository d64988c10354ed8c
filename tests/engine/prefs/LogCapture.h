#pragma once
// Collects what the engine logger writes while it lives, one message per entry
// (level and text only), so a test can check a log line.
#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testlog {

struct Line {
  spdlog::level::level_enum level;
  std::string text;
};

class Sink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<Line> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& m) override {
    lines.push_back({m.level, std::string(m.payload.data(), m.payload.size())});
  }
  void flush_() override {}
};

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<Sink>()) { eng::Logger().sinks().push_back(sink_); }
  ~LogCapture() {
    auto& sinks = eng::Logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return sink_->lines; }
  // Lines at error level or above.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& l : sink_->lines)
      if (l.level >= spdlog::level::err) out.push_back(l.text);
    return out;
  }
  void clear() { sink_->lines.clear(); }

 private:
  std::shared_ptr<Sink> sink_;
};

}  // namespace testlog
