// screenshots SCREEN FILE.png [WIDTHxHEIGHT]
// Boots the game in a window on a fresh data directory, brings SCREEN up the way play would (by the
// events the game raises), waits until its animations have settled and writes that frame to FILE.png.
// Screens: policy, home, play (a level under way), summary, revive, reward (the reward panel after a summary
// with full reward progress), collection and collection-rewards (its two tabs), rate (the rating prompt),
// worn (a level with a hat and a piece of hand gear unlocked), settings, developer. Run without a display
// with SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1; SPLAT_SAFE_AREA_INSETS=0,63,0,132 simulates a
// notch.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/Collection.h"

namespace {

/// Something a player does after a wait, in seconds.
struct LaterStep {
    float wait;
    std::function<void()> act;
};

struct ScreenRecipe {
    bool policyAccepted = true;
    bool developerMode = false;
    bool vibrations = true;
    std::function<void()> bringUp;  // raised once the scene has run its first frames
    float settle = 1.5f;            // seconds until the frame is taken
    std::vector<LaterStep> later;   // after bringUp, before the settle
};

void Complete() {
    LevelStartRequested(0).Invoke();
    LevelFinished(0, LevelResult::Completed, 120).Invoke();
}
void Fail() {
    LevelStartRequested(0).Invoke();
    LevelFinished(0, LevelResult::Failed, 0).Invoke();
}

/// Taps the button or switches on the toggle at `path`, as a finger would.
void Tap(const std::string& path) {
    engine::SceneObject* object = engine::Application::Current()->GetScene().Find(path);
    if (!object) {
        std::fprintf(stderr, "screenshots: no %s\n", path.c_str());
        return;
    }
    if (auto* button = object->GetComponent<engine::Button>()) button->Press();
    if (auto* toggle = object->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
}

/// A player some way into the collection: two hats and two pieces of hand gear, and coins to buy more.
void SomeItemsUnlocked() {
    for (const char* id : {"TopHat", "Crown", "BoxingGlove", "Watch"})
        GameState::Default().Get<CollectionSavable>()->Unlock(id);
    GameState::Default().Get<CurrencySavable>()->SetValue(320);
}

/// The collection screen with a few items unlocked and coins to spend.
void OpenCollection() {
    SomeItemsUnlocked();
    CollectionPanelRequested().Invoke();
}

/// Unlocks items the way the shop and the reward panel do, so whatever wears them puts them on.
void Unlock(std::initializer_list<const char*> ids) {
    if (!Collection::Instance()) return;
    for (const auto& item : Collection::Instance()->Collectibles())
        for (const char* id : ids)
            if (item && item->UniqueId() == id) item->Unlock();
}

void FullRewardProgress() {
    GameState::Default().Get<RewardProgressSavable>()->SetValue(100);
    Complete();
}

/// The rating prompt is due after the fourth level; it shows when that level's summary ends.
void RatingDue() {
    LevelFinished(3, LevelResult::Completed, 120).Invoke();
    LevelSummaryFinished().Invoke();
}

const std::map<std::string, ScreenRecipe>& Recipes() {
    static const std::map<std::string, ScreenRecipe> recipes = {
        {"policy", {false, false, true, [] {}, 1.0f, {}}},
        {"home", {true, false, true, [] {}, 1.0f, {}}},
        {"play", {true, false, true, [] { LevelStartRequested(0).Invoke(); }, 2.0f, {}}},
        {"summary", {true, false, true, Complete, 4.5f, {}}},
        {"revive", {true, false, true, Fail, 1.5f, {}}},
        {"reward",
         {true,
          false,
          true,
          FullRewardProgress,
          4.0f,
          {{4.5f, [] { Tap("Summary/Content/SafeArea/Continue/Face"); }}}}},
        {"collection", {true, false, true, OpenCollection, 1.5f, {}}},
        {"collection-rewards",
         {true,
          false,
          true,
          OpenCollection,
          1.5f,
          {{0.5f, [] { Tap("CollectionPanel/Content/SafeArea/HandGearTab/Toggle"); }}}}},
        {"rate", {true, false, true, RatingDue, 2.0f, {}}},
        {"worn",
         {true,
          false,
          true,
          [] {
              Unlock({"Crown", "BoxingGlove"});
              LevelStartRequested(0).Invoke();
          },
          2.0f,
          {}}},
        {"settings", {true, true, false, [] { SettingsPanelRequested().Invoke(); }, 1.5f, {}}},
        {"developer", {true, true, true, [] { DeveloperPanelRequested().Invoke(); }, 1.5f, {}}},
    };
    return recipes;
}

void RunSeconds(engine::Application& app, float seconds) {
    const double end = engine::Time::UnscaledTime() + seconds;
    while (engine::Time::UnscaledTime() < end) app.RunFrames(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || !Recipes().count(argv[1])) {
        std::fprintf(stderr,
                     "usage: screenshots "
                     "policy|home|play|summary|revive|reward|collection|collection-rewards|rate|worn|"
                     "settings|developer FILE.png [WxH]\n");
        return 2;
    }
    const ScreenRecipe& recipe = Recipes().at(argv[1]);
    std::string pattern = (std::filesystem::temp_directory_path() / "splat-screenshots-XXXXXX").string();
    const std::filesystem::path dataDirectory = mkdtemp(pattern.data());

    // Set directly rather than parsed, so the tool follows the game's command line without its syntax.
    app::CommandLine cmd;
    cmd.dataDir = dataDirectory.string();
    cmd.seed = 7;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &cmd.width, &cmd.height) != 2) {
        std::fprintf(stderr, "screenshots: %s is not WIDTHxHEIGHT\n", argv[3]);
        return 2;
    }
    int exitCode = 0;
    {
        engine::ApplicationSettings settings;
        settings.width = cmd.width;
        settings.height = cmd.height;
        settings.seed = cmd.seed;
        // The application's engine context is current from here on: the platform settings (the data
        // folder above all) and the recipe's saved values must go into it, not into the one before it.
        engine::Application application(settings);
        app::GameBoot::ConfigurePlatform(cmd);
        GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(recipe.policyAccepted);
        GameSettings::Default().Get<DeveloperModeSavable>()->SetValue(recipe.developerMode);
        GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(recipe.vibrations);
        app::GameBoot::InstallModules(application, cmd);
        if (!app::GameBoot::LoadScene(application, cmd)) return 1;
        RunSeconds(application, 0.5f);
        recipe.bringUp();
        for (const LaterStep& step : recipe.later) {
            RunSeconds(application, step.wait);
            step.act();
        }
        RunSeconds(application, recipe.settle);
        engine::RenderModule::Current()->CaptureNextFrame(argv[2]);
        application.RunFrames(2);
        exitCode = std::filesystem::exists(argv[2]) ? 0 : 1;
        app::GameBoot::Shutdown();
    }
    std::filesystem::remove_all(dataDirectory);
    return exitCode;
}
