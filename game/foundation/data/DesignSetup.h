/*
 * Collects references to the game's link, support and currency variables in one asset, which
 * Instance() finds among the packaged resources. The references are private and have no getters,
 * so Describe is how outside code gets at them.
 */
#pragma once
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/foundation/data/Variables.h"

/// The game's design values gathered in one asset. Components hold their own references to the
/// same variable assets; this asset is the overview for designers.
class DesignSetup : public AssetSingleton<DesignSetup> {
public:
    static constexpr std::string_view ResourcesFolder = "DesignSetup";

    template <class V>
    void Describe(V& v) {
        // Each key is the member's name letter for letter, supprotEmail and
        // scoreToCurrencyMultipier included; changing a key alone would leave content written
        // under the old one unmatched.
        v("facebookUrl", facebookUrl);
        v("facebookAppUrl", facebookAppUrl);
        v("instagramUrl", instagramUrl);
        v("instagramAppUrl", instagramAppUrl);
        v("twitterUrl", twitterUrl);
        v("twitterAppUrl", twitterAppUrl);
        v("policyUrl", policyUrl);
        v("termsUrl", termsUrl);
        v("supprotEmail", supprotEmail);
        v("getCurrencyValue", getCurrencyValue);
        v("unlockCost", unlockCost);
        v("scoreToCurrencyMultipier", scoreToCurrencyMultipier);
        v("scoreToRewardMultiplierCurve", scoreToRewardMultiplierCurve);
    }

private:
    engine::Ref<StringVariable> facebookUrl;
    engine::Ref<StringVariable> facebookAppUrl;
    engine::Ref<StringVariable> instagramUrl;
    engine::Ref<StringVariable> instagramAppUrl;
    engine::Ref<StringVariable> twitterUrl;
    engine::Ref<StringVariable> twitterAppUrl;
    engine::Ref<StringVariable> policyUrl;
    engine::Ref<StringVariable> termsUrl;
    engine::Ref<StringVariable> supprotEmail;
    // Reading a number takes two steps, the reference and then the asset's Value, and the
    // reference itself may be none.
    engine::Ref<IntVariable> getCurrencyValue;
    engine::Ref<IntVariable> unlockCost;
    engine::Ref<FloatVariable> scoreToCurrencyMultipier;
    engine::Ref<CurveVariable> scoreToRewardMultiplierCurve;
};
