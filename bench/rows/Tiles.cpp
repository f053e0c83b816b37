// tiles: a screen of 16-pixel map tiles through a tile set, against the same quads in one draw call and through SDL2's
// renderer. sprites: as many sprite nodes moving every frame, the whole frame, against one draw call of quads rewritten
// every frame and against SDL2's renderer.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/Quads.h"
#include "bench/support/Rows.h"
#include "bench/support/Stage.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprites/Sprite.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/draw/TilesGroup.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"

namespace bench {
namespace {

// At 16 pixels a tile, the screen holds 60 x 40 = 2400 tiles, so 5000 quads cover it twice and
// leave 200 for a third layer. The counts and sizes are shared by the benchmarks below, which
// keeps their times comparable.
constexpr int kCount = 5000;
constexpr int kWidth = 960;
constexpr int kHeight = 640;

/// The atlas as a tile set of 256 tiles.
class AtlasTiles : public vl::TilesGroup {
public:
    // The base gets its count here, 16 columns times 16 rows, before the body runs: the loop below
    // depends on getCount() giving it back.
    AtlasTiles() : TilesGroup("atlas", kAtlasSize / kTileSize * (kAtlasSize / kTileSize)) {
        const std::vector<uint8_t> pixels = tileAtlas();
        texture_ = std::make_unique<vl::VLTexture2D>();
        texture_->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, kAtlasSize, kAtlasSize,
                               {kAtlasSize, kAtlasSize});
        constexpr int kColumns = kAtlasSize / kTileSize;
        for (int index = 0; index < getCount(); ++index) {
            // Tiles are numbered row by row: index 35 is column 35 % 16 = 3 and row 35 / 16 = 2,
            // so its corner lies at (48, 32) in the atlas.
            setTile(index, index % kColumns * kTileSize, index / kColumns * kTileSize, kTileSize, kTileSize);
        }
        textureWidth_ = kAtlasSize;
        textureHeight_ = kAtlasSize;
    }
    // The constructor has already filled the texture from memory, so there is no load to wait for.
    bool isLoaded() const override { return true; }
};

/// Draws the grid as a map does: blending off, the tile set's begin, a render a tile, and its end.
class TileLayer : public engine::Node {
public:
    explicit TileLayer(std::vector<Placed> grid) : grid_(std::move(grid)) {}

