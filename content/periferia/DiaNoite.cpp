#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/city/City.h"
#include "content/city/Lighting.h"
#include "content/periferia/CidadePeriferia.h"
#include "content/periferia/Textos.h"
#include "content/periferia/Widgets.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/flow/ClimaController.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/EsconderUI.h"

namespace content::periferia {

using eng::Color;
using eng::Vec3;

namespace {

// One lightmap covers the whole district seen from above: its texel at (x, z) is the
// indirect light of every surface over that point. 512 texels over about 1.5 km: 3 m
// a texel, enough for the pools of light under the street lamps.
constexpr int kLightmapSize = 512;
// The day set is the sky's even light; the night set the dark ambient plus a warm pool
// round each lamp (radius in metres, strength added at its centre).
const Color kLuzDia{0.46f, 0.5f, 0.58f};
const Color kLuzNoite{0.1f, 0.12f, 0.2f};
const Color kPoca{1.0f, 0.78f, 0.45f};
constexpr float kRaioPoca = 11.0f;
constexpr float kForcaPoca = 0.32f;

struct Mapa {
  Vec3 min{0}, max{0};
  float U(float x) const { return (x - min.x) / std::max(max.x - min.x, 1.0f); }
  float V(float z) const { return (z - min.z) / std::max(max.z - min.z, 1.0f); }
};

// Gives every city mesh lightmap coordinates from its vertices' world x and z, and
// points its renderer at lightmap 0.
void MapearCidade(eng::GameObject* cidade, const Mapa& m) {
  if (!cidade) return;
  for (eng::MeshRenderer* r : cidade->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    if (!r->sharedMesh) continue;
    eng::Mesh& mesh = *r->sharedMesh;
    const eng::Mat4 xf = r->gameObject().transform().localToWorldMatrix();
    mesh.uv2.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const eng::Vec4 p = xf * eng::Vec4(mesh.vertices[i], 1);
      mesh.uv2[i] = {m.U(p.x), m.V(p.z)};
    }
    r->lightmapIndex = 0;
    r->lightmapScaleOffset = {1, 1, 0, 0};
  }
}

std::vector<uint8_t> Preencher(Color c) {
  std::vector<uint8_t> px(static_cast<size_t>(kLightmapSize) * kLightmapSize * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(c.r * 255);
    px[i + 1] = static_cast<uint8_t>(c.g * 255);
    px[i + 2] = static_cast<uint8_t>(c.b * 255);
    px[i + 3] = 255;
  }
  return px;
}

eng::TexturePtr LightmapDia() {
  return eng::Texture::FromPixels(kLightmapSize, kLightmapSize, Preencher(kLuzDia), "LightmapCidadeDia");
}

eng::TexturePtr LightmapNoite(const CityInfo& city, const Mapa& m) {
  std::vector<float> luz(static_cast<size_t>(kLightmapSize) * kLightmapSize, 0.0f);
  const float metrosPorTexel = (m.max.x - m.min.x) / kLightmapSize;
  const int raio = static_cast<int>(std::ceil(kRaioPoca / std::max(metrosPorTexel, 0.01f)));
  for (const Vec3& l : city.streetLights) {
    const int cx = static_cast<int>(m.U(l.x) * kLightmapSize), cy = static_cast<int>(m.V(l.z) * kLightmapSize);
    for (int y = std::max(0, cy - raio); y <= std::min(kLightmapSize - 1, cy + raio); ++y)
      for (int x = std::max(0, cx - raio); x <= std::min(kLightmapSize - 1, cx + raio); ++x) {
        const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy)) * metrosPorTexel;
        const float t = std::max(0.0f, 1.0f - d / kRaioPoca);
        luz[static_cast<size_t>(y) * kLightmapSize + x] += kForcaPoca * t * t;
      }
  }
  std::vector<uint8_t> px = Preencher(kLuzNoite);
  for (size_t i = 0; i < luz.size(); ++i) {
    const float a = std::min(luz[i], 0.6f);
    px[i * 4] = static_cast<uint8_t>(std::min(1.0f, kLuzNoite.r + kPoca.r * a) * 255);
    px[i * 4 + 1] = static_cast<uint8_t>(std::min(1.0f, kLuzNoite.g + kPoca.g * a) * 255);
    px[i * 4 + 2] = static_cast<uint8_t>(std::min(1.0f, kLuzNoite.b + kPoca.b * a) * 255);
  }
  return eng::Texture::FromPixels(kLightmapSize, kLightmapSize, px, "LightmapCidadeNoite");
}

