// A layout of the UI editor, as a window loads it: decoded into a screen, with the layouts that it embeds; then each
// component is found, filled and copied as a window does with its rows, and the screen is laid out and drawn once.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/Fuzz.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/services/Files.h"
#include "ui/decoder/UEEditDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile layout({data, size}, "ui_edit/input.gui.xml");
    engine::files::setResourceDirectory(layout.folder());
    {
        engine::AutoreleasePool pool;
        ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
        if (ui::UESurfaceNode* surface = decoder.createFromFile("res://input.gui.xml")) {
            std::vector<std::string> names;
            for (const auto& [name, component] : surface->getNodeMap()) {
                names.push_back(name);
            }
            for (const std::string& name : names) {
                surface->setText(name, "42");
                surface->setShown(name, true);
                decoder.copyWithSurface(surface, name, 1);
            }
            surface->visit();
        }
    }
    ui::UEEditDecode::destoryInstance();  // it keeps what it has read by the file's name
    return 0;
}
