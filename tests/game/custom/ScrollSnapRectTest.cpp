/*
 * These tests drive a wheel list built on a scroll rect and check that its page, the saved wheel
 * and the motorbike's selected wheel stay in agreement. The fixture puts the motorbike together
 * first, runs a frame, then builds the list over it. Tests run another frame before using the
 * list, then move it by direct calls, button clicks or hand-made drags. Results are read from the
 * list's fields and from an in-memory preference store that starts empty.
 */
#include <gtest/gtest.h>

#include "ModelKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "game/custom/Moto.h"
#include "game/custom/OficinaControllerMotos.h"
#include "game/custom/ScrollSnapRect.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using eng::GameObject;

// A wheel list of `pages` pages over a motorbike with `variants` wheel variants, the
// motorbike showing variant `shown`; the page sent on shows in the saved "Roda7".
class PageList : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store left by the previous test is closed first, so a wheel saved there cannot pass for
    // one sent by this test.
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    save = ui.w.CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();
    ui.w.CreateObject("Oficina")->AddComponent<OficinaControllerMotos>();
  }

  ScrollSnapRect* Build(int pages, int variants, int shown, bool indicators = false) {
    eng::World& w = ui.w;
    {
      eng::World::BuildScope scope(w);
      GameObject* root = w.CreateObject("Moto");
      moto = root->AddComponent<Moto>();
      moto->idMoto = 7;
      moto->motoMenu = true;
      moto->rodas.rodaFrente = modelkit::Part(w, root, "RodaFrente", variants, {"CorRoda"});
      moto->rodas.rodaTras = modelkit::Part(w, root, "RodaTras", variants, {"CorRoda"});
      moto->rodas.rodaInit = shown;
    }
    ui.Frame();
    eng::World::BuildScope scope(w);
    eng::ui::Image* view = ui.Box("Lista", {400, 300}, {400, 200});
    auto* scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
    // Movement is horizontal only and unrestricted, so the scroll rect does not pull the content
    // back at its edges and the snap position can be compared exactly.
    scroll->vertical = false;
    scroll->movementType = eng::ui::MovementType::Unrestricted;
    GameObject* content = eng::ui::CreateElement(w, "Conteudo", &view->gameObject());
    scroll->content = content->GetComponent<eng::ui::RectTransform>();
    for (int i = 0; i < pages; ++i) {
      GameObject* page = eng::ui::CreateElement(w, "Pagina" + std::to_string(i), content);
      // Each page is as large as the 400 by 200 view, so one page step is 400 units; the swipe
      // distances further down rely on this width.
      page->GetComponent<eng::ui::RectTransform>()->sizeDelta = {400, 200};
    }
    list = view->gameObject().AddComponent<ScrollSnapRect>();
    list->moto = true;
    list->rodasMoto = true;
    prev = eng::ui::CreateButton(w, "Anterior", ui.canvas, "<");
    next = eng::ui::CreateButton(w, "Proxima", ui.canvas, ">");
    list->prevButton = prev;
    list->nextButton = next;
    list->bntFalsoCima = w.CreateObject("Cima");
    // Sprites and icons are built only on request, so the tests that leave the flag off also cover
    // a list without indicators.
    if (indicators) {
      list->spritePaginaNormal = eng::ui::Sprite::Create("normal", nullptr, {0, 0, 1, 1}, {8, 8});
      list->spritePaginaAtual = eng::ui::Sprite::Create("atual", nullptr, {0, 0, 1, 1}, {8, 8});
      GameObject* icons = eng::ui::CreateElement(w, "Icones", ui.canvas);
      for (int i = 0; i < pages; ++i) eng::ui::CreateImage(w, "Icone", icons);
      list->iconesPaginas = icons;
    }
    return list;
  }

  // The 7 in the key matches the `idMoto` set in `Build`. The default of -1 is no valid page,
  // which tells "nothing saved" apart from page 0.
  int Saved() { return eng::PrefStore::GetInt("Roda7", -1); }

  uitest::UiWorld ui;
  SaveControllerMoto* save = nullptr;
  Moto* moto = nullptr;
  ScrollSnapRect* list = nullptr;
  eng::ui::Button *prev = nullptr, *next = nullptr;
};

TEST_F(PageList, OpensOnTheShownVariantWithoutSendingIt) {
  Build(5, 5, 2, true);
  ui.Frame();
  EXPECT_EQ(list->_currentPage, 2);
  // `qtdItens` holds the last index rather than the count: five pages give 4.
  EXPECT_EQ(list->qtdItens, 4);
  EXPECT_EQ(Saved(), -1) << "opening saves nothing";
  EXPECT_EQ(list->_conteudo->anchoredPosition, list->_posicoesPaginas[2]);
  // The indicator marks the page the list opened on.
  EXPECT_EQ(list->_imagensIndicadores[2]->sprite, list->spritePaginaAtual);
  EXPECT_NE(list->_imagensIndicadores[0]->sprite, list->spritePaginaAtual);
}

