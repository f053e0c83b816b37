#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/thread/Reference.h"

namespace vl {

/// One HTTP transfer to be made: where to, what to post and where the reply's body goes.
class NHttpRequest {
public:
    enum class HttpRequestType : int32_t {
        Head = 0,
        Get = 1,  // follows redirects and resumes a saved file
        Post = 2,
        PlainGet = 3,  // does neither
    };

    /// One option of a multipart form field, in libcurl's CURLFORM_ numbering.
    struct FormOptValue {
        enum Option : int16_t {
            kCopyName = 1,
            kPtrName = 2,
            kCopyContents = 4,
            kPtrContents = 5,
            kFileContent = 7,
            kArray = 8,
            kFile = 10,
            kBuffer = 11,  // the file name under which a buffer is uploaded
            kBufferPtr = 12,
            kBufferLength = 13,
            kContentType = 14,
            kContentHeader = 15,
            kFileName = 16,
            kEnd = 17,
            kStream = 19,
        };

        /// Copies the value of a text option; keeps the bare pointer for kArray, kBufferPtr, kContentHeader and
        /// kStream, whose data must outlive the transfer.
        FormOptValue(int16_t option, const char* value);
        FormOptValue(int16_t option, int64_t number) : number(number), option(option) {}

        bool isText() const;
        bool isPointer() const;

        int64_t number = -1;
        const char* pointer = nullptr;
        std::string text;
        int16_t option;
    };
    using FormField = std::vector<FormOptValue>;

    static constexpr uint16_t kDefaultPort = 80;

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    /// Sets the URL and the port from "scheme://host[:port][/path]".
    void parseURL(std::string_view url);
    /// Overrides a port in the URL.
    void setRequestPort(uint16_t port) { port_ = port; }
    uint16_t getRequestPort() const { return port_; }
    void setRequestType(HttpRequestType type) { type_ = type; }
    HttpRequestType getRequestType() const { return type_; }

    /// The body of a Post.
    void setRequestData(const char* data, size_t length) { body_.assign(data, length); }
    /// Null when the body is empty.
    const char* getRequestData() const { return body_.empty() ? nullptr : body_.data(); }
    size_t getRequestDataSize() const { return body_.size(); }
    /// Makes a Post a multipart form, and adds one field to it.
    void addFormData(FormField field) { form_.push_back(std::move(field)); }
    /// The two usual fields. The request keeps the upload's bytes.
    void addFormText(const std::string& name, const std::string& contents);
    void addFormUpload(const std::string& name, const std::string& fileName, std::vector<uint8_t> bytes);
    const std::vector<FormField>& getFormOptValues() const { return form_; }

    /// The caller's tag, never read by the client.
    void setUserData(intptr_t tag) { userData_ = tag; }
    intptr_t getUserData() const { return userData_; }

    /// Sends the body to a file under the writable root; with `append` a Get resumes at the file's end. If the file
    /// cannot be opened the transfer fails. Without `open` only the name is kept and the body goes to memory.
    void setResponseSavedFile(const std::string& path, bool append, bool open);
    const std::string& getFileName() const { return fileName_; }
    bool wantsFile() const { return wantsFile_; }
    FILE* getWriteFile() const { return file_.get(); }
    /// Why the file could not be opened, when it could not.
    engine::files::WriteResult getWriteFileResult() const { return fileResult_; }
    /// False when buffered bytes could not be written.
    bool closeWriteFile();
    /// The offset from which the server is asked to send.
    int64_t getRequestRange() const { return rangeStart_; }
    /// Empties the file, for a server that sends everything although a range was asked for.
    bool restartWriteFile();

    /// Whether the response keeps the start of the reply's head.
    bool isNoteHeadDatas() const { return keepHead_; }
    void setNoteHeadDatas(bool keep) { keepHead_ = keep; }
    /// Whether a status of 400 or more ends the transfer before its body.
    bool isFailLongErrorEnable() const { return failOnError_; }
    void setFailLongErrorEnable(bool enable) { failOnError_ = enable; }

private:
    HttpRequestType type_ = HttpRequestType::PlainGet;
    std::string url_;
    uint16_t port_ = kDefaultPort;
    std::string body_;
    std::vector<FormField> form_;
    std::vector<std::vector<uint8_t>> uploads_;
    intptr_t userData_ = 0;
    std::string fileName_;
    FileHandle file_;
    engine::files::WriteResult fileResult_;
    bool wantsFile_ = false;
    int64_t rangeStart_ = 0;
    bool keepHead_ = false;
    bool failOnError_ = true;
};

/// The outcome of a request, which it owns. A listener that needs it after httpComplete keeps an engine::Ref.
class NHttpResponse : public RefeCountObject {
public:
    explicit NHttpResponse(std::unique_ptr<NHttpRequest> request) : request_(std::move(request)) {}

    NHttpRequest* getHttpRequest() const { return request_.get(); }

    /// The status was 200 or 206, and exactly the announced number of bytes came and was stored.
    bool isSucceed() const { return success_; }
    bool getSuccess() const { return success_; }
    void setSuccess(bool success) { success_ = success; }
    /// The HTTP status, -1 when there was none.
    int getResponseCode() const { return responseCode_; }
    void setResponseCode(int code) { responseCode_ = code; }

    /// The body, unless it went to a file.
    std::string& getResponseData() { return body_; }
    const std::string& getResponseData() const { return body_; }
    /// The body bytes of this transfer alone.
    int64_t getRecvdSize() const { return receivedSize_; }
    void setRecvdSize(int64_t size) { receivedSize_ = size; }
    /// The size of the whole resource: the range's start and the announced length.
    int64_t getUrlAllSize() const { return totalSize_; }
    void setUrlAllSize(int64_t size) { totalSize_ = size; }

    std::string& getHeadDatas() { return head_; }
    int64_t getHeadSize() const { return headSize_; }
    void setHeadSize(int64_t size) { headSize_ = size; }

private:
    std::unique_ptr<NHttpRequest> request_;
    bool success_ = false;
    int responseCode_ = -1;
    std::string body_;
    int64_t receivedSize_ = 0;
    int64_t totalSize_ = 0;
    std::string head_;
    int64_t headSize_ = 0;
};

}  // namespace vl
