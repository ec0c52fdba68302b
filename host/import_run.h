// import_run.h - one whole import, driven through the module's exports in
// their calling order.

#ifndef AAP_HOST_IMPORT_RUN_H_
#define AAP_HOST_IMPORT_RUN_H_

#include <string>

#include "aap/host_records.h"
#include "import_sink.h"
#include "import_summary.h"
#include "module_session.h"
#include "progress_bar.h"

namespace aap::host {

// What the module says about itself and the company in a file, before any
// company is loaded.
struct ProbeResult {
    aap::PackageInfo package{};
    aap::CompanyInfo company{};
    bool isCompany = false;
};

// The package, then the company search: AAP_LoadPackage, AAP_FindFirstCompany,
// AAP_FindNextCompany, AAP_FindClose.  Throws ImportError for a path the
// records cannot hold.
ProbeResult ProbeCompany(ModuleSession& session, const std::string& companyPath);

// Imports the company in `companyPath` from period `startPeriod` of its
// current fiscal year on: probe, load, every code of every part slot, every
// entry with its lines, unload.  Everything delivered goes to `sink` and
// `summary` (the sink is not finished here); the phases and deliveries move
// `progress`.  Throws ImportError when the file is not a company database,
// the module refuses the company, or the module reports a failure, and
// ImportInterrupted at the first call boundary after a signal
// (interrupt.h); the company is unloaded again first when it was loaded.
void RunImport(ModuleSession& session, const std::string& companyPath, int startPeriod,
               ImportSink& sink, ImportSummary& summary, ProgressBar& progress);

}  // namespace aap::host

#endif  // AAP_HOST_IMPORT_RUN_H_
