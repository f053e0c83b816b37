/*
 * Reads the arena's messages from their packages, and writes the one for support. Fields have no
 * names in a package, so the order of the reads is the format: a field skipped, added or moved
 * shifts whatever follows it. Lists come as a count and then their rows, and while reading them
 * the ranking messages pick out the player's own row by its `isSelf` mark.
 */
#include "Classes/arena/records/ArenaMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<PVPNotifyEnterFlashInfo> kPushed;

}  // namespace

void ArenaNetMessage::read(NetPackage* package) {
    // A new object for each read, so nothing of an earlier message remains.
    data_ = std::make_unique<ArenaData>();
    auto top = std::make_unique<_RankList>();
    top->read(package);
    data_->setTopRank(std::move(top));
    data_->setIsEnterRank(package->popAnByte());

    auto& rows = data_->getRankList();
    rows.clear();
    // Makes empty pointers, which the loop fills one by one.
    rows.resize(package->popCount<uint8_t>());
    for (auto& row : rows) {
        row = std::make_unique<_RankList>();
        row->read(package);
        if (row->isSelf == 1) {
            // A plain pointer into the row that the list owns, so it lasts only as long as that
            // row. If several rows were marked, the last would win.
            data_->setMyRank(row.get());
        }
    }

    // The flag decides which fields the package holds here: five for 1, a single byte for 0, and
    // none for another value. Reading the wrong set would garble the closing time and the open
    // flag behind it.
    if (data_->getIsEnterRank() == 1) {
        data_->setNextRankPicId(package->popU32());
        data_->setNextRankName(package->popString());
        data_->setCurRankPicId(package->popU32());
        data_->setCurRankName(package->popString());
        data_->setNeedRankScore(package->popString());
    } else if (data_->getIsEnterRank() == 0) {
        // Works only after the rows are read. A player outside the list has no row, and the
        // picture id is then left alone.
        if (const _RankList* own = data_->getMyRank()) {
            data_->setCurRankPicId(own->rankPicId);
        }
        data_->setNeedBattleNum(package->popAnByte());
    }
    data_->setRankOverTime(package->popString());
    isOpen_ = package->popAnByte();
}

void PVPNotifyEnterFlashInfo::read(NetPackage* package) {
    const auto first = engine::makeRef<ArenaFlashPVPInfo>();
    first->read(package);
    const auto second = engine::makeRef<ArenaFlashPVPInfo>();
    second->read(package);
    flashData_ = engine::makeRef<ArenaFlashData>(first.get(), second.get());
}

void ArenaRematchUINetMsg::read(NetPackage* package) {
    notice_ = package->popString();
    time_ = package->popI32();
    curChampion_.clear();
    rank_ = 0;
    // Reset along with the rank, so that a message read again does not keep the player's old
    // place.
    position1_ = -1;
    state_ = package->popAnByte();
    count_ = package->popCount<uint32_t>();
    rows.resize(count_);
    for (size_t index = 0; index < rows.size(); ++index) {
        _RematchList& row = rows[index];
        row.readCommon(package);
        if (row.isSelf == 1) {
            rank_ = row.rank;
            // Counts from the second row: index 3 gives 2. The first row gives -1, the same as a
            // list without the player.
            position1_ = static_cast<int>(index) - 1;
        }
        // Follows the common part in the package, so it can only be read after `readCommon`.
        row.score = package->popU32();
    }
}

void ArenaFinalUINetMsg::read(NetPackage* package) {
    notice = package->popString();
    time = package->popU32();
    number = package->popU32();
    buttonState = package->popAnByte();
    stage = package->popAnByte();
    position = -1;
    notice2 = package->popString();
    count = package->popCount<uint32_t>();
    rows.clear();
    for (uint32_t index = 0; index < count; ++index) {
        auto row = std::make_shared<_FinalList>();
        row->readCommon(package);
        if (index == 0) {
            // The first row is taken as the champion's.
            curChampion = row->name;
        }
        row->flag1 = package->popAnByte();
        row->flowers = package->popU32();
        row->eggs = package->popU32();
        row->flag2 = package->popAnByte();
        // Not part of the package; it starts at 0 here.
        row->roundResult = 0;
        if (row->isSelf == 1) {
            // Counted as in the rematch list, from the second row.
            position = static_cast<int>(index) - 1;
        }
        row->rounds.resize(package->popCount<uint8_t>(3));
        for (_FinalRound& round : row->rounds) {
            round.stage = package->popAnByte();
            round.match = package->popAnByte();
            round.result = package->popAnByte();
        }
        rows.push_back(std::move(row));
    }
}

void ArenaRematchRankNetMsg::read(NetPackage* package) {
    records.resize(package->popCount<uint8_t>());
    // Fits easily, as the count was read as 8 bits.
    const auto count = static_cast<uint16_t>(records.size());
    for (size_t position = 0; position < records.size(); ++position) {
        _FinalRankList& record = records[position];
        // Numbers run backwards through the package: of three records the first gets 3 and the
        // last gets 1.
        record.number = static_cast<uint16_t>(count - position);
        record.value1 = package->popU32();
        record.value2 = package->popU32();
        record.value3 = package->popU32();
        record.placed.resize(package->popCount<uint8_t>());
        for (_FinalRank& placed : record.placed) {
            placed.value = package->popAnByte();
            placed.name = package->popString();
            placed.profession = package->popI8();
        }
    }
}

void ArenaRematchSupportNetMsg::write(NetPackage* package) {
    package->pushAnByte(supportType_);
    package->pushU32(roleId_);
}

// The answer is no mirror of the request: it starts with the role's id and does not repeat the
// support type.
void ArenaRematchSupportNetMsg::read(NetPackage* package) {
    roleId_ = package->popU32();
    prosession_ = package->popAnByte();
    nsex_ = package->popAnByte();
    nname_ = package->popString();
    roleServerId_ = package->popU32();
    serverName_ = package->popString();
    roleFlower_ = package->popU32();
    roleEgg_ = package->popU32();
    flower_ = package->popU32();
    egg_ = package->popU32();
    state_ = package->popAnByte();
    package->popList<uint8_t>(lines_);
}

}  // namespace velora
