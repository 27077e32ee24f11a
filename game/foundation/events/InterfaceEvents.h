/*
 * Declares the messages that carry interface requests and changes. Each class derives from Event
 * of itself, so the type alone identifies the message and some need no data. Payloads are set by
 * the constructor and have no setter. Some events also pass name and value pairs to a writer the
 * caller supplies, through Fields or AnalyticsParameters.
 */
#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventEnums.h"

// Declared only, since this header just names the class as the argument of Ref.
class Collectible;

class CollectionPanelRequested : public Event<CollectionPanelRequested> {
public:
    static constexpr bool AnalyticsEvent = true;
};

class CollectionSectionChanged : public Event<CollectionSectionChanged> {
public:
    explicit CollectionSectionChanged(CollectibleType type) : Type(type) {}
    const CollectibleType Type;  // the section to show

    template <class W>
    void Fields(W& w) const {
        w("Type", Type);
    }
};

class CollectionElementFeatured : public Event<CollectionElementFeatured> {
public:
    explicit CollectionElementFeatured(engine::Ref<::Collectible> collectible)
        : Collectible(std::move(collectible)) {}
    // The leading :: reaches the class, because inside this event the plain name means the field.
    const engine::Ref<::Collectible> Collectible;
};

class CollectibleUnlocked : public Event<CollectibleUnlocked> {
public:
    /// Takes the collectible's id and type as they are when it unlocks; defined with the Collectible
    /// class, which owns the unique-id rule.
    explicit CollectibleUnlocked(engine::Ref<::Collectible> collectible);
    const engine::Ref<::Collectible> Collectible;

    /// The collectible's unique id.
    const std::string& CollectibleId() const { return _collectibleId; }
    ::CollectibleType CollectibleType() const { return _collectibleType; }

    static constexpr bool AnalyticsEvent = true;
    // Writes the copies taken by the constructor and does not read the Ref again.
    template <class W>
    void AnalyticsParameters(W& w) const {
        w("CollectibleId", CollectibleId());
        w("CollectibleType", CollectibleType());
    }

private:
    std::string _collectibleId;
    ::CollectibleType _collectibleType;
};

class SettingsPanelRequested : public Event<SettingsPanelRequested> {};
class DeveloperPanelRequested : public Event<DeveloperPanelRequested> {};

class RatingSubmitted : public Event<RatingSubmitted> {
public:
    explicit RatingSubmitted(int rating) : Rating(rating) {}
    const int Rating;  // stars chosen

    static constexpr bool AnalyticsEvent = true;
    template <class W>
    void AnalyticsParameters(W& w) const {
        w("Rating", Rating);
    }
};

class PolicyAccepted : public Event<PolicyAccepted> {};
class ReferenceResolutionChanged : public Event<ReferenceResolutionChanged> {};
// LocalizationManager::SetLanguage raises this after storing the new index, so a handler that
// calls Localize gets the new language's text.
class LocalizationChanged : public Event<LocalizationChanged> {};
