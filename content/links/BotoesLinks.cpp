#include "content/links/BotoesLinks.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/ui/UiLayout.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AbrirLinksGeral.h"
#include "game/ui/MostrarNossosJogos.h"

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

GameObject* PainelJogos(eng::World& w, const Enderecos& e) {
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasNossosJogos");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 35;
  eng::ui::Image* fundo = eng::ui::CreateImage(w, "PainelNossosJogos", canvas, eng::Color(0, 0, 0, 0.55f));
  fundo->rectTransform()->Stretch();
  GameObject* panel = &fundo->gameObject();
  eng::ui::Image* caixa = eng::ui::CreateImage(w, "Caixa", panel, eng::Color(0.06f, 0.07f, 0.09f, 0.96f));
  ui::Fixar(&caixa->gameObject(), {0.5f, 0.5f}, {0, 0}, {640, 420});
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
  const char* ops[6] = {"AbrirJogo1", "AbrirJogo2", "AbrirJogo3", "AbrirJogo4", "AbrirJogo5", "AbrirJogo6"};
  for (int i = 0; i < 6; ++i) {
    const Vec2 at{-150.0f + 300.0f * static_cast<float>(i % 2), -90.0f - 70.0f * static_cast<float>(i / 2)};
    eng::ui::Button* b =
        ui::NovoBotao(w, android, std::string("BntJogo") + std::to_string(i + 1), kJogos[i], {0.5f, 1}, at, {280, 56});
    b->onClick.AddBinding(loja, ops[i]);
  }
  auto* porLoja = box->AddComponent<MostrarNossosJogos>();
  porLoja->jogosAndroid = android;
  porLoja->jogosIOS = ios;

  eng::ui::Button* fechar =
      ui::NovoBotao(w, box, "BntFecharJogos", "geral.fechar", {0.5f, 0}, {-150, 20}, {260, 52}, ui::kBotaoClaro, 20);
  Mostrar(fechar, panel, false);
  eng::ui::Button* sair =
      ui::NovoBotao(w, box, "BntSairJogo", "menu.sair", {0.5f, 0}, {150, 20}, {260, 52}, ui::kBotaoVermelho, 20);
  sair->onClick.AddBinding(loja, "Sair");
  panel->SetActive(false);
  return panel;
}

}  // namespace

Enderecos LerEnderecos(const std::string& path) {
  const std::string file = path.empty() ? (std::filesystem::path(PastaDados()) / "links.json").string() : path;
  Enderecos e;
  std::ifstream f(file);
  const nlohmann::json j = f ? nlohmann::json::parse(f, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    eng::LogWarn("links: cannot read the addresses from {}; the link buttons open nothing", file);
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
  return e;
}

void BuildLinkButtons(eng::World& w, GameObject* parent) {
  const Enderecos e = LerEnderecos();
  GameObject* row = eng::ui::CreateElement(w, "Links", parent);
  // Under the quit and options buttons, clear of the car-side button at the bottom left.
  ui::Fixar(row, {0, 1}, {24, -100}, {440, 100});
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
    const Vec2 at{static_cast<float>(i % 3) * 146.0f, 52.0f - static_cast<float>(i / 3) * 52.0f};
    eng::ui::Button* b = ui::NovoBotao(w, row, botoes[i].name, botoes[i].key, {0, 0}, at, {140, 44},
                                       i == 0 ? ui::kBotaoAmarelo : ui::kBotaoClaro, 16);
    if (*botoes[i].op)
      b->onClick.AddBinding(links, botoes[i].op);
    else
      Mostrar(b, jogos, true);
  }
}

}  // namespace content::links
