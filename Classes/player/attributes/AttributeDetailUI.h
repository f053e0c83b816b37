#pragma once

#include <array>
#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/player/LuaAttributeChangeApiInterface.h"

namespace vl {
class UIScrollView;
}

namespace velora {

class LuaUserAttrGetterInterface;

/// Lists the hero's attributes in three tabs, with what a script makes of them. A subclass shows somebody else's by
/// overriding `shownAttributes`.
class AttributeDetailUI : public LuaAttributeChangeApiInterface, public MenuController {
public:
    enum Tab { kBaseTab, kSpecialTab, kElementTab, kNoTab = 255 };

    /// The window grows out of `worldPos`, and keeps the source for a subclass to read.
    static AttributeDetailUI* createAttributeDetailUI(engine::Point worldPos, engine::Object* source = nullptr) {
        return openAs<AttributeDetailUI>(worldPos, source);
    }

    /// Builds the window the first time; later calls only refresh it.
    virtual void createUI(engine::Point worldPos);
    /// Lets the script work out its values, and rebuilds the list.
    virtual void runLua();
    void updateUI();
    int getCurrentLabel() const;
    /// The text of a value in tenths.
    static std::string getINT2STR(int value);

    virtual bool getThreadRun() const { return threadRun_; }
    virtual void setThreadRun(bool runs) { threadRun_ = runs; }

    void setIntVaule(int kind, int value) override;
    void setFloatVaule(int kind, float value) override;
    void setIntValue_1(int row, int column, int value) override;
    void setStringValue(int index, const char* text) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

protected:
    struct ShownAttributes {
        LuaUserAttrGetterInterface* values = nullptr;  ///< null leaves the window empty
        uint32_t hpRecovery = 0;
        uint32_t mpRecovery = 0;
        int highlightedElement = 0;  ///< 1 to 5, or 0
        bool hasPrimaries = true;    ///< whether the base tab starts with strength, skill, speed and endurance
    };

    template <class Window>
    static Window* openAs(engine::Point worldPos, engine::Object* source) {
        auto* window = engine::make<Window>();
        window->attrSource_ = source;
        window->createUI(worldPos);
        return window;
    }

    virtual ShownAttributes shownAttributes() const;

    virtual void createBase(vl::UIScrollView* view);
    virtual void createSpecial(vl::UIScrollView* view);
    virtual void createElement(vl::UIScrollView* view);

    // Each adds a row at `y`, and gives the y of the next.
    static int createText(vl::UIScrollView* view, const std::string& name, const std::string& value, int y);
    static int createTextByXml(vl::UIScrollView* view, const std::string& name, const std::string& value, int y,
                               bool highlight);
    int createSeparator(vl::UIScrollView* view, int y) const;

    engine::Ref<engine::Object> attrSource_;

private:
    std::array<int32_t, 9> intValues_{};
    std::array<float, 6> floatValues_{};
    std::array<std::string, 10> valueTexts_;
    bool threadRun_ = false;
};

}  // namespace velora
