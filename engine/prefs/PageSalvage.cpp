#include "engine/prefs/PageSalvage.h"

#include <cstring>
#include <optional>
#include <unordered_set>

namespace eng {
namespace {

// The file's layout (https://sqlite.org/fileformat2.html): a 100-byte header at the start
// of page 1, then b-tree pages. Page types: 0x02 inner index, 0x05 inner table, 0x0A leaf
// index, 0x0D leaf table. A WITHOUT ROWID table is an index tree whose cells, inner ones
// included, carry whole records.
constexpr uint8_t kInnerIndex = 0x02;
constexpr uint8_t kLeafIndex = 0x0A;
constexpr uint8_t kLeafTable = 0x0D;
constexpr size_t kHeaderSize = 100;
constexpr uint32_t kDefaultPageSize = 4096;

uint32_t Be16(std::string_view b, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8) | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Be32(std::string_view b, size_t at) {
  return (Be16(b, at) << 16) | Be16(b, at + 2);
}

// SQLite's varint: 1 to 9 bytes, big-endian, 7 bits a byte and all 8 in the ninth.
// Advances `at`; nothing when it runs past `end`.
std::optional<uint64_t> Varint(std::string_view b, size_t& at, size_t end) {
  uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return std::nullopt;
    const auto byte = static_cast<uint8_t>(b[at++]);
    if (i == 8) return (v << 8) | byte;
    v = (v << 7) | (byte & 0x7f);
    if (!(byte & 0x80)) return v;
  }
  return std::nullopt;
}

struct Layout {
  uint32_t pageSize = 0;
  uint32_t usable = 0;  // page size less the bytes reserved at each page's end
  size_t pageCount = 0;  // the last page may be cut short
};

class Reader {
 public:
  Reader(std::string_view file, Layout l) : file_(file), l_(l) {}

  // Bytes of page `n` (1-based) up to its usable end, fewer when the file is cut.
  std::string_view Page(uint64_t n) const {
    if (n < 1 || n > l_.pageCount) return {};
    const size_t start = static_cast<size_t>(n - 1) * l_.pageSize;
    return file_.substr(start, std::min<size_t>(l_.usable, file_.size() - start));
  }

  // Pages on the free list: trunk pages and the leaves each names.
  std::unordered_set<uint64_t> FreePages(bool headerValid) const {
    std::unordered_set<uint64_t> free;
    if (!headerValid || file_.size() < kHeaderSize) return free;
    uint64_t trunk = Be32(file_, 32);
    while (trunk != 0 && free.size() < l_.pageCount && free.insert(trunk).second) {
      const std::string_view p = Page(trunk);
      if (p.size() < 8) break;
      const uint32_t leaves = Be32(p, 4);
      if (leaves > (p.size() - 8) / 4) break;
      for (uint32_t i = 0; i < leaves && free.size() <= l_.pageCount; ++i)
        free.insert(Be32(p, 8 + 4 * static_cast<size_t>(i)));
      trunk = Be32(p, 0);
    }
    return free;
  }

  void ReadPage(uint64_t n, std::vector<SalvagedRow>& out) const {
    const std::string_view p = Page(n);
    const size_t h = n == 1 ? kHeaderSize : 0;
    if (p.size() < h + 8) return;
    const auto type = static_cast<uint8_t>(p[h]);
    if (type != kInnerIndex && type != kLeafIndex && type != kLeafTable) return;
    const size_t headerEnd = h + (type == kInnerIndex ? 12 : 8);
    const uint32_t cells = Be16(p, h + 3);
    const size_t cellsEnd = headerEnd + 2 * static_cast<size_t>(cells);
    if (cellsEnd > p.size()) return;
    for (uint32_t i = 0; i < cells; ++i) {
      const size_t at = Be16(p, headerEnd + 2 * static_cast<size_t>(i));
      if (at < cellsEnd || at >= p.size()) continue;
      if (auto row = ReadCell(p, at, type)) out.push_back(std::move(*row));
    }
  }

 private:
  std::optional<SalvagedRow> ReadCell(std::string_view p, size_t at, uint8_t type) const {
    if (type == kInnerIndex) at += 4;  // the left child's page number
    const auto size = Varint(p, at, p.size());
    if (!size || *size > file_.size()) return std::nullopt;  // no record is bigger than its file
    if (type == kLeafTable && !Varint(p, at, p.size())) return std::nullopt;  // the rowid
    const uint64_t total = *size;
    // How much of the record the page itself holds; the rest is on overflow pages.
    const uint64_t u = l_.usable;
    const uint64_t maxLocal = type == kLeafTable ? u - 35 : (u - 12) * 64 / 255 - 23;
    const uint64_t minLocal = (u - 12) * 32 / 255 - 23;
    uint64_t local = total;
    if (total > maxLocal) {
      const uint64_t k = minLocal + (total - minLocal) % (u - 4);
      local = k <= maxLocal ? k : minLocal;
    }
    const bool overflows = local < total;
    if (at + local + (overflows ? 4 : 0) > p.size()) return std::nullopt;
    std::string payload(p.substr(at, local));
    if (overflows) {
      uint64_t next = Be32(p, at + local);
      std::unordered_set<uint64_t> seen;
      while (payload.size() < total) {
        if (!seen.insert(next).second) return std::nullopt;  // a chain that loops
        const std::string_view o = Page(next);
        const size_t take = static_cast<size_t>(std::min<uint64_t>(u - 4, total - payload.size()));
        if (o.size() < 4 + take) return std::nullopt;  // gone, or cut short
        payload.append(o.substr(4, take));
        next = Be32(o, 0);
      }
    }
    return ParseRecord(payload);
  }

