#include "game/gameplay/paint/CollisionPainter.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/paint/PaintManager.h"
#include "game/gameplay/paint/Paintable.h"

void CollisionPainter::Awake() {
    for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>())
        particles->startColor = engine::ParticleColor::Constant(paintColor);
}

void CollisionPainter::OnCollisionEnter(const engine::Collision& collision) {
    // Only a paintable surface takes paint, but the splash plays on whatever was struck: a tomato that
    // bursts on a hat or a wall still splashes.
    engine::Collider* other = collision.collider.Get();
    auto* paintable = other ? other->GetSceneObject().GetComponent<Paintable>() : nullptr;
    if (paintable && !collision.contacts.empty())
        if (PaintManager* manager = PaintManager::instance())
            manager->paint(*paintable, collision.contacts.front().point, radius, hardness, strength,
                           paintColor);
    if (splashParticle) splashParticle->Play();
}
