#include "Classes/world/navigation/WorldMapDetailUI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/WhereATextLies.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/navigation/WorldMapBigMapUI.h"
#include "Classes/world/navigation/WorldMapCookie.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIContainer.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/lists/RecycledRows.h"
#include "ui/resources/UIResourcesManage.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/sprite/CCellSprite.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UELabel.h"

namespace velora {
namespace {

using engine::Point;
using Element = WorldMapElementData;

constexpr const char* kLayout = "map/ui_ditu2.gui.xml";
constexpr const char* kList = "kuang1";
constexpr const char* kMap = "map";
constexpr const char* kOverviewButton = "but1";
constexpr const char* kPlainTitle = "wz";
constexpr const char* kHeldTitleBar = "jdzk";
constexpr const char* kHeldTitle = "jdz1";
constexpr const char* kHolderFlag = "jdz2";
constexpr const char* kHolderName = "jdz3";
constexpr const char* kRow = "1";
constexpr const char* kRowToggle = "xuanzhong";
constexpr const char* kRowIcon = "tb";
constexpr const char* kRowName = "name";
constexpr const char* kRowTitle = "title";
constexpr const char* kMarkerAction = "findNpc";

constexpr int kWindowTag = 3000;
constexpr float kRowMargin = 10;
constexpr float kIconIndent = 76;
constexpr float kMarkerSize = 32;
/// Where a marker's name stands in it.
constexpr Point kNameOffset{16, 41};
/// Between a name beside its marker and the marker.
constexpr float kNameGap = 2;
/// How far into what stands by it a name may reach, for its outline.
constexpr float kNameTouch = 3;
/// Far more than a map holds in play, of NPCs, foes and exits: a marker and its name cost a few milliseconds each, and
/// the list beside the picture still shows every entry.
constexpr int kMostMarkers = 128;
constexpr int kHeroMarkerOrder = 10;
constexpr Sound kMapTapped{13};

/// Keys of the configuration's texts.
constexpr uint32_t kLevelFormat = 1;
constexpr uint32_t kExitFormat = 100;

/// A foe is named in red, in the red that a text can be read in over the rows and the map's picture.
constexpr engine::Color3B kFoeColour = engine::Color3B::fromRGB(UtilExt::kTextRed);

constexpr int kFoeFrame = 105;
constexpr int kPlainNpcFrame = 107;
constexpr int kExitFrame = 108;

void showFrame(vl::UICompoment& component, int frame) {
    component.setLayerRect(atlas::frame("beibao", frame));
}

/// Less than 1 for a function without an icon.
int frameOfFunction(int function) {
    return vl::stringToInt(UtilExt::getNpcFuncIconForPic(static_cast<uint32_t>(function)));
}

/// Each gives 0 for no picture.
int listFrame(const Element& element) {
    if (element.kind == Element::kNpc) {
        for (const int function : WorldMapWrap::convertNpcFuncFlag(element.funcFlags)) {
            if (const int frame = frameOfFunction(function); frame > 0) {
                return frame;
            }
        }
    }
    return element.kind == Element::kExit ? kExitFrame : 0;
}

int markerFrame(const Element& element) {
    const std::vector<int> functions = WorldMapWrap::convertNpcFuncFlag(element.funcFlags);
    if (element.kind == Element::kNpc && !functions.empty()) {
        const int frame = frameOfFunction(functions.front());
        return frame > 0 ? frame : kPlainNpcFrame;
    }
    return element.kind == Element::kFoe ? kFoeFrame : element.kind == Element::kExit ? kExitFrame : 0;
}

uint32_t heroMap() {
    return MainController::userData->getMapId();
}

}  // namespace

WorldMapDetailUI::~WorldMapDetailUI() {
    MainController::userData->setMapHoldInfos({});
}

bool WorldMapDetailUI::initSelf(uint32_t mapId) {
    setTag(kWindowTag);
    if (!loadLayout(kLayout) || !getUEScrollPan(kList) || !getUEScrollPan(kMap)) {
        return false;
    }
    setShown(kRow, false);
    listView_ = getUEScrollPan(kList)->getUIScrollView();
    mapView_ = getUEScrollPan(kMap)->getUIScrollView();
    mapView_->setEnableElasticity(false);
    mapView_->setElasticityTime(0);
    mapView_->setScrollAcc(0);
    mapView_->setDelegate(this);

    observeNotifications(this, &WorldMapDetailUI::onNotificated);
    NewSendHandler::listenTo<WorldMapHoldInfoNetMsg>(this);
    WorldMapCookie::askFor(new NetMsgWorldMapDetail(mapId != 0 ? mapId : heroMap()), this);
    scheduleUpdate();
    growFrom(sm_posShow);
    NewSendHandler::sendNetMsg(new WorldMapHoldInfoNetMsg);
    return true;
}

bool WorldMapDetailUI::isLocalMap() const {
    return curMapId_ == heroMap();
}

void WorldMapDetailUI::reqLocalMapDetail() {
    if (!isLocalMap()) {
        WorldMapCookie::askFor(new NetMsgWorldMapDetail(heroMap()), this);
    }
}

void WorldMapDetailUI::onReceived(NormalNetMsg* message) {
    if (const auto* holds = message->as<WorldMapHoldInfoNetMsg>(); holds && holds->succeeded()) {
        MainController::userData->setMapHoldInfos(holds->getLegionHoldInfos());
        updateTitleBar();
    }
}

void WorldMapDetailUI::onNotificated(NotificationWorldMapDetail& notification) {
    if (notification.detailData && notification.detailData->mapId != curMapId_) {
        curMapId_ = notification.detailData->mapId;
        onRefreshUI(*notification.detailData);
    }
}

void WorldMapDetailUI::onRefreshUI(const WorldMapDetailData& detail) {
    pendingDetail_ = detail;
    mapView_->lookAt(0, 0, true);
    // Not at once: this may be inside the touch of a row that is about to go.
    scheduleOnce(&WorldMapDetailUI::refreshAfterRemovePreUI);
}

void WorldMapDetailUI::refreshAfterRemovePreUI() {
    if (!pendingDetail_) {
        return;
    }
    shownDetail_ = *std::exchange(pendingDetail_, std::nullopt);
    updateTitleBar();
    showList();
    showPicture();
}

void WorldMapDetailUI::updateTitleBar() {
    if (shownDetail_.mapId == 0) {
        return;
    }
    const MapHoldInfoData* hold = MapHoldInfoData::ofMap(shownDetail_.mapId);
    setShown(kHeldTitleBar, hold);
    setShown(kPlainTitle, !hold);
    if (hold) {
        setPicture(kHolderFlag, UtilExt::getSmallCorpsFlag(static_cast<uint8_t>(hold->getLegionIcon())));
        setText(kHolderName, hold->getLegionName());
    }
    const std::string title = UtilExt::getMapNameForPicPath(static_cast<int>(shownDetail_.mapId));
    if (!title.empty()) {
        setPicture(hold ? kHeldTitle : kPlainTitle, title);
        // The map's name, in letters of the picture's own, heads the window: what passes over it leaves it readable.
        if (ui::UEPImageBox* image = getUEImageBox(hold ? kHeldTitle : kPlainTitle)) {
            markAsHeading(*image);
        }
    } else if (ui::UEPImageBox* image = getUEImageBox(hold ? kHeldTitle : kPlainTitle)) {
        // Not the name of the map shown before.
        image->setLayerRect(nullptr);
    }
}

void WorldMapDetailUI::showList() {
    chosen_ = -1;
    rows_ = fillList(kList, kRow, shownDetail_.elements.size(),
                     [this](const ui::NamedComponents& row, int index) { fillRow(row, index); }, {kRowMargin, 0});
    if (rows_) {
        listView_->lookAt(0, 0, true);
    }
}

void WorldMapDetailUI::fillRow(const ui::NamedComponents& row, int index) {
    auto* name = row.find<vl_uiedit::UELabel>(kRowName);
    auto* title = row.find<vl_uiedit::UELabel>(kRowTitle);
    ui::UEPImageBox* icon = row.getUEImageBox(kRowIcon);
    const auto colourOf = [](const vl_uiedit::UELabel* label) {
        return label && label->getLabel() ? label->getLabel()->getColor() : engine::Color3B{};
    };
    if (!rowLook_) {
        // The first row is a fresh copy of the template.
        rowLook_ = RowLook{icon ? std::trunc(icon->getPositionX()) : 0, colourOf(name), colourOf(title)};
    }
    if (ui::UEPToggleButton* toggle = row.getUEToggleButton(kRowToggle)) {
        // As in a radio group: a tap on the chosen row does nothing.
        toggle->setSelectedTouchInvalid(true);
        toggle->setChecked(index == chosen_ && chosenChecked_);
    }

    const Element& element = shownDetail_.elements[static_cast<size_t>(index)];
    const bool isFoe = element.kind == Element::kFoe;
    const bool isExit = element.kind == Element::kExit;
    // Colours go before texts, which a bordered label draws again on each.
    for (const auto& [label, colour] : {std::pair(name, rowLook_->name), std::pair(title, rowLook_->title)}) {
        if (label && label->getLabel()) {
            label->getLabel()->setColor(isFoe ? kFoeColour : colour);
        }
    }
    const std::string format = isExit ? WorldMapWrap::getSetting("text", kExitFormat).value_or("") : "";
    row.setText(kRowName, format.empty() ? element.name : vl::stringFormat(format, element.name));
    if (icon) {
        icon->setLayerRect(nullptr);
        if (const int frame = listFrame(element)) {
            showFrame(*icon, frame);
        }
        const bool indented = isExit || element.kind == Element::kNpc;
        icon->setPositionX(rowLook_->iconX + (indented ? kIconIndent : 0));
    }
    drawElemTitle(row, element);
}

void WorldMapDetailUI::drawElemTitle(const ui::NamedComponents& row, const Element& element) {
    if (element.kind != Element::kFoe) {
        row.setText(kRowTitle, "");
        return;
    }
    const std::string format = WorldMapWrap::getSetting("text", kLevelFormat).value_or("Lv.{0%d}");
    row.setText(kRowTitle, vl::stringFormat(format, int{element.level}));
}

void WorldMapDetailUI::showPicture() {
    mapView_->removeAllComponent();
    names_.clear();
    markers_.clear();
    const auto mapId = static_cast<int>(shownDetail_.mapId);
    const std::string path = UtilExt::getSmallMapForPicPath(mapId);
    mapPicture_ = ui::UIResourcesManage::create(path.empty() ? engine::format("scenemap/%06d.png", mapId) : path);
    playerMarker_.reset();
    if (!mapPicture_ || shownDetail_.widthTiles == 0 || shownDetail_.heightTiles == 0) {
        mapPicture_.reset();
        return;
    }
    mapPicture_->setScaleY(-1);
    mapPicture_->setAnchorPoint({0, 1});
    mapPicture_->setTag(1);
    mapView_->addComponent(mapPicture_);
    mapView_->resetBounds();

    playerMarker_ = WorldMapWrap::createHeroMarker();
    if (playerMarker_) {
        playerMarker_->setScaleY(-1);
        playerMarker_->setVisible(isLocalMap());
        mapPicture_->addChild(playerMarker_, kHeroMarkerOrder, kHeroMarkerOrder);
    }
    auto* route = engine::make<WorldMapPath>(this, engine::Size(shownDetail_.widthTiles, shownDetail_.heightTiles));
    const engine::Size size = mapPicture_->getContentSize();
    route->setSize(static_cast<uint16_t>(size.width), static_cast<uint16_t>(size.height));
    mapPicture_->addChild(route, 0);
    int markers = 0;
    for (unsigned index = 0; index < shownDetail_.elements.size() && markers < kMostMarkers; ++index) {
        markers += addMarker(shownDetail_.elements[index], index) ? 1 : 0;
    }
    if (isLocalMap()) {
        lookAtHero();
    }
    keepNamesWhole();
}

bool WorldMapDetailUI::addMarker(const Element& element, unsigned index) {
    const int frame = markerFrame(element);
    if (frame == 0) {
        return false;
    }
    ui::UIContainer* marker = ui::UIContainer::containerWithSize(kMarkerSize, kMarkerSize);
    engine::Label* name = nullptr;
    marker->setMoveType(ui::kUIContainerTouchClick);
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setScaleY(-1);
    showFrame(*marker, frame);
    if (element.kind != Element::kNpc) {
        const uint32_t colour = element.kind == Element::kFoe ? kFoeColour.toRGB() : 0xFFFFFF;
        name = engine::Label::labelWithStringCBG(element.name, "Arial", 18, 8, colour, 0);
        name->setPosition(kNameOffset);
        name->setScaleY(-1);
        marker->addChild(name);
    }
    marker->setEventActionByTag(index, this, kMarkerAction);
    marker->setPosition(convertPos(tiles::cornerOf({element.tileX, element.tileY})));
    mapPicture_->addChild(marker, 1);
    markers_.emplace_back(marker);
    if (name) {
        names_.emplace_back(name);
    }
    return true;
}

engine::Rect WorldMapDetailUI::shownPart(bool besideBars) const {
    const engine::Size picture = mapPicture_->getContentSize();
    // From the view down to the picture, which lies in it: the window's own scale as it grows does not count.
    engine::AffineTransform toView = mapPicture_->nodeToParentTransform();
    for (const engine::Node* above = mapPicture_->getParent(); above && above != mapView_; above = above->getParent()) {
        toView = toView.then(above->nodeToParentTransform());
    }
    // The view draws its bars over the picture along its right edge and its foot, as the player drags it.
    engine::Size inView = mapView_->getContentSize();
    if (besideBars && mapView_->isShowSlider()) {
        inView.width -= mapView_->isEnableScrollV() ? vl::UIScrollView::kSliderRoom : 0;
        inView.height -= mapView_->isEnableScrollH() ? vl::UIScrollView::kSliderRoom : 0;
    }
    const engine::Rect view = toView.inverse().apply(engine::Rect({}, inView));
    const float left = std::max(0.0f, view.getMinX());
    const float bottom = std::max(0.0f, view.getMinY());
    return {left, bottom, std::max(0.0f, std::min(picture.width, view.getMaxX()) - left),
            std::max(0.0f, std::min(picture.height, view.getMaxY()) - bottom)};
}

std::optional<engine::Rect> WorldMapDetailUI::heroMarkerBox() const {
    const auto* arrow = dynamic_cast<const vl::CCellSprite*>(playerMarker_.get());
    const vl::CSpriteMeta* meta = arrow && arrow->isVisible() ? arrow->getMeta() : nullptr;
    vl::CCD bounds;
    if (!meta || !meta->getVisibleBounds(arrow->getCurrentAnimate(), bounds) || bounds.right <= bounds.left ||
        bounds.bottom <= bounds.top) {
        return std::nullopt;
    }
    // The sprite draws its frames in its own space, by the numbers of its data.
    const engine::Rect drawn(bounds.left * arrow->mScale, bounds.top * arrow->mScale,
                             (bounds.right - bounds.left) * arrow->mScale,
                             (bounds.bottom - bounds.top) * arrow->mScale);
    return arrow->nodeToParentTransform().apply(drawn);
}

void WorldMapDetailUI::keepNamesWhole() {
    heroBoxOfNames_ = mapPicture_ ? heroMarkerBox() : std::nullopt;
    if (!mapPicture_ || names_.empty()) {
        return;
    }
    const engine::Rect shown = shownPart();
    const engine::Rect room = shownPart(true);
    // What a name must not lie on: the hero's marker, which is drawn over the names, the markers in view, and the names
    // placed before it.
    std::vector<engine::Rect> taken;
    if (heroBoxOfNames_ && shown.intersectsRect(*heroBoxOfNames_)) {
        taken.push_back(*heroBoxOfNames_);
    }
    for (const engine::Weak<engine::Node>& marker : markers_) {
        if (marker && shown.intersectsRect(marker->boundingBox())) {
            taken.push_back(marker->boundingBox());
        }
    }
    for (const engine::Weak<engine::Label>& kept : names_) {
        if (engine::Label* name = kept.get(); name && name->getParent()) {
            if (const std::optional<engine::Rect> placed =
                    keepNameWhole(*name->getParent(), *name, shown, room, taken)) {
                taken.push_back(*placed);
            }
        }
    }
}

std::optional<engine::Rect> WorldMapDetailUI::keepNameWhole(const engine::Node& marker, engine::Node& name,
                                                            const engine::Rect& shown, const engine::Rect& room,
                                                            const std::vector<engine::Rect>& taken) const {
    // A marker out of view takes its name with it, which would otherwise stand at the edge away from it, or be cut.
    const engine::Rect markerBox = marker.boundingBox();
    name.setVisible(shown.containsPoint({markerBox.getMidX(), markerBox.getMidY()}));
    if (!name.isVisible()) {
        return std::nullopt;
    }
    // The places beside its marker, in the marker's space, whose y points down the screen as the picture's points up:
    // under it, over it, after it and before it, and at its corners. Each is pushed in from the edge of the shown part
    // by which it still stands, and the first that then lies on no marker, its own included, and on no name placed
    // before is taken: a name pushed in from the edge would otherwise lie on a neighbour's marker or name, or on its
    // own marker. Where each lies on some, the one that lies on least.
    const float under = kNameOffset.y;
    const float over = kMarkerSize - kNameOffset.y;
    const float after = kMarkerSize + kNameGap + name.boundingBox().size.width / 2;
    const float before = kMarkerSize - after;
    const std::array<Point, 8> places = {kNameOffset,
                                         Point(kNameOffset.x, over),
                                         Point(after, kMarkerSize / 2),
                                         Point(before, kMarkerSize / 2),
                                         Point(after, under),
                                         Point(before, under),
                                         Point(after, over),
                                         Point(before, over)};
    const engine::AffineTransform toPicture = marker.nodeToParentTransform();
    const engine::AffineTransform toMarker = marker.parentToNodeTransform();
    const auto inwards = [](float low, float high, float from, float to) {
        return low < from ? from - low : std::min(0.0f, to - high);
    };
    // A marker that stands in the strip of the view's bars keeps its name across from it: pushed in from the bars, a
    // name still reaches its marker's middle.
    const Point middle(markerBox.getMidX(), markerBox.getMidY());
    const float roomLeft = std::min(room.getMinX(), middle.x);
    const float roomBottom = std::min(room.getMinY(), middle.y);
    const engine::Rect reach(roomLeft, roomBottom, std::max(room.getMaxX(), middle.x) - roomLeft,
                             std::max(room.getMaxY(), middle.y) - roomBottom);
    std::optional<std::pair<Point, engine::Rect>> best;
    float leastCovered = 0;
    for (const Point place : places) {
        name.setPosition(place);
        const engine::Rect box = toPicture.apply(name.boundingBox());
        const Point shift(inwards(box.getMinX(), box.getMaxX(), reach.getMinX(), reach.getMaxX()),
                          inwards(box.getMinY(), box.getMaxY(), reach.getMinY(), reach.getMaxY()));
        const engine::Rect placed(box.origin + shift, box.size);
        float covered = 0;
        for (const engine::Rect& other : taken) {
            // A name's outline may touch what stands by it.
            const engine::Rect part = placed.intersection(other);
            covered += std::max(0.0f, part.size.width - kNameTouch) * std::max(0.0f, part.size.height - kNameTouch);
        }
        if (!best || covered < leastCovered) {
            best.emplace(place + toMarker.apply(placed.origin) - toMarker.apply(box.origin), placed);
            leastCovered = covered;
        }
        if (covered == 0) {
            break;
        }
    }
    name.setPosition(best->first);
    return best->second;
}

Point WorldMapDetailUI::convertPos(Point position) const {
    if (!mapPicture_) {
        return {};
    }
    const Point extent = tiles::cornerOf({shownDetail_.widthTiles, shownDetail_.heightTiles});
    const engine::Size picture = mapPicture_->getContentSize();
    return {position.x / extent.x * picture.width, (extent.y - position.y) / extent.y * picture.height};
}

void WorldMapDetailUI::lookAtHero() {
    if (const User* hero = User::getInstance(); hero && mapPicture_) {
        const Point place = convertPos(hero->getPosition());
        mapView_->lookAt(place.x, mapPicture_->getContentSize().height - place.y, true);
    }
}

void WorldMapDetailUI::update(float) {
    const User* hero = User::getInstance();
    if (hero && playerMarker_ && playerMarker_->isVisible()) {
        playerMarker_->setPosition(convertPos(hero->getPosition()));
        if (WorldMapWrap::isAutoPathing()) {
            lookAtHero();
        }
        // As the hero walks, the names keep off his marker also where the view does not move with him, which would
        // place them again.
        const std::optional<engine::Rect> now = heroMarkerBox();
        const auto moved = [](const engine::Rect& from, const engine::Rect& to) {
            return std::abs(from.origin.x - to.origin.x) >= 1 || std::abs(from.origin.y - to.origin.y) >= 1;
        };
        if (now.has_value() != heroBoxOfNames_.has_value() || (now && moved(*now, *heroBoxOfNames_))) {
            keepNamesWhole();
        }
    }
}

void WorldMapDetailUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        WorldMapWrap::setNeedAutoOpen(false);
        setClosed();
    } else if (name == kRowToggle) {
        if (chosen_ != component->getTag()) {
            setCurrCheckedBtnState(false);
        }
        chosen_ = component->getTag();
        chosenChecked_ = true;
        runTo(static_cast<size_t>(chosen_));
    } else if (name == kOverviewButton) {
        if (WorldMapBigMapUI* overview = WorldMapBigMapUI::create(static_cast<int>(curMapId_))) {
            addComponent(overview, false);
        }
    }
}

