/*
 * Plays haptic patterns on an SDL haptic device or, failing that, on a game controller with
 * rumble. Play hands the pattern for a type to the player, which calls back into Impl::Push for
 * each pulse that is due; Update has to be called regularly so that the later pulses start.
 * CreateHapticsServer loads the patterns and falls back to the null server if they or a device are
 * missing.
 */
#include "engine/drivers/sdl_haptics/SdlHapticsServer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/drivers/sdl_haptics/HapticPatternPlayer.h"
#include "engine/servers/null/NullHapticsServer.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

// Maps a strength from 0 to 1 onto SDL's 16-bit motor range, clamping first so the cast cannot
// wrap: 0.5 becomes 32768.
Uint16 Motor(float strength) {
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}
// Rounds to whole milliseconds but never below 1, so a very short pulse does not become a length
// of 0: 0.012 s gives 12, 0.0003 s gives 1.
Uint32 Milliseconds(float seconds) {
    return static_cast<Uint32>(std::max(1L, std::lround(seconds * 1000.0f)));
}
double Now() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}
}  // namespace

// The player's callback captures this, so an Impl must stay at one address; the server keeps it
// behind a unique_ptr.
struct SdlHapticsServer::Impl {
    HapticPatternSet patterns;
    SDL_Haptic* haptic = nullptr;              // a haptic device with simple rumble, or
    SDL_GameController* controller = nullptr;  // a controller with rumble motors
    HapticPatternPlayer player{[this](const HapticPulse& p) { Push(p); }};

    explicit Impl(HapticPatternSet set) : patterns(std::move(set)) {}
    // Devices are closed before their subsystems quit. The quit matches the successful
    // SDL_InitSubSystem in Open, which comes before any Impl is made.
    ~Impl() {
        if (haptic) SDL_HapticClose(haptic);
        if (controller) SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(kSubsystems);
    }

    void Push(const HapticPulse& pulse) {
        // A controller takes both strengths, but simple rumble has only one, so the stronger wins:
        // low 0.2 and high 0.6 play at 0.6.
        if (controller)
            SDL_GameControllerRumble(controller, Motor(pulse.low), Motor(pulse.high),
                                     Milliseconds(pulse.seconds));
        else if (haptic)
            SDL_HapticRumblePlay(haptic, std::max(pulse.low, pulse.high), Milliseconds(pulse.seconds));
    }

    bool OpenHaptic() {
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            // Rumble must be initialized before SDL_HapticRumblePlay can be used; a device that
            // fails any step is closed and the next one tried.
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
                haptic = h;
                return true;
            }
            if (h) SDL_HapticClose(h);
        }
        return false;
    }

    bool OpenController() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            // The index counts all joysticks, and only those SDL knows as game controllers can be
            // opened as one.
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (c && SDL_GameControllerHasRumble(c)) {
                controller = c;
                return true;
            }
            if (c) SDL_GameControllerClose(c);
        }
        return false;
    }
};

SdlHapticsServer::SdlHapticsServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlHapticsServer::~SdlHapticsServer() = default;

std::unique_ptr<SdlHapticsServer> SdlHapticsServer::Open(HapticPatternSet patterns) {
    if (SDL_InitSubSystem(kSubsystems) != 0) return nullptr;
    auto impl = std::make_unique<Impl>(std::move(patterns));
    // A phone's own engine appears as a haptic device; on desktops a controller is likelier.
    if (!impl->OpenHaptic() && !impl->OpenController()) return nullptr;  // Impl's destructor quits SDL
    return std::unique_ptr<SdlHapticsServer>(new SdlHapticsServer(std::move(impl)));
}

void SdlHapticsServer::Play(HapticType type) {
    impl_->player.Start(impl_->patterns.Of(type), Now());
}

void SdlHapticsServer::Update() {
    impl_->player.Update(Now());
}

std::unique_ptr<HapticsServer> CreateHapticsServer() {
    auto patterns = HapticPatternSet::Load(HapticPatternSet::DefaultFile());
    if (patterns) {
        if (auto server = SdlHapticsServer::Open(std::move(*patterns))) return server;
        Log::Info("[Haptics] No haptic or rumble device; haptics are not felt.");
    } else {
        Log::Info("[Haptics] No haptic patterns; haptics are not felt.");
    }
    return std::make_unique<NullHapticsServer>();
}

}  // namespace engine
