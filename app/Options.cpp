#include "app/Options.h"

#include <charconv>

namespace app {

namespace {
bool ToInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A count of frames, at least `least`. Inside Options -1 means "not given", so a negative
// count would silently turn "--frames -5" into a run that never ends; and a screenshot
// "after 0 frames" would never be taken while the run still ended as a success.
bool ToCount(const std::string& s, int& out, int least) { return ToInt(s, out) && out >= least; }
}  // namespace

const char* UsageText() {
  return "usage: motogame [--scene NAME] [--frames N] [--prefs FILE] [--headless]\n"
         "                [--screenshot-after N] [--size WxH] [--fullscreen]\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        o.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      value(o.scene);
    } else if (a == "--prefs") {
      value(o.prefsPath);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--frames") {
      if (value(v) && !ToCount(v, o.frames, 0)) o.error = "--frames takes a whole number, 0 or more";
    } else if (a == "--screenshot-after") {
      if (value(v) && !ToCount(v, o.screenshotFrame, 1)) o.error = "--screenshot-after takes a whole number, 1 or more";
    } else if (a == "--size") {
      if (value(v)) {
        const size_t x = v.find('x');
        if (x == std::string::npos || !ToInt(v.substr(0, x), o.width) || !ToInt(v.substr(x + 1), o.height) ||
            o.width <= 0 || o.height <= 0)
          o.error = "--size takes WIDTHxHEIGHT";
      }
    } else {
      o.error = "unknown option " + a;
    }
    if (!o.error.empty()) break;
  }
  return o;
}

}  // namespace app
