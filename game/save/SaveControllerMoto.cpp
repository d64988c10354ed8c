/*
 * Saves the motorbike side's choices: bikes and their parts, helmets, the rider and general
 * settings. Part and colour methods turn a code into a key prefix with NomePeca or NomeCor, then
 * append the bike's id; a code with no prefix reads 0 or white and writes nothing. Colours are
 * written by PrefsStore and read back through save::ReadUnitColor, while finishes are written
 * straight to the store and read with the limits 0 and 1. Five settings use the same keys as
 * SaveController, so saving one through either object changes it for both.
 */
#include "game/save/SaveControllerMoto.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/save/PrefsStore.h"
#include "game/save/SavedRange.h"

using eng::PrefStore;

namespace {
std::string N(int n) { return std::to_string(n); }
}  // namespace

SaveControllerMoto* SaveControllerMoto::Instance() { return eng::SingleInstance<SaveControllerMoto>::Get(); }

// Fallback colours: CorPadrao hands out those of the bike slots, and GetCorCapacete reads the
// helmet and visor ones directly. They are not written to the store, so a change here shows
// wherever no colour is saved.
SaveControllerMoto::SaveControllerMoto() {
  corPadraoMoto = eng::Color::White();
  corPadraoAsa = eng::Color::White();
  corPadraoEscapamento = eng::Color::FromBytes(68, 68, 68, 255);
  corPadraoParalama = eng::Color::White();
  corPadraoRoda = eng::Color::White();
  corPadraoFarol = eng::Color::FromBytes(255, 246, 206, 255);
  corPadraoCapacete = eng::Color::Red();
  corPadraoViseira = eng::Color::Black();
}

// Gives the key prefix for a part code, or null for a code it does not know; GetPecaMoto and
// SetPecaMoto rely on that null to leave the store alone. The strings are part of saved keys, so
// they must keep their spelling.
const char* SaveControllerMoto::NomePeca(int peca) const {
  const Peca& p = pecaMoto;
  if (peca == p.rabeta) return "Rabeta";
  if (peca == p.asa) return "Asa";
  if (peca == p.escapamento) return "Escapamento";
  if (peca == p.paralama) return "Paralama";
  if (peca == p.roda) return "Roda";
  if (peca == p.retrovisorEsquerdo) return "RetrovisorE";
  if (peca == p.retrovisorDireito) return "RetrovisorD";
  if (peca == p.bagageiro) return "Bagageiro";
  if (peca == p.frente) return "Frente";
  if (peca == p.punho) return "Punho";
  if (peca == p.ronco) return "Ronco";
  return nullptr;
}

// Colour prefixes, also the first part of the finish keys. The capacete and viseira slots are
// absent, as their colour keys carry a helmet number and are built in GetCorCapacete.
const char* SaveControllerMoto::NomeCor(int slot) const {
  const CoresPeca& c = coresPeca;
  if (slot == c.moto) return "corMoto";
  if (slot == c.asa) return "corAsa";
  if (slot == c.escapamento) return "corEscapamento";
  if (slot == c.paralama) return "corParalama";
  if (slot == c.roda) return "corRoda";
  if (slot == c.farol) return "corFarol";
  return nullptr;
}

// Must cover the same slots as NomeCor: GetCor dereferences this result whenever NomeCor gives a
// name. The pointers lead into this object's own fields, so they are valid only while it lives.
const eng::Color* SaveControllerMoto::CorPadrao(int slot) const {
  const CoresPeca& c = coresPeca;
  if (slot == c.moto) return &corPadraoMoto;
  if (slot == c.asa) return &corPadraoAsa;
  if (slot == c.escapamento) return &corPadraoEscapamento;
  if (slot == c.paralama) return &corPadraoParalama;
  if (slot == c.roda) return &corPadraoRoda;
  if (slot == c.farol) return &corPadraoFarol;
  return nullptr;
}

// The NomeCor slots except farol. Each slot listed here must have a name there, because the finish
// methods join NomeCor's result to a string without testing for null.
bool SaveControllerMoto::TemAcabamento(int slot) const {
  const CoresPeca& c = coresPeca;
  return slot == c.moto || slot == c.asa || slot == c.escapamento || slot == c.paralama || slot == c.roda;
}

// --- Motorbikes ---------------------------------------------------------------------

int SaveControllerMoto::GetMotoEscolhida() { return PrefStore::GetInt("motoSelecionada", 0); }
void SaveControllerMoto::SetMotoEscolhida(int indice) { PrefStore::SetInt("motoSelecionada", indice); }

// Every index falls back to 1, 0 included, unlike cars, where car 0 falls back to 0.
int SaveControllerMoto::GetPrecoMoto(int n) { return PrefStore::GetInt("precoMoto" + N(n), 1); }
void SaveControllerMoto::SetPrecoMoto(int n, int valor) { PrefStore::SetInt("precoMoto" + N(n), valor); }

