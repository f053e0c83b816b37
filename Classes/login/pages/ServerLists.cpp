/*
 * Lets the player choose a server, from a few recommended ones or from the full list by zone.
 * ServerChooser holds what both windows share: it puts a server's record on the button of each
 * entry, reads it back on a touch, and then shows the stop notice or makes that server the current
 * one and tells the listener. The lists themselves lie in ServerDataWrap, and a timer asks for
 * them again while a window is open. The full list draws its lines and zone toggles through
 * RecycledRows, so a row takes what it shows from its index at each fill.
 */
#include "Classes/login/pages/ServerLists.h"

#include <ranges>
#include <utility>

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/login/flow/LoginMessages.h"
#include "Classes/login/flow/LoginNotifications.h"
#include "Classes/login/pages/LoginNotice.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using vl_uiedit::UEScrollPan;

constexpr float kRefreshSeconds = 10;
constexpr const char* kNameLabel = "1";
// Each image of an entry with the value it stands for. `showServer` shows an image only if the
// server has that value, so one with a value outside the table shows none of them.
constexpr std::pair<const char*, int> kStateImages[] = {
    {"t2", ServerData::kOpen}, {"t3", ServerData::kFull}, {"t4", ServerData::kBusy}, {"t5", ServerData::kStopped}};
constexpr std::pair<const char*, int> kBadgeImages[] = {{"nbc", ServerData::kNew}, {"tjj", ServerData::kRecommended}};

namespace recommended {
constexpr const char* kLayout = "denglu/ui_denglu11.gui.xml";
constexpr const char* kEntryButton = "bt";
constexpr const char* kPairEntries[] = {"a1", "a2"};
constexpr const char* kSingleEntry = "a3";
constexpr const char* kLastEntry = "b1";
constexpr const char* kLastButton = "b2";
constexpr const char* kAllServersButton = "an";
constexpr float kSecondsToReadFailure = 2;
}  // namespace recommended

namespace full {
constexpr const char* kLayout = "denglu/ui_fuwuqi.gui.xml";
constexpr const char* kEntryButton = "fwq";
constexpr const char* kEntryTemplate = "1";
constexpr const char* kLastEntry = "t1";
constexpr const char* kServerPane = "nk";
constexpr const char* kZonePane = "hd";
constexpr const char* kZoneToggle = "fuwu";
constexpr const char* kPressedCaption = "ui_edit/res/big_picture/small_picture/sw{0%d}.png";
constexpr const char* kReleasedCaption = "ui_edit/res/big_picture/small_picture/sq{0%d}.png";
constexpr int kColumns = 2;
constexpr engine::Size kEntryGap{20, 15};
/// Of a place in the last line that no server fills.
constexpr int kNoEntry = -2;
// Both the distance from the layout's toggle to the first one built and the height of each place,
// which keeps all toggles evenly spaced.
constexpr float kToggleStep = 100;
/// Has caption 0, wherever it stands.
constexpr int kTestZone = 65535;
}  // namespace full

/// The record that a button carries.
struct CarriedServer : engine::Object {
    explicit CarriedServer(ServerData server) : server(std::move(server)) {}

    // A copy, not a pointer into the list, so that the button's record stays whole if the list is
    // rebuilt. Until the entry is filled again, the button answers with the values it was given.
    ServerData server;
};

// Each picture is set only if it loads; otherwise the toggle keeps the one it has.
void setZoneCaption(ui::UEPToggleButton* toggle, int number) {
    if (auto pressed = vl::UILayerImage::createFromPath(vl::stringFormat(full::kPressedCaption, number))) {
        toggle->setImgTextDown(std::move(pressed));
    }
    if (auto released = vl::UILayerImage::createFromPath(vl::stringFormat(full::kReleasedCaption, number))) {
        toggle->setImgTextUp(std::move(released));
    }
}

}  // namespace

