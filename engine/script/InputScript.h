#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

/// What one script line does.
enum class ScriptOp {
    Wait,         ///< `wait SECONDS`: let that much frame time pass
    Frames,       ///< `frames N`: let N frames pass
    Tap,          ///< `tap X Y`: press this frame, release the next
    Press,        ///< `press X Y`: the pointer goes down
    Release,      ///< `release X Y`: the pointer goes up
    Hold,         ///< `hold X Y SECONDS`: press, wait, release
    TapUI,        ///< `tapui NAME`: tap the centre of a named UI object
    Screenshot,   ///< `screenshot FILE.png`: write the frame rendered next
    ExpectLog,    ///< `expect-log TEXT`: some log line so far contains TEXT
    ExpectEvent,  ///< `expect-event NAME [COUNT]`: at least COUNT events of that name so far
    Raise,        ///< `raise NAME`: raise an event the program offers by name
    Quit,         ///< `quit [CODE]`: end the run with that exit code
};

/// One parsed line.
struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;
    /// Pixels, origin bottom-left (taps, presses, releases, holds).
    Vector2 position;
    /// Seconds (wait, hold).
    double seconds = 0;
    /// Frames, event count or exit code.
    int count = 0;
    /// File, UI object name, log text or event name.
    std::string text;
};

/// A script of timed input: one command per line, `#` starts a comment, blank lines are skipped.
/// Positions are pixels with the origin at the bottom-left; times are frame-clock seconds (in headless
/// runs every frame is the fixed headless delta).
class InputScript {
public:
    /// Parses script text; on the first bad line returns nothing and sets `error` to "FILE:LINE: reason".
    static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName,
                                            std::string& error);
    /// Reads and parses a file; an unreadable file is an error too.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<ScriptCommand>& Commands() const { return commands_; }
    const std::string& FileName() const { return fileName_; }
    /// "FILE:LINE" of a command, for messages.
    std::string Where(const ScriptCommand& command) const;
    /// The spelling of an operation in a script.
    static const char* Keyword(ScriptOp op);

private:
    std::vector<ScriptCommand> commands_;
    std::string fileName_;
};

}  // namespace engine
