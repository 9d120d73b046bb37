// The generated documents written for the barcode terminals: a goods line once per stock position it was delivered
// from, with its batch and expiry date; a service line once.
#include "sales/invoicing/GenFact.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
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

// A record of an article begun: every slot cleared, its key, name and main unit, the quantity and unit price as
// the exchange files write them.
struct TInregistrare
{
    TInregistrare(TBCS *aSender, TDataSet *RecObj) : Sender(aSender)
    {
        Cheie = RecObj->FieldByName(Sender->NumeCampIdArt())->AsString();
        Nume = RecObj->FieldByName("Denumire")->AsString();
        TField *um = RecObj->FindField("UM");
        UM = um && !um->IsNull() ? GetDenUMPrincipala(um->AsLargeInt()) : String();
    }
    void Incepe(double Cant, double Pret) const
    {
        auto &s = Sender->Structura;
        s.Clear();
        s[0] = Cheie;
        s[2] = TBCS::Numar(QlvRound(Cant, 5));
        s[3] = TBCS::Numar(QlvRound(Pret, 5));
        s[4] = Nume;
        s[5] = UM;
    }
    TBCS *Sender;
    String Cheie, Nume, UM;
};

// A percent as the exchange files write it: two decimals and a point.
String Procent(double Valoare) { return StringReplace(FormatFloat("0.00", Valoare), ",", ".", {rfReplaceAll}); }
} // namespace

void TEGenFact::ExportBCS(TGenerareIesiri &G, TDataSet *Antet)
{
    TDataSet *l = G.TmpIesiri1;
    TBCS bcs(TipDoc, TExportBCS, l, tBCSText);
    if (!BCSPregatit(bcs))
        return;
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

bool TEGenFact::BCSPregatit(TBCS &Bcs)
{
    if (!Bcs.InterfataActivata)
        return false;
    String mesaj;
    if (Bcs.DirectorBCSValid(mesaj))
        return true;
    qlvdata::ShowMessage(mesaj, String(), qlvdata::TMsgDlgKind::Warning);
    return false;
}

void TEGenFact::ExportBCSIntrare(TGenerareIntrari &G, TDataSet *Antet)
{
    TDataSet *l = G.TmpIntrari1;
    TBCS bcs(TipDoc, TExportBCS, l, tBCSText);
    if (!BCSPregatit(bcs))
        return;
    bcs.fld_TipLinie = l->FieldByName("TIPLINIE")->Index();
    bcs.fld_CodObiect = l->FieldByName("CODOBIECT")->Index();
    bcs.fld_Cant = l->FieldByName("CANT")->Index();
    bcs.fld_Pret = l->FieldByName("PU")->Index();
    bcs.fld_Paritate = l->FieldByName("PARITATE")->Index();
    bcs.fld_Gest = l->FieldByName("GESTIMPLICITA")->Index();
    BCS_GenerareIntrari_Link = &G;
    struct Uita
    {
        TGenerareIntrari *&p;
        ~Uita() { p = nullptr; }
    } uita{BCS_GenerareIntrari_Link};
    bcs.FOnProcessDocLine = [this](TBCS *b, TStringList *List, TDataSet *d, TDataSet *o)
    { OnExportLinieLaBCSAvizIntrare(b, List, d, o); };
    bcs.DoExportBCS(Antet->FieldByName("NRDOC")->AsString(), false);
}

namespace
{
// The symbol of a management unit (empty when it has none).
String SimbolGest(int64_t CodGest)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT SIMBOL FROM <OWNER>.NGEST WHERE CODGEST = :CODGEST");
    q.ParamByName("CODGEST").SetAsLargeInt(CodGest);
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

// The rows of a working table whose column equals the value, each handed to Fa, on a cursor of their own.
template <class F> void Randuri(TDataSet *Tabel, const char *Camp, int64_t Valoare, F Fa)
{
    if (!Tabel || !Tabel->Active() || !Tabel->FindField(Camp))
        return;
    TMemTable c(nullptr);
    c.CloneCursor(*Tabel);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName(Camp)->AsLargeInt() == Valoare)
            Fa(&c);
}
} // namespace

void TEGenFact::OnExportLinieLaBCSAvizIntrare(TBCS *Sender, TStringList *List, TDataSet *DocTbl, TDataSet *RecObj)
{
    auto &s = Sender->Structura;
    const TInregistrare articol(Sender, RecObj);
    const double par = Paritate(DocTbl);
    const double pret = Real(DocTbl, "PU") / par;
    const auto inregistrare = [&](double Cant) { articol.Incepe(Cant, pret); };
    if (DocTbl->FieldByName("TIPLINIE")->AsString() == "S")
    {
        inregistrare(Real(DocTbl, "CANT") * par);
        Sender->AddStructuraToList(List);
        return;
    }
    if (!BCS_GenerareIntrari_Link)
        return;
    const int64_t linie = DocTbl->FieldByName("CODINTR1")->AsLargeInt();
    if (Real(DocTbl, "CANT") < 0)
    {
        // goods leaving: once per delivery row, in the line's unit, with the unit's symbol
        const String simbol = SimbolGest(DocTbl->FieldByName("GESTIMPLICITA")->AsLargeInt());
        TField *tg = DocTbl->FindField("TG");
        const String expira = tg && !tg->IsNull() ? tg->AsString() : String();
        Randuri(BCS_GenerareIntrari_Link->TmpLivr1, "CODINTR1", linie,
                [&](TDataSet *l)
                {
                    inregistrare(-Real(l, "CANT") * Paritate(l));
                    s[6] = l->FieldByName("SERIE")->AsString();
                    s[19] = simbol;
                    s[24] = expira;
                    Sender->AddStructuraToList(List);
                });
        return;
    }
    // goods received: once per serial of each reception position, or once for a position without serials
    Randuri(BCS_GenerareIntrari_Link->TmpNirStoc, "CODINTR1", linie,
            [&](TDataSet *p)
            {
                bool seriale = false;
                Randuri(BCS_GenerareIntrari_Link->TmpNirSer, "CODNIRSTOC", p->FieldByName("CODNIRSTOC")->AsLargeInt(),
                        [&](TDataSet *x)
                        {
                            seriale = true;
                            inregistrare(Real(x, "CANTNIR") * Paritate(x));
                            if (TField *sr = x->FindField("SERIE"))
                                s[6] = sr->AsString();
                            Sender->AddStructuraToList(List);
                        });
                if (!seriale)
                {
                    inregistrare(Real(p, "CANTNIR") * Paritate(p));
                    Sender->AddStructuraToList(List);
                }
            });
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
    const TInregistrare articol(Sender, RecObj);
    const double par = Paritate(DocTbl);
    const auto inregistrare = [&](double Cant, double Pret) { articol.Incepe(Cant, Pret); };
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
