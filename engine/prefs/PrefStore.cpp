#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/UserDirs.h"
#include "engine/prefs/PageSalvage.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// What the "type" column holds, so that a key written as one kind and read as
// another gives the reader's default. Floats are stored as their 32-bit pattern in
// an INTEGER column, which keeps NaN payloads, -0.0 and denormals exactly.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " \"key\" TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kPutSql =
    "INSERT INTO prefs (\"key\", type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (\"key\") DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kGetSql = "SELECT type, value FROM prefs WHERE \"key\" = ?1";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE \"key\" = ?1";

// How long opening the store and reading it wait for another process holding the file's
// lock (ms). A write in the frame never waits: what it could not write waits in memory
// and is written later (see Unsaved below). Closing the store waits this long for them.
constexpr int kBusyTimeoutMs = 1000;

struct Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;

  void Close() {
    sqlite3_finalize(put);
    sqlite3_finalize(get);
    sqlite3_finalize(has);
    put = get = has = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
};

// The one store of the process. Only the main thread uses preferences, but the
// lock makes an accidental call from another thread harmless.
std::mutex mutex;
Connection conn;
std::string openPath;  // empty while closed or in memory

// Values not in the file, which every read sees first. Either a write failed (a full
// disk, a file-size limit, a read-only file): the run goes on with what the player chose,
// and the log said it will not outlive the run. Or the file was locked by another
// process: the value waits and is written once the lock is free (at a later write, at
// RetryWaitingWrites, at the latest when the store closes). A later write of the key
// that succeeds takes its place. Emptied with the store.
struct Unsaved {
  Kind kind;
  std::variant<int64_t, std::string> value;  // an int, a float's bit pattern, or a string
  bool waiting = false;                       // for a lock, so worth writing again
};
std::unordered_map<std::string, Unsaved> unsaved;
// Reasons of failed writes already logged for the open store: a full disk fails every
// write after the first, and a colour picker writes on every drag.
std::set<std::string> writeFailuresLogged;
size_t waitingCount = 0;      // entries of `unsaved` that wait for a lock
bool lockWaitLogged = false;  // since the last time every waiting value was written

// Forgets the values held after failed writes, with the store they did not reach.
void ForgetUnsaved() {
  unsaved.clear();
  writeFailuresLogged.clear();
  waitingCount = 0;
  lockWaitLogged = false;
}

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds the lock a write needs.
bool IsLocked(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The file can be read but not written where it lies: a read-only file or folder, or a
// full disk or file-size limit that leaves no room for the log and index files SQLite
// keeps beside a WAL store.
bool CannotWriteHere(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
         primary == SQLITE_FULL;
}

// Until a store is known to be sound, closing it must leave its files as they were
// found: SQLite would otherwise fold the log file into the main file on the last close.
void CheckpointOnClose(sqlite3* db, bool on) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

// Runs one statement to its end. `first` receives the first column of the first row.
int Exec(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool gotFirst = false;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (first && !gotFirst) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      *first = t ? reinterpret_cast<const char*>(t) : "";
      gotFirst = true;
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// kCannotWrite: the file must be opened again only to be read (CannotWriteHere).
enum class OpenOutcome { kOk, kDamaged, kForeign, kFailed, kCannotWrite };

// `failRc`, when given, receives the result code behind kCannotWrite.
OpenOutcome Prepare(Connection& c, bool readOnly, std::string& why, int* failRc = nullptr) {
  if (!readOnly) {
    const int rc = Exec(c.db, kSchema);
    if (rc != SQLITE_OK) {
      why = sqlite3_errmsg(c.db);
      if (failRc) *failRc = rc;
      if (IsDamage(rc)) return OpenOutcome::kDamaged;
      return CannotWriteHere(rc) ? OpenOutcome::kCannotWrite : OpenOutcome::kFailed;
    }
  }
  const std::pair<const char*, sqlite3_stmt**> statements[] = {{kPutSql, &c.put}, {kGetSql, &c.get}, {kHasSql, &c.has}};
  for (const auto& [sql, stmt] : statements) {
    const int rc = sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc == SQLITE_OK) continue;
    why = sqlite3_errmsg(c.db);
    // A readable database whose "prefs" table has another shape is an old or broken
    // store: as unusable as a damaged one. Read-only, it cannot be replaced.
    if (IsDamage(rc) || !readOnly) return OpenOutcome::kDamaged;
    return OpenOutcome::kFailed;
  }
  return OpenOutcome::kOk;
}

// A database that holds tables but no "prefs" table belongs to some other program.
bool IsForeign(sqlite3* db) {
  std::string tables, prefs;
  Exec(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
       &tables);
  Exec(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &prefs);
  return tables != "0" && prefs == "0";
}

bool FolderWritable(const std::string& path) {
  std::string parent = fs::path(path).parent_path().string();
  if (parent.empty()) parent = ".";
  return access(parent.c_str(), W_OK) == 0;
}

// Which of the files SQLite keeps beside a store were there before this run opened it.
struct SideFiles {
  bool wal = false;
  bool shm = false;
};

SideFiles SideFilesOf(const std::string& path) {
  std::error_code ec;
  return {fs::exists(path + "-wal", ec), fs::exists(path + "-shm", ec)};
}

// Removes the log and index files that a failed attempt to open `path` made beside it,
// when they hold nothing: a store that could only be read leaves no litter, in another
// user's folder least of all. Files that were there before are never touched.
void RemoveSideFilesMade(const std::string& path, SideFiles before) {
  std::error_code ec;
  const std::string wal = path + "-wal";
  if (!before.wal && fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) == 0 && !ec) fs::remove(wal, ec);
  // The index only describes the log, and is made again from it by the next reader.
  const std::string shm = path + "-shm";
  if (!before.shm && fs::is_regular_file(shm, ec)) fs::remove(shm, ec);
}

