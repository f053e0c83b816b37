#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/standalone/AbstractMessage.h"

// Mail, lists of players, and quizzes. A field whose meaning only the server knows is numbered by its place in the
// record.
namespace velora {

/// An item that goes with a mail.
struct MailAttachment {
    uint64_t itemId = 0;
    uint16_t count = 0;
};

/// Sends a mail.
struct SendMailRequest : Request {
    int32_t receiverId = 0;
    std::string receiverName;
    std::string title;
    std::string content;
    std::vector<MailAttachment> attachments;  ///< only the first `kMaxAttachments` are sent
    int32_t money = 0;

    using Request::Request;
    void write(NetPackage* package) override;

    static constexpr size_t kMaxAttachments = 2;
};

/// One line of the mail list.
struct MAIL_ITEM {
    uint64_t id = 0;
    uint8_t value2 = 0;
    uint8_t value3 = 0;
    uint32_t value4 = 0;
    std::string text5;
    uint32_t value6 = 0;
    uint8_t value7 = 0;
    std::string text8;

    void read(NetPackage* package);
};

/// A page of the mail list.
struct MailListReponse : Response {
    uint16_t value1 = 0;
    uint16_t value2 = 0;
    std::vector<MAIL_ITEM> mails;

    void read(NetPackage* package) override;
};

/// A player in a list.
struct ROLE_INFO {
    uint32_t id = 0;
    uint8_t value2 = 0;
    std::string name;
    uint8_t value4 = 0;
    uint8_t value5 = 0;
    uint16_t level = 0;
    std::string text7;
    uint8_t value8 = 0;
    std::string text9;
    uint32_t value10 = 0;

    void read(NetPackage* package);
    /// The shorter form of the list of foes.
    void readFoe(NetPackage* package);
};

/// One of the lists of players.
struct PlayerListResponse : Response {
    uint8_t listType = 0;
    std::vector<ROLE_INFO> players;

    void read(NetPackage* package) override;
};

/// The player's foes.
struct FoeListResponse : Response {
    std::vector<ROLE_INFO> foes;

    void read(NetPackage* package) override;
};

/// One possible answer.
struct AnswerOption {
    uint32_t id = 0;
    std::string text;
    uint32_t value3 = 0;

    void read(NetPackage* package);
};

/// A question with its possible answers.
struct Question {
    uint32_t id = 0;
    std::string text;
    uint8_t value3 = 0;
    std::vector<AnswerOption> options;

    void read(NetPackage* package);
};

/// A questionnaire.
struct AllQuestions : Response {
    std::vector<Question> questions;

    void read(NetPackage* package) override;
};

/// The state of the quiz activity.
struct ActivityAnswerResponse : Response {
    /// One possible answer.
    struct ActivityAnswerOption {
        std::string text;
        uint8_t value2 = 0;

        void read(NetPackage* package);
    };

    /// A question with its possible answers.
    struct ActivityAnswerProgram {
        std::string text;
        std::vector<ActivityAnswerOption> options;

        void read(NetPackage* package);
    };

    std::array<uint8_t, 3> leadingBytes{};
    std::array<std::string, 2> texts;
    std::array<uint8_t, 2> bytes{};
    std::array<uint32_t, 2> values{};
    std::vector<ActivityAnswerProgram> programs;

    void read(NetPackage* package) override;
};

}  // namespace velora
