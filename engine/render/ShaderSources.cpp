// GLSL 3.30 sources of the renderer's programs. World space is the engine's
// (left-handed, +y up); the matrices carry it into GL clip space.
#include "engine/render/Device.h"

namespace eng::render_detail {

// The world position is computed once and feeds the view and both shadow matrices, so lighting,
// shadows and depth agree on where the vertex is. Shadow coordinates leave undivided; the fragment
// shader divides by w. The normal is not unit length here, since scaling and interpolation would
// change it anyway, so readers must normalise it. Texture coordinates are scaled before they are
// shifted: with tiling 2 and offset 0.5, u = 0.25 becomes 1.0. A changed output must also be
// changed in ENG_SURFACE_FS_HEAD, or the programs no longer link.
const char* const kSurfaceVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv2;
layout(location = 5) in mat4 aModel;  // per instance, when uInstanced is 1 (locations 5 to 8)
uniform int uInstanced;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uMainST;      // xy tiling, zw offset of _MainTex
uniform vec4 uLightmapST;  // xy scale, zw offset of the lightmap uv
uniform mat4 uShadowNear;  // world -> each shadow cascade's own 0..1 square
uniform mat4 uShadowFar;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec2 vUv2;
out vec4 vShadowNear;
out vec4 vShadowFar;
void main() {
  // Instances carry their own matrix; their normals use its rotation part (instanced
  // objects are scaled evenly, or the shading is only approximately right).
  mat4 model = uInstanced == 1 ? aModel : uModel;
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uInstanced == 1 ? mat3(aModel) * aNormal : uNormalMat * aNormal;
  vUv = aUv * uMainST.xy + uMainST.zw;
  vColor = aColor;
  vUv2 = aUv2 * uLightmapST.xy + uLightmapST.zw;
  vShadowNear = uShadowNear * w;
  vShadowFar = uShadowFar * w;
  gl_Position = uViewProj * w;
}
)";

// The start of the fragment shaders drawn after kSurfaceVs (the surface's and the
// projector's): they read its outputs under the same names and types.
#define ENG_SURFACE_FS_HEAD \
  "#version 330 core\n"    \
  "in vec3 vWorld;\n"      \
  "in vec3 vNormal;\n"     \
  "in vec2 vUv;\n"         \
  "in vec4 vColor;\n"      \
  "in vec2 vUv2;\n"        \
  "in vec4 vShadowNear;\n" \
  "in vec4 vShadowFar;\n"  \
  "out vec4 fragColor;\n"

// Both cascades share one map, near in the left half and far in the right: far x = 0.5 is read at
// 0.75. The margin stops filtering from crossing between them. A lightmap replaces only the
// ambient term; lights still add to it. Gloss 0 gives a specular exponent of 2, gloss 1 gives
// 4096, and specNorm (over 8 pi) brightens the highlight as it narrows. Grid lights reach exactly
// zero at their range, so leaving a cell's list causes no jump; at half range about 0.25 remains.
// Linear fog from 10 to 110 leaves half the colour at distance 60.
const char* const kSurfaceFs = ENG_SURFACE_FS_HEAD R"(
uniform int uMode;  // 0 lit, 1 unlit, 2 additive, 3 particles
uniform int uTransparent;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uMetallic;
uniform float uGloss;
uniform vec3 uEmission;
uniform int uPointSpecular;  // highlights of point and spot lights (glossy finishes only)

uniform vec3 uCamPos;
uniform vec3 uAmbient;
uniform float uReflection;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;

#define MAX_LIGHTS 8
uniform int uLightCount;  // directional lights in the arrays below
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz position, w type (0 directional, 1 point, 2 spot)
uniform vec4 uLightDir[MAX_LIGHTS];    // xyz direction of travel, w cos of the half cone
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb colour x intensity, w range

// Point and spot lights come from a grid over the ground plane around the camera: cell
// (x, z) lists up to eight light indices (two texels, -1 ends the list) into uLightData,
// where light i is three texels: position and type, direction and cos of the half cone,
// colour x intensity and range.
uniform int uGridOn;
uniform vec4 uGrid;  // origin x, origin z, cell size, cells per side
uniform sampler2D uLightGrid;
uniform sampler2D uLightData;

