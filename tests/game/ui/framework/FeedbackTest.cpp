/*
 * Checks the short texts that pop up at a world position, rise, fade and vanish. The fixture
 * builds a camera, a canvas and a message component with a template label below it; showing a
 * message then puts a copy of that template on screen. Copies gathers those copies, running or
 * finished, so tests can count them and see when one is reused. At most ten exist, and a further
 * pop takes the oldest one over, including the sequence that was animating it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentProblems.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/FeedbackMessage.h"
#include "game/ui/framework/ScoreFeedbackMessage.h"
#include "tests/game/ui/framework/DisplayWorld.h"

namespace {

/// A plain message component (the abstract one with nothing added).
class TestMessage : public FeedbackMessage {};

class FeedbackTest : public test::DisplayWorld {
protected:
    void SetUp() override {
        DisplayWorld::SetUp();
        engine::SceneObject& camera = GetScene().CreateObject("Main Camera");
        // A pop is given a world position and lands where the camera sees it on the canvas, so
        // both are in place before any message is shown.
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        canvas = &MakeObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    /// A message component with its (centre-anchored) template label below it, the label made from
    /// data as content makes it.
    template <class M>
    M& MakeMessages() {
        nlohmann::json doc = {
            {"class", "Template"},
            {"root",
             {{"name", "Template"},
              {"transform", {{"class", "RectTransform"}, {"sizeDelta", {300, 80}}}},
              {"components", {{{"class", "Text"}, {"fields", {{"color", {1, 0.8, 0.2, 1}}}}}}}}}};
        engine::ContentProblems problems;
        label = engine::Template::FromJson(doc, "Template.json", problems);
        EXPECT_TRUE(label);
        // The batch holds back waking until the template is in place, so the message component
        // finds its label when it wakes.
        engine::Scene::CreationBatch batch(GetScene());
        engine::SceneObject& o = MakeObject("Messages", &canvas->GetTransform());
        // Copies tells the template from its copies by this name alone; with another name the
        // template would be counted as a pop.
        engine::Instantiate(*label, &o.GetTransform())->SetName("Template");
        return *o.AddComponent<M>();
    }
    /// The copies made so far (the template is the first child).
    std::vector<engine::Text*> Copies(engine::Component& messages) {
        std::vector<engine::Text*> out;
        // Passing true includes inactive objects. Finished copies are switched off but still
        // belong to the pool, so they must be counted.
        for (engine::Text* t : messages.GetComponentsInChildren<engine::Text>(true))
            if (t->GetSceneObject().Name() != "Template") out.push_back(t);
        return out;
    }
    static engine::Vector2 Anchored(engine::Text* t) {
        // The cast is unchecked and holds because the template's data names RectTransform as its
        // transform class.
        return static_cast<engine::RectTransform&>(t->GetTransform()).AnchoredPosition();
    }

    engine::SceneObject* canvas = nullptr;
    std::unique_ptr<engine::Template> label;
};

TEST_F(FeedbackTest, APopGrowsInDriftsUpFadesAndSwitchesOff) {
    auto& messages = MakeMessages<TestMessage>();
    Step();
    // The position is ten units straight ahead of the camera. The pop is at full size by 0.25 s
    // and still opaque, half faded at some point around 0.75 s, and gone by 1.05 s, having risen
    // 200 units in all.
    engine::Text* copy = messages.ShowRaw("+3", {0, 0, 10});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), "+3");
    EXPECT_TRUE(copy->GetSceneObject().ActiveSelf());
    engine::Vector2 start = Anchored(copy);
    EXPECT_NEAR(start.x, 0, 0.5f);  // straight ahead of the camera: the canvas centre
    StepSeconds(0.25f);
    EXPECT_NEAR(copy->GetTransform().LocalScale().x, 1, 1e-4f);
    EXPECT_FLOAT_EQ(copy->GetColor().a, 1);
    EXPECT_FLOAT_EQ(copy->GetColor().r, 1);  // the template's colour
    StepSeconds(0.5f);
    EXPECT_GT(copy->GetColor().a, 0);
    EXPECT_LT(copy->GetColor().a, 1);
    StepSeconds(0.3f);
    EXPECT_FALSE(copy->GetSceneObject().ActiveSelf());
    EXPECT_NEAR(Anchored(copy).y - start.y, 200, 1e-3f);
    engine::Text* tmpl = messages.GetComponentInChildren<engine::Text>(true);
    EXPECT_FALSE(tmpl->GetSceneObject().ActiveSelf());  // the template itself never shows
}

TEST_F(FeedbackTest, TheEleventhPopTakesOverTheOldestCopy) {
    auto& messages = MakeMessages<TestMessage>();
    Step();
    std::vector<engine::Text*> popped;
    // Two frames apart, the ten pops take about a third of a second, less than one pop lasts, so
    // all ten are still running when the eleventh comes.
    for (int i = 0; i < 10; ++i) {
        popped.push_back(messages.ShowRaw(std::to_string(i), {0, 0, 10}));
        Step(2);
    }
    EXPECT_EQ(Copies(messages).size(), 10u);
    engine::Text* eleventh = messages.ShowRaw("10", {1, 1, 10});
    EXPECT_EQ(eleventh, popped[0]);
    EXPECT_EQ(Copies(messages).size(), 10u);
    EXPECT_FLOAT_EQ(eleventh->GetTransform().LocalScale().x, 0);  // restarts from nothing
    EXPECT_FLOAT_EQ(eleventh->GetColor().a, 1);
    EXPECT_EQ(eleventh->GetText(), "10");
    // The first pop began twenty frames earlier, about 0.33 s, so its own sequence would be over
    // at 0.33 + 0.75 = 1.08 s, while the restarted one is only 0.75 s old.
    StepSeconds(0.75f);                                    // past the end of the first pop's own life
    EXPECT_TRUE(eleventh->GetSceneObject().ActiveSelf());  // the old sequence no longer switches it off
}

TEST_F(FeedbackTest, LocalizedVariantsArePickedAndAPlainTextIsItsOwnOnlyVariant) {
    auto& messages = MakeMessages<TestMessage>();
    Step();
    std::string cheer = messages.Show("Cheer", {})->GetText();
    EXPECT_TRUE(cheer == "Nice!" || cheer == "Great!") << cheer;
    // The table does translate this key, to "just words", but that is no list of variants, so the
    // key itself is shown.
    EXPECT_EQ(messages.Show("Plain", {})->GetText(), "Plain");
}

TEST_F(FeedbackTest, ScoreGainsPopPlusTheScoreAndNothingElseDoes) {
    auto& messages = MakeMessages<ScoreFeedbackMessage>();
    Step();
    // The first number is the gain and the second the new total. Gains of 0 and -2 must not even
    // create a copy, and a gain of 5 shows "+5", not the total of 13.
    ScoreAdded(0, 10, {}).Invoke();
    ScoreAdded(-2, 8, {}).Invoke();
    EXPECT_TRUE(Copies(messages).empty());
    ScoreAdded(5, 13, {0, 0, 10}).Invoke();
    ASSERT_EQ(Copies(messages).size(), 1u);
    EXPECT_EQ(Copies(messages)[0]->GetText(), "+5");
}

}  // namespace
