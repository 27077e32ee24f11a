#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// One stored scalar: a JSON boolean, integer or string.
using SavableScalar = std::variant<bool, int, std::string>;

/// The members of one stored savable besides its type tag, as the document holds them.
struct SavableElement {
    std::optional<SavableScalar> value;                                            // "Value"
    std::optional<std::vector<std::pair<std::string, SavableScalar>>> dictionary;  // "Dictionary", in order
};

/// A stored member of the wrong kind (a text where a number belongs, ...).
class SavableDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