uniform int uShadowLight;  // index into the lights, -1 none
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowMargin;  // a texel of a cascade: its filtered tap stays inside it

uniform int uUseLightmap;
uniform sampler2D uLightmap;

uniform int uFogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end

vec3 Sky(vec3 d) {
  if (d.y >= 0.0) return mix(uSkyHorizon, uSkyZenith, sqrt(d.y));
  return mix(uSkyHorizon, uSkyGround, sqrt(-d.y));
}

float FogFactor(float dist) {
  if (uFogMode == 1) return clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return exp(-uFogParams.x * dist);
  if (uFogMode == 3) { float k = uFogParams.x * dist; return exp(-k * k); }
  return 1.0;
}

bool InCascade(vec3 p) {
  return p.x > uShadowMargin && p.x < 1.0 - uShadowMargin && p.y > uShadowMargin && p.y < 1.0 - uShadowMargin &&
         p.z < 1.0;
}

// The near cascade where it covers the point (sharp enough for a motorbike's frame),
// else the far one. One filtered tap compares 2 x 2 texels: soft enough at these map
// sizes, and each further tap costs as much as a light on a software rasteriser.
float ShadowAt() {
  vec3 p = vShadowNear.xyz / vShadowNear.w;
  if (InCascade(p)) return texture(uShadowMap, vec3(p.x * 0.5, p.y, p.z));
  p = vShadowFar.xyz / vShadowFar.w;
  if (InCascade(p)) return texture(uShadowMap, vec3(0.5 + p.x * 0.5, p.y, p.z));
  return 1.0;
}

void main() {
  vec4 base = uColor * texture(uMainTex, vUv) * vColor;
  float dist = length(vWorld - uCamPos);
  float fog = FogFactor(dist);
  if (uMode == 2) {  // added onto what is behind: fog fades it out
    fragColor = vec4(base.rgb * base.a * fog, 1.0);
    return;
  }
  if (uMode == 1 || uMode == 3) {
    vec3 c = mix(uFogColor, base.rgb, fog);
    fragColor = vec4(c, (uTransparent == 1 || uMode == 3) ? base.a : 1.0);
    return;
  }
  vec3 N = normalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  vec3 V = normalize(uCamPos - vWorld);
  float metal = clamp(uMetallic, 0.0, 1.0);
  float gloss = clamp(uGloss, 0.0, 1.0);
  vec3 diffC = base.rgb * (1.0 - metal);
  vec3 specC = mix(vec3(0.04), base.rgb, metal);
  float shininess = exp2(gloss * 11.0 + 1.0);
  float specNorm = (shininess + 8.0) / 25.1327;
  vec3 ambient = uUseLightmap == 1 ? texture(uLightmap, vUv2).rgb : uAmbient;
  vec3 diffuse = ambient;
  vec3 spec = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 L = -uLightDir[i].xyz;
    float ndl = max(dot(N, L), 0.0);
    if (ndl <= 0.0) continue;
    float sh = i == uShadowLight ? mix(1.0, ShadowAt(), uShadowStrength) : 1.0;
    vec3 c = uLightColor[i].rgb * sh;
    diffuse += c * ndl;
    vec3 H = normalize(L + V);
    spec += c * pow(max(dot(N, H), 0.0), shininess) * specNorm * ndl;
  }
  if (uGridOn == 1) {
    vec2 cell = floor((vWorld.xz - uGrid.xy) / uGrid.z);
    if (cell.x >= 0.0 && cell.y >= 0.0 && cell.x < uGrid.w && cell.y < uGrid.w) {
      ivec2 at = ivec2(int(cell.x) * 2, int(cell.y));
      vec4 ids0 = texelFetch(uLightGrid, at, 0);
      vec4 ids1 = texelFetch(uLightGrid, at + ivec2(1, 0), 0);
      for (int k = 0; k < 8; ++k) {
        float id = k < 4 ? ids0[k] : ids1[k - 4];
        if (id < 0.0) break;
        int base = int(id) * 3;
        vec4 lp = texelFetch(uLightData, ivec2(base, 0), 0);
        vec4 ld = texelFetch(uLightData, ivec2(base + 1, 0), 0);
        vec4 lc = texelFetch(uLightData, ivec2(base + 2, 0), 0);
        vec3 d = lp.xyz - vWorld;
        float len = length(d);
        vec3 L = d / max(len, 1e-4);
        float x = len / max(lc.w, 1e-4);
        float edge = clamp(1.0 - x * x * x * x, 0.0, 1.0);
        float att = edge * edge / (1.0 + 10.0 * x * x);
        if (lp.w > 1.5) {  // spot
          float outer = ld.w;
          att *= smoothstep(outer, mix(outer, 1.0, 0.2), dot(-L, ld.xyz));
        }
        float ndl = max(dot(N, L), 0.0);
        vec3 c = lc.rgb * att;
        diffuse += c * ndl;
        if (uPointSpecular == 1) {
          vec3 H = normalize(L + V);
          spec += c * pow(max(dot(N, H), 0.0), shininess) * specNorm * ndl;
        }
      }
    }
  }
  // The sky seen in the surface: sharp for glossy finishes, an average for rough ones.
  vec3 R = reflect(-V, N);
  float f1 = 1.0 - max(dot(N, V), 0.0);
  float f2 = f1 * f1;
  float fres = f2 * f2 * f1;
  vec3 F = specC + (max(vec3(gloss), specC) - specC) * fres;
  vec3 skyAvg = (uSkyZenith + uSkyHorizon * 2.0 + uSkyGround) * 0.25;
  float lit = uUseLightmap == 1 ? clamp(dot(ambient, vec3(0.3, 0.6, 0.1)) * 2.0, 0.0, 1.0) : 1.0;
  vec3 refl = mix(skyAvg, Sky(R), gloss * gloss) * F * uReflection * lit;
  vec3 color = diffC * diffuse + specC * spec + refl + uEmission;
  color = mix(uFogColor, color, fog);
  fragColor = vec4(color, uTransparent == 1 ? base.a : 1.0);
}
)";

