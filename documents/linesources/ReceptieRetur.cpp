// The stock a returned line goes back into: the last price change of a stock position, and the new reception at
// the reference price written into the open output document's reception tables.
#include "documents/linesources/ReceptieRetur.h"

#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include <cmath>

namespace
{
// A key for a row the document makes: negative until the document is saved, unique across sessions.
int64_t CheieNoua(const char *Secventa)
{
    // Negating the sequence value turns 41 into -41, so the key of an unsaved row cannot equal a
    // positive one.
    return -qlvtools::AsInt0(qlvtools::CallFunc("PKG_GLOBALS.GET_SEQ_NEXTVAL", {String(Secventa)}));
}
void ScrieNume(TDataSet *d, const char *Nume, const Variant &v)
{
    // A column the dataset does not have is skipped without an error, and a misspelt column name
    // is skipped in the same way.
    if (TField *f = d->FindField(Nume))
        f->SetAsVariant(v);
}
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
} // namespace

namespace retur
{
void GetValIOArt(int64_t CodIoArt, int32_t &DifPret, int32_t &TipTVANeex, int32_t &MG)
{
    // The results are zeroed before the lookup because the early return leaves them as they stand.
    DifPret = TipTVANeex = MG = 0;
    TQlvDBMemTable t(nullptr);
    if (!GetRecordIoArt(CodIoArt, t, 0, 0) || t.IsEmpty())
        return;
    auto n = [&t](const char *c) { return t.FindField(c) ? int32_t(t.FieldByName(c)->AsInteger()) : 0; };
    DifPret = n("DIFPRET");
    TipTVANeex = n("ARETVANEEX");
    MG = n("MG");
}

void RupeLegaturiValorice(TDataSet *Livr1, const String &CodLivrTot)
{
    // This replaces whatever filter Livr1 had, and the filter ends switched off rather than
    // restored.
    Livr1->SetFilter("CodLivrTot = " + CodLivrTot);
    Livr1->SetFiltered(true);
    try
    {
        Livr1->First();
        // There is no Next here: a deletion brings the following row under the cursor, so a Next
        // would step over rows.
        while (!Livr1->Eof())
            Livr1->Delete();
    }
    catch (...)
    {
        Livr1->SetFiltered(false);
        throw;
    }
    Livr1->SetFiltered(false);
}

// The accounting type is written before its delivery mode is looked up, and Post comes last, so
// the row is stored once with its names and prices. On an exception the controls are enabled again
// and the error goes on to the caller, with Lt left in whatever state it had reached.
void TotalDinPozitie(TDataSet *Lt, TDataSet *Livr1, int64_t Gest, int64_t IoArt, double Pret, double Adaos,
                     double Paritate, const std::function<void()> &Extra)
{
    Lt->DisableControls();
    try
    {
        TryToEdit(Lt);
        if (Lt->FieldByName("CODIOART")->AsLargeInt() != IoArt)
            Lt->FieldByName("CODIOART")->SetAsLargeInt(IoArt);
        if (Lt->FieldByName("GEST")->AsLargeInt() != Gest)
            Lt->FieldByName("GEST")->SetAsLargeInt(Gest);
        // Extra can rely on the accounting type and management unit being in place. Whatever it
        // writes to MG, DENGESTIOART, the two prices or PARITATE is overwritten below.
        if (Extra)
            Extra();
        int32_t difPret = 0, tipTva = 0, mg = 0;
        GetValIOArt(IoArt, difPret, tipTva, mg);
        if (Lt->FieldByName("MG")->AsInteger() != mg)
        {
            if (Lt->FieldByName("MG")->AsInteger() == 5)
            {
                // Mode 5 is left here, so the rows tied to this total go before MG changes.
                // TryToEdit is repeated in case the deletions took Lt out of edit state.
                RupeLegaturiValorice(Livr1, Lt->FieldByName("CODLIVRTOT")->AsString());
                TryToEdit(Lt);
            }
            Lt->FieldByName("MG")->SetAsInteger(mg);
        }
        Lt->FieldByName("DENGESTIOART")->SetAsString(GetDenGest(Gest) + "\r" + GetDenIoArt(IoArt));
        Lt->FieldByName("PRETINREG")->SetAsFloat(Pret * Paritate);
        // With Pret 12, Adaos 2 and Paritate 10, PRETINREG becomes 120 and PRETACHIZ (12 - 2) * 10
        // = 100.
        Lt->FieldByName("PRETACHIZ")->SetAsFloat((Pret - Adaos) * Paritate);
        Lt->FieldByName("PARITATE")->SetAsFloat(Paritate);
        Lt->Post();
    }
    catch (...)
    {
        Lt->EnableControls();
        throw;
    }
    Lt->EnableControls();
}

void GetLastModiPret(int64_t aCodNS, int64_t aCodNSE, int64_t &aCodNS_Out, int64_t &aCodNSE_Out, double &aPRET,
                     double &aADAOS)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_GLOBALS.GET_LAST_MODI_PRET");
    // Parameters go by position: 0 and 1 carry the position and serial row in, 2 to 5 bring back
    // the new pair, the price and the markup.
    sp.Params()[0].SetAsBCD(DoubleToBcd(double(aCodNS)));
    sp.Params()[1].SetAsBCD(DoubleToBcd(double(aCodNSE)));
    sp.ExecProc();
    aCodNS_Out = qlvtools::AsInt0(sp.Params()[2].Value());
    aCodNSE_Out = qlvtools::AsInt0(sp.Params()[3].Value());
    // Currency values: four decimals.
    aPRET = std::round(qlvtools::AsFloat0(sp.Params()[4].Value()) * 10000) / 10000;
    // 12.34567 is scaled to 123456.7, rounded to 123457 and returned as 12.3457.
    aADAOS = std::round(qlvtools::AsFloat0(sp.Params()[5].Value()) * 10000) / 10000;
}

