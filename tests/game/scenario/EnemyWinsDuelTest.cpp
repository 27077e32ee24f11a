#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/scenario/DuelWorld.h"

namespace {

using EnemyWinsDuelTest = test::DuelWorld;

// The player never answers: every enemy hit splats the view and costs a hit point until the level is lost.
TEST_F(EnemyWinsDuelTest, UnansweredHitsSplatTheViewAndCountDownTheHitPointsUntilTheLevelIsLost) {
    StartLevel();
    std::vector<int> hitPoints{record.HitPoints()};
    bool splatPerHit = true, oneFaceAtATime = true;
    std::set<Face> facesWorn;
    for (int frame = 0; frame < 60 * 120 && record.finishes.empty(); ++frame) {
        Step();
        if (record.HitPoints() != hitPoints.back()) hitPoints.push_back(record.HitPoints());
        // A miss leaves nothing on the view, a hit exactly one splat.
        if (static_cast<int>(splats->CurrentSplats().size()) != record.enemyHits) splatPerHit = false;
        const std::vector<Face> faces = FacesShown();
        if (faces.size() == 1)
            facesWorn.insert(faces.front());
        else
            oneFaceAtATime = false;
    }
    ASSERT_EQ(record.finishes, (std::vector<LevelResult>{LevelResult::Failed}));
    EXPECT_EQ(record.hitPointsAtFinish, (std::vector<int>{0}));
    EXPECT_EQ(hitPoints, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(record.enemyHits, 5);
    EXPECT_TRUE(splatPerHit);
    EXPECT_TRUE(record.progressTotals.empty());
    // The enemy gloats over a hit, sulks over a miss and calms down in between.
    EXPECT_TRUE(oneFaceAtATime);
    EXPECT_GT(record.enemyMisses, 0);
    EXPECT_TRUE(facesWorn.count(Face::HappyEvil) && facesWorn.count(Face::Mad) &&
                facesWorn.count(Face::Neutral))
        << facesWorn.size() << " faces worn";

    // Each splat has faded in, in its object's paint, somewhere on the screen.
    Step(12);
    const auto& shown = splats->CurrentSplats();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(SplatsInScene(), 5);
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_TRUE(shown[i]);
        const engine::Material* material = shown[i]->MaterialInstance();
        ASSERT_NE(material, nullptr);
        EXPECT_FLOAT_EQ(material->GetFloat(Splat::SPLAT_SHADER_VISIBILITY), 1.0f) << "splat " << i;
        const engine::Color color = material->GetColor(Splat::SPLAT_SHADER_COLOR_PROPERTY);
        EXPECT_EQ(color, record.enemyHitColors[i]) << "splat " << i;
        EXPECT_NE(color, engine::Color::White()) << "splat " << i << " has no paint of its own";
        const engine::Vector3 at = shown[i]->GetTransform().Position();
        EXPECT_TRUE(at.x >= 0 && at.x <= engine::Screen::Width() && at.y >= 0 &&
                    at.y <= engine::Screen::Height())
            << "splat " << i << " at " << at.x << ", " << at.y;
        EXPECT_GT(shown[i]->GetTransform().LocalScale().x, 0) << "splat " << i;
    }

    // After the end no new throw starts (one already in the hand may still land), and the level is lost once.
    const int throwsAtEnd = record.enemyThrows;
    StepSeconds(8);
    EXPECT_LE(record.enemyThrows, throwsAtEnd + 1);
    EXPECT_EQ(record.finishes.size(), 1u);
}

}  // namespace
