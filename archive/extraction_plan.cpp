#include "archive/extraction_plan.h"

#include "archive/strategies/usable_cpus.h"

#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace extract {

namespace {

// Below this many files, threads cost more than they bring.
constexpr std::size_t PARALLEL_FROM = 64;
// How much of a long name a message shows.
constexpr std::size_t SHOWN = 60;

std::string shortened(const std::string& name)
{
    if (name.size() <= SHOWN)
        return "'" + name + "'";
    std::size_t cut = SHOWN;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80)
        --cut;  // not inside a UTF-8 sequence
    return "'" + name.substr(0, cut) + "\u2026'";
}

// The first place where two names differ, or the shorter one's length.
std::size_t common_prefix(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        if (std::memcmp(a.data() + i, b.data() + i, 8) != 0)
            break;
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Byte order, except that '/' comes before every other byte: every name below
// a folder then follows the folder's own name, and each other.
bool path_before(std::string_view a, std::string_view b)
{
    const std::size_t i = common_prefix(a, b);
    if (i == a.size() || i == b.size())
        return a.size() < b.size();
    const auto rank = [](char c) { return c == '/' ? 0u : static_cast<unsigned char>(c) + 1u; };
    return rank(a[i]) < rank(b[i]);
}

std::string in_megabytes(std::uint64_t bytes)
{
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// The folder itself, or the nearest one above it that exists.
std::string existing_folder(std::string path)
{
    struct stat st {};
    while (!path.empty() && ::stat(path.c_str(), &st) != 0) {
        const auto slash = path.find_last_of('/');
        path = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        if (path == "." || path == "/")
            break;
    }
    return path.empty() ? "." : path;
}

bool lies_in_file_order(const std::vector<Entry>& entries)
{
    return std::is_sorted(entries.begin(), entries.end(),
                          [](const Entry& x, const Entry& y) { return x.offset < y.offset; });
}

}  // namespace

void check_link_target(const Entry& e)
{
    if (e.type == AE_IFLNK && e.link.size() > MAX_PATH)
        throw ExtractError({FW_WORDS("archive", "Link target too long: %1 points at %2 bytes, more than %3"),
                            {shortened(e.name), std::to_string(e.link.size()), std::to_string(MAX_PATH)}});
}

void check_name_limits(const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        check_link_target(e);
        if (e.name.size() > MAX_PATH)
            throw ExtractError({FW_WORDS("archive", "Entry name too long: %1 is %2 bytes long, more than %3"),
                                {shortened(e.name), std::to_string(e.name.size()), std::to_string(MAX_PATH)}});
        std::size_t folders = 0;
        for_each_component(e.name, [&](std::string_view part) {
            if (part.size() > MAX_COMPONENT)
                throw ExtractError(
                    {FW_WORDS("archive", "Entry name too long: %1 has a part of %2 bytes, more than %3"),
                     {shortened(e.name), std::to_string(part.size()), std::to_string(MAX_COMPONENT)}});
            ++folders;
        });
        if (folders > MAX_DEPTH + 1)
            throw ExtractError({FW_WORDS("archive", "Entry name too long: %1 lies %2 folders deep, more than %3"),
                                {shortened(e.name), std::to_string(folders - 1), std::to_string(MAX_DEPTH)}});
    }
}

NameSurvey survey_names(const std::vector<Entry>& entries)
{
    std::vector<const Entry*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& e : entries) {
        if (!e.name.empty())  // the destination itself
            sorted.push_back(&e);
    }
    const auto before = [](const Entry* x, const Entry* y) { return path_before(x->name, y->name); };
    // Archives mostly list their entries in this order already.
    if (!std::is_sorted(sorted.begin(), sorted.end(), before))
        std::sort(sorted.begin(), sorted.end(), before);

    // A folder above a name is new unless it is above, or is, the name before:
    // in this order, whatever shares a folder with an earlier name shares it
    // with the one right before.
    NameSurvey survey;
    std::string_view previous;
    const Entry* previous_entry = nullptr;
    for (const Entry* e : sorted) {
        const std::string_view name = e->name;
        if (previous_entry && name == previous) {
            survey.order_is_free = false;
            continue;
        }
        const std::size_t shared = common_prefix(name, previous);
        const bool below_previous = previous_entry && shared == previous.size() && name[shared] == '/';
        if (below_previous && previous_entry->type != AE_IFDIR)
            survey.order_is_free = false;
        survey.folders += static_cast<std::uint64_t>(
                              std::count(name.begin() + static_cast<std::ptrdiff_t>(shared), name.end(), '/')) -
                          (below_previous ? 1 : 0);
        if (e->type == AE_IFDIR)
            ++survey.folders;
        previous = name;
        previous_entry = e;
    }
    return survey;
}

