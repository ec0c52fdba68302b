// import_summary.cpp - counts, totals and warnings of an import (see
// import_summary.h).

#include "import_summary.h"

#include "date_format.h"
#include "module_output.h"
#include "number_format.h"
#include "part_columns.h"
#include "windows1252.h"

namespace aap::host {
namespace {

using Json = nlohmann::ordered_json;

const std::string kCompanyNameField = "company.company_name";
const std::string kPartField = "parts.part";
const std::string kBriefHeadingField = "parts.brief_heading";
const std::string kCodeField = "codes.code";
const std::string kCodeDescriptionField = "codes.description";
const std::string kBriefDescriptionField = "codes.brief_description";
const std::string kSourceCodeField = "entries.source_code";
const std::string kReferenceField = "entries.reference";
const std::string kExplanationField = "entries.explanation";
const std::string kLineDescriptionField = "lines.description";

void append_count(std::string& out, int64_t count, const char* singular, const char* plural) {
    append_integer(out, count);
    out += ' ';
    out += count == 1 ? singular : plural;
}

void append_debits_credits(std::string& out, const ImportSummary::PhaseTotals& totals) {
    if (!totals.exact) {
        out += "totals not exact";
        return;
    }
    out += "debits ";
    append_ten_thousandths(out, totals.debit);
    out += ", credits ";
    append_ten_thousandths(out, totals.credit);
}

std::string count_text(int64_t count, const char* singular, const char* plural) {
    std::string out;
    append_count(out, count, singular, plural);
    return out;
}

Json exact_amount(const ExactTotal& ten_thousandths, bool exact) {
    return exact ? Json(format_ten_thousandths(ten_thousandths)) : Json(nullptr);
}

Json phase_json(const ImportSummary::PhaseTotals& totals, bool with_quantity) {
    Json phase = {
        {"entries", totals.entries},
        {"lines", totals.lines},
        {"debit", exact_amount(totals.debit, totals.exact)},
        {"credit", exact_amount(totals.credit, totals.exact)},
    };
    if (with_quantity) phase["quantity"] = exact_amount(totals.quantity, totals.exact);
    phase["exact"] = totals.exact;
    return phase;
}

// "80 values of GL_JournalDetail.DebitAmount were read as 0 (stored as
// double, read as currency; the first: 1e+300)"
std::string changed_values_text(const nlohmann::json& note) {
    const int64_t count = note.value("count", int64_t{0});
    const std::string change = note.value("change", "");
    const bool cut = change == "cut to the field";
    std::string text = count_text(count, cut ? "text" : "value", cut ? "texts" : "values");
    text += " of " + note.value("table", "") + "." + note.value("column", "");
    text += count == 1 ? " was " : " were ";
    if (cut) {
        text += "cut to " + std::to_string(note.value("width", 0)) + " bytes";
    } else if (change == "not a whole number") {
        text += "no whole number (stored as " + note.value("stored", "") + ")";
    } else {
        text += change + " (stored as " + note.value("stored", "") + ", read as " +
                note.value("reader", "") + ")";
    }
    text += "; the first: " + note.value("first", "");
    return text;
}

}  // namespace

void ImportSummary::begin(const LoadedCompany& company) {
    company_ = company;
    trial_balance_.begin(company);
    code_fields_.clear();
    line_fields_.clear();
    for (const std::string& name : company.part_names) {
        code_fields_.push_back("codes." + part_column(name));
        line_fields_.push_back("lines." + part_column(name));
    }
    check_width(kCompanyNameField, FieldText(company.company.companyName),
                sizeof company.company.companyName);
    for (int slot = 0; slot < company.part_slots(); ++slot) {
        check_width(kPartField, FieldText(company.structure.partName[slot]),
                    sizeof company.structure.partName[slot]);
        check_width(kBriefHeadingField, FieldText(company.structure.briefHeading[slot]),
                    sizeof company.structure.briefHeading[slot]);
    }
}

void ImportSummary::check_width(const std::string& field, std::string_view text, std::size_t size) {
    if (text.size() + 1 != size || size <= 2) return;  // one-letter fields are always full
    auto [at, added] = full_width_index_.emplace(field, full_width_.size());
    if (added) full_width_.push_back(FullWidth{field, size - 1, 0, {}});
    FullWidth& full = full_width_[at->second];
    ++full.count;
    if (full.first.size() < kListedTexts) full.first.push_back(to_utf8(text));
}

void ImportSummary::code(int slot, const aap::AccountRecord& account) {
    if (slot < 0 || slot >= aap::kPartSlots) return;
    ++codes_[slot];
    check_width(kCodeField, FieldText(account.segment[0]), sizeof account.segment[0]);
    check_width(kCodeDescriptionField, FieldText(account.description), sizeof account.description);
    check_width(kBriefDescriptionField, FieldText(account.briefDescription),
                sizeof account.briefDescription);
    for (int linked = company_.base_parts(); linked < company_.part_slots(); ++linked) {
        check_width(code_fields_[linked], FieldText(account.segment[linked]),
                    sizeof account.segment[linked]);
    }
}

void ImportSummary::entry(const DeliveredEntry& entry) {
    end_entry();
    trial_balance_.entry(entry);
    ++phases_[static_cast<int>(entry.phase)].entries;
    open_.open = true;
    open_.sequence = entry.sequence;
    open_.phase = entry.phase;
    open_.debit = 0;
    open_.credit = 0;
    const aap::EntryRecord& record = *entry.record;
    check_width(kSourceCodeField, FieldText(record.sourceCode), sizeof record.sourceCode);
    check_width(kReferenceField, FieldText(record.reference), sizeof record.reference);
    check_width(kExplanationField, FieldText(record.explanation), sizeof record.explanation);
    if (entry.phase == EntryPhase::kJournal) {
        // Kept only to name the entry should it not balance.
        open_.reference.clear();
        append_utf8(open_.reference, FieldText(record.reference));
        open_.date.clear();
        if (is_writable_date(record.entryDate)) append_iso_date(open_.date, record.entryDate);
    }
}

void ImportSummary::line(const DeliveredLine& line) {
    PhaseTotals& phase = phases_[static_cast<int>(line.phase)];
    const aap::DetailRecord& detail = *line.detail;
    const AmountKind kind = amount_kind(line.phase);
    // An amount that is no whole number of ten-thousandths makes the totals
    // of its phase inexact; it still counts, as near as it goes.
    auto ten_thousandths = [&](double value) {
        int64_t written = 0;
        if (written_ten_thousandths(value, kind, &written)) return written;
        phase.exact = false;
        return to_ten_thousandths(value);
    };
    const int64_t debit = ten_thousandths(detail.debit);
    const int64_t credit = ten_thousandths(detail.credit);
    const int64_t quantity = ten_thousandths(detail.quantity);
    ++phase.lines;
    phase.debit += debit;
    phase.credit += credit;
    phase.quantity += quantity;
    trial_balance_.line(line, debit, credit, quantity);
    open_.debit += debit;
    open_.credit += credit;
    for (int slot = 0; slot < company_.base_parts(); ++slot) {
        check_width(line_fields_[slot], FieldText(line.account->segment[slot]),
                    sizeof line.account->segment[slot]);
    }
    check_width(kLineDescriptionField, FieldText(detail.lineDescription),
                sizeof detail.lineDescription);
}

void ImportSummary::end_stream() {
    end_entry();
    trial_balance_.finish();
}

void ImportSummary::end_entry() {
    if (!open_.open) return;
    open_.open = false;
    if (open_.debit == open_.credit) return;
    if (open_.phase == EntryPhase::kJournal) {
        ++unbalanced_count_;
        if (unbalanced_.size() < kListedUnbalanced) {
            unbalanced_.push_back(
                {open_.sequence, open_.reference, open_.date, open_.debit, open_.credit});
        }
    } else if (open_.phase == EntryPhase::kBeginningBalance) {
        opening_unbalanced_ = true;
    }
}

void ImportSummary::module_output(const ModuleOutput& output) {
    changed_values_.clear();
    for (const nlohmann::json& note : output.notes()) {
        if (note.value("note", "") == "changed-values") changed_values_.push_back(note);
    }
    module_lines_ = output.lines();
    module_line_count_ = output.line_count();
}

void ImportSummary::finish(std::chrono::system_clock::time_point moment,
                           const std::string& company_sha256, int64_t company_size, Output output) {
    finished_ = moment;
    sha256_ = company_sha256;
    company_size_ = company_size;
    output_ = std::move(output);
}

std::vector<Json> ImportSummary::warning_objects() const {
    std::vector<Json> warnings;
    const auto& journal = totals(EntryPhase::kJournal);
    const auto& opening = totals(EntryPhase::kBeginningBalance);
    const int64_t announced = int64_t{company_.entry_total} - 1;
    if (journal.entries != announced) {
        warnings.push_back(
            {{"kind", "journal-entry-count"},
             {"message", "the module announced " +
                             count_text(announced, "journal entry", "journal entries") +
                             " but delivered " + std::to_string(journal.entries)},
             {"announced", announced},
             {"delivered", journal.entries}});
    }
    if (opening.entries != 1) {
        warnings.push_back({{"kind", "beginning-balance-entries"},
                            {"message", "expected one beginning-balance entry, got " +
                                            std::to_string(opening.entries)},
                            {"delivered", opening.entries}});
    }
    if (opening_unbalanced_) {
        std::string message = "the beginning balance does not balance: ";
        append_debits_credits(message, opening);
        warnings.push_back({{"kind", "beginning-balance-unbalanced"},
                            {"message", message},
                            {"debit", exact_amount(opening.debit, opening.exact)},
                            {"credit", exact_amount(opening.credit, opening.exact)}});
    }
    if (unbalanced_count_ > 0) {
        Json entries = Json::array();
        for (const Unbalanced& entry : unbalanced_) {
            entries.push_back({{"entry", entry.sequence},
                               {"reference", entry.reference},
                               {"date", entry.date.empty() ? Json(nullptr) : Json(entry.date)},
                               {"debit", format_ten_thousandths(entry.debit)},
                               {"credit", format_ten_thousandths(entry.credit)}});
        }
        warnings.push_back(
            {{"kind", "unbalanced-journal-entries"},
             {"message", count_text(unbalanced_count_, "journal entry does", "journal entries do") +
                             " not balance"},
             {"count", unbalanced_count_},
             {"entries", std::move(entries)}});
    }
    for (const TrialBalance::Row& total : trial_balance_.unbalanced_periods()) {
        const TrialBalance::Row* period = &total;
        std::string message = period->period == 0
                                  ? "the opening balances (period 0 of " +
                                        std::to_string(period->year) + ") do not net to zero: "
                                  : "the journal of period " + std::to_string(period->period) +
                                        " of " + std::to_string(period->year) +
                                        " does not net to zero: ";
        message += "debits " + format_ten_thousandths(period->debit) + ", credits " +
                   format_ten_thousandths(period->credit);
        warnings.push_back({{"kind", "unbalanced-period"},
                            {"message", std::move(message)},
                            {"fiscal_year", period->year},
                            {"period", period->period},
                            {"debit", format_ten_thousandths(period->debit)},
                            {"credit", format_ten_thousandths(period->credit)}});
    }
    const std::pair<EntryPhase, const char*> phases[] = {
        {EntryPhase::kJournal, "journal"},
        {EntryPhase::kBeginningBalance, "beginning-balance"},
        {EntryPhase::kBudget, "budget"}};
    for (const auto& [phase, name] : phases) {
        if (totals(phase).exact) continue;
        warnings.push_back(
            {{"kind", "inexact-totals"},
             {"message",
              std::string("the ") + name +
                  " totals are not exact: an amount is 900000000000 or more in size, "
                  "not a number" +
                  (phase == EntryPhase::kBudget ? ", or has more than four decimals" : "")},
             {"phase", name}});
    }
    if (!trial_balance_.exact()) {
        warnings.push_back({{"kind", "inexact-totals"},
                            {"message",
                             "the trial balance is not exact: the sum of an account in a period "
                             "is beyond 922337203685477.5807"},
                            {"phase", "trial-balance"}});
    }
    for (const nlohmann::json& note : changed_values_) {
        Json warning = {{"kind", "changed-values"}, {"message", changed_values_text(note)}};
        for (const auto& [key, value] : note.items()) {
            if (key != "note") warning[key] = value;
        }
        warnings.push_back(std::move(warning));
    }
    if (module_line_count_ > 0) {
        warnings.push_back(
            {{"kind", "module-output"},
             {"message", "the module wrote " + count_text(module_line_count_, "line", "lines") +
                             " to standard error (shown above)"},
             {"count", module_line_count_}});
    }
    return warnings;
}

std::vector<std::string> ImportSummary::warnings() const {
    std::vector<std::string> messages;
    for (const Json& warning : warning_objects()) messages.push_back(warning["message"]);
    return messages;
}

std::string ImportSummary::text() const {
    std::string out;
    const auto& journal = totals(EntryPhase::kJournal);
    const auto& opening = totals(EntryPhase::kBeginningBalance);
    const auto& budget = totals(EntryPhase::kBudget);

    out += to_utf8(FieldText(company_.company.companyName));
    out += ": fiscal year ";
    append_integer(out, company_.company.fiscalYear);
    out += " (starts in month ";
    append_integer(out, company_.company.fiscalStartMonth);
    out += "), entries from period ";
    append_integer(out, company_.start_period);
    out += '\n';

    out += "Account codes: ";
    for (int slot = 0; slot < company_.part_slots(); ++slot) {
        if (slot > 0) out += ", ";
        out += to_utf8(FieldText(company_.structure.partName[slot]));
        out += ' ';
        append_integer(out, codes_[slot]);
    }
    if (company_.part_slots() == 0) out += "no parts";
    out += '\n';

    out += "Journal: ";
    append_count(out, journal.entries, "entry", "entries");
    out += ", ";
    append_count(out, journal.lines, "line", "lines");
    out += ", ";
    append_debits_credits(out, journal);
    out += '\n';

    out += "Beginning balance: ";
    append_count(out, opening.lines, "line", "lines");
    out += ", ";
    append_debits_credits(out, opening);
    out += '\n';

    out += "Budget: ";
    append_count(out, budget.entries, "entry", "entries");
    out += ", ";
    append_count(out, budget.lines, "line", "lines");
    out += ", ";
    append_debits_credits(out, budget);
    if (budget.exact) {
        out += ", quantity ";
        append_ten_thousandths(out, budget.quantity);
    }
    out += '\n';

    for (const Json& warning : warning_objects()) {
        out += "Warning: ";
        out += warning["message"].get<std::string>();
        if (warning["kind"] != "unbalanced-journal-entries") {
            out += '\n';
            continue;
        }
        out += ":\n";
        for (const Unbalanced& entry : unbalanced_) {
            out += "  entry ";
            append_integer(out, entry.sequence);
            if (!entry.reference.empty() || !entry.date.empty()) {
                out += " (";
                out += entry.reference;
                if (!entry.reference.empty() && !entry.date.empty()) out += ", ";
                out += entry.date;
                out += ')';
            }
            out += ": debits ";
            append_ten_thousandths(out, entry.debit);
            out += ", credits ";
            append_ten_thousandths(out, entry.credit);
            out += '\n';
        }
        if (unbalanced_count_ > static_cast<int64_t>(unbalanced_.size())) {
            out += "  and ";
            append_integer(out, unbalanced_count_ - static_cast<int64_t>(unbalanced_.size()));
            out += " more\n";
        }
    }
    for (const std::string& note : output_.notes) out += "Note: " + note + "\n";
    return out;
}

Json ImportSummary::json() const {
    Json parts = Json::array();
    for (int slot = 0; slot < company_.part_slots(); ++slot) {
        parts.push_back({{"slot", slot},
                         {"part", company_.part_names[slot]},
                         {"kind", company_.is_linked(slot) ? "linked" : "base"},
                         {"codes", codes_[slot]}});
    }
    Json full_width = Json::array();
    for (const FullWidth& full : full_width_) {
        full_width.push_back({{"field", full.field},
                              {"width", full.width},
                              {"count", full.count},
                              {"first", full.first}});
    }
    Json changed = Json::array();
    for (const nlohmann::json& note : changed_values_) {
        Json values;
        for (const auto& [key, value] : note.items()) {
            if (key != "note") values[key] = value;
        }
        changed.push_back(std::move(values));
    }
    return Json{
        {"type", "summary"},
        {"started", utc_time_text(started_)},
        {"finished", utc_time_text(finished_)},
        {"company",
         {{"file", company_.company_path},
          {"size", company_size_},
          {"sha256", sha256_},
          {"package", to_utf8(FieldText(company_.package.packageName))},
          {"name", to_utf8(FieldText(company_.company.companyName))},
          {"fiscal_year", int{company_.company.fiscalYear}},
          {"fiscal_start_month", int{company_.company.fiscalStartMonth}},
          {"current_period", int{company_.company.currentPeriod}},
          {"start_period", company_.start_period},
          {"selected_journal_entries", company_.entry_total - 1}}},
        {"parts", std::move(parts)},
        {"journal", phase_json(totals(EntryPhase::kJournal), false)},
        {"beginning_balance", phase_json(totals(EntryPhase::kBeginningBalance), false)},
        {"budget", phase_json(totals(EntryPhase::kBudget), true)},
        {"warnings", warning_objects()},
        {"changed_values", std::move(changed)},
        {"full_width_texts", std::move(full_width)},
        {"module_messages", {{"count", module_line_count_}, {"lines", module_lines_}}},
        {"output",
         {{"format", output_.format},
          {"path", output_.path},
          {"files", output_.files},
          {"notes", output_.notes}}},
    };
}

}  // namespace aap::host
