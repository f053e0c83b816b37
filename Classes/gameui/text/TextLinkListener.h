#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"

namespace velora {

/// Is told of a click on linked text.
class TextLinkListener {
public:
    virtual ~TextLinkListener() = default;
    virtual void textLink(const std::string& link, engine::Point worldPos) = 0;
};

}  // namespace velora
