/*
 * Maps the saved choices for cars, clothes, settings and the trailer to keys in the preference
 * store. Plain getters and setters use a fixed key or append numbers through N; booleans and
 * colours pass through PrefsStore, which owns their stored form. The trailer methods first compare
 * a code with the fields of a record on this object, and the match decides the key and the
 * default. Outside the sound textures, getter and setter spell the key separately, so a changed
 * key must change in both.
 */
#include "game/save/SaveController.h"

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/save/PrefsStore.h"

using eng::PrefStore;

namespace {
std::string N(int n) { return std::to_string(n); }
}  // namespace

SaveController* SaveController::Instance() { return eng::SingleInstance<SaveController>::Get(); }

// These are fallbacks handed to the store reads below, not values written to it. A colour default
// also stands in for a damaged colour, and changing one changes what players without a saved value
// see.
SaveController::SaveController() {
  corPadraoRodaCarretinha = eng::Color::White();
  corPadraoLedSomCarretinha = eng::Color::Red();
  texturaPadraoCaixa = 5;
  texturaPadraoCorneta = 4;
  texturaPadraoTwister = 3;
  texturaPadraoAltoFalante = 0;
}

// --- Cars -------------------------------------------------------------------------------

int SaveController::GetCarroEscolhido() { return PrefStore::GetInt("carro", 0); }
void SaveController::SetCarroEscolhido(int indice) { PrefStore::SetInt("carro", indice); }

// Car 0 falls back to 0 and the others to 1, so a fresh store has just the first car unlocked.
// SetPrecoCarro(2, 0) writes 0 under "carro_2", which unlocks car 2 for the next read.
int SaveController::GetPrecoCarro(int c) { return PrefStore::GetInt("carro_" + N(c), c == 0 ? 0 : 1); }
void SaveController::SetPrecoCarro(int c, int valor) { PrefStore::SetInt("carro_" + N(c), valor); }

// The "_Skin_" part keeps number pairs apart: car 1 skin 12 gives "carro_1_Skin_12", car 11 skin 2
// gives "carro_11_Skin_2".
int SaveController::GetPrecoSkinCarro(int c, int s) { return PrefStore::GetInt("carro_" + N(c) + "_Skin_" + N(s), 1); }
void SaveController::SetPrecoSkinCarro(int c, int s, int valor) {
  PrefStore::SetInt("carro_" + N(c) + "_Skin_" + N(s), valor);
}

int SaveController::GetSkinCarro(int c) { return PrefStore::GetInt("skinCarro" + N(c), 0); }
void SaveController::SetSkinCarro(int c, int s) { PrefStore::SetInt("skinCarro" + N(c), s); }

// --- Game mode and settings ---------------------------------------------------------------

int SaveController::GetModeGame() { return PrefStore::GetInt("ModoGame", modoGame.carreira); }
// Unlike the part codes, the mode number itself is what gets stored, so renumbering ModoGame would
// change the meaning of existing saves.
void SaveController::SetModeGame(int modo) { PrefStore::SetInt("ModoGame", modo); }
int SaveController::GetControles() { return PrefStore::GetInt("TipoControle", 0); }
void SaveController::SetControles(int esquema) { PrefStore::SetInt("TipoControle", esquema); }
int SaveController::GetAcelerador() { return PrefStore::GetInt("TipoAcelerador", 0); }
void SaveController::SetAcelerador(int tipo) { PrefStore::SetInt("TipoAcelerador", tipo); }
// Same key as the motorbike facade but another fallback: until a level is saved, this reads 2 and
// that one 3; after a save through either, both read the saved level.
int SaveController::GetResolucao() { return PrefStore::GetInt("Resolucao", 2); }
void SaveController::SetResolucao(int nivel) { PrefStore::SetInt("Resolucao", nivel); }
int SaveController::GetQualidade() { return PrefStore::GetInt("Qualidade", kQualidadePadrao); }
void SaveController::SetQualidade(int nivel) { PrefStore::SetInt("Qualidade", nivel); }
bool SaveController::GetRetrovisoresRealistas() { return PrefsStore::LerBool("RetrovisoresRealista", false); }
void SaveController::SetRetrovisoresRealistas(bool ligado) { PrefsStore::GravarBool("RetrovisoresRealista", ligado); }
bool SaveController::GetFPSShow() { return PrefsStore::LerBool("fpsShow", false); }
void SaveController::SetShowFPS(bool ligado) { PrefsStore::GravarBool("fpsShow", ligado); }
bool SaveController::GetAltoFalanteRealista() { return PrefsStore::LerBool("SomRealista", false); }
void SaveController::SetAltoFalanteRealista(bool ligado) { PrefsStore::GravarBool("SomRealista", ligado); }
float SaveController::GetVolumeRoncoCarro() { return PrefStore::GetFloat("VolumeRoncoCarro", 0.405f); }
void SaveController::SetVolumeRoncoCarro(float volume) { PrefStore::SetFloat("VolumeRoncoCarro", volume); }

