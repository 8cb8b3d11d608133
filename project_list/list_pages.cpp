/*
 * Loads a list that the API spreads over linked pages and joins it into one JSON value, sparing
 * bodies that an earlier load already holds. fetch_list follows the links over one session; for
 * each address fetch_page sends the validators of the kept page, then fills a new page from the
 * answer or, on 304, from the kept one. Decoding starts only when all pages are in. The kept pages
 * are never changed, so a failed load leaves them usable for the next.
 */
#include "project_list/list_pages.h"

#include "app/constants.h"
#include "project_list/link_header.h"
#include "project_list/project_records.h"
#include "net/api_answer.h"

#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace projects {

namespace {

// No real list comes near it, all its pages together: a thousand records
// of the API are a few MB.
constexpr std::uint64_t MAX_LIST_BODY = std::uint64_t{64} << 20;

// A validator worth sending back: printable, and of a sane length.
std::string validator(const net::ResponseHead& head, std::string_view name)
{
    const auto value = head.first_value(name);
    if (!value || value->empty() || value->size() > MAX_VALIDATOR_LENGTH)
        return {};
    // The value goes back inside a request header line, where a line break or other control
    // character would spoil the request. An empty result just means that the next load has no such
    // condition to send.
    if (!std::all_of(value->begin(), value->end(), [](char c) { return (c >= 0x20 && c < 0x7f) || c == '\t'; }))
        return {};
    return std::string(*value);
}

// The next page's address, resolved against the page that named it, or
// empty; only https on the API's own host is followed.
std::string next_address(const net::ResponseHead& head, const std::string& url)
{
    const auto link = next_link(head);
    if (!link)
        return {};
    if (link->size() > MAX_LINK_LENGTH)
        throw ListError({FW_WORDS("projects", "The list's next page has an address longer than %1 characters"),
                         {std::to_string(MAX_LINK_LENGTH)}});
    // A relative link such as "?page=2" needs a base: the address the head reports, or the
    // requested one where it reports none.
    const QUrl base(QString::fromStdString(head.url.empty() ? url : head.url));
    QUrl next = base.resolved(QUrl(QString::fromStdString(*link), QUrl::StrictMode));
    // A fragment is not sent to a server, and leaving it on would let one page pass for two in
    // fetch_list's loop check.
    next.setFragment(QString());
    static const QUrl api(QString::fromUtf8(API_ROOT.data(), static_cast<qsizetype>(API_ROOT.size())));
    // Checked after resolving, so relative and absolute links meet the same test. port(443) yields
    // 443 when no port is written, so an explicit ":443" passes as well.
    if (!next.isValid() || next.scheme() != QStringLiteral("https") || next.host() != api.host() ||
        next.port(443) != 443 || !next.userInfo().isEmpty())
        throw ListError(
            {FW_WORDS("projects", "The list's next page is not on %1: %2"), {api.host().toStdString(), *link}});
    return next.toString(QUrl::FullyEncoded).toStdString();
}

// Matches by the exact address, not by position. The pointer leads into `kept`, which must stay
// alive while it is used; null means there is nothing to ask conditionally.
const KeptPage* kept_page(const std::shared_ptr<const KeptPages>& kept, const std::string& url)
{
    if (!kept)
        return nullptr;
    const auto it = std::find_if(kept->begin(), kept->end(), [&](const KeptPage& p) { return p.url == url; });
    return it == kept->end() ? nullptr : &*it;
}

// `held` is the size of the bodies from the pages before this one; it goes along with
// MAX_LIST_BODY because that bound is meant for all pages together.
KeptPage fetch_page(const std::string& url, const KeptPage* before, std::uint64_t held, net::Session& session)
{
    std::vector<std::string> conditions;
    if (before && !before->etag.empty())
        conditions.push_back("If-None-Match: " + before->etag);
    if (before && !before->last_modified.empty())
        conditions.push_back("If-Modified-Since: " + before->last_modified);

    // gzip is asked for, once: stacked codings decode to any size.
    net::ApiAnswer answer({FW_WORDS("projects", "the list answer"), FW_WORDS("projects", "The list answer"),
                           MAX_LIST_BODY, net::Accept::gzip, held},
                          [](const words::Said& why) { throw ListError(why); });
    answer.take([&](net::ResponseSink& sink) { session.get(url, sink, conditions, net::Accept::gzip); });
    const net::ResponseHead& head = answer.head();
    if (head.status >= 400)
        throw ListError(answer.refusal());

    // Filed under the address asked for, not the one the head reports, since kept_page looks it up
    // by the former.
    KeptPage page{url, validator(head, "etag"), validator(head, "last-modified"), {}, {}};
    if (head.status == 304) {
        // Conditions exist only when `before` is not null, so this check also guards the uses of
        // `before` below.
        if (conditions.empty())
            throw ListError(
                {FW_WORDS("projects", "%1, though nothing was asked conditionally"), {net::describe_status(head)}});
        // The same body as before. A 304 need not repeat every header: what
        // it leaves out is as the kept answer had it.
        if (page.etag.empty())
            page.etag = before->etag;
        if (page.last_modified.empty())
            page.last_modified = before->last_modified;
        // The kept link was checked when its page was first read; a link in the 304 itself is
        // checked now.
        page.next = head.values("link").empty() ? before->next : next_address(head, url);
        page.body = before->body;
    } else {
        page.next = next_address(head, url);
        page.body = answer.take_body();
    }
    return page;
}

}  // namespace

