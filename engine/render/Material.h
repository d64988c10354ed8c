#pragma once
// A shader with its property values. Materials are shared (MaterialPtr): every
// renderer whose slot holds the same material shows an edit of it. A renderer's own
// copies come from RendererComponent::materials().
//
// Property names as the game uses them: "_Color" (main colour, alpha included),
// "_MainTex" (texture, with a tiling scale and offset), "_Metallic" and
// "_Glossiness" (floats 0..1), and the skybox properties listed in Shader.h. Any other
// name can be set and read back; a shader ignores names it does not use.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace eng {

// How a lit or unlit material is blended. Transparent surfaces are drawn after the
// opaque ones, back to front, blended by the main colour's alpha (times the
// texture's), without writing depth: a visor with alpha 0.3 shows 70 % of what is behind.
enum class RenderMode { Opaque, Transparent };

class Material {
 public:
  explicit Material(std::string name = "Material", const Shader* shader = Shader::Standard());
  // A copy of every property under a new name (the shader included).
  Material(const Material& o, std::string newName);
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

  static std::shared_ptr<Material> Create(std::string name, std::string_view shaderName = "Standard");
  std::shared_ptr<Material> Clone(std::string newName) const;

  std::string name;

  const Shader* shader() const { return shader_; }
  void SetShader(const Shader* s);

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m);
  // Drawn with both faces (no back-face culling).
  bool doubleSided = false;
  // Draw order class: 1000 sky, 2000 opaque, 3000 transparent (and additive, particles).
  int renderQueue() const;

  // --- Properties by name --------------------------------------------------------------
  void SetColor(std::string_view prop, const Color& c);
  Color GetColor(std::string_view prop) const;  // unset: white
  void SetFloat(std::string_view prop, float v);
  float GetFloat(std::string_view prop) const;           // unset: 0 ("_Glossiness" 0.5)
  void SetTexture(std::string_view prop, TexturePtr t);  // nullptr clears it
  TexturePtr GetTexture(std::string_view prop) const;
  void SetTextureScale(std::string_view prop, const Vec2& s);
  Vec2 GetTextureScale(std::string_view prop) const;  // unset: (1, 1)
  void SetTextureOffset(std::string_view prop, const Vec2& o);
  Vec2 GetTextureOffset(std::string_view prop) const;  // unset: (0, 0)
  bool HasProperty(std::string_view prop) const;

  // The main properties.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vec2& o) { SetTextureOffset("_MainTex", o); }
  Vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vec2& s) { SetTextureScale("_MainTex", s); }

  // Distinct per material for its whole life (batching and sorting keys).
  uint64_t id() const { return id_; }
  // Bumped by every change (static batches and caches compare it).
  uint64_t version() const { return version_; }

 private:
  struct TexSlot {
    TexturePtr tex;
    Vec2 scale{1, 1}, offset{0, 0};
  };
  using Value = std::variant<Color, float, TexSlot>;
  const Value* Find(std::string_view prop) const;
  Value& Slot(std::string_view prop, Value init);

  const Shader* shader_;
  RenderMode renderMode_ = RenderMode::Opaque;
  std::map<std::string, Value, std::less<>> props_;
  uint64_t id_;
  uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
