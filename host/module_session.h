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
    void set_progress(ProgressBar* progress) { progress_ = progress; }

    int load_package(aap::PackageInfo* package);
    int find_first_company(const char* path, aap::CompanyInfo* company);
    int find_next_company();
    int find_close();
    int load_company(aap::CompanyInfo* company, aap::AccountStructure* structure,
                     int32_t* entry_total);
    int load_acct_part_code(aap::AccountStructure* structure, aap::AccountRecord* account);
    int load_entry(aap::CompanyInfo* company, aap::AccountStructure* structure,
                   aap::EntryRecord* entry, char* entry_description);
    int load_detail(aap::AccountStructure* structure, aap::DetailAccount* account,
                    aap::DetailRecord* detail);
    int load_invoice_detail();
    int unload_company(aap::AccountStructure* structure);

    // Takes and passes on what the module wrote so far.
    void pass_on_messages() { check(nullptr); }

    // What the module wrote, sorted: its notes and the lines shown.
    const ModuleOutput& output() const { return output_; }

    // Failure lines seen so far, and the export during which the first arrived.
    int failures() const { return failures_; }
    const std::string& first_failed_call() const { return first_failed_call_; }

  private:
    // Every call but the load and the unload is a point where a signal stops
    // the import.
    int after_call(const char* name, int result, bool may_stop = true) {
        if (result == 0 || ++calls_since_check_ >= kCheckInterval) check(name);
        if (may_stop && pending_interrupt() != 0) stop_for_interrupt();
        return result;
    }
    [[noreturn]] void stop_for_interrupt();
    void check(const char* name);
    void show(const std::string& text);

    static constexpr int kCheckInterval = 4096;

    const ModuleApi& api_;
    StderrCapture& capture_;
    ModuleMessageBoxes message_boxes_;
    ModuleOutput output_;
    ProgressBar* progress_ = nullptr;
    int calls_since_check_ = 0;
    int failures_ = 0;
    std::string first_failed_call_;
};

}  // namespace aap::host

#endif  // AAP_HOST_MODULE_SESSION_H_
