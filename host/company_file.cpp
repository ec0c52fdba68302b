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

constexpr const char* kCompanionSuffixes[] = {"-wal", "-journal", "-shm"};

// The path with links in the part that exists resolved, made absolute.
std::string comparable(const std::filesystem::path& path) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    std::filesystem::path full = std::filesystem::weakly_canonical(absolute, ignored);
    if (full.empty()) full = absolute;
    return utf8_of(full.lexically_normal());
}

enum class FileFormat { kOther, kSqlite, kJet };

FileFormat format_of(const std::string& path) {
    char head[32] = {};
    std::size_t got = 0;
    try {
        got = ReadOnlyFile(path).read_at(head, sizeof head, 0);
    } catch (const ImportError&) {
        return FileFormat::kOther;
    }
    if (got >= 16 && std::memcmp(head, "SQLite format 3", 16) == 0) return FileFormat::kSqlite;
    if (got >= 19 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(head + 4, "Standard ACE DB", 15) == 0)) {
        return FileFormat::kJet;
    }
    return FileFormat::kOther;
}

}  // namespace

CompanyFile::CompanyFile(const std::string& path) : path_(path), file_(path) {}

CompanyFile::~CompanyFile() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void CompanyFile::start_fingerprint() {
    worker_ = std::thread([this] { compute_fingerprint(); });
}

void CompanyFile::compute_fingerprint() noexcept {
    try {
        Sha256 sha;
        std::string block(1 << 20, '\0');
        int64_t offset = 0;
        while (!stop_) {
            const std::size_t got = file_.read_at(block.data(), block.size(), offset);
            if (got == 0) break;
            sha.update(block.data(), got);
            offset += static_cast<int64_t>(got);
        }
        digest_ = sha.hex_digest();
    } catch (const std::exception& error) {
        failure_ = error.what();
    }
}

std::string CompanyFile::fingerprint() {
    if (worker_.joinable()) worker_.join();
    if (!failure_.empty()) throw ImportError(failure_);
    return digest_;
}

void CompanyFile::check_unchanged() const {
    const std::optional<FileIdentity> now = identity_of(path_);
    if (!now || !now->unchanged(file_.identity())) {
        throw ImportError("the company file " + path_ +
                          (now && now->same_file(file_.identity())
                               ? " was written to during the import"
                               : " was replaced or removed during the import"));
    }
}

void refuse_outputs_over_company(const std::vector<std::filesystem::path>& outputs,
                                 const std::string& company_path) {
    struct Protected {
        std::string path;
        std::string what;
    };
    std::vector<Protected> protected_files = {{company_path, "the company file " + company_path}};
    for (const char* suffix : kCompanionSuffixes) {
        protected_files.push_back(
            {company_path + suffix, "the company's file " + company_path + suffix});
    }
    for (const std::filesystem::path& output : outputs) {
        const std::optional<FileIdentity> output_identity = identity_of(utf8_of(output));
        for (const Protected& file : protected_files) {
            const std::optional<FileIdentity> identity = identity_of(file.path);
            const bool same =
                (output_identity && identity && output_identity->same_file(*identity)) ||
                comparable(output) == comparable(path_from_utf8(file.path));
            if (same) {
                throw ImportError("the output " + utf8_of(output) + " would overwrite " +
                                      file.what + " (see aap-import --help)",
                                  kUsageStatus);
            }
        }
    }
}

std::string not_a_company_reason(const std::string& path,
                                 const std::vector<nlohmann::json>& notes) {
    const FileFormat format = format_of(path);
    const std::optional<FileIdentity> wal = identity_of(path + "-wal");
    if (format == FileFormat::kSqlite && wal && wal->size > 0) {
        return path + " is a SQLite database whose changes in " + path +
               "-wal are not yet written to the file itself; checkpoint them first, for example "
               "with: sqlite3 " +
               path + " \"PRAGMA wal_checkpoint(TRUNCATE);\"";
    }
    const nlohmann::json* probe = nullptr;
    for (const nlohmann::json& note : notes) {
        if (note.value("note", "") == "probe") probe = &note;
    }
    if (probe == nullptr) return path + " is not a company database";
    const std::string reason = probe->value("reason", "");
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
