#pragma once
// Every text the screens of this folder show, in one place: keys of the localization
// tables (content/data/Localization), or symbols shown as they are (the texts of the city's day
// and night buttons, the pump panel, the clothes shop, the car side and its menu).
namespace content::periferia::textos {

// Day and night.
inline constexpr const char* kTresPontos = "•••";
inline constexpr const char* kFiltro = "clima.filtro";
inline constexpr const char* kDiaNoite = "clima.dianoite";
inline constexpr const char* kFps = "FPS";

// Pump panel.
inline constexpr const char* kBomba = "posto.bomba";
inline constexpr const char* kValor = "posto.valor";
inline constexpr const char* kLitros = "posto.litros";
inline constexpr const char* kTanque = "posto.tanque";
inline constexpr const char* kCorrigir = "posto.corrigir";
inline constexpr const char* kAbastecer = "posto.abastecer";
inline constexpr const char* kParar = "posto.parar";

// Clothes shop.
inline constexpr const char* kEntrarLojaRoupa = "roupa.loja";
inline constexpr const char* kLojaRoupa = "roupa.loja";
inline constexpr const char* kEstilo = "roupa.estilo";
inline constexpr const char* kRoupa = "roupa.roupa";
inline constexpr const char* kSairLoja = "roupa.sair";

// Car side.
inline constexpr const char* kLadoCarro = "carro.carros";
inline constexpr const char* kProximo = ">";
inline constexpr const char* kAnterior = "<";
inline constexpr const char* kSelecionar = "menu.selecionar";
inline constexpr const char* kLiberarCarro = "carro.liberar";
inline constexpr const char* kLiberarSkin = "carro.liberarPintura";
inline constexpr const char* kPinturas = "carro.pinturas";
inline constexpr const char* kCarros = "carro.carros";
inline constexpr const char* kJogar = "carro.jogar";
inline constexpr const char* kVoltarMenu = "carro.menu";
inline constexpr const char* kEntrarCarro = "carro.entrar";
inline constexpr const char* kSairCarro = "carro.sair";
inline constexpr const char* kPular = "pe.pular";
inline constexpr const char* kPersonagem = "carro.personagem";
inline constexpr const char* kVoltar = "geral.voltar";
inline constexpr const char* kFoto = "geral.foto";
inline constexpr const char* kCabelo = "roupa.cabelo";
inline constexpr const char* kCamisa = "roupa.camisa";
inline constexpr const char* kCalca = "roupa.calca";
inline constexpr const char* kOculos = "roupa.oculos";
inline constexpr const char* kLuvas = "roupa.luvas";
inline constexpr const char* kSapatos = "roupa.sapatos";
inline constexpr const char* kTextura = "roupa.cor";
inline constexpr const char* kGasolina = "carro.gasolina";
inline constexpr const char* kBloqueado = "carro.bloqueado";

}  // namespace content::periferia::textos
