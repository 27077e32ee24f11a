#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace adsdk {

/// Builds the SDK's own screens from engine UI parts. Every screen is a root canvas of its own, laid out
/// in units of a 1080 x 1920 portrait reference and kept across scene loads.
namespace SdkUi {

/// A root canvas drawn above the game's canvases, with an event system when the scene has none.
engine::SceneObject& MakeScreen(engine::Scene& scene, const std::string& name, int sortingOrder);
/// A child rectangle between two anchors, inset by `offsetMin` / `offsetMax` (reference units).
engine::RectTransform& MakeRect(engine::SceneObject& parent, const std::string& name,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 offsetMin = {}, engine::Vector2 offsetMax = {});
engine::Image& AddImage(engine::RectTransform& rect, const engine::Color& color, bool catchesPointer = false);
engine::Text& AddText(engine::RectTransform& rect, const std::string& text, int fontSize,
                      const engine::Color& color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// A coloured button with a centred label; `onClick` runs on every click.
engine::Button& MakeButton(engine::RectTransform& rect, const std::string& label, const engine::Color& color,
                           const engine::Color& textColor, int fontSize, std::function<void()> onClick);
/// Moves `rect` (stretched over its parent) inside the device's safe area.
void FitToSafeArea(engine::RectTransform& rect);

}  // namespace SdkUi

}  // namespace adsdk
