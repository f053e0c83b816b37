#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/items/records/PropItemData.h"
#include "Classes/net/standalone/AbstractMessage.h"

// Replies that carry item records: mail, orders and soul stones. A field whose meaning only the server knows is
// numbered by its place in the record.
namespace velora {

/// An opened mail.
struct MailInfoReponse : Response {
    uint64_t id = 0;
    uint8_t value2 = 0;
    bool flag3 = false;
    std::string text4;
    uint32_t value5 = 0;
    std::string text6;
    std::string text7;
    std::vector<PropItemData> attachments;
    uint32_t value9 = 0;
    uint32_t value10 = 0;
    uint8_t value11 = 0;
    bool flag12 = false;

    void read(NetPackage* package) override;
};

/// An order on the market.
struct PublishedOrder {
    uint64_t id = 0;
    PropItemData item;
    uint32_t value3 = 0;
    std::string text4;
    uint32_t value5 = 0;
    uint32_t value6 = 0;
    uint32_t value7 = 0;
    uint8_t value8 = 0;
    uint8_t value9 = 0;

    void read(NetPackage* package);
};

/// A page of orders.
struct PublishedOrderResponse : Response {
    uint32_t total = 0;  ///< when 0, nothing follows
    uint32_t value2 = 0;
    std::vector<PublishedOrder> orders;

    void read(NetPackage* package) override;
};

/// A soul stone in the list.
struct SoulStoneShow {
    uint16_t id = 0;
    uint16_t value2 = 0;
    uint16_t value3 = 0;
    std::string text4;
    std::string text5;

    void read(NetPackage* package);
};

/// The hero's soul stones.
struct SoulStoneListResponse : Response {
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint8_t value3 = 0;
    uint8_t value4 = 0;
    std::string text5;
    std::vector<SoulStoneShow> stones;

    void read(NetPackage* package) override;
};

/// An attribute of a soul stone.
struct SoulStoneAttr : Response {
    uint16_t id = 0;
    std::string text2;
    std::string text3;
    uint16_t value4 = 0;
    uint16_t value5 = 0;

    void read(NetPackage* package) override;
};

/// A material that a soul stone needs.
struct SoulStoneMaterial : Response {
    uint16_t value1 = 0;
    uint16_t value2 = 0;
    PropItemData item;

    void read(NetPackage* package) override;
};

/// Everything about one soul stone.
struct SoulStoneDetail {
    uint16_t id = 0;
    uint32_t value2 = 0;
    std::vector<SoulStoneAttr> attributes;
    std::vector<SoulStoneAttr> otherAttributes;
    std::vector<SoulStoneMaterial> materials;

    void read(NetPackage* package);
};

/// Brings the detail of a soul stone.
struct SoulStoneDetailResponse : Response {
    SoulStoneDetail detail;

    void read(NetPackage* package) override;
};

}  // namespace velora
