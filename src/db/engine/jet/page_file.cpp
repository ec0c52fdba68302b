// page_file.cpp - opening a Jet file, reading its pages, and damage messages.
#include "db/engine/jet/page_file.h"

#include "db/engine/cdb_exception.h"

namespace cdb::jet {

namespace {

// The text is not escaped; a quote inside it stays as it is.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// Every failure to open shares this prefix, so the message names the path and the reason.
[[noreturn]] void CannotOpen(const std::string& path, const std::string& why) {
    throw CdbException("Cannot open the Jet database " + Quoted(path) + ": " + why);
}

}  // namespace

std::unique_ptr<PageFile> PageFile::Open(const std::string& path,
                                         std::span<const std::uint8_t> firstPage) {
    std::unique_ptr<ReadOnlyFile> file;
    // An operating-system failure is turned into a CdbException that names the path.
    try {
        file = ReadOnlyFile::Open(path);
    } catch (const FileAccessError& error) {
        CannotOpen(path, error.what());
    }
    return Open(std::move(file), path, firstPage);
}

std::unique_ptr<PageFile> PageFile::Open(std::unique_ptr<ReadOnlyFile> file,
                                         const std::string& path,
                                         std::span<const std::uint8_t> firstPage) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<PageFile> pages(new PageFile(std::move(file), path));
    const std::uint64_t size = pages->file_->Size();
    // A file shorter than one Jet 3 page cannot hold the header that tells the format.
    if (size < kJet3Format.pageSize) CannotOpen(path, "it is not a Jet database");
    PageBuffer first;
    // The caller's bytes are used when they cover a Jet 3 page. Otherwise that much is read from
    // offset 0 into `first`, which stays alive while firstPage views it.
    if (firstPage.size() < kJet3Format.pageSize) {
        first.resize(kJet3Format.pageSize);
        try {
            pages->file_->ReadAt(0, first.data(), first.size());
        } catch (const FileAccessError& error) {
            CannotOpen(path, error.what());
        }
        firstPage = first;
    }
    std::string problem;
    // The header is read from a Jet 3 page's worth of bytes; the format it names then gives the
    // real page size.
    const auto header = ReadDatabaseHeader(firstPage.data(), kJet3Format.pageSize, problem);
    if (!header) CannotOpen(path, problem);
    pages->header_ = *header;
    // Any nonzero key means the pages are encrypted, and the file is refused.
    if (header->encryptionKey != 0) {
        CannotOpen(path, "its pages are encrypted, which this reader does not read");
    }
    const std::size_t pageSize = header->format->pageSize;
    // The file needs at least three whole pages. With 4096-byte pages, 12288 bytes is accepted,
    // while 12289 or 8192 bytes is refused.
    if (size < 3 * pageSize || size % pageSize != 0) {
        throw CdbException("The Jet database " + Quoted(path) + " is damaged: its size (" +
                           std::to_string(size) + " bytes) is not a whole number of " +
                           std::to_string(pageSize) + "-byte pages");
    }
    // pageCount_ is 32-bit, and this check keeps the cast below from cutting the count.
    if (size / pageSize > UINT32_MAX) {
        throw CdbException("The Jet database " + Quoted(path) + " is damaged: it is too large");
    }
    pages->pageCount_ = static_cast<std::uint32_t>(size / pageSize);
    return pages;
}

void PageFile::Read(std::uint32_t page, PageType type, PageBuffer& into, const Place& place) {
    ReadAny(page, into, place);
    // The first byte of a page is its type. ReadAny has already checked the page number.
    if (into[0] != static_cast<std::uint8_t>(type)) {
        Place at = place;
        at.page = page;
        Damaged(at, "the page is not of the kind expected there (type " + std::to_string(into[0]) +
                        ", expected " + std::to_string(static_cast<int>(type)) + ")");
    }
}

void PageFile::ReadAny(std::uint32_t page, PageBuffer& into, const Place& place) {
    Place at = place;
    at.page = page;
    // Page 0 is the header and is never read as data. The place's page is reset to 0 so the
    // message does not name the bad page as its location; with 10 pages, it reads "pages 1 to 9".
    if (page == 0 || page >= pageCount_) {
        at.page = 0;
        Damaged(at, "it refers to page " + std::to_string(page) + ", but the file has pages 1 to " +
                        std::to_string(pageCount_ - 1));
    }
    into.resize(PageSize());
    try {
        // The offset is computed in 64 bits so that page times page size cannot overflow.
        file_->ReadAt(std::uint64_t{page} * PageSize(), into.data(), into.size());
    } catch (const FileAccessError& error) {
        throw CdbException("Cannot read the Jet database " + Quoted(path_) + " (page " +
                           std::to_string(page) + "): " + error.what());
    }
}

// A place with table Orders and page 7 gives " (table 'Orders', page 7)". A table alone gives "
// (table 'Orders')", and neither gives an empty string.
std::string PageFile::Where(const Place& place) {
    std::string where;
    if (!place.table.empty()) where = "table " + Quoted(std::string(place.table));
    if (place.page != 0) {
        if (!where.empty()) where += ", ";
        where += "page " + std::to_string(place.page);
    }
    return where.empty() ? where : " (" + where + ")";
}

void PageFile::Damaged(const Place& place, const std::string& what) const {
    throw CdbException("The Jet database " + Quoted(path_) + " is damaged" + Where(place) + ": " +
                       what);
}

// Unlike Damaged, the message says the file cannot be read rather than that it is damaged.
void PageFile::Unreadable(const Place& place, const std::string& what) const {
    throw CdbException("Cannot read the Jet database " + Quoted(path_) + Where(place) + ": " +
                       what);
}

}  // namespace cdb::jet
