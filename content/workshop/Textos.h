#pragma once
// Every text the workshop and the helmet shop show, in one place.
namespace content::workshop::textos {

// Workshop.
inline constexpr const char* kEntrarOficina = "Entrar na oficina";
inline constexpr const char* kOficina = "Oficina";
inline constexpr const char* kSairOficina = "Sair";
inline constexpr const char* kRodas = "Rodas";
inline constexpr const char* kAsa = "Asa";
inline constexpr const char* kParalama = "Paralama";
inline constexpr const char* kEscapamento = "Escapamento";
inline constexpr const char* kRetrovisorEsquerdo = "Retrovisor esq.";
inline constexpr const char* kRetrovisorDireito = "Retrovisor dir.";
inline constexpr const char* kBagageiro = "Bagageiro";
inline constexpr const char* kRabeta = "Rabeta";
inline constexpr const char* kFrente = "Frente";
inline constexpr const char* kPunho = "Punhos";
inline constexpr const char* kPintarCorpo = "Cor: corpo";
inline constexpr const char* kPintarRodas = "Cor: rodas";
inline constexpr const char* kPintarAsa = "Cor: asa";
inline constexpr const char* kPintarParalama = "Cor: paralama";
inline constexpr const char* kPintarEscapamento = "Cor: escapamento";
inline constexpr const char* kPintarFarol = "Cor: farol";
inline constexpr const char* kSom = "Som";
inline constexpr const char* kVariante = "Modelo";  // followed by the variant's number
inline constexpr const char* kRonco = "Ronco";
inline constexpr const char* kDistorcao = "Distorção";
inline constexpr const char* kTesteMotor = "Teste do motor";
inline constexpr const char* kAcelerar = "Acelerar";
inline constexpr const char* kBuzina = "Buzina";
inline constexpr const char* kGrave = "Grave";
inline constexpr const char* kVolume = "Volume";
inline constexpr const char* kAbafado = "Abafado";
inline constexpr const char* kMetalico = "Metálico";
inline constexpr const char* kBrilho = "Brilho";
inline constexpr const char* kAnterior = "<";
inline constexpr const char* kProxima = ">";
inline constexpr const char* kAbaAnterior = "▲";
inline constexpr const char* kProximaAba = "▼";
inline constexpr const char* kRgb = "RGB";  // the slider toggle's first caption; the picker writes it afterwards

// Helmet shop.
inline constexpr const char* kEntrarLojaCapacete = "Loja de capacetes";
inline constexpr const char* kLojaCapacete = "Loja de capacetes";
inline constexpr const char* kCapacetes = "Capacetes";
inline constexpr const char* kCapacete = "Capacete";  // followed by the helmet's number
inline constexpr const char* kSkins = "Pinturas";
inline constexpr const char* kSkin = "Pintura";       // followed by the skin's number
inline constexpr const char* kSemSkin = "Cor lisa";   // skin 0
inline constexpr const char* kVoltarSkin = "Voltar";
inline constexpr const char* kCorCasco = "Cor do casco";
inline constexpr const char* kCorViseira = "Cor da viseira";
inline constexpr const char* kTransparencia = "Transparência";
inline constexpr const char* kLiberarCapacete = "Liberar (vídeo)";
inline constexpr const char* kLiberarSkin = "Liberar pintura (vídeo)";
inline constexpr const char* kEscolhido = "Escolhido";
inline constexpr const char* kSairLoja = "Sair da loja";

}  // namespace content::workshop::textos