// Opens `path` only to read it. With `throughLog` the log file beside it is read too
// (it holds the latest commits of a run that did not close the store); without, the
// file is opened immutable: the main file alone, leaving no new files beside it (a WAL
// store cannot otherwise be read where no index file can be made). Returns nullptr when
// it cannot be opened.
sqlite3* OpenReadOnly(const std::string& path, bool throughLog) {
  std::string uri = "file:";
  for (char ch : path) {
    if (ch == '%' || ch == '?' || ch == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(ch));
      uri += hex;
    } else {
      uri += ch;
    }
  }
  uri += throughLog ? "?mode=ro" : "?immutable=1";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  CheckpointOnClose(db, false);
  sqlite3_extended_result_codes(db, 1);
  return db;
}

bool QuickCheckPasses(sqlite3* db) {
  std::string check;
  return Exec(db, "PRAGMA quick_check", &check) == SQLITE_OK && check == "ok";
}

// Everything before the first write only reads, and until the file is known to be
// sound its connection never folds the log into it: a damaged or foreign file is still
// exactly as it was found, log file included, when it is moved aside or refused.
// `readOnly` opens the file only to read it (after kCannotWrite); `before` says which of
// SQLite's files were beside it. `note` receives a warning to log once the store opened.
// `failRc` receives the result code behind kCannotWrite.
OpenOutcome TryOpen(const std::string& path, Connection& c, std::string& why, std::string& note, int& failRc,
                    bool readOnly, SideFiles before) {
  int rc = SQLITE_OK;
  if (readOnly) {
    // Through the log where that can be read; the main file alone otherwise.
    if (before.wal) {
      c.db = OpenReadOnly(path, true);
      if (c.db && Exec(c.db, "SELECT count(*) FROM sqlite_schema") != SQLITE_OK) c.Close();
    }
    if (!c.db) c.db = OpenReadOnly(path, false);
    if (!c.db) {
      why = "it cannot be opened even to be read";
      return OpenOutcome::kFailed;
    }
  } else {
    rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      why = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
      c.Close();
      return OpenOutcome::kFailed;
    }
    CheckpointOnClose(c.db, false);
    sqlite3_extended_result_codes(c.db, 1);
  }
  sqlite3_busy_timeout(c.db, kBusyTimeoutMs);

  // SQLite reads the file lazily: this is the first read, and where a file that is
  // not a database at all shows up.
  rc = Exec(c.db, "SELECT count(*) FROM sqlite_schema");
  if (!readOnly && rc != SQLITE_OK && !IsDamage(rc) && CannotWriteHere(rc)) {
    // A WAL store in a folder that refuses the files SQLite keeps beside it, or on a
    // disk with no room for them: the settings are still read, from the file alone.
    why = sqlite3_errmsg(c.db);
    failRc = rc;
    return OpenOutcome::kCannotWrite;
  }
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(c.db);
    return IsDamage(rc) ? OpenOutcome::kDamaged : OpenOutcome::kFailed;
  }
  // A file this user may not write (another user's store): read it without making a
  // log and an index beside it, unless a log is there already to be read.
  if (!readOnly && sqlite3_db_readonly(c.db, "main") == 1 && !before.wal) {
    why = "the file is read-only";
    failRc = SQLITE_READONLY;
    return OpenOutcome::kCannotWrite;
  }
  // A truncated or overwritten file often passes the header checks above; the
  // structural check walks every page (the file is small).
  std::string check;
  rc = Exec(c.db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK || check != "ok") {
    why = rc != SQLITE_OK ? sqlite3_errmsg(c.db) : check;
    std::replace(why.begin(), why.end(), '\n', ' ');
    return (rc == SQLITE_OK || IsDamage(rc)) ? OpenOutcome::kDamaged : OpenOutcome::kFailed;
  }
  if (IsForeign(c.db)) {
    why = "it holds other tables and no preferences";
    return OpenOutcome::kForeign;
  }
  // A "prefs" table of another shape (an old or broken store) is found before anything
  // is written.
  std::string prefsTables;
  Exec(c.db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &prefsTables);
  if (prefsTables != "0") {
    rc = Exec(c.db, "SELECT \"key\", type, value FROM prefs LIMIT 0");
    if (rc != SQLITE_OK) {
      why = sqlite3_errmsg(c.db);
      return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenOutcome::kDamaged : OpenOutcome::kFailed;
    }
  }
  readOnly = readOnly || sqlite3_db_readonly(c.db, "main") == 1;
  if (!readOnly) {
    // WAL with synchronous=NORMAL: a commit is in the log file when it returns, so a
    // killed process loses nothing (only a power cut may lose the last commits).
    std::string mode;
    rc = Exec(c.db, "PRAGMA journal_mode=WAL", &mode);
    if (IsDamage(rc)) {
      why = sqlite3_errmsg(c.db);
      return OpenOutcome::kDamaged;
    }
    if (CannotWriteHere(rc)) {
      why = sqlite3_errmsg(c.db);
      failRc = rc;
      return OpenOutcome::kCannotWrite;
    }
    if (rc != SQLITE_OK || mode != "wal") {
      const std::string reason = rc != SQLITE_OK ? sqlite3_errmsg(c.db) : "the journal mode stayed '" + mode + "'";
      note = "prefs: '" + path + "' could not switch to WAL mode (" + reason + "); settings are still saved";
    }
    Exec(c.db, "PRAGMA synchronous=NORMAL");
  }
  const OpenOutcome o = Prepare(c, readOnly, why, &failRc);
  if (o == OpenOutcome::kOk && !readOnly) CheckpointOnClose(c.db, true);
  return o;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames the damaged file (and the log files SQLite keeps beside it, which belong
// to it and must not be replayed into the fresh store) to a name not yet taken.
// Returns the new name, or empty when the file could not be moved.
std::string MoveAside(const std::string& path) {
  const std::string base = path + ".corrupt-" + Timestamp();
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec) || fs::exists(aside + "-shm", ec); ++n)
    aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    LogError("prefs: could not move '{}' aside: {}", path, ec.message());
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    if (!fs::exists(side, ec)) continue;
    fs::rename(side, aside + suffix, ec);
    if (ec) LogError("prefs: could not move '{}' aside: {}", side, ec.message());
  }
  return aside;
}

