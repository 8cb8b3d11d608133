#include "archive/format/entry_names.h"

#include "archive/entry.h"
#include "archive/format/zip_records.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace extract {

namespace {

bool is_drive_prefix(std::string_view s)
{
    return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// Code points of the bytes 0x80 to 0xff in code page 437; below, it is ASCII.
constexpr std::array<char16_t, 128> CP437_HIGH = {
    0x00c7, 0x00fc, 0x00e9, 0x00e2, 0x00e4, 0x00e0, 0x00e5, 0x00e7, 0x00ea, 0x00eb, 0x00e8, 0x00ef, 0x00ee,
    0x00ec, 0x00c4, 0x00c5, 0x00c9, 0x00e6, 0x00c6, 0x00f4, 0x00f6, 0x00f2, 0x00fb, 0x00f9, 0x00ff, 0x00d6,
    0x00dc, 0x00a2, 0x00a3, 0x00a5, 0x20a7, 0x0192, 0x00e1, 0x00ed, 0x00f3, 0x00fa, 0x00f1, 0x00d1, 0x00aa,
    0x00ba, 0x00bf, 0x2310, 0x00ac, 0x00bd, 0x00bc, 0x00a1, 0x00ab, 0x00bb, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255d, 0x255c, 0x255b, 0x2510, 0x2514,
    0x2534, 0x252c, 0x251c, 0x2500, 0x253c, 0x255e, 0x255f, 0x255a, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256c, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256b, 0x256a, 0x2518, 0x250c,
    0x2588, 0x2584, 0x258c, 0x2590, 0x2580, 0x03b1, 0x00df, 0x0393, 0x03c0, 0x03a3, 0x03c3, 0x00b5, 0x03c4,
    0x03a6, 0x0398, 0x03a9, 0x03b4, 0x221e, 0x03c6, 0x03b5, 0x2229, 0x2261, 0x00b1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00f7, 0x2248, 0x00b0, 0x2219, 0x00b7, 0x221a, 0x207f, 0x00b2, 0x25a0, 0x00a0,
};

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// libarchive reads a name as a C string.
std::string_view up_to_nul(std::string_view s)
{
    return s.substr(0, std::min(s.size(), s.find('\0')));
}

// One UTF-8 sequence at the start of `s` as libarchive 3.6.2 decodes it
// (_utf8_to_unicode): its length, or 0 where it is not valid; `code` set.
std::size_t one_sequence(std::string_view s, char32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned lead = byte(0);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xc2 ? 0
                               : lead < 0xe0 ? 2
                               : lead < 0xf0 ? 3
                               : lead < 0xf5 ? 4
                                             : 0;
    if (length == 0 || s.size() < length)
        return 0;
    code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10ffff)))
        return 0;
    return length;
}

}  // namespace

std::string from_cp437(std::string_view bytes)
{
    // Most names are ASCII, which code page 437 leaves as it is.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        append_utf8(out, b < 0x80 ? char32_t{b} : char32_t{CP437_HIGH[b - 0x80]});
    }
    return out;
}

bool reads_as_utf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        char32_t code = 0;
        std::size_t length = one_sequence(bytes, code);
        if (length == 0)
            return false;
        if (length == 3 && code >= 0xd800 && code <= 0xdfff) {
            // A high surrogate and a low one make one character (CESU-8).
            char32_t low = 0;
            if (code > 0xdbff || bytes.size() < 6 || one_sequence(bytes.substr(3), low) != 3 || low < 0xdc00 ||
                low > 0xdfff)
                return false;
            length = 6;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::optional<std::string> entry_name(std::uint16_t flags, std::uint16_t version_needed, std::string_view name,
                                      std::string_view extra)
{
    name = up_to_nul(name);
    std::string decoded;
    if ((flags & zip::FLAG_UTF8) != 0) {
        if (!reads_as_utf8(name))
            return std::nullopt;
        decoded = std::string(name);
    } else {
        decoded = from_cp437(name);
    }

    // The Unicode path field stands in for the name when its CRC is that of
    // the name as decoded so far. One that does not read as UTF-8 loses the
    // entry its name in libarchive 3.6.2 (archive_mstring_copy_mbs_len_l
    // clears it when the conversion fails), so the name is refused.
    // A field cut short ends the walk; the name found so far stands.
    bool refused = false;
    zip::for_each_extra_field(extra, [&](std::uint16_t id, std::string_view data) {
        if (id != zip::EXTRA_UNICODE_PATH || data.size() < 5)
            return true;
        // 0: version; 1: CRC-32 of the name field; 5: the name in UTF-8
        const std::uint32_t crc = zip::Fields(data).u32(1);
        const std::string_view unicode = up_to_nul(data.substr(5));
        const auto name_crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(decoded.data()), static_cast<uInt>(decoded.size())));
        if (name_crc == crc) {
            refused = !reads_as_utf8(unicode);
            decoded = std::string(unicode);
        }
        return !refused;
    });
    if (refused)
        return std::nullopt;

    // An archive made on MS-DOS or Windows may use backslashes for slashes.
    // libarchive asks the local header's "version needed" for the system.
    if ((version_needed >> 8) == 0 && decoded.find('/') == std::string::npos)
        std::replace(decoded.begin(), decoded.end(), '\\', '/');
    return decoded;
}

std::string clean_entry_name(std::string_view stored_name)
{
    // "C:/x" and "C:x" both mean x; only the very start of a name can be a drive.
    if (is_drive_prefix(stored_name))
        stored_name.remove_prefix(2);
    std::string joined;
    joined.reserve(stored_name.size());
    for_each_component(stored_name, [&](std::string_view part) {
        if (part.empty() || part == "." || part == "..")
            return;
        if (!joined.empty())
            joined += '/';
        joined += part;
    });
    return joined;
}

}  // namespace extract