// Nothing is output because the rasteriser writes depth by itself. No texture is read either, so a
// caster blocks light with its full geometry, whatever its material's alpha.
const char* const kShadowFs = R"(#version 330 core
void main() {}
)";

// One oversized triangle with corners (-1,-1), (3,-1) and (-1,3) covers the whole screen without
// the diagonal seam of two triangles. Positions come from gl_VertexID, so the draw needs three
// vertices starting at 0 and no vertex attributes. With z equal to w it lies on the far plane: a
// less-or-equal depth test lets it through only where nothing nearer was drawn. Inside the visible
// area vNdc runs from -1 to 1.
const char* const kFullscreenVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray is the difference between the pixel's unprojected far and near points, so the
// camera's position cancels out. uSunDir must be unit length for acos to give the angle from the
// sun; the clamp keeps rounding just past 1 from producing NaN. The glow falls to 0.35/e, about
// 0.13, at two sun diameters. Stars come from hashing the direction in steps of 1/300, so they
// stay fixed in the sky as the camera turns. Density 1 lights roughly 0.6% of the cells, fading in
// from the horizon to full strength at d.y = 0.25.
const char* const kSkyFs = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;  // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uExposure;
uniform float uStars;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.5)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
  if (uSunSize > 0.0) {
    float a = acos(clamp(dot(d, uSunDir), -1.0, 1.0));
    float r = uSunSize * 0.5;
    c += uSunColor * (smoothstep(r, r * 0.8, a) * 2.0 + exp(-a / max(r * 4.0, 1e-3)) * 0.35);
  }
  if (uStars > 0.0 && d.y > 0.0) {
    vec3 q = floor(d * 300.0);
    float h = fract(sin(dot(q, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    c += vec3(step(1.0 - 0.006 * uStars, h) * clamp(d.y * 4.0, 0.0, 1.0));
  }
  fragColor = vec4(c * uExposure, 1.0);
}
)";

// The lookup table is a strip of n slices, each n x n, in a texture n*n wide and n high: red runs
// across a slice, green up it, and blue picks the slice. With n = 16, blue 0.5 gives 7.5, an even
// blend of slices 7 and 8. The half-texel offset aims at texel centres, so linear filtering at red
// 0 or 1 never picks up the neighbouring slice. At blue 1 the upper slice is held at n - 1.
// Colours are clamped for the lookup only; the ungraded share of the mix keeps its full range.
const char* const kCompositeFs = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform vec4 uSrcRect;  // xy offset, zw scale of the source uv
uniform int uUseLut;
uniform sampler2D uLut;
uniform float uLutSize;
uniform float uContribution;
vec3 Lut(vec3 c) {
  float n = uLutSize;
  c = clamp(c, 0.0, 1.0);
  float b = c.b * (n - 1.0);
  float b0 = floor(b);
  float b1 = min(b0 + 1.0, n - 1.0);
  float f = b - b0;
  vec2 inSlice = vec2(c.r * (n - 1.0) + 0.5, c.g * (n - 1.0) + 0.5);
  vec2 uv0 = vec2((b0 * n + inSlice.x) / (n * n), inSlice.y / n);
  vec2 uv1 = vec2((b1 * n + inSlice.x) / (n * n), inSlice.y / n);
  return mix(texture(uLut, uv0).rgb, texture(uLut, uv1).rgb, f);
}
void main() {
  vec2 uv = uSrcRect.xy + (vNdc * 0.5 + 0.5) * uSrcRect.zw;
  vec4 c = texture(uSrc, uv);
  if (uUseLut == 1) c.rgb = mix(c.rgb, Lut(c.rgb), clamp(uContribution, 0.0, 1.0));
  fragColor = vec4(c.rgb, 1.0);
}
)";

