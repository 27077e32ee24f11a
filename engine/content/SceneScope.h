#pragma once
#include <string>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace engine {

/// Resolves references to scene objects and components inside one scene or template copy.
class SceneScope {
public:
    virtual ~SceneScope() = default;
    /// Points `slot` at what `reference` names ("Player/HoldPoint", "Player/HoldPoint:Rigidbody").
    /// False with the reason in `error` when nothing fits.
    virtual bool Resolve(std::string_view reference, RefSlot& slot, const TypeInfo* type, bool wantsObject,
                         std::string& error) const = 0;
};

}  // namespace engine
