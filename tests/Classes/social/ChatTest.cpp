#include <algorithm>
#include <limits>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/arena/ArenaRematchUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/gameui/windows/WhereATextLies.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/social/records/ChatMarkup.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/Classes/social/SocialTest.h"
#include "tests/support/allocations/Allocations.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/ItemWire.h"
#include "ui/components/UEPCanvas.h"
#include "ui/scroll/UEPScrollPan.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

using ChatTest = SocialTest;

TEST_F(ChatTest, ReceivedContentBecomesDisplayMarkup) {
    const std::string face = "<h img=\"face/ltbq_5.png\" color=\"ffffffff\">*</h>";
    const std::pair<std::string, std::string> cases[] = {
        {"no slash", "no slash"},
        {"hi/05", "<c>hi</c>" + face},
        {"/05/05!", face + face + "<c>!</c>"},
        {"/33 /99 /0", "<c>/33 /99 /0</c>"},
        {"a<l>i</l>b", "<e>a</e><l>i</l><b>b</b>"},
        {"<pet>p</pet>m<l>i</l>z", "<pet>p</pet><d>m</d><l>i</l><b>z</b>"},
        {"</l>a<l>", "<c></l>a<l></c>"},
        {"<l><pet></l></pet>", "<c><l><pet></l></pet></c>"},
    };
    for (const auto& [content, markup] : cases) {
        EXPECT_EQ(ChatManager::parseContent(content), markup);
    }

    ChatManager& chat = *ChatManager::getInstance();
    EXPECT_TRUE(chat.parseVoiceChatContent("<voice FileName=*_vab12* TimeSeconds=*_15*/>"));
    EXPECT_EQ(chat.getVoiceFileName() + " " + chat.getVoiceTimeSec(), "ab12 5");
    for (const char* broken : {"", "<voice FileName=*_vab12", "<voice FileName=*_vab12* TimeSeconds=*_1*/>"}) {
        EXPECT_FALSE(chat.parseVoiceChatContent(broken)) << broken;
        EXPECT_EQ(chat.getVoiceFileName(), "");
    }
}

TEST_F(ChatTest, AnotherPlayersMarkupNamesNoFilesAndStaysSmall) {
    for (const std::string image : {"../a.png", "res://fire.png", "/etc/a.png", "face/none.png", "newtxt/item.ini"}) {
        const auto text = buildUntrustedMarkup("<a size='999' face='../f' img='" + image + "'>x</a>");
        const vl::TextAttribute& style = text->getAttributes().at(0);
        EXPECT_EQ(style.image, "");
        EXPECT_EQ(style.face, "song");
        EXPECT_EQ(style.size, 32);
    }
    openChat();
    hear(1, "<a size='99' img='newtxt/item.ini'>x</a>");  // a message box would fail the test
    EXPECT_TRUE(sees("ChatRoom/\"Bob\""));
}

// 30 KB of nested elements, well inside a frame, overflowed the stack of every client that showed the line.
TEST_F(ChatTest, ALineNestedTenThousandDeepShowsAsPlainText) {
    std::string line;
    for (int level = 0; level < 10'000; ++level) {
        line += "<a>";
    }
    line += "hello";
    openChat();
    hear(1, line);
    EXPECT_THAT(text("ChatRoom"), testing::HasSubstr("hello"));
    EXPECT_THAT(text("TouchChat"), testing::HasSubstr("hello"));
}

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int time = 0; time < count; ++time) {
        text += piece;
    }
    return text;
}

