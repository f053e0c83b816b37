#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/standalone/AbstractMessage.h"

// Shops and the exchange. A field whose meaning only the server knows is numbered by its place in the record.
namespace velora {

/// Asks for the detail of a VIP offer.
struct VLVIPGoodsDetailRequest : Request {
    uint32_t goodsId = 0;

    using Request::Request;
    void write(NetPackage* package) override;
};

/// The front page of the shop.
struct ShoppingResponse : Response {
    uint16_t hotAreaId = 0;

    void read(NetPackage* package) override;
};

/// An item inside an offer.
struct SHOPDETAIL_ITEM {
    uint32_t id = 0;
    std::string name;
    uint16_t count = 0;

    void read(NetPackage* package);
};

/// A piece of equipment inside an offer.
struct SHOPDETAIL_EQUIP {
    uint8_t value1 = 0;
    uint16_t value2 = 0;
    uint8_t value3 = 0;

    void read(NetPackage* package);
};

/// One offer of a shop area.
struct SHOPDETAIL {
    uint16_t id = 0;
    std::string name;
    uint8_t value3 = 0;
    std::string text4;
    uint8_t value5 = 0;
    uint32_t value6 = 0;
    uint32_t value7 = 0;
    uint8_t value8 = 0;
    uint8_t value9 = 0;
    uint16_t value10 = 0;
    bool flag11 = false;
    uint16_t value12 = 0;
    std::vector<SHOPDETAIL_ITEM> items;
    uint8_t value14 = 0;
    std::vector<SHOPDETAIL_EQUIP> equipment;
    uint8_t value16 = 0;
    uint32_t value17 = 0;
    uint16_t value18 = 0;

    void read(NetPackage* package);
};

/// The offers of one shop area.
struct ShoppingDetailResponse : Response {
    uint16_t areaId = 0;
    std::string areaName;
    std::vector<SHOPDETAIL> offers;

    void read(NetPackage* package) override;
};

/// One offer on the exchange.
struct ExchangeOffer {
    uint64_t id = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    uint8_t value5 = 0;

    void read(NetPackage* package);
};

/// A page of the exchange.
struct ExchangeListResponse : Response {
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    std::vector<ExchangeOffer> offers;

    void read(NetPackage* package) override;
};

/// An item, known by its instance id.
struct SimpleItem_UnitId {
    uint64_t id = 0;
    uint8_t value2 = 0;
    uint16_t value3 = 0;
    uint16_t value4 = 0;
    uint16_t value5 = 0;

    void read(NetPackage* package);
};

/// A short list of items.
struct ItemListResponse : Response {
    std::vector<SimpleItem_UnitId> items;

    void read(NetPackage* package) override;
};

}  // namespace velora