ServerChooser::ServerChooser(LoginProcessListenerGetter* getter, const char* entryButton)
    : LoginWindow(getter), entryButton_(entryButton) {
    ServerDataWrap::instance()->setUpdateListener(this);
}

// Null for a null button, for one without a record and for one that carries another type of
// object, so callers need to test only the result. The pointer leads into the button's own record,
// which the next fill of the entry replaces.
const ServerData* ServerChooser::serverOf(const engine::Node* button) {
    const auto* carried = button ? dynamic_cast<const CarriedServer*>(button->getUserObject()) : nullptr;
    return carried ? &carried->server : nullptr;
}

void ServerChooser::showNotice(const ServerData& server) {
    if (LoginNotice* notice = LoginNotice::show()) {
        notice->setTextData(server.notice);
    }
}

void ServerChooser::startRefreshing() {
    schedule(&ServerChooser::autoRefresh, kRefreshSeconds);
}

void ServerChooser::autoRefresh() {
    const PublicConst& build = *PublicConst::getInstance();
    HttpServiceController::getInstance()->refreshServerList(build.getAppid(), build.getUpdateVer(),
                                                            accountData().getAccountForValidate());
}

// A null server hides the entry and takes the record off its button; a null entry is passed over.
void ServerChooser::showServer(engine::Node* entry, const ServerData* server) const {
    if (!entry) {
        return;
    }
    // All entries use the same component names, so the search must stay inside this one, or it
    // could find another entry's label.
    const ui::Descendants view(entry);
    entry->setVisible(server != nullptr);
    if (auto* button = view.getUENode(entryButton_)) {
        button->setUserObject(server ? engine::make<CarriedServer>(*server) : nullptr);
    }
    if (!server) {
        return;
    }
    view.setText(kNameLabel, server->name);
    for (const auto& [image, state] : kStateImages) {
        view.setShown(image, server->state == state);
    }
    for (const auto& [image, badge] : kBadgeImages) {
        view.setShown(image, server->badge == badge);
    }
}

void ServerChooser::showLastServer(const std::string& entry) const {
    AccountData& account = accountData();
    const UserServerInfo& last = *account.getLastLoginServerInfo();
    // The last server counts only for the account that it was stored with: after a change from one
    // account to another the two names differ, and the entry stays hidden. An empty server name
    // hides it too.
    const bool own = account.getOldUserAccount() == account.getAccountForValidate() && !last.getSvrName().empty();
    showServer(getUENode(entry),
               own ? ServerDataWrap::instance()->getSvrData(last.getZoneID(), last.getSvrID()) : nullptr);
}

void ServerChooser::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (const ServerData* server = name == entryButton_ ? serverOf(component) : nullptr) {
        // A stopped server is not selected: the touch shows its notice instead.
        server->isStopped() ? showNotice(*server) : selectOneServer(*server);
    }
}

// Zone and server id must match together, or the logic id alone. With zone 2, server 5, logic id
// 70 as the current one, a record of zone 3, server 5, logic id 80 is another server, but zone 3,
// server 5, logic id 70 is the same.
bool ServerChooser::isSelectSameServer(const ServerData& server) {
    const UserServerInfo& current = *accountData().getCurrentLoginServerInfo();
    // A server id is unique only in its zone; matched with a zone id it would list the roles of the server being left.
    return (current.getZoneID() == server.zoneId && current.getSvrID() == server.serverId) ||
           current.getLogicSvrID() == server.logicServerId;
}

void ServerChooser::selectOneServer(const ServerData& server) {
    // The role list can be asked for at once only with a check code in hand for this same server.
    // With another server, or without a code, the server is selected from the start.
    if (isSelectSameServer(server) && !accountData().getCheckCode().empty()) {
        tell(&Listener::onTryGetRoleList);
    } else {
        reGetRoleList(server);
    }
}

void ServerChooser::reGetRoleList(const ServerData& server) {
    accountData().getCurrentLoginServerInfo()->copyFrom(server);
    // Should this server refuse, the last one's code must not make it look selected.
    accountData().setCheckCode("");
    // Told last: the listener may change the page, and `server` can lie in one of this page's
    // buttons.
    tell(&Listener::onSelectOneServer);
}

