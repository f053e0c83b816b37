/*
 * Builds the engine's GL programs from one vertex and one fragment source, each form selected by
 * its `#define` lines. Every `ShaderProgram` has two variants, with and without the alpha test,
 * and `current` picks one by the shared `alphaThreshold` and links it when its context number is
 * out of date. `use` flushes the quad batch, makes the variant current and sets its uniforms,
 * while `useForQueued` sets uniforms for quads that already waited. The `shaders` functions look
 * programs up by key, map tinted programs to untinted ones and change the threshold.
 */
#include "platform/engine/render/Shader.h"

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/QuadBatch.h"

namespace engine {

namespace {

// Both sources are compiled with the same options, so a varying declared here under a define needs
// its twin in the fragment source under the same define, or the program does not link.
constexpr const char* kVertexSource = R"(
uniform mat4 u_matrix;
attribute vec4 a_position;
#ifdef TEXTURED
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
#endif
#ifdef VERTEX_COLOR
attribute vec4 a_color;
varying lowp vec4 v_color;
#endif

void main() {
    gl_Position = u_matrix * a_position;
#ifdef TEXTURED
    v_texCoord = a_texCoord;
#endif
#ifdef VERTEX_COLOR
    v_color = a_color;
#endif
}
)";

// The threshold is compared with the texel's alpha after masking but before tinting, so fading a
// sprite through its tint does not change which fragments are discarded.
constexpr const char* kFragmentSource = R"(
precision mediump float;
#ifdef VERTEX_COLOR
varying lowp vec4 v_color;
#define TINT v_color
#else
uniform lowp vec4 u_color;
#define TINT u_color
#endif
#ifdef TEXTURED
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_texture_a;
#endif
uniform float u_alphaThreshold;

void main() {
    vec4 texel = vec4(1.0);
#ifdef TEXTURED
    texel = texture2D(u_texture, v_texCoord);
#endif
#ifdef MASKED
    texel.a = texture2D(u_texture_a, v_texCoord).r;
#endif
#ifdef ALPHA_TEST
    if (texel.a <= u_alphaThreshold) {
        discard;
    }
#endif
#ifdef UNTINTED
    gl_FragColor = texel;
#else
    gl_FragColor = texel * TINT;
#endif
}
)";

// Shared by all programs: a negative value selects `plain_`, 0 or more selects `alphaTested_`.
float alphaThreshold = shaders::kNoAlphaThreshold;

void attachShader(GLuint program, GLenum kind, const char* options, bool alphaTest, const char* source) {
    // GL joins the three strings in order, so the defines must come before the source that tests
    // them. The null length array below means that each string ends at its terminator.
    const std::array pieces{options, alphaTest ? "#define ALPHA_TEST\n" : "", source};
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, pieces.size(), pieces.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader for deletion: it stays alive while it is attached to the program.
    glDeleteShader(shader);
}

void logIfUnlinked(GLuint program) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 512> reason{};
        glGetProgramInfoLog(program, reason.size(), nullptr, reason.data());
        log("ShaderProgram: cannot link: %s", reason.data());
    }
}

}  // namespace

void ShaderProgram::use() {
    use(projection().top() * modelView().top());
}

void ShaderProgram::use(const glm::mat4& matrix) {
    // Quads queued so far belong before whatever is drawn with this program, so they go out before
    // its state changes.
    batch::flush();
    Variant& variant = current();
    gl::useProgram(variant.name);
    variant.matrix = matrix;
    glUniformMatrix4fv(variant.matrixLocation, 1, GL_FALSE, glm::value_ptr(matrix));
    // A colour from `setColorLater` is given once and then forgotten; the uniform itself keeps the
    // value in the program until it is set again.
    if (colorLater_) {
        colorLater_ = false;
        glUniform4fv(variant.colorLocation, 1, laterColor_.data());
    }
    if (variant.alphaThresholdLocation >= 0) {
        glUniform1f(variant.alphaThresholdLocation, alphaThreshold);
    }
}

// Does not flush, unlike `use`, as it serves the drawing of quads that were already queued.
void ShaderProgram::useForQueued(const glm::mat4& matrix, const float* rgba) {
    Variant& variant = current();
    gl::useProgram(variant.name);
    // Uniforms belong to the program, so the remembered matrix still holds after other programs
    // have been used in between.
    if (variant.matrix != matrix) {
        variant.matrix = matrix;
        glUniformMatrix4fv(variant.matrixLocation, 1, GL_FALSE, glm::value_ptr(matrix));
    }
    if (rgba) {
        glUniform4fv(variant.colorLocation, 1, rgba);
    }
    if (variant.alphaThresholdLocation >= 0) {
        glUniform1f(variant.alphaThresholdLocation, alphaThreshold);
    }
}

void ShaderProgram::setColor(const float* rgba) {
    batch::flush();
    // An older postponed colour would otherwise replace this one at the next `use`.
    colorLater_ = false;
    // `glUniform4fv` acts on the program that is current in GL, so `use` must come first.
    glUniform4fv(current().colorLocation, 1, rgba);
}

