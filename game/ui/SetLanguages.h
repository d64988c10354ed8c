#pragma once
// Chooses the language of the game's texts. When it is created it reads the
// localization tables and sets the language: the one the player chose earlier on the
// flag panel, else the device's own when the game has it, else it opens the flag
// panel. `SetLanguage` (the flag buttons) switches the language at once, shows its
// flag on the language button and keeps the choice for the next start under the int
// preference "idioma". Choice numbers and codes:
//   0 eng  1 pt-br  2 es  3 fr  4 it  5 rus  6 jp  7 gr  8 thai
//   9 ido  10 tr  11 hi  12 ms  13 ar  14 af  15 ro  16 pl  17 uk
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

namespace eng {
class World;
}

class SetLanguages : public eng::Component {
 public:
  static constexpr int kIdiomas = 18;
  // The localization kit's language code of each choice number.
  static const std::array<const char*, kIdiomas>& Codigos();
  // The choice number of a device language ("pt", "ja", from the locale service), or
  // -1 when the game has no table for it.
  static int IdiomaDoAparelho(const std::string& deviceLanguage);
  // The start language: the stored choice when "idioma" holds one of 0..17, else the
  // device's language, else -1 (the flag panel opens). A stored value outside 0..17 is
  // logged and passed over.
  static int IdiomaInicial(const std::string& deviceLanguage);
  // For scenes without the flag panel: reads the tables if none are read yet and, when
  // no language is set, sets the start language (English texts when there is none).
  static void EnsureLanguage(eng::World& w);

  eng::Ref<eng::ui::Button> bntLanguage;
  eng::Ref<eng::GameObject> painelEscolherIdioma;
  eng::ui::SpritePtr spriteEnglish, spritePortugues, spriteEspanhol, spriteFrances, spriteItaliano, spriteRusso,
      spriteJapones, spriteAlemanha, spriteThailandia, spriteIndonesia, spriteTurquia, spriteIndia, spriteMalasia,
      spriteArabe, spriteAfricanes, spriteRomenio, spritePolonia, spriteUcrania;

  void Awake() override;
  void SetLanguage(int n);

  static void RegisterOps(eng::OpTable<SetLanguages>& t);

 private:
  const eng::ui::SpritePtr& Bandeira(int n) const;
  void Aplicar(int n);
};
