/*
 * Builds UI objects in a World with their components already set up. CreateElement is the base
 * step: CreateImage and CreateText each add one component to its result, and CreateButton combines
 * the two. The canvas and the event system are created without a parent.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {

GameObject* CreateCanvas(World& w, const std::string& name, Vec2 referenceResolution, float matchWidthOrHeight) {
  GameObject* go = w.CreateObject(name);
  go->AddComponent<RectTransform>();
  Canvas* c = go->AddComponent<Canvas>();
  c->scaleMode = ScaleMode::ScaleWithScreenSize;
  c->referenceResolution = referenceResolution;
  c->matchWidthOrHeight = matchWidthOrHeight;
  return go;
}

GameObject* CreateEventSystem(World& w) {
  GameObject* go = w.CreateObject("EventSystem");
  go->AddComponent<EventSystemComponent>();
  w.Ext<EventSystem>();
  return go;
}

GameObject* CreateElement(World& w, const std::string& name, GameObject* parent) {
  GameObject* go = w.CreateObject(name);
  go->AddComponent<RectTransform>();
  // With a null parent the element is left unparented.
  if (parent) go->transform().SetParent(&parent->transform(), false);
  return go;
}

Image* CreateImage(World& w, const std::string& name, GameObject* parent, Color color) {
  Image* img = CreateElement(w, name, parent)->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* CreateText(World& w, const std::string& name, GameObject* parent, const std::string& text, int fontSize,
                 Color color) {
  Text* t = CreateElement(w, name, parent)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

// The image and the Button share one object, and the label is a child of it named "Text". The
// returned Button therefore leads to the whole control through its gameObject().
Button* CreateButton(World& w, const std::string& name, GameObject* parent, const std::string& label, Color color) {
  Image* img = CreateImage(w, name, parent, color);
  // A starting size that callers can change afterwards; the label is stretched over the button
  // instead of having a size of its own.
  img->rectTransform()->sizeDelta = {160, 40};
  Button* b = img->gameObject().AddComponent<Button>();
  b->targetGraphic = img;
  // 20 is the largest size the label takes, since best fit only shrinks from the asked size.
  Text* t = CreateText(w, "Text", &img->gameObject(), label, 20, Color::Black());
  t->rectTransform()->Stretch();
  t->alignment = TextAnchor::MiddleCenter;
  // A label longer than its button is set smaller to stay on one line, so that it
  // reads as one piece in every language.
  t->bestFit = BestFit::OneLine;
  // Keeps the label, which covers the button, from being picked by the pointer in place of the
  // image beneath.
  t->raycastTarget = false;
  return b;
}

}  // namespace eng::ui
