/*
 * Registers the framework's component classes under the names that content uses for them. Each
 * call ties a C++ type to a string, and a second template argument names the base it is registered
 * with. Every base used this way is registered above the classes that name it.
 */
#include "game/ui/framework/FrameworkTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/framework/AspectRatioScaler.h"
#include "game/ui/framework/ComboMultiplierCounter.h"
#include "game/ui/framework/Counter.h"
#include "game/ui/framework/CurrencyCounter.h"
#include "game/ui/framework/FeedbackImage.h"
#include "game/ui/framework/FeedbackMessage.h"
#include "game/ui/framework/HPCounter.h"
#include "game/ui/framework/LevelProgressBar.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/framework/ProgressBar.h"
#include "game/ui/framework/RewardProgressBar.h"
#include "game/ui/framework/SafeArea.h"
#include "game/ui/framework/ScoreCounter.h"
#include "game/ui/framework/ScoreFeedbackMessage.h"
#include "game/ui/framework/UIAnimation.h"
#include "game/ui/framework/UICompositeAnimation.h"
#include "game/ui/framework/UIParticleJumpAnimation.h"
#include "game/ui/framework/UIRotateAnimation.h"
#include "game/ui/framework/UIShakeAnimation.h"

void RegisterFrameworkTypes() {
    using engine::TypeRegistry;
    // The strings are what content refers to, so changing one breaks content that still uses the
    // old name, even if the class keeps its own.
    TypeRegistry::Register<Panel>("Panel");
    TypeRegistry::Register<UIAnimation>("UIAnimation");
    TypeRegistry::Register<UICompositeAnimation, UIAnimation>("UICompositeAnimation");
    TypeRegistry::Register<UIParticleJumpAnimation, UIAnimation>("UIParticleJumpAnimation");
    TypeRegistry::Register<UIRotateAnimation, UIAnimation>("UIRotateAnimation");
    TypeRegistry::Register<UIShakeAnimation, UIAnimation>("UIShakeAnimation");
    TypeRegistry::Register<AspectRatioScaler>("AspectRatioScaler");
    TypeRegistry::Register<SafeArea>("SafeArea");
    TypeRegistry::Register<Counter>("Counter");
    TypeRegistry::Register<ScoreCounter, Counter>("ScoreCounter");
    TypeRegistry::Register<CurrencyCounter, Counter>("CurrencyCounter");
    // HPCounter reaches Counter through the SavableCounter template, which has no name of its own
    // here, so Counter is given as the base.
    TypeRegistry::Register<HPCounter, Counter>("HPCounter");
    TypeRegistry::Register<ComboMultiplierCounter>("ComboMultiplierCounter");
    TypeRegistry::Register<ProgressBar>("ProgressBar");
    TypeRegistry::Register<LevelProgressBar, ProgressBar>("LevelProgressBar");
    TypeRegistry::Register<RewardProgressBar, ProgressBar>("RewardProgressBar");
    // The direct base is an instance of the FeedbackGraphic template and is not registered, so no
    // base is named for this class or for FeedbackMessage.
    TypeRegistry::Register<FeedbackImage>("FeedbackImage");
    TypeRegistry::Register<FeedbackMessage>("FeedbackMessage");
    TypeRegistry::Register<ScoreFeedbackMessage, FeedbackMessage>("ScoreFeedbackMessage");
}
