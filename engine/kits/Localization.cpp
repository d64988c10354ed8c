// Localization kit.
#include "engine/kits/Localization.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace eng::loc {

namespace {
namespace fs = std::filesystem;

// Resource path -> language code -> JSON text.
std::map<std::string, std::map<std::string, std::string>>& Registered() {
  // Created on first use, so a table can be registered during static initialization. It is shared
  // by every world in the process.
  static std::map<std::string, std::map<std::string, std::string>> r;
  return r;
}

std::string DataDir() {
  // A variable that is set but empty counts as unset. The last resort, a relative path, depends on
  // the working directory.
  if (const char* d = std::getenv("MOTO_DATA_DIR"); d && *d) return d;
#ifdef MOTO_CONTENT_DATA_DIR
  return MOTO_CONTENT_DATA_DIR;
#else
  return "content/data";
#endif
}

// A resource path names a folder below the data folder: relative, without "..".
bool SafeResourcePath(const std::string& p) {
  // A backslash is refused outright because it separates folders on some platforms. "ui/../x"
  // fails on its middle part, while "a..b" passes, since only a whole part equal to ".." is
  // refused.
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) return false;
  for (const auto& part : fs::path(p))
    if (part == "..") return false;
  return true;
}

// Parses one table; false (with a log line) when it is not a JSON object.
bool ParseTable(const std::string& where, const std::string& json, std::map<std::string, std::string>& out) {
  // Exceptions are turned off, so malformed text yields a discarded value, which the next test
  // catches.
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LogWarn("localization: table {} is not a JSON object of texts; skipped", where);
    return false;
  }
  // An entry that isn't a text costs only itself; the rest of the table is kept.
  for (const auto& [k, v] : j.items()) {
    if (v.is_string())
      out[k] = v.get<std::string>();
    else
      LogOnce("loc-entry:" + where + k, "localization: entry '" + k + "' of " + where + " is not a text; skipped");
  }
  return true;
}
}  // namespace

Localization::Localization(World& w) : world_(w) {}

// Needs a current world: the pointer is used without a check.
Localization& Localization::Get() { return World::Current()->Ext<Localization>(); }

std::string Localization::DefaultFolder() { return (fs::path(DataDir()) / "Localization").string(); }

void Localization::RegisterTable(const std::string& resourcePath, const std::string& code, const std::string& json) {
  // Replaces an earlier table for the same path and code. Texts on show don't change until
  // LoadTables is called again for that path.
  Registered()[resourcePath][code] = json;
}

void Localization::ClearRegisteredTables() { Registered().clear(); }

// Replaces all loaded tables with those of one resource path, files first and registered ones
// after, and returns the number of languages. Every exit notifies the listeners, so texts are
// refreshed even when nothing was read.
int Localization::LoadTables(const std::string& resourcePath) {
  // Cleared before the path is checked, so a refused path leaves no tables and Get returns the
  // keys themselves.
  tables_.clear();
  if (!SafeResourcePath(resourcePath)) {
    LogWarn("localization: resource path '{}' is not a folder name below the data folder; nothing read", resourcePath);
    Notify();
    return 0;
  }
  // The path "Localization" is special: it reads the configurable `folder`, while other paths lie
  // below the data folder.
  const fs::path dir = resourcePath == "Localization" ? fs::path(folder) : fs::path(DataDir()) / resourcePath;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) {
    // Iterated with error codes throughout: an entry that cannot be examined, or a
    // folder that fails while being listed, is logged and the tables read so far kept.
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      const fs::directory_entry& entry = *it;
      if (entry.path().extension() != ".json") continue;
      // The file name is the language code: fr.json holds "fr".
      const std::string code = entry.path().stem().string();
      std::string text;
      // ReadDataFile returns the reason for a failure, empty on success. One unreadable file
      // doesn't stop the others.
      if (const std::string why = ReadDataFile(entry.path().string(), text); !why.empty()) {
        LogWarn("localization: {} was skipped: {}", EscapeForLog(entry.path().string()), why);
        continue;
      }
      std::map<std::string, std::string> table;
      if (ParseTable(entry.path().string(), text, table)) tables_[code] = std::move(table);
    }
    if (ec) LogWarn("localization: listing {} failed ({}); the tables read so far are kept", dir.string(), ec.message());
  } else if (!Registered().count(resourcePath)) {
    LogWarn("localization: no tables under '{}' (folder {} is missing)", resourcePath, dir.string());
  }
  // Tables registered in memory win over files of the same language.
  if (auto it = Registered().find(resourcePath); it != Registered().end())
    for (const auto& [code, json] : it->second) {
      // The whole table is replaced, not merged key by key: keys found only in the file of that
      // language are lost. If the registered JSON doesn't parse, the file's table stays.
      std::map<std::string, std::string> table;
      if (ParseTable(resourcePath + "/" + code, json, table)) tables_[code] = std::move(table);
    }
  Notify();
  return static_cast<int>(tables_.size());
}

