#pragma once
// The e-Transport details of a document: the transport declaration data kept beside a document's header and
// lines while the document is edited.

#include <cstdint>

class TDataSet;

class TDetaliiETObj
{
public:
    // Binds the object to a document type and its header (and line) tables.
    void InitDoc(int32_t aTipDoc, TDataSet *aMaster, TDataSet *aLines);

    int32_t TipDoc() const { return FTipDoc; }
    TDataSet *Master() const { return FMaster; }
    TDataSet *Lines() const { return FLines; }

private:
    int32_t FTipDoc = 0;
    TDataSet *FMaster = nullptr;
    TDataSet *FLines = nullptr;
};
