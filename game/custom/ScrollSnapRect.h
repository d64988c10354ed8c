#pragma once
// The paged list of the customisation screens: a scroll view whose content holds one
// page per choice. It snaps to the nearest page after a drag, steps one page on a
// quick swipe or on its next and previous buttons, and marks the current page in a
// row of indicators. By its flags a list picks one motorbike part's variant in the
// workshop, the helmet skin in the helmet shop, or the rider's outfit; whenever it
// settles on a page it sends the page number on, and when it opens it jumps to the
// current choice without sending anything.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace eng::ui

class ScrollSnapRect : public eng::Component, public eng::ui::IBeginDragHandler, public eng::ui::IDragHandler,
                       public eng::ui::IEndDragHandler {
 public:
  eng::Ref<eng::GameObject> bntFalsoCima;   // shown on the previous-page side while a previous page exists
  eng::Ref<eng::GameObject> bntFalsoBaixo;  // shown on the next-page side while a next page exists
  int paginaInicial = 0;
  float tempoSwipeRapido = 0.3f;    // seconds: a shorter drag may be a quick swipe
  int distanciaSwipeRapido = 100;   // interface units: a quick swipe is longer than this
  float taxaDesaceleracao = 10;     // share of the way to the target page covered per second
  eng::Ref<eng::ui::Button> prevButton;
  eng::Ref<eng::ui::Button> nextButton;
  eng::ui::SpritePtr spritePaginaNormal;
  eng::ui::SpritePtr spritePaginaAtual;
  eng::Ref<eng::GameObject> iconesPaginas;  // one child image per page
  int _limiteSwipeRapido = 0;               // one page's length: a quick swipe is shorter
  eng::Ref<eng::ui::ScrollRect> _scrollRectComponent;
  eng::Ref<eng::ui::RectTransform> _scrollRectRect;  // the visible area (one page)
  eng::Ref<eng::ui::RectTransform> _conteudo;
  bool _ehHorizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _deslizando = false;
  eng::Vec2 _alvoDeslize{0};
  std::vector<eng::Vec2> _posicoesPaginas;
  bool _arrastando = false;
  double _inicioArraste = 0;
  eng::Vec2 _posicaoInicioArraste{0};
  bool _mostrarIndicadores = false;
  int _indicadorAnterior = -1;
  std::vector<eng::Ref<eng::ui::Image>> _imagensIndicadores;
  int _valorReserva1 = 25, _valorReserva2 = 12;  // not read
  int qtdItens = 0;        // number of the last choice (choices run 0..qtdItens)
  int itemSelecionado = 0;  // the current choice when the list opens

  bool moto = false;
  bool personagem = false;
  bool capacete = false;
  bool rodasMoto = false, asasMoto = false, paralamaMoto = false, escapamentoMoto = false,
       retrovisorEsquerdo = false, retrovisorDireito = false, bagageiroMoto = false, rabetaMoto = false,
       frenteMoto = false, punhoMoto = false, sonsRonco = false;
  bool personagemMasculino = false;
  bool _jaIniciado = false;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnBeginDrag(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnEndDrag(eng::ui::PointerEventData& e) override;

  void ProximaPagina();
  void PaginaAnterior();
  // Re-reads the current choice and jumps to it.
  void InitOficina();
  // Jumps to page n (clamped), sending nothing.
  void DefinirPagina(int n);
  // Moves to page n (clamped to the pages and to the choices the target has) and sends it.
  void IrParaPagina(int n);
  int PaginaMaisProxima() const;

  static void RegisterOps(eng::OpTable<ScrollSnapRect>& t);

 private:
  void LerEscolha();
  void PosicionarPaginas();
  void IniciarIndicadores();
  void MarcarIndicador(int i);
  void MostrarLados(int p);
  int UltimaPagina() const;
  eng::Vec2 PosicaoConteudo() const;
  void SetPosicaoConteudo(eng::Vec2 p);
};
