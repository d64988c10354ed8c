#pragma once
// The menu's link buttons and the panel of the maker's other games. The addresses are
// settings read from links.json in the data folder ($MOTO_DATA_DIR, else the source
// tree's content/data); a missing or broken file logs one line and leaves the buttons
// without addresses (a press then opens nothing).
//
//   <parent>/Links              rows at the upper left: rate us, videos, group,
//                               photos, chat, more games; the trailer (AbrirLinksGeral)
//   <parent>/BannersNossos      the other games, one a page (MostrarBannersNosso),
//       JogosAndroid/VistaBanners/Paginas     paged by a bar (SwiperController)
//   CanvasNossosJogos/PainelNossosJogos   the other games (FacebookEPlayeAppStore),
//       JogosAndroid, JogosIOS            shown per store (MostrarNossosJogos)
//       JogosAndroid/ListaJogos/Container  cards snapping to one in the middle (DragSnapper)
//       BntAvaliarJogo .. BntTrailerJogos  the maker's pages
//       BntFecharJogos, BntSairJogo       close; quit the game
#include <array>
#include <string>

#include "engine/core/World.h"

namespace content::links {

struct Enderecos {
  std::string loja;
  std::array<std::string, 6> outrosJogos;
  std::string canalVideos, grupoSocial, paginaFotos, convitePapo;
  std::string trailer;  // a video page, handed over by its button
};

// Reads the addresses from `path` (links.json in the data folder by default).
Enderecos LerEnderecos(const std::string& path = "");

void BuildLinkButtons(eng::World& w, eng::GameObject* parent);

}  // namespace content::links
