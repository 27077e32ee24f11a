/*
 * Copies the object's position into the shared variable on each update; started without a
 * variable, the component logs a line and has itself destroyed.
 */
#include "game/gameplay/objects/SetVector3VariableInEditMode.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

void SetVector3VariableInEditMode::Start() {
    if (_variable) return;
    engine::Log::Info(engine::Format("Destroy {0}", "SetVector3VariableInEditMode"));
    GetScene().Destroy(*this);
}

void SetVector3VariableInEditMode::Update() {
    if (_variable) _variable->Value = GetTransform().Position();
}
