// jet_database.cpp - opening a Jet file, finding its tables, following links.
#include "db/engine/jet/jet_database.h"

#include "db/engine/cdb_exception.h"

namespace cdb::jet {

namespace {

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// What follows the last folder separator of either kind.
std::string FileNameOf(const std::string& path) {
    // Either separator counts: "C:\Data\Orders.mdb" gives "Orders.mdb", and a name with neither is
    // returned whole.
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The folder of `path`, with its separator ("" for a bare name).
std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    // The separator is kept so a file name can be appended directly: "/data/main.mdb" gives
    // "/data/".
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

std::unique_ptr<JetDatabase> JetDatabase::Open(const std::string& path,
                                               std::span<const std::uint8_t> firstPage) {
    return std::unique_ptr<JetDatabase>(new JetDatabase(PageFile::Open(path, firstPage)));
}

std::unique_ptr<JetDatabase> JetDatabase::Open(std::unique_ptr<ReadOnlyFile> file,
                                               const std::string& path) {
    return std::unique_ptr<JetDatabase>(new JetDatabase(PageFile::Open(std::move(file), path)));
}

// tables_ is declared after file_, so file_ is set before ReadSystemCatalog uses it; the catalog
// is read once, here.
JetDatabase::JetDatabase(std::shared_ptr<PageFile> file)
    : file_(std::move(file)), tables_(ReadSystemCatalog(file_)) {}

std::unique_ptr<TableReader> JetDatabase::OpenTable(const std::string& name) const {
    return OpenTable(name, 0);
}

std::unique_ptr<TableReader> JetDatabase::OpenTable(const std::string& name, int depth) const {
    // The first entry whose name matches exactly, case included, decides; only when none matches
    // does the loop fall through to the throw.
    for (const CatalogEntry& entry : tables_) {
        if (entry.name != name) continue;
        switch (entry.kind) {
            case CatalogEntry::Kind::kLocal:
                return std::make_unique<TableReader>(
                    std::make_shared<TableShape>(file_, name, entry.definitionPage));
            case CatalogEntry::Kind::kLinked:
                return OpenLinked(entry, depth);
            case CatalogEntry::Kind::kOdbc:
                throw CdbException("Cannot read the table " + Quoted(name) +
                                   " of the Jet database " + Quoted(Path()) +
                                   ": it is linked to an ODBC data source");
        }
    }
    throw CdbException("The Jet database " + Quoted(Path()) + " has no table " + Quoted(name));
}

std::unique_ptr<TableReader> JetDatabase::OpenLinked(const CatalogEntry& link, int depth) const {
    const std::string what =
        "the linked table " + Quoted(link.name) + " of the Jet database " + Quoted(Path());
    // depth counts the links followed so far, starting at 0 in the public OpenTable; each hop adds
    // one, so a chain of 8 links is followed and a ninth throws, which also ends a loop of links.
    if (depth >= kMaxLinkDepth) {
        throw CdbException("Cannot read " + what + ": its links lead through more than " +
                           std::to_string(kMaxLinkDepth) + " databases (do they form a loop?)");
    }
    JetDatabase source(OpenLinkedSource(link.linkedDatabase, Path(), link.name));
    try {
        return source.OpenTable(link.foreignName, depth + 1);
    } catch (const CdbException& failure) {
        throw CdbException("Cannot read " + what + " (table " + Quoted(link.foreignName) + " of " +
                           Quoted(source.Path()) + "): " + failure.what());
    }
}

std::unique_ptr<PageFile> OpenLinkedSource(const std::string& stored,
                                           const std::string& linkingFile,
                                           const std::string& linkName) {
    const std::string beside = FolderOf(linkingFile) + FileNameOf(stored);
    // The stored path is tried first, then the same name beside the linking file. Only a
    // FileAccessError from opening moves on; an error from PageFile::Open is not caught here, so
    // the other candidate is not tried.
    for (const std::string& candidate : {stored, beside}) {
        // An empty stored path is skipped rather than opened.
        if (candidate.empty()) continue;
        std::unique_ptr<ReadOnlyFile> file;
        try {
            file = ReadOnlyFile::Open(candidate);
        } catch (const FileAccessError&) {
            continue;
        }
        return PageFile::Open(std::move(file), candidate);
    }
    throw CdbException("Cannot read the linked table " + Quoted(linkName) +
                       " of the Jet database " + Quoted(linkingFile) + ": its source " +
                       Quoted(stored) + " was not found, nor " + Quoted(beside));
}

}  // namespace cdb::jet