void ShaderProgram::setColorLater(const float* rgba) {
    std::copy_n(rgba, laterColor_.size(), laterColor_.begin());
    colorLater_ = true;
}

GLint ShaderProgram::getUniformLocation(const char* name) {
    return glGetUniformLocation(current().name, name);
}

ShaderProgram::Variant& ShaderProgram::current() {
    const bool alphaTest = alphaThreshold >= 0;
    Variant& variant = alphaTest ? alphaTested_ : plain_;
    if (variant.contextNumber != gl::contextNumber()) {
        // Replaces the whole variant, so locations from the old context go too. The remembered
        // matrix returns to all zeros, which is also what GL gives the uniform after linking.
        variant = link(alphaTest);
    }
    return variant;
}

ShaderProgram::Variant ShaderProgram::link(bool alphaTest) const {
    const GLuint name = glCreateProgram();
    attachShader(name, GL_VERTEX_SHADER, options_, alphaTest, kVertexSource);
    attachShader(name, GL_FRAGMENT_SHADER, options_, alphaTest, kFragmentSource);
    // Attribute locations take effect at the next link, so they are bound before `glLinkProgram`.
    // Binding a name that this form does not declare is allowed.
    glBindAttribLocation(name, gl::kPositionAttribute, "a_position");
    glBindAttribLocation(name, gl::kColorAttribute, "a_color");
    glBindAttribLocation(name, gl::kTexCoordAttribute, "a_texCoord");
    glLinkProgram(name);
    logIfUnlinked(name);

    // The `glUniform` calls below need the program to be current. A uniform that this form lacks
    // has location -1, which GL silently ignores.
    gl::useProgram(name);
    glUniform1i(glGetUniformLocation(name, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(name, "u_texture_a"), 1);
    const Variant variant{name, gl::contextNumber(), glGetUniformLocation(name, "u_matrix"),
                          glGetUniformLocation(name, "u_color"), glGetUniformLocation(name, "u_alphaThreshold")};
    // Uniforms start at 0 after linking, which would multiply every texel to transparent black;
    // white leaves it unchanged until a colour is set.
    glUniform4f(variant.colorLocation, 1, 1, 1, 1);
    return variant;
}

namespace shaders {

namespace {
constexpr std::string_view kTextureUntinted = "ShaderPositionTexture";
constexpr std::string_view kTextureUntintedMasked = "ShaderPositionTextureAlphaMaskUntinted";
}  // namespace

ShaderProgram* get(std::string_view key) {
    struct Entry {
        std::string_view key;
        ShaderProgram program;
    };
    // Never destroyed: textures in other static objects may hold a program to the very end.
    static auto& entries = *Object::forTheProcess([] {
        return new std::array<Entry, 7>{{
            {kTextureVertexColor, ShaderProgram("#define TEXTURED\n#define VERTEX_COLOR\n")},
            {kTextureVertexColorMasked, ShaderProgram("#define TEXTURED\n#define VERTEX_COLOR\n#define MASKED\n")},
            {kTextureUniformColor, ShaderProgram("#define TEXTURED\n")},
            {kTextureUniformColorMasked, ShaderProgram("#define TEXTURED\n#define MASKED\n")},
            {kUniformColor, ShaderProgram("")},
            {kTextureUntinted, ShaderProgram("#define TEXTURED\n#define UNTINTED\n")},
            {kTextureUntintedMasked, ShaderProgram("#define TEXTURED\n#define MASKED\n#define UNTINTED\n")},
        }};
    });
    for (Entry& entry : entries) {
        if (entry.key == key) {
            return &entry.program;
        }
    }
    return nullptr;
}

ShaderProgram* untinted(const ShaderProgram* program) {
    struct Form {
        const ShaderProgram* tinted;
        ShaderProgram* untinted;
    };
    // Vertex-coloured and uniform-coloured forms share an untinted partner, since they differ just
    // in where the tint comes from. The pointers can be kept because the entries of `get` never
    // move.
    static const std::array<Form, 4> forms{{
        {get(kTextureVertexColor), get(kTextureUntinted)},
        {get(kTextureUniformColor), get(kTextureUntinted)},
        {get(kTextureVertexColorMasked), get(kTextureUntintedMasked)},
        {get(kTextureUniformColorMasked), get(kTextureUntintedMasked)},
    }};
    for (const Form& form : forms) {
        if (form.tinted == program) {
            return form.untinted;
        }
    }
    return nullptr;
}

void setAlphaThreshold(float threshold) {
    // `useForQueued` reads the threshold when it draws, not when quads are queued. Going from -1
    // to 0.5 without this flush would apply the alpha test to quads queued before the change.
    if (threshold != alphaThreshold) {
        batch::flush();
    }
    alphaThreshold = threshold;
}

}  // namespace shaders

}  // namespace engine
