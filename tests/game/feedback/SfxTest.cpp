// Named one-shot sounds: they follow the sound setting and leave their pitch on the source.
#include "game/feedback/SFX.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {

// The source is captured at spawn time because the tests check the pitch left on it as well as the
// plays that were recorded.
class SfxTest : public test::FeedbackWorld {
protected:
    void SetUp() override {
        FeedbackWorld::SetUp();
        Spawn<SFX>(true, [&](SFX& sfx, engine::AudioSource* s) {
            sfx.goldLand = Clip();
            sfx.victory = Clip();
            source = s;
        });
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(SfxTest, EachSoundPlaysOnceAtItsPitchAndThePitchStays) {
    ASSERT_TRUE(SFX::Instance());
    SFX::Instance()->GoldLand(1.3f);
    ASSERT_EQ(audio->Plays().size(), 1u);
    EXPECT_TRUE(audio->Plays()[0].oneShot);
    EXPECT_EQ(audio->Plays()[0].clip, SFX::Instance()->goldLand->Pcm().get());
    EXPECT_FLOAT_EQ(audio->Plays()[0].pitch, 1.3f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.3f);
    // The victory call takes no pitch, yet it must play at 1.0: the 1.3 still on the source from
    // the previous sound may not carry over.
    SFX::Instance()->PlayVictory();
    EXPECT_FLOAT_EQ(audio->Plays()[1].pitch, 1.0f);
}

// The setting must be checked before the source is touched: asking for 1.7 leaves the pitch at
// 1.0.
TEST_F(SfxTest, WithTheSoundSettingOffNothingChanges) {
    SetSound(false);
    SFX::Instance()->GoldLand(1.7f);
    SFX::Instance()->PlayVictory();
    EXPECT_TRUE(audio->Plays().empty());
    EXPECT_FLOAT_EQ(source->Pitch(), 1.0f);
}

}  // namespace
