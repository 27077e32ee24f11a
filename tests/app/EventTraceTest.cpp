/*
 * Builds one event record of each kind, turns it into a trace line with a frame number, and
 * compares the whole line as text. Field order, number format and quoting are therefore all part
 * of what is checked, and a change to any of them shows here. Scene objects come from the world
 * the fixture sets up, because some records refer to live or destroyed objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/EventTrace.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "tests/support/WorldTest.h"

namespace {

// A trace line names the record's class and frame and lists every field, enumerations by name and
// objects by their name.
class EventTraceTest : public test::WorldTest {};

// The fractions used (0.5, 0.25, 1.5) are exact in binary, so their text is short and cannot vary
// by rounding.
TEST_F(EventTraceTest, EveryKindOfFieldIsWrittenInDeclaredOrder) {
    engine::SceneObject& ball = GetScene().CreateObject("Ball(Clone)");
    // Keeps a reference beyond the object's life. After Destroy and a step it must be written as
    // null, not as the old name.
    engine::Ref<engine::SceneObject> gone = &GetScene().CreateObject("Gone");
    GetScene().Destroy(*gone.Get());
    Step();
    const std::pair<std::string, std::string> cases[] = {
        {app::EventTrace::Line(3, LevelStarted(2, 5, 0.5f)),
         R"j({"frame":3,"event":"LevelStarted","fields":{"LevelIndex":2,"RequiredProgress":5,"Difficulty":0.5}})j"},
        {app::EventTrace::Line(4, LevelFinished(2, LevelResult::Failed, 7)),
         R"j({"frame":4,"event":"LevelFinished","fields":{"LevelIndex":2,"LevelResult":"Failed","TotalScore":7}})j"},
        {app::EventTrace::Line(5, ObjectThrowed(Owner::Player, &ball, engine::Vector3(0, 1.5f, 2))),
         R"j({"frame":5,"event":"ObjectThrowed","fields":{"Owner":"Player","ThrowedObject":"Ball(Clone)","ForceVector":[0.0,1.5,2.0]}})j"},
        {app::EventTrace::Line(6, ObjectGrabbed(gone, Owner::Enemy)),
         R"j({"frame":6,"event":"ObjectGrabbed","fields":{"GrabbedObject":null,"Owner":"Enemy"}})j"},
        {app::EventTrace::Line(7,
                               ScreenSplat(engine::Vector3(10, 20, 0), 0.25f, engine::Color(1, 0, 0.5f, 1))),
         R"j({"frame":7,"event":"ScreenSplat","fields":{"ScreenPosition":[10.0,20.0,0.0],"Radius":0.25,"SplatColor":[1.0,0.0,0.5,1.0]}})j"},
        {app::EventTrace::Line(8, AdRequested(AdType::Rewarded, "Revive \"now\"", true)),
         R"j({"frame":8,"event":"AdRequested","fields":{"AdType":"Rewarded","SourceId":"Revive \"now\"","IgnoreNoAds":true}})j"},
        {app::EventTrace::Line(9, ReviveUsed()), R"j({"frame":9,"event":"ReviveUsed","fields":{}})j"},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(line, expected);
}

// The byte FF can't occur in UTF-8. It becomes the replacement character U+FFFD, whose three bytes
// are EF BF BD, and the readable part of the name stays.
TEST_F(EventTraceTest, ANameThatIsNotUtf8IsWrittenWithReplacementsInsteadOfThrowing) {
    engine::SceneObject& odd = GetScene().CreateObject(std::string("Bad\xff"));
    std::string line = app::EventTrace::Line(1, ObjectSpawned(&odd));
    EXPECT_EQ(line,
              "{\"frame\":1,\"event\":\"ObjectSpawned\",\"fields\":{\"SpawnedObject\":\"Bad\xef\xbf\xbd\"}}");
}

}  // namespace
