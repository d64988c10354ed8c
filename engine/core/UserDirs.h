#pragma once
// The user's base folders, read from the environment by the XDG rules: a value that is
// unset, empty or relative is ignored (a relative HOME would put files under whatever
// folder the game happens to start in). Empty results mean "no such folder".
#include <string>

namespace eng::UserDirs {

// $HOME when absolute, else the home folder of the user's account entry when absolute.
std::string Home();
// $XDG_DATA_HOME when absolute, else Home() + "/.local/share".
std::string DataHome();
// $XDG_CONFIG_HOME when absolute, else Home() + "/.config".
std::string ConfigHome();

}  // namespace eng::UserDirs
