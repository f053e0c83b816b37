#pragma once

#include <memory>
#include <string>

#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/windows/MenuController.h"

namespace vl {
class UILayerRect;
class UIScrollView;
}  // namespace vl

namespace velora {

struct TerritoryProfitItem;

constexpr TextId territoryText(int id) {
    return {TextTable::Territory, id};
}

/// What the manor's windows share: item cells that open their detail, pictures named in the text table, and the badge.
class TerritoryWindow : public MenuController, public ui::ActionListener {
public:
    /// "02:05:09". The hours are not limited to two digits.
    static std::string getTime(uint32_t seconds);

    void itemAction(ui::UIComponent* source, ui::ActionEvent*) override;

protected:
    static constexpr const char* kGameAtlas = atlas::kPath;
    static constexpr const char* kCaptionSet = "dongtai";

    /// Loads the layout and grows it from the last touch, or from the middle of the screen.
    bool openAtTouch(const std::string& layout);
    bool openAtCentre(const std::string& layout);

    /// Does nothing without a holder.
    void addItemCell(engine::Node* holder, const TerritoryProfitItem& item);
    /// Takes out the item cells that `addItemCell` put in the holder, as a row shown again for another entry does.
    static void removeItemCells(engine::Node* holder);
    /// Makes a frame of the game's atlas, whose number is the given text, the frame of a component.
    void setAtlasFrame(const std::string& name, TextId frameNumber) const;
    /// Null if the layout has no such pane.
    vl::UIScrollView* scrollView(const std::string& pane) const;
    /// Adds a picture, upright, to the middle of a component of `view`.
    static void addPicture(const ui::NamedComponents& view, const std::string& name, const std::string& path);
    /// Shows another window over this one. Null is ignored.
    void showChild(engine::Node* window);

    /// The badge counts what waits to be collected.
    static void changeBadge(int change);
};

}  // namespace velora
