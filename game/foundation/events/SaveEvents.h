#pragma once
#include <memory>

#include "game/foundation/events/Event.h"

class Savable;

/// A persisted value changed; handlers tell which by the class of the savable.
class SavableChanged : public Event<SavableChanged> {
public:
    explicit SavableChanged(std::shared_ptr<::Savable> savable) : Savable(std::move(savable)) {}
    const std::shared_ptr<::Savable> Savable;
};

/// One key or every key of the preference store was deleted.
class PrefsChanged : public Event<PrefsChanged> {};
