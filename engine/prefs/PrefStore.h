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
  // Opens (or creates) the file. A damaged file is checked before anything writes to
  // it, logged, moved aside untouched with its log file under a new name (never
  // deleted) and replaced by a new store holding every row that could still be read
  // from it. A file that can be read but not written where it lies (read-only, another
  // user's, a full disk or a file-size limit) is read from, and no files are left
  // beside it. Another
  // program's database (tables, but no preferences) is refused and left as it is:
  // `*foreign` is then set. Returns false when no file store could be opened; the
  // store then lives in memory for this run. Also makes a write beyond the file-size
  // limit fail like any other failed write instead of ending the process.
  static bool Open(const std::string& path, bool* foreign = nullptr);
  static void OpenInMemory();
  // Closing the last connection folds SQLite's log files into the main file and
  // removes them, so after a clean exit the .sqlite file alone holds every setting.
  // Changes still waiting for another process's lock are written first, waiting a
  // moment for it.
  static void Close();
  // Writes the changes that wait because another process held the file's lock, when it
  // is free now; never waits. Returns true when no change waits any more.
  static bool RetryWaitingWrites();
  static bool isOpen();
  // The file in use; empty while closed or in memory.
  static const std::string& path();

  // The command-line value when given, else $MOTO_PREFS, else
  // $XDG_DATA_HOME/motogame/prefs.sqlite (XDG_DATA_HOME defaults to ~/.local/share;
  // relative values of either are ignored).
  static std::string ResolvePath(const std::string& commandLine);

  // Setters return false (and log, once per reason) when the write failed: the file
  // keeps what it held, and the new value is held in memory, read back by the getters,
  // until the store is closed (the end of the run). A write never waits for another
  // process holding the file's lock: the value then waits in memory (read back the
  // same way) and is written at a later write, RetryWaitingWrites or Close.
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
