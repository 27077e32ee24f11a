/*
 * Pins down the rules of the event channels: delivery order, the listener list, the Last record
 * and what happens when a handler fails. A raise made inside a handler is queued instead of
 * nested, and the outermost Invoke returns once the queue is empty. Listeners are called in the
 * order they were added, and EventProcessed follows each delivered record. Channels live as long
 * as the process while most handlers here point at locals, so a test has to remove its listeners
 * before it ends, by hand or through EventSubscriptions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventSubscriptions.h"

namespace {
// Each test uses record classes of its own: channels are process-wide.
struct Named {
    // Lets a record class be built from a label, so a log of labels shows which record arrived and
    // when.
    explicit Named(std::string n) : name(std::move(n)) {}
    const std::string name;
};
class A : public Event<A>, public Named {
    using Named::Named;
};
class B : public Event<B>, public Named {
    using Named::Named;
};
class C : public Event<C>, public Named {
    using Named::Named;
};
class D : public Event<D>, public Named {
    using Named::Named;
};

std::string NameOf(const AbstractEvent& e) {
    // AbstractEvent and Named are unrelated bases of the same record, so this is a cast across the
    // hierarchy. It works at run time on the record's real class and gives null, and so a question
    // mark, for records without a name.
    if (auto* n = dynamic_cast<const Named*>(&e)) return n->name;
    return "?";
}

// Records every delivery it sees, in order.
struct Recorder {
    std::vector<std::string> log;
    void OnA(const A& e) { log.push_back(e.name); }
    void OnB(const B& e) { log.push_back(e.name); }
    void OnC(const C& e) { log.push_back(e.name); }
    void OnD(const D& e) { log.push_back(e.name); }
    void OnProcessed(const EventProcessed& e) { log.push_back("EP(" + NameOf(*e.InnerEvent) + ")"); }
};
}  // namespace

TEST(EventBusTest, NestedRaisesFollowQueueOrderWithProcessedAfterEach) {
    struct Order1 : Event<Order1>, Named {
        using Named::Named;
    };
    struct Order2 : Event<Order2>, Named {
        using Named::Named;
    };
    struct Order3 : Event<Order3>, Named {
        using Named::Named;
    };
    struct Order4 : Event<Order4>, Named {
        using Named::Named;
    };
    std::vector<std::string> log;
    EventSubscriptions subs;
    struct Handlers {
        std::vector<std::string>* log;
        void A1(const Order1& e) {
            log->push_back(e.name);
            Order2("B").Invoke();
        }
        void A2(const Order1&) { Order3("C").Invoke(); }
        void OnB(const Order2& e) {
            log->push_back(e.name);
            Order4("D").Invoke();
        }
        void OnC(const Order3& e) { log->push_back(e.name); }
        void OnD(const Order4& e) { log->push_back(e.name); }
        void OnProcessed(const EventProcessed& e) { log->push_back("EP(" + NameOf(*e.InnerEvent) + ")"); }
    } h{&log};
    // A1 is subscribed before A2, so B enters the queue ahead of C; swapping these two lines would
    // change the expected log.
    subs.Subscribe<Order1>(&h, &Handlers::A1);
    subs.Subscribe<Order1>(&h, &Handlers::A2);
    subs.Subscribe<Order2>(&h, &Handlers::OnB);
    subs.Subscribe<Order3>(&h, &Handlers::OnC);
    subs.Subscribe<Order4>(&h, &Handlers::OnD);
    subs.Subscribe<EventProcessed>(&h, &Handlers::OnProcessed);

    Order1("A").Invoke();
    // Delivering A queues B and C. B is delivered next and queues D behind C, and its
    // EventProcessed comes at once instead of joining the back of the queue. C and D follow in the
    // same way. EP(A) comes last because the outermost record counts as processed after everything
    // it led to.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "EP(B)", "C", "EP(C)", "D", "EP(D)", "EP(A)"}));
    EXPECT_EQ(EventQueue::Pending(), 0u);
}

// Last moves when a delivery starts, not when a record is raised. While 1 is being handled,
// raising 2 leaves Last at 1; it becomes 2 when that record's turn comes, before its handler runs.
TEST(EventBusTest, LastIsTheRecordBeingDeliveredAndLagsForQueuedOnes) {
    struct Score : Event<Score> {
        explicit Score(int v) : value(v) {}
        const int value;
    };
    EXPECT_EQ(Score::Last(), nullptr);
    std::vector<std::string> seen;
    struct H {
        std::vector<std::string>* seen;
        void OnScore(const Score& e) {
            auto last = Score::Last();
            seen->push_back(std::to_string(e.value) + (last.get() == &e ? " is last" : " not last"));
            if (e.value == 1) {
                Score(2).Invoke();  // same channel: queued, no recursion
                seen->push_back("after raise, last=" + std::to_string(Score::Last()->value));
            }
        }
    } h{&seen};
    EventSubscriptions subs;
    subs.Subscribe<Score>(&h, &H::OnScore);
    Score(1).Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"1 is last", "after raise, last=1", "2 is last"}));
    EXPECT_EQ(Score::Last()->value, 2);
}

TEST(EventBusTest, RecordsAreSharedNotCopied) {
    struct Shared : Event<Shared> {};
    const Shared* delivered = nullptr;
    // A lambda cannot be compared, so Bind takes an address to identify the handler; any address
    // that is unique among the channel's handlers will do.
    auto token = EventHandler<Shared>::Bind(&delivered, [&](const Shared& e) { delivered = &e; });
    Shared::AddListener(token);
    auto record = std::make_shared<const Shared>();
    record->Invoke();
    EXPECT_EQ(delivered, record.get());
    EXPECT_EQ(Shared::Last(), record);
    // No shared pointer owns a record on the stack, so handlers and Last must get a different
    // object that can outlive this one. That is why the addresses differ here, while the shared
    // record above was delivered as itself.
    Shared stackRecord;
    stackRecord.Invoke();
    EXPECT_EQ(delivered, Shared::Last().get());
    EXPECT_NE(delivered, &stackRecord);
    // The lambda captures locals by reference and the channel outlives them, so a later raise
    // would write to a dead variable if the handler stayed.
    Shared::RemoveListener(token);
}

TEST(EventBusTest, DuplicatesAreCalledTwiceAndRemovalTakesTheLastOccurrence) {
    Recorder r1, r2;
    A::AddListener(&r1, &Recorder::OnA);
    A::AddListener(&r2, &Recorder::OnA);
    A::AddListener(&r1, &Recorder::OnA);
    std::vector<std::string> order;
    // Markers write into one shared log, so the call order shows which occurrence was removed.
    struct Marker {
        std::vector<std::string>* order;
        std::string name;
        void OnA(const A&) { order->push_back(name); }
    } m1{&order, "m1"}, m2{&order, "m2"};
    A::AddListener(&m1, &Marker::OnA);
    A::AddListener(&m2, &Marker::OnA);
    A::AddListener(&m1, &Marker::OnA);

    // Subscribing the same handler twice is allowed and means two calls, each at its own place in
    // the order: m1, m2, m1.
    A("x").Invoke();
    EXPECT_EQ(r1.log.size(), 2u);
    EXPECT_EQ(r2.log.size(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"m1", "m2", "m1"}));

    A::RemoveListener(&m1, &Marker::OnA);  // the last m1: m2 stays last
    order.clear();
    A("y").Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"m1", "m2"}));

    A::RemoveListener(&r1, &Recorder::OnA);
    A("z").Invoke();
    EXPECT_EQ(r1.log.size(), 5u);  // 2 + 2, then once: still subscribed once
    A::RemoveListener(&r1, &Recorder::OnA);
    // Removing a handler that is not in the list must be harmless, so callers need not track
    // whether they are still subscribed.
    A::RemoveListener(&r1, &Recorder::OnA);  // none left: no change
    A::RemoveListener(&r2, &Recorder::OnA);
    A::RemoveListener(&m1, &Marker::OnA);
    A::RemoveListener(&m2, &Marker::OnA);
    EXPECT_EQ(A::ListenerCount(), 1u);  // only SetLast
}

// Equality decides which entry RemoveListener takes out, so both parts count: the same method on
// another target differs, and so does another method on the same target.
TEST(EventBusTest, HandlersCompareByTargetAndMethod) {
    Recorder r1, r2;
    using H = EventHandler<B>;
    EXPECT_TRUE(H(&r1, &Recorder::OnB) == H(&r1, &Recorder::OnB));
    EXPECT_FALSE(H(&r1, &Recorder::OnB) == H(&r2, &Recorder::OnB));
    struct Other {
        void OnB(const B&) {}
        void OnB2(const B&) {}
    } o;
    EXPECT_FALSE(H(&o, &Other::OnB) == H(&o, &Other::OnB2));
    int token = 0;
    // Two separate lambdas bound to the same address are equal, whatever their bodies do. Handlers
    // that share a channel therefore need addresses of their own, or removing one may take out the
    // other.
    EXPECT_TRUE(H::Bind(&token, [](const B&) {}) == H::Bind(&token, [](const B&) {}));
    EXPECT_FALSE(H::Bind(&token, [](const B&) {}) == H::Bind(&r1, [](const B&) {}));
    EXPECT_TRUE(H(&B::SetLast) == H(&B::SetLast));
}

// A delivery works through the list as it stood when it began. In the first tick, removed is still
// called although remover has just taken it out, and added is not called yet; the second tick
// gives adder, remover, added.
TEST(EventBusTest, ListChangesDuringADeliveryApplyFromTheNextDelivery) {
    struct Tick : Event<Tick> {};
    std::vector<std::string> log;
    struct H {
        std::vector<std::string>* log;
        std::string name;
        H* other = nullptr;
        bool addOther = false, removeOther = false;
        void OnTick(const Tick&) {
            log->push_back(name);
            // The flag is cleared in the same statement so the change is made once; otherwise the
            // second tick would add another entry for the same handler.
            if (addOther) Tick::AddListener(other, &H::OnTick), addOther = false;
            if (removeOther) Tick::RemoveListener(other, &H::OnTick), removeOther = false;
        }
    };
    H adder{&log, "adder"}, added{&log, "added"}, remover{&log, "remover"}, removed{&log, "removed"};
    adder.other = &added;
    adder.addOther = true;
    remover.other = &removed;
    remover.removeOther = true;
    Tick::AddListener(&adder, &H::OnTick);
    Tick::AddListener(&remover, &H::OnTick);
    Tick::AddListener(&removed, &H::OnTick);
    Tick().Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "remover", "removed"}));
    log.clear();
    Tick().Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "remover", "added"}));
    Tick::RemoveListener(&adder, &H::OnTick);
    Tick::RemoveListener(&remover, &H::OnTick);
    Tick::RemoveListener(&added, &H::OnTick);
}

// The listener list is read when a queued record's turn comes, not when it is raised. The handler
// is added after the raise but still before the delivery, so it is called once.
TEST(EventBusTest, HandlerSubscribedBeforeAQueuedDeliveryReceivesIt) {
    struct First : Event<First> {};
    struct Later : Event<Later> {};
    int laterCalls = 0;
    int token = 0;
    auto late = EventHandler<Later>::Bind(&token, [&](const Later&) { ++laterCalls; });
    auto first = EventHandler<First>::Bind(&token, [&](const First&) {
        Later().Invoke();          // queued
        Later::AddListener(late);  // subscribed before it is delivered
    });
    First::AddListener(first);
    First().Invoke();
    EXPECT_EQ(laterCalls, 1);
    First::RemoveListener(first);
    Later::RemoveListener(late);
}

// EventProcessed is raised even for a record nobody listens to, but not for EventProcessed itself,
// since each one would then lead to another without end.
TEST(EventBusTest, ProcessedOncePerRecordNeverForItself) {
    struct Quiet : Event<Quiet> {};
    int processedQuiet = 0, processedProcessed = 0;
    int token = 0;
    auto h = EventHandler<EventProcessed>::Bind(&token, [&](const EventProcessed& e) {
        if (dynamic_cast<const Quiet*>(e.InnerEvent.get())) ++processedQuiet;
        if (dynamic_cast<const EventProcessed*>(e.InnerEvent.get())) ++processedProcessed;
    });
    EventProcessed::AddListener(h);
    Quiet().Invoke();
    Quiet().Invoke();
    EXPECT_EQ(processedQuiet, 2);
    EXPECT_EQ(processedProcessed, 0);
    EXPECT_NE(Quiet::Last(), nullptr);  // no subscribers: still recorded
    EXPECT_NE(dynamic_cast<const Quiet*>(EventProcessed::Last()->InnerEvent.get()), nullptr);
    EventProcessed::RemoveListener(h);
}

// The failing handler queues After and then throws. The rest of Boom's listeners are skipped, but
// the queue still runs, so After is delivered. The error is logged, and the exception reaches the
// caller of the outer Invoke with nothing left pending.
TEST(EventBusTest, FailingHandlerAbortsItsDeliveryButNeverBlocksTheQueue) {
    struct Boom : Event<Boom> {};
    struct After : Event<After> {};
    std::vector<std::string> log;
    int token = 0;
    auto fail = EventHandler<Boom>::Bind(&token, [&](const Boom&) {
        After().Invoke();  // queued before the failure
        throw std::runtime_error("broken handler");
    });
    // Bound to the log's address and not to the token: with the same address it would equal the
    // failing handler, and removing that one below would take this entry instead.
    auto skipped = EventHandler<Boom>::Bind(&log, [&](const Boom&) { log.push_back("skipped"); });
    auto after = EventHandler<After>::Bind(&token, [&](const After&) { log.push_back("after"); });
    Boom::AddListener(fail);
    Boom::AddListener(skipped);
    After::AddListener(after);
    engine::LogCapture capture;
    EXPECT_THROW(Boom().Invoke(), std::runtime_error);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "broken handler"));
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_EQ(EventQueue::Pending(), 0u);
    Boom::RemoveListener(fail);
    log.clear();
    // With the failing handler gone, the same channel works again, so the earlier exception left
    // no state that blocks later raises.
    Boom().Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"skipped"}));
    Boom::RemoveListener(skipped);
    After::RemoveListener(after);
}

TEST(EventBusTest, DestroyedObjectTargetIsNotCalled) {
    struct Ping : Event<Ping> {};
    struct Target : engine::Object {
        int calls = 0;
        void OnPing(const Ping&) { ++calls; }
        void Kill() { MarkDestroyed(); }
    };
    // The liveness mark stands in for a component the scene has destroyed.
    struct Killable : Target {
        using Target::Kill;
    };
    // Kill only marks the target as destroyed; the memory stays owned here, so its counter can be
    // read after the second raise.
    auto target = std::make_unique<Killable>();
    // The cast makes the target's type match the class that declares OnPing, and the removal below
    // uses the same form to name the same handler.
    Ping::AddListener(static_cast<Target*>(target.get()), &Target::OnPing);
    Ping().Invoke();
    target->Kill();
    Ping().Invoke();
    EXPECT_EQ(target->calls, 1);
    Ping::RemoveListener(static_cast<Target*>(target.get()), &Target::OnPing);
    EXPECT_EQ(Ping::ListenerCount(), 1u);
}

// The helper holds one entry for each subscription, duplicates included. Two entries give 2 calls,
// one Unsubscribe leaves a single entry and 3 calls, and leaving the scope removes that one, so
// the last raise reaches the other listener alone.
TEST(EventSubscriptionsTest, RemovesWhatIsLeftOnceEach) {
    struct Note : Event<Note> {};
    struct H {
        int calls = 0;
        void OnNote(const Note&) { ++calls; }
    } h, other;
    Note::AddListener(&other, &H::OnNote);  // not the helper's: must survive
    {
        EventSubscriptions subs;
        subs.Subscribe<Note>(&h, &H::OnNote);
        subs.Subscribe<Note>(&h, &H::OnNote);
        Note().Invoke();
        EXPECT_EQ(h.calls, 2);
        subs.Unsubscribe<Note>(&h, &H::OnNote);
        EXPECT_EQ(subs.Count(), 1u);
        Note().Invoke();
        EXPECT_EQ(h.calls, 3);
    }
    Note().Invoke();
    EXPECT_EQ(h.calls, 3);
    EXPECT_EQ(other.calls, 3);
    // The two left are the channel's own SetLast and the listener added without the helper.
    EXPECT_EQ(Note::ListenerCount(), 2u);
    Note::RemoveListener(&other, &H::OnNote);
}