// The largest damaged file whose pages are read one by one (a store is a few dozen KiB).
constexpr uintmax_t kMaxSalvageBytes = 64u << 20;

std::string ReadFileBytes(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return {};
  std::string bytes(static_cast<size_t>(std::min(size, kMaxSalvageBytes)), '\0');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  return bytes;
}

// Copies the rows of `from`'s prefs table that fit a kind through `insert`. A damaged
// page ends a scan, so the table is read from both ends. Returns the rows added.
int CopyRows(sqlite3* from, sqlite3* to, sqlite3_stmt* insert) {
  int kept = 0;
  for (const char* sql : {"SELECT \"key\", type, value FROM prefs ORDER BY \"key\"",
                          "SELECT \"key\", type, value FROM prefs ORDER BY \"key\" DESC"}) {
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_prepare_v2(from, sql, -1, &scan, nullptr) != SQLITE_OK) break;  // no readable table at all
    while (sqlite3_step(scan) == SQLITE_ROW) {
      const int kind = sqlite3_column_int(scan, 1);
      const int valueType = sqlite3_column_type(scan, 2);
      const bool fits = sqlite3_column_type(scan, 0) == SQLITE_TEXT && sqlite3_column_type(scan, 1) == SQLITE_INTEGER &&
                        ((kind == kString && valueType == SQLITE_TEXT) ||
                         ((kind == kInt || kind == kFloat) && valueType == SQLITE_INTEGER));
      if (!fits) continue;
      sqlite3_reset(insert);
      sqlite3_bind_value(insert, 1, sqlite3_column_value(scan, 0));
      sqlite3_bind_int(insert, 2, kind);
      sqlite3_bind_value(insert, 3, sqlite3_column_value(scan, 2));
      if (sqlite3_step(insert) == SQLITE_DONE) kept += sqlite3_changes(to);
    }
    sqlite3_finalize(scan);
  }
  return kept;
}

