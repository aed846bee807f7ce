#pragma once
// The road's mesh shader: one instanced draw per shape, the model matrix, colour and lit
// switch streamed per instance. Shared with the benchmarks' instanced baseline, so both
// shade with the same program.
namespace render {

// Flat shading computed once per vertex (each face's vertices share its normal), so the
// fragment stage is a plain copy. The normal matrix of a model matrix M = R·S without shear
// is M·S⁻²: each column divided by its squared length.
// Distance fog, also per vertex: vFog, the share of the fog colour, is
// clamp((distance to the eye − start) · scale, 0, 1). With the fog uniforms left at zero (as
// a program that never sets them has them) there is none; kFlatFragment ignores it.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aLit;
uniform mat4 uViewProj;
uniform vec3 uSun;      // unit vector towards the sun, world axes
uniform vec2 uLight;    // ambient, sun strengths
uniform vec3 uEye;      // the camera's position, world units
uniform vec2 uFog;      // fog start (world units from the eye) and 1 / its depth (per world unit)
flat out vec4 vColor;
// Interpolated with perspective: a fade linear on screen went wrong (black) on faces that
// reach behind the camera, such as the verge beside the road camera.
out float vFog;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
  vec3 inv = 1.0 / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-12));
  vec3 n = normalize(mat3(c0, c1, c2) * (aNormal * inv));
  float shade = uLight.x + uLight.y * max(dot(n, uSun), 0.0);
  vColor = vec4(aColor.rgb * mix(1.0, shade, aLit), 1.0);
  vec4 world = model * vec4(aPosition, 1.0);
  vFog = clamp((distance(world.xyz, uEye) - uFog.x) * uFog.y, 0.0, 1.0);
  gl_Position = uViewProj * world;
}
)";
inline constexpr const char* kFlatFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
// The road's: the flat colour faded into the fog colour.
inline constexpr const char* kFoggedFragment = R"(
flat in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() { fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a); }
)";

}  // namespace render
