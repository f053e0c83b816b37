#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "velorasoft/core/documents/XMLNode.h"

namespace velora {

class HttpResponsetPacket;

/// The elements of an account service's reply. One that is missing reads as empty, or as 0.
class ServiceReply {
public:
    explicit ServiceReply(const HttpResponsetPacket* packet);

    const vl::XMLNode* find(std::string_view name) const { return root_->findChild(name); }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::string text(std::string_view name) const { return has(name) ? find(name)->getValue() : std::string(); }
    int number(std::string_view name) const { return has(name) ? find(name)->getValueAsInt() : 0; }
    bool succeeded() const { return number("status") == 1; }

private:
    std::unique_ptr<vl::XMLNode> root_;
};

/// Takes the reply to a login into the account data and the server list.
class LoginResultParser {
public:
    virtual ~LoginResultParser() = default;
    /// Whether the player is logged in. `message` gets the service's words for the player.
    virtual bool parse(const HttpResponsetPacket* packet, std::string& message) = 0;
};

/// For the game's own account service, which every channel uses.
class LoginResultParser_Official : public LoginResultParser {
public:
    bool parse(const HttpResponsetPacket* packet, std::string& message) override;
};

struct LoginResultParserFactory {
    static std::unique_ptr<LoginResultParser> create() { return std::make_unique<LoginResultParser_Official>(); }
};

/// Takes the reply to a registration into the account data.
class RegisterResultParser {
public:
    virtual ~RegisterResultParser() = default;
    /// Whether the account has been made. `message` gets the service's words for the player.
    virtual bool parse(const HttpResponsetPacket* packet, std::string& message) = 0;
};

/// For the game's own account service.
class RegisterResultParser_Official : public RegisterResultParser {
public:
    bool parse(const HttpResponsetPacket* packet, std::string& message) override;
};

struct RegisterResultParserFactory {
    static std::unique_ptr<RegisterResultParser> create() { return std::make_unique<RegisterResultParser_Official>(); }
};

/// Puts the screen, which shows a new account or password, into the photo album and says so.
void photographAccount();

}  // namespace velora
