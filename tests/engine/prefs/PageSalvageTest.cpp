#include "engine/prefs/PageSalvage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// A store file written by SQLite itself in the store's own shape, with some values long
// enough to spill onto overflow pages. Returns its bytes and the rows it holds.
struct Fixture {
  std::string bytes;
  std::map<std::string, std::string> rows;  // key to its value as text
  std::vector<int64_t> overflowPages;
};

Fixture MakeStore() {
  Fixture f;
  const std::string path = fs::temp_directory_path() / ("page-salvage-" + std::to_string(getpid()) + ".sqlite");
  fs::remove(path);
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "CREATE TABLE prefs (\"key\" TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
               "BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2, ?3)", -1, &st, nullptr);
  for (int i = 0; i < 300; ++i) {
    const std::string key = "key" + std::to_string(i);
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (i % 2 == 0) {
      // Integers of every stored width, negative ones included.
      const int64_t v = (i % 4 == 0 ? -1 : 1) * (int64_t{1} << (i % 62));
      sqlite3_bind_int(st, 2, 0);
      sqlite3_bind_int64(st, 3, v);
      f.rows[key] = std::to_string(v);
    } else {
      const std::string v = i % 50 == 1 ? std::string(9000 + i, static_cast<char>('A' + i % 26))
                                        : "text " + std::to_string(i);
      sqlite3_bind_int(st, 2, 2);
      sqlite3_bind_text(st, 3, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      f.rows[key] = v;
    }
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE pagetype = 'overflow' ORDER BY pageno", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) f.overflowPages.push_back(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::ifstream in(path, std::ios::binary);
  f.bytes.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(path);
  return f;
}

std::map<std::string, std::string> AsMap(const std::vector<eng::SalvagedRow>& rows) {
  std::map<std::string, std::string> out;
  for (const auto& r : rows) out.emplace(r.key, r.textValue ? r.text : std::to_string(r.number));
  return out;
}

TEST(PageSalvage, ASoundFileGivesEveryRowWithItsValue) {
  const Fixture f = MakeStore();
  ASSERT_FALSE(f.overflowPages.empty());
  EXPECT_EQ(AsMap(eng::SalvageRowsFromPages(f.bytes)), f.rows);
}

TEST(PageSalvage, AnOverflowChainThatLoopsEndsOnlyItsOwnRow) {
  Fixture f = MakeStore();
  ASSERT_GE(f.overflowPages.size(), 2u);
  // The first overflow page of the first long value now names itself as the next.
  const size_t at = static_cast<size_t>(f.overflowPages[0] - 1) * 4096;
  const auto page = static_cast<uint32_t>(f.overflowPages[0]);
  for (int b = 0; b < 4; ++b) f.bytes[at + b] = static_cast<char>(page >> (24 - 8 * b));
  const auto got = AsMap(eng::SalvageRowsFromPages(f.bytes));
  EXPECT_EQ(got.size(), f.rows.size() - 1);
  for (const auto& [key, value] : got) EXPECT_EQ(value, f.rows.at(key)) << key;
}

// Hostile bytes: every kind of damage at random places, under the sanitizers. A row
// that comes back is never made of bytes from outside the file.
TEST(PageSalvage, HostileBytesNeverReadOutsideTheFile) {
  const Fixture f = MakeStore();
  std::mt19937 rng(12345);
  for (int trial = 0; trial < 1500; ++trial) {
    std::string b = f.bytes;
    switch (trial % 5) {
      case 0:  // cut anywhere
        b.resize(rng() % (b.size() + 1));
        break;
      case 1:  // bytes thrown at random
        for (int n = 1 + static_cast<int>(rng() % 64); n > 0; --n) b[rng() % b.size()] = static_cast<char>(rng());
        break;
      case 2:  // page numbers, cell counts and offsets set to the extremes
        for (int n = 1 + static_cast<int>(rng() % 16); n > 0; --n) {
          const size_t at = rng() % (b.size() - 4);
          const char fill = (rng() & 1) ? '\xff' : '\0';
          for (int k = 0; k < 4; ++k) b[at + k] = fill;
        }
        break;
      case 3:  // a page copied over another (a cell pointer array into content, and so on)
        for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n) {
          const size_t pages = b.size() / 4096;
          const size_t from = rng() % pages, to = rng() % pages, shift = rng() % 4096;
          b.replace(to * 4096, 4096 - shift, f.bytes.substr(from * 4096 + shift, 4096 - shift));
        }
        break;
      default:  // a header of any page size, over a file of another
        b[16] = static_cast<char>(rng());
        b[17] = static_cast<char>(rng());
        b[20] = static_cast<char>(rng());
        b.resize(b.size() - rng() % 5000);
    }
    // In a buffer of exactly its size, so that the sanitizer sees a read past its end.
    const std::unique_ptr<char[]> exact(new char[b.size()]);
    std::memcpy(exact.get(), b.data(), b.size());
    for (const auto& r : eng::SalvageRowsFromPages(std::string_view(exact.get(), b.size()))) {
      ASSERT_LE(r.key.size() + r.text.size(), b.size()) << "trial " << trial;
    }
  }
  EXPECT_TRUE(eng::SalvageRowsFromPages("").empty());
  EXPECT_TRUE(eng::SalvageRowsFromPages(std::string(99, '\xff')).empty());
}

}  // namespace
