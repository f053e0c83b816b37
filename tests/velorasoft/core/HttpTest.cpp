/*
 * Runs the HTTP client against a scripted peer on the loopback address and checks what arrives on
 * the wire, in the response and on disk. A fixture registers itself as the client's listener,
 * sends a request, scripts the peer's reply and then waits for the completion that the client
 * reports. The client is one shared instance, so each fixture destroys it at the end and the next
 * one starts with a new one. Two plain tests at the top check address parsing without any network.
 */
#include "desktop/host/GameLog.h"
#include "platform/engine/base/Log.h"
#include "tests/support/engine/Eventually.h"
#include "tests/support/engine/TempFolder.h"
#include "tests/support/framework/HttpPeer.h"
#include "tests/velorasoft/core/StorageTest.h"
#include "velorasoft/core/net/NHttpClient.h"

namespace vl {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using Type = NHttpRequest::HttpRequestType;

class Http : public StorageTest, public NHttpListener {
protected:
    Http() { client->setReponseLisener(this); }
    // Runs before the members below are destroyed, so the client is gone before the response and
    // flags that its callbacks write to.
    ~Http() override { NHttpClient::destroyInstance(); }

    std::unique_ptr<NHttpRequest> request(Type type) const {
        auto made = std::make_unique<NHttpRequest>();
        made->parseURL(peer.url("/page"));
        made->setRequestType(type);
        return made;
    }

    // Returns only once the peer has received a request, so a request that should never reach the
    // network has to go through client->send instead.
    rig::HttpRequest send(std::unique_ptr<NHttpRequest> made) {
        client->send(std::move(made));
        return peer.expect();
    }

    std::unique_ptr<NHttpRequest> download(const std::string& file) const {
        auto made = request(Type::Get);
        made->setResponseSavedFile(file, true, true);
        return made;
    }

    // Takes the completion by setting the flag back to false, so that a second call waits for the
    // next transfer and not the one already seen.
    engine::Ref<NHttpResponse> outcome() {
        EXPECT_TRUE(rig::eventually([this] { return completed.exchange(false); }));
        return response;
    }

    void httpProgress(const std::string&, double, double now) override { progress = now; }
    void httpComplete(NHttpResponse* done) override {
        // The response is stored before the flag is raised: a waiter that sees true then reads
        // this transfer's response, not the one before it.
        response = done;
        completed = true;
    }

    NHttpClient* client = NHttpClient::getInstance();
    rig::HttpPeer peer;
    engine::Ref<NHttpResponse> response;
    std::atomic<bool> completed = false;
    std::atomic<double> progress = 0;
};

TEST(HttpRequest, TakesThePortOnlyFromBeforeThePath) {
    // A colon counts as a port only before the path or query and with digits after it; otherwise
    // the address stays as given and the port is 80.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"http://h:8080/a/b", "http://h/a/b", 8080}, {"http://h:50000", "http://h", 50000},
        {"http://h/a:12", "http://h/a:12", 80},      {"http://h:x/a", "http://h:x/a", 80},
        {"http://h?t=1:2", "http://h?t=1:2", 80},
    };
    for (const auto& [given, url, port] : cases) {
        NHttpRequest request;
        request.parseURL(given);
        EXPECT_EQ(request.getUrl(), url);
        EXPECT_EQ(request.getRequestPort(), port) << given;
    }
}

TEST(HttpRequest, FindsAnAddressBetweenBrackets) {
    // The opening bracket is required and the closing one is not: "[1.2" gives 1.2, "1.2]" gives
    // nothing. A letter inside, as in "[1.a]", voids the whole address.
    const std::pair<const char*, const char*> cases[] = {
        {"ip [1.2.3.4] x", "1.2.3.4"}, {"[1.a]", ""}, {"[1.2", "1.2"}, {"1.2]", ""}};
    for (const auto& [body, address] : cases) {
        NHttpResponse response(nullptr);
        response.getResponseData() = body;
        EXPECT_EQ(NHttpClient::convertResponseToIpFromVerifyIp(&response), address);
    }
}

