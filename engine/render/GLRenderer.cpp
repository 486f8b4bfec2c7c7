/*
 * Draws a frame with OpenGL ES 3: the world as each active camera sees it, then the 2D overlay and
 * the screen-space particles on top. Render leads the way: it binds the window or a multisampled
 * target, runs RenderCamera for each active camera, resolves the target into the window and hands
 * the flat lists to DrawList. RenderCamera sorts the mesh renderers into lists by material and
 * draws them through DrawMesh, which picks a shader variant and sends the pass's uniforms when
 * that program does not hold them yet. Init must succeed before the first Render, and a GL context
 * must be current throughout. Impl holds the state these steps share, above all the current pass,
 * the program in use and the text layouts kept between frames.
 */
#include "engine/render/GLRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Frustum.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLShaderSources.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionCull2D.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextLayout.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace {
// One corner of a particle quad, already in world space. Build describes this layout to GL by
// offsetof as attributes 0, 1 and 2, so a change of field types must be matched there.
struct SpriteVertex {
    Vector3 pos;
    Vector2 uv;
    Color color;
};

// A mesh renderer seen by the camera this frame.
struct DrawItem {
    // Borrowed, like the mesh: the item lives no longer than the RenderCamera call that made it.
    const Material* material;
    const GpuMesh* mesh;
    Matrix4x4 model;
    Vector3 center;  // world bounding sphere
    float radius;
    // From the camera's eye to the sphere's centre; the key by which the lists are sorted.
    float distance;
    bool reflected;
};

