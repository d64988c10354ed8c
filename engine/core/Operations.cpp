/*
 * Reads operation arguments sent as one type and wanted as another, and stores operations by
 * component type and name. The Arg functions try the wanted type first, then convert from others,
 * and fall back to zero, false or empty text. The registry's tables live in one process-wide map,
 * which TableFor extends on demand and Find only reads.
 */
#include "engine/core/Operations.h"

#include <charconv>
#include <mutex>

namespace eng {

OpArgKind KindOf(const OpArg& a) {
  // The variant's order: monostate, int, float, bool, string.
  static constexpr OpArgKind kKinds[] = {OpArgKind::None, OpArgKind::Int, OpArgKind::Float, OpArgKind::Bool,
                                         OpArgKind::String};
  // index() is the position in the variant, so kKinds must follow any change to the order of its
  // alternatives.
  return kKinds[a.index()];
}

const char* KindName(OpArgKind k) {
  switch (k) {
    case OpArgKind::None: return "no argument";
    case OpArgKind::Int: return "int";
    case OpArgKind::Float: return "float";
    case OpArgKind::Bool: return "bool";
    case OpArgKind::String: return "string";
  }
  return "?";
}

namespace detail {

int ArgInt(const OpArg& a) {
  if (auto* v = std::get_if<int>(&a)) return *v;
  if (auto* v = std::get_if<float>(&a)) return static_cast<int>(*v);
  if (auto* v = std::get_if<bool>(&a)) return *v ? 1 : 0;
  if (auto* v = std::get_if<std::string>(&a)) {
    int out = 0;
    // Parses a leading number and ignores the rest: "12px" gives 12, and text that starts with no
    // number leaves 0.
    std::from_chars(v->data(), v->data() + v->size(), out);
    return out;
  }
  return 0;
}

float ArgFloat(const OpArg& a) {
  if (auto* v = std::get_if<float>(&a)) return *v;
  if (auto* v = std::get_if<int>(&a)) return static_cast<float>(*v);
  if (auto* v = std::get_if<bool>(&a)) return *v ? 1.0f : 0.0f;
  if (auto* v = std::get_if<std::string>(&a)) {
    float out = 0;
    std::from_chars(v->data(), v->data() + v->size(), out);
    return out;
  }
  return 0.0f;
}

bool ArgBool(const OpArg& a) {
  if (auto* v = std::get_if<bool>(&a)) return *v;
  if (auto* v = std::get_if<int>(&a)) return *v != 0;
  if (auto* v = std::get_if<float>(&a)) return *v != 0.0f;
  // Exact match only: "True" or "yes" reads as false.
  if (auto* v = std::get_if<std::string>(&a)) return *v == "true" || *v == "1";
  return false;
}

std::string ArgString(const OpArg& a) {
  if (auto* v = std::get_if<std::string>(&a)) return *v;
  if (auto* v = std::get_if<int>(&a)) return std::to_string(*v);
  if (auto* v = std::get_if<bool>(&a)) return *v ? "true" : "false";
  return {};
}

}  // namespace detail

namespace {
std::unordered_map<std::type_index, OpRegistry::Table>& AllTables() {
  static std::unordered_map<std::type_index, OpRegistry::Table> t;
  return t;
}
}  // namespace

// operator[] creates an empty table for a new type; later insertions do not move it, so the
// reference stays valid.
OpRegistry::Table& OpRegistry::TableFor(std::type_index type) { return AllTables()[type]; }

// Looks only at the exact type given, not at its base classes, and never creates a table.
const OpEntry* OpRegistry::Find(std::type_index type, const std::string& name) {
  auto& all = AllTables();
  auto it = all.find(type);
  if (it == all.end()) return nullptr;
  auto e = it->second.find(name);
  return e == it->second.end() ? nullptr : &e->second;
}

}  // namespace eng
