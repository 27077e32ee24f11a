#pragma once
#include <memory>

namespace sdk {

/// The one service of interface `Interface` the game talks to: the local stand-in `Default` until
/// something else is set (a test's own instance, a real SDK on a phone build).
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
    static std::shared_ptr<Interface>& Held() {
        static std::shared_ptr<Interface> held;
        return held;
    }
};

}  // namespace sdk
