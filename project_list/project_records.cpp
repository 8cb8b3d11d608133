#include "project_list/project_records.h"

#include "app/constants.h"
#include "app/outside_text.h"
#include "net/memory_bound.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <ostream>
#include <streambuf>

namespace projects {

namespace {

// Keeps the first `room` bytes written to it, then stops the writer: a card
// needs no more, and the whole of a large value would hold the UI thread.
class PrefixBuffer final : public std::streambuf {
public:
    struct Full {};

    PrefixBuffer(std::string& out, std::size_t room) : out_(out), room_(room) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        xsputn(&one, 1);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize length) override
    {
        out_.append(s, std::min(static_cast<std::size_t>(length), room_ - out_.size()));
        if (out_.size() == room_)
            throw Full{};
        return length;
    }

private:
    std::string& out_;
    std::size_t room_;
};

QString text_of(const nlohmann::json& record, const char* member, const char* absent, qsizetype limit)
{
    const auto it = record.find(member);
    if (it == record.end() || it->is_null())
        return QCoreApplication::translate("projects", absent);
    if (it->is_string())
        return shown_text(it->get_ref<const std::string&>(), limit);
    // Safe to print: decode() bounded its depth and let only UTF-8 through,
    // which printing needs. nlohmann's operator<< writes what dump() gives,
    // as it walks the value; a stream told to throw passes the buffer's Full
    // on from write() and put(). One byte more than shown_text() reads tells
    // it the text goes on.
    std::string text;
    PrefixBuffer buffer(text, static_cast<std::size_t>(limit) * 4 + 1);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    try {
        out << *it;
    } catch (const PrefixBuffer::Full&) {
    }
    return shown_text(text, limit);
}

// Reads a body once without building anything, and stops at the first thing
// that would be refused: nesting too deep, or too many elements at the top.
// nlohmann 3.11.2's callback parser would do the same, but rescans the
// parent container after every value it ends, which is quadratic in the
// number of records.
class Screen final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Screen(std::size_t max_records) : max_records_(max_records) {}

    words::Said refusal;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override
    {
        refusal = words::Said(FW_WORDS("projects", "The answer is not JSON: %1"), {std::string(e.what())});
        return false;
    }

private:
    bool value()
    {
        if (depth_ == 1 && top_is_list_ && ++records_ > max_records_) {
            refusal = words::Said(FW_WORDS("projects", "The list holds more than %1 repositories"),
                                  {std::to_string(MAX_RECORDS)});
            return false;
        }
        return true;
    }
    bool open(bool list)
    {
        if (!value())
            return false;
        if (depth_ == 0)
            top_is_list_ = list;
        if (++depth_ > MAX_JSON_DEPTH) {
            refusal = words::Said(FW_WORDS("projects", "The answer is nested more than %1 levels deep"),
                                  {std::to_string(MAX_JSON_DEPTH)});
            return false;
        }
        return true;
    }
    bool close()
    {
        --depth_;
        return true;
    }

    std::size_t max_records_;
    int depth_ = 0;
    bool top_is_list_ = false;
    std::size_t records_ = 0;
};

}  // namespace

nlohmann::json decode(std::string_view body, std::size_t max_records)
{
    Screen screen(max_records);
    if (!nlohmann::json::sax_parse(body.begin(), body.end(), &screen))
        throw ListError(screen.refusal.pieces().empty() ? words::Said(FW_WORDS("projects", "The answer is not JSON"))
                                                       : screen.refusal);
    try {
        return nlohmann::json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::exception& e) {
        // nlohmann's own words are outside text.
        throw ListError({FW_WORDS("projects", "The answer is not JSON: %1"), {std::string(e.what())}});
    }
}

QString shown_text(std::string_view text, qsizetype limit)
{
    // No UTF-16 unit takes more than three bytes of UTF-8: a prefix of four
    // bytes a unit holds more than the first `limit` whole when there are,
    // so a character cut at the prefix's end is never shown.
    const std::size_t prefix = std::min(text.size(), static_cast<std::size_t>(limit) * 4 + 4);
    return shown_outside(QString::fromUtf8(text.data(), static_cast<qsizetype>(prefix)), limit);
}

CardTexts card_texts(const nlohmann::json& record)
{
    return {text_of(record, "name", QT_TRANSLATE_NOOP("projects", "Unnamed"), MAX_NAME_SHOWN),
            text_of(record, "description", QT_TRANSLATE_NOOP("projects", "No description provided."),
                    MAX_DESCRIPTION_SHOWN)};
}

QString name_of(const nlohmann::json& record)
{
    const auto it = record.find("name");
    if (it != record.end() && it->is_string())
        return QString::fromStdString(it->get_ref<const std::string&>());
    // The repository of that name, in whatever language the card names it.
    if (it == record.end() || it->is_null())
        return QStringLiteral("Unnamed");
    return card_texts(record).name;
}

QString default_branch_of(const nlohmann::json& record)
{
    const auto it = record.find("default_branch");
    if (it == record.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get_ref<const std::string&>());
}

words::Said kind_of(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::object: return FW_WORDS("projects", "an object");
    case nlohmann::json::value_t::array: return FW_WORDS("projects", "a list");
    case nlohmann::json::value_t::string: return FW_WORDS("projects", "a string");
    case nlohmann::json::value_t::boolean: return FW_WORDS("projects", "a boolean");
    case nlohmann::json::value_t::null: return FW_WORDS("projects", "null");
    case nlohmann::json::value_t::binary: return FW_WORDS("projects", "binary data");
    default: return FW_WORDS("projects", "a number");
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
