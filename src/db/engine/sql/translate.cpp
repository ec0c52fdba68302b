// translate.cpp - the translator's entry: a statement, with the stored
// queries it reaches as common table expressions ahead of it.
#include "db/engine/sql/translate.h"

#include "db/engine/sql/select.h"

namespace cdb::internal {

std::string QuoteIdent(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size() + 2);
    s.push_back('"');
    for (char c : utf8) {
        if (c == '"') s.push_back('"');
        s.push_back(c);
    }
    s.push_back('"');
    return s;
}

Translation Translate(const sql::Query& query, std::string_view sqlText, Resolver& resolver) {
    translator::SelectTranslator select(resolver, sqlText);
    translator::QueryOut out = select.TranslateQuery(query, resolver.DefaultCatalog());
    Translation t;
    t.sql = select.WithClause() + out.sql;
    t.columns = std::move(out.cols);
    return t;
}

}  // namespace cdb::internal
