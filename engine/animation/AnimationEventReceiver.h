#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/animation/AnimationClip.h"

namespace engine {

/// Mixed into a component that answers animation events: it binds each method name it answers in its
/// constructor or Awake; the Animator on the same object calls it when a clip passes the event's time.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    /// True when this receiver has a method of the event's name (and ran it).
    bool ReceiveAnimationEvent(const AnimationEvent& event) {
        auto it = handlers_.find(event.functionName);
        if (it == handlers_.end()) return false;
        it->second(event);
        return true;
    }

protected:
    void BindAnimationEvent(std::string functionName, std::function<void(const AnimationEvent&)> method) {
        handlers_[std::move(functionName)] = std::move(method);
    }
    void BindAnimationEvent(std::string functionName, std::function<void()> method) {
        handlers_[std::move(functionName)] = [m = std::move(method)](const AnimationEvent&) { m(); };
    }

private:
    std::unordered_map<std::string, std::function<void(const AnimationEvent&)>> handlers_;
};

}  // namespace engine
