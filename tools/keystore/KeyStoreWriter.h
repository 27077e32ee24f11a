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
    /// The asset's JSON text. Problems (unknown names, malformed lines, a name given twice, an input
    /// without any key) are added to `problems` by line number and, for names of ours only, by name:
    /// no text of the input that is not one of our names ever appears in them.
    static std::string Write(const std::string& input, std::vector<std::string>& problems);
    /// Writes the asset to `path` readable by its owner only (0600), through a temporary file renamed
    /// over it. False with the cause when it could not; the old file is then left as it was.
    static bool Save(const std::string& path, const std::string& asset, std::string& problem);
};
