#pragma once
#include <functional>
#include <future>
#include <memory>

#include "engine/servers/AudioServer.h"

namespace engine {

/// Decodes sounds on one background thread, in the order asked, so that loading a scene never waits for
/// the sounds it holds; whoever plays one first waits only for what is left of its own decode. Where the
/// platform has no threads the work is done at once.
class ClipLoader {
public:
    using Result = std::shared_future<std::shared_ptr<const AudioPcm>>;
    /// Runs `decode` on the loader thread; the result is null when decoding failed.
    static Result Run(std::function<std::shared_ptr<const AudioPcm>()> decode);
};

}  // namespace engine
