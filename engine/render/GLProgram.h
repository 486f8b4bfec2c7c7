#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <string>

// The uniforms our shaders use; a program looks each up once and keeps -1 for those it lacks.
enum class Uniform {
    ViewProj,
    Model,
    NormalMat,
    TexST,
    Tex,
    Color,
    Emission,
    CamPos,
    LightDir,
    LightColor,
    AmbSky,
    AmbGround,
    ReflSky,
    ReflGround,
    Spec,
    Smooth,
    Sheen,
    Mirror,
    Fog,
    FogColor,
    ClipY,
    Screen,
    TwoSided,
    Count
};

// A GLSL ES 3.00 program, compiled and linked when first used (a driver's shader compiler is a
// large part of a start).
class GLProgram {
public:
    GLProgram() = default;
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;
    ~GLProgram();

    // The stages' sources, with `defines` ("#define X\n" lines) to put after the version line.
    void Define(std::string name, const char* vertex, const char* fragment, std::string defines = "");
    // Builds on the first call; false (logged once) when the sources do not compile or link.
    bool Ready();
    void Use() const { glUseProgram(id_); }
    GLint Location(Uniform u) const { return locations_[static_cast<size_t>(u)]; }

private:
    bool Build();

    std::string name_, defines_;
    const char* vertex_ = nullptr;
    const char* fragment_ = nullptr;
    bool tried_ = false;
    GLuint id_ = 0;
    std::array<GLint, static_cast<size_t>(Uniform::Count)> locations_{};
};
