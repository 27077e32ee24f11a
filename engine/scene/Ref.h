#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

/// A weak handle to an Object. It tests false once the target is destroyed, so a destroyed object
/// counts as none everywhere. Copying is cheap (one counter); it never keeps the target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) {
        if (token_) token_->Acquire();
    }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), token_(o.token_) {
        o.ptr_ = nullptr;
        o.token_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(static_cast<T*>(o.Get()));
    }
    ~Ref() {
        if (token_) token_->Release();
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            if (o.token_) o.token_->Acquire();
            if (token_) token_->Release();
            ptr_ = o.ptr_;
            token_ = o.token_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            if (token_) token_->Release();
            ptr_ = o.ptr_;
            token_ = o.token_;
            o.ptr_ = nullptr;
            o.token_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    /// The target, or nullptr once destroyed.
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset(T* target) {
        LifeToken* t = target ? static_cast<const Object*>(target)->Token() : nullptr;
        if (t) t->Acquire();
        if (token_) token_->Release();
        ptr_ = target;
        token_ = t;
    }

    /// Same target (two destroyed or empty refs are equal).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    /// A ref to the same target as another class, empty when the target is not one.
    template <class U>
    static Ref<T> Cast(const Ref<U>& o) {
        return Ref<T>(dynamic_cast<T*>(o.Get()));
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    LifeToken* token_ = nullptr;
};

}  // namespace engine
