#pragma once
#include <string>

namespace app {

/// Where the game's content is: $SPLAT_CONTENT_DIR when set; else, for an installed game
/// (PREFIX/bin/splatduel), PREFIX/share/splatduel/content; else the source tree the game was built from.
class ContentLocation {
public:
    /// Points the content root at the installed content when the program runs installed.
    static void Find(const std::string& argv0);
};

}  // namespace app