// Walks up the parents and multiplies each one on the left, so a point goes through the object's
// own transform first and the root's last. Nothing is cached: the cost grows with the depth of the
// hierarchy.
Matrix4x4 WorldMatrix(const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    for (const Transform* p = t->parent(); p; p = p->parent())
        m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

float MaxScale(const Matrix4x4& m) {
    auto col = [&](int c) { return Vector3{m.at(0, c), m.at(1, c), m.at(2, c)}.magnitude(); };
    return std::max({col(0), col(1), col(2)});
}

// Pixels (x0, y0, x1, y1) of a w x h viewport that hold all a box (local, under `model`) can show
// of itself; its part behind the eye is cut away at the near side first. Empty when none shows.
std::array<int, 4> ScreenBounds(const Matrix4x4& viewProj, const Matrix4x4& model, const Vector3& lo,
                                const Vector3& hi, int w, int h) {
    // The smallest clip-space w a point may have and still be divided by it; at or below this it
    // counts as behind the eye.
    constexpr float kNear = 1e-4f;
    std::array<std::array<float, 4>, 8> c;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (hi.x,
    // lo.y, hi.z).
    for (int i = 0; i < 8; ++i) {
        Vector3 p = model.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        for (int r = 0; r < 4; ++r)
            c[i][r] = viewProj.at(r, 0) * p.x + viewProj.at(r, 1) * p.y + viewProj.at(r, 2) * p.z +
                      viewProj.at(r, 3);
    }
    // The bounds start inside out, low at 1 and high at -1, so that they stay so when no point is
    // added. A box wholly to the right, from 1.5 to 2, leaves x0 at 1 and x1 at 2; both clamp to
    // the right edge and the width comes out as zero.
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    auto add = [&](float x, float y, float cw) {
        x0 = std::min(x0, x / cw), x1 = std::max(x1, x / cw);
        y0 = std::min(y0, y / cw), y1 = std::max(y1, y / cw);
    };
    for (int i = 0; i < 8; ++i) {
        if (c[i][3] > kNear) add(c[i][0], c[i][1], c[i][3]);
        // Each edge (to the corner one bit away) that crosses the near side adds its crossing.
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Setting a bit that is already set gives i itself and is skipped, so each of the 12
            // edges is visited once, from its lower corner.
            int j = i | bit;
            if (j == i) continue;
            float wi = c[i][3], wj = c[j][3];
            if ((wi > kNear) == (wj > kNear)) continue;
            // How far along the edge w reaches kNear. With w of 1 and -1 at the ends, t is
            // 0.49995. The divisor cannot be zero, as the ends lie on different sides of kNear.
            float t = (kNear - wi) / (wj - wi);
            add(c[i][0] + t * (c[j][0] - c[i][0]), c[i][1] + t * (c[j][1] - c[i][1]), kNear);
        }
    }
    // Turns -1..1 into pixels, low sides rounded down and high sides up so that partly covered
    // pixels stay in. With a size of 800, 0.101 falls at 440.4: 440 as a low side, 441 as a high
    // one.
    auto px = [](float ndc, int size, bool up) {
        float v = (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(size);
        return static_cast<int>(up ? std::ceil(v) : std::floor(v));
    };
    // Still inside out means that no corner or crossing lay in front of the eye.
    if (x1 < x0 || y1 < y0) return {0, 0, 0, 0};
    return {px(x0, w, false), px(y0, h, false), px(x1, w, true), px(y1, h, true)};
}

// The upper-left 3 x 3 of the inverse transpose, for normals.
std::array<float, 9> NormalMatrix(const Matrix4x4& model) {
    // The inverse transpose keeps normals at right angles to a surface under uneven scale: a scale
    // of (2, 1, 1) turns into (0.5, 1, 1). The nine values go column by column, the order
    // glUniformMatrix3fv reads when told not to transpose.
    Matrix4x4 it = model.Inverse().Transposed();
    return {it.at(0, 0), it.at(1, 0), it.at(2, 0), it.at(0, 1), it.at(1, 1),
            it.at(2, 1), it.at(0, 2), it.at(1, 2), it.at(2, 2)};
}

// Smoothness 0..1 narrows the highlight from an exponent of 2 to 2048; a narrow one is brighter,
// as the same light gathers in a smaller spot.
float HighlightExponent(const Material& m) {
    // Each tenth of smoothness doubles the exponent: 0 gives 2, 0.5 gives 64 and 1 gives 2048.
    // Smoothness outside 0..1 is clamped first.
    return std::exp2(Mathf::Clamp01(m.smoothness) * 10.0f + 1.0f);
}

// Scales the material's specular by the exponent: at 2 the factor is 10 / 32, about 0.31, at 64 it
// is 72 / 32, or 2.25. HighlightShows and DrawMesh both use it, so the culling test judges the
// same strength the shader is given.
float HighlightStrength(const Material& m, float exponent) {
    return m.specular * (exponent + 8.0f) / 32.0f;
}

// A location below zero means the linked program has no such uniform, as happens with the leaner
// variants. The colour's alpha is not sent.
void SetColor3(GLint loc, const Color& c) {
    if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
}

// The kinds that go into the far-to-near list. Blob shadows are blended too but have a list of
// their own, drawn before these.
bool Blended(ShaderKind k) {
    return k == ShaderKind::Transparent || k == ShaderKind::Additive;
}

// What a mesh program does beside the basic lighting (see GLShaderSources).
// kPixelLight: a curved mesh without a highlight still takes its light per pixel.
enum MeshFeature : unsigned {
    // These are bits, and their sum is the index into the program arrays: 3 is textured with a
    // highlight.
    kTextured = 1,
    kSpecular = 2,
    kSheen = 4,
    kGlass = 8,
    kPixelLight = 16,
    // One more than all five bits together (1 + 2 + 4 + 8 + 16 = 31). A further flag has to double
    // this, or its index would run past the arrays.
    kMeshVariants = 32
};

// Builds the lines that switch parts of the shared shader sources on. Each ends in a newline, as
// the preprocessor needs a directive on its own line.
std::string MeshDefines(unsigned features, bool lit, bool clip) {
    std::string d = lit ? "#define LIT\n" : "";
    if (clip) d += "#define CLIP\n";
    if (features & kTextured) d += "#define TEXTURED\n";
    if (features & kSpecular) d += "#define SPECULAR\n";
    if (features & kSheen) d += "#define SHEEN\n";
    if (features & kGlass) d += "#define GLASS\n";
    // kPixelLight has no define of its own: it works by holding back this one. Lit features 0 give
    // LIT and VERTEX_LIGHT, while 17 (textured, per pixel) gives LIT and TEXTURED.
    if (lit && !(features & (kSpecular | kPixelLight))) d += "#define VERTEX_LIGHT\n";
    return d;
}

// Everything but the box's place: a text that moves (a tween, a scrolled list) keeps its layout.
std::string TextKey(const TextRun& r) {
    std::string k = r.text;
    char buf[160];
    // Every field of the run that can change its layout or glyph colours belongs in this key, else
    // two different texts would share one cached layout. "Play" at size 24 in a 200 x 40 box,
    // alignment 1, white, wrapped, line spacing 1 gives "Play|24|200,40|1|1,1,1,1|001|1". The text
    // itself stays out of buf, so its length does not matter to the buffer.
    std::snprintf(buf, sizeof buf, "|%g|%g,%g|%d|%g,%g,%g,%g|%d%d%d|%g", r.fontSize, r.box.w, r.box.h,
                  static_cast<int>(r.alignment), r.color.r, r.color.g, r.color.b, r.color.a, r.richText,
                  r.bold, r.wrap, r.lineSpacing);
    return k + buf;
}
}  // namespace

struct GLRenderer::Impl {
    // A mesh program and the pass (a camera's view or its mirror in a floor) whose uniforms it holds.
    struct MeshProgram {
        GLProgram gl;
        // Pass ids start at 1, so -1 matches none and the first draw sends the uniforms.
        long pass = -1;
    };
    // By MeshFeature; the unlit ones use only kTextured. Each is built the first time it draws.
    std::array<MeshProgram, kMeshVariants> lit, litClip, unlit, unlitClip;
    // These two share a fragment shader and differ in the vertex stage: sprite takes world
    // positions and a view-projection matrix, ui takes pixels and the screen's size.
    GLProgram sprite, ui;
    GpuResources resources;
    GlyphAtlas atlas;
    // The vertex array remembers the attribute layout and the index buffer; the contents are
    // uploaded anew for every batch of particles.
    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    DrawList2D overlay;
    DrawList2D shown;               // the overlay less what its own opaque quads hide
    // placeX is where the drawn screen begins in the window. Viewports, scissors, the resolving
    // blit and the read-back must all add it. fullWidth is the width the side bars are measured
    // against.
    int placeX = 0, fullWidth = 0;  // SetPlacement
    bool overlayBuilt = false;      // by Signature, for the Render that follows
    bool cullOverlay = true;        // SetOverlayCull
    bool cullHighlights = true;     // SetHighlightCull
    Stats stats;
    // Counts finished Render calls; the text cache measures age by it.
    long frame = 0;
    struct CachedText {
        TextLayoutResult layout;
        long lastUsed = 0;
    };
    // Layout hands out references into this map. They survive later insertions, since an
    // unordered_map does not move its elements, and entries are erased at the end of Render, when
    // no list is being drawn.
    std::unordered_map<std::string, CachedText> textCache;

    // State of the camera being drawn, and of the pass under way: its view (mirrored in the floor
    // for a reflection), the height it clips at and the floor's strength.
    Matrix4x4 viewProj;
    // World position of the camera itself; pass.eye is the mirrored one while a reflection is
    // drawn.
    Vector3 eye;
    // True just while the reflection is drawn; DrawMesh then swaps the winding of front faces.
    bool mirrored = false;
    struct Pass {
        Matrix4x4 viewProj;
        Vector3 eye;
        // Both are zero in a plain pass; clipY is a height in the world.
        float clipY = 0, mirror = 0;
        // Goes up by one with each BeginPass and is not reset between frames, so a program that
        // last drew in an earlier pass is seen to be out of date.
        long id = 0;
        Vector3 lightDir;  // the way the light shines
        Color lightColor;
        // Planes of this pass's own view, for the highlight test. RenderCamera culls with sets it
        // computes itself.
        std::array<Plane, 6> frustum;
    } pass;
    // The program last bound through Use. A glUseProgram that bypasses Use within a frame would
    // make this wrong and send uniforms to another program.
    const GLProgram* current = nullptr;

    bool software = false;

    // The multisampled target the cameras draw into (samples 0: they draw into the window).
    int samples = 0;
    // Zero while no target exists, which is what DropTarget and Target test for.
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    int msW = 0, msH = 0;

    bool Build(float anisotropy);
    bool Target(int w, int h);
    void DropTarget();
    void Resolve(int width, int height);
    void RenderCamera(Camera& cam, int w, int h);
    void BeginPass(const Matrix4x4& vp, const Vector3& eyePos, float clipY, float mirror);
    void SetFrameUniforms(GLProgram& p);
    MeshProgram& ProgramFor(const Material& m, bool clip, bool highlight, bool flat);
    bool HighlightShows(const DrawItem& item);
    void DrawMesh(const DrawItem& item, bool clip, const Color* colorOverride = nullptr);
    void DrawParticles(const Camera& cam);
    void DrawList(const DrawList2D& list, int w, int h, bool additive);
    const TextLayoutResult& Layout(const TextRun& run);
    // A null texture, or one that yields no id, is replaced by the built-in white one.
    GLuint TextureOf(const Texture2D* t) {
        GLuint id = t ? resources.Texture(*t) : 0;
        return id ? id : resources.Texture(*BuiltinTextures::White());
    }
    // False when the program cannot be built: what it draws is skipped.
    bool Use(GLProgram& p) {
        // Draws that follow each other with one program skip both the readiness check and the
        // bind. current is set after success alone, so a program that failed is tried again and
        // reported as false again.
        if (current == &p) return true;
        if (!p.Ready()) return false;
        p.Use();
        current = &p;
        return true;
    }
};

// The vertex arrays and buffers are made in Init, after it has checked the context.
GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

// Needs the context still current. GL ignores the name 0 when deleting, so this also works after
// an Init that failed early. impl_ itself, with its programs, textures and atlas, is destroyed
// after this body.
GLRenderer::~GLRenderer() {
    glDeleteVertexArrays(1, &impl_->spriteVao);
    glDeleteBuffers(1, &impl_->spriteVbo);
    glDeleteBuffers(1, &impl_->spriteIbo);
    glDeleteVertexArrays(1, &impl_->uiVao);
    glDeleteBuffers(1, &impl_->uiVbo);
    glDeleteBuffers(1, &impl_->uiIbo);
    impl_->DropTarget();
}

// Render clears these counts at its start, so between frames they describe the last one drawn. The
// reference stays good as long as the renderer lives.
const GLRenderer::Stats& GLRenderer::lastFrameStats() const {
    return impl_->stats;
}

bool GLRenderer::Init(float anisotropy, int samples) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A substring test, as drivers add their own words: "OpenGL ES 3.2 ..." passes, "OpenGL ES 2.0
    // ..." does not. A null string, as without a current context, fails too.
    if (!version || std::strstr(version, "OpenGL ES 3") == nullptr) {
        Debug::LogError(std::string("GL: an OpenGL ES 3 context is needed, got ") +
                        (version ? version : "none"));
        return false;
    }
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    // Rasterizers that run on the CPU are told by their renderer string.
    impl_->software = renderer.find("llvmpipe") != std::string::npos ||
                      renderer.find("softpipe") != std::string::npos ||
                      renderer.find("SwiftShader") != std::string::npos;
    // A value below 1 asks for the default: none on a software rasterizer, 8 elsewhere. Build
    // later caps it at what the driver offers.
    if (anisotropy < 1) anisotropy = impl_->software ? 1.0f : 8.0f;
    if (samples > 1) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Asking for 8 where the driver allows 4 gives 4. A result below 2 is stored as 0, the
        // value by which Target knows to draw straight into the window.
        impl_->samples = std::min(samples, static_cast<int>(most));
        if (impl_->samples < 2) impl_->samples = 0;
    }
    return impl_->Build(anisotropy);
}

