/*
 * Builds texture files in memory, byte by byte, and checks that they are decoded, uploaded, drawn,
 * counted and restored as they should be, or refused when they are damaged. The helpers nest: a
 * KTX picture goes into a trunk, trunks into a V3Z container, and that, compressed, into a G3Z
 * file. Tests on the fixture load them through a texture, an image or the manager and read pixels
 * back, often after losing the GL context, while the plain ones stop at the decoded data.
 */
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <zlib.h>

#include "platform/engine/base/FailureReport.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "tests/velorasoft/graphics/TextureFiles.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/texture/V3ZTextureData.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

namespace vl {
namespace {

using engine::PixelFormat;
using rig::Art;
using rig::atc;
using rig::Bytes;
using rig::fileOf;
using rig::pvr;
using testing::ElementsAre;

// The twelve bytes that open a KTX 1.1 file; a reader tells the format by them.
const std::string kKtxIdentifier = "\xABKTX 11\xBB\r\n\x1A\n";

std::string ktxHeader(int width, int height, int faces = 1, int levels = 1) {
    // The first word shows the byte order, and type and format are 0 because the data is
    // compressed. Faces and levels are parameters so that tests can claim more than the file
    // holds.
    return Bytes()
        .raw(kKtxIdentifier)
        .s32({0x04030201, 0, 1, 0, GL_ETC1_RGB8_OES, GL_RGB, width, height, 0, 0, faces, levels, 0});
}

/// 8 x 8 pixels: four ETC1 blocks, each of one colour given as 0xBBGGRR.
std::string ktx(int64_t topLeft, int64_t topRight, int64_t bottomLeft, int64_t bottomRight) {
    // The 32 is the length of the level, four blocks of 8 bytes. Stored low byte first, 0x0000FF
    // becomes FF 00 00 00: red, green, blue and a zero flag byte. The zero word after it gives all
    // pixels of a block the same shade.
    return Bytes().raw(ktxHeader(8, 8)).s32({32, topLeft, 0, topRight, 0, bottomLeft, 0, bottomRight, 0});
}

// The four sizes are written without regard to the data, so a trunk can claim a side of 100 around
// an 8 x 8 picture.
std::string trunk(const std::string& tag, const std::string& data, int side = 8) {
    return Bytes().raw(tag).u8(0).s32({side, side, side, side}).str("note").s32({std::ssize(data)}).raw(data);
}

// The container has a size of its own, always 8 x 8 here, apart from those in its trunks.
std::string v3z(const std::vector<std::string>& trunks) {
    Bytes file = Bytes().raw("VL3Z").s32({256, 8, 8}).u8(1).str("head").s32({std::ssize(trunks)});
    for (const std::string& bytes : trunks) {
        file.raw(bytes);
    }
    return file;
}

// The declared size is what the reader is told to expect after unpacking; tests pass wrong ones on
// purpose.
std::string g3z(const std::string& container, int64_t declaredSize) {
    std::string stream(compressBound(container.size()), '\0');
    uLongf size = stream.size();
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, asBytes(container).data(), container.size());
    // compressBound() only gives an upper limit, so the unused end of the buffer is cut off.
    return Bytes().s32({0, declaredSize}).raw(stream.substr(0, size));
}

/// Red and green over blue and white; the mask hides the white.
const std::string kColors = ktx(0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF);
// The mask is read from the red channel: its last block, 0xFFFF00, has full blue and green but no
// red, and so hides the white.
const std::string kMasked = v3z({trunk("ETC1", kColors), trunk("ETCA", ktx(0xFF, 0xFF, 0xFF, 0xFFFF00))});

class TextureTest : public rig::GraphicsTest {
protected:
    /// The four pixels around the middle of an 8 x 8 picture.
    Art middleOf(VLTexture2D& texture) {
        // Moving the picture by -3 brings pixels 3 and 4 of both axes, where its four blocks meet,
        // to the corner of the screen.
        paint([&texture](Graphics2D* g) { g->drawImage(&texture, -3, -3); });
        return look(2, 2);
    }
};

TEST_F(TextureTest, EveryKindOfFileDrawsUprightAndComesBack) {
    // The five files show the same four pixels. In the PVR one a row is 8 pixels of 2 bytes, so
    // pixel (3, 3) starts at 3 * 16 + 6 = 54 and (3, 4) at 70, which is 54 + 4 + 12.
    picture("a.png", {"........", "........", "........", "...RG...", "...B...."});
    package.write("a.v3z", kMasked);
    package.write("a.g3z", g3z(kMasked, std::ssize(kMasked)));
    package.write("a.ktx", ktx(0x0000FF, 0x00FF00, 0xFF0000, 0));
    package.write("a.pvr", pvr(8, 8, 0x13, Bytes().zeros(54).s16({0xF800, 0x07E0}).zeros(12).s16({0x1F}).zeros(56)));

    for (const std::string type : {"png", "v3z", "g3z", "ktx", "pvr"}) {
        SCOPED_TRACE(type);
        VLTexture2D texture;
        ASSERT_TRUE(texture.initWithImageFile("res://a." + type));
        EXPECT_THAT(middleOf(texture), ElementsAre("RG", "B."));

        texture.unload();
        EXPECT_EQ(texture.getMemSize(), 0u);
        // A lost context must not bring back a texture that was unloaded on purpose; only reload()
        // does.
        loseContext();
        EXPECT_THAT(middleOf(texture), ElementsAre("..", ".."));

        texture.reload();
        EXPECT_THAT(middleOf(texture), ElementsAre("RG", "B."));
        // A loaded texture, on the other hand, has to come back by itself.
        loseContext();
        EXPECT_THAT(middleOf(texture), ElementsAre("RG", "B."));
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }
}

TEST_F(TextureTest, PicturesArePaddedAndCountedByTheirFormat) {
    engine::Image image;
    image.initWithSize(300, 200);
    // 300 x 200 is padded to 512 x 256, or 131072 pixels: 4 bytes each make 524288 and 2 bytes
    // 262144. A8 is counted at 4 bytes as well.
    const std::pair<PixelFormat, uint64_t> cases[] = {
        {PixelFormat::RGBA8888, 524288}, {PixelFormat::RGBA4444, 262144}, {PixelFormat::A8, 524288}};
    for (const auto& [format, bytes] : cases) {
        VLTexture2D texture(format);
        ASSERT_TRUE(texture.initWithImage(&image));
        // The part in use is 300 / 512 across and 200 / 256 down.
        EXPECT_EQ(texture.getMaxS(), 0.5859375f);
        EXPECT_EQ(texture.getMaxT(), 0.78125f);
        // The total belongs to this one texture, because the one before it was destroyed at the
        // end of its round.
        EXPECT_EQ(VLTexture2DManager::getInstance()->allTexMemSize(), bytes);
    }
    EXPECT_FALSE(VLTexture2D(PixelFormat::I8).initWithImage(&image));

    // 32769 is one more than a power of two, so padding would have to double it to 65536.
    image.initWithSize(1 << 15 | 1, 1);
    EXPECT_FALSE(VLTexture2D().initWithImage(&image));
    // Textures that were refused must not stay in the count either.
    EXPECT_EQ(VLTexture2D::g_vlTextureCount.get(), 0);
}

TEST_F(TextureTest, OnlyADamagedPictureShowsAMessage) {
    package.write("bad.png", "not a picture");
    EXPECT_FALSE(IImage::createFromFile("res://missing.png"));
    EXPECT_FALSE(IImage::createFromFile("res://bad.png"));
    // A missing picture stays silent; only one that is there but cannot be read is told.
    EXPECT_THAT(messageBoxes(), ElementsAre("res://bad.png"));
}

TEST_F(TextureTest, DamagedPicturesRaiseAtMostTheBoundOfBoxesHoweverOftenTheyAreAskedFor) {
    // A server may name a damaged icon in every row of a list, and many damaged icons.
    const rig::BoxCount count;
    package.write("bad.png", "not a picture");
    ASSERT_FALSE(IImage::createFromFile("res://bad.png"));
    EXPECT_THAT(messageBoxes(), ElementsAre("res://bad.png"));
    for (int asked = 0; asked < 3000; ++asked) {
        ASSERT_FALSE(IImage::createFromFile("res://bad.png"));
    }
    // Asking 3000 times more for the same file adds no box.
    EXPECT_EQ(count.boxes(), 1u);
    for (int icon = 0; icon < 50; ++icon) {
        package.write(std::to_string(icon) + ".png", "not a picture either");
        ASSERT_FALSE(IImage::createFromFile("res://" + std::to_string(icon) + ".png"));
    }
    // The box for bad.png counts towards the bound, and the 50 new names are more than enough to
    // reach it.
    EXPECT_EQ(count.boxes(), engine::kMostToldFailures);
}

TEST_F(TextureTest, AnImageOwnsOnlyTheTextureItMadeAndOutlivesOneItBorrowed) {
    EXPECT_FALSE(IImage::wrap(nullptr));
    auto texture = std::make_unique<VLTexture2D>();
    ASSERT_TRUE(texture->initWithImageFile(picture("a.png", {"RG"})));
    auto borrowed = IImage::wrap(texture.get());
    // This image made its own texture from the same file and takes it along, while dropping the
    // borrowing image leaves the texture alone. One remains.
    IImage::createFromFile("res://a.png").reset();
    borrowed.reset();
    EXPECT_EQ(VLTexture2D::g_vlTextureCount.get(), 1);

    borrowed = IImage::wrap(texture.get());
    // The texture goes first this time. The image must notice, since calls through a stale pointer
    // would reach freed memory; it answers with zeros instead.
    texture.reset();
    borrowed->unload();
    borrowed->reload();
    EXPECT_EQ(std::tuple(borrowed->getWidth(), borrowed->getPow2H(), borrowed->getMemSize(), borrowed->beginRender()),
              std::tuple(0, 0, uint64_t{0}, 0u));
}

TEST_F(TextureTest, AFileThatFailedToLoadAsynchronouslyIsTriedAgainOnReload) {
    VLTexture2D texture;
    // True only means that the load was accepted: the file does not exist yet, and the texture has
    // no GL name to draw with.
    EXPECT_TRUE(texture.initWithImageFileAsync("res://late.ktx"));
    EXPECT_EQ(texture.beginRender(), 0u);

    package.write("late.ktx", kColors);
    // The texture must have kept its path through the failure for this to find the file.
    VLTexture2DManager::getInstance()->reloadAllTextures();
    EXPECT_THAT(middleOf(texture), ElementsAre("RG", "BW"));
}

TEST_F(TextureTest, ListenersAndTextsRefillTheirTextures) {
    // Fills the upper half red on the first call and blue on later ones, so the colour tells
    // whether the listener was asked again. Declared before the texture, it also outlives it.
    struct Filler : VLTexture2DListener {
        bool onContentReload(VLTexture2D* texture) override {
            engine::Image image;
            image.initWithSize(8, 8);
            // Colours are 0xRRGGBBAA. The filled rows 0 to 3 end in the middle of the picture, so
            // the look catches one filled and one empty row.
            image.setPixels(++calls == 1 ? 0xFF0000FF : 0x0000FFFF, 0, 0, 8, 4);
            return texture->initWithImageData(&image);
        }
        int calls = 0;
    } filler;
    VLTexture2D generated;
    ASSERT_TRUE(generated.initWithLoader(&filler));
    EXPECT_THAT(middleOf(generated), ElementsAre("RR", ".."));
    loseContext();
    EXPECT_THAT(middleOf(generated), ElementsAre("BB", ".."));

    const auto text = IImage::createWithText("Hi", "song", 30, true, 3, COLOR_RED);
    ASSERT_TRUE(text);
    paint([&](Graphics2D* g) { g->drawImage(text->getTexture2D(), 0, 0); });
    const Art before = look(40, 40);
    // Some row has to show red and, further right, white; an empty picture would pass the
    // comparison below as well.
    EXPECT_THAT(before, testing::Contains(testing::ContainsRegex("R.*W")));
    loseContext();
    // A text has no file or listener to fall back on, so it must be drawn again from its own
    // settings.
    EXPECT_EQ(look(40, 40), before);
}

TEST_F(TextureTest, ANewManagerRedirectsBothKindsOfTextureAndTakesOverOlderOnes) {
    // Sends each file name to the same container, whatever was asked for.
    struct Redirector : VLTexture2DManager {
        std::string redirectTextureFile(const std::string&) override { return "res://real.v3z"; }
    };
    package.write("real.v3z", kMasked);
    VLTexture2D older;
    older.initWithImageFile(picture("older.png", {"R"}));

    Redirector redirector;
    // The new manager already counts the texture made before it, one pixel of 4 bytes.
    EXPECT_EQ(redirector.allTexMemSize(), 4u);
    // any.png does not exist; the width of 8 can only come from the redirected file.
    EXPECT_EQ(IImage::createFromFile("any.png")->getWidth(), 8);

    // The engine's own sprites load by another way, which has to ask the manager too. Centred on
    // (1, 1), the picture shows its middle four pixels, and the flip keeps it upright.
    engine::Sprite* sprite = add(engine::Sprite::create("any.png"));
    sprite->setScaleY(-1);
    sprite->setPosition(1, 1);
    EXPECT_THAT(look(2, 2), ElementsAre("RG", "B."));
}

TEST_F(TextureTest, TheFirstEncodingThatTheGpuTakesIsUsed) {
    // Nothing counts as supported until the extensions have been listed.
    EXPECT_FALSE(VLTexture2DManager::isSupportETC());
    VLTexture2DManager::listSupportCompressedFormats();
    EXPECT_TRUE(VLTexture2DManager::isSupportETC());
    // With PVRTC or ATC support, the container below would rightly yield another trunk.
    if (VLTexture2DManager::isSupportPVR() || VLTexture2DManager::isSupportATC()) {
        GTEST_SKIP() << "This GPU refuses neither of the other encodings.";
    }
    // Placed first, this trunk has to be passed over for the ETC1 one, and the ATC trunk after
    // that is not needed.
    const std::string pvrtc = trunk("PVR4", pvr(8, 8, 0x19, std::string(32, 0)));
    package.write("all.v3z", v3z({pvrtc, trunk("ETC1", kColors), trunk("ATCI", atc(4, 4, "ATCI"))}));
    VLTexture2D texture;
    ASSERT_TRUE(texture.initWithImageFile("res://all.v3z"));
    EXPECT_THAT(middleOf(texture), ElementsAre("RG", "BW"));

    package.write("pvrtc.v3z", v3z({pvrtc}));
    EXPECT_TRUE(texture.initWithImageFile("res://pvrtc.v3z")) << "A refused upload still counts as loaded.";
    EXPECT_EQ(texture.getMemSize(), 64u);
}

TEST_F(TextureTest, KtxUploadsHonourByteOrderAndNeverReadPastALevel) {
    // Turns each word round, which gives the bytes as a big-endian writer would store them.
    auto swapped = [](std::initializer_list<uint32_t> words) {
        Bytes bytes;
        for (const uint32_t word : words) {
            bytes.s32({__builtin_bswap32(word)});
        }
        return std::string(bytes);
    };
    // The only level has 4 bytes, two pixels in one row, whatever height the header claims. Its
    // word is stored as F8 00 00 1F, red and then blue, so the reader has to swap pixels in units
    // of 2 bytes; swapping by 4 would exchange the two.
    auto rgb565 = [&](uint32_t height) {
        return kKtxIdentifier +
               swapped({0x04030201, GL_UNSIGNED_SHORT_5_6_5, 2, GL_RGB, GL_RGB, GL_RGB, 2, height, 0, 0, 1, 0, 0, 4}) +
               swapped({0xF800001F});
    };
    package.write("big-endian.ktx", rgb565(1));
    VLTexture2D texture;
    ASSERT_TRUE(texture.initWithImageFile("res://big-endian.ktx"));
    paint([&](Graphics2D*) { texture.drawAtPoint({0, 0}); });
    EXPECT_THAT(look(2, 1), ElementsAre("RB"));

    const std::string cube = Bytes().raw(ktxHeader(4, 4, 6)).s32({8}).zeros(48);
    // A height of 512 would need 2048 bytes where 4 are present, and the cube has six faces. Both
    // pass decoding, so the upload is the step that must refuse them.
    for (const std::string& file : {rgb565(512), cube}) {
        ETCTextureData payload;
        ASSERT_TRUE(payload.decodeData(fileOf(file)));
        EXPECT_FALSE(payload.initGLData(texture.getGLName()));
    }
}

TEST(TextureFiles, AContainerReportsTheLastTrunkVisited) {
    V3ZTextureData data;
    ASSERT_TRUE(data.decodeData(fileOf(v3z({trunk("ETC1", kColors), trunk("????", "", 100)}))));
    // The width of 8 comes from the container's head. The padded 128 and the used 100 come from
    // the unknown trunk, which is looked at though it adds no picture, so the format stays ETC1.
    EXPECT_EQ(std::tuple(data.getWidth(), data.getPowW(), data.getUsedW()), std::tuple(8u, 128u, 100u));
    EXPECT_EQ(data.getPixelFormat(), PixelFormat::ETC1);

    ASSERT_TRUE(data.decodeData(fileOf(v3z({trunk("ATCI", atc(4, 4, "ATCI")), trunk("ETCA", kColors, 100)}))));
    // The ETCA trunk claims a side of 100 but leaves no trace: once ATC data is taken, an ETC mask
    // is not looked for. The object is used again, so nothing may linger from the first file
    // either.
    EXPECT_EQ(std::tuple(data.getPixelFormat(), data.getPowW(), data.hasMask()),
              std::tuple(PixelFormat::ATC, 8u, false));

    // Version 1 stores only the used size in a trunk, so the padded one has to be worked out: 300
    // x 200 gives 512 x 256.
    Bytes older = Bytes().raw("VL3Z").s32({1, 300, 200}).u8(0).s32({1});
    older.raw("ETC1").s32({0}).u8(0).s32({300, 200, std::ssize(kColors)}).raw(kColors);
    ASSERT_TRUE(data.decodeData(fileOf(older)));
    EXPECT_EQ(std::tuple(data.getPowW(), data.getPowH(), data.getUsedW(), data.getUsedH()),
              std::tuple(512u, 256u, 300u, 200u));
}

TEST(TextureFiles, AnAtcPictureCountsAsFillingItsPowerOfTwo) {
    ATCTextureData payload;
    ASSERT_TRUE(payload.decodeData(fileOf(atc(100, 60, "ATCI"))));
    // The true width stays 100, but 128 counts as used, so nothing is cut off at the padding.
    EXPECT_EQ(std::tuple(payload.getWidth(), payload.getUsedW(), payload.getPowH()), std::tuple(100u, 128u, 64u));
}

TEST_F(TextureTest, FilesThatDoNotHoldWhatTheyClaimAreRefused) {
    // A valid beginning, so that only the count or size which follows can be the reason for a
    // refusal.
    const std::string head = Bytes().raw("VL3Z").s32({256, 8, 8}).u8(1).str("a long enough note");
    // Most entries are wrong in one point only. The cut trunk keeps 80 of the 100 bytes of its
    // picture; the level would end inside the next trunk, so the file is long enough but the trunk
    // is not. The vast picture needs 2^62 bytes, which is 0 in 32 bits. The odd and the rgb888
    // picture hold exactly the bytes their size asks for and are refused for their shape and
    // format.
    const std::pair<std::string, std::string> files[] = {
        {"huge count.v3z", Bytes().raw(head).s32({0x7FFFFFFF})},
        {"negative count.v3z", Bytes().raw(head).s32({-1})},
        {"negative size.v3z", Bytes().raw(head).s32({1}).raw("ETC1").u8(0).s32({8, 8, 8, 8}).str("").s32({-8})},
        {"no known trunk.v3z", v3z({trunk("????", kColors)})},
        {"level outside its trunk.v3z", v3z({trunk("ETC1", kColors.substr(0, 80)), trunk("????", kColors)})},
        {"size 0.g3z", g3z(kMasked, 0)},
        {"absurd size.g3z", g3z(kMasked, 0xFFFFFFF0)},
        {"one byte more.g3z", g3z(kMasked, std::ssize(kMasked) - 1)},
        {"one byte less.g3z", g3z(kMasked, std::ssize(kMasked) + 1)},
        {"odd size.pvr", pvr(3, 2, 0x12, std::string(24, 0))},
        {"rgb888.pvr", pvr(2, 2, 0x15, std::string(12, 0))},
        {"too few pixels.pvr", pvr(64, 64, 0x12, std::string(100, 0))},
        {"17 levels.pvr", pvr(8, 8, 0x19, std::string(17 * 32, 0))},
        {"vast.pvr", pvr(1 << 30, 1 << 30, 0x12, std::string(64, 0))},
        {"upper case.PVR", pvr(2, 2, 0x12, std::string(16, 0))},
        {"unknown code.atc", atc(4, 4, "DXT1")},
        {"too many levels.ktx", Bytes().raw(ktxHeader(1, 1, 1, 2)).s32({8, 0, 0, 8, 0, 0})},
        {"overflowing shift.ktx", ktxHeader(8, 8, 1, 40)},
        {"overflowing size.ktx", Bytes().raw(ktxHeader(8, 8)).s32({0xFFFFFFFF, 0})},
    };
    for (const auto& [name, bytes] : files) {
        package.write(name, bytes);
        // The ending of the name chooses the decoder, so the entries carry it; with a capital PVR
        // even sound contents are refused.
        EXPECT_FALSE(CompressedTextureData::createCompressedTextureDataWithFile("res://" + name)) << name;
    }

    // Cuts a good file at each possible length, from nothing to one byte short. One payload serves
    // for all lengths, so a failed attempt must not help a later one to succeed.
    auto expectEveryPrefixRefused = [](const std::string& file, auto payload, auto decode) {
        for (size_t length = 0; length < file.size(); ++length) {
            EXPECT_FALSE((payload.*decode)(fileOf(file.substr(0, length)))) << length;
        }
    };
    expectEveryPrefixRefused(kMasked, V3ZTextureData(), &V3ZTextureData::decodeData);
    expectEveryPrefixRefused(g3z(kMasked, std::ssize(kMasked)), V3ZTextureData(), &V3ZTextureData::unzipG3ZData);
    expectEveryPrefixRefused(kColors, ETCTextureData(), &ETCTextureData::decodeData);
    expectEveryPrefixRefused(pvr(2, 2, 0x12, std::string(16, 0)), PVRTextureData(), &PVRTextureData::decodeData);
    // An ATC file has 128 bytes before its data, and only cuts within those are tried here.
    expectEveryPrefixRefused(atc(4, 4, "ATCI").substr(0, 128), ATCTextureData(), &ATCTextureData::decodeData);
}

}  // namespace
}  // namespace vl
