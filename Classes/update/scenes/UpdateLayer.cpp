/*
 * Gives the update scenes their flipped coordinate system, their message boxes and a shared check
 * of the storage. A box is added as a child under the caller's tag, and that tag is the only link
 * between question and answer: `hasBox` looks it up, and a touch on a button passes it to the
 * scene's `onAnswer`.
 */
#include "Classes/update/scenes/UpdateLayer.h"

#include "Classes/app/StorageNotice.h"
#include "Classes/update/download/PackageDownloader.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/Label.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/forms/SimpleMessageBox.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {
namespace {

using ui::SimpleMessageBox;

constexpr int kBoxFontSize = 26;
/// Above the progress displays and the wait overlay, which takes every touch.
constexpr int kBoxZOrder = 200;
constexpr float kLabelFontSize = 16;
constexpr int kLabelBorder = 8;

constexpr TextId kSeconds{TextTable::LoadingRes, 8};
constexpr TextId kMinutes{TextTable::LoadingRes, 9};
constexpr TextId kHours{TextTable::LoadingRes, 10};
/// The one text with a printf conversion in place of a placeholder.

}  // namespace

engine::Scene* UpdateLayer::sceneAround(UpdateLayer* layer) {
    if (!layer) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool UpdateLayer::init() {
    // The flip makes y point down for the children. `addUpright` flips engine nodes once more, and
    // -1 times -1 leaves them upright.
    setScaleY(-1);
    setPosition(ui::UEEditDecode::getRealZeroPositon());
    setContentSize(ui::UEEditDecode::getRealUsedScreenSize());
    return Layer::init();
}

void UpdateLayer::tell(int tag, const std::string& text, Captions captions) {
    showBox(tag, text, SimpleMessageBox::kOk, captions);
}

void UpdateLayer::ask(int tag, const std::string& text, Captions captions) {
    showBox(tag, text, SimpleMessageBox::kOkCancel, captions);
}

void UpdateLayer::showBox(int tag, const std::string& text, uint16_t buttons, Captions captions) {
    // The captions and font size are static settings of `SimpleMessageBox`, not of one box, so
    // they are set anew before each box is made.
    SimpleMessageBox::setOkCancelPath(captions.first, captions.second);
    SimpleMessageBox::setContentFontSize(kBoxFontSize);
    ui::UESurfaceNode* box = SimpleMessageBox::showMessageBox(text.c_str(), buttons, this);
    if (!box) {
        return;
    }
    if (getPosition() != engine::Point()) {
        box->resetScreenAdaptPosition();
    }
    addChild(box, kBoxZOrder, tag);
}

void UpdateLayer::onTouchFromUEComp(ui::UESurfaceNode* box, vl_uiedit::UEComponent* component) {
    const std::pair<std::string, Button> buttons[] = {
        {SimpleMessageBox::getLeftBtnName(), Button::Left},
        {SimpleMessageBox::getRightBtnName(), Button::Right},
        {SimpleMessageBox::getCenterBtnName(), Button::Centre},
    };
    for (const auto& [name, button] : buttons) {
        if (name == component->getName()) {
            // The tag is read before the box is cleaned up. Closing comes before `onAnswer`, so
            // the scene can put up another box or leave without this one in the way.
            const int tag = box->getTag();
            if (!staysOpen(tag, button)) {
                SimpleMessageBox::cleanMessageBox(box);
            }
            onAnswer(tag, button);
            return;
        }
    }
}

engine::Label* UpdateLayer::borderedLabel(const std::string& text, uint32_t color, const char* font) {
    return engine::Label::labelWithStringCBG(text, font, kLabelFontSize, kLabelBorder, color, 0);
}

bool UpdateLayer::tellIfStorageFails(PackageDownloader& downloader, StorageBoxes boxes, vl::StorageFault fault) {
    // The graver of the caller's fault and the downloader's own counts. A refusal to write is told
    // first, whatever the free space. Otherwise a `NoRoom` fault is enough even when `missing` is
    // 0. The result is true even if the box was already open, so that the caller adds no message
    // of its own.
    fault = vl::graver(fault, downloader.getStorageFault());
    const StorageNeed storage = downloader.getNeedDirMem();
    if (fault == vl::StorageFault::NotWritable) {
        if (!hasBox(boxes.notWritable)) {
            tell(boxes.notWritable, kCannotWriteData.text());
        }
        return true;
    }
    if (storage.missing == 0 && fault != vl::StorageFault::NoRoom) {
        return false;
    }
    if (!hasBox(boxes.noRoom)) {
        tell(boxes.noRoom, shortOfSpaceText(storage.needed));
    }
    return true;
}

std::string UpdateLayer::durationText(int64_t seconds) {
    // Division drops the remainder: 7265 seconds give 2 hours, 3599 give 59 minutes.
    if (seconds >= 3600) {
        return std::to_string(seconds / 3600) + kHours.text();
    }
    return seconds >= 60 ? std::to_string(seconds / 60) + kMinutes.text() : std::to_string(seconds) + kSeconds.text();
}

}  // namespace velora
