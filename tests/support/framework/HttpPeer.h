#pragma once

#include <map>
#include <optional>
#include <string>

#include "tests/support/framework/TcpPeer.h"

namespace rig {

/// What the client asked.
struct HttpRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // by lower-case name
    std::string body;
};

/// A web server that the test plays: `expect` the next request, then answer it. The calls of TcpPeer give answers that
/// no proper server would.
class HttpPeer : public TcpPeer {
public:
    /// "http://127.0.0.1:<port><path>".
    std::string url(std::string_view path = "") const;

    HttpRequest expect();
    /// Like `expect`, but a caller that hangs up before saying a word, as a client does that gives up a request it
    /// has only just begun, gives nothing rather than a failure.
    std::optional<HttpRequest> expectUnlessAbandoned();
    /// Answers whole, and closes. Each of `headers` ends with CR LF.
    void reply(std::string_view body, int status = 200, std::string_view headers = "");
    /// Answers as a file server does, honouring the request's range; the link breaks after `cutAfter` bytes.
    void replyWithFile(const HttpRequest& request, std::string_view content, size_t cutAfter = std::string::npos);
    /// Only the head of an answer.
    void announce(size_t length, int status = 200, std::string_view headers = "");

private:
    std::string receiveLine();
};

}  // namespace rig
