// What copied lines carry of prices and stock: returns at the last modified price (with a receipt at the reference
// price when it differs), and receipts from another subunit at the sender's acquisition price, with its
// dimensions, quantities, provision, serial number and client order.
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/CImpLiniiDocCampuri.h"
#include "documents/linesources/ReceptieRetur.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include <cmath>

using namespace implinii;

namespace
{
// Settles prices and stock rows for two kinds of copied lines. For returns, PozitieUltimulPret
// replaces the stock position with the one of the last modified price and has MakeReceptieNoua
// create another when the reference price differs. For receipts from a subunit,
// PreiaPretIntrareSubunit prices the line and then corrects its NirStoc row. CautaStocSerie hands
// the stock position to PreiaSerie through TPasPreluare, so it has to run first. The source row is
// the current record of FManLinii, the copied line that of FDocDest.
double Nr(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
// A missing field, a null and a stored 0 all come back as 0, which PreiaPretIntrareSubunit takes
// as no code set.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
} // namespace

// ---- returns at the last modified price ----

void TImportLiniiDoc::GetLastModiPret(int64_t aCodNS, int64_t aCodNSE, int64_t &aCodNS_Out, int64_t &aCodNSE_Out,
                                      double &aPRET, double &aADAOS)
{
    retur::GetLastModiPret(aCodNS, aCodNSE, aCodNS_Out, aCodNSE_Out, aPRET, aADAOS);
}

void TImportLiniiDoc::MakeReceptieNoua()
{
    TDataSet *m = FManLinii, *d = FDocDest;
    retur::TReceptieNoua r;
    r.CodObiect = Camp(d, fDoc_CodObiect) ? Camp(d, fDoc_CodObiect)->AsLargeInt() : 0;
    // A line without a ratio field counts as being in the base unit, with ratio 1.
    r.Paritate = Camp(d, fDoc_Paritate) ? Camp(d, fDoc_Paritate)->AsFloat() : 1;
    r.UM = Camp(d, fDoc_UM) ? Camp(d, fDoc_UM)->AsVariant() : Variant();
    r.PretLinie = Camp(d, fDoc_Pret) ? Camp(d, fDoc_Pret)->AsFloat() : 0;
    // SetRecordNartObj1 has to succeed before GetNArtObj1 is read, since it selects the article's
    // record for the working month; otherwise PretReferinta keeps its initial value.
    if (KConst && KConst->SetRecordNartObj1(r.CodObiect, g_AnLuna->Lucru().An, g_AnLuna->Lucru().Luna))
        r.PretReferinta = Nr(KConst->GetNArtObj1(), "PretReferinta");
    r.TG = m->FieldByName("TG")->AsVariant();
    r.Furn = m->FieldByName("Furn")->AsVariant();
    r.CodNirSer = m->FieldByName("CodNirSer")->AsLargeInt();
    r.CodSerie = m->FieldByName("CodSerie")->AsLargeInt();
    retur::MakeReceptieNoua(r);
}

// Pozitie and Serie go in as the source's codes and come out replaced even when the result is
// false. True means only that a new receipt was made, not that a price was found.
bool TImportLiniiDoc::PozitieUltimulPret(int64_t &Pozitie, int64_t &Serie, double &Pret, double &Adaos)
{
    int64_t ns = 0, nse = 0;
    GetLastModiPret(Pozitie, Serie, ns, nse, Pret, Adaos);
    Pozitie = ns;
    Serie = nse;
    const int64_t obiect = Camp(FDocDest, fDoc_CodObiect) ? Camp(FDocDest, fDoc_CodObiect)->AsLargeInt() : 0;
    if (!KConst || !KConst->SetRecordNartObj1(obiect, g_AnLuna->Lucru().An, g_AnLuna->Lucru().Luna))
        return false;
    const double ref = Nr(KConst->GetNArtObj1(), "PretReferinta");
    // A reference price of 0 counts as not set. With a last price of 12, a reference of 0 or 12
    // keeps the position found, while 15 leads to a new receipt.
    if (ref == 0 || ref == Pret)
        return false;
    MakeReceptieNoua();
    // The new codes and price are read from the current rows of NIRSTOC and NIRSER, so nothing may
    // move these data sets after MakeReceptieNoua. The serial is taken over only if the source
    // line had one.
    Pozitie = IesiriDB->NIRSTOC->FieldByName("CODNIRSTOC")->AsLargeInt();
    if (FManLinii->FieldByName("CodNirSer")->AsLargeInt() != 0)
        Serie = IesiriDB->NIRSER->FieldByName("CODNIRSER")->AsLargeInt();
    Pret = IesiriDB->NIRSTOC->FieldByName("PRET")->AsFloat();
    Adaos = 0;
    return true;
}

// ---- receipts from another subunit ----

double TImportLiniiDoc::PretInregIntSubunit() const
{
    return PretInregIntSub == 2 ? FManLinii->FieldByName("Pret")->AsFloat()
                                : FManLinii->FieldByName("PretInreg")->AsFloat();
}

// Gathers quantity and price pairs under the CodCMD1AE of the source row; rows sharing that code
// are averaged together by PretMediuAchiz.
void TImportLiniiDoc::MemoPretAchiz(double PretAchiz)
{
    MemoPreturi[FManLinii->FieldByName("CodCMD1AE")->AsString()].emplace_back(FManLinii->FieldByName("Cant")->AsFloat(),
                                                                              PretAchiz);
}

double TImportLiniiDoc::PretMediuAchiz(double PI) const
{
    auto it = MemoPreturi.find(FManLinii->FieldByName("CodCMD1AE")->AsString());
    if (it == MemoPreturi.end())
        return PI;
    // The average is weighted by quantity: 10 at 5 and 30 at 7 give (50 + 210) / 40 = 6.5.
    double cant = 0, valoare = 0;
    for (const auto &[c, p] : it->second)
    {
        cant += c;
        valoare += c * p;
    }
    // Quantities adding up to 0 leave no average: the last row's price stands.
    return cant == 0 ? PI : valoare / cant;
}

void TImportLiniiDoc::GetRivuVidSubunit(int64_t CodIes1)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Goes from the sender's output line through its link to the client order. One row is enough,
    // as the destination line holds a single order; with no link it is left as it was.
    q.SetSQLText("SELECT C1.CODCOMANDA1, C.PREFIXDOC, C.NRDOC FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1, "
                 "<OWNER>.IESLINK IL WHERE IL.CODIES1 = " +
                 IntToStr(CodIes1) + " AND C1.CODCOMANDA1 = IL.CODLINIECOMANDA AND C.CODCOMANDA = C1.CODCOMANDA " +
                 SQL_AndRowNum_1());
    q.Open();
    if (q.Eof())
        return;
    Scrie(FDocDest, fDoc_CodCmd1AE, q.Fields()[0]->AsVariant());
    Scrie(FDocDest, fDoc_NrDocLink, Variant(q.Fields()[1]->AsString() + " " + q.Fields()[2]->AsString()));
}