TEST_F(Http, ACutDownloadResumesToTheSameFile) {
    const std::string content = noise(100'000);
    // The reply is cut after 30,000 of its 100,000 bytes. They stay on disk, and the next
    // request's range starts at that offset.
    peer.replyWithFile(send(download("pack")), content, 30'000);
    EXPECT_FALSE(outcome()->isSucceed());

    rig::HttpRequest resumed = send(download("pack"));
    EXPECT_EQ(resumed.headers["range"], "bytes=30000-");
    peer.replyWithFile(resumed, content);
    EXPECT_TRUE(outcome()->isSucceed());
    // The full size counts the bytes already on disk, while the received size and the progress
    // count this transfer alone: 100,000 - 30,000 = 70,000.
    EXPECT_EQ(response->getUrlAllSize(), 100'000);
    EXPECT_EQ(response->getRecvdSize(), 70'000);
    EXPECT_EQ(progress, 70'000);
    EXPECT_TRUE(saved("pack") == content);
}

// A partial file that is a link, or that has another name outside the root, is not resumed: appending would write
// outside.
TEST_F(Http, APartialFileThatIsNotItsOwnIsStartedAfresh) {
    const std::string outside = disk.write("outside/part.mpq.zip", "5 bytes");
    for (const rig::Obstacle obstacle : {rig::Obstacle::HardLink, rig::Obstacle::LinkToFile}) {
        const std::string name = "pack" + std::to_string(static_cast<int>(obstacle)) + ".mpq.zip";
        rig::putObstacle(obstacle, disk.path("root/" + name), outside);
        const rig::HttpRequest asked = send(download(name));
        EXPECT_EQ(asked.headers.count("range"), 0u) << name;
        peer.reply("the whole file");
        EXPECT_TRUE(outcome()->isSucceed()) << name;
        EXPECT_EQ(saved(name), "the whole file");
        // A count of 1 shows that the name now has a file of its own; writing through the hard
        // link would have left it at 2.
        EXPECT_EQ(std::filesystem::hard_link_count(disk.path("root/" + name)), 1u);
    }
    EXPECT_EQ(disk.read("outside/part.mpq.zip"), "5 bytes");
}

TEST_F(Http, AServerThatIgnoresTheRangeReplacesThePartialFile) {
    put("pack", "partial");
    send(download("pack"));
    peer.reply("gone", 404);
    // An error reply must not touch the partial file, or its body would end up in the download.
    EXPECT_FALSE(outcome()->isSucceed());
    EXPECT_EQ(response->getResponseCode(), 404);
    EXPECT_EQ(saved("pack"), "partial");

    send(download("pack"));
    peer.reply("the whole file");
    EXPECT_TRUE(outcome()->isSucceed());
    // The size is the 14 bytes of the new reply, not 14 added to the 7 that were there, because a
    // reply with the whole file starts it again.
    EXPECT_EQ(response->getUrlAllSize(), 14);
    EXPECT_EQ(saved("pack"), "the whole file");
}

TEST_F(Http, ADownloadThatCannotBeStoredFails) {
    // One name leads out of the root, the other into a folder that does not exist. Both fail
    // before a connection is made, so this loop doesn't wait for the peer.
    for (const char* file : {"../escaped", "no folder/file"}) {
        client->send(download(file));
        EXPECT_FALSE(outcome()->isSucceed()) << file;
    }
    EXPECT_FALSE(peer.hasCaller());
    EXPECT_FALSE(disk.has("escaped"));

    if (!putFullDisk("")) {
        GTEST_SKIP() << "no mount of our own here, so no full disk";
    }
    // Unlike the names above, a full disk shows only when content is written, so here the request
    // does reach the peer.
    send(download("file"));
    peer.reply("content");
    EXPECT_FALSE(outcome()->isSucceed());
}

TEST_F(Http, AFormIsPostedAndALongReplyKeptWhole) {
    auto post = request(Type::Post);
    post->setRequestData("appid=1&type=2", 14);
    post->setUserData(19);
    // With both flags false the name has no effect on where the reply goes: it is kept in memory
    // and read from the response data.
    post->setResponseSavedFile("only a name", false, false);
    const rig::HttpRequest seen = send(std::move(post));
    EXPECT_EQ(seen.method + " " + seen.target + " " + seen.body, "POST /page appid=1&type=2");
    peer.reply(noise(200'000));
    EXPECT_TRUE(outcome()->isSucceed());
    // Works because noise gives the same bytes each time for the same length.
    EXPECT_TRUE(response->getResponseData() == noise(200'000));
    EXPECT_EQ(response->getHttpRequest()->getUserData(), 19);

    send(request(Type::Post));
    // 33 << 20 is 34,603,008 bytes, more than the client accepts into memory, while the 200,000
    // above pass.
    peer.reply(std::string(33 << 20, 'x'));
    EXPECT_FALSE(outcome()->isSucceed());
}

TEST_F(Http, AClipIsUploadedAsAMultipartForm) {
    using Value = NHttpRequest::FormOptValue;
    auto post = request(Type::Post);
    post->addFormData({{Value::kCopyName, "appid"}, {Value::kPtrContents, "7"}});
    post->addFormText("account", "ann");
    post->addFormUpload("userfile", "1.spx", {'a', 0, 'z'});
    rig::HttpRequest seen = send(std::move(post));
    EXPECT_THAT(seen.headers["content-type"], HasSubstr("multipart/form-data"));
    EXPECT_THAT(seen.body, HasSubstr("name=\"appid\"\r\n\r\n7\r\n"));
    EXPECT_THAT(seen.body, HasSubstr("name=\"account\"\r\n\r\nann\r\n"));
    EXPECT_THAT(seen.body, HasSubstr("name=\"userfile\"; filename=\"1.spx\""));
    // The s suffix keeps the zero byte inside the expected text; a plain literal would end at the
    // a and prove nothing about the rest of the clip.
    EXPECT_THAT(seen.body, HasSubstr("\r\n\r\na\0z\r\n"s));
    peer.reply("ok");
    EXPECT_TRUE(outcome()->isSucceed());
}

TEST_F(Http, OnlyAGetFollowsARedirectAndEveryBodyNeedsItsLength) {
    send(request(Type::Get));
    peer.reply("moved away", 302, "Location: /other\r\n");
    // The client makes this second request by itself, so the peer is asked for it without another
    // send.
    EXPECT_EQ(peer.expect().target, "/other");
    peer.reply("here");
    EXPECT_TRUE(outcome()->isSucceed());
    EXPECT_EQ(response->getResponseData(), "here");

    send(request(Type::PlainGet));
    peer.reply("", 302, "Location: /other\r\n");
    EXPECT_FALSE(outcome()->isSucceed());
    EXPECT_EQ(response->getResponseCode(), 302);

    send(request(Type::Get));
    // HTTP lets a closed connection mark the end of such a body, but then a cut reply looks like a
    // complete one, so the client reports failure.
    peer.send("HTTP/1.1 200 OK\r\n\r\nno length");
    peer.hangUp();
    EXPECT_FALSE(outcome()->isSucceed());
}

TEST_F(Http, AStopOrAStallEndsOnlyTheRunningTransfer) {
    send(request(Type::Get));
    peer.announce(100);
    // The address comes back without the peer's port, since parseURL has moved that into a field
    // of its own.
    EXPECT_EQ(client->stopCurrentRequest(), "http://127.0.0.1/page");
    EXPECT_FALSE(outcome()->isSucceed());

    // Nothing is running now, and this stop must not be remembered and end the request that
    // follows.
    client->stopCurrentRequest();
    send(request(Type::Get));
    peer.reply("fine");
    EXPECT_TRUE(outcome()->isSucceed());

    client->setNoFlowTimeout(1);
    send(request(Type::Get));
    EXPECT_FALSE(outcome()->isSucceed());
}

// The caller tells the player what a failed transfer means; why it failed goes to the log for a developer, in words of
// its own where libcurl would only say that a callback aborted it, and stays off the player's terminal.
TEST_F(Http, AFailureIsLoggedWithItsReasonAndNotShownOnTheTerminal) {
    const rig::TempFolder logs;
    std::string error;
    ASSERT_TRUE(desktop::GameLog::keepIn(logs.path(), "log", error)) << error;
    testing::internal::CaptureStderr();
    client->setNoFlowTimeout(1);
    send(request(Type::Get));
    EXPECT_FALSE(outcome()->isSucceed());
    send(request(Type::Get));
    peer.announce(100);
    client->stopCurrentRequest();
    EXPECT_FALSE(outcome()->isSucceed());
    // Shows that the capture works: without a line that does arrive, the check for an absent one
    // would pass on empty output.
    engine::logWarning("what goes wrong for the player");
    desktop::GameLog::flush();
    const std::string terminal = testing::internal::GetCapturedStderr();

    EXPECT_THAT(terminal, HasSubstr("what goes wrong for the player"));
    EXPECT_THAT(terminal, testing::Not(HasSubstr("Http request")));
    const std::string log = logs.read("log");
    // The newline in the expected text fixes the address as the end of the entry.
    EXPECT_THAT(log, HasSubstr("Http request failed: nothing came for 1 s: http://127.0.0.1/page\n"));
    EXPECT_THAT(log, HasSubstr("Http request failed: the client stopped it: http://127.0.0.1/page\n"));
    EXPECT_THAT(log, testing::Not(HasSubstr("Callback aborted")));
}

TEST_F(Http, DestroyingTheClientTellsNobody) {
    send(request(Type::Get));
    // Queued behind a request that is still unanswered, so the peer must never see it.
    client->send(request(Type::Get));
    // The fixture's destructor calls this again, so it has to bear being called with no instance
    // left.
    NHttpClient::destroyInstance();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(peer.hasCaller());
}

}  // namespace
}  // namespace vl
