/*
 * Builds the rider's skinned meshes and paints the textures they wear. BuildBodyMesh describes the
 * body as simple shapes, each tied to a bone and a texture cell, and hands them to
 * BodyAssembler::Part, which moves them into the root's frame, squeezes their uv into the cell and
 * sets the bone weights. Finish then turns the gathered arrays into one mesh. BuildOutfitTexture
 * colours the same cells, so mesh and texture are linked only through the Region numbers and the
 * cell arithmetic.
 */
#include "content/rider/RiderBody.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/rider/RiderSkeleton.h"
#include "engine/render/MeshBuilder.h"

namespace content::rider {

using eng::Color;
using eng::Mat4;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;

namespace {

// Cells of the 4 x 4 texture layout.
enum Region : int {
  // The value is the cell's place in the grid: column r % 4, row r / 4. Twelve of the sixteen
  // cells are in use, so four more regions fit before the layout has to grow.
  kSkin, kHair, kJacket, kSleeve, kForearm, kGlove, kTrouserTop, kTrouserLow,
  kBoot, kBelt, kEye, kStripe, kRegionCount
};

// Must stay divisible by 4. A cell is 16 texels wide, of which 12 remain between the margins.
constexpr int kTexSize = 64;
constexpr int kCell = kTexSize / 4;
constexpr int kMargin = 2;  // texels kept free around each cell against bleeding

// The texture rectangle of a cell in uv (0..1), inside its margin.
Vec2 CellMin(int r) {
  // For kTrouserTop, cell 6, column 2 and row 1 give texel (34, 18), which is uv (0.53, 0.28).
  return {static_cast<float>((r % 4) * kCell + kMargin) / kTexSize, static_cast<float>((r / 4) * kCell + kMargin) / kTexSize};
}
// The opposite corner: for cell 6 it is texel (46, 30), or uv (0.72, 0.47).
Vec2 CellMax(int r) {
  return {static_cast<float>((r % 4 + 1) * kCell - kMargin) / kTexSize,
          static_cast<float>((r / 4 + 1) * kCell - kMargin) / kTexSize};
}

// Proportions of a skin; the skeleton is the same for all of them.
struct Build {
  // Scales thickness, not length: the joints sit at the same places in every skin, so longer parts
  // would no longer meet them.
  float girth;  // limbs and torso width
  // Multiplies the chest's width on top of girth: the broad build gets 0.36 * 1.10 * 1.15, about
  // 0.46 m.
  float chest;  // extra chest width
  // Multiplies the belly's depth on top of girth and moves its centre forward in proportion.
  float belly;  // belly depth
  bool longHair;
};

Build BuildOf(int skin) {
  switch (skin) {
    case 1: return {0.88f, 0.95f, 0.9f, false};  // slim
    case 2: return {1.10f, 1.15f, 1.0f, false};  // broad
    case 3: return {1.08f, 1.05f, 1.35f, false};  // heavy
    case 4: return {0.94f, 1.0f, 0.95f, true};   // long hair
    default: return {1.0f, 1.0f, 1.0f, false};
  }
}

// Assembles parts, each rigid on one bone and blended with its neighbours near joints.
class BodyAssembler {
 public:
  // `shape` fills a builder in the bone's bind frame (origin at the joint). The segment
  // runs from the joint along `axis` for `length` metres; within 15 % of its start the
  // vertices share their weight with `parentBone`, within 15 % of its end with `childBone`.
  template <class F>
  void Part(int bone, int region, F&& shape, Vec3 axis = {0, -1, 0}, float length = 0, int parentBone = -1,
            int childBone = -1) {
    // The shape is built on its own first and its vertices are then appended to the shared arrays.
    // The shape functor is called before Part returns, so it may capture the caller's locals by
    // reference.
    eng::MeshBuilder b;
    shape(b);
    eng::MeshPtr m = b.Build("part");
    // A plain shift is enough to reach the root's frame, since the bind pose made in Finish is a
    // translation without rotation.
    const Vec3 origin = BindPosition(bone);
    const Vec2 lo = CellMin(region), hi = CellMax(region);
    // Taken before any vertex is added: the part's own indices start at 0 and need this offset.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      const Vec3 local = m->vertices[i];
      vertices_.push_back(origin + local);
      // A shape without normals or uv still adds one entry to each array, because all vertex
      // arrays must stay equally long.
      normals_.push_back(i < m->normals.size() ? m->normals[i] : Vec3(0, 1, 0));
      const Vec2 uv = i < m->uv.size() ? m->uv[i] : Vec2(0);
      // The clamp keeps a uv outside 0..1 from reaching into a neighbouring cell and its colour.
      uv_.push_back(lo + (hi - lo) * glm::clamp(uv, Vec2(0), Vec2(1)));
      eng::BoneWeight w;
      w.index = {static_cast<uint16_t>(bone), 0, 0, 0};
      w.weight = {1, 0, 0, 0};
      // With the default length of 0 the part stays rigid on its bone, as the belt, stripe, hair
      // and eyes do.
      if (length > 0) {
        // Position along the segment, 0 at the joint and 1 at its far end; `axis` must have unit
        // length for this to hold. Shapes reach past the joints, so t can be below 0 or above 1.
        const float t = glm::dot(local, axis) / length;
        constexpr float kBlend = 0.15f;
        if (parentBone >= 0 && t < kBlend) {
          // The parent's share falls from one half at the joint to 0 at 15 % of the length. On the
          // upper arm (0.28 m) that zone is 42 mm long; halfway, at t = 0.075, the share is 0.25.
          // Vertices behind the joint keep one half.
          const float share = 0.5f * (1 - std::max(t, 0.0f) / kBlend);
          w.index[1] = static_cast<uint16_t>(parentBone);
          w.weight = {1 - share, share, 0, 0};
        } else if (childBone >= 0 && t > 1 - kBlend) {
          // The mirror case: the share rises from 0 at t = 0.85 to one half at the far joint. The
          // next part gives its parent one half at that same joint, so both sides follow an equal
          // mix there and the seam holds together when the joint bends.
          const float share = 0.5f * std::min((t - (1 - kBlend)) / kBlend, 1.0f);
          w.index[1] = static_cast<uint16_t>(childBone);
          w.weight = {1 - share, share, 0, 0};
        }
      }
      weights_.push_back(w);
    }
    for (uint32_t idx : m->GetTriangles(0)) indices_.push_back(base + idx);
  }

