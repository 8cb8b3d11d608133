/*
 * Keeps the shared record of what an extraction has written and under which names, and answers
 * whether a name or an object on disk belongs to another entry. Names are compared by folded_wide,
 * which gives the key of the index that build_names fills at its first use. another_entrys takes
 * candidates from that index, works out where each was written through written_path and
 * written_as_, and compares the objects found there. Renamed folders live in a tree of their own.
 * Names, renamed folders and changes each have their own mutex, and no method here holds two of
 * them at once.
 */
#include "archive/disk/written_tree.h"

#include "archive/disk/paths.h"

#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <wctype.h>

namespace extract {

namespace {

// The ranges decide the length, and each byte after the first carries six bits: é, 0xe9, takes the
// second branch and gives 0xc3 (0xe9 >> 6 is 3) and 0xa9.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

locale_t utf8_locale()
{
    // Made once, on first use, and kept until the process ends. It is null if the C library lacks
    // the locale; folded_wide then leaves letters beyond ASCII in their case.
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

// Whether two looks at a name found the same object.
bool same_object(const struct stat& a, const struct stat& b)
{
    if (a.st_dev != b.st_dev)
        return false;
    if (a.st_ino == b.st_ino)
        return true;
    // Reached with different inode numbers on one device, so every field here has to agree, the
    // times to the nanosecond.
    return a.st_mode == b.st_mode && a.st_size == b.st_size && a.st_nlink == b.st_nlink &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

std::string folded_wide(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    const locale_t locale = utf8_locale();
    for (std::size_t i = 0; i < name.size();) {
        const auto b = static_cast<unsigned char>(name[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        const int length = b < 0x80 ? 1 : (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : (b & 0xf8) == 0xf0 ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1f : length == 3 ? b & 0x0f : b & 0x07;
        // Checked before the loop reads on, so a character cut off by the end of the name is not
        // read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= name.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        // Only this one byte is copied, and decoding starts afresh at the next, so one bad byte
        // does not swallow the good characters after it.
        if (!valid) {
            out += name[i++];
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (c >= 0x300 && c <= 0x36f)
            continue;  // a combining accent
        if (c < 0x80)
            c = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
        else if (locale)
            c = static_cast<char32_t>(::towlower_l(static_cast<wint_t>(c), locale));
        append_utf8(out, c);
    }
    return out;
}

// Keeps a reference, and the index later holds views of the names and pointers to the entries: the
// vector must outlive this object and must not change meanwhile. All flags start false.
WrittenTree::WrittenTree(const std::vector<Entry>& entries)
    : entries_(entries), written_(std::make_unique<std::atomic<bool>[]>(entries.size()))
{
}

void WrittenTree::mark_written(const Entry& e, const std::string* name)
{
    // The entry's place comes from its address, so `e` must be the element of the vector itself,
    // not a copy.
    const auto index = static_cast<std::size_t>(&e - entries_.data());
    if (index >= entries_.size())
        return;
    if (name) {
        const std::lock_guard lock(names_mutex_);
        written_as_[&e] = *name;
    }
    // Set after the name is stored: whoever sees the flag finds the changed name as well.
    written_[index].store(true, std::memory_order_release);
}

// Call with names_mutex_ held; it takes no lock itself.
void WrittenTree::build_names()
{
    if (names_built_)
        return;
    // Every entry's name and the folders on its way, once.
    for (const Entry& e : entries_) {
        const std::string_view name = e.name;
        if (name.empty())
            continue;
        for (std::size_t slash = name.find('/');; slash = name.find('/', slash + 1)) {
            const std::string_view prefix = name.substr(0, slash);
            const bool own = slash == std::string_view::npos;
            // "a/b/c" adds "a" and "a/b" without an entry, then "a/b/c" with its own. A folder on
            // the way is added once, but an entry's own name each time, even if the prefix is
            // known, so that its entry can be found.
            if (archive_names_.insert(prefix).second || own)
                by_folded_[folded_wide(prefix)].push_back({prefix, own ? &e : nullptr});
            if (own)
                break;
        }
    }
    names_built_ = true;
}

bool WrittenTree::another_entrys(int root, const std::vector<std::string>& path, const struct stat& st)
{
    std::vector<Named> candidates;
    {
        const std::lock_guard lock(names_mutex_);
        build_names();
        const auto found = by_folded_.find(folded_wide(join_path(path)));
        if (found == by_folded_.end())
            return false;
        // Copied so that the lock ends here: the loop below makes file system calls and takes this
        // same mutex again, which would deadlock if it were still held.
        candidates = found->second;
    }
    const std::string own = join_path(path);
    for (const Named& other : candidates) {
        if (other.name == own)
            continue;  // the very same name: what is there is replaced as usual
        // A folder counts without being marked as written; a file or link whose flag is not set
        // yet cannot be what lies there.
        const bool folder = !other.entry || other.entry->type == AE_IFDIR;
        if (!folder) {
            const auto index = static_cast<std::size_t>(other.entry - entries_.data());
            if (!written_[index].load(std::memory_order_acquire))
                continue;
        }
        // Where that one is, as written.
        std::vector<std::string> parts;
        for_each_component(other.name, [&](std::string_view part) { parts.emplace_back(part); });
        parts = written_path(parts);
        if (other.entry) {
            const std::lock_guard lock(names_mutex_);
            // Comes after written_path, as it replaces only the last component, with the name the
            // entry itself was written under.
            if (const auto as = written_as_.find(other.entry); as != written_as_.end())
                parts.back() = as->second;
        }
        struct stat there {};
        if (::fstatat(root, join_path(parts).c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && same_object(st, there))
            return true;
    }
    return false;
}

bool WrittenTree::name_taken(const std::string& joined)
{
    const std::lock_guard lock(names_mutex_);
    build_names();
    // Folded, so that no changed name is another's twin either.
    const std::string folded = folded_wide(joined);
    return by_folded_.count(folded) != 0 || taken_.count(folded) != 0;
}

// The lock covers this call alone. Two threads that each ask name_taken first could take the same
// name unless the caller keeps them apart across both calls.
void WrittenTree::take_name(std::string joined)
{
    const std::lock_guard lock(names_mutex_);
    taken_.insert(folded_wide(joined));
}

unsigned WrittenTree::next_number(const std::string& joined)
{
    const std::lock_guard lock(names_mutex_);
    // The 2 is stored only at the first call for `joined`; later calls give 3, 4 and so on. A
    // number is used up even if the name made with it proves taken.
    unsigned& next = numbers_.try_emplace(joined, 2).first->second;
    return next++;
}

void WrittenTree::rename_folder(const std::vector<std::string>& path, std::size_t count, std::string written)
{
    const std::lock_guard lock(renamed_mutex_);
    std::size_t node = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Node 0 is the root, and a new node's number is its place in written_names_, so both must
        // grow together. Renaming {"a", "b"} with count 2 makes "a" node 1, left empty as
        // unchanged, and "b" node 2, which gets the new name.
        const auto [at, added] = nodes_.try_emplace(NodeKey{node, path[i]}, written_names_.size());
        if (added)
            written_names_.emplace_back();
        node = at->second;
    }
    written_names_[node] = std::move(written);
    renamed_any_.store(true, std::memory_order_release);
}

std::vector<std::string> WrittenTree::written_path(const std::vector<std::string>& path) const
{
    if (!any_folder_renamed())
        return path;
    std::vector<std::string> out = path;
    const std::lock_guard lock(renamed_mutex_);
    std::size_t node = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto found = nodes_.find(NodeKey{node, path[i]});
        // rename_folder adds every node on the way to a renamed folder, so nothing deeper can be
        // renamed once one is missing. The lookup goes by archive names throughout: with "b" below
        // "a" written as "b (2)", a/b/c gives a/b (2)/c.
        if (found == nodes_.end())
            break;
        node = found->second;
        if (!written_names_[node].empty())
            out[i] = written_names_[node];
    }
    return out;
}

void WrittenTree::record(NameChange change)
{
    const std::lock_guard lock(changes_mutex_);
    changes_.push_back(std::move(change));
}

std::vector<NameChange> WrittenTree::changes() const
{
    const std::lock_guard lock(changes_mutex_);
    // A copy made under the lock, so the caller can go through it while writers still record.
    return changes_;
}

}  // namespace extract
