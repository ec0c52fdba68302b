// diagnostic_lines.h - the module's notes on standard error that are not
// failures.
//
// Besides its failure messages ("Orvelle: ..." lines, message_box.h), the
// module writes notes for a host that reads its standard error.  Each is one
// line: "AAPVantrel: " and one JSON object (UTF-8) whose member "note" says
// what it is about.  A line that starts with "AAPVantrel:" is never a
// failure.
//
//   {"note":"changed-values","table":"GL_JournalDetail","column":"DebitAmount",
//    "reader":"currency","stored":"double","change":"read as 0","count":80,
//    "first":"1e+300"}
//       values that a field reader could not deliver as stored
//       (db/value_changes.h); "width" (the bytes the field holds) is added
//       when "change" is "cut to the field".  Written when the company is
//       unloaded, one line per table, column, reader, stored type and change.
//   {"note":"probe","file":"x.db","step":"open","reason":"..."}
//       why AAP_FindFirstCompany answered 0: "step" is "open" (the file
//       could not be opened as a database) or "company" (it opened, but
//       holds no company), "reason" the engine's own words.

#ifndef AAP_PLUGIN_DIAGNOSTIC_LINES_H_
#define AAP_PLUGIN_DIAGNOSTIC_LINES_H_

#include <string>

namespace aap {

inline constexpr char kDiagnosticPrefix[] = "AAPVantrel: ";

// Writes one line per value change counted since the company was loaded,
// and forgets them.  Never throws.
void ReportChangedValues() noexcept;

// Writes why a probe of `path` found no company.  Never throws.
void ReportProbeFailure(const char* path, const char* step, const std::string& reason) noexcept;

}  // namespace aap

#endif  // AAP_PLUGIN_DIAGNOSTIC_LINES_H_
