#pragma once

#include <string>

namespace engine {

/// A node that shows UTF-8 text. Tools find captions by casting nodes to this.
class TextHolder {
public:
    virtual ~TextHolder() = default;

    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
    /// What a player reads there, which for a text field may be a placeholder or a row of dots.
    virtual const std::string& getShownText() const { return getString(); }
};

}  // namespace engine
