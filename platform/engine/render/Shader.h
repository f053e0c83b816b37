#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <glm/mat4x4.hpp>
#include <string_view>

#include "platform/engine/base/Object.h"

namespace engine {

/// A linked GL program with its attributes where `gl::` names them, "u_texture" on unit 0 and "u_texture_a" on
/// unit 1. The object outlives a lost context; uniform locations must then be looked up again. GL thread only.
class ShaderProgram : public Object {
public:
    /// `options` are the `#define` lines that select a form of the engine's one shader source.
    explicit ShaderProgram(const char* options) : options_(options) {}

    /// Makes the program current and gives it the tops of the matrix stacks.
    void use();
    /// The same with a matrix of the caller's, from the vertices to clip space.
    void use(const glm::mat4& matrix);
    /// Sets "u_color" of the current program to four floats.
    void setColor(const float* rgba);
    /// Sets "u_color" as a draw with this program would have, when the program is next used: for quads that wait to be
    /// drawn, or that another form of the program draws in its place.
    void setColorLater(const float* rgba);
    /// For quads queued earlier, drawn now: makes the program current with the matrix and, where given, "u_color",
    /// and keeps what `setColorLater` was given for the next `use`.
    void useForQueued(const glm::mat4& matrix, const float* rgba);
    GLint getUniformLocation(const char* name);

private:
    struct Variant {
        GLuint name = 0;
        uint32_t contextNumber = 0;
        GLint matrixLocation = -1;
        GLint colorLocation = -1;
        GLint alphaThresholdLocation = -1;
        /// What "u_matrix" was given last, so that runs of quads drawn one after another need not give it again.
        glm::mat4 matrix{0.0f};
    };

    Variant& current();
    Variant link(bool alphaTest) const;

    const char* options_;
    std::array<float, 4> laterColor_{};
    bool colorLater_ = false;
    Variant plain_;
    /// Apart, since a shader that may discard is slow on phones even when it never does.
    Variant alphaTested_;
};

/// The cache of built-in programs.
namespace shaders {

/// "u_color".
constexpr std::string_view kUniformColor = "ShaderPosition_uColor";
/// Texel x "u_color".
constexpr std::string_view kTextureUniformColor = "ShaderPositionTexture_uColor";
/// Texel x vertex colour.
constexpr std::string_view kTextureVertexColor = "ShaderPositionTextureColor";
/// The same two with the texel's alpha taken from the red of the mask.
constexpr std::string_view kTextureUniformColorMasked = "ShaderPositionTexture_uColor_Mask";
constexpr std::string_view kTextureVertexColorMasked = "ShaderPositionTextureColorAlphaMask";

/// Null for an unknown key. Any thread: a program is linked when it is first used in a context.
ShaderProgram* get(std::string_view key);

/// The form of a textured program that leaves out the tint, and draws what the program draws with a white one (vertex
/// colours or "u_color" all 1): faster for the software renderer. Null for the others.
ShaderProgram* untinted(const ShaderProgram* program);

/// While this is 0 or more, textured programs drop the fragments whose alpha is not above it. For stencils.
void setAlphaThreshold(float threshold);
constexpr float kNoAlphaThreshold = -1.0f;

}  // namespace shaders

}  // namespace engine
