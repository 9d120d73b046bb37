#pragma once
// The expertises of documents as the other units use them: the header of a new expertise (document type,
// document, analysis) and whether it was started from a document. The expertise form and its lines belong to
// the month-end work; here stands what generating one needs.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <memory>

class TMemTable;
class TQlvSQLConnection;

class TExpertDB : public TObject
{
public:
    TExpertDB();
    ~TExpertDB() override;
    // Started from a document (or from a template of documents).
    bool FromDocument = false;
    // The header of the expertise being added: TipDoc, CodDoc, CodAnaliza.
    TMemTable *Expert = nullptr;
    // Writes the header on the server; the new expertise's code.
    int64_t Adauga(TQlvSQLConnection *Conn);

private:
    std::unique_ptr<TMemTable> FExpert;
};

extern TExpertDB *ExpertDB;
// The grids of the expertise window, cleared while a new expertise is generated.
extern TObject *Expert_DocGrid_Master, *Expert_DocGrid_Slave;
// Where the lent grids stood before, so that the expertise window can put them back.
extern TObject *Expert_DocGrid_Master_Parent, *Expert_DocGrid_Slave_Parent;
