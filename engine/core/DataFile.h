#pragma once
// Reading a data file the game ships or a player may have edited (tables, addresses):
// whatever lies at the path, a file that cannot be read gives its reason, never an
// exception, so that its reader can log one line and go on with its defaults.
#include <string>

namespace eng {

// Reads the whole regular file at `path` into `text`. Returns an empty string when it
// did, else why not: "it is missing", "it is not a file" (a folder, a device, a pipe) or
// "it cannot be read".
std::string ReadDataFile(const std::string& path, std::string& text);

}  // namespace eng
