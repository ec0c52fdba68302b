// jet_virtual_table.cpp - the SQLite module "cdb_jet": scans in stored order
// and in-memory indexes for joins.
#include "db/engine/jet/jet_virtual_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "db/engine/jet/jet_database.h"

namespace cdb::jet {

namespace {

constexpr const char* kModuleName = "cdb_jet";

std::string QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

// Module arguments are written as 'h' and hexadecimal digits (a word
// SQLite's tokenizer takes whole), so that no character of a path or name
// can disturb the declaration's syntax.
std::string ToHex(const std::string& text) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex = "h";
    for (const unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0F];
    }
    return hex;
}

std::optional<std::string> FromHex(const char* hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (*hex++ != 'h') return std::nullopt;
    std::string text;
    const std::size_t size = std::strlen(hex);
    if (size % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i < size; i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        text += static_cast<char>(high << 4 | low);
    }
    return text;
}

// The Jet files a connection has open, by path: each is opened (and its
// catalog read) once per connection, or handed in by the loader that has it
// open already (ShareJetDatabase).
struct OpenFiles {
    std::map<std::string, std::shared_ptr<JetDatabase>> byPath;

    const JetDatabase& Get(const std::string& path) {
        auto& database = byPath[path];
        if (!database) database = JetDatabase::Open(path);
        return *database;
    }
};

// ------------------------------------------------------------ index keys

// The value of a numeric column as an index key: a whole number as itself,
// any other number by its bits.  Text, blobs and Null give nothing (Null
// equals nothing; text is compared by collation, which the index does not
// know).
std::optional<std::uint64_t> KeyOf(const Value& value) {
    if (value.kind == ValueKind::kInteger) return static_cast<std::uint64_t>(value.integer);
    if (value.kind != ValueKind::kReal) return std::nullopt;
    const double real = value.real;
    if (real == std::trunc(real) && std::fabs(real) < 9.2e18) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(real));
    }
    return std::bit_cast<std::uint64_t>(real);
}

std::optional<std::uint64_t> KeyOf(sqlite3_value* value) {
    Value decoded;
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            decoded.kind = ValueKind::kInteger;
            decoded.integer = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT:
            decoded.kind = ValueKind::kReal;
            decoded.real = sqlite3_value_double(value);
            break;
        default:
            return std::nullopt;
    }
    return KeyOf(decoded);
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t key) {
    hash ^= key + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xFF51AFD7ED558CCDull;
}

// The rows of a table grouped by the values of some of its columns: 32 bits
// of the hash of those values and the row's place in stored order, sorted.
// Rows of equal values (and the few whose values merely share those bits,
// which SQLite tests again) come together, in stored order.  Eight bytes a
// row and four for its address: the journal entries of a large company
// (a million rows) take 12 MB.
struct KeyIndex {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;  // (hash bits, row - 1)
    std::vector<std::uint32_t> addresses;                          // per row: TableReader::Address
};

// The bits of a hash an index keeps: the high half, which the last
// multiplication of Mix stirs best.
std::uint32_t IndexBits(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
}

struct ByHash {
    using Entry = std::pair<std::uint32_t, std::uint32_t>;
    bool operator()(const Entry& entry, std::uint32_t hash) const { return entry.first < hash; }
    bool operator()(std::uint32_t hash, const Entry& entry) const { return hash < entry.first; }
};

// ------------------------------------------------------------ the table

bool Indexable(const ColumnDefinition& column) {
    switch (static_cast<ColumnType>(column.type)) {
        case ColumnType::kByte:
        case ColumnType::kInteger:
        case ColumnType::kLong:
        case ColumnType::kCurrency:
        case ColumnType::kDecimal:
        case ColumnType::kSingle:
        case ColumnType::kDouble:
            return true;
        default:
            return false;
    }
}

struct JetTable : sqlite3_vtab {
    std::shared_ptr<const TableShape> shape;
    std::uint32_t rows = 0;
    std::vector<bool> indexable;
    // The indexes by their columns, each living while a cursor uses it: a
    // statement's lookups share one, and its memory goes with the last of
    // them (a large table's index is megabytes).
    std::map<std::vector<int>, std::weak_ptr<const KeyIndex>> indexes;

    void SetError(const std::string& message) {
        sqlite3_free(zErrMsg);
        zErrMsg = sqlite3_mprintf("%s", message.c_str());
    }

