// company_file.h - the company file as aap-import itself sees it, apart
// from the module.
//
// aap-import holds the company file open from the start of the import to
// its end.  Its SHA-256, for the summary, is computed from that handle on a
// thread of its own while the module reads the file, and at the end the
// path must still name the same file, unchanged, or the import fails (the
// module's engine pins the file as well, and fails a query that would read
// another one).  Here too: which files no output may overwrite, and how to
// word that the module found no company in a file.

#ifndef AAP_HOST_COMPANY_FILE_H_
#define AAP_HOST_COMPANY_FILE_H_

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "file_identity.h"

namespace aap::host {

class CompanyFile {
  public:
    // Throws ImportError "cannot read PATH: ...".
    explicit CompanyFile(const std::string& path);
    ~CompanyFile();  // stops the fingerprint
    CompanyFile(const CompanyFile&) = delete;
    CompanyFile& operator=(const CompanyFile&) = delete;

    const std::string& Path() const { return path_; }
    int64_t Size() const { return file_.Identity().size; }

    // Starts computing the SHA-256 of the file.
    void StartFingerprint();
    // The SHA-256 as 64 hexadecimal digits; waits for it.  Throws
    // ImportError when the file could not be read.
    std::string Fingerprint();

    // Throws ImportError unless the path still names the file opened, with
    // the size and time of last change it had then.
    void CheckUnchanged() const;

  private:
    void ComputeFingerprint() noexcept;

    std::string path_;
    ReadOnlyFile file_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::string digest_;
    std::string failure_;
};

// Throws ImportError with the usage status when one of `outputs` would
// overwrite the company file, or a file beside it that belongs to it (its
// -wal, -journal or -shm): by name, or because it is the same file.  Opens
// nothing.
void RefuseOutputsOverCompany(const std::vector<std::filesystem::path>& outputs,
                              const std::string& companyPath);

// Why the module found no company in `path`, in one line: from the module's
// note on its probe (module_output.h) and the file's first bytes.
std::string NotACompanyReason(const std::string& path, const std::vector<nlohmann::json>& notes);

}  // namespace aap::host

#endif  // AAP_HOST_COMPANY_FILE_H_
