// A file of the scene editor, as a resource download brings it, chosen by the first byte: the binary output, the XML
// output, an effect template or an avatar template. What it holds is built and played without a picture.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "fuzz/support/Fuzz.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/io/InputStream.h"
#include "velorasoft/graphics/avatar/TAvatar.h"
#include "velorasoft/graphics/editor/BINOutputLoader.h"
#include "velorasoft/graphics/editor/XMLOutputLoader.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/particle/ParticleSpawnLayer.h"
#include "velorasoft/graphics/particle/TEffect.h"
#include "velorasoft/graphics/sprite/CCD.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace {

// Enough to step past the last frame, box and part of a small file.
constexpr int kIndexesTried = 4;
// Updates for each layer of an effect, with at most one new particle requested in each.
constexpr int kUpdates = 8;

// Asks a sprite for its bounds, boxes and parts, with indexes on both sides of the valid range.
// The answers are dropped; what counts is that each lookup copes with the index.
void querySprite(const vl::CSpriteMeta& sprite) {
    vl::CCD box;
    // With two animations this asks for -1, 0, 1 and 2, so one before the first and one past the
    // last.
    for (int animation = -1; animation <= sprite.getAnimateCount(); ++animation) {
        sprite.getVisibleBounds(animation, box);
        for (int frame = -1; frame < kIndexesTried; ++frame) {
            sprite.getVisibleBounds(animation, frame, box);
            for (int role = 0; role < vl::CD_ROLE_COUNT; ++role) {
                // Asks for the last box of the role; where the count is 0 the index is -1.
                sprite.getFrameCD(animation, frame, role, sprite.getFrameCDCount(animation, frame, role) - 1, box);
            }
            for (int part = -1; part < kIndexesTried; ++part) {
                sprite.getFrameImageWidth(animation, frame, part);
                sprite.getFrameImageTransform(animation, frame, part);
            }
        }
    }
    sprite.getCDBounds(box);
}

// Builds everything a loader has read: sprites first, then maps, then worlds. It takes the base
// class, so the binary and the XML output go through the same steps.
void build(const vl::OutputLoader& loader) {
    for (const auto& sets : loader.getSpriteSets()) {
        for (const auto& set : sets.second) {
            querySprite(*loader.createSpriteFromSet(*set.second, nullptr));
        }
    }
    for (const auto& sets : loader.getMapSets()) {
        for (const auto& set : sets.second) {
            const std::unique_ptr<vl::CMapMeta> map = loader.createMapFromSet(*set.second, nullptr);
            // The window starts at the origin and has the size that the map itself reports, so it
            // spans the whole map.
            map->renderBath(nullptr, 0, 0, map->getWidthPixel(), map->getHeighPixel());
        }
    }
    for (const auto& world : loader.getWorldSets()) {
        // The cell is set on a copy, which leaves the loader's own set as it was read.
        vl::WorldSet copy = *world.second;
        // The last cell by the counts in the file: in a grid of 4 by 3 this is cell 3, 2.
        copy.setTerrainCell(copy.gridXCount - 1, copy.gridYCount - 1);
    }
}

// Plays each layer on its own, with a fresh spawn layer that borrows the layer's description from
// the effect, so the effect must outlive the call.
void play(const vl_vista2d::TEffect& effect) {
    for (const auto& layer : effect.layers) {
        vl::ParticleSpawnLayer particles;
        particles.init(layer.get());
        for (int update = 0; update < kUpdates; ++update) {
            // No particle may come back, and then only the layer is updated.
            if (vl::ParticleDisplay* particle = particles.spawnNode(&effect.boundingBox)) {
                particle->start();
                particle->update(layer.get());
            }
            particles.update();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to choose by, and size - 1 would wrap around.
    if (size == 0) {
        return 0;
    }
    const std::string_view content = fuzz::text(data + 1, size - 1);
    // The remainder lets every first byte choose a format: 6 gives 2, an effect, and 7 gives 3, an
    // avatar. A seed needs this byte in front of the file's own content.
    switch (data[0] % 4) {
        case 0: {
            // The stream is a named object because the loader gets a pointer to it and is used
            // until build returns.
            vl::ByteArrayInputStream stream(std::span<const uint8_t>(data + 1, size - 1));
            build(vl::BINOutputLoader(&stream, "input/output.xml.bin"));
            break;
        }
        case 1:
            // Text that does not parse gives a null root and ends the case. Otherwise root owns
            // the tree for as long as the loader, which gets a bare pointer, is in use.
            if (const auto root = vl::XMLNode::parseFromText(std::string(content))) {
                build(vl::XMLOutputLoader(root.get(), "input/output.xml"));
            }
            break;
        case 2:
            if (const auto root = vl::XMLNode::parseFromText(std::string(content))) {
                vl_vista2d::TEffect effect;
                // An effect that refuses its XML is not played.
                if (effect.initWithXML(root.get())) {
                    play(effect);
                }
            }
            break;
        // Only a remainder of 3 arrives here.
        default:
            if (const auto root = vl::XMLNode::parseFromText(std::string(content))) {
                if (const auto avatar = vl_vista2d::createAvatar(root.get())) {
                    for (const vl_vista2d::AvatarParticleEmitter& emitter : avatar->emitters) {
                        emitter.findFirstPos(0, kIndexesTried);
                    }
                }
            }
            break;
    }
    return 0;
}
