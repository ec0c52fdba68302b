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
std::string quoted_identifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

// Each name between `before` and `after`: each(names, ", ", " TEXT").
std::string each(const std::vector<std::string>& names, const char* before, const char* after) {
    std::string text;
    for (const std::string& name : names) text += before + name + after;
    return text;
}

std::string placeholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
    return text;
}

}  // namespace

// A prepared statement: bind the row's values in column order, then run().
class SqliteSink::Statement {
  public:
    Statement(sqlite3* db, const std::string& sql, const std::string& output) : output_(output) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
            throw ImportError("cannot write " + output_ + ": " + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& integer(int64_t value) {
        sqlite3_bind_int64(statement_, ++column_, value);
        return *this;
    }
    Statement& real(double value) {
        sqlite3_bind_double(statement_, ++column_, value);
        return *this;
    }
    Statement& text(const std::string& utf8) {
        sqlite3_bind_text(statement_, ++column_, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // Windows-1252 text of a host record; empty text is Null when `empty_is_null`.
    Statement& record_text(std::string_view windows1252, bool empty_is_null = false) {
        if (empty_is_null && windows1252.empty()) return null();
        scratch_.clear();
        append_utf8(scratch_, windows1252);
        return text(scratch_);
    }
    Statement& date(aap::HostDate date) {
        if (!is_writable_date(date)) return null();
        scratch_.clear();
        append_iso_date(scratch_, date);
        return text(scratch_);
    }
    // An amount as written by the other formats: exact ten-thousandths
    // (Null when it is no whole number of them), and the REAL.
    Statement& amount_pair(double value, AmountKind kind) {
        int64_t ten_thousandths = 0;
        if (written_ten_thousandths(value, kind, &ten_thousandths)) {
            integer(ten_thousandths);
        } else {
            null();
        }
        return real(canonical_amount(value, kind));
    }
    // An exact sum: ten-thousandths (Null beyond what an INTEGER holds), and
    // the REAL nearest to it.
    Statement& sum_pair(const ExactTotal& ten_thousandths) {
        if (ten_thousandths.fits_int64()) {
            integer(ten_thousandths.to_int64());
        } else {
            null();
        }
        return real(ten_thousandths.to_double() / 10000.0);
    }
    Statement& null() {
        sqlite3_bind_null(statement_, ++column_);
        return *this;
    }
    void run() {
        const int status = sqlite3_step(statement_);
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

SqliteSink::SqliteSink(const std::filesystem::path& path)
    : path_(path), staged_(path.parent_path(), {utf8_of(path.filename())}) {}

SqliteSink::~SqliteSink() {
    insert_code_.reset();
    insert_entry_.reset();
    insert_line_.reset();
    if (db_ != nullptr) sqlite3_close(db_);
}

void SqliteSink::execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw ImportError("cannot write " + file_->name() + ": " + reason);
    }
}

void SqliteSink::begin(const LoadedCompany& company) {
    company_ = company;
    file_ = &staged_.create_for_library(utf8_of(path_.filename()));
    if (sqlite3_open_v2(utf8_of(file_->library_path()).c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        throw ImportError("cannot write " + file_->name() + ": " +
                          (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"));
    }
    // One transaction and no rollback journal: a failed import throws the
    // whole file away, and the file is synced before it is put in place.
    execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;");
    for (int slot = 0; slot < company.part_slots(); ++slot) {
        const std::string column = quoted_identifier(part_column(company.part_names[slot]));
        (company.is_linked(slot) ? linked_columns_ : base_columns_).push_back(column);
    }
    create_tables();
    write_company(company);
}

void SqliteSink::create_tables() {
    const std::string base_text = each(base_columns_, "", " TEXT, ");
    execute(
        "CREATE TABLE company (package TEXT, company_name TEXT, company_path TEXT, "
        "fiscal_year INTEGER, fiscal_start_month INTEGER, current_period INTEGER, "
        "start_period INTEGER, selected_journal_entries INTEGER);"
        "CREATE TABLE parts (slot INTEGER PRIMARY KEY, part TEXT NOT NULL, kind TEXT NOT NULL, "
        "type TEXT, base_part TEXT, field_size INTEGER, brief_heading TEXT);"
        "CREATE TABLE codes (code_id INTEGER PRIMARY KEY, slot INTEGER NOT NULL REFERENCES "
        "parts (slot), part TEXT NOT NULL, code TEXT NOT NULL, description TEXT, "
        "brief_description TEXT, status TEXT, balance_side TEXT, category INTEGER" +
        each(linked_columns_, ", ", " TEXT") +
        ");"
        "CREATE TABLE entries (entry INTEGER PRIMARY KEY, phase TEXT NOT NULL, entry_date TEXT, "
        "transaction_date TEXT, apply_to_year INTEGER, apply_to_period INTEGER, "
        "source_code TEXT, kind TEXT, reference TEXT, explanation TEXT, description TEXT);"
        "CREATE TABLE lines (entry INTEGER NOT NULL REFERENCES entries (entry), "
        "line INTEGER NOT NULL, phase TEXT NOT NULL, " +
        base_text +
        "description TEXT, debit_ten_thousandths INTEGER, debit REAL, "
        "credit_ten_thousandths INTEGER, credit REAL, quantity_ten_thousandths INTEGER, "
        "quantity REAL, PRIMARY KEY (entry, line)) WITHOUT ROWID;"
        "CREATE TABLE trial_balance (row_id INTEGER PRIMARY KEY, row TEXT NOT NULL, " +
        base_text +
        "fiscal_year INTEGER NOT NULL, period INTEGER NOT NULL, "
        "opening_ten_thousandths INTEGER, opening REAL, "
        "debit_ten_thousandths INTEGER, debit REAL, credit_ten_thousandths INTEGER, credit REAL, "
        "closing_ten_thousandths INTEGER, closing REAL, budget_ten_thousandths INTEGER, "
        "budget REAL, budget_quantity_ten_thousandths INTEGER, budget_quantity REAL);"
        "CREATE TABLE summary (member TEXT PRIMARY KEY, value TEXT NOT NULL);");

    insert_code_ = std::make_unique<Statement>(
        db_,
        "INSERT INTO codes (slot, part, code, description, brief_description, status, "
        "balance_side, category" +
            each(linked_columns_, ", ", "") + ") VALUES (" +
            placeholders(8 + linked_columns_.size()) + ")",
        file_->name());
    insert_entry_ = std::make_unique<Statement>(
        db_, "INSERT INTO entries VALUES (" + placeholders(11) + ")", file_->name());
    insert_line_ = std::make_unique<Statement>(
        db_, "INSERT INTO lines VALUES (" + placeholders(10 + base_columns_.size()) + ")",
        file_->name());
}

void SqliteSink::write_company(const LoadedCompany& company) {
    Statement insert(db_, "INSERT INTO company VALUES (?, ?, ?, ?, ?, ?, ?, ?)", file_->name());
    insert.record_text(FieldText(company.package.packageName))
        .record_text(FieldText(company.company.companyName))
        .text(company.company_path)
        .integer(company.company.fiscalYear)
        .integer(company.company.fiscalStartMonth)
        .integer(company.company.currentPeriod)
        .integer(company.start_period)
        .integer(company.entry_total - 1)
        .run();
    Statement part(db_, "INSERT INTO parts VALUES (?, ?, ?, ?, ?, ?, ?)", file_->name());
    const aap::AccountStructure& structure = company.structure;
    for (int slot = 0; slot < company.part_slots(); ++slot) {
        part.integer(slot)
            .record_text(FieldText(structure.partName[slot]))
            .text(company.is_linked(slot) ? "linked" : "base")
            .record_text(FieldText(structure.partType[slot]))
            .record_text(FieldText(structure.basePartName[slot]), true)
            .integer(structure.fieldSize[slot])
            .record_text(FieldText(structure.briefHeading[slot]))
            .run();
    }
}

void SqliteSink::code(int slot, const aap::AccountRecord& account) {
    Statement& insert = *insert_code_;
    const aap::AccountStructure& structure = company_.structure;
    insert.integer(slot)
        .record_text(FieldText(structure.partName[slot]))
        .record_text(FieldText(account.segment[0]))
        .record_text(FieldText(account.description))
        .record_text(FieldText(account.briefDescription))
        .record_text(FieldText(account.status));
    if (FieldText(structure.partType[slot]) == "Prime") {
        insert.record_text(FieldText(account.balanceSide)).integer(account.category);
    } else {
        insert.null().null();
    }
    for (int linked = company_.base_parts(); linked < company_.part_slots(); ++linked) {
        insert.record_text(FieldText(account.segment[linked]), true);
    }
    insert.run();
}

void SqliteSink::entry(const DeliveredEntry& entry) {
    const aap::EntryRecord& record = *entry.record;
    insert_entry_->integer(entry.sequence)
        .text(std::string(phase_name(entry.phase)))
        .date(record.entryDate)
        .date(record.transactionDate)
        .integer(record.applyToYear)
        .integer(record.applyToPeriod)
        .record_text(FieldText(record.sourceCode))
        .record_text(FieldText(record.entryKind))
        .record_text(FieldText(record.reference))
        .record_text(FieldText(record.explanation))
        .record_text(entry.description)
        .run();
}

void SqliteSink::line(const DeliveredLine& line) {
    Statement& insert = *insert_line_;
    insert.integer(line.entry_sequence)
        .integer(line.line_number)
        .text(std::string(phase_name(line.phase)));
    for (int slot = 0; slot < company_.base_parts(); ++slot) {
        insert.record_text(FieldText(line.account->segment[slot]));
    }
    const aap::DetailRecord& detail = *line.detail;
    const AmountKind kind = amount_kind(line.phase);
    insert.record_text(FieldText(detail.lineDescription))
        .amount_pair(detail.debit, kind)
        .amount_pair(detail.credit, kind)
        .amount_pair(detail.quantity, kind)
        .run();
}

void SqliteSink::write_trial_balance(const TrialBalance& trial_balance) {
    Statement insert(db_,
                     "INSERT INTO trial_balance VALUES (NULL, " +
                         placeholders(1 + base_columns_.size() + 2 + 12) + ")",
                     file_->name());
    trial_balance.for_each_row([&](const TrialBalance::Row& row) {
        insert.text(row.total ? "total" : "account");
        for (std::size_t slot = 0; slot < base_columns_.size(); ++slot) {
            if (row.total) {
                insert.null();
            } else {
                insert.text((*row.account)[slot]);
            }
        }
        insert.integer(row.year).integer(row.period);
        for (const ExactTotal& amount :
             {row.opening, row.debit, row.credit, row.closing, row.budget, row.budget_quantity}) {
            insert.sum_pair(amount);
        }
        insert.run();
    });
}

void SqliteSink::write_summary(const ImportSummary& summary) {
    Statement insert(db_, "INSERT INTO summary VALUES (?, ?)", file_->name());
    const nlohmann::ordered_json json = summary.json();
    for (const auto& [member, value] : json.items()) {
        insert.text(member)
            .text(value.is_string()
                      ? value.get<std::string>()
                      : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            .run();
    }
}

void SqliteSink::finish(const ImportSummary& summary) {
    write_trial_balance(summary.trial_balance());
    write_summary(summary);
    const std::string account = each(base_columns_, "", ", ");
    execute(
        "CREATE INDEX codes_by_code ON codes (slot, code);"
        "CREATE INDEX entries_by_period ON entries (apply_to_year, apply_to_period);"
        "CREATE INDEX lines_by_account ON lines (" +
        account +
        "entry);"
        "CREATE INDEX trial_balance_by_account ON trial_balance (" +
        account +
        "fiscal_year, period);"
        "COMMIT;");
    insert_code_.reset();
    insert_entry_.reset();
    insert_line_.reset();
    if (sqlite3_close(db_) != SQLITE_OK) {
        throw ImportError("cannot write " + file_->name() + ": " + sqlite3_errmsg(db_));
    }
    db_ = nullptr;
    staged_.commit();
}

}  // namespace aap::host
