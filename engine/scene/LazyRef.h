#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

/// An asset reference read when first used. Data names it by content path, as it names a Ref; reading
/// the data checks that the path names an asset of the right class, but the asset (and all it refers
/// to) is loaded only when something first asks for it. For content a run may never reach, such as
/// the levels after the current one. A target that then fails to load counts as none (the loader logs
/// why).
template <class T>
class LazyRef {
public:
    LazyRef() = default;
    LazyRef(T* target) { Set(target); }

    /// The target, loaded on the first call; nullptr when none or when it could not be loaded.
    T* Get() const {
        if (load_) {
            std::function<Object*()> load = std::move(load_);
            load_ = nullptr;
            loaded_ = dynamic_cast<T*>(load());
        }
        return loaded_.Get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The content path the data gave, without loading it.
    const std::string& Path() const { return path_; }
    /// True while the target waits for its first use.
    bool Deferred() const { return static_cast<bool>(load_); }

    void Set(T* target) {
        loaded_ = target;
        path_ = target ? target->ContentPath() : std::string();
        load_ = nullptr;
    }
    /// Points at the asset at `contentPath`, which `load` reads on first use.
    void Defer(std::string contentPath, std::function<Object*()> load) {
        path_ = std::move(contentPath);
        load_ = std::move(load);
        loaded_ = nullptr;
    }

private:
    std::string path_;
    mutable std::function<Object*()> load_;
    mutable Ref<T> loaded_;
};

}  // namespace engine
