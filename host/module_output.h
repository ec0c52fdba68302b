// module_output.h - sorting what the converter module writes to standard
// error into failure lines, notes and other text.
//
// The module writes three kinds of line:
//   - "Orvelle: <message>" reports a failure (and may be followed by a line
//     with its detail): the import has failed;
//   - "AAPVantrel: {...}" is a note, one JSON object, never a failure: the
//     values a field reader changed, why a probe found no company;
//   - anything else is passed on as it is.
// Notes are kept for the summary and not shown; every other line is shown
// as it arrives (a line not yet ended too) and kept for the summary, the
// first kKeptLines of them.

#ifndef AAP_HOST_MODULE_OUTPUT_H_
#define AAP_HOST_MODULE_OUTPUT_H_

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace aap::host {

class ModuleOutput {
  public:
    static constexpr std::size_t kKeptLines = 100;

    struct Sorted {
        std::string toShow;    // text to pass on to the user now
        int failureLines = 0;  // lines that started with "Orvelle:"
    };

    // Takes the next piece of what the module wrote.
    Sorted Take(std::string_view text);
    // The end of the module's output: a line not yet ended is taken whole.
    Sorted Finish();

    const std::vector<nlohmann::json>& Notes() const { return notes_; }
    // The lines shown (without their line ends), the first kKeptLines.
    const std::vector<std::string>& Lines() const { return lines_; }
    int64_t LineCount() const { return lineCount_; }

  private:
    void EndLine(Sorted& sorted, bool ended);
    bool MayBeNote() const;

    std::string line_;       // the line under way
    std::size_t shown_ = 0;  // bytes of it already passed on
    std::vector<nlohmann::json> notes_;
    std::vector<std::string> lines_;
    int64_t lineCount_ = 0;
};

}  // namespace aap::host

#endif  // AAP_HOST_MODULE_OUTPUT_H_