  static std::optional<int64_t> Integer(std::string_view body, uint64_t serial) {
    static constexpr size_t kBytes[] = {0, 1, 2, 3, 4, 6, 8};
    if (serial == 8) return 0;
    if (serial == 9) return 1;
    if (serial < 1 || serial > 6 || body.size() != kBytes[serial]) return std::nullopt;
    // Big-endian two's complement, sign-extended from its first byte.
    uint64_t v = static_cast<uint8_t>(body[0]) & 0x80 ? ~uint64_t{0} : 0;
    for (char c : body) v = (v << 8) | static_cast<uint8_t>(c);
    return static_cast<int64_t>(v);
  }

  static std::optional<uint64_t> BodySize(uint64_t serial) {
    static constexpr uint64_t kBytes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (serial < 10) return kBytes[serial];
    if (serial < 12) return std::nullopt;  // reserved
    return (serial - 12) / 2;
  }

  static bool IsText(uint64_t serial) { return serial >= 13 && serial % 2 == 1; }
  static bool IsInteger(uint64_t serial) { return (serial >= 1 && serial <= 6) || serial == 8 || serial == 9; }

  static std::optional<SalvagedRow> ParseRecord(std::string_view r) {
    size_t at = 0;
    const auto headerSize = Varint(r, at, r.size());
    if (!headerSize || *headerSize < at || *headerSize > r.size()) return std::nullopt;
    const size_t headerEnd = static_cast<size_t>(*headerSize);
    uint64_t serials[3];
    for (uint64_t& s : serials) {
      const auto v = Varint(r, at, headerEnd);
      if (!v) return std::nullopt;
      s = *v;
    }
    if (at != headerEnd) return std::nullopt;  // more than three columns
    if (!IsText(serials[0]) || !IsInteger(serials[1]) || !(IsText(serials[2]) || IsInteger(serials[2])))
      return std::nullopt;
    std::string_view body = r.substr(headerEnd);
    std::string_view column[3];
    for (int i = 0; i < 3; ++i) {
      const uint64_t n = *BodySize(serials[i]);
      if (n > body.size()) return std::nullopt;
      column[i] = body.substr(0, static_cast<size_t>(n));
      body.remove_prefix(static_cast<size_t>(n));
    }
    if (!body.empty()) return std::nullopt;
    SalvagedRow row;
    row.key = std::string(column[0]);
    row.type = *Integer(column[1], serials[1]);
    row.textValue = IsText(serials[2]);
    if (row.textValue)
      row.text = std::string(column[2]);
    else
      row.number = *Integer(column[2], serials[2]);
    return row;
  }

  std::string_view file_;
  Layout l_;
};

std::vector<SalvagedRow> ReadWith(std::string_view file, uint32_t pageSize, uint32_t reserved, bool headerValid) {
  std::vector<SalvagedRow> rows;
  Layout l;
  l.pageSize = pageSize;
  l.usable = pageSize - reserved;
  l.pageCount = (file.size() + pageSize - 1) / pageSize;
  const Reader reader(file, l);
  // Pages in use first; free pages only fill in keys found nowhere else (a free list
  // that a damaged header names wrongly then costs nothing).
  const auto free = reader.FreePages(headerValid);
  for (uint64_t n = 1; n <= l.pageCount; ++n)
    if (!free.count(n)) reader.ReadPage(n, rows);
  for (uint64_t n = 1; n <= l.pageCount; ++n)
    if (free.count(n)) reader.ReadPage(n, rows);
  return rows;
}

}  // namespace

std::vector<SalvagedRow> SalvageRowsFromPages(std::string_view file) {
  // What the header says, when it still reads as one.
  uint32_t pageSize = 0;
  uint32_t reserved = 0;
  bool headerValid = false;
  if (file.size() >= kHeaderSize && std::memcmp(file.data(), "SQLite format 3", 16) == 0) {
    const uint32_t size = Be16(file, 16) == 1 ? 65536 : Be16(file, 16);
    const auto res = static_cast<uint8_t>(file[20]);
    const bool powerOfTwo = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
    const bool utf8 = Be32(file, 56) == 1;  // every store is written in UTF-8
    if (powerOfTwo && size - res >= 480 && utf8) {
      pageSize = size;
      reserved = res;
      headerValid = true;
    } else if (powerOfTwo && !utf8) {
      return {};  // texts in another encoding: none of them would read right
    }
  }
  std::vector<SalvagedRow> best;
  if (headerValid) best = ReadWith(file, pageSize, reserved, true);
  if (pageSize != kDefaultPageSize) {
    std::vector<SalvagedRow> guess = ReadWith(file, kDefaultPageSize, 0, false);
    if (guess.size() > best.size()) best = std::move(guess);
  }
  return best;
}

}  // namespace eng
