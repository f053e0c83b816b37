/*
 * Lays out one row for each match of a stage by copying a hidden pattern row into a scroll list,
 * with both players and, once a result names one, the winner. The rows are built once in init and
 * not refreshed; another stage gets a new panel. Touch areas hold bare pointers to the players'
 * records, so the caller must keep those records alive as long as the panel.
 */
#include "Classes/arena/ArenaFinalsFour.h"

#include "Classes/app/GameScene.h"
#include "Classes/arena/ArenaKit.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "jingjichang/ui_jjc_js2.gui.xml";
constexpr const char* kList = "hdk";
constexpr const char* kRow = "bsmb";
constexpr int kHeadTag = 1;
constexpr const char* kBadges[] = {"16", "8", "4"};

engine::Weak<ArenaFinalsFour> instance;

bool isWinner(const _FinalList& player) {
    return player.roundResult == 3 || player.roundResult == 0;
}

}  // namespace

ArenaFinalsFour* ArenaFinalsFour::create(std::vector<_BattleVSList> matches, int stage) {
    return engine::initialised(new ArenaFinalsFour(stage), &ArenaFinalsFour::init, matches);
}

ArenaFinalsFour* ArenaFinalsFour::getInstance() {
    return instance;
}

ArenaFinalsFour::ArenaFinalsFour(int stage) : stage_(stage) {
    instance = this;
}

bool ArenaFinalsFour::init(const std::vector<_BattleVSList>& matches) {
    // A missing layout, list or pattern still returns true: the panel then exists but stays
    // without rows.
    if (!loadLayout(kLayout)) {
        return true;
    }
    setEnabled("totalcontainers", false);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false);
    }
    vl::UIScrollView* list = arena::scrollView(*this, kList);
    engine::Node* pattern = getUEFileNode(kRow);
    if (!list || !pattern) {
        return true;
    }
    list->removeAllComponent(true);
    pattern->setVisible(false);
    rowHeight_ = static_cast<int>(pattern->getContentSize().height);
    setShown("jt1", false);
    setShown("jt2", false);
    // Two rows or fewer get no arrows and no scroll delegate. With more, jt2 is shown at once,
    // since the list opens at its top.
    if (matches.size() > 2) {
        setShown("jt2", true);
        list->setDelegate(this);
    }
    for (size_t index = 0; index < matches.size(); ++index) {
        vl_uiedit::UEComponent* copy = copyTemplate(kRow, static_cast<int>(index));
        if (!copy) {
            break;
        }
        // Row n lies n row heights along the list, so height 100 puts row 3 at 300;
        // setCameraToSelf counts the same way.
        copy->setPosition(pattern->getPositionX(), static_cast<float>(rowHeight_ * static_cast<int>(index)));
        copy->setVisible(true);
        const ui::Descendants row(copy);
        row.setText("num", index + 1);
        const _BattleVSList& match = matches[index];
        // Stays null until a player has a winning result, and the winner's place is then left as
        // the pattern has it.
        const _FinalList* winner = nullptr;
        for (const int slot : {1, 2}) {
            const _FinalList* player = (slot == 1 ? match.player1 : match.player2).get();
            if (!player) {
                row.setShown("lk2", true);
                continue;
            }
            showPlayer(row, slot, *player);
            if (isWinner(*player)) {
                winner = player;
                row.setShown("xian2", false);
                row.setShown("xian3", slot == 1);
                row.setShown("xian4", slot == 2);
            }
        }
        if (winner) {
            arena::addHead(row.getUENode("hdk3"), winner->profession, winner->sex, kHeadTag);
            row.setText("bbn3", winner->info1);
            row.setText("bba3", winner->shortName(""));
            for (int badge = 0; badge < 3; ++badge) {
                // Stage 1 shows badge 16, stage 2 badge 8 and stage 3 badge 4; stage 4 shows none
                // of them.
                row.setShown(kBadges[badge], stage_ == badge + 1);
            }
        }
        list->addComponent(copy);
    }
    list->resetBounds();
    list->lookAt(0, 0, false);
    return true;
}

void ArenaFinalsFour::showPlayer(const ui::NamedComponents& row, int slot, const _FinalList& player) {
    const std::string number = std::to_string(slot);
    arena::addHead(row.getUENode("hdk" + number), player.profession, player.sex, kHeadTag);
    if (vl_uiedit::UEComponent* area = row.getUENode("wj" + number)) {
        area->changeName(slot == 1 ? "info" : "info1");
        // The component takes a pointer to non-const data; it is only read again, as const, in
        // onTouchFromUEComp.
        area->setUserData(const_cast<_FinalList*>(&player));
    }
    if (player.isSelf == 1) {
        row.setShown("ziji" + number, true);
    }
    row.setText("bbn" + number, player.info1);
    row.setText("bba" + number, player.shortName(""));
    // Result 2 shows qq, 1 shows sb, and 0 or 3 shows sl; any other value shows none of them.
    row.setShown("qq" + number, player.roundResult == 2);
    row.setShown("sb" + number, player.roundResult == 1);
    row.setShown("sl" + number, isWinner(player));
}

void ArenaFinalsFour::setCameraToSelf(int matchIndex) {
    if (vl::UIScrollView* list = arena::scrollView(*this, kList)) {
        list->lookAt(0, static_cast<float>(rowHeight_ * matchIndex), false);
    }
}

void ArenaFinalsFour::updateArrowState(vl::UIScrollView* view) {
    arena::showArrows(*this, view);
}

void ArenaFinalsFour::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name != "info" && name != "info1") {
        return;
    }
    if (const auto* player = component ? static_cast<const _FinalList*>(component->getUserData()) : nullptr) {
        openWindow(ViewOtherRoleMainMenu::create(0, player->roleId));
    }
}

}  // namespace velora
