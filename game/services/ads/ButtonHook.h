#pragma once
#include <functional>

namespace engine {
class Component;
}

/// Clicks of the Button on a component's own object.
namespace ButtonHook {
/// Calls `onClick` on every click while `owner` lives; warns (naming the owner's class) when there is no
/// Button on its object.
void OnClick(engine::Component& owner, std::function<void()> onClick);
}  // namespace ButtonHook
