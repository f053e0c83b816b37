#pragma once

#include "velorasoft/graphics/editor/OutputLoader.h"

namespace vl {

class XMLNode;

/// Reads the editor's XML output. It never fails: missing values read as 0, items with an index out of range are
/// skipped, and a negative or absurd count reads as 0.
class XMLOutputLoader : public OutputLoader {
public:
    /// The tree is not needed afterwards.
    XMLOutputLoader(const XMLNode* root, const std::string& fileName);

    void init(const XMLNode* root);

private:
    void initResource(const XMLNode& element);
    void initLevel(const XMLNode& element);
    void initImages(const XMLNode& element);
    void initMap(const XMLNode& element);
    void initSprite(const XMLNode& element);
    void initWorld(const XMLNode& element);

    std::vector<std::vector<int>> readFrames(const XMLNode& sprite, const char* countName, const char* frameName);
    void readAnimations(const XMLNode& frames, SpriteSet& set);

    /// `count`, or 0 when it is negative or more than a document may ask for.
    size_t allow(int64_t count);
    /// The same for the length of one list, given by an attribute.
    size_t countOf(const XMLNode& element, const char* attribute);

    /// Counts cost a document nothing to write, so all its lists together are limited by its size.
    int64_t itemsLeft_ = 0;
};

}  // namespace vl
