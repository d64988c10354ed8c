#pragma once
// The desktop analytics sink: every event becomes one JSON object on its own line,
// appended to a file in the user's data folder ($XDG_DATA_HOME/motogame/analytics.jsonl,
// or ~/.local/share/motogame/analytics.jsonl). A line looks like
//   {"event":"custom_progress_event","params":{"percent":100.0},"time":"2024-05-01T12:00:00Z"}
// The file is opened for each event, so several runs may append to it in turn and a
// crash loses nothing already logged.
#include <filesystem>
#include <optional>

#include "engine/core/Services.h"

namespace eng {

class JsonLinesAnalytics final : public AnalyticsService {
 public:
  // Writes to the default file of the user's data folder (nothing is written, with one
  // log line, when neither XDG_DATA_HOME nor HOME gives one).
  JsonLinesAnalytics();
  explicit JsonLinesAnalytics(std::filesystem::path file);

  void LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params) override;

  // Empty when there is nowhere to write.
  const std::filesystem::path& file() const { return file_; }

  // The file under a data folder taken from these environment values. A relative or
  // empty XDG_DATA_HOME is ignored (only absolute ones are valid); then HOME must be
  // absolute. nullopt when neither serves.
  static std::optional<std::filesystem::path> DefaultFile(const char* xdgDataHome, const char* home);
  // The same, from the process environment.
  static std::optional<std::filesystem::path> DefaultFile();

  // The line written for one event, without the newline (`time` as given).
  static std::string FormatLine(const std::string& name, const std::map<std::string, AnalyticsValue>& params,
                                const std::string& time);

 private:
  std::filesystem::path file_;
  bool failed_ = false;  // one log line per sink for write failures
};

}  // namespace eng
