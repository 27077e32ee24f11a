#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

/// What one script line does.
enum class ScriptOp {
    Wait,        ///< `wait SECONDS`: let that much frame time pass
    Frames,      ///< `frames N`: let N frames pass
    Tap,         ///< `tap X Y`: press this frame, release the next
    Press,       ///< `press X Y`: the pointer goes down
    Release,     ///< `release X Y`: the pointer goes up
    Hold,        ///< `hold X Y SECONDS`: press, wait, release
    TapUI,       ///< `tapui PATH`: tap the centre of a UI object, by name or object path
    WaitEvent,   ///< `wait-event NAME [TIMEOUT]`: wait until an event of that name is delivered
    WaitFor,     ///< `wait-for PATH [TIMEOUT]`: wait until a UI element is visible and interactable
    Screenshot,  ///< `screenshot FILE.png`: write the frame rendered next
    DumpUI,      ///< `dump-ui FILE`: every active UI element (path, pixels, alpha, input, text) as JSON lines
    ExpectLog,   ///< `expect-log TEXT`: some log line so far contains TEXT
    ExpectEvent,  ///< `expect-event NAME [COUNT]`: at least COUNT events of that name so far
    ExpectText,   ///< `expect-text PATH TEXT`: the label at PATH shows exactly TEXT
    Raise,        ///< `raise NAME`: raise an event the program offers by name
    Quit,         ///< `quit [CODE]`: end the run with that exit code
};

/// One parsed line.
struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;
    /// Pixels, origin bottom-left (taps, presses, releases, holds).
    Vector2 position;
    /// Seconds (wait, hold, the timeout of wait-event and wait-for).
    double seconds = 0;
    /// Frames, event count or exit code.
    int count = 0;
    /// File, UI object path, log text or event name.
    std::string text;
    /// The expected text of expect-text.
    std::string expected;
};

/// A script of timed input: one command per line, `#` starts a comment, blank lines are skipped.
/// Positions are pixels with the origin at the bottom-left; times are frame-clock seconds (in headless
/// runs every frame is the fixed headless delta). Relative output files (screenshots, UI dumps) are taken
/// from the script's folder.
class InputScript {
public:
    /// Largest script file read, in bytes.
    static constexpr std::uintmax_t kMaxFileSize = 1 << 20;
    /// The wait of wait-event and wait-for without a TIMEOUT, in seconds.
    static constexpr double kDefaultTimeout = 10;

    /// Parses script text; on the first bad line returns nothing and sets `error` to "FILE:LINE: reason".
    static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName,
                                            std::string& error);
    /// Reads and parses a file; an unreadable file, a directory, a device or FIFO and a file over
    /// kMaxFileSize are errors too.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<ScriptCommand>& Commands() const { return commands_; }
    const std::string& FileName() const { return fileName_; }
    /// "FILE:LINE" of a command, for messages.
    std::string Where(const ScriptCommand& command) const;
    /// An output file named in the script: absolute as given, relative from the script's folder.
    std::string Resolve(const std::string& file) const;
    /// The spelling of an operation in a script.
    static const char* Keyword(ScriptOp op);

private:
    std::vector<ScriptCommand> commands_;
    std::string fileName_;
};

}  // namespace engine
