/*
 * Starts a guide in one of two ways: by running Lua text loaded from a path, or by playing a
 * native hint. The Lua way first stores the interface in a static weak slot that scripts read
 * back, then executes the text. The native way cuts the hint into parts, and each firing of the
 * interface's eventResume plays the next one.
 */
#include "Classes/story/guide/PlayerHelpScriptExecutor.h"

#include <memory>
#include <vector>

#include "Classes/app/config/TextParse.h"
#include "Classes/story/guide/PlayerHelpScriptAPI.h"
#include "platform/engine/base/FailureReport.h"
#include "platform/engine/script/LuaEngine.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

/// The native hint, in parts that each end with one call that waits.
class TouchHint {
public:
    explicit TouchHint(PlayerHelpInterface* api) : api_(api) {}

    // The counter moves on before the part runs, so a resume that arrives during a part enters the
    // next one instead of repeating it. After part 5, further resumes do nothing.
    void next() {
        switch (part_++) {
            case 0:
                ui_ = api_->getHeroIcon();
                break;
            case 1:
                pointAtPortrait();
                break;
            case 2:
                for (PlayerHelpNodeInterface* node : shown_) {
                    node->removeNode();
                }
                ui_ = api_->getUI(kMainMenuTag, -1);
                break;
            case 3:
                item_ = ui_->getItem("1", -1);
                shown_ = {item_->setBlackScreen(0, 0, 0, 0)};
                item_->waitTouch(0);
                break;
            case 4:
                shown_.front()->removeNode();
                api_->closeAllMenu();
                break;
            case 5:
                api_->waitAll();
                api_->apiEnd();
                break;
            default:
                break;
        }
    }

private:
    static constexpr int kMainMenuTag = 3;

    void pointAtPortrait() {
        item_ = ui_->getItem("nk2", -1);
        PlayerHelpItemRectInterface* rect = item_->getRect();
        const int x = rect->getPositionX();
        const int width = rect->getContentSizeWidth();
        // The pictures go to the middle of the item: with x = 100 and a width of 60, cx is 130,
        // and the text starts at 100 + 60 + 20 = 180.
        const int cx = static_cast<int>(x + width * 0.5);
        const int cy = static_cast<int>(rect->getPositionY() + rect->getContentSizeHeight() * 0.5);
        shown_ = {
            item_->setBlackScreen(0, 0, 0, 0),
            api_->showPic("helpimg/touch.png", cx, cy, 0.5f, 0.5f, false),
            api_->showPic("helpimg/hand.png", cx, cy, 0.1f, 0.1f, false),
            api_->showInfo("<f color=\"ffffff00\" size=\"24\">touch here</f>", x + width + 20, cy, 200, false),
        };
        api_->createUnableTouchUI();
        item_->waitTouch(0);
    }

    PlayerHelpInterface* api_;
    int part_ = 0;
    PlayerHelpUIInterface* ui_ = nullptr;
    PlayerHelpUIItemInterface* item_ = nullptr;
    std::vector<PlayerHelpNodeInterface*> shown_;
};

}  // namespace

void PlayerHelpScriptExecutorLua::run(std::string path, PlayerHelpInterface* api) {
    // Stored before the script runs, since the script fetches it through getGameFunInterface. A
    // later run replaces it.
    m_pApi = api;
    engine::LuaEngine* lua = engine::LuaEngine::getDefault();
    const size_t slash = path.rfind('/');
    lua->addSearchPath(slash == std::string::npos ? path : path.substr(0, slash));
    const std::string text = loadScriptData(path);
    if (text.empty()) {
        engine::tellFailure(vl::stringFormat("{0%s} not found!", path), "init player help failed");
        return;
    }
    // Lua reads a chunk name that begins with @ as a file name, so its error messages can show the
    // path.
    lua->executeBuffer(text.data(), static_cast<int>(text.size()), ("@" + path).c_str());
}

PlayerHelpInterface* PlayerHelpScriptExecutorLua::getGameFunInterface() {
    return m_pApi;
}

std::string PlayerHelpScriptExecutorLua::loadScriptData(const std::string& path) {
    const vl::FileData data = vl::loadData(path);
    if (data.empty()) {
        return {};
    }
    return TextParse::convertBytesToString(data.data(), static_cast<unsigned>(data.size()));
}

void PlayerHelpScriptExecutorCPP::run(std::string, PlayerHelpInterface* api) {
    // The interface keeps the hint alive, and its resume plays the next part.
    auto hint = std::make_shared<TouchHint>(api);
    api->eventResume += [hint](int) { hint->next(); };
    // Part 0 is started by hand, after subscribing, so that a resume fired during it is not
    // missed.
    hint->next();
}

}  // namespace velora
