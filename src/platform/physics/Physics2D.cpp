/*
 * Forwards static queries and layer settings to the current PhysicsWorld. With no world, single
 * queries return null, the list queries leave out as it was, and layer changes are dropped.
 */
#include "platform/physics/Physics2D.h"

namespace ws {

Collider2D* Physics2D::OverlapPoint(Vec2 p, int mask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapPoint(p, mask) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vec2 c, float r, int mask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapCircle(c, r, mask) : nullptr;
}

void Physics2D::OverlapPointAll(Vec2 p, std::vector<Collider2D*>& out, int mask) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->OverlapPointAll(p, mask, out);
}

void Physics2D::OverlapCircleAll(Vec2 c, float r, std::vector<Collider2D*>& out, int mask) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->OverlapCircleAll(c, r, mask, out);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // SetLayerCollision takes whether the layers collide, so ignore is inverted here and inverted
    // back in the getter.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetLayerCollision(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && !w->LayersCollide(a, b);
}

}  // namespace ws
