/*
 * Enters the test classes in the type registry under the names that content files give as "class".
 */
#include "tests/engine/content/ContentTestTypes.h"

#include "engine/content/EngineTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace contenttest {

void RegisterTestTypes() {
    engine::RegisterEngineTypes();
    using engine::TypeRegistry;
    TypeRegistry::Register<NumberVariable>("NumberVariable");
    // The base class is given as well, so the registry can relate the two.
    TypeRegistry::Register<LimitedNumberVariable, NumberVariable>("LimitedNumberVariable");
    TypeRegistry::Register<Settings>("Settings");
    TypeRegistry::Register<Chapters>("Chapters");
    TypeRegistry::Register<Everything>("Everything");
    TypeRegistry::Register<Journal>("Journal");
    TypeRegistry::Register<Checked>("Checked");
}

}  // namespace contenttest
