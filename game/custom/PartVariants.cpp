/*
 * Switches between the child objects of a part, with IsVariant as the shared range check:
 * VariantAt and ShowVariant both test through it before GetChild, so a missing parent or an index
 * out of range never reaches a child lookup.
 */
#include "game/custom/PartVariants.h"

#include <string>

#include "engine/core/Log.h"

bool IsVariant(const eng::GameObject* parent, int index) {
  return parent && index >= 0 && index < parent->transform().childCount();
}

eng::GameObject* VariantAt(const eng::GameObject* parent, int index) {
  if (!IsVariant(parent, index)) return nullptr;
  return &parent->transform().GetChild(index)->gameObject();
}

bool ShowVariant(eng::GameObject* parent, int index, std::string_view what) {
  if (!parent) {
    eng::LogOnce("variant-parent:" + std::string(what), "no variant parent for " + std::string(what));
    return false;
  }
  if (!IsVariant(parent, index)) {
    // The log key holds the parent's name and the index, so index 7 and index 8 on the same part
    // are reported once each.
    eng::LogOnce("variant:" + parent->name + ":" + std::to_string(index),
                 std::string(what) + ": variant " + std::to_string(index) + " is not one of the " +
                     std::to_string(parent->transform().childCount()) + " variants of '" + parent->name +
                     "'; the shown variant stays");
    return false;
  }
  const int n = parent->transform().childCount();
  for (int i = 0; i < n; ++i) parent->transform().GetChild(i)->gameObject().SetActive(false);
  parent->transform().GetChild(index)->gameObject().SetActive(true);
  return true;
}
