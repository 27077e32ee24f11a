#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The kind of device the game believes it runs on.
enum class RuntimePlatform { Desktop, Android, IOS };

/// Where the game runs: platform kind, editor mode and the per-install data directory.
/// The application sets these from its command line before anything reads them.
class Platform {
public:
    /// Desktop unless overridden (`--platform android|ios` exercises the mobile code paths).
    static RuntimePlatform Running();
    static void SetRunning(RuntimePlatform platform);
    /// Android or iOS.
    static bool IsMobile();
    /// "desktop", "android" or "ios" (case-insensitive); nothing for any other text.
    static std::optional<RuntimePlatform> Parse(std::string_view name);
    static std::string_view Name(RuntimePlatform platform);

    /// True when the game runs inside the development editor (`--editor`).
    static bool IsEditor();
    static void SetEditor(bool editor);

    /// The per-install data directory: the one set by `--data-dir`, else $SPLAT_DATA_DIR, else
    /// $XDG_DATA_HOME/splatduel, else ~/.local/share/splatduel. Not created here.
    static std::filesystem::path DataDirectory();
    /// An empty path returns to the environment's choice.
    static void SetDataDirectory(std::filesystem::path directory);
};

}  // namespace engine
