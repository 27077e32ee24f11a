#pragma once

/// Registers the enemy's components and its faces by name for content.
void RegisterEnemyTypes();
