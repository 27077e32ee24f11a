#pragma once
#include <string>

#include "engine/scene/Object.h"

namespace engine {

/// Something loaded from content and shared by every holder: data assets, templates, meshes, textures,
/// materials, shaders, audio clips, fonts. An asset lives for the whole run once loaded.
class Asset : public Object {
public:
    /// Content path it was loaded from ("resources/Levels/Level1.json"), empty when made at run time.
    const std::string& ContentPath() const { return contentPath_; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }
    /// Reflection: the registered class name.
    const char* ClassName() const { return className_; }
    void SetClassName(const char* name) { className_ = name; }

    /// Called once after the fields were loaded from data (before anyone holds it).
    virtual void OnLoaded() {}

private:
    std::string contentPath_;
    const char* className_ = "";
};

}  // namespace engine