UI_RecommendServerList::UI_RecommendServerList(LoginProcessListenerGetter* getter)
    : ServerChooser(getter, recommended::kEntryButton) {}

bool UI_RecommendServerList::init() {
    if (!loadLayout(recommended::kLayout)) {
        return false;
    }
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setClipBounds(false);
    }
    refreshRecom();
    startRefreshing();
    growFromTouch();
    observeNotifications(this, &UI_RecommendServerList::onLoginFailed);
    return true;
}

// A lone server goes to the single entry and hides the pair; more than one fill the pair and hide
// the single entry; none hides all three. Of three servers, the first two are shown and the third
// is left to the full list.
void UI_RecommendServerList::refreshRecom() {
    const std::vector<ServerData>& servers = ServerDataWrap::instance()->getRecommendSvrList();
    const bool single = servers.size() == 1;
    for (size_t slot = 0; slot < std::size(recommended::kPairEntries); ++slot) {
        showServer(getUENode(recommended::kPairEntries[slot]),
                   !single && slot < servers.size() ? &servers[slot] : nullptr);
    }
    showServer(getUENode(recommended::kSingleEntry), single ? &servers.front() : nullptr);
    showLastServer(recommended::kLastEntry);
}

void UI_RecommendServerList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == recommended::kAllServersButton) {
        tell(&Listener::onSelectServerOpen);
    } else if (name == recommended::kLastButton) {
        chooseLastServer(serverOf(component));
    } else {
        ServerChooser::onTouchFromUEComp(name, component);
    }
}

void UI_RecommendServerList::chooseLastServer(const ServerData* server) {
    if (!server) {
        warn("no server!");
    } else if (server->isStopped()) {
        showNotice(*server);
    } else {
        // What is copied is the account's own record of its last login; the server passed in
        // serves only for the tests above.
        accountData().getCurrentLoginServerInfo()->copyFrom(*accountData().getLastLoginServerInfo());
        tell(&Listener::onSelectOneServer);
    }
}

void UI_RecommendServerList::endScale(engine::Node* node) {
    if (const ServerData* server = serverOf(node)) {
        accountData().getCurrentLoginServerInfo()->copyFrom(*server);
        tell(&Listener::onSelectOneServer);
    }
}

void UI_RecommendServerList::onLoginFailed(NotificationLoginFailed&) {
    // Leaves two seconds to read the failure before the home page comes back. The callback
    // captures nothing of this page.
    scheduleOnce("start again", recommended::kSecondsToReadFailure,
                 [] { MainController::getInstance()->backToLoginScene(MainController::kHomePage); });
}

SelectServerList::SelectServerList(LoginProcessListenerGetter* getter) : ServerChooser(getter, full::kEntryButton) {
    NewSendHandler::listenTo<NetMsgSvrStatUpdate>(this);
}

// Defined here, where RecycledRows is a complete type, as destroying the `unique_ptr` members
// requires.
SelectServerList::~SelectServerList() = default;

bool SelectServerList::init() {
    if (!loadLayout(full::kLayout) || !find<UEScrollPan>(full::kServerPane)) {
        return false;
    }
    // Only a model for the copies, whose own visibility `showServer` sets.
    setShown(full::kEntryTemplate, false);
    vl::UIScrollView* view = find<UEScrollPan>(full::kServerPane)->getUIScrollView();
    // The template may lie in the list, which holds only the lines.
    view->removeAllComponent();
    // Must exist before `refreshSvrList`, which sets the number of lines. `makeLine` builds a row,
    // and `fillLine` puts the servers of an index into it.
    lines_ = std::make_unique<ui::RecycledRows>(
        view, engine::Point(), [this](int line) { return makeLine(line); },
        [this](engine::Node& line, int index) { fillLine(line, index); });
    refreshSvrList();
    showLastServer(full::kLastEntry);
    startRefreshing();
    growFromCentre();
    return true;
}

