#include "net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "project_config.h"

namespace net {

const char* const USER_AGENT = "Ferrowind/" FERROWIND_VERSION;

namespace {

constexpr long MAX_REDIRECTS = 20;

struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// The address as libcurl will request it. An address without a scheme is
// refused rather than guessed as http://; blanks and non-ASCII characters are
// percent-encoded, as a browser would send them.
std::unique_ptr<CURLU, UrlDeleter> parse_address(const std::string& url)
{
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed)
        throw HttpError(FW_WORDS("net", "out of memory"));
    const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE);
    if (rc == CURLUE_BAD_SCHEME)
        throw HttpError({FW_WORDS("net", "Not a web address (it needs http:// or https://): %1"), {url}});
    if (rc != CURLUE_OK)
        throw HttpError({FW_WORDS("net", "Not a usable address (%1): %2"), {curl_url_strerror(rc), url}});
    return parsed;
}

std::string url_part(CURLU* u, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text)
        return {};
    std::string out(text);
    curl_free(text);
    return out;
}

// Throws when a redirect from `from` to `location` would leave TLS. A
// location that cannot be read is left to libcurl, which refuses it.
void check_redirect(const char* from, std::string_view location)
{
    std::unique_ptr<CURLU, UrlDeleter> target(curl_url());
    if (!target || curl_url_set(target.get(), CURLUPART_URL, from, 0) != CURLUE_OK)
        return;
    if (url_part(target.get(), CURLUPART_SCHEME) != "https")
        return;  // typed as http://: the user's choice
    // Resolved against the address that answered, as libcurl 7.88's
    // Curl_follow() resolves it.
    const std::string text(location);
    if (curl_url_set(target.get(), CURLUPART_URL, text.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE) != CURLUE_OK)
        return;
    if (url_part(target.get(), CURLUPART_SCHEME) == "http")
        throw HttpError({FW_WORDS("net", "The server redirected to an address without TLS: %1"),
                         {url_part(target.get(), CURLUPART_URL)}});
}

