// import_run.cpp - the calling order of a whole import (see import_run.h).

#include "import_run.h"

#include <cstring>

#include "company_file.h"
#include "import_error.h"
#include "module_path_text.h"
#include "part_columns.h"
#include "windows1252.h"

namespace aap::host {
namespace {

// Journal entries leave the description buffer alone; the beginning-balance
// entry and the budget entries (kind "B") fill it.
EntryPhase PhaseOf(const aap::EntryRecord& entry, std::string_view description) {
    // Budget is tested first because budget entries fill the description too. If the order were
    // swapped, every budget entry would be taken for the beginning balance. For example, kind "B"
    // with a description gives kBudget, any other kind with a description gives kBeginningBalance,
    // and an empty description gives kJournal.
    if (FieldText(entry.entryKind) == "B") return EntryPhase::kBudget;
    if (!description.empty()) return EntryPhase::kBeginningBalance;
    return EntryPhase::kJournal;
}

// The reason names the first failed call when the session recorded one, as in "the module reported
// a failure in " followed by that call; otherwise it stays generic.
[[noreturn]] void ThrowModuleFailure(const ModuleSession& session) {
    std::string reason = "the module reported a failure";
    if (!session.FirstFailedCall().empty()) reason += " in " + session.FirstFailedCall();
    throw ImportError(reason);
}

// Unloads the company on every way out once it has been loaded.
class LoadedCompanyGuard {
  public:
    // Build it only after AAP_LoadCompany has succeeded. loaded_ starts true, so any exception
    // thrown from then on unloads the company in the destructor.
    LoadedCompanyGuard(ModuleSession& session, aap::AccountStructure& structure)
        : session_(session), structure_(structure) {}
    ~LoadedCompanyGuard() {
        if (loaded_) session_.UnloadCompany(&structure_);
    }
    LoadedCompanyGuard(const LoadedCompanyGuard&) = delete;
    LoadedCompanyGuard& operator=(const LoadedCompanyGuard&) = delete;

    // loaded_ is cleared before the call, so the destructor never unloads a second time, even when
    // UnloadCompany itself throws.
    void Unload() {
        loaded_ = false;
        session_.UnloadCompany(&structure_);
    }

