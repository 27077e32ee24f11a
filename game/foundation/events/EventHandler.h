#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Object.h"

/// One subscriber of a channel: a method bound to a target object, a free (static) function, or
/// a callable bound to an explicit token. Two handlers are equal when target and method are the
/// same, so a component can subscribe and unsubscribe with freshly built handlers. A method of an
/// engine object whose object has been destroyed is no longer called (its memory may be gone).
template <class T>
class EventHandler {
public:
    using Function = void (*)(const T&);

    /// A free or static function; no target.
    EventHandler(Function function) : thunk_(&CallFunction) { Store(function); }

    /// A method of `target`.
    template <class C>
    EventHandler(C* target, void (C::*method)(const T&)) : target_(target), thunk_(&CallMethod<C>) {
        Store(method);
        Track(target);
    }
    template <class C>
    EventHandler(const C* target, void (C::*method)(const T&) const)
        : target_(target), thunk_(&CallConstMethod<C>) {
        Store(method);
        Track(target);
    }

    /// Any callable, equal to every other handler bound to the same token (lambdas have no identity).
    static EventHandler Bind(const void* token, std::function<void(const T&)> callable) {
        EventHandler h;
        h.target_ = token;
        h.callable_ = std::make_shared<const std::function<void(const T&)>>(std::move(callable));
        h.thunk_ = &CallCallable;
        return h;
    }

    void operator()(const T& record) const {
        if (life_.token && !life_.token->alive) return;
        thunk_(*this, record);
    }

    bool operator==(const EventHandler& o) const {
        return target_ == o.target_ && methodType_ == o.methodType_ &&
               std::memcmp(method_, o.method_, sizeof method_) == 0;
    }

private:
    EventHandler() = default;

    // Big enough for a pointer to a member function of any class on the supported compilers.
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);

    // Shares the liveness flag of an engine object target.
    struct Life {
        engine::LifeToken* token = nullptr;
        Life() = default;
        Life(const Life& o) : token(o.token) {
            if (token) token->Acquire();
        }
        Life& operator=(const Life& o) {
            if (o.token) o.token->Acquire();
            if (token) token->Release();
            token = o.token;
            return *this;
        }
        ~Life() {
            if (token) token->Release();
        }
    };
    template <class C>
    void Track(const C* target) {
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            if (!target) return;
            life_.token = static_cast<const engine::Object*>(target)->Token();
            life_.token->Acquire();
        }
    }

    template <class M>
    void Store(M method) {
        static_assert(sizeof(M) <= kMethodBytes, "method pointer too large");
        std::memcpy(method_, &method, sizeof(M));
        methodType_ = &typeid(M);
    }
    template <class M>
    M Load() const {
        M method;
        std::memcpy(&method, method_, sizeof(M));
        return method;
    }

    static void CallFunction(const EventHandler& h, const T& e) { h.template Load<Function>()(e); }
    template <class C>
    static void CallMethod(const EventHandler& h, const T& e) {
        auto method = h.template Load<void (C::*)(const T&)>();
        (static_cast<C*>(const_cast<void*>(h.target_))->*method)(e);
    }
    template <class C>
    static void CallConstMethod(const EventHandler& h, const T& e) {
        auto method = h.template Load<void (C::*)(const T&) const>();
        (static_cast<const C*>(h.target_)->*method)(e);
    }
    static void CallCallable(const EventHandler& h, const T& e) { (*h.callable_)(e); }

    const void* target_ = nullptr;
    alignas(void*) unsigned char method_[kMethodBytes] = {};
    const std::type_info* methodType_ = nullptr;
    void (*thunk_)(const EventHandler&, const T&) = nullptr;
    std::shared_ptr<const std::function<void(const T&)>> callable_;
    Life life_;
};
