/*
 * Carries out one HTTP request with libcurl and writes the outcome into its response. run drives
 * it: perform sets the options and blocks in curl_easy_perform, which calls back into
 * WriteHeadData, WriteData and progressSchedule as the reply comes in. Those callbacks fill the
 * response or the file, and each can stop the transfer by returning false. Once perform is back,
 * run closes the file and decides on success.
 */
#include "velorasoft/core/net/HttpTransfer.h"

#define CURL_DISABLE_DEPRECATION  // requests describe their fields in the numbering of the form interface
#include <curl/curl.h>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/net/NHttpClient.h"

namespace vl {
namespace {

using Type = NHttpRequest::HttpRequestType;
using FormOptValue = NHttpRequest::FormOptValue;

constexpr int kOk = 200;
constexpr int kPartialContent = 206;
/// A reply kept in memory may be this long. Cutting it at a few kilobytes would hand readers a truncated document as a
/// success (a long server list, say); a longer one fails the transfer instead of filling the memory.
constexpr size_t kMaxMemoryBody = 32 * 1024 * 1024;
constexpr size_t kKeptHeadSize = 1024;
/// By then the status line has come.
constexpr int64_t kStatusLineSize = 20;
constexpr size_t kMaxFieldOptions = 15;

bool carriesContent(int code) {
    return code == kOk || code == kPartialContent;
}

// curl_easy_setopt takes its value as a variadic argument and cannot convert it, so numeric
// options must arrive as a long; hence the 1L and long{...} at the calls.
template <typename T>
bool setOption(CURL* handle, CURLoption option, T value) {
    return curl_easy_setopt(handle, option, value) == CURLE_OK;
}

/// The field as libcurl's option array, which points into it.
std::vector<curl_forms> optionsOf(const NHttpRequest::FormField& field) {
    std::vector<curl_forms> options;
    for (const FormOptValue& value : field) {
        const auto option = static_cast<CURLformoption>(value.option);
        if (value.option == FormOptValue::kArray) {  // arrays do not nest
            // The inner array is walked up to its own CURLFORM_END, which is not copied, as it
            // would end the outer list early.
            for (auto* inner = reinterpret_cast<const curl_forms*>(value.pointer);
                 inner && inner->option != CURLFORM_END; ++inner) {
                options.push_back(*inner);
            }
        } else if (value.isText() || value.isPointer()) {
            options.push_back({option, value.isText() ? value.text.c_str() : value.pointer});
        } else if (value.option == FormOptValue::kBufferLength) {
            // curl_forms has room for a pointer only, so the length travels as the pointer's value
            // and libcurl turns it back into a number.
            options.push_back({option, reinterpret_cast<const char*>(static_cast<intptr_t>(value.number))});
        }
    }
    options.push_back({CURLFORM_END, nullptr});
    return options;
}

// The member to call is a template argument, so each instance is a plain function that libcurl can
// hold, and the object comes in through the user pointer.
template <bool (HttpTransfer::*Take)(const char*, size_t)>
size_t writeCallback(char* data, size_t size, size_t count, void* transfer) {
    // Any other answer than the byte count aborts the transfer.
    return (static_cast<HttpTransfer*>(transfer)->*Take)(data, size * count) ? size * count : size * count + 1;
}

}  // namespace

HttpTransfer::HttpTransfer(NHttpClient& client, NHttpResponse& response)
    : client_(client), response_(response), request_(*response.getHttpRequest()), handle_(curl_easy_init()) {
    static_assert(sizeof(errorText_) >= CURL_ERROR_SIZE);
}

HttpTransfer::~HttpTransfer() {
    // The handle goes first, because its options may still refer to the form.
    curl_easy_cleanup(handle_);
    curl_formfree(form_);
}

void HttpTransfer::run() {
    // The file is closed whether or not the transfer worked, and before success is decided, since
    // buffered bytes may fail to reach the disk only then.
    const bool performed = perform();
    // A file that could not be written or closed whole (a full disk) fails the transfer too.
    const bool closed = request_.closeWriteFile();
    curl_off_t announced = 0;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // libcurl reports -1 for a length the server did not give, which would otherwise lower the
    // total.
    announced = std::max<curl_off_t>(announced, 0);
    // For a resumed download the announced length covers only the rest: a start at 100 with 400
    // announced makes 500 in all.
    response_.setUrlAllSize(request_.getRequestRange() + announced);
    response_.setSuccess(performed && closed && response_.getRecvdSize() == announced);
}

bool HttpTransfer::perform() {
    // A download whose file cannot be opened fails before it starts: into memory it would be lost, or cut, while the
    // caller took it for stored.
    if (request_.wantsFile() && !request_.getWriteFile()) {
        engine::logWarning("Http request: cannot write %s", request_.getFileName().c_str());
        return false;
    }
    if (!handle_ || !setCommonOptions() || !setTypeOptions()) {
        return false;
    }
    engine::log("Http request: %s", request_.getUrl().c_str());
    const CURLcode result = curl_easy_perform(handle_);
    // The code is read after a failure too, so that the caller can see what the server answered,
    // if it did.
    readResponseCode();
    if (result != CURLE_OK) {
        // The caller tells the player what a failed transfer means to them, if anything; why it failed is a
        // developer's to read in the log, and stays off the player's terminal.
        engine::log("Http request failed: %s: %s", failureOf(result).c_str(), request_.getUrl().c_str());
    }
    // The restart is asked for here again because an empty reply never reaches WriteData, and the
    // file would keep its old part.
    return result == CURLE_OK && carriesContent(response_.getResponseCode()) && restartIfRangeIgnored();
}

bool HttpTransfer::abortsByClient() {
    if (!client_.checkAbort()) {
        return false;
    }
    // The reason is noted because libcurl reports only that a callback stopped it; failureOf reads
    // it back for the log.
    aborted_ = Abort::kByClient;
    return true;
}

std::string HttpTransfer::failureOf(int result) const {
    switch (aborted_) {
        case Abort::kByClient:
            return "the client stopped it";
        case Abort::kNoFlow:
            return engine::format("nothing came for %d s", client_.noFlowTimeout_.load());
        case Abort::kNone:
            break;
    }
    // The error buffer holds the detailed text, but it can stay empty, and then the general text
    // for the code has to do.
    return errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(static_cast<CURLcode>(result));
}

bool HttpTransfer::setCommonOptions() {
    const curl_xferinfo_callback progress = [](void* transfer, curl_off_t total, curl_off_t now, curl_off_t,
                                               curl_off_t) {
        return static_cast<HttpTransfer*>(transfer)->progressSchedule(total, now) ? 0 : 1;
    };
    // NOSIGNAL keeps libcurl from using signals for its timeouts, which would disturb a program
    // with threads. A total timeout of 0 means no limit, so negative values are raised to it.
    // NOPROGRESS must be 0, or progressSchedule is never called and a stalled transfer goes
    // unnoticed.
    return setOption(handle_, CURLOPT_ERRORBUFFER, errorText_) && setOption(handle_, CURLOPT_NOSIGNAL, 1L) &&
           setOption(handle_, CURLOPT_FAILONERROR, long{request_.isFailLongErrorEnable()}) &&
           setOption(handle_, CURLOPT_TIMEOUT, long{std::max(client_.getRecvTimeout(), 0)}) &&
           setOption(handle_, CURLOPT_CONNECTTIMEOUT, long{client_.getConnectTimeout()}) &&
           setOption(handle_, CURLOPT_URL, request_.getUrl().c_str()) &&
           setOption(handle_, CURLOPT_PORT, long{request_.getRequestPort()}) &&
           setOption(handle_, CURLOPT_HEADERFUNCTION, &writeCallback<&HttpTransfer::WriteHeadData>) &&
           setOption(handle_, CURLOPT_HEADERDATA, this) &&
           setOption(handle_, CURLOPT_WRITEFUNCTION, &writeCallback<&HttpTransfer::WriteData>) &&
           setOption(handle_, CURLOPT_WRITEDATA, this) && setOption(handle_, CURLOPT_NOPROGRESS, 0L) &&
           setOption(handle_, CURLOPT_XFERINFOFUNCTION, progress) && setOption(handle_, CURLOPT_XFERINFODATA, this);
}

bool HttpTransfer::setTypeOptions() {
    const Type type = request_.getRequestType();
    if (type == Type::Post) {
        // Without a body libcurl would read one from the standard input.
        const char* body = request_.getRequestDataSize() > 0 ? request_.getRequestData() : "";
        // libcurl does not copy the body, so the request must keep it unchanged until the transfer
        // ends. The form comes last, so that a request with form fields is sent as a form and not
        // as the plain body.
        return setOption(handle_, CURLOPT_POST, 1L) && setOption(handle_, CURLOPT_POSTFIELDS, body) &&
               setOption(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(request_.getRequestDataSize())) && setForm();
    }
    if (type != Type::Head && type != Type::Get) {
        return true;
    }
    // An open range such as "100-" asks for everything from byte 100 on. libcurl copies the
    // string, so a local one will do.
    const std::string range = std::to_string(request_.getRequestRange()) + "-";
    return setOption(handle_, CURLOPT_NOBODY, long{type == Type::Head}) &&
           setOption(handle_, CURLOPT_FOLLOWLOCATION, 1L) &&
           (request_.getRequestRange() == 0 || setOption(handle_, CURLOPT_RANGE, range.c_str()));
}

bool HttpTransfer::setForm() {
    curl_httppost* last = nullptr;
    for (const NHttpRequest::FormField& field : request_.getFormOptValues()) {
        // The limit counts the options before arrays are unfolded. A field above it is left out
        // and the request goes on, while a field that libcurl refuses ends the setup.
        if (field.size() <= kMaxFieldOptions &&
            curl_formadd(&form_, &last, CURLFORM_ARRAY, optionsOf(field).data(), CURLFORM_END) != CURL_FORMADD_OK) {
            engine::log("Http request: a form field is malformed");
            return false;
        }
    }
    return !form_ || setOption(handle_, CURLOPT_HTTPPOST, form_);
}

void HttpTransfer::readResponseCode() {
    long code = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &code);
    // libcurl gives 0 while no status has come; it is kept as -1, the value WriteHeadData tests to
    // see whether it must ask again.
    response_.setResponseCode(code != 0 ? static_cast<int>(code) : -1);
}

