/*
 * Enumerations carried by the event records, each followed further down by a table of its member
 * names. The writers search these tables through engine::EnumNames, so traces and analytics
 * receive names instead of numbers. A new member needs a line in both places: without a table
 * entry it still compiles, but is reported as a number.
 */
#pragma once
#include <cstdint>

#include "engine/scene/FieldVisitor.h"

/// Whose object it is. One enumeration serves grabbing, throwing and screen hits.
enum class Owner : int32_t { Player = 0, Enemy = 1 };

// There are three outcomes, so "not Failed" also covers Exited; compare with Completed to detect a
// win.
enum class LevelResult : int32_t { Failed = 0, Completed = 1, Exited = 2 };

enum class AdType : int32_t { Interstitial = 0, Rewarded = 1 };

enum class AdResult : int32_t { NoConnection = 0, NotReady = 1, Skipped = 2, Watched = 3 };

// None is last here, so a zero-initialized value means Selection, not "no vibration"; None has to
// be set explicitly.
enum class VibrationType : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

enum class SwipeDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

/// Start or end of one aiming step (or of the whole aiming sequence).
enum class VariableSettingPhase : int32_t { Started = 0, Ended = 1 };

// Neutral is 0, so a zero-initialized Face is the neutral one.
enum class Face : int32_t {
    Neutral = 0,
    DeadXX = 1,
    Disgusting = 2,
    HappyEvil = 3,
    Mad = 4,
    Puking = 5,
    Punched = 6,
    Scared = 7,
    VeryMad = 8
};

// Here None is 0, unlike in VibrationType, so a zero-initialized value means no collectible.
enum class CollectibleType : int32_t { None = 0, RewardProgress = 1, Currency = 2 };

SPLAT_ENUM_NAMES(Owner, {{"Player", Owner::Player}, {"Enemy", Owner::Enemy}});
// The quoted text is what a reporter receives: LevelResult::Completed arrives as "Completed", not
// 1. Changing a text changes the reported data even though the value stays the same.
SPLAT_ENUM_NAMES(LevelResult, {{"Failed", LevelResult::Failed},
                               {"Completed", LevelResult::Completed},
                               {"Exited", LevelResult::Exited}});
SPLAT_ENUM_NAMES(AdType, {{"Interstitial", AdType::Interstitial}, {"Rewarded", AdType::Rewarded}});
SPLAT_ENUM_NAMES(AdResult, {{"NoConnection", AdResult::NoConnection},
                            {"NotReady", AdResult::NotReady},
                            {"Skipped", AdResult::Skipped},
                            {"Watched", AdResult::Watched}});
SPLAT_ENUM_NAMES(VibrationType, {{"Selection", VibrationType::Selection},
                                 {"Success", VibrationType::Success},
                                 {"Warning", VibrationType::Warning},
                                 {"Failure", VibrationType::Failure},
                                 {"LightImpact", VibrationType::LightImpact},
                                 {"MediumImpact", VibrationType::MediumImpact},
                                 {"HeavyImpact", VibrationType::HeavyImpact},
                                 {"None", VibrationType::None}});
SPLAT_ENUM_NAMES(SwipeDirection, {{"Left", SwipeDirection::Left},
                                  {"Right", SwipeDirection::Right},
                                  {"Up", SwipeDirection::Up},
                                  {"Down", SwipeDirection::Down}});
SPLAT_ENUM_NAMES(VariableSettingPhase,
                 {{"Started", VariableSettingPhase::Started}, {"Ended", VariableSettingPhase::Ended}});
// Entries are matched by value and not by position, so their order need not follow the
// enumeration.
SPLAT_ENUM_NAMES(Face, {{"Neutral", Face::Neutral},
                        {"DeadXX", Face::DeadXX},
                        {"Disgusting", Face::Disgusting},
                        {"HappyEvil", Face::HappyEvil},
                        {"Mad", Face::Mad},
                        {"Puking", Face::Puking},
                        {"Punched", Face::Punched},
                        {"Scared", Face::Scared},
                        {"VeryMad", Face::VeryMad}});
// None has an entry of its own, so it is reported as the text "None" and not through the visitor's
// Null.
SPLAT_ENUM_NAMES(CollectibleType, {{"None", CollectibleType::None},
                                   {"RewardProgress", CollectibleType::RewardProgress},
                                   {"Currency", CollectibleType::Currency}});
