#pragma once
// Every text the screens of this folder show, in one place (the texts of the city's day
// and night buttons, the pump panel, the clothes shop, the car side and its menu).
namespace content::periferia::textos {

// Day and night.
inline constexpr const char* kTresPontos = "•••";
inline constexpr const char* kFiltro = "Filtro";
inline constexpr const char* kDiaNoite = "Dia / Noite";
inline constexpr const char* kFps = "FPS";

// Pump panel.
inline constexpr const char* kBomba = "Bomba de gasolina";
inline constexpr const char* kValor = "Valor";
inline constexpr const char* kLitros = "Litros";
inline constexpr const char* kTanque = "Tanque";
inline constexpr const char* kCorrigir = "Corrigir";
inline constexpr const char* kAbastecer = "Abastecer";
inline constexpr const char* kParar = "Parar";

// Clothes shop.
inline constexpr const char* kEntrarLojaRoupa = "Loja de roupas";
inline constexpr const char* kLojaRoupa = "Loja de roupas";
inline constexpr const char* kEstilo = "Estilo";
inline constexpr const char* kRoupa = "Roupa";
inline constexpr const char* kSairLoja = "Sair da loja";

// Car side.
inline constexpr const char* kLadoCarro = "Carros";
inline constexpr const char* kProximo = ">";
inline constexpr const char* kAnterior = "<";
inline constexpr const char* kSelecionar = "Selecionar";
inline constexpr const char* kLiberarCarro = "Liberar (vídeo)";
inline constexpr const char* kLiberarSkin = "Liberar pintura (vídeo)";
inline constexpr const char* kPinturas = "Pinturas";
inline constexpr const char* kCarros = "Carros";
inline constexpr const char* kJogar = "Ir para a rua";
inline constexpr const char* kVoltarMenu = "Menu";
inline constexpr const char* kEntrarCarro = "Entrar no carro";
inline constexpr const char* kSairCarro = "Sair do carro";
inline constexpr const char* kPular = "Pular";
inline constexpr const char* kPersonagem = "Personagem";
inline constexpr const char* kVoltar = "Voltar";
inline constexpr const char* kFoto = "Foto";
inline constexpr const char* kCabelo = "Cabelo";
inline constexpr const char* kCamisa = "Camisa";
inline constexpr const char* kCalca = "Calça";
inline constexpr const char* kOculos = "Óculos";
inline constexpr const char* kLuvas = "Luvas";
inline constexpr const char* kSapatos = "Sapatos";
inline constexpr const char* kTextura = "Cor";
inline constexpr const char* kGasolina = "Gasolina";
inline constexpr const char* kBloqueado = "Bloqueado";

}  // namespace content::periferia::textos
