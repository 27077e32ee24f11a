#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// The product's identity and frame-rate target, read from content/project.json.
class AppInfo {
public:
    /// Reads "productName", "version", "identifier", "targetFrameRate" and "renderPipeline" from the project
    /// file and ignores every other key. A missing or broken file or field keeps the previous value and
    /// warns. Returns false when the file could not be read as a JSON object.
    static bool Load(const std::filesystem::path& projectFile);
    /// content/project.json of the build tree (or $SPLAT_CONTENT_DIR).
    static std::filesystem::path DefaultProjectFile();

    static const std::string& ProductName();
    /// The app version shown to the player and reported to services ("1.0.0").
    static const std::string& Version();
    /// The store package identifier ("com.splatstudio.splatduel").
    static const std::string& Identifier();
    /// Frames per second the frame loop aims for; -1 means as fast as the platform allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Content path of the render pipeline asset the game renders with ("" = the built-in default).
    static const std::string& RenderPipeline();
};

}  // namespace engine
