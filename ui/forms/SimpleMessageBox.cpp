/*
 * Shows a plain message screen with one or two buttons, built from a layout that is named
 * beforehand. The settings live in one shared object, which the static setters create on first
 * use. The layout path and the five component names have to be set before showMessageBox, which
 * loads the layout, picks the buttons and writes the texts with whatever settings hold at that
 * moment. The object merely watches its latest screen, so that getSurfaceId and the
 * cleanMessageBox without an argument can refer to it.
 */
#include "ui/forms/SimpleMessageBox.h"

#include "ui/Layout.h"

namespace ui {
namespace {

std::unique_ptr<SimpleMessageBox> instance;

}  // namespace

SimpleMessageBox* SimpleMessageBox::getInstance() {
    if (!instance) {
        instance = std::make_unique<SimpleMessageBox>();
    }
    return instance.get();
}

void SimpleMessageBox::destroy() {
    instance.reset();
}

void SimpleMessageBox::setConfigName(const std::string& name) {
    getInstance()->layout_ = name;
}

void SimpleMessageBox::setUEName(const std::string& left, const std::string& right, const std::string& centre,
                                 const std::string& content, const std::string& title) {
    std::vector<std::string>& names = getInstance()->names_;
    // Each call appends five names and nameOf reads places 0 to 4, so the first call's names stay
    // in force until destroy. The order has to match Role: left, right, centre, content, title.
    names.insert(names.end(), {left, right, centre, content, title});
}

std::string SimpleMessageBox::nameOf(Role role) {
    const std::vector<std::string>& names = getInstance()->names_;
    // Before setUEName the list is empty, and every role gives an empty name.
    return role < names.size() ? names[role] : std::string();
}

void SimpleMessageBox::setOkCancelText(const std::string& ok, const std::string& cancel) {
    SimpleMessageBox* box = getInstance();
    box->okCaption_ = ok;
    box->cancelCaption_ = cancel;
    box->pictureCaptions_ = false;
}

void SimpleMessageBox::setOkCancelPath(const std::string& okPath, const std::string& cancelPath) {
    setOkCancelText(okPath, cancelPath);
    // Has to follow setOkCancelText, which clears the flag.
    getInstance()->pictureCaptions_ = true;
}

void SimpleMessageBox::setContentAlign(engine::TextAlignment alignment) {
    getInstance()->alignment_ = alignment;
}

void SimpleMessageBox::setContentFontSize(int size) {
    getInstance()->fontSize_ = size;
}

UESurfaceNode* SimpleMessageBox::showMessageBox(const char* content, const char* title, uint16_t mode,
                                                UECompTouchListener* listener, UEEditDecode* decoder) {
    SimpleMessageBox* box = getInstance();
    UESurfaceNode* surface = (decoder ? decoder : UEEditDecode::getInstance())->createFromFile(box->layout_);
    if (!surface) {
        return nullptr;
    }
    // Stored before the texts are written, since showTexts finds its components through surface_.
    box->surface_ = surface;
    surface->setTouchListener(listener ? listener : box);
    // Both bits are needed for two buttons: 3 & 3 is 3, whereas kOk gives 1 & 3 = 1 and falls to
    // the centre button, which takes the ok caption.
    if ((mode & kOkCancel) == kOkCancel) {
        box->showButton(surface->getUEButton(nameOf(kLeftButton)), box->okCaption_);
        box->showButton(surface->getUEButton(nameOf(kRightButton)), box->cancelCaption_);
    } else {
        box->showButton(surface->getUEButton(nameOf(kCentreButton)), box->okCaption_);
    }
    box->showTexts(content, title);
    return surface;
}

UESurfaceNode* SimpleMessageBox::showMessageBox(const char* content, uint16_t mode, UECompTouchListener* listener,
                                                UEEditDecode* decoder) {
    return showMessageBox(content, nullptr, mode, listener, decoder);
}

UESurfaceNode* SimpleMessageBox::showMessageBox(const char* content, const char* title, UEEditDecode* decoder) {
    return showMessageBox(content, title, kOk, nullptr, decoder);
}

UESurfaceNode* SimpleMessageBox::showMessageBox(const char* content, UEEditDecode* decoder) {
    return showMessageBox(content, nullptr, kOk, nullptr, decoder);
}

void SimpleMessageBox::showButton(UEPButton* button, const std::string& caption) const {
    if (!button) {
        return;
    }
    if (pictureCaptions_) {
        button->setImgTextDown(vl::UILayerImage::createFromPath(caption));
        button->setImgTextUp(vl::UILayerImage::createFromPath(caption));
    } else {
        button->setText(caption);
    }
    // Only the buttons that the mode picks get here; the others stay as the layout has them.
    button->setVisible(true);
}

void SimpleMessageBox::showTexts(const char* content, const char* title) const {
    if (UEPLabel* label = surface_->getUELabel(nameOf(kTitle))) {
        if (const auto size = static_cast<float>(fontSize_); label->getLabel()->getFontSize() != size) {
            label->getLabel()->setFontSize(size);
        }
        if (title) {
            label->setText(title);
        }
    }
    if (UEPCanvas* canvas = surface_->getUECanvas(nameOf(kContent)); canvas && content) {
        canvas->setCanvasAsTextBox(true, content, engine::kWhite, false, alignment_, static_cast<unsigned>(fontSize_));
    }
}

void SimpleMessageBox::cleanMessageBox() {
    // surface_ is emptied before the screen is closed, so a second call finds null and does
    // nothing.
    cleanMessageBox(std::exchange(getInstance()->surface_, nullptr));
}

void SimpleMessageBox::cleanMessageBox(UESurfaceNode* surface) {
    if (surface) {
        surface->setClose(true);
    }
}

int SimpleMessageBox::getSurfaceId() const {
    return surface_ ? surface_->getId() : -1;
}

}  // namespace ui
