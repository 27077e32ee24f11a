#pragma once

/// Registers the screen-hit and splat components and the splat asset by name for content.
void RegisterScreenTypes();
