#pragma once
#include "engine/scene/Component.h"

/// Marks a throwable whose hits give the splash feedback.
class Splash : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}
};
