// module_session.cpp - calls into the module (see module_session.h).

#include "module_session.h"

#include "console.h"
#include "import_error.h"
#include "progress_bar.h"

namespace aap::host {

// Drains what is still captured, then Finish hands over a last unended line, including one held
// back because it might still have become a note.
ModuleSession::~ModuleSession() {
    try {
        Check(nullptr);
        Show(output_.Finish().toShow);
    } catch (...) {
        // Out of memory: what is left is passed on raw by the capture.
    }
}

// Output is drained first, so failure lines written before the signal are shown and counted before
// ImportInterrupted carries the signal out.
void ModuleSession::StopForInterrupt() {
    Check(nullptr);
    throw ImportInterrupted("stopped by " + SignalName(PendingInterrupt()), PendingInterrupt());
}

// With a progress bar the text goes through it so the status line is redrawn below it; otherwise
// it goes to the user's standard error, and only when that descriptor is not negative.
void ModuleSession::Show(const std::string& text) {
    if (text.empty()) return;
    if (progress_ != nullptr) {
        progress_->ShowText(text);
        return;
    }
    if (capture_.UserStderr() >= 0) WriteText(capture_.UserStderr(), text);
}

// A first failure found with a null name (destructor, PassOnMessages, interrupt) still raises
// failures_, so no later call records a first failed export.
void ModuleSession::Check(const char* name) {
    callsSinceCheck_ = 0;
    const std::string text = capture_.Take();
    if (text.empty()) return;
    const ModuleOutput::Sorted sorted = output_.Take(text);
    Show(sorted.toShow);
    // A failure line is counted in the piece where its line first reaches the full "Orvelle:"
    // prefix, even when the prefix arrived split across pieces.
    if (sorted.failureLines > 0) {
        if (failures_ == 0 && name != nullptr) firstFailedCall_ = name;
        failures_ += sorted.failureLines;
    }
}

int ModuleSession::LoadPackage(aap::PackageInfo* package) {
    return AfterCall("AAP_LoadPackage", api_.loadPackage(package));
}

int ModuleSession::FindFirstCompany(const char* path, aap::CompanyInfo* company) {
    return AfterCall("AAP_FindFirstCompany", api_.findFirstCompany(path, company));
}

int ModuleSession::FindNextCompany() {
    return AfterCall("AAP_FindNextCompany", api_.findNextCompany());
}

int ModuleSession::FindClose() {
    return AfterCall("AAP_FindClose", api_.findClose());
}

// mayStop false: an interrupt pending after the load is left for the next stoppable call to throw.
int ModuleSession::LoadCompany(aap::CompanyInfo* company, aap::AccountStructure* structure,
                               int32_t* entryTotal) {
    // Not a point to stop at: the company is loaded, and unloaded again only
    // once the import knows it.
    return AfterCall("AAP_LoadCompany", api_.loadCompany(company, structure, entryTotal), false);
}

int ModuleSession::LoadAcctPartCode(aap::AccountStructure* structure, aap::AccountRecord* account) {
    // The first argument of this export, and the null arguments of LoadEntry, LoadDetail and
    // UnloadCompany, are always passed as null.
    return AfterCall("AAP_LoadAcctPartCode", api_.loadAcctPartCode(nullptr, structure, account));
}

int ModuleSession::LoadEntry(aap::CompanyInfo* company, aap::AccountStructure* structure,
                             aap::EntryRecord* entry, char* entryDescription) {
    return AfterCall("AAP_LoadEntry",
                     api_.loadEntry(company, structure, nullptr, entry, entryDescription));
}

int ModuleSession::LoadDetail(aap::AccountStructure* structure, aap::DetailAccount* account,
                              aap::DetailRecord* detail) {
    return AfterCall("AAP_LoadDetail",
                     api_.loadDetail(nullptr, structure, account, nullptr, detail));
}

int ModuleSession::LoadInvoiceDetail() {
    return AfterCall("AAP_LoadInvoiceDetail", api_.loadInvoiceDetail());
}

int ModuleSession::UnloadCompany(aap::AccountStructure* structure) {
    return AfterCall("AAP_UnloadCompany", api_.unloadCompany(nullptr, structure), false);
}

}  // namespace aap::host
