/*
 * Prepares what a transfer needs: the URL split from its port, the form fields with the memory
 * they point to, and the output file with the offset to resume from. The order matters for the
 * file: setResponseSavedFile opens it and sets the range, restartWriteFile may empty it, and
 * closeWriteFile ends its use.
 */
#include "velorasoft/core/net/NHttpRequest.h"

#include <unistd.h>

#include <algorithm>

#include "velorasoft/core/text/StringNumber.h"

namespace vl {

NHttpRequest::FormOptValue::FormOptValue(int16_t option, const char* value) : option(option) {
    if (isPointer()) {
        pointer = value;
    } else if (isText() && value) {
        text = value;
    }
}

bool NHttpRequest::FormOptValue::isText() const {
    constexpr Option kTextOptions[] = {kCopyName, kPtrName, kCopyContents, kPtrContents, kFileContent,
                                       kFile,     kBuffer,  kContentType,  kFileName};
    return std::ranges::count(kTextOptions, option) > 0;
}

bool NHttpRequest::FormOptValue::isPointer() const {
    return option == kArray || option == kBufferPtr || option == kContentHeader || option == kStream;
}

void NHttpRequest::parseURL(std::string_view url) {
    constexpr size_t kNone = std::string_view::npos;
    constexpr std::string_view kAfterScheme = "://";
    const size_t scheme = url.find(kAfterScheme);
    const size_t host = scheme == kNone ? url.size() : scheme + kAfterScheme.size();
    const size_t path = std::min(url.find_first_of("/?#", host), url.size());
    const size_t colon = url.find(':', host);

    std::string withoutPort(url);
    int port = kDefaultPort;
    if (colon < path && stringToInt(url.substr(colon + 1, path - colon - 1), port)) {
        withoutPort.erase(colon, path - colon);
    }
    url_ = std::move(withoutPort);
    port_ = static_cast<uint16_t>(port);
}

void NHttpRequest::addFormText(const std::string& name, const std::string& contents) {
    addFormData({{FormOptValue::kCopyName, name.c_str()}, {FormOptValue::kCopyContents, contents.c_str()}});
}

void NHttpRequest::addFormUpload(const std::string& name, const std::string& fileName, std::vector<uint8_t> bytes) {
    // The form keeps a bare pointer to these bytes. It stays valid when uploads_ grows, since
    // moving the inner vectors does not move their heap memory.
    const std::vector<uint8_t>& kept = uploads_.emplace_back(std::move(bytes));
    addFormData({{FormOptValue::kCopyName, name.c_str()},
                 {FormOptValue::kBuffer, fileName.c_str()},
                 {FormOptValue::kBufferPtr, kept.empty() ? "" : reinterpret_cast<const char*>(kept.data())},
                 {FormOptValue::kBufferLength, static_cast<int64_t>(kept.size())}});
}

void NHttpRequest::setResponseSavedFile(const std::string& path, bool append, bool open) {
    fileName_ = path;
    wantsFile_ = open;
    rangeStart_ = 0;
    file_.reset();
    fileResult_ = {};
    if (open) {
        // A part that is not the file's own (a link, or a file with another name elsewhere) is started afresh.
        file_ = FileControl::openToChange(path, append ? "ab" : "wb", &fileResult_, false);
    }
    // The end position is the size already stored: a part of 1000 bytes makes the range start at
    // 1000. If the seek fails the range stays 0.
    if (file_ && append && fseeko(file_.get(), 0, SEEK_END) == 0) {
        rangeStart_ = ftello(file_.get());
    }
}

bool NHttpRequest::closeWriteFile() {
    // The handle is released first, so that it cannot close the file a second time. Without a
    // file, or on a second call, the result is true.
    return !file_ || std::fclose(file_.release()) == 0;
}

// Call it before body bytes are written, since truncating does not drop what is still in the
// stream's buffer.
bool NHttpRequest::restartWriteFile() {
    rangeStart_ = 0;
    return file_ && ftruncate(fileno(file_.get()), 0) == 0;
}

}  // namespace vl
