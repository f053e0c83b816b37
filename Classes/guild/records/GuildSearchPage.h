#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A request for one page of the guilds whose names hold a text, and the page's place in the reply. The guild search
/// and the diplomacy list ask alike and answer with rows of their own.
class GuildSearchPage : public NormalNetMsg {
public:
    void write(NetPackage* package) override;

    uint16_t getTotalPage() const { return totalPage_; }
    uint16_t getStartPage() const { return startPage_; }

protected:
    GuildSearchPage(uint16_t request, uint16_t response, uint16_t first, uint8_t second, uint16_t third,
                    std::string text)
        : NormalNetMsg(request, response), first_(first), second_(second), third_(third), text_(std::move(text)) {}

    /// How a reply begins.
    void readPage(NetPackage* package);

private:
    uint16_t first_;
    uint8_t second_;
    uint16_t third_;
    std::string text_;
    uint16_t totalPage_ = 0;
    uint16_t startPage_ = 0;
};

}  // namespace velora
