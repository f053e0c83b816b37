/*
 * Makes and holds the entries of a drop-down list. Both factories end in `newItemCustom`, which
 * fills a default entry through its setters and hands the caller sole ownership.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace velora {

/// One entry of a drop-down list.
class DropDownListItem {
public:
    // Takes the close type before the custom argument, the reverse of `newItemCustom`. Both are
    // integers, so swapped arguments can still compile. The name stays empty.
    static std::unique_ptr<DropDownListItem> newItemById(int32_t id, int8_t closeType, int32_t customArg) {
        return newItemCustom(id, "", customArg, closeType);
    }
    static std::unique_ptr<DropDownListItem> newItemCustom(int32_t id, std::string name, int32_t customArg,
                                                           int8_t closeType) {
        auto item = std::make_unique<DropDownListItem>();
        item->setId(id);
        item->setName(std::move(name));
        item->setCustomArg(customArg);
        item->setCloseType(closeType);
        return item;
    }

    // Virtual, so that a derived entry is destroyed properly through a pointer to this base.
    virtual ~DropDownListItem() = default;

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int32_t getCustomArg() const { return customArg_; }
    void setCustomArg(int32_t customArg) { customArg_ = customArg; }
    /// Read by the concrete list when the entry is chosen.
    int8_t getCloseType() const { return closeType_; }
    void setCloseType(int8_t closeType) { closeType_ = closeType; }

private:
    int32_t id_ = 0;
    std::string name_;
    int32_t customArg_ = 0;
    int8_t closeType_ = 0;
};

}  // namespace velora
