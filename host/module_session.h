// module_session.h - calling the converter module's exports while watching
// what it writes to standard error.

#ifndef AAP_HOST_MODULE_SESSION_H_
#define AAP_HOST_MODULE_SESSION_H_

#include <cstdint>
#include <string>

#include "interrupt.h"
#include "module_library.h"
#include "module_message_boxes.h"
#include "module_output.h"
#include "stderr_capture.h"

namespace aap::host {

class ProgressBar;

// Every call into the module goes through here.  Through the exports a 0
// result means either "nothing more" or "failed"; only the module's messages
// on standard error tell the two apart (on Windows its message boxes, turned
// into the same lines while the session lives: module_message_boxes.h).
// After every 0 result (and every few thousand calls in any case) the
// session takes what the module wrote, sorts it (module_output.h), passes on
// what is to be shown to the user's standard error and counts the failure
// lines in it.
class ModuleSession {
  public:
    ModuleSession(const ModuleApi& api, StderrCapture& capture) : api_(api), capture_(capture) {}
    // Takes the rest of what the module wrote.
    ~ModuleSession();
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    // The status line that the module's text is shown above.
    void SetProgress(ProgressBar* progress) { progress_ = progress; }

    int LoadPackage(aap::PackageInfo* package);
    int FindFirstCompany(const char* path, aap::CompanyInfo* company);
    int FindNextCompany();
    int FindClose();
    int LoadCompany(aap::CompanyInfo* company, aap::AccountStructure* structure,
                    int32_t* entryTotal);
    int LoadAcctPartCode(aap::AccountStructure* structure, aap::AccountRecord* account);
    int LoadEntry(aap::CompanyInfo* company, aap::AccountStructure* structure,
                  aap::EntryRecord* entry, char* entryDescription);
    int LoadDetail(aap::AccountStructure* structure, aap::DetailAccount* account,
                   aap::DetailRecord* detail);
    int LoadInvoiceDetail();
    int UnloadCompany(aap::AccountStructure* structure);

    // Takes and passes on what the module wrote so far.
    void PassOnMessages() { Check(nullptr); }

    // What the module wrote, sorted: its notes and the lines shown.
    const ModuleOutput& Output() const { return output_; }

    // Failure lines seen so far, and the export during which the first arrived.
    int Failures() const { return failures_; }
    const std::string& FirstFailedCall() const { return firstFailedCall_; }

  private:
    // Every call but the load and the unload is a point where a signal stops
    // the import.
    int AfterCall(const char* name, int result, bool mayStop = true) {
        if (result == 0 || ++callsSinceCheck_ >= kCheckInterval) Check(name);
        if (mayStop && PendingInterrupt() != 0) StopForInterrupt();
        return result;
    }
    [[noreturn]] void StopForInterrupt();
    void Check(const char* name);
    void Show(const std::string& text);

    static constexpr int kCheckInterval = 4096;

    const ModuleApi& api_;
    StderrCapture& capture_;
    ModuleMessageBoxes messageBoxes_;
    ModuleOutput output_;
    ProgressBar* progress_ = nullptr;
    int callsSinceCheck_ = 0;
    int failures_ = 0;
    std::string firstFailedCall_;
};

}  // namespace aap::host

#endif  // AAP_HOST_MODULE_SESSION_H_
