#pragma once

// GLSL ES 3.00 sources of the renderer's programs. Variants switch on with defines after the
// version line: CLIP drops what lies below uClipY (the mirrored pass of a lacquered floor).
namespace GLShaderSources {

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMat * aNormal;
    // Mesh uvs have v up; texture rows are stored top first.
    vec2 uv = aUV * uTexST.xy + uTexST.zw;
    vUV = vec2(uv.x, 1.0 - uv.y);
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uReflSky;
uniform vec3 uReflGround;
uniform float uSpec;
uniform float uSmooth;
uniform float uSheen;
uniform float uMirror;
uniform vec4 uFog;
uniform vec3 uFogColor;
#ifdef CLIP
uniform float uClipY;
#endif
out vec4 fragColor;

// The room as a glossy surface sees it: a dark floor, a dim horizon, a bright lit ceiling.
vec3 Room(vec3 r) {
    vec3 c = mix(uReflGround, uReflSky * 0.35, smoothstep(-0.2, 0.35, r.y));
    return c + uReflSky * smoothstep(0.55, 0.92, r.y);
}

void main() {
#ifdef CLIP
    if (vWorld.y < uClipY) discard;
#endif
    vec4 tex = texture(uTex, vUV);
    vec3 albedo = tex.rgb * uColor.rgb;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient + uLightColor * ndl);

    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    float sheen = uSheen * mix(0.06, 1.0, fresnel);
    color = mix(color, Room(reflect(-v, n)), sheen);

    float shininess = exp2(uSmooth * 10.0 + 1.0);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 32.0 * uSpec * min(1.0, ndl * 4.0);
    vec3 highlight = uLightColor * spec;
    color += uEmission;

    if (uFog.z > 0.0) {
        float f = clamp((length(uCamPos - vWorld) - uFog.x) * uFog.y, 0.0, 1.0);
        color = mix(color, uFogColor, f);
        highlight *= 1.0 - f;
    }
    // A mirror floor lets the mirrored pass drawn before it show through, more at grazing angles.
    float keep = 1.0 - uMirror * mix(0.3, 1.0, fresnel);
    fragColor = vec4(color * keep + highlight, keep);
}
)";

inline constexpr const char* kUnlitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uCamPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
#ifdef CLIP
uniform float uClipY;
#endif
out vec4 fragColor;
void main() {
#ifdef CLIP
    if (vWorld.y < uClipY) discard;
#endif
    vec4 c = texture(uTex, vUV) * uColor;
    if (uFog.z > 0.0) {
        float f = clamp((length(uCamPos - vWorld) - uFog.x) * uFog.y, 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
)";

}  // namespace GLShaderSources
