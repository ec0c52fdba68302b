// typing.cpp - Jet types and SQLite text of literals, columns, functions and
// operators.
#include "db/engine/sql/typing.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "db/engine/text_cp1252.h"

namespace cdb::internal::translator {

using sql::Expr;
using sql::ExprKind;
using sql::Op;

// Appended right after an operand's SQL, hence the leading space, so text comparisons, min/max and
// sort terms use the collation text::kCollation.
const std::string kCollate = std::string(" COLLATE ") + text::kCollation;

// Unknown counts as text here, so a value whose type is Unknown is collated as well.
bool Textish(JetType t) {
    return IsTextType(t) || t == JetType::Unknown;
}

// Every Func other than IIf counts as an aggregate, matching Analyze, which sends each such Func
// to Aggregate. The search goes through all arguments, so Count(*) nested in arithmetic is found
// too.
bool ContainsAggregate(const Expr& e) {
    if (e.kind == ExprKind::CountStar) return true;
    if (e.kind == ExprKind::Func && e.text != "IIf") return true;
    for (const auto& a : e.args) {
        if (ContainsAggregate(*a)) return true;
    }
    return false;
}

namespace {

// Dates count as numbers, so a comparison between a date and a number converts both sides to their
// widened type.
bool NumberLike(JetType t) {
    return IsNumericType(t) || t == JetType::DateTime;
}

// The cp1252 literal is converted to UTF-8 and each single quote doubled, e.g. O'Neil becomes
// 'O''Neil'.
std::string EmitString(std::string_view cp1252) {
    std::string utf8 = text::Cp1252ToUtf8(cp1252);
    std::string s = "'";
    for (char c : utf8) {
        if (c == '\'') s.push_back('\'');
        s.push_back(c);
    }
    s.push_back('\'');
    return s;
}

// to_chars writes the shortest form, so 3.0 comes out as "3". Appending ".0" keeps SQLite reading
// it as REAL. Text with a '.', an exponent, or an 'n' (as in inf or nan) is left as written.
std::string EmitDouble(double d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

// Callers write Concat and the unary operators themselves; any other operator yields "?".
const char* OpText(Op op) {
    switch (op) {
        case Op::Add:
            return "+";
        case Op::Sub:
            return "-";
        case Op::Mul:
            return "*";
        case Op::Div:
            return "/";
        case Op::Eq:
            return "=";
        case Op::Ne:
            return "<>";
        case Op::Lt:
            return "<";
        case Op::Gt:
            return ">";
        case Op::Le:
            return "<=";
        case Op::Ge:
            return ">=";
        case Op::And:
            return "AND";
        case Op::Or:
            return "OR";
        default:
            return "?";
    }
}

// The scale of an exact number in the engine's form: 4 for currency (its
// ten-thousandths), a decimal's own, 0 for integers.
unsigned ExactScale(JetType t) {
    // Examples: Currency gives 4, a decimal of scale 2 gives 2, Long gives 0. Double also gives 0,
    // since it is not a decimal.
    if (t == JetType::Currency) return 4;
    return IsDecimalType(t) ? DecimalScale(t) : 0;
}

// 10^n as a SQL literal: an integer while it fits 64 bits.
std::string PowerOfTen(unsigned n) {
    // 10^18 still fits a signed 64-bit integer and 10^19 does not. So n = 3 gives "1000", while n
    // = 19 gives "1e19", which SQLite reads as REAL.
    return n <= 18 ? "1" + std::string(n, '0') : "1e" + std::to_string(n);
}

// An integer other than a Yes/No value: AND, OR and NOT on it are bitwise.
bool BitwiseOperand(JetType t) {
    // Bit is excluded so Yes/No operands keep logical AND, OR and NOT.
    return IsIntegerType(t) && t != JetType::Bit;
}

// Only And and Or reach here; any op other than And writes |. Example: 6 AND 3 on two Longs
// becomes (6 & 3), which is 2, typed by widening. Any other pair gives a Bit from logical AND/OR.
Typed Logical(Op op, const Typed& a, const Typed& b) {
    Typed r;
    if (BitwiseOperand(a.type) && BitwiseOperand(b.type)) {
        r.sql = "(" + a.sql + (op == Op::And ? " & " : " | ") + b.sql + ")";
        r.type = Widen(a.type, b.type);
    } else {
        r.sql = "(" + a.sql + " " + OpText(op) + " " + b.sql + ")";
        r.type = JetType::Bit;
    }
    return r;
}

// Text against text or Unknown, with no number involved, is compared with the collation on the
// left operand. Two number-likes are converted to their widened type first. For instance, if that
// is Double, a Currency stored as 15000 becomes (15000 / 10000.0) before it meets 1.5. Text
// against a number is compared as written.
Typed Comparison(Op op, const Typed& a, const Typed& b) {
    Typed r;
    r.type = JetType::Bit;
    if ((Textish(a.type) || Textish(b.type)) && !NumberLike(a.type) && !NumberLike(b.type)) {
        r.sql = "(" + a.sql + kCollate + " " + OpText(op) + " " + b.sql + ")";
    } else if (NumberLike(a.type) && NumberLike(b.type)) {
        JetType common = Widen(a.type, b.type);
        r.sql = "(" + Conv(a, common) + " " + OpText(op) + " " + Conv(b, common) + ")";
    } else {
        r.sql = "(" + a.sql + " " + OpText(op) + " " + b.sql + ")";
    }
    return r;
}

// a & b: text, Null only when both are.
Typed Concatenation(const Typed& a, const Typed& b) {
    // Each side's SQL appears twice in the result. A Null side becomes '', and a non-text side is
    // converted by Conv. So Currency 15000 & Null gives the text of 1.5.
    Typed r;
    r.type = JetType::Text;
    r.sql = "(CASE WHEN " + a.sql + " IS NULL AND " + b.sql + " IS NULL THEN NULL ELSE coalesce(" +
            Conv(a, JetType::Text) + ", '') || coalesce(" + Conv(b, JetType::Text) + ", '') END)";
    return r;
}

// + - * / where a date takes part: computed on the OLE dates.
Typed DateArithmetic(Op op, JetType ta, JetType tb, const Typed& a, const Typed& b) {
    // Division never reaches here, because Arithmetic handles it first. A date minus a date is a
    // Double count of days. A date plus or minus a number stays DateTime, and a product is a
    // Double. Both sides are converted to Double so currency and decimals are scaled back.
    Typed r;
    if (op == Op::Sub && ta == JetType::DateTime && tb == JetType::DateTime) {
        r.type = JetType::Double;
    } else if (op == Op::Add || op == Op::Sub) {
        r.type = JetType::DateTime;
    } else {
        r.type = JetType::Double;
    }
    r.sql =
        "(" + Conv(a, JetType::Double) + " " + OpText(op) + " " + Conv(b, JetType::Double) + ")";
    return r;
}

// The product of two exact numbers one of which is a decimal: the scales
// add up, while they fit a decimal.
Typed DecimalProduct(JetType ta, JetType tb, const Typed& a, const Typed& b) {
    // The stored integers already carry both scales. A decimal of scale 2 times a Currency is
    // a*10^2 * b*10^4, which is ab*10^6, so the raw product is typed scale 6 without conversion.
    // Past kMaxDecimalScale, each side is scaled back to Double instead.
    Typed r;
    const unsigned scale = ExactScale(ta) + ExactScale(tb);
    if (scale <= kMaxDecimalScale) {
        r.type = DecimalType(scale);
        r.sql = "(" + a.sql + " * " + b.sql + ")";
    } else {
        r.type = JetType::Double;
        r.sql = "(" + Conv(a, JetType::Double) + " * " + Conv(b, JetType::Double) + ")";
    }
    return r;
}

// Currency arithmetic in ten-thousandths: a product of two currencies is
// scaled back and rounded as currency.
Typed CurrencyArithmetic(Op op, JetType ta, JetType tb, const Typed& a, const Typed& b) {
    // Two currencies multiplied carry 10^8, hence the division by 100000000.0. The 1.0 makes the
    // product real. Currency times an integer stays in ten-thousandths: 1.5 (15000) * 3 gives
    // 45000, i.e. 4.5. Add and Sub convert an integer side: 15000 + (2 * 10000).
    Typed r;
    r.type = JetType::Currency;
    if (op == Op::Mul) {
        if (ta == JetType::Currency && tb == JetType::Currency) {
            r.sql = "cdb_cy((" + a.sql + " * 1.0 * " + b.sql + ") / 100000000.0)";
        } else {
            r.sql = "(" + a.sql + " * " + b.sql + ")";
        }
    } else {
        r.sql = "(" + Conv(a, r.type) + " " + OpText(op) + " " + Conv(b, r.type) + ")";
    }
    return r;
}

// + - * /: text added to text is joined, text in arithmetic is a Double.
Typed Arithmetic(Op op, const Typed& a, const Typed& b) {
    // Text + text uses ||, which in SQLite is Null when either side is. This differs from &, which
    // treats a Null side as ''.
    if (op == Op::Add && IsTextType(a.type) && IsTextType(b.type)) {
        Typed r;
        r.type = JetType::Text;
        r.sql = "(" + a.sql + " || " + b.sql + ")";
        return r;
    }
    // Text is typed as a Double for arithmetic; Conv leaves its SQL unchanged.
    auto numeric = [](JetType t) { return IsTextType(t) ? JetType::Double : t; };
    const JetType ta = numeric(a.type);
    const JetType tb = numeric(b.type);
    // The CAST forces real division, so 7 / 2 gives 3.5 rather than SQLite's integer 3.
    if (op == Op::Div) {
        Typed r;
        r.type = JetType::Double;
        r.sql =
            "(CAST(" + Conv(a, JetType::Double) + " AS REAL) / " + Conv(b, JetType::Double) + ")";
        return r;
    }
    if (ta == JetType::DateTime || tb == JetType::DateTime) return DateArithmetic(op, ta, tb, a, b);
    JetType t = Widen(ta, tb);
    // Yes/No values in arithmetic are typed Short.
    if (t == JetType::Bit) t = JetType::Short;
    if (IsDecimalType(t) && op == Op::Mul) return DecimalProduct(ta, tb, a, b);
    if (t == JetType::Currency) return CurrencyArithmetic(op, ta, tb, a, b);
    Typed r;
    r.type = t;
    r.sql = "(" + Conv(a, t) + " " + OpText(op) + " " + Conv(b, t) + ")";
    return r;
}

}  // namespace

// Only what changes the meaning is converted: integers and currency meeting
// a decimal, or a decimal one of larger scale, are scaled up to its units;
// integers meeting currency are scaled to ten-thousandths; currency and
// decimals meeting floating point are scaled back; numbers meeting text
// become text.
std::string Conv(const Typed& x, JetType to) {
    // Same type, Null, Unknown or Binary on either side is returned unchanged.
    const JetType from = x.type;
    if (from == to || from == JetType::Null || from == JetType::Unknown || to == JetType::Null ||
        to == JetType::Unknown || to == JetType::Binary || from == JetType::Binary) {
        return x.sql;
    }
    if (IsTextType(to)) {
        if (IsTextType(from)) return x.sql;
        if (from == JetType::Currency) return "CAST((" + x.sql + ") / 10000.0 AS TEXT)";
        if (IsDecimalType(from)) {
            return "cdb_dec_text(" + x.sql + ", " + std::to_string(DecimalScale(from)) + ")";
        }
        return "CAST(" + x.sql + " AS TEXT)";
    }
    if (IsDecimalType(to)) {
        const bool exact = IsIntegerType(from) || from == JetType::Currency || IsDecimalType(from);
        const unsigned scale = DecimalScale(to);
        // A non-exact source such as Double, or one already at or above the target scale, is left
        // alone. A Long into scale 2 becomes (x * 100), and a Currency into scale 6 becomes (x *
        // 100).
        if (!exact || ExactScale(from) >= scale) return x.sql;
        return "(" + x.sql + " * " + PowerOfTen(scale - ExactScale(from)) + ")";
    }
    if (to == JetType::Currency) {
        // Only integers are scaled up; decimals and floating point pass through unchanged.
        if (IsIntegerType(from)) return "(" + x.sql + " * 10000)";
        return x.sql;
    }
    if (to == JetType::Single || to == JetType::Double || to == JetType::DateTime) {
        if (from == JetType::Currency) return "(" + x.sql + " / 10000.0)";
        if (IsDecimalType(from)) {
            return "(" + x.sql + " / " + "1e" + std::to_string(DecimalScale(from)) + ")";
        }
        return x.sql;
    }
    return x.sql;
}

// A bare non-text literal is cast to NUMERIC because SQLite reads a bare integer in ORDER BY or
// GROUP BY as a result column number. Text and Unknown terms get the collation.
std::string SortTerm(const Typed& t) {
    std::string s = t.literal && t.type != JetType::Text && t.type != JetType::Null
                        ? "CAST(" + t.sql + " AS NUMERIC)"
                        : t.sql;
    if (Textish(t.type)) s += kCollate;
    return s;
}

// ------------------------------------------------------------ ExprTyper

Typed ExprTyper::Analyze(const Expr& e, const Ctx& cx) {
    // String and Null literals are flagged literal so SortTerm can treat them.
    Typed r;
    switch (e.kind) {
        case ExprKind::IntLit:
            return IntegerLiteral(e);
        case ExprKind::NumLit:
            return NumberLiteral(e);
        case ExprKind::StrLit:
            r.literal = true;
            r.sql = EmitString(e.text);
            r.type = JetType::Text;
            return r;
        case ExprKind::Null:
            r.literal = true;
            r.sql = "NULL";
            r.type = JetType::Null;
            return r;
        case ExprKind::Column:
            return ColumnValue(e, cx);
        case ExprKind::CountStar:
            CheckAggregate(e, cx);
            r.sql = "count(*)";
            r.type = JetType::Long;
            r.hasAgg = true;
            return r;
        case ExprKind::Func:
            if (e.text == "IIf") return IIf(e, cx);
            return Aggregate(e, cx);
        case ExprKind::Unary:
            return Unary(e, cx);
        case ExprKind::IsNull: {
            Typed a = Analyze(*e.args[0], cx);
            r.sql = "(" + a.sql + (e.negated ? " IS NOT NULL)" : " IS NULL)");
            r.type = JetType::Bit;
            return Compose(r, {&a}, cx);
        }
        case ExprKind::Binary:
            return Binary(e, cx);
    }
    // Reached only for expression kinds the switch does not list.
    texts_.Fail(e.pos, "unsupported expression");
}

// A Long while it fits 32 bits, else a Double.
Typed ExprTyper::IntegerLiteral(const Expr& e) const {
    // 2147483647 stays a Long. 2147483648, or a number past 64 bits, is reparsed as a Double and
    // written as, e.g., 2147483648.0. A non-finite Double fails.
    Typed r;
    int64_t v = 0;
    auto res = std::from_chars(e.text.data(), e.text.data() + e.text.size(), v);
    r.literal = true;
    if (res.ec == std::errc() && v >= INT32_MIN && v <= INT32_MAX) {
        r.sql = std::to_string(v);
        r.type = JetType::Long;
    } else {
        double d = 0;
        std::from_chars(e.text.data(), e.text.data() + e.text.size(), d);
        if (!std::isfinite(d)) texts_.Fail(e.pos, "the number " + e.text + " is too large");
        r.sql = EmitDouble(d);
        r.type = JetType::Double;
    }
    return r;
}

Typed ExprTyper::NumberLiteral(const Expr& e) const {
    // A number with a fraction or exponent is always a Double; text that fails to parse, or parses
    // to a non-finite value, fails.
    Typed r;
    double d = 0;
    auto res = std::from_chars(e.text.data(), e.text.data() + e.text.size(), d);
    if (res.ec != std::errc() || !std::isfinite(d)) {
        texts_.Fail(e.pos, "the number " + e.text + " is out of range");
    }
    r.literal = true;
    r.sql = EmitDouble(d);
    r.type = JetType::Double;
    return r;
}

// While ORDER BY outputs are set, a failed lookup returns s < 0 instead of throwing, and the term
// may match a select-list alias. An alias hit takes that expression's SQL and type with no group
// check. trackUse marks the source used, for DISTINCTROW. In a grouped context outside an
// aggregate, a column whose SQL is not a GROUP BY expression is recorded for CheckGrouped.
Typed ExprTyper::ColumnValue(const Expr& e, const Ctx& cx) {
    Typed r;
    auto [s, c] = FindColumn(e, sc_, sc_.outputs != nullptr, texts_);
    if (s < 0) {
        // ORDER BY may name an alias of the select list.
        for (const auto& oc : *sc_.outputs) {
            if (oc.alias && text::EqualsNoCase(oc.plain, e.text)) {
                r.sql = oc.sql;
                r.type = oc.type;
                return r;
            }
        }
        FindColumn(e, sc_, false, texts_);  // throws the message
    }
    const SourceColumn& col = sc_.sources[s].columns[c];
    if (sc_.trackUse) sc_.used[s] = true;
    r.sql = col.sql;
    r.type = col.type;
    if (cx.grouped && !cx.inAgg && !sc_.groupSql.count(r.sql)) r.ungrouped = &e;
    return r;
}

// Group bookkeeping for an expression built of others.
Typed ExprTyper::Compose(Typed r, std::initializer_list<const Typed*> parts, const Ctx& cx) const {
    // The first ungrouped part is kept. It is cleared when the whole expression's SQL equals a
    // GROUP BY expression, so with GROUP BY a+b, selecting a+b passes although a alone would not.
    for (const Typed* p : parts) {
        r.hasAgg = r.hasAgg || p->hasAgg;
        if (!r.ungrouped) r.ungrouped = p->ungrouped;
    }
    if (cx.grouped && !cx.inAgg && sc_.groupSql.count(r.sql)) r.ungrouped = nullptr;
    return r;
}

// Count(*) is reported by the name Count.
void ExprTyper::CheckAggregate(const Expr& e, const Ctx& cx) const {
    const std::string name = e.kind == ExprKind::CountStar ? "Count" : e.text;
    if (cx.inAgg) texts_.Fail(e.pos, "an aggregate function (" + name + ") inside another one");
    if (!cx.allowAgg) {
        texts_.Fail(e.pos, "the aggregate function " + name + " is not allowed in " + cx.clause);
    }
}

// The argument is analyzed with inAgg set, so its columns are not reported ungrouped and a nested
// aggregate fails. Count is a Long and Sum keeps the argument's type. Max gives max(), and every
// other name gives min(), collated for text.
Typed ExprTyper::Aggregate(const Expr& e, const Ctx& cx) {
    CheckAggregate(e, cx);
    Ctx inner = cx;
    inner.inAgg = true;
    Typed a = Analyze(*e.args[0], inner);
    Typed r;
    r.hasAgg = true;
    if (e.text == "Count") {
        r.sql = "count(" + a.sql + ")";
        r.type = JetType::Long;
    } else if (e.text == "Sum") {
        r.sql = "sum(" + a.sql + ")";
        r.type = a.type;
    } else {
        r.sql = (e.text == "Max" ? "max(" : "min(") + a.sql +
                (Textish(a.type) ? kCollate : std::string()) + ")";
        r.type = a.type;
    }
    return r;
}

// Only the two branches are converted to their widened type; the condition is written as analyzed.
Typed ExprTyper::IIf(const Expr& e, const Ctx& cx) {
    Typed c = Analyze(*e.args[0], cx);
    Typed a = Analyze(*e.args[1], cx);
    Typed b = Analyze(*e.args[2], cx);
    Typed r;
    r.type = Widen(a.type, b.type);
    r.sql =
        "(CASE WHEN " + c.sql + " THEN " + Conv(a, r.type) + " ELSE " + Conv(b, r.type) + " END)";
    return Compose(r, {&c, &a, &b}, cx);
}

// For Pos, the copied flags are cleared and then restored from the operand by Compose. Neg keeps
// literal, so -5 in ORDER BY is still cast. It types Bit and Byte as Short and text as Double. Not
// is bitwise ~ on plain integers and logical otherwise.
Typed ExprTyper::Unary(const Expr& e, const Ctx& cx) {
    Typed a = Analyze(*e.args[0], cx);
    Typed r;
    switch (e.op) {
        case Op::Pos:
            r = a;
            r.ungrouped = nullptr;
            r.hasAgg = false;
            break;
        case Op::Neg:
            r.sql = "(-" + a.sql + ")";
            r.literal = a.literal;
            switch (a.type) {
                case JetType::Bit:
                case JetType::Byte:
                    r.type = JetType::Short;
                    break;
                case JetType::Text:
                case JetType::Memo:
                    r.type = JetType::Double;
                    break;
                default:
                    r.type = a.type;
                    break;
            }
            break;
        default:  // Not
            if (BitwiseOperand(a.type)) {
                r.sql = "(~" + a.sql + ")";
                r.type = a.type;
            } else {
                r.sql = "(NOT " + a.sql + ")";
                r.type = JetType::Bit;
            }
            break;
    }
    return Compose(r, {&a}, cx);
}

// Both operands are analyzed first; Compose then merges their aggregate and grouping state into
// the result.
Typed ExprTyper::Binary(const Expr& e, const Ctx& cx) {
    Typed a = Analyze(*e.args[0], cx);
    Typed b = Analyze(*e.args[1], cx);
    Typed r;
    switch (e.op) {
        case Op::And:
        case Op::Or:
            r = Logical(e.op, a, b);
            break;
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Gt:
        case Op::Le:
        case Op::Ge:
            r = Comparison(e.op, a, b);
            break;
        case Op::Concat:
            r = Concatenation(a, b);
            break;
        default:
            r = Arithmetic(e.op, a, b);
            break;
    }
    return Compose(r, {&a, &b}, cx);
}

}  // namespace cdb::internal::translator
