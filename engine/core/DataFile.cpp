/*
 * Loads a whole file as raw bytes and hands back a reason on failure; `text` is cleared first, so
 * a failed read leaves it empty.
 */
#include "engine/core/DataFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

std::string ReadDataFile(const std::string& path, std::string& text) {
  namespace fs = std::filesystem;
  text.clear();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return fs::exists(path, ec) ? "it is not a file" : "it is missing";
  try {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    // An empty file sets the fail bit on ss, not on f, so it still counts as read.
    ss << f.rdbuf();
    if (!f || f.bad()) return "it cannot be read";
    text = ss.str();
  } catch (const std::exception& ex) {
    return std::string("it cannot be read: ") + ex.what();
  }
  return {};
}

}  // namespace eng
