/*
 * Gathers the registration of all game modules into one call, with the work itself done in each
 * module's own function. A new module needs its header included here and its function called
 * below, or content cannot name its classes through this path.
 */
#include "game/GameTypes.h"

#include "game/autoplay/AutoplayTypes.h"
#include "game/comfort/ComfortTypes.h"
#include "game/diagnostics/DiagnosticsTypes.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/foundation/types/FoundationTypes.h"
#include "game/gameplay/enemy/EnemyTypes.h"
#include "game/gameplay/level/LevelTypes.h"
#include "game/gameplay/objects/ObjectsTypes.h"
#include "game/gameplay/paint/PaintTypes.h"
#include "game/gameplay/player/PlayerTypes.h"
#include "game/gameplay/screen/ScreenTypes.h"
#include "game/gameplay/spawning/SpawningTypes.h"
#include "game/gameplay/testlevel/TestLevelTypes.h"
#include "game/input/InputTypes.h"
#include "game/rendering/RenderingTypes.h"
#include "game/services/ads/AdsTypes.h"
#include "game/services/analytics/AnalyticsTypes.h"
#include "game/ui/framework/FrameworkTypes.h"
#include "game/ui/screens/ScreensTypes.h"

void RegisterGameTypes() {
    RegisterFoundationTypes();
    RegisterInputTypes();
    RegisterLevelTypes();
    RegisterPlayerTypes();
    RegisterObjectsTypes();
    RegisterPaintTypes();
    // Not to be confused with RegisterScreensTypes below: this one belongs to the gameplay screen
    // module, the other to the UI screens.
    RegisterScreenTypes();
    RegisterEnemyTypes();
    RegisterTestLevelTypes();
    RegisterSpawningTypes();
    RegisterFeedbackTypes();
    RegisterFrameworkTypes();
    RegisterScreensTypes();
    RegisterAdsTypes();
    RegisterAnalyticsTypes();
    RegisterRenderingTypes();
    RegisterAutoplayTypes();
    RegisterDiagnosticsTypes();
    RegisterComfortTypes();
}