// Carries every row that can still be read from the damaged file moved to `aside` (and
// its log file, when one was moved with it) into the fresh store `to`. Where one key is
// found more than once, the first source below wins:
// 1. when the main file alone is sound, the log beside it did not belong to it (a stale
//    or another store's log, which made the pair look damaged): the file alone, whole;
//    `*logForeign` is then set;
// 2. otherwise the table as SQLite reads it through the log, then the main file alone,
//    then every page of the main file that still holds whole rows, read directly: a cut
//    file, a ruined root page or header leave SQLite no way to reach them.
// Rows of an unknown kind or whose value does not fit it are left behind. Returns how
// many rows were kept.
int SalvageRows(const std::string& aside, sqlite3* to, bool* logForeign) {
  *logForeign = false;
  std::error_code ec;
  const bool hasLog = fs::file_size(aside + "-wal", ec) > 0 && !ec;
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(to, "INSERT OR IGNORE INTO prefs (\"key\", type, value) VALUES (?1, ?2, ?3)", -1, &insert,
                         nullptr) != SQLITE_OK)
    return 0;
  int kept = 0;
  Exec(to, "BEGIN");
  sqlite3* alone = hasLog ? OpenReadOnly(aside, false) : nullptr;
  if (alone && QuickCheckPasses(alone)) {
    *logForeign = true;
    kept += CopyRows(alone, to, insert);
  } else {
    if (sqlite3* through = OpenReadOnly(aside, hasLog)) {
      kept += CopyRows(through, to, insert);
      sqlite3_close_v2(through);
    }
    if (alone) kept += CopyRows(alone, to, insert);
    for (const SalvagedRow& r : SalvageRowsFromPages(ReadFileBytes(aside))) {
      const bool fits = (r.type == kString && r.textValue) || ((r.type == kInt || r.type == kFloat) && !r.textValue);
      if (!fits) continue;
      sqlite3_reset(insert);
      sqlite3_bind_text(insert, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
      sqlite3_bind_int(insert, 2, static_cast<int>(r.type));
      if (r.textValue)
        sqlite3_bind_text(insert, 3, r.text.data(), static_cast<int>(r.text.size()), SQLITE_STATIC);
      else
        sqlite3_bind_int64(insert, 3, r.number);
      if (sqlite3_step(insert) == SQLITE_DONE) kept += sqlite3_changes(to);
    }
  }
  sqlite3_close_v2(alone);
  Exec(to, "COMMIT");
  sqlite3_finalize(insert);
  return kept;
}

