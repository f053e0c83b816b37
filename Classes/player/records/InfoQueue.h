#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

namespace velora {

class MercenaryShowInfo;
class MonsterInfo;
class NpcInfo;
class PlayerInfo;

/// The keys by which a kind of record is found, in as many ways as `kWays`; a way without a key for a record is empty.
template <typename Info>
struct InfoKeys {
    static constexpr size_t kWays = 1;
    static std::array<std::optional<uint64_t>, kWays> of(const Info& record);
};

template <>
std::array<std::optional<uint64_t>, 1> InfoKeys<MonsterInfo>::of(const MonsterInfo& record);
template <>
std::array<std::optional<uint64_t>, 1> InfoKeys<NpcInfo>::of(const NpcInfo& record);
template <>
std::array<std::optional<uint64_t>, 1> InfoKeys<MercenaryShowInfo>::of(const MercenaryShowInfo& record);

/// A player's look by its role id, and by its unit id where it has one (a robot's).
template <>
struct InfoKeys<PlayerInfo> {
    static constexpr size_t kWays = 2;
    static std::array<std::optional<uint64_t>, kWays> of(const PlayerInfo& record);
};

/// The records of units' templates and looks that the server sends, in the order of their arrival. Each is found by
/// its key at once: of records of one key, the first that came is the one found, as a search from the front finds it.
template <typename Info>
class InfoQueue {
public:
    static constexpr size_t kWays = InfoKeys<Info>::kWays;

    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

    /// Appends the record, whatever its keys: an earlier record of a key stays the one found.
    void push_back(std::unique_ptr<Info> record) {
        if (!record) {
            return;
        }
        const auto keys = InfoKeys<Info>::of(*record);
        for (size_t way = 0; way < kWays; ++way) {
            if (keys[way]) {
                firsts_[way].try_emplace(*keys[way], record.get());
            }
        }
        records_.push_back(std::move(record));
    }

    /// The first record of that key; null when there is none.
    Info* find(uint64_t key, size_t way = 0) const {
        const auto found = firsts_[way].find(key);
        return found == firsts_[way].end() ? nullptr : found->second;
    }

    /// Beyond `most` records the oldest go, in their order, but for those that `kept` holds on to. Of a key whose first
    /// record goes, the next that came is then the one found.
    template <typename Keeps>
    void keepAtMost(size_t most, const Keeps& kept) {
        for (auto record = records_.begin(); records_.size() > most && record != records_.end();) {
            if (kept(**record)) {
                ++record;
                continue;
            }
            const std::unique_ptr<Info> gone = std::move(*record);
            record = records_.erase(record);
            forget(*gone);
        }
    }

    void clear() {
        records_.clear();
        for (auto& firsts : firsts_) {
            firsts.clear();
        }
    }

private:
    void forget(const Info& gone) {
        const auto keys = InfoKeys<Info>::of(gone);
        for (size_t way = 0; way < kWays; ++way) {
            const auto first = keys[way] ? firsts_[way].find(*keys[way]) : firsts_[way].end();
            if (first == firsts_[way].end() || first->second != &gone) {
                continue;
            }
            firsts_[way].erase(first);
            for (const auto& record : records_) {
                if (InfoKeys<Info>::of(*record)[way] == keys[way]) {
                    firsts_[way].emplace(*keys[way], record.get());
                    break;
                }
            }
        }
    }

    std::deque<std::unique_ptr<Info>> records_;
    std::array<std::unordered_map<uint64_t, Info*>, kWays> firsts_;
};

}  // namespace velora
