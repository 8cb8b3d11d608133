#include "project_list/project_records.h"

#include "app/constants.h"
#include "net/memory_bound.h"

#include <QUrl>


namespace projects {

namespace {

// Error bodies are read only this far: enough for any message, and a server
// cannot keep us reading for ever on a failure.
constexpr std::size_t MAX_ERROR_BODY = 64 * 1024;

// No real list comes near it: a thousand records of the API are a few MB.
constexpr std::size_t MAX_LIST_BODY = std::size_t{64} << 20;

class ListSink final : public net::ResponseSink {
public:
    void on_head(const net::ResponseHead& head) override
    {
        // gzip is asked for, once: stacked codings decode to any size.
        const auto codings = net::content_codings(head);
        if (codings.size() > 1 || (codings.size() == 1 && codings[0] != "gzip")) {
            std::string named;
            for (const std::string& c : codings)
                named += (named.empty() ? "" : ", ") + c;
            throw ListError("The server sent the list with a content coding (" + named +
                            "); Ferrowind asks for gzip at most");
        }
        head_ = head;
    }
    void on_data(std::span<const char> bytes) override
    {
        if (head_.status >= 400 && body_.size() >= MAX_ERROR_BODY)
            throw StopReading{};
        if (bytes.size() > MAX_LIST_BODY - body_.size())
            throw ListError("The list answer is larger than 64 MiB");
        memory_.received(body_.size() + bytes.size());
        body_.append(bytes.data(), bytes.size());
    }

    struct StopReading {};
    net::ResponseHead head_;
    std::string body_;
    net::MemoryBound memory_{"The list answer"};
};

QString text_of(const nlohmann::json& record, const char* member, const char* absent)
{
    const auto it = record.find(member);
    if (it == record.end() || it->is_null())
        return QString::fromUtf8(absent);
    if (it->is_string())
        return QString::fromStdString(it->get_ref<const std::string&>());
    // Safe to print: decode() bounded its depth.
    return QString::fromStdString(it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

nlohmann::json decode(std::string_view body)
{
    const nlohmann::json::parser_callback_t limit_depth = [](int depth, nlohmann::json::parse_event_t,
                                                             nlohmann::json&) {
        if (depth > MAX_JSON_DEPTH)
            throw ListError("The answer is nested more than " + std::to_string(MAX_JSON_DEPTH) + " levels deep");
        return true;
    };
    try {
        return nlohmann::json::parse(body.begin(), body.end(), limit_depth);
    } catch (const nlohmann::json::exception& e) {
        throw ListError(std::string("The answer is not JSON: ") + e.what());
    }
}

nlohmann::json fetch_list(const std::string& url, const net::Transport& transport)
{
    ListSink sink;
    try {
        net::get(url, transport, sink, net::Accept::gzip);
    } catch (const ListSink::StopReading&) {
    }
    if (sink.head_.status >= 400) {
        std::string text = net::describe_status(sink.head_);
        try {
            const nlohmann::json answer = decode(sink.body_);
            if (answer.is_object()) {
                const auto message = answer.find("message");
                if (message != answer.end() && message->is_string())
                    text += ": " + message->get<std::string>();
            }
        } catch (const ListError&) {
            // No message to add; the status says enough.
        }
        throw ListError(text);
    }
    return decode(sink.body_);
}

CardTexts card_texts(const nlohmann::json& record)
{
    return {text_of(record, "name", "Unnamed"), text_of(record, "description", "No description provided.")};
}

std::string kind_of(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::binary:
        return "binary data";
    default:
        return "a number";
    }
}

QString repository_address(const QString& name)
{
    QByteArray segment = QUrl::toPercentEncoding(name);
    // "." and ".." are unreserved yet would move up a level once normalised;
    // any other run of dots is an ordinary name.
    if (segment == "." || segment == "..")
        segment.replace(".", "%2E");
    return QString::fromUtf8(WEB_BASE.data(), static_cast<qsizetype>(WEB_BASE.size())) + QLatin1Char('/') +
           QString::fromUtf8(OWNER.data(), static_cast<qsizetype>(OWNER.size())) + QLatin1Char('/') +
           QString::fromLatin1(segment);
}

}  // namespace projects