void check_space(const std::vector<Entry>& entries, const NameSurvey& survey, const std::string& destination)
{
    struct statvfs fs {};
    if (::statvfs(existing_folder(destination).c_str(), &fs) != 0)
        return;  // nothing to compare with; a full disk still fails the entry being written
    const std::uint64_t block = fs.f_frsize ? fs.f_frsize : 4096;
    const auto blocks_of = [&](std::uint64_t bytes) { return bytes / block + (bytes % block != 0); };
    constexpr std::uint64_t CAP = UINT64_MAX / 4;
    std::uint64_t blocks = std::min(survey.folders, CAP);
    std::uint64_t files = 0;
    for (const Entry& e : entries) {
        if (e.name.empty() || e.type == AE_IFDIR)
            continue;  // counted with the folders
        // Each file takes whole blocks; a link its target's; anything else, never made, one.
        const std::uint64_t bytes = e.type == AE_IFREG ? e.size : e.type == AE_IFLNK ? e.link.size() : block;
        blocks = std::min(blocks + std::min(blocks_of(bytes), CAP), CAP);
        files += e.type == AE_IFREG || e.type == AE_IFLNK;
    }
    const std::uint64_t free_blocks = fs.f_bavail;
    if (blocks > free_blocks)
        throw ExtractError({FW_WORDS("archive", "Not enough space in '%1': the archive needs %2, %3 are free"),
                            {destination, in_megabytes(blocks > CAP / block ? CAP : blocks * block),
                             in_megabytes(free_blocks * block)}});
    // File systems with no fixed number of files report none free and none in all.
    const std::uint64_t slots = files + survey.folders;
    if (fs.f_files != 0 && slots > fs.f_favail)
        throw ExtractError(
            {FW_WORDS("archive", "Not enough space in '%1': the archive holds %2 files and %3 folders, room is left for %4"),
             {destination, std::to_string(files), std::to_string(survey.folders), std::to_string(fs.f_favail)}});
}

Plan make_plan(const std::vector<Entry>& entries, const NameSurvey& survey, bool located, bool walkable,
               const ExtractOptions& options)
{
    Plan plan;
    plan.in_file_order = lies_in_file_order(entries);
    const auto files = static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.type == AE_IFREG || e.type == AE_IFLNK;
    }));
    const std::size_t threads = options.threads ? options.threads : std::min(usable_cpus(), files / PARALLEL_FROM + 1);
    if (!survey.order_is_free)
        return plan;  // one by one: the later of two entries must win
    // A chosen strategy runs with a pool of its own even on one core.
    const std::size_t pool = options.strategy == Strategy::automatic ? threads : std::max<std::size_t>(threads, 2);
    switch (options.strategy) {
    case Strategy::automatic:
        if (threads < 2)
            return plan;
        plan.strategy = located ? Strategy::side_by_side : Strategy::readers_and_writers;
        break;
    case Strategy::one_by_one: return plan;
    case Strategy::side_by_side:
        if (!located && !walkable)
            return plan;
        plan.strategy = located ? Strategy::side_by_side : Strategy::readers_and_writers;
        break;
    case Strategy::readers_and_writers:
        if (!located && !walkable)
            return plan;
        plan.strategy = walkable ? Strategy::readers_and_writers : Strategy::side_by_side;
        break;
    }
    plan.threads = pool;
    return plan;
}

}  // namespace extract
