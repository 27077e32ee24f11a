#pragma once
#include <memory>

#include "game/foundation/save/SavableElement.h"

/// Base of every persisted value. Savables are compared by identity and shared: a set owns them,
/// components and SavableChanged records may hold them too.
class Savable : public std::enable_shared_from_this<Savable> {
public:
    virtual ~Savable() = default;
    Savable(const Savable&) = delete;
    Savable& operator=(const Savable&) = delete;

protected:
    Savable() = default;
    /// Raises SavableChanged(this). The savable must be shared-owned (sets create them so).
    void RaiseChanged();

private:
    friend class SavableSetSerializer;
    /// Fills the persisted member ("Value" or "Dictionary").
    virtual void WriteMembers(SavableElement& element) const = 0;
    /// Takes the stored members without raising anything; throws SavableDocumentError on a wrong kind.
    virtual void ReadMembers(const SavableElement& element) = 0;
};
