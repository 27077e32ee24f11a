#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/framework/FeedbackGraphic.h"

/// Floating images: the template is the first image on its object or below it.
class FeedbackImage : public FeedbackGraphic<engine::Image> {
public:
    void Start() override;
    engine::Image* Show(engine::Sprite* sprite, const engine::Vector3& worldPosition);

protected:
    engine::Image* Graphic() override { return image; }

private:
    engine::Image* image = nullptr;
};
