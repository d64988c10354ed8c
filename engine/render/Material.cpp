/*
 * Keeps a material's shader, blend mode and named values, and derives its draw order from them.
 * Setters go through Slot, which creates an entry on first use and bumps the version; getters go
 * through Find and fall back to a default when the name is unset or holds another type. An id
 * drawn from one process-wide counter tells materials apart, copies included.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace eng {

namespace {
// Atomic, so that materials constructed on different threads still get different ids.
std::atomic<uint64_t> gNextMaterialId{1};
}

Material::Material(std::string n, const Shader* shader)
    : name(std::move(n)), shader_(shader ? shader : Shader::Standard()), id_(gNextMaterialId++) {}

// The copy draws a new id and its version starts again at 1, so a cache must compare id and
// version together.
Material::Material(const Material& o, std::string newName)
    : name(std::move(newName)),
      doubleSided(o.doubleSided),
      shader_(o.shader_),
      renderMode_(o.renderMode_),
      props_(o.props_),
      id_(gNextMaterialId++) {}

// An unknown shader name may yield nullptr from the lookup; the constructor turns that into the
// standard shader, so shader_ is not null.
std::shared_ptr<Material> Material::Create(std::string n, std::string_view shaderName) {
  return std::make_shared<Material>(std::move(n), Shader::Find(shaderName));
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
  return std::make_shared<Material>(*this, std::move(newName));
}

void Material::SetShader(const Shader* s) {
  shader_ = s ? s : Shader::Standard();
  ++version_;
}

void Material::SetRenderMode(RenderMode m) {
  renderMode_ = m;
  ++version_;
}

// The shader kind decides first and the render mode counts only in the default case: an additive
// material left Opaque still returns 3000.
int Material::renderQueue() const {
  switch (shader_->kind()) {
    case ShaderKind::Skybox:
      return 1000;
    case ShaderKind::Additive:
    case ShaderKind::Particles:
    case ShaderKind::Projector:
      return 3000;
    default:
      return renderMode_ == RenderMode::Transparent ? 3000 : 2000;
  }
}

// The map's std::less<> compares string_view with the stored keys directly, so a lookup builds no
// temporary string.
const Material::Value* Material::Find(std::string_view prop) const {
  auto it = props_.find(prop);
  return it == props_.end() ? nullptr : &it->second;
}

// `init` is used only when the name is new; an existing entry comes back as it is and may hold
// another type. The version goes up even if the caller then writes an equal value.
Material::Value& Material::Slot(std::string_view prop, Value init) {
  auto it = props_.find(prop);
  if (it == props_.end()) it = props_.emplace(std::string(prop), std::move(init)).first;
  ++version_;
  return it->second;
}

void Material::SetColor(std::string_view prop, const Color& c) { Slot(prop, c) = c; }

Color Material::GetColor(std::string_view prop) const {
  if (const Value* v = Find(prop))
    if (auto* c = std::get_if<Color>(v)) return *c;
  return Color::White();
}

void Material::SetFloat(std::string_view prop, float f) { Slot(prop, f) = f; }

// A value of another type reads as unset: after SetColor("_Glossiness", c) this returns 0.5.
float Material::GetFloat(std::string_view prop) const {
  if (const Value* v = Find(prop))
    if (auto* f = std::get_if<float>(v)) return *f;
  return prop == "_Glossiness" ? 0.5f : 0.0f;
}

// An entry that is already a texture slot keeps its scale and offset when the texture is swapped.
// One holding a colour or float is replaced first, since std::get would throw on it.
void Material::SetTexture(std::string_view prop, TexturePtr t) {
  Value& v = Slot(prop, TexSlot{});
  if (!std::holds_alternative<TexSlot>(v)) v = TexSlot{};
  std::get<TexSlot>(v).tex = std::move(t);
}

TexturePtr Material::GetTexture(std::string_view prop) const {
  if (const Value* v = Find(prop))
    if (auto* t = std::get_if<TexSlot>(v)) return t->tex;
  return nullptr;
}

// May be called before SetTexture: the slot then holds the scale with an empty texture, and a
// later SetTexture keeps it.
void Material::SetTextureScale(std::string_view prop, const Vec2& s) {
  Value& v = Slot(prop, TexSlot{});
  if (!std::holds_alternative<TexSlot>(v)) v = TexSlot{};
  std::get<TexSlot>(v).scale = s;
}

Vec2 Material::GetTextureScale(std::string_view prop) const {
  if (const Value* v = Find(prop))
    if (auto* t = std::get_if<TexSlot>(v)) return t->scale;
  return {1, 1};
}

void Material::SetTextureOffset(std::string_view prop, const Vec2& o) {
  Value& v = Slot(prop, TexSlot{});
  if (!std::holds_alternative<TexSlot>(v)) v = TexSlot{};
  std::get<TexSlot>(v).offset = o;
}

Vec2 Material::GetTextureOffset(std::string_view prop) const {
  if (const Value* v = Find(prop))
    if (auto* t = std::get_if<TexSlot>(v)) return t->offset;
  return {0, 0};
}

// True for a name set with any type, and also after SetTexture(prop, nullptr), which empties the
// slot but leaves the entry.
bool Material::HasProperty(std::string_view prop) const { return Find(prop) != nullptr; }

}  // namespace eng
