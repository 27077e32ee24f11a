/*
 * Defines the records that announce ad requests, starts, results and lures, and the steps of
 * switching ads off. Data members are const and set in the constructor, so handlers sharing a
 * record cannot change it. Records meant for analytics set AnalyticsEvent to true and list any
 * parameters in AnalyticsParameters; AdStarted, NoAdsActivated and IAPRestoreRequested do neither.
 */
#pragma once
#include <string>

#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventEnums.h"

class AdRequested : public Event<AdRequested> {
public:
    AdRequested(::AdType adType, std::string sourceId, bool ignoreNoAds)
        : AdType(adType), SourceId(std::move(sourceId)), IgnoreNoAds(ignoreNoAds) {}
    // The leading :: names the enum, since inside the class the member AdType hides it.
    const ::AdType AdType;
    const std::string SourceId;  // the placement asking
    const bool IgnoreNoAds;      // show even when ads are switched off

    template <class W>
    void Fields(W& w) const {
        w("AdType", AdType);
        w("SourceId", SourceId);
        w("IgnoreNoAds", IgnoreNoAds);
    }

    static constexpr bool AnalyticsEvent = true;
    template <class W>
    void AnalyticsParameters(W& w) const {
        // IgnoreNoAds is left out here, so it is listed in Fields but not among the analytics
        // parameters.
        w("AdType", AdType);
        w("SourceId", SourceId);
    }
};

class AdStarted : public Event<AdStarted> {};

// SoundMute returns to the player's setting on this event whatever AdResult says, because its
// handler ignores the contents.
class AdFinished : public Event<AdFinished> {
public:
    AdFinished(::AdType adType, ::AdResult adResult, std::string sourceId)
        : AdType(adType), AdResult(adResult), SourceId(std::move(sourceId)) {}
    const ::AdType AdType;
    const ::AdResult AdResult;
    const std::string SourceId;  // the placement that requested it

    static constexpr bool AnalyticsEvent = true;
    template <class W>
    void AnalyticsParameters(W& w) const {
        w("AdType", AdType);
        w("AdResult", AdResult);
        w("SourceId", SourceId);
    }
};

class AdLureShown : public Event<AdLureShown> {
public:
    explicit AdLureShown(std::string sourceId) : SourceId(std::move(sourceId)) {}
    const std::string SourceId;

    static constexpr bool AnalyticsEvent = true;
    template <class W>
    void AnalyticsParameters(W& w) const {
        w("SourceId", SourceId);
    }
};

class NoAdsPurchaseRequested : public Event<NoAdsPurchaseRequested> {
public:
    // The flag stands without a parameter list, as the record has no data of its own.
    static constexpr bool AnalyticsEvent = true;
};

class NoAdsPurchaseCompleted : public Event<NoAdsPurchaseCompleted> {
public:
    static constexpr bool AnalyticsEvent = true;
};

class NoAdsActivated : public Event<NoAdsActivated> {};
class IAPRestoreRequested : public Event<IAPRestoreRequested> {};
