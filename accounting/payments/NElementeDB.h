#pragma once
// The analysis elements: the items document expertise distributes journal values over. An element has its
// analysis entries, one template line per document type that can feed it, and per template line its accounting
// conditions; the view for an account lists the elements the server prepared for it.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TObject;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;

class TElementeDB : public TQlvDBModule
{
public:
    TElementeDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TElementeDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Elemente = nullptr;
    TQlvDBDetailTable *ElementeA = nullptr, *ElementeM = nullptr, *ElementeC = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *v_elemente_analiza = nullptr, *ViewMic = nullptr;

    // The account the view v_elemente_analiza is for ("?": every element), with its template, side and project.
    String SimbolCont = "?";
    int32_t TipMaketa = 0;
    int32_t TipCont = 0;
    int64_t CodAnaliza = 0;

    // The document types that get a template line, in their order.
    static const int TipuriMacheta[31];

    void ElementeNewRecord(TDataSet *DataSet);
    // One template line per document type of the list, appended and posted.
    void ElementeAfterInsert(TDataSet *DataSet);
    void ElementeValidatePost(TObject *Sender, bool &CanPost);
    void ElementeANewRecord(TDataSet *DataSet);
    void ElementeCNewRecord(TDataSet *DataSet);
    void ElementeMAfterScroll(TDataSet *DataSet);
    void v_elemente_analizaCustomizeSqlText(TObject *Sender);
};

extern TElementeDB *ElementeDB;
