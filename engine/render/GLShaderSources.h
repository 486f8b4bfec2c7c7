#pragma once
#include <string>

// GLSL ES 3.00 sources of the renderer's programs. Variants switch on with defines after the
// version line: CLIP is the mirrored pass of a lacquered floor at height uClipY (each fragment
// takes the floor's reflection strength as its alpha, none for what lies below the floor);
// TEXTURED samples the surface's texture; LIT is the lit program; its SPECULAR, SHEEN and GLASS
// add the light's highlight, the room's reflection at grazing angles and see-through glass;
// VERTEX_LIGHT works the light and the ambient out per vertex (without a highlight, on a mesh of
// flat faces, where they are the same at every point of a face, and in a reflection). A surface
// gets the program of just what its material uses: a branch on a uniform costs a software
// rasterizer both of its sides on every pixel.
namespace GLShaderSources {

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
uniform vec3 uCamPos;
uniform vec4 uFog;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out float vFog;
#ifdef CLIP
// A reflection is faint and blurred by the lacquer: it takes its strength per vertex.
uniform float uClipY;
uniform float uMirror;
out float vMirror;
#endif
#ifdef VERTEX_LIGHT
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform float uTwoSided;
out vec3 vLight;
#endif
#ifdef SHEEN
// The room a glossy surface shows at grazing angles, worked out per vertex: on the meshes that
// curve it follows the surface closely, on flat faces it barely changes across them.
uniform float uSheen;
uniform vec3 uReflSky;
uniform vec3 uReflGround;
out vec4 vSheen;  // rgb: the room reflected there; a: how much of it shows
// The room as a glossy surface sees it by the height of a reflected ray: a dark floor, a dim
// horizon, a bright lit ceiling.
vec3 Room(float y) {
    vec3 c = mix(uReflGround, uReflSky * 0.35, smoothstep(-0.2, 0.35, y));
    return c + uReflSky * smoothstep(0.55, 0.92, y);
}
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // Fog grows smoothly with distance: worked out per vertex, it costs the pixels nothing.
    vFog = uFog.z > 0.0 ? clamp((length(uCamPos - world.xyz) - uFog.x) * uFog.y, 0.0, 1.0) : 0.0;
    vNormal = uNormalMat * aNormal;
#ifdef CLIP
    // How strongly the floor shows this point: the floor point on the way from the (mirrored) eye
    // gives the Fresnel strength, and what stands higher above the floor fades, as lacquer blurs it.
    float t = (uCamPos.y - uClipY) / min(uCamPos.y - world.y, -1e-4);
    vec3 floorPoint = uCamPos + (world.xyz - uCamPos) * t;
    float g = 1.0 - abs(normalize(uCamPos - floorPoint).y);
    float fresnel = g * g * g * g * g;
    vMirror = uMirror * mix(0.35, 1.0, fresnel) * max(0.35, 1.0 - (world.y - uClipY) * 1.5);
#endif
#ifdef VERTEX_LIGHT
    {
        // A two-sided surface seen from behind is lit as its back, as the pixels' side would tell.
        vec3 n = normalize(vNormal);
        if (uTwoSided > 0.5 && dot(n, uCamPos - world.xyz) < 0.0) n = -n;
        vLight = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5) + uLightColor * max(dot(n, -uLightDir), 0.0);
    }
#endif
#ifdef SHEEN
    {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCamPos - world.xyz);
        float ndv = dot(n, v);
        float g = 1.0 - max(ndv, 0.0);
        float fresnel = g * g * g * g * g;
        vSheen = vec4(Room(2.0 * ndv * n.y - v.y), uSheen * mix(0.06, 1.0, fresnel));
    }
#endif
    // Mesh uvs follow the pictures: v = 0 is the first (top) row, as the textures are stored.
    vUV = aUV * uTexST.xy + uTexST.zw;
    gl_Position = uViewProj * world;
}
)";

// The mirrored pass of a lacquered floor, shared by the lit and unlit fragment shaders (which
// both declare vWorld before it).
inline constexpr const char* kMirrorAlpha = R"(#ifdef CLIP
uniform float uClipY;
in float vMirror;
// What lies below the floor shows nothing (alpha rather than discard keeps the depth test early).
float MirrorAlpha() {
    return step(uClipY, vWorld.y) * vMirror;
}
#endif
)";

inline const std::string kLitFragment = std::string(R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in float vFog;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform float uSpec;
uniform float uSmooth;
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef VERTEX_LIGHT
in vec3 vLight;
#endif
#ifdef SHEEN
in vec4 vSheen;
#endif
)") + kMirrorAlpha + R"(

void main() {
#ifdef TEXTURED
    vec4 surface = texture(uTex, vUV) * uColor;
#else
    vec4 surface = uColor;
#endif
    vec3 albedo = surface.rgb;
#ifdef CLIP
    fragColor = vec4(mix(albedo * vLight + uEmission, uFogColor, vFog), MirrorAlpha());
}
#else
#ifndef VERTEX_LIGHT
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient + uLightColor * ndl);
#else
    vec3 color = albedo * vLight;
#endif
    float sheen = 0.0;
#ifdef SHEEN
    sheen = vSheen.a;
    color = mix(color, vSheen.rgb, sheen);
#endif
    vec3 highlight = vec3(0.0);
#ifdef SPECULAR
    vec3 v = normalize(uCamPos - vWorld);
    // uSmooth is the highlight's exponent n times log2(e), uSpec its strength (scaled for its
    // width): x^n = e^(n ln x), and ln x is x - 1 where a highlight shows, so one exp2 does for
    // pow's log and exp.
    float spec = exp2(uSmooth * (max(dot(n, normalize(l + v)), 0.0) - 1.0)) * uSpec * min(1.0, ndl * 4.0);
    highlight = uLightColor * (spec * (1.0 - vFog));
#endif
    color = mix(color + uEmission, uFogColor, vFog);
#if defined(GLASS)
    // Glass shows the room more at grazing angles; premultiplied, so its highlight stays bright.
    float a = clamp(surface.a + sheen, 0.0, 1.0);
    fragColor = vec4(color * a + highlight, a);
#else
    fragColor = vec4(color + highlight, 1.0);
#endif
}
#endif
)";

inline const std::string kUnlitFragment = std::string(R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in float vFog;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
out vec4 fragColor;
)") + kMirrorAlpha + R"(void main() {
#ifdef TEXTURED
    vec4 c = texture(uTex, vUV) * uColor;
#else
    vec4 c = uColor;
#endif
    c.rgb = mix(c.rgb, uFogColor, vFog);
#ifdef CLIP
    c.a = MirrorAlpha();
#endif
    fragColor = c;
}
)";

// Positions arrive already in world space, with no model matrix, and colour travels per vertex, so
// differently tinted sprites can share a draw call.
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

// Maps pixels to clip space: on an 800 wide screen x = 200 gives 200 / 800 * 2 - 1 = -0.5. y = 0
// lands on the bottom edge, so overlay y grows upwards.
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

// Text works here because the glyph atlas samples as white with coverage in alpha, leaving
// vColor's tint and scaling its opacity.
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
