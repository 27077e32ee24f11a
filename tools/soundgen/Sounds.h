#pragma once
// The game's sounds. Each takes a variant number so a moment can have a few takes that differ a little.
#include "tools/soundgen/Dsp.h"

namespace soundgen {

Sound ThrowWhoosh(int variant);
Sound SoftImpact(int variant);
Sound SquishyImpact(int variant);
Sound Splat(int variant);
Sound ScreenClean(int variant);
Sound Grab(int variant);
Sound Miss(int variant);
Sound UiClick(int variant);
Sound Coin(int variant);
Sound SuccessFanfare(int variant);
Sound Defeat(int variant);
Sound Reward(int variant);
/// Stereo, seamless when looped; about 35 s.
Sound MusicLoop(int variant);
/// Stereo, with equal-power fades of `overlapSeconds` at both ends, so two plays overlapped by that
/// much blend without a seam.
Sound AmbienceLoop(int variant, double seconds, double overlapSeconds);

}  // namespace soundgen
