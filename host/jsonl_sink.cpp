// jsonl_sink.cpp - the JSON Lines output (see jsonl_sink.h).

#include "jsonl_sink.h"

#include <string>

#include "date_format.h"
#include "import_summary.h"
#include "json_text.h"
#include "number_format.h"
#include "utf8_path.h"
#include "windows1252.h"

namespace aap::host {
namespace {

using Json = nlohmann::ordered_json;

// Turns Windows-1252 record text into a UTF-8 JSON string value for the objects built with
// nlohmann::json.
Json Text(std::string_view windows1252) {
    return ToUtf8(windows1252);
}

// A date that IsWritableDate rejects becomes JSON null, so an unwritable date never shows up as a
// quoted string.
void AppendDate(std::string& out, aap::HostDate date) {
    if (!IsWritableDate(date)) {
        out += "null";
        return;
    }
    out += '"';
    AppendIsoDate(out, date);
    out += '"';
}

}  // namespace

// Only a real file is staged, under the file name of `path`. For "-", staged_ stays empty, and
// Begin then binds output_ to standard output instead.
JsonLinesSink::JsonLinesSink(const std::filesystem::path& path) : path_(path) {
    if (path_ != "-") {
        staged_ = std::make_unique<StagedOutput>(
            path_.parent_path(), std::vector<std::string>{Utf8Of(path_.filename())});
    }
}

std::vector<std::filesystem::path> JsonLinesSink::Files() const {
    if (!staged_) return {};
    return staged_->Paths();
}

// Each object goes on one line (indent -1), with invalid UTF-8 replaced, followed by the newline
// JSON Lines needs. FlushIfFull lets the buffer collect many objects between writes.
void JsonLinesSink::Write(const Json& object) {
    std::string& out = output_->Buffer();
    out += object.dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '\n';
    output_->FlushIfFull();
}

// Must run before every other write, because it sets output_, which Write, Entry, Line and
// WriteTrialBalance use without checking.
void JsonLinesSink::Begin(const LoadedCompany& company) {
    company_ = company;
    if (staged_) {
        output_ = &staged_->Create(Utf8Of(path_.filename()));
    } else {
        stdout_ = OutputFile::StandardOutput();
        output_ = stdout_.get();
    }
    // Each base part name is escaped once, with its quotes and the colon. For example, a part
    // named Dept becomes "Dept": and Line and WriteTrialBalance only append it.
    accountMembers_.clear();
    for (int slot = 0; slot < company.BaseParts(); ++slot) {
        accountMembers_.push_back(Json(company.partNames[slot]).dump() + ':');
    }
    Write(Json{
        {"type", "company"},
        {"package", Text(FieldText(company.package.packageName))},
        {"name", Text(FieldText(company.company.companyName))},
        {"path", company.companyPath},
        {"fiscal_year", int{company.company.fiscalYear}},
        {"fiscal_start_month", int{company.company.fiscalStartMonth}},
        {"current_period", int{company.company.currentPeriod}},
        {"start_period", company.startPeriod},
        {"selected_journal_entries", company.entryTotal - 1},
    });
    // There is one part object per slot, linked parts included, whereas the account object of
    // lines and trial balance rows covers the base parts only.
    const aap::AccountStructure& structure = company.structure;
    for (int slot = 0; slot < company.PartSlots(); ++slot) {
        Write(Json{
            {"type", "part"},
            {"slot", slot},
            {"name", Text(FieldText(structure.partName[slot]))},
            {"kind", company.IsLinked(slot) ? "linked" : "base"},
            {"part_type", Text(FieldText(structure.partType[slot]))},
            {"base_part", Text(FieldText(structure.basePartName[slot]))},
            {"field_size", int{structure.fieldSize[slot]}},
            {"brief_heading", Text(FieldText(structure.briefHeading[slot]))},
        });
    }
}

void JsonLinesSink::Code(int slot, const aap::AccountRecord& account) {
    const aap::AccountStructure& structure = company_.structure;
    // balance_side and category are filled only for a part whose type reads "Prime"; for every
    // other part both are null.
    const bool prime = FieldText(structure.partType[slot]) == "Prime";
    Json linked = Json::object();
    // Only linked slots, from BaseParts() up to PartSlots(), with a non-empty segment appear in
    // "linked". An empty one is left out rather than written as "".
    for (int other = company_.BaseParts(); other < company_.PartSlots(); ++other) {
        const std::string_view value = FieldText(account.segment[other]);
        if (!value.empty()) linked[company_.partNames[other]] = Text(value);
    }
    Write(Json{
        {"type", "code"},
        {"slot", slot},
        {"part", Text(FieldText(structure.partName[slot]))},
        {"code", Text(FieldText(account.segment[0]))},
        {"description", Text(FieldText(account.description))},
        {"brief_description", Text(FieldText(account.briefDescription))},
        {"status", Text(FieldText(account.status))},
        {"balance_side", prime ? Text(FieldText(account.balanceSide)) : Json(nullptr)},
        {"category", prime ? Json(int{account.category}) : Json(nullptr)},
        {"linked", std::move(linked)},
    });
}

// Built as text in a fixed member order. Every string member, the delivered description included,
// goes through AppendJsonRecordString, which escapes only when needed.
void JsonLinesSink::Entry(const DeliveredEntry& entry) {
    const aap::EntryRecord& record = *entry.record;
    std::string& out = output_->Buffer();
    out += "{\"type\":\"entry\",\"entry\":";
    AppendInteger(out, entry.sequence);
    out += ",\"phase\":\"";
    out += PhaseName(entry.phase);
    out += "\",\"entry_date\":";
    AppendDate(out, record.entryDate);
    out += ",\"transaction_date\":";
    AppendDate(out, record.transactionDate);
    out += ",\"apply_to_year\":";
    AppendInteger(out, record.applyToYear);
    out += ",\"apply_to_period\":";
    AppendInteger(out, record.applyToPeriod);
    out += ",\"source_code\":";
    AppendJsonRecordString(out, FieldText(record.sourceCode));
    out += ",\"kind\":";
    AppendJsonRecordString(out, FieldText(record.entryKind));
    out += ",\"reference\":";
    AppendJsonRecordString(out, FieldText(record.reference));
    out += ",\"explanation\":";
    AppendJsonRecordString(out, FieldText(record.explanation));
    out += ",\"description\":";
    AppendJsonRecordString(out, entry.description);
    out += "}\n";
    output_->FlushIfFull();
}

// The account object has one member per base part, in slot order, using the names prepared in
// Begin.
void JsonLinesSink::Line(const DeliveredLine& line) {
    std::string& out = output_->Buffer();
    out += "{\"type\":\"line\",\"entry\":";
    AppendInteger(out, line.entrySequence);
    out += ",\"line\":";
    AppendInteger(out, line.lineNumber);
    out += ",\"phase\":\"";
    out += PhaseName(line.phase);
    out += "\",\"account\":{";
    for (std::size_t slot = 0; slot < accountMembers_.size(); ++slot) {
        if (slot > 0) out += ',';
        out += accountMembers_[slot];
        AppendJsonRecordString(out, FieldText(line.account->segment[slot]));
    }
    const aap::DetailRecord& detail = *line.detail;
    // The phase decides how amounts are formatted, for debit, credit and quantity alike.
    const AmountKind kind = AmountKindOf(line.phase);
    out += "},\"description\":";
    AppendJsonRecordString(out, FieldText(detail.lineDescription));
    out += ",\"debit\":";
    AppendJsonAmount(out, detail.debit, kind);
    out += ",\"credit\":";
    AppendJsonAmount(out, detail.credit, kind);
    out += ",\"quantity\":";
    AppendJsonAmount(out, detail.quantity, kind);
    out += "}\n";
    output_->FlushIfFull();
}

// Rows come in the order ForEachRow gives them. A total row carries a null account, and the six
// amounts are written from exact ten-thousandths.
void JsonLinesSink::WriteTrialBalance(const TrialBalance& trialBalance) {
    trialBalance.ForEachRow([&](const TrialBalance::Row& row) {
        std::string& out = output_->Buffer();
        out += "{\"type\":\"trial_balance\",\"row\":\"";
        out += row.total ? "total" : "account";
        out += "\",\"account\":";
        if (row.total) {
            out += "null";
        } else {
            out += '{';
            for (std::size_t slot = 0; slot < accountMembers_.size(); ++slot) {
                if (slot > 0) out += ',';
                out += accountMembers_[slot];
                // The row's account text is dumped by nlohmann::json, with invalid UTF-8 replaced,
                // rather than through the Windows-1252 converter used for records.
                out +=
                    Json((*row.account)[slot]).dump(-1, ' ', false, Json::error_handler_t::replace);
            }
            out += '}';
        }
        out += ",\"fiscal_year\":";
        AppendInteger(out, row.year);
        out += ",\"period\":";
        AppendInteger(out, row.period);
        const std::pair<const char*, ExactTotal> amounts[] = {
            {"opening", row.opening}, {"debit", row.debit},
            {"credit", row.credit},   {"closing", row.closing},
            {"budget", row.budget},   {"budget_quantity", row.budgetQuantity}};
        for (const auto& [name, amount] : amounts) {
            out += ",\"";
            out += name;
            out += "\":";
            AppendTenThousandths(out, amount);
        }
        out += "}\n";
        output_->FlushIfFull();
    });
}

// The trial balance rows and then the summary object are written first. Only then is the staged
// file committed, so a file without its summary is never put in place. For standard output, what
// remains buffered is written out instead.
void JsonLinesSink::Finish(const ImportSummary& summary) {
    WriteTrialBalance(summary.GetTrialBalance());
    Write(summary.ToJson());
    if (staged_) {
        staged_->Commit();
    } else {
        output_->FinishWriting();
    }
}

}  // namespace aap::host
