#include "Common.glsl"

// Draws the mesh unwrapped: each vertex goes where its texture coordinate is in the paint target, and
// carries its world position so the brush can be measured in world units.
in vec3 a_Position;
in vec2 a_UV;

out vec2 v_UV;
out vec3 v_World;

void main() {
    v_UV = a_UV;
    v_World = (_ObjectToWorld * vec4(a_Position, 1.0)).xyz;
    gl_Position = vec4(a_UV * 2.0 - 1.0, 0.0, 1.0);
}
