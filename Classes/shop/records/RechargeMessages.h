/*
 * Packs shop requests and unpacks the replies for listing cards, paying with prepaid cards,
 * ordering through payment services and learning of a credit. A message passes its ids to
 * NormalNetMsg and keeps what the caller wants to send; write then puts the request into a
 * package, and read fills the fields that the getters return. Reply fields hold their defaults
 * until read has run. Paying with a prepaid card spans two messages, since the key that comes with
 * the face values is needed to scramble the password that is submitted. Values go out and come in
 * without names, so their order must match the server's.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A card of diamonds that the player can buy.
class PurchaseCardInfo {
public:
    void read(NetPackage* package);

    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    uint32_t getType() const { return type_; }
    void setType(uint32_t type) { type_ = type; }
    uint8_t getIcon() const { return icon_; }
    void setIcon(uint8_t icon) { icon_ = icon; }
    uint32_t getPrice() const { return price_; }
    void setPrice(uint32_t price) { price_ = price; }
    uint32_t getDiamond() const { return diamond_; }
    void setDiamond(uint32_t diamond) { diamond_ = diamond; }
    const std::string& getDesc() const { return desc_; }
    void setDesc(std::string desc) { desc_ = std::move(desc); }
    const std::string& getAppItemId() const { return appItemId_; }
    void setAppItemId(std::string appItemId) { appItemId_ = std::move(appItemId); }
    const std::string& getItemName() const { return itemName_; }
    void setItemName(std::string itemName) { itemName_ = std::move(itemName); }

private:
    uint32_t id_ = 0;
    uint32_t type_ = 0;
    // An 8-bit integer is normally a character type in C++, so writing it to a text stream prints
    // a character; convert it to a wider integer first to see the number.
    uint8_t icon_ = 0;
    uint32_t price_ = 0;
    uint32_t diamond_ = 0;
    std::string desc_;       ///< rich text
    std::string appItemId_;  ///< its product id in an application store
    std::string itemName_;   ///< given by the window that lists it
};

/// One face value of a kind of prepaid card.
class RechargeCardInfo {
public:
    void read(NetPackage* package);

    uint32_t getRmb() const { return rmb_; }
    void setRmb(uint32_t rmb) { rmb_ = rmb; }
    uint32_t getColor() const { return color_; }
    void setColor(uint32_t color) { color_ = color; }
    const std::string& getText() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

private:
    uint32_t rmb_ = 0;
    uint32_t color_ = 0;
    std::string text_;
};

/// Lists the cards on sale.
class PurchaseCardListNetMsg : public NormalNetMsg {
public:
    // A reply id in this header is its request id plus one, here 0x4CC0 and 0x4CC1.
    // RechargeResultNetMsg is the exception, as it has no request.
    static constexpr uint16_t kRequest = 0x4CC0;
    static constexpr uint16_t kResponse = 0x4CC1;

    PurchaseCardListNetMsg(uint32_t channelId, uint32_t appId)
        : NormalNetMsg(kRequest, kResponse), channelId_(channelId), appId_(appId) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint8_t getFirstCharge() const { return firstCharge_; }
    void setFirstCharge(uint8_t firstCharge) { firstCharge_ = firstCharge; }
    // Hands out the message's own list, not a copy. The reference dies with the message, so copy
    // the cards if they have to outlive it.
    const std::vector<PurchaseCardInfo>& getCardInfo() const { return cards_; }

private:
    // The channel is 32 bits wide here but 16 bits in the payment messages below. A value above
    // 65535 does not survive the step from one to the other: 65537 would arrive as 1.
    uint32_t channelId_ = 0;
    uint32_t appId_ = 0;
    uint8_t firstCharge_ = 0;
    std::vector<PurchaseCardInfo> cards_;
};

/// Lists the face values of the three kinds of prepaid card.
class RechargeCardListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C00;
    static constexpr uint16_t kResponse = 0x4C01;

    explicit RechargeCardListNetMsg(uint16_t value) : NormalNetMsg(kRequest, kResponse), value_(value) {}

    void write(NetPackage* package) override { package->pushU16(value_); }
    void read(NetPackage* package) override;

    // No setter exists, so the key is empty until the reply has been read. Fetch this list before
    // scrambling a password.
    const std::string& getEncodeKey() const { return encodeKey_; }
    // The outer array has three entries from the start, even before a reply, so valid indexes are
    // 0 to 2. An inner list may be empty, so check it before taking its first face value.
    const std::array<std::vector<RechargeCardInfo>, 3>& getChannelInfo() const { return kinds_; }

private:
    uint16_t value_ = 0;
    std::string encodeKey_;  ///< scrambles a card's password
    std::array<std::vector<RechargeCardInfo>, 3> kinds_;
};

/// Pays with a prepaid card.
class RechargeCardSubmitNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C02;
    static constexpr uint16_t kResponse = 0x4C03;

    // Stores the password exactly as given. The caller must scramble it beforehand, with the key
    // from RechargeCardListNetMsg; nothing in this constructor can tell a plain password from a
    // scrambled one.
    RechargeCardSubmitNetMsg(uint8_t cardKind, uint32_t faceValue, std::string cardNumber, std::string password,
                             uint16_t channelId)
        : NormalNetMsg(kRequest, kResponse),
          cardKind_(cardKind),
          faceValue_(faceValue),
          cardNumber_(std::move(cardNumber)),
          password_(std::move(password)),
          channelId_(channelId) {}

    // Only the request has a layout of its own. There is no read here, so the reply is handled by
    // the one inherited from NormalNetMsg.
    void write(NetPackage* package) override;

private:
    uint8_t cardKind_ = 0;
    uint32_t faceValue_ = 0;
    std::string cardNumber_;
    std::string password_;  ///< already scrambled
    uint16_t channelId_ = 0;
};

/// An order with a payment service that answers with two texts.
class RechargeServiceOrderNetMsg : public NormalNetMsg {
public:
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

protected:
    // Protected, so that an order is made only through a derived class, which supplies its own
    // pair of ids. A new service with the same layout needs just its ids and getters that name the
    // two texts.
    RechargeServiceOrderNetMsg(uint16_t request, uint16_t response, uint32_t amount, uint16_t channelId)
        : NormalNetMsg(request, response), amount_(amount), channelId_(channelId) {}

    // What the two texts mean depends on the derived class, whose getters give them their names.
    // Changing the order in which they are filled would therefore swap the results for all the
    // derived services at once.
    std::string first_;
    std::string second_;

private:
    uint32_t amount_;
    uint16_t channelId_;
};

/// Orders through Alipay.
class RechargeAlipayNetMsg : public RechargeServiceOrderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C12;
    static constexpr uint16_t kResponse = 0x4C13;

    RechargeAlipayNetMsg(uint32_t amount, uint16_t channelId)
        : RechargeServiceOrderNetMsg(kRequest, kResponse, amount, channelId) {}

    const std::string& getOrderInfo() const { return first_; }
    const std::string& getPublicKey() const { return second_; }
};

/// Orders through UMPay.
class RechargeUmpayNetMsg : public RechargeServiceOrderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C14;
    static constexpr uint16_t kResponse = 0x4C15;

    RechargeUmpayNetMsg(uint32_t amount, uint16_t channelId)
        : RechargeServiceOrderNetMsg(kRequest, kResponse, amount, channelId) {}

    const std::string& getToken() const { return first_; }
    // The trade number is the second text here, but the first one in RechargeUPMPNetMsg, so the
    // two getters of the same name are not interchangeable.
    const std::string& getTradeNo() const { return second_; }
};

/// Orders through UnionPay.
class RechargeUPMPNetMsg : public RechargeServiceOrderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C74;
    static constexpr uint16_t kResponse = 0x4C75;

    RechargeUPMPNetMsg(uint32_t amount, uint16_t channelId)
        : RechargeServiceOrderNetMsg(kRequest, kResponse, amount, channelId) {}

    const std::string& getTradeNo() const { return first_; }
    const std::string& getDebugMode() const { return second_; }
};

/// Orders through Mo9.
class RechargeMo9PayNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C19;
    static constexpr uint16_t kResponse = 0x4C1A;

    // Takes no country or currency: these start as "CN" and "CNY". To send others, call setLocal
    // and setCurrency before the message is written, since later changes cannot reach a package
    // that is already filled.
    RechargeMo9PayNetMsg(uint32_t amount, uint16_t channelId)
        : NormalNetMsg(kRequest, kResponse), amount_(amount), channelId_(channelId) {}

    void write(NetPackage* package) override;
    // The reply is a single text, which replaces any earlier address.
    void read(NetPackage* package) override { payUrl_ = package->popString(); }

    const std::string& getLocal() const { return local_; }
    void setLocal(std::string local) { local_ = std::move(local); }
    const std::string& getCurrency() const { return currency_; }
    void setCurrency(std::string currency) { currency_ = std::move(currency); }
    const std::string& getPayUrl() const { return payUrl_; }

private:
    uint32_t amount_ = 0;
    uint16_t channelId_ = 0;
    std::string local_ = "CN";
    std::string currency_ = "CNY";
    std::string payUrl_;
};

/// Hands in the receipt of a purchase in the App Store.
class RechargeAppStoreNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C1D;
    static constexpr uint16_t kResponse = 0x4C1E;

    // The receipt is taken by value and then moved into place. A caller that passes a named string
    // keeps its own and pays for one copy, while one that passes a temporary or uses std::move
    // avoids copying what may be a long text.
    RechargeAppStoreNetMsg(uint32_t value, uint16_t channelId, std::string receipt)
        : NormalNetMsg(kRequest, kResponse), value_(value), channelId_(channelId), receipt_(std::move(receipt)) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    const std::string& getInfo() const { return info_; }
    const std::string& getPrId() const { return prId_; }

private:
    uint32_t value_ = 0;
    uint16_t channelId_ = 0;
    std::string receipt_;
    std::string info_;
    std::string prId_;  ///< the product
};

/// Asks for the address of a payment page. Nothing sends it, and only the server knows what its fields mean; its
/// request id is one that no other message of ours uses.
class WebRechargeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C78;
    static constexpr uint16_t kResponse = 0x4C79;

    WebRechargeNetMsg(uint8_t first, int32_t second, int16_t third)
        : NormalNetMsg(kRequest, kResponse), first_(first), second_(second), third_(third) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { url_ = package->popString(); }

    const std::string& getUrl() const { return url_; }

private:
    uint8_t first_ = 0;
    int32_t second_ = 0;
    int16_t third_ = 0;
    std::string url_;
};

/// A payment has been credited.
class RechargeResultNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4A06;

    // Passes 0 as the request id because this message has no kRequest and no write of its own; it
    // serves to receive what arrives under 0x4A06.
    RechargeResultNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    const std::string& getResultInfo() const { return resultInfo_; }
    // Zero until read has run, so a zero alone does not show that a reply came in.
    uint32_t getDiamond() const { return diamond_; }

private:
    std::string resultInfo_;
    uint32_t diamond_ = 0;
};

}  // namespace velora
