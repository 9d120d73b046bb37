#pragma once
// The two lists of the balance differences window: the trial-balance differences (265) and the journal
// differences (266), each run by its server procedure over the print table the window has just filled.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListDifB : public TListDoc
{
public:
    // Owner's tag carries the version the user chose; without aFrame the list makes its own window.
    TListDifB(TComponent *Owner, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame);

    void AdaugaParametri() override;
    bool MakeStructure() override;
    bool DoListare();

protected:
    virtual void Coloane();
    virtual String Procedura() const { return "PKG_LIST_BASE_DIFB.PROCESSLIST"; }
};

class TListDifBJ : public TListDifB
{
public:
    using TListDifB::TListDifB;

protected:
    void Coloane() override;
    String Procedura() const override { return "PKG_LIST_BASE_DIFBJ.PROCESSLIST"; }
};
