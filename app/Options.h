#pragma once
// Command-line options of the game executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string scene;            // scene to start; empty: the game's first scene
  int frames = -1;              // exit after this many frames; -1 runs until closed
  std::string prefsPath;        // preferences file; empty: MOTO_PREFS or the XDG data folder
  bool headless = false;        // never open a window
  int screenshotFrame = -1;     // write a screenshot after this many frames
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool help = false;
  std::string error;            // set when the command line could not be read
};

Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
