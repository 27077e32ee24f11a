#pragma once

/// Registers the feedback, music, ambience and event-sound classes with the type registry.
void RegisterFeedbackTypes();
