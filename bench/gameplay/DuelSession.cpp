#include "bench/gameplay/DuelSession.h"

#include <stdlib.h>

#include <cmath>
#include <iterator>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/player/Grabbable.h"
#include "game/ui/screens/HomePanel.h"

namespace bench {

namespace {
// The angles the player stops the swing at, throw after throw (degrees): straight at the enemy, then
// wide of it, so the duel lasts and the enemy gets its throws in.
constexpr float kAims[] = {0, 22};
constexpr float kAimTolerance = 1.5f;  // degrees either side of the aim
constexpr float kForceLow = 9, kForceHigh = 11;
constexpr int kMaxAimingFrames = 5 * 60;
}  // namespace

DuelSession::DuelSession(uint32_t seed, int windowWidth, int windowHeight) {
    std::string pattern = (std::filesystem::temp_directory_path() / "splat-duelbench-XXXXXX").string();
    dataDirectory_ = mkdtemp(pattern.data());  // a fresh install: no saved progress
    engine::Log::SetEchoToStderr(false);

    app::CommandLine cmd;
    cmd.headless = windowWidth <= 0 || windowHeight <= 0;
    if (!cmd.headless) {
        cmd.width = windowWidth;
        cmd.height = windowHeight;
    }
    cmd.seed = seed;
    cmd.dataDir = dataDirectory_.string();

    // A session is its own application: its state (saved sets, input, screen, caches, channels) is
    // fresh and goes with it, so sessions may follow each other in one process.
    engine::ApplicationSettings settings;
    settings.headless = cmd.headless;
    settings.width = cmd.width;
    settings.height = cmd.height;
    settings.seed = cmd.seed;
    app_ = std::make_unique<engine::Application>(settings);
    app::GameBoot::ConfigurePlatform(cmd);
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);  // past the consent screen
    app::GameBoot::InstallModules(*app_, cmd);
    if (!cmd.headless) {
        engine::RenderModule::Current()->SetTargetFrameRate(-1);
        // Benchmarks read the picture after frames were presented, which needs the screen texture.
        engine::RenderModule::Current()->Pipeline().SetDrawIntoWindow(false);
    }
    if (!app::GameBoot::LoadScene(*app_, cmd)) std::abort();

    angle_ = engine::AssetDatabase::Load<FloatVariable>("resources/Variables/ThrowAngle.json");
    force_ = engine::AssetDatabase::Load<FloatVariable>("resources/Variables/ThrowForce.json");
    held_ = engine::AssetDatabase::Load<SceneObjectVariable>("resources/Variables/PlayerHeldObject.json");
    if (!angle_ || !force_ || !held_) std::abort();
    subscriptions_.Subscribe<AngleSetting>(this, &DuelSession::OnAngleSetting);
    subscriptions_.Subscribe<ForceSetting>(this, &DuelSession::OnForceSetting);
    subscriptions_.Subscribe<ObjectThrowed>(this, &DuelSession::OnObjectThrowed);
    subscriptions_.Subscribe<ScreenSplat>(this, &DuelSession::OnScreenSplat);
    subscriptions_.Subscribe<EnemyHitScreen>(this, &DuelSession::OnEnemyHitScreen);
    subscriptions_.Subscribe<LevelFinished>(this, &DuelSession::OnLevelFinished);

    subscriptions_.Subscribe<LevelStarted>(this, &DuelSession::OnLevelStarted);
    app_->RunFrame();  // awake and start the scene; the home screen's play button starts the level
    home_ = app_->GetScene().FindObjectOfType<HomePanel>();
}

DuelSession::~DuelSession() {
    app::GameBoot::Shutdown();
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDirectory_, ec);
}

void DuelSession::BeforeFrame() {
    PlayTaps();
}

void DuelSession::Tap() {
    TapAt({engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f});
}

void DuelSession::TapAt(engine::Vector2 position) {
    engine::Input::QueuePointerDown(position);
    tapPosition_ = position;
    releasePending_ = true;
}

// The play button once the home screen is fully shown (it catches input only then).
std::optional<engine::Vector2> DuelSession::PlayButtonCentre() const {
    if (!home_ || !home_->PlayButton() || !home_->Content() || !home_->Content()->BlocksRaycasts()) return {};
    auto* rect = dynamic_cast<engine::RectTransform*>(&home_->PlayButton()->GetTransform());
    if (!rect || !home_->PlayButton()->IsActiveAndEnabled()) return {};
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    return engine::Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
}

// A press one frame, its release the next. Between levels the hand rests.
void DuelSession::PlayTaps() {
    if (releasePending_) {
        engine::Input::QueuePointerUp(tapPosition_);
        releasePending_ = false;
        return;
    }
    if (!levelRunning_) {
        if (!home_)
            LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke();
        else if (auto play = PlayButtonCentre())
            TapAt(*play);  // the tap that starts the next level
        return;
    }
    bool aiming = aimingAngle_ || aimingForce_;
    framesAiming_ = aiming ? framesAiming_ + 1 : 0;
    if (framesAiming_ > kMaxAimingFrames) {
        Tap();  // a swing that never reaches its mark: stop it where it is
        framesAiming_ = 0;
    } else if (aimingAngle_) {
        float aim = kAims[playerThrows_ % std::size(kAims)];
        if (std::fabs(angle_->Value - aim) < kAimTolerance) Tap();
    } else if (aimingForce_) {
        if (force_->Value > kForceLow && force_->Value < kForceHigh) Tap();
    } else if (!held_->Value && PlayerThrowableWaiting()) {
        Tap();
    }
}

bool DuelSession::PlayerThrowableWaiting() {
    for (Grabbable* g : app_->GetScene().FindObjectsOfType<Grabbable>())
        if (g->Owner() == Owner::Player) return true;
    return false;
}

void DuelSession::OnAngleSetting(const AngleSetting& e) {
    aimingAngle_ = e.AngleSettingPhase == VariableSettingPhase::Started;
}
void DuelSession::OnForceSetting(const ForceSetting& e) {
    aimingForce_ = e.ForceSettingPhase == VariableSettingPhase::Started;
}
void DuelSession::OnObjectThrowed(const ObjectThrowed& e) {
    if (e.Owner == Owner::Player)
        ++playerThrows_;
    else
        ++enemyThrows_;
}
void DuelSession::OnLevelStarted(const LevelStarted&) {
    levelRunning_ = true;
}
void DuelSession::OnLevelFinished(const LevelFinished&) {
    ++levelsFinished_;
    levelRunning_ = false;
    // The end of a level ends any aiming without a phase event; the next level starts with a free hand.
    aimingAngle_ = aimingForce_ = false;
}

}  // namespace bench
