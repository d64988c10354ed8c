#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/prefs/LogCapture.h"

namespace fs = std::filesystem;
using eng::PrefStore;

namespace {

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/prefs-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    file = dir + "/prefs.sqlite";
  }
  void TearDown() override {
    PrefStore::Close();
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  void Reopen() {
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(file));
  }
  // Files in the folder whose name starts with the store's name plus `tag`.
  std::vector<fs::path> Siblings(const std::string& tag) const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with("prefs.sqlite" + tag)) out.push_back(e.path());
    return out;
  }
  static std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Runs `body` in a forked child that has no store open; returns its wait status.
  // The parent's connection never crosses the fork.
  template <class F> int InChild(F body) {
    PrefStore::Close();
    const pid_t pid = fork();
    if (pid == 0) {
      body();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  std::string dir;
  std::string file;
};

const std::vector<std::string> kOddKeys = {
    "",
    "motoSelecionada",
    "corCapacete210",
    "chave-ção-ключ-鍵-🏍",
    "it's \"quoted\"",
    "'; DROP TABLE prefs; --",
    "\" OR 1=1 --",
    std::string("nul\0inside", 10),
    std::string(2000, 'k'),
};

TEST_F(PrefStoreTest, EachKindRoundTripsUnderOddKeysAndSurvivesReopening) {
  ASSERT_TRUE(PrefStore::Open(file));
  for (size_t i = 0; i < kOddKeys.size(); ++i) {
    const std::string& k = kOddKeys[i];
    const int32_t n = static_cast<int32_t>(i) * -1000003 - 7;
    ASSERT_TRUE(PrefStore::SetInt(k, n));
    EXPECT_EQ(PrefStore::GetInt(k, 99), n) << "key #" << i;
    ASSERT_TRUE(PrefStore::SetFloat(k, 0.1f * static_cast<float>(i)));
    EXPECT_EQ(PrefStore::GetFloat(k, 99.0f), 0.1f * static_cast<float>(i)) << "key #" << i;
    // The value carries the same oddities as the keys; the last kind written stays.
    ASSERT_TRUE(PrefStore::SetString(k, "v:" + k));
    EXPECT_EQ(PrefStore::GetString(k, "-"), "v:" + k) << "key #" << i;
  }
  ASSERT_TRUE(PrefStore::SetString("empty value", ""));
  ASSERT_TRUE(PrefStore::SetInt("int min", INT32_MIN));
  ASSERT_TRUE(PrefStore::SetInt("int max", INT32_MAX));

  Reopen();
  for (size_t i = 0; i < kOddKeys.size(); ++i) {
    EXPECT_TRUE(PrefStore::HasKey(kOddKeys[i])) << "key #" << i;
    EXPECT_EQ(PrefStore::GetString(kOddKeys[i], "-"), "v:" + kOddKeys[i]) << "key #" << i;
  }
  EXPECT_EQ(PrefStore::GetString("empty value", "-"), "");
  EXPECT_TRUE(PrefStore::HasKey("empty value"));
  EXPECT_EQ(PrefStore::GetInt("int min", 0), INT32_MIN);
  EXPECT_EQ(PrefStore::GetInt("int max", 0), INT32_MAX);
  // Keys match exactly: no case folding, no trimming, no prefix match.
  EXPECT_FALSE(PrefStore::HasKey("MOTOSELECIONADA"));
  EXPECT_FALSE(PrefStore::HasKey("motoSelecionada "));
  EXPECT_FALSE(PrefStore::HasKey("corCapacete21"));
  EXPECT_FALSE(PrefStore::HasKey("nul"));
}

TEST_F(PrefStoreTest, FloatsKeepTheirExactBitPattern) {
  const std::vector<uint32_t> patterns = {
      0x3f800000u,  // 1
      0x80000000u,  // -0.0
      0x00000001u,  // smallest denormal
      0x807fffffu,  // largest negative denormal
      0x7f800000u,  // +infinity
      0xff800000u,  // -infinity
      0x7fc00000u,  // the usual quiet NaN
      0x7fc5a5a5u,  // quiet NaN with a payload
      0xffd00badu,  // negative quiet NaN with a payload
      0x7f800001u,  // signalling NaN
      0x7f7fffffu,  // largest finite
  };
  ASSERT_TRUE(PrefStore::Open(file));
  for (size_t i = 0; i < patterns.size(); ++i)
    ASSERT_TRUE(PrefStore::SetFloat("f" + std::to_string(i), std::bit_cast<float>(patterns[i])));
  Reopen();
  for (size_t i = 0; i < patterns.size(); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(PrefStore::GetFloat("f" + std::to_string(i), 5.0f)), patterns[i])
        << std::hex << patterns[i];
}

TEST_F(PrefStoreTest, AKeyOfAnotherKindReadsAsTheReadersDefault) {
  PrefStore::OpenInMemory();
  ASSERT_TRUE(PrefStore::SetInt("int", 1));
  ASSERT_TRUE(PrefStore::SetFloat("float", 1.0f));
  ASSERT_TRUE(PrefStore::SetString("string", "1"));
  for (const char* key : {"int", "float", "string", "absent"}) {
    const std::string k = key;
    EXPECT_EQ(PrefStore::HasKey(k), k != "absent") << k;
    if (k != "int") {
      EXPECT_EQ(PrefStore::GetInt(k, -5), -5) << k;
    }
    if (k != "float") {
      EXPECT_EQ(PrefStore::GetFloat(k, -5.5f), -5.5f) << k;
    }
    if (k != "string") {
      EXPECT_EQ(PrefStore::GetString(k, "dflt"), "dflt") << k;
    }
  }
  // Rewriting a key with another kind replaces it whole.
  ASSERT_TRUE(PrefStore::SetString("int", "now text"));
  EXPECT_EQ(PrefStore::GetInt("int", 42), 42);
  EXPECT_EQ(PrefStore::GetString("int"), "now text");
}

TEST_F(PrefStoreTest, AMissingFileStartsEmptyInNewFolders) {
  file = dir + "/a/b/c/prefs.sqlite";
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::path(), file);
  EXPECT_FALSE(PrefStore::HasKey("motoSelecionada"));
  EXPECT_EQ(PrefStore::GetInt("motoSelecionada", 3), 3);
  ASSERT_TRUE(PrefStore::SetInt("motoSelecionada", 2));
  Reopen();
  EXPECT_EQ(PrefStore::GetInt("motoSelecionada", 3), 2);
}

