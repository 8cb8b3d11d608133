/*
 * Builds messages as lists of pieces, each either outside text or a source pattern with nested
 * arguments, so the wording stays separate from its values. Rendering to English walks the pieces
 * in order, renders arguments recursively and fills them into the pattern. Exceptions enter the
 * same form.
 */
#include "words/said.h"

namespace words {

Said::Said(std::string outside)
{
    Piece p;
    p.outside = std::move(outside);
    pieces_.push_back(std::move(p));
}

Said::Said(Source source, std::vector<Said> args)
{
    Piece p;
    p.context = source.context;
    p.text = source.text;
    p.args = std::move(args);
    pieces_.push_back(std::move(p));
}

Said::Said(PluralSource source, unsigned long long n, std::vector<Said> args)
{
    Piece p;
    p.context = source.context;
    p.text = source.many;
    p.one = source.one;
    p.n = n;
    p.args = std::move(args);
    pieces_.push_back(std::move(p));
}

Said& Said::operator+=(Said more)
{
    // `more` is the callee's own object, so `x += x` doubles the pieces without looping over the
    // vector being grown.
    for (Piece& p : more.pieces_)
        pieces_.push_back(std::move(p));
    return *this;
}

std::string Said::english() const
{
    std::string text;
    for (const Piece& p : pieces_) {
        // A null context marks outside text, which bypasses fill() so that its percent signs stay
        // literal.
        if (!p.context) {
            text += p.outside;
            continue;
        }
        std::vector<std::string> args;
        args.reserve(p.args.size());
        for (const Said& a : p.args)
            args.push_back(a.english());
        text += fill(p.n == 1u && p.one ? p.one : p.text, args, p.n);
    }
    return text;
}

std::string fill(const std::string& pattern, const std::vector<std::string>& args, std::optional<unsigned long long> n)
{
    std::string out;
    out.reserve(pattern.size());
    // One pass, never rescanning inserted text: "%1-%2" with "a%2" and "b" gives "a%2-b". A
    // placeholder without a value stays as written.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < args.size()) {
                out += args[static_cast<std::size_t>(next - '1')];
                ++i;
                continue;
            }
            if (next == 'n' && n) {
                out += std::to_string(*n);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

Said said_of(const std::exception& e)
{
    if (const auto* failure = dynamic_cast<const Failure*>(&e))
        return failure->said();
    return Said(std::string(e.what()));
}

}  // namespace words
