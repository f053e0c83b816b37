#include "Classes/units/Decorations.h"

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/text/Label.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora::decorations {
namespace {

constexpr float kFontSize = 16;
constexpr int kBorder = 8;
constexpr int kLineWidth = 320;
constexpr uint32_t kEnemyColor = 0xFF1A1A;
constexpr uint32_t kFriendColor = 0x00FF00;

}  // namespace

float textScale() {
    return 1 / GameWorld::gameMapScale();
}

uint32_t sideColor(bool enemy) {
    return enemy ? kEnemyColor : kFriendColor;
}

engine::Label* addLabel(engine::Node* unit, int tag, const std::string& text, uint32_t color, float y) {
    auto* label = engine::Label::labelWithStringCBG(text, kFont, kFontSize, kBorder, color, 0);
    label->setScaleX(textScale());
    label->setScaleY(-textScale());
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(0, y);
    unit->addChild(label, kTextZOrder, tag);
    return label;
}

TextShow* addRichLine(engine::Node* unit, int tag, int zOrder) {
    TextShow* line = TextShow::node(kLineWidth, 1);
    line->setScale(textScale());
    line->setAnchorPoint({0.5f, 0});
    unit->addChild(line, zOrder, tag);
    return line;
}

vl::UICompoment* createAtlasIcon(const std::string& imageSet, int index) {
    auto* icon = engine::make<vl::UICompoment>(0, 0);
    if (auto frame = atlas::frame(imageSet, index)) {
        const vl::Size2D size = frame->getPreferSize();
        icon->setLayerRect(std::move(frame));
        icon->setSize(static_cast<uint16_t>(size.width), static_cast<uint16_t>(size.height));
    }
    return icon;
}

ui::SimpleAnimat* addAnimation(engine::Node* parent, const std::string& path, const std::string& sprite, int zOrder) {
    auto* animation = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(), path, sprite);
    if (animation) {
        parent->addChild(animation, zOrder);
        animation->play();
    }
    return animation;
}

}  // namespace velora::decorations