bool GLRenderer::softwareRasterizer() const {
    return impl_->software;
}

bool GLRenderer::Impl::Build(float anisotropy) {
    using namespace GLShaderSources;
    // Registers all the variants under names that carry the feature number, so "lit 3" is the
    // textured one with a highlight. Lit and unlit, each with and without CLIP, share one vertex
    // source.
    for (unsigned f = 0; f < kMeshVariants; ++f) {
        const std::string n = std::to_string(f);
        lit[f].gl.Define("lit " + n, kMeshVertex, kLitFragment.c_str(), MeshDefines(f, true, false));
        litClip[f].gl.Define("lit clip " + n, kMeshVertex, kLitFragment.c_str(), MeshDefines(f, true, true));
        unlit[f].gl.Define("unlit " + n, kMeshVertex, kUnlitFragment.c_str(), MeshDefines(f, false, false));
        unlitClip[f].gl.Define("unlit clip " + n, kMeshVertex, kUnlitFragment.c_str(),
                               MeshDefines(f, false, true));
    }
    sprite.Define("sprite", kSpriteVertex, kSpriteFragment);
    ui.Define("ui", kUiVertex, kSpriteFragment);

    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The extension has to be looked for first, since the query below is an error without it.
    if (anisotropy > 1 && ext && std::strstr(ext, "GL_EXT_texture_filter_anisotropic")) {
        // Starts at 1, so a query that writes nothing leaves filtering without anisotropy.
        GLfloat most = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        resources.SetAnisotropy(std::min(anisotropy, most));
    }

    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glGenBuffers(1, &spriteIbo);
    // The array must be bound before the buffers and pointers: the index buffer binding and the
    // attribute layout are recorded in it, and each pointer call takes note of the vertex buffer
    // bound at that moment.
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glEnableVertexAttribArray(0);
    // Two floats for the position here, against three for sprites, as the overlay is laid out in
    // pixels.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    // Unbound so that a later change of the index buffer binding does not end up in the overlay's
    // array.
    glBindVertexArray(0);

    // GL keeps an error until it is asked for, so one check covers all the calls above, along with
    // any error still pending from before them.
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        Debug::LogError("GL: set-up failed with error " + std::to_string(err));
        return false;
    }
    return true;
}

// May be called at any time and more than once: the handles go back to zero, and the next Target
// starts afresh.
void GLRenderer::Impl::DropTarget() {
    if (msFbo) glDeleteFramebuffers(1, &msFbo);
    if (msColor) glDeleteRenderbuffers(1, &msColor);
    if (msDepth) glDeleteRenderbuffers(1, &msDepth);
    msFbo = msColor = msDepth = 0;
    msW = msH = 0;
}

// The multisampled target at w x h, made or remade to that size; false (and no more tries) when
// the driver cannot make it.
bool GLRenderer::Impl::Target(int w, int h) {
    if (samples == 0) return false;
    // The usual case: the size has not changed since the last frame.
    if (msFbo && msW == w && msH == h) return true;
    DropTarget();
    // A resolving blit needs the same colour format on both sides: the window's, with or without alpha.
    GLint alpha = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL_BACK names the colour buffer of the window's framebuffer, so framebuffer 0 has to be
    // bound for this query.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alpha);
    glGenFramebuffers(1, &msFbo);
    glGenRenderbuffers(1, &msColor);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alpha > 0 ? GL_RGBA8 : GL_RGB8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    // Sixteen bits of depth: half the memory a sample's depth test reads and writes of 24 bits and
    // stencil, which nothing here needs.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT16, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Storage that could not be allocated shows up as a GL error, so both the status and the error
    // are looked at.
    if (status != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        Debug::LogError("GL: no " + std::to_string(samples) + "-sample target (" + std::to_string(status) +
                        "); drawing at one sample");
        DropTarget();
        // With samples at 0 the first test of Target ends every later call, so the failure is
        // logged once and not each frame.
        samples = 0;
        return false;
    }
    // Recorded after success alone, so a size that failed cannot be mistaken for a finished
    // target.
    msW = w;
    msH = h;
    return true;
}

