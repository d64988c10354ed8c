#pragma once
// Pages a scroll bar between the pages of its own object's children (page i of n at
// i / (n - 1)): while no pointer is held, the bar moves 15 % of the remaining distance
// a frame toward the page whose half-step window holds the last target value; `Next`
// and `Prev` (buttons) move that target one page. With fewer than two pages there is
// nothing to page between and the bar is left where it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Scrollbar.h"

class SwiperController : public eng::Component {
 public:
  // Page positions for `n` pages (one page at 0; none for zero pages).
  static std::vector<float> PagePositions(int n);
  // The page whose window (strictly within half a step of it) holds `value`, or -1:
  // a value exactly half-way between two pages, or any value with fewer than two
  // pages, matches none.
  static int PageAt(const std::vector<float>& pages, float value);

  eng::Ref<eng::ui::Scrollbar> scrollBar;
  float scrollPos = 0;
  std::vector<float> pagePositions;
  int currentPage = 0;

  void Start() override;
  void Update() override;
  void Next();
  void Prev();

  static void RegisterOps(eng::OpTable<SwiperController>& t);

 private:
  int Pages() const { return transform().childCount(); }
};
