#pragma once
#include "engine/scene/Component.h"

/// Marks a throwable that disgusts the enemy when it strikes.
class Disgusting : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}
};
