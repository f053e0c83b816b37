/*
 * Fills the text layer from files, markup and UTF-8 strings, and reads its characters back as
 * UTF-8 into a buffer that each call overwrites.
 */
#include "velorasoft/text/TextEditing.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringConvert.h"

namespace vl {

bool RichTextHolder::initFromFile(const std::string& path) {
    textLayer_.clearString();
    const auto root = XMLNode::parseFromFile(path);
    if (root) {
        textLayer_.append(*AttributedString::createFromXML(root.get()));
    }
    return root != nullptr;
}

bool RichTextHolder::initWithXMLText(const std::string& markup) {
    textLayer_.clearString();
    return appendMarkup(markup);
}

void RichTextHolder::setString(const std::string& text) {
    textLayer_.setString(AttributedString(StringConvert::utf8ToWS(text)));
}

const std::string& RichTextHolder::getString() const {
    return plainText_ = textLayer_.getText().toString();
}

// Markup that cannot be read leaves the text as it was; initWithXMLText has cleared it by then, so
// there the text ends up empty.
bool RichTextHolder::appendMarkup(const std::string& markup) {
    const auto text = AttributedString::createFromMarkup(markup);
    if (text) {
        textLayer_.append(*text);
    }
    return text != nullptr;
}

void RichTextHolder::appendUtf8(const std::string& text) {
    textLayer_.append(StringConvert::utf8ToWS(text));
}

}  // namespace vl
