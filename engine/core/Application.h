#pragma once
// The application as the platform knows it: its version text.
#include <string>

namespace eng {

class Application {
 public:
  // The version of the installed build ("0.1.0"): the project's version in CMake.
  static const std::string& version();
};

}  // namespace eng
