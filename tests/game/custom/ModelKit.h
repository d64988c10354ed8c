#pragma once
// Small hand-built models for the motorbike and helmet tests: variant parents whose
// children carry mesh renderers with named materials, in a bare world with a fresh
// in-memory preference store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/save/SaveControllerMoto.h"

namespace modelkit {

inline eng::MeshPtr Cube(int subMeshes = 1) {
  eng::MeshBuilder b;
  for (int i = 0; i < subMeshes; ++i) {
    if (i) b.NextSubMesh();
    b.Box({1, 1, 1});
  }
  return b.Build("Cubo");
}

// Shared materials with these names (their renderers' copies get " (Instance)").
inline std::vector<eng::MaterialPtr> Mats(std::initializer_list<const char*> names) {
  std::vector<eng::MaterialPtr> v;
  for (const char* n : names) v.push_back(eng::Material::Create(n));
  return v;
}

inline eng::GameObject* Child(eng::World& w, eng::GameObject* parent, const std::string& name) {
  eng::GameObject* go = w.CreateObject(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  return go;
}

// A variant parent with `n` children, each with a mesh renderer of `materials`.
inline eng::GameObject* Part(eng::World& w, eng::GameObject* parent, const std::string& name, int n,
                             std::initializer_list<const char*> materials) {
  eng::GameObject* p = Child(w, parent, name);
  for (int i = 0; i < n; ++i) {
    eng::GameObject* v = Child(w, p, name + std::to_string(i));
    v->AddComponent<eng::MeshRenderer>(Cube(static_cast<int>(materials.size())), Mats(materials));
  }
  return p;
}

inline int ShownChild(const eng::GameObject* parent) {
  int shown = -1;
  for (int i = 0; i < parent->transform().childCount(); ++i)
    if (parent->transform().GetChild(i)->gameObject().activeSelf()) {
      if (shown >= 0) return -2;  // more than one
      shown = i;
    }
  return shown;
}

// A world made current, and a fresh store with the save controller in the scene.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    save = world->CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();
  }
  void TearDown() override { world.reset(); }

  std::unique_ptr<eng::World> world;
  SaveControllerMoto* save = nullptr;
};

}  // namespace modelkit
