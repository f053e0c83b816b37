// The rich-text markup and the chat's, as they are laid out in a text component, chosen by the first byte: a text of
// the game's own (a window's text) or a line that the server or another player wrote.

#include <cstdint>
#include <string>

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/social/records/ChatManager.h"
#include "fuzz/support/Fuzz.h"
#include "platform/engine/base/Object.h"

namespace {

constexpr int kWidth = 400;
constexpr int kColour = 0xFFFFFF;
constexpr int kLetters = 18;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(fuzz::text(data + 1, size - 1));
    engine::AutoreleasePool pool;
    velora::TextShow* shown = velora::TextShow::node(kWidth);
    if (data[0] % 2 == 0) {
        shown->setXMLText(velora::GameMarkup(text));
    } else {
        const std::string line =
            velora::ChatManager::getContentString(velora::ChatManager::parseContent(text), kColour, kLetters);
        shown->addText(velora::buildUntrustedMarkup(line), vl::TextAnchor::Left, nullptr, false);
    }
    shown->setLineContent();
    shown->getString();
    return 0;
}
