/*
 * Formats each analytics event as a line of JSON and appends it to a file chosen once, at
 * construction. An event that can't be stored goes to the log, so callers see no failure. An empty
 * path means log only, and a flag keeps repeated write failures from repeating the warning.
 */
#include "engine/kits/JsonLinesAnalytics.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kFolder = "motogame";
constexpr const char* kFileName = "analytics.jsonl";

std::string UtcNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// The null test comes first because getenv returns null for an unset variable.
bool UsableDir(const char* v) { return v && *v && std::filesystem::path(v).is_absolute(); }

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics() {
  if (auto f = DefaultFile())
    file_ = *f;
  else
    LogWarn("analytics: no absolute XDG_DATA_HOME or HOME; events go to the log only");
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

// With a relative first value such as "data" and a home of "/home/user", the result is
// /home/user/.local/share/motogame/analytics.jsonl. Nothing is created here.
std::optional<std::filesystem::path> JsonLinesAnalytics::DefaultFile(const char* xdgDataHome, const char* home) {
  std::filesystem::path base;
  if (UsableDir(xdgDataHome))
    base = xdgDataHome;
  else if (UsableDir(home))
    base = std::filesystem::path(home) / ".local" / "share";
  else
    return std::nullopt;
  return base / kFolder / kFileName;
}

std::optional<std::filesystem::path> JsonLinesAnalytics::DefaultFile() {
  return DefaultFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string JsonLinesAnalytics::FormatLine(const std::string& name,
                                           const std::map<std::string, AnalyticsValue>& params,
                                           const std::string& time) {
  // Starts as an object so that an event without parameters is written with {} and not null.
  nlohmann::json p = nlohmann::json::object();
  for (const auto& [key, value] : params) {
    if (const double* d = std::get_if<double>(&value))
      p[key] = std::isfinite(*d) ? nlohmann::json(*d) : nlohmann::json(nullptr);  // JSON has no NaN
    else
      p[key] = std::get<std::string>(value);
  }
  const nlohmann::json line = {{"event", name}, {"params", std::move(p)}, {"time", time}};
  // Invalid UTF-8 in a name or value is replaced rather than refused; dump() never
  // writes a raw newline, so one event stays one line.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params) {
  const std::string line = FormatLine(name, params, UtcNow());
  if (!file_.empty()) {
    // An error creating the folder isn't examined: opening the file then fails, and that is
    // handled below.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    // The stream buffers its output, so a full disk may show only at the flush; the event counts
    // as stored only after it succeeds.
    if (out && out.flush()) {
      failed_ = false;
      return;
    }
    // Warns at the first failure of a run of failures; a successful write rearms the warning.
    if (!failed_) LogWarn("analytics: cannot append to {}; events go to the log", file_.string());
    failed_ = true;
  }
  LogInfo("analytics: {}", line);  // the event is kept in the log instead
}

}  // namespace eng
