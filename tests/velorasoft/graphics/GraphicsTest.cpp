/*
 * Turns pixels into letters and letters into files, so that graphics tests can compare short
 * strings. `picture` and `letterOf` share the order of `kLetters`, one to write a PNG and the
 * other to read the screen. `pixelTiles` and `pixelSprite` give the XML of sets that use such a
 * picture, and `load` wraps them into an output file for the studio. `Bytes` builds binary input
 * instead.
 */
#include "tests/velorasoft/graphics/GraphicsTest.h"

#include <algorithm>

#include "platform/engine/base/Log.h"

namespace rig {

using engine::format;

namespace {

/// The letter's place is a mask of red (1), green (2) and blue (4).
constexpr std::string_view kLetters = ".RGYBMCW";
// The most that each channel may differ from its exact level, which leaves room for rounding in
// blending.
constexpr int kTolerance = 12;

// Tries every mask at full brightness before half: 0x008000 fits nothing at 255, then fits green
// at 128 and gives 'g'. Black fits mask 0 in the first round and is always a dot. A mixture such
// as 255 with 128 gives '?'.
char letterOf(uint32_t rgb) {
    const int channels[] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
    for (const int level : {255, 128}) {
        for (size_t mask = 0; mask < kLetters.size(); ++mask) {
            auto fits = [&](int i) { return std::abs(channels[i] - (mask >> i & 1 ? level : 0)) <= kTolerance; };
            if (fits(0) && fits(1) && fits(2)) {
                return level == 255 ? kLetters[mask] : static_cast<char>(std::tolower(kLetters[mask]));
            }
        }
    }
    return '?';
}

}  // namespace

// Writes the low byte first and drops what lies above `width` bytes: 0x1234 in two bytes is 34 12,
// and -1 is FF FF.
Bytes& Bytes::integer(int64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes_ += static_cast<char>(value >> (8 * i));
    }
    return *this;
}

Bytes& Bytes::s16(std::initializer_list<int> values) {
    std::ranges::for_each(values, [this](int value) { integer(value, 2); });
    return *this;
}

// The wide parameter lets a list hold unsigned values such as 0xFFFFFFFF, which would not fit an
// `int`.
Bytes& Bytes::s32(std::initializer_list<int64_t> values) {
    std::ranges::for_each(values, [this](int64_t value) { integer(value, 4); });
    return *this;
}

// Writes the float's bit pattern, not its rounded value: 1.0 becomes 00 00 80 3F.
Bytes& Bytes::f32(std::initializer_list<float> values) {
    std::ranges::for_each(values, [this](float value) { integer(std::bit_cast<int32_t>(value), 4); });
    return *this;
}

Bytes& Bytes::raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
}

vl::FileData fileOf(const std::string& bytes) {
    return vl::FileData({bytes.begin(), bytes.end()});
}

class GraphicsTest::Painter : public vl::VLNode {
public:
    void draw() override {
        vl::Graphics2D g;
        g.setBlend(vl::BLEND_ALPHA);
        paint(&g);
    }

    std::function<void(vl::Graphics2D*)> paint;
};

// The flip and the shift together turn y downwards: on a screen 64 high, y = 10 under `root` lies
// at 64 - 10 = 54.
GraphicsTest::GraphicsTest(engine::Size screen) : EngineTest(screen), root(show(vl::VLNode::create())) {
    root->setScaleY(-1);
    root->setPositionY(screen.height);
}

// Runs before the `studio` member and the `EngineTest` base are destroyed, so the resources go
// while both still exist.
GraphicsTest::~GraphicsTest() {
    studio.destoryAll();
}

// One painter node serves the whole test. Its function is set before the next frame, since calling
// an empty one would throw.
void GraphicsTest::paint(std::function<void(vl::Graphics2D*)> draw) {
    if (!painter_) {
        painter_ = add(engine::make<Painter>());
    }
    painter_->paint = std::move(draw);
}

Art GraphicsTest::look(int width, int height) {
    const desktop::Screenshot shot = screenshot();
    Art art(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            art[y] += letterOf(shot.at(x, y));
        }
    }
    return art;
}

// The first row sets the width, so `art` needs at least one row and all rows the same length. The
// bits 1, 2, 4 and 7 give red, green, blue and alpha; with 7 any colour is opaque and only the dot
// is transparent. Use capitals and dots alone: a letter that is not found has all bits set and
// becomes white.
std::string GraphicsTest::picture(const std::string& name, const Art& art) {
    desktop::Screenshot image{static_cast<int>(art[0].size()), static_cast<int>(art.size()), {}};
    for (const std::string& row : art) {
        for (const char letter : row) {
            const size_t mask = kLetters.find(letter);
            for (const size_t bits : {1, 2, 4, 7}) {
                image.pixels.push_back(mask & bits ? 255 : 0);
            }
        }
    }
    EXPECT_TRUE(image.save(package.path(name)));
    return "res://" + name;
}

vl::CellResource* GraphicsTest::load(const std::string& sets, const std::string& name) {
    package.write(name, "<out><IMAGE_TYPE>png</IMAGE_TYPE><resource>" + sets + "</resource></out>");
    return studio.addResource("res://" + name, false);
}

std::string pixelTiles(const std::string& name, int count) {
    std::string xml = format("<images name='%s' size='%d'>", name.c_str(), count);
    for (int i = 0; i < count; ++i) {
        xml += format("<clip index='%d' x='%d' width='1' height='1'/>", i, i);
    }
    return xml + "</images>";
}

std::string pixelSprite(const std::string& name, const std::string& images, int tileCount,
                        const std::vector<std::string>& animations, int x) {
    std::string xml =
        format("<sprite name='%s' images_name='%s' scene_part_count='%d' scene_frame_count='%d' animate_count='%zu'>",
               name.c_str(), images.c_str(), tileCount, tileCount, animations.size());
    // Part, frame and tile share one number, so the numbers in an animation are tile numbers.
    for (int i = 0; i < tileCount; ++i) {
        xml += format("<scene_part index='%d' tile='%d' x='%d' alpha='1'/>", i, i, x);
        xml += format("<scene_frame index='%d' data_size='1' data='%d'/>", i, i);
    }
    std::string names, counts, frames, alphas;
    for (char letter = 'a'; const std::string& animation : animations) {
        names += format("1,%c,", letter++);
        // Counts by length, so frames must have one digit: "0,1,2" has 5 characters, and 5 / 2 + 1
        // = 3.
        counts += format("%zu,", animation.empty() ? 0 : animation.size() / 2 + 1);
        frames += "{" + animation + "},";
        alphas += "{1,1,1,1,1,1,1,1},";
    }
    return xml + "<frames names='" + names + "' counts='" + counts + "' animates='" + frames + "' alpha='" + alphas +
           "'/></sprite>";
}

}  // namespace rig