bool OpenMemoryLocked() {
  conn.Close();
  openPath.clear();
  std::string why;
  if (sqlite3_open_v2(":memory:", &conn.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
      Prepare(conn, false, why) == OpenOutcome::kOk)
    return true;
  LogError("prefs: could not create an in-memory store: {}", conn.db ? sqlite3_errmsg(conn.db) : "out of memory");
  conn.Close();
  return false;
}

// A write beyond the file-size limit (ulimit -f) raises SIGXFSZ, which ends the
// process by default. Ignored, the write fails with EFBIG and is reported like any
// other failed write. A handler someone else installed is left in place.
void IgnoreFileSizeSignal() {
  struct sigaction old {};
  if (sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) signal(SIGXFSZ, SIG_IGN);
}

// A store is always there once asked for: a call before Open gets an in-memory one.
bool EnsureOpenLocked() {
  if (conn.db) return true;
  LogOnce("prefs-not-open", "prefs: no preference store was opened; using one in memory for this run");
  return OpenMemoryLocked();
}

// Runs the prepared put for one value. `value` is what Unsaved keeps: the int, the
// float's bit pattern, or the string. Never waits for a lock.
int Put(const std::string& key, Kind kind, const std::variant<int64_t, std::string>& value) {
  sqlite3_stmt* st = conn.put;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(st, 2, kind);
  if (const auto* s = std::get_if<std::string>(&value))
    sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
  else
    sqlite3_bind_int64(st, 3, std::get<int64_t>(value));
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc;
}

// Once per reason: a full disk fails every write after the first.
void LogRefusedWrite(const std::string& key, const std::string& msg) {
  if (writeFailuresLogged.insert(msg).second)
    LogError("prefs: could not save '{}' ({}); it and later changes that cannot be saved are kept until the game "
             "ends, then lost",
             key, msg);
}

// Writes every value that waits for a lock, in one transaction, waiting up to `waitMs`
// for the lock. Values written leave `unsaved`; a write refused for another reason than
// the lock is held for the run like any refused write. Returns true when none waits.
bool WriteWaitingLocked(int waitMs) {
  if (waitingCount == 0) return true;
  sqlite3_busy_timeout(conn.db, waitMs);
  int rc = Exec(conn.db, "BEGIN IMMEDIATE");
  sqlite3_busy_timeout(conn.db, kBusyTimeoutMs);
  if (IsLocked(rc)) return false;
  std::vector<std::string> written;
  std::string failedKey;
  if (rc == SQLITE_OK) {
    for (auto& [key, u] : unsaved) {
      if (!u.waiting) continue;
      rc = Put(key, u.kind, u.value);
      if (rc != SQLITE_DONE) break;
      written.push_back(key);
    }
    if (rc == SQLITE_DONE) rc = Exec(conn.db, "COMMIT");
  }
  if (rc != SQLITE_OK) {
    const std::string msg = sqlite3_errmsg(conn.db);
    if (!sqlite3_get_autocommit(conn.db)) Exec(conn.db, "ROLLBACK");
    if (IsLocked(rc)) return false;
    // The lock came free but the file takes no more: they stay for this run only.
    for (auto& [key, u] : unsaved)
      if (u.waiting) {
        u.waiting = false;
        if (failedKey.empty()) failedKey = key;
      }
    waitingCount = 0;
    LogRefusedWrite(failedKey, msg);
    return true;
  }
  for (const std::string& key : written) unsaved.erase(key);
  waitingCount = 0;
  if (lockWaitLogged) LogInfo("prefs: the lock on '{}' came free; {} waiting change{} saved", openPath, written.size(),
                              written.size() == 1 ? " is" : "s are");
  lockWaitLogged = false;
  return true;
}

void HoldLocked(const std::string& key, Kind kind, std::variant<int64_t, std::string> value, bool waiting) {
  const auto it = unsaved.find(key);
  if (it != unsaved.end() && it->second.waiting) --waitingCount;
  if (waiting) ++waitingCount;
  unsaved.insert_or_assign(key, Unsaved{kind, std::move(value), waiting});
}

bool PutLocked(const std::string& key, Kind kind, std::variant<int64_t, std::string> value) {
  if (!EnsureOpenLocked()) {
    HoldLocked(key, kind, std::move(value), false);
    return false;
  }
  // Values wait already: this one joins them, so that they land together and in order.
  if (waitingCount > 0) {
    HoldLocked(key, kind, std::move(value), true);
    WriteWaitingLocked(0);
    return !unsaved.count(key);
  }
  sqlite3_busy_timeout(conn.db, 0);  // the frame does not wait for another process
  const int rc = Put(key, kind, value);
  sqlite3_busy_timeout(conn.db, kBusyTimeoutMs);
  if (rc == SQLITE_DONE) {
    if (const auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
    return true;
  }
  if (IsLocked(rc)) {
    if (!lockWaitLogged)
      LogWarn("prefs: '{}' is locked by another program; changes wait and are saved once it lets go", openPath);
    lockWaitLogged = true;
    HoldLocked(key, kind, std::move(value), true);
    return false;
  }
  LogRefusedWrite(key, sqlite3_errmsg(conn.db));
  HoldLocked(key, kind, std::move(value), false);
  return false;
}

// The value of `key` held for this run after its write failed, or nullptr.
const Unsaved* UnsavedLocked(const std::string& key) {
  const auto it = unsaved.find(key);
  return it == unsaved.end() ? nullptr : &it->second;
}

// Runs the lookup of `key`; calls `read(stmt)` with the value column when the key
// holds a value of `kind`. Returns what `read` returned, else false.
bool GetLocked(const std::string& key, Kind kind, const auto& read) {
  if (!EnsureOpenLocked()) return false;
  sqlite3_stmt* st = conn.get;
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  bool found = false;
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(st, 0) == kind) found = read(st);
  } else if (rc != SQLITE_DONE) {
    const std::string msg = sqlite3_errmsg(conn.db);
    LogOnce("prefs-read " + msg, "prefs: could not read '" + key + "': " + msg);
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return found;
}

}  // namespace