    // The index of `columns`, read from the table unless a cursor holds it.
    std::shared_ptr<const KeyIndex> IndexOf(const std::vector<int>& columns) {
        std::weak_ptr<const KeyIndex>& held = indexes[columns];
        if (std::shared_ptr<const KeyIndex> index = held.lock()) return index;
        auto built = std::make_shared<KeyIndex>();
        const auto reader = std::make_unique<TableReader>(shape);
        std::vector<bool> wanted(indexable.size());
        for (const int column : columns) wanted[static_cast<std::size_t>(column)] = true;
        reader->Want(wanted);
        while (reader->Next()) {
            const auto row = static_cast<std::uint32_t>(built->addresses.size());
            built->addresses.push_back(reader->Address());
            std::uint64_t hash = 0;
            bool usable = true;
            for (const int column : columns) {
                const auto key = KeyOf(reader->Values()[static_cast<std::size_t>(column)]);
                if (!key) {
                    usable = false;
                    break;
                }
                hash = Mix(hash, *key);
            }
            if (usable) built->entries.emplace_back(IndexBits(hash), row);
        }
        std::sort(built->entries.begin(), built->entries.end());
        // The room the arrays grew into goes back: the index lives on while
        // the import's other memory grows.  (The row count the table's
        // definition gives is not trusted to size them beforehand.)
        built->entries.shrink_to_fit();
        built->addresses.shrink_to_fit();
        held = built;
        return built;
    }
};

struct JetCursor : sqlite3_vtab_cursor {
    std::unique_ptr<TableReader> reader;
    // The plan of the last Filter (its idxStr), and what it says.
    std::string plan;
    std::vector<int> lookupColumns;  // empty for a scan
    std::shared_ptr<const KeyIndex> lookupIndex;
    bool atEnd = true;
    std::int64_t rowid = 0;
    // A lookup: the rows [next, end) of `index`.
    const KeyIndex* index = nullptr;
    std::size_t next = 0;
    std::size_t end = 0;

    JetTable& Table() { return *static_cast<JetTable*>(pVtab); }

    void Advance() {
        if (index == nullptr) {
            atEnd = !reader->Next();
            if (!atEnd) rowid = static_cast<std::int64_t>(reader->RowNumber());
            return;
        }
        atEnd = next == end;
        if (atEnd) return;
        const std::uint32_t row = index->entries[next++].second;
        reader->Seek(index->addresses[row], row + 1);
        rowid = row + 1;
    }
};

// Runs `step`, turning a failure into the table's error message.
template <typename Step>
int Guarded(sqlite3_vtab* table, Step step) {
    try {
        step();
        return SQLITE_OK;
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    } catch (const std::exception& failure) {
        static_cast<JetTable*>(table)->SetError(failure.what());
        return SQLITE_ERROR;
    }
}

// ------------------------------------------------------------ the module

int Connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out,
            char** error, bool validate) {
    *out = nullptr;
    try {
        if (argc != 5) throw std::runtime_error("the table is declared with the wrong arguments");
        const auto path = FromHex(argv[3]);
        const auto name = FromHex(argv[4]);
        if (!path || !name) throw std::runtime_error("the table is declared with bad arguments");
        auto table = std::make_unique<JetTable>();
        const auto reader = static_cast<OpenFiles*>(aux)->Get(*path).OpenTable(*name);
        table->shape = reader->Shape();
        std::string declaration = "CREATE TABLE x(";
        for (std::size_t i = 0; i < reader->Columns().size(); ++i) {
            const ColumnDefinition& column = reader->Columns()[i];
            if (i > 0) declaration += ", ";
            declaration +=
                QuoteIdentifier(column.name) + " " + DeclaredType(column, reader->Jet3());
            table->indexable.push_back(Indexable(column));
        }
        declaration += ")";
        table->rows = reader->DeclaredRows();
        if (validate) reader->CheckToEnd();
        if (sqlite3_declare_vtab(db, declaration.c_str()) != SQLITE_OK) {
            throw std::runtime_error(std::string("the table's columns cannot be declared: ") +
                                     sqlite3_errmsg(db));
        }
        sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
        *out = table.release();
        return SQLITE_OK;
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    } catch (const std::exception& failure) {
        *error = sqlite3_mprintf("%s", failure.what());
        return SQLITE_ERROR;
    }
}

int Create(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out,
           char** error) {
    return Connect(db, aux, argc, argv, out, error, true);
}

int ConnectOnly(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out,
                char** error) {
    return Connect(db, aux, argc, argv, out, error, false);
}

int Disconnect(sqlite3_vtab* table) {
    delete static_cast<JetTable*>(table);
    return SQLITE_OK;
}

// A plan's idxStr holds the columns the statement uses (a mask, see Wanted),
// then those a lookup compares (none for a scan): "mask;c1,c2,".
std::vector<bool> Wanted(std::uint64_t used, std::size_t columns) {
    std::vector<bool> wanted(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        // Bit 63 stands for every column from the 64th on.
        wanted[i] = ((used >> std::min<std::size_t>(i, 63)) & 1) != 0;
    }
    return wanted;
}

