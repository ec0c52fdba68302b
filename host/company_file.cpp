// company_file.cpp - the company file held open, its fingerprint, the files
// it owns, and what it is when it is no company (see company_file.h).

#include "company_file.h"

#include <cstring>
#include <system_error>

#include "command_line.h"
#include "import_error.h"
#include "sha256.h"
#include "utf8_path.h"

namespace aap::host {
namespace {

// SQLite names its WAL, rollback-journal and shared-memory files by appending these suffixes to
// the database path.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-journal", "-shm"};

// The path with links in the part that exists resolved, made absolute.
std::string Comparable(const std::filesystem::path& path) {
    // Errors are ignored: weakly_canonical resolves only the existing leading part, and an empty
    // result falls back to the plain absolute path, so a not-yet-existing output still compares.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    std::filesystem::path full = std::filesystem::weakly_canonical(absolute, ignored);
    if (full.empty()) full = absolute;
    return Utf8Of(full.lexically_normal());
}

enum class FileFormat { kOther, kSqlite, kJet };

FileFormat FormatOf(const std::string& path) {
    char head[32] = {};
    std::size_t got = 0;
    try {
        // An unreadable file counts as kOther rather than failing the caller.
        got = ReadOnlyFile(path).ReadAt(head, sizeof head, 0);
    } catch (const ImportError&) {
        return FileFormat::kOther;
    }
    // The 16 bytes include the literal's terminating NUL, which is how SQLite's header ends.
    if (got >= 16 && std::memcmp(head, "SQLite format 3", 16) == 0) return FileFormat::kSqlite;
    // The Jet or ACE signature starts at byte 4 and is 15 bytes long, hence at least 19 bytes
    // read.
    if (got >= 19 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(head + 4, "Standard ACE DB", 15) == 0)) {
        return FileFormat::kJet;
    }
    return FileFormat::kOther;
}

}  // namespace

CompanyFile::CompanyFile(const std::string& path) : path_(path), file_(path) {}

CompanyFile::~CompanyFile() {
    // Makes the hashing loop stop after its current block. The join is required: destroying a
    // joinable std::thread calls std::terminate, and file_ must outlive the worker.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void CompanyFile::StartFingerprint() {
    // Call at most once: assigning to a std::thread that is still joinable calls std::terminate.
    worker_ = std::thread([this] { ComputeFingerprint(); });
}

void CompanyFile::ComputeFingerprint() noexcept {
    try {
        Sha256 sha;
        // Reads in 1 MiB blocks by offset; a read of 0 bytes is the end of the file.
        std::string block(1 << 20, '\0');
        int64_t offset = 0;
        while (!stop_) {
            const std::size_t got = file_.ReadAt(block.data(), block.size(), offset);
            if (got == 0) break;
            sha.Update(block.data(), got);
            offset += static_cast<int64_t>(got);
        }
        digest_ = sha.HexDigest();
    } catch (const std::exception& error) {
        // No exception may leave the thread, since the method is noexcept, so the text is kept for
        // Fingerprint to throw.
        failure_ = error.what();
    }
}

std::string CompanyFile::Fingerprint() {
    // The join orders the worker's writes to digest_ and failure_ before they are read here, with
    // no lock. Without StartFingerprint, the empty digest_ is returned.
    if (worker_.joinable()) worker_.join();
    if (!failure_.empty()) throw ImportError(failure_);
    return digest_;
}

void CompanyFile::CheckUnchanged() const {
    const std::optional<FileIdentity> now = IdentityOf(path_);
    // An empty identity means the path no longer exists. SameFile with a changed size or time is a
    // write; anything else is a replacement.
    if (!now || !now->Unchanged(file_.Identity())) {
        throw ImportError("the company file " + path_ +
                          (now && now->SameFile(file_.Identity())
                               ? " was written to during the import"
                               : " was replaced or removed during the import"));
    }
}

void RefuseOutputsOverCompany(const std::vector<std::filesystem::path>& outputs,
                              const std::string& companyPath) {
    struct Protected {
        std::string path;
        std::string what;
    };
    std::vector<Protected> protectedFiles = {{companyPath, "the company file " + companyPath}};
    for (const char* suffix : kCompanionSuffixes) {
        protectedFiles.push_back(
            {companyPath + suffix, "the company's file " + companyPath + suffix});
    }
    // An output is refused when it is the company file or one of its three companions, either by
    // identity (when both exist) or by resolved path. So "./demo.db" or "demo.db-wal" given as
    // output for company demo.db throws with status 2, even before either output exists.
    for (const std::filesystem::path& output : outputs) {
        const std::optional<FileIdentity> outputIdentity = IdentityOf(Utf8Of(output));
        for (const Protected& file : protectedFiles) {
            const std::optional<FileIdentity> identity = IdentityOf(file.path);
            const bool same = (outputIdentity && identity && outputIdentity->SameFile(*identity)) ||
                              Comparable(output) == Comparable(PathFromUtf8(file.path));
            if (same) {
                throw ImportError("the output " + Utf8Of(output) + " would overwrite " + file.what +
                                      " (see aap-import --help)",
                                  kUsageStatus);
            }
        }
    }
}

std::string NotACompanyReason(const std::string& path, const std::vector<nlohmann::json>& notes) {
    const FileFormat format = FormatOf(path);
    const std::optional<FileIdentity> wal = IdentityOf(path + "-wal");
    // Checked first, since a non-empty -wal beside a SQLite file explains the failure whatever the
    // probe reports.
    if (format == FileFormat::kSqlite && wal && wal->size > 0) {
        return path + " is a SQLite database whose changes in " + path +
               "-wal are not yet written to the file itself; checkpoint them first, for example "
               "with: sqlite3 " +
               path + " \"PRAGMA wal_checkpoint(TRUNCATE);\"";
    }
    const nlohmann::json* probe = nullptr;
    for (const nlohmann::json& note : notes) {
        // The loop keeps the last probe note when there are several.
        if (note.value("note", "") == "probe") probe = &note;
    }
    if (probe == nullptr) return path + " is not a company database";
    const std::string reason = probe->value("reason", "");
    // Only a failure to open is worded by the file's first bytes; any other step reports the
    // module's reason as it stands.
    if (probe->value("step", "") == "open") {
        switch (format) {
            case FileFormat::kSqlite:
                return path + " looks like a SQLite file but cannot be read: " + reason;
            case FileFormat::kJet:
                return path + " looks like a Jet file but cannot be read: " + reason;
            case FileFormat::kOther:
                return path + " is not a company database (neither a SQLite nor a Jet file)";
        }
    }
    return path + " is not a company database: " + reason;
}

}  // namespace aap::host