bool PrefStore::Open(const std::string& path, bool* foreign) {
  std::lock_guard lock(mutex);
  if (foreign) *foreign = false;
  conn.Close();
  openPath.clear();
  ForgetUnsaved();
  if (path.empty()) {
    LogWarn("prefs: no file given; using a store in memory for this run");
    OpenMemoryLocked();
    return false;
  }
  IgnoreFileSizeSignal();
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) LogError("prefs: could not create the folder '{}': {}", parent.string(), ec.message());
  }

  std::string why;
  std::string note;
  // The store read-only after a first attempt found it could not be written where it
  // lies: why, for the log line.
  std::string readOnlyCause;
  int readOnlyRc = SQLITE_OK;  // its primary result code
  SideFiles before = SideFilesOf(path);
  const auto open = [&] {
    note.clear();
    readOnlyCause.clear();
    readOnlyRc = SQLITE_OK;
    int rc = SQLITE_OK;
    OpenOutcome out = TryOpen(path, conn, why, note, rc, false, before);
    if (out != OpenOutcome::kCannotWrite) return out;
    conn.Close();
    RemoveSideFilesMade(path, before);
    readOnlyCause = why;
    readOnlyRc = rc & 0xff;
    out = TryOpen(path, conn, why, note, rc, true, before);
    // What stopped the file from being written says more than what the read found.
    if (out == OpenOutcome::kFailed) why = readOnlyCause;
    return out;
  };
  OpenOutcome o = open();
  if (o == OpenOutcome::kForeign) {
    LogError("prefs: '{}' is not a preference file ({}); it was left untouched", path, why);
    if (foreign) *foreign = true;
    conn.Close();
    RemoveSideFilesMade(path, before);
    OpenMemoryLocked();
    return false;
  }
  std::string aside;  // where a damaged file went
  if (o == OpenOutcome::kDamaged) {
    conn.Close();
    RemoveSideFilesMade(path, before);  // only what was found goes aside
    aside = MoveAside(path);
    if (!aside.empty()) {
      LogError("prefs: '{}' is not a readable preference store ({}); moved it to '{}'", path, why, aside);
      before = SideFilesOf(path);
      o = open();
    }
  }
  // The rows of the damaged file go into the store in use, the one in memory included.
  const auto salvage = [&] {
    if (aside.empty()) return;
    bool logForeign = false;
    const int kept = SalvageRows(aside, conn.db, &logForeign);
    if (logForeign)
      LogWarn("prefs: the log file found beside the store was not its own; kept all {} setting{} of the file "
              "itself (both are in '{}')",
              kept, kept == 1 ? "" : "s", aside);
    else
      LogWarn("prefs: kept {} setting{} that could still be read from the damaged file; the rest start from "
              "their defaults",
              kept, kept == 1 ? "" : "s");
  };
  if (o == OpenOutcome::kOk) {
    if (!note.empty()) LogWarn("{}", note);
    if (!readOnlyCause.empty() || sqlite3_db_readonly(conn.db, "main") == 1) {
      if (readOnlyRc == SQLITE_IOERR || readOnlyRc == SQLITE_FULL)
        LogWarn("prefs: '{}' cannot be written where it lies ({}: a full disk or a file-size limit); its settings "
                "are read, but settings changed in this run will not be saved",
                path, readOnlyCause);
      else
        LogWarn("prefs: '{}' {}; settings changed in this run will not be saved", path,
                FolderWritable(path) ? "is read-only" : "lies in a read-only folder");
    }
    openPath = path;
    salvage();
    return true;
  }
  LogError("prefs: could not open '{}' ({}); settings live in memory for this run", path, why);
  conn.Close();
  RemoveSideFilesMade(path, before);
  OpenMemoryLocked();
  if (conn.db) salvage();
  return false;
}

