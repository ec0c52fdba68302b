// sqlite_sink.cpp - the SQLite database output (see sqlite_sink.h).

#include "sqlite_sink.h"

#include <sqlite3.h>

#include <limits>

#include "date_format.h"
#include "import_error.h"
#include "import_summary.h"
#include "number_format.h"
#include "part_columns.h"
#include "utf8_path.h"
#include "windows1252.h"

namespace aap::host {
namespace {

// An SQL identifier between double quotes (a part name can be anything).
std::string QuotedIdentifier(const std::string& name) {
    // Doubles each embedded quote, so a part named Dept"X becomes "Dept""X" and cannot end the
    // identifier early.
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

// Each name between `before` and `after`: each(names, ", ", " TEXT").
std::string Each(const std::vector<std::string>& names, const char* before, const char* after) {
    // The text after each name is kept after the last one too: Each({a, b}, "", " TEXT, ") gives
    // "a TEXT, b TEXT, ", so callers put the next column directly after it.
    std::string text;
    for (const std::string& name : names) text += before + name + after;
    return text;
}

std::string Placeholders(std::size_t count) {
    std::string text;
    // Placeholders(3) gives "?, ?, ?"; a count of 0 gives an empty string.
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
    return text;
}

}  // namespace

// A prepared statement: bind the row's values in column order, then Run().
class SqliteSink::Statement {
  public:
    Statement(sqlite3* db, const std::string& sql, const std::string& output) : output_(output) {
        // On failure sqlite3_prepare_v2 leaves statement_ null, and the destructor never runs
        // because the constructor throws.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
            throw ImportError("cannot write " + output_ + ": " + sqlite3_errmsg(db));
        }
    }
    // Finalizing a null statement does nothing, so this is harmless whatever state the statement
    // is in.
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLite numbers parameters from 1, so the pre-increment puts the first bind of a row at 1;
    // column_ counts the binds since the last Run.
    Statement& Integer(int64_t value) {
        sqlite3_bind_int64(statement_, ++column_, value);
        return *this;
    }
    Statement& Real(double value) {
        sqlite3_bind_double(statement_, ++column_, value);
        return *this;
    }
    Statement& Text(const std::string& utf8) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes now, because scratch_ is overwritten by the
        // next RecordText or Date before Run.
        sqlite3_bind_text(statement_, ++column_, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // Windows-1252 text of a host record; empty text is Null when `emptyIsNull`.
    Statement& RecordText(std::string_view windows1252, bool emptyIsNull = false) {
        // Only callers that pass true get NULL for empty text; all others store an empty string.
        if (emptyIsNull && windows1252.empty()) return Null();
        scratch_.clear();
        AppendUtf8(scratch_, windows1252);
        return Text(scratch_);
    }
    Statement& Date(aap::HostDate date) {
        // A date that IsWritableDate rejects is stored as NULL rather than formatted.
        if (!IsWritableDate(date)) return Null();
        scratch_.clear();
        AppendIsoDate(scratch_, date);
        return Text(scratch_);
    }
    // An amount as written by the other formats: exact ten-thousandths
    // (Null when it is no whole number of them), and the REAL.
    Statement& AmountPair(double value, AmountKind kind) {
        int64_t tenThousandths = 0;
        // Either branch binds exactly one value, so an amount always fills two parameters: the
        // INTEGER or NULL, then the REAL.
        if (WrittenTenThousandths(value, kind, &tenThousandths)) {
            Integer(tenThousandths);
        } else {
            Null();
        }
        return Real(CanonicalAmount(value, kind));
    }
    // An exact sum: ten-thousandths (Null beyond what an INTEGER holds), and
    // the REAL nearest to it.
    Statement& SumPair(const ExactTotal& tenThousandths) {
        // A sum too large for an INTEGER still gets its REAL: 12345 ten-thousandths is stored as
        // 12345 and as 1.2345.
        if (tenThousandths.FitsInt64()) {
            Integer(tenThousandths.ToInt64());
        } else {
            Null();
        }
        return Real(tenThousandths.ToDouble() / 10000.0);
    }
    Statement& Null() {
        sqlite3_bind_null(statement_, ++column_);
        return *this;
    }
    void Run() {
        // sqlite3_step should finish an INSERT with SQLITE_DONE; any other status is treated as a
        // failure.
        const int status = sqlite3_step(statement_);
        // The counter and the statement are reset before the status is checked, so the statement
        // is ready for the next row even after a throw; all bindings are rebound row by row.
        column_ = 0;
        sqlite3_reset(statement_);
        if (status != SQLITE_DONE) {
            throw ImportError("cannot write " + output_ + ": " +
                              sqlite3_errmsg(sqlite3_db_handle(statement_)));
        }
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
    int column_ = 0;
    std::string scratch_;
    const std::string& output_;
};

// Only the destination is recorded here; no file is created until Begin.
SqliteSink::SqliteSink(const std::filesystem::path& path)
    : path_(path), staged_(path.parent_path(), {Utf8Of(path.filename())}) {}

SqliteSink::~SqliteSink() {
    // Every prepared statement is finalized before the connection is closed, because sqlite3_close
    // refuses to close while statements remain.
    insertCode_.reset();
    insertEntry_.reset();
    insertLine_.reset();
    if (db_ != nullptr) sqlite3_close(db_);
}

void SqliteSink::Execute(const std::string& sql) {
    char* message = nullptr;
    // sqlite3_exec runs every semicolon-separated statement in sql in turn; SQLite allocates the
    // message it returns, which must be freed with sqlite3_free.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw ImportError("cannot write " + file_->Name() + ": " + reason);
    }
}

void SqliteSink::Begin(const LoadedCompany& company) {
    // A copy is kept because Code and Line later read the account structure and part counts from
    // it.
    company_ = company;
    // file_ points at the output that staged_ holds, and its path is what SQLite opens.
    file_ = &staged_.CreateForLibrary(Utf8Of(path_.filename()));
    if (sqlite3_open_v2(Utf8Of(file_->LibraryPath()).c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite leaves db_ null only when it cannot allocate the connection; otherwise db_ is set
        // even on failure, and the destructor closes it.
        throw ImportError("cannot write " + file_->Name() + ": " +
                          (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"));
    }
    // One transaction and no rollback journal: a failed import throws the
    // whole file away, and the file is synced before it is put in place.
    Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;");
    // Sorts the quoted part columns into base and linked lists in slot order. Code binds slots
    // from BaseParts() up to PartSlots() into the linked columns, and Line binds slots below
    // BaseParts() into the base columns, so the counts must agree with these lists.
    for (int slot = 0; slot < company.PartSlots(); ++slot) {
        const std::string column = QuotedIdentifier(PartColumn(company.partNames[slot]));
        (company.IsLinked(slot) ? linkedColumns_ : baseColumns_).push_back(column);
    }
    // The tables and the prepared inserts must exist before WriteCompany and before the first
    // Code, Entry or Line call.
    CreateTables();
    WriteCompany(company);
}

void SqliteSink::CreateTables() {
    // baseText ends in ", ", so the column after it in each table is written directly after it.
    const std::string baseText = Each(baseColumns_, "", " TEXT, ");
    Execute(
        "CREATE TABLE company (package TEXT, company_name TEXT, company_path TEXT, "
        "fiscal_year INTEGER, fiscal_start_month INTEGER, current_period INTEGER, "
        "start_period INTEGER, selected_journal_entries INTEGER);"
        "CREATE TABLE parts (slot INTEGER PRIMARY KEY, part TEXT NOT NULL, kind TEXT NOT NULL, "
        "type TEXT, base_part TEXT, field_size INTEGER, brief_heading TEXT);"
        "CREATE TABLE codes (code_id INTEGER PRIMARY KEY, slot INTEGER NOT NULL REFERENCES "
        "parts (slot), part TEXT NOT NULL, code TEXT NOT NULL, description TEXT, "
        "brief_description TEXT, status TEXT, balance_side TEXT, category INTEGER" +
        Each(linkedColumns_, ", ", " TEXT") +
        ");"
        "CREATE TABLE entries (entry INTEGER PRIMARY KEY, phase TEXT NOT NULL, entry_date TEXT, "
        "transaction_date TEXT, apply_to_year INTEGER, apply_to_period INTEGER, "
        "source_code TEXT, kind TEXT, reference TEXT, explanation TEXT, description TEXT);"
        "CREATE TABLE lines (entry INTEGER NOT NULL REFERENCES entries (entry), "
        "line INTEGER NOT NULL, phase TEXT NOT NULL, " +
        baseText +
        "description TEXT, debit_ten_thousandths INTEGER, debit REAL, "
        "credit_ten_thousandths INTEGER, credit REAL, quantity_ten_thousandths INTEGER, "
        "quantity REAL, PRIMARY KEY (entry, line)) WITHOUT ROWID;"
        "CREATE TABLE trial_balance (row_id INTEGER PRIMARY KEY, row TEXT NOT NULL, " +
        baseText +
        "fiscal_year INTEGER NOT NULL, period INTEGER NOT NULL, "
        "opening_ten_thousandths INTEGER, opening REAL, "
        "debit_ten_thousandths INTEGER, debit REAL, credit_ten_thousandths INTEGER, credit REAL, "
        "closing_ten_thousandths INTEGER, closing REAL, budget_ten_thousandths INTEGER, "
        "budget REAL, budget_quantity_ten_thousandths INTEGER, budget_quantity REAL);"
        "CREATE TABLE summary (member TEXT PRIMARY KEY, value TEXT NOT NULL);");

    // 8 fixed columns plus one per linked part; code_id is left out, so SQLite assigns it.
    insertCode_ = std::make_unique<Statement>(
        db_,
        "INSERT INTO codes (slot, part, code, description, brief_description, status, "
        "balance_side, category" +
            Each(linkedColumns_, ", ", "") + ") VALUES (" +
            Placeholders(8 + linkedColumns_.size()) + ")",
        file_->Name());
    // 11 values, in table order, with entry taken from the delivered sequence number.
    insertEntry_ = std::make_unique<Statement>(
        db_, "INSERT INTO entries VALUES (" + Placeholders(11) + ")", file_->Name());
    // entry, line and phase, then one column per base part, then description and three amount
    // pairs: 10 + base parts in all.
    insertLine_ = std::make_unique<Statement>(
        db_, "INSERT INTO lines VALUES (" + Placeholders(10 + baseColumns_.size()) + ")",
        file_->Name());
}

void SqliteSink::WriteCompany(const LoadedCompany& company) {
    // One row with the company's 8 columns; selected_journal_entries is entryTotal less one.
    Statement insert(db_, "INSERT INTO company VALUES (?, ?, ?, ?, ?, ?, ?, ?)", file_->Name());
    insert.RecordText(FieldText(company.package.packageName))
        .RecordText(FieldText(company.company.companyName))
        .Text(company.companyPath)
        .Integer(company.company.fiscalYear)
        .Integer(company.company.fiscalStartMonth)
        .Integer(company.company.currentPeriod)
        .Integer(company.startPeriod)
        .Integer(company.entryTotal - 1)
        .Run();
    Statement part(db_, "INSERT INTO parts VALUES (?, ?, ?, ?, ?, ?, ?)", file_->Name());
    const aap::AccountStructure& structure = company.structure;
    // One row per slot; base_part is NULL when the structure gives no base part name.
    for (int slot = 0; slot < company.PartSlots(); ++slot) {
        part.Integer(slot)
            .RecordText(FieldText(structure.partName[slot]))
            .Text(company.IsLinked(slot) ? "linked" : "base")
            .RecordText(FieldText(structure.partType[slot]))
            .RecordText(FieldText(structure.basePartName[slot]), true)
            .Integer(structure.fieldSize[slot])
            .RecordText(FieldText(structure.briefHeading[slot]))
            .Run();
    }
}

// Fills insertCode_ in exactly its column order: the 8 fixed columns, then the linked segments.
void SqliteSink::Code(int slot, const aap::AccountRecord& account) {
    Statement& insert = *insertCode_;
    const aap::AccountStructure& structure = company_.structure;
    insert.Integer(slot)
        .RecordText(FieldText(structure.partName[slot]))
        .RecordText(FieldText(account.segment[0]))
        .RecordText(FieldText(account.description))
        .RecordText(FieldText(account.briefDescription))
        .RecordText(FieldText(account.status));
    // Only a part of type "Prime" has a balance side and category; for any other part two NULLs
    // keep the bind count at 8 + linked parts.
    if (FieldText(structure.partType[slot]) == "Prime") {
        insert.RecordText(FieldText(account.balanceSide)).Integer(account.category);
    } else {
        insert.Null().Null();
    }
    // Linked segments left empty are stored as NULL.
    for (int linked = company_.BaseParts(); linked < company_.PartSlots(); ++linked) {
        insert.RecordText(FieldText(account.segment[linked]), true);
    }
    insert.Run();
}

void SqliteSink::Entry(const DeliveredEntry& entry) {
    const aap::EntryRecord& record = *entry.record;
    // The sequence becomes the entry's primary key, which each lines row refers to.
    insertEntry_->Integer(entry.sequence)
        .Text(std::string(PhaseName(entry.phase)))
        .Date(record.entryDate)
        .Date(record.transactionDate)
        .Integer(record.applyToYear)
        .Integer(record.applyToPeriod)
        .RecordText(FieldText(record.sourceCode))
        .RecordText(FieldText(record.entryKind))
        .RecordText(FieldText(record.reference))
        .RecordText(FieldText(record.explanation))
        .RecordText(entry.description)
        .Run();
}

void SqliteSink::Line(const DeliveredLine& line) {
    Statement& insert = *insertLine_;
    insert.Integer(line.entrySequence)
        .Integer(line.lineNumber)
        .Text(std::string(PhaseName(line.phase)));
    // One segment of the line's account per base part, in the order of the lines columns.
    for (int slot = 0; slot < company_.BaseParts(); ++slot) {
        insert.RecordText(FieldText(line.account->segment[slot]));
    }
    const aap::DetailRecord& detail = *line.detail;
    // One kind, derived from the phase, is applied to all three amounts of the line.
    const AmountKind kind = AmountKindOf(line.phase);
    insert.RecordText(FieldText(detail.lineDescription))
        .AmountPair(detail.debit, kind)
        .AmountPair(detail.credit, kind)
        .AmountPair(detail.quantity, kind)
        .Run();
}

void SqliteSink::WriteTrialBalance(const TrialBalance& trialBalance) {
    // row, base parts, year, period, then six amount pairs as 12 values; row_id is bound as NULL
    // so SQLite numbers the rows.
    Statement insert(db_,
                     "INSERT INTO trial_balance VALUES (NULL, " +
                         Placeholders(1 + baseColumns_.size() + 2 + 12) + ")",
                     file_->Name());
    trialBalance.ForEachRow([&](const TrialBalance::Row& row) {
        // Total rows have no account, so every base part column gets NULL.
        insert.Text(row.total ? "total" : "account");
        for (std::size_t slot = 0; slot < baseColumns_.size(); ++slot) {
            if (row.total) {
                insert.Null();
            } else {
                insert.Text((*row.account)[slot]);
            }
        }
        insert.Integer(row.year).Integer(row.period);
        // Each of the six sums binds two parameters, filling the 12 placeholders.
        for (const ExactTotal& amount :
             {row.opening, row.debit, row.credit, row.closing, row.budget, row.budgetQuantity}) {
            insert.SumPair(amount);
        }
        insert.Run();
    });
}

void SqliteSink::WriteSummary(const ImportSummary& summary) {
    Statement insert(db_, "INSERT INTO summary VALUES (?, ?)", file_->Name());
    // ordered_json keeps the summary's member order. member is the primary key, so each member
    // name may appear only once.
    const nlohmann::ordered_json json = summary.ToJson();
    for (const auto& [member, value] : json.items()) {
        insert.Text(member)
            .Text(value.is_string()
                      ? value.get<std::string>()
                      : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            .Run();
    }
}

void SqliteSink::Finish(const ImportSummary& summary) {
    // The trial balance and summary are written inside the same transaction as all earlier rows.
    WriteTrialBalance(summary.GetTrialBalance());
    WriteSummary(summary);
    const std::string account = Each(baseColumns_, "", ", ");
    // The indexes are built after all rows are in, and the single COMMIT ends the transaction that
    // Begin opened.
    Execute(
        "CREATE INDEX codes_by_code ON codes (slot, code);"
        "CREATE INDEX entries_by_period ON entries (apply_to_year, apply_to_period);"
        "CREATE INDEX lines_by_account ON lines (" +
        account +
        "entry);"
        "CREATE INDEX trial_balance_by_account ON trial_balance (" +
        account +
        "fiscal_year, period);"
        "COMMIT;");
    // The statements must be finalized before the close, or it fails.
    insertCode_.reset();
    insertEntry_.reset();
    insertLine_.reset();
    // On failure db_ stays set, so the destructor tries to close the connection again.
    if (sqlite3_close(db_) != SQLITE_OK) {
        throw ImportError("cannot write " + file_->Name() + ": " + sqlite3_errmsg(db_));
    }
    db_ = nullptr;
    // Reached only after a successful commit and close, so any earlier exception skips putting the
    // database in place.
    staged_.Commit();
}

}  // namespace aap::host