// Vertex ids 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), the order of a four-vertex
// triangle strip, so no vertex attributes are needed. Texture v = 0 lands on y0, which means that
// swapping y0 and y1 in uRect turns the image upside down.
const char* const kSpriteVs = R"(#version 330 core
uniform vec4 uRect;  // x0, y0, x1, y1 in normalised device coordinates
out vec2 vUv;
void main() {
  vec2 t = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = t;
  gl_Position = vec4(mix(uRect.xy, uRect.zw, t), 0.0, 1.0);
}
)";

// The texture scales both colour and alpha of uColor, so white shows it unchanged. Alpha is passed
// on without being multiplied into the colour, which leaves that to the blend state.
const char* const kSpriteFs = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform int uShape;  // 0 solid, 1 texture
uniform sampler2D uTex;
void main() {
  vec4 c = uColor;
  if (uShape == 1) c *= texture(uTex, vUv);
  fragColor = c;
}
)";

// Points with w at or below zero lie behind a perspective projector and must go before the
// division, which would mirror the image onto them. The box test then keeps the picture from
// repeating or smearing outside its frustum. A surface squarely facing the projector gives a dot
// product of -1 and side walls give 0, so both receive it. The output is a factor for
// multiplicative blending: a = 0.6 writes 0.4 and leaves 40% of the colour behind.
const char* const kProjectorFs = ENG_SURFACE_FS_HEAD R"(
uniform mat4 uProjMat;  // world -> the projector's clip space
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uProjDir;  // the way the projector looks
void main() {
  vec4 p = uProjMat * vec4(vWorld, 1.0);
  if (p.w <= 0.0) discard;
  vec3 q = p.xyz / p.w;
  if (any(greaterThan(abs(q), vec3(1.0)))) discard;
  // Surfaces facing away from the projector receive nothing.
  if (dot(normalize(vNormal), uProjDir) > 0.2) discard;
  float a = texture(uTex, q.xy * 0.5 + 0.5).a * uColor.a;
  fragColor = vec4(vec3(1.0 - a), 1.0);
}
)";

#undef ENG_SURFACE_FS_HEAD

}  // namespace eng::render_detail
