#include "engine/gl/shaders3d.h"

namespace engine::gl {

const char* const SceneVertexShader = R"(#version 330 core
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

const char* const SceneFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vObject;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uMainTex;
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
    if (uMode == 2 && dot(vObject, uCutDir) > uCut) discard;
    vec4 albedo = vColor * texture(uMainTex, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 color = albedo.rgb;
    float alpha = albedo.a;
    if (uMode != 3) {
        // Soft light: wrapped diffuse, and ambient a little brighter on faces turned to the sky.
        float wrapped = clamp(dot(n, -uLightDir) * 0.5 + 0.5, 0.0, 1.0);
        vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * (wrapped * wrapped) * 0.7;
        color = albedo.rgb * light;
    }
    if (uMode == 1) {
        vec3 toEye = normalize(uCameraPos - vWorld);
        float rim = pow(1.0 - abs(dot(n, toEye)), 2.0);
        color = mix(albedo.rgb, vec3(1.0), rim * 0.5);
        alpha = clamp(albedo.a + rim * 0.3, 0.0, 1.0);
    }
    if (uFog == 1 && uMode != 3) {
        float d = length(vWorld - uCameraPos);
        float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor, color, keep);
    }
    fragColor = vec4(color, alpha);
}
)";

const char* const SkyVertexShader = R"(#version 330 core
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const SkyFragmentShader = R"(#version 330 core
in float vHeight;
uniform vec4 uBottom;
uniform vec4 uTop;
out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 1.0, clamp(vHeight, 0.0, 1.0));
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, t), 1.0);
}
)";

}  // namespace engine::gl
