#pragma once
// Booleans and colours in the preference store, which holds only integers, floats and
// strings. A boolean is the integer 1 or 0. A colour is the Base64 text of a typed
// float block: byte 0 is the element type (0 = 32-bit floats), then red, green, blue
// and alpha as little-endian IEEE-754 singles (17 bytes, always 24 characters).
// These stored forms are read back by every later version of the game: never change
// them.
#include <string>

#include "engine/core/Math.h"

class PrefsStore {
 public:
  // Write 1 or 0. False when the store could not write (it logs that itself).
  static bool GravarBool(const std::string& key, bool value);
  // True exactly when the key holds the integer 1; 2 and -1 read as false. An absent
  // key gives `defaultValue`.
  static bool LerBool(const std::string& key, bool defaultValue);
  // Write the colour's block text, floats as given (never clamped). False when the
  // store could not write.
  static bool GravarCor(const std::string& key, const eng::Color& value);
  // An absent key gives `defaultValue`. A damaged value (not Base64, a block whose
  // length is not 1 + 4n, a wrong element type, fewer than four floats) also gives
  // `defaultValue`, with an error log line for the first three. Floats past the
  // fourth are ignored.
  static eng::Color LerCor(const std::string& key, const eng::Color& defaultValue);
};