LoadedList fetch_list(const std::string& first_url, const std::shared_ptr<const KeptPages>& kept,
                      const net::Transport& transport)
{
    auto pages = std::make_shared<KeptPages>();
    std::string url = first_url;
    std::uint64_t held = 0;
    // Every page over the one connection, where the server keeps it open.
    net::Session session(transport);
    for (;;) {
        pages->push_back(fetch_page(url, kept_page(kept, url), held, session));
        held += pages->back().body.size();
        // Refers into the vector, so it must be copied to `url` before the next push_back can move
        // the pages.
        const std::string& next = pages->back().next;
        if (next.empty())
            break;
        // The page just fetched is among those compared, so one that names itself is caught. If A
        // leads to B and B back to A, this throws before A is requested again.
        if (std::any_of(pages->begin(), pages->end(), [&](const KeptPage& p) { return p.url == next; }))
            throw ListError({FW_WORDS("projects", "The list's pages lead round in a loop, back to %1"), {next}});
        // Reached only when another page follows, so a list of exactly MAX_PAGES pages still
        // loads.
        if (pages->size() == MAX_PAGES)
            throw ListError({FW_WORDS("projects", "The list goes on beyond %1 pages"), {std::to_string(MAX_PAGES)}});
        url = next;
    }

    LoadedList loaded;
    // A single page is passed on even if it is no array; display_projects makes that check.
    if (pages->size() == 1) {
        loaded.projects = decode(pages->front().body);
    } else {
        loaded.projects = nlohmann::json::array();
        std::size_t number = 0;
        for (const KeptPage& page : *pages) {
            ++number;
            // Each page may use only what earlier ones left: after two pages of 30 records, the
            // third gets MAX_RECORDS - 60.
            nlohmann::json value = decode(page.body, MAX_RECORDS - loaded.projects.size());
            if (!value.is_array())
                throw ListError({FW_WORDS("projects", "Page %1 of the list is not a list of repositories but %2"),
                                 {std::to_string(number), kind_of(value)}});
            for (nlohmann::json& record : value)
                loaded.projects.push_back(std::move(record));
        }
    }
    // Handed over last, so pages that failed to decode are not kept for a later load.
    loaded.pages = std::move(pages);
    return loaded;
}

}  // namespace projects
