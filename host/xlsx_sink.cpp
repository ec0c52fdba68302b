// xlsx_sink.cpp - the workbook output (see xlsx_sink.h).

#include "xlsx_sink.h"

#include <xlsxwriter.h>

#include <algorithm>

#include "date_format.h"
#include "import_error.h"
#include "import_summary.h"
#include "number_format.h"
#include "part_columns.h"
#include "windows1252.h"

namespace aap::host {
namespace {

// Column widths, in characters: what the widest cell needs, within reason.
constexpr double kNarrowest = 6;
constexpr double kWidest = 60;
constexpr double kNumberWidth = 14;

constexpr char kTrialBalanceSheet[] = "trial balance";

// Excel's date cells start in 1900.
bool is_excel_date(aap::HostDate date) {
    return is_writable_date(date) && date.year >= 1900;
}

// Characters of UTF-8 text (its bytes other than continuation bytes).
std::size_t characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

// One sheet of the workbook: rows written cell by cell in order; a full
// sheet continues on the next of the same name ("lines 2").
class XlsxSink::Sheet {
  public:
    Sheet(XlsxSink& sink, std::string name, std::vector<std::string> header)
        : sink_(sink), name_(std::move(name)), header_(std::move(header)) {
        widths_.assign(header_.size(), kNarrowest);
        start_worksheet();
    }

    void text(std::string_view utf8) {
        check(
            worksheet_write_string(worksheet_, row_, column_, std::string(utf8).c_str(), nullptr));
        widen(static_cast<double>(characters(utf8)) + 1);
        ++column_;
    }
    void record_text(std::string_view windows1252) {
        scratch_.clear();
        append_utf8(scratch_, windows1252);
        text(scratch_);
    }
    void integer(int64_t value) {
        check(worksheet_write_number(worksheet_, row_, column_, static_cast<double>(value),
                                     sink_.integer_format_));
        widen(static_cast<double>(std::to_string(value).size()) + 1);
        ++column_;
    }
    void amount(double value, AmountKind kind) {
        check(worksheet_write_number(worksheet_, row_, column_, canonical_amount(value, kind),
                                     sink_.amount_format_));
        widen(kNumberWidth);
        ++column_;
    }
    void ten_thousandths(const ExactTotal& value) {
        check(worksheet_write_number(worksheet_, row_, column_, value.to_double() / 10000.0,
                                     sink_.amount_format_));
        widen(kNumberWidth);
        ++column_;
    }
    void date(aap::HostDate date) {
        if (!is_excel_date(date)) {
            // No date, or one a date cell cannot hold: ISO text.
            scratch_.clear();
            if (is_writable_date(date)) append_iso_date(scratch_, date);
            if (scratch_.empty()) {
                empty();
            } else {
                text(scratch_);
            }
            return;
        }
        lxw_datetime cell{date.year, date.month, date.day, 0, 0, 0};
        check(worksheet_write_datetime(worksheet_, row_, column_, &cell, sink_.date_format_));
        widen(11);
        ++column_;
    }
    void empty() { ++column_; }
    void end_row() {
        column_ = 0;
        if (++row_ < sink_.sheet_rows_) return;
        finish_worksheet();
        start_worksheet();
    }

    // Sets the column widths of the last worksheet.
    void finish() { finish_worksheet(); }
    int worksheets() const { return worksheets_; }
    const std::string& name() const { return name_; }

  private:
    void start_worksheet() {
        ++worksheets_;
        const std::string title =
            worksheets_ == 1 ? name_ : name_ + " " + std::to_string(worksheets_);
        worksheet_ = workbook_add_worksheet(sink_.workbook_, title.c_str());
        if (worksheet_ == nullptr) {
            throw ImportError("cannot write " + sink_.file_->name() + ": no sheet " + title);
        }
        worksheet_freeze_panes(worksheet_, 1, 0);
        row_ = 0;
        column_ = 0;
        for (const std::string& title_text : header_) {
            check(worksheet_write_string(worksheet_, 0, column_, title_text.c_str(),
                                         sink_.header_format_));
            widen(static_cast<double>(characters(title_text)) + 2);
            ++column_;
        }
        end_row();
    }
    void finish_worksheet() {
        for (std::size_t column = 0; column < widths_.size(); ++column) {
            const lxw_col_t col = static_cast<lxw_col_t>(column);
            check(worksheet_set_column(worksheet_, col, col, std::min(widths_[column], kWidest),
                                       nullptr));
        }
    }
    void widen(double width) {
        if (column_ < widths_.size()) {
            widths_[column_] = std::max(widths_[column_], width);
        } else {
            widths_.push_back(std::max(kNarrowest, width));
        }
    }
    void check(lxw_error error) {
        if (error != LXW_NO_ERROR) {
            throw ImportError("cannot write " + sink_.file_->name() + ": " + lxw_strerror(error));
        }
    }

