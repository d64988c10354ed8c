#include "engine/physics/Internal.h"

// The island passes visit the bodies only. Bullet's own versions walk every collision
// object to number the islands; static objects never join an island (their tag stays
// -1), so numbering the bodies alone gives the same islands.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

namespace eng::physics_detail {

namespace {

class BodyIslandManager : public btSimulationIslandManager {
 public:
  explicit BodyIslandManager(const DynamicsWorld& w) : world_(w) {}

  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    const auto& bodies = world_.movingBodies();
    int index = 0;
    for (int i = 0; i < bodies.size(); ++i) {
      btRigidBody* b = bodies[i];
      if (!b->isStaticOrKinematicObject()) b->setIslandTag(index++);
      b->setCompanionId(-1);
      b->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    const auto& bodies = world_.movingBodies();
    int index = 0;
    for (int i = 0; i < bodies.size(); ++i) {
      btRigidBody* b = bodies[i];
      if (!b->isStaticOrKinematicObject()) {
        b->setIslandTag(getUnionFind().find(index));
        // Where buildIslands finds the object: its place in the world's array.
        getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();
        b->setCompanionId(-1);
        ++index;
      } else {
        b->setIslandTag(-1);
        b->setCompanionId(-2);
      }
    }
  }

 private:
  const DynamicsWorld& world_;
};

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                             btCollisionConfiguration* c)
    : btDiscreteDynamicsWorld(d, b, s, c) {
  // Replaced the way Bullet made and will free it.
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  void* mem = btAlignedAlloc(sizeof(BodyIslandManager), 16);
  m_islandManager = new (mem) BodyIslandManager(*this);
  m_ownsIslandManager = true;
}

void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->isActive()) updateSingleAabb(b);
  }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
  }
}

}  // namespace eng::physics_detail
