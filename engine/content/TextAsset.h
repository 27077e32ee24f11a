#pragma once
#include <memory>
#include <string>

#include "engine/scene/Asset.h"

namespace engine {

/// A text file among the content (localization tables, key stores): its whole text, as written.
class TextAsset : public Asset {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string text) : text_(std::move(text)) { SetName(std::move(name)); }

    const std::string& Text() const { return text_; }

    /// Reads a content file as text; nullptr (with a logged error) when it cannot be read.
    static std::shared_ptr<TextAsset> Load(const std::string& contentPath);

private:
    std::string text_;
};

}  // namespace engine