struct StepCase {
  const char* name;
  int pages, variants, shown;
  int goTo;       // page asked for
  int expected;   // page the list settles on and sends
  bool prevOn, nextOn;
};

TEST_F(PageList, PageArithmetic) {
  // Requests outside the range settle on the nearest end: 5 of five pages becomes 4, and -1
  // becomes 0. The variants limit the range too: with five pages but three variants, a request for
  // 4 ends on 2 and the next button goes off there.
  const StepCase cases[] = {
      {"one page", 1, 1, 0, 1, 0, false, false},
      {"next from the last", 5, 5, 4, 5, 4, true, false},
      {"before the first", 5, 5, 0, -1, 0, false, true},
      {"middle", 5, 5, 1, 3, 3, true, true},
      {"more pages than variants", 5, 3, 0, 4, 2, true, false},
  };
  for (const StepCase& c : cases) {
    // Reopening the store for each case makes `Saved()` start from -1 again, so a case cannot pass
    // on the value its predecessor saved. The world itself is kept.
    SetUp();
    Build(c.pages, c.variants, c.shown);
    ui.Frame();
    list->IrParaPagina(c.goTo);
    ui.Frame();
    EXPECT_EQ(list->_currentPage, c.expected) << c.name;
    EXPECT_EQ(Saved(), c.expected) << c.name;
    EXPECT_EQ(moto->rodas.rodaSelecionada, c.expected) << c.name;
    EXPECT_EQ(prev->interactable, c.prevOn) << c.name;
    EXPECT_EQ(list->bntFalsoCima->activeSelf(), c.prevOn) << c.name;
    EXPECT_EQ(next->interactable, c.nextOn) << c.name;
  }
}

TEST_F(PageList, AListWithNoPagesDoesNothing) {
  Build(0, 3, 1);
  ui.Frame();
  list->ProximaPagina();
  list->IrParaPagina(2);
  ui.Frame();
  EXPECT_EQ(Saved(), -1);
  // With no page to measure against, the nearest page is simply the current one.
  EXPECT_EQ(list->PaginaMaisProxima(), list->_currentPage);
}

TEST_F(PageList, ThePreviousSideShowsOnEveryPageFromOneOn) {
  Build(5, 5, 0);
  ui.Frame();
  // Jumping over page 1 shows that the previous side depends on the page reached, not on having
  // passed through page 1.
  list->DefinirPagina(3);  // reached directly from page 0
  EXPECT_TRUE(prev->interactable);
  EXPECT_TRUE(list->bntFalsoCima->activeSelf());
  list->DefinirPagina(0);
  EXPECT_FALSE(prev->interactable);
}

TEST_F(PageList, TheButtonsStepAndTheSnapSettlesOnThePage) {
  Build(4, 4, 0);
  ui.Frame();
  next->onClick.Invoke();
  // The new wheel is saved on the click itself, while the content is still sliding towards its
  // page.
  EXPECT_EQ(Saved(), 1);
  EXPECT_TRUE(list->_deslizando);
  // The limit of 120 frames makes a slide that never settles fail the next check instead of
  // hanging the test.
  for (int i = 0; i < 120 && list->_deslizando; ++i) ui.Frame();
  EXPECT_FALSE(list->_deslizando);
  EXPECT_EQ(list->_conteudo->anchoredPosition, list->_posicoesPaginas[1]);
  prev->onClick.Invoke();
  EXPECT_EQ(Saved(), 0);
}

TEST_F(PageList, AQuickShortSwipeStepsAndASlowOneSnapsToTheNearest) {
  struct Swipe {
    double seconds;
    float distance;
    int expected;
  };
  // 400-unit pages: 150 units in 0.2 s is a quick swipe; in 0.4 s it is not, and the
  // nearest page is still the first; a swipe longer than a page never is.
  const Swipe swipes[] = {{0.2, 150, 1}, {0.4, 150, 0}, {0.2, 450, 1}};
  for (const Swipe& s : swipes) {
    SetUp();
    Build(4, 4, 0);
    ui.Frame();
    eng::ui::PointerEventData e;
    list->OnBeginDrag(e);
    list->OnDrag(e);
    const eng::Vec2 start = list->_conteudo->anchoredPosition;
    // One world step of the swipe's length supplies its duration, and writing the content position
    // supplies its distance; the event itself carries no movement.
    ui.w.Step(s.seconds);
    list->_conteudo->anchoredPosition = start - eng::Vec2(s.distance, 0);  // dragged left
    list->OnDrag(e);
    list->OnEndDrag(e);
    EXPECT_EQ(list->_currentPage, s.expected) << s.seconds << " s, " << s.distance;
    EXPECT_EQ(Saved(), s.expected);
  }
}

}  // namespace
