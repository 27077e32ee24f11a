#pragma once
#include "engine/ui/TextMesh.h"
#include "game/ui/screens/LevelNumberLabel.h"

/// The level number on a text in the 3D scene.
class LevelIndexDisplaySceneObject : public LevelNumberLabel<engine::TextMesh> {};
