/*
 * Turns a scroll view into a list that snaps to one page at a time and applies the page's number
 * as a choice. LerEscolha reads the present choice and the highest valid number for the target
 * picked by the flags, and PosicionarPaginas records the content position of each page.
 * DefinirPagina jumps to a page without applying anything, while IrParaPagina slides there and
 * applies the number to the motorbike, character or helmet; buttons and drags both end in it.
 * Start must build the positions before either can work, and Update carries the slide to its end.
 */
#include "game/custom/ScrollSnapRect.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Capacete.h"
#include "game/custom/LojaDeCapacete.h"
#include "game/custom/Moto.h"
#include "game/custom/OficinaControllerMotos.h"
#include "game/save/SaveControllerMoto.h"

namespace {

// A missing parent counts as 0, which makes qtdItens -1 in LerEscolha and so stops IrParaPagina
// from applying anything.
int Variantes(const eng::Ref<eng::GameObject>& parent) {
  return parent ? parent->transform().childCount() : 0;
}

void Mostrar(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

void Interagivel(const eng::Ref<eng::ui::Button>& b, bool on) {
  if (eng::ui::Button* button = b.get()) button->interactable = on;
}

}  // namespace

void ScrollSnapRect::RegisterOps(eng::OpTable<ScrollSnapRect>& t) {
  t.Add("ProximaPagina", &ScrollSnapRect::ProximaPagina);
  t.Add("PaginaAnterior", &ScrollSnapRect::PaginaAnterior);
  t.Add("InitOficina", &ScrollSnapRect::InitOficina);
  t.Add("IrParaPagina", &ScrollSnapRect::IrParaPagina);
}

// The first enabling only sets the flag, as Start does the first setup. Each later one reads the
// choice again, since it may have changed while the list was hidden.
void ScrollSnapRect::OnEnable() {
  if (_jaIniciado) InitOficina();
  _jaIniciado = true;
}

void ScrollSnapRect::Start() {
  eng::ui::ScrollRect* scroll = _scrollRectComponent.get();
  if (!scroll) scroll = gameObject().GetComponent<eng::ui::ScrollRect>();
  _scrollRectComponent = scroll;
  if (!scroll || !scroll->content) {
    eng::LogWarn("page list '{}': no scroll view with content", gameObject().name);
    return;
  }
  if (!_scrollRectRect) _scrollRectRect = scroll->viewRect();
  _conteudo = scroll->content;
  _pageCount = _conteudo->transform().childCount();
  LerEscolha();
  _ehHorizontal = scroll->horizontal || !scroll->vertical;
  _deslizando = false;
  // Positions come before DefinirPagina, which returns at once while _posicoesPaginas is empty,
  // and after the axis and page count they are worked out from.
  PosicionarPaginas();
  DefinirPagina(itemSelecionado);
  IniciarIndicadores();
  // The indicator shows the page the list opened on.
  MarcarIndicador(_currentPage);
  // Bound here and not in InitOficina, which runs on each later enabling and would add the binding
  // again, so that one press moved several pages.
  if (eng::ui::Button* b = nextButton.get()) b->onClick.AddBinding(this, "ProximaPagina");
  if (eng::ui::Button* b = prevButton.get()) b->onClick.AddBinding(this, "PaginaAnterior");
}

void ScrollSnapRect::LerEscolha() {
  if (moto) {
    Moto* m = Moto::Instance();
    if (!m) {
      eng::LogOnce("page-list-no-moto", "page list: no motorbike in the scene");
    } else {
      struct Parte {
        bool on;
        const eng::Ref<eng::GameObject>& parent;
        int selected;
      };
      const Parte partes[] = {
          {rodasMoto, m->rodas.rodaFrente, m->rodas.rodaSelecionada},
          {asasMoto, m->asa.asas, m->asa.asaSelecionada},
          {paralamaMoto, m->paralama.paralamas, m->paralama.paralamaSelecionado},
          {escapamentoMoto, m->escapamento.escapamentos, m->escapamento.escapamentoSelecionado},
          {retrovisorEsquerdo, m->retrovisores.retrovisoresEsquerdo, m->retrovisores.retrovisorEsquerdoSelecionado},
          {retrovisorDireito, m->retrovisores.retrovisoresDireto, m->retrovisores.retrovisorDiretoSelecionado},
          {bagageiroMoto, m->bagageiro.bagageiros, m->bagageiro.bagageiroSelecionado},
          {rabetaMoto, m->rabeta.rabetas, m->rabeta.rabetaSelecionado},
          {frenteMoto, m->frente.frentes, m->frente.frenteSelecionado},
          {punhoMoto, m->punho.punhos, m->punho.punhoSelecionado},
          {sonsRonco, m->ronco.roncosMoto, m->ronco.roncoSelecionado},
      };
      // qtdItens is the highest variant number, not a count: five variants give 4. If several
      // flags are on, the last such row wins.
      for (const Parte& p : partes)
        if (p.on) {
          qtdItens = Variantes(p.parent) - 1;
          itemSelecionado = p.selected;
        }
    }
  }
  if (personagem && personagemMasculino) {
    PersonagemController* pc = PersonagemController::Instance();
    SaveControllerMoto* save = SaveControllerMoto::Instance();
    if (pc && save) {
      const auto& t = pc->texturaSkin;
      const std::vector<std::shared_ptr<eng::Texture>>* listas[] = {&t.SkinPadrao0, &t.SkinPadrao1, &t.SkinPadrao2,
                                                                   &t.SkinPadrao3, &t.SkinPadrao4};
      const int k = save->GetSkinPersonagem();
      if (k >= 0 && k < 5) qtdItens = static_cast<int>(listas[k]->size()) - 1;
      itemSelecionado = GetRoupaPersonagem(*save);
    }
  }
  if (capacete) {
    Capacete* c = Capacete::Instance();
    SaveControllerMoto* save = SaveControllerMoto::Instance();
    if (c && save) {
      qtdItens = static_cast<int>(c->skinsTextura.size()) - 1;
      itemSelecionado = save->GetSkinCapacete(save->GetCapaceteEscolhido());
    }
  }
}

void ScrollSnapRect::InitOficina() {
  LerEscolha();
  DefinirPagina(itemSelecionado);
  MarcarIndicador(_currentPage);
}

void ScrollSnapRect::PosicionarPaginas() {
  _posicoesPaginas.clear();
  eng::ui::RectTransform* area = _scrollRectRect.get();
  eng::ui::RectTransform* conteudo = _conteudo.get();
  if (!area || !conteudo) return;
  const eng::ui::Rect r = area->rect();
  const int w = static_cast<int>(_ehHorizontal ? r.width : r.height);
  const int offset = w / 2;
  const int total = w * _pageCount;
  _limiteSwipeRapido = w;
  conteudo->sizeDelta = _ehHorizontal ? eng::Vec2(total, 0) : eng::Vec2(0, total);
  conteudo->anchoredPosition = _ehHorizontal ? eng::Vec2(total / 2, 0) : eng::Vec2(0, total / 2);
  // For w = 300 and four pages, total is 1200 and the pages sit at -450, -150, 150 and 450. The
  // stored content positions are the negatives, 450, 150, -150 and -450, since moving the content
  // by the opposite amount brings a page to the middle. Vertical lists negate `at` so that page 0
  // is at the top.
  for (int i = 0; i < _pageCount; ++i) {
    const float at = static_cast<float>(i * w - total / 2 + offset);
    const eng::Vec2 pos = _ehHorizontal ? eng::Vec2(at, 0) : eng::Vec2(0, -at);
    if (auto* page = conteudo->transform().GetChild(i)->gameObject().GetComponent<eng::ui::RectTransform>())
      page->anchoredPosition = pos;
    _posicoesPaginas.push_back(-pos);
  }
}

// The lower of the last page and the highest choice: with qtdItens 4, ten pages give 4 and three
// pages give 2. A qtdItens of -1 counts as 0, so the result is a valid page whenever there are
// pages.
int ScrollSnapRect::UltimaPagina() const { return std::min(_pageCount - 1, std::max(qtdItens, 0)); }

void ScrollSnapRect::MostrarLados(int p) {
  const bool anterior = p >= 1;
  Mostrar(bntFalsoCima, anterior);
  Interagivel(prevButton, anterior);
  const bool proxima = p < qtdItens && p < _pageCount - 1;
  Mostrar(bntFalsoBaixo, proxima);
  Interagivel(nextButton, proxima);
}

void ScrollSnapRect::DefinirPagina(int n) {
  eng::LogDebug("Item atual: {}", n);
  if (_pageCount == 0 || _posicoesPaginas.empty()) return;
  const int p = eng::Clamp(n, 0, _pageCount - 1);
  SetPosicaoConteudo(_posicoesPaginas[static_cast<size_t>(p)]);
  _currentPage = p;
  MostrarLados(p);
}

void ScrollSnapRect::IrParaPagina(int n) {
  if (_pageCount == 0 || _posicoesPaginas.empty()) return;
  const int p = eng::Clamp(n, 0, UltimaPagina());
  _alvoDeslize = _posicoesPaginas[static_cast<size_t>(p)];
  _deslizando = true;
  // Set before the slide ends, so a second quick press on the next button counts from the page
  // being slid to: from 1, two presses reach 3 if the list goes that far.
  _currentPage = p;
  MostrarLados(p);
  // A target with no choices gets nothing.
  if (qtdItens < 0) return;
  if (moto) {
    OficinaControllerMotos* o = OficinaControllerMotos::Instance();
    if (!o) {
      eng::LogOnce("page-list-no-workshop", "page list: no workshop in the scene");
    } else {
      if (rodasMoto) o->MudarRodaMoto(p);
      if (asasMoto) o->MudarAsaMoto(p);
      if (paralamaMoto) o->MudarParalamaMoto(p);
      if (escapamentoMoto) o->MudarEscapamentoMoto(p);
      if (retrovisorEsquerdo) o->MudarRetrovisorEsquerdoMoto(p);
      if (retrovisorDireito) o->MudarRetrovisorDireitoMoto(p);
      if (bagageiroMoto) o->MudarBagageiroMoto(p);
      if (rabetaMoto) o->MudarRabetaMoto(p);
      if (frenteMoto) o->MudarFrenteMoto(p);
      if (punhoMoto) o->MudarPunhoMoto(p);
      if (sonsRonco) o->MudarRoncoMoto(p);
    }
  }
  if (personagem && personagemMasculino)
    if (PersonagemController* pc = PersonagemController::Instance()) pc->TrocarRoupaPersonagem(p);
  if (capacete) {
    if (LojaDeCapacete* l = LojaDeCapacete::Instance())
      l->MostrarSkin(p);
    else
      eng::LogOnce("page-list-no-helmet-shop", "page list: no helmet shop in the scene");
  }
}

void ScrollSnapRect::ProximaPagina() { IrParaPagina(_currentPage + 1); }
void ScrollSnapRect::PaginaAnterior() { IrParaPagina(_currentPage - 1); }

eng::Vec2 ScrollSnapRect::PosicaoConteudo() const {
  return _conteudo ? _conteudo->anchoredPosition : eng::Vec2(0);
}

void ScrollSnapRect::SetPosicaoConteudo(eng::Vec2 p) {
  if (eng::ui::RectTransform* c = _conteudo.get()) c->anchoredPosition = p;
}

void ScrollSnapRect::Update() {
  if (!_deslizando) return;
  // Each frame covers a share t of the remaining way, so the slide slows near the target: a rate
  // of 10 and a frame of 0.05 s give 0.5. The cap at 1 makes a long frame land on the target
  // instead of beyond it.
  const float t = std::min(taxaDesaceleracao * world().time.deltaTime(), 1.0f);
  const eng::Vec2 pos = eng::Lerp(PosicaoConteudo(), _alvoDeslize, t);
  SetPosicaoConteudo(pos);
  const eng::Vec2 d = pos - _alvoDeslize;
  // This is a squared distance, so 0.25 means closer than 0.5 units. The content is then put
  // exactly on the target, and StopMovement drops any speed left in the scroll view.
  if (glm::dot(d, d) < 0.25f) {
    SetPosicaoConteudo(_alvoDeslize);
    _deslizando = false;
    if (eng::ui::ScrollRect* s = _scrollRectComponent.get()) s->StopMovement();
  }
  if (_mostrarIndicadores) MarcarIndicador(PaginaMaisProxima());
}

int ScrollSnapRect::PaginaMaisProxima() const {
  if (_posicoesPaginas.empty()) return _currentPage;
  const eng::Vec2 at = PosicaoConteudo();
  int best = 0;
  float bestD = INFINITY;
  for (size_t i = 0; i < _posicoesPaginas.size(); ++i) {
    const eng::Vec2 d = _posicoesPaginas[i] - at;
    const float dd = glm::dot(d, d);
    // Strictly less, so a tie goes to the lower page: with four pages 300 wide, content at 0 is
    // 150 away from both page 1 and page 2, and the result is 1.
    if (dd < bestD) {
      bestD = dd;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void ScrollSnapRect::IniciarIndicadores() {
  _imagensIndicadores.clear();
  // Needs exactly one icon per page, because MarcarIndicador uses the page number as the icon's
  // index.
  _mostrarIndicadores = spritePaginaNormal && spritePaginaAtual && iconesPaginas &&
                        iconesPaginas->transform().childCount() == _pageCount;
  if (!_mostrarIndicadores) return;
  _indicadorAnterior = -1;
  // An icon without an Image still takes a place in the list, so the later icons keep their page
  // numbers.
  for (eng::Transform* child : iconesPaginas->transform().children())
    _imagensIndicadores.push_back(child->gameObject().GetComponent<eng::ui::Image>());
}

void ScrollSnapRect::MarcarIndicador(int i) {
  if (!_mostrarIndicadores || i == _indicadorAnterior) return;
  if (i < 0 || i >= static_cast<int>(_imagensIndicadores.size())) return;
  if (_indicadorAnterior >= 0)
    if (eng::ui::Image* prev = _imagensIndicadores[static_cast<size_t>(_indicadorAnterior)].get())
      prev->sprite = spritePaginaNormal;
  if (eng::ui::Image* cur = _imagensIndicadores[static_cast<size_t>(i)].get()) cur->sprite = spritePaginaAtual;
  _indicadorAnterior = i;
}

void ScrollSnapRect::OnBeginDrag(eng::ui::PointerEventData&) {
  // A slide still running would pull the content away from the finger. Clearing _arrastando makes
  // the first OnDrag record a new start.
  _deslizando = false;
  _arrastando = false;
}

void ScrollSnapRect::OnDrag(eng::ui::PointerEventData&) {
  if (!_arrastando) {
    _arrastando = true;
    // Unscaled time, so a slowed or paused game clock does not make a slow drag look quick.
    _inicioArraste = world().time.unscaledTime();
    _posicaoInicioArraste = PosicaoConteudo();
  } else if (_mostrarIndicadores) {
    MarcarIndicador(PaginaMaisProxima());
  }
}

void ScrollSnapRect::OnEndDrag(eng::ui::PointerEventData&) {
  const eng::Vec2 at = PosicaoConteudo();
  // Positive towards the next page on both axes: as page numbers grow, the stored positions fall
  // in x and rise in y.
  const float d = _ehHorizontal ? _posicaoInicioArraste.x - at.x : at.y - _posicaoInicioArraste.y;
  const double duracao = world().time.unscaledTime() - _inicioArraste;
  // With pages 300 wide and distanciaSwipeRapido at 50, a quick drag of 120 moves one page on from
  // _currentPage, while one of 30 or 300 settles on the nearest page. IrParaPagina limits the
  // result at both ends.
  if (duracao < tempoSwipeRapido && distanciaSwipeRapido < std::abs(d) && std::abs(d) < _limiteSwipeRapido)
    IrParaPagina(d > 0 ? _currentPage + 1 : _currentPage - 1);
  else
    IrParaPagina(PaginaMaisProxima());
  _arrastando = false;
}