void SelectServerList::serverListUpdated() {
    // Keeps the zone already chosen, so that an update does not throw the player back to the first
    // one.
    refreshSvrListbyArea(zoneIndex_);
    showLastServer(full::kLastEntry);
}

void SelectServerList::onReceived(NormalNetMsg* message) {
    const auto* update = message->as<NetMsgSvrStatUpdate>();
    if (!update || !update->succeeded()) {
        return;
    }
    if (ServerData* server = ServerDataWrap::instance()->getSvrData(update->getZoneId(), update->getServerId())) {
        // Written into the shared record, because the lines are drawn from it. The buttons carry
        // copies, which the redraw replaces.
        server->state = update->getState();
        refreshSvrList();
    }
}

void SelectServerList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == full::kZoneToggle) {
        // The tag is an index into `zoneIds_`: 0 for the layout's toggle, and the row's index plus
        // 1 for the ones built below it.
        refreshSvrListbyArea(component->getTag());
        // The toggles in view show the zone chosen, whichever zones they stand for.
        if (firstToggle_) {
            firstToggle_->setChecked(zoneIndex_ == 0);
        }
        if (zones_) {
            zones_->refill();
        }
    } else {
        ServerChooser::onTouchFromUEComp(name, component);
    }
}

// The ids come first, since lines and toggles both go by a zone's index among them; an id inserted
// again adds no second zone. The first zone is chosen before the toggles are made, as they take
// their check from `zoneIndex_`.
void SelectServerList::refreshSvrList() {
    for (const ServerZoneData& zone : ServerDataWrap::instance()->getSvrZoneList()) {
        zoneIds_.insert(zone.getZoneID());
    }
    refreshSvrListbyArea(0);
    makeZoneToggles();
}

void SelectServerList::refreshSvrListbyArea(size_t zoneIndex) {
    zoneIndex_ = zoneIndex;
    const std::vector<ServerData>* servers = shownServers();
    const int count = servers ? static_cast<int>(servers->size()) : 0;
    // Rounded up, so that an odd server still gets a line: 5 servers make (5 + 1) / 2 = 3 lines,
    // and none make 1 / 2 = 0.
    lines_->setCount((count + full::kColumns - 1) / full::kColumns);
}

// Null if the index is past the known zones or the zone is not in the current list; callers treat
// that as an empty zone. It is looked up at each use, so no pointer is kept across an update of
// the list.
const std::vector<ServerData>* SelectServerList::shownServers() const {
    if (zoneIndex_ >= zoneIds_.size()) {
        return nullptr;
    }
    // The index counts in `zoneIds_`, not in the zone list, whose order may differ. So it is
    // turned into an id first, and the id is then sought in the list.
    const int zoneId = *std::next(zoneIds_.begin(), static_cast<ptrdiff_t>(zoneIndex_));
    const std::vector<ServerZoneData>& zones = ServerDataWrap::instance()->getSvrZoneList();
    const auto zone = std::ranges::find(zones, zoneId, &ServerZoneData::getZoneID);
    return zone == zones.end() ? nullptr : &zone->getSvrs();
}

engine::Node* SelectServerList::makeLine(int line) {
    engine::Node* row = engine::Node::create();
    for (int column = 0; column < full::kColumns; ++column) {
        engine::Node* entry = copyTemplate(full::kEntryTemplate, line * full::kColumns + column);
        if (!entry) {
            return nullptr;
        }
        // Kept now, while the entry holds nothing but what the template gave it, so that
        // `fillLine` can tell these tags from those of later additions.
        entryTags_.keep(*entry);
        const engine::Size size = entry->getContentSize();
        entry->setPosition(static_cast<float>(column) * (size.width + full::kEntryGap.width), 0);
        row->addChild(entry);
        // Entries of 200 by 80 stand at x 0 and 220 and make a row of 2 * 200 + 20 = 420 by 95.
        // The gap in the height keeps the lines apart.
        row->setContentSize({full::kColumns * size.width + (full::kColumns - 1) * full::kEntryGap.width,
                             size.height + full::kEntryGap.height});
    }
    row->setTag(line);
    return row;
}