// --- Clothes ------------------------------------------------------------------------------

int SaveController::GetPlayerSapato() { return PrefStore::GetInt("Sapatos", 0); }
// The clothes keys carry no rider or skin number, so one outfit serves the whole store. A garment
// and its texture are separate keys, and changing one leaves the other as it was.
void SaveController::SetPlayerSapato(int i) { PrefStore::SetInt("Sapatos", i); }
int SaveController::GetPlayerLuvas() { return PrefStore::GetInt("Luvas", 0); }
void SaveController::SetPlayerLuvas(int i) { PrefStore::SetInt("Luvas", i); }
int SaveController::GetPlayerCamisa() { return PrefStore::GetInt("Camisas", 0); }
void SaveController::SetPlayerCamisa(int i) { PrefStore::SetInt("Camisas", i); }
int SaveController::GetPlayerCamisaTextura() { return PrefStore::GetInt("CamisaTextura", 0); }
void SaveController::SetPlayerCamisaTextura(int i) { PrefStore::SetInt("CamisaTextura", i); }
int SaveController::GetPlayerCalca() { return PrefStore::GetInt("Calcas", 0); }
void SaveController::SetPlayerCalca(int i) { PrefStore::SetInt("Calcas", i); }
int SaveController::GetPlayerCalcaTextura() { return PrefStore::GetInt("CalcasTextura", 0); }
void SaveController::SetPlayerCalcaTextura(int i) { PrefStore::SetInt("CalcasTextura", i); }
int SaveController::GetPlayerOculos() { return PrefStore::GetInt("Oculos", 0); }
void SaveController::SetPlayerOculos(int i) { PrefStore::SetInt("Oculos", i); }
int SaveController::GetPlayerOculosTextura() { return PrefStore::GetInt("OculosTextura", 0); }
void SaveController::SetPlayerOculosTextura(int i) { PrefStore::SetInt("OculosTextura", i); }
int SaveController::GetPlayerCabelo() { return PrefStore::GetInt("Cabelos", 0); }
void SaveController::SetPlayerCabelo(int i) { PrefStore::SetInt("Cabelos", i); }
int SaveController::GetPlayerBoneTextura() { return PrefStore::GetInt("BoneTextura", 0); }
void SaveController::SetPlayerBoneTextura(int i) { PrefStore::SetInt("BoneTextura", i); }

// --- Trailer --------------------------------------------------------------------------------

int SaveController::GetPecaCarretinha(int t, int peca) {
  // The record fields are ordinary int members, not constants, so an if chain is used where a
  // switch would not compile. The part code picks the key and is not stored: som with t = 2 reads
  // "som_carretinha2".
  if (peca == pecaCarretinha.roda) return PrefStore::GetInt("roda_carretinha" + N(t), 0);
  if (peca == pecaCarretinha.som) return PrefStore::GetInt("som_carretinha" + N(t), 0);
  return 0;
}

void SaveController::SetPecaCarretinha(int t, int peca, int valor) {
  if (peca == pecaCarretinha.roda)
    PrefStore::SetInt("roda_carretinha" + N(t), valor);
  else if (peca == pecaCarretinha.som)
    PrefStore::SetInt("som_carretinha" + N(t), valor);
}

// tamanhoAro is 3 in pecaCarretinha but 6 in pecaCarro, so a code taken from the wrong record
// matches nothing here and reads 0.
float SaveController::GetPecaCarretinhaFloat(int t, int peca) {
  return peca == pecaCarretinha.tamanhoAro ? PrefStore::GetFloat("TamanhoAroRodaCarretinha" + N(t), 0.0f) : 0.0f;
}

