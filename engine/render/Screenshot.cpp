/*
 * Turns a frame read back from GL into an opaque PNG on disk. Capture picks the target path, reads
 * the pixels and hands them to WritePng, which turns the rows over, encodes into memory and passes
 * the finished bytes to WriteWhole. Encoding comes before any file is opened, so an image that
 * cannot be encoded leaves the disk untouched. No state is kept between calls, and a failed
 * capture gives an empty path after a log line.
 */
#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/UserDirs.h"
#include "engine/render/GraphicsContext.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The XDG_PICTURES_DIR line of ~/.config/user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::string FromUserDirs() {
  const std::string base = UserDirs::ConfigHome();
  if (base.empty()) return "";
  std::ifstream in(base + "/user-dirs.dirs");
  std::string line;
  // An entry that turns out unusable does not end the search; a later line with the same key can
  // still supply the folder.
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With home /home/user, "$HOME/Pictures" loses its first five characters and becomes
    // /home/user/Pictures. With no home known the value turns empty and fails the check below.
    if (v.rfind("$HOME", 0) == 0) v = UserDirs::Home().empty() ? "" : UserDirs::Home() + v.substr(5);
    // Only absolute paths are taken; a relative entry is ignored as the XDG rules say.
    if (!v.empty() && v[0] == '/') return v;
  }
  return "";
}

// Writes `bytes` to `path` whole or not at all: into a file beside it that takes the
// name only once every byte is written and closed. A full disk or a file-size limit
// leaves no partial picture behind, and no picture that was there is cut short.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The part file sits in the target's own folder because rename cannot cross filesystems; the
  // process id keeps two running programs from sharing one.
  const std::string part = path + "." + std::to_string(getpid()) + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    LogError("screenshot '{}' could not be written: {}", path, std::strerror(errno));
    return false;
  }
  int error = 0;
  // write may take fewer bytes than asked, so `done` moves on by what was accepted. An interrupted
  // call (EINTR) is simply tried again, while a zero return counts as an I/O error so that the
  // loop cannot spin forever.
  for (size_t done = 0; done < bytes.size() && !error;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR)
      error = errno;
    else if (n == 0)
      error = EIO;
  }
  // Some filesystems report a failed write only at close, so this must be checked before the
  // rename. The first error seen is the one kept.
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(part.c_str(), path.c_str()) != 0) error = errno;
  // The code was saved in `error` because unlink may overwrite errno before the message is logged.
  if (error) {
    ::unlink(part.c_str());
    LogError("screenshot '{}' could not be written: {}", path, std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace

std::string Screenshot::PicturesDir() {
  std::string dir;
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && env[0] == '/') dir = env;
  if (dir.empty()) dir = FromUserDirs();
  if (dir.empty() && !UserDirs::Home().empty()) dir = UserDirs::Home() + "/Pictures";
  if (dir.empty()) return "";
  std::error_code ec;
  // The result is judged by is_directory alone, so a folder that already existed counts as
  // success.
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    LogWarn("screenshot folder '{}' cannot be made", dir);
    return "";
  }
  return dir;
}

std::string Screenshot::NewPath() {
  const std::string dir = PicturesDir();
  if (dir.empty()) return "";
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string path = dir + "/moto-" + stamp + ".png";
  // A second shot within the same second gets "-1", the next "-2", up to "-999".
  for (int n = 1; fs::exists(path) && n < 1000; ++n) path = dir + "/moto-" + stamp + "-" + std::to_string(n) + ".png";
  return path;
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The product is taken in size_t: 40000 x 30000 x 4 is 4.8 billion, more than an int holds. A
  // buffer longer than needed is accepted.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    LogWarn("screenshot '{}': no image to write ({}x{}, {} bytes)", path, width, height, rgba.size());
    return false;
  }
  // GL rows come bottom first; PNG rows top first. Screenshots are opaque.
  std::vector<uint8_t> top(rgba.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&rgba[static_cast<size_t>(height - 1 - y) * row], row, &top[static_cast<size_t>(y) * row]);
  // Alpha is every fourth byte from offset 3. What blending left there would otherwise show as
  // see-through patches in the picture.
  for (size_t i = 3; i < top.size(); i += 4) top[i] = 255;
  std::vector<uint8_t> png;
  // stb takes a plain function pointer, so the lambda captures nothing and reaches `png` through
  // the context argument.
  const auto collect = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(collect, &png, width, height, 4, top.data(), static_cast<int>(row)) || png.empty()) {
    LogWarn("screenshot '{}' could not be encoded", path);
    return false;
  }
  return WriteWhole(path, png);
}

std::string Screenshot::Capture(GraphicsContext& ctx, const std::string& path) {
  const std::string out = path.empty() ? NewPath() : path;
  if (out.empty()) {
    LogWarn("screenshot: no pictures folder to write into");
    return "";
  }
  // One size serves both the read and the write, so the byte count matches what WritePng checks.
  const glm::ivec2 s = ctx.drawableSize();
  if (!WritePng(out, s.x, s.y, ctx.ReadPixels(0, 0, s.x, s.y))) return "";
  LogInfo("screenshot written to {}", out);
  return out;
}

}  // namespace eng
