#pragma once
// The transfers data module as far as other documents open one generated transfer for viewing: the browse view
// whose caption the opener sets, the view of one record whose text the opener sets, and the form that shows it.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;

class TTransfDB : public TQlvDBModule
{
public:
    TTransfDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTransfDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewTransf = nullptr;
    TQlvDBDataViewInfo *V_TRANSF_EDIT_ONE_RECORD = nullptr;
    // the document type the form is opened for (13: a price change)
    int32_t TipDoc = 0;

    // Opens the one-record view's text; the form shows its row. Null when it gives no row.
    TDataSet *DeschideInregistrare();
    TDataSet *Inregistrare() const;

private:
    std::unique_ptr<TQlvDBSQLTable> FInregistrare;
};

extern TTransfDB *TransfDB;