// The screen's part of the multisampled target, averaged into the window; what the target held
// is not needed after.
void GLRenderer::Impl::Resolve(int width, int height) {
    // A blit obeys the scissor, so one left on would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination are the same rectangle because ES 3 requires this when it resolves
    // samples; the image can be neither moved nor scaled here.
    glBlitFramebuffer(placeX, 0, placeX + width, height, placeX, 0, placeX + width, height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const GLenum done[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    // Must follow the blit. It tells the driver that the samples need not be kept, which spares
    // tile-based GPUs writing them back to memory.
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, done);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // On an error the target is given up and the frames that follow are drawn straight into the
    // window.
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        Debug::LogError("GL: resolving the " + std::to_string(samples) + "-sample target failed with error " +
                        std::to_string(err) + "; drawing at one sample");
        DropTarget();
        samples = 0;
    }
}

void GLRenderer::Render(int width, int height) {
    Impl& r = *impl_;
    r.stats = {};
    // Other code may have bound a program since the last frame, so the first Use must bind again.
    r.current = nullptr;
    // A minimized window may report zero; at least 1 keeps the aspect ratio from dividing by zero.
    width = std::max(1, width);
    height = std::max(1, height);
    r.atlas.BeginFrame();
    // Wide enough for the whole window, as the target uses the window's own coordinates. With
    // placeX 100, width 800 and fullWidth 1000 it is 1000 wide; with fullWidth left at 0 it is
    // 900.
    const bool multisampled = r.Target(std::max(r.fullWidth, r.placeX + width), height);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? r.msFbo : 0);
    // Clears obey the scissor and the write masks, so all of them are opened before anything is
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(r.placeX, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);

    std::vector<Camera*> cameras = Camera::allCameras();
    // With no camera at all nothing else would clear the window, and the overlay would land on
    // what was there before.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // In the order of the list: a later camera draws over an earlier one, and its clear flags
    // decide what is kept.
    for (Camera* cam : cameras)
        if (cam->isActiveAndEnabled()) r.RenderCamera(*cam, width, height);
    // Leaves the window's framebuffer bound, so the overlay below is drawn there directly, without
    // multisampling.
    if (multisampled) r.Resolve(width, height);

    // When Signature has just filled the overlay, that list is used as it stands instead of being
    // built a second time.
    if (!r.overlayBuilt) {
        r.overlay.Clear();
        Overlay2D::Fill(r.overlay);
    }
    r.overlayBuilt = false;
    // Under a dialog most of the interface is hidden; a software rasterizer would still shade
    // every layer of it.
    if (r.cullOverlay) OcclusionCull2D::Cull(r.overlay, r.shown);
    r.DrawList(r.cullOverlay ? r.shown : r.overlay, width, height, false);

    // Effects on screens, over the UI.
    DrawList2D alpha, additive;
    // Two lists, as DrawList uses one blend mode for all it is given. The additive one is drawn
    // last, over the alpha-blended one.
    for (ParticleSystem* ps : ParticleSystem::enabledSystems())
        if (ps->settings.screenSpace && ps->isActiveAndEnabled())
            ps->AppendTo(ps->settings.blend == ParticleBlend::Additive ? additive : alpha);
    r.DrawList(alpha, width, height, false);
    r.DrawList(additive, width, height, true);

    if (r.placeX > 0) {
        // The bars beside the screen, black whatever the cameras cleared them to.
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glScissor(0, 0, r.placeX, height);
        glClear(GL_COLOR_BUFFER_BIT);
        // With placeX 100, width 800 and fullWidth 1000 the right bar starts at 900 and is 100
        // wide. The floor at zero matters because glScissor rejects a negative width.
        glScissor(r.placeX + width, 0, std::max(0, r.fullWidth - r.placeX - width), height);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    r.resources.EndFrame();
    // Every 120 frames, texts unused for more than 120 are dropped. One last used in frame 5
    // survives the sweep at 120, being 115 old, and goes at 240.
    if (++r.frame % 120 == 0)
        std::erase_if(r.textCache, [&](const auto& e) { return r.frame - e.second.lastUsed > 120; });
}

// Takes effect with the next Render. A negative x is raised to 0.
void GLRenderer::SetPlacement(int x, int fullWidth) {
    impl_->placeX = std::max(0, x);
    impl_->fullWidth = fullWidth;
}

void GLRenderer::SetOverlayCull(bool on) {
    impl_->cullOverlay = on;
}

// When off, every lit or transparent material with a specular above zero gets the program with a
// highlight, and highlightsCulled stays at zero.
void GLRenderer::SetHighlightCull(bool on) {
    impl_->cullHighlights = on;
}

// Fills the overlay and hashes it with the size, leaving the list for the Render that follows.
// Changes to the interface between the two calls do not show until the list is filled again, so
// call this right before the Render it belongs to.
std::optional<uint64_t> GLRenderer::Signature(int width, int height) {
    Impl& r = *impl_;
    r.overlay.Clear();
    Overlay2D::Fill(r.overlay);
    r.overlayBuilt = true;
    return FrameSignature::Of(width, height, r.overlay);
}

std::shared_ptr<Texture2D> GLRenderer::Capture(int width, int height) {
    Render(width, height);
    glFinish();
    auto shot = std::make_shared<Texture2D>(width, height);
    shot->name = "screenshot";
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the window's framebuffer, which Render leaves bound. Starting at placeX leaves the
    // side bars out of the picture.
    glReadPixels(impl_->placeX, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    size_t rowBytes = static_cast<size_t>(width) * 4;
    // GL's first row is the bottom one, so the rows are written in reverse: with a height of 3,
    // row 0 goes to row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&shot->pixels()[static_cast<size_t>(height - 1 - y) * rowBytes], &raw[y * rowBytes],
                    rowBytes);
    // The window's alpha does not describe the picture, so the shot is made fully opaque.
    for (size_t i = 3; i < shot->pixels().size(); i += 4) shot->pixels()[i] = 255;
    return shot;
}

