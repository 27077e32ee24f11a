#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EventEnums.h"

/// Tells which side may grab its object. A grab destroys it, so nothing can grab the object again.
class Grabbable : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_owner", _owner);
    }

    ::Owner Owner() const { return _owner; }
    void SetOwner(::Owner owner) { _owner = owner; }

private:
    ::Owner _owner = ::Owner::Player;
};