// Equality with a value from another table on indexable columns is answered
// from an index; anything else by a scan.  SQLite tests every constraint
// again on the rows it gets.
int BestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    auto& table = *static_cast<JetTable*>(vtab);
    std::vector<int> columns;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        if (!constraint.usable || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ ||
            constraint.iColumn < 0 ||
            !table.indexable[static_cast<std::size_t>(constraint.iColumn)] ||
            std::find(columns.begin(), columns.end(), constraint.iColumn) != columns.end()) {
            continue;
        }
        // Equality with a constant: a scan once is cheaper than an index.
        sqlite3_value* constant = nullptr;
        if (sqlite3_vtab_rhs_value(info, i, &constant) == SQLITE_OK) continue;
        columns.push_back(constraint.iColumn);
        info->aConstraintUsage[i].argvIndex = static_cast<int>(columns.size());
        info->aConstraintUsage[i].omit = 0;
    }
    std::string plan = std::to_string(info->colUsed) + ";";
    for (const int column : columns) plan += std::to_string(column) + ",";
    info->idxStr = sqlite3_mprintf("%s", plan.c_str());
    info->needToFreeIdxStr = 1;
    const double rows = table.rows;
    if (columns.empty()) {
        info->estimatedRows = std::max<std::uint32_t>(table.rows, 1);
        info->estimatedCost = rows + 1;
        return SQLITE_OK;
    }
    info->estimatedRows = 10;
    // A lookup is cheap, but its index has to be built first: the cost
    // grows faster than the table, so that SQLite looks up in the smaller
    // table of a join and scans the larger, as with its own automatic
    // indexes, and the index stays small.
    info->estimatedCost = 10 + std::log2(rows + 2) + rows * rows / 1e6;
    return SQLITE_OK;
}

int Open(sqlite3_vtab* table, sqlite3_vtab_cursor** out) {
    auto cursor = std::make_unique<JetCursor>();
    cursor->reader = std::make_unique<TableReader>(static_cast<JetTable*>(table)->shape);
    *out = cursor.release();
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor) {
    delete static_cast<JetCursor*>(cursor);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* base, int, const char* planText, int argc, sqlite3_value** argv) {
    auto& cursor = *static_cast<JetCursor*>(base);
    JetTable& table = cursor.Table();
    return Guarded(&table, [&] {
        if (cursor.plan != planText) {
            // "mask;c1,c2,": the columns used, then those a lookup compares.
            char* at = nullptr;
            const std::uint64_t used = std::strtoull(planText, &at, 10);
            cursor.reader->Want(Wanted(used, table.indexable.size()));
            cursor.lookupColumns.clear();
            for (++at; *at != '\0';) {
                char* after = nullptr;
                cursor.lookupColumns.push_back(static_cast<int>(std::strtol(at, &after, 10)));
                at = *after == ',' ? after + 1 : after;
            }
            cursor.lookupIndex = nullptr;
            cursor.plan = planText;
        }
        cursor.reader->Rewind();
        cursor.index = nullptr;
        if (!cursor.lookupColumns.empty()) {
            std::uint64_t hash = 0;
            bool usable = static_cast<int>(cursor.lookupColumns.size()) == argc;
            for (int i = 0; usable && i < argc; ++i) {
                const auto key = KeyOf(argv[i]);
                usable = key.has_value();
                if (usable) hash = Mix(hash, *key);
            }
            // A value the index cannot look up (text that SQLite would turn
            // into a number, say): the scan finds what it matches.
            if (usable) {
                if (cursor.lookupIndex == nullptr) {
                    cursor.lookupIndex = table.IndexOf(cursor.lookupColumns);
                }
                const KeyIndex& index = *cursor.lookupIndex;
                const auto range = std::equal_range(index.entries.begin(), index.entries.end(),
                                                    IndexBits(hash), ByHash{});
                cursor.index = &index;
                cursor.next = static_cast<std::size_t>(range.first - index.entries.begin());
                cursor.end = static_cast<std::size_t>(range.second - index.entries.begin());
            }
        }
        cursor.Advance();
    });
}

int Next(sqlite3_vtab_cursor* base) {
    auto& cursor = *static_cast<JetCursor*>(base);
    return Guarded(&cursor.Table(), [&] { cursor.Advance(); });
}

int Eof(sqlite3_vtab_cursor* base) {
    return static_cast<JetCursor*>(base)->atEnd ? 1 : 0;
}