// The caller supplies the bike's initial parts, which count while no choice is saved. With asaInit
// = 2 and no "Asa" + idMoto key the result is 2; once SetPecaMoto saves 0, it is 0.
int SaveControllerMoto::GetPecaMoto(const std::string& idMoto, int peca, const PecasIniciais& iniciais) {
  const Peca& p = pecaMoto;
  // Stays 0 for a code outside the chain; a part added to NomePeca needs a branch here too, or its
  // initial variant would be ignored.
  int padrao = 0;
  if (peca == p.asa) padrao = iniciais.asaInit;
  else if (peca == p.bagageiro) padrao = iniciais.bagageiroInit;
  else if (peca == p.escapamento) padrao = iniciais.escapamentoInit;
  else if (peca == p.frente) padrao = iniciais.frenteInit;
  else if (peca == p.paralama) padrao = iniciais.paralamaInit;
  else if (peca == p.punho) padrao = iniciais.punhoInit;
  else if (peca == p.rabeta) padrao = iniciais.rabetaInit;
  else if (peca == p.retrovisorDireito) padrao = iniciais.retrovisorDireitoInit;
  else if (peca == p.retrovisorEsquerdo) padrao = iniciais.retrovisorEsquerdoInit;
  else if (peca == p.roda) padrao = iniciais.rodaInit;
  else if (peca == p.ronco) padrao = iniciais.roncoInit;
  const char* nome = NomePeca(peca);
  return nome ? PrefStore::GetInt(nome + idMoto, padrao) : 0;
}

void SaveControllerMoto::SetPecaMoto(const std::string& idMoto, int peca, int variante) {
  if (const char* nome = NomePeca(peca)) PrefStore::SetInt(nome + idMoto, variante);
}

eng::Color SaveControllerMoto::GetCor(const std::string& idMoto, int slot) {
  const char* nome = NomeCor(slot);
  return nome ? save::ReadUnitColor(nome + idMoto, *CorPadrao(slot)) : eng::Color::White();
}

void SaveControllerMoto::SetCor(const std::string& idMoto, int slot, const eng::Color& cor) {
  if (const char* nome = NomeCor(slot)) PrefsStore::GravarCor(nome + idMoto, cor);
}

float SaveControllerMoto::GetMetalic(const std::string& idMoto, int slot) {
  if (!TemAcabamento(slot)) return 0.0f;
  return save::ReadFloatInRange(NomeCor(slot) + std::string("_Metallic") + idMoto, 0.0f, 1.0f, 0.0f);
}

void SaveControllerMoto::SetMetalic(const std::string& idMoto, int slot, float valor) {
  if (TemAcabamento(slot))
    PrefStore::SetFloat(NomeCor(slot) + std::string("_Metallic") + idMoto, valor);
  else if (slot == coresPeca.capacete)
    PrefStore::SetFloat("corCapacete_Metallic" + idMoto, valor);
}

float SaveControllerMoto::GetSmoothnes(const std::string& idMoto, int slot) {
  if (!TemAcabamento(slot)) return 0.0f;
  return save::ReadFloatInRange(NomeCor(slot) + std::string("_Smoothnes") + idMoto, 0.0f, 1.0f, 0.0f);
}

// The "_Smoothnes" spelling is in the saved key and must match GetSmoothnes. The value is stored
// as given; the limits 0 and 1 are passed on the reading side.
void SaveControllerMoto::SetSmoothnes(const std::string& idMoto, int slot, float valor) {
  if (TemAcabamento(slot)) PrefStore::SetFloat(NomeCor(slot) + std::string("_Smoothnes") + idMoto, valor);
}

// --- Helmets --------------------------------------------------------------------------

int SaveControllerMoto::GetCapaceteEscolhido() { return PrefStore::GetInt("capaceteSelecionado", 0); }
void SaveControllerMoto::SetCapaceteEscolhido(int h) { PrefStore::SetInt("capaceteSelecionado", h); }

// Helmet 3's own lock is "capacete_3" and that of its skin 2 is "capacete_3_Skin_2", so either can
// change without the other.
int SaveControllerMoto::GetPrecoCapacete(int h) { return PrefStore::GetInt("capacete_" + N(h), 1); }
void SaveControllerMoto::SetPrecoCapacete(int h, int valor) { PrefStore::SetInt("capacete_" + N(h), valor); }

// Skin 0 of every helmet comes unlocked.
int SaveControllerMoto::GetPrecoSkinCapacete(int h, int s) {
  return PrefStore::GetInt("capacete_" + N(h) + "_Skin_" + N(s), s == 0 ? 0 : 1);
}
void SaveControllerMoto::SetPrecoSkinCapacete(int h, int s, int valor) {
  PrefStore::SetInt("capacete_" + N(h) + "_Skin_" + N(s), valor);
}

int SaveControllerMoto::GetSkinCapacete(int h) { return PrefStore::GetInt("skinCapacete" + N(h), 0); }
void SaveControllerMoto::SetSkinCapacete(int h, int s) { PrefStore::SetInt("skinCapacete" + N(h), s); }

// Helmet number and player id are both in the key, number first, so a helmet's colours are kept
// per player. SetCorCapacete must join them in the same order.
eng::Color SaveControllerMoto::GetCorCapacete(const std::string& idPlayer, int h, int slot) {
  if (slot == coresPeca.capacete) return save::ReadUnitColor("corCapacete" + N(h) + idPlayer, corPadraoCapacete);
  if (slot == coresPeca.viseira) return save::ReadUnitColor("corViseira" + N(h) + idPlayer, corPadraoViseira);
  return eng::Color::White();
}

