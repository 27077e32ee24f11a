#pragma once

namespace engine {

/// Registers the UI components and assets by name, so scene and template files can author them.
/// A template object whose component list names "RectTransform" is built with a RectTransform as its
/// transform (its fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta).
void RegisterUITypes();

}  // namespace engine
