/*
 * Shows and textures a character's clothing from one table, a row per category, that ties a list
 * of objects to a material slot and to the store's read and write methods. Start walks the rows
 * and restores the stored picks; the Mudar methods pass a row number to Selecionar or
 * MudarTextura. Both of these store the index as given, while Mostrar and AplicarTextura replace
 * an index outside their list by 0 for display only. Without a SaveController the pieces still
 * change, but nothing is stored.
 */
#include "game/custom/CustomizacaoPersonagem.h"

#include "engine/core/Log.h"
#include "game/save/SaveController.h"

void CustomizacaoPersonagem::RegisterOps(eng::OpTable<CustomizacaoPersonagem>& t) {
  t.Add("MudarCabelos", &CustomizacaoPersonagem::MudarCabelos);
  t.Add("MudarCamisas", &CustomizacaoPersonagem::MudarCamisas);
  t.Add("MudarCalcas", &CustomizacaoPersonagem::MudarCalcas);
  t.Add("MudarOculos", &CustomizacaoPersonagem::MudarOculos);
  t.Add("MudarLuvas", &CustomizacaoPersonagem::MudarLuvas);
  t.Add("MudarSapatos", &CustomizacaoPersonagem::MudarSapatos);
  t.Add("MudarTexturaBones", &CustomizacaoPersonagem::MudarTexturaBones);
  t.Add("MudarTexturaCamisa", &CustomizacaoPersonagem::MudarTexturaCamisa);
  t.Add("MudarTexturaCalca", &CustomizacaoPersonagem::MudarTexturaCalca);
  t.Add("MudarTexturaOculos", &CustomizacaoPersonagem::MudarTexturaOculos);
}

namespace {
// Slots in matPlayer, which are not the row numbers: hair is row 0 but slot 2.
constexpr int kCalca = 0, kCamisa = 1, kCabelo = 2, kOculos = 3, kSemMaterial = -1;
}  // namespace

struct CustomizacaoPersonagem::Categoria {
  const char* nome;
  // A pointer to member, so one table serves every instance; each use binds it with this->*.
  std::vector<eng::Ref<eng::GameObject>> CustomizacaoPersonagem::*objetos;
  int material;
  int (SaveController::*objeto)();
  void (SaveController::*gravarObjeto)(int);
  int (SaveController::*textura)();  // null: no texture
  void (SaveController::*gravarTextura)(int);
};

// In the order of restoring at start: hair or cap, glasses, shirt, trousers, then
// shoes and gloves.
const std::vector<CustomizacaoPersonagem::Categoria>& CustomizacaoPersonagem::Categorias() const {
  using C = CustomizacaoPersonagem;
  using S = SaveController;
  static const std::vector<Categoria> c = {
      {"Cabelos", &C::Cabelos, kCabelo, &S::GetPlayerCabelo, &S::SetPlayerCabelo, &S::GetPlayerBoneTextura,
       &S::SetPlayerBoneTextura},
      {"Oculos", &C::Oculos, kOculos, &S::GetPlayerOculos, &S::SetPlayerOculos, &S::GetPlayerOculosTextura,
       &S::SetPlayerOculosTextura},
      {"Camisas", &C::Camisas, kCamisa, &S::GetPlayerCamisa, &S::SetPlayerCamisa, &S::GetPlayerCamisaTextura,
       &S::SetPlayerCamisaTextura},
      {"Calcas", &C::Calcas, kCalca, &S::GetPlayerCalca, &S::SetPlayerCalca, &S::GetPlayerCalcaTextura,
       &S::SetPlayerCalcaTextura},
      {"Sapatos", &C::Sapatos, kSemMaterial, &S::GetPlayerSapato, &S::SetPlayerSapato, nullptr, nullptr},
      {"Luvas", &C::Luvas, kSemMaterial, &S::GetPlayerLuvas, &S::SetPlayerLuvas, nullptr, nullptr},
  };
  return c;
}

SaveController* CustomizacaoPersonagem::Save() {
  SaveController* s = SaveController::Instance();
  if (!s) eng::LogOnce("CustomizacaoPersonagem.save", "character customisation: no SaveController; choices not kept");
  return s;
}

// Hides the whole category, then shows one item, so an object listed twice still ends up visible.
// The list must not be empty, since the fallback reads element 0; both callers check that first.
// With 4 items and a stored 7, item 0 is shown and the store keeps 7.
void CustomizacaoPersonagem::Mostrar(std::vector<eng::Ref<eng::GameObject>>& objetos, int i, const char* nome) {
  if (i < 0 || i >= static_cast<int>(objetos.size())) {
    eng::LogOnce(std::string("CustomizacaoPersonagem.fora:") + nome,
                 std::string("character customisation: ") + nome + " index " + std::to_string(i) +
                     " is outside the category; showing its first item");
    i = 0;
  }
  for (auto& o : objetos)
    if (o) o->SetActive(false);
  if (objetos[static_cast<size_t>(i)]) objetos[static_cast<size_t>(i)]->SetActive(true);
}

