#pragma once
// Every text the menu, the options screen and the loading panel show, in one place:
// keys of the localization tables (content/data/Localization), or symbols shown as they are.
namespace content::menu::textos {

// Main menu.
inline constexpr const char* kAnterior = "<";
inline constexpr const char* kProximo = ">";
inline constexpr const char* kSelecionar = "menu.selecionar";
inline constexpr const char* kLiberar = "menu.liberar";
inline constexpr const char* kJogar = "menu.jogar";
inline constexpr const char* kOpcoes = "menu.opcoes";
inline constexpr const char* kSair = "menu.sair";
inline constexpr const char* kRecarregarAnuncios = "menu.recarregarAnuncios";

// Loading panel.
inline constexpr const char* kCarregando = "menu.carregando";

// Options screen.
inline constexpr const char* kTituloOpcoes = "menu.opcoes";
inline constexpr const char* kFechar = "geral.fechar";
inline constexpr const char* kControles = "opcoes.controles";
inline constexpr const char* kControleSetas = "opcoes.setas";
inline constexpr const char* kControleSlide = "opcoes.deslizar";
inline constexpr const char* kMostrarFps = "opcoes.fps";
inline constexpr const char* kRetrovisores = "opcoes.retrovisores";
inline constexpr const char* kQualidade = "opcoes.qualidade";
inline constexpr const char* kQualidades[4] = {"opcoes.baixa", "opcoes.media", "opcoes.alta", "opcoes.ultra"};
inline constexpr const char* kResolucao = "opcoes.resolucao";
inline constexpr const char* kResolucoes[4] = {"25%", "50%", "75%", "100%"};
inline constexpr const char* kVolumeRonco = "opcoes.volume";

// Graphics selector: quality and fixed picture sizes.
inline constexpr const char* kGraficos = "opcoes.graficos";
inline constexpr const char* kTamanhos[4] = {"640×360", "800×480", "1280×720", "1920×1080"};

}  // namespace content::menu::textos
