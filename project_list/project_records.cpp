#include "project_list/project_records.h"

#include "app/constants.h"
#include "net/memory_bound.h"

#include <QUrl>


namespace projects {

namespace {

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

CardTexts card_texts(const nlohmann::json& record)
{
    return {text_of(record, "name", "Unnamed"), text_of(record, "description", "No description provided.")};
}

QString default_branch_of(const nlohmann::json& record)
{
    const auto it = record.find("default_branch");
    if (it == record.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get_ref<const std::string&>());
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
