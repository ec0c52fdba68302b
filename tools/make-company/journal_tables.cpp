// Writes journal entries and their lines into GL_JournalEntry and GL_JournalDetail.
#include "journal_tables.h"

namespace {

// Binds exactly one column either way, so the later binds keep their column numbers. An absent
// value becomes SQL NULL, not an empty string, so an entry without a date stamp or explanation can
// be told apart from one with empty text.
void TextOrNull(InsertStatement& insert, const std::optional<std::string>& value) {
    if (value) {
        insert.Text(*value);
    } else {
        insert.Null();
    }
}

}  // namespace

JournalEntryWriter::JournalEntryWriter(SqliteFile& file, const TableDefinition& table)
    : insert_(file, InsertSql(table)) {}

// Writes one row per entry and ignores the lines. The binds follow the table's column order, and
// the flag is stored as the integer 0 or 1.
void JournalEntryWriter::Add(const JournalEntry& entry, const std::vector<JournalLine>&) {
    insert_.Integer(entry.batch)
        .Integer(entry.entry)
        .Integer(entry.fiscalYear)
        .Integer(entry.period)
        .Integer(entry.updatesBeginningBalance ? 1 : 0);
    TextOrNull(insert_, entry.entryDateStamp);
    insert_.Text(entry.sourceCode)
        .Integer(entry.applyToYear)
        .Integer(entry.applyToPeriod)
        .Text(entry.transactionDate)
        .Text(entry.reference);
    TextOrNull(insert_, entry.explanation);
    insert_.InsertRow();
    ++rows_;
}

JournalDetailWriter::JournalDetailWriter(SqliteFile& file, const TableDefinition& table,
                                         const CompanyStructure& company)
    : insert_(file, InsertSql(table)), company_(company) {}

// Writes one row per line, each keyed by its entry's batch and entry number. The line's
// codeBlockRow is turned into code strings: the Prime account code first, then one code per Other
// part in company_.otherParts order. rows_ therefore counts lines, not entries.
void JournalDetailWriter::Add(const JournalEntry& entry, const std::vector<JournalLine>& lines) {
    for (const JournalLine& line : lines) {
        const CodeBlockRow& block = company_.codeBlock[line.codeBlockRow];
        insert_.Integer(entry.batch).Integer(entry.entry).Integer(line.line).Integer(line.subLine);
        insert_.Text(company_.Prime().codes[block.account].code);
        for (std::size_t p = 0; p < company_.otherParts.size(); ++p) {
            insert_.Text(company_.parts[company_.otherParts[p]].codes[block.others[p]].code);
        }
        insert_.Text(line.description);
        // Whole amounts are stored as integers and others as reals. For example, 1250000 units
        // binds the integer 125, while 1250050 units binds 125.005.
        BindCurrency(insert_, line.debit);
        BindCurrency(insert_, line.credit);
        insert_.InsertRow();
        ++rows_;
    }
}
