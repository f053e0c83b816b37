#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// What every channel's order holds: the card, the client's channel, and the channel's order data that the server
/// answers with. Each channel has a class of its own, since its reply is told apart by its class.
class SdkOrderNetMsg : public NormalNetMsg {
public:
    const std::string& getOrderInfo() const { return orderInfo_; }
    void setOrderInfo(std::string orderInfo) { orderInfo_ = std::move(orderInfo); }
    /// What the server's reply named, for the channels whose reply has an amount.
    int32_t getmoney() const { return money_; }
    void setmoney(int32_t money) { money_ = money; }
    uint32_t getPrice() const { return price_; }
    void setPrice(uint32_t price) { price_ = price; }
    uint32_t getCardId() const { return cardId_; }

    /// The price first, then the channel.
    void write(NetPackage* package) override;

protected:
    SdkOrderNetMsg(uint16_t request, uint16_t response, uint16_t channelId, uint32_t price, uint32_t cardId)
        : NormalNetMsg(request, response), price_(price), channelId_(channelId), cardId_(cardId) {}

    std::string orderInfo_;
    int32_t money_ = 0;
    uint32_t price_;
    uint16_t channelId_;
    uint32_t cardId_;
};

/// A reply of the order data and the amount.
template <uint16_t Request, uint16_t Response>
class MoneyOrderNetMsg : public SdkOrderNetMsg {
public:
    static constexpr uint16_t kRequest = Request;
    static constexpr uint16_t kResponse = Response;

    MoneyOrderNetMsg(uint16_t channelId, uint32_t price, uint32_t cardId)
        : SdkOrderNetMsg(Request, Response, channelId, price, cardId) {}

    void read(NetPackage* package) override {
        orderInfo_ = package->popString();
        money_ = package->popI32();
    }
};

/// A reply of the order data and an amount that the client does not keep.
template <uint16_t Request, uint16_t Response>
class PricedOrderNetMsg : public SdkOrderNetMsg {
public:
    static constexpr uint16_t kRequest = Request;
    static constexpr uint16_t kResponse = Response;

    PricedOrderNetMsg(uint16_t channelId, uint32_t price, uint32_t cardId)
        : SdkOrderNetMsg(Request, Response, channelId, price, cardId) {}

    void read(NetPackage* package) override {
        orderInfo_ = package->popString();
        package->popU32();
    }
};

/// A reply of the order data alone.
template <uint16_t Request, uint16_t Response>
class PlainOrderNetMsg : public SdkOrderNetMsg {
public:
    static constexpr uint16_t kRequest = Request;
    static constexpr uint16_t kResponse = Response;

    PlainOrderNetMsg(uint16_t channelId, uint32_t price, uint32_t cardId)
        : SdkOrderNetMsg(Request, Response, channelId, price, cardId) {}

    void read(NetPackage* package) override { orderInfo_ = package->popString(); }
};

/// A reply of the order data, the amount and one text of the channel's.
template <uint16_t Request, uint16_t Response>
class ExtraOrderNetMsg : public MoneyOrderNetMsg<Request, Response> {
public:
    using MoneyOrderNetMsg<Request, Response>::MoneyOrderNetMsg;

    void read(NetPackage* package) override {
        MoneyOrderNetMsg<Request, Response>::read(package);
        extra_ = package->popString();
    }

protected:
    std::string extra_;
};

/// A reply whose amount replaces the price.
template <uint16_t Request, uint16_t Response>
class RepricedOrderNetMsg : public SdkOrderNetMsg {
public:
    static constexpr uint16_t kRequest = Request;
    static constexpr uint16_t kResponse = Response;

    RepricedOrderNetMsg(uint16_t channelId, uint32_t price, uint32_t cardId)
        : SdkOrderNetMsg(Request, Response, channelId, price, cardId) {}

    void read(NetPackage* package) override {
        orderInfo_ = package->popString();
        price_ = package->popU32();
    }

    const std::string& getUrl() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }

protected:
    std::string url_;
};

// The channels, by the kind of their SDK.

/// Kind 6.
class RechargeOrderSdkDangLe : public MoneyOrderNetMsg<0x4C1B, 0x4C1C> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 7.
class RechargeOrderSdkPP : public MoneyOrderNetMsg<0x4C20, 0x4C21> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
    void read(NetPackage* package) override;
};

