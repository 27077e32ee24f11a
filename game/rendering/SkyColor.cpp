/*
 * Writes the component's colour into the main camera's background, if there is one.
 */
#include "game/rendering/SkyColor.h"

#include "engine/render/Camera.h"

void SkyColor::Apply() const {
    if (engine::Camera* camera = engine::Camera::Main()) camera->backgroundColor = color;
}
