#pragma once
// A preference store in a fresh temporary folder for each test, and a second,
// read-only connection that lists exactly which keys the game wrote.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace savetest {

class TempStore {
 public:
  TempStore() {
    char tmpl[] = "/tmp/save-test-XXXXXX";
    if (mkdtemp(tmpl)) dir_ = tmpl;
    file_ = dir_ + "/prefs.sqlite";
    EXPECT_TRUE(eng::PrefStore::Open(file_));
  }
  ~TempStore() {
    eng::PrefStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  // Every key in the file, sorted.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT \"key\" FROM prefs ORDER BY \"key\"", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
          keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return keys;
  }

 private:
  std::string dir_;
  std::string file_;
};

}  // namespace savetest
