/*
 * Enters the screens and controls included above in the engine's type registry, each under a
 * string name. It is one flat list of calls and keeps no state of its own.
 */
#include "game/ui/screens/MetaScreensTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/screens/AppVersionDisplay.h"
#include "game/ui/screens/ClearPrefsButton.h"
#include "game/ui/screens/CollectibleRewardSubpanel.h"
#include "game/ui/screens/CurrencyPanel.h"
#include "game/ui/screens/CurrencyRewardSubpanel.h"
#include "game/ui/screens/DeveloperButton.h"
#include "game/ui/screens/DeveloperModeToggle.h"
#include "game/ui/screens/DeveloperModeVisibility.h"
#include "game/ui/screens/DeveloperPanel.h"
#include "game/ui/screens/EditPostProcessingButton.h"
#include "game/ui/screens/GainCurrencyButton.h"
#include "game/ui/screens/LevelSelectSlider.h"
#include "game/ui/screens/LevelSummaryPanel.h"
#include "game/ui/screens/PolicyButton.h"
#include "game/ui/screens/PolicyPanel.h"
#include "game/ui/screens/PseudoLocaleButton.h"
#include "game/ui/screens/RevivePanel.h"
#include "game/ui/screens/RewardPanel.h"
#include "game/ui/screens/RewardSubpanel.h"
#include "game/ui/screens/SettingsButton.h"
#include "game/ui/screens/SettingsPanel.h"
#include "game/ui/screens/SocialMediaButtons.h"
#include "game/ui/screens/StatsOverlayButton.h"
#include "game/ui/screens/TermsButton.h"

// A class is registered by this function only if it has a line here. The names are written by hand
// and equal the class names, so renaming a class leaves its old string in place until that is
// edited too.
void RegisterMetaScreenTypes() {
    using engine::TypeRegistry;
    // The second template argument names the base class, which is Panel for most of the screens.
    TypeRegistry::Register<LevelSummaryPanel, Panel>("LevelSummaryPanel");
    TypeRegistry::Register<CurrencyPanel, Panel>("CurrencyPanel");
    TypeRegistry::Register<RevivePanel, Panel>("RevivePanel");
    TypeRegistry::Register<RewardPanel, Panel>("RewardPanel");
    // A base in its own right: the two entries below name it instead of Panel, and it is
    // registered ahead of both.
    TypeRegistry::Register<RewardSubpanel, Panel>("RewardSubpanel");
    TypeRegistry::Register<CollectibleRewardSubpanel, RewardSubpanel>("CollectibleRewardSubpanel");
    TypeRegistry::Register<CurrencyRewardSubpanel, RewardSubpanel>("CurrencyRewardSubpanel");
    TypeRegistry::Register<SettingsPanel, Panel>("SettingsPanel");
    TypeRegistry::Register<PolicyPanel, Panel>("PolicyPanel");
    TypeRegistry::Register<DeveloperPanel, Panel>("DeveloperPanel");
    // The entries from here on pass no base argument. PolicyButton does derive from OpenUrlButton,
    // but that class is abstract, since its Url() is pure virtual, and no object of it can be
    // created.
    TypeRegistry::Register<GainCurrencyButton>("GainCurrencyButton");
    TypeRegistry::Register<SettingsButton>("SettingsButton");
    TypeRegistry::Register<PolicyButton>("PolicyButton");
    TypeRegistry::Register<TermsButton>("TermsButton");
    TypeRegistry::Register<SocialMediaButtons>("SocialMediaButtons");
    TypeRegistry::Register<AppVersionDisplay>("AppVersionDisplay");
    TypeRegistry::Register<DeveloperModeToggle>("DeveloperModeToggle");
    TypeRegistry::Register<DeveloperModeVisibility>("DeveloperModeVisibility");
    TypeRegistry::Register<DeveloperButton>("DeveloperButton");
    TypeRegistry::Register<LevelSelectSlider>("LevelSelectSlider");
    TypeRegistry::Register<ClearPrefsButton>("ClearPrefsButton");
    TypeRegistry::Register<StatsOverlayButton>("StatsOverlayButton");
    TypeRegistry::Register<PseudoLocaleButton>("PseudoLocaleButton");
    TypeRegistry::Register<EditPostProcessingButton>("EditPostProcessingButton");
}
