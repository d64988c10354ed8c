#pragma once
// The menu's link buttons and the panel of the maker's other games. The addresses are
// settings read from links.json in the data folder ($MOTO_DATA_DIR, else the source
// tree's content/data); a missing or broken file logs one line and leaves the buttons
// without addresses (a press then opens nothing).
//
//   <parent>/Links              two rows at the lower left: rate us, videos, group,
//                               photos, chat, more games (AbrirLinksGeral)
//   CanvasNossosJogos/PainelNossosJogos   the other games (FacebookEPlayeAppStore),
//       JogosAndroid, JogosIOS            shown per store (MostrarNossosJogos)
//       BntFecharJogos, BntSairJogo       close; quit the game
#include <array>
#include <string>

#include "engine/core/World.h"

namespace content::links {

struct Enderecos {
  std::string loja;
  std::array<std::string, 6> outrosJogos;
  std::string canalVideos, grupoSocial, paginaFotos, convitePapo;
};

// Reads the addresses from `path` (links.json in the data folder by default).
Enderecos LerEnderecos(const std::string& path = "");

void BuildLinkButtons(eng::World& w, eng::GameObject* parent);

}  // namespace content::links
