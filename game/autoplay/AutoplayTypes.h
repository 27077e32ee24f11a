#pragma once

/// Registers the autoplay settings asset, so content can name it.
void RegisterAutoplayTypes();
