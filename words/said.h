#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The program's own words, told by layers that know nothing of Qt: each
// text is an English source with %1..%9 for its arguments (and %n for a
// count), which the window translates and fills in after translation.
// Arguments from outside (names, servers' messages, strerror) are never
// translated.
//
// lupdate reads the two markers below as QT_TRANSLATE_NOOP(context, text)
// and QT_TRANSLATE_N_NOOP3(context, text, comment), through its
// -tr-function-alias option (set in CMakeLists.txt).

namespace words {

struct Source {
    const char* context;
    const char* text;
};

// A text with a count: `many` (with %n) is the translation's key, and
// `one` is English for a count of 1 and the key's disambiguation.
struct PluralSource {
    const char* context;
    const char* many;
    const char* one;
};

}  // namespace words

#define FW_WORDS(context, text) (::words::Source{context, text})
#define FW_N_WORDS(context, many, one) (::words::PluralSource{context, many, one})

namespace words {

// A text in pieces: the program's own words with their arguments, or text
// from outside.
class Said {
public:
    Said() = default;
    // Text from outside, shown as it is.
    Said(std::string outside);  // NOLINT(google-explicit-constructor): arguments read as outside text
    Said(const char* outside) : Said(std::string(outside)) {}  // NOLINT(google-explicit-constructor)
    Said(Source source, std::vector<Said> args = {});
    Said(PluralSource source, unsigned long long n, std::vector<Said> args = {});

    Said& operator+=(Said more);
    friend Said operator+(Said a, Said b) { return a += std::move(b); }

    // The text in English, the sources' own words.
    std::string english() const;

    struct Piece {
        const char* context = nullptr;  // null: outside text
        const char* text = nullptr;     // the source, or for a count the key with %n
        const char* one = nullptr;      // English for a count of 1
        std::optional<unsigned long long> n;  // the count, for a text with %n
        std::vector<Said> args;
        std::string outside;
    };
    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    std::vector<Piece> pieces_;
};

// `pattern` with each %1..%9 replaced by that argument, in one pass (an
// argument's own "%2" stays), and "%n" by `n` where there is one.
std::string fill(const std::string& pattern, const std::vector<std::string>& args,
                 std::optional<unsigned long long> n = std::nullopt);

// A failure whose text is told in Said's pieces; what() is its English.
class Failure : public std::runtime_error {
public:
    explicit Failure(Said said) : std::runtime_error(said.english()), said_(std::move(said)) {}
    const Said& said() const noexcept { return said_; }

private:
    Said said_;
};

// What any failure says: a Failure's pieces, or else what() as outside text.
Said said_of(const std::exception& e);

}  // namespace words
