#pragma once

/// Registers the template test panel by name for content.
void RegisterTestLevelTypes();
