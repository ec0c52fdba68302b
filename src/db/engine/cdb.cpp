// cdb.cpp - the Cdb* handles over DatabaseImpl and RecordsetImpl.
#include "db/engine/cdb.h"

#include "db/engine/engine_internal.h"

namespace cdb {

using internal::DatabaseImpl;
using internal::RecordsetImpl;

namespace {
// Every handle method calls this when it has no impl. The message names the operation that was
// attempted.
[[noreturn]] void NotOpen(const char* what) {
    throw CdbException(std::string("Cannot ") + what + ": the object is not open");
}
}  // namespace

// ------------------------------------------------------------------ CdbField

CdbField::CdbField(std::shared_ptr<RecordsetImpl> rs, int index)
    : rs_(std::move(rs)), index_(index) {}

// Reads the current record of the shared recordset. The value reflects wherever the recordset has
// moved since this field was taken, not where it was at that time.
COleVariant CdbField::GetValue() const {
    if (!rs_) NotOpen("read a field");
    COleVariant v;
    rs_->Value(index_, v);
    return v;
}

std::string CdbField::GetName() const {
    if (!rs_) NotOpen("read a field name");
    return rs_->Column(index_).name;
}

uint16_t CdbField::GetType() const {
    if (!rs_) NotOpen("read a field type");
    return VarTypeOf(rs_->Column(index_).type);
}

// A column with no qualifier is reported under the first source of the recordset.
std::string CdbField::GetSourceTable() const {
    if (!rs_) NotOpen("read a field's table");
    const std::string& qualifier = rs_->Column(index_).qualifier;
    return qualifier.empty() ? rs_->FirstSource() : qualifier;
}

// ------------------------------------------------------------------ CdbFields

CdbFields::CdbFields(std::shared_ptr<RecordsetImpl> rs) : rs_(std::move(rs)) {}

int CdbFields::GetCount() const {
    if (!rs_) NotOpen("count the fields");
    return rs_->FieldCount();
}

// Calling Column here checks the index at once, so a bad index fails now and not on a later read.
CdbField CdbFields::Item(int index) const {
    if (!rs_) NotOpen("read a field");
    rs_->Column(index);  // checks the index
    return CdbField(rs_, index);
}

// The name is resolved to an index once. The returned field stays bound to that position.
CdbField CdbFields::Item(const char* name) const {
    if (!rs_) NotOpen("read a field");
    return CdbField(rs_, rs_->FieldIndex(name));
}

// ------------------------------------------------------------------ CdbRecordset

CdbRecordset::CdbRecordset() = default;
CdbRecordset::~CdbRecordset() = default;
// Copies share one impl, so closing or moving through any copy affects them all.
CdbRecordset::CdbRecordset(const CdbRecordset&) = default;
CdbRecordset& CdbRecordset::operator=(const CdbRecordset&) = default;
CdbRecordset::CdbRecordset(std::shared_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

bool CdbRecordset::GetEOF() const {
    if (!impl_) NotOpen("test for the end of a recordset");
    return impl_->Eof();
}

void CdbRecordset::MoveNext() {
    if (!impl_) NotOpen("move to the next record");
    impl_->MoveNext();
}

void CdbRecordset::MoveFirst() {
    if (!impl_) NotOpen("move to the first record");
    impl_->MoveFirst();
}

// The argument is ignored.
void CdbRecordset::MoveLast(int) {
    if (!impl_) NotOpen("move to the last record");
    impl_->MoveLast();
}

int32_t CdbRecordset::GetRecordCount() const {
    if (!impl_) NotOpen("count the records");
    return impl_->RecordCount();
}

int64_t CdbRecordset::GetAbsolutePosition() const {
    if (!impl_) NotOpen("read the position of a recordset");
    return impl_->Position();
}

// FieldCount is called only for its check: a closed recordset throws here instead of handing out a
// collection that cannot be used.
CdbFields CdbRecordset::Fields() const {
    if (!impl_) NotOpen("read the fields");
    impl_->FieldCount();  // throws when the recordset is closed
    return CdbFields(impl_);
}

COleVariant CdbRecordset::GetField(const char* name) const {
    if (!impl_) NotOpen("read a field");
    COleVariant v;
    impl_->Value(impl_->FieldIndex(name), v);
    return v;
}

void CdbRecordset::Close() {
    if (!impl_) NotOpen("close a recordset");
    impl_->Close();
}

// Never throws. It is false for an empty handle as well as for a closed one, which is what lets
// CloseIfOpen skip objects that were never opened.
bool CdbRecordset::IsOpen() const {
    return impl_ && impl_->IsOpen();
}

// ------------------------------------------------------------------ CdbDatabase

CdbDatabase::CdbDatabase() = default;
CdbDatabase::~CdbDatabase() = default;
CdbDatabase::CdbDatabase(const CdbDatabase&) = default;
CdbDatabase& CdbDatabase::operator=(const CdbDatabase&) = default;
CdbDatabase::CdbDatabase(std::shared_ptr<DatabaseImpl> impl) : impl_(std::move(impl)) {}

// The last argument is ignored; `type` and `options` are passed through to the impl.
CdbRecordset CdbDatabase::OpenRecordset(const char* source, int type, int options, int) {
    if (!impl_) NotOpen("open a recordset");
    return CdbRecordset(impl_->OpenRecordset(source, type, options));
}

// The returned query def carries only the name; the SQL is stored by the impl.
CdbQueryDef CdbDatabase::CreateQueryDef(const char* name, const char* sql) {
    if (!impl_) NotOpen("create a stored query");
    impl_->CreateQueryDef(name, sql);
    return CdbQueryDef(name);
}

void CdbDatabase::Close() {
    if (!impl_) NotOpen("close a database");
    impl_->Close();
}

bool CdbDatabase::IsOpen() const {
    return impl_ && impl_->IsOpen();
}

// ------------------------------------------------------------------ workspace, engine

CdbDatabase CdbWorkspace::OpenDatabase(const char* name, bool, bool readOnly, const char*) {
    // Only the name and the read-only flag are used; the other arguments are ignored.
    return CdbDatabase(DatabaseImpl::Open(name, readOnly));
}

CdbDatabase CdbWorkspace::CreateDatabase(const char* name, const char*, int) {
    return CdbDatabase(DatabaseImpl::Create(name));
}

CdbDatabase CdbWorkspace::CreatePrivateDatabase(const char* stem) {
    return CdbDatabase(DatabaseImpl::CreatePrivate(stem));
}

// This workspace collection has only workspace 0. Any other index throws, and the message reports
// the index that was asked for.
CdbWorkspace& CdbWorkspaces::Item(int index) {
    if (index != 0) {
        throw CdbException(
            "Item not found in this collection: only workspace 0 exists (asked for " +
            std::to_string(index) + ")");
    }
    return workspace0_;
}

// Of the arguments, only the engine type is checked, and only dbUseJet is accepted.
CdbDBEngine::CdbDBEngine(bool, bool, const char*, const char*, const char*, int type) {
    if (type != dbUseJet) {
        throw CdbException("Cannot start the database engine: only the Jet engine type (" +
                           std::to_string(dbUseJet) + ") is offered, not " + std::to_string(type));
    }
}

}  // namespace cdb
