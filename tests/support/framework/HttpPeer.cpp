/*
 * Plays an HTTP server for one connection at a time, step by step as the test calls: accept and
 * read a request, then send a reply and hang up. A client that breaks off inside the request's
 * lines raises an exception.
 */
#include "tests/support/framework/HttpPeer.h"

#include <sstream>
#include <stdexcept>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringUtil.h"

namespace rig {

std::string HttpPeer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

// Reads byte by byte so as to take nothing beyond the line's end; what follows, such as the body,
// stays for the next receive.
std::string HttpPeer::receiveLine() {
    std::string line;
    while (!line.ends_with("\r\n")) {
        const std::string byte = receive(1);
        if (byte.empty()) {
            throw std::runtime_error("The client closed in the middle of a request");
        }
        line += byte;
    }
    return line.substr(0, line.size() - 2);
}

HttpRequest HttpPeer::expect() {
    if (std::optional<HttpRequest> request = expectUnlessAbandoned()) {
        return *std::move(request);
    }
    throw std::runtime_error("The client hung up before asking anything");
}

std::optional<HttpRequest> HttpPeer::expectUnlessAbandoned() {
    accept();
    std::string first = receive(1);
    if (first.empty()) {
        hangUp();
        return std::nullopt;
    }
    HttpRequest request;
    // The first byte was taken to see whether the client asks at all, so it is put back in front
    // of its line.
    std::istringstream(first + receiveLine()) >> request.method >> request.target;
    for (std::string line; !(line = receiveLine()).empty();) {
        const size_t colon = line.find(':');
        // Names are kept in lower case, so lookups must use it; a repeated header keeps its last
        // value.
        request.headers[vl::stringToLowerCase(line.substr(0, colon))] = vl::stringTrim(line.substr(colon + 1));
    }
    if (request.headers.contains("expect")) {
        // Sent before the body is read, because such a client may hold the body back until it gets
        // this.
        send("HTTP/1.1 100 Continue\r\n\r\n");
    }
    if (request.headers.contains("content-length")) {
        request.body = receive(std::stoul(request.headers["content-length"]));
    }
    return request;
}

// Each extra header must bring its own line end, since only the closing blank line is added here.
void HttpPeer::announce(size_t length, int status, std::string_view headers) {
    send(engine::format("HTTP/1.1 %d Status\r\nContent-Length: %zu\r\nConnection: close\r\n%s\r\n", status, length,
                        std::string(headers).c_str()));
}

void HttpPeer::reply(std::string_view body, int status, std::string_view headers) {
    announce(body.size(), status, headers);
    send(body);
    hangUp();
}

// Only the start of a range is used. For "bytes=3-" and 10 bytes of content, std::size("bytes") is
// 6 with the terminator, which skips the "=" too; 7 bytes are announced as "bytes 3-9/10". A start
// at or past the end gets 416.
void HttpPeer::replyWithFile(const HttpRequest& request, std::string_view content, size_t cutAfter) {
    const auto range = request.headers.find("range");
    if (range == request.headers.end()) {
        announce(content.size());
    } else if (const size_t start = std::stoul(range->second.substr(std::size("bytes"))); start < content.size()) {
        announce(content.size() - start, 206,
                 engine::format("Content-Range: bytes %zu-%zu/%zu\r\n", start, content.size() - 1, content.size()));
        content.remove_prefix(start);
    } else {
        return reply("", 416);
    }
    // The cut counts from the range's start and leaves the announced length whole, so the client
    // sees the connection close early.
    send(content.substr(0, cutAfter));
    hangUp();
}

}  // namespace rig
