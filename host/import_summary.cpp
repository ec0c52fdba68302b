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

// Keys of the full-width report, named "section.column" after the output column each text lands
// in.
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

// Only a count of exactly 1 takes the singular, so 0 reads "0 entries".
void AppendCount(std::string& out, int64_t count, const char* singular, const char* plural) {
    AppendInteger(out, count);
    out += ' ';
    out += count == 1 ? singular : plural;
}

// Inexact totals print a note instead of numbers that would only be near.
void AppendDebitsCredits(std::string& out, const ImportSummary::PhaseTotals& totals) {
    if (!totals.exact) {
        out += "totals not exact";
        return;
    }
    out += "debits ";
    AppendTenThousandths(out, totals.debit);
    out += ", credits ";
    AppendTenThousandths(out, totals.credit);
}

std::string CountText(int64_t count, const char* singular, const char* plural) {
    std::string out;
    AppendCount(out, count, singular, plural);
    return out;
}

// Inexact sums become JSON null rather than a figure that looks exact.
Json ExactAmount(const ExactTotal& tenThousandths, bool exact) {
    return exact ? Json(FormatTenThousandths(tenThousandths)) : Json(nullptr);
}

// Only the budget passes withQuantity; "exact" is set last, so it follows the amounts in the
// object.
Json PhaseJson(const ImportSummary::PhaseTotals& totals, bool withQuantity) {
    Json phase = {
        {"entries", totals.entries},
        {"lines", totals.lines},
        {"debit", ExactAmount(totals.debit, totals.exact)},
        {"credit", ExactAmount(totals.credit, totals.exact)},
    };
    if (withQuantity) phase["quantity"] = ExactAmount(totals.quantity, totals.exact);
    phase["exact"] = totals.exact;
    return phase;
}

