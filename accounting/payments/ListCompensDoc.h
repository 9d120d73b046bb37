#pragma once
// The printed compensation document ("proces verbal"): the server lists the document's debit and credit lines
// side by side into its working table; list 106.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListCompensDoc : public TListDoc
{
public:
    TListCompensDoc(int64_t aCodDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame = nullptr);

    using TListDoc::AdaugaParametri;
    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;

    void SetParamsOnServer() override;
    void AdaugaParametri() override;
    bool MakeStructure() override;
    // Shows the print dialog, or prints at once in quiet mode; the dialog's answer.
    virtual bool ListareDetalii();
    // Listat: the structure was made and the document printed.
    void DoListare(bool &Listat);
};
