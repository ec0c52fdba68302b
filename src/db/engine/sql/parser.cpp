// parser.cpp - recursive-descent parser of the Jet SELECT dialect.
//
//   statement  := query [';'] END
//   query      := core { UNION [ALL] core } [ORDER BY order {',' order}]
//   core       := SELECT [DISTINCT | DISTINCTROW | ALL] item {',' item}
//                 FROM join {',' join} [IN string]
//                 [WHERE expr] [GROUP BY expr {',' expr}] [HAVING expr]
//   item       := '*' | name '.' '*' | expr [AS name]
//   join       := primary { INNER JOIN primary ON expr }
//   primary    := name [AS name] | '(' join ')'
//   order      := expr [ASC | DESC]
//   expr       := and { OR and }
//   and        := not { AND not }
//   not        := NOT not | compare
//   compare    := concat { ('='|'<>'|'<'|'>'|'<='|'>=') concat | IS [NOT] NULL }
//   concat     := add { '&' add }
//   add        := mul { ('+'|'-') mul }
//   mul        := unary { ('*'|'/') unary }
//   unary      := ('-'|'+') unary | atom
//   atom       := integer | decimal | string | NULL | '(' expr ')'
//               | function '(' args ')' | name ['.' name]
//   function   := Sum | Max | Min | Count | IIf   (Count(*) too)
//   name       := bare name (not a keyword) | '[' any characters but ']' ']'
#include <algorithm>
#include <initializer_list>

#include "db/engine/cdb_exception.h"
#include "db/engine/sql/ast.h"
#include "db/engine/text_cp1252.h"

namespace cdb::sql {
namespace {

// nesting_ bounds the recursion of the parser. Expr depth bounds trees that loops build without
// recursing: a chain such as a+b+c+... with 500 terms reaches depth 500 without any nesting.
constexpr int kMaxNesting = 200;    // recursion of the parser
constexpr int kMaxTreeDepth = 400;  // depth of an expression tree

// Bare words in this list are refused as names and must be bracketed, e.g. [Order]. The list
// includes words of constructs the parser refuses, such as TOP, PIVOT and LIKE, so they get their
// own message.
const char* const kKeywords[] = {
    "SELECT", "DISTINCT", "DISTINCTROW", "ALL",   "FROM",      "IN",    "WHERE",
    "GROUP",  "BY",       "HAVING",      "ORDER", "ASC",       "DESC",  "UNION",
    "INNER",  "JOIN",     "ON",          "AS",    "AND",       "OR",    "NOT",
    "IS",     "NULL",     "LEFT",        "RIGHT", "OUTER",     "TOP",   "INTO",
    "LIKE",   "BETWEEN",  "XOR",         "MOD",   "EQV",       "IMP",   "EXISTS",
    "FULL",   "CROSS",    "ANY",         "SOME",  "TRANSFORM", "PIVOT", "PARAMETERS"};

bool IsKeyword(std::string_view word) {
    for (const char* k : kKeywords) {
        if (text::EqualsNoCase(word, k)) return true;
    }
    return false;
}

class Parser {
  public:
    Parser(std::string_view sql, std::vector<Token> tokens) : sql_(sql), toks_(std::move(tokens)) {}

    Query ParseStatement() {
        Query q = ParseQuery();
        // One trailing ';' is allowed. Anything left after it, or after the query, is an error, so
        // a second statement is refused.
        if (Peek().kind == Tok::Semicolon) Advance();
        if (Peek().kind != Tok::End) {
            Fail(Peek(), "unexpected text after the end of the statement");
        }
        return q;
    }

