#pragma once
// The preference store's life in the executable: opened by the run, closed on every way
// out of it, the ones that never return to it included (exit() from a library's error
// handler: Xlib ends the process that way when the window or the display connection is
// destroyed from outside, in the middle of an SDL call). Closing folds SQLite's log
// files back into the store file.
#include <string>

namespace app {

class PrefsSession {
 public:
  // Opens the store at `path`; `*foreign` as eng::PrefStore::Open.
  PrefsSession(const std::string& path, bool* foreign);
  ~PrefsSession();
  PrefsSession(const PrefsSession&) = delete;
  PrefsSession& operator=(const PrefsSession&) = delete;
};

}  // namespace app
