/*
 * Each enemy throw starts a tween from the object's current position, so the offsets of successive
 * throws add up.
 */
#include "game/gameplay/objects/MoveUpWhenThrowed.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

void MoveUpWhenThrowed::Awake() {
    subscriptions_.Subscribe<ObjectThrowed>(this, &MoveUpWhenThrowed::OnObjectThrowed);
}

void MoveUpWhenThrowed::OnObjectThrowed(const ObjectThrowed& e) {
    if (e.Owner != Owner::Enemy) return;
    engine::Tween::Position(GetTransform(), GetTransform().Position() + _offset, _time);
}