  private:
    // ---------------------------------------------------------- helpers
    const Token& Peek(size_t ahead = 0) const {
        // Lookahead past the end is clamped to the last token, which Tokenize always makes End, so
        // Peek(2) near the end reads End.
        size_t i = std::min(pos_ + ahead, toks_.size() - 1);
        return toks_[i];
    }
    const Token& Advance() {
        const Token& t = toks_[pos_];
        // Advance never moves past End, so repeated calls at the end keep returning End.
        if (pos_ + 1 < toks_.size()) ++pos_;
        return t;
    }
    bool IsKw(const Token& t, const char* kw) const {
        return t.kind == Tok::Ident && text::EqualsNoCase(t.text, kw);
    }
    bool AcceptKw(const char* kw) {
        if (IsKw(Peek(), kw)) {
            Advance();
            return true;
        }
        return false;
    }
    void ExpectKw(const char* kw, const char* context) {
        if (!AcceptKw(kw)) {
            Fail(Peek(), std::string("expected ") + kw + " " + context);
        }
    }
    void Expect(Tok k, const char* what) {
        if (Peek().kind != k) Fail(Peek(), std::string("expected ") + what);
        Advance();
    }
    [[noreturn]] void Fail(const Token& t, const std::string& what) const {
        throw CdbException("Syntax error in Jet SQL at " + Describe(t) + ": " + what +
                           ". SQL: " + Excerpt(sql_));
    }

    struct Nest {
        // Each Nest raises the count of live recursive parse frames and lowers it again when its
        // scope ends. More than kMaxNesting frames at once fails at the current token before the
        // stack grows further.
        explicit Nest(Parser& p) : p_(p) {
            if (++p_.nesting_ > kMaxNesting) {
                p_.Fail(p_.Peek(), "the statement is nested too deeply");
            }
        }
        ~Nest() { --p_.nesting_; }
        Parser& p_;
    };

    bool IsName(const Token& t) const {
        // A bracketed name is always a name. A bare word is a name only when it is not reserved.
        return t.kind == Tok::Bracket || (t.kind == Tok::Ident && !IsKeyword(t.text));
    }
    std::string ExpectName(const char* what) {
        const Token& t = Peek();
        if (t.kind == Tok::Bracket) return Advance().text;
        if (t.kind == Tok::Ident) {
            if (IsKeyword(t.text)) {
                // The message suggests the bracketed form, which ExpectName accepts for any word.
                Fail(t, std::string("expected ") + what + ", found the reserved word '" + t.text +
                            "' (write a name that is a reserved word in brackets: [" + t.text +
                            "])");
            }
            return Advance().text;
        }
        Fail(t, std::string("expected ") + what);
    }

    ExprPtr Make(ExprKind k, size_t pos) {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->pos = pos;
        return e;
    }
    ExprPtr MakeBinary(Op op, size_t pos, ExprPtr a, ExprPtr b) {
        auto e = Make(ExprKind::Binary, pos);
        e->op = op;
        // Depth is one more than the deeper operand, and leaves have depth 1. For example, a+b has
        // depth 2 and (a+b)*c has depth 3.
        e->depth = 1 + std::max(a->depth, b->depth);
        if (e->depth > kMaxTreeDepth) {
            throw CdbException("Jet SQL expression too complex at position " +
                               std::to_string(pos + 1) + ": more than " +
                               std::to_string(kMaxTreeDepth) +
                               " operators deep. SQL: " + Excerpt(sql_));
        }
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }
    ExprPtr MakeUnary(ExprKind k, Op op, size_t pos, ExprPtr a) {
        auto e = Make(k, pos);
        e->op = op;
        // A unary node is one deeper than its operand.
        e->depth = 1 + a->depth;
        e->args.push_back(std::move(a));
        return e;
    }

    // ---------------------------------------------------------- query
    Query ParseQuery() {
        Query q;
        q.cores.push_back(ParseCore());
        while (AcceptKw("UNION")) {
            bool all = AcceptKw("ALL");
            // unionAll gets one entry per UNION, so cores.size() is always unionAll.size() + 1.
            q.unionAll.push_back(all);
            if (Peek().kind == Tok::LParen) {
                Fail(Peek(), "a UNION part in parentheses is not supported; write SELECT ...");
            }
            q.cores.push_back(ParseCore());
        }
        // ORDER BY comes after the last core and is kept on the whole query.
        if (AcceptKw("ORDER")) {
            ExpectKw("BY", "after ORDER");
            do {
                OrderItem item;
                item.expr = ParseExpr();
                if (AcceptKw("DESC")) {
                    item.desc = true;
                } else {
                    AcceptKw("ASC");
                }
                q.orderBy.push_back(std::move(item));
            } while (Peek().kind == Tok::Comma && (Advance(), true));
        }
        return q;
    }

