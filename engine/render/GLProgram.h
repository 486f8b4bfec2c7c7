#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <string>

// The uniforms our shaders use; a program looks each up once and keeps -1 for those it lacks.
enum class Uniform {
    ViewProj, Model, NormalMat, TexST, Tex, Color, Emission, CamPos, LightDir, LightColor, AmbSky, AmbGround,
    ReflSky, ReflGround, Spec, Smooth, Sheen, Mirror, Fog, FogColor, ClipY, Screen, Count
};

// A linked GLSL ES 3.00 program.
class GLProgram {
public:
    GLProgram() = default;
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;
    ~GLProgram();

    // Compiles both stages with `defines` ("#define X\n" lines) put after the version line;
    // false (logged) on a compile or link failure.
    bool Build(const std::string& name, const char* vertex, const char* fragment, const std::string& defines = "");
    void Use() const { glUseProgram(id_); }
    GLint Location(Uniform u) const { return locations_[static_cast<size_t>(u)]; }
    bool valid() const { return id_ != 0; }

private:
    GLuint id_ = 0;
    std::array<GLint, static_cast<size_t>(Uniform::Count)> locations_{};
};
