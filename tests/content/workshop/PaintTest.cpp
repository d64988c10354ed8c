#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/custom/ColorPicker.h"
#include "game/custom/Moto.h"
#include "game/custom/OficinaControllerMotos.h"
#include "game/save/SaveControllerMoto.h"

namespace {

using eng::Color;

// A paint page of the workshop: its picker's name suffix, the part's saved colour key
// and the part's colour and finish on the model (the headlight has no finish).
struct Pintura {
  const char* nome;
  const char* chave;
  int slot;  // its colour slot in the save records
  Color& (*cor)(Moto&);
  float* (*metalico)(Moto&);
  float* (*brilho)(Moto&);
};

const SaveControllerMoto::CoresPeca kSlot;

const Pintura kPinturas[] = {
    {"Corpo", "corMoto", kSlot.moto, [](Moto& m) -> Color& { return m.motoMesh.corMoto; },
     [](Moto& m) { return &m.motoMesh.corMoto_Metallic; }, [](Moto& m) { return &m.motoMesh.corMoto_Glossiness; }},
    {"Rodas", "corRoda", kSlot.roda, [](Moto& m) -> Color& { return m.rodas.corRoda; },
     [](Moto& m) { return &m.rodas.corRodaMoto_Metallic; }, [](Moto& m) { return &m.rodas.corRodaMoto_Glossiness; }},
    {"Asa", "corAsa", kSlot.asa, [](Moto& m) -> Color& { return m.asa.corAsa; }, [](Moto& m) { return &m.asa.corAsa_Metallic; },
     [](Moto& m) { return &m.asa.corAsa_Glossiness; }},
    {"Paralama", "corParalama", kSlot.paralama, [](Moto& m) -> Color& { return m.paralama.corParalama; },
     [](Moto& m) { return &m.paralama.corParalama_Metallic; },
     [](Moto& m) { return &m.paralama.corParalama_Glossiness; }},
    {"Escapamento", "corEscapamento", kSlot.escapamento, [](Moto& m) -> Color& { return m.escapamento.corEscapamento; },
     [](Moto& m) { return &m.escapamento.corEscapamento_Metallic; },
     [](Moto& m) { return &m.escapamento.corEscapamento_Glossiness; }},
    {"Farol", "corFarol", kSlot.farol, [](Moto& m) -> Color& { return m.sinalizadoresMoto.corFarol; },
     [](Moto&) -> float* { return nullptr; }, [](Moto&) -> float* { return nullptr; }},
};

// Each paint page's picker paints, finishes and saves its own part and leaves every
// other part's colour, finish and saved colour as they were.
TEST(WorkshopPaint, EachPickerPaintsAndSavesOnlyItsOwnPart) {
  testsupport::TestWorld tw;
  ASSERT_TRUE(tw.Load("MapaNovo"));
  tw.Run(0.5);
  Moto* moto = Moto::Instance();
  ASSERT_NE(moto, nullptr);
  const std::string id = std::to_string(moto->idMoto);
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  ASSERT_NE(save, nullptr);
  const auto click = [&](const std::string& name) {
    eng::GameObject* go = tw.FindAny(name);
    eng::ui::Button* b = go ? go->GetComponent<eng::ui::Button>() : nullptr;
    ASSERT_NE(b, nullptr) << name;
    b->onClick.Invoke();
    tw.Frames(2);
  };
  click("BntEntrarOficina");

  float k = 0;
  for (const Pintura& p : kPinturas) {
    SCOPED_TRACE(p.nome);
    click(std::string("AbaCor") + p.nome);
    eng::GameObject* go = tw.FindAny(std::string("Seletor") + p.nome);
    ColorPicker* picker = go ? go->GetComponent<ColorPicker>() : nullptr;
    ASSERT_NE(picker, nullptr);
    // What the other parts hold once the page is open.
    struct Antes {
      Color cor;
      float metalico, brilho;
      Color salva;
    };
    std::vector<Antes> antes;
    for (const Pintura& o : kPinturas)
      antes.push_back({o.cor(*moto), o.metalico(*moto) ? *o.metalico(*moto) : 0, o.brilho(*moto) ? *o.brilho(*moto) : 0,
                       save->GetCor(id, o.slot)});

    k += 0.1f;
    const Color cor(0.9f - k, 0.2f + k / 2, k, 1);
    picker->SetCurrentColor(cor);
    EXPECT_EQ(p.cor(*moto), cor);
    EXPECT_TRUE(eng::PrefStore::HasKey(p.chave + id));
    const Color salva = save->GetCor(id, p.slot);
    EXPECT_NEAR(salva.r, cor.r, 1.0f / 255);
    EXPECT_NEAR(salva.g, cor.g, 1.0f / 255);
    EXPECT_NEAR(salva.b, cor.b, 1.0f / 255);
    if (p.metalico(*moto)) {
      ASSERT_NE(picker->metalico.get(), nullptr);
      ASSERT_NE(picker->brilho.get(), nullptr);
      picker->metalico->SetValue(k);
      picker->brilho->SetValue(1 - k);
      EXPECT_FLOAT_EQ(*p.metalico(*moto), k);
      EXPECT_FLOAT_EQ(*p.brilho(*moto), 1 - k);
      EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat(p.chave + std::string("_Metallic") + id, -1), k);
      EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat(p.chave + std::string("_Smoothnes") + id, -1), 1 - k);
    }
    for (size_t i = 0; i < std::size(kPinturas); ++i) {
      const Pintura& o = kPinturas[i];
      if (&o == &p) continue;
      EXPECT_EQ(o.cor(*moto), antes[i].cor) << o.nome << " keeps its colour";
      EXPECT_EQ(save->GetCor(id, o.slot), antes[i].salva) << o.nome << " keeps its saved colour";
      if (o.metalico(*moto)) {
        EXPECT_FLOAT_EQ(*o.metalico(*moto), antes[i].metalico) << o.nome << " keeps its finish";
        EXPECT_FLOAT_EQ(*o.brilho(*moto), antes[i].brilho) << o.nome << " keeps its finish";
      }
    }
  }
}

