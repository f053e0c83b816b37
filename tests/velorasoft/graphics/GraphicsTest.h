#pragma once

#include <gmock/gmock.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/engine/EngineTest.h"
#include "velorasoft/core/files/FileData.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/editor/Vista2DStudio.h"
#include "velorasoft/graphics/node/VLNode.h"

namespace rig {

/// A picture, a letter to a pixel: R, G, B, Y, C, M and W are full colours, their lower case is half as bright, and a
/// dot is black on screen and transparent in a file.
using Art = std::vector<std::string>;

/// The bytes of a little-endian file, written out field by field.
class Bytes {
public:
    Bytes& u8(int64_t value) { return integer(value, 1); }
    Bytes& s16(std::initializer_list<int> values);
    Bytes& s32(std::initializer_list<int64_t> values);
    Bytes& s64(int64_t value) { return integer(value, 8); }
    Bytes& f32(std::initializer_list<float> values);
    Bytes& str(const std::string& text) { return s16({static_cast<int>(text.size())}).raw(text); }
    Bytes& raw(const std::string& bytes);
    Bytes& zeros(size_t count) { return raw(std::string(count, '\0')); }

    operator std::string() const { return bytes_; }

private:
    Bytes& integer(int64_t value, int width);

    std::string bytes_;
};

vl::FileData fileOf(const std::string& bytes);

/// A screen with a y-down root at its top-left corner, and an editor project in the package.
class GraphicsTest : public EngineTest {
public:
    explicit GraphicsTest(engine::Size screen = {64, 64});
    ~GraphicsTest() override;

    template <class T>
    T* add(T* node) {
        root->addChild(node);
        return node;
    }

    /// Has `draw` called in every frame from now on, in place of an earlier one, with straight alpha blending.
    void paint(std::function<void(vl::Graphics2D*)> draw);
    /// The top-left corner of a new frame.
    Art look(int width, int height);

    /// Writes a PNG into the package, and gives its data path.
    std::string picture(const std::string& name, const Art& art);
    /// Writes an XML output file with the given sets, and loads it.
    vl::CellResource* load(const std::string& sets, const std::string& name = "out.xml");

    vl::VLNode* root;
    vl::Vista2DStudio studio{"res://project"};

private:
    class Painter;
    Painter* painter_ = nullptr;
};

/// An image set of 1 x 1 tiles, one for each pixel of a picture that is one row high.
std::string pixelTiles(const std::string& name, int count);

/// A sprite over such a set, whose frame n shows tile n at (x, 0). Each animation is a comma list of frames.
std::string pixelSprite(const std::string& name, const std::string& images, int tileCount,
                        const std::vector<std::string>& animations, int x = 0);

}  // namespace rig
