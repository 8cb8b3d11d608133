// checked_address on anything the entry can hold, read once as UTF-8 and once
// as raw UTF-16 (lone surrogates included), against Unicode's own list of
// White_Space characters rather than Qt's.
#include "url_tab/address_check.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// PropList.txt, White_Space=yes.
bool is_white_space(char16_t c)
{
    // One UTF-16 unit is enough to decide: no white space character lies beyond U+FFFF, and
    // surrogates match none of these.
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

bool starts_with_prompt_words(const std::u16string& s)
{
    static constexpr char words[] = "enter github";
    // Less the terminating NUL: 12 characters to compare.
    constexpr std::size_t n = sizeof words - 1;
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char16_t c = s[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(words[i]))
            return false;
    }
    return true;
}

// The abort is what makes the fuzzer count the input as a failure and keep it.
[[noreturn]] void fail(const char* what, const QString& typed)
{
    std::fprintf(stderr, "checked_address: %s for '%s'\n", what, typed.toUtf8().constData());
    std::abort();
}

void check(const QString& typed)
{
    // Built from pointer and length, so a NUL inside the text does not cut it short.
    const std::u16string text(typed.utf16(), typed.utf16() + typed.size());
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_white_space(text[begin]))
        ++begin;
    // The bound at begin matters for text that is all white space: both ends meet and core is
    // empty.
    while (end > begin && is_white_space(text[end - 1]))
        --end;
    const std::u16string core = text.substr(begin, end - begin);

    const auto result = checked_address(typed);
    // The prompt is looked for after trimming, so blanks before it do not turn it into an address.
    const bool refused = core.empty() || starts_with_prompt_words(core);
    if (refused && result)
        fail("accepted empty text or the prompt", typed);
    if (!refused && !result)
        fail("refused an address", typed);
    // Compared as UTF-16 units, so a lone surrogate has to come back unchanged.
    if (result && result->toStdU16String() != core)
        fail("did not trim exactly the white space at both ends", typed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // An odd last byte is dropped: 5 bytes make 2 units. Unlike the UTF-8 reading, which replaces
    // invalid bytes, this one can produce lone surrogates.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    check(QString::fromStdU16String(units));
    return 0;
}
