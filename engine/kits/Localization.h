#pragma once
// The localization kit: translated texts by key, one table per language code, read
// from the resources under "Localization"; the current language; and localized text
// components that show their key's text and refresh when the language changes.
//
// A table is one JSON object of "key": "text" pairs, stored as "<code>.json" (the code
// being the language's name, "pt-br", "eng"...). Tables come from two places, searched
// in this order: tables registered in memory under a resource path
// (RegisterTable("Localization", "eng", json)), then the files in the kit's folder
// (`folder`: $MOTO_DATA_DIR/Localization when that variable is set, else the source
// tree's content/data/Localization). A missing folder, an unreadable or malformed
// table, or a non-text entry logs one line.
//
// A key missing from the current language's table shows the fallback language's
// text ("eng" by default), and failing that the key itself; each missing key logs one
// line the first time it is looked up.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng::loc {

class Localization final : public Extension {
 public:
  explicit Localization(World& w);

  // The kit of the current world (created on first use); it keeps its language across
  // scene changes.
  static Localization& Get();

  static std::string DefaultFolder();
  // Tables added in memory for a resource path; they win over files of the same code.
  static void RegisterTable(const std::string& resourcePath, const std::string& code, const std::string& json);
  static void ClearRegisteredTables();

  std::string folder = DefaultFolder();

  // Reads every table of `resourcePath` ("Localization" by default), replacing the
  // tables read before; returns the number of languages read. Shown texts refresh.
  int LoadTables(const std::string& resourcePath = "Localization");
  std::vector<std::string> languages() const;
  bool HasLanguage(const std::string& code) const { return tables_.count(code) > 0; }

  // The current language code ("" until one is set). Setting a code without a table is
  // allowed (its keys show as themselves, with one log line); localized texts refresh
  // when the code changes.
  const std::string& language() const { return language_; }
  void SetLanguage(const std::string& code);

  // The language of the device, as the locale service reports it ("pt", "en", "ru").
  std::string systemLanguage() const;

  // Where a key missing from the current language is looked up next.
  std::string fallbackLanguage = "eng";

  // The text of `key` in the current language, else in the fallback language, else
  // the key itself.
  std::string Get(const std::string& key) const;
  bool Has(const std::string& key) const;
  // The text of `key` in the table of `code` (the key itself when it has none), and
  // whether that table has it.
  std::string GetIn(const std::string& code, const std::string& key) const;
  bool HasIn(const std::string& code, const std::string& key) const;

  // Called after the language or the tables change.
  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);

 private:
  void Notify();
  void LogMissing(const std::string& code, const std::string& key) const;
  World& world_;
  std::map<std::string, std::map<std::string, std::string>> tables_;
  std::string language_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
};

// Shows the current language's text of `key` in the interface Text on the same object,
// when enabled and whenever the language or the tables change. With `language` set it
// always shows that language's text (a language's own name on its button); `suffix`
// follows the text as it is (the number of an item in a numbered list: " 2").
class LocalizedText : public Component {
 public:
  std::string key;
  std::string language;
  std::string suffix;

  void Refresh();
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};

}  // namespace eng::loc
