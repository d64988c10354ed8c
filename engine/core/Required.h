#pragma once
// The guard of a reference a callback cannot go on without (a single instance looked up
// in the scene, say): the target itself, or MissingReference naming what is missing,
// which ends the current callback with one log line.
#include "engine/core/Object.h"

namespace eng {

template <class T>
T& Required(T* p, const char* what) {
  if (!p) throw MissingReference(what);
  return *p;
}

}  // namespace eng
