#pragma once
#include <string>

/// The game's one-to-one wrapper over the preference store. Deleting raises PrefsChanged.
class Prefs {
public:
    /// Hands the store to its writer thread (returns at once; pause, focus loss and exit wait for it).
    static void Save();
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    /// True exactly when the stored int is 1; the default reads as 1 or 0.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static bool HasKey(const std::string& key);
    /// Whether the entry under the key is a text / an int (false when absent).
    static bool HoldsString(const std::string& key);
    static bool HoldsInt(const std::string& key);
    /// Removes the entry, then raises PrefsChanged.
    static void Delete(const std::string& key);
    /// Removes every entry (also those written by others), then raises PrefsChanged.
    static void DeleteAll();
};
