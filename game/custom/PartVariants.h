#pragma once
// Part variants: a swappable part of a model is a parent object whose children are its
// variants; exactly one child is shown, and a variant number is the child's position
// under its parent (0 = first child).
#include <string_view>

#include "engine/core/GameObject.h"

// Whether `index` names a child of `parent` (false for a missing parent).
bool IsVariant(const eng::GameObject* parent, int index);

// Hides every child of `parent` in child order, then shows child `index`. An index that
// names no child changes nothing and logs once per part (`what` names it in the log);
// returns whether the variant was shown.
bool ShowVariant(eng::GameObject* parent, int index, std::string_view what);

// The child at `index`, or nullptr.
eng::GameObject* VariantAt(const eng::GameObject* parent, int index);
