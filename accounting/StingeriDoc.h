#pragma once
// The settlements window of a document: the documents whose obligations settled the obligations of the document.

#include "platform/vcl/Forms.h"

#include <cstdint>

class TDataSource;
class TDBGrid;
class TEdit;
class TMemTable;
class TRadioGroup;

class TEStingeriDoc : public TForm
{
public:
    explicit TEStingeriDoc(TComponent *AOwner);
    ~TEStingeriDoc() override;

    String sTipDoc, sCodDoc;
    int32_t TipDocEditat = 0;
    bool SkipSchimbareLuna = false;

    // Document kinds: 0 receipts and orders, 1 sales, 2 treasury.
    TRadioGroup *RTipDoc = nullptr;
    TEdit *BDoc = nullptr;
    TDBGrid *Grid = nullptr;
    TDataSource *DataSource1 = nullptr;
    // TIPDOC, CODDOC, CODOBLIGPIF (the settling obligation), VALOARE, DOCUMENT.
    TMemTable *Lista = nullptr;

    // Fills Lista with the settlements of the obligations of document sCodDoc of type sTipDoc.
    void DoSelecteazaFromDoc();
};

extern TEStingeriDoc *EStingeriDoc;
