// sql_names.cpp - names between brackets in the module's SQL (see
// sql_names.h).

#include "db/sql_names.h"

#include <stdexcept>

namespace aap {

std::string BracketName(std::string_view name) {
    if (name.find(']') != std::string_view::npos) {
        throw std::runtime_error("the part name \"" + std::string(name) +
                                 "\" holds a ']' and cannot stand between brackets in SQL");
    }
    return std::string(name);
}

}  // namespace aap
