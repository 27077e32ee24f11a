#pragma once
#include <string>

/// The text of a level number label: the localized `key` as a format with the saved level index +
/// `offset` + 1 (level index 0 shows as 1).
std::string LevelNumberText(const std::string& key, int offset);
