#include "app/PrefsSession.h"

#include <cstdlib>

#include "engine/prefs/PrefStore.h"

namespace app {
namespace {

void CloseAtExit() { eng::PrefStore::Close(); }

}  // namespace

PrefsSession::PrefsSession(const std::string& path, bool* foreign) {
  // Registered once, before the store opens: the handlers run at exit() (a second
  // close after the session's own is a no-op).
  static const bool registered = std::atexit(CloseAtExit) == 0;
  (void)registered;
  eng::PrefStore::Open(path, foreign);
}

PrefsSession::~PrefsSession() { eng::PrefStore::Close(); }

}  // namespace app
