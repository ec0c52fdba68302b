// page_file.h - a Jet file as numbered pages, read on request, and the
// messages that say where it is damaged.
//
// Opening checks what can be checked before any table is read: that the
// file is a Jet 3 or Jet 4 database, that its pages are not encrypted and
// that it is a whole number of pages long.  Every page number the reader
// meets is checked against the page count here, and every failure leaves as
// a CdbException naming the file (and, where known, the table and page).

#ifndef AAP_DB_ENGINE_JET_PAGE_FILE_H_
#define AAP_DB_ENGINE_JET_PAGE_FILE_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/engine/jet/database_header.h"
#include "db/engine/jet/jet_format.h"
#include "db/engine/jet/read_only_file.h"

namespace cdb::jet {

// Room for one page.
using PageBuffer = std::vector<std::uint8_t>;

// Where a failure was found, for its message: the table (empty when none)
// and the page (0 when none: page 0 is the header, never read as data).
struct Place {
    std::string_view table;  // viewed, not owned: the reader's name of it
    std::uint32_t page = 0;
};

class PageFile {
  public:
    // Opens the file at `path`.  Throws CdbException when it cannot be opened
    // or read, is not a Jet 3 or Jet 4 file, is encrypted or is damaged.
    // `firstPage`, when the caller has read the file's first bytes already
    // (at least a Jet 3 page of them), is taken as the header instead of
    // reading it again; the header is checked all the same.
    static std::unique_ptr<PageFile> Open(const std::string& path,
                                          std::span<const std::uint8_t> firstPage = {});
    // The same for a file already open; `path` names it in messages.
    static std::unique_ptr<PageFile> Open(std::unique_ptr<ReadOnlyFile> file,
                                          const std::string& path,
                                          std::span<const std::uint8_t> firstPage = {});

    const std::string& Path() const { return path_; }
    const JetFormat& Format() const { return *header_.format; }
    std::size_t PageSize() const { return header_.format->pageSize; }
    std::uint16_t CodePage() const { return header_.codePage; }
    std::uint32_t PageCount() const { return pageCount_; }

    // A buffer for one page.
    PageBuffer NewBuffer() const { return PageBuffer(PageSize()); }

    // Reads page `page` into `into` and checks that its first byte is `type`.
    // `place.table` names the table being read; the page is added.
    void Read(std::uint32_t page, PageType type, PageBuffer& into, const Place& place);
    // The same without looking at what the page holds.
    void ReadAny(std::uint32_t page, PageBuffer& into, const Place& place);

    // Throws the CdbException for damage found at `place`.
    [[noreturn]] void Damaged(const Place& place, const std::string& what) const;
    // Throws the CdbException for something at `place` that is whole but
    // cannot be read.
    [[noreturn]] void Unreadable(const Place& place, const std::string& what) const;

  private:
    // " (table 'T', page N)", or empty.
    static std::string Where(const Place& place);

    PageFile(std::unique_ptr<ReadOnlyFile> file, std::string path)
        : file_(std::move(file)), path_(std::move(path)) {}

    std::unique_ptr<ReadOnlyFile> file_;
    std::string path_;
    DatabaseHeader header_;
    std::uint32_t pageCount_ = 0;
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_PAGE_FILE_H_
