#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Everything the engine and the game keep for a running application: time, input, screen, platform
/// information, the random generator, the servers, the caches and the event bus. Each piece is a slot
/// made on first use (`Get<State>()`) and destroyed with the context, newest first. The Application
/// holds one, so a fresh application starts from fresh state; the static facades (Time, Input, Screen,
/// the event channels ...) read the current context.
///
/// The current context is the newest live one (or the one an application made current for its frame).
/// Code that runs while no context lives uses a process-wide one that is never destroyed.
class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    static EngineContext& Current() { return current_ ? *current_ : Process(); }

    /// The slot of type T, made (default-constructed) on first use. A state read on every call of a
    /// hot facade (time, input, screen) declares `static constexpr size_t kFixedSlot` below
    /// kFixedSlots, which spares the look-up of its id and the bounds check.
    template <class T>
    T& Get() {
        if constexpr (requires { T::kFixedSlot; }) {
            static_assert(T::kFixedSlot < kFixedSlots);
            if (void* object = slots_[T::kFixedSlot].object) return *static_cast<T*>(object);
            return Make<T>(T::kFixedSlot);
        } else {
            const size_t id = SlotId<T>();
            if (id < slots_.size() && slots_[id].object) return *static_cast<T*>(slots_[id].object);
            return Make<T>(id);
        }
    }
    /// The slot of type T if it was made (and is not yet destroyed), else nullptr.
    template <class T>
    T* Find() {
        size_t id;
        if constexpr (requires { T::kFixedSlot; })
            id = T::kFixedSlot;
        else
            id = SlotId<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id].object) : nullptr;
    }

    /// Ids below this are reserved for states that name their slot (kFixedSlot).
    static constexpr size_t kFixedSlots = 4;

    /// Makes a context current until the end of the scope (an application running its frame).
    class Scope {
    public:
        explicit Scope(EngineContext& context) : outer_(current_) { current_ = &context; }
        ~Scope() { current_ = outer_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EngineContext* outer_;
    };

private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };

    template <class T>
    static size_t SlotId() {
        static const size_t id = NextSlotId();
        return id;
    }
    template <class T>
    T& Make(size_t id) {
        // The state's constructor may itself ask for other slots; it is stored once made.
        auto object = std::make_unique<T>();
        T* raw = object.release();
        Store(id, raw, [](void* p) { delete static_cast<T*>(p); });
        return *raw;
    }
    void Store(size_t id, void* object, void (*destroy)(void*));
    static size_t NextSlotId();
    static EngineContext& Process();

    static inline EngineContext* current_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<size_t> order_;  // slot ids in the order made
};

}  // namespace engine