// Rows are posted from parent to child (receipt, receipt line, reception, stock position, serial
// row), because each child copies a key from a row already posted. LivrTot must stand on the
// total-delivery row concerned, with GEST and CODIOART filled in, since both are read from its
// current row.
TPozitieNoua MakeReceptieNoua(const TReceptieNoua &R)
{
    TDataSet *h = IesiriDB->IesTable, *lt = IesiriDB->LivrTot;
    TDataSet *in = IesiriDB->Intrari, *in1 = IesiriDB->Intrari1;
    in->Append();
    ScrieNume(in, "OPERAT", Variant(int64_t(1)));
    if (TField *data = h->FindField("DATADOC"))
        ScrieNume(in, "DATADOC", data->AsVariant());
    in->Post();
    // CODINTR is not assigned here, so it is read back after Post for the line and the reception
    // to refer to.
    const Variant codIntr = in->FieldByName("CODINTR")->AsVariant();

    in1->Append();
    ScrieNume(in1, "CODINTR", codIntr);
    ScrieNume(in1, "CODOBIECT", Variant(R.CodObiect));
    ScrieNume(in1, "TIPLINIE", Variant(String("=")));
    ScrieNume(in1, "UMSEC", R.UM);
    ScrieNume(in1, "PARITATE", Variant(R.Paritate));
    ScrieNume(in1, "CANT", Variant(0.0));
    ScrieNume(in1, "PU", Variant(R.PretReferinta));
    ScrieNume(in1, "PRETORIG", Variant(R.PretLinie));
    in1->Post();

    TDataSet *nir = IesiriDB->NIR;
    nir->Append();
    ScrieNume(nir, "CODNIR", Variant(CheieNoua("SEQ_NIR")));
    ScrieNume(nir, "CODIES", h->Fields()[0]->AsVariant());
    ScrieNume(nir, "CODINTR", codIntr);
    if (TField *nr = h->FindField("NRDOC"))
        ScrieNume(nir, "NRDOC", nr->AsVariant());
    if (TField *data = h->FindField("DATADOC"))
        ScrieNume(nir, "DATANIR", data->AsVariant());
    ScrieNume(nir, "GEST", lt->FieldByName("GEST")->AsVariant());
    ScrieNume(nir, "OPERAT", Variant(int64_t(1)));
    ScrieNume(nir, "VALOARE", Variant(0.0));
    nir->Post();

    TDataSet *ns = IesiriDB->NIRSTOC;
    ns->Append();
    ScrieNume(ns, "CODNIRSTOC", Variant(CheieNoua("SEQ_NIRSTOC_CODNIRSTOC")));
    ScrieNume(ns, "CODNIR", nir->FieldByName("CODNIR")->AsVariant());
    ScrieNume(ns, "CODINTR1", in1->FieldByName("CODINTR1")->AsVariant());
    for (const char *c : {"CANTNIR", "REST", "CANTFURN"})
        ScrieNume(ns, c, Variant(0.0));
    ScrieNume(ns, "PARITATE", Variant(R.Paritate));
    ScrieNume(ns, "UMSEC", R.UM);
    ScrieNume(ns, "CODOBIECT", Variant(R.CodObiect));
    ScrieNume(ns, "CODIOART", lt->FieldByName("CODIOART")->AsVariant());
    ScrieNume(ns, "DATAACHIZ", nir->FieldByName("DATANIR")->AsVariant());
    // The stock price is per base unit times the parity: a reference price of 5 with parity 12
    // gives 60.
    ScrieNume(ns, "PRET", Variant(R.PretReferinta * R.Paritate));
    ScrieNume(ns, "ADAOS", Variant(0.0));
    if (KConst && KConst->SetRecordNartObj(R.CodObiect))
    {
        TDataSet *o = KConst->GetNArtObj();
        ScrieNume(ns, "TIPSERIE", Variant(Cod(o, "TipSerie")));
        // TG is carried over just for articles flagged as having one; for others the value in R is
        // ignored.
        if (Cod(o, "AreTG") == 1)
            ScrieNume(ns, "TG", R.TG);
    }
    ScrieNume(ns, "FURN", R.Furn);
    ns->Post();

    TPozitieNoua p;
    p.NirStoc = ns->FieldByName("CODNIRSTOC")->AsLargeInt();
    // The price is read back from the posted row, so the caller gets what the column holds, not
    // the raw product.
    p.Pret = ns->FieldByName("PRET")->AsFloat();
    if (R.CodNirSer > 0)
    {
        TDataSet *ser = IesiriDB->NIRSER;
        ser->Append();
        ScrieNume(ser, "CODNIRSER", Variant(CheieNoua("SEQ_NIRSER")));
        ScrieNume(ser, "CODNIRSTOC", Variant(p.NirStoc));
        ScrieNume(ser, "SERIE", Variant(GetDenumire(R.CodSerie, "CodSerie", "Serie", "NSERII")));
        ScrieNume(ser, "CODSERIE", Variant(R.CodSerie));
        ScrieNume(ser, "CANTNIR", Variant(0.0));
        ScrieNume(ser, "REST", Variant(0.0));
        ScrieNume(ser, "STARE", Variant(int64_t(1)));
        ser->Post();
        p.NirSer = ser->FieldByName("CODNIRSER")->AsLargeInt();
    }
    return p;
}
} // namespace retur