bool HttpTransfer::restartIfRangeIgnored() {
    // A 200 in answer to a range means that the server sends the whole document, so the part
    // already in the file has to go before the new bytes are written.
    const bool ignored =
        request_.getRequestType() == Type::Get && request_.getRequestRange() != 0 && response_.getResponseCode() == kOk;
    return !ignored || request_.restartWriteFile();
}

bool HttpTransfer::WriteData(const char* data, size_t size) {
    if (abortsByClient()) {
        return false;
    }
    response_.setRecvdSize(response_.getRecvdSize() + static_cast<int64_t>(size));
    // The code is read afresh for each chunk because WriteHeadData stops asking once it has one:
    // after a redirect that may still be the 302, and the body would go to memory instead of the
    // file.
    readResponseCode();
    if (FILE* file = request_.getWriteFile(); file && carriesContent(response_.getResponseCode())) {
        // Flushing each chunk lets a full disk stop the transfer here rather than at the close.
        // With an ignored range the restart is requested for every chunk, not just for the first.
        return restartIfRangeIgnored() && std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0;
    }
    // Error pages come here as well, even when a file is open, so they never mix with its content.
    return response_.getResponseData().append(data, size).size() <= kMaxMemoryBody;
}

bool HttpTransfer::WriteHeadData(const char* data, size_t size) {
    if (abortsByClient()) {
        return false;
    }
    response_.setHeadSize(response_.getHeadSize() + static_cast<int64_t>(size));
    if (response_.getHeadSize() >= kStatusLineSize && response_.getResponseCode() == -1) {
        readResponseCode();
    }
    // The size is tested before the append, so the last line is kept whole: 1000 bytes and a line
    // of 200 make 1200.
    if (request_.isNoteHeadDatas() && response_.getHeadDatas().size() < kKeptHeadSize) {
        response_.getHeadDatas().append(data, size);
    }
    return true;
}

