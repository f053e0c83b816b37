/*
 * Keeps the rows of guild-battle targets in step with network messages. initTaskList fills the
 * rows from a list; updateTask then finds a row by its target type and either rewrites its numbers
 * or starts a change to the next target. That change is a node under a hidden holder: it waits out
 * the strike, fades the row's canvas out, writes the new text, fades it in and removes itself.
 * While it runs, further messages for the same type go to it instead of the row. The button takes
 * another path: it sends a request, whose reply sets arrows toward a tile.
 */
#include "Classes/guild/GVGTaskPanel.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/config/TextId.h"
#include "Classes/arena/PvpAchieve.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/records/ChatManager.h"
#include "Classes/world/MapType.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Primitives.h"
#include "ui/Layout.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

constexpr const char* kLayout = "kuang/ui_zhujiemian_gvg.gui.xml";
constexpr const char* kRowsCanvas = "totalcontainers";
constexpr float kSurfaceTop = 180;
constexpr int kFontSize = 18;
constexpr float kTileSize = 32;
constexpr float kArrowSeconds = 4;
constexpr float kStrokeWidth = 3;
constexpr float kFirstStroke = 10;
constexpr float kStrokeGap = 20;
constexpr uint32_t kFirstRowColor = 0xFFC700;
constexpr uint32_t kOtherRowColor = 0xFFFFFF;
constexpr TextId kInProgress{TextTable::Common, 205};
constexpr TextId kFinished{TextTable::Common, 206};

// Null for a missing canvas as well as for a row that initTaskList has not filled yet, so callers
// test this one result instead of both.
TextShow* rowText(engine::Node* canvas) {
    return canvas ? dynamic_cast<TextShow*>(canvas->getChildByTag(GVGTaskPanel::kTextTag)) : nullptr;
}

}  // namespace

GVGTaskPanel* GVGTaskPanel::create() {
    return engine::initialised(new GVGTaskPanel, &GVGTaskPanel::init);
}

GVGTaskPanel::GVGTaskPanel() {
    NewSendHandler::listenTo<GVGTargetChangeNetMsg, GVGTargetGoNextNetMsg, GVGTargetPosNetMsg, GVGTargetPosNetMsg2>(
        this);
}

bool GVGTaskPanel::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    getSurface()->setPosition(0, kSurfaceTop);
    setPosition(ui::UEEditDecode::getRealZeroPositon().x,
                ui::UEEditDecode::getRealUsedScreenSize().height - 2 * ui::UEEditDecode::getRealOffetPoint().y);
    // The flip turns the y axis inside the panel against the screen's, so the surface's
    // kSurfaceTop and the rows' own positions count the opposite way from the panel's position.
    setScaleY(-1);
    if (const engine::Node* rows = getUECanvas(kRowsCanvas)) {
        int looked = 0;
        rows->forEachChild([&](engine::Node* child) {
            // The count covers children of any type, so one among the first three that is no
            // canvas leaves fewer rows rather than drawing in a fourth child.
            if (looked++ < kRows) {
                if (auto* canvas = dynamic_cast<ui::UEPCanvas*>(child)) {
                    rows_.emplace_back(canvas);
                }
            }
        });
    }
    return true;
}

ui::UEPCanvas* GVGTaskPanel::getRow(int index) const {
    // Null also for a valid index whose canvas has gone, since the rows are held weakly; a row
    // must be tested even after its index has been checked.
    return index >= 0 && index < std::ssize(rows_) ? rows_[index].get() : nullptr;
}

uint32_t GVGTaskPanel::rowColor(int index) const {
    return index == 0 ? kFirstRowColor : kOtherRowColor;
}

void GVGTaskPanel::writeRowText(engine::Node* node, const std::string& description, int current, int maximum,
                                uint32_t color) {
    auto* text = dynamic_cast<TextShow*>(node);
    if (!text) {
        return;
    }
    // Equal numbers choose the finished wording, which takes the description alone: 3 of 3 reads
    // as finished, while 2 of 3 is written with both numbers.
    const std::string line =
        current == maximum ? kFinished.format(description) : kInProgress.format(description, current, maximum);
    auto parsed = buildUntrustedMarkup(ChatManager::getContentString(line, static_cast<int>(color), kFontSize));
    // Just the first line is taken out here, so callers that reuse a text call clearText before
    // this. It goes before the parse result is looked at: a line that yields nothing leaves the
    // row blank rather than showing the old target.
    text->getLayer()->removeLine(0);
    if (parsed) {
        text->addText(std::move(parsed), vl::TextAnchor::Left, nullptr, false);
    }
}

