#include "content/links/BotoesLinks.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/ui/UiLayout.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AbrirLinksGeral.h"
#include "game/ui/AtalhosTeclado.h"
#include "game/ui/DragSnapper.h"
#include "game/ui/MostrarNossosJogos.h"
#include "game/ui/SwiperController.h"

namespace content::links {

using eng::GameObject;
using eng::Vec2;

namespace {

std::string PastaDados() {
  if (const char* d = std::getenv("MOTO_DATA_DIR"); d && *d) return d;
  return MOTO_CONTENT_DATA_DIR;
}

std::string Texto(const nlohmann::json& j, const char* key) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

void Mostrar(eng::ui::Button* b, GameObject* target, bool show) {
  eng::Ref<GameObject> alvo(target);
  b->onClick.AddListener([alvo, show] {
    if (alvo) alvo->SetActive(show);
  });
}

// The other games' names, shown the same in every language.
constexpr const char* kJogos[6] = {"links.jogo1", "links.jogo2", "links.jogo3", "links.jogo4", "links.jogo5",
                                   "links.jogo6"};

// A horizontal scroll view over `parent`: its content, anchored at the view's left edge,
// is `contentWidth` wide; the view clips it and takes the drags.
eng::ui::ScrollRect* Rolagem(eng::World& w, GameObject* parent, const std::string& name, const std::string& content,
                             Vec2 anchor, Vec2 pos, Vec2 size, float contentWidth) {
  eng::ui::Image* view = eng::ui::CreateImage(w, name, parent, eng::Color(0, 0, 0, 0.25f));
  ui::Fixar(&view->gameObject(), anchor, pos, size);
  view->gameObject().AddComponent<eng::ui::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
  scroll->vertical = false;
  scroll->inertia = false;  // the snapping or paging takes over when the finger lifts
  GameObject* conteudo = eng::ui::CreateElement(w, content, &view->gameObject());
  ui::Fixar(conteudo, {0, 0.5f}, {0, 0}, {contentWidth, size.y});
  scroll->content = conteudo->GetComponent<eng::ui::RectTransform>();
  return scroll;
}

// The other games as a row of cards that snaps to one card in the middle of the view,
// its neighbours showing at the sides: the content is padded by half a view less half
// a card at each end, so that the list's position i / 5 centres card i.
void CarrosselJogos(eng::World& w, GameObject* lista, FacebookEPlayeAppStore* loja) {
  constexpr float kVista = 600, kPasso = 200, kCartao = 184, kAltura = 96;
  eng::ui::ScrollRect* scroll =
      Rolagem(w, lista, "ListaJogos", "Container", {0.5f, 1}, {0, -76}, {kVista, kAltura + 8}, kVista + 5 * kPasso);
  GameObject* container = &scroll->content->gameObject();
  const char* ops[6] = {"AbrirJogo1", "AbrirJogo2", "AbrirJogo3", "AbrirJogo4", "AbrirJogo5", "AbrirJogo6"};
  for (int i = 0; i < 6; ++i) {
    eng::ui::Button* b = ui::NovoBotao(w, container, std::string("BntJogo") + std::to_string(i + 1), kJogos[i],
                                       {0, 0.5f}, {(kVista - kCartao) / 2 + kPasso * static_cast<float>(i), 0},
                                       {kCartao, kAltura}, ui::kBotaoClaro, 16);
    b->onClick.AddBinding(loja, ops[i]);
  }
  auto* snapper = scroll->gameObject().AddComponent<DragSnapper>();
  snapper->direction = DragSnapper::SnapDirection::Horizontal;
  snapper->startItem = 1;  // the first three cards in view
}

GameObject* PainelJogos(eng::World& w, const Enderecos& e) {
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasNossosJogos");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 35;
  eng::ui::Image* fundo = eng::ui::CreateImage(w, "PainelNossosJogos", canvas, eng::Color(0, 0, 0, 0.55f));
  fundo->rectTransform()->Stretch();
  GameObject* panel = &fundo->gameObject();
  eng::ui::Image* caixa = eng::ui::CreateImage(w, "Caixa", panel, eng::Color(0.06f, 0.07f, 0.09f, 0.96f));
  ui::Fixar(&caixa->gameObject(), {0.5f, 0.5f}, {0, -20}, {760, 360});
  GameObject* box = &caixa->gameObject();
  ui::NovoRotulo(w, box, "Titulo", "links.maisJogos", {0.5f, 1}, {0, -16}, {500, 44}, 28);

  auto* loja = box->AddComponent<FacebookEPlayeAppStore>();
  loja->lojaTarvesk = e.loja;
  loja->outrosJogos = e.outrosJogos;
  loja->facebook = e.grupoSocial;
  loja->youtube = e.canalVideos;
  loja->instagramHolmfrey = e.paginaFotos;

  GameObject* android = ui::NovoGrupo(w, "JogosAndroid", box);
  GameObject* ios = ui::NovoGrupo(w, "JogosIOS", box);
  CarrosselJogos(w, android, loja);
  auto* porLoja = box->AddComponent<MostrarNossosJogos>();
  porLoja->jogosAndroid = android;
  porLoja->jogosIOS = ios;

  // The maker's pages: this game's store page, the group, the channel, the photos and
  // the trailer, whose address the button hands over.
  struct Botao {
    const char* name;
    const char* key;
    const char* op;
  };
  const Botao paginas[5] = {{"BntAvaliarJogo", "links.avaliar", "AbrirTarvesk"},
                            {"BntGrupoJogos", "links.grupo", "AbrirFacebook"},
                            {"BntVideosJogos", "links.videos", "AbrirYoutube"},
                            {"BntFotosJogos", "links.fotos", "AbrirInstagramHolmfrey"},
                            {"BntTrailerJogos", "links.trailer", "AbrirTY"}};
  for (int i = 0; i < 5; ++i) {
    eng::ui::Button* b =
        ui::NovoBotao(w, box, paginas[i].name, paginas[i].key, {0.5f, 1}, {-296.0f + 148.0f * i, -212}, {140, 48},
                      i == 0 ? ui::kBotaoAmarelo : ui::kBotaoClaro, 16);
    if (i == 4)
      b->onClick.AddBinding(loja, paginas[i].op, eng::OpArg(e.trailer));
    else
      b->onClick.AddBinding(loja, paginas[i].op);
  }

  eng::ui::Button* fechar =
      ui::NovoBotao(w, box, "BntFecharJogos", "geral.fechar", {0.5f, 0}, {-150, 20}, {260, 52}, ui::kBotaoClaro, 20);
  Mostrar(fechar, panel, false);
  panel->AddComponent<AtalhosTeclado>()->Add(eng::Key::Escape, fechar);
  eng::ui::Button* sair =
      ui::NovoBotao(w, box, "BntSairJogo", "menu.sair", {0.5f, 0}, {150, 20}, {260, 52}, ui::kBotaoVermelho, 20);
  sair->onClick.AddBinding(loja, "Sair");
  panel->SetActive(false);
  return panel;
}

// The promotion strip of the maker's other games: one game a page, paged by the
// buttons beside it or by dragging, and eased to the nearest page by its bar.
void BannersNossos(eng::World& w, GameObject* parent, AbrirLinksGeral* links) {
  constexpr float kPagina = 200, kAltura = 52;
  GameObject* faixa = eng::ui::CreateElement(w, "BannersNossos", parent);
  // Above the play button, clear of the paging button at the right edge.
  ui::Fixar(faixa, {1, 0}, {-40, 150}, {kPagina + 2 * 34, 104});
  ui::NovoRotulo(w, faixa, "Titulo", "links.nossosJogos", {0.5f, 1}, {0, 0}, {kPagina + 68, 26}, 16);
  GameObject* android = ui::NovoGrupo(w, "JogosAndroid", faixa);
  GameObject* ios = ui::NovoGrupo(w, "JogosIOS", faixa);

  eng::ui::ScrollRect* scroll =
      Rolagem(w, android, "VistaBanners", "Paginas", {0.5f, 1}, {0, -28}, {kPagina, kAltura}, 6 * kPagina);
  GameObject* paginas = &scroll->content->gameObject();
  const char* ops[6] = {"Jogo1", "Jogo2", "Jogo3", "Jogo4", "Jogo5", "Jogo6"};
  for (int i = 0; i < 6; ++i) {
    eng::ui::Button* b = ui::NovoBotao(w, paginas, std::string("BntBanner") + std::to_string(i + 1), kJogos[i],
                                       {0, 0.5f}, {kPagina * static_cast<float>(i) + 4, 0}, {kPagina - 8, kAltura - 6},
                                       ui::kBotaoAmarelo, 16);
    b->onClick.AddBinding(links, ops[i]);
  }
  eng::ui::Image* trilho = eng::ui::CreateImage(w, "BarraBanners", android, eng::Color(0.2f, 0.21f, 0.25f, 0.9f));
  ui::Fixar(&trilho->gameObject(), {0.5f, 1}, {0, -28 - kAltura - 6}, {kPagina, 10});
  auto* barra = trilho->gameObject().AddComponent<eng::ui::Scrollbar>();
  barra->size = 1.0f / 6;
  eng::ui::Image* pega = eng::ui::CreateImage(w, "Pega", &trilho->gameObject(), ui::kBotaoClaro);
  pega->rectTransform()->Stretch();
  pega->raycastTarget = false;
  barra->handleRect = pega->rectTransform();
  scroll->horizontalScrollbar = barra;
  scroll->SetEnabled(false);
  scroll->SetEnabled(true);  // links the bar to the view
  auto* swiper = paginas->AddComponent<SwiperController>();
  swiper->scrollBar = barra;
  eng::ui::Button* anterior = ui::NovoBotao(w, android, "BntBannerAnterior", "<", {0, 1}, {0, -28}, {30, kAltura});
  anterior->onClick.AddBinding(swiper, "Prev");
  eng::ui::Button* proximo = ui::NovoBotao(w, android, "BntBannerProximo", ">", {1, 1}, {0, -28}, {30, kAltura});
  proximo->onClick.AddBinding(swiper, "Next");

  auto* porLoja = faixa->AddComponent<MostrarBannersNosso>();
  porLoja->jogosAndroid = android;
  porLoja->jogosIOS = ios;
}

}  // namespace

Enderecos LerEnderecos(const std::string& path) {
  const std::string file = path.empty() ? (std::filesystem::path(PastaDados()) / "links.json").string() : path;
  Enderecos e;
  // Whatever is found at the path (a folder, a device, a file that cannot be read or
  // parsed, or one of another shape) leaves every address empty with one line.
  std::string texto;
  std::string falha = eng::ReadDataFile(file, texto);
  const nlohmann::json j = falha.empty() ? nlohmann::json::parse(texto, nullptr, false) : nlohmann::json();
  if (falha.empty() && !j.is_object()) falha = "it is not a JSON object";
  if (!falha.empty()) {
    eng::LogWarn("links: cannot read the addresses from {} ({}); the link buttons open nothing",
                 eng::EscapeForLog(file), falha);
    return e;
  }
  e.loja = Texto(j, "loja");
  if (j.contains("outrosJogos") && j["outrosJogos"].is_array())
    for (size_t i = 0; i < e.outrosJogos.size() && i < j["outrosJogos"].size(); ++i)
      if (j["outrosJogos"][i].is_string()) e.outrosJogos[i] = j["outrosJogos"][i].get<std::string>();
  e.canalVideos = Texto(j, "canalVideos");
  e.grupoSocial = Texto(j, "grupoSocial");
  e.paginaFotos = Texto(j, "paginaFotos");
  e.convitePapo = Texto(j, "convitePapo");
  e.trailer = Texto(j, "trailer");
  return e;
}

void BuildLinkButtons(eng::World& w, GameObject* parent) {
  const Enderecos e = LerEnderecos();
  GameObject* row = eng::ui::CreateElement(w, "Links", parent);
  // Under the quit and options buttons, clear of the car-side button at the bottom left.
  ui::Fixar(row, {0, 1}, {24, -100}, {440, 148});
  auto* links = row->AddComponent<AbrirLinksGeral>();
  links->lojaTarvesk = e.loja;
  links->outrosJogos = e.outrosJogos;
  links->canalYoutube = e.canalVideos;
  links->grupoFacebook = e.grupoSocial;
  links->instagramHolmfrey = e.paginaFotos;
  links->discord = e.convitePapo;

  struct Botao {
    const char* name;
    const char* key;
    const char* op;  // empty: opens the other games' panel
  };
  const Botao botoes[6] = {{"BntAvaliar", "links.avaliar", "JogoTarvesk"},   {"BntVideos", "links.videos", "AbrirCanalYoutube"},
                           {"BntGrupo", "links.grupo", "AbrirGrupoFacebook"}, {"BntFotos", "links.fotos", "AbrirInstagramHolmfrey"},
                           {"BntPapo", "links.chat", "AbrirDiscord"},        {"BntMaisJogos", "links.maisJogos", ""}};
  GameObject* jogos = PainelJogos(w, e);
  for (int i = 0; i < 6; ++i) {
    const Vec2 at{static_cast<float>(i % 3) * 146.0f, 104.0f - static_cast<float>(i / 3) * 52.0f};
    eng::ui::Button* b = ui::NovoBotao(w, row, botoes[i].name, botoes[i].key, {0, 0}, at, {140, 44},
                                       i == 0 ? ui::kBotaoAmarelo : ui::kBotaoClaro, 16);
    if (*botoes[i].op)
      b->onClick.AddBinding(links, botoes[i].op);
    else
      Mostrar(b, jogos, true);
  }
  // The trailer, under the two rows; the button hands its address over.
  eng::ui::Button* trailer =
      ui::NovoBotao(w, row, "BntTrailer", "links.trailer", {0, 0}, {0, 0}, {140, 44}, ui::kBotaoClaro, 16);
  trailer->onClick.AddBinding(links, "AbrirTYLink", eng::OpArg(e.trailer));

  BannersNossos(w, parent, links);
}

}  // namespace content::links
