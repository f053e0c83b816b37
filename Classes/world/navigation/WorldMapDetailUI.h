#pragma once

#include <optional>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/world/navigation/WorldMapMessages.h"
#include "platform/engine/base/Color.h"
#include "velorasoft/ui/UIScrollView.h"

namespace engine {
class Sprite;
}
namespace engine {
class Label;
}
namespace ui {
class RecycledRows;
}

namespace velora {

/// One map, as a list of its NPCs, foes and exits beside its picture. A touch on either sends the hero there.
class WorldMapDetailUI : public MenuController, public ui::ActionListener, public vl::UIScrollViewDelegate {
public:
    /// The point on the screen from which the window grows.
    static inline engine::Point sm_posShow;

    /// Map 0 is the hero's.
    static WorldMapDetailUI* create(uint32_t mapId) {
        return engine::initialised(new WorldMapDetailUI, &WorldMapDetailUI::initSelf, mapId);
    }
    ~WorldMapDetailUI() override;

    bool initSelf(uint32_t mapId);
    void update(float seconds) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    /// The names follow what the picture's view shows.
    void scrollViewMoving(vl::UIScrollView*) override { keepNamesWhole(); }

    uint32_t getCurMapId() const { return curMapId_; }
    bool isLocalMap() const;
    /// Turns to the hero's map, on which a run can be followed.
    void reqLocalMapDetail();
    /// From map pixels to the picture, whose y points up.
    engine::Point convertPos(engine::Point position) const;
    void setCurrCheckedBtnState(bool checked);

private:
    void onNotificated(NotificationWorldMapDetail& notification);
    void onRefreshUI(const WorldMapDetailData& detail);
    void refreshAfterRemovePreUI();
    void updateTitleBar();
    void showList();
    void fillRow(const ui::NamedComponents& row, int index);
    static void drawElemTitle(const ui::NamedComponents& row, const WorldMapElementData& element);
    void showPicture();
    /// Whether the element has a marker.
    bool addMarker(const WorldMapElementData& element, unsigned index);
    /// Moves the name of each marker so that the window shows it whole where it shows its marker, off the other markers
    /// and names, and hides it where it does not.
    void keepNamesWhole();
    /// Where on the picture the name then stands, or none where it is hidden.
    /// `room` is the part of `shown` that the name may stand in.
    std::optional<engine::Rect> keepNameWhole(const engine::Node& marker, engine::Node& name, const engine::Rect& shown,
                                              const engine::Rect& room, const std::vector<engine::Rect>& taken) const;
    /// What the window shows of the picture, in the picture's space: the part that lies in its view, or, `besideBars`,
    /// the part of that which the view's bars leave, as its names must.
    engine::Rect shownPart(bool besideBars = false) const;
    /// Where the hero's marker draws on the picture, in any frame of its animation; none while it is hidden.
    std::optional<engine::Rect> heroMarkerBox() const;
    void lookAtHero();
    void runTo(size_t index);

    uint32_t curMapId_ = 0;
    std::optional<WorldMapDetailData> pendingDetail_;
    /// A copy, to which rows and markers refer by index.
    WorldMapDetailData shownDetail_;

    /// What a row shows before it is filled, taken from the first: a row filled again for another entry goes back to
    /// it.
    struct RowLook {
        float iconX = 0;
        engine::Color3B name;
        engine::Color3B title;
    };

    vl::UIScrollView* listView_ = nullptr;
    vl::UIScrollView* mapView_ = nullptr;
    ui::RecycledRows* rows_ = nullptr;
    std::optional<RowLook> rowLook_;
    engine::Weak<engine::Sprite> mapPicture_;
    engine::Weak<engine::Node> playerMarker_;
    /// The markers of the entries, and their names, which stand in them.
    std::vector<engine::Weak<engine::Node>> markers_;
    std::vector<engine::Weak<engine::Label>> names_;
    /// Where the hero's marker stood as the names were placed, which keep off it too.
    std::optional<engine::Rect> heroBoxOfNames_;
    /// The entry whose row the player chose last, or -1, and whether its toggle is checked.
    int chosen_ = -1;
    bool chosenChecked_ = false;
};

/// Lies over the map's picture. It draws what is left of the hero's run, and starts one to where it is touched.
class WorldMapPath : public ui::UIComponent {
public:
    /// The size of the map is in tiles.
    WorldMapPath(WorldMapDetailUI* window, engine::Size mapSize);

    void draw() override;
    void onTouchBegan(const vl::TouchEvent*) override {}
    void onTouchMoved(const vl::TouchEvent*) override {}
    void onTouchEnded(const vl::TouchEvent* event) override;
    void updatePath();

private:
    WorldMapDetailUI* window_;
    engine::Size mapSize_;
    std::vector<engine::Point> points_;
};

}  // namespace velora
