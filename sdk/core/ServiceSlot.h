#pragma once
#include <memory>

#include "engine/core/EngineContext.h"

namespace sdk {

/// The one service of interface `Interface` the game talks to: the local stand-in `Default` until
/// something else is set (a test's own instance, a real SDK on a phone build). One per application
/// (its engine context).
template <class Interface, class Default>
class ServiceSlot {
public:
    static Interface& Get() {
        if (!Held()) Held() = std::make_shared<Default>();
        return *Held();
    }
    /// Replaces the service; null goes back to a fresh stand-in on next use.
    static void Set(std::shared_ptr<Interface> service) { Held() = std::move(service); }

private:
    struct Holder {
        std::shared_ptr<Interface> service;
    };
    static std::shared_ptr<Interface>& Held() {
        return engine::EngineContext::Current().Get<Holder>().service;
    }
};

}  // namespace sdk
