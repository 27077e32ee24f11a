#pragma once
#include <string>

#include "game/foundation/save/CollectionSavable.h"
#include "game/foundation/save/SingleValueSavable.h"

// Every persisted value of the game. Game state: CurrencySavable .. PolicyAcceptedSavable and
// CollectionSavable; settings: MusicSettingSavable .. FakeAdsSavable.

/// Soft-currency balance.
class CurrencySavable : public SingleValueSavable<int> {
public:
    CurrencySavable() = default;
};

/// Index of the level to play next, from 0.
class LevelIndexSavable : public SingleValueSavable<int> {
public:
    LevelIndexSavable() = default;
};

/// Reward progress, 0 to 100.
class RewardProgressSavable : public SingleValueSavable<int> {
public:
    RewardProgressSavable() = default;
};

/// Hits the player can still take in the current level.
class HPSavable : public SingleValueSavable<int> {
public:
    HPSavable() = default;
};

/// Unique id of the collectible unlocked last.
class LastUnlockedCollectibleSavable : public SingleValueSavable<std::string> {
public:
    LastUnlockedCollectibleSavable() = default;

protected:
    std::string DefaultValue() const override { return ""; }
};

class PolicyAcceptedSavable : public SingleValueSavable<bool> {
public:
    PolicyAcceptedSavable() = default;
};

class MusicSettingSavable : public SingleValueSavable<bool> {
public:
    MusicSettingSavable() = default;

protected:
    bool DefaultValue() const override { return true; }
};

class AudioSettingSavable : public SingleValueSavable<bool> {
public:
    AudioSettingSavable() = default;

protected:
    bool DefaultValue() const override { return true; }
};

class VibrationsSettingSavable : public SingleValueSavable<bool> {
public:
    VibrationsSettingSavable() = default;

protected:
    bool DefaultValue() const override { return true; }
};

/// Reduce flashing and motion: softer, rarer flashes, damped shake and overshoot (game/comfort).
class ReducedMotionSettingSavable : public SingleValueSavable<bool> {
public:
    ReducedMotionSettingSavable() = default;
};

/// Shows the developer screens.
class DeveloperModeSavable : public SingleValueSavable<bool> {
public:
    DeveloperModeSavable() = default;
};

/// Developer switch: in-game fake ads instead of the ad network.
class FakeAdsSavable : public SingleValueSavable<bool> {
public:
    FakeAdsSavable() = default;
};
