#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/strengthen/records/StrengRequest.h"

namespace velora {

/// How gems of one kind are made into a better one.
struct GemItem {
    uint32_t sourceTemplateId = 0;
    uint32_t productTemplateId = 0;
    uint32_t productIcon = 0;
    std::string productName;
    uint8_t productQuality = 0;
    StrengCostMaterial cost;

    void read(NetPackage* package);
};

/// One hole of an item.
struct GemHole {
    uint8_t index = 0;
    uint8_t colour = 0;
    uint32_t gemTemplateId = 0;  ///< 0 while it is empty

    void read(NetPackage* package);
};

/// Fetches the recipes for gems.
class StrengGemCompConfigNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B4A;
    static constexpr uint16_t kResponse = 0x2B4B;

    StrengGemCompConfigNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    const std::map<uint32_t, GemItem>& getRecipes() const { return recipes_; }
    /// Null for a gem that has no recipe.
    const GemItem* findGemCompInfo(uint32_t templateId) const;

private:
    std::map<uint32_t, GemItem> recipes_;  ///< by the source gem
};

/// Makes one better gem.
class StrengGemComposeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B4C;
    static constexpr uint16_t kResponse = 0x2B4D;

    explicit StrengGemComposeNetMsg(uint32_t templateId) : NormalNetMsg(kRequest, kResponse), templateId_(templateId) {}

    void write(NetPackage* package) override { package->pushU32(templateId_); }

    uint32_t getTemplateId() const { return templateId_; }

private:
    uint32_t templateId_ = 0;  ///< of the source gem
};

/// Makes as many better gems as there is material for.
class StrengGemFastComposeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B5A;
    static constexpr uint16_t kResponse = 0x2B5B;

    explicit StrengGemFastComposeNetMsg(uint32_t templateId)
        : NormalNetMsg(kRequest, kResponse), templateId_(templateId) {}

    void write(NetPackage* package) override { package->pushU32(templateId_); }

    uint32_t getTemplateId() const { return templateId_; }

private:
    uint32_t templateId_ = 0;  ///< of the source gem
};

/// Fetches which gems fit which holes.
class StrengHoleAndGemConfigNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B4E;
    static constexpr uint16_t kResponse = 0x2B4F;

    StrengHoleAndGemConfigNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    const std::map<uint8_t, std::vector<uint8_t>>& getSubtypesByColour() const { return subtypesByColour_; }

private:
    std::map<uint8_t, std::vector<uint8_t>> subtypesByColour_;
};

/// Fetches an item's holes.
class StrengEquipMountInfoNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B50;
    static constexpr uint16_t kResponse = 0x2B51;

    StrengEquipMountInfoNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}) {}

    /// Adds to the holes already held, should one message read a second reply.
    void read(NetPackage* package) override { package->appendList<uint8_t>(holes_); }

    const std::vector<GemHole>& getHoles() const { return holes_; }

private:
    std::vector<GemHole> holes_;
};

/// Sets a gem into a hole.
class StrengEquipMountNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B52;
    static constexpr uint16_t kResponse = 0x2B53;

    StrengEquipMountNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId, uint8_t hole, uint32_t gemTemplateId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}), hole_(hole), gemTemplateId_(gemTemplateId) {}

    void write(NetPackage* package) override;

    uint8_t getHole() const { return hole_; }
    uint32_t getGemTemplateId() const { return gemTemplateId_; }

private:
    uint8_t hole_ = 0;
    uint32_t gemTemplateId_ = 0;
};

/// Takes a gem out of a hole.
class StrengGemUnMountNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B54;
    static constexpr uint16_t kResponse = 0x2B55;

    StrengGemUnMountNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId, uint8_t hole)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}), hole_(hole) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { resultText_ = package->popString(); }

    uint8_t getHole() const { return hole_; }
    const std::string& getResultText() const { return resultText_; }
    bool getShowResult() const { return showResult_; }
    void setShowResult(bool showResult) { showResult_ = showResult; }

private:
    uint8_t hole_ = 0;
    std::string resultText_;
    bool showResult_ = true;
};

}  // namespace velora
