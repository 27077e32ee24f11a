#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

/// Whether a query hits trigger volumes; UseGlobal follows the project setting.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Queries and settings of the installed physics world. Without a world every query misses.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Closest collider along the ray within maxDistance on the layers of the mask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = {},
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = {},
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Only whether something is hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = {},
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    /// Makes bodies on layers a and b pass through each other (or meet again).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Pushes transforms moved since the last step to the simulation now.
    static void SyncTransforms();
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::QueryTriggerInteraction, {{"UseGlobal", engine::QueryTriggerInteraction::UseGlobal},
                                                   {"Ignore", engine::QueryTriggerInteraction::Ignore},
                                                   {"Collide", engine::QueryTriggerInteraction::Collide}});
