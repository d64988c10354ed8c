#pragma once
// The key-value preference store: 32-bit integers, 32-bit floats (bit-exact) and
// strings under UTF-8 text keys, in one SQLite file (WAL). Write-through: every set is
// committed before it returns, so a game killed right after a set has lost nothing.
// One store is open per process; the static facade reaches it.
#include <cstdint>
#include <string>

namespace eng {

class PrefStore {
 public:
  // Opens (or creates) the file. A file that cannot be read as a store is logged,
  // moved aside under a new name (never deleted) and replaced by an empty store.
  // Returns false only when no file store could be opened at all; the store then
  // lives in memory for this run.
  static bool Open(const std::string& path);
  static void OpenInMemory();
  static void Close();
  static bool isOpen();
  // The file in use; empty while closed or in memory.
  static const std::string& path();

  // The command-line value when given, else $MOTO_PREFS, else
  // $XDG_DATA_HOME/motogame/prefs.sqlite (XDG_DATA_HOME defaults to ~/.local/share).
  static std::string ResolvePath(const std::string& commandLine);

  // Setters return false (and log) when the write failed; the stored value is then
  // whatever it was before.
  static bool SetInt(const std::string& key, int32_t value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);
  // A key that is absent, or holds another type than the one read, gives the default.
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
};

}  // namespace eng
