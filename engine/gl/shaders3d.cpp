/*
 * Holds the GLSL for the 3D scene, the sky behind it and a blur. The two scene vertex shaders
 * differ only in where their data comes from and write the same outputs, so one fragment shader
 * serves both; a change to the transform in one belongs in the other too. The scene fragment
 * shader uses MODE without defining it, so a definition must be put in front of it before
 * compiling.
 */
#include "engine/gl/shaders3d.h"

namespace engine::gl {

// A scale of 2 along x makes squared.x 4, so a normal of (1, 0, 0) becomes 1 / 4 * 2 = 0.5, the
// inverse scale. The lower bound avoids dividing by zero on a flattened axis. The result is not
// unit length; the fragment shader normalizes it.
const char* const SceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vObject;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of rotation x scale, without inverting: divide by the squared scales.
    vec3 squared = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(squared, vec3(1e-12)));
    vWorld = world.xyz;
    vObject = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// A corner takes two texels (position with u, normal with v), an instance five (four matrix
// columns, then colour). With 3 corners per mesh and a first instance of 10, vertex 7 is corner 1
// of instance 12, whose texels are 60 to 64. In an indexed draw gl_VertexID is the index value, so
// each further copy's indices must be raised by uVertsPerMesh.
const char* const ScenePullingVertexShader = R"(
uniform samplerBuffer uMeshData;
uniform samplerBuffer uInstanceData;
uniform int uVertsPerMesh;
uniform int uFirstInstance;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vObject;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    int corner = gl_VertexID % uVertsPerMesh;
    int instance = (uFirstInstance + gl_VertexID / uVertsPerMesh) * 5;
    vec4 a = texelFetch(uMeshData, corner * 2);
    vec4 b = texelFetch(uMeshData, corner * 2 + 1);
    vec4 c0 = texelFetch(uInstanceData, instance);
    vec4 c1 = texelFetch(uInstanceData, instance + 1);
    vec4 c2 = texelFetch(uInstanceData, instance + 2);
    vec4 c3 = texelFetch(uInstanceData, instance + 3);
    mat4 model = mat4(c0, c1, c2, c3);
    vec4 world = model * vec4(a.xyz, 1.0);
    vec3 squared = vec3(dot(c0.xyz, c0.xyz), dot(c1.xyz, c1.xyz), dot(c2.xyz, c2.xyz));
    vNormal = mat3(model) * (b.xyz / max(squared, vec3(1e-12)));
    vWorld = world.xyz;
    vObject = a.xyz;
    vUv = vec2(a.w, b.w);
    vColor = texelFetch(uInstanceData, instance + 4);
    gl_Position = uViewProjection * world;
}
)";

// Mode 1 replaces the lit colour with a rim that whitens and grows more opaque at grazing angles,
// mode 2 cuts along a plane in object space, so the cut moves with the object, and mode 3 skips
// both light and fog. uLightDir points the way the light travels: a face square to it gets 0.7 of
// the light colour, a side-on one 0.5 * 0.5 * 0.7 = 0.175. With a fog range of 10 to 30, a point
// 25 away keeps (30 - 25) / 20 = 0.25 of its colour.
const char* const SceneFragmentShader = R"(
in vec3 vWorld;
in vec3 vObject;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform int uTextured;
uniform int uFlat;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uCut;
uniform vec3 uCutDir;
out vec4 fragColor;
void main() {
#if MODE == 2
    if (dot(vObject, uCutDir) > uCut) discard;
#endif
    vec4 albedo = uTextured == 1 ? vColor * texture(uMainTex, vUv) : vColor;
    vec3 n;
    if (uFlat == 1) {
        // The triangle's own plane, turned to the viewer (the front faces are the ones seen).
        n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    } else {
        n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
    }
    vec3 color = albedo.rgb;
    float alpha = albedo.a;
    if (MODE != 3) {
        // Soft light: wrapped diffuse, and ambient a little brighter on faces turned to the sky.
        float wrapped = clamp(dot(n, -uLightDir) * 0.5 + 0.5, 0.0, 1.0);
        vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * (wrapped * wrapped) * 0.7;
        color = albedo.rgb * light;
    }
    if (MODE == 1) {
        vec3 toEye = normalize(uCameraPos - vWorld);
        float rim = pow(1.0 - abs(dot(n, toEye)), 2.0);
        color = mix(albedo.rgb, vec3(1.0), rim * 0.5);
        alpha = clamp(albedo.a + rim * 0.3, 0.0, 1.0);
    }
    if (uFog == 1 && MODE != 3) {
        float d = length(vWorld - uCameraPos);
        float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor, color, keep);
    }
    fragColor = vec4(color, alpha);
}
)";

// Depth comes out as exactly 1, so against a buffer cleared to 1 the depth test must let equal
// values pass.
const char* const SkyVertexShader = R"(
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: it shows only where nothing was drawn
}
)";

// Smoothstep flattens the gradient at both ends: a quarter of the way up, t is about 0.16. The
// alpha of both colours is ignored.
const char* const SkyFragmentShader = R"(
in float vHeight;
uniform vec4 uBottom;
uniform vec4 uTop;
out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 1.0, clamp(vHeight, 0.0, 1.0));
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, t), 1.0);
}
)";

// With uTaps 0 it shows the texture at opacity uAlpha; any other value blurs, always with seven
// taps, along uStep in texture coordinates. The weights are 0.324 + 2 * (0.232 + 0.0855 + 0.0205)
// = 1, so brightness holds over repeated passes. One pass blurs along one direction, so a blur in
// both needs a second pass with the other step.
const char* const BlurFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uStep;
uniform float uAlpha;
uniform int uTaps;
out vec4 fragColor;
void main() {
    if (uTaps == 0) {
        fragColor = vec4(texture(uTex, vUv).rgb, uAlpha);
        return;
    }
    // A Gaussian-like curve over seven taps; the weights add up to 1.
    const float w[4] = float[](0.324, 0.232, 0.0855, 0.0205);
    vec3 sum = texture(uTex, vUv).rgb * w[0];
    for (int k = 1; k < 4; ++k)
        sum += (texture(uTex, vUv + uStep * float(k)).rgb + texture(uTex, vUv - uStep * float(k)).rgb) * w[k];
    fragColor = vec4(sum, 1.0);
}
)";

}  // namespace engine::gl