void PrefStore::OpenInMemory() {
  std::lock_guard lock(mutex);
  ForgetUnsaved();
  OpenMemoryLocked();
}

void PrefStore::Close() {
  std::lock_guard lock(mutex);
  if (conn.db && !WriteWaitingLocked(kBusyTimeoutMs))
    LogError("prefs: '{}' stayed locked by another program; {} change{} of this run could not be saved", openPath,
             waitingCount, waitingCount == 1 ? "" : "s");
  ForgetUnsaved();
  conn.Close();
  openPath.clear();
}

bool PrefStore::RetryWaitingWrites() {
  std::lock_guard lock(mutex);
  return !conn.db || WriteWaitingLocked(0);
}

bool PrefStore::isOpen() {
  std::lock_guard lock(mutex);
  return conn.db != nullptr;
}

const std::string& PrefStore::path() {
  std::lock_guard lock(mutex);
  return openPath;
}

std::string PrefStore::ResolvePath(const std::string& commandLine) {
  if (!commandLine.empty()) return commandLine;
  if (const char* env = std::getenv("MOTO_PREFS"); env && *env) return env;
  // Relative values of XDG_DATA_HOME and HOME are invalid and ignored.
  const std::string data = UserDirs::DataHome();
  if (data.empty()) {
    LogWarn("prefs: no absolute home folder; keeping preferences in the current folder");
    return "prefs.sqlite";
  }
  return data + "/motogame/prefs.sqlite";
}

bool PrefStore::SetInt(const std::string& key, int32_t value) {
  std::lock_guard lock(mutex);
  return PutLocked(key, kInt, int64_t{value});
}

bool PrefStore::SetFloat(const std::string& key, float value) {
  std::lock_guard lock(mutex);
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  return PutLocked(key, kFloat, int64_t{bits});
}

bool PrefStore::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex);
  return PutLocked(key, kString, value);
}

int32_t PrefStore::GetInt(const std::string& key, int32_t defaultValue) {
  std::lock_guard lock(mutex);
  if (const Unsaved* u = UnsavedLocked(key))
    return u->kind == kInt ? static_cast<int32_t>(std::get<int64_t>(u->value)) : defaultValue;
  int32_t out = defaultValue;
  GetLocked(key, kInt, [&](sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(st, 1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
  });
  return out;
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) {
  std::lock_guard lock(mutex);
  if (const Unsaved* u = UnsavedLocked(key))
    return u->kind == kFloat ? std::bit_cast<float>(static_cast<uint32_t>(std::get<int64_t>(u->value))) : defaultValue;
  float out = defaultValue;
  GetLocked(key, kFloat, [&](sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(st, 1);
    if (v < 0 || v > std::numeric_limits<uint32_t>::max()) return false;
    out = std::bit_cast<float>(static_cast<uint32_t>(v));
    return true;
  });
  return out;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) {
  std::lock_guard lock(mutex);
  if (const Unsaved* u = UnsavedLocked(key))
    return u->kind == kString ? std::get<std::string>(u->value) : defaultValue;
  std::string out = defaultValue;
  GetLocked(key, kString, [&](sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 1) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
    return true;
  });
  return out;
}

bool PrefStore::HasKey(const std::string& key) {
  std::lock_guard lock(mutex);
  if (UnsavedLocked(key)) return true;
  if (!EnsureOpenLocked()) return false;
  sqlite3_stmt* st = conn.has;
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    const std::string msg = sqlite3_errmsg(conn.db);
    LogOnce("prefs-read " + msg, "prefs: could not read '" + key + "': " + msg);
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc == SQLITE_ROW;
}

}  // namespace eng
