#pragma once

#include <string>
#include <utility>

namespace vl {

/// A font face with its size and style.
struct Font {
    std::string name = "song";
    int size = 12;
    int style = 0;

    Font() = default;
    Font(std::string face, int pointSize, int fontStyle) : name(std::move(face)), size(pointSize), style(fontStyle) {}

    /// Reads "face,size,style"; any other text gives the default face at size 16.
    explicit Font(const std::string& text);

    bool operator==(const Font&) const = default;
};

}  // namespace vl
