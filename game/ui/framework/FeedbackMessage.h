#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/framework/FeedbackGraphic.h"

/// Floating texts: the template is the first text label on its object or below it.
class FeedbackMessage : public FeedbackGraphic<engine::Text> {
public:
    void Start() override;
    /// One of the localized variants of `key`, chosen at random.
    engine::Text* Show(const std::string& key, const engine::Vector3& worldPosition);
    engine::Text* ShowRaw(const std::string& text, const engine::Vector3& worldPosition);

protected:
    engine::Text* Graphic() override { return message; }

private:
    engine::Text* message = nullptr;
};
