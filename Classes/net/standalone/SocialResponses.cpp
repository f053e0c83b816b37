/*
 * Writes an outgoing mail and reads the replies for mail lists, player lists, foes and quizzes.
 * Writing and reading both follow a fixed field order, with a count ahead of the entries of a
 * list. The quizzes nest their lists, so a question reads its options before the next question
 * begins.
 */
#include "Classes/net/standalone/SocialResponses.h"

#include <algorithm>

#include "platform/engine/base/Log.h"

namespace velora {

void SendMailRequest::write(NetPackage* package) {
    // Money alone is enough for the second kind: a mail with 50 money and no attachments is sent
    // as 2, one with neither as 1.
    constexpr uint8_t kPlain = 1;
    constexpr uint8_t kWithGoods = 2;
    // Limited before anything is written, because the kind, the count sent and the loop must
    // agree. With 5 attachments, 2 is sent as the count and two entries follow.
    const size_t count = std::min(attachments.size(), kMaxAttachments);
    package->pushU32(receiverId);
    package->pushString(receiverName);
    package->pushAnByte(count != 0 || money != 0 ? kWithGoods : kPlain);
    package->pushString(title);
    package->pushString(content);
    package->pushU16(static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        package->pushU64(attachments[i].itemId);
        package->pushU16(attachments[i].count);
    }
    package->pushU32(money);
    package->pushU32(0);
}

void MAIL_ITEM::read(NetPackage* package) {
    id = package->popU64();
    value2 = package->popAnByte();
    value3 = package->popAnByte();
    value4 = package->popU32();
    text5 = package->popString();
    value6 = package->popU32();
    value7 = package->popAnByte();
    text8 = package->popString();
}

void MailListReponse::read(NetPackage* package) {
    value1 = package->popU16();
    value2 = package->popU16();
    mails.resize(package->popCount<uint16_t>());
    for (size_t i = 0; i < mails.size(); ++i) {
        engine::log("i:%d", static_cast<int>(i));
        mails[i].read(package);
    }
}

void ROLE_INFO::read(NetPackage* package) {
    id = package->popU32();
    value2 = package->popAnByte();
    name = package->popString();
    value4 = package->popAnByte();
    value5 = package->popAnByte();
    level = package->popU16();
    text7 = package->popString();
    value8 = package->popAnByte();
    text9 = package->popString();
    value10 = package->popU32();
}

// Besides being shorter, this form has another order: level and value4 come before the name. It
// leaves value5, value8 and text9 alone.
void ROLE_INFO::readFoe(NetPackage* package) {
    id = package->popU32();
    value2 = package->popAnByte();
    level = package->popU16();
    value4 = package->popAnByte();
    name = package->popString();
    text7 = package->popString();
    value10 = package->popU32();
}

void PlayerListResponse::read(NetPackage* package) {
    listType = package->popAnByte();
    package->popList<uint16_t>(players);
}

void FoeListResponse::read(NetPackage* package) {
    // Replaces old entries with blank ones, where resize would keep them, so the fields that
    // readFoe does not fill are zero or empty.
    foes.assign(package->popCount<uint32_t>(), {});
    for (ROLE_INFO& foe : foes) {
        foe.readFoe(package);
    }
}

void AnswerOption::read(NetPackage* package) {
    id = package->popU32();
    text = package->popString();
    value3 = package->popU32();
}

void Question::read(NetPackage* package) {
    id = package->popU32();
    text = package->popString();
    value3 = package->popAnByte();
    package->popList<uint8_t>(options);
}

void AllQuestions::read(NetPackage* package) {
    package->popList<uint8_t>(questions);
}

void ActivityAnswerResponse::ActivityAnswerOption::read(NetPackage* package) {
    text = package->popString();
    value2 = package->popAnByte();
}

void ActivityAnswerResponse::ActivityAnswerProgram::read(NetPackage* package) {
    text = package->popString();
    package->popList<uint8_t>(options);
}

// The leading arrays carry no count, so their sizes in the header are part of the wire format:
// three bytes, two strings, two bytes and two 32-bit values, then the list of programs. Changing
// one of those sizes shifts all that follows.
void ActivityAnswerResponse::read(NetPackage* package) {
    package->popEach(leadingBytes);
    package->popEach(texts);
    package->popEach(bytes);
    package->popEach(values);
    package->popList<uint8_t>(programs);
}

}  // namespace velora
