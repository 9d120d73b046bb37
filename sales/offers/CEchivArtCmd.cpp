#include "sales/offers/CEchivArtCmd.h"

#include "framework/data/Rotunjiri.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

TEEchivArtCmd::TEEchivArtCmd(TComponent *AOwner, const TEchivLink &aLink) : TForm(AOwner), Link(aLink)
{
    SetName("EEchivArtCmd");
    SetCaption("Descriere echivalente");
}

double TEEchivArtCmd::TotalEchivalat() const
{
    TMemTable *t = Link.Echivalente;
    if (!t || !t->Active())
        return 0;
    double total = 0;
    const int recno = t->RecNo();
    for (t->First(); !t->Eof(); t->Next())
        total += t->FieldByName("CantEchivalata")->AsFloat();
    if (recno > 0 && recno <= t->RecordCount())
        t->SetRecNo(recno);
    return QlvRound(total, 7);
}