    SelectCore ParseCore() {
        SelectCore c;
        c.pos = Peek().pos;
        ExpectKw("SELECT", "at the start of a query");
        // At most one quantifier is taken. None (no word) is kept apart from an explicit ALL.
        if (AcceptKw("DISTINCTROW")) {
            c.quantifier = SelectCore::Quantifier::DistinctRow;
        } else if (AcceptKw("DISTINCT")) {
            c.quantifier = SelectCore::Quantifier::Distinct;
        } else if (AcceptKw("ALL")) {
            c.quantifier = SelectCore::Quantifier::All;
        }
        // TOP is checked after the quantifier, where it would stand in a query such as SELECT
        // DISTINCT TOP 5 ....
        if (IsKw(Peek(), "TOP")) Fail(Peek(), "TOP is not supported");
        do {
            c.items.push_back(ParseItem());
        } while (Peek().kind == Tok::Comma && (Advance(), true));
        if (IsKw(Peek(), "INTO")) Fail(Peek(), "SELECT ... INTO is not supported (read only)");
        ExpectKw("FROM", "after the list of columns");
        do {
            c.from.push_back(ParseJoin());
        } while (Peek().kind == Tok::Comma && (Advance(), true));
        if (IsKw(Peek(), "IN")) {
            // inPos records where the IN word itself stands.
            c.inPos = Advance().pos;
            if (Peek().kind != Tok::String) {
                Fail(Peek(), "expected a quoted database path after IN");
            }
            c.inPath = Advance().text;
            c.hasIn = true;
            // toks_[pos_ - 1] is the string token just consumed, so the message points at the
            // empty path.
            if (c.inPath.empty()) Fail(toks_[pos_ - 1], "the database path after IN is empty");
        }
        if (AcceptKw("WHERE")) c.where = ParseExpr();
        if (AcceptKw("GROUP")) {
            ExpectKw("BY", "after GROUP");
            do {
                c.groupBy.push_back(ParseExpr());
            } while (Peek().kind == Tok::Comma && (Advance(), true));
        }
        if (AcceptKw("HAVING")) c.having = ParseExpr();
        return c;
    }

    SelectItem ParseItem() {
        SelectItem item;
        item.pos = Peek().pos;
        if (Peek().kind == Tok::Star) {
            Advance();
            item.kind = SelectItem::Kind::Star;
            return item;
        }
        // Three tokens of lookahead tell T.* apart from an expression. A name, a dot and anything
        // else, as in T.Col, goes on to ParseExpr and then ParseColumn.
        if (IsName(Peek()) && Peek(1).kind == Tok::Dot && Peek(2).kind == Tok::Star) {
            item.kind = SelectItem::Kind::TableStar;
            item.qualifier = Advance().text;
            Advance();
            Advance();
            return item;
        }
        item.expr = ParseExpr();
        if (AcceptKw("AS")) {
            item.alias = ExpectName("a column name after AS");
            item.hasAlias = true;
        }
        return item;
    }

