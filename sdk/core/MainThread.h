#pragma once
#include <functional>

namespace sdk {

/// Where a service's callbacks reach the game: on the main thread, inside the running application's frame
/// loop (Update stage), the given number of frames after they were posted. Callbacks posted to an
/// application end with it; with no application running they run at once.
class MainThread {
public:
    static void Post(int framesLater, std::function<void()> callback);
};

}  // namespace sdk
