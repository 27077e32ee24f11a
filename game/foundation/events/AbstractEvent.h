#pragma once
#include <memory>
#include <string_view>

class AnalyticsParameterVisitor;
class EventFieldVisitor;

/// Common base of every event record, so that one reference type can hold any record.
/// Records are immutable and shared: the bus, every handler and a channel's Last hold the same
/// instance through shared ownership.
class AbstractEvent : public std::enable_shared_from_this<AbstractEvent> {
public:
    virtual ~AbstractEvent() = default;

    /// The record's class name ("LevelStarted"), also its analytics event id.
    virtual std::string_view EventName() const = 0;
    /// True for the record classes reported to analytics.
    virtual bool IsAnalyticsEvent() const = 0;
    /// Hands the record's analytics parameters (its marked members) to `visitor`, in declared order.
    virtual void VisitAnalyticsParameters(AnalyticsParameterVisitor& visitor) const = 0;
    /// Hands every field of the record to `visitor`, in declared order (traces).
    virtual void VisitFields(EventFieldVisitor& visitor) const = 0;

protected:
    AbstractEvent() = default;
    AbstractEvent(const AbstractEvent&) = default;
};
