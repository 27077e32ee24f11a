#include "game/services/ads/AdMediation.h"

namespace {
AdMediation* current = nullptr;
}

AdMediation::~AdMediation() {
    if (current == this) current = nullptr;
}

AdMediation* AdMediation::Current() {
    return current;
}

void AdMediation::SetCurrent(AdMediation* mediation) {
    current = mediation;
}