// "80 values of GL_JournalDetail.DebitAmount were read as 0 (stored as
// double, read as currency; the first: 1e+300)"
std::string ChangedValuesText(const nlohmann::json& note) {
    // Missing keys fall back to 0 or empty text. For example, count 3, change "cut to the field"
    // and width 40 give "3 texts of T.C were cut to 40 bytes; the first: …", with T and C standing
    // for the note's table and column.
    const int64_t count = note.value("count", int64_t{0});
    const std::string change = note.value("change", "");
    const bool cut = change == "cut to the field";
    std::string text = CountText(count, cut ? "text" : "value", cut ? "texts" : "values");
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

// Both field-name lists are rebuilt with one name per part slot, so index i names slot i. The
// company name and the part headings are checked once here.
void ImportSummary::Begin(const LoadedCompany& company) {
    company_ = company;
    trialBalance_.Begin(company);
    codeFields_.clear();
    lineFields_.clear();
    for (const std::string& name : company.partNames) {
        codeFields_.push_back("codes." + PartColumn(name));
        lineFields_.push_back("lines." + PartColumn(name));
    }
    CheckWidth(kCompanyNameField, FieldText(company.company.companyName),
               sizeof company.company.companyName);
    for (int slot = 0; slot < company.PartSlots(); ++slot) {
        CheckWidth(kPartField, FieldText(company.structure.partName[slot]),
                   sizeof company.structure.partName[slot]);
        CheckWidth(kBriefHeadingField, FieldText(company.structure.briefHeading[slot]),
                   sizeof company.structure.briefHeading[slot]);
    }
}

// A text is full-width when it plus its terminating byte fills the buffer exactly. In a 31-byte
// field, a 30-byte text counts and a 29-byte text does not. Fields of 2 bytes or less are skipped.
// A field's first full text gives it a place in fullWidth_ through fullWidthIndex_, so the report
// follows order of first appearance, and at most kListedTexts samples are kept as UTF-8.
void ImportSummary::CheckWidth(const std::string& field, std::string_view text, std::size_t size) {
    if (text.size() + 1 != size || size <= 2) return;  // one-letter fields are always full
    auto [at, added] = fullWidthIndex_.emplace(field, fullWidth_.size());
    if (added) fullWidth_.push_back(FullWidth{field, size - 1, 0, {}});
    FullWidth& full = fullWidth_[at->second];
    ++full.count;
    if (full.first.size() < kListedTexts) full.first.push_back(ToUtf8(text));
}

void ImportSummary::Code(int slot, const aap::AccountRecord& account) {
    // codes_ is indexed by slot, so a slot outside the array is ignored rather than counted.
    if (slot < 0 || slot >= aap::kPartSlots) return;
    ++codes_[slot];
    CheckWidth(kCodeField, FieldText(account.segment[0]), sizeof account.segment[0]);
    CheckWidth(kCodeDescriptionField, FieldText(account.description), sizeof account.description);
    CheckWidth(kBriefDescriptionField, FieldText(account.briefDescription),
               sizeof account.briefDescription);
    // Linked segments are checked under their slot's own "codes." name; segment 0 is reported as
    // codes.code.
    for (int linked = company_.BaseParts(); linked < company_.PartSlots(); ++linked) {
        CheckWidth(codeFields_[linked], FieldText(account.segment[linked]),
                   sizeof account.segment[linked]);
    }
}

void ImportSummary::Entry(const DeliveredEntry& entry) {
    // The previous entry is judged only now, once all its lines are in; the last entry waits for
    // EndStream.
    EndEntry();
    trialBalance_.Entry(entry);
    ++phases_[static_cast<int>(entry.phase)].entries;
    open_.open = true;
    open_.sequence = entry.sequence;
    open_.phase = entry.phase;
    open_.debit = 0;
    open_.credit = 0;
    const aap::EntryRecord& record = *entry.record;
    CheckWidth(kSourceCodeField, FieldText(record.sourceCode), sizeof record.sourceCode);
    CheckWidth(kReferenceField, FieldText(record.reference), sizeof record.reference);
    CheckWidth(kExplanationField, FieldText(record.explanation), sizeof record.explanation);
    // The reference and date are kept for journal entries only, the one phase whose unbalanced
    // entries are listed. A date that IsWritableDate rejects leaves the date empty.
    if (entry.phase == EntryPhase::kJournal) {
        // Kept only to name the entry should it not balance.
        open_.reference.clear();
        AppendUtf8(open_.reference, FieldText(record.reference));
        open_.date.clear();
        if (IsWritableDate(record.entryDate)) AppendIsoDate(open_.date, record.entryDate);
    }
}

void ImportSummary::Line(const DeliveredLine& line) {
    PhaseTotals& phase = phases_[static_cast<int>(line.phase)];
    const aap::DetailRecord& detail = *line.detail;
    const AmountKind kind = AmountKindOf(line.phase);
    // An amount that is no whole number of ten-thousandths makes the totals
    // of its phase inexact; it still counts, as near as it goes.
    auto tenThousandths = [&](double value) {
        int64_t written = 0;
        if (WrittenTenThousandths(value, kind, &written)) return written;
        phase.exact = false;
        return ToTenThousandths(value);
    };
    const int64_t debit = tenThousandths(detail.debit);
    const int64_t credit = tenThousandths(detail.credit);
    const int64_t quantity = tenThousandths(detail.quantity);
    // The phase totals, the open entry and the trial balance all receive the same converted
    // amounts, so their sums agree.
    ++phase.lines;
    phase.debit += debit;
    phase.credit += credit;
    phase.quantity += quantity;
    trialBalance_.Line(line, debit, credit, quantity);
    open_.debit += debit;
    open_.credit += credit;
    // Only the base parts' segments are checked, matching the zeroing done for each line during
    // the import.
    for (int slot = 0; slot < company_.BaseParts(); ++slot) {
        CheckWidth(lineFields_[slot], FieldText(line.account->segment[slot]),
                   sizeof line.account->segment[slot]);
    }
    CheckWidth(kLineDescriptionField, FieldText(detail.lineDescription),
               sizeof detail.lineDescription);
}

// This must follow the last line, or the final entry is never judged and the trial balance is
// never finished.
void ImportSummary::EndStream() {
    EndEntry();
    trialBalance_.Finish();
}

void ImportSummary::EndEntry() {
    // Repeated calls do nothing, so Entry followed by EndStream closes each entry exactly once.
    if (!open_.open) return;
    open_.open = false;
    if (open_.debit == open_.credit) return;
    // Every unbalanced journal entry is counted, but only the first kListedUnbalanced are kept. An
    // unbalanced beginning balance only sets a flag, and budget entries are never judged.
    if (open_.phase == EntryPhase::kJournal) {
        ++unbalancedCount_;
        if (unbalanced_.size() < kListedUnbalanced) {
            unbalanced_.push_back(
                {open_.sequence, open_.reference, open_.date, open_.debit, open_.credit});
        }
    } else if (open_.phase == EntryPhase::kBeginningBalance) {
        openingUnbalanced_ = true;
    }
}

void ImportSummary::AddModuleOutput(const ModuleOutput& output) {
    // Only "changed-values" notes are kept, replacing any from an earlier call; the module's lines
    // and their count are copied as given.
    changedValues_.clear();
    for (const nlohmann::json& note : output.Notes()) {
        if (note.value("note", "") == "changed-values") changedValues_.push_back(note);
    }
    moduleLines_ = output.Lines();
    moduleLineCount_ = output.LineCount();
}

void ImportSummary::Finish(std::chrono::system_clock::time_point moment,
                           const std::string& companySha256, int64_t companySize, Output output) {
    // These values are read by ToJson and Text, so Finish must come before either of them.
    finished_ = moment;
    sha256_ = companySha256;
    companySize_ = companySize;
    output_ = std::move(output);
}

std::vector<Json> ImportSummary::WarningObjects() const {
    std::vector<Json> warnings;
    const auto& journal = Totals(EntryPhase::kJournal);
    const auto& opening = Totals(EntryPhase::kBeginningBalance);
    // entryTotal counts one more than the journal entries, so 101 announces 100.
    const int64_t announced = int64_t{company_.entryTotal} - 1;
    if (journal.entries != announced) {
        warnings.push_back(
            {{"kind", "journal-entry-count"},
             {"message", "the module announced " +
                             CountText(announced, "journal entry", "journal entries") +
                             " but delivered " + std::to_string(journal.entries)},
             {"announced", announced},
             {"delivered", journal.entries}});
    }
    // Exactly one beginning-balance entry is expected; either 0 or 2 raises the warning.
    if (opening.entries != 1) {
        warnings.push_back({{"kind", "beginning-balance-entries"},
                            {"message", "expected one beginning-balance entry, got " +
                                            std::to_string(opening.entries)},
                            {"delivered", opening.entries}});
    }
    if (openingUnbalanced_) {
        std::string message = "the beginning balance does not balance: ";
        AppendDebitsCredits(message, opening);
        warnings.push_back({{"kind", "beginning-balance-unbalanced"},
                            {"message", message},
                            {"debit", ExactAmount(opening.debit, opening.exact)},
                            {"credit", ExactAmount(opening.credit, opening.exact)}});
    }
    // The count covers all unbalanced entries, while the list holds only those kept.
    if (unbalancedCount_ > 0) {
        Json entries = Json::array();
        for (const Unbalanced& entry : unbalanced_) {
            entries.push_back({{"entry", entry.sequence},
                               {"reference", entry.reference},
                               {"date", entry.date.empty() ? Json(nullptr) : Json(entry.date)},
                               {"debit", FormatTenThousandths(entry.debit)},
                               {"credit", FormatTenThousandths(entry.credit)}});
        }
        warnings.push_back(
            {{"kind", "unbalanced-journal-entries"},
             {"message", CountText(unbalancedCount_, "journal entry does", "journal entries do") +
                             " not balance"},
             {"count", unbalancedCount_},
             {"entries", std::move(entries)}});
    }
    // One warning is raised per period that does not net to zero; period 0 holds the opening
    // balances.
    for (const TrialBalance::Row& total : trialBalance_.UnbalancedPeriods()) {
        const TrialBalance::Row* period = &total;
        std::string message = period->period == 0
                                  ? "the opening balances (period 0 of " +
                                        std::to_string(period->year) + ") do not net to zero: "
                                  : "the journal of period " + std::to_string(period->period) +
                                        " of " + std::to_string(period->year) +
                                        " does not net to zero: ";
        message += "debits " + FormatTenThousandths(period->debit) + ", credits " +
                   FormatTenThousandths(period->credit);
        warnings.push_back({{"kind", "unbalanced-period"},
                            {"message", std::move(message)},
                            {"fiscal_year", period->year},
                            {"period", period->period},
                            {"debit", FormatTenThousandths(period->debit)},
                            {"credit", FormatTenThousandths(period->credit)}});
    }
    // The phases are checked in stream order. The budget's message adds the decimals case, since
    // only budget amounts are doubles.
    const std::pair<EntryPhase, const char*> phases[] = {
        {EntryPhase::kJournal, "journal"},
        {EntryPhase::kBeginningBalance, "beginning-balance"},
        {EntryPhase::kBudget, "budget"}};
    for (const auto& [phase, name] : phases) {
        if (Totals(phase).exact) continue;
        warnings.push_back(
            {{"kind", "inexact-totals"},
             {"message",
              std::string("the ") + name +
                  " totals are not exact: an amount is 900000000000 or more in size, "
                  "not a number" +
                  (phase == EntryPhase::kBudget ? ", or has more than four decimals" : "")},
             {"phase", name}});
    }
    // The trial balance has its own exactness, kept apart from the phase totals.
    if (!trialBalance_.Exact()) {
        warnings.push_back({{"kind", "inexact-totals"},
                            {"message",
                             "the trial balance is not exact: the sum of an account in a period "
                             "is beyond 922337203685477.5807"},
                            {"phase", "trial-balance"}});
    }
    // Each warning holds its kind and message, then every key of the note except "note".
    for (const nlohmann::json& note : changedValues_) {
        Json warning = {{"kind", "changed-values"}, {"message", ChangedValuesText(note)}};
        for (const auto& [key, value] : note.items()) {
            if (key != "note") warning[key] = value;
        }
        warnings.push_back(std::move(warning));
    }
    if (moduleLineCount_ > 0) {
        warnings.push_back(
            {{"kind", "module-output"},
             {"message", "the module wrote " + CountText(moduleLineCount_, "line", "lines") +
                             " to standard error (shown above)"},
             {"count", moduleLineCount_}});
    }
    return warnings;
}

std::vector<std::string> ImportSummary::Warnings() const {
    std::vector<std::string> messages;
    // The messages come in the same order as the objects, with the structured fields left out.
    for (const Json& warning : WarningObjects()) messages.push_back(warning["message"]);
    return messages;
}

std::string ImportSummary::Text() const {
    std::string out;
    const auto& journal = Totals(EntryPhase::kJournal);
    const auto& opening = Totals(EntryPhase::kBeginningBalance);
    const auto& budget = Totals(EntryPhase::kBudget);

    out += ToUtf8(FieldText(company_.company.companyName));
    out += ": fiscal year ";
    AppendInteger(out, company_.company.fiscalYear);
    out += " (starts in month ";
    AppendInteger(out, company_.company.fiscalStartMonth);
    out += "), entries from period ";
    AppendInteger(out, company_.startPeriod);
    out += '\n';

    out += "Account codes: ";
    for (int slot = 0; slot < company_.PartSlots(); ++slot) {
        if (slot > 0) out += ", ";
        out += ToUtf8(FieldText(company_.structure.partName[slot]));
        out += ' ';
        AppendInteger(out, codes_[slot]);
    }
    // With no part slots, the line reads "Account codes: no parts".
    if (company_.PartSlots() == 0) out += "no parts";
    out += '\n';

    out += "Journal: ";
    AppendCount(out, journal.entries, "entry", "entries");
    out += ", ";
    AppendCount(out, journal.lines, "line", "lines");
    out += ", ";
    AppendDebitsCredits(out, journal);
    out += '\n';

    // Only lines are shown for the beginning balance; a wrong entry count appears as a warning.
    out += "Beginning balance: ";
    AppendCount(out, opening.lines, "line", "lines");
    out += ", ";
    AppendDebitsCredits(out, opening);
    out += '\n';

    out += "Budget: ";
    AppendCount(out, budget.entries, "entry", "entries");
    out += ", ";
    AppendCount(out, budget.lines, "line", "lines");
    out += ", ";
    AppendDebitsCredits(out, budget);
    // The quantity is shown only when the budget totals are exact.
    if (budget.exact) {
        out += ", quantity ";
        AppendTenThousandths(out, budget.quantity);
    }
    out += '\n';

    // Each warning takes one line. The unbalanced-journal-entries warning is followed by one
    // indented line per kept entry, then "and N more": 30 unbalanced with 20 kept gives "and 10
    // more".
    for (const Json& warning : WarningObjects()) {
        out += "Warning: ";
        out += warning["message"].get<std::string>();
        if (warning["kind"] != "unbalanced-journal-entries") {
            out += '\n';
            continue;
        }
        out += ":\n";
        for (const Unbalanced& entry : unbalanced_) {
            out += "  entry ";
            AppendInteger(out, entry.sequence);
            // The parentheses appear only when there is a reference or a date, and the comma only
            // when there are both.
            if (!entry.reference.empty() || !entry.date.empty()) {
                out += " (";
                out += entry.reference;
                if (!entry.reference.empty() && !entry.date.empty()) out += ", ";
                out += entry.date;
                out += ')';
            }
            out += ": debits ";
            AppendTenThousandths(out, entry.debit);
            out += ", credits ";
            AppendTenThousandths(out, entry.credit);
            out += '\n';
        }
        if (unbalancedCount_ > static_cast<int64_t>(unbalanced_.size())) {
            out += "  and ";
            AppendInteger(out, unbalancedCount_ - static_cast<int64_t>(unbalanced_.size()));
            out += " more\n";
        }
    }
    // The output's own notes, set through Finish, come last.
    for (const std::string& note : output_.notes) out += "Note: " + note + "\n";
    return out;
}

Json ImportSummary::ToJson() const {
    Json parts = Json::array();
    // Each slot is marked linked from partCount on and base below it, with the part name taken
    // from partNames.
    for (int slot = 0; slot < company_.PartSlots(); ++slot) {
        parts.push_back({{"slot", slot},
                         {"part", company_.partNames[slot]},
                         {"kind", company_.IsLinked(slot) ? "linked" : "base"},
                         {"codes", codes_[slot]}});
    }
    Json fullWidth = Json::array();
    for (const FullWidth& full : fullWidth_) {
        fullWidth.push_back({{"field", full.field},
                             {"width", full.width},
                             {"count", full.count},
                             {"first", full.first}});
    }
    Json changed = Json::array();
    // Changed values are listed with every key of their note except "note".
    for (const nlohmann::json& note : changedValues_) {
        Json values;
        for (const auto& [key, value] : note.items()) {
            if (key != "note") values[key] = value;
        }
        changed.push_back(std::move(values));
    }
    // selected_journal_entries is entryTotal minus one, the same number the journal-entry-count
    // warning checks against.
    return Json{
        {"type", "summary"},
        {"started", UtcTimeText(started_)},
        {"finished", UtcTimeText(finished_)},
        {"company",
         {{"file", company_.companyPath},
          {"size", companySize_},
          {"sha256", sha256_},
          {"package", ToUtf8(FieldText(company_.package.packageName))},
          {"name", ToUtf8(FieldText(company_.company.companyName))},
          {"fiscal_year", int{company_.company.fiscalYear}},
          {"fiscal_start_month", int{company_.company.fiscalStartMonth}},
          {"current_period", int{company_.company.currentPeriod}},
          {"start_period", company_.startPeriod},
          {"selected_journal_entries", company_.entryTotal - 1}}},
        {"parts", std::move(parts)},
        {"journal", PhaseJson(Totals(EntryPhase::kJournal), false)},
        {"beginning_balance", PhaseJson(Totals(EntryPhase::kBeginningBalance), false)},
        {"budget", PhaseJson(Totals(EntryPhase::kBudget), true)},
        {"warnings", WarningObjects()},
        {"changed_values", std::move(changed)},
        {"full_width_texts", std::move(fullWidth)},
        {"module_messages", {{"count", moduleLineCount_}, {"lines", moduleLines_}}},
        {"output",
         {{"format", output_.format},
          {"path", output_.path},
          {"files", output_.files},
          {"notes", output_.notes}}},
    };
}

}  // namespace aap::host
