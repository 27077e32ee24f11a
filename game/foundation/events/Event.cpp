#include "game/foundation/events/Event.h"

#include <cxxabi.h>

#include <cstdlib>

namespace detail {
std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Nested or namespaced names report their last part, as the class name.
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace detail