    std::unique_ptr<TableRef> ParseJoin() {
        // Parenthesised joins recurse through ParsePrimaryTable back into here, so this guard
        // bounds them.
        Nest nest(*this);
        auto left = ParsePrimaryTable();
        for (;;) {
            const Token& t = Peek();
            // These words end the join list with a clear message instead of being left for the
            // caller to reject.
            if (IsKw(t, "LEFT") || IsKw(t, "RIGHT") || IsKw(t, "FULL") || IsKw(t, "CROSS") ||
                IsKw(t, "OUTER")) {
                Fail(t, "only INNER JOIN is supported");
            }
            if (IsKw(t, "JOIN")) Fail(t, "write INNER JOIN");
            // The loop nests joins to the left: a INNER JOIN b ON x INNER JOIN c ON y gives
            // Join(Join(a, b), c).
            if (!IsKw(t, "INNER")) break;
            auto join = std::make_unique<TableRef>();
            join->kind = TableRef::Kind::Join;
            join->pos = Advance().pos;
            ExpectKw("JOIN", "after INNER");
            join->left = std::move(left);
            join->right = ParsePrimaryTable();
            ExpectKw("ON", "after the joined table");
            join->on = ParseExpr();
            left = std::move(join);
        }
        return left;
    }

    std::unique_ptr<TableRef> ParsePrimaryTable() {
        if (Peek().kind == Tok::LParen) {
            Nest nest(*this);
            Advance();
            if (IsKw(Peek(), "SELECT")) Fail(Peek(), "subqueries are not supported");
            auto inner = ParseJoin();
            Expect(Tok::RParen, "')' to close the parenthesised join");
            return inner;
        }
        auto t = std::make_unique<TableRef>();
        t->kind = TableRef::Kind::Table;
        t->pos = Peek().pos;
        t->name = ExpectName("a table or query name");
        // A dotted table name such as db.table is refused; another database is named by the IN
        // clause instead.
        if (Peek().kind == Tok::Dot) {
            Fail(Peek(), "a table name cannot be qualified; use IN \"path\" for another database");
        }
        if (AcceptKw("AS")) {
            t->alias = ExpectName("a table alias after AS");
            t->hasAlias = true;
        }
        return t;
    }

    // ---------------------------------------------------------- expressions
    ExprPtr ParseExpr() {
        Nest nest(*this);
        auto left = ParseAnd();
        // OR binds loosest and groups to the left: a OR b OR c gives (a OR b) OR c.
        while (IsKw(Peek(), "OR")) {
            size_t p = Advance().pos;
            left = MakeBinary(Op::Or, p, std::move(left), ParseAnd());
        }
        // These operators would otherwise end the expression and fail later with a vaguer message.
        if (IsKw(Peek(), "XOR") || IsKw(Peek(), "EQV") || IsKw(Peek(), "IMP")) {
            Fail(Peek(), "the operator " + Peek().text + " is not supported");
        }
        return left;
    }

    ExprPtr ParseAnd() {
        auto left = ParseNot();
        while (IsKw(Peek(), "AND")) {
            size_t p = Advance().pos;
            left = MakeBinary(Op::And, p, std::move(left), ParseNot());
        }
        return left;
    }

    ExprPtr ParseNot() {
        if (IsKw(Peek(), "NOT")) {
            Nest nest(*this);
            size_t p = Advance().pos;
            // NOT recurses so that NOT NOT x works. Because it sits above comparisons, NOT a = b
            // gives NOT (a = b).
            return MakeUnary(ExprKind::Unary, Op::Not, p, ParseNot());
        }
        return ParseCompare();
    }

