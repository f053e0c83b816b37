#pragma once

#include <cstdint>
#include <span>

#include "velorasoft/graphics/editor/OutputLoader.h"

namespace vl {

class CheckedReader;
class InputStream;

/// Reads the editor's binary output, which docs/formats/editor.md describes. A file with the wrong head, or one that
/// does not hold what it claims, leaves the loader without sets.
class BINOutputLoader : public OutputLoader {
public:
    /// Reads the stream to its end; it is not needed afterwards.
    BINOutputLoader(InputStream* stream, const std::string& fileName);

    /// The version's four bytes are the one big-endian value of the file.
    static uint32_t getVersionValue(std::span<const uint8_t> bytes);

    virtual bool init(InputStream* stream);

    /// Whether the file was accepted.
    bool isValid() const { return valid_; }
    uint32_t getVersion() const { return version_; }

private:
    template <class Set>
    void readSection(CheckedReader& in, void (BINOutputLoader::*read)(CheckedReader&, Set&) const);

    void readImagesSet(CheckedReader& in, ImagesSet& set) const;
    void readSpriteSet(CheckedReader& in, SpriteSet& set) const;
    void readMapSet(CheckedReader& in, MapSet& set) const;
    void readWorldSet(CheckedReader& in, WorldSet& set) const;

    uint32_t version_ = 0;
    bool valid_ = false;
};

}  // namespace vl
