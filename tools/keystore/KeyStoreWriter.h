#pragma once
#include <string>
#include <vector>

/// Turns plain key values into the scrambled KeyManager asset.
///
/// Input: one `name=value` per line; `#` starts a comment line; blank lines are ignored. Names are
/// the asset's fields: universal keys by name (`appLovinSDK=...`), per-platform keys with `.android`
/// or `.ios` (`flurry.android=...`). Fields not given stay empty (service not configured).
class KeyStoreWriter {
public:
    /// The asset's JSON text. Problems (unknown names, malformed lines, a name given twice) are added
    /// to `problems` by line number and name only; values never appear in them.
    static std::string Write(const std::string& input, std::vector<std::string>& problems);
};
