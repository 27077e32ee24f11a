/*
 * Loads a content file whole into a text asset named after the file, without folder or extension:
 * "texts/en.csv" gives "en".
 */
#include "engine/content/TextAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& contentPath) {
    // Binary mode keeps line endings as they stand in the file.
    std::ifstream in(ContentRoot::Resolve(contentPath), std::ios::binary);
    if (!in) {
        Log::Error(contentPath + ": /: cannot be read");
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto asset =
        std::make_shared<TextAsset>(std::filesystem::path(contentPath).stem().string(), buffer.str());
    asset->SetContentPath(contentPath);
    return asset;
}

}  // namespace engine
