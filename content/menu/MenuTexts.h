#pragma once
// Every text the menu, the options screen and the loading panel show, in one place.
namespace content::menu::textos {

// Main menu.
inline constexpr const char* kAnterior = "<";
inline constexpr const char* kProximo = ">";
inline constexpr const char* kSelecionar = "Selecionar";
inline constexpr const char* kLiberar = "Liberar com vídeo";
inline constexpr const char* kJogar = "Jogar";
inline constexpr const char* kOpcoes = "Opções";
inline constexpr const char* kSair = "Sair";

// Loading panel.
inline constexpr const char* kCarregando = "Carregando...";

// Options screen.
inline constexpr const char* kTituloOpcoes = "Opções";
inline constexpr const char* kFechar = "Fechar";
inline constexpr const char* kControles = "Controles";
inline constexpr const char* kControleSetas = "Setas";
inline constexpr const char* kControleSlide = "Deslizar";
inline constexpr const char* kMostrarFps = "Mostrar FPS";
inline constexpr const char* kRetrovisores = "Retrovisores realistas";
inline constexpr const char* kQualidade = "Qualidade";
inline constexpr const char* kQualidades[4] = {"Baixa", "Média", "Alta", "Ultra"};
inline constexpr const char* kResolucao = "Resolução";
inline constexpr const char* kResolucoes[4] = {"25%", "50%", "75%", "100%"};
inline constexpr const char* kVolumeRonco = "Volume do escapamento";

}  // namespace content::menu::textos
