/*
 * Turns a pair of GLSL sources into a linked program the first time it is asked for. Define only
 * records the sources; Ready runs Build once, which compiles both stages, links them and fills the
 * uniform table. Until that succeeds id_ stays 0, which is how Ready reports failure.
 */
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/platform/Debug.h"

namespace {
// Same order as the Uniform enum, because Build stores locations by index: entry 3, uTexST, serves
// Uniform::TexST. The assert below catches a differing count, not a swapped order.
constexpr const char* kUniformNames[] = {
    "uViewProj", "uModel",      "uNormalMat", "uTexST",     "uTex",     "uColor",      "uEmission", "uCamPos",
    "uLightDir", "uLightColor", "uAmbSky",    "uAmbGround", "uReflSky", "uReflGround", "uSpec",     "uSmooth",
    "uSheen",    "uMirror",     "uFog",       "uFogColor",  "uClipY",   "uScreen",     "uTwoSided",
};
static_assert(sizeof(kUniformNames) / sizeof(kUniformNames[0]) == static_cast<size_t>(Uniform::Count));

GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so the log reads as an empty string when the driver reports
        // length 0.
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Debug::LogError("GL: shader " + name + " does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The sources start with their "#version" line; defines go right after it.
std::string WithDefines(const char* source, const std::string& defines) {
    std::string s = source;
    size_t eol = s.find('\n');
    return eol == std::string::npos ? s : s.substr(0, eol + 1) + defines + s.substr(eol + 1);
}
}  // namespace

GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

// The source pointers are kept, not copied, so the text must outlive the first Ready call.
void GLProgram::Define(std::string name, const char* vertex, const char* fragment, std::string defines) {
    name_ = std::move(name);
    vertex_ = vertex;
    fragment_ = fragment;
    defines_ = std::move(defines);
}

bool GLProgram::Ready() {
    if (!tried_) {
        // Set before building, so a failed program is neither rebuilt nor logged again on later
        // calls.
        tried_ = true;
        Build();
    }
    return id_ != 0;
}

bool GLProgram::Build() {
    if (!vertex_ || !fragment_) return false;
    const std::string& name = name_;
    GLuint vs = Compile(GL_VERTEX_SHADER, WithDefines(vertex_, defines_), name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithDefines(fragment_, defines_), name);
    // Checked after both compiles, so one run logs the errors of both stages.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError("GL: program " + name + " does not link: " + log);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    for (size_t i = 0; i < locations_.size(); ++i) locations_[i] = glGetUniformLocation(p, kUniformNames[i]);
    return true;
}