    XlsxSink& sink_;
    std::string name_;
    std::vector<std::string> header_;
    std::vector<double> widths_;
    lxw_worksheet* worksheet_ = nullptr;
    int worksheets_ = 0;
    lxw_row_t row_ = 0;
    lxw_col_t column_ = 0;
    std::string scratch_;
};

XlsxSink::XlsxSink(const std::filesystem::path& path, int64_t sheet_rows)
    : path_(path),
      sheet_rows_(std::clamp<int64_t>(sheet_rows, 2, kSheetRows)),
      staged_(path.parent_path(), {path.filename().string()}) {}

XlsxSink::~XlsxSink() {
    // A workbook not finished is closed into its temporary file, which goes.
    if (workbook_ != nullptr) workbook_close(workbook_);
}

std::unique_ptr<XlsxSink::Sheet> XlsxSink::sheet(const std::string& name,
                                                 std::vector<std::string> header) {
    return std::make_unique<Sheet>(*this, name, std::move(header));
}

void XlsxSink::begin(const LoadedCompany& company) {
    company_ = company;
    file_ = &staged_.create_for_library(path_.filename().string());
    const std::string path = file_->library_path().string();
    std::string staging = file_->library_path().parent_path().string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    options.tmpdir = staging.data();
    workbook_ = workbook_new_opt(path.c_str(), &options);
    if (workbook_ == nullptr) throw ImportError("cannot create " + file_->name());
    header_format_ = workbook_add_format(workbook_);
    format_set_bold(header_format_);
    format_set_bottom(header_format_, LXW_BORDER_THIN);
    amount_format_ = workbook_add_format(workbook_);
    format_set_num_format(amount_format_, "#,##0.00##");
    integer_format_ = workbook_add_format(workbook_);
    format_set_num_format(integer_format_, "0");
    date_format_ = workbook_add_format(workbook_);
    format_set_num_format(date_format_, "yyyy-mm-dd");

    company_sheet_ = sheet(
        "company", {"package", "company_name", "company_path", "fiscal_year", "fiscal_start_month",
                    "current_period", "start_period", "selected_journal_entries"});
    Sheet& row = *company_sheet_;
    row.record_text(FieldText(company.package.packageName));
    row.record_text(FieldText(company.company.companyName));
    row.text(company.company_path);
    row.integer(company.company.fiscalYear);
    row.integer(company.company.fiscalStartMonth);
    row.integer(company.company.currentPeriod);
    row.integer(company.start_period);
    row.integer(company.entry_total - 1);
    row.end_row();

    parts_sheet_ = sheet(
        "parts", {"slot", "part", "kind", "type", "base_part", "field_size", "brief_heading"});
    const aap::AccountStructure& structure = company.structure;
    for (int slot = 0; slot < company.part_slots(); ++slot) {
        Sheet& part = *parts_sheet_;
        part.integer(slot);
        part.record_text(FieldText(structure.partName[slot]));
        part.text(company.is_linked(slot) ? "linked" : "base");
        part.record_text(FieldText(structure.partType[slot]));
        part.record_text(FieldText(structure.basePartName[slot]));
        part.integer(structure.fieldSize[slot]);
        part.record_text(FieldText(structure.briefHeading[slot]));
        part.end_row();
    }

    std::vector<std::string> codes = {
        "slot",   "part",         "code",    "description", "brief_description",
        "status", "balance_side", "category"};
    for (int slot = company.base_parts(); slot < company.part_slots(); ++slot) {
        codes.push_back(part_column(company.part_names[slot]));
    }
    codes_sheet_ = sheet("codes", std::move(codes));
    entries_sheet_ = sheet("entries", {"entry", "phase", "entry_date", "transaction_date",
                                       "apply_to_year", "apply_to_period", "source_code", "kind",
                                       "reference", "explanation", "description"});
    std::vector<std::string> lines = {"entry", "phase", "line"};
    for (int slot = 0; slot < company.base_parts(); ++slot) {
        lines.push_back(part_column(company.part_names[slot]));
    }
    for (const char* name : {"description", "debit", "credit", "quantity"}) lines.push_back(name);
    lines_sheet_ = sheet("lines", std::move(lines));
}

void XlsxSink::code(int slot, const aap::AccountRecord& account) {
    Sheet& row = *codes_sheet_;
    const aap::AccountStructure& structure = company_.structure;
    row.integer(slot);
    row.record_text(FieldText(structure.partName[slot]));
    row.record_text(FieldText(account.segment[0]));
    row.record_text(FieldText(account.description));
    row.record_text(FieldText(account.briefDescription));
    row.record_text(FieldText(account.status));
    if (FieldText(structure.partType[slot]) == "Prime") {
        row.record_text(FieldText(account.balanceSide));
        row.integer(account.category);
    } else {
        row.empty();
        row.empty();
    }
    for (int linked = company_.base_parts(); linked < company_.part_slots(); ++linked) {
        row.record_text(FieldText(account.segment[linked]));
    }
    row.end_row();
}

void XlsxSink::entry(const DeliveredEntry& entry) {
    Sheet& row = *entries_sheet_;
    const aap::EntryRecord& record = *entry.record;
    row.integer(entry.sequence);
    row.text(phase_name(entry.phase));
    row.date(record.entryDate);
    row.date(record.transactionDate);
    row.integer(record.applyToYear);
    row.integer(record.applyToPeriod);
    row.record_text(FieldText(record.sourceCode));
    row.record_text(FieldText(record.entryKind));
    row.record_text(FieldText(record.reference));
    row.record_text(FieldText(record.explanation));
    row.record_text(entry.description);
    row.end_row();
}

void XlsxSink::line(const DeliveredLine& line) {
    Sheet& row = *lines_sheet_;
    row.integer(line.entry_sequence);
    row.text(phase_name(line.phase));
    row.integer(line.line_number);
    for (int slot = 0; slot < company_.base_parts(); ++slot) {
        row.record_text(FieldText(line.account->segment[slot]));
    }
    const aap::DetailRecord& detail = *line.detail;
    const AmountKind kind = amount_kind(line.phase);
    row.record_text(FieldText(detail.lineDescription));
    row.amount(detail.debit, kind);
    row.amount(detail.credit, kind);
    row.amount(detail.quantity, kind);
    row.end_row();
}

std::vector<std::string> XlsxSink::notes(const ImportSummary& summary) const {
    std::vector<std::pair<std::string, int64_t>> sheets;  // name, worksheets
    for (const Sheet* sheet : {codes_sheet_.get(), entries_sheet_.get(), lines_sheet_.get()}) {
        if (sheet != nullptr) sheets.emplace_back(sheet->name(), sheet->worksheets());
    }
    // The trial balance is written at the end: its sheets are foreseen.
    const int64_t balance_rows = static_cast<int64_t>(summary.trial_balance().row_count());
    sheets.emplace_back(
        kTrialBalanceSheet,
        balance_rows == 0 ? 1 : (balance_rows + sheet_rows_ - 2) / (sheet_rows_ - 1));
    std::vector<std::string> notes;
    for (const auto& [name, worksheets] : sheets) {
        if (worksheets < 2) continue;
        notes.push_back(
            "the " + name + " sheet holds more rows than a sheet can (" +
            std::to_string(sheet_rows_) + " with its header): it continues on " +
            std::to_string(worksheets - 1) +
            (worksheets == 2 ? " more sheet, " : " more sheets, ") + name + " 2" +
            (worksheets == 2 ? std::string() : " to " + name + " " + std::to_string(worksheets)));
    }
    return notes;
}

void XlsxSink::write_trial_balance(const TrialBalance& trial_balance) {
    std::vector<std::string> header = {"row"};
    for (int slot = 0; slot < company_.base_parts(); ++slot) {
        header.push_back(part_column(company_.part_names[slot]));
    }
    for (const char* name : {"fiscal_year", "period", "opening", "debit", "credit", "closing",
                             "budget", "budget_quantity"}) {
        header.push_back(name);
    }
    const std::unique_ptr<Sheet> sheet_of_rows = sheet(kTrialBalanceSheet, std::move(header));
    Sheet& row = *sheet_of_rows;
    trial_balance.for_each_row([&](const TrialBalance::Row& balance) {
        row.text(balance.total ? "total" : "account");
        for (int slot = 0; slot < company_.base_parts(); ++slot) {
            if (balance.total) {
                row.empty();
            } else {
                row.text((*balance.account)[slot]);
            }
        }
        row.integer(balance.year);
        row.integer(balance.period);
        for (const ExactTotal& amount :
             {balance.opening, balance.debit, balance.credit, balance.closing, balance.budget,
              balance.budget_quantity}) {
            row.ten_thousandths(amount);
        }
        row.end_row();
    });
    row.finish();
}

void XlsxSink::finish(const ImportSummary& summary) {
    for (Sheet* done : {company_sheet_.get(), parts_sheet_.get(), codes_sheet_.get(),
                        entries_sheet_.get(), lines_sheet_.get()}) {
        done->finish();
    }
    write_trial_balance(summary.trial_balance());
    const std::unique_ptr<Sheet> summary_sheet = sheet("summary", {"summary"});
    const std::string text = summary.text();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        summary_sheet->text(std::string_view(text).substr(start, end - start));
        summary_sheet->end_row();
        start = end + 1;
    }
    summary_sheet->finish();

    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;
    if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR) {
        throw ImportError("cannot write " + file_->name() + ": " + lxw_strerror(error));
    }
    staged_.commit();
}

}  // namespace aap::host