bool HttpTransfer::progressSchedule(int64_t total, int64_t now) {
    if (abortsByClient()) {
        return false;
    }
    const auto time = std::chrono::steady_clock::now();
    // The count is stored and compared in one step. New bytes clear the stall clock, the first
    // call without any starts it, and later ones measure against it. With a timeout of 30 s, a
    // clock started at second 5 ends the transfer at the first call from second 35 on.
    if (std::exchange(lastReceived_, now) != now) {
        stallStart_.reset();
    } else if (!stallStart_) {
        stallStart_ = time;
    } else if (time - *stallStart_ >= std::chrono::seconds(client_.noFlowTimeout_)) {
        aborted_ = Abort::kNoFlow;
        return false;
    }
    curl_off_t speed = 0;
    double seconds = 0;
    curl_easy_getinfo(handle_, CURLINFO_SPEED_DOWNLOAD_T, &speed);
    curl_easy_getinfo(handle_, CURLINFO_TOTAL_TIME, &seconds);
    // The figures go to the client before reportProgress, so that whatever it calls can already
    // read the current ones.
    client_.downloadSpeed_ = static_cast<double>(speed);
    client_.totalTime_ = seconds;
    client_.reportProgress(request_.getUrl(), static_cast<double>(total), static_cast<double>(now));
    return true;
}

}  // namespace vl
