#pragma once
// The district's plan, before any mesh exists: roads, blocks and what stands on them.
// Pure data from a seed (the same seed gives the same plan on every run and machine);
// BuildCityMesh (CityModel.h) turns it into meshes, and BuildCity (City.h) into the
// scene's objects and colliders.
//
// Axes: x east, z north, y up, metres. The map spans -750..750 on x and z. Streets are
// at y = 0; raised blocks (sidewalks and lots) are at kCurbHeight.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content::city {

inline constexpr float kMapHalf = 750.0f;
inline constexpr float kStreetWidth = 12.0f;  // two lanes of 6 m
inline constexpr float kSidewalkWidth = 4.0f;
inline constexpr float kCurbHeight = 0.12f;
inline constexpr float kGridPitch = 120.0f;  // street centre to street centre
inline constexpr int kGridLines = 9;         // at -480, -360, ... 480 on each axis
inline constexpr float kRingHalf = 625.0f;   // ring-road centre line, half size of its square
inline constexpr float kRingCorner = 125.0f; // radius of its rounded corners (centre line)
inline constexpr float kRingWidth = 14.0f;
inline constexpr float kLaneLift = 0.02f;    // park lanes lie this far above the grass

float GridLine(int i);  // x (or z) of grid street i, 0..kGridLines-1

// Ground surface kinds; each maps to a collider tag the motorbike's skid effects read.
enum class Surface : uint8_t { Street, Sidewalk, Grass, Dirt, Solid };
const char* SurfaceTag(Surface s);  // "street", "calcada", "grama", "terra", "predio"

enum class BlockKind : uint8_t {
  Urban,       // raised, sidewalk ring, buildings on parcels
  Park,        // road level grass, trees, a curved lane through it
  StuntPark,   // road level dirt with ramps
  CornerPark,  // road level grass inside a rounded corner of the ring road
  Workshop,    // road level concrete lot with the workshop
  GasStation,  // road level concrete lot with the canopy and pump
  Shops,       // raised like Urban, with the helmet and clothes shops on its west front
};

struct Rect {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  float width() const { return x1 - x0; }
  float depth() const { return z1 - z0; }
  eng::Vec2 center() const { return {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f}; }
  bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

struct Block {
  Rect rect;
  BlockKind kind = BlockKind::Urban;
  // CornerPark: the ring-road corner centre whose arc cuts the block's far corner.
  eng::Vec2 arcCenter{0};
  float arcRadius = 0;
  // Park: which block corner the curved lane turns around (0 SW, 1 SE, 2 NE, 3 NW).
  int laneCorner = 0;
  bool raised() const { return kind == BlockKind::Urban || kind == BlockKind::Shops; }
};

// A straight piece of road surface (an axis-aligned rectangle at y = 0).
struct RoadPiece {
  Rect rect;
  bool alongX = false;  // driving direction; centre dashes run along it
  bool marked = true;   // centre dashes (junction squares have none)
};

// A curved piece: an annular sector around `center`, angles in degrees measured from
// +x toward +z.
struct RoadArc {
  eng::Vec2 center{0};
  float innerRadius = 0, outerRadius = 0;
  float fromDeg = 0, toDeg = 0;
  float y = 0;
  bool marked = true;
};

struct Building {
  Rect footprint;
  float base = 0;    // y of its floor
  float height = 0;  // metres above base
  int style = 0;     // wall palette, 0..kWallStyles-1
};
inline constexpr int kWallStyles = 4;

// A ramp: a side profile (along, up) extruded `width` wide, placed at `origin` on the
// ground and turned by `yaw` degrees (profile's "along" is the ramp's local +z).
struct Ramp {
  eng::Vec3 origin{0};
  float yaw = 0;
  float width = 0;
  std::vector<eng::Vec2> profile;  // closed outline, along the ground from 0 to its length
};

struct Tree {
  eng::Vec3 base{0};
  float height = 0;  // to the crown's top
};

struct StreetLight {
  eng::Vec3 base{0};    // foot of the pole
  eng::Vec2 arm{0};     // unit direction the arm reaches over the street (x, z)
  eng::Vec3 lamp() const;  // the lamp head, where its light comes from
};
inline constexpr float kLampHeight = 7.0f;
inline constexpr float kLampReach = 1.8f;

// A named place on the map: position on the ground and heading (degrees about y,
// 0 = facing +z).
struct Spot {
  eng::Vec3 position{0};
  float yaw = 0;
};

// A trigger volume: centre and full size, axis-aligned.
struct Zone {
  eng::Vec3 center{0};
  eng::Vec3 size{0};
};

struct WorkshopSite {
  Rect shell;          // outer walls of the garage
  float doorWidth = 0;  // opening in its west wall, centred on the wall
  float doorHeight = 0;
  float height = 0;
  Spot platform;        // top centre of the display platform
  float platformRadius = 0, platformHeight = 0;
  Zone entry;
};

struct GasStationSite {
  Rect canopy;
  float canopyHeight = 0;
  Rect island;  // the raised pump island
  Spot pump;    // the pump the panel belongs to, facing the side a rider stands on
  Zone zone;
  Rect kiosk;
};

struct ShopSite {
  std::string name;  // object name of the shop building
  Rect building;
  float height = 0;
  Zone entrance;
  int style = 0;
};

struct CityLayout {
  uint32_t seed = 0;
  std::vector<Block> blocks;
  std::vector<RoadPiece> roads;
  std::vector<RoadArc> arcs;      // ring-road corners and park lanes
  std::vector<Rect> outskirts;    // road-level dirt between the ring road and the map edge
  std::vector<Building> buildings;
  std::vector<Ramp> ramps;
  std::vector<Tree> trees;
  std::vector<StreetLight> lights;
  WorkshopSite workshop;
  GasStationSite gasStation;
  ShopSite helmetShop, clothesShop;
  Spot playerSpawn, motoSpawn;
};

CityLayout MakeCityLayout(uint32_t seed);

}  // namespace content::city