    void draw() override {
        vl::Graphics2D g;
        g.cglDisable(GL_BLEND);
        if (tiles_.renderBegin(&g)) {
            for (const Placed& tile : grid_) {
                tiles_.render(&g, tile.tile, tile.x, tile.y, vl::ITiles::TRANS_NONE);
            }
        }
        // The end is called even when the begin refused, and blending comes back on either way,
        // for whatever is drawn after this node.
        tiles_.renderEnd(&g);
        g.cglEnable(GL_BLEND);
    }

private:
    AtlasTiles tiles_;
    std::vector<Placed> grid_;
};

/// A y-down root at the top-left corner of the screen.
engine::Node* yDownRoot() {
    engine::Node* root = engine::Node::create();
    root->setPosition(0, kHeight);
    root->setScaleY(-1);
    engine::Director::instance().getRunningScene()->addChild(root);
    return root;
}

// Reads the middle of the top-left tile, pixel (8, 8), where anything but 0 counts as drawn. It is
// asked before the timed loop, so that a benchmark that draws nothing is skipped instead of
// passing for a fast one.
bool drewTiles(const Stage& stage) {
    // The first tile of the grid's last layer covers the top-left corner.
    return stage.pixel(kTileSize / 2, kTileSize / 2) != 0;
}

void tilesOurs(benchmark::State& state) {
    Stage stage({kWidth, kHeight});
    yDownRoot()->addChild(engine::make<TileLayer>(tileGrid(kCount, kWidth, kHeight)));
    // This frame stays out of the figures: it gives drewTiles a picture to look at and takes the
    // cost of the first draw.
    stage.frame();
    if (!drewTiles(stage)) {
        state.SkipWithError("the tile set drew nothing");
        return;
    }
    for (auto _ : state) {
        stage.frame();
    }
}

void tilesOneCall(benchmark::State& state) {
    Stage stage({kWidth, kHeight});
    OneCall quads(kWidth, kHeight);
    // The quads are placed once, outside the loop, so an iteration times the drawing alone;
    // spritesOneCall places them anew in every iteration.
    quads.place(tileGrid(kCount, kWidth, kHeight));
    quads.frame();
    if (!drewTiles(stage)) {
        state.SkipWithError("the single call drew nothing");
        return;
    }
    for (auto _ : state) {
        quads.frame();
    }
    // OneCall draws without the engine's scene, so the engine's renderer is told of a new context
    // before another benchmark draws through it.
    engine::renderer::contextCreated();
}

void tilesSdl(benchmark::State& state) {
    Stage stage({kWidth, kHeight});
    SdlFrame sdl(kWidth, kHeight);
    if (!sdl.isOpen()) {
        state.SkipWithError("SDL2 has no renderer here");
        return;
    }
    const std::vector<Placed> grid = tileGrid(kCount, kWidth, kHeight);
    for (auto _ : state) {
        sdl.frame(grid);
    }
}

/// The sprites' places in a frame: each drifts on a circle of its own.
std::vector<Placed> movedSprites(int frame) {
    std::vector<Placed> quads = tileGrid(kCount, kWidth, kHeight);
    for (size_t i = 0; i < quads.size(); ++i) {
        const float angle = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
        quads[i].x += 8 * std::cos(angle);
        quads[i].y += 8 * std::sin(angle);
    }
    return quads;
}

void spritesOurs(benchmark::State& state) {
    Stage stage({kWidth, kHeight});
    engine::Texture* atlas = engine::make<engine::Texture>();
    atlas->initWithData(tileAtlas(), engine::PixelFormat::RGBA8888, kAtlasSize, kAtlasSize, {kAtlasSize, kAtlasSize});
    engine::Node* root = yDownRoot();
    std::vector<engine::Sprite*> sprites;
    constexpr int kColumns = kAtlasSize / kTileSize;
    for (const Placed& quad : tileGrid(kCount, kWidth, kHeight)) {
        const engine::Rect rect(static_cast<float>(quad.tile % kColumns * kTileSize),
                                static_cast<float>(quad.tile / kColumns * kTileSize), kTileSize, kTileSize);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(atlas, rect);
        sprite->setAnchorPoint({0, 0});
        // Undoes the root's mirroring, which would otherwise show the picture upside down.
        sprite->setScaleY(-1);
        root->addChild(sprite);
        sprites.push_back(sprite);
    }
    int frame = 0;
    const auto move = [&] {
        // The places are worked out inside the timed loop, as in the other two sprite benchmarks,
        // so that cost is common to all three.
        const std::vector<Placed> places = movedSprites(frame++);
        for (size_t i = 0; i < sprites.size(); ++i) {
            // A sprite mirrored about its corner reaches from its position towards smaller y. For
            // a quad at y = 32 the position is 48, and the sprite covers 32 to 48.
            sprites[i]->setPosition(places[i].x, places[i].y + kTileSize);
        }
    };
    // Without this first move, the checked frame would show the sprites piled up at the root's
    // origin.
    move();
    stage.frame();
    if (!drewTiles(stage)) {
        state.SkipWithError("the sprites drew nothing");
        return;
    }
    for (auto _ : state) {
        move();
        stage.frame();
    }
}

void spritesOneCall(benchmark::State& state) {
    Stage stage({kWidth, kHeight});
    OneCall quads(kWidth, kHeight);
    int frame = 0;
    for (auto _ : state) {
        quads.place(movedSprites(frame++));
        quads.frame();
    }
    engine::renderer::contextCreated();
}

void spritesSdl(benchmark::State& state) {
    Stage stage({kWidth, kHeight});
    SdlFrame sdl(kWidth, kHeight);
    if (!sdl.isOpen()) {
        state.SkipWithError("SDL2 has no renderer here");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        sdl.frame(movedSprites(frame++));
    }
}

// Real time makes the wall clock count, which includes work done off the benchmark's own thread.
BENCHMARK(tilesOurs)->Name("tiles/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(tilesOneCall)->Name("tiles/one-call")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(tilesSdl)->Name("tiles/sdl2")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(spritesOurs)->Name("sprites/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(spritesOneCall)->Name("sprites/one-call")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(spritesSdl)->Name("sprites/sdl2")->UseRealTime()->Unit(benchmark::kMillisecond);

// The names must match those registered above. With a factor of 1.3, a single call of 1 ms leaves
// the tile set 1.3 ms.
const bool tiles =
    addRow({"tiles", {timesOf("tiles/ours", "tiles/one-call", 1.3), fasterThan("tiles/ours", "tiles/sdl2")}});
const bool sprites =
    addRow({"sprites", {timesOf("sprites/ours", "sprites/one-call", 1.5), fasterThan("sprites/ours", "sprites/sdl2")}});

}  // namespace
}  // namespace bench
