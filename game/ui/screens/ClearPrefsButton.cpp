#include "game/ui/screens/ClearPrefsButton.h"

#include "engine/scene/Scene.h"
#include "game/foundation/save/Prefs.h"

void ClearPrefsButton::OnClicked() {
    Prefs::DeleteAll();
    // The wipe reaches the file now, so a crash before the next save cannot bring the old data back.
    Prefs::Save();
    GetScene().RequestReload();
}
