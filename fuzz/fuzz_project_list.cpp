// An answer to the repository list request, walked as the list tab walks it:
// every record's card texts, and the address its download button would fetch.
#include "project_list/project_records.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "project list: %s: '%s'\n", what, detail.toUtf8().constData());
    std::abort();
}

// Levels of nesting, counted without recursion.
int nesting(const nlohmann::json& value)
{
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 1}};
    while (!todo.empty()) {
        const auto [v, level] = todo.back();
        todo.pop_back();
        if (!v->is_structured())
            continue;
        deepest = std::max(deepest, level);
        for (const auto& child : *v)
            todo.emplace_back(&child, level + 1);
    }
    return deepest;
}

void check_address(const QString& name)
{
    static const QString owner_page = QStringLiteral("https://github.com/tolvarik/");
    const QString address = projects::repository_address(name);
    if (!address.startsWith(owner_page))
        fail("address not below the owner", address);
    const QString segment = address.mid(owner_page.size());
    for (const QChar c : segment) {
        if (c == u'/' || c == u'?' || c == u'#')
            fail("name leaves its path segment", address);
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            fail("address holds a character that needs encoding", address);
    }
    if (segment == QStringLiteral(".") || segment == QStringLiteral(".."))
        fail("name is a dot segment", address);
    // Nothing lost or added: the server sees exactly the name.
    if (QByteArray::fromPercentEncoding(segment.toLatin1()) != name.toUtf8())
        fail("segment does not decode to the name", address);
    // QUrl decodes "%2E" back to a dot, and no other spelling of "." or ".."
    // escapes that; curl, which fetches the address, sends it as written.
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host() != QStringLiteral("github.com") || !url.query().isEmpty() ||
        !url.fragment().isEmpty() || url.path(QUrl::FullyEncoded) != QStringLiteral("/tolvarik/") + segment)
        fail("QUrl reads the address otherwise", address);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json answer;
    try {
        answer = projects::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const projects::ListError&) {
        return 0;
    }
    // Printing and copying recurse, so what decode lets through must stay shallow.
    if (nesting(answer) > projects::MAX_JSON_DEPTH + 1)
        fail("decode let deep nesting through", QString::number(nesting(answer)));
    if (!answer.is_array()) {
        (void)projects::kind_of(answer);
        return 0;
    }
    for (const auto& record : answer) {
        if (!record.is_object()) {
            (void)projects::kind_of(record);
            continue;
        }
        const projects::CardTexts texts = projects::card_texts(record);
        check_address(texts.name);
    }
    return 0;
}