void SelectServerList::fillLine(engine::Node& line, int index) {
    const std::vector<ServerData>* servers = shownServers();
    const auto& places = line.getChildren();
    for (int column = 0; column < std::ssize(places); ++column) {
        engine::Node& place = *places[static_cast<size_t>(column)];
        const int entry = index * full::kColumns + column;
        const bool filled = servers && entry < std::ssize(*servers);
        // A line shown before for other servers carries their tags, but what the last fill added keeps its own.
        entryTags_.retag(place, filled ? entry : full::kNoEntry);
        showServer(&place, filled ? &(*servers)[static_cast<size_t>(entry)] : nullptr);
    }
}

void SelectServerList::makeZoneToggles() {
    auto* first = getUEToggleButton(full::kZoneToggle);
    auto* pane = find<UEScrollPan>(full::kZonePane);
    if (!first || !pane) {
        return;
    }
    // The rows are set up once; a later call only renews the check and the count.
    if (!zones_) {
        firstToggle_ = first;
        first->setSelectedTouchInvalid(true);
        first->setTag(0);
        zoneToggles_ = {first};
        // The layout's toggle stands for the first zone; each further zone has a toggle below it, built while in view.
        zones_ = std::make_unique<ui::RecycledRows>(
            pane->getUIScrollView(), first->getPosition() + engine::Point(0, full::kToggleStep),
            [this](int tag) { return makeZoneToggle(tag); },
            [this](engine::Node& place, int index) { fillZoneToggle(place, index); });
    }
    first->setChecked(zoneIndex_ == 0);
    // The layout's toggle covers the first zone, so 4 zones need 3 rows. Without the lower limit,
    // no zones would give -1.
    zones_->setCount(std::max(static_cast<int>(zoneIds_.size()) - 1, 0));
}

engine::Node* SelectServerList::makeZoneToggle(int tag) {
    // The cast is unchecked: it relies on the component of this name being a toggle button.
    auto* toggle = static_cast<ui::UEPToggleButton*>(copyTemplate(full::kZoneToggle, tag));
    if (!toggle) {
        return nullptr;
    }
    // A place as high as the step between toggles holds the toggle at its top.
    engine::Node* place = engine::Node::create();
    place->setContentSize({toggle->getContentSize().width, full::kToggleStep});
    place->setTag(tag);
    toggle->setPosition(0, 0);
    toggle->setSelectedTouchInvalid(true);
    place->addChild(toggle);
    zoneToggles_.push_back(toggle);
    // Applied to the whole group again, since the new toggle has to take part in it.
    ui::UEPToggleButton::mutexCheckedState(zoneToggles_);
    return place;
}

void SelectServerList::fillZoneToggle(engine::Node& place, int index) const {
    const auto& children = place.getChildren();
    auto* toggle = children.empty() ? nullptr : dynamic_cast<ui::UEPToggleButton*>(children.front().get());
    // Row 0 is zone 1, because zone 0 has the layout's toggle.
    const int zone = index + 1;
    if (!toggle || zone >= std::ssize(zoneIds_)) {
        return;
    }
    // The toggle's tag names its zone's index, the first zone's being the layout's toggle.
    toggle->setTag(zone);
    // Captions count from 1, so the zone at index 2 gets caption 3; only the test zone's id gives
    // 0.
    setZoneCaption(toggle, *std::next(zoneIds_.begin(), zone) == full::kTestZone ? 0 : zone + 1);
    // Set either way, as a reused toggle may still show the check of the zone it stood for before.
    toggle->setChecked(static_cast<size_t>(zone) == zoneIndex_);
}

}  // namespace velora
