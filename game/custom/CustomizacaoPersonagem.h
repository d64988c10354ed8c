#pragma once
// Dresses a character piece by piece: six categories of interchangeable clothing
// objects (hair or cap, shirt, trousers, glasses, gloves, shoes), exactly one shown per
// category, and a texture for the first four, set on the category's shared material so
// every renderer using it follows. Each choice is stored at once through
// SaveController and restored when the scene starts.
//
// A stored index outside its category (from another configuration) shows the
// category's first item and leaves the stored value as it is.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

class SaveController;

class CustomizacaoPersonagem : public eng::Component {
 public:
  // Index 0 trousers, 1 shirt, 2 hair or cap, 3 glasses.
  std::vector<eng::MaterialPtr> matPlayer;
  std::vector<eng::Ref<eng::GameObject>> Cabelos;
  std::vector<eng::Ref<eng::GameObject>> Camisas;
  std::vector<eng::Ref<eng::GameObject>> Calcas;
  std::vector<eng::Ref<eng::GameObject>> Oculos;
  std::vector<eng::Ref<eng::GameObject>> Luvas;
  std::vector<eng::Ref<eng::GameObject>> Sapatos;
  std::vector<eng::TexturePtr> Texturas;  // shared by the four textured categories

  void Start() override;

  void MudarCabelos(int i);
  void MudarCamisas(int i);
  void MudarCalcas(int i);
  void MudarOculos(int i);
  void MudarLuvas(int i);
  void MudarSapatos(int i);
  void MudarTexturaBones(int i);
  void MudarTexturaCamisa(int i);
  void MudarTexturaCalca(int i);
  void MudarTexturaOculos(int i);

  static void RegisterOps(eng::OpTable<CustomizacaoPersonagem>& t);

 private:
  struct Categoria;
  // One row per category: objects, material slot (-1: none), keys, store access.
  const std::vector<Categoria>& Categorias() const;
  void Selecionar(int linha, int i);
  void MudarTextura(int linha, int i);
  void Mostrar(std::vector<eng::Ref<eng::GameObject>>& objetos, int i, const char* nome);
  void AplicarTextura(int material, int i, const char* nome);
  SaveController* Save();
};