void WorldMapDetailUI::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kMarkerAction) {
        runTo(event->action->getTag());
    }
}

void WorldMapDetailUI::runTo(size_t index) {
    if (index < shownDetail_.elements.size()) {
        const Element& goal = shownDetail_.elements[index];
        (goal.kind == Element::kExit ? NotificationWorldMapAutoPath::create(goal.mapId, 0u, goal.tileX, goal.tileY)
                                     : NotificationWorldMapAutoPath::create(goal.mapId, goal.id))
            ->post();
    }
    reqLocalMapDetail();
}

void WorldMapDetailUI::setCurrCheckedBtnState(bool checked) {
    if (chosen_ < 0) {
        return;
    }
    chosenChecked_ = checked;
    engine::Node* row = rows_ ? rows_->rowAt(chosen_) : nullptr;
    if (ui::UEPToggleButton* toggle = row ? ui::Descendants(row).getUEToggleButton(kRowToggle) : nullptr;
        toggle && toggle->getIsChecked() != checked) {
        toggle->setChecked(checked);
    }
}

WorldMapPath::WorldMapPath(WorldMapDetailUI* window, engine::Size mapSize) : window_(window), mapSize_(mapSize) {
    setEnable(true);
}

void WorldMapPath::updatePath() {
    const User* hero = User::getInstance();
    const FollowTarget* run = hero ? hero->getAutoRun() : nullptr;
    WorldMapWrap::setAutoPathing(run && !run->roots.empty());
    points_.clear();
    if (WorldMapWrap::isAutoPathing()) {
        points_.push_back(window_->convertPos(hero->getPosition()));
        for (const ActPack& leg : run->roots) {
            points_.push_back(window_->convertPos(leg.point));
        }
    }
}

void WorldMapPath::draw() {
    UIComponent::draw();
    if (!window_->isLocalMap()) {
        return;
    }
    updatePath();
    vl::Graphics2D pen;
    pen.setColor(vl::COLOR_GREEN);
    for (size_t i = 1; i < points_.size(); ++i) {
        pen.drawLine(points_[i].x, points_[i].y, points_[i - 1].x, points_[i - 1].y);
    }
}

void WorldMapPath::onTouchEnded(const vl::TouchEvent* event) {
    const engine::Size size = getContentSize();
    const auto tile = [](float share, float tiles) {
        return static_cast<uint16_t>(std::clamp(share, 0.0f, 1.0f) * tiles);
    };
    NotificationWorldMapAutoPath::create(window_->getCurMapId(), 0u,
                                         tile(event->localPos.x / size.width, mapSize_.width),
                                         tile(1 - event->localPos.y / size.height, mapSize_.height))
        ->post();
    window_->setCurrCheckedBtnState(false);
    window_->reqLocalMapDetail();
    playSound(kMapTapped);
}

}  // namespace velora
