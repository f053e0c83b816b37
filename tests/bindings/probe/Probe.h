#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene/Node.h"
#include "velorasoft/script/MultiDelegate.h"

/// Classes with one of everything that a declaration file can say.
namespace probe {

enum class Mood : uint8_t { Calm = 1, Angry = 7 };

/// Can be neither counted nor watched.
struct Note {
    int number = 0;
};

/// Not polymorphic, so it lies behind the virtual table pointer of whatever derives from it.
struct Purse {
    int coins = 11;
    int spend(int amount) { return coins -= amount; }
};

class Named {
public:
    virtual ~Named() = default;
    virtual std::string name() const = 0;
};

class Hero : public Named, public engine::Node, public Purse {
public:
    enum Side { kLeft = 4, kRight };
    static constexpr int kMaxLevel = 60;

    static Hero* create() { return engine::create<Hero>(); }
    static std::string nameOf(const Named* named) { return named ? named->name() : "nobody"; }
    static int coinsOf(const Purse& purse) { return purse.coins; }

    std::string name() const override { return "hero"; }
    Named* asNamed() { return this; }

    std::string describe(int) const { return "number"; }
    std::string describe(const std::string&) const { return "text"; }
    std::string describe(const engine::Node*) const { return "node"; }
    std::string describe(bool, int) const { return "flag"; }

    size_t countFriends() const { return friends.size(); }
    bool measure(int& width, std::string& unit) const {
        width *= 2;
        unit = "px";
        return true;
    }
    void fire(int number) {
        Note note{number};
        eventHit(this, &note);
    }

    uint64_t id = 0;
    uint32_t color = 0;
    Mood mood = Mood::Calm;
    Note note;
    std::string titles[2];
    std::vector<int> friends;
    velora::delegates::CMultiDelegate2<Named*, const Note*> eventHit;
};

/// Not bound.
class Champion : public Hero {
public:
    std::string name() const override { return "champion"; }
};

}  // namespace probe