void SaveController::SetPecaCarretinhaFloat(int t, int peca, float valor) {
  if (peca == pecaCarretinha.tamanhoAro) PrefStore::SetFloat("TamanhoAroRodaCarretinha" + N(t), valor);
}

bool SaveController::GetPecaCarretinhaBoll(int t, int peca) {
  return peca == pecaCarretinha.ledSom && PrefsStore::LerBool("LedSomCarretinha" + N(t), false);
}

void SaveController::SetPecaCarretinhaBoll(int t, int peca, bool ligado) {
  if (peca == pecaCarretinha.ledSom) PrefsStore::GravarBool("LedSomCarretinha" + N(t), ligado);
}

eng::Color SaveController::GetCorCarretinha(int t, int slot) {
  if (slot == coresPecaCarretinha.roda) return PrefsStore::LerCor("corRodaCarretinha" + N(t), corPadraoRodaCarretinha);
  if (slot == coresPecaCarretinha.ledSom)
    return PrefsStore::LerCor("CorLedSomCarretinha" + N(t), corPadraoLedSomCarretinha);
  return eng::Color::White();
}

void SaveController::SetCorCarretinha(int t, int slot, const eng::Color& cor) {
  if (slot == coresPecaCarretinha.roda)
    PrefsStore::GravarCor("corRodaCarretinha" + N(t), cor);
  else if (slot == coresPecaCarretinha.ledSom)
    PrefsStore::GravarCor("CorLedSomCarretinha" + N(t), cor);
}

float SaveController::GetMetalicCarretinha(int t, int slot) {
  // Two different fallbacks: 0.5 for an unsaved value of the roda slot, 0 for a slot that has
  // none.
  return slot == coresPecaCarretinha.roda ? PrefStore::GetFloat("CorRoda_Metallic_Carretinha" + N(t), 0.5f) : 0.0f;
}

void SaveController::SetMetalicCarretinha(int t, int slot, float valor) {
  if (slot == coresPecaCarretinha.roda) PrefStore::SetFloat("CorRoda_Metallic_Carretinha" + N(t), valor);
}

float SaveController::GetSmoothnesCarretinha(int t, int slot) {
  // The key says Glossiness where the method says Smoothnes; the stored word must stay, since
  // renaming it would cut existing saves off.
  return slot == coresPecaCarretinha.roda ? PrefStore::GetFloat("CorRoda_Glossiness_Carretinha" + N(t), 0.5f) : 0.0f;
}

void SaveController::SetSmoothnesCarretinha(int t, int slot, float valor) {
  if (slot == coresPecaCarretinha.roda) PrefStore::SetFloat("CorRoda_Glossiness_Carretinha" + N(t), valor);
}

// The comma operator stores the default through padrao and then yields the name, so both come from
// one line. padrao must point to an int, and stays untouched when the code is unknown.
const char* SaveController::NomeTexturaSom(int elemento, int* padrao) const {
  const CoresSom& c = coresSom;
  if (elemento == c.corCaixa) return *padrao = texturaPadraoCaixa, "TexturaCaixaSomCarretinha";
  if (elemento == c.corCorneta) return *padrao = texturaPadraoCorneta, "TexturaCornetaSomCarretinha";
  if (elemento == c.corTwister) return *padrao = texturaPadraoTwister, "TexturaTwisterSomCarretinha";
  if (elemento == c.AltoFalante) return *padrao = texturaPadraoAltoFalante, "TexturaAltoFalanteSomCarretinha";
  return nullptr;
}

int SaveController::GetTexturaSomCarretinha(int t, int elemento) {
  int padrao = 0;
  // Must run before GetInt, because it fills padrao. For t = 2 and corCaixa the read is
  // "TexturaCaixaSomCarretinha2" with default 5.
  const char* nome = NomeTexturaSom(elemento, &padrao);
  return nome ? PrefStore::GetInt(nome + N(t), padrao) : 0;
}

void SaveController::SetTexturaSomCarretinha(int t, int elemento, int textura) {
  // Needed just as a target for NomeTexturaSom, which writes a default for a known code; a save
  // has no use for the value.
  int padrao = 0;
  if (const char* nome = NomeTexturaSom(elemento, &padrao)) PrefStore::SetInt(nome + N(t), textura);
}
