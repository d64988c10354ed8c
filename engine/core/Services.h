#pragma once
// What reaches outside the game sits behind these small interfaces, each with a
// desktop implementation and a recording double for tests.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using AnalyticsValue = std::variant<double, std::string>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params) = 0;
};

// Opens web addresses and other applications.
class LinkService {
 public:
  virtual ~LinkService() = default;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual bool IsAppInstalled(const std::string& appId) = 0;
};

class LocaleService {
 public:
  virtual ~LocaleService() = default;
  // The system language as a lower-case code ("pt", "en", "ru"), "en" when unknown.
  virtual std::string SystemLanguage() = 0;
};

class QuitService {
 public:
  virtual ~QuitService() = default;
  virtual void Quit() = 0;
  virtual bool quitRequested() const = 0;
};

// --- Desktop implementations ------------------------------------------------------
class LogAnalytics final : public AnalyticsService {
 public:
  void LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params) override;
};

// Opens http(s) addresses with xdg-open, started without a shell. Other schemes, an
// address without a host, and one holding spaces, control characters, malformed
// UTF-8 or invisible direction and format marks are refused with a log line that
// shows the address escaped and cut short.
class DesktopLinks final : public LinkService {
 public:
  void OpenUrl(const std::string& url) override;
  bool IsAppInstalled(const std::string&) override { return false; }
  static bool IsSafeUrl(const std::string& url);
};

class EnvLocale final : public LocaleService {
 public:
  std::string SystemLanguage() override;
  // "pt_BR.UTF-8" -> "pt"; "" or "C" or "POSIX" -> "en".
  static std::string FromLocaleName(const std::string& name);
};

class FlagQuit final : public QuitService {
 public:
  void Quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }

 private:
  bool quit_ = false;
};

// --- Recording doubles --------------------------------------------------------------
class RecordingAnalytics final : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::map<std::string, AnalyticsValue> params;
  };
  void LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params) override {
    events.push_back({name, params});
  }
  std::vector<Event> events;
};

class RecordingLinks final : public LinkService {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  bool IsAppInstalled(const std::string& appId) override {
    for (auto& a : installed)
      if (a == appId) return true;
    return false;
  }
  std::vector<std::string> opened;
  std::vector<std::string> installed;
};

class FixedLocale final : public LocaleService {
 public:
  explicit FixedLocale(std::string code) : code_(std::move(code)) {}
  std::string SystemLanguage() override { return code_; }

 private:
  std::string code_;
};

struct Services {
  Services();
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<LinkService> links;
  std::unique_ptr<LocaleService> locale;
  std::unique_ptr<QuitService> quit;
};

}  // namespace eng