void GLRenderer::Impl::BeginPass(const Matrix4x4& vp, const Vector3& eyePos, float clipY, float mirror) {
    const RenderSettings& env = RenderSettings::current();
    Light* light = Light::active();
    // The active light wins; the settings' default direction and colour stand in when there is
    // none.
    Vector3 dir = light ? light->transform->forward() : env.defaultLightDirection.normalized();
    // Intensity is folded into the colour, so the shaders take one value: 0.5 at intensity 2
    // becomes 1.
    Color lc = light ? Color{light->color.r * light->intensity, light->color.g * light->intensity,
                             light->color.b * light->intensity, 1}
                     : env.defaultLightColor;
    // The new id makes all the programs' uniforms out of date at once, without touching any of
    // them. The planes come from the same matrix, so culling and drawing agree on the view.
    pass = {vp, eyePos, clipY, mirror, pass.id + 1, dir, lc, FrustumPlanes(vp)};
}

void GLRenderer::Impl::SetFrameUniforms(GLProgram& p) {
    const RenderSettings& env = RenderSettings::current();
    const Vector3& dir = pass.lightDir;
    const Color& lc = pass.lightColor;
    // glUniform calls write to the program in use, so p must have been bound first, as DrawMesh
    // does through Use.
    glUniformMatrix4fv(p.Location(Uniform::ViewProj), 1, GL_FALSE, pass.viewProj.m);
    if (p.Location(Uniform::CamPos) >= 0)
        glUniform3f(p.Location(Uniform::CamPos), pass.eye.x, pass.eye.y, pass.eye.z);
    if (p.Location(Uniform::LightDir) >= 0) glUniform3f(p.Location(Uniform::LightDir), dir.x, dir.y, dir.z);
    SetColor3(p.Location(Uniform::LightColor), lc);
    SetColor3(p.Location(Uniform::AmbSky), env.ambientSky);
    SetColor3(p.Location(Uniform::AmbGround), env.ambientGround);
    SetColor3(p.Location(Uniform::ReflSky), env.reflectionSky);
    SetColor3(p.Location(Uniform::ReflGround), env.reflectionGround);
    // Keeps the division below from hitting zero when the fog's start and end meet or are swapped.
    // Fog from 10 to 60 sends 1 / 50 = 0.02, so the shader can multiply instead of divide.
    float span = std::max(0.01f, env.fogEndDistance - env.fogStartDistance);
    if (p.Location(Uniform::Fog) >= 0)
        glUniform4f(p.Location(Uniform::Fog), env.fogStartDistance, 1.0f / span, env.fog ? 1.0f : 0.0f, 0);
    SetColor3(p.Location(Uniform::FogColor), env.fogColor);
    if (p.Location(Uniform::ClipY) >= 0) glUniform1f(p.Location(Uniform::ClipY), pass.clipY);
    if (p.Location(Uniform::Mirror) >= 0) glUniform1f(p.Location(Uniform::Mirror), pass.mirror);
    // The sampler reads texture unit 0, the one DrawMesh binds its texture to.
    if (p.Location(Uniform::Tex) >= 0) glUniform1i(p.Location(Uniform::Tex), 0);
}

GLRenderer::Impl::MeshProgram& GLRenderer::Impl::ProgramFor(const Material& m, bool clip, bool highlight,
                                                            bool flat) {
    // A blob shadow counts as textured even without a texture of its own, since DrawMesh then
    // gives it the built-in disc.
    unsigned f = m.surfaceTexture() || m.shader == ShaderKind::BlobShadow ? kTextured : 0u;
    // Kinds that take no light use index 0 or 1 alone.
    if (m.shader != ShaderKind::Lit && m.shader != ShaderKind::Transparent)
        return (clip ? unlitClip : unlit)[f];
    // In a floor's lacquer, faint and fading with height, the highlight and sheen do not show.
    if (clip) return litClip[f];
    if (highlight) f |= kSpecular;
    // A highlight already brings per-pixel light, and on a flat mesh light per vertex is enough;
    // the flag is left for curved meshes without a highlight. A textured, curved one with sheen
    // and no highlight gets 1 + 16 + 4 = 21.
    if (!highlight && !flat) f |= kPixelLight;
    if (m.sheen > 0) f |= kSheen;
    if (m.shader == ShaderKind::Transparent) f |= kGlass;
    return lit[f];
}

// Most of the hall is drawn where its highlight cannot reach the eye: there the program without it
// gives the same pixels for much less work.
bool GLRenderer::Impl::HighlightShows(const DrawItem& item) {
    const Material& m = *item.material;
    // Tested before the switch below, so a material without specular does not get the costlier
    // program even with culling off, and does not count as culled.
    if (m.specular <= 0 || (m.shader != ShaderKind::Lit && m.shader != ShaderKind::Transparent)) return false;
    if (!cullHighlights) return true;
    const Color& lc = pass.lightColor;
    float exponent = HighlightExponent(m);
    // The brightest channel of the light bounds how strong the highlight can be in any of them.
    float peak = HighlightStrength(m, exponent) * std::max({lc.r, lc.g, lc.b});
    // The light's direction is turned round here, to point towards the light. Eye and planes are
    // those of the pass, so BeginPass must have run for the view being drawn.
    if (HighlightCull::CanShow(item.mesh->patches, item.model, pass.frustum, pass.eye, pass.lightDir * -1.0f,
                               HighlightCull::VisibleCosine(peak, exponent), m.doubleSided))
        return true;
    ++stats.highlightsCulled;
    return false;
}

