// Journal sinks that write GL_JournalEntry and GL_JournalDetail.
#pragma once

#include "company_schema.h"
#include "company_structure.h"
#include "journal_generator.h"
#include "sqlite_file.h"

// A journal sink that writes one row per entry. Rows() is the number of rows it has inserted so
// far.
class JournalEntryWriter : public JournalSink {
  public:
    JournalEntryWriter(SqliteFile& file, const TableDefinition& table);
    void Add(const JournalEntry& entry, const std::vector<JournalLine>& lines) override;
    std::int64_t Rows() const { return rows_; }

  private:
    InsertStatement insert_;
    std::int64_t rows_ = 0;
};

// A journal sink that writes one row per journal line, resolving each line's code block row
// through the company it was given.
class JournalDetailWriter : public JournalSink {
  public:
    JournalDetailWriter(SqliteFile& file, const TableDefinition& table,
                        const CompanyStructure& company);
    void Add(const JournalEntry& entry, const std::vector<JournalLine>& lines) override;
    std::int64_t Rows() const { return rows_; }

  private:
    InsertStatement insert_;
    // Held by reference, so the company must outlive the writer.
    const CompanyStructure& company_;
    std::int64_t rows_ = 0;
};
