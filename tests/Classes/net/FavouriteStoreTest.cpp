#include <map>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "platform/engine/base/ListenerList.h"
#include "tests/support/game/GameTest.h"

namespace velora {
namespace {

using rig::Wire;

// A small store and window built as docs/windows.md and docs/unanswered.md say: favourite marks that the server lists,
// each set at once by a request that a refusal or a loss puts right, heard by whichever window shows them.

class FavouriteListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x7A10;
    static constexpr uint16_t kResponse = 0x7A11;

    FavouriteListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override {
        for (auto count = package->popAnByte(); count > 0; --count) {
            const uint32_t id = package->popU32();
            marks[id] = package->popAnByte() != 0;
        }
    }

    std::map<uint32_t, bool> marks;
};

class FavouriteMarkNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x7A12;
    static constexpr uint16_t kResponse = 0x7A13;

    FavouriteMarkNetMsg(uint32_t id, bool marked) : NormalNetMsg(kRequest, kResponse), id(id), marked(marked) {}

    void write(NetPackage* package) override {
        package->pushU32(id);
        package->pushAnByte(marked ? 1 : 0);
    }
    void unhappyResult(NetPackage* package) override { setWarningText(package->popString()); }

    uint32_t id;
    bool marked;
};

class FavouriteListener {
public:
    virtual ~FavouriteListener() = default;
    virtual void marksChanged() = 0;
};

/// The marks by id, as the server listed them and as the player's sendings under way show them.
class FavouriteStore : public engine::Object, public NetMsgListener {
public:
    void listen(FavouriteListener* listener) { listeners_.addUnique(listener); }
    void stopListening(FavouriteListener* listener) { listeners_.remove(listener); }

    void askList() { NewSendHandler::sendNetMsg(new FavouriteListNetMsg, this); }

    void mark(uint32_t id, bool marked) {
        const auto shown = marks_.find(id);
        if (shown == marks_.end()) {
            return;
        }
        const bool before = std::exchange(shown->second, marked);
        auto* request = new FavouriteMarkNetMsg(id, marked);
        NewSendHandler::sendNetMsg(request, this);
        marking_.sent(id, before, request);
        tell();
    }

    const std::map<uint32_t, bool>& marks() const { return marks_; }

    void onReceived(NormalNetMsg* message) override {
        if (auto* list = message->as<FavouriteListNetMsg>(); list && list->succeeded()) {
            std::map<uint32_t, bool> listed;
            for (const auto& [id, marked] : list->marks) {
                // A list asked before a mark under way says what the server held before it; one that shows the mark
                // as it was, while the mark's reply has not come, may have been answered before the mark was made.
                const auto shown = marks_.find(id);
                const StatementShows shows = shown != marks_.end() && shown->second == marked
                                                 ? StatementShows::theChange
                                                 : StatementShows::noChange;
                listed[id] = shown == marks_.end() || marking_.stated(id, *list, shows) ? marked : shown->second;
            }
            marks_ = std::move(listed);
            tell();
        }
    }

private:
    void restore(uint32_t id, bool before) {
        if (const auto shown = marks_.find(id); shown != marks_.end()) {  // one no longer listed stays away
            shown->second = before;
            tell();
        }
    }

    void tell() {
        listeners_.forEach([](FavouriteListener* listener) {
            if (listener) {
                listener->marksChanged();
            }
        });
    }

    std::map<uint32_t, bool> marks_;
    engine::ListenerList<engine::Weak<FavouriteListener>> listeners_;
    RestoredOnFailure<uint32_t, bool> marking_{[this](uint32_t id, bool before) { restore(id, before); }};
};

/// Shows the store's marks while it is open; the store may go first.
class FavouritesUI : public MenuController, public FavouriteListener {
public:
    static FavouritesUI* create(FavouriteStore& store) { return engine::create<FavouritesUI>(store); }

    bool init(FavouriteStore& store) {
        if (!loadLayout("kuang/ui_tianqi.gui.xml")) {
            return false;
        }
        store_ = &store;
        store.listen(this);
        marksChanged();
        return true;
    }
    ~FavouritesUI() override {
        if (store_) {
            store_->stopListening(this);
        }
    }

    void marksChanged() override { shown = store_->marks(); }

    std::map<uint32_t, bool> shown;

private:
    engine::Weak<FavouriteStore> store_;
};