  // Moves the gathered arrays out, so an assembler yields one mesh and is spent afterwards.
  eng::MeshPtr Finish(const std::string& name) {
    auto mesh = std::make_shared<eng::Mesh>(name);
    mesh->vertices = std::move(vertices_);
    mesh->normals = std::move(normals_);
    mesh->uv = std::move(uv_);
    mesh->boneWeights = std::move(weights_);
    // One bind pose per bone, in enum order, because the weights store bone numbers as indices.
    // Each takes a vertex from the root's frame into that bone's frame.
    mesh->bindposes.resize(kBoneCount);
    for (int b = 0; b < kBoneCount; ++b)
      mesh->bindposes[static_cast<size_t>(b)] = glm::inverse(eng::TRS(BindPosition(b)));
    mesh->SetTriangles(std::move(indices_));
    // Tangents are derived from positions, normals, uv and triangles, so this comes after all of
    // them are set.
    mesh->RecalculateTangents();
    return mesh;
  }

 private:
  std::vector<Vec3> vertices_, normals_;
  std::vector<Vec2> uv_;
  std::vector<eng::BoneWeight> weights_;
  std::vector<uint32_t> indices_;
};

}  // namespace

eng::MeshPtr BuildBodyMesh(int skin) {
  // The limit is written out here and in BuildOutfitTexture, apart from kRiderSkins: raising that
  // count alone would give a further skin 0 under the new index.
  if (skin < 0 || skin > 4) skin = 0;
  const Build s = BuildOf(skin);
  const float g = s.girth;
  BodyAssembler a;
  // A capsule hanging down the bone. The lengths passed exceed the bone segment (0.34 against 0.28
  // m for the upper arm), so neighbouring limbs overlap and no gap opens at a bent elbow or knee.
  auto limb = [](float radius, float length, float centreY) {
    // Captures by value, since the parameters are gone by the time Part calls the returned
    // function.
    return [=](eng::MeshBuilder& b) { b.Capsule(radius, length, 14, 5, eng::TRS({0, centreY, 0})); };
  };
  auto box = [](Vec3 size, Vec3 centre, float round) {
    return [=](eng::MeshBuilder& b) { b.RoundedBox(size, round, 3, eng::TRS(centre)); };
  };

  // Torso: pelvis, belly, chest.
  a.Part(kHips, kTrouserTop, box({0.33f * g, 0.20f, 0.21f * g}, {0, -0.03f, 0}, 0.06f), {0, 1, 0}, 0.10f, -1, kSpine);
  // A little larger than the pelvis box, 0.335 against 0.33 m before girth, so the belt stands out
  // from the trousers instead of sharing their surface.
  a.Part(kHips, kBelt, box({0.335f * g, 0.05f, 0.215f * g}, {0, 0.06f, 0}, 0.02f));
  a.Part(kSpine, kJacket,
         [=](eng::MeshBuilder& b) {
           // Scaling a sphere of radius 0.5 makes the scale vector the full size in metres; the
           // head and hair use the same trick. For the heavy build the depth is 0.20 * 1.08 *
           // 1.35, about 0.29 m.
           b.Sphere(0.5f, 16, 10, eng::TRS({0, 0.09f, 0.01f * s.belly}, Quat(1, 0, 0, 0), {0.30f * g, 0.26f, 0.20f * g * s.belly}));
         },
         {0, 1, 0}, 0.18f, kHips, kChest);
  // No child bone is named, so the upper end follows the chest alone; the neck part does the
  // blending on its side of the joint.
  a.Part(kChest, kJacket, box({0.36f * g * s.chest, 0.28f, 0.21f * g}, {0, 0.11f, 0}, 0.07f), {0, 1, 0}, 0.22f, kSpine, -1);
  // Centred on the chest's front face, half of its 0.21 * g depth, so 5 mm of the panel shows in
  // front. Both must change together.
  a.Part(kChest, kStripe, box({0.12f, 0.20f, 0.01f}, {0, 0.11f, 0.105f * g}, 0.004f));
  // Neck and head.
  a.Part(kNeck, kSkin, [](eng::MeshBuilder& b) { b.Cylinder(0.058f, 0.13f, 12, eng::TRS({0, 0.055f, 0})); }, {0, 1, 0},
         0.10f, kChest, kHead);
  a.Part(kHead, kSkin,
         [](eng::MeshBuilder& b) {
           b.Sphere(0.5f, 18, 12, eng::TRS({0, 0.11f, 0.01f}, Quat(1, 0, 0, 0), {0.19f, 0.23f, 0.21f}));
           b.Box({0.03f, 0.045f, 0.03f}, eng::TRS({0, 0.10f, 0.115f}));  // nose
         },
         {0, 1, 0}, 0.2f, kNeck, -1);
  a.Part(kHead, kHair, [&](eng::MeshBuilder& b) {
    // Higher and further back than the head's ellipsoid: it covers the crown by about 15 mm but
    // ends about 20 mm behind the front of the face, which stays free.
    b.Sphere(0.5f, 18, 10, eng::TRS({0, 0.145f, -0.012f}, Quat(1, 0, 0, 0), {0.20f, 0.19f, 0.215f}));
    if (s.longHair) b.RoundedBox({0.17f, 0.18f, 0.06f}, 0.03f, 3, eng::TRS({0, 0.06f, -0.085f}));
  });
  a.Part(kHead, kEye, [](eng::MeshBuilder& b) {
    b.Sphere(0.014f, 8, 6, eng::TRS({-0.035f, 0.125f, 0.102f}));
    b.Sphere(0.014f, 8, 6, eng::TRS({0.035f, 0.125f, 0.102f}));
  });

  // Arms and legs, left and right alike.
  for (int side = 0; side < 2; ++side) {
    // The shapes are symmetric in x, so the same ones serve both sides; the bone's bind position
    // alone puts them left or right.
    const int ua = side == 0 ? kLeftUpperArm : kRightUpperArm;
    const int la = side == 0 ? kLeftLowerArm : kRightLowerArm;
    const int hand = side == 0 ? kLeftHand : kRightHand;
    const int ul = side == 0 ? kLeftUpperLeg : kRightUpperLeg;
    const int ll = side == 0 ? kLeftLowerLeg : kRightLowerLeg;
    const int foot = side == 0 ? kLeftFoot : kRightFoot;
    a.Part(ua, kSleeve, limb(0.055f * g, 0.34f, -0.14f), {0, -1, 0}, 0.28f, kChest, la);
    a.Part(la, kForearm, limb(0.045f * g, 0.30f, -0.125f), {0, -1, 0}, 0.25f, ua, hand);
    a.Part(hand, kGlove, box({0.05f, 0.15f, 0.085f}, {0, -0.065f, 0.005f}, 0.02f), {0, -1, 0}, 0.15f, la, -1);
    a.Part(ul, kTrouserTop, limb(0.078f * g, 0.50f, -0.20f), {0, -1, 0}, 0.42f, kHips, ll);
    a.Part(ll, kTrouserLow, limb(0.058f * g, 0.46f, -0.19f), {0, -1, 0}, 0.40f, ul, foot);
    // The blend runs down from the ankle although the boot points forward. The boot's top lies 20
    // mm above the joint, where t is negative, so that rim follows shin and foot equally.
    a.Part(foot, kBoot, box({0.10f, 0.10f, 0.26f}, {0, -0.03f, 0.05f}, 0.035f), {0, -1, 0}, 0.08f, ll, -1);
  }
  return a.Finish("CorpoPersonagem" + std::to_string(skin));
}

