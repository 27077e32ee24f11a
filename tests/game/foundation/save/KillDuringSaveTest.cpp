#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Prefs.h"
#include "game/foundation/save/SavableSetSerializer.h"
#include "game/foundation/save/Savables.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {
// The game's save path, played in a child process until it is killed: every change of a savable
// writes the whole game-state document through the store's writer thread, and every tenth change is
// waited for and announced on `pipe` as durable.
[[noreturn]] void PlayUntilKilled(const fs::path& data, int pipe) {
    engine::Platform::SetDataDirectory(data);
    auto level = GameState::Default().Get<LevelIndexSavable>();
    auto coins = GameState::Default().Get<CurrencySavable>();
    for (int n = 1;; ++n) {
        int next = level->Value() + 1;
        level->SetValue(next);
        coins->SetValue(next * 10);
        if (n % 10 == 0 && engine::PreferenceStore::Shared().Save()) {
            std::string line = std::to_string(next) + "\n";
            (void)!::write(pipe, line.data(), line.size());
        }
    }
}

struct Stored {
    int level = 0;
    int coins = 0;
};

// Whether `found` is a moment of play of a child that started from `start`. A child sets the level,
// then the coins, so it passes through start, then (start.level + 1, start.coins), then alternately
// (n, n * 10) and (n + 1, n * 10). Its start need not be whole: the child before it may have been killed
// between the two changes, leaving (L, (L - 1) * 10), and its first step is then (L + 1, (L - 1) * 10).
bool IsMomentOfPlay(const Stored& start, const Stored& found) {
    if (found.level == start.level && found.coins == start.coins) return true;
    if (found.level == start.level + 1 && found.coins == start.coins) return true;
    if (found.level > start.level && found.coins == found.level * 10) return true;
    return found.level > start.level + 1 && found.coins == (found.level - 1) * 10;
}

// What a fresh start of the game (a context of its own) finds, without writing anything.
Stored Reopen(const fs::path& data, engine::LogCapture& log) {
    engine::EngineContext start;
    engine::Platform::SetDataDirectory(data);
    Stored out;
    std::string text = Prefs::GetString("DefaultGameState", "");
    if (!text.empty())
        for (const auto& savable : SavableSetSerializer::FromDocument(text)) {
            if (auto l = std::dynamic_pointer_cast<LevelIndexSavable>(savable)) out.level = l->Value();
            if (auto c = std::dynamic_pointer_cast<CurrencySavable>(savable)) out.coins = c->Value();
        }
    EXPECT_FALSE(Prefs::HasKey("DefaultGameState.corrupt"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    return out;
}

int LastDurable(int pipe, int last) {
    char buffer[4096];
    std::string text;
    for (ssize_t n; (n = ::read(pipe, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    size_t end = text.find_last_of('\n');
    if (end == std::string::npos) return last;
    size_t start = text.find_last_of('\n', end - 1);
    return std::stoi(text.substr(start == std::string::npos ? 0 : start + 1, end));
}
}  // namespace

// Killed at random moments while it saves, again and again: the progress a restart finds never goes
// back, nothing announced as saved is lost, and no start ever finds a damaged file.
TEST(KillDuringSaveTest, ProgressSurvivesKillNineAtAnyMoment) {
    const test::TempDirectory directory;
    const fs::path& data = directory.Path();
    std::mt19937 rng(20261225);
    int durable = 0;
    Stored start;  // what the next child loads: what the last restart found (it writes nothing)
    for (int kill = 0; kill < 60; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        engine::EngineContext run;  // the child plays in a fresh start of its own
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            PlayUntilKilled(data, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        durable = LastDurable(fds[0], durable);
        ::close(fds[0]);

        engine::LogCapture log;
        Stored found = Reopen(data, log);
        EXPECT_GE(found.level, durable);      // nothing announced as saved is lost
        EXPECT_GE(found.level, start.level);  // progress never goes back
        // One document holds both values: the file has them from one moment of this child's play.
        EXPECT_TRUE(IsMomentOfPlay(start, found)) << "found " << found.level << " " << found.coins
                                                  << ", started from " << start.level << " " << start.coins;
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
        start = found;
    }
    EXPECT_GT(start.level, 0);
}
