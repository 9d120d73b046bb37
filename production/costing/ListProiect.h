#pragma once
// The printouts of a production project's structure (list 143): a project by its key, or the project of a client
// order line with the equivalents chosen for that line. The server fills the rows; the header comes from here.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListProiect : public TListDoc
{
public:
    static constexpr int32_t ListId = 143;
    TListProiect(int64_t aCodProiect, TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame);

    int64_t CodProiect = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    // The header's parameters: product, version, author, date, class, method, quantity, then the extension columns.
    void AdaugaParametri() override;

protected:
    // The seven header values from the header query's row, then one per extension column of row Ext (none:
    // empty values); Rezolva resolves the extension fields' lookups.
    void ParametriAntet(TDataSet *Antet, TDataSet *Ext, bool Rezolva);
    // The observations column's caption and size.
    virtual void ColoanaObs(String &Titlu, int &Marime) const;
};

class TListProiectEchiv : public TListProiect
{
public:
    TListProiectEchiv(TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame);
    int64_t CodComanda1 = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    void AdaugaParametri() override;

protected:
    void ColoanaObs(String &Titlu, int &Marime) const override;
};
