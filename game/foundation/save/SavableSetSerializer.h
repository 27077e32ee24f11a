#pragma once
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/save/Savable.h"

/// Reads and writes one set's JSON document under its preference-store key.
///
/// The document is an array with one object per savable: first "$type" ("CurrencySavable, SplatDuel"),
/// then "Value" (a JSON integer, boolean or string) or "Dictionary" (an object, keys stored unchanged),
/// indented by two blanks with a blank after each colon.
class SavableSetSerializer {
public:
    /// A type tag names no known savable class; the loader skips that element.
    class MissingTypeException : public std::exception {
    public:
        const char* what() const noexcept override { return "unknown savable type"; }
    };

    explicit SavableSetSerializer(std::string key);

    /// Writes the document of `savables` under the key and flushes the store.
    void Serialize(const std::vector<std::shared_ptr<Savable>>& savables) const;
    /// The savables stored under the key, in document order; empty when nothing is stored. A document
    /// that cannot be read, or an entry of another kind under the key, is kept under "<key>.corrupt" (with
    /// a warning) and reads as empty.
    std::vector<std::shared_ptr<Savable>> Deserialize() const;

    /// The savables of a document's text; throws SavableDocumentError when it cannot be read.
    static std::vector<std::shared_ptr<Savable>> FromDocument(const std::string& text);
    /// The document text of `savables` (what Serialize stores).
    static std::string ToDocument(const std::vector<std::shared_ptr<Savable>>& savables);
    const std::string& Key() const { return key; }

private:
    std::string key;
};
