#include "Classes/guild/GuildKit.h"

#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "ui/Layout.h"
#include "ui/components/UEPComponents.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora::guild {
namespace {

constexpr uint16_t kMostNameCharacters = 6;

}  // namespace

bool hasRight(uint32_t right) {
    return MainController::userData && (MainController::userData->getLegionRight() & right) != 0;
}

std::string smallEmblem(uint32_t icon) {
    return vl::stringFormat("big_picture/juntuan/jtx_{0%d}.png", icon + 1);
}

std::string largeEmblem(uint8_t icon) {
    return vl::stringFormat("big_picture/juntuan/jtd_{0%d}.png", icon + 1);
}

bool isOnGuildMap() {
    return MainController::userData && MainController::userData->getMapType() == kMapTypeLegion;
}

void tagAll(engine::Node* node, int tag) {
    node->setTag(tag);
    node->forEachChild([tag](engine::Node* child) { tagAll(child, tag); });
}

RowList::RowList(ui::UESurfaceNode* surface, const std::string& pane, std::string templateName)
    : surface_(surface), template_(std::move(templateName)) {
    auto* scroll = surface ? surface->find<vl_uiedit::UEScrollPan>(pane) : nullptr;
    pane_ = scroll;
    view_ = scroll ? scroll->getUIScrollView() : nullptr;
    if (!view_) {
        return;
    }
    if (engine::Node* original = surface->getUENode(template_)) {
        original->setVisible(false);
        for (const auto& component : view_->getComponents()) {
            if (component.get() == original) {
                view_->removeComponent(original);
                break;
            }
        }
    }
}

void RowList::cache(engine::Node* owner, uint16_t count, uint16_t startPage, uint16_t totalPage,
                    ui::PageRequest* request, ui::PageChanged* changed) {
    if (!view_) {
        return;
    }
    if (!cache_) {
        pane_->setVisible(true);
        cache_ = ui::UIScrollCacheList::create(view_);
        if (changed) {
            cache_->setPageChangeCallback(changed);
        }
        owner->addChild(cache_.get());
    }
    cache_->initCacheScrollList(0, count, totalPage, 1, request);
    cache_->onRequestSuccess(count, startPage, totalPage, false);
}

engine::Node* RowList::row(int index) const {
    return view_ ? view_->getComponentByTag(index) : nullptr;
}

int RowList::rowCount() const {
    return view_ ? view_->getComponentCount() : 0;
}

void RowList::setFooter(const std::string& name) {
    constexpr int kFooterTag = 999;
    footer_ = surface_ ? surface_->getUENode(name) : nullptr;
    if (footer_) {
        footer_->setTag(kFooterTag);
    }
}

void RowList::fillSelectable(int count, const std::function<void(int index)>& update) {
    fill(count, [&update](const ui::NamedComponents& row, int index) {
        row.setEnabled("nk", false);
        row.setEnabled("an", true);
        update(index);
    });
}

bool RowList::choose(int& chosen, vl::UICompoment* button) const {
    if (engine::Node* previous = row(chosen)) {
        ui::Descendants(previous).setChecked("an", false);
    }
    chosen = button->getTag();
    auto* toggle = dynamic_cast<ui::UEPToggleButton*>(button);
    if (toggle) {
        toggle->setChecked(true);
    }
    return toggle != nullptr;
}

void RowList::fill(int count, const Fill& fill, View view) {
    if (!view_) {
        return;
    }
    const int rows = std::max(count, rowCount());
    for (int index = 0; index < rows; ++index) {
        engine::Node* existing = row(index);
        if (index >= count) {
            if (existing) {
                view_->removeComponentByTag(index);
            }
            continue;
        }
        auto* copy = dynamic_cast<vl_uiedit::UEComponent*>(existing);
        if (!copy) {
            copy = ui::UEEditDecode::getInstance()->copyWithSurface(surface_, template_, index);
            if (!copy) {
                return;
            }
            copy->setVisible(true);
            view_->addComponent(copy);
        }
        tagAll(copy, index);
        copy->setPosition(0, static_cast<float>(index * copy->getHeigh()));
        fill(ui::Descendants(copy), index);
    }
    if (const auto* first = dynamic_cast<vl_uiedit::UEComponent*>(row(0)); first && footer_) {
        footer_->setPosition(first->getPositionX(), static_cast<float>(first->getHeigh() * count));
    }
    view_->resetBounds();
    if (view == View::ToTop) {
        view_->lookAt(0, 0, false);
    }
}

void RowList::refill(int index, const Fill& fill) const {
    if (engine::Node* copy = row(index)) {
        fill(ui::Descendants(copy), index);
    }
}

void RowList::remove(int index) {
    engine::Node* removed = row(index);
    if (!removed) {
        return;
    }
    const auto* component = dynamic_cast<vl_uiedit::UEComponent*>(removed);
    const float height = component ? static_cast<float>(component->getHeigh()) : 0;
    view_->removeComponentByTag(index);
    for (int tag = index + 1; tag <= rowCount(); ++tag) {
        if (engine::Node* below = row(tag)) {
            tagAll(below, tag - 1);
            below->setPositionY(below->getPositionY() - height);
        }
    }
    if (footer_) {
        footer_->setPositionY(footer_->getPositionY() - height);
    }
    view_->resetBounds();
}

void setUpNameField(const ui::UEPTextInput* field, vl::IMEListener* listener, float fontSize) {
    if (!field || !field->getTextField()) {
        return;
    }
    field->getTextField()->setMaxCharCount(kMostNameCharacters);
    field->getTextField()->addIMEListener(listener);
    if (fontSize > 0) {
        field->getTextField()->getTextField()->setFontSize(fontSize);
    }
}

}  // namespace velora::guild
