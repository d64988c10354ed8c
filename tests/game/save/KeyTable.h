#pragma once
// A table of one persistence facade's keys: each row holds the key's exact text, its
// default on a fresh store, and the facade's reader and writer of it, so one test can
// check every key the same way (default, exact key, nothing cached, only that key
// written).
#include <functional>
#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/prefs/PrefStore.h"
#include "game/save/PrefsStore.h"

namespace savetest {

using Value = std::variant<int, float, bool, eng::Color>;

template <class S> struct KeyRow {
  std::string key;
  Value defaultValue;
  std::function<Value(S&)> get;
  std::function<void(S&, const Value&)> set;
  friend void PrintTo(const KeyRow& r, std::ostream* os) { *os << r.key; }
};

template <class S, class T, class G, class W> KeyRow<S> Row(std::string key, T d, G g, W s) {
  return {key, Value(d), [g](S& x) { return Value(std::invoke(g, x)); },
          [s](S& x, const Value& v) { std::invoke(s, x, std::get<T>(v)); }};
}

// Writes `v` under `key` through the store itself, in the value's stored form.
inline void Store(const std::string& key, const Value& v) {
  if (auto* i = std::get_if<int>(&v)) eng::PrefStore::SetInt(key, *i);
  if (auto* f = std::get_if<float>(&v)) eng::PrefStore::SetFloat(key, *f);
  if (auto* b = std::get_if<bool>(&v)) PrefsStore::GravarBool(key, *b);
  if (auto* c = std::get_if<eng::Color>(&v)) PrefsStore::GravarCor(key, *c);
}

// A value of the same kind that differs from `v`.
inline Value Other(const Value& v, int salt) {
  if (auto* i = std::get_if<int>(&v)) return *i + 40 + salt;
  // Floats stay inside 0..1, where every ranged setting lies.
  if (auto* f = std::get_if<float>(&v)) return *f + (*f >= 0.5f ? -0.25f : 0.25f) * static_cast<float>(salt + 1);
  if (auto* b = std::get_if<bool>(&v)) return salt % 2 == 0 ? !*b : *b;
  const eng::Color c = std::get<eng::Color>(v);
  return eng::Color(c.r * 0.5f, 0.1f * static_cast<float>(salt + 1), c.b * 0.25f, 0.75f);
}

inline std::string Show(const Value& v) {
  if (auto* c = std::get_if<eng::Color>(&v))
    return std::to_string(c->r) + "," + std::to_string(c->g) + "," + std::to_string(c->b) + "," +
           std::to_string(c->a);
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
  return std::get<bool>(v) ? "true" : "false";
}

// A test name from a key: letters and digits kept, the rest '_'.
inline std::string TestName(std::string n) {
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

}  // namespace savetest
