#pragma once
// The printed list of documents a change touched: date, document, remarks, subunit and type, one row per
// document, its code and type in the navigation columns. The journal of affected documents prints it as
// list 223.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListDirtyDocs : public TListDoc
{
public:
    // Sender's tag carries the version the user chose; without aFrame the list makes its own window.
    TListDirtyDocs(TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame, int32_t aID);

    bool MakeStructure() override;
};
