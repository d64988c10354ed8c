#pragma once
// The player's character as the rest of the game sees it: the character object and its
// animator, the body renderer with the chosen skin (body mesh) and outfit (texture),
// the helmet models and the chosen helmet, the limb targets and two-bone constraints of
// the riding rig, the two on-foot camera points and the ground shadow. It sits on the
// character object of the player template; exactly one exists, stored when created.
//
// At scene start it restores the saved skin, outfit and helmet; the clothes and helmet
// shops change them through the three public operations.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Projector;
class Mesh;
class SkinnedMeshRenderer;
class Texture;
class TwoBoneIK;
}  // namespace eng
class BikeAnimation;


class PersonagemController : public eng::Component {
 public:
  // The instance stored when the component was created (no search of the scene);
  // nullptr once its object is gone.
  static PersonagemController* Instance();

  // Targets the rider's hands and feet reach for, and the poles that orient the elbows
  // and knees. The game controller parents them under the motorbike's anchors.
  struct IK {
    eng::Ref<eng::GameObject> HandIKL, HandPoleL, HandIKR, HandPoleR;
    eng::Ref<eng::GameObject> LegIKL, LegPoleL, LegIKR, LegPoleR;
  };
  // The four two-bone constraints; their weights are switched by the animation events.
  struct IKRig {
    eng::Ref<eng::TwoBoneIK> HandIKL, HandIKR, LegIKL, LegIKR;
  };
  // Follow and look-at points of on-foot views 1 and 2.
  struct CameraAux {
    eng::Ref<eng::GameObject> seguir01, focus01, seguir02, focus02;
  };
  struct Sombra {
    eng::Ref<eng::GameObject> sombraPlayer;       // detached at start so it stays in the world
    eng::Ref<eng::Projector> projetorSombra;     // the character's blob shadow
  };
  struct Personagem {
    eng::Ref<eng::GameObject> player;  // animator, character controller, movement, event relay
    eng::Ref<eng::Animator> playerAnimator;
    eng::Ref<eng::SkinnedMeshRenderer> personagemSkined;  // the body
    int numMeshSkinEscolhido = 0;  // chosen skin, 0..4
    int numRoupaEscolhida = 0;     // chosen outfit of that skin, 0..6
  };
  // Body mesh of skin k at index k.
  struct MeshSkins {
    std::vector<std::shared_ptr<eng::Mesh>> skinPadrao;
  };
  // Outfit textures of each skin; index j is outfit j.
  struct TexturaSkin {
    std::vector<std::shared_ptr<eng::Texture>> SkinPadrao0, SkinPadrao1, SkinPadrao2, SkinPadrao3, SkinPadrao4;
  };
  struct Capacetes {
    eng::Ref<eng::GameObject> capacetes;  // holder whose children are the helmet models
    int capaceteSelecionado = 0;
  };

  int idPlayer = 0;
  eng::Ref<eng::GameObject> playerIKs;  // parent of the limb targets when they are not on the motorbike
  IK ik;
  IKRig ikRig;
  CameraAux cameraAux;
  Sombra sombra;
  Personagem personagem;
  MeshSkins meshSkins;
  TexturaSkin texturaSkin;
  Capacetes capacetes;
  eng::Ref<BikeAnimation> bikeAnimation;  // the riding animation; handed to the game controller

  void Awake() override;
  void Start() override;

  // Switches to a skin, restores that skin's outfit and stores both.
  void TrocarSkinPersonagem(int skin);
  // Switches the outfit of the current skin and stores it.
  void TrocarRoupaPersonagem(int roupa);
  // Shows another helmet model (the helmet shop saves the choice itself).
  void MudarCapacete(int capacete);

 private:
  void AplicarMeshSkin();
  void AplicarTexturaRoupa();
  void AtualizarCapacete();
  const std::vector<std::shared_ptr<eng::Texture>>& TexturasDaSkin(int skin) const;

  static inline eng::Ref<PersonagemController> instance_;
};

class SaveControllerMoto;
// The outfit stored for the rider skin chosen now. With no character holder the read
// gives the default 0 and the write stores nothing (one log line).
int GetRoupaPersonagem(SaveControllerMoto& save);
void SetRoupaPersonagem(SaveControllerMoto& save, int roupa);
