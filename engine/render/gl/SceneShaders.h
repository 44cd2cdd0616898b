/*
 * GLSL text for lit drawing, depth-only drawing and soft dark blobs. The vertex bodies have no
 * version line and call InstanceModel(), so each compiles only with kInstanceInputs joined in
 * front; the fragment sources are complete as they stand.
 */
#pragma once
// GLSL sources of the 3D passes.

namespace engine::shaders {

// Must come first in the joined source, since it holds the version line. Locations 2 to 5 are the
// four columns of the model matrix.
inline constexpr const char* kInstanceInputs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
mat4 InstanceModel() { return mat4(iModel0, iModel1, iModel2, iModel3); }
)";

// Dividing the normal by the squared column lengths turns the matrix's scale into its inverse:
// with x scaled by 2, a normal of x = 1 becomes 1/4, then 1/2. This relies on the columns being
// perpendicular, so a sheared matrix would tilt normals wrongly.
inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vLight;
void main() {
  mat4 m = InstanceModel();
  vec4 world = m * vec4(aPosition, 1.0);
  // Inverse-transpose of a rotation and scale, without inverting.
  vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
  vNormal = mat3(m) * (aNormal / s2);
  vWorld = world.xyz;
  vColor = iColor;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Points outside the light's box count as lit. The depth bias grows from 0.0008 facing the sun to
// 0.0025 edge-on, against self-shadowing. Both maps are compared with the same p.z, so they must
// share one depth range; only x and y are remapped by uMovingRect. Squaring the fog share keeps
// near fog thin: halfway gives 0.25.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vLight;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uEye;
uniform float uFogStart;
uniform float uFogEnd;
uniform int uShadows;
uniform float uTexel;
uniform sampler2DShadow uShadowMap;
uniform int uMoving;
uniform vec4 uMovingRect;
uniform float uMovingTexel;
uniform sampler2DShadow uMovingMap;
out vec4 fragColor;
float Filtered(sampler2DShadow map, vec2 at, float texel, float depth) {
  float sum = 0.0;
  for (int x = -1; x <= 1; x += 2)
    for (int y = -1; y <= 1; y += 2)
      sum += texture(map, vec3(at + vec2(x, y) * texel * 0.75, depth));
  return sum * 0.25;
}
float Sunlit(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - dot(n, -uSunDir)), 0.0008);
  float lit = Filtered(uShadowMap, p.xy, uTexel, p.z - bias);
  // The moving casters' map covers only their part of the box.
  if (uMoving == 1) {
    vec2 q = (p.xy - uMovingRect.xy) / uMovingRect.zw;
    if (q.x > 0.0 && q.x < 1.0 && q.y > 0.0 && q.y < 1.0) lit = min(lit, Filtered(uMovingMap, q, uMovingTexel, p.z - bias));
  }
  return lit;
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float sun = max(dot(n, -uSunDir), 0.0);
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 c = vColor.rgb * (ambient + uSunColor * sun * Sunlit(n));
  float f = clamp((length(vWorld - uEye) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(c, uFogColor, f * f), vColor.a);
}
)";

// Here uViewProj is the matrix of whichever depth map is being drawn.
inline constexpr const char* kDepthVertex = R"(
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * InstanceModel() * vec4(aPosition, 1.0); }
)";

// Empty because the depth write needs no colour output.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kBlobVertex = R"(
uniform mat4 uViewProj;
out vec2 vLocal;
out float vAlpha;
void main() {
  vLocal = aPosition.xz;
  vAlpha = iColor.a;
  gl_Position = uViewProj * InstanceModel() * vec4(aPosition, 1.0);
}
)";

// The blob is full strength to r = 0.35 and gone at r = 1, which is 0.5 from the mesh's centre.
inline constexpr const char* kBlobFragment = R"(#version 330 core
in vec2 vLocal;
in float vAlpha;
out vec4 fragColor;
void main() {
  float r = length(vLocal) * 2.0;
  fragColor = vec4(0.0, 0.0, 0.0, vAlpha * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

}  // namespace engine::shaders