void TImportLiniiDoc::PreiaRivuVidSubunit(TPasPreluare &)
{
    // In the source row CodCMD1AE is used as the code of the sender's output line, while the
    // destination field of that name receives the order line's code.
    GetRivuVidSubunit(FManLinii->FieldByName("CodCMD1AE")->AsLargeInt());
}

void TImportLiniiDoc::CautaStocSerie(TPasPreluare &P)
{
    TDataSet *ns = IntrariDB->NirStoc;
    // If no position belongs to the line, CodNirStocSerie keeps the value it had.
    if (ns->Active() && ns->Locate("CODINTR1", Variant(FDocDest->Fields()[0]->AsLargeInt())))
        P.CodNirStocSerie = ns->FieldByName("CODNIRSTOC")->AsLargeInt();
}

void TImportLiniiDoc::PreiaPretIntrareSubunit(TPasPreluare &)
{
    TDataSet *m = FManLinii, *d = FDocDest;
    auto ml = [m](const char *c) { return m->FieldByName(c); };
    // Registration price less markup is the sender's acquisition price.
    const double pi = ml("PretInreg")->AsFloat() - ml("Adaos")->AsFloat();
    const double difPretNir = PretInregIntSubunit();
    const double dif = difPretNir - pi;
    // Must come before PretMediuAchiz, so that the average includes the current row.
    MemoPretAchiz(pi);
    Scrie(d, fDoc_Pret, Variant(IntrSubunitCumulate ? PretMediuAchiz(pi) : pi));

    if (!IntrariDB || !IntrariDB->NirStoc->Active())
        return;
    TDataSet *ns = IntrariDB->NirStoc;
    if (!ns->Locate("CODINTR1", Variant(d->Fields()[0]->AsLargeInt())))
        return;
    Editeaza(ns);
    ScrieNume(ns, "D1", ml("D1")->AsVariant());
    ScrieNume(ns, "D2", ml("D2")->AsVariant());
    ScrieNume(ns, "D3", ml("D3")->AsVariant());
    ScrieNume(ns, "CANTUM1", ml("CantUM1")->AsVariant());
    ScrieNume(ns, "CANTUM2", ml("CantUM2")->AsVariant());
    ns->Post();
    Editeaza(ns);
    ScrieNume(ns, "PROVIZION", ml("Provizion")->AsVariant());
    ns->Post();
    // A kind already set on the position is respected; only an empty one takes the sender's. The
    // lookup of the position's kind further down relies on this being done.
    if (Cod(ns, "CODIOART") == 0)
    {
        Editeaza(ns);
        ScrieNume(ns, "CODIOART", ml("CodIoArt")->AsVariant());
        ns->Post();
    }
    // Without a price difference on the position its price needs no correction.
    if (Nr(ns, "DIFPRET") <= 0)
        return;
    int32_t difSursa = 0, tvaSursa = 0, mgSursa = 0, difPoz = 0, tvaPoz = 0, mgPoz = 0;
    GetValIOArt(ml("CodIoArt")->AsLargeInt(), difSursa, tvaSursa, mgSursa);
    GetValIOArt(Cod(ns, "CODIOART"), difPoz, tvaPoz, mgPoz);
    Editeaza(ns);
    // A position whose kind keeps a difference takes the sender's registration price as it is;
    // with PretInregIntSub 3 it keeps the price it has.
    if (difPoz > 0)
    {
        if (PretInregIntSub != 3)
            ScrieNume(ns, "PRET", Variant(difPretNir));
    }
    else
    {
        // The difference enters the position's price net of the non-exigible VAT the sender's kind puts in it,
        // and the receiving kind's VAT is put back (on the price for kind 1, on the difference for kind 2).
        const double v = ml("ProcTVA")->AsFloat() / 100;
        // With VAT 20, acquisition price 12 and registration price 24, dif is 12. Sender kind 1
        // gives 24 / 1.2 - 12 = 8, kind 2 gives 12 / 1.2 = 10, another kind the whole 12, and a
        // sender without a difference 0.
        double net = difSursa > 0 ? dif : 0;
        if (difSursa > 0 && tvaSursa == 1)
            net = difPretNir / (1 + v) - pi;
        else if (difSursa > 0 && tvaSursa == 2)
            net = dif / (1 + v);
        const double pret = Nr(ns, "PRET");
        // With price 12 and net 8 the position gets 20; kind 1 makes it 20 * 1.2 = 24, kind 2
        // makes it 12 + 8 * 1.2 = 21.6.
        double nou = pret + net;
        if (tvaPoz == 1)
            nou = (pret + net) * (1 + v);
        else if (tvaPoz == 2)
            nou = pret + net * (1 + v);
        ScrieNume(ns, "PRET", Variant(nou));
    }
    ns->Post();
}

