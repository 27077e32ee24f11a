#pragma once

/// The interface's click sound and haptic: the feedback table's `UiButtonClicked` entry, played through
/// the scene's feedback manager. Without a manager the click passes silently.
class ClickFeedback {
public:
    static void Play();
};