// What the damaged file holds before the store is opened over it.
struct Damage {
  const char* name;
  std::optional<std::string> garbage;  // the whole file; else a good store cut short
  double keepFraction;                 // of a good store's size, when cutting
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class DamagedFileTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheGameGoesOnWithDefaults) {
  const Damage& d = GetParam();
  if (d.garbage) {
    std::ofstream(file, std::ios::binary) << *d.garbage;
  } else {
    ASSERT_TRUE(PrefStore::Open(file));
    for (int i = 0; i < 400; ++i) PrefStore::SetString("key" + std::to_string(i), std::string(200, 'x'));
    PrefStore::Close();  // the last close folds the log into the main file
    ASSERT_FALSE(fs::exists(file + "-wal"));
    fs::resize_file(file, static_cast<uintmax_t>(static_cast<double>(fs::file_size(file)) * d.keepFraction));
  }
  const std::string before = ReadAll(file);

  testlog::LogCapture log;
  EXPECT_TRUE(PrefStore::Open(file));
  // A row that survived is carried over with its value; the others read as defaults.
  for (int i = 0; i < 400; ++i) {
    const std::string v = PrefStore::GetString("key" + std::to_string(i), "dflt");
    EXPECT_TRUE(v == "dflt" || v == std::string(200, 'x')) << i;
  }
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("moved it to"), std::string::npos) << log.errors()[0];

  const auto aside = Siblings(".corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), before) << "the damaged file is kept as it was";
  EXPECT_NE(log.errors()[0].find(aside[0].string()), std::string::npos);

  // The fresh store works and persists.
  ASSERT_TRUE(PrefStore::SetInt("after", 7));
  Reopen();
  EXPECT_EQ(PrefStore::GetInt("after", 0), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(Damage{"NotSqlite", std::string(3000, 'G'), 0},
                      Damage{"TextFile", std::string("motoSelecionada=3\nfpsShow=1\n"), 0},
                      Damage{"HeaderOnly", std::nullopt, 0.01},
                      Damage{"Half", std::nullopt, 0.5},
                      Damage{"LastPageCut", std::nullopt, 0.97}),
    [](const auto& info) { return std::string(info.param.name); });

// Overwrites `bytes` bytes at `offset` with garbage, in place.
void Scribble(const std::string& path, uintmax_t offset, size_t bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  const std::string junk(bytes, '\xA5');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

TEST_F(PrefStoreTest, ADamagedFileIsCheckedUntouchedAndItsReadableRowsAreKept) {
  // A store written by an older build in the rollback-journal mode: switching it to WAL
  // before the check would rewrite its header.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=DELETE; CREATE TABLE prefs (\"key\" TEXT PRIMARY KEY NOT NULL,"
                         " type INTEGER NOT NULL, value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < 600; ++i) {
    const std::string sql = "INSERT INTO prefs VALUES ('k" + std::to_string(1000 + i) + "', 2, '" +
                            std::string(150, static_cast<char>('a' + i % 26)) + "')";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // One page in the middle of the table is ruined.
  const uintmax_t size = fs::file_size(file);
  Scribble(file, (size / 2) / 4096 * 4096 + 100, 3000);
  const std::string before = ReadAll(file);

  testlog::LogCapture log;
  ASSERT_TRUE(PrefStore::Open(file));
  const auto aside = Siblings(".corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), before) << "the damaged file is moved aside as it was";

  int kept = 0;
  for (int i = 0; i < 600; ++i) {
    const std::string v = PrefStore::GetString("k" + std::to_string(1000 + i), "dflt");
    if (v == "dflt") continue;
    EXPECT_EQ(v, std::string(150, static_cast<char>('a' + i % 26))) << i;
    ++kept;
  }
  EXPECT_GT(kept, 400) << "rows on both sides of the ruined page are kept";
  EXPECT_LT(kept, 600);
  std::string line;
  for (const auto& l : log.lines())
    if (l.text.find("kept") != std::string::npos) line = l.text;
  EXPECT_NE(line.find(std::to_string(kept)), std::string::npos) << line;
}

TEST_F(PrefStoreTest, AnotherProgramsDatabaseIsRefusedAndLeftAsItWas) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('ana')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = ReadAll(file);

  testlog::LogCapture log;
  bool foreign = false;
  EXPECT_FALSE(PrefStore::Open(file, &foreign));
  EXPECT_TRUE(foreign);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(PrefStore::path(), "");
  PrefStore::Close();
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_TRUE(Siblings(".corrupt-").empty());
}

TEST_F(PrefStoreTest, ACleanCloseLeavesEverythingInTheMainFile) {
  ASSERT_TRUE(PrefStore::Open(file));
  ASSERT_TRUE(PrefStore::SetInt("motoSelecionada", 5));
  PrefStore::Close();
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_FALSE(fs::exists(file + "-shm"));
  // Only the main file is carried elsewhere, as a player backing it up would.
  const std::string copy = dir + "/copy.sqlite";
  fs::copy_file(file, copy);
  file = copy;
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt("motoSelecionada", 0), 5);
}

TEST_F(PrefStoreTest, AWriteBeyondTheFileSizeLimitFailsAndTheGameGoesOn) {
  const int status = InChild([&] {
    testlog::LogCapture log;
    if (!PrefStore::Open(file)) _exit(3);
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
    bool failed = false;
    for (int i = 0; i < 200 && !failed; ++i) failed = !PrefStore::SetString("big" + std::to_string(i), std::string(4000, 'z'));
    if (!failed) _exit(5);
    if (log.errors().empty()) _exit(6);
    if (PrefStore::GetString("big0", "") != std::string(4000, 'z')) _exit(7);  // what was written stays
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PrefStoreTest, ASecondDamagedFileNeverReplacesTheFirstOneMovedAside) {
  for (int round = 0; round < 2; ++round) {
    PrefStore::Close();
    std::ofstream(file, std::ios::binary) << "garbage round " << round << std::string(600, '#');
    testlog::LogCapture log;
    ASSERT_TRUE(PrefStore::Open(file));
  }
  const auto aside = Siblings(".corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_NE(ReadAll(aside[0]), ReadAll(aside[1]));
}

TEST_F(PrefStoreTest, AnEmptyFileIsAnEmptyStore) {
  std::ofstream(file, std::ios::binary);
  testlog::LogCapture log;
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(Siblings(".corrupt-").empty());
  EXPECT_TRUE(PrefStore::SetInt("k", 1));
}

TEST_F(PrefStoreTest, ADatabaseWithAnotherPrefsTableIsMovedAside) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  testlog::LogCapture log;
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(Siblings(".corrupt-").size(), 1u);
  ASSERT_TRUE(PrefStore::SetInt("k", 1));
  EXPECT_EQ(PrefStore::GetInt("k", 0), 1);
}

TEST_F(PrefStoreTest, AChildKilledRightAfterItsSetsLosesNothing) {
  const int status = InChild([&] {
    // Opened after the fork: a connection never crosses it.
    if (!PrefStore::Open(file)) _exit(3);
    for (int i = 0; i < 50; ++i) PrefStore::SetInt("n" + std::to_string(i), i);
    PrefStore::SetFloat("VolumeRoncoMoto", 0.25f);
    PrefStore::SetString("tipoAds", "capacete");
    PrefStore::SetInt("motoSelecionada", 4);
    raise(SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(fs::exists(file + "-wal")) << "the commits are still only in the log file";

  ASSERT_TRUE(PrefStore::Open(file));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(PrefStore::GetInt("n" + std::to_string(i), -1), i);
  EXPECT_EQ(PrefStore::GetFloat("VolumeRoncoMoto", 0), 0.25f);
  EXPECT_EQ(PrefStore::GetString("tipoAds"), "capacete");
  EXPECT_EQ(PrefStore::GetInt("motoSelecionada", 0), 4);
}

// Root writes through permission bits: a child that must meet a read-only file drops
// to an unprivileged user first.
void DropRoot() {
  if (geteuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
}

TEST_F(PrefStoreTest, AWriteToAReadOnlyFileFailsAndKeepsTheOldValue) {
  ASSERT_TRUE(PrefStore::Open(file));
  ASSERT_TRUE(PrefStore::SetInt("Qualidade", 1));
  PrefStore::Close();
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder stays writable for the child so that SQLite can keep its shared-memory
  // index beside the file; only the store file itself refuses writes.
  fs::permissions(dir, fs::perms::all);

  const int status = InChild([&] {
    DropRoot();
    testlog::LogCapture log;
    PrefStore::Open(file);
    if (PrefStore::GetInt("Qualidade", 9) != 1) _exit(4);
    if (PrefStore::SetInt("Qualidade", 2)) _exit(5);
    if (PrefStore::SetString("novo", "x")) _exit(6);
    if (PrefStore::GetInt("Qualidade", 9) != 2) _exit(7);  // held for the run
    if (log.errors().empty()) _exit(8);  // the failed write is logged
    PrefStore::Close();
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(Siblings(".corrupt-").empty()) << "a read-only file is not damaged";
  // Another user's store is read without leaving files of this user's beside it.
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_FALSE(fs::exists(file + "-shm"));
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt("Qualidade", 9), 1) << "the file keeps the old value";
  EXPECT_FALSE(PrefStore::HasKey("novo"));
}

// Every way a write can be refused: the store is still read, each failed write is
// reported (once per reason, not once per write) and its value is what the rest of the
// run reads, and the file is left a sound store that never got the value.
struct Refusal {
  const char* name;
  void (*inChild)(const std::string& dir, const std::string& file);  // after the store was written and closed
  bool fileKeepsOld;  // the file refused every write (else only those beyond a size limit)
};

class RefusedWriteTest : public PrefStoreTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedWriteTest, IsReportedOnceAndHeldForTheRun) {
  ASSERT_TRUE(PrefStore::Open(file));
  ASSERT_TRUE(PrefStore::SetInt("Qualidade", 1));
  ASSERT_TRUE(PrefStore::SetFloat("VolumeRoncoMoto", 0.5f));
  PrefStore::Close();
  const Refusal r = GetParam();
  const int status = InChild([&] {
    r.inChild(dir, file);
    testlog::LogCapture log;
    PrefStore::Open(file);
    if (PrefStore::GetInt("Qualidade", 9) != 1) _exit(3);  // what was saved is read
    // Written until the store refuses (at once, or once past the size limit).
    int refused = -1;
    for (int i = 0; i < 200 && refused < 0; ++i)
      if (!PrefStore::SetString("big" + std::to_string(i), std::string(4000, 'a' + i % 26))) refused = i;
    if (refused < 0) _exit(4);
    PrefStore::SetInt("Qualidade", 2);
    PrefStore::SetFloat("VolumeRoncoMoto", 0.25f);
    PrefStore::SetString("tipoAds", "capacete");
    if (PrefStore::GetString("big" + std::to_string(refused), "") != std::string(4000, 'a' + refused % 26)) _exit(5);
    if (!PrefStore::HasKey("big" + std::to_string(refused))) _exit(6);
    if (PrefStore::GetInt("Qualidade", 9) != 2 || PrefStore::GetFloat("VolumeRoncoMoto", 9) != 0.25f) _exit(7);
    if (PrefStore::GetString("tipoAds", "") != "capacete") _exit(8);
    // A held value read as another kind is the reader's default, as in the file.
    if (PrefStore::GetInt("tipoAds", 9) != 9) _exit(9);
    int lines = 0;
    for (const std::string& e : log.errors()) {
      if (e.find("could not save") == std::string::npos) continue;
      ++lines;
      if (e.find("kept until the game ends") == std::string::npos) _exit(10);
    }
    if (lines != 1) _exit(11);
    PrefStore::Close();
    if (PrefStore::OpenInMemory(), PrefStore::GetInt("Qualidade", 9) != 9) _exit(12);  // gone with the store
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  PrefStore::Close();
  testlog::LogCapture log;
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_TRUE(log.errors().empty()) << "the file is a sound store";
  EXPECT_TRUE(Siblings(".corrupt-").empty());
  if (r.fileKeepsOld) {
    EXPECT_EQ(PrefStore::GetInt("Qualidade", 9), 1);
    EXPECT_EQ(PrefStore::GetFloat("VolumeRoncoMoto", 9), 0.5f);
    EXPECT_FALSE(PrefStore::HasKey("big0"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RefusedWriteTest,
    ::testing::Values(
        Refusal{"FileSizeLimit",
                [](const std::string&, const std::string&) {
                  const rlimit limit{64 * 1024, 64 * 1024};
                  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(20);
                },
                false},
        Refusal{"ReadOnlyFile",
                [](const std::string& dir, const std::string& file) {
                  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                  fs::permissions(dir, fs::perms::all);  // room for SQLite's index beside it
                  DropRoot();
                },
                true},
        // The store is the player's own, but its folder refuses the files SQLite keeps
        // beside it.
        Refusal{"ReadOnlyFolder",
                [](const std::string& dir, const std::string& file) {
                  if (chown(file.c_str(), 65534, 65534) != 0 && geteuid() == 0) _exit(21);
                  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
                  DropRoot();
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, AFileThatCannotBeOpenedLeavesAStoreInMemory) {
  // The path names a folder.
  fs::create_directories(file);
  testlog::LogCapture log;
  EXPECT_FALSE(PrefStore::Open(file));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(PrefStore::isOpen());
  EXPECT_EQ(PrefStore::path(), "");
  EXPECT_TRUE(PrefStore::SetInt("k", 1));
  EXPECT_EQ(PrefStore::GetInt("k", 0), 1);
  EXPECT_TRUE(fs::is_directory(file)) << "nothing was moved or deleted";
}

// Row i of a player's store as the game writes it: settings of the three kinds.
std::string KeyOf(int i) { return "k" + std::to_string(1000 + i); }
std::string TextOf(int i) { return std::string(140, static_cast<char>('a' + i % 26)) + std::to_string(i); }
void WriteRow(int i) {
  switch (i % 3) {
    case 0: PrefStore::SetInt(KeyOf(i), i * 7 - 300); break;
    case 1: PrefStore::SetFloat(KeyOf(i), static_cast<float>(i) / 8.0f); break;
    default: PrefStore::SetString(KeyOf(i), TextOf(i));
  }
}
// Whether row i reads back with its value; "absent" when it reads as the default.
enum class Read { kIntact, kAbsent, kWrong };
Read ReadRow(int i) {
  if (!PrefStore::HasKey(KeyOf(i))) return Read::kAbsent;
  bool ok = false;
  switch (i % 3) {
    case 0: ok = PrefStore::GetInt(KeyOf(i), INT32_MIN) == i * 7 - 300; break;
    case 1: ok = PrefStore::GetFloat(KeyOf(i), -1.0f) == static_cast<float>(i) / 8.0f; break;
    default: ok = PrefStore::GetString(KeyOf(i)) == TextOf(i);
  }
  return ok ? Read::kIntact : Read::kWrong;
}
// Counts the rows of the open store that read back intact; fails on a wrong one.
int CountIntact(int rows) {
  int intact = 0;
  for (int i = 0; i < rows; ++i) {
    const Read r = ReadRow(i);
    EXPECT_NE(r, Read::kWrong) << KeyOf(i);
    intact += r == Read::kIntact;
  }
  return intact;
}

constexpr int kPlayerRows = 359;  // about 32 KiB in 4 KiB pages

// The last log line that says how many settings were kept.
std::string KeptLine(const testlog::LogCapture& log) {
  std::string line;
  for (const auto& l : log.lines())
    if (l.text.find("kept") != std::string::npos) line = l.text;
  return line;
}

// What a damage leaves of the store's table: the rows in the cells of the pages it
// spares, counted by SQLite itself on the sound file before the damage.
struct PageDamage {
  const char* name;
  const char* sparedPages;  // an SQL condition on dbstat's pageno and the table's root page
  void (*damage)(const std::string& file, int64_t root);
  friend void PrintTo(const PageDamage& d, std::ostream* os) { *os << d.name; }
};

class PageDamageTest : public PrefStoreTest, public ::testing::WithParamInterface<PageDamage> {};

TEST_P(PageDamageTest, KeepsEveryRowThePagesStillHold) {
  const PageDamage& d = GetParam();
  ASSERT_TRUE(PrefStore::Open(file));
  for (int i = 0; i < kPlayerRows; ++i) WriteRow(i);
  PrefStore::Close();
  ASSERT_GE(fs::file_size(file), 28u * 1024);

  sqlite3* db = nullptr;
  // Immutable: the count leaves no files of its own beside the store.
  ASSERT_EQ(sqlite3_open_v2(("file:" + file + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr),
            SQLITE_OK);
  int64_t root = 0, spared = 0;
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  root = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  const std::string count = std::string("SELECT sum(ncell) FROM dbstat WHERE name = 'prefs' AND (") + d.sparedPages +
                            ")";
  ASSERT_EQ(sqlite3_prepare_v2(db, count.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_bind_int64(st, 1, root);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  spared = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  ASSERT_GT(spared, 100);

  d.damage(file, root);
  const std::string before = ReadAll(file);
  testlog::LogCapture log;
  ASSERT_TRUE(PrefStore::Open(file));
  const auto aside = Siblings(".corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), before) << "the damaged file is moved aside as it was";
  const int kept = CountIntact(kPlayerRows);
  EXPECT_EQ(kept, spared);
  EXPECT_NE(KeptLine(log).find("kept " + std::to_string(kept) + " "), std::string::npos) << KeptLine(log);
  // What was carried over is a sound store of its own.
  Reopen();
  EXPECT_EQ(CountIntact(kPlayerRows), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PageDamageTest,
    ::testing::Values(
        // The tree's lower pages survive; the root names children that are gone.
        PageDamage{"CutTo16KiB", "pageno <= 4", [](const std::string& f, int64_t) { fs::resize_file(f, 16 * 1024); }},
        PageDamage{"CutTo24KiB", "pageno <= 6", [](const std::string& f, int64_t) { fs::resize_file(f, 24 * 1024); }},
        // No way down from the root: every leaf is still whole.
        PageDamage{"RootPageDestroyed", "pageno <> ?1",
                   [](const std::string& f, int64_t root) {
                     Scribble(f, static_cast<uintmax_t>(root - 1) * 4096, 4096);
                   }},
        // SQLite refuses the file outright; the page size is guessed.
        PageDamage{"RandomBytesOverTheHeader", "1",
                   [](const std::string& f, int64_t) {
                     std::mt19937 rng(7);
                     std::string junk(100, '\0');
                     for (char& c : junk) c = static_cast<char>(rng());
                     std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
                     out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A log file written by another store (or left from an older copy) beside a sound
// store: read through it the pair looks damaged, but the player's file is whole.
TEST_F(PrefStoreTest, AForeignLogBesideASoundStoreLeavesBothAsFoundAndKeepsEveryRow) {
  ASSERT_TRUE(PrefStore::Open(file));
  for (int i = 0; i < kPlayerRows; ++i) WriteRow(i);
  PrefStore::Close();
  // The other store: smaller, closed cleanly, then changed once by a connection that
  // leaves its log behind.
  const std::string other = dir + "/other.sqlite";
  ASSERT_TRUE(PrefStore::Open(other));
  for (int i = 0; i < 100; ++i) PrefStore::SetString("other" + std::to_string(i), std::string(60, 'o'));
  PrefStore::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'changed' WHERE \"key\" = 'other50'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_GT(fs::file_size(other + "-wal"), 0u);
  ASSERT_LT(fs::file_size(other), fs::file_size(file));
  fs::copy_file(other + "-wal", file + "-wal");
  const std::string store = ReadAll(file), wal = ReadAll(file + "-wal");

  testlog::LogCapture log;
  ASSERT_TRUE(PrefStore::Open(file));
  ASSERT_EQ(log.errors().size(), 1u);
  const auto aside = Siblings(".corrupt-");
  std::vector<fs::path> mains;
  for (const auto& p : aside)
    if (p.extension() != ".sqlite-wal" && !p.string().ends_with("-wal") && !p.string().ends_with("-shm"))
      mains.push_back(p);
  ASSERT_EQ(mains.size(), 1u);
  EXPECT_EQ(ReadAll(mains[0]), store) << "the store moved aside is exactly as it was found";
  EXPECT_EQ(ReadAll(mains[0].string() + "-wal"), wal) << "and so is the log beside it";
  EXPECT_EQ(CountIntact(kPlayerRows), kPlayerRows);
  EXPECT_FALSE(PrefStore::HasKey("other0"));
  EXPECT_NE(KeptLine(log).find(std::to_string(kPlayerRows)), std::string::npos) << KeptLine(log);
}

// A full disk or a file-size limit leaves no room for the index SQLite keeps beside a
// WAL store (32 KiB): the store is read as from a read-only folder, and nothing is left
// beside it.
class NoRoomTest : public PrefStoreTest, public ::testing::WithParamInterface<rlim_t> {};

TEST_P(NoRoomTest, TheSettingsAreReadAndNothingIsLeftBeside) {
  ASSERT_TRUE(PrefStore::Open(file));
  for (int i = 0; i < kPlayerRows; ++i) WriteRow(i);
  PrefStore::Close();
  const std::string store = ReadAll(file);
  const rlim_t limitBytes = GetParam();
  const int status = InChild([&] {
    const rlimit limit{limitBytes, limitBytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(20);
    testlog::LogCapture log;
    if (!PrefStore::Open(file)) _exit(3);
    if (CountIntact(kPlayerRows) != kPlayerRows) _exit(4);
    if (PrefStore::SetInt(KeyOf(0), 5)) _exit(5);
    if (PrefStore::GetInt(KeyOf(0), 0) != 5) _exit(6);  // held for the run
    int noRoom = 0;
    for (const auto& l : log.lines()) {
      if (l.text.find("still saved") != std::string::npos || l.text.find("in memory") != std::string::npos) _exit(7);
      noRoom += l.text.find("cannot be written where it lies") != std::string::npos;
    }
    if (noRoom != 1) _exit(8);
    PrefStore::Close();
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_FALSE(fs::exists(file + "-shm"));
  EXPECT_EQ(ReadAll(file), store);
}

INSTANTIATE_TEST_SUITE_P(FileSizeLimits, NoRoomTest, ::testing::Values(rlim_t{3}, rlim_t{4096}, rlim_t{24 * 1024}),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

TEST_F(PrefStoreTest, ANewStoreWhereNothingCanBeWrittenSaysSoOnce) {
  const int status = InChild([&] {
    const rlimit limit{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(20);
    testlog::LogCapture log;
    if (PrefStore::Open(file)) _exit(3);
    if (log.lines().size() != 1) _exit(4);
    if (log.lines()[0].text.find("in memory") == std::string::npos) _exit(5);
    if (!PrefStore::SetInt("k", 1) || PrefStore::GetInt("k", 0) != 1) _exit(6);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_FALSE(fs::exists(file + "-shm"));
}

// Another process holding the store's write lock (here a second connection in the
// middle of a write).
class LockHolder {
 public:
  explicit LockHolder(const std::string& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~LockHolder() { sqlite3_close(db_); }
  void Release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }
  // What the file holds under `key` for another reader, or "-" when nothing.
  std::string Read(const std::string& key) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE \"key\" = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string out = "-";
    if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PrefStoreTest, WritesWhileAnotherProcessHoldsTheLockWaitAndLandOnceItIsFree) {
  ASSERT_TRUE(PrefStore::Open(file));
  ASSERT_TRUE(PrefStore::SetInt("Qualidade", 1));
  testlog::LogCapture log;
  LockHolder holder(file);
  // The frame goes on: each write returns at once, and what the player chose is read.
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(PrefStore::SetInt("n" + std::to_string(i), i));
  EXPECT_FALSE(PrefStore::SetInt("Qualidade", 3));
  EXPECT_FALSE(PrefStore::SetString("tipoAds", "capacete"));
  EXPECT_EQ(PrefStore::GetInt("Qualidade", 9), 3);
  EXPECT_EQ(PrefStore::GetString("tipoAds"), "capacete");
  EXPECT_TRUE(PrefStore::HasKey("n29"));
  EXPECT_FALSE(PrefStore::RetryWaitingWrites());
  EXPECT_EQ(holder.Read("Qualidade"), "1");
  int lockLines = 0;
  for (const auto& l : log.lines()) lockLines += l.text.find("locked by another program") != std::string::npos;
  EXPECT_EQ(lockLines, 1) << "said once, not once a write";
  EXPECT_TRUE(log.errors().empty());

  holder.Release();
  EXPECT_TRUE(PrefStore::RetryWaitingWrites());
  EXPECT_EQ(holder.Read("Qualidade"), "3");
  EXPECT_EQ(holder.Read("tipoAds"), "capacete");
  EXPECT_EQ(holder.Read("n29"), "29");
  // Later writes go straight to the file again.
  EXPECT_TRUE(PrefStore::SetInt("Qualidade", 0));
  EXPECT_EQ(holder.Read("Qualidade"), "0");
}

TEST_F(PrefStoreTest, ALockFreedBeforeTheStoreClosesLetsTheWaitingChangesLand) {
  ASSERT_TRUE(PrefStore::Open(file));
  {
    LockHolder holder(file);
    EXPECT_FALSE(PrefStore::SetInt("motoSelecionada", 4));
    holder.Release();
  }
  // The next write carries the waiting one with it.
  EXPECT_TRUE(PrefStore::SetInt("Resolucao", 2));
  {
    LockHolder holder(file);
    EXPECT_FALSE(PrefStore::SetFloat("VolumeRoncoMoto", 0.25f));
    holder.Release();
  }
  PrefStore::Close();
  EXPECT_FALSE(fs::exists(file + "-wal"));
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt("motoSelecionada", 0), 4);
  EXPECT_EQ(PrefStore::GetInt("Resolucao", 0), 2);
  EXPECT_EQ(PrefStore::GetFloat("VolumeRoncoMoto", 0), 0.25f);
}

TEST_F(PrefStoreTest, ALockHeldPastTheCloseIsReportedWithWhatWasLost) {
  ASSERT_TRUE(PrefStore::Open(file));
  ASSERT_TRUE(PrefStore::SetInt("Qualidade", 1));
  LockHolder holder(file);
  EXPECT_FALSE(PrefStore::SetInt("Qualidade", 3));
  EXPECT_FALSE(PrefStore::SetInt("Resolucao", 3));
  testlog::LogCapture log;
  PrefStore::Close();
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("2 changes"), std::string::npos) << log.errors()[0];
  EXPECT_EQ(holder.Read("Qualidade"), "1");
}

struct PathCase {
  const char* name;
  const char* commandLine;
  const char* motoPrefs;  // null: unset
  const char* xdg;
  const char* home;
  const char* expected;
  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class ResolvePathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    for (const char* v : kVars) {
      const char* old = std::getenv(v);
      saved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved.size(); ++i) Set(kVars[i], saved[i] ? saved[i]->c_str() : nullptr);
  }
  static void Set(const char* var, const char* value) {
    if (value) setenv(var, value, 1);
    else unsetenv(var);
  }
  static constexpr const char* kVars[] = {"MOTO_PREFS", "XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved;
};

TEST_P(ResolvePathTest, TakesTheFirstGivenSource) {
  const PathCase& c = GetParam();
  Set("MOTO_PREFS", c.motoPrefs);
  Set("XDG_DATA_HOME", c.xdg);
  Set("HOME", c.home);
  EXPECT_EQ(PrefStore::ResolvePath(c.commandLine), c.expected);
}

TEST_F(ResolvePathTest, ARelativeHomeNeverPutsTheStoreUnderTheCurrentFolder) {
  Set("MOTO_PREFS", nullptr);
  Set("XDG_DATA_HOME", nullptr);
  Set("HOME", "rel/home");
  const std::string p = PrefStore::ResolvePath("");
  EXPECT_TRUE(p.empty() || p == "prefs.sqlite" || p[0] == '/') << p;
  EXPECT_EQ(p.find("rel/home"), std::string::npos) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ResolvePathTest,
    ::testing::Values(
        PathCase{"CommandLine", "/opt/p.sqlite", "/env/p.sqlite", "/xdg", "/home/u", "/opt/p.sqlite"},
        PathCase{"Environment", "", "/env/p.sqlite", "/xdg", "/home/u", "/env/p.sqlite"},
        PathCase{"EmptyEnvironment", "", "", "/xdg", "/home/u", "/xdg/motogame/prefs.sqlite"},
        PathCase{"XdgDataHome", "", nullptr, "/xdg", "/home/u", "/xdg/motogame/prefs.sqlite"},
        PathCase{"RelativeXdgIgnored", "", nullptr, "rel/dir", "/home/u",
                 "/home/u/.local/share/motogame/prefs.sqlite"},
        PathCase{"Home", "", nullptr, nullptr, "/home/u", "/home/u/.local/share/motogame/prefs.sqlite"},
        PathCase{"RelativeHomeIgnored", "", nullptr, "/xdg", "rel/home", "/xdg/motogame/prefs.sqlite"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