/// Kind 39.
class RechargeOrderSdkGfan : public PricedOrderNetMsg<0x4C22, 0x4C23> {
public:
    using PricedOrderNetMsg::PricedOrderNetMsg;
};

/// Kind 20.
class RechargeOrderSdkYYH : public MoneyOrderNetMsg<0x4C26, 0x4C27> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 14: the reply also names the role and the server as the channel wants them.
class RechargeOrderSdkXM : public MoneyOrderNetMsg<0x4C28, 0x4C29> {
public:
    RechargeOrderSdkXM(uint16_t channelId, uint32_t price, uint32_t cardId);
    void read(NetPackage* package) override;

    const std::string& getuid() const { return uid_; }
    void setuid(std::string uid) { uid_ = std::move(uid); }
    const std::string& getuname() const { return uname_; }
    void setuname(std::string uname) { uname_ = std::move(uname); }
    const std::string& getbalanc() const { return balanc_; }
    void setbalanc(std::string balanc) { balanc_ = std::move(balanc); }
    const std::string& getservename() const { return servename_; }
    void setservename(std::string servename) { servename_ = std::move(servename); }

    uint16_t lv = 0;  ///< of the role
    uint16_t vipLv = 0;

private:
    std::string uid_;
    std::string uname_;
    std::string balanc_;
    std::string servename_;
};

/// Kind 25; its order sends no price.
class RechargeOrderSdkPPS : public PlainOrderNetMsg<0x4C2A, 0x4C2B> {
public:
    using PlainOrderNetMsg::PlainOrderNetMsg;
    void write(NetPackage* package) override;
};

/// Kind 40.
class RechargeOrderSdkEGAME : public PricedOrderNetMsg<0x4C32, 0x4C33> {
public:
    using PricedOrderNetMsg::PricedOrderNetMsg;
};

/// Kind 19.
class RechargeOrderSdkOPPO : public ExtraOrderNetMsg<0x4C34, 0x4C35> {
public:
    using ExtraOrderNetMsg::ExtraOrderNetMsg;
    const std::string& getUrl() const { return extra_; }
    void setUrl(std::string url) { extra_ = std::move(url); }
};

/// Kind 16.
class RechargeOrderSdkWDJ : public MoneyOrderNetMsg<0x4C38, 0x4C39> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 12.
class RechargeOrderSdk4399 : public MoneyOrderNetMsg<0x4C42, 0x4C43> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 4. An order that is refused later still reaches any open channel window.
class RechargeOrderSdk91 : public PlainOrderNetMsg<0x4C52, 0x4C53> {
public:
    using PlainOrderNetMsg::PlainOrderNetMsg;
};

/// Kind 5; its order sends no price.
class RechargeOrderSdkUC : public MoneyOrderNetMsg<0x4C54, 0x4C55> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
    void write(NetPackage* package) override;
};

/// Kind 10.
class RechargeOrderSdkky : public PlainOrderNetMsg<0x4C56, 0x4C57> {
public:
    using PlainOrderNetMsg::PlainOrderNetMsg;
};

/// Kind 8.
class RechargeOrderSdk360 : public SdkOrderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C70;
    static constexpr uint16_t kResponse = 0x4C71;

    RechargeOrderSdk360(uint16_t channelId, uint32_t price, uint32_t cardId)
        : SdkOrderNetMsg(kRequest, kResponse, channelId, price, cardId) {}
    void read(NetPackage* package) override;

    const std::string& getCallBackURL() const { return callBackUrl_; }
    void setCallBackURL(std::string url) { callBackUrl_ = std::move(url); }

private:
    std::string callBackUrl_;
};

/// Kind 9.
class RechargeOrderSdkTongBu : public PricedOrderNetMsg<0x4C72, 0x4C73> {
public:
    using PricedOrderNetMsg::PricedOrderNetMsg;
    void read(NetPackage* package) override;
};