// Each part operation of the workshop saves the chosen variant under its own part's key
// and no other part's.
// While a part is painted it stays in view: in the workshop's opening view the wheels,
// the mudguard and the exhaust, the parts low on the motorbike, show above the colour
// picker along the bottom of the screen, at a 4:3, a 16:9 and a 21:9 window.
TEST(WorkshopPaint, ThePartBeingPaintedShowsAboveThePicker) {
  testsupport::TestWorld tw;
  ASSERT_TRUE(tw.Load("MapaNovo"));
  tw.Run(0.5);
  Moto* moto = Moto::Instance();
  ASSERT_NE(moto, nullptr);
  eng::GameObject* entrar = tw.FindAny("BntEntrarOficina");
  ASSERT_NE(entrar, nullptr);
  entrar->GetComponent<eng::ui::Button>()->onClick.Invoke();
  eng::GameObject* camObj = tw.FindAny("CameraOficina");
  ASSERT_NE(camObj, nullptr);
  eng::Camera* cam = camObj->GetComponent<eng::Camera>();
  struct Caso {
    const char* pagina;
    std::vector<eng::GameObject*> pecas;
  };
  const Caso casos[] = {{"Rodas", {moto->rodas.rodaFrente.get(), moto->rodas.rodaTras.get()}},
                        {"Paralama", {moto->paralama.paralamas.get()}},
                        {"Escapamento", {moto->escapamento.escapamentos.get()}}};
  for (auto [largura, altura] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
    eng::Screen::SetWindowSize(largura, altura);
    tw.input().next.screenSize = {static_cast<float>(largura), static_cast<float>(altura)};
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::to_string(largura) + "x" + std::to_string(altura) + ", " + c.pagina);
      eng::GameObject* aba = tw.FindAny(std::string("AbaCor") + c.pagina);
      ASSERT_NE(aba, nullptr);
      aba->GetComponent<eng::ui::Button>()->onClick.Invoke();
      tw.Run(1.5);  // the view settles on the platform
      eng::GameObject* seletor = tw.FindAny(std::string("Seletor") + c.pagina);
      ASSERT_TRUE(seletor && seletor->activeInHierarchy());
      // The picker's top edge, as a fraction of the screen's height from the bottom.
      const float topo = seletor->GetComponent<eng::ui::RectTransform>()->worldRect().max().y / altura;
      int vistos = 0;
      for (eng::GameObject* peca : c.pecas) {
        ASSERT_NE(peca, nullptr);
        for (eng::RendererComponent* r : peca->GetComponentsInChildren<eng::RendererComponent>()) {
          // Its middle, and the lowest point under the middle (where a wheel meets the floor).
          const eng::AABB b = r->bounds();
          for (const eng::Vec3& p : {b.center, eng::Vec3(b.center.x, b.min().y, b.center.z)}) {
            const eng::Vec3 v = cam->WorldToViewportPoint(p);
            ASSERT_GT(v.z, 0) << "in front of the camera";
            EXPECT_GT(v.y, topo) << r->gameObject().name << " is under the picker";
            EXPECT_LT(v.y, 1.0f) << r->gameObject().name << " is off the top";
          }
          ++vistos;
        }
      }
      EXPECT_GT(vistos, 0) << "the part has something drawn";
    }
  }
  eng::Screen::Reset();
}

TEST(WorkshopParts, EachPartOperationSavesUnderItsOwnKeyOnly) {
  testsupport::TestWorld tw;
  ASSERT_TRUE(tw.Load("MapaNovo"));
  tw.Run(0.5);
  Moto* moto = Moto::Instance();
  OficinaControllerMotos* oficina = OficinaControllerMotos::Instance();
  ASSERT_TRUE(moto && oficina);
  const std::string id = std::to_string(moto->idMoto);
  using O = OficinaControllerMotos;
  const struct {
    const char* chave;
    void (O::*op)(int);
  } pecas[] = {
      {"Roda", &O::MudarRodaMoto},           {"Asa", &O::MudarAsaMoto},
      {"Paralama", &O::MudarParalamaMoto},   {"Escapamento", &O::MudarEscapamentoMoto},
      {"Bagageiro", &O::MudarBagageiroMoto}, {"Rabeta", &O::MudarRabetaMoto},
      {"Frente", &O::MudarFrenteMoto},       {"Punho", &O::MudarPunhoMoto},
      {"RetrovisorD", &O::MudarRetrovisorDireitoMoto}, {"RetrovisorE", &O::MudarRetrovisorEsquerdoMoto},
      {"Ronco", &O::MudarRoncoMoto},
  };
  for (const auto& p : pecas) {
    SCOPED_TRACE(p.chave);
    std::vector<int> antes;
    for (const auto& o : pecas) antes.push_back(eng::PrefStore::GetInt(o.chave + id, -1));
    const int variante = antes[static_cast<size_t>(&p - pecas)] == 1 ? 0 : 1;
    (oficina->*p.op)(variante);
    for (size_t i = 0; i < std::size(pecas); ++i) {
      const int agora = eng::PrefStore::GetInt(pecas[i].chave + id, -1);
      if (&pecas[i] == &p)
        EXPECT_EQ(agora, variante);
      else
        EXPECT_EQ(agora, antes[i]) << pecas[i].chave << " keeps its choice";
    }
  }
}

}  // namespace