void GLRenderer::Impl::DrawMesh(const DrawItem& item, bool clip, const Color* colorOverride) {
    const Material& m = *item.material;
    // For a clipped draw the highlight test is not run at all, which also keeps reflections out of
    // highlightsCulled.
    MeshProgram& program = ProgramFor(m, clip, !clip && HighlightShows(item), item.mesh->patches.flat);
    GLProgram& p = program.gl;
    if (!Use(p)) return;
    // Uniform values stay with their program, so the shared ones are sent once per pass and
    // program, however many meshes it draws.
    if (program.pass != pass.id) {
        SetFrameUniforms(p);
        program.pass = pass.id;
    }
    glUniformMatrix4fv(p.Location(Uniform::Model), 1, GL_FALSE, item.model.m);
    // Variants without normals have no such uniform, and the matrix inverse is not worked out for
    // them.
    if (p.Location(Uniform::NormalMat) >= 0) {
        auto nm = NormalMatrix(item.model);
        glUniformMatrix3fv(p.Location(Uniform::NormalMat), 1, GL_FALSE, nm.data());
    }
    Vector2 s = m.surfaceScale(), o = m.surfaceOffset();
    glUniform4f(p.Location(Uniform::TexST), s.x, s.y, o.x, o.y);
    // The override serves blob shadows, which are drawn black and keep just the alpha of their
    // material.
    Color c = colorOverride ? *colorOverride : m.color;
    glUniform4f(p.Location(Uniform::Color), c.r, c.g, c.b, c.a);
    SetColor3(p.Location(Uniform::Emission), m.emission);
    // Present just in programs with a highlight; the strength goes along under the same test.
    if (p.Location(Uniform::Smooth) >= 0) {
        float exponent = HighlightExponent(m);
        glUniform1f(p.Location(Uniform::Smooth), exponent * 1.442695f);
        glUniform1f(p.Location(Uniform::Spec), HighlightStrength(m, exponent));
    }
    if (p.Location(Uniform::Sheen) >= 0) glUniform1f(p.Location(Uniform::Sheen), Mathf::Clamp01(m.sheen));
    if (p.Location(Uniform::TwoSided) >= 0)
        glUniform1f(p.Location(Uniform::TwoSided), m.doubleSided ? 1.0f : 0.0f);

    const Texture2D* tex = m.surfaceTexture();
    if (!tex && m.shader == ShaderKind::BlobShadow) tex = BuiltinTextures::ShadowDisc();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOf(tex));

    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // A mirror image reverses the order of a triangle's corners. A mesh whose front is
        // counter-clockwise is therefore drawn as clockwise in the reflection; otherwise its back
        // faces would show.
        bool cw = item.mesh->frontFacesClockwise != mirrored;
        glFrontFace(cw ? GL_CW : GL_CCW);
    }
    glBindVertexArray(item.mesh->vao);
    // The null pointer is an offset: the indices are read from the start of the buffer recorded in
    // the mesh's vertex array.
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += item.mesh->indexCount / 3;
}

