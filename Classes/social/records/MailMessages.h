/*
 * Declares the mail messages and the records that their replies fill. A message hands its request
 * and response numbers to NormalNetMsg, overrides write() if it has something to send and read()
 * if it takes something from the reply. Until a reply has been read, the getters return defaults
 * or what the constructor was given. The detail, attachment and delete messages name their mail by
 * its unit id, and the setters change only the copy held here.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One mail of the list.
class MailItemData {
public:
    void read(NetPackage* package);

    uint64_t getUnitId() const { return unitId_; }
    uint8_t getType() const { return type_; }
    uint8_t getState() const { return state_; }
    // Sends nothing: it keeps an entry already read in step with a change made elsewhere, and the
    // next read() overwrites it.
    void setState(uint8_t state) { state_ = state; }
    uint32_t getIcon() const { return icon_; }
    uint32_t getTimeLeft() const { return timeLeft_; }
    bool getSystemSend() const { return systemSend_; }
    const std::string& getSendName() const { return sendName_; }

private:
    uint64_t unitId_ = 0;
    uint8_t type_ = 0;
    uint8_t state_ = 0;
    uint32_t icon_ = 0;
    // The value as it stood when the reply was read; nothing here counts it down.
    uint32_t timeLeft_ = 0;
    bool systemSend_ = false;
    std::string sendName_;
};

/// An item attached to a mail.
class MailItemDisplay {
public:
    void read(NetPackage* package);

    uint64_t getUnitId() const { return unitId_; }
    uint16_t getIcon() const { return icon_; }
    uint16_t getNum() const { return num_; }
    uint8_t getQuality() const { return quality_; }
    uint16_t getRefineLv() const { return refineLv_; }

private:
    uint64_t unitId_ = 0;
    // Read as 16 bits, whereas a mail's own icon takes 32, so the two read() methods cannot share
    // a layout.
    uint16_t icon_ = 0;
    uint16_t num_ = 0;
    uint8_t quality_ = 0;
    uint16_t refineLv_ = 0;
};

/// Asks for the postage.
class MailSendPriceNetMsg : public NormalNetMsg {
public:
    // In this family the response number is the request number plus one, here 0x4800 and 0x4801. A
    // new message needs a pair that no other message uses.
    static constexpr uint16_t kRequest = 0x4800;
    static constexpr uint16_t kResponse = 0x4801;

    MailSendPriceNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { price_ = package->popU32(); }

    uint32_t getPrice() const { return price_; }

private:
    // Stays 0 until the reply is read, so 0 alone does not tell a free mail from a missing answer.
    uint32_t price_ = 0;
};

/// Sends a mail. The scripted mail screen gives the three values their meaning.
class MailSendNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4802;
    static constexpr uint16_t kResponse = 0x4803;

    // The strings are taken by value and moved into the members, so a caller's temporary is not
    // copied again.
    MailSendNetMsg(std::string firstText, std::string secondText, int32_t number)
        : NormalNetMsg(kRequest, kResponse),
          number_(number),
          firstText_(std::move(firstText)),
          secondText_(std::move(secondText)) {}

    void write(NetPackage* package) override;
    /// Its postage is paid.
    bool isPurchase() const override { return true; }

private:
    int32_t number_ = 0;
    std::string firstText_;
    std::string secondText_;
};

/// Lists the player's mail.
class MailListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4804;
    static constexpr uint16_t kResponse = 0x4805;

    MailListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // MailItemData::read() sets the layout of one entry; a field added there changes how the whole
    // list is unpacked.
    void read(NetPackage* package) override { package->popList<uint16_t>(mails_); }

    const std::vector<MailItemData>& getMails() const { return mails_; }

private:
    std::vector<MailItemData> mails_;
};

/// Fetches one mail with its attachments.
class MailDetailNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4806;
    static constexpr uint16_t kResponse = 0x4807;

    explicit MailDetailNetMsg(uint64_t unitId) : NormalNetMsg(kRequest, kResponse), unitId_(unitId) {}

    void write(NetPackage* package) override { package->pushU64(unitId_); }
    // Together with answersAbout() this lets a reply be matched to its request by mail: asked
    // about 7, a reply starting with 7 fits and one starting with 9 does not.
    std::optional<uint64_t> asksAbout() const override { return unitId_; }
    // Pops the id from the front of the reply, so the unit id has to remain the first field that
    // read() takes.
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU64(); }
    void read(NetPackage* package) override;

    uint64_t getUnitId() const { return unitId_; }
    uint32_t getRoleId() const { return roleId_; }
    const std::string& getSenderName() const { return senderName_; }
    const std::string& getContent() const { return content_; }
    uint32_t getMoney() const { return money_; }
    // Adjusts the loaded mail without asking the server, as do setDiamond() and setItemRemove().
    void setMoney(uint32_t money) { money_ = money; }
    uint32_t getDiamond() const { return diamond_; }
    void setDiamond(uint32_t diamond) { diamond_ = diamond; }
    uint32_t getTimeLeft() const { return timeLeft_; }
    bool getItemRemove() const { return itemRemove_; }
    void setItemRemove(bool itemRemove) { itemRemove_ = itemRemove; }
    bool getSystemSend() const { return systemSend_; }
    const std::vector<MailItemDisplay>& getItems() const { return items_; }

private:
    // Holds the id asked for until read() replaces it with the one in the reply.
    uint64_t unitId_ = 0;
    uint32_t roleId_ = 0;  ///< the sender's
    std::string senderName_;
    std::string content_;
    uint32_t money_ = 0;
    uint32_t diamond_ = 0;
    uint32_t timeLeft_ = 0;
    bool itemRemove_ = false;  ///< the attachments have been taken
    bool systemSend_ = false;
    std::vector<MailItemDisplay> items_;
};

/// Takes a mail's attachments.
class MailGetItemNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4808;
    static constexpr uint16_t kResponse = 0x4809;

    explicit MailGetItemNetMsg(uint64_t unitId) : NormalNetMsg(kRequest, kResponse), unitId_(unitId) {}

    void write(NetPackage* package) override { package->pushU64(unitId_); }
    // Replaces the id with the reply's and keeps its text for getInfo(); the attachments
    // themselves are not part of what is read.
    void read(NetPackage* package) override;

    uint64_t getUnitId() const { return unitId_; }
    const std::string& getInfo() const { return info_; }

private:
    uint64_t unitId_ = 0;
    std::string info_;
};

/// Deletes a mail.
class MailDeleteNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x480A;
    static constexpr uint16_t kResponse = 0x480B;

    explicit MailDeleteNetMsg(uint64_t unitId) : NormalNetMsg(kRequest, kResponse), unitId_(unitId) {}

    void write(NetPackage* package) override { package->pushU64(unitId_); }

    // No read() is overridden in this class, so this is still the id given to the constructor once
    // the answer is in, and tells which mail the deletion was about.
    uint64_t getUnitId() const { return unitId_; }

private:
    uint64_t unitId_ = 0;
};

}  // namespace velora
