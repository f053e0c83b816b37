#include "Classes/gameui/hud/PassMapPrompt.h"

#include "Classes/app/GameScene.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/Decorations.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"

namespace velora {
namespace {

namespace act = engine::act;

/// Whether a window or a result stands over the banner. The game hangs the banner beneath the windows' layer; one
/// opened among the windows, as a window of its own, is not over itself. A result that plays over the screen, as
/// "Quest accepted", is a notice of its own: the two take turns, the banner after it.
bool somethingIsOver(const engine::Node& banner, const GameScene& scene) {
    const engine::Node* windows = scene.getGameMenu();
    return (windows && windows->getChildrenCount() > (banner.getParent() == windows ? 1 : 0)) ||
           !scene.resultsOnScreen().empty();
}

using hud::record;

constexpr const char* kLayout = "kuang/ui_tishik.gui.xml";
constexpr const char* kBody = "nk";
constexpr const char* kFlag = "kmd";
/// How far in from the edges of the body its shade is half dark, in the body's own points: the shade fades out over
/// its edges, and a name beyond this reads on the ground beside the banner rather than in it.
constexpr float kShadeFringe = 6;
/// The last two are the weather's, which is never shown.
constexpr int kGroupCount = 6;

constexpr int kGuildMap = 100;
constexpr int kHolder = 110;
constexpr int kNoFlag = -1;
/// The red of a map where players may fight, of a hard chapter and of an enemy's grounds, in the red that a text can be
/// read in over the banner's shade and in its black outline: pure red, or darker, sank into them.
constexpr uint32_t kRed = UtilExt::kTextRed;
constexpr uint32_t kGreen = 0x00FF00;
constexpr TextId kHoldsThisMap{TextTable::Common, 108};

struct Group {
    const char* name;
    std::array<const char*, 3> labels;
};
constexpr Group kPlace{"t1", {"mz", "qy", ""}};
constexpr Group kChapter{"t2", {"md", "md1", "md2"}};
constexpr Group kGuild{"t3", {"kmd1", "kmd2", ""}};
constexpr Group kContest{"t4", {"td", "td1", ""}};

struct Style {
    Group group;
    uint32_t color;
};
const std::map<int, Style> kStyles = {
    {1, {kPlace, 0xFFF100}},    {2, {kPlace, 0xFFFFFF}},    {3, {kPlace, kRed}},    {10, {kContest, 0xFFF799}},
    {13, {kContest, 0xFFF799}}, {11, {kChapter, 0x00FFFF}}, {12, {kChapter, kRed}}, {kGuildMap, {kGuild, kGreen}},
};

}  // namespace

bool PassMapPrompt::givesWayTo(const engine::Node& asker) {
    // As `somethingIsOver` counts them: a window is any node that stands among the windows, and a result plays from
    // the results' queue.
    if (dynamic_cast<const EffectManage*>(&asker)) {
        return true;
    }
    const GameScene* scene = GameScene::getInstance();
    const engine::Node* windows = scene ? scene->getGameMenu() : nullptr;
    for (const engine::Node* node = asker.getParent(); windows && node; node = node->getParent()) {
        if (node == windows) {
            return true;
        }
    }
    return false;
}

PassMapPrompt::Band PassMapPrompt::bandOnScreen() const {
    const ui::UEPCanvas* body = getUECanvas(kBody);
    if (!body || !isVisible() || !body->isVisible() || body->getContentSize().width <= 0 ||
        body->getContentSize().height <= 0) {
        return {};
    }
    const engine::Rect box = decorations::boxOnScreen(*body);
    const float across = kShadeFringe * box.size.width / body->getContentSize().width;
    const float down = kShadeFringe * box.size.height / body->getContentSize().height;
    if (box.size.width <= 2 * across || box.size.height <= 2 * down) {
        return {};
    }
    return {{box.getMinX() + across, box.getMinY() + down, box.size.width - 2 * across, box.size.height - 2 * down},
            decorations::drawnShare(*body)};
}

bool PassMapPrompt::init(int type) {
    if (type == 0 || !loadLayout(kLayout)) {
        return false;
    }
    setEnable(false);
    getSurface()->setTouchEnable(false);
    if (const Node* root = getSurface()->getMainRoot()) {
        size_ = root->getContentSize();
    }
    for (int group = 1; group <= kGroupCount; ++group) {
        setShown(vl::stringFormat("t{0%d}", group), false);
    }

    if (const auto found = kStyles.find(type); found != kStyles.end()) {
        const auto& [group, usual] = found->second;
        const vl::Color color = UtilExt::getColor(type == kGuildMap && record().getIsEnemyMap() ? kRed : usual);
        setShown(group.name, true);
        setText(group.labels[0], record().getMapPromptStr1(), color);
        setText(group.labels[1], record().getMapPromptStr2(), color);
        setText(group.labels[2], record().getMapPromptStr3(), color);
    }
    if (type == kGuildMap) {
        showFlag(record().getMapPromptLegionIconId());
    } else if (type == kHolder) {
        showHolder();
    }

    if (ui::UEPCanvas* body = getUECanvas(kBody)) {
        body->setEnableTransForm(true);
        body->runAction(act::sequence(act::delay(3), act::fadeOut(2), act::call(this, &PassMapPrompt::animFinish)));
        // The overlay's line of warning, laid where this banner shows, gives way to it.
        if (TopMessage* overlay = TopMessage::existing()) {
            overlay->keepWarningClearOf(body);
        }
        waitUnderWindows();
        schedule(&PassMapPrompt::waitUnderWindows);
    }
    return true;
}

void PassMapPrompt::visit() {
    MenuController::visit();
    // The shade lies dark under the banner's words, so that they read on the brightest ground; a name of the world
    // that it lies on, the hero's as he arrives, would read dim under it for as long as the banner stands.
    const ui::UEPCanvas* body = getUECanvas(kBody);
    if (GameWorld* world = GameWorld::current(); world && isVisible() && body && body->isVisible()) {
        world->drawNamesOverTheShadeOf(*this, decorations::boxOnScreen(*body));
    }
}

void PassMapPrompt::waitUnderWindows() {
    ui::UEPCanvas* body = getUECanvas(kBody);
    if (!body) {
        return;
    }
    // Held in every frame, since entering the scene lets a node's actions run. The body is hidden too, for the
    // overlay's line, which gives way to it where it shows.
    if (const GameScene* scene = GameScene::getInstance(); scene && somethingIsOver(*this, *scene)) {
        setVisible(false);
        body->setVisible(false);
        body->pauseTimersAndActions();
    } else if (!isVisible()) {
        setVisible(true);
        body->setVisible(true);
        body->resumeTimersAndActions();
        if (TopMessage* overlay = TopMessage::existing()) {
            overlay->keepWarningClearOf(body);
        }
    }
}

void PassMapPrompt::showHolder() {
    setShown(kGuild.name, true);
    setText(kGuild.labels[0], record().getCurrMapLegionName(), UtilExt::getColor(kGreen));
    setText(kGuild.labels[1], kHoldsThisMap.text(), vl::COLOR_WHITE);
    showFlag(record().getCurrMapLegionIcon());
    // So that this banner is the last.
    record().setCurrMapLegionName("");
    record().setCurrMapLegionIcon(kNoFlag);
}

void PassMapPrompt::showFlag(int flag) {
    if (ui::UEPImageBox* box = flag != kNoFlag ? getUEImageBox(kFlag) : nullptr) {
        const std::string path = UtilExt::getBigCorpsFlag(static_cast<uint8_t>(flag + 1));
        box->setLayerRect(path.empty() ? nullptr
                                       : UIUtils::createLayerRectFromPath(path, vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER));
    }
}

void PassMapPrompt::animFinish() {
    setClosed();
    if (GameScene* scene = GameScene::getInstance(); scene && !record().getCurrMapLegionName().empty()) {
        scene->showChangeMapPrompt(kHolder);
    }
}

}  // namespace velora
