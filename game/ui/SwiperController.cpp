/*
 * Keeps a scroll bar settled on a page by way of a target value, scrollPos. While a pointer is
 * held, Update copies the bar's value into the target; after release the target picks the page and
 * the bar closes in on it. Next and Prev write the target directly, and they step from
 * currentPage, which Update sets to the page it found.
 */
#include "game/ui/SwiperController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {
// Share of the remaining distance to its page that the bar moves each frame.
constexpr float kAproximacao = 0.15f;
}  // namespace

std::vector<float> SwiperController::PagePositions(int n) {
  std::vector<float> out;
  // Four pages lie at 0, 1/3, 2/3 and 1. A single page is handled apart because n - 1 would be a
  // zero divisor.
  for (int i = 0; i < n; ++i) out.push_back(n < 2 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1));
  return out;
}

int SwiperController::PageAt(const std::vector<float>& pages, float value) {
  if (pages.size() < 2) return -1;
  // With three pages this is 0.25, so 0.6 falls in the window of page 1 (0.25 to 0.75). The end
  // windows reach 0.25 beyond 0 and 1, so a bar slightly past either end still finds its page.
  const float half = 0.5f / static_cast<float>(pages.size() - 1);
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] - half < value && value < pages[i] + half) return static_cast<int>(i);
  return -1;
}

void SwiperController::RegisterOps(eng::OpTable<SwiperController>& t) {
  t.Add("Next", &SwiperController::Next);
  t.Add("Prev", &SwiperController::Prev);
}

void SwiperController::Start() {
  pagePositions = PagePositions(Pages());
  eng::LogInfo("swiper '{}': {} pages", gameObject().name, pagePositions.size());
}

void SwiperController::Update() {
  // Worked out again each frame, so pages added or removed as children are taken into account.
  pagePositions = PagePositions(Pages());
  const eng::Input& in = world().Ext<eng::Input>();
  eng::ui::Scrollbar& bar = *scrollBar;
  if (in.GetMouseButton(0) || in.touchCount() > 0) {
    scrollPos = bar.value();
    return;
  }
  const int page = PageAt(pagePositions, scrollPos);
  if (page < 0) return;
  const float p = pagePositions[static_cast<size_t>(page)];
  // From 0 toward 1 the bar goes to 0.15, then 0.2775, in ever smaller steps.
  bar.SetValue(bar.value() + (p - bar.value()) * kAproximacao);
  currentPage = page;
}

void SwiperController::Next() {
  if (currentPage < static_cast<int>(pagePositions.size()) - 1) {
    ++currentPage;
    // The exact page position is the middle of that page's window, so the next Update finds the
    // same page and does not undo the step.
    scrollPos = pagePositions[static_cast<size_t>(currentPage)];
  }
  eng::LogInfo("swiper '{}': page {}", gameObject().name, currentPage);
}

void SwiperController::Prev() {
  // The upper check keeps the index in range when pages have been removed since currentPage was
  // set.
  if (currentPage >= 1 && currentPage < static_cast<int>(pagePositions.size())) {
    --currentPage;
    scrollPos = pagePositions[static_cast<size_t>(currentPage)];
  }
}
