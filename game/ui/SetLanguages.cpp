/*
 * Works with a choice number that stands for a language in three parallel tables: device codes,
 * kit codes and flag sprites. A language added or moved in one has to be added or moved in the
 * others. Awake and EnsureLanguage both get their start language from IdiomaInicial; SetLanguage
 * takes the player's number and is the one place here that stores it.
 */
#include "game/ui/SetLanguages.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/Localization.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kChave = "idioma";

// Device languages (ISO 639-1, as the locale service gives them) by choice number.
constexpr std::array<const char*, SetLanguages::kIdiomas> kIso = {
    "en", "pt", "es", "fr", "it", "ru", "ja", "de", "th", "id", "tr", "hi", "ms", "ar", "af", "ro", "pl", "uk"};

bool Valido(int n) { return n >= 0 && n < SetLanguages::kIdiomas; }

}  // namespace

// These differ from the device codes in places: choice 6 is "ja" on the device but "jp" here, and
// choice 7 is "de" there but "gr" here, so neither table can replace the other.
const std::array<const char*, SetLanguages::kIdiomas>& SetLanguages::Codigos() {
  static constexpr std::array<const char*, kIdiomas> codes = {
      "eng", "pt-br", "es", "fr", "it", "rus", "jp", "gr", "thai", "ido", "tr", "hi", "ms", "ar", "af", "ro", "pl", "uk"};
  return codes;
}

// Compares the whole string, so "ja" gives 6 while a code with a region, such as "pt-BR", gives
// -1.
int SetLanguages::IdiomaDoAparelho(const std::string& deviceLanguage) {
  for (int i = 0; i < kIdiomas; ++i)
    if (deviceLanguage == kIso[static_cast<size_t>(i)]) return i;
  if (deviceLanguage == "in") return 9;  // the older code of Indonesian
  return -1;
}

int SetLanguages::IdiomaInicial(const std::string& deviceLanguage) {
  // Asked with a has-key check, so that a stored 0 (English) counts as a choice.
  if (eng::PrefStore::HasKey(kChave)) {
    const int stored = eng::PrefStore::GetInt(kChave, 0);
    if (Valido(stored)) return stored;
    eng::LogWarn("languages: stored choice {} under \"idioma\" is not a language; using the device's", stored);
  }
  return IdiomaDoAparelho(deviceLanguage);
}

void SetLanguages::EnsureLanguage(eng::World& w) {
  auto& kit = w.Ext<eng::loc::Localization>();
  if (kit.languages().empty()) kit.LoadTables("Localization");
  // A language that is already set is kept, so a repeated call does not undo a choice made during
  // play.
  if (!kit.language().empty()) return;
  const int n = IdiomaInicial(kit.systemLanguage());
  kit.SetLanguage(Codigos()[static_cast<size_t>(Valido(n) ? n : 0)]);
}

void SetLanguages::RegisterOps(eng::OpTable<SetLanguages>& t) { t.Add("SetLanguage", &SetLanguages::SetLanguage); }

// Indexes without a check, so `n` must already have passed Valido. The array holds pointers to the
// members, which lets the returned reference outlive the local array.
const eng::ui::SpritePtr& SetLanguages::Bandeira(int n) const {
  const std::array<const eng::ui::SpritePtr*, kIdiomas> flags = {
      &spriteEnglish,   &spritePortugues, &spriteEspanhol, &spriteFrances,  &spriteItaliano, &spriteRusso,
      &spriteJapones,   &spriteAlemanha,  &spriteThailandia, &spriteIndonesia, &spriteTurquia, &spriteIndia,
      &spriteMalasia,   &spriteArabe,     &spriteAfricanes, &spriteRomenio,  &spritePolonia,  &spriteUcrania};
  return *flags[static_cast<size_t>(n)];
}

void SetLanguages::Awake() {
  auto& kit = world().Ext<eng::loc::Localization>();
  kit.LoadTables("Localization");
  const int n = IdiomaInicial(kit.systemLanguage());
  // The start language is applied but not stored, so a player who never chose one goes on
  // following the device's language at later starts.
  if (Valido(n)) {
    Aplicar(n);
    return;
  }
  painelEscolherIdioma->SetActive(true);
}

void SetLanguages::SetLanguage(int n) {
  if (!Valido(n)) {
    eng::LogWarn("languages: {} is not a language choice (0 to {})", n, kIdiomas - 1);
    return;
  }
  Aplicar(n);
  // Every choice is kept for the next start.
  eng::PrefStore::SetInt(kChave, n);
}

// Sets the language before looking for the button, so a missing button or image costs only the
// flag. `n` must be valid, as both callers ensure.
void SetLanguages::Aplicar(int n) {
  world().Ext<eng::loc::Localization>().SetLanguage(Codigos()[static_cast<size_t>(n)]);
  if (!bntLanguage) {
    eng::LogOnce("SetLanguages.bntLanguage", "languages: no language button to show the flag on");
    return;
  }
  if (auto* image = bntLanguage->gameObject().GetComponent<eng::ui::Image>())
    image->sprite = Bandeira(n);
  else
    eng::LogOnce("SetLanguages.image", "languages: the language button has no image for the flag");
}
