/*
 * Registers the manager that draws strokes, the surface that keeps them and the two components
 * that ask for them, one on collision, the other at the pointer.
 */
#include "game/gameplay/paint/PaintTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/paint/CollisionPainter.h"
#include "game/gameplay/paint/MousePainter.h"
#include "game/gameplay/paint/PaintManager.h"
#include "game/gameplay/paint/Paintable.h"

void RegisterPaintTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<PaintManager>("PaintManager");
    TypeRegistry::Register<Paintable>("Paintable");
    TypeRegistry::Register<CollisionPainter>("CollisionPainter");
    TypeRegistry::Register<MousePainter>("MousePainter");
}
