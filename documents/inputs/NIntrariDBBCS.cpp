// Input documents: the lines of a saved document written for the barcode terminals, one record per service line,
// per delivery of a return line, per reception stock line or per serial of the goods received.
#include "documents/inputs/NIntrariDB.h"
#include "documents/inputs/NIntrariDBSaveTools.h"

#include "retail/bcs/InterfataBCS.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/Rotunjiri.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"

using namespace intrsave;

namespace
{
// A private cursor over a working table, filtered as asked; the module's own table keeps its filter.
TMemTable *Cursor(TQlvDBDetailTable *t, const String &Filtru)
{
    TMemTable *c = t->Clone1();
    c->SetFiltered(false);
    c->SetFilter(Filtru);
    c->SetFiltered(true);
    c->First();
    return c;
}
void Elibereaza(TMemTable *c)
{
    c->SetFiltered(false);
    c->SetFilter(String());
}
// A null or zero parity counts as 1, so a line without a conversion keeps its quantity when
// multiplied, and its price can be divided without a division by zero.
double Par(TDataSet *d, int f)
{
    return d->Fields(f)->IsNull() || d->Fields(f)->AsFloat() == 0 ? 1 : d->Fields(f)->AsFloat();
}
} // namespace

// The first matching case decides: a line of type "S" gives one record, a negative quantity gives
// one per delivery, document type 9 gives one from the line itself, and the rest go by reception
// position and serial. SalvareBCS hands this method to the exporter as a callback.
void TIntrariDB::OnExportLinieLaBCS(TBCS *Sender, TStringList *List, TDataSet *Linie, TDataSet *RecObj)
{
    auto &s = Sender->Structura;
    const String cheie = RecObj->FieldByName(Sender->NumeCampIdArt())->AsString();
    const String nume = RecObj->FieldByName("Denumire")->AsString();
    TField *umObj = RecObj->FindField("UM");
    const String um = umObj ? GetDenUMPrincipala(umObj->AsLargeInt()) : String();
    const double par = Par(Linie, fINTRARI1_Paritate), pu = F(Linie, fINTRARI1_PU);
    // The price is brought to the base unit so that it agrees with quantities multiplied by
    // parity: a price of 12 with parity 4 is written as 3.
    const String pret = TBCS::Numar(QlvRound(pu / par, 5));
    // Has to run before the other fields of a record are filled, because it clears the shared
    // structure. Without the clearing, a field that one case leaves alone would keep the value of
    // the record before.
    auto inceput = [&](double Cant, const String &Pret)
    {
        Sender->Structura.Clear();
        s[0] = cheie;
        s[2] = TBCS::Numar(QlvRound(Cant, 5));
        s[3] = Pret;
        s[4] = nume;
    };
    auto d123 = [&](TDataSet *d, int f1, int f2, int f3)
    {
        s[15] = TBCS::Numar(F(d, f1));
        s[16] = TBCS::Numar(F(d, f2));
        s[17] = TBCS::Numar(F(d, f3));
    };
    const int64_t linie = I(Linie, fINTRARI1_CodIntr1);
    if (S(Linie, fINTRARI1_TipLinie) == "S")
    {
        inceput(F(Linie, fINTRARI1_Cant) * par, pret);
        s[14] = S(Linie, fINTRARI1_Obs);
        Sender->AddStructuraToList(List);
        return;
    }
    if (F(Linie, fINTRARI1_Cant) < 0)
    {
        // The quantity comes from the delivery rows, not from the line, and its sign is turned: a
        // delivery of 3 with parity 2 is written as -6. A return line without deliveries writes no
        // record.
        TMemTable *l = Cursor(Livr1, "CodIntr1 = " + IntToStr(linie));
        for (l->First(); !l->Eof(); l->Next())
        {
            inceput(-F(l, fLIVR1_Cant) * Par(l, fLIVR1_Paritate), pret);
            s[5] = um;
            s[6] = S(l, fLIVR1_Serie);
            s[19] = GetDenumire(I(l, fLIVR1_Gest), "CODGEST", "SIMBOL", "NGEST");
            s[24] = S(Linie, fINTRARI1_TG);
            Sender->AddStructuraToList(List);
        }
        Elibereaza(l);
        return;
    }
    const String obsDoc = S(IntrTable, fINTRARI_Obs);
    // Type 9 writes quantity and price as they stand on the line, with no parity applied to
    // either.
    if (TipDocument() == 9)
    {
        inceput(F(Linie, fINTRARI1_Cant), TBCS::Numar(QlvRound(pu, 5)));
        s[5] = um;
        s[14] = S(Linie, fINTRARI1_Obs);
        d123(Linie, fINTRARI1_D1, fINTRARI1_D2, fINTRARI1_D3);
        s[18] = obsDoc;
        s[29] = TBCS::Numar(F(Linie, fINTRARI1_CantUM1));
        s[30] = TBCS::Numar(F(Linie, fINTRARI1_CantUM2));
        Sender->AddStructuraToList(List);
        return;
    }
    TMemTable *poz = Cursor(NirStoc, "CodIntr1 = " + IntToStr(linie));
    for (poz->First(); !poz->Eof(); poz->Next())
    {
        TMemTable *ser = Cursor(NirSer, "CodNirStoc = " + IntToStr(I(poz, fNIRSTOC_CodNirStoc)));
        // Shared by positions and serials: the quantity, its parity and the secondary quantities
        // come from the record passed in, while the price belongs to the line and D1 to D3 to the
        // position.
        auto inregistrare = [&](TDataSet *d, int fCant, int fPar, int fUM1, int fUM2, const String &Serie)
        {
            inceput(F(d, fCant) * Par(d, fPar), pret);
            s[5] = um;
            s[6] = Serie;
            d123(poz, fNIRSTOC_D1, fNIRSTOC_D2, fNIRSTOC_D3);
            s[18] = obsDoc;
            s[29] = TBCS::Numar(F(d, fUM1));
            s[30] = TBCS::Numar(F(d, fUM2));
            Sender->AddStructuraToList(List);
        };
        // A position with no serials writes one record of its own, with an empty serial. When
        // there are serials the position writes nothing itself, or its quantity would be sent
        // twice.
        if (ser->IsEmpty())
            inregistrare(poz, fNIRSTOC_CantNir, fNIRSTOC_Paritate, fNIRSTOC_CantUM1, fNIRSTOC_CantUM2, String());
        for (ser->First(); !ser->Eof(); ser->Next())
            inregistrare(ser, fNIRSER_CantNir, fNIRSER_Paritate, fNIRSER_CantUM1, fNIRSER_CantUM2,
                         S(ser, fNIRSER_Serie));
        Elibereaza(ser);
    }
    Elibereaza(poz);
}

