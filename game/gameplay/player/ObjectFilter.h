#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

/// Decides which object a grabber takes.
class ObjectFilter : public engine::Component {
public:
    /// The object to grab, or none.
    virtual engine::Ref<engine::SceneObject> GetObject() = 0;
};