void TImportLiniiDoc::PreiaSerie(TPasPreluare &P)
{
    if (!IntrariDB)
        return;
    TDataSet *m = FManLinii, *d = FDocDest, *ser = IntrariDB->NirSer, *ns = IntrariDB->NirStoc;
    auto ml = [m](const char *c) { return m->FieldByName(c); };
    // The input module numbers its own serial rows.
    ser->Append();
    // Ties the serial to the position that CautaStocSerie left in P.
    ScrieNume(ser, "CODNIRSTOC", Variant(P.CodNirStocSerie));
    ScrieNume(ser, "CODSERIE", ml("CodSerie")->AsVariant());
    ScrieNume(ser, "SERIE", ml("Serie")->AsVariant());
    // The serial gets the quantity taken by the user's import, Preluat, not the full quantity of
    // the source line.
    ScrieNume(ser, "CANTNIR", ml("Preluat")->AsVariant());
    ScrieNume(ser, "TG", ml("TG")->AsVariant());
    ScrieNume(ser, "CODCERTIF", ml("CodCertif")->AsVariant());
    ScrieNume(ser, "DATAPROD", ml("DataProd")->AsVariant());
    ScrieNume(ser, "CANTUM1", ml("CantUM1")->AsVariant());
    ScrieNume(ser, "CANTUM2", ml("CantUM2")->AsVariant());
    ser->Post();
    if (TField *c = d->FindField("CODSERIE"))
    {
        Editeaza(d);
        c->SetAsVariant(ml("CodSerie")->AsVariant());
        d->Post();
    }
    if (ns->Active() && ns->Locate("CODNIRSTOC", Variant(P.CodNirStocSerie)))
    {
        Editeaza(ns);
        // The serial type is looked up on the sender's own stock position and copied to the
        // receiving one, so both treat the serial alike.
        ScrieNume(ns, "TIPSERIE",
                  Variant(GetValInt(ml("CodNirStoc")->AsLargeInt(), "CODNIRSTOC", "TIPSERIE", "NIRSTOC")));
        ns->Post();
    }
}
