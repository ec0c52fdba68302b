// xlsx_sink.cpp - the workbook output (see xlsx_sink.h).

#include "xlsx_sink.h"

#include <xlsxwriter.h>

#include <algorithm>

#include "date_format.h"
#include "import_error.h"
#include "import_summary.h"
#include "number_format.h"
#include "table_rows.h"
#include "windows1252.h"

namespace aap::host {
namespace {

// Column widths, in characters: what the widest cell needs, within reason.
constexpr double kNarrowest = 6;
// Caps every column's width, however long its text.
constexpr double kWidest = 60;
// The width given to every amount column, whatever the value.
constexpr double kNumberWidth = 14;

// Shared by the sheet that WriteTrialBalance makes and by the worksheet forecast in Notes, so the
// two names match.
constexpr char kTrialBalanceSheet[] = "trial balance";

// Excel's date cells start in 1900.
bool IsExcelDate(aap::HostDate date) {
    // Dates that fail this check are written as ISO text instead of date cells.
    return IsWritableDate(date) && date.year >= 1900;
}

// Characters of UTF-8 text (its bytes other than continuation bytes).
std::size_t Characters(std::string_view utf8) {
    // Counts every byte that is not of the form 10xxxxxx: "é" (C3 A9) counts as one character.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

// One sheet of the workbook: rows written cell by cell in order; a full
// sheet continues on the next of the same name ("lines 2").
class XlsxSink::Sheet {
  public:
    // The first worksheet and its header row are written here, so cells can be written as soon as
    // the sheet exists.
    Sheet(XlsxSink& sink, std::string name, std::vector<std::string> header)
        : sink_(sink), name_(std::move(name)), header_(std::move(header)) {
        widths_.assign(header_.size(), kNarrowest);
        StartWorksheet();
    }

    // The copy gives the library a zero-terminated string, which a string_view need not be. The
    // width allows one character of padding.
    void Text(std::string_view utf8) {
        Check(
            worksheet_write_string(worksheet_, row_, column_, std::string(utf8).c_str(), nullptr));
        Widen(static_cast<double>(Characters(utf8)) + 1);
        ++column_;
    }
    // scratch_ is reused, so converting one field after another does not allocate each time.
    void RecordText(std::string_view windows1252) {
        scratch_.clear();
        AppendUtf8(scratch_, windows1252);
        Text(scratch_);
    }
    void Integer(int64_t value) {
        Check(worksheet_write_number(worksheet_, row_, column_, static_cast<double>(value),
                                     sink_.integerFormat_));
        // The width is the count of decimal characters, sign included: -1234 needs 5, plus 1 of
        // padding.
        Widen(static_cast<double>(std::to_string(value).size()) + 1);
        ++column_;
    }
    void Amount(double value, AmountKind kind) {
        Check(worksheet_write_number(worksheet_, row_, column_, CanonicalAmount(value, kind),
                                     sink_.amountFormat_));
        Widen(kNumberWidth);
        ++column_;
    }
    void TenThousandths(const ExactTotal& value) {
        // The total is held in ten-thousandths: 1234567 is written as 123.4567, and the amount
        // format shows two to four decimals.
        Check(worksheet_write_number(worksheet_, row_, column_, value.ToDouble() / 10000.0,
                                     sink_.amountFormat_));
        Widen(kNumberWidth);
        ++column_;
    }
    void Date(aap::HostDate date) {
        // A date that is not writable leaves the cell empty; a writable date before 1900 becomes
        // ISO text.
        if (!IsExcelDate(date)) {
            // No date, or one a date cell cannot hold: ISO text.
            scratch_.clear();
            if (IsWritableDate(date)) AppendIsoDate(scratch_, date);
            if (scratch_.empty()) {
                Empty();
            } else {
                Text(scratch_);
            }
            return;
        }
        // The time is zero, so the cell holds a plain date; the width of 11 fits "yyyy-mm-dd" plus
        // padding.
        lxw_datetime cell{date.year, date.month, date.day, 0, 0, 0};
        Check(worksheet_write_datetime(worksheet_, row_, column_, &cell, sink_.dateFormat_));
        Widen(11);
        ++column_;
    }
    void Empty() { ++column_; }
    void EndRow() {
        column_ = 0;
        if (++row_ < sink_.sheetRows_) return;
        FinishWorksheet();
        StartWorksheet();
    }

    // Sets the column widths of the last worksheet.
    void Finish() { FinishWorksheet(); }
    int Worksheets() const { return worksheets_; }
    const std::string& Name() const { return name_; }

  private:
    void StartWorksheet() {
        ++worksheets_;
        const std::string title =
            worksheets_ == 1 ? name_ : name_ + " " + std::to_string(worksheets_);
        worksheet_ = workbook_add_worksheet(sink_.workbook_, title.c_str());
        if (worksheet_ == nullptr) {
            throw ImportError("cannot write " + sink_.file_->Name() + ": no sheet " + title);
        }
        // Keeps the header row in view while scrolling.
        worksheet_freeze_panes(worksheet_, 1, 0);
        row_ = 0;
        column_ = 0;
        for (const std::string& titleText : header_) {
            Check(worksheet_write_string(worksheet_, 0, column_, titleText.c_str(),
                                         sink_.headerFormat_));
            Widen(static_cast<double>(Characters(titleText)) + 2);
            ++column_;
        }
        // Moves row_ to 1. Because sheetRows_ is at least 2, the header alone never starts a new
        // worksheet.
        EndRow();
    }
    void FinishWorksheet() {
        // widths_ is never reset, so each later worksheet of a sheet is at least as wide as the
        // ones before it.
        for (std::size_t column = 0; column < widths_.size(); ++column) {
            const lxw_col_t col = static_cast<lxw_col_t>(column);
            Check(worksheet_set_column(worksheet_, col, col, std::min(widths_[column], kWidest),
                                       nullptr));
        }
    }
    void Widen(double width) {
        if (column_ < widths_.size()) {
            widths_[column_] = std::max(widths_[column_], width);
        } else {
            // A cell beyond the header's columns adds a width of its own, never below kNarrowest.
            widths_.push_back(std::max(kNarrowest, width));
        }
    }
    void Check(lxw_error error) {
        // Any library error becomes an ImportError that names the output file.
        if (error != LXW_NO_ERROR) {
            throw ImportError("cannot write " + sink_.file_->Name() + ": " + lxw_strerror(error));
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

XlsxSink::XlsxSink(const std::filesystem::path& path, int64_t sheetRows)
    : path_(path),
      sheetRows_(std::clamp<int64_t>(sheetRows, 2, kSheetRows)),
      staged_(path.parent_path(), {path.filename().string()}) {}

XlsxSink::~XlsxSink() {
    // A workbook not finished is closed into its temporary file, which goes.
    if (workbook_ != nullptr) workbook_close(workbook_);
}

std::unique_ptr<XlsxSink::Sheet> XlsxSink::NewSheet(const std::string& name,
                                                    std::vector<std::string> header) {
    return std::make_unique<Sheet>(*this, name, std::move(header));
}

void XlsxSink::Begin(const LoadedCompany& company) {
    company_ = company;
    file_ = &staged_.CreateForLibrary(path_.filename().string());
    const std::string path = file_->LibraryPath().string();
    std::string staging = file_->LibraryPath().parent_path().string();
    lxw_workbook_options options{};
    // In constant-memory mode the library writes out rows as they arrive, so each Sheet writes its
    // cells strictly row by row, left to right.
    options.constant_memory = LXW_TRUE;
    // Zip64 lets the package go beyond the classic zip limits on very large imports.
    options.use_zip64 = LXW_TRUE;
    options.tmpdir = staging.data();
    workbook_ = workbook_new_opt(path.c_str(), &options);
    if (workbook_ == nullptr) throw ImportError("cannot create " + file_->Name());
    headerFormat_ = workbook_add_format(workbook_);
    format_set_bold(headerFormat_);
    format_set_bottom(headerFormat_, LXW_BORDER_THIN);
    amountFormat_ = workbook_add_format(workbook_);
    // Always at least two decimals and at most four, the precision of ten-thousandths.
    format_set_num_format(amountFormat_, "#,##0.00##");
    integerFormat_ = workbook_add_format(workbook_);
    format_set_num_format(integerFormat_, "0");
    dateFormat_ = workbook_add_format(workbook_);
    format_set_num_format(dateFormat_, "yyyy-mm-dd");

    // The creation order sets the order of the tabs; the trial balance and the summary sheets are
    // added after these in Finish.
    companySheet_ = NewSheet("company", CompanyColumns());
    WriteCompanyRow(*companySheet_, company);
    partsSheet_ = NewSheet("parts", PartsColumns());
    WritePartRows(*partsSheet_, company);
    codesSheet_ = NewSheet("codes", CodesColumns(company));
    entriesSheet_ = NewSheet("entries", EntriesColumns());
    linesSheet_ = NewSheet("lines", LinesColumns(company));
}

void XlsxSink::Code(int slot, const aap::AccountRecord& account) {
    WriteCodeRow(*codesSheet_, company_, slot, account);
}

void XlsxSink::Entry(const DeliveredEntry& entry) {
    WriteEntryRow(*entriesSheet_, entry);
}

void XlsxSink::Line(const DeliveredLine& line) {
    WriteLineRow(*linesSheet_, company_, line);
}

std::vector<std::string> XlsxSink::Notes(const ImportSummary& summary) const {
    std::vector<std::pair<std::string, int64_t>> sheets;  // name, worksheets
    for (const Sheet* sheet : {codesSheet_.get(), entriesSheet_.get(), linesSheet_.get()}) {
        if (sheet != nullptr) sheets.emplace_back(sheet->Name(), sheet->Worksheets());
    }
    // The trial balance is written at the end: its sheets are foreseen.
    const int64_t balanceRows = static_cast<int64_t>(summary.GetTrialBalance().RowCount());
    sheets.emplace_back(kTrialBalanceSheet,
                        balanceRows == 0 ? 1 : (balanceRows + sheetRows_ - 2) / (sheetRows_ - 1));
    std::vector<std::string> notes;
    for (const auto& [name, worksheets] : sheets) {
        if (worksheets < 2) continue;
        notes.push_back(
            "the " + name + " sheet holds more rows than a sheet can (" +
            std::to_string(sheetRows_) + " with its header): it continues on " +
            std::to_string(worksheets - 1) +
            (worksheets == 2 ? " more sheet, " : " more sheets, ") + name + " 2" +
            (worksheets == 2 ? std::string() : " to " + name + " " + std::to_string(worksheets)));
    }
    return notes;
}

void XlsxSink::WriteTrialBalance(const TrialBalance& trialBalance) {
    // The trial balance sheet is made, filled and finished entirely within this call, after every
    // other data sheet.
    const std::unique_ptr<Sheet> sheetOfRows =
        NewSheet(kTrialBalanceSheet, TrialBalanceColumns(company_));
    Sheet& row = *sheetOfRows;
    trialBalance.ForEachRow(
        [&](const TrialBalance::Row& balance) { WriteTrialBalanceRow(row, company_, balance); });
    row.Finish();
}

void XlsxSink::Finish(const ImportSummary& summary) {
    // Each earlier sheet gets its column widths before the later sheets are added.
    for (Sheet* done : {companySheet_.get(), partsSheet_.get(), codesSheet_.get(),
                        entriesSheet_.get(), linesSheet_.get()}) {
        done->Finish();
    }
    WriteTrialBalance(summary.GetTrialBalance());
    const std::unique_ptr<Sheet> summarySheet = NewSheet("summary", {"summary"});
    const std::string text = summary.Text();
    // Each line of the summary becomes one row. A missing final newline makes find return npos,
    // which min clamps to the end; a trailing newline adds no empty row, because start then equals
    // the size.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        summarySheet->Text(std::string_view(text).substr(start, end - start));
        summarySheet->EndRow();
        start = end + 1;
    }
    summarySheet->Finish();

    // workbook_ is cleared first, so the destructor will not close the workbook again if this
    // close fails and throws.
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;
    if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR) {
        throw ImportError("cannot write " + file_->Name() + ": " + lxw_strerror(error));
    }
    // Reached only after the close succeeded; any earlier throw skips the commit.
    staged_.Commit();
}

}  // namespace aap::host
