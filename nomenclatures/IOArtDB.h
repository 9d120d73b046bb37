#pragma once
// Article accounting types: per month the accounts of stock movements, the stock method and the posting
// options of the articles that carry the type, the document templates in which it is replaced by another type,
// their views, and the stock method of a type in a month.

#include "nomenclatures/ConfigLunaDB.h"

class TQlvDBDetailTable;

class TDBIOArt : public TConfigLunaDB
{
public:
    TDBIOArt(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDetailTable *IoArtLink = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicValorice = nullptr, *ViewMareMF = nullptr,
                       *ViewMicMF = nullptr, *ViewMicImob = nullptr;
    TDetailAnLuna *IoArt1_DetailObj() const { return DetailObj.get(); }
    // The lookup keeps the inventory's types only.
    bool PentruInventar = false;
    // The stock method of the current description when editing began; -1 when none.
    int32_t MG_IN = -1;

    void LunaNewRecord(TDataSet *DataSet) override;
    void TableBeforeNetEdit(TObject *Sender) override;
    // A template the type is used in, refused ("Ai mai selectat aceasta macheta !!") when already listed; false
    // when nothing was added.
    bool AdaugaMacheta(int64_t CodMacheta, const String &Nume);
    // The stock method of the current description, -1 when there is none.
    int32_t MGCurent();

protected:
    bool Verifica() override;
    bool MarcheazaLaSalvare() override { return false; }

private:
    bool MarcheazaArticole();
};

extern TDBIOArt *DBIOArt;

// The stock method (1 FIFO, 2 LIFO, 3 PMP, 4 IDS, 5 by value) of the description valid in that month; 0 when none.
int32_t GetMGIOArt(int64_t CodIOArt, int32_t An, int32_t Luna);
