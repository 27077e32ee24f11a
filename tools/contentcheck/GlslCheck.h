#pragma once
#include <string>
#include <vector>

#include "engine/content/ContentProblems.h"

/// Compiles every pass of every shader of the content, in every keyword combination, for desktop GLSL
/// and GLSL ES, with glslangValidator (what the game's GL driver would refuse at draw time shows here
/// before play). Problems read "pass N does not compile (...): <compiler output>", as the game says it.
class GlslCheck {
public:
    /// False when glslangValidator cannot be run (nothing is checked then).
    static bool Available();
    /// Checks the shader of each `.shader` content path.
    static void Check(const std::vector<std::string>& contentPaths,
                      std::vector<engine::ContentProblem>& problems);
};