std::vector<std::string> Localization::languages() const {
  std::vector<std::string> out;
  for (const auto& [code, t] : tables_) out.push_back(code);
  return out;
}

void Localization::SetLanguage(const std::string& code) {
  // Setting the same language again does nothing, so listeners hear only of real changes.
  if (code == language_) return;
  language_ = code;
  // No warning before any table is loaded, so the language may be chosen first. The code is kept
  // even without a table, and a later load can supply one.
  if (!tables_.empty() && !HasLanguage(code))
    LogWarn("localization: no table for language '{}'; its texts fall back to '{}'", code, fallbackLanguage);
  Notify();
}

std::string Localization::systemLanguage() const {
  return world_.services.locale ? world_.services.locale->SystemLanguage() : "en";
}

// Tries the current language, then the fallback, then returns the key. With "de" current, "en" as
// fallback and "play" only in the English table, the English text comes back and the gap is logged
// once.
std::string Localization::Get(const std::string& key) const {
  for (const std::string* code : {&language_, &fallbackLanguage}) {
    auto t = tables_.find(*code);
    if (t == tables_.end()) continue;
    auto e = t->second.find(key);
    if (e == t->second.end()) continue;
    // A language whose table lacks the key shows the fallback's text; said once per key.
    if (code != &language_ && HasLanguage(language_))
      LogOnce("loc-missing:" + language_ + ":" + key,
              "localization: the '" + EscapeForLog(language_) + "' table has no key '" + EscapeForLog(key) +
                  "'; it shows the '" + EscapeForLog(fallbackLanguage) + "' text");
    return e->second;
  }
  // The empty code tells LogMissing that no single table is to blame.
  LogMissing("", key);
  return key;
}

void Localization::LogMissing(const std::string& code, const std::string& key) const {
  // With no table at all, loading already said so once.
  if (tables_.empty() || key.empty()) return;
  const std::string where = code.empty() ? "no table has the" : "the '" + EscapeForLog(code) + "' table has no";
  LogOnce("loc-missing:" + code + ":" + key,
          "localization: " + where + " key '" + EscapeForLog(key) + "'; it shows as itself");
}

// Asks the current language only, so it can be false for a key that Get still answers from the
// fallback.
bool Localization::Has(const std::string& key) const {
  auto t = tables_.find(language_);
  return t != tables_.end() && t->second.count(key) > 0;
}

// Stays with the given language: a key missing there returns itself, even if the fallback language
// has it.
std::string Localization::GetIn(const std::string& code, const std::string& key) const {
  auto t = tables_.find(code);
  if (t != tables_.end())
    if (auto e = t->second.find(key); e != t->second.end()) return e->second;
  LogMissing(code, key);
  return key;
}

bool Localization::HasIn(const std::string& code, const std::string& key) const {
  auto t = tables_.find(code);
  return t != tables_.end() && t->second.count(key) > 0;
}

int Localization::AddListener(std::function<void()> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  // The id stored with the listener is the one returned; the counter moves on afterwards and isn't
  // reset here, so removing a listener doesn't free its id for reuse.
  return nextListener_++;
}

void Localization::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Localization::Notify() {
  // Because the copy is what runs, a listener removed by another during this round is still called
  // once; its callback must cope with that, as the one in LocalizedText does.
  const auto list = listeners_;  // a listener may remove itself
  for (const auto& [id, fn] : list) {
    // One listener's exception doesn't keep the remaining texts from being refreshed.
    try {
      fn();
    } catch (const std::exception& e) {
      LogOnce(std::string("loc-listener:") + e.what(), std::string("localization: a text refresh failed: ") + e.what());
    }
  }
}

void LocalizedText::Refresh() {
  if (auto* t = gameObject().GetComponent<ui::Text>()) {
    const Localization& kit = world().Ext<Localization>();
    // An empty `language` follows the current one with its fallback; a set one pins the text to
    // that language. The suffix is added untranslated: "Speed" with ":" shows "Speed:".
    t->text = (language.empty() ? kit.Get(key) : kit.GetIn(language, key)) + suffix;
  }
}

void LocalizedText::OnEnable() {
  auto& kit = world().Ext<Localization>();
  // A listener id of 0 means not subscribed, which keeps a second enable from registering twice.
  if (!listener_) {
    // The callback holds a Ref instead of `this`, so it can find out that the component is gone
    // and do nothing.
    const Ref<LocalizedText> me(this);
    listener_ = kit.AddListener([me] {
      if (LocalizedText* l = me.get(); l && l->isActiveAndEnabled()) l->Refresh();
    });
  }
  // Changes made while the component was disabled were not heard, so the text is brought up to
  // date here.
  Refresh();
}

void LocalizedText::OnDisable() {
  // The kit is looked up without being required, since a world may have none when the component is
  // disabled.
  if (auto* kit = world().FindExt<Localization>(); kit && listener_) kit->RemoveListener(listener_);
  // Reset so that the next OnEnable subscribes again.
  listener_ = 0;
}

}  // namespace eng::loc