    ExprPtr ParseCompare() {
        // Comparisons group to the left, and IS NULL can follow any of them. For example, a = b =
        // c gives (a = b) = c, and a = b IS NULL gives IsNull(a = b).
        auto left = ParseConcat();
        for (;;) {
            const Token& t = Peek();
            Op op = Op::None;
            switch (t.kind) {
                case Tok::Eq:
                    op = Op::Eq;
                    break;
                case Tok::Ne:
                    op = Op::Ne;
                    break;
                case Tok::Lt:
                    op = Op::Lt;
                    break;
                case Tok::Gt:
                    op = Op::Gt;
                    break;
                case Tok::Le:
                    op = Op::Le;
                    break;
                case Tok::Ge:
                    op = Op::Ge;
                    break;
                default:
                    break;
            }
            if (op != Op::None) {
                size_t p = Advance().pos;
                left = MakeBinary(op, p, std::move(left), ParseConcat());
                continue;
            }
            if (IsKw(t, "IS")) {
                size_t p = Advance().pos;
                bool neg = AcceptKw("NOT");
                ExpectKw("NULL", "after IS");
                left = MakeUnary(ExprKind::IsNull, Op::None, p, std::move(left));
                // negated marks IS NOT NULL; the node kind is the same for both forms.
                left->negated = neg;
                continue;
            }
            // IN followed by '(' is the list operator and is refused. IN followed by a string is
            // left alone: it ends the expression, so an ON condition stops before the FROM
            // clause's IN "path" and ParseCore reads it.
            if (IsKw(t, "LIKE") || IsKw(t, "BETWEEN") ||
                (IsKw(t, "IN") && Peek(1).kind == Tok::LParen)) {
                Fail(t, "the operator " + t.text + " is not supported");
            }
            if (IsKw(t, "NOT") &&
                (IsKw(Peek(1), "LIKE") || IsKw(Peek(1), "BETWEEN") || IsKw(Peek(1), "IN"))) {
                Fail(t, "the operator NOT " + Peek(1).text + " is not supported");
            }
            return left;
        }
    }

    ExprPtr ParseConcat() {
        auto left = ParseAdd();
        // '&' binds looser than '+' and tighter than comparisons: a + b & c = d gives ((a + b) &
        // c) = d.
        while (Peek().kind == Tok::Amp) {
            size_t p = Advance().pos;
            left = MakeBinary(Op::Concat, p, std::move(left), ParseAdd());
        }
        return left;
    }

    ExprPtr ParseAdd() {
        auto left = ParseMul();
        for (;;) {
            Tok k = Peek().kind;
            if (k != Tok::Plus && k != Tok::Minus) return left;
            size_t p = Advance().pos;
            left = MakeBinary(k == Tok::Plus ? Op::Add : Op::Sub, p, std::move(left), ParseMul());
        }
    }

    ExprPtr ParseMul() {
        auto left = ParseUnary();
        for (;;) {
            Tok k = Peek().kind;
            // Mod is a bare word, not an operator token, so it is caught here before it could end
            // the expression.
            if (IsKw(Peek(), "MOD")) Fail(Peek(), "the operator Mod is not supported");
            if (k != Tok::Star && k != Tok::Slash) return left;
            size_t p = Advance().pos;
            left = MakeBinary(k == Tok::Star ? Op::Mul : Op::Div, p, std::move(left), ParseUnary());
        }
    }

    ExprPtr ParseUnary() {
        Tok k = Peek().kind;
        if (k == Tok::Minus || k == Tok::Plus) {
            Nest nest(*this);
            size_t p = Advance().pos;
            return MakeUnary(ExprKind::Unary, k == Tok::Minus ? Op::Neg : Op::Pos, p, ParseUnary());
        }
        return ParseAtom();
    }

    ExprPtr ParseAtom() {
        const Token& t = Peek();
        switch (t.kind) {
            case Tok::Integer: {
                auto e = Make(ExprKind::IntLit, t.pos);
                e->text = Advance().text;
                return e;
            }
            case Tok::Decimal: {
                auto e = Make(ExprKind::NumLit, t.pos);
                e->text = Advance().text;
                return e;
            }
            case Tok::String: {
                auto e = Make(ExprKind::StrLit, t.pos);
                e->text = Advance().text;
                return e;
            }
            case Tok::LParen: {
                Nest nest(*this);
                Advance();
                if (IsKw(Peek(), "SELECT")) Fail(Peek(), "subqueries are not supported");
                auto e = ParseExpr();
                Expect(Tok::RParen, "')' to close the parenthesis");
                return e;
            }
            case Tok::Ident:
                // NULL is tested before the function and keyword checks, so it is a literal even
                // though it is a reserved word.
                if (text::EqualsNoCase(t.text, "NULL")) {
                    auto e = Make(ExprKind::Null, t.pos);
                    Advance();
                    return e;
                }
                // A word followed by '(' always goes to ParseFunction, even a reserved one;
                // ParseFunction then reports it.
                if (Peek(1).kind == Tok::LParen) return ParseFunction();
                if (IsKeyword(t.text)) {
                    Fail(t, "expected a value, column name or function, found the reserved word '" +
                                t.text + "'");
                }
                return ParseColumn();
            case Tok::Bracket:
                // A bracketed name never names a function, so "[Sum](x)" is refused.
                if (Peek(1).kind == Tok::LParen) {
                    Fail(Peek(1), "'(' after a name in brackets");
                }
                return ParseColumn();
            case Tok::End:
                Fail(t, "the statement ends where a value was expected");
            default:
                Fail(t, "expected a value, column name or function");
        }
    }

