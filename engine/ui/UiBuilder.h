#pragma once
// Shorthands for building interfaces in code (scene builders and tests): each creates
// an object with a RectTransform under `parent` (its local pose taken as it is, so the
// element sits at its anchors) and the components named.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Font.h"

namespace eng::ui {

class Button;
class Image;
class Text;

// A root canvas scaled to `referenceResolution`, matching width (0) or height (1).
GameObject* CreateCanvas(World& w, const std::string& name, Vec2 referenceResolution = {1280, 720},
                         float matchWidthOrHeight = 0.5f);
// The scene object "EventSystem" with its EventSystemComponent.
GameObject* CreateEventSystem(World& w);
GameObject* CreateElement(World& w, const std::string& name, GameObject* parent);
Image* CreateImage(World& w, const std::string& name, GameObject* parent, Color color = Color::White());
Text* CreateText(World& w, const std::string& name, GameObject* parent, const std::string& text, int fontSize = 14,
                 Color color = Color::Black());
// A button with a plain image and a centred label child named "Text", which shrinks
// to stay on one line when it is longer than the button.
Button* CreateButton(World& w, const std::string& name, GameObject* parent, const std::string& label,
                     Color color = Color::White());

}  // namespace eng::ui