void GVGTaskPanel::initTaskList(const std::vector<GVGTargetData>& list) {
    targetList_ = list;
    // The shorter of the two lists sets the bound, so targets beyond the rows stay in targetList_
    // without being shown.
    for (int index = 0; index < std::min(std::ssize(targetList_), std::ssize(rows_)); ++index) {
        ui::UEPCanvas* row = getRow(index);
        if (!row) {
            continue;
        }
        TextShow* text = TextShow::node(row->getWidth(), 0, vl::COLOR_BLACK);
        text->setAnchorPoint({0, 0.5f});
        text->setPosition(0, row->getHeigh() * 0.5f);
        const GVGTargetData& target = targetList_[index];
        writeRowText(text, target.getTargetDesc(), target.getTargetCurrNum(), target.getTargetMaxNum(),
                     rowColor(index));
        text->setTag(kTextTag);
        // The old text goes before the new one is added, as both carry kTextTag and the removal by
        // tag could otherwise hit the new one.
        row->removeChildByTag(kTextTag);
        row->addChild(text);
    }
}

void GVGTaskPanel::updateTask(const GVGTargetData& data) {
    int index = 0;
    const int rows = static_cast<int>(std::min(std::ssize(targetList_), std::ssize(rows_)));
    // The target type is the row's key, so the next target must bring the type of the one it
    // replaces. A row whose canvas has gone is passed over, and with no match index ends at rows,
    // which makes the row null below.
    while (index < rows && (!getRow(index) || targetList_[index].getTargetType() != data.getTargetType())) {
        ++index;
    }
    ui::UEPCanvas* row = index < rows ? getRow(index) : nullptr;
    TextShow* text = rowText(row);
    if (!text) {
        return;
    }
    // The description alone tells the two kinds of message apart: an empty one brings just
    // numbers, a filled one a whole new target.
    const bool isNext = !data.getTargetDesc().empty();
    if (animHolder_) {
        // A change carries its target type as its tag, so there is at most one for a type. A
        // message that comes meanwhile alters what that change will write and starts no second
        // fade on the same canvas.
        if (auto* running = dynamic_cast<GVGChangeTargetAnim*>(animHolder_->getChildByTag(data.getTargetType()))) {
            isNext ? running->setNextTargetData(data) : running->takeProgress(data);
            if (isNext) {
                targetList_[index] = data;
            }
            return;
        }
    }
    GVGTargetData& entry = targetList_[index];
    if (!isNext) {
        text->clearText();
        // The description comes from the stored entry, because a progress message has none; the
        // numbers come from the message.
        writeRowText(text, entry.getTargetDesc(), data.getTargetCurrNum(), data.getTargetMaxNum(), rowColor(index));
        return;
    }
    // The entry follows the next target, so that its progress is written with its own description.
    entry = data;
    text->removeChildByTag(kLineTag);
    if (!data.getTargetFailure()) {
        // The stroke is a child of the text, so it lies in the text's own space, and it is
        // measured from the old text, which stays until the fade-out has ended.
        GVGLineAnimNode* line =
            GVGLineAnimNode::create(text->getLineWidth(), text->getLayer()->getLineCount(),
                                    GVGChangeTargetAnim::kStrikeSeconds, UtilExt::getColor(rowColor(index)));
        line->setTag(kLineTag);
        text->addChild(line);
    }
    if (!animHolder_) {
        animHolder_ = engine::makeRef<engine::Node>();
        // The changes draw nothing themselves; they need a place in the scene for their timer,
        // while the fades run on the row's canvas.
        animHolder_->setVisible(false);
        addChild(animHolder_.get());
    }
    GVGChangeTargetAnim* change = GVGChangeTargetAnim::createAnim(row, data, rowColor(index));
    change->setTag(data.getTargetType());
    animHolder_->addChild(change);
    // Comes after addChild, since a change ends by removing itself from its parent.
    change->starAnim();
}

void GVGTaskPanel::onReceived(NormalNetMsg* message) {
    if (message->succeeded()) {
        message->dispatchTo(this, &GVGTaskPanel::onProgress, &GVGTaskPanel::onNext, &GVGTaskPanel::onTile);
    }
}

void GVGTaskPanel::onProgress(GVGTargetChangeNetMsg& push) {
    updateTask(push.getTargetData());
}

void GVGTaskPanel::onNext(GVGTargetGoNextNetMsg& push) {
    // The row is changed first and whatever the outcome; the achievement window is for a target
    // that was met, so a failed one opens none.
    updateTask(push.getTargetData());
    if (!push.getTargetData().getTargetFailure()) {
        openWindow(PvpAchieve::creat(push.getCurLevel(), push.getMaxLevel(), push.getDesc()));
    }
}

void GVGTaskPanel::onTile(GVGTargetTileNetMsg& reply) {
    // Grid cells become world units: cell (10, 5) gives (320, 160).
    const engine::Point target(static_cast<float>(reply.getPosGridX()) * kTileSize,
                               static_cast<float>(reply.getPosGridY()) * kTileSize);
    GameWayArrow::GetInstance()->setArrows(target, true, kArrowSeconds);
}

