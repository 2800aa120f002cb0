#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws {

class Collider2D;

// Queries on the current physics world; with no world they find nothing.
struct Physics2D {
    // The first collider, in join order, containing the point.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    static void OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, int layerMask = kAllLayers);
    static void OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                 int layerMask = kAllLayers);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace ws