void SaveControllerMoto::SetCorCapacete(const std::string& idPlayer, int h, int slot, const eng::Color& cor) {
  if (slot == coresPeca.capacete)
    PrefsStore::GravarCor("corCapacete" + N(h) + idPlayer, cor);
  else if (slot == coresPeca.viseira)
    PrefsStore::GravarCor("corViseira" + N(h) + idPlayer, cor);
}

// No helmet number in this key: one player's helmets share a single metallic value, while their
// colours stay separate.
float SaveControllerMoto::GetMetalicCapacete(const std::string& idPlayer, int slot) {
  return slot == coresPeca.capacete ? save::ReadFloatInRange("corCapacete_Metallic" + idPlayer, 0.0f, 1.0f, 0.0f)
                                    : 0.0f;
}

void SaveControllerMoto::SetMetalicCapacete(const std::string& idPlayer, int slot, float valor) {
  if (slot == coresPeca.capacete) PrefStore::SetFloat("corCapacete_Metallic" + idPlayer, valor);
}

float SaveControllerMoto::GetSmoothnesCapacete(const std::string& idPlayer, int slot) {
  // The last argument makes unsaved smoothness 1, where metallic above and the bike finishes pass
  // 0.
  return slot == coresPeca.capacete ? save::ReadFloatInRange("corCapacete_Smoothnes" + idPlayer, 0.0f, 1.0f, 1.0f)
                                    : 0.0f;
}

void SaveControllerMoto::SetSmoothnesCapacete(const std::string& idPlayer, int slot, float valor) {
  if (slot == coresPeca.capacete) PrefStore::SetFloat("corCapacete_Smoothnes" + idPlayer, valor);
}

// Kept per helmet and helmet skin, not per player: helmet 2 with skin 1 uses "alfa_2_1".
float SaveControllerMoto::GetAlfaViseira(int h, int numSkinAtual) {
  return save::ReadFloatInRange("alfa_" + N(h) + "_" + N(numSkinAtual), 0.0f, 1.0f, 0.5f);
}

void SaveControllerMoto::SetAlfaViseira(int h, float valor, int numSkinAtual) {
  PrefStore::SetFloat("alfa_" + N(h) + "_" + N(numSkinAtual), valor);
}

// --- Rider ------------------------------------------------------------------------------

int SaveControllerMoto::GetSkinPersonagem() { return PrefStore::GetInt("SkinPersonagem_", 0); }
void SaveControllerMoto::SetSkinPersonagem(int skin) { PrefStore::SetInt("SkinPersonagem_", skin); }

int SaveControllerMoto::GetRoupaPersonagem(int skinAtual) {
  return PrefStore::GetInt("RoupaPersonagem_" + N(skinAtual), 0);
}
// Outfit first, skin second, and only the skin goes into the key: SetRoupaPersonagem(4, 1) saves 4
// under "RoupaPersonagem_1". Returning to a skin therefore finds the outfit last saved for it.
void SaveControllerMoto::SetRoupaPersonagem(int roupa, int skinAtual) {
  PrefStore::SetInt("RoupaPersonagem_" + N(skinAtual), roupa);
}

// --- Settings ---------------------------------------------------------------------------

bool SaveControllerMoto::GetRetrovisoresRealistas() { return PrefsStore::LerBool("RetrovisoresRealista", false); }
void SaveControllerMoto::SetRetrovisoresRealistas(bool ligado) { PrefsStore::GravarBool("RetrovisoresRealista", ligado); }

bool SaveControllerMoto::GetFPSShow() { return PrefsStore::LerBool("fpsShow", false); }
void SaveControllerMoto::SetShowFPS(bool ligado) { PrefsStore::GravarBool("fpsShow", ligado); }

int SaveControllerMoto::GetResolucao() { return PrefStore::GetInt("Resolucao", 3); }
void SaveControllerMoto::SetResolucao(int nivel) { PrefStore::SetInt("Resolucao", nivel); }

// The literal must stay equal to SaveController::kQualidadePadrao, or an unsaved quality would
// differ between the two facades.
int SaveControllerMoto::GetQualidade() { return PrefStore::GetInt("Qualidade", 2); }
void SaveControllerMoto::SetQualidade(int nivel) { PrefStore::SetInt("Qualidade", nivel); }

int SaveControllerMoto::GetControles() { return PrefStore::GetInt("TipoControle", 0); }
void SaveControllerMoto::SetControles(int esquema) { PrefStore::SetInt("TipoControle", esquema); }

// Has its own key, so this volume is independent of "VolumeRoncoCarro"; both fall back to 0.405.
float SaveControllerMoto::GetVolumeRoncoMoto() { return PrefStore::GetFloat("VolumeRoncoMoto", 0.405f); }
void SaveControllerMoto::SetVolumeRoncoMoto(float volume) { PrefStore::SetFloat("VolumeRoncoMoto", volume); }
