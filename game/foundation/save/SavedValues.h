#pragma once

/// Values read from the save are outside data (a damaged or edited file can hold anything its kind
/// allows): the checks their users apply.
class SavedValues {
public:
    /// a + b held at the ends of the int range instead of wrapping.
    static int SaturatingAdd(int a, int b);
    /// The saved level index; a negative one reads as 0, with a warning once per value.
    static int LevelIndex();
};