// The texture goes on the material, not on the object shown. A missing slot or an empty Texturas
// leaves the material as it was.
void CustomizacaoPersonagem::AplicarTextura(int material, int i, const char* nome) {
  if (material < 0 || material >= static_cast<int>(matPlayer.size()) || !matPlayer[static_cast<size_t>(material)]) {
    eng::LogOnce(std::string("CustomizacaoPersonagem.material:") + nome,
                 std::string("character customisation: no material for ") + nome);
    return;
  }
  if (Texturas.empty()) return;
  if (i < 0 || i >= static_cast<int>(Texturas.size())) {
    eng::LogOnce(std::string("CustomizacaoPersonagem.textura:") + nome,
                 std::string("character customisation: ") + nome + " texture " + std::to_string(i) +
                     " is outside the list; showing the first");
    i = 0;
  }
  matPlayer[static_cast<size_t>(material)]->SetMainTexture(Texturas[static_cast<size_t>(i)]);
}

void CustomizacaoPersonagem::Start() {
  SaveController* save = Save();
  for (const Categoria& c : Categorias()) {
    auto& objetos = this->*c.objetos;
    if (objetos.empty()) continue;
    const int i = save ? (save->*c.objeto)() : 0;
    Mostrar(objetos, i, c.nome);
    if (!c.textura) continue;
    // Mostrar corrects only its own copy of the index, so the same fallback is repeated here to
    // find the object it really showed.
    const int shown = i >= 0 && i < static_cast<int>(objetos.size()) ? i : 0;
    const eng::Ref<eng::GameObject>& o = objetos[static_cast<size_t>(shown)];
    // At start the texture is set only if the piece is really visible: an inactive parent or an
    // empty entry leaves the material untouched. MudarTextura makes no such test.
    if (o && o->activeInHierarchy()) AplicarTextura(c.material, save ? (save->*c.textura)() : 0, c.nome);
  }
}

// Rows of Categorias().
enum Linha { kLinhaCabelos, kLinhaOculos, kLinhaCamisas, kLinhaCalcas, kLinhaSapatos, kLinhaLuvas };

// The row number indexes Categorias(), so the Linha enum and the table must keep the same order.
// The store is written before the list is checked, so an empty category still records its choice.
void CustomizacaoPersonagem::Selecionar(int linha, int i) {
  const Categoria& c = Categorias()[static_cast<size_t>(linha)];
  if (SaveController* s = Save()) (s->*c.gravarObjeto)(i);
  auto& objetos = this->*c.objetos;
  if (!objetos.empty()) Mostrar(objetos, i, c.nome);
}

// Only for rows with texture methods: gravarTextura is null for shoes and gloves and is called
// here without a test. The four callers pass textured rows.
void CustomizacaoPersonagem::MudarTextura(int linha, int i) {
  const Categoria& c = Categorias()[static_cast<size_t>(linha)];
  AplicarTextura(c.material, i, c.nome);
  if (SaveController* s = Save()) (s->*c.gravarTextura)(i);
}

void CustomizacaoPersonagem::MudarCabelos(int i) { Selecionar(kLinhaCabelos, i); }
void CustomizacaoPersonagem::MudarCamisas(int i) { Selecionar(kLinhaCamisas, i); }
void CustomizacaoPersonagem::MudarCalcas(int i) { Selecionar(kLinhaCalcas, i); }
void CustomizacaoPersonagem::MudarOculos(int i) { Selecionar(kLinhaOculos, i); }
void CustomizacaoPersonagem::MudarLuvas(int i) { Selecionar(kLinhaLuvas, i); }
void CustomizacaoPersonagem::MudarSapatos(int i) { Selecionar(kLinhaSapatos, i); }
void CustomizacaoPersonagem::MudarTexturaBones(int i) { MudarTextura(kLinhaCabelos, i); }
void CustomizacaoPersonagem::MudarTexturaCamisa(int i) { MudarTextura(kLinhaCamisas, i); }
void CustomizacaoPersonagem::MudarTexturaCalca(int i) { MudarTextura(kLinhaCalcas, i); }
void CustomizacaoPersonagem::MudarTexturaOculos(int i) { MudarTextura(kLinhaOculos, i); }
