// The generated documents written for the barcode terminals: a goods line once per stock position it was delivered
// from, with its batch and expiry date; a service line once.
#include "sales/invoicing/GenFact.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "retail/bcs/InterfataBCS.h"
#include "tools/SelectLimbaUMSec.h"

namespace
{
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

double Paritate(TDataSet *d)
{
    const double p = Real(d, "PARITATE");
    return p != 0 ? p : 1;
}

// A percent as the exchange files write it: two decimals and a point.
String Procent(double Valoare) { return StringReplace(FormatFloat("0.00", Valoare), ",", ".", {rfReplaceAll}); }
} // namespace

void TEGenFact::ExportBCS(TGenerareIesiri &G, TDataSet *Antet)
{
    TDataSet *l = G.TmpIesiri1;
    TBCS bcs(TipDoc, TExportBCS, l, tBCSText);
    if (!bcs.InterfataActivata)
        return;
    String mesaj;
    if (!bcs.DirectorBCSValid(mesaj))
    {
        qlvdata::ShowMessage(mesaj, String(), qlvdata::TMsgDlgKind::Warning);
        return;
    }
    // the exchange addresses the line table by position: the positions of the columns named
    bcs.fld_TipLinie = l->FieldByName("TIPLINIE")->Index();
    bcs.fld_CodObiect = l->FieldByName("CODOBIECT")->Index();
    bcs.fld_Cant = l->FieldByName("CANT")->Index();
    bcs.fld_Pret = l->FieldByName("PU")->Index();
    bcs.fld_Paritate = l->FieldByName("PARITATE")->Index();
    bcs.fld_AdDim = l->FieldByName("ADDIM")->Index();
    bcs.fld_ProcDisc = l->FieldByName("PROCDISC")->Index();
    BCS_GenerareIesiri_Link = &G;
    struct Uita
    {
        TGenerareIesiri *&p;
        ~Uita() { p = nullptr; }
    } uita{BCS_GenerareIesiri_Link};
    bcs.FOnProcessDocLine = [this](TBCS *b, TStringList *List, TDataSet *d, TDataSet *o)
    { OnExportLinieLaBCS(b, List, d, o); };
    bcs.DoExportBCS(Antet->FieldByName("NRDOC")->AsString(), false);
}

double TEGenFact::AnalizaPret(TDataSet *Livrare, TDataSet *Linie) const
{
    // to a subunit the goods go at what they cost
    if (TipDoc == 23)
        return Real(Livrare, "PRETACHIZ") / Paritate(Livrare);
    return Real(Linie, "PU") / Paritate(Linie);
}

void TEGenFact::OnExportLinieLaBCS(TBCS *Sender, TStringList *List, TDataSet *DocTbl, TDataSet *RecObj)
{
    auto &s = Sender->Structura;
    const String cheie = RecObj->FieldByName(Sender->NumeCampIdArt())->AsString();
    const String nume = RecObj->FieldByName("Denumire")->AsString();
    TField *umObj = RecObj->FindField("UM");
    const String um = umObj && !umObj->IsNull() ? GetDenUMPrincipala(umObj->AsLargeInt()) : String();
    const double par = Paritate(DocTbl);
    const auto inregistrare = [&](double Cant, double Pret)
    {
        Sender->Structura.Clear();
        s[0] = cheie;
        s[2] = TBCS::Numar(QlvRound(Cant, 5));
        s[3] = TBCS::Numar(QlvRound(Pret, 5));
        s[4] = nume;
        s[5] = um;
    };
    if (DocTbl->FieldByName("TIPLINIE")->AsString() == "S")
    {
        inregistrare(Real(DocTbl, "CANT") * par, Real(DocTbl, "PU") / par);
        Sender->AddStructuraToList(List);
        return;
    }
    if (!BCS_GenerareIesiri_Link)
        return;
    // a clone, so that the generator's own cursor stays where it is
    TMemTable livr(nullptr);
    livr.CloneCursor(*BCS_GenerareIesiri_Link->TmpLivr1);
    const int64_t linie = DocTbl->FieldByName("CODIES1")->AsLargeInt();
    for (livr.First(); !livr.Eof(); livr.Next())
    {
        if (livr.FieldByName("CODIES1")->AsLargeInt() != linie)
            continue;
        inregistrare(Real(&livr, "CANT") * Paritate(&livr), AnalizaPret(&livr, DocTbl));
        s[6] = livr.FieldByName("SERIE")->AsString();
        s[8] = Procent(Real(DocTbl, "ADDIM"));
        s[9] = Procent(Real(DocTbl, "PROCDISC"));
        TField *tg = livr.FieldByName("TG");
        s[24] = tg->IsNull() ? String() : tg->AsString();
        Sender->AddStructuraToList(List);
    }
}
