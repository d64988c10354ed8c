#include <string>
#include <vector>

#include "content/city/City.h"
#include "content/periferia/CidadePeriferia.h"
#include "content/periferia/Textos.h"
#include "content/periferia/Widgets.h"
#include "content/workshop/Controles.h"
#include "game/custom/ScrollSnapRect.h"
#include "game/custom/LojaDeRoupa.h"
#include "game/flow/EventosCenas.h"
#include "game/ui/AtalhosTeclado.h"

namespace content::periferia {

namespace {
// The rider's skins and the outfits of each skin (the character holder's ranges).
constexpr int kSkins = 5;
constexpr int kRoupas = 7;
}  // namespace

void BuildLojaRoupa(eng::World& w, const CityInfo& city) {
  // Walking into the shop's doorway shows the button that opens the shop; its screen
  // sits across the top of the screen, so the rider stays in view below it.
  eng::GameObject* tela = Tela(w, "CanvasLojaRoupa", 4);
  auto* loja = tela->AddComponent<LojaDeRoupa>();
  eng::ui::Button* entrar =
      NovoBotao(w, tela, "BntEntrarLojaRoupa", textos::kEntrarLojaRoupa, kBaixoDir, {-30, 290}, {190, 60}, kBotaoAmarelo, 18);
  eng::GameObject* painel = Painel(w, "PainelLojaRoupa", tela, kCimaMeio, {0, -70}, {640, 230});
  NovoRotulo(w, painel, "Titulo", textos::kLojaRoupa, kCimaMeio, {0, -6}, {400, 30}, 20, kBotaoAmarelo);
  NovoRotulo(w, painel, "RotuloEstilo", textos::kEstilo, kCimaEsq, {12, -48}, {90, 44}, 16);
  std::vector<eng::ui::Button*> skins;
  for (int s = 0; s < kSkins; ++s) {
    eng::ui::Button* b = NovoBotao(w, painel, "BntSkin" + std::to_string(s), std::to_string(s + 1), kCimaEsq,
                               {110 + s * 74.0f, -48}, {66, 44}, kBotaoClaro, 18);
    b->onClick.AddBinding(loja, "EscolherEstiloSkin", s);
    skins.push_back(b);
  }
  NovoRotulo(w, painel, "RotuloRoupa", textos::kRoupa, kCimaEsq, {12, -102}, {90, 44}, 16);
  // The outfits of the current skin on a page list, which dresses the rider as it
  // settles on a page and opens on the outfit worn.
  std::vector<std::string> roupas;
  for (int r = 0; r < kRoupas; ++r) roupas.push_back(std::string(textos::kRoupa) + " " + std::to_string(r + 1));
  content::workshop::ListaPaginas lista =
      content::workshop::NovaListaPaginas(w, painel, "ListaRoupas", roupas, kCimaEsq, {110, -96}, {300, 52});
  lista.lista->personagem = true;
  lista.lista->personagemMasculino = true;
  lista.lista->qtdItens = kRoupas - 1;
  // A new skin brings its own outfit: the list jumps to it.
  for (eng::ui::Button* b : skins) b->onClick.AddBinding(lista.lista, "InitOficina");
  eng::ui::Button* sair = NovoBotao(w, painel, "BntSairLojaRoupa", textos::kSairLoja, kBaixoMeio, {0, 10}, {200, 40},
                                kBotaoVermelho, 16);

  entrar->onClick.AddBinding(loja, "EntrarLojaRoupa");
  AoClicarMostrar(entrar, painel, true);
  AoClicarMostrar(entrar, &entrar->gameObject(), false);
  sair->onClick.AddBinding(loja, "SairLojaRoupa");
  AoClicarMostrar(sair, painel, false);
  AoClicarMostrar(sair, &entrar->gameObject(), true);
  // Desktop: Q opens the shop beside its door.
  tela->AddComponent<AtalhosTeclado>()->Add(eng::Key::Q, entrar);
  painel->SetActive(false);
  tela->SetActive(false);

  if (!city.clothesShop.object) return;
  auto* zona = city.clothesShop.object->AddComponent<EventosCenaPersonagem>();
  eng::Ref<eng::GameObject> t(tela), p(painel), e(&entrar->gameObject());
  eng::Ref<LojaDeRoupa> l(loja);
  zona->PersonagemEnterEvent.AddListener([t, p, e] {
    if (!t || !p || !e) return;
    t->SetActive(true);
    p->SetActive(false);
    e->SetActive(true);
  });
  // Walking away closes the shop as its leave button would.
  zona->PersonagemExitEvent.AddListener([t, p, l] {
    if (!t || !p) return;
    if (p->activeSelf() && l) l->SairLojaRoupa();
    t->SetActive(false);
  });
}

}  // namespace content::periferia
