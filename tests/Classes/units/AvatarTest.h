#pragma once

#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "tests/support/game/GameTest.h"

namespace velora {

/// Avatars in the sample's art, on a stage whose y points down as the map's does.
class AvatarTest : public rig::GameTest {
protected:
    AvatarTest() : stage(show(vl::VLNode::create())) {
        stage->setScaleY(-1);
        stage->setPosition(0, 640);
    }

    template <class Avatar>
    Avatar* place(Avatar* avatar, float x = 480, float y = 400) {
        avatar->setPosition(x, y);
        stage->addChild(avatar);
        return avatar;
    }

    /// In its profession's own outfit, unarmed.
    PlayerSprite* player(uint8_t profession = 1, uint8_t gender = 0) {
        PlayerSprite* avatar = place(PlayerSprite::initPlayerSprite(profession, gender));
        avatar->reset();
        return avatar;
    }

    static int art(const SpriteBase* avatar) { return avatar->getBody()->getCurrentAction(); }
    static int frameOf(const SpriteBase* avatar) { return avatar->getBody()->getCurentFrame(); }

    /// Steps to the end of the animation, and once more.
    static void playOut(SpriteBase* avatar) {
        while (!avatar->getBody()->isEnd()) {
            avatar->doing(0);
        }
        avatar->doing(0);
    }

    /// Whether the layer shows that sprite of that item's file; by default, the sprite of the same number.
    static bool wears(const PlayerSprite* avatar, int part, const std::string& item, const std::string& sprite = {}) {
        const vl::CellResource* file =
            MyResourceManager::getInstance()->getResource("vista2d/avatar/item_" + item + "/output/item.xml.bin");
        return file && avatar->isLoaded(part) &&
               avatar->getPart(part)->getMeta() == file->getSpriteMeta(sprite.empty() ? item : sprite);
    }

    vl::VLNode* stage;
};

}  // namespace velora
