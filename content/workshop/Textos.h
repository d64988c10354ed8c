#pragma once
// Every text the workshop and the helmet shop show, in one place: keys of the
// localization tables (content/data/Localization; a key followed by " " and a number
// shows as a numbered item), or symbols shown as they are.
namespace content::workshop::textos {

// Workshop.
inline constexpr const char* kEntrarOficina = "oficina.entrar";
inline constexpr const char* kOficina = "mapa.oficina";
inline constexpr const char* kSairOficina = "oficina.sair";
inline constexpr const char* kRodas = "oficina.rodas";
inline constexpr const char* kAsa = "oficina.asa";
inline constexpr const char* kParalama = "oficina.paralama";
inline constexpr const char* kEscapamento = "oficina.escapamento";
inline constexpr const char* kRetrovisorEsquerdo = "oficina.retrovisorEsq";
inline constexpr const char* kRetrovisorDireito = "oficina.retrovisorDir";
inline constexpr const char* kBagageiro = "oficina.bagageiro";
inline constexpr const char* kRabeta = "oficina.rabeta";
inline constexpr const char* kFrente = "oficina.frente";
inline constexpr const char* kPunho = "oficina.punhos";
inline constexpr const char* kPintarCorpo = "oficina.corCorpo";
inline constexpr const char* kPintarRodas = "oficina.corRodas";
inline constexpr const char* kPintarAsa = "oficina.corAsa";
inline constexpr const char* kPintarParalama = "oficina.corParalama";
inline constexpr const char* kPintarEscapamento = "oficina.corEscapamento";
inline constexpr const char* kPintarFarol = "oficina.corFarol";
inline constexpr const char* kSom = "oficina.som";
inline constexpr const char* kVariante = "oficina.modelo";  // followed by the variant's number
inline constexpr const char* kRonco = "oficina.ronco";
inline constexpr const char* kDistorcao = "oficina.distorcao";
inline constexpr const char* kTesteMotor = "oficina.teste";
inline constexpr const char* kAcelerar = "pilotagem.acelerar";
inline constexpr const char* kBuzina = "oficina.buzina";
inline constexpr const char* kGrave = "oficina.grave";
inline constexpr const char* kVolume = "oficina.volume";
inline constexpr const char* kAbafado = "oficina.abafado";
inline constexpr const char* kMetalico = "oficina.metalico";
inline constexpr const char* kBrilho = "oficina.brilho";
inline constexpr const char* kAnterior = "<";
inline constexpr const char* kProxima = ">";
inline constexpr const char* kAbaAnterior = "▲";
inline constexpr const char* kProximaAba = "▼";
inline constexpr const char* kRgb = "RGB";  // the slider toggle's first caption; the picker writes it afterwards

// Helmet shop.
inline constexpr const char* kEntrarLojaCapacete = "capacete.loja";
inline constexpr const char* kLojaCapacete = "capacete.loja";
inline constexpr const char* kCapacetes = "mapa.capacetes";
inline constexpr const char* kCapacete = "pilotagem.capacete";  // followed by the helmet's number
inline constexpr const char* kSkins = "carro.pinturas";
inline constexpr const char* kSkin = "capacete.pintura";       // followed by the skin's number
inline constexpr const char* kSemSkin = "capacete.corLisa";   // skin 0
inline constexpr const char* kVoltarSkin = "geral.voltar";
inline constexpr const char* kCorCasco = "capacete.corCasco";
inline constexpr const char* kCorViseira = "capacete.corViseira";
inline constexpr const char* kTransparencia = "capacete.transparencia";
inline constexpr const char* kLiberarCapacete = "carro.liberar";
inline constexpr const char* kLiberarSkin = "carro.liberarPintura";
inline constexpr const char* kEscolhido = "capacete.escolhido";
inline constexpr const char* kSairLoja = "roupa.sair";

}  // namespace content::workshop::textos