int Column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
    const auto& cursor = *static_cast<JetCursor*>(base);
    const Value& value = cursor.reader->Values()[static_cast<std::size_t>(column)];
    switch (value.kind) {
        case ValueKind::kNull:
            sqlite3_result_null(context);
            break;
        case ValueKind::kInteger:
            sqlite3_result_int64(context, value.integer);
            break;
        case ValueKind::kReal:
            sqlite3_result_double(context, value.real);
            break;
        case ValueKind::kText:
            sqlite3_result_text64(context, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8);
            break;
        case ValueKind::kBytes:
            sqlite3_result_blob64(context, value.bytes.data(), value.bytes.size(),
                                  SQLITE_TRANSIENT);
            break;
    }
    return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
    *rowid = static_cast<JetCursor*>(base)->rowid;
    return SQLITE_OK;
}

const sqlite3_module kModule = {
    /* iVersion */ 2,
    /* xCreate */ Create,
    /* xConnect */ ConnectOnly,
    /* xBestIndex */ BestIndex,
    /* xDisconnect */ Disconnect,
    /* xDestroy */ Disconnect,
    /* xOpen */ Open,
    /* xClose */ Close,
    /* xFilter */ Filter,
    /* xNext */ Next,
    /* xEof */ Eof,
    /* xColumn */ Column,
    /* xRowid */ Rowid,
    /* xUpdate */ nullptr,
    /* xBegin */ nullptr,
    /* xSync */ nullptr,
    /* xCommit */ nullptr,
    /* xRollback */ nullptr,
    /* xFindFunction */ nullptr,
    /* xRename */ nullptr,
    /* xSavepoint */ nullptr,
    /* xRelease */ nullptr,
    /* xRollbackTo */ nullptr,
    /* xShadowName */ nullptr,
};

// ------------------------------------------------------------ sharing an open file

constexpr char kShareFunction[] = "cdb_jet_share";
constexpr char kDatabasePointer[] = "cdb_jet_database";

// cdb_jet_share(database): the connection's module takes `database`, a
// pointer only C code can bind (sqlite3_bind_pointer), as the file of its
// path.
void Share(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* database = static_cast<std::shared_ptr<JetDatabase>*>(
        sqlite3_value_pointer(argv[0], kDatabasePointer));
    if (database == nullptr || !*database) {
        sqlite3_result_error(context, "cdb_jet_share takes an open Jet database", -1);
        return;
    }
    try {
        static_cast<OpenFiles*>(sqlite3_user_data(context))->byPath[(*database)->Path()] =
            *database;
    } catch (const std::exception&) {
        sqlite3_result_error_nomem(context);
    }
}

}  // namespace

int RegisterJetModule(sqlite3* db) {
    auto* files = new OpenFiles;
    int rc = sqlite3_create_module_v2(db, kModuleName, &kModule, files,
                                      [](void* f) { delete static_cast<OpenFiles*>(f); });
    if (rc != SQLITE_OK) return rc;  // the module's destructor has freed `files`
    // The function reaches the module's files; the module owns them.
    return sqlite3_create_function_v2(db, kShareFunction, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, files,
                                      Share, nullptr, nullptr, nullptr);
}

void ShareJetDatabase(sqlite3* db, const std::shared_ptr<JetDatabase>& database) {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT ") + kShareFunction + "(?1)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        auto* held = const_cast<std::shared_ptr<JetDatabase>*>(&database);
        sqlite3_bind_pointer(statement, 1, held, kDatabasePointer, nullptr);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

std::string DeclareJetTableSql(const std::string& schema, const std::string& name,
                               const std::string& path, const std::string& table) {
    return "CREATE VIRTUAL TABLE " + QuoteIdentifier(schema) + "." + QuoteIdentifier(name) +
           " USING " + kModuleName + "(" + ToHex(path) + ", " + ToHex(table) + ")";
}

std::string DeclaredType(const ColumnDefinition& column, bool jet3) {
    switch (static_cast<ColumnType>(column.type)) {
        case ColumnType::kBoolean:
            return "BIT";
        case ColumnType::kByte:
            return "BYTE";
        case ColumnType::kInteger:
            return "SHORT";
        case ColumnType::kLong:
            return "LONG";
        case ColumnType::kCurrency:
            return "CURRENCY_E4";
        case ColumnType::kDecimal:
            return "DECIMAL_E" + std::to_string(column.scale);
        case ColumnType::kSingle:
            return "SINGLE";
        case ColumnType::kDouble:
            return "DOUBLE";
        case ColumnType::kDateTime:
            return "DATETIME";
        case ColumnType::kText:
            // Jet 4 counts a text column's size in bytes of two-byte characters.
            return "TEXT(" + std::to_string(jet3 ? column.length : column.length / 2) + ")";
        case ColumnType::kMemo:
            return "LONGTEXT";
        case ColumnType::kReplicationId:
            return "GUID";
        default:
            return "LONGBINARY";
    }
}

}  // namespace cdb::jet
