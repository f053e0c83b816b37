/*
 * Builds a running game for one test and puts its shared parts back afterwards. The constructor
 * lays out the sample's files, starts the game's singletons on them, mounts the packs and then
 * connects the client to the scripted server, whose deliveries go to DataProcess. Windows come in
 * through `showWindow`, and `settle` passes the time they need to appear or close. The warning
 * helpers read the one TopMessage overlay, so what they see depends on the time passed before.
 */
#include "tests/support/game/GameTest.h"

#include <filesystem>
#include <functional>

#include "Classes/app/DataProcess.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/script/ScriptModules.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "desktop/game/Activity.h"
#include "desktop/game/Windows.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/SharedState.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/net/NHttpClient.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextLayer.h"

namespace rig {
namespace {

namespace fs = std::filesystem;
using velora::MainController;

constexpr float kSettleSeconds = 0.8f;
constexpr int kTopLayerOrder = 9;

/// Links, so that a test may replace any file with one of its own. A pack is copied: the game mounts only a pack that
/// is a file of the data folder's own, never one reached through a link.
void linkSample(std::string_view tree, const fs::path& destination) {
    const fs::path source = builtPath(tree);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        // The path below `source` is kept, so a/b.png lands at a/b.png under `destination`. The
        // iterator gives a folder before its contents, so the parent of each link exists by then.
        const fs::path link = destination / entry.path().lexically_relative(source);
        if (entry.is_directory()) {
            fs::create_directories(link);
        } else if (entry.path().extension() == ".mpq") {
            fs::copy_file(entry, link);
        } else {
            fs::create_symlink(entry, link);
        }
    }
}

void mountPacks(const fs::path& root) {
    for (const fs::path& file : fs::recursive_directory_iterator(root)) {
        if (file.extension() == ".mpq") {
            // A pack is mounted under its path below `root`: root/a/b.mpq goes in as a/b.mpq.
            vl::loadFileSystem(file.lexically_relative(root));
        }
    }
}

}  // namespace

GameTest::GameTest(engine::Size screen) : ScreenTest(screen) {
    startAfresh();
    // The files have to be in place before the folder is announced and the configuration is read
    // below.
    linkSample("sample/package", package.path());
    desktop::announceStorage(package.path(), data.path());
    engine::Director::instance().setViewPort(960, 640, engine::Director::kViewLetterbox, 1);

    MyTexture2DManager::install();
    velora::GlobalConfig::addSecurityConfig("res://system.ini");
    velora::UtilExt::readConfig();
    MainController::getInstance()->initGameEnv();
    velora::NetHandler::instance()->setSocketController(MainController::getInstance()->getSocketController());
    // The writable path is asked for only after the storage has been announced. The installed
    // files go there next, and mountPacks comes last because it searches that folder for the
    // copied packs.
    const fs::path root = vl::FileControl::getWriteablePathInSD();
    linkSample("sample/installed", root);
    mountPacks(root);
    velora::PublicConst::getInstance()->initText();
    velora::startScripting();
    desktop::offerWindowsToScripts();
    show(velora::TopLayer::getInstance())->setZOrder(kTopLayerOrder);

    // Set before the client connects, so that whatever arrives with the connection already has its
    // handler.
    server.setDeliver([] { velora::DataProcess().processAllData(0); });
    server.connectClient();
    pumpPackages();
}

GameTest::~GameTest() {
    // Faults that a test expects have to be taken before it ends; those left over fail it here.
    // The check does not return, so the clean-up below runs either way.
    EXPECT_THAT(faults.take(), testing::IsEmpty());
    MainController* controller = MainController::getInstance();
    controller->closeConnect();
    // The next test's director is new, and shows no scene of a game state: the game is back in its first state, which
    // a change of state leaves again, and takes packages as at start.
    controller->changeScene(velora::GAMESTATE_LOGO);
    controller->getSocketController()->setCanGetPackege(true);
    velora::NewSendHandler::cleanAllNetMsg();
    vl::NHttpClient::destroyInstance();
}

void GameTest::showWindow(engine::Node* window) {
    if (!window) {
        throw std::runtime_error("The window could not be made.");
    }
    // The windows' y axis points down from the top edge.
    ui::VLFormBase* layer = show(ui::VLFormBase::create());
    layer->setScaleY(-1);
    // The flip alone would put the content below the bottom edge, so the layer also moves up by
    // the screen's height: at a height of 640, a y of 10 in the window lands at 630.
    layer->setPositionY(engine::Director::instance().getWinSize().height);
    layer->addComponent(window);
    settle();
}

std::string GameTest::warning() {
    return velora::TopMessage::getInstance()->getWarning();
}

// Searches the overlay depth first for the text line that says the warning and takes the colour of
// its first attribute, without the alpha: 0xFFFF8000 gives 0xFF8000. Since 0 means "not found" to
// the search, a black line is passed over and also ends as 0.
uint32_t GameTest::warningColour() {
    const std::string shown = warning();
    // A std::function, because the lambda calls itself by name to go down into the children.
    const std::function<uint32_t(const engine::Node&)> find = [&](const engine::Node& node) -> uint32_t {
        const auto* line = dynamic_cast<const velora::TextShow*>(&node);
        const vl::TextLayer* layer = line ? line->getLayer() : nullptr;
        if (layer && line->getString() == shown && !layer->getText().getAttributes().empty()) {
            return layer->getText().getAttributes().front().color.toARGB() & 0xFFFFFF;
        }
        for (const auto& child : node.getChildren()) {
            if (const uint32_t colour = find(*child)) {
                return colour;
            }
        }
        return 0;
    };
    return shown.empty() ? 0 : find(*velora::TopMessage::getInstance());
}

void GameTest::settle() {
    pass(kSettleSeconds);
}

// The order matters: the words are checked while the asker is still open, then it closes, and only
// after the settling time must the line be empty. A wrong text is reported without skipping the
// second check.
void GameTest::expectTheWarningGoesWith(velora::MenuController& asker, const std::string& words) {
    EXPECT_EQ(warning(), words) << "while the window that asked shows";
    asker.setClosedNoAppear();
    settle();
    EXPECT_EQ(warning(), "") << "once the window that asked has closed";
}

void GameTest::expectARefusalThatGoesWith(velora::MenuController& asker, uint16_t type, const std::string& words) {
    // The refusal needs the settling time to reach the overlay before its words are compared.
    server.refuse(type, words);
    settle();
    expectTheWarningGoesWith(asker, words);
}

}  // namespace rig
