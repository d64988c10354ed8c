/*
 * Paints one named material copy, with both lookups done before the first write, so a false result
 * means no colour or float was set.
 */
#include "game/custom/Paint.h"

#include "engine/render/RendererComponent.h"

bool PaintMaterial(eng::RendererComponent* renderer, std::string_view material, const eng::Color& color,
                   float glossiness, float metallic) {
  if (!renderer) return false;
  eng::Material* m = renderer->FindMaterial(material);
  if (!m) return false;
  m->SetColor(color);
  m->SetFloat("_Glossiness", glossiness);
  m->SetFloat("_Metallic", metallic);
  return true;
}