namespace {

struct Outfit {
  // The outfit table fills these by position, so a new or moved field means editing every row.
  Color jacket, sleeve, forearm, glove, trouserTop, trouserLow, boot, belt, stripe;
};

Color Mix(const Color& a, const Color& b, float t) { return eng::Lerp(a, b, t); }

}  // namespace

eng::TexturePtr BuildOutfitTexture(int skin, int outfit) {
  if (skin < 0 || skin > 4) skin = 0;
  if (outfit < 0 || outfit > 6) outfit = 0;
  static const Color kTones[5] = {Color::FromBytes(224, 172, 138), Color::FromBytes(241, 204, 172),
                                  Color::FromBytes(176, 120, 84), Color::FromBytes(120, 78, 52),
                                  Color::FromBytes(232, 186, 150)};
  static const Color kHairColours[5] = {Color::FromBytes(58, 40, 26), Color::FromBytes(196, 150, 80),
                                 Color::FromBytes(24, 20, 18), Color::FromBytes(12, 10, 10),
                                 Color::FromBytes(120, 52, 30)};
  // Needed before the outfit table: its t-shirt and hoodie rows use the skin's tone for bare
  // hands, and the t-shirt for bare forearms too.
  const Color tone = kTones[skin];
  const Color black = Color::FromBytes(28, 28, 30), denim = Color::FromBytes(52, 78, 128),
              white = Color::FromBytes(235, 235, 232), red = Color::FromBytes(190, 30, 32),
              khaki = Color::FromBytes(150, 132, 96), green = Color::FromBytes(46, 104, 60),
              yellow = Color::FromBytes(236, 196, 40), blue = Color::FromBytes(30, 64, 170),
              orange = Color::FromBytes(230, 110, 30), grey = Color::FromBytes(110, 112, 118),
              brown = Color::FromBytes(92, 60, 36);
  // Riding jacket and jeans; racing red; t-shirt and chinos; hoodie; yellow racing
  // suit; blue leathers; orange and grey.
  const Outfit outfits[7] = {
      {black, black, black, black, denim, denim, black, brown, grey},
      {red, red, red, black, black, black, black, black, white},
      {white, white, tone, tone, khaki, khaki, brown, brown, Color::FromBytes(200, 60, 60)},
      {green, green, green, tone, black, black, white, black, Mix(green, white, 0.5f)},
      {yellow, yellow, yellow, black, black, black, black, black, black},
      {blue, blue, blue, white, blue, blue, white, white, white},
      {orange, grey, grey, black, grey, grey, black, black, white},
  };
  const Outfit& o = outfits[outfit];
  // Every region below kRegionCount must get its colour here, as the painting loop reads them all.
  Color cells[kRegionCount];
  cells[kSkin] = tone;
  cells[kHair] = kHairColours[skin];
  cells[kJacket] = o.jacket;
  cells[kSleeve] = o.sleeve;
  cells[kForearm] = o.forearm;
  cells[kGlove] = o.glove;
  cells[kTrouserTop] = o.trouserTop;
  cells[kTrouserLow] = o.trouserLow;
  cells[kBoot] = o.boot;
  cells[kBelt] = o.belt;
  cells[kEye] = Color::FromBytes(20, 20, 24);
  cells[kStripe] = o.stripe;

  std::vector<uint8_t> px(static_cast<size_t>(kTexSize * kTexSize * 4), 255);
  auto put = [&](int x, int y, const Color& c) {
    const size_t i = static_cast<size_t>((y * kTexSize + x) * 4);
    // Clamped before the cast, because converting a float beyond the byte's range is undefined;
    // adding 0.5 rounds to nearest, so 0.5 becomes 128.
    px[i] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
    px[i + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
    px[i + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
    px[i + 3] = 255;
  };
  for (int y = 0; y < kTexSize; ++y)
    for (int x = 0; x < kTexSize; ++x) {
      // The inverse of CellMin: texel (40, 20) lies in column 2 and row 1, which is cell 6. The
      // last row of cells belongs to no region and turns white.
      const int r = (y / kCell) * 4 + x / kCell;
      Color c = r < kRegionCount ? cells[r] : Color::White();
      // A seam line across the trousers and sleeves, and a darker cuff at the lower
      // end of the forearm and trouser cells, so the cloth does not read as flat paint.
      const int cy = y % kCell;
      // One texel column in the middle of the cell, for example x = 40 in the upper trouser cell.
      // The jacket gets this seam as well.
      if ((r == kSleeve || r == kTrouserTop || r == kJacket) && (x % kCell) == kCell / 2) c = Mix(c, Color::Black(), 0.25f);
      // Covers rows 0 to 3 of the cell. The first two are margin, so the cuff shows on two of the
      // twelve rows that the mesh maps.
      if ((r == kForearm || r == kTrouserLow) && cy < kMargin + 2) c = Mix(c, Color::Black(), 0.3f);
      put(x, y, c);
    }
  auto tex = eng::Texture::FromPixels(kTexSize, kTexSize, px,
                                      "RoupaPersonagem" + std::to_string(skin) + "_" + std::to_string(outfit));
  return tex;
}

}  // namespace content::rider
