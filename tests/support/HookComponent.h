#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace test {

/// A component whose lifecycle hooks run whatever a test sets, to make things happen inside a stage
/// of the frame (start a tween from Update, read a value in LateUpdate, ...).
class HookComponent : public engine::Component {
public:
    std::function<void()> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable,
        onDestroy;

    void Awake() override { Run(onAwake); }
    void OnEnable() override { Run(onEnable); }
    void Start() override { Run(onStart); }
    void FixedUpdate() override { Run(onFixedUpdate); }
    void Update() override { Run(onUpdate); }
    void LateUpdate() override { Run(onLateUpdate); }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }

private:
    static void Run(const std::function<void()>& f) {
        if (f) f();
    }
};

}  // namespace test