class FavouriteStoreTest : public rig::GameTest {
protected:
    /// The store lists ids 7 and 9, neither marked.
    FavouriteStoreTest() {
        store.askList();
        server.expect(FavouriteListNetMsg::kRequest);
        server.reply(FavouriteListNetMsg::kResponse, Wire().u8(2).u32(7).u8(0).u32(9).u8(0));
    }

    const engine::Ref<FavouriteStore> held = engine::makeRef<FavouriteStore>();
    FavouriteStore& store = *held;
};

// The window opened again while the last one closes hears the store, and the closing one's leaving takes only itself.
TEST_F(FavouriteStoreTest, AWindowOpenedAgainWhileTheLastClosesShowsARefusalPutRight) {
    FavouritesUI* first = open(FavouritesUI::create(store));
    const engine::Weak<FavouritesUI> closing(first);
    FavouritesUI* again = openWhileClosing(first, FavouritesUI::create(store));
    ASSERT_FALSE(closing) << "the first window is still there";

    store.mark(7, true);
    server.expect(FavouriteMarkNetMsg::kRequest, Wire().u32(7).u8(1));
    EXPECT_EQ(again->shown.at(7), true) << "shown at once";
    server.refuse(FavouriteMarkNetMsg::kResponse, "No more favourites");
    EXPECT_EQ(again->shown.at(7), false);
}

// A list is the server's word on a mark only when it was asked after the mark was sent: one asked before says what the
// server held before it, and the mark stays shown and under way. One asked after and answered before the mark's reply
// may have been answered before the server made the mark, as its order across types is not known: it ends the mark only
// when it shows it made.
TEST_F(FavouriteStoreTest, AListAskedBeforeAMarkLeavesTheMarkUnderWay) {
    const struct {
        bool listAskedFirst;
        bool listedMarked;
        bool refused;
        bool shownAtList;
        bool shownAtEnd;
    } cases[] = {
        {true, false, true, true, false},   // the list asked first says unmarked; the refusal puts the mark back
        {true, false, false, true, true},   // the list asked first says unmarked; the mark goes through
        {false, true, true, true, true},    // the list after the mark holds it, and a late refusal changes nothing
        {false, false, true, true, false},  // the list after says unmarked before the mark's reply: the refusal tells
        {false, false, false, true, true},  // the same, and the mark goes through
    };
    for (const auto& each : cases) {
        store.mark(7, false);  // back to unmarked, answered at once
        server.expect(FavouriteMarkNetMsg::kRequest);
        server.reply(FavouriteMarkNetMsg::kResponse);
        if (each.listAskedFirst) {
            store.askList();
            store.mark(7, true);
        } else {
            store.mark(7, true);
            store.askList();
        }
        server.takeRequests();
        server.reply(FavouriteListNetMsg::kResponse, Wire().u8(2).u32(7).u8(each.listedMarked).u32(9).u8(0));
        EXPECT_EQ(store.marks().at(7), each.shownAtList) << each.listAskedFirst << each.refused;
        if (each.refused) {
            server.refuse(FavouriteMarkNetMsg::kResponse, "No more favourites");
        } else {
            server.reply(FavouriteMarkNetMsg::kResponse);
        }
        EXPECT_EQ(store.marks().at(7), each.shownAtEnd) << each.listAskedFirst << each.refused;
    }
}

// A mark whose refusal or loss comes after a list that no longer names its id shows nothing of it again, whether the
// list was asked before the mark (which then stays under way) or after it.
TEST_F(FavouriteStoreTest, ALateMarkForAnIdNoLongerListedShowsNothing) {
    for (const bool listAskedFirst : {true, false}) {
        for (const bool lost : {false, true}) {
            if (listAskedFirst) {
                store.askList();
                store.mark(9, true);
            } else {
                store.mark(9, true);
                store.askList();
            }
            server.takeRequests();
            server.reply(FavouriteListNetMsg::kResponse, Wire().u8(1).u32(7).u8(0));
            if (lost) {
                rig::leaveUnanswered(rig::Unanswered::agesOut);
            } else {
                server.refuse(FavouriteMarkNetMsg::kResponse, "No more favourites");
            }
            EXPECT_EQ(store.marks(), (std::map<uint32_t, bool>{{7, false}})) << listAskedFirst << lost;
            // The next round starts from both listed again.
            store.askList();
            server.expect(FavouriteListNetMsg::kRequest);
            server.reply(FavouriteListNetMsg::kResponse, Wire().u8(2).u32(7).u8(0).u32(9).u8(0));
        }
    }
}

}  // namespace
}  // namespace velora