/// Kind 13.
class RechargeOrderSdkitools : public MoneyOrderNetMsg<0x4C82, 0x4C83> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 15.
class RechargeOrderSdklianxiang : public MoneyOrderNetMsg<0x4C84, 0x4C85> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 17.
class RechargeOrderSdkhaima : public MoneyOrderNetMsg<0x4C86, 0x4C87> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 18.
class RechargeOrderSdkISI : public MoneyOrderNetMsg<0x4C88, 0x4C89> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 21.
class RechargeOrderSdk37 : public ExtraOrderNetMsg<0x4C8A, 0x4C8B> {
public:
    using ExtraOrderNetMsg::ExtraOrderNetMsg;
    const std::string& getServerID() const { return extra_; }
    void setServerID(std::string server) { extra_ = std::move(server); }
};

/// Kind 22: one text holds the order data and, after its first comma, the time of the order.
class RechargeOrderSdkAmigo : public SdkOrderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C8C;
    static constexpr uint16_t kResponse = 0x4C8D;

    RechargeOrderSdkAmigo(uint16_t channelId, uint32_t price, uint32_t cardId)
        : SdkOrderNetMsg(kRequest, kResponse, channelId, price, cardId) {}
    void read(NetPackage* package) override;

    const std::string& getSubmitTime() const { return submitTime_; }
    void setSubmitTime(std::string time) { submitTime_ = std::move(time); }

private:
    std::string submitTime_;
};

/// Kind 23.
class RechargeOrderSdkvivo : public ExtraOrderNetMsg<0x4C8E, 0x4C8F> {
public:
    using ExtraOrderNetMsg::ExtraOrderNetMsg;
    const std::string& getServerID() const { return extra_; }
    void setServerID(std::string server) { extra_ = std::move(server); }
};

/// Kind 24.
class RechargeOrderSdkAnzhi : public MoneyOrderNetMsg<0x4C90, 0x4C91> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 27. The amount is the price until the reply names one.
class RechargeOrderSdkMZW : public MoneyOrderNetMsg<0x4C92, 0x4C93> {
public:
    RechargeOrderSdkMZW(uint16_t channelId, uint32_t price, uint32_t cardId)
        : MoneyOrderNetMsg(channelId, price, cardId) {
        money_ = static_cast<int32_t>(price);
    }
};

/// Kind 28.
class RechargeOrderSdkKS : public PricedOrderNetMsg<0x4C94, 0x4C95> {
public:
    using PricedOrderNetMsg::PricedOrderNetMsg;
};

/// Kind 29.
class RechargeOrderSdkPPTV : public PricedOrderNetMsg<0x4C96, 0x4C97> {
public:
    using PricedOrderNetMsg::PricedOrderNetMsg;
};

/// Kind 26. The amount is the price until the reply names one.
class RechargeOrderSdkHW : public MoneyOrderNetMsg<0x4C98, 0x4C99> {
public:
    RechargeOrderSdkHW(uint16_t channelId, uint32_t price, uint32_t cardId)
        : MoneyOrderNetMsg(channelId, price, cardId) {
        money_ = static_cast<int32_t>(price);
    }
};

/// Kind 32.
class RechargeOrderSdkYouLong : public MoneyOrderNetMsg<0x4C9A, 0x4C9B> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 30.
class RechargeOrderSdkE7WAN : public MoneyOrderNetMsg<0x4C9C, 0x4C9D> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 33: the order carries the channel's token for the game, and the reply a serial number.
class RechargeOrderSdkAS : public SdkOrderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C9E;
    static constexpr uint16_t kResponse = 0x4C9F;

    RechargeOrderSdkAS(uint16_t channelId, uint32_t price, uint32_t cardId)
        : SdkOrderNetMsg(kRequest, kResponse, channelId, price, cardId) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    const std::string& getSerialNum() const { return serialNum_; }
    void setSerialNum(std::string serial) { serialNum_ = std::move(serial); }
    const std::string& getAccessToken() const { return accessToken_; }
    void setAccessToken(std::string token) { accessToken_ = std::move(token); }

private:
    std::string serialNum_;
    std::string accessToken_;
};

/// Kind 31. The amount is the price until the reply names one.
class RechargeOrderSdkXY : public MoneyOrderNetMsg<0x4CA0, 0x4CA1> {
public:
    RechargeOrderSdkXY(uint16_t channelId, uint32_t price, uint32_t cardId)
        : MoneyOrderNetMsg(channelId, price, cardId) {
        money_ = static_cast<int32_t>(price);
    }
};

