#pragma once
// A helmet model the rider can wear: one on each child of the character holder's helmet
// parent; the one enabled last is the helmet worn. It shows either a plain paint
// (colour, metallic finish, gloss) or one of its skin textures, and a visor whose
// colour carries its transparency as alpha. It loads the saved look of the chosen
// helmet the first time it starts; the helmet shop and the colour picker write its
// fields and then call the two repaint operations (saving is theirs).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class SkinnedMeshRenderer;
class Texture;
}  // namespace eng
class SaveControllerMoto;

class Capacete : public eng::Component {
 public:
  // The helmet enabled last, as stored (no search); nullptr when none is alive.
  static Capacete* Instance();

  eng::Ref<eng::Animator> animator;  // opens and closes the visor ("viseira")
  eng::Ref<eng::SkinnedMeshRenderer> skinnedCapacete;  // shell and visor materials
  eng::Color corCapacete;
  eng::Color corViseira;      // alpha is the visor's transparency
  eng::Color corViseiraAux;   // the visor colour with the loaded transparency
  float corCapacete_Glossiness = 0;
  float corCapacete_Metallic = 0;
  int numSkin = 0;  // 0: plain paint; 1 and up index skinsTextura
  std::vector<std::shared_ptr<eng::Texture>> skinsTextura;  // entry 0 unused
  float visorAlpha = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Repaints the shell from the fields.
  void MudarCorCapacete();
  // Repaints the visor from the fields.
  void MudarCorViseira();

 private:
  void ApplyHelmetMaterial();
  void ApplyVisorMaterial();

  static inline eng::Ref<Capacete> instance_;
};

// The visor transparency of helmet `h` for the skin the worn helmet shows now. With no
// helmet worn the read gives the default 0.5 and the write stores nothing (one log line).
float GetAlfaViseira(SaveControllerMoto& save, int h);
void SetAlfaViseira(SaveControllerMoto& save, int h, float valor);
