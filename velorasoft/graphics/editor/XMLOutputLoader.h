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
};

}  // namespace vl