  private:
    ModuleSession& session_;
    aap::AccountStructure& structure_;
    bool loaded_ = true;
};

// The return after the switch covers an enum value outside the three named ones, which falls back
// to the journal phase.
ProgressPhase ProgressPhaseOf(EntryPhase phase) {
    switch (phase) {
        case EntryPhase::kJournal:
            return ProgressPhase::kJournal;
        case EntryPhase::kBeginningBalance:
            return ProgressPhase::kBeginningBalance;
        case EntryPhase::kBudget:
            return ProgressPhase::kBudgetEntries;
    }
    return ProgressPhase::kJournal;
}

// The per-slot arrays are indexed up to PartSlots(), so negative counts and a base-plus-linked
// total above kPartSlots are rejected. For example, 3 base parts and 2 linked parts fit only when
// kPartSlots is at least 5.
bool StructureFits(const aap::AccountStructure& structure) {
    return structure.partCount >= 0 && structure.linkedCount >= 0 &&
           structure.partCount + structure.linkedCount <= aap::kPartSlots;
}

void ImportCodes(ModuleSession& session, LoadedCompany& company, ImportSink& sink,
                 ImportSummary& summary, ProgressBar& progress) {
    aap::AccountRecord account;
    // For each slot, codes are pulled until LoadAcctPartCode returns 0; the slot is passed to the
    // module through structure.currentPart, set before each call.
    for (int slot = 0; slot < company.PartSlots(); ++slot) {
        for (;;) {
            // A fresh record for every call: the module writes balanceSide and
            // category for the Prime part only, and linked segments only where
            // they belong.
            std::memset(&account, 0, sizeof account);
            company.structure.currentPart = static_cast<int16_t>(slot);
            if (session.LoadAcctPartCode(&company.structure, &account) == 0) break;
            sink.Code(slot, account);
            summary.Code(slot, account);
            progress.CodeDelivered();
        }
        // Failures are checked once per slot, after all its codes; a failure stops the import
        // before the next slot starts.
        if (session.Failures() > 0) ThrowModuleFailure(session);
    }
}

void ImportEntries(ModuleSession& session, LoadedCompany& company, ImportSink& sink,
                   ImportSummary& summary, ProgressBar& progress) {
    aap::EntryRecord entry;
    char description[aap::kEntryDescriptionSize];
    aap::DetailAccount account;
    aap::DetailRecord detail;
    int64_t sequence = 0;
    EntryPhase lastPhase = EntryPhase::kJournal;
    // The account is zeroed once here; inside the loop only the first baseSegmentBytes are
    // cleared. With 2 base parts that is 2 * sizeof segment[0] bytes, and the linked segments keep
    // their zeros.
    std::memset(&account, 0, sizeof account);
    const std::size_t baseSegmentBytes =
        static_cast<std::size_t>(company.BaseParts()) * sizeof account.segment[0];

    for (;;) {
        // Fresh records for every call, so that no text of an earlier entry or
        // line shows through a field the module leaves alone.
        std::memset(&entry, 0, sizeof entry);
        std::memset(description, 0, sizeof description);
        // The first call after the beginning balance consolidates the budget.
        if (lastPhase == EntryPhase::kBeginningBalance) {
            progress.SetPhase(ProgressPhase::kBudgetConsolidation);
        }
        // A return of 0 ends the entry stream; the description buffer is filled only for
        // beginning-balance and budget entries.
        if (session.LoadEntry(&company.company, &company.structure, &entry, description) == 0) {
            break;
        }
        const std::string_view descriptionText = FieldText(description);
        // sequence is pre-incremented, so the first entry is numbered 1 and each line below
        // carries the same number.
        const DeliveredEntry delivered{++sequence, PhaseOf(entry, descriptionText), &entry,
                                       descriptionText};
        // The phase is remembered so that the next pass can show budget consolidation before the
        // call that does it.
        lastPhase = delivered.phase;
        progress.SetPhase(ProgressPhaseOf(delivered.phase));
        sink.Entry(delivered);
        summary.Entry(delivered);
        progress.EntryDelivered(delivered.phase == EntryPhase::kBudget);

        // The line points at the same account and detail buffers for every line, so sinks must use
        // them before the next LoadDetail overwrites them. lineNumber starts at 0 and is
        // incremented before delivery, so lines count from 1.
        DeliveredLine line{sequence, 0, delivered.phase, &account, &detail};
        for (;;) {
            // Only the base parts' segments are written and read; the others
            // stay as zeroed once above.
            std::memset(&account, 0, baseSegmentBytes);
            std::memset(&detail, 0, sizeof detail);
            if (session.LoadDetail(&company.structure, &account, &detail) == 0) break;
            ++line.lineNumber;
            sink.Line(line);
            summary.Line(line);
            progress.LineDelivered();
        }
        // Failures are checked after each entry and its lines.
        if (session.Failures() > 0) ThrowModuleFailure(session);
    }
    // EndStream closes the last open entry in the summary and finishes the trial balance before
    // the final failure check.
    summary.EndStream();
    if (session.Failures() > 0) ThrowModuleFailure(session);
}

}  // namespace

ProbeResult ProbeCompany(ModuleSession& session, const std::string& companyPath) {
    ProbeResult result;
    const std::string modulePath = PathForModule(companyPath);
    // One byte of companyPath is kept for the terminating zero: a buffer of N bytes takes at most
    // N - 1 bytes of path.
    if (modulePath.size() >= sizeof result.company.companyPath) {
        throw ImportError("the path of the company file is too long (" +
                          std::to_string(modulePath.size()) + " bytes, at most " +
                          std::to_string(sizeof result.company.companyPath - 1) + ")");
    }
    session.LoadPackage(&result.package);
    // Only a return of exactly 1 marks a company. FindNextCompany and FindClose run whatever the
    // result, so the search is always closed.
    result.isCompany = session.FindFirstCompany(modulePath.c_str(), &result.company) == 1;
    session.FindNextCompany();
    session.FindClose();
    return result;
}

void RunImport(ModuleSession& session, const std::string& companyPath, int startPeriod,
               ImportSink& sink, ImportSummary& summary, ProgressBar& progress) {
    // Progress is attached before probing, so the module's progress during every later call
    // reaches the bar.
    session.SetProgress(&progress);
    const ProbeResult probe = ProbeCompany(session, companyPath);
    if (!probe.isCompany) {
        throw ImportError(NotACompanyReason(companyPath, session.Output().Notes()));
    }

    LoadedCompany company;
    company.package = probe.package;
    company.company = probe.company;
    company.companyPath = companyPath;
    company.startPeriod = startPeriod;
    // The start period goes into currentPeriod before AAP_LoadCompany, so the module selects
    // entries from that period on.
    company.company.currentPeriod = static_cast<int16_t>(startPeriod);
    if (session.LoadCompany(&company.company, &company.structure, &company.entryTotal) == 0) {
        throw ImportError(session.Failures() > 0
                              ? "the module refused the company"
                              : "the module refused the company without saying why");
    }
    // From here on, every throw unloads the company through the guard.
    LoadedCompanyGuard guard(session, company.structure);
    if (!StructureFits(company.structure)) {
        throw ImportError("the module described an account structure that does not fit");
    }
    if (session.Failures() > 0) ThrowModuleFailure(session);
    // Part names are derived only after the structure is known to fit the slot arrays.
    company.partNames = PartNames(company.structure);

    sink.Begin(company);
    summary.Begin(company);
    progress.SetPhase(ProgressPhase::kAccountCodes);
    ImportCodes(session, company, sink, summary, progress);

    // entryTotal counts the selected journal entries plus one, which the bar takes as its total.
    progress.SetTotal(company.entryTotal);
    progress.SetPhase(ProgressPhase::kJournal);
    ImportEntries(session, company, sink, summary, progress);

    session.LoadInvoiceDetail();
    // The company is unloaded explicitly before PassOnMessages. The last failure check covers
    // LoadInvoiceDetail and the unload, and the module output reaches the summary only when none
    // failed.
    guard.Unload();
    session.PassOnMessages();
    if (session.Failures() > 0) ThrowModuleFailure(session);
    summary.AddModuleOutput(session.Output());
}

}  // namespace aap::host