void TIntrariDB::SalvareBCS()
{
    const int32_t tip = TipDocument();
    if (!(tip == 1 || tip == 2 || tip == 7 || tip == 9) || !KConst ||
        !KConst->GetConstObj("InterfataBCS", true)->AsBoolean())
        return;
    const char *constanta = tip == 1 ? "DirExportFactInt" : tip == 7 ? "DirExportGenNP" : "DirExportAEFurn";
    const String dir = Trim(KConst->GetConstObj(constanta, true)->AsString());
    // Without a usable directory the export is skipped silently, so the save that called it goes
    // on.
    if (dir.isEmpty() || !DirectoryExists(dir))
        return;
    // The export walks an unfiltered clone, so lines hidden by a filter on Intrari1 are included
    // and the module's own table keeps its filter.
    TMemTable *linii = Intrari1->Clone1();
    linii->SetFiltered(false);
    TBCS bcs(tip, TExportBCS, linii, tBCSText);
    if (!bcs.InterfataActivata)
        return;
    String mesaj;
    if (!bcs.DirectorBCSValid(mesaj))
    {
        Dlg(mesaj, mtError);
        return;
    }
    bcs.fld_TipLinie = fINTRARI1_TipLinie;
    bcs.fld_CodObiect = fINTRARI1_CodObiect;
    bcs.fld_Cant = fINTRARI1_Cant;
    bcs.fld_Pret = fINTRARI1_PU;
    bcs.fld_Paritate = fINTRARI1_Paritate;
    bcs.FOnProcessDocLine = [this](TBCS *b, TStringList *l, TDataSet *d, TDataSet *o)
    { OnExportLinieLaBCS(b, l, d, o); };
    bcs.DoExportBCS(FormatFloat("0", F(IntrTable, fINTRARI_NrDoc)), false);
}
