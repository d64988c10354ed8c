#pragma once
// Reads rows straight from the bytes of a damaged SQLite file, page by page, for when
// the tree that leads to them is broken (a file cut short, a ruined root page, a header
// written over): the leaf and inner pages that still hold whole cells give their rows
// up, as SQLite's own recovery would. Every offset, length and page number read from
// the file is checked against the bytes actually there; a page or cell that does not
// hold together is skipped, an overflow chain that loops or leaves the file ends its
// row. Pages the file's free list names come last: they may hold stale copies.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A record of three columns: a text, an integer, and an integer or a text. Any other
// shape (the schema table's rows among them) is not a row of interest.
struct SalvagedRow {
  std::string key;
  int64_t type = 0;
  bool textValue = false;
  int64_t number = 0;  // the value when it is an integer
  std::string text;    // the value when it is a text
};

// The rows found in `file` (the whole file's bytes), in page order. The page size comes
// from the header when it reads as one; otherwise, and when that finds fewer rows, the
// default 4096 is tried.
std::vector<SalvagedRow> SalvageRowsFromPages(std::string_view file);

}  // namespace eng
