/*
 * Poses as a phone GPU so that PVRTC and ATC files can be followed to the call that would upload
 * them. The two GL functions defined here stand in front of the library's own, and the optional
 * phoneUploads switches both: while it is empty, calls go through to the real functions; while it
 * holds a list, the extension string is made up and uploads are noted instead of made. The fixture
 * switches it on for its own lifetime.
 */
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <optional>

#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "tests/velorasoft/graphics/TextureFiles.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

// Desktop GPUs take neither PVRTC nor ATC, so this file stands between the program and two GL functions. Outside its
// own test it only passes the calls on.

namespace {

/// Level, format, width, height and length.
using Upload = std::tuple<int, GLenum, int, int, int>;

std::optional<std::vector<Upload>> phoneUploads;

template <class Function>
Function* real(Function*, const char* name) {
    // RTLD_NEXT searches past this program's own definition; a lookup that found the wrapper again
    // would recurse without end. The unnamed pointer only supplies the type.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

const GLubyte* glGetString(GLenum name) {
    if (phoneUploads && name == GL_EXTENSIONS) {
        return reinterpret_cast<const GLubyte*>("GL_IMG_texture_compression_pvrtc GL_AMD_compressed_ATC_texture");
    }
    return real(glGetString, __func__)(name);
}

void glCompressedTexImage2D(GLenum target, GLint level, GLenum format, GLsizei width, GLsizei height, GLint border,
                            GLsizei length, const void* data) {
    if (phoneUploads) {
        phoneUploads->emplace_back(level, format, width, height, length);
    } else {
        real(glCompressedTexImage2D, __func__)(target, level, format, width, height, border, length, data);
    }
}

namespace vl {
namespace {

using rig::atc;
using rig::pvr;
using testing::ElementsAre;

class PhoneFormatsTest : public rig::GraphicsTest {
protected:
    PhoneFormatsTest() {
        // Recording starts before the context is lost, so uploads that follow the loss are noted
        // too.
        phoneUploads.emplace();
        loseContext();
    }
    ~PhoneFormatsTest() override { phoneUploads.reset(); }

    std::vector<Upload> uploadsOf(const std::string& name, const std::string& bytes) {
        package.write(name, bytes);
        EXPECT_TRUE(VLTexture2D().initWithImageFile("res://" + name));
        // Leaves an empty list, not an empty optional: recording stays on, and one call's uploads
        // stay out of the next result.
        return std::exchange(*phoneUploads, {});
    }
};

TEST_F(PhoneFormatsTest, BlocksReachGlWithTheirFormatsAndLevels) {
    VLTexture2DManager::listSupportCompressedFormats();
    EXPECT_TRUE(VLTexture2DManager::isSupportPVR() && VLTexture2DManager::isSupportATC());
    EXPECT_FALSE(VLTexture2DManager::isSupportETC());

    // At 2 bits a pixel 64 x 32 takes 512 bytes, then 128 and 32. The 8 x 4 level would need 8,
    // but a PVRTC level takes at least 32, which makes 704 in all. The header names no mipmaps, so
    // the levels follow from the length.
    EXPECT_THAT(uploadsOf("a.pvr", pvr(64, 32, 0x18, std::string(704, 0))),
                ElementsAre(Upload{0, 0x8C03, 64, 32, 512}, Upload{1, 0x8C03, 32, 16, 128},
                            Upload{2, 0x8C03, 16, 8, 32}, Upload{3, 0x8C03, 8, 4, 32}));
    EXPECT_THAT(uploadsOf("a.pvr", pvr(16, 8, 0x19, std::string(64, 0))), ElementsAre(Upload{0, 0x8C02, 16, 8, 64}));

    for (const auto& [code, format] : {std::pair{"ATC ", 0x8C92}, {"ATCI", 0x8C93}, {"ATCA", 0x87EE}}) {
        EXPECT_THAT(uploadsOf("a.atc", atc(4, 2, code)), ElementsAre(Upload{0, format, 4, 2, 16}));
    }
}

}  // namespace
}  // namespace vl
