#pragma once

#include <string>

#include "Classes/story/guide/records/PlayerHelpEvent.h"
#include "Classes/story/guide/records/PlayerHelpRect.h"

namespace velora {

class PlayerHelpItemRectInterface;
class PlayerHelpScriptAPI;
class PlayerHelpUIItemInterface;

// What a guide script can do with the objects that its interface hands back.

class PlayerHelpNodeInterface {
public:
    virtual ~PlayerHelpNodeInterface() = default;
    virtual void removeNode() = 0;
};

class PlayerHelpItemRectInterface {
public:
    virtual ~PlayerHelpItemRectInterface() = default;
    virtual int getPositionX() = 0;
    virtual int getPositionY() = 0;
    virtual int getContentSizeWidth() = 0;
    virtual int getContentSizeHeight() = 0;
};

class PlayerHelpUIInterface {
public:
    virtual ~PlayerHelpUIInterface() = default;
    virtual PlayerHelpUIItemInterface* getItem(const std::string& name, int childIndex) = 0;
    virtual void setVisible(bool visible) = 0;
};

class PlayerHelpUIItemInterface {
public:
    virtual ~PlayerHelpUIItemInterface() = default;
    virtual void waitTouch(int time) = 0;
    virtual PlayerHelpNodeInterface* setBlackScreen(int x, int y, int w, int h) = 0;
    virtual void setItemPosition(int x, int y, float anchorX, float anchorY) = 0;
    virtual PlayerHelpItemRectInterface* getRect() = 0;
    virtual bool isVisible() = 0;
};

/// An object that a guide script holds. It belongs to the script interface that made it and ends with it, so a script
/// must not use it after its guide has ended.
class PlayerHelpScriptData : public engine::Object {
public:
    explicit PlayerHelpScriptData(PlayerHelpScriptAPI* api);
    ~PlayerHelpScriptData() override;

    virtual PlayerHelpEventType getDataType() const { return dataType_; }
    virtual void setDataType(PlayerHelpEventType type) { dataType_ = type; }

protected:
    PlayerHelpScriptAPI* api_;

private:
    static inline uint16_t s_nScriptDataNum = 0;
    PlayerHelpEventType dataType_ = PlayerHelpEventType{0};
};

/// Something that the guide showed, which the script may take away again.
class PHENode : public PlayerHelpNodeInterface, public PlayerHelpScriptData {
public:
    explicit PHENode(PlayerHelpScriptAPI* api) : PlayerHelpScriptData(api) {}

    void removeNode() override;

    /// The event whose step this stands for.
    virtual PlayerHelpEvent* getEvent() const { return event_; }
    virtual void setEvent(PlayerHelpEvent* event) { event_ = event; }

private:
    engine::Weak<PlayerHelpEvent> event_;
};

/// A window or a part of the HUD, by its UI index.
class PHEUi : public PlayerHelpUIInterface, public PlayerHelpScriptData {
public:
    explicit PHEUi(PlayerHelpScriptAPI* api) : PlayerHelpScriptData(api) {}

    PlayerHelpUIItemInterface* getItem(const std::string& name, int childIndex) override;
    void setVisible(bool visible) override;

    /// Null until it has been found, and once it has gone.
    virtual engine::Node* getUINode() const;
    virtual void setUINode(engine::Node* node);
    virtual int getUIIndex() const { return uiIndex_; }
    virtual void setUIIndex(int index) { uiIndex_ = index; }
    /// For an NPC, its template id as decimal text.
    virtual const std::string& getAdditionData() const { return additionData_; }
    virtual void setAdditionData(const std::string& data) { additionData_ = data; }

private:
    engine::Weak<engine::Node> uiNode_;
    int uiIndex_ = 0;
    std::string additionData_;
};

/// A component of a UI.
class PHEUiItem : public PlayerHelpUIItemInterface, public PlayerHelpScriptData {
public:
    explicit PHEUiItem(PlayerHelpScriptAPI* api) : PlayerHelpScriptData(api) {}

    void waitTouch(int time) override;
    PlayerHelpNodeInterface* setBlackScreen(int x, int y, int w, int h) override;
    void setItemPosition(int x, int y, float anchorX, float anchorY) override;
    PlayerHelpItemRectInterface* getRect() override;
    /// The item itself, whatever its ancestors.
    bool isVisible() override;

    virtual engine::Node* getItemNode() const;
    virtual void setItemNode(engine::Node* node);
    /// How much the hole round the item grows, and where it moves.
    virtual const PlayerHelpRect& getOffsetRect() const { return offsetRect_; }
    virtual void setOffsetRect(const PlayerHelpRect& rect) { offsetRect_ = rect; }
    virtual int getUIIndex() const { return uiIndex_; }
    virtual void setUIIndex(int index) { uiIndex_ = index; }

private:
    PlayerHelpRect offsetRect_;
    engine::Weak<engine::Node> itemNode_;
    int uiIndex_ = 0;
};

/// Where an item was on the screen when it was measured.
class PHERect : public PlayerHelpItemRectInterface, public PlayerHelpScriptData {
public:
    explicit PHERect(PlayerHelpScriptAPI* api) : PlayerHelpScriptData(api) {}

    // Each is truncated toward zero.
    int getPositionX() override { return static_cast<int>(rect_.x); }
    int getPositionY() override { return static_cast<int>(rect_.y); }
    int getContentSizeWidth() override { return static_cast<int>(rect_.width); }
    int getContentSizeHeight() override { return static_cast<int>(rect_.height); }

    virtual PHEUiItem* getUiItem() const { return uiItem_; }
    virtual void setUiItem(PHEUiItem* item) { uiItem_ = item; }
    virtual const PlayerHelpRect& getUiItemRect() const { return rect_; }
    virtual void setUiItemRect(const PlayerHelpRect& rect) { rect_ = rect; }

private:
    PlayerHelpRect rect_;
    PHEUiItem* uiItem_ = nullptr;
};

}  // namespace velora