/// Kind 34.
class RechargeOrderSdkYouYou : public ExtraOrderNetMsg<0x4CA2, 0x4CA3> {
public:
    using ExtraOrderNetMsg::ExtraOrderNetMsg;
    const std::string& getUrl() const { return extra_; }
    void setUrl(std::string url) { extra_ = std::move(url); }
};

/// Kind 41.
class RechargeOrderSdkMMY : public PricedOrderNetMsg<0x4CA6, 0x4CA7> {
public:
    using PricedOrderNetMsg::PricedOrderNetMsg;
};

/// Kind 35.
class RechargeOrderSdkKuDong : public MoneyOrderNetMsg<0x4CA8, 0x4CA9> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 36.
class RechargeOrderSdkKuPai : public MoneyOrderNetMsg<0x4CAA, 0x4CAB> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 37.
class RechargeOrderSdk56Game : public ExtraOrderNetMsg<0x4CB0, 0x4CB1> {
public:
    using ExtraOrderNetMsg::ExtraOrderNetMsg;
    const std::string& getCallBackURL() const { return extra_; }
    void setCallBackURL(std::string url) { extra_ = std::move(url); }
};

/// Kind 38: the reply also signs the order.
class RechargeOrderSdkHtc : public MoneyOrderNetMsg<0x4CB2, 0x4CB3> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
    void read(NetPackage* package) override;

    const std::string& getSign() const { return sign_; }
    void setSign(std::string sign) { sign_ = std::move(sign); }
    const std::string& getUrl() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    uint32_t getItemid() const { return cardId_; }
    void setItemid(uint32_t itemId) { cardId_ = itemId; }

private:
    std::string sign_;
    std::string url_;
};

/// Kind 3, the makers' own SDK.
class RechargeOrderSdkVL : public MoneyOrderNetMsg<0x4CB4, 0x4CB5> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// The order of a store client, whose reply is only a result.
class RechargeOrderAPPSTROE : public SdkOrderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4CC2;
    static constexpr uint16_t kResponse = 0x4CC3;

    RechargeOrderAPPSTROE(uint16_t channelId, uint32_t price, uint32_t cardId)
        : SdkOrderNetMsg(kRequest, kResponse, channelId, price, cardId) {}

    const std::string& getSign() const { return sign_; }
    void setSign(std::string sign) { sign_ = std::move(sign); }

private:
    std::string sign_;
};

/// Kind 42.
class RechargeOrderSdkChuYou : public MoneyOrderNetMsg<0x4CC4, 0x4CC5> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 11.
class RechargeOrderSdkBD : public MoneyOrderNetMsg<0x4CC6, 0x4CC7> {
public:
    using MoneyOrderNetMsg::MoneyOrderNetMsg;
};

/// Kind 43.
class RechargeOrderSdkXX : public PricedOrderNetMsg<0x4CC8, 0x4CC9> {
public:
    using PricedOrderNetMsg::PricedOrderNetMsg;
};

/// An order with ten texts of the channel's after the card. Kind 45 pays without one, so nothing sends it.
class RechargeOrderSdkTencent : public PricedOrderNetMsg<0x4CCC, 0x4CCD> {
public:
    using Texts = std::array<std::string, 10>;

    RechargeOrderSdkTencent(uint16_t channelId, uint32_t price, uint32_t cardId, Texts texts)
        : PricedOrderNetMsg(channelId, price, cardId), texts_(std::move(texts)) {}
    void write(NetPackage* package) override;

private:
    Texts texts_;
};

/// Kind 46: the reply's amount becomes the price; the address stays empty.
class RechargeOrderSdkFujia : public RepricedOrderNetMsg<0x4CCE, 0x4CCF> {
public:
    using RepricedOrderNetMsg::RepricedOrderNetMsg;
};

/// Kind 47: the reply's amount becomes the price, and an address follows.
class RechargeOrderSdkAYY : public RepricedOrderNetMsg<0x4CD0, 0x4CD1> {
public:
    using RepricedOrderNetMsg::RepricedOrderNetMsg;
    void read(NetPackage* package) override {
        RepricedOrderNetMsg::read(package);
        url_ = package->popString();
    }
};

}  // namespace velora
