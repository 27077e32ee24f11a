/*
 * Ties the names used in content files to the UI's C++ classes through TypeRegistry. The strings
 * are what files refer to, so changing one breaks the files that use it.
 */
#include "engine/ui/UITypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUITypes() {
    // The second template argument names the base class, here and for the graphics and selectables
    // below. Graphic and Selectable are registered ahead of the classes that derive from them;
    // keep that order when adding a type.
    TypeRegistry::Register<RectTransform, Transform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<CanvasScaler>("CanvasScaler");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<Graphic>("Graphic");
    TypeRegistry::Register<Image, Graphic>("Image");
    TypeRegistry::Register<Text, Graphic>("Text");
    TypeRegistry::Register<Selectable>("Selectable");
    TypeRegistry::Register<Button, Selectable>("Button");
    TypeRegistry::Register<Toggle, Selectable>("Toggle");
    TypeRegistry::Register<Slider, Selectable>("Slider");
    TypeRegistry::Register<EventSystem>("EventSystem");
    TypeRegistry::Register<TextMesh>("TextMesh");
    TypeRegistry::Register<Sprite>("Sprite");
    TypeRegistry::Register<Font>("Font");
}

}  // namespace engine
