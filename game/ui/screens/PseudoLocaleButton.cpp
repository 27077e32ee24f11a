#include "game/ui/screens/PseudoLocaleButton.h"

#include "game/foundation/localization/LocalizationManager.h"
#include "game/foundation/localization/PseudoLocale.h"

void PseudoLocaleButton::OnClicked() {
    // The current language decides, so a language chosen elsewhere in between is not mistaken for "off".
    if (LocalizationManager::GetCurrentLanguage() == PseudoLocale::LanguageName)
        LocalizationManager::SetLanguage(0);
    else
        LocalizationManager::UsePseudoLocale();
}