void GVGTaskPanel::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name != "bt") {
        return;
    }
    // The map type picks which of two requests is sent. The constructor listens to both types, so
    // either answer comes back through onReceived.
    if (hud::record().getMapType() == kMapTypeLegionDefender) {
        NewSendHandler::sendNetMsg(new GVGTargetPosNetMsg2);
    } else {
        NewSendHandler::sendNetMsg(new GVGTargetPosNetMsg);
    }
}

GVGChangeTargetAnim* GVGChangeTargetAnim::createAnim(ui::UEPCanvas* canvas, const GVGTargetData& data, uint32_t color) {
    auto* change = engine::make<GVGChangeTargetAnim>();
    change->canvas_ = canvas;
    change->next_ = data;
    change->color_ = color;
    return change;
}

void GVGChangeTargetAnim::takeProgress(const GVGTargetData& data) {
    // Once the change has finished there is no next target left to take the numbers.
    if (next_) {
        next_->setTargetCurrNum(data.getTargetCurrNum());
        next_->setTargetMaxNum(data.getTargetMaxNum());
    }
}

void GVGChangeTargetAnim::starAnim() {
    // A failed target has no stroke to wait for, so its fade starts at once: about 1.2 seconds for
    // the two fades, against 1.7 with the strike of 0.5 before them.
    if (next_ && next_->getTargetFailure()) {
        goRunFadeOutAnim(0);
    } else {
        scheduleOnce("fadeOut", kStrikeSeconds, [this] { goRunFadeOutAnim(kStrikeSeconds); });
    }
}

void GVGChangeTargetAnim::goRunFadeOutAnim(float) {
    // The canvas is held weakly and may go during the strike or a fade. The change then ends here,
    // or at the same test before the fade-in, instead of staying in the holder under its tag.
    if (!canvas_) {
        allAnimFinish();
        return;
    }
    canvas_->setEnableTransForm(true);
    if (engine::Node* text = rowText(canvas_.get())) {
        text->removeChildByTag(GVGTaskPanel::kLineTag);
    }
    const engine::KeepAlive kept(this);
    canvas_->runAction(engine::act::sequence(engine::act::fadeOut(kFadeSeconds),
                                             engine::act::call(this, &GVGChangeTargetAnim::goRunFadeInAnim)));
}

void GVGChangeTargetAnim::goRunFadeInAnim() {
    if (!canvas_ || !next_) {
        allAnimFinish();
        return;
    }
    if (TextShow* text = rowText(canvas_.get())) {
        // The text is swapped at this point because the canvas has just faded out, so the player
        // does not see it jump. The numbers are those of the latest message taken during the
        // change.
        text->clearText();
        GVGTaskPanel::writeRowText(text, next_->getTargetDesc(), next_->getTargetCurrNum(), next_->getTargetMaxNum(),
                                   color_);
    }
    canvas_->runAction(engine::act::sequence(engine::act::fadeIn(kFadeSeconds),
                                             engine::act::call(this, &GVGChangeTargetAnim::allAnimFinish)));
}

void GVGChangeTargetAnim::allAnimFinish() {
    finished_ = true;
    canvas_ = nullptr;
    next_.reset();
    // Last, because leaving the parent may free this node; no member may be touched after it.
    removeFromParent();
}

GVGLineAnimNode* GVGLineAnimNode::create(int lineWidth, int lineCount, float duration, const vl::Color& color) {
    auto* line = engine::make<GVGLineAnimNode>();
    line->lineWidth_ = lineWidth;
    line->lineCount_ = lineCount;
    line->color_ = color;
    const float frames = duration * 1000 / 60;
    // The speed is a distance per draw, shared over the lines' widths laid end to end. With no
    // duration it is one full width, so a draw crosses a whole line.
    line->speed_ = frames > 0 ? static_cast<float>(lineWidth * lineCount) / frames : static_cast<float>(lineWidth);
    return line;
}

void GVGLineAnimNode::draw() {
    namespace primitives = engine::primitives;
    engine::gl::setBlendFunc(engine::kBlendStraight);
    primitives::setLineWidth(kStrokeWidth);
    primitives::setColor({color_.R, color_.G, color_.B, 1});
    const auto width = static_cast<float>(lineWidth_);
    // Lines already crossed are drawn again in full, as nothing is kept between draws. Their
    // strokes lie at 10, 30, 50 and so on.
    for (int line = 0; line < currentLine_; ++line) {
        const float y = kFirstStroke + kStrokeGap * static_cast<float>(line);
        primitives::drawLine({0, y}, {width, y});
    }
    if (currentLine_ < lineCount_) {
        const float y = kFirstStroke + kStrokeGap * static_cast<float>(currentLine_);
        primitives::drawLine({0, y}, {currentX_, y});
        // Progress is made by drawing, so the stroke stands still while the node is not drawn. At
        // the full width the next line starts from 0; after the last, the finished strokes stay
        // until the fade-out removes the node.
        currentX_ += speed_;
        if (currentX_ >= width) {
            ++currentLine_;
            currentX_ = 0;
        }
    }
}

}  // namespace velora
