#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Shared liveness flag of one object; kept alive by every Ref that points at the object.
struct LifeToken {
    uint32_t refs = 1;
    bool alive = true;

    void Acquire() { ++refs; }
    void Release() {
        if (--refs == 0) Free(this);
    }
    /// Out of line, so that code inlining many Ref copies does not see a delete among its uses.
    static void Free(LifeToken* token);
};

/// Base of everything with identity: scene objects, components and assets.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the whole run; never reused.
    uint64_t InstanceId() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// False once the object is destroyed (even before its memory goes).
    bool IsAlive() const { return token_->alive; }
    LifeToken* Token() const { return token_; }
    /// The rules of docs/content.md this object's data breaks that no single field shows (an empty
    /// list, weights adding up to 0, a minimum above its maximum), one message each. The content
    /// loader logs them as warnings; the content checker reports them as problems.
    virtual void BrokenDataRules(std::vector<std::string>&) const {}

protected:
    friend class Scene;
    /// Every Ref to this object tests false from now on.
    void MarkDestroyed() { token_->alive = false; }

private:
    uint64_t id_;
    std::string name_;
    LifeToken* token_;
};

}  // namespace engine
