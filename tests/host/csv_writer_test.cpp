// csv_writer_test.cpp - RFC 4180 quoting of CSV fields.

#include "csv_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "run_program.h"

namespace aap::host {
namespace {

// Writes two rows to a temporary OutputFile, puts it in place as rows.csv, and compares the bytes.
// Only fields with a comma, quote, CR or LF are quoted, with inner quotes doubled. Rows end in
// CRLF.
TEST(CsvWriter, QuotesExactlyTheFieldsThatNeedIt) {
    const std::filesystem::path folder = test::FreshFolder("csv_writer");
    const std::filesystem::path path = folder / "rows.csv";
    {
        const std::unique_ptr<OutputFile> output =
            OutputFile::Temporary(folder, folder, "rows.csv");
        OutputFile& file = *output;
        CsvWriter csv(file);
        csv.Text("plain");
        csv.Text("a,b");
        csv.Text("say \"hi\"");
        csv.Text("two\nlines");
        csv.Text("cr\rhere");
        csv.Text(" padded ");
        csv.Empty();
        csv.EndRow();
        // The 0xE9, 0x93 and 0x94 bytes come out as UTF-8 é, “ and ”. The comma then makes the
        // field quoted.
        csv.RecordText("Caf\xE9, \x93quoted\x94");
        csv.Integer(-42);
        // Negative zero currency is written as 0, without a sign.
        csv.Amount(-0.0, AmountKind::kCurrency);
        csv.EndRow();
        file.FinishWriting();
        file.PutInPlace();
    }
    EXPECT_EQ(test::ReadFile(path),
              "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\rhere\", padded ,\r\n"
              "\"Caf\u00E9, \u201Cquoted\u201D\",-42,0\r\n");
}

}  // namespace
}  // namespace aap::host
