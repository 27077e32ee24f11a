/*
 * Applies autoPlay through virtual calls, so a subclass's own Play or Stop runs.
 */
#include "game/ui/framework/UIAnimation.h"

void UIAnimation::Start() {
    if (autoPlay)
        Play();
    else
        Stop();
}