void GLRenderer::Impl::RenderCamera(Camera& cam, int w, int h) {
    Matrix4x4 view = cam.worldToCameraMatrix();
    // The aspect ratio is that of the drawn screen, not of the window with its side bars.
    Matrix4x4 proj = Matrix4x4::Perspective(cam.fieldOfView, static_cast<float>(w) / static_cast<float>(h),
                                            cam.nearClipPlane, cam.farClipPlane);
    viewProj = proj * view;
    eye = cam.transform->position();

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // With any other flag nothing is cleared, so the colour and depth of earlier cameras stay.
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const Color& bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    auto planes = FrustumPlanes(viewProj);
    // Stands in for a renderer without a material. It is static because the items keep its
    // address.
    static const Material fallback;
    std::vector<DrawItem> mirrors, opaque, shadows, blended;
    for (MeshRenderer* mr : MeshRenderer::enabledRenderers()) {
        if (!mr->isActiveAndEnabled()) continue;
        const Mesh* mesh = mr->drawnMesh();
        if (!mesh) continue;
        // The pointer is kept in the item until this camera is done, so fetching later meshes must
        // not move the earlier ones.
        const GpuMesh* gm = resources.Mesh(*mesh);
        if (!gm) continue;
        Matrix4x4 model = WorldMatrix(mr->transform);
        Vector3 center = model.MultiplyPoint3x4(gm->boundsCenter);
        float radius = gm->boundsRadius * MaxScale(model);
        const Material* mat = mr->sharedMaterial ? mr->sharedMaterial.get() : &fallback;
        DrawItem item{mat, gm, model, center, radius, Vector3::Distance(center, eye), mr->reflected};
        // A mirror strength counts on the Lit kind alone; on other kinds it is ignored and the
        // mesh goes to its usual list.
        bool blob = mat->shader == ShaderKind::BlobShadow,
             mirror = mat->shader == ShaderKind::Lit && mat->mirror > 0;
        // Opaque things out of view may still show in a floor.
        if (!blob && !Blended(mat->shader) && !mirror)
            opaque.push_back(item);
        else if (!SphereVisible(planes, center, radius))
            continue;
        else if (blob)
            shadows.push_back(item);
        else if (mirror)
            mirrors.push_back(item);
        else
            blended.push_back(item);
    }
    // Near things first, so that the depth test can reject what they hide before it is shaded.
    // Blended things go far to near instead, as each is mixed with what lies behind it.
    auto nearFirst = [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; };
    std::sort(opaque.begin(), opaque.end(), nearFirst);
    std::sort(blended.begin(), blended.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    BeginPass(viewProj, eye, 0, 0);
    if (!mirrors.empty()) {
        // Lacquered floors first, on the cleared depth; then what stands above them, mirrored in
        // the floor's plane, blended onto the floors' pixels only (back to front, as no depth is
        // kept for it); then the rest of the world over all that.
        // What the floors reflect is drawn only within their bounds on the screen.
        int sx0 = w, sy0 = h, sx1 = 0, sy1 = 0;
        for (const DrawItem& m : mirrors) {
            DrawMesh(m, false);
            auto b = ScreenBounds(viewProj, m.model, m.mesh->boundsMin, m.mesh->boundsMax, w, h);
            // An empty box comes back as zeros or without area; merging it would stretch the
            // scissor towards a corner for nothing.
            if (b[2] <= b[0] || b[3] <= b[1]) continue;
            sx0 = std::min(sx0, b[0]), sy0 = std::min(sy0, b[1]);
            sx1 = std::max(sx1, b[2]), sy1 = std::max(sy1, b[3]);
        }
        glEnable(GL_SCISSOR_TEST);
        // If no floor shows, the bounds are still inside out and the width and height become 0, so
        // no reflected pixel is drawn.
        glScissor(placeX + sx0, sy0, std::max(0, sx1 - sx0), std::max(0, sy1 - sy0));

        // One plane serves all the floors: height and strength come from the first in the list, so
        // the floors are taken to lie at one height.
        const DrawItem& floor = mirrors.front();
        Vector3 top{floor.mesh->boundsCenter.x, floor.mesh->topY, floor.mesh->boundsCenter.z};
        float planeY = floor.model.MultiplyPoint3x4(top).y;
        // Maps y to 2 * planeY - y: with the plane at 1, a point at 3 lands at -1.
        Matrix4x4 reflect = Matrix4x4::Translate({0, 2 * planeY, 0}) * Matrix4x4::Scale({1, -1, 1});
        // Models stay unmirrored in the world and the view is flipped instead, so whatever depends
        // on the eye needs it on the other side of the plane: 2.5 over a plane at 1 becomes -0.5.
        Vector3 eyeMirror{eye.x, 2 * planeY - eye.y, eye.z};
        // Slightly above the plane, so that things reaching no higher than the floor are left out
        // by the test in the loop below.
        float clip = planeY + 0.002f;
        BeginPass(viewProj * reflect, eyeMirror, clip, Mathf::Clamp01(floor.material->mirror));
        // The floors' pixels are those with a depth nearer than the far plane the clear left: every
        // mirrored fragment is put on the far plane and passes only there. (A depth test, unlike a
        // stencil, needs no stencil bits, and rejects whole blocks before they are shaded.)
        glDepthMask(GL_FALSE);
        // A floor pixel at depth 0.7 passes, since 1 is greater; a cleared one at 1 fails, as 1 is
        // not greater than 1.
        glDepthFunc(GL_GREATER);
        glDepthRangef(1, 1);
        glEnable(GL_BLEND);
        // Colour is mixed by the source's alpha while the alpha already in the target is kept. The
        // other blend modes here treat alpha in the same way.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        auto mirrorPlanes = FrustumPlanes(viewProj * reflect);
        mirrored = true;
        // The list is sorted near to far, so walking it backwards gives far to near.
        for (auto it = opaque.rbegin(); it != opaque.rend(); ++it)
            if (it->reflected && it->center.y + it->radius > clip &&
                SphereVisible(mirrorPlanes, it->center, it->radius))
                DrawMesh(*it, true);
        // Everything set for the reflection is undone before the opaque list. Left on, the flag
        // would reverse the culling of all later meshes, and the depth range would push them onto
        // the far plane.
        mirrored = false;
        glDepthRangef(0, 1);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_SCISSOR_TEST);
        // A new pass brings back the camera's own matrix, eye and planes; without it the rest of
        // the world would be drawn through the mirrored view.
        BeginPass(viewProj, eye, 0, 0);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // The opaque list was gathered without a view test for the sake of the reflection, so the test
    // comes here.
    for (const DrawItem& item : opaque)
        if (SphereVisible(planes, item.center, item.radius)) DrawMesh(item, false);

    glEnable(GL_BLEND);
    // From here on surfaces are tested against depth but do not write it, so one blended layer
    // cannot hide another.
    glDepthMask(GL_FALSE);
    if (!shadows.empty()) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the shadows a little towards the viewer in depth, so they win over the ground they
        // lie on instead of flickering with it.
        glPolygonOffset(-1, -4);
        for (const DrawItem& item : shadows) {
            const Color shade{0, 0, 0, item.material->color.a};
            DrawMesh(item, false, &shade);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    for (const DrawItem& item : blended) {
        if (item.material->shader == ShaderKind::Additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // The source is added in full, so the shader has to deliver colour already multiplied
            // by alpha. This lets a highlight on glass stay bright where the glass itself is
            // nearly clear.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        }
        DrawMesh(item, false);
    }
    // Relies on the state set above: blending and the depth test on, depth writes off.
    // DrawParticles sets none of the three.
    DrawParticles(cam);
    // Depth writes must be back on before the next camera, whose clear would otherwise leave the
    // depth as it was.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void GLRenderer::Impl::DrawParticles(const Camera& cam) {
    struct Batch {
        const ParticleSystem* system;
        float distance;
    };
    std::vector<Batch> batches;
    for (ParticleSystem* ps : ParticleSystem::enabledSystems())
        if (!ps->settings.screenSpace && ps->particleCount() > 0 && ps->isActiveAndEnabled())
            batches.push_back({ps, Vector3::Distance(ps->transform->position(), eye)});
    if (batches.empty()) return;
    // Whole systems are ordered by the distance of their transforms; the particles within one are
    // drawn in the order it holds them.
    std::sort(batches.begin(), batches.end(),
              [](const Batch& a, const Batch& b) { return a.distance > b.distance; });

    // The camera's right and up axes in the world; quads built on them face the screen.
    Quaternion rot = cam.transform->rotation();
    Vector3 right = rot * Vector3::right(), up = rot * Vector3::up();
    std::vector<SpriteVertex> verts;
    std::vector<uint32_t> indices;
    // A system's share of the common index buffer, so one upload serves all and each system has
    // its own draw call.
    struct Range {
        const ParticleSystem* system;
        uint32_t first, count;
    };
    std::vector<Range> ranges;
    for (const Batch& b : batches) {
        const ParticleSystem& ps = *b.system;
        uint32_t first = static_cast<uint32_t>(indices.size());
        for (const Particle& p : ps.particles()) {
            Vector3 c = ps.DrawPosition(p);
            float half = ps.DrawSize(p) * 0.5f;
            Color col = ps.DrawColor(p);
            // Sprites fade out as they come close to the eye rather than filling the view.
            float near = Vector3::Distance(c, eye);
            // Invisible below 0.3 and full from 1 on: at 0.65 the factor is 0.35 / 0.7 = 0.5.
            col.a *= near < 0.3f ? 0.0f : near < 1.0f ? (near - 0.3f) / 0.7f : 1.0f;
            // A sprite this faint is dropped before it costs any vertices.
            if (col.a <= 0.002f) continue;
            Vector3 ax, ay;
            // Velocities of a system in local space are turned into the world, where the quads are
            // built.
            Vector3 vel = ps.settings.space == ParticleSpace::World ? p.velocity
                                                                    : ps.transform->rotation() * p.velocity;
            // The speed test keeps a particle at rest away from normalizing a zero vector; it is
            // drawn as a plain quad.
            if (ps.settings.stretch > 0 && vel.sqrMagnitude() > 1e-6f) {
                Vector3 d = vel.normalized();
                // At right angles to both the motion and the line to the eye, so the streak shows
                // its broad side to the viewer.
                Vector3 side = Vector3::Cross(d, (eye - c).normalized()).normalized();
                ax = side * half;
                // The length grows with speed: half 0.1, speed 4 and stretch 0.05 give 0.1 + 0.1 =
                // 0.2 to each side of the centre.
                ay = d * (half + vel.magnitude() * ps.settings.stretch * 0.5f);
            } else {
                float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
                ax = (right * cs + up * sn) * half;
                ay = (up * cs - right * sn) * half;
            }
            uint32_t base = static_cast<uint32_t>(verts.size());
            // Corners run from bottom left round to top left, with v at 1 along the bottom. Two
            // triangles share the first and third: for base 4 the indices are 4, 5, 6 and 4, 6, 7.
            verts.push_back({c - ax - ay, {0, 1}, col});
            verts.push_back({c + ax - ay, {1, 1}, col});
            verts.push_back({c + ax + ay, {1, 0}, col});
            verts.push_back({c - ax + ay, {0, 0}, col});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
        ranges.push_back({&ps, first, static_cast<uint32_t>(indices.size()) - first});
    }
    // Bound before the index buffer, whose binding belongs to whichever vertex array is current.
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SpriteVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    if (!Use(sprite)) return;
    glUniformMatrix4fv(sprite.Location(Uniform::ViewProj), 1, GL_FALSE, viewProj.m);
    glUniform1i(sprite.Location(Uniform::Tex), 0);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    for (const Range& r : ranges) {
        bool add = r.system->settings.blend == ParticleBlend::Additive;
        glBlendFuncSeparate(GL_SRC_ALPHA, add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, TextureOf(BuiltinTextures::Particle(r.system->settings.shape)));
        // The last argument is an offset in bytes: a range that starts at index 12 begins at byte
        // 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
}

const TextLayoutResult& GLRenderer::Impl::Layout(const TextRun& run) {
    // One lookup both finds and inserts; an entry that is already there is left untouched.
    auto [it, added] = textCache.try_emplace(TextKey(run));
    if (added) {
        // Laid out with its box at the origin, so one entry serves the text wherever it stands;
        // DrawList adds the position. This is why TextKey can leave the place out.
        TextRun atOrigin = run;
        atOrigin.box.x = atOrigin.box.y = 0;
        it->second.layout = TextLayout::Layout(atOrigin);
    }
    // Marked on every use, found or new, or the sweep in Render would drop texts still on screen.
    it->second.lastUsed = frame;
    return it->second.layout;
}

void GLRenderer::Impl::DrawList(const DrawList2D& list, int w, int h, bool additive) {
    if (list.commands.empty()) return;
    // A run of indices that one draw call can cover, as it shares a texture and a clip rectangle.
    struct Segment {
        GLuint texture;
        uint32_t first, count;
        bool clipped;
        Rect clip;
    };
    // Copies, because glyph quads are appended behind the list's own geometry and the list itself
    // must not change. The indices of its triangle commands stay valid, as nothing is put in front
    // of them.
    std::vector<Vertex2D> verts = list.vertices;
    std::vector<uint32_t> indices = list.indices;
    std::vector<Segment> segments;
    auto add = [&](GLuint tex, uint32_t first, uint32_t count, const DrawCmd2D& cmd) {
        if (count == 0) return;
        // Just the last segment is considered for merging, so the order of painting is kept. Two
        // commands with the same texture and clip that cover indices 0 to 5 and 6 to 11 become one
        // call of 12.
        if (!segments.empty()) {
            Segment& s = segments.back();
            if (s.texture == tex && s.clipped == cmd.clipped && (!s.clipped || s.clip == cmd.clip) &&
                s.first + s.count == first) {
                s.count += count;
                return;
            }
        }
        segments.push_back({tex, first, count, cmd.clipped, cmd.clip});
    };
    for (const DrawCmd2D& cmd : list.commands) {
        if (cmd.kind == DrawCmd2D::Kind::Triangles) {
            // Widened to 64 bits so that the sum cannot wrap round and pass the test. A command
            // that reaches past the list's indices is skipped whole.
            if (cmd.firstIndex + static_cast<uint64_t>(cmd.indexCount) > list.indices.size()) continue;
            add(TextureOf(cmd.texture), cmd.firstIndex, cmd.indexCount, cmd);
            continue;
        }
        const TextLayoutResult& layout = Layout(cmd.text);
        // Whole pixels keep the glyphs sharp.
        float dx = std::round(cmd.text.box.x), dy = std::round(cmd.text.box.y);
        // The text's own indices start here, behind all that came before, so it too can be drawn
        // as one range.
        uint32_t first = static_cast<uint32_t>(indices.size());
        for (const PlacedGlyph& g : layout.glyphs) {
            const AtlasGlyph* a = atlas.Find(g.glyph, g.pixelSize, g.italic);
            if (!a) continue;
            // y runs upwards: top is measured from the glyph's origin to its upper edge, and the
            // lower edge follows from the height. With g.x 10, dx 100, left 1 and width 8 the quad
            // spans 111 to 119.
            float x0 = g.x + dx + a->left, y1 = g.y + dy + a->top;
            float x1 = x0 + a->width, y0 = y1 - a->height;
            uint32_t base = static_cast<uint32_t>(verts.size());
            // v1 belongs to the lower edge and v0 to the upper one, so the glyph stands upright.
            verts.push_back({{x0, y0}, {a->u0, a->v1}, g.color});
            verts.push_back({{x1, y0}, {a->u1, a->v1}, g.color});
            verts.push_back({{x1, y1}, {a->u1, a->v0}, g.color});
            verts.push_back({{x0, y1}, {a->u0, a->v0}, g.color});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
        add(atlas.texture(), first, static_cast<uint32_t>(indices.size()) - first, cmd);
    }
    if (segments.empty()) return;

    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex2D)), verts.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    if (!Use(ui)) return;
    // The size of the drawn screen in pixels; placeX does not enter here, since the viewport
    // already holds it.
    glUniform2f(ui.Location(Uniform::Screen), static_cast<float>(w), static_cast<float>(h));
    glUniform1i(ui.Location(Uniform::Tex), 0);
    // The overlay is painted in list order over the world, whatever depth lies there.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    for (const Segment& s : segments) {
        if (s.clipped) {
            // Rounded outwards to whole pixels: x 10.4 with width 20 gives 10 to 31, so the edge
            // pixels are kept.
            int x0 = static_cast<int>(std::floor(s.clip.x)), y0 = static_cast<int>(std::floor(s.clip.y));
            int x1 = static_cast<int>(std::ceil(s.clip.x + s.clip.w)),
                y1 = static_cast<int>(std::ceil(s.clip.y + s.clip.h));
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            // Scissors are in window coordinates and know nothing of the viewport, so placeX is
            // added by hand.
            glScissor(x0 + placeX, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, s.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(s.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(s.count / 3);
    }
    // A scissor left from the last segment would limit clears and draws that do not set their own.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}
