/*
 * Guards ints read from the save: sums stop at the int limits and a negative level index becomes
 * 0.
 */
#include "game/foundation/save/SavedValues.h"

#include <limits>

#include "engine/core/EngineContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

int SavedValues::SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both operands of one sign, so b alone tells which end was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int SavedValues::LevelIndex() {
    int saved = GameState::Default().Get<LevelIndexSavable>()->Value();
    if (saved >= 0) return saved;
    struct Warned {
        int index = 0;
    };
    // Starts at 0, which no negative index equals, so the first bad value is reported.
    int& warned = engine::EngineContext::Current().Get<Warned>().index;
    if (warned != saved)
        engine::Log::Warning(
            engine::Format("[Save] The saved level index {0} is negative; level 0 is used", saved));
    warned = saved;
    return 0;
}
