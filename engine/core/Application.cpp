/*
 * Hands out the build's version text, held in one string made on first use.
 */
#include "engine/core/Application.h"

#ifndef MOTO_APP_VERSION
#error "MOTO_APP_VERSION is set by the build from the project's version"
#endif

namespace eng {

const std::string& Application::version() {
  static const std::string v = MOTO_APP_VERSION;
  return v;
}

}  // namespace eng