// A colour filter: the identity lookup table with every colour passed through `f`.
eng::TexturePtr Filtro(const char* name, const std::function<Color(Color)>& f) {
  eng::TexturePtr lut = eng::Texture::IdentityLut(16);
  lut->name = name;
  for (int y = 0; y < lut->height(); ++y)
    for (int x = 0; x < lut->width(); ++x) {
      Color c = f(lut->GetPixel(x, y));
      c.r = std::clamp(c.r, 0.0f, 1.0f);
      c.g = std::clamp(c.g, 0.0f, 1.0f);
      c.b = std::clamp(c.b, 0.0f, 1.0f);
      c.a = 1;
      lut->SetPixel(x, y, c);
    }
  lut->filterMode = eng::FilterMode::Bilinear;
  lut->wrapMode = eng::WrapMode::Clamp;
  return lut;
}

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Entry 0 is never applied (it stands for "no filter"); 1 to 7 are the cycle.
std::vector<eng::TexturePtr> Filtros() {
  return {
      eng::Texture::IdentityLut(16),
      Filtro("FiltroQuente", [](Color c) { return Color(c.r * 1.08f + 0.03f, c.g * 1.0f, c.b * 0.85f); }),
      Filtro("FiltroFrio", [](Color c) { return Color(c.r * 0.88f, c.g * 0.98f, c.b * 1.1f + 0.03f); }),
      Filtro("FiltroSepia",
             [](Color c) {
               const float l = Luma(c);
               return Color(l * 1.07f + 0.05f, l * 0.9f + 0.03f, l * 0.68f);
             }),
      Filtro("FiltroPretoBranco",
             [](Color c) {
               const float l = Luma(c);
               return Color(l, l, l);
             }),
      Filtro("FiltroContraste",
             [](Color c) {
               auto k = [](float v) { return (v - 0.5f) * 1.35f + 0.5f; };
               return Color(k(c.r), k(c.g), k(c.b));
             }),
      Filtro("FiltroDesbotado",
             [](Color c) {
               const float l = Luma(c);
               auto k = [l](float v) { return 0.12f + 0.8f * (l + (v - l) * 0.6f); };
               return Color(k(c.r), k(c.g), k(c.b));
             }),
      Filtro("FiltroVivo",
             [](Color c) {
               const float l = Luma(c);
               auto k = [l](float v) { return l + (v - l) * 1.5f; };
               return Color(k(c.r), k(c.g), k(c.b));
             }),
  };
}

eng::ColorGrading* Graduacao(const eng::Ref<eng::GameObject>& camera) {
  if (!camera) return nullptr;
  auto* g = camera->GetComponent<eng::ColorGrading>();
  return g ? g : camera->AddComponent<eng::ColorGrading>();
}

}  // namespace

void BuildDiaNoite(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc, eng::GameObject* canvasGeral) {
  const Mapa mapa{city.boundsMin, city.boundsMax};
  MapearCidade(city.root, mapa);

  auto* clima = w.CreateObject("ClimaController")->AddComponent<ClimaController>();
  clima->manha = {LightmapDia()};
  clima->noite = {LightmapNoite(city, mapa)};
  clima->skyDia = DaySkybox();
  clima->skyNoite = NightSkybox();
  clima->Filters = Filtros();
  for (const eng::Ref<eng::GameObject>& cam :
       {gc.playerComponentes.cameraPersonagem, gc.camerasMoto.camNormal, gc.camerasMoto.camPrimeiraPessoa,
        gc.camerasMoto.camDeLado})
    if (eng::ColorGrading* g = Graduacao(cam)) clima->Cameras.push_back(g);

  // The buttons: a three-dots button beside the map buttons opens the filter and the
  // day/night buttons beside it. They belong to the general canvas, over both the
  // on-foot and the riding interface, so photo mode clears them with the map buttons
  // however the three dots were left; the interface hider and its frame-rate label keep
  // a canvas of their own.
  eng::GameObject* tela = Tela(w, "CanvasClima", 3);
  auto* hider = tela->AddComponent<EsconderUI>();
  eng::GameObject* botoes = content::ui::NovoGrupo(w, "BotoesClima", canvasGeral ? canvasGeral : tela);
  eng::ui::Button* tres = NovoBotao(w, botoes, "BntTresPontos", textos::kTresPontos, kCimaDir, {-464, -204}, {56, 40});
  tres->onClick.AddBinding(hider, "MostrarBntTresPontos");
  eng::ui::Button* filtro = NovoBotao(w, botoes, "BntFiltro", textos::kFiltro, kCimaDir, {-528, -204}, {96, 40}, kBotaoClaro, 15);
  filtro->onClick.AddBinding(clima, "MudarFiltro");
  eng::ui::Button* diaNoite =
      NovoBotao(w, botoes, "BntDiaNoite", textos::kDiaNoite, kCimaDir, {-632, -204}, {112, 40}, kBotaoAmarelo, 15);
  diaNoite->onClick.AddBinding(clima, "DiaNoite");
  clima->bntDiaNoite = diaNoite;
  filtro->gameObject().SetActive(false);
  diaNoite->gameObject().SetActive(false);
  hider->esconderBntsTresPontos.bntFiltro = &filtro->gameObject();
  hider->esconderBntsTresPontos.bntDiaNoite = &diaNoite->gameObject();
  // The hider's frame-rate label and its switch, off (the city has no frame-rate
  // display of its own).
  eng::ui::Text* fps = NovoRotulo(w, tela, "FPS", textos::kFps, kCimaEsq, {16, -70}, {80, 20}, 14);
  fps->SetEnabled(false);
  eng::GameObject* chave = eng::ui::CreateElement(w, "AtivarFPS", tela);
  auto* toggle = chave->AddComponent<eng::ui::Toggle>();
  chave->SetActive(false);
  hider->fps = fps;
  hider->ativarFPS = toggle;
}

void BuildCidadePeriferia(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc,
                          eng::GameObject* canvasGeral) {
  BuildDiaNoite(w, city, gc, canvasGeral);
  BuildPosto(w, city);
  BuildLojaRoupa(w, city);
}

}  // namespace content::periferia
