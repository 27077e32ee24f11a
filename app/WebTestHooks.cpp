/*
 * Keeps a running tally of the game's events in a singleton and turns it, with values read at the
 * moment of the call, into JSON text for a web page. Event records flow in through
 * OnEventProcessed, which updates the counts and the aiming phase, and State reads both back.
 * Probe needs no singleton and looks up one UI element in the current scene. Events delivered
 * before the first Start are not in the counts.
 */
#include "app/WebTestHooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/script/UIProbe.h"
#include "engine/ui/TextEngine.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventEnums.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/player/Grabbable.h"

namespace app {

namespace {
// Stays null until Start fills it, so code that dereferences the result has to run after Start.
std::unique_ptr<WebTestHooks>& Instance() {
    static std::unique_ptr<WebTestHooks> hooks;
    return hooks;
}

// A variable that does not load reads as 0, just like one whose value is 0.
float VariableValue(const char* path) {
    auto* variable = engine::AssetDatabase::Load<FloatVariable>(path);
    return variable ? variable->Value : 0.0f;
}

// The player's hand is free and a throwable of the player's is in reach: a tap grabs it.
bool PlayerThrowableWaiting() {
    engine::Application* application = engine::Application::Current();
    auto* held =
        engine::AssetDatabase::Load<SceneObjectVariable>("resources/Variables/PlayerHeldObject.json");
    // If the held-object variable does not load, the hand counts as free and the scene search
    // decides.
    if (!application || (held && held->Value)) return false;
    for (Grabbable* g : application->GetScene().FindObjectsOfType<Grabbable>())
        if (g->Owner() == Owner::Player) return true;
    return false;
}

template <class T>
void CountOwner(const AbstractEvent& record, std::map<std::string, int>& counts) {
    if (const auto* owned = dynamic_cast<const T*>(&record))
        for (const auto& entry : engine::EnumNames<Owner>::entries)
            if (entry.value == owned->Owner) ++counts[std::string(record.EventName()) + ":" + entry.name];
}
}  // namespace

WebTestHooks::WebTestHooks() {
    subscriptions_.Subscribe<EventProcessed>(this, &WebTestHooks::OnEventProcessed);
}

void WebTestHooks::Start() {
    // Uses new because the constructor is private, which std::make_unique could not reach.
    if (!Instance()) Instance().reset(new WebTestHooks());
}

void WebTestHooks::OnEventProcessed(const EventProcessed& e) {
    if (!e.InnerEvent) return;
    const AbstractEvent& record = *e.InnerEvent;
    // A name not seen before is inserted with 0 and then raised, so its first event gives 1.
    ++counts_[std::string(record.EventName())];
    CountOwner<ObjectGrabbed>(record, counts_);
    CountOwner<ObjectThrowed>(record, counts_);
    // Angle and force share one string, so the latest record of either type decides: Started sets
    // its word, and any other phase empties it.
    if (const auto* angle = dynamic_cast<const AngleSetting*>(&record))
        aiming_ = angle->AngleSettingPhase == VariableSettingPhase::Started ? "angle" : "";
    if (const auto* force = dynamic_cast<const ForceSetting*>(&record))
        aiming_ = force->ForceSettingPhase == VariableSettingPhase::Started ? "force" : "";
}

std::string WebTestHooks::State() {
    // Makes sure Instance() is not null below. If this call is what creates it, "events" comes out
    // as an empty object.
    Start();
    nlohmann::json state;
    auto level = GameState::Default().Get<LevelIndexSavable>();
    // -1 tells the page that there is no level savable, as opposed to a saved index of 0.
    state["levelIndex"] = level ? level->Value() : -1;
    state["frames"] = engine::Time::FrameCount();
    state["aiming"] = Instance()->aiming_;
    state["throwableWaiting"] = PlayerThrowableWaiting();
    state["angle"] = VariableValue("resources/Variables/ThrowAngle.json");
    state["force"] = VariableValue("resources/Variables/ThrowForce.json");
    engine::ScreenRect safe = engine::Screen::SafeArea();
    state["screen"] = {{"width", engine::Screen::Width()}, {"height", engine::Screen::Height()}};
    state["safeArea"] = {{"x", safe.x}, {"y", safe.y}, {"width", safe.width}, {"height", safe.height}};
    state["events"] = Instance()->counts_;
    state["uncoveredCharacters"] = engine::TextEngine::UncoveredCharacters();
    return state.dump();
}

std::string WebTestHooks::Probe(const std::string& path) {
    engine::Application* application = engine::Application::Current();
    if (!application) return nlohmann::json{{"missing", "no application"}}.dump();
    std::string reason;
    auto element = engine::UIProbe::Inspect(application->GetScene(), path, reason);
    if (!element) return nlohmann::json{{"missing", reason}}.dump();
    nlohmann::json out{{"path", element->path},
                       {"x", element->pixels.x},
                       {"y", element->pixels.y},
                       {"width", element->pixels.width},
                       {"height", element->pixels.height},
                       {"visible", element->Visible()},
                       {"interactable", element->interactable}};
    // The "text" key is left out, not set to null, for an element without text.
    if (element->text) out["text"] = *element->text;
    return out.dump();
}

}  // namespace app

namespace {
std::string g_answer;  // the text the last export returned, alive until the next call
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* splat_web_state() {
    // The pointer must refer to the global: one taken from the string State returns would dangle
    // once this function ends.
    g_answer = app::WebTestHooks::State();
    return g_answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* splat_web_probe(const char* path) {
    // A null path becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    g_answer = app::WebTestHooks::Probe(path ? path : "");
    return g_answer.c_str();
}

#endif
