/*
 * Decodes comma-separated tokens by moving a TextReader's position forward. Each getter consumes
 * its token together with the comma behind it, so getters must be called in the order in which the
 * values were written. Lists and strings first read a count through getInt.
 */
#include "velorasoft/core/text/TextReader.h"

#include "velorasoft/core/text/StringNumber.h"

namespace vl {
namespace {

template <typename T>
std::vector<T> getList(TextReader& reader, T (*getElement)(TextReader&)) {
    std::vector<T> list;
    // The atEnd test stops a count that is larger than the text can fill. A count of 0 or below
    // gives an empty list.
    for (int left = TextDeserialize::getInt(reader); left > 0 && !reader.atEnd(); --left) {
        list.push_back(getElement(reader));
    }
    return list;
}

}  // namespace

bool TextReader::read(std::string& out) {
    return readLen(1, out);
}

bool TextReader::readLen(int count, std::string& out) {
    // atEnd also catches a negative position, which assign would take as a huge offset and answer
    // with an exception.
    if (atEnd() || count < 0) {
        return false;
    }
    out.assign(text_, position_, count);
    // assign clips at the end of the text, so the position moves by what was really read: at 1 in
    // "abc", a count of 5 gives "bc" and position 3.
    position_ += static_cast<int>(out.size());
    return true;
}

std::string TextDeserialize::getNext(TextReader& reader) {
    std::string token;
    std::string next;
    while (reader.read(next) && next.front() != ',') {
        token += next;
    }
    return token;
}

bool TextDeserialize::getBoolean(TextReader& reader) {
    return stringToBool(getNext(reader));
}

uint8_t TextDeserialize::getByte(TextReader& reader) {
    // Keeps the low 8 bits, so 300 becomes 44.
    return static_cast<uint8_t>(getInt(reader));
}

int16_t TextDeserialize::getShort(TextReader& reader) {
    return static_cast<int16_t>(getInt(reader));
}

int TextDeserialize::getInt(TextReader& reader) {
    return stringToInt(getNext(reader));
}

int32_t TextDeserialize::getLong(TextReader& reader) {
    return getInt(reader);
}

float TextDeserialize::getFloat(TextReader& reader) {
    return stringToFloat(getNext(reader));
}

double TextDeserialize::getDouble(TextReader& reader) {
    return stringToDouble(getNext(reader));
}

std::string TextDeserialize::getString(TextReader& reader) {
    std::string text;
    // The length lets a string contain commas: "3,a,b," gives "a,b". A length of 0 also succeeds,
    // so the closing comma is consumed there too and the next getter starts at its own token.
    if (reader.readLen(getInt(reader), text)) {
        std::string separator;
        reader.read(separator);
    }
    return text;
}

std::vector<std::string> TextDeserialize::getStrings(TextReader& reader) {
    return getList(reader, getString);
}

std::vector<bool> TextDeserialize::getBooleans(TextReader& reader) {
    return getList(reader, getBoolean);
}

}  // namespace vl