    ExprPtr ParseColumn() {
        // The node takes the position of the first name, the qualifier when there is one.
        auto e = Make(ExprKind::Column, Peek().pos);
        std::string first = ExpectName("a column name");
        if (Peek().kind == Tok::Dot) {
            Advance();
            if (Peek().kind == Tok::Star) {
                Fail(Peek(), "'" + first + ".*' is only allowed in the list of columns");
            }
            e->qualifier = std::move(first);
            e->text = ExpectName("a column name after '.'");
            if (Peek().kind == Tok::Dot) {
                Fail(Peek(), "a column name has at most one qualifier (Table.Column)");
            }
        } else {
            e->text = std::move(first);
        }
        return e;
    }

    ExprPtr ParseFunction() {
        Nest nest(*this);
        // name refers into toks_, which is never changed during parsing, so the reference stays
        // valid.
        const Token& name = Advance();
        static const char* const kFuncs[] = {"Sum", "Max", "Min", "Count", "IIf"};
        const char* canonical = nullptr;
        for (const char* f : kFuncs) {
            // The canonical spelling is stored: "sum" and "SUM" both give "Sum".
            if (text::EqualsNoCase(name.text, f)) canonical = f;
        }
        if (canonical == nullptr) {
            if (IsKeyword(name.text)) Fail(name, "unexpected reserved word '" + name.text + "'");
            Fail(name,
                 "unknown function '" + name.text + "' (supported: Sum, Max, Min, Count, IIf)");
        }
        Advance();  // '('
        auto e = Make(ExprKind::Func, name.pos);
        e->text = canonical;
        // Count(*) becomes a CountStar node with no arguments and depth 1. The * is accepted only
        // for Count.
        if (std::string_view(canonical) == "Count" && Peek().kind == Tok::Star) {
            Advance();
            Expect(Tok::RParen, "')' after Count(*");
            e->kind = ExprKind::CountStar;
            return e;
        }
        if (IsKw(Peek(), "DISTINCT") || IsKw(Peek(), "ALL")) {
            Fail(Peek(), "DISTINCT inside an aggregate function is not supported");
        }
        // An empty list passes here and is then refused by the count check: Sum() gives "Sum takes
        // 1 argument, not 0".
        if (Peek().kind != Tok::RParen) {
            do {
                e->args.push_back(ParseExpr());
            } while (Peek().kind == Tok::Comma && (Advance(), true));
        }
        Expect(Tok::RParen, "')' to close the argument list");
        // IIf takes exactly 3 arguments; every other supported function takes 1.
        const size_t want = std::string_view(canonical) == "IIf" ? 3 : 1;
        if (e->args.size() != want) {
            Fail(name, std::string(canonical) + " takes " + std::to_string(want) +
                           (want == 1 ? " argument" : " arguments") + ", not " +
                           std::to_string(e->args.size()));
        }
        int d = 0;
        for (const auto& a : e->args) d = std::max(d, a->depth);
        // The node is one deeper than its deepest argument.
        e->depth = d + 1;
        return e;
    }

    std::string_view sql_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    int nesting_ = 0;
};

}  // namespace

Query Parse(std::string_view sql) {
    // The whole text is tokenized before parsing starts, so a lexical error is reported before any
    // syntax error.
    Parser p(sql, Tokenize(sql));
    return p.ParseStatement();
}

}  // namespace cdb::sql