/// The pictures and the line breaks of each text shown under the node.
std::vector<std::pair<size_t, size_t>> picturesAndLines(engine::Node* node) {
    std::vector<std::pair<size_t, size_t>> found;
    if (const auto* text = dynamic_cast<const TextShow*>(node)) {
        const vl::AttributedString& shown = text->getLayer()->getText();
        const auto& styles = shown.getAttributes();
        found.emplace_back(std::ranges::count_if(styles, [](const auto& style) { return !style.image.empty(); }),
                           std::ranges::count(shown.toWString(), U'\n'));
    }
    for (engine::Node* child : node->getChildren()) {
        const auto more = picturesAndLines(child);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

// A chat line of 21,666 typed faces grew into a megabyte of markup and took seconds in the chat strip, with the chat
// window open and as a guild's alert; 13,000 line breaks took a second with the window open. A text shows at most so
// many pictures and lines, and what makes them builds no more.
TEST_F(ChatTest, ALineOfAFramesLengthOfFacesOrLineBreaksBuildsTheMostPicturesAndLines) {
    const std::string faces = repeated("/05", 21'666);
    const std::string markup = ChatManager::parseContent(faces);
    size_t elements = 0;
    for (size_t at = markup.find("<h "); at != std::string::npos; at = markup.find("<h ", at + 1)) {
        ++elements;
    }
    EXPECT_EQ(elements, kMostPictures);
    EXPECT_LT(markup.size(), 2 * faces.size()) << "the codes past the most stay as they were typed";

    // However another writes them: faces or pictures of his own markup.
    const auto counted = [](const std::string& written) {
        TextShow* text = TextShow::node(400);
        text->setUntrustedText(written);
        return picturesAndLines(text);
    };
    const std::pair<std::string, std::pair<size_t, size_t>> cases[] = {
        {"<a>" + repeated(R"(<h img="face/ltbq_5.png">*</h>)", 5'000) + "</a>", {kMostPictures, 0}},
        {"<a>" + repeated("a<br/>", 13'000) + "</a>", {0, kMostLineBreaks}},
        {"<a>" + repeated(R"(<h img="face/ltbq_5.png">*</h>)", 3) + "a<br/>b</a>", {3, 1}},
    };
    for (const auto& [written, most] : cases) {
        EXPECT_THAT(counted(written), testing::ElementsAre(most)) << written.substr(0, 40);
    }

    // In the strip, the window and the guild's channel and dialog alike.
    openChat();
    hear(1, faces);
    hear(1, repeated("a<br/>", 10'000));
    server.push(0x3826, Wire().str(repeated("/05", 10'000) + repeated("<br/>", 6'000)).u8(2));
    settle();
    for (const char* where : {"TouchChat", "ChatRoom", "TopLayer"}) {
        const auto shown = picturesAndLines(node(where));
        ASSERT_FALSE(shown.empty()) << where;
        for (const auto& [pictures, lines] : shown) {
            EXPECT_LE(pictures, kMostPictures) << where;
            EXPECT_LE(lines, kMostLineBreaks + 1) << where;
        }
    }
}

TEST_F(ChatTest, AFullListTakesFromTheNewLinesChannelOrElseFromOneOverItsQuota) {
    ChatManager& chat = *ChatManager::getInstance();
    for (int index = 0; index < 50; ++index) {
        hear(index < 5 ? 1 : 4, std::to_string(index));
    }
    for (int index = 0; index < 6; ++index) {
        hear(1, "more");
    }
    ASSERT_EQ(chat.getMessage().size(), 50u);
    EXPECT_EQ(chat.getMessage()[0].getContent(), "1");
    EXPECT_EQ(chat.getMessage()[4].getContent(), "10");
}

TEST_F(ChatTest, ALineCarriesItsFaceAndItemUnlessTheCodeIsErased) {
    openChat();
    tap("ltan");
    EXPECT_EQ(warning(), "Write something first.");

    const auto sword = engine::makeRef<PropItemDetailCommonData>();
    sword->name = "Sword";
    sword->uId = 77;
    type("mzsrk2", "see");
    room().selectFace(4);
    room().selectItem(sword, false);
    room().selectItem(sword, true);
    EXPECT_EQ(warning(), "A line can show only one item.");
    tap("ltan");
    const std::string link = "<l color=\"FF000000\" link=\"ird=77|\">[Sword<f>]</f></l>";
    expectSent(0x8002, Wire().u32(1).str("see/05<hl>").u8(1).str(link).u8(1).u8(0));
    server.reply(0x8003);

    room().selectItem(sword, false);
    tap("mzsrk2");
    for (int erased = 0; erased < 3; ++erased) {
        engine::host::deleteBackward();
    }
    engine::host::insertText("gone");
    tap("channel1");
    settle();
    tap("pd4");
    settle();
    tap("ltan");
    expectSent(0x8002, Wire().u32(4).str("gone").u8(0).u8(0).u8(0));
    EXPECT_TRUE(room().isChecked("t1"));
}

// An item whose name holds the markup's signs is linked under that name as written: it neither bolds the line nor
// closes the link early.
TEST_F(ChatTest, AnItemsNameHoldingMarkupIsLinkedAsWritten) {
    openChat();
    const auto sword = engine::makeRef<PropItemDetailCommonData>();
    sword->name = "<b>S\"w</l>";
    sword->uId = 77;
    room().selectItem(sword, false);
    EXPECT_THAT(text("ChatRoom"), testing::HasSubstr("[<b>S\"w</l>]"));
    tap("ltan");
    const std::string link = "<l color=\"FF000000\" link=\"ird=77|\">[&lt;b&gt;S&quot;w&lt;/l&gt;<f>]</f></l>";
    expectSent(0x8002, Wire().u32(1).str("<hl>").u8(1).str(link).u8(1).u8(0));
}

TEST_F(ChatTest, RefusalsAreExplained) {
    const std::tuple<int, uint16_t, uint8_t, std::string> cases[] = {
        {kChannelLocal, 0x8003, 1, "You are speaking too fast."},
        {kChannelLocal, 0x8003, 3, "You are in no guild."},
        {kChannelLocal, 0x8003, 7, "That cannot be said here."},
        {kChannelLocal, 0x8003, 8, "Muted"},
        {kChannelLocal, 0x8003, 9, "chat error code:9"},
        {kChannelPrivate, 0x8001, 7, "chat error code:9"},  // nothing new
        {kChannelPrivate, 0x8001, 1, "Nobody of that name is online."},
        {kChannelPrivate, 0x8001, 6, "You are speaking too fast."},
    };
    for (const auto& [channel, reply, result, shown] : cases) {
        ChatManager::getInstance()->sendText(channel, "hi", {}, 0);
        server.expectAmongOthers(reply - 1);
        server.refuse(reply, "Muted", result);
        EXPECT_EQ(warning(), shown);
    }
}

/// The text that a strip shows under the node: its one text that holds any.
std::string stripText(engine::Node* node) {
    if (const auto* text = dynamic_cast<const TextShow*>(node); text && text->getLayer()->getTextLength() > 0) {
        return text->getLayer()->getText().toString();
    }
    for (engine::Node* child : node->getChildren()) {
        if (std::string found = stripText(child); !found.empty()) {
            return found;
        }
    }
    return {};
}

// The box of the main screen and the arena's strip name the speaker of a line of each channel alike, in the line's
// colour: the whisper's direction, the system for the system's lines, nobody before a guild alert. A name is shown as
// the letters it holds, whatever signs of the markup, of a link's fields or of the notices' spans it holds.
TEST_F(ChatTest, BothStripsNameTheSpeakerOfEachChannelAsTheTextsHaveIt) {
    ArenaRematchUI* arena = open(ArenaRematchUI::create());
    server.expect(0x5C3C);
    server.reply(0x5C3D, Wire().str("Notice").u32(0).u8(1).u32(0));
    settle();
    engine::Node* canvas = arena->getUECanvas("dw2");
    ASSERT_TRUE(canvas);
    const int32_t own = static_cast<int32_t>(hero().getRoleId());

    struct Case {
        uint32_t flags;
        int32_t sender;
        std::string sendName;
        std::string receiveName;
        std::string speaker;
        std::string shown;
        uint32_t color;
    };
    const std::string spans = "\uE0F0Ann\uE0F2r=5\uE0F1";
    const Case cases[] = {
        {0x01, kBob, "Bob", "", "Bob", "Bob:hello", 0xE4E4E4},
        {0x02, kBob, "Bob", "", "Bob", "Bob:hello", 0xFF80C1},
        {0x08, kBob, "Bob", "", "From Bob", "From Bob:hello", 0xFF00FF},
        {0x08, own, "", "Ann", "To Ann", "To Ann:hello", 0xFF00FF},
        {0x04, kBob, "Bob", "", "Bob", "Bob:hello", 0x10FF00},
        {0x04, 0, "", "", "", "hello", 0x10FF00},  // the guild's alert
        {0x10, kBob, "Bob", "", "System", "System:hello", 0xFF7070},
        {0x00, 0, "", "", "System", "System:hello", 0xFF7070},
        {0xFFFFFFFF, kBob, "Bob", "", "Bob", "Bob:hello", 0x123456},  // a line in a colour of its own
        {0x02, kBob, "<b>Bo</b>", "", "<b>Bo</b>", "<b>Bo</b>:hello", 0xFF80C1},
        {0x01, kBob, "[Ann]|r=5|&amp;\"'", "", "[Ann]|r=5|&amp;\"'", "[Ann]|r=5|&amp;\"':hello", 0xE4E4E4},
        {0x02, kBob, spans, "", spans, spans + ":hello", 0xFF80C1},
        {0x08, kBob, "<Bo>", "", "From <Bo>", "From <Bo>:hello", 0xFF00FF},
        {0x08, own, "", "[Guild]|Ann", "To [Guild]|Ann", "To [Guild]|Ann:hello", 0xFF00FF},
    };
    for (const Case& test : cases) {
        ChatData line;
        line.setChannelId(test.flags);
        line.setSendColor(0x123456);
        line.setSendId(test.sender);
        line.setSendName(test.sendName);
        line.setReceiveName(test.receiveName);
        line.setContent("<c>hello</c>");
        SCOPED_TRACE(test.shown);
        EXPECT_EQ(ChatManager::getSpeaker(line), test.speaker);
        TouchChat::getInstance()->newMessage(&line);
        arena->newMessage(&line);
        EXPECT_EQ(stripText(TouchChat::getInstance()), test.shown + "\n");
        EXPECT_EQ(stripText(canvas), test.shown + "\n");
        const std::unique_ptr<vl::AttributedString> built = ChatManager::buildStripLine(line, 20);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->getAttributes().front().color, vl::Color::fromARGB(0xFF000000 | test.color));
        EXPECT_EQ(built->getAttributes().front().size, 20);

        // A voice line shows the icon in place of its words.
        line.setVoiceFileName("ab12");
        line.setVoiceTimeSec("5");
        TouchChat::getInstance()->newMessage(&line);
        arena->newMessage(&line);
        for (engine::Node* strip : {static_cast<engine::Node*>(TouchChat::getInstance()), canvas}) {
            EXPECT_EQ(stripText(strip), test.speaker + ":1\n");
        }
        const std::unique_ptr<vl::AttributedString> voice = ChatManager::buildStripLine(line, 20);
        EXPECT_EQ(voice->getAttributes().at(voice->toWString().rfind(U'1')).image, "face/mu330.png");
    }
}

TEST_F(ChatTest, AWhisperNeedsANameAndComesBackInTheReply) {
    openChat();
    tap("t3");
    type("mzsrk2", "psst");
    tap("ltan");
    EXPECT_EQ(warning(), "Name the player to whisper to.");
    type("mzsrk", "bob");
    tap("ltan");
    expectSent(0x8000, Wire().u32(0).str("bob").str("psst").u8(0).u8(0).u8(0));
    server.reply(0x8001, Wire().u32(kBob).u8(0).str("Bob").str("psst").u8(0));
    EXPECT_TRUE(sees("ltk1/\"To Bob\""));

    closeChat();
    EXPECT_TRUE(sees("TouchChat/\"To Bob:psst\""));
    openChat();
    EXPECT_TRUE(room().isChecked("t3"));
}

TEST_F(ChatTest, TheFirstTabTakesWhispersOnlyAsTheyArrive) {
    openChat();
    hear(8, "whisper");
    hear(5, "mixed");
    hear(0x10, "system", "");
    EXPECT_EQ(count("ltk1/TextShow"), 2u);
    tap("t2");
    EXPECT_EQ(count("ltk1/TextShow"), 3u);
    tap("ChatRoom/t1");
    EXPECT_EQ(texts("ltk1/TextShow"), std::vector<std::string>{"[System]\u00a0system\n"});
}

TEST_F(ChatTest, OlderRowsAreBuiltOnScrollingAndANewLineLeavesTheReaderAlone) {
    for (int index = 0; index < 60; ++index) {
        hear(1, "line " + std::to_string(index));
    }
    openChat();
    vl::UIScrollView& list = *room().getUEScrollPan("ltk1")->getUIScrollView();
    const auto rows = [&] { return list.getComponents().at(0)->getChildrenCount(); };
    const int atFirst = rows();
    EXPECT_LT(atFirst, 15);
    hear(1, "newest");
    EXPECT_NEAR(list.getEdgeOfBottom(), 0, 1);

    for (int pull = 0; pull < 60; ++pull) {
        list.lookAt(0, 0, false);
        frames();
    }
    EXPECT_EQ(rows(), 51);
    hear(1, "unread");
    EXPECT_EQ(list.getViewPortRect().y, 0);
}

TEST_F(ChatTest, AListThatShowsAllItHoldsShowsNoBar) {
    // Lines heard before the list opens, then lines that arrive while it is open, as the hero's own: while they all
    // fit, the list has nothing more to show, and no bar; once they run past it, it has.
    struct Case {
        int before;
        int after;
        bool bar;
    };
    for (const Case& test : {Case{0, 2, false}, Case{1, 1, false}, Case{2, 3, false}, Case{0, 40, true}}) {
        SCOPED_TRACE(std::to_string(test.before) + " + " + std::to_string(test.after));
        ChatManager::getInstance()->setMessage({});
        for (int index = 0; index < test.before; ++index) {
            hear(1, "before " + std::to_string(index));
        }
        openChat();
        auto& list = dynamic_cast<ui::UIScrollViewExt&>(*room().getUEScrollPan("ltk1")->getUIScrollView());
        for (int index = 0; index < test.after; ++index) {
            hear(1, "after " + std::to_string(index));
            frames();
        }
        settle();
        EXPECT_EQ(list.showsBarAlong(true), test.bar);
        EXPECT_NEAR(list.getEdgeOfBottom(), 0, 1);
        closeChat();
    }
}

TEST_F(ChatTest, TheOpenListKeepsItsNewestHundredLinesAndTheRoomOfTheDroppedOnesCloses) {
    openChat();
    vl::UIScrollView& list = *room().getUEScrollPan("ltk1")->getUIScrollView();
    const auto rows = [&] { return list.getComponents().at(0)->getChildrenCount(); };
    const auto hearLines = [&](int first, int end) {
        for (int index = first; index < end; ++index) {
            hear(1, "line " + std::to_string(index));
            frames();
        }
        settle();
    };
    hearLines(0, 150);
    EXPECT_EQ(rows(), 100);
    EXPECT_NEAR(list.getEdgeOfBottom(), 0, 1);
    const float height = list.getLocalBounds().height;
    hearLines(150, 250);
    EXPECT_EQ(rows(), 100);
    EXPECT_NEAR(list.getLocalBounds().height, height, 40);
    EXPECT_NEAR(list.getEdgeOfBottom(), 0, 1);
    EXPECT_THAT(texts("ltk1/TextShow").back(), testing::HasSubstr("line 249"));

    list.lookAt(0, 0, false);
    frames();
    const std::vector<std::string> top = texts("ltk1/TextShow");
    ASSERT_FALSE(top.empty());
    EXPECT_THAT(top.front(), testing::HasSubstr("line 150"));
    hear(1, "line 250");  // a reader at the top stays where the oldest line still is
    settle();
    EXPECT_THAT(texts("ltk1/TextShow").front(), testing::HasSubstr("line 151"));
    EXPECT_NEAR(list.getViewPortRect().y, 0, 1);
}

TEST_F(ChatTest, LinksActOnTheirOwnersOnly) {
    openChat();
    for (const std::string& idle :
         {chat_markup::roleLink("Ann", static_cast<int>(hero().getRoleId()), 1), std::string("prd=1|name=Bob|r=900|"),
          std::string("goto@0@1"), std::string("fb@1@2")}) {
        room().textLink(idle, {});
    }
    // Nothing opened beside the room's own layout (its shade, when it lies, is no window of a link's).
    EXPECT_EQ(std::ranges::count_if(room().getChildren(),
                                    [](const engine::Ref<engine::Node>& child) {
                                        return dynamic_cast<const WindowShade*>(child.get()) == nullptr;
                                    }),
              1);

    room().textLink("name=r=5|r=900|ser=1|", {});
    settle();
    tap("\"Blacklist\"");
    expectSent(0x2200, Wire().u8(0).u32(kBob).str("").u8(1));
    room().textLink("ird=12345678901|name=Bob|r=900|ser=1|", {});
    expectSent(0x4409, Wire().u32(kBob).u64(12345678901));

    rig::mountFiles(
        {{"luacode/legionAndJudianInfo.lua", "legionAndJudianInfo = {showUIForm = function(page) shown = page end}"}});
    room().textLink("goto@1200@7name=Bob|r=900|ser=1|", {});  // the speaker's link follows the last number
    EXPECT_EQ(rig::runLua("return shown"), "7");
}

// A speaker's name that holds the markup's signs and a link's separator is shown as he wrote it, and a touch on it asks
// about him, whose role the name would have replaced.
TEST_F(ChatTest, ASpeakersNameHoldingMarkupShowsAsWrittenAndItsLinkNamesHim) {
    const std::string name = "<b>Bo|r=5|%7C>b";
    for (const int32_t role : {900, 5}) {
        const std::string link = chat_markup::roleLink(name, role, 1);
        EXPECT_EQ(chat_markup::linkValue(link, "r="), std::to_string(role));
        EXPECT_EQ(chat_markup::linkValue(link, "name="), name);
    }
    openChat();
    hear(1, "hello", name);
    EXPECT_THAT(text("TouchChat"), testing::HasSubstr(name + ":hello"));
    ASSERT_TRUE(sees("ChatRoom/\"" + name + "\""));
    tap("ChatRoom/\"" + name + "\"");
    settle();
    ASSERT_TRUE(sees("FunctionMenu/\"" + name + "\""));
    tap("\"Blacklist\"");
    expectSent(0x2200, Wire().u8(0).u32(kBob).str("").u8(1));
}

// A line's item opens over the whole screen, over the chat: the back key shuts it alone, as a touch beside its card
// does, also while it grows.
TEST_F(ChatTest, TheBackKeyShutsALinesItemAndLeavesTheChat) {
    for (const bool grown : {true, false}) {
        SCOPED_TRACE(grown ? "at rest" : "while it grows");
        openChat();
        room().textLink("ird=77|name=Bob|r=900|ser=1|", {});
        expectSent(0x4409, Wire().u32(kBob).u64(77));
        server.reply(0x440A, rig::WireItem{.uId = 77, .name = "Sword"}.plainDetail());
        grown ? settle() : frames(2);
        ASSERT_TRUE(sees("ItemDetail/\"Sword\""));
        pressBack();
        settle();
        EXPECT_FALSE(sees("ItemDetail"));
        ASSERT_TRUE(sees("ChatRoom")) << "the chat went with the item";
        closeChat();
    }
}

TEST_F(ChatTest, ASystemLineLinksItsPlaceholderToTheSpeaker) {
    openChat();
    hear(0x10, "<a link=\"%roleid%\">Bob the Bold has slain the dragon of the eastern hills</a>");
    tap("ChatRoom/\"slain\"");
    settle();
    EXPECT_TRUE(sees("FunctionMenu/\"Bob\""));
}

TEST_F(ChatTest, TheBoxShowsWhatFitsOfTheNewestLineAndTheTemple) {
    hear(1, "a line that is much too long to fit into the small box on the main screen");
    const std::string cut = text("TouchChat");
    EXPECT_NE(cut.find("Bob:a line"), std::string::npos);
    EXPECT_TRUE(cut.ends_with("...")) << cut;
    hear(1, "hi");
    EXPECT_FALSE(sees("TouchChat/\"...\""));
    hear(0x10, "<a size='99'>tall</a>");  // one line higher than the box
    EXPECT_NE(text("TouchChat").find("tall"), std::string::npos);

    server.push(0x902C, Wire().u32(2).u32(5).str("Crypt"));
    EXPECT_TRUE(sees("\"Crypt: 2 of 5\""));
    server.push(0x902C, Wire().u32(0).u32(0).str(""));
    EXPECT_FALSE(sees("\"Crypt\""));
}

TEST_F(ChatTest, TheBadgeCountsMailButFollowsOnlyTheFriends) {
    const engine::Node& badge = *TouchChat::getInstance()->getChatButton()->getChildren().back();
    MainController::userData->setCornerInfo(kCornerTypeChatMail, 2, true);
    EXPECT_FALSE(badge.isVisible());
    server.push(0xD00A, Wire().u32(1));
    EXPECT_TRUE(badge.isVisible());
}

// The sum of the two counts overflowed an int, and 65,535 unread mails were kept as -1.
TEST_F(ChatTest, TheBadgeOfCountsAtTheirLimitsShowsTheMostItCan) {
    const engine::Node& badge = *TouchChat::getInstance()->getChatButton()->getChildren().back();
    server.push(0x4A04, Wire().u16(0xFFFF));
    EXPECT_EQ(MainController::userData->getNewMailNum(), 0xFFFF);
    server.push(0xD00A, Wire().u32(0x7FFF'FFFF));
    EXPECT_TRUE(badge.isVisible());
    server.push(0xD00A, Wire().u32(0xFFFF'FFFF));
    EXPECT_TRUE(badge.isVisible());
}

// The ticker took its second line off again and again, laying the rest out each time: 26 s for 4,000 characters under
// the sanitizers. It is cut first and laid out once.
TEST_F(ChatTest, AVeryLongLineShowsItsBeginningInTheTickerAtOnce) {
    std::string content;
    while (content.size() < 4000) {
        content += "many words ";
    }
    hear(0, content);
    const std::string shown = text("TouchChat");
    EXPECT_THAT(shown, testing::HasSubstr(":many words many"));
    EXPECT_THAT(shown, testing::HasSubstr("..."));
    EXPECT_LT(shown.size(), 400u);
}

// A line as long as a frame, in letters as wide as the font's: its markup was read twice, and the ticker laid out
// forty lines to show one, then laid out what was left each time it took one off.
TEST_F(ChatTest, ALineAsLongAsAFrameLaysOutLittleMoreThanTheTickerShows) {
    std::string content;
    while (content.size() < 60'000) {
        content += "WWW ";
    }
    desktop::StandIns::instance().startRecording();
    hear(1, content);
    const size_t drawn = desktop::StandIns::instance().calls("createTextBitmapWithBG").size();
    EXPECT_LT(drawn, 150u);  // 733 before, 67 after
    const std::string shown = text("TouchChat");
    EXPECT_THAT(shown, testing::HasSubstr(":WWW"));
    EXPECT_THAT(shown, testing::EndsWith("..."));
}

TEST_F(ChatTest, NoticesTakeTurnsAndALongSystemLineIsPaged) {
    std::string news;
    for (int line = 0; line < 5; ++line) {
        news += "<a>news<br/></a>";
    }
    server.push(0x6C12, Wire().str("first"));
    hear(0, news.substr(0, news.size() - 9) + "</a>", "");
    pass(4.8f);
    EXPECT_TRUE(sees("RollingNotice/\"first\""));
    pass(0.5f);
    const engine::Node* words = node("RollingNotice/TextShow");
    EXPECT_TRUE(sees("RollingNotice/\"news\""));
    pass(13);
    EXPECT_FLOAT_EQ(words->getPositionY(), 5 - 2 * 74);
    pass(6.5f);
    EXPECT_FALSE(sees("RollingNotice/nk"));
}

// The banner of notices and the one that greets the player on a map both stand at the top of the screen: a notice that
// comes as the player arrives, as the word of a duel cut by a lost link, stands clear of the map's name.
TEST_F(ChatTest, ANoticeStandsClearOfTheBannerOfAMap) {
    MainController::userData->setMapPromptStr1("Emberwatch (Capital)");
    GameScene::getInstance()->showChangeMapPrompt(1);
    pass(0.2f);
    ASSERT_TRUE(sees("PassMapPrompt/mz"));
    hear(0, "Connection lost: your arena duel ended even, 1180 points kept.", "");
    pass(0.5f);
    ASSERT_TRUE(sees("RollingNotice/\"Connection lost\""));
    const engine::Rect notice = screenBoxOf(*node("RollingNotice/nk"));
    for (const char* words : {"PassMapPrompt/mz", "PassMapPrompt/qy"}) {
        if (sees(words)) {
            EXPECT_FALSE(notice.intersectsRect(whereATextLies(*node(words)).letters)) << words;
        }
    }
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    EXPECT_TRUE(screen.containsPoint(notice.origin) && screen.containsPoint({notice.getMaxX(), notice.getMaxY()}));
}

// A line of the system's channel shows in the chat's room as well as in the banner, which lay over the open room: while
// the room shows, such a line waits unseen, as one that shows as the room opens does, and each shows whole once the
// room has closed. A broadcast, which the room does not show, passes over it meanwhile.
TEST_F(ChatTest, ASystemLineWaitsWhileTheChatsRoomShowsAndShowsOnceItCloses) {
    hear(0x10, "Joined Ann's team.", "");
    pass(0.5f);
    ASSERT_TRUE(sees("RollingNotice/\"Joined Ann's team.\""));
    openChat();
    pass(0.2f);
    EXPECT_TRUE(sees("ChatRoom/\"Joined Ann's team.\""));
    EXPECT_FALSE(sees("RollingNotice/\"Joined Ann's team.\"")) << "it makes way as the room opens";
    hear(0x10, "Declined Ann's invitation.", "");
    pass(6);
    EXPECT_FALSE(sees("RollingNotice/\"Declined\""));
    EXPECT_FALSE(sees("RollingNotice/\"Joined\""));
    server.push(0x6C12, Wire().str("The arena opens."));
    pass(1);
    EXPECT_TRUE(sees("RollingNotice/\"The arena opens.\""));
    pass(6);
    closeChat();
    pass(0.5f);
    EXPECT_TRUE(sees("RollingNotice/\"Joined Ann's team.\"")) << "whole, once the room has closed";
    pass(5.5f);
    EXPECT_TRUE(sees("RollingNotice/\"Declined Ann's invitation.\""));
}

// While the story's demonstration plays no notice shows, a system line of the chat no more than a broadcast.
TEST_F(ChatTest, NoSystemLineReachesTheBannerWhileTheStorysDemonstrationPlays) {
    MainController::userData->setDemoStory(true);
    hear(0x10, "Joined Ann's team.", "");
    pass(0.5f);
    EXPECT_FALSE(sees("RollingNotice/\"Joined Ann's team.\""));
    MainController::userData->setDemoStory(false);
    hear(0x10, "Declined Ann's invitation.", "");
    pass(0.5f);
    EXPECT_TRUE(sees("RollingNotice/\"Declined Ann's invitation.\""));
}

// Where no place is clear of what the windows show, as under a window that fills the screen, the notices wait unseen,
// but not for as long as the window stays open: past a bound they show where they lie on the fewest, for their time.
TEST_F(ChatTest, NoticesWaitUnseenUnderAWindowThatLeavesNoPlaceButNotForLong) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    vl::UICompoment* everywhere = engine::make<vl::UICompoment>(screen.size.width, screen.size.height);
    everywhere->setEnable(true);
    TopLayer::getInstance()->addChild(everywhere);
    frames();
    server.push(0x6C12, Wire().str("first"));
    server.push(0x6C12, Wire().str("second"));
    pass(3);
    EXPECT_FALSE(sees("RollingNotice/\"first\"")) << "it waits a little";
    pass(6);
    EXPECT_TRUE(sees("RollingNotice/\"first\"")) << "but not for as long as the window is open";
    pass(5.5f);
    EXPECT_TRUE(sees("RollingNotice/\"second\"")) << "and the next follows at once, the wait being over";
    pass(5.5f);
    EXPECT_FALSE(sees("RollingNotice/nk"));
    everywhere->removeFromParent();
}

// While a notice shows, the banner reads the screen and finds its place in every frame, over the world and over an open
// window that it leaves: in room kept from one frame to the next, so that a frame allocates nothing for it (28 and
// 1,232 allocations a frame before). The rest of the game allocates in a frame now and then, so the fewest of a few
// frames is counted: the banner's work is the same in each.
TEST_F(ChatTest, ANoticeThatShowsAllocatesNothingInAFrame) {
#if !__has_feature(address_sanitizer)
    GTEST_SKIP() << "Allocations are counted through the address sanitizer's allocator, which this build has not.";
#endif
    const auto fewestInAFrame = [&] {
        int fewest = std::numeric_limits<int>::max();
        for (int frame = 0; frame < 10; ++frame) {
            fewest = std::min(fewest, rig::allocationsOf([&] { frames(); }));
        }
        return fewest;
    };
    server.push(0x6C12, Wire().str("Over the world"));
    pass(1);
    ASSERT_TRUE(sees("RollingNotice/\"Over the world\""));
    const engine::Point home = node("RollingNotice/nk")->getPosition();
    EXPECT_EQ(fewestInAFrame(), 0) << "over the world";

    openChat();
    server.push(0x6C12, Wire().str("Over the chat"));
    pass(6);
    ASSERT_TRUE(sees("RollingNotice/\"Over the chat\""));
    EXPECT_NE(node("RollingNotice/nk")->getPosition(), home) << "it gives way to the window";
    EXPECT_EQ(fewestInAFrame(), 0) << "over the chat";
    closeChat();
}

// A notice that arrives while the chat is open leaves the box where the player writes whole, its frame with it, and
// shows at once: its banner's edge lay on the foot of the frame, the chat's row standing too low for it.
TEST_F(ChatTest, ANoticeOverTheChatLeavesTheBoxWhereThePlayerWritesWhole) {
    openChat();
    server.push(0x6C12, Wire().str("Over the chat"));
    pass(1);
    ASSERT_TRUE(sees("RollingNotice/\"Over the chat\"")) << "it does not wait";
    const engine::Rect banner = screenBoxOf(*node("RollingNotice/nk"));
    const engine::Rect frame = screenBoxOf(*node("mzsrk2")->getParent());
    const engine::Rect common = banner.intersection(frame);
    EXPECT_EQ(common.size.width * common.size.height, 0)
        << "the banner's foot at " << banner.getMinY() << ", its top at " << banner.getMaxY() << ", the frame from "
        << frame.getMinY() << " to " << frame.getMaxY();
    closeChat();
}

TEST_F(ChatTest, TenThousandLinesOfAnyoneWithTheChatClosedHoldNoMoreThanTheHistory) {
    const auto hearLines = [&](int first, int end) {
        for (int index = first; index < end; ++index) {
            hear(1, "line " + std::to_string(index * 7919), "Speaker" + std::to_string(index));
            if (index % 50 == 49) {
                frames();
            }
        }
        settle();
    };
    // Enough for the history and the host's record of its calls to be full.
    hearLines(0, 700);
    const size_t before = rig::liveHeap();
    constexpr int kLines = 1000;
    hearLines(700, 700 + kLines);
    const size_t after = rig::liveHeap();
    EXPECT_LT(after, before + kLines * size_t{1024}) << (after - before) / kLines << " bytes a line";
}

}  // namespace
}  // namespace velora