// The statuses libcurl 7.88 follows a Location of (Curl_follow in transfer.c).
bool redirects(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// State of one transfer, shared by libcurl's callbacks.
class Transfer {
public:
    Transfer(CURL* handle, ResponseSink& sink) : handle_(handle), sink_(sink) {}

    static size_t header_cb(char* data, size_t size, size_t count, void* self)
    {
        return static_cast<Transfer*>(self)->on_header_line(std::string_view(data, size * count));
    }

    static size_t write_cb(char* data, size_t size, size_t count, void* self)
    {
        return static_cast<Transfer*>(self)->on_body(data, size * count);
    }

    // Whatever a callback threw, to be rethrown once curl_easy_perform returned.
    std::exception_ptr failure;

    // A response without a header block of its own (HTTP/0.9 is refused, so
    // this is only a safety net): deliver what we know before the first byte.
    void deliver_head_if_needed()
    {
        if (!delivered_)
            finish_block(/*at_end=*/true);
    }

    bool head_delivered() const { return delivered_; }

private:
    size_t on_header_line(std::string_view line)
    {
        const size_t consumed = line.size();
        if (delivered_)
            return consumed;  // trailers of a chunked body
        try {
            const auto text = trim(line);
            if (text.empty()) {
                finish_block(false);
            } else if (text.substr(0, 5) == "HTTP/") {
                block_ = {};
                location_.clear();
                const auto sp1 = text.find(' ');
                if (sp1 != std::string_view::npos) {
                    const auto rest = text.substr(sp1 + 1);
                    const auto sp2 = rest.find(' ');
                    if (sp2 != std::string_view::npos)
                        block_.reason = std::string(trim(rest.substr(sp2 + 1)));
                }
            } else if (const auto colon = text.find(':'); colon != std::string_view::npos) {
                auto name = trim(text.substr(0, colon));
                auto value = trim(text.substr(colon + 1));
                // libcurl follows the first Location of a block.
                if (iequals(name, "location") && !value.empty() && location_.empty())
                    location_ = std::string(value);
                block_.headers.emplace_back(std::string(name), std::string(value));
            }
            return consumed;
        } catch (...) {
            failure = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    void finish_block(bool at_end)
    {
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        if (!at_end) {
            // Interim answers, and redirects that libcurl is about to follow.
            if (status >= 100 && status < 200)
                return;
            if (status >= 300 && status < 400 && !location_.empty()) {
                char* from = nullptr;
                if (curl_easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &from) == CURLE_OK && from)
                    check_redirect(from, location_);
                return;
            }
        }
        block_.status = status;
        char* url = nullptr;
        if (curl_easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
            block_.url = url;
        delivered_ = true;
        // A redirect libcurl did not follow for want of an address: its body
        // is no answer to the request.
        if (redirects(status) && location_.empty()) {
            throw HttpError({block_.first_value("location")
                                 ? FW_WORDS("net", "The server redirected to an empty address (%1)")
                                 : FW_WORDS("net", "The server redirected without an address (%1)"),
                             {describe_status(block_)}});
        }
        sink_.on_head(block_);
    }

    size_t on_body(const char* data, size_t size)
    {
        try {
            if (!delivered_)
                deliver_head_if_needed();
            if (size > 0)
                sink_.on_data({data, size});
            return size;
        } catch (...) {
            failure = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    CURL* handle_;
    ResponseSink& sink_;
    ResponseHead block_;
    std::string location_;  // the block's first Location
    bool delivered_ = false;
};

template <typename T>
void set(CURL* h, CURLoption option, T value)
{
    if (const CURLcode rc = curl_easy_setopt(h, option, value); rc != CURLE_OK)
        throw HttpError({FW_WORDS("net", "HTTP client setup failed: %1"), {curl_easy_strerror(rc)}});
}

}  // namespace

bool iequals(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view trim(std::string_view s)
{
    const auto ws = " \t\r\n";
    const auto first = s.find_first_not_of(ws);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

std::vector<std::string_view> ResponseHead::values(std::string_view name) const
{
    std::vector<std::string_view> found;
    for (const auto& [key, value] : headers)
        if (iequals(key, name))
            found.emplace_back(value);
    return found;
}

std::optional<std::string_view> ResponseHead::first_value(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (iequals(key, name))
            return trim(value);
    return std::nullopt;
}

words::Said describe_status(const ResponseHead& head)
{
    // The reason is the server's; "HTTP" and the number are no words.
    words::Said text = "HTTP " + std::to_string(head.status);
    if (!head.reason.empty())
        text += " " + head.reason;
    if (!head.url.empty())
        text += words::Said(FW_WORDS("net", " for %1"), {head.url});
    return text;
}

struct Session::Handle {
    std::unique_ptr<CURL, CurlDeleter> curl;
};

Session::Session(Transport transport) : transport_(std::move(transport)), handle_(std::make_unique<Handle>())
{
    handle_->curl.reset(curl_easy_init());
    if (!handle_->curl)
        throw HttpError(FW_WORDS("net", "HTTP client could not be started"));
}

Session::~Session() = default;

void get(const std::string& url, const Transport& transport, ResponseSink& sink,
         const std::vector<std::string>& headers, Accept coding)
{
    Session(transport).get(url, sink, headers, coding);
}

void Session::get(const std::string& url, ResponseSink& sink, const std::vector<std::string>& headers, Accept coding)
{
    CURL* h = handle_->curl.get();
    // Every option back to its default; the open connections stay.
    curl_easy_reset(h);
    const Transport& transport = transport_;

    char errors[CURL_ERROR_SIZE] = {};
    const auto address = parse_address(url);
    Transfer transfer(h, sink);
    std::unique_ptr<curl_slist, SlistDeleter> connect_to;
    for (const auto& rule : transport.connect_to) {
        curl_slist* grown = curl_slist_append(connect_to.get(), rule.c_str());
        if (!grown)
            throw HttpError(FW_WORDS("net", "out of memory"));
        connect_to.release();
        connect_to.reset(grown);
    }

    std::unique_ptr<curl_slist, SlistDeleter> request_headers;
    for (const auto& line : headers) {
        // Would end the header early and start another of the sender's choosing.
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            throw HttpError(FW_WORDS("net", "A request header holds a line break"));
        curl_slist* grown = curl_slist_append(request_headers.get(), line.c_str());
        if (!grown)
            throw HttpError(FW_WORDS("net", "out of memory"));
        request_headers.release();
        request_headers.reset(grown);
    }

    set(h, CURLOPT_ERRORBUFFER, errors);
    set(h, CURLOPT_CURLU, address.get());
    set(h, CURLOPT_HTTPGET, 1L);
    set(h, CURLOPT_NOSIGNAL, 1L);
    set(h, CURLOPT_FOLLOWLOCATION, 1L);
    set(h, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // libcurl would follow a redirect to ftp:// or others; only the web is ours.
    set(h, CURLOPT_PROTOCOLS_STR, "http,https");
    set(h, CURLOPT_REDIR_PROTOCOLS_STR, url_part(address.get(), CURLUPART_SCHEME) == "https" ? "https" : "http,https");
    set(h, CURLOPT_SSL_VERIFYPEER, 1L);
    set(h, CURLOPT_SSL_VERIFYHOST, 2L);
    set(h, CURLOPT_USERAGENT, USER_AGENT);
    // libcurl 7.88 undoes a coding only when a list is set here, and then
    // every coding the answer stacks: the sinks refuse what was not asked for.
    if (coding == Accept::gzip)
        set(h, CURLOPT_ACCEPT_ENCODING, "gzip");
    set(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // No time-out, but notice a peer that vanished without closing.
    set(h, CURLOPT_TCP_KEEPALIVE, 1L);
    set(h, CURLOPT_HEADERFUNCTION, &Transfer::header_cb);
    set(h, CURLOPT_HEADERDATA, &transfer);
    set(h, CURLOPT_WRITEFUNCTION, &Transfer::write_cb);
    set(h, CURLOPT_WRITEDATA, &transfer);
    if (!transport.ca_file.empty())
        set(h, CURLOPT_CAINFO, transport.ca_file.c_str());
    if (connect_to)
        set(h, CURLOPT_CONNECT_TO, connect_to.get());
    if (request_headers)
        set(h, CURLOPT_HTTPHEADER, request_headers.get());

    const CURLcode rc = curl_easy_perform(h);
    if (transfer.failure)
        std::rethrow_exception(transfer.failure);
    // libcurl passes on header lines of up to CURL_MAX_HTTP_HEADER bytes (its
    // CURLOPT_HEADERFUNCTION page) and stops at a longer one: from 8.6 on
    // with too large; 7.88 with out of memory and no text (Curl_dyn_addn in
    // http.c), as when memory did run out, so both are named.
    const std::string longest = std::to_string(CURL_MAX_HTTP_HEADER / 1024);
#if LIBCURL_VERSION_NUM >= 0x080600
    if (rc == CURLE_TOO_LARGE && !transfer.head_delivered())
        throw HttpError({FW_WORDS("net", "The server's answer has a header line longer than %1 KB"), {longest}});
#endif
    if (rc == CURLE_OUT_OF_MEMORY && !transfer.head_delivered())
        throw HttpError(
            {FW_WORDS("net", "The server's answer could not be read: out of memory, or a header line longer than %1 KB"),
             {longest}});
    if (rc != CURLE_OK)
        throw HttpError(errors[0] ? std::string(trim(errors)) : std::string(curl_easy_strerror(rc)), rc);
    // An answer with neither headers nor body still has a status to test.
    transfer.deliver_head_if_needed();
}

}  // namespace net
