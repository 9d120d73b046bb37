// Line values and header totals of a cash or bank document.
#include "accounting/treasury/ValoriLinii.h"

#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"

TValoriLinii::TValoriLinii(TTrezorDB *Modul) : FModul(Modul) { Linii = new TStringList; }

TValoriLinii::~TValoriLinii()
{
    Goleste();
    delete Linii;
}

void TValoriLinii::Goleste()
{
    // The list does not free the objects it points to, so each record is deleted before Clear
    // drops the last pointer to it.
    for (int i = 0; i < Linii->Count(); ++i)
        delete Linii->Objects(i);
    Linii->Clear();
}

void TValoriLinii::LoadValori()
{
    SoldInitialDoc = 0;
    Goleste();
    // The clone has its own position and no filter, so the scan leaves the current line of Trezor1
    // alone and also counts lines a filter would hide.
    TMemTable *c = FModul->Trezor1->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
    {
        SetValoareLinie(c, -1, -1);
        const int64_t tip = c->Fields(fTREZOR1_TipTranz)->AsLargeInt();
        const double val = c->Fields(fTREZOR1_ValDoc)->AsFloat();
        // A payment of 100 and a collection of 250 give 150, whatever Operat and Anulat say.
        SoldInitialDoc += (tip == 0 || tip == 2) ? -val : val;
    }
}

void TValoriLinii::SetValoareLinie(TDataSet *Trezor1Cursor, double aVal, double aComis)
{
    double val = aVal, comis = aComis;
    // Only aVal is tested; with -1 the aComis passed in is ignored.
    if (aVal == -1)
    {
        val = Trezor1Cursor->Fields(fTREZOR1_ValDoc)->AsFloat();
        comis = Trezor1Cursor->Fields(fTREZOR1_Comision)->AsFloat();
    }
    const String cheie = Trezor1Cursor->Fields(fTREZOR1_CodTrezor1)->AsString();
    RecValTrez1 *r = nullptr;
    const int i = Linii->IndexOf(cheie);
    if (i >= 0)
        r = static_cast<RecValTrez1 *>(Linii->Objects(i));
    else
    {
        r = new RecValTrez1;
        Linii->AddObject(cheie, r);
    }
    const int64_t tip = Trezor1Cursor->Fields(fTREZOR1_TipTranz)->AsLargeInt();
    // Kind 2 is stored as 0, so SetValoriDoc has a single payment value to test.
    r->TipRec = int16_t(tip == 2 ? 0 : tip);
    const bool operat = FModul->TrezorTable->Fields(fTREZOR_Operat)->AsLargeInt() == 1;
    const bool anulat = Trezor1Cursor->Fields(fTREZOR1_Anulat)->AsLargeInt() != 0;
    // A line that does not count keeps its record with zeros, which replace what it counted
    // before.
    r->ValoareRec = operat && !anulat ? val : 0;
    r->ComisionRec = operat && !anulat ? comis : 0;
}

void TValoriLinii::SetValoriDoc()
{
    double plati = 0, incasari = 0;
    for (int i = 0; i < Linii->Count(); ++i)
    {
        const auto *r = static_cast<const RecValTrez1 *>(Linii->Objects(i));
        if (r->TipRec == 0)
            plati += r->ValoareRec;
        else
            incasari += r->ValoareRec;
        // a fee is a payment whatever the line's kind
        if (r->ComisionRec != 0)
            plati += r->ComisionRec;
    }
    TQlvDBMasterTable *h = FModul->TrezorTable;
    if (h->NetState() != dsNetInsert && h->NetState() != dsNetEdit)
        return;
    const double s = h->Fields(fTREZOR_Credit)->AsLargeInt() == 1 ? -1 : 1;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fTREZOR_Plati)->SetAsBCD(DoubleToBcd(QlvRound(plati, 7)));
    h->Fields(fTREZOR_Incasari)->SetAsBCD(DoubleToBcd(QlvRound(incasari, 7)));
    // The document's old contribution comes off before the new one goes on: a total of 1000 with
    // 150 stored, 120 paid and 250 collected gives 980, or 720 when s is -1.
    h->Fields(fTREZOR_SoldCurent)->SetAsBCD(DoubleToBcd(QlvRound(SoldInitialTotal - SoldInitialDoc - s * plati + s * incasari, 7)));
}
