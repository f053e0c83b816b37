#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/gameui/DropDownListItem.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A title that the player owns, as an entry of the title drop-down.
class TitleDDLItem : public DropDownListItem {
public:
    void read(NetPackage* package);

    const std::string& getTitle() const { return title_; }
    bool getIsNew() const { return isNew_; }
    const std::string& getOtherWord() const { return otherWord_; }
    void setOtherWord(std::string otherWord) { otherWord_ = std::move(otherWord); }

private:
    std::string title_ = "aaaa";
    bool isNew_ = false;
    std::string otherWord_;
};

/// The player's titles. The attribute sheet holds one too.
class TitleListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6400;
    static constexpr uint16_t kResponse = 0x6401;

    TitleListNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    /// Shared, so that an open drop-down keeps its entries when the list is read again.
    const std::vector<std::shared_ptr<TitleDDLItem>>& getTitleList() const { return titleList_; }
    /// 0 for none.
    int32_t getCurrentId() const { return currentId_; }
    void setCurrentId(int32_t currentId) { currentId_ = currentId; }

    /// The text of the selected title, or empty. With `includeIdZero`, an entry with id 0 stands for no title.
    std::string getCurTitle(bool includeIdZero) const;

private:
    std::vector<std::shared_ptr<TitleDDLItem>> titleList_;
    int32_t currentId_ = 0;
};

/// Selects the title to show. Reading the reply also selects it in the kept attribute sheet.
class SelectTitleNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6402;
    static constexpr uint16_t kResponse = 0x6403;

    explicit SelectTitleNetMsg(int32_t id = 0) : NormalNetMsg(kRequest, kResponse), id_(id) {}
    void write(NetPackage* package) override { package->pushU32(id_); }
    void read(NetPackage* package) override;

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }

private:
    int32_t id_ = 0;
};

/// The player has gained a title.
class GetNewTitleNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6404;

    GetNewTitleNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { titleName_ = package->popString(); }

    const std::string& getTitleName() const { return titleName_; }

private:
    std::string titleName_;
};

/// A player in view shows another title.
class TitleChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6405;

    TitleChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getRoleId() const { return roleId_; }
    const std::string& getTitleName() const { return titleName_; }

private:
    uint32_t roleId_ = 0;
    std::string titleName_;
};

}  // namespace velora
