// xlsx_sink_unavailable.cpp - the workbook output where libxlsxwriter is
// not part of the build (the Windows build): asking for it fails before
// anything is written, naming the formats that are there.

#include "import_error.h"
#include "xlsx_sink.h"

namespace aap::host {

class XlsxSink::Sheet {};

XlsxSink::XlsxSink(const std::filesystem::path& path, int64_t sheetRows)
    : path_(path), sheetRows_(sheetRows), staged_(path.parent_path(), {}) {
    throw ImportError(
        "this build of aap-import has no workbook output (--format xlsx); use --format sqlite, "
        "csv or jsonl");
}

XlsxSink::~XlsxSink() = default;

std::vector<std::string> XlsxSink::Notes(const ImportSummary&) const {
    return {};
}
void XlsxSink::Begin(const LoadedCompany&) {}
void XlsxSink::Code(int, const aap::AccountRecord&) {}
void XlsxSink::Entry(const DeliveredEntry&) {}
void XlsxSink::Line(const DeliveredLine&) {}
void XlsxSink::Finish(const ImportSummary&) {}

}  // namespace aap::host
