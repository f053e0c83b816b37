#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vl {

/// A cursor over a copy of a text. A position outside the text reads as its end.
class TextReader {
public:
    explicit TextReader(std::string text) : text_(std::move(text)) {}

    /// One byte; false at the end.
    bool read(std::string& out);
    /// Up to `count` bytes; false when nothing remains or the count is negative.
    bool readLen(int count, std::string& out);

    void skip(int count) { position_ += count; }
    int position() const { return position_; }
    void setPosition(int position) { position_ = position; }
    int remain() const { return static_cast<int>(text_.size()) - position_; }
    bool atEnd() const { return position_ < 0 || remain() <= 0; }

private:
    std::string text_;
    int position_ = 0;
};

/// Reads the scene editor's comma-separated tokens. A string is "<byte count>,<bytes>," and a list is a count
/// followed by its elements; a list ends early where the text does.
class TextDeserialize {
public:
    static std::string getNext(TextReader& reader);
    static bool getBoolean(TextReader& reader);
    static uint8_t getByte(TextReader& reader);
    static int16_t getShort(TextReader& reader);
    /// 0 for an empty token, -1 for one that is not a number.
    static int getInt(TextReader& reader);
    static int32_t getLong(TextReader& reader);
    static float getFloat(TextReader& reader);
    static double getDouble(TextReader& reader);
    static std::string getString(TextReader& reader);
    static std::vector<std::string> getStrings(TextReader& reader);
    static std::vector<bool> getBooleans(TextReader& reader);
};

}  // namespace vl
