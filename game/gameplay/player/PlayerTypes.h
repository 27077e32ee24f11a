#pragma once

/// Registers the grab, aim and throw components and the throwable markers, so content can name them.
void RegisterPlayerTypes();
