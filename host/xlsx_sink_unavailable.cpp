// xlsx_sink_unavailable.cpp - the workbook output where libxlsxwriter is
// not part of the build (the Windows build): asking for it fails before
// anything is written, naming the formats that are there.

#include "import_error.h"
#include "xlsx_sink.h"

namespace aap::host {

class XlsxSink::Sheet {};

XlsxSink::XlsxSink(const std::filesystem::path& path, int64_t sheet_rows)
    : path_(path), sheet_rows_(sheet_rows), staged_(path.parent_path(), {}) {
    throw ImportError(
        "this build of aap-import has no workbook output (--format xlsx); use --format sqlite, "
        "csv or jsonl");
}

XlsxSink::~XlsxSink() = default;

std::vector<std::string> XlsxSink::notes(const ImportSummary&) const {
    return {};
}
void XlsxSink::begin(const LoadedCompany&) {}
void XlsxSink::code(int, const aap::AccountRecord&) {}
void XlsxSink::entry(const DeliveredEntry&) {}
void XlsxSink::line(const DeliveredLine&) {}
void XlsxSink::finish(const ImportSummary&) {}

}  // namespace aap::host
