// lexer.cpp - the tokenizer of the Jet SELECT dialect.
#include <cstdio>

#include "db/engine/cdb_exception.h"
#include "db/engine/sql/ast.h"

namespace cdb::sql {
namespace {

bool IsIdentStart(unsigned char c) {
    // Every byte of 0x80 or above starts a name, so Windows-1252 letters such as accented ones can
    // be used in bare names. Digits may follow but never start one.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsIdentChar(unsigned char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

std::string CharName(unsigned char c) {
    char buf[32];
    // Printable ASCII is shown quoted and anything else as a hex byte, so control characters never
    // reach the message text.
    if (c >= 0x20 && c < 0x7F) {
        std::snprintf(buf, sizeof buf, "'%c'", c);
    } else {
        std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    }
    return buf;
}

[[noreturn]] void Fail(std::string_view sql, size_t pos, const std::string& what) {
    // pos is 0-based and is shown 1-based: a fault at the first character reads "position 1".
    throw CdbException("Syntax error in Jet SQL at position " + std::to_string(pos + 1) + ": " +
                       what + ". SQL: " + Excerpt(sql));
}

}  // namespace

std::string Excerpt(std::string_view sql) {
    // At most 300 bytes are shown, with "..." marking a cut. Bytes below 0x20 become spaces, so
    // line breaks in the SQL do not split the message.
    constexpr size_t kMax = 300;
    std::string s;
    for (size_t i = 0; i < sql.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(sql[i]);
        s.push_back(c < 0x20 ? ' ' : static_cast<char>(c));
    }
    if (sql.size() > kMax) s += "...";
    return s;
}

std::string Describe(const Token& t) {
    std::string s = "position " + std::to_string(t.pos + 1);
    // String literals are cut to 40 bytes and other token texts to 60. The End token sits at
    // sql.size(), so it reads as one past the last character.
    switch (t.kind) {
        case Tok::End:
            return s + " (end of the SQL text)";
        case Tok::String:
            return s + " (near the text literal \"" + t.text.substr(0, 40) + "\")";
        case Tok::Bracket:
            return s + " (near '[" + t.text.substr(0, 60) + "]')";
        default:
            return s + " (near '" + t.text.substr(0, 60) + "')";
    }
}

namespace {

// The scanners below read one token starting at `i` (its first character
// already known) and leave `i` after it.

// [name]: any characters but ']', at least one.
Token ScanBracket(std::string_view sql, size_t& i) {
    const size_t start = i;
    size_t j = i + 1;
    while (j < sql.size() && sql[j] != ']') ++j;
    // An unclosed bracket is reported at the '[' itself, not at the end of the text.
    if (j >= sql.size()) Fail(sql, start, "a name opened with '[' is never closed with ']'");
    if (j == i + 1) Fail(sql, start, "empty name '[]'");
    i = j + 1;
    // The token text leaves out both brackets: "[Order Date]" gives "Order Date".
    return Token{Tok::Bracket, start, std::string(sql.substr(start + 1, j - start - 1))};
}

// 'text' or "text", the quote doubled inside.
Token ScanString(std::string_view sql, size_t& i) {
    const size_t start = i;
    const size_t n = sql.size();
    const unsigned char quote = static_cast<unsigned char>(sql[i]);
    std::string value;
    size_t j = i + 1;
    bool closed = false;
    while (j < n) {
        if (static_cast<unsigned char>(sql[j]) == quote) {
            // A doubled quote stands for one quote, so 'it''s' gives it's. The other kind of quote
            // is plain text inside: "it's" also gives it's.
            if (j + 1 < n && static_cast<unsigned char>(sql[j + 1]) == quote) {
                value.push_back(static_cast<char>(quote));
                j += 2;
                continue;
            }
            closed = true;
            break;
        }
        value.push_back(sql[j]);
        ++j;
    }
    if (!closed) {
        Fail(sql, start,
             std::string("a text literal opened with ") + CharName(quote) + " is never closed");
    }
    // i moves past the closing quote, which is left out of the value.
    i = j + 1;
    return Token{Tok::String, start, std::move(value)};
}

// The end of a run of digits from `j`.
size_t SkipDigits(std::string_view sql, size_t j) {
    while (j < sql.size() && IsDigit(static_cast<unsigned char>(sql[j]))) ++j;
    return j;
}

// digits [. digits] [e [+|-] digits]: Integer, or Decimal with a point or an
// exponent.  A name character right after it is refused.
Token ScanNumber(std::string_view sql, size_t& i) {
    const size_t start = i;
    const size_t n = sql.size();
    size_t j = SkipDigits(sql, i);
    bool decimal = false;
    // A point counts only when a digit follows it. "1.5" is one Decimal, but "1." gives Integer
    // "1" and then a Dot token.
    if (j < n && sql[j] == '.' && j + 1 < n && IsDigit(static_cast<unsigned char>(sql[j + 1]))) {
        decimal = true;
        j = SkipDigits(sql, j + 1);
    }
    if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
        size_t k = j + 1;
        if (k < n && (sql[k] == '+' || sql[k] == '-')) ++k;
        // The exponent counts only with digits after it. "2e-3" is one Decimal, while in "2e" the
        // 'e' is left for the name check below.
        if (k < n && IsDigit(static_cast<unsigned char>(sql[k]))) {
            decimal = true;
            j = SkipDigits(sql, k);
        }
    }
    // A name character right after the number makes the whole run an error, e.g. "12abc" or "2e".
    // A name cannot start with a digit, so this is refused rather than split into two tokens.
    if (j < n && IsIdentChar(static_cast<unsigned char>(sql[j]))) {
        size_t k = j;
        while (k < n && IsIdentChar(static_cast<unsigned char>(sql[k]))) ++k;
        Fail(sql, start,
             "'" + std::string(sql.substr(start, k - start)) +
                 "' is not a number (a name cannot start with a digit)");
    }
    i = j;
    return Token{decimal ? Tok::Decimal : Tok::Integer, start,
                 std::string(sql.substr(start, j - start))};
}

// A bare name or keyword.
Token ScanName(std::string_view sql, size_t& i) {
    const size_t start = i;
    size_t j = i;
    while (j < sql.size() && IsIdentChar(static_cast<unsigned char>(sql[j]))) ++j;
    i = j;
    return Token{Tok::Ident, start, std::string(sql.substr(start, j - start))};
}

// Punctuation and operators, one or two characters.
Token ScanOperator(std::string_view sql, size_t& i) {
    const size_t start = i;
    const unsigned char c = static_cast<unsigned char>(sql[i]);
    // At the end of the text, next is '\0', so a final '<' or '>' is a one-character token.
    const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
    Tok k;
    size_t len = 1;
    switch (c) {
        case ',':
            k = Tok::Comma;
            break;
        case '.':
            k = Tok::Dot;
            break;
        case '(':
            k = Tok::LParen;
            break;
        case ')':
            k = Tok::RParen;
            break;
        case '*':
            k = Tok::Star;
            break;
        case '+':
            k = Tok::Plus;
            break;
        case '-':
            k = Tok::Minus;
            break;
        case '/':
            k = Tok::Slash;
            break;
        case '&':
            k = Tok::Amp;
            break;
        case '=':
            k = Tok::Eq;
            break;
        case ';':
            k = Tok::Semicolon;
            break;
        case '<':
            // "<=" gives Le, "<>" gives Ne and a lone '<' gives Lt. The two-character forms take
            // len 2 so both characters are used.
            k = next == '=' ? Tok::Le : next == '>' ? Tok::Ne : Tok::Lt;
            len = k == Tok::Lt ? 1 : 2;
            break;
        case '>':
            k = next == '=' ? Tok::Ge : Tok::Gt;
            len = k == Tok::Gt ? 1 : 2;
            break;
        default:
            // Fail never returns, so k is always set when the switch is left.
            Fail(sql, start, "unexpected character " + CharName(c));
    }
    i += len;
    return Token{k, start, std::string(sql.substr(start, len))};
}

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

std::vector<Token> Tokenize(std::string_view sql) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < sql.size()) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        // Whitespace only separates tokens and never becomes one.
        if (IsSpace(c)) {
            ++i;
        } else if (c == '[') {
            out.push_back(ScanBracket(sql, i));
        } else if (c == '\'' || c == '"') {
            out.push_back(ScanString(sql, i));
        } else if (IsDigit(c)) {
            // Digits are tested before name characters, so a token that starts with a digit is
            // always read as a number. A leading point, as in ".5", gives a Dot and then an
            // Integer.
            out.push_back(ScanNumber(sql, i));
        } else if (IsIdentStart(c)) {
            out.push_back(ScanName(sql, i));
        } else {
            out.push_back(ScanOperator(sql, i));
        }
    }
    // The End token always closes the list; the parser depends on this so it never reads past the
    // last token.
    out.push_back(Token{Tok::End, sql.size(), ""});
    return out;
}

}  // namespace cdb::sql
