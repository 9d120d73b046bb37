// The recipe data module: its tables, the defaults of new rows, the line numbering, the lot totals, the unit values
// and the schedule of the operations.
#include "production/data/NProdCompDB.h"
#include "production/data/RetetaCampuri.h"

#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <cmath>
#include <map>

// May be null, so users have to test it, as FiltreazaRetete does.
TProdCompDB *ProdCompDB = nullptr;

namespace retete_modul
{
// A column the table does not have is passed over, so a format can be asked for without checking
// the columns first.
void Format(TDataSet *d, const char *camp, const char *f)
{
    if (TField *c = d->FindField(camp))
        c->SetDisplayFormat(f);
}

void Masca(TDataSet *d, const char *camp, const char *m)
{
    if (TField *c = d->FindField(camp))
        c->SetEditMask(m);
}

// Can run at each opening: the definition is added only the first time, then selected. One that
// already exists under the name is kept, even if Campuri differs.
void Index(TDataSet *d, const String &Nume, const String &Campuri)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
    d->SetIndexName(Nume);
}

// The clone with every row of the table, in its index's order.
TMemTable *Toate(TQlvDBDetailTable *t)
{
    TMemTable *c = t->Clone();
    // An earlier use may have left its filter on the clone, as MaxIndexLocalSDV does; without this
    // step rows would be missing from sums and maxima.
    if (c->Filtered())
        c->SetFiltered(false);
    return c;
}

void Scrie(TDataSet *d, const char *c, double v)
{
    d->FieldByName(c)->SetAsFloat(v);
}

// Describes one detail table for the constructor. An empty Key leaves KeyFields unset, and an
// empty Index leaves the table without an index and without the handlers for opening. Name is also
// the text by which the constructor finds the table again for its member, so the two spellings
// have to agree.
struct TDefDetaliu
{
    const char *Name, *Table, *Key, *Index, *Campuri;
};
// The index order matters beyond display: MaxIndexLocal reads the last row as the one with the
// highest number, and RecalculGant takes the operations in the order NrOp, then Detalii.
const TDefDetaliu Detalii[] = {
    {"ProdMat", "TMP_PRODMAT", "CODMAT", "IndexLocal", "IndexLocal"},
    {"ProdRez", "TMP_PRODREZ", "CODREZ", "IndexLocal", "IndexLocal"},
    {"ProdMan", "TMP_PRODMAN", "", "NrOp", "NrOp;Detalii"},
    {"ProdGest", "TMP_PRODGEST", "", "IndexLocal", "IndexLocal"},
    {"ProdSDV", "TMP_PRODSDV", "CODSDV", "IndexLocal", "IndexLocal"},
    {"ProdMas", "TMP_PRODMAS", "", "IndexLocal", "IndexLocal"},
    {"ProdMatEchiv", "TMP_PRODMATECHIV", "", "Ordine", "Ordine"},
    {"Proiecte", "TMP_PROIECTE", "", "", ""},
    {"ProdNorme", "TMP_PRODNORME", "", "IndexLocal", "IndexLocal"},
    {"NormeMat", "TMP_NORMEMAT", "CODNORMEMAT", "IndexLocal", "IndexLocal"},
    {"PRODCOMPEXT", "TMP_PRODCOMPEXT", "CODPRODCOMPEXT", "", ""},
};
} // namespace retete_modul
using namespace retete_modul;
using namespace reteta;

TQlvDBModule *TProdCompDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TProdCompDB(AOwner, UseSQLConnection);
}

// Creates the tables, attaches their handlers and fills in the replaceable functions. The members
// have to be taken from the map before handlers are attached to them. The value and schedule
// calculations reach constants, rates and message boxes only through Constanta, Curs and Mesaj.
// The handlers capture this, so they hold only while the module lives.
TProdCompDB::TProdCompDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ProdCompDB");
    SetTag(TipDoc);
    ProdComp = new TQlvDBMasterTable(this);
    ProdComp->SetName("ProdComp");
    ProdComp->SetTableName("TMP_PRODCOMP");
    ProdComp->SetPackageName("PKG_PRODCOMP");
    ProdComp->UpdateOptions().KeyFields = "CodProdComp";
    ProdComp->SetCachedUpdates(true);
    ProdComp->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ProdComp->SetAutoNumbering(false);
    std::map<String, TQlvDBDetailTable *> d;
    for (const TDefDetaliu &def : Detalii)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(def.Name);
        t->SetTableName(def.Table);
        if (*def.Key)
            t->UpdateOptions().KeyFields = def.Key;
        t->SetCachedUpdates(true);
        // the user extension row has no master: it is written with the header by the package
        if (String(def.Name) != "PRODCOMPEXT")
            t->SetMasterTable(ProdComp);
        d[def.Name] = t;
        if (*def.Index)
        {
            const String nume = def.Index, campuri = def.Campuri;
            // No index is selected while the table opens; AfterOpen defines it if needed and
            // selects it again.
            t->BeforeOpen = [](TDataSet *x) { x->SetIndexName(String()); };
            // The clone gets the same index as the table, because the methods that walk it through
            // Toate or jump to its last row count on that order.
            t->AfterOpen = [this, t, nume, campuri](TDataSet *x)
            {
                Index(x, nume, campuri);
                Index(t->Clone(), nume, campuri);
                DetaliuAfterOpen(x);
            };
        }
    }
    ProdMat = d["ProdMat"];
    ProdRez = d["ProdRez"];
    ProdMan = d["ProdMan"];
    ProdGest = d["ProdGest"];
    ProdSDV = d["ProdSDV"];
    ProdMas = d["ProdMas"];
    ProdMatEchiv = d["ProdMatEchiv"];
    Proiecte = d["Proiecte"];
    ProdNorme = d["ProdNorme"];
    NormeMat = d["NormeMat"];
    PRODCOMPEXT = d["PRODCOMPEXT"];

    CreeazaViews();
    ProdComp->OnNewRecord = [this](TDataSet *t) { ProdCompNewRecord(t); };
    ProdComp->AfterOpen = [this](TDataSet *t) { ProdCompAfterOpen(t); };
    ProdComp->AfterClose = [this](TDataSet *t) { ProdCompAfterClose(t); };
    ProdComp->AfterNetAppend = [this](TObject *) { ProdCompAfterNetAppend(); };
    ProdComp->AfterNetEdit = [this](TObject *) { ProdCompAfterNetEdit(); };
    ProdComp->OnValidatePost = [this](TObject *s, bool &ok) { ProdCompValidatePost(s, ok); };
    ProdComp->BeforeNetDelete = [this](TObject *) { ProdCompBeforeNetDelete(ProdComp); };

    const auto reteta = [this](TDataSet *t) { t->FieldByName("CodProdComp")->SetAsLargeInt(CodReteta()); };
    // Ties a new row to the section ProdGest stands on; with no section available the field is
    // left unset.
    const auto sectie = [this](TDataSet *t)
    {
        if (ProdGest->Active() && !ProdGest->IsEmpty())
            t->FieldByName("CodProdGest")->SetAsLargeInt(Cod(ProdGest, "CodProdGest"));
    };
    ProdMat->OnNewRecord = [this, reteta, sectie](TDataSet *t)
    {
        // With flgMatDinMan set, a new material also belongs to the operation ProdMan stands on.
        if (flgMatDinMan && ProdMan->Active() && !ProdMan->IsEmpty())
            t->FieldByName("CodMan")->SetAsLargeInt(Cod(ProdMan, "CodMan"));
        reteta(t);
        sectie(t);
        t->FieldByName("Tip")->SetAsInteger(3);
        t->FieldByName("Principal")->SetAsInteger(1);
        // A running counter, not the highest number present: deleting the last line does not free
        // its number while the same recipe is being edited.
        ++LastIndexLocal;
        t->FieldByName("IndexLocal")->SetAsInteger(LastIndexLocal);
    };
    // the material's key under both its names (equivalents and norm materials point at it), once the table gave it
    ProdMat->AfterInsert = [](TDataSet *t) { t->FieldByName("CodMat")->SetAsLargeInt(t->Fields(0)->AsLargeInt()); };
    ProdRez->OnNewRecord = [this, reteta, sectie](TDataSet *t)
    {
        reteta(t);
        sectie(t);
        t->FieldByName("IndexLocal")->SetAsInteger(MaxIndexLocal(ProdRez, "IndexLocal"));
    };
    ProdGest->OnNewRecord = [this, reteta](TDataSet *t)
    {
        reteta(t);
        t->FieldByName("IndexLocal")->SetAsInteger(MaxIndexLocal(ProdGest, "IndexLocal"));
    };
    ProdMan->OnNewRecord = [this](TDataSet *t) { ProdManNewRecord(t); };
    // A tool belongs to the operation ProdMan stands on, linked by CodProdMan, and is numbered
    // within it, so each operation starts again at 1.
    ProdSDV->OnNewRecord = [this, reteta](TDataSet *t)
    {
        reteta(t);
        t->FieldByName("CodProdMan")->SetAsLargeInt(Cod(ProdMan, "CodMan"));
        t->FieldByName("IndexLocal")->SetAsInteger(MaxIndexLocalSDV());
    };
    ProdMas->OnNewRecord = [this, reteta](TDataSet *t)
    {
        reteta(t);
        t->FieldByName("IndexLocal")->SetAsInteger(MaxIndexLocal(ProdMas, "IndexLocal"));
    };
    // An equivalent belongs to the material ProdMat stands on, so that row has to be the right one
    // when the equivalent is appended.
    ProdMatEchiv->OnNewRecord = [this, reteta](TDataSet *t)
    {
        reteta(t);
        t->FieldByName("CodMat")->SetAsLargeInt(Cod(ProdMat, "CodMat"));
    };
    PRODCOMPEXT->OnNewRecord = reteta;
    ProdGest->BeforeDelete = [this](TDataSet *t) { ProdGestBeforeDelete(t); };
    ProdMan->BeforeDelete = [this](TDataSet *t) { ProdManBeforeDelete(t); };
    LeagaNorme();

    // An unknown constant and a missing KConst both give 0, which the calculations below handle as
    // their default case.
    Constanta = [](const String &s) -> int64_t
    {
        if (!KConst)
            return 0;
        TConstObj *c = KConst->GetConstObj(s, true);
        return c ? c->AsInteger() : 0;
    };
    // Uses the rate of the current day, not that of the recipe's date.
    Curs = [](int64_t Moneda)
    { return GetCursMoneda(int32_t(Moneda), int32_t(GetBancaProdV()), FormatDateTime("dd.mm.yyyy", Now())); };
    Mesaj = [](const String &m, int32_t tip, const String &titlu) -> int32_t
    {
        using qlvdata::TMsgDlgKind;
        // The kinds are 0 for an error, 2 for a question and 3 for information; every other value,
        // 1 included, shows a warning.
        const TMsgDlgKind k = tip == 0   ? TMsgDlgKind::Error
                              : tip == 2 ? TMsgDlgKind::Confirmation
                              : tip == 3 ? TMsgDlgKind::Information
                                         : TMsgDlgKind::Warning;
        return qlvdata::ShowMessage(m, titlu, k);
    };
    FlagOk = [](const String &f) { return GetFlagOk(f, false); };
    RetetaImplicita = [](int64_t o, int32_t t, int64_t x) { return NProdCompDB::GetRetetaImplicita(o, t, x); };
    RetetaGenerica = [](int64_t o, int32_t t, int64_t x) { return NProdCompDB::GetRetetaGenerica(o, t, x); };

    // The cast gives null for another kind of connection or for none, and the check of the user
    // columns is then left out.
    if (TQlvSQLConnection *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection()); c && c->Connected())
    {
        try
        {
            TStringList tipuri;
            tipuri.Add(IntToStr(TipDoc));
            checkStructExtensieForTipDocs(&tipuri, c);
        }
        catch (const Exception &)
        {
            // a firm without the extension structure works without user columns
            qlvdata::TraceIgnoredError("checkStructExtensieForTipDocs 504");
        }
    }
}

TProdCompDB::~TProdCompDB()
{
    // Only the module the global points at may clear it; destroying another instance must not take
    // it away from its users.
    if (ProdCompDB == this)
        ProdCompDB = nullptr;
}

// Gives 0 while the header table is closed.
int64_t TProdCompDB::CodReteta() const
{
    return ProdComp->Active() ? Cod(ProdComp, "CodProdComp") : 0;
}

// Runs on the module's own connection, or on the main one if that is not a TQlvSQLConnection. A
// null result, such as MAX over no rows, gives 0.
int64_t TProdCompDB::Numar(const String &Sql)
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    if (!c)
        c = Qlv32_MainSQLConnection;
    const Variant v = c->ExecSQLScalar(Sql);
    return v.IsNull() ? 0 : static_cast<int64_t>(std::llround(v.AsFloat()));
}

// ---- open and close

void TProdCompDB::DetaliuAfterOpen(TDataSet *d)
{
    // These formats change only what is shown, not the stored value. A # shows a digit only where
    // there is one, so "#,##0.####" shows 2.5 without trailing zeros.
    if (d == ProdMat || d == ProdRez)
    {
        for (const char *c : {"Cant", "Pret", "PretV", "D1", "D2", "D3"})
            Format(d, c, "#,##0.#######");
        Format(d, "CantUM1", "#,##0.####");
        if (d == ProdMat)
        {
            for (const char *c : {"CopyD1", "CopyD2", "CopyD3"})
                Format(d, c, "#,##0.#######");
            for (const char *c : {"valoare", "valmat", "valman", "valregie"})
                Format(d, c, "#,##0.##");
        }
    }
    else if (d == ProdMan)
    {
        for (const char *c : {"TU", "Valoare", "BPS", "TPI"})
            Format(d, c, "#,##0.####");
        Format(d, "DSV", "#0");
        Masca(d, "DSV", "99");
    }
    else if (d == ProdSDV)
    {
        Format(d, "Cant", "#,##0.#######");
        Format(d, "Pret", "#,##0.##");
    }
    else if (d == NormeMat)
    {
        Format(d, "Cant", "#,##0.#######");
        Format(d, "Pret", "#,##0.#######");
        Format(d, "CantUM1", "#,##0.####");
    }
    else if (d == ProdNorme)
    {
        Masca(d, "DataActiv", "99.99.9999");
        Masca(d, "DataInactiv", "99.99.9999");
    }
}

void TProdCompDB::ProdCompAfterOpen(TDataSet *d)
{
    Masca(d, "Data", "99.99.9999");
    for (const char *c : {"PretValuta", "TotPretFixV", "TotPretCoefV", "ValProfitV", "PretFinalV"})
        Format(d, c, "#,##0.####");
    for (const char *c : {"Pret", "Durata", "TotalMat", "TotalMan", "TotalRez", "TotalProd", "ValMat", "ValMan",
                          "ValRegie", "ValRegieMan", "ValTotal", "TotPretFix", "TotPretCoef", "Profit", "ValProfit",
                          "AG", "ValAG", "PretFinal"})
        Format(d, c, "#,##0.##");
    // Each opening replaces the status object with a new one bound to the header;
    // ProdCompAfterClose drops it again.
    FDocStatus = std::make_unique<TQlvDocStatus>();
    FDocStatus->InitDoc(TipDoc, ProdComp, nullptr);
}

void TProdCompDB::ProdCompAfterClose(TDataSet *)
{
    FDocStatus.reset();
}

// ---- new rows

void TProdCompDB::ProdCompNewRecord(TDataSet *d)
{
    d->FieldByName("Data")->SetAsDateTime(Date());
    Scrie(d, "Cant", 1);
    d->FieldByName("Operat")->SetAsInteger(1);
    d->FieldByName("Blocat")->SetAsInteger(0);
    d->FieldByName("Anulat")->SetAsInteger(0);
    d->FieldByName("TipReteta")->SetAsInteger(tipreteta::Agregare);
    d->FieldByName("Implicit")->SetAsInteger(0);
    d->FieldByName("CodObiect")->SetAsLargeInt(FCodObiect);
    d->FieldByName("TipPret")->SetAsInteger(1);
    // With an object already chosen, its name, unit relation and sizes are filled in at once;
    // otherwise they stay empty until one is set.
    if (FCodObiect > 0)
    {
        d->FieldByName("Den_Obiect")->SetAsString(GetDenObiectEXT(FCodObiect));
        double d1 = 0, d2 = 0, d3 = 0;
        d->FieldByName("RelatieUM1")->SetAsInteger(GetInfoRelatieUM(FCodObiect, d1, d2, d3));
        Scrie(d, "D1", d1);
        Scrie(d, "D2", d2);
        Scrie(d, "D3", d3);
    }
    // When no person is found for the user, Proiectant is left unset instead of receiving 0.
    if (const int64_t pers = GetCodPersUser(false); pers > 0)
        d->FieldByName("Proiectant")->SetAsLargeInt(pers);
}

// Gives a new recipe its first section, because new materials and operations take their
// CodProdGest from ProdGest. The section is posted even when Sectia is not set or not found, then
// without CodGest and coefficients. The counter restarts, so the first material gets number 1.
void TProdCompDB::ProdCompAfterNetAppend()
{
    ProdGest->Append();
    if (Sectia > 0)
    {
        TQlvDBSQLTable g(nullptr);
        if (GetInfoGestiune(Sectia, g))
        {
            ProdGest->FieldByName("CodGest")->SetAsLargeInt(Sectia);
            Scrie(ProdGest, "CoefMat", Real(&g, "CoefCheltMat"));
            Scrie(ProdGest, "CoefMan", Real(&g, "CoefCheltMan"));
        }
    }
    ProdGest->Post();
    LastIndexLocal = 0;
}

// Continues after the highest stored number: if the recipe has materials up to 7, the next one
// gets 8.
void TProdCompDB::ProdCompAfterNetEdit()
{
    LastIndexLocal = GetLastIndexLocal();
}

void TProdCompDB::ProdManNewRecord(TDataSet *d)
{
    // a line appended by a rule that holds the change rules keeps them held
    const bool dinainte = SkipChange;
    SkipChange = true;
    try
    {
        d->FieldByName("CodProdComp")->SetAsLargeInt(CodReteta());
        const int64_t sectie = ProdGest->Active() && !ProdGest->IsEmpty() ? Cod(ProdGest, "CodProdGest") : 0;
        if (sectie != 0)
            d->FieldByName("CodProdGest")->SetAsLargeInt(sectie);
        TMemTable *c = Toate(ProdMan);
        // The test covers the whole recipe and not the section: the first operation of a second
        // section starts as DupaPrecedenta.
        d->FieldByName("Decalaj")->SetAsInteger(c->IsEmpty() ? decalaj::PrimaDinReteta : decalaj::DupaPrecedenta);
        d->FieldByName("IndexLocal")->SetAsInteger(MaxIndexLocal(ProdMan, "NrOp"));
        // NrOp runs within the section: with operations 1 to 3 in one section and 1 in another, a
        // new one in the latter gets 2. An empty section starts at 1.
        int64_t maxSectie = 0;
        c = Toate(ProdMan);
        for (c->First(); !c->Eof(); c->Next())
            if (Cod(c, "CodProdGest") == sectie)
                maxSectie = std::max(maxSectie, Cod(c, "NrOp"));
        d->FieldByName("NrOp")->SetAsLargeInt(maxSectie + 1);
        d->FieldByName("DSV")->SetAsInteger(1);
        d->FieldByName("Detalii")->SetAsInteger(1);
        // With BPSImplicit 1 the operation starts with the header's lot, otherwise with one piece.
        Scrie(d, "BPS", Constanta("BPSImplicit") == 1 ? Real(ProdComp, "Cant") : 1.0);
    }
    catch (...)
    {
        SkipChange = dinainte;
        throw;
    }
    SkipChange = dinainte;
}

// ---- numbering

int32_t TProdCompDB::MaxIdx(TQlvDBDetailTable *Tbl, const char *Camp)
{
    // The row being edited is posted first, so that its number is seen through the clone.
    PosteazaDacaEditeaza(Tbl);
    if (!Tbl->Active())
        return 0;
    TMemTable *c = Toate(Tbl);
    // Compares all rows, so the result does not depend on the index order. An empty table gives 0.
    int64_t m = 0;
    for (c->First(); !c->Eof(); c->Next())
        m = std::max(m, Cod(c, Camp));
    return int32_t(m);
}

int32_t TProdCompDB::GetIdxMat() { return MaxIdx(ProdMat, "IndexLocal"); }
int32_t TProdCompDB::GetIdxRez() { return MaxIdx(ProdRez, "IndexLocal"); }
int32_t TProdCompDB::GetIdxSDV() { return MaxIdx(ProdSDV, "IndexLocal"); }
int32_t TProdCompDB::GetIdxNorme() { return MaxIdx(ProdNorme, "IndexLocal"); }
int32_t TProdCompDB::GetIdxPG() { return MaxIdx(ProdGest, "IndexLocal"); }
int32_t TProdCompDB::GetIdxNormeM() { return MaxIdx(NormeMat, "IndexLocal"); }
int32_t TProdCompDB::GetIdxMas() { return MaxIdx(ProdMas, "IndexLocal"); }
// Operations are counted by NrOp, unlike the other tables, which use IndexLocal.
int32_t TProdCompDB::GetIdxMan() { return MaxIdx(ProdMan, "NrOp"); }

// Asks the stored PRODMAT table, not the rows in memory, so lines added since the recipe was
// opened do not count.
int32_t TProdCompDB::GetLastIndexLocal()
{
    return int32_t(Numar(" SELECT MAX(INDEXLOCAL) FROM PRODMAT WHERE CODPRODCOMP = " + IntToStr(CodReteta())));
}

// Gives the next number, not the highest: the last row's value plus one, such as 8 after 7, and 1
// for an empty table. This holds only if IndName is the first field of the table's index; MaxIdx
// has no such condition.
int32_t TProdCompDB::MaxIndexLocal(TQlvDBDetailTable *Tbl, const String &IndName)
{
    TMemTable *c = Toate(Tbl);
    if (c->IsEmpty())
        return 1;
    c->Last();
    return int32_t(Cod(c, IndName.toUtf8().constData())) + 1;
}

// The same numbering within one operation: the filter leaves only the tools of the current one. It
// stays on the clone afterwards, and Toate takes it off for the next user.
int32_t TProdCompDB::MaxIndexLocalSDV()
{
    TMemTable *c = ProdSDV->Clone();
    c->SetFilter("CodProdMan = " + IntToStr(Cod(ProdMan, "CodMan")));
    c->SetFiltered(true);
    if (c->IsEmpty())
        return 1;
    c->Last();
    return int32_t(Cod(c, "IndexLocal")) + 1;
}

// Renumbers the materials of the current section from 1 without gaps, keeping their order: 2, 5, 9
// become 1, 2, 3. The other sections keep their numbers.
void TProdCompDB::RefacereIdxMat()
{
    PosteazaDacaEditeaza(ProdMat);
    const int64_t sectie = Cod(ProdGest, "CodProdGest");
    TMemTable *c = Toate(ProdMat);
    try
    {
        c->SetFilter("CodProdGest = " + IntToStr(sectie));
        c->SetFiltered(true);
        // numbers are written by key: a renumbered line moves in the index order the walk follows
        std::vector<int64_t> chei;
        for (c->First(); !c->Eof(); c->Next())
            chei.push_back(Cod(c, "CodMat"));
        c->SetFiltered(false);
        int32_t n = 0;
        for (const int64_t k : chei)
        {
            ++n;
            // Each key is searched from the top again, because the previous Post may have moved
            // the cursor together with its row. The walk ends at the hit for the same reason.
            for (c->First(); !c->Eof(); c->Next())
                if (Cod(c, "CodMat") == k)
                {
                    c->Edit();
                    c->FieldByName("IndexLocal")->SetAsInteger(n);
                    c->Post();
                    break;
                }
        }
    }
    catch (...)
    {
        c->SetFiltered(false);
        throw;
    }
    c->SetFiltered(false);
}

// Deletes the rows whose Camp equals Valoare, or all of them when Camp is null. After each
// deletion the search starts again from the last row, so it does not depend on where the deletion
// left the cursor; a full pass without a match ends it.
void TProdCompDB::StergeDin(TQlvDBDetailTable *Tbl, const char *Camp, int64_t Valoare)
{
    if (!Tbl->Active())
        return;
    // from the last matching row backwards until none is left; the table's own before-delete runs for each
    for (bool gasit = true; gasit;)
    {
        gasit = false;
        Tbl->Last();
        while (!Tbl->IsEmpty())
        {
            if (!Camp || Cod(Tbl, Camp) == Valoare)
            {
                Tbl->Delete();
                gasit = true;
                break;
            }
            if (Tbl->Bof())
                break;
            Tbl->Prior();
            if (Tbl->Bof() && (Camp && Cod(Tbl, Camp) != Valoare))
                break;
        }
    }
}

// Clears what belongs to the section before the section itself goes, so that no row is left with
// the CodProdGest of a deleted one. The key is read once, before the first deletion.
void TProdCompDB::ProdGestBeforeDelete(TDataSet *d)
{
    const int64_t sectie = Cod(d, "CodProdGest");
    StergeDin(ProdMat, "CodProdGest", sectie);
    StergeDin(ProdRez, "CodProdGest", sectie);
    // the section's operations, each after its tools
    StergeDin(ProdMan, "CodProdGest", sectie);
}

// Tools point at their operation through CodProdMan and therefore have to go before it.
void TProdCompDB::ProdManBeforeDelete(TDataSet *d)
{
    StergeDin(ProdSDV, "CodProdMan", Cod(d, "CodMan"));
}

// Dependent tables come before the ones they point at: when ProdMan and ProdGest are emptied,
// their before-delete handlers find nothing left to clear.
void TProdCompDB::EmptyTemps()
{
    for (TQlvDBDetailTable *t : {ProdMat, ProdRez, ProdSDV, ProdMan, ProdGest, ProdMas, NormeMat, ProdNorme})
        StergeDin(t, nullptr, 0);
}

// Sets the BPS of every operation in the recipe to the header's lot. Costs and durations that
// divide by BPS are not recalculated by this method.
void TProdCompDB::ActualizeazaBCS()
{
    const double lot = Real(ProdComp, "Cant");
    TMemTable *c = Toate(ProdMan);
    for (c->First(); !c->Eof(); c->Next())
    {
        c->Edit();
        Scrie(c, "BPS", lot);
        c->Post();
    }
}

// ---- lot totals

void TProdCompDB::ScrieAntet(const char *Camp, double Valoare)
{
    // The header is put into edit mode if needed and stays in it, so several values can be written
    // in a row; posting is left to the caller.
    if (!InEditare(ProdComp))
        ProdComp->Edit();
    ProdComp->FieldByName(Camp)->SetAsBCD(DoubleToBcd(Valoare));
}

// The line being edited is posted first, or its new quantity or price would be missing from the
// sum. Lines of 2 at 5 and 3 at 4 give 22. TotalMat has to be written before SetTotalProd, which
// reads it back from the header.
void TProdCompDB::SetTotalMat()
{
    PosteazaDacaEditeaza(ProdMat);
    double s = 0;
    TMemTable *c = Toate(ProdMat);
    for (c->First(); !c->Eof(); c->Next())
        s += Real(c, "Cant") * Real(c, "Pret");
    ScrieAntet("TotalMat", s);
    SetTotalProd();
}

// Works like SetTotalMat, but SetTotalProd subtracts this sum from the total.
void TProdCompDB::SetTotalRez()
{
    PosteazaDacaEditeaza(ProdRez);
    double s = 0;
    TMemTable *c = Toate(ProdRez);
    for (c->First(); !c->Eof(); c->Next())
        s += Real(c, "Cant") * Real(c, "Pret");
    ScrieAntet("TotalRez", s);
    SetTotalProd();
}

// Adds up the ValoareLei already held by the operations instead of computing it again from tariff
// and time, so that column has to be current.
void TProdCompDB::SetTotalMan()
{
    PosteazaDacaEditeaza(ProdMan);
    double s = 0;
    TMemTable *c = Toate(ProdMan);
    for (c->First(); !c->Eof(); c->Next())
        s += Real(c, "ValoareLei");
    ScrieAntet("TotalMan", s);
    SetTotalProd();
}

// Works from the three totals in the header and does not refresh them. Materials of 100, labour of
// 40 and a TotalRez of 10 give 130; for a Dezagregare recipe with price 5 and lot 20, another 100
// is added, making 230.
void TProdCompDB::SetTotalProd()
{
    const double mat = Real(ProdComp, "TotalMat"), man = Real(ProdComp, "TotalMan"), rez = Real(ProdComp, "TotalRez");
    double t = mat + man - rez;
    if (Cod(ProdComp, "TipReteta") == tipreteta::Dezagregare)
        t += Real(ProdComp, "Pret") * Real(ProdComp, "Cant");
    ScrieAntet("TotalProd", t);
}

// ---- unit values

int64_t TProdCompDB::DivizorBPS(double BPS)
{
    // a lot below one piece (0.5 copied from the optimal lot) counts as one: its whole part would divide by zero
    const double w = std::trunc(BPS);
    // The fraction is cut, not rounded: 12.7 gives 12, while 0.5, 0 and negative values give 1.
    return w < 1 ? 1 : static_cast<int64_t>(w);
}

namespace retete_modul
{
// Decides how a material line is valued: kinds 3 and 5 by their price alone, the others by
// separate values for material, labour and overhead, which the three sums below pick up one by
// one.
bool DupaPret(int64_t Tip)
{
    return Tip == 3 || Tip == 5;
}
} // namespace retete_modul
using namespace retete_modul;

// Gives the value for the whole lot; ActualizareValoriRef divides it. A line not valued by price
// uses Valoare when its ValMat is 0: quantity 2 and Valoare 15 then add 30.
double TProdCompDB::AduValoareMateriale()
{
    double s = 0;
    TMemTable *c = Toate(ProdMat);
    for (c->First(); !c->Eof(); c->Next())
    {
        const double cant = Real(c, "Cant");
        if (DupaPret(Cod(c, "Tip")))
            s += cant * Real(c, "Pret");
        else if (Real(c, "ValMat") != 0)
            s += cant * Real(c, "ValMat");
        else
            s += cant * Real(c, "Valoare");
    }
    return s;
}

double TProdCompDB::AduValoareManopera()
{
    double s = 0;
    TMemTable *m = Toate(ProdMat);
    for (m->First(); !m->Eof(); m->Next())
        if (!DupaPret(Cod(m, "Tip")))
            s += Real(m, "Cant") * Real(m, "ValMan");
    TMemTable *o = Toate(ProdMan);
    if (o->IsEmpty())
        return s;
    // Asked for once, and only when there are operations to convert.
    const double curs = Curs(Cod(ProdComp, "CodMoneda"));
    for (o->First(); !o->Eof(); o->Next())
    {
        // Tariff times TU over 60: a tariff of 60 and a TU of 30 cost 30, which at rate 1 and a
        // BPS of 10 adds 3 per piece. Each operation is rounded to 7 decimals before it is added.
        const double cost = Real(o, "Tarif") * Real(o, "TU") / 60;
        s += QlvRound(cost * curs / double(DivizorBPS(Real(o, "BPS"))), 7);
    }
    return s;
}

// ValRegieMan receives the part that comes from the sections' operations. That part is already
// contained in the result, so the two must not be added together.
double TProdCompDB::AduValoareRegie(double &ValRegieMan)
{
    // Set before anything else, because the early return below leaves it at 0.
    ValRegieMan = 0;
    double s = 0;
    TMemTable *m = Toate(ProdMat);
    for (m->First(); !m->Eof(); m->Next())
        if (!DupaPret(Cod(m, "Tip")))
            s += Real(m, "Cant") * Real(m, "ValRegie");
    // With these two settings the overhead is the header's CoefIndirecte as an amount, added to
    // that of the lines not valued by price; the section coefficients are not used.
    if (Constanta("TipCoefIndirecte") == 3 && Constanta("RegieAntecalcul") == 2)
        return s + Real(ProdComp, "CoefIndirecte");
    const double lot = Real(ProdComp, "Cant");
    TMemTable *g = Toate(ProdGest);
    TMemTable *o = Toate(ProdMan);
    for (g->First(); !g->Eof(); g->Next())
    {
        const int64_t sectie = Cod(g, "CodProdGest");
        const double coefMat = Real(g, "CoefMat"), coefMan = Real(g, "CoefMan");
        // Material overhead per product: price 5, quantity 20, lot 10 and a coefficient of 0.2 add
        // 5 * 20 / 10 * 0.2 = 2. A lot of 0 adds nothing, which avoids the division.
        for (m->First(); !m->Eof(); m->Next())
            if (Cod(m, "CodProdGest") == sectie && DupaPret(Cod(m, "Tip")) && lot != 0)
                s += Real(m, "Pret") * Real(m, "Cant") / lot * coefMat;
        for (o->First(); !o->Eof(); o->Next())
            if (Cod(o, "CodProdGest") == sectie)
            {
                const double bps = Real(o, "BPS");
                const double cost = Real(o, "Tarif") * Real(o, "TU") / 60;
                const double parte = QlvRound(bps != 0 ? cost / bps : cost, 7);
                s += parte * coefMan;
                ValRegieMan += parte * coefMan;
            }
    }
    return s;
}

// Writes the values per unit of product into the header. The open rows are posted first because
// the sums read the clones. With neither materials nor operations the header keeps its values. The
// material sum is for the lot and is divided by it; labour and overhead are written undivided.
void TProdCompDB::ActualizareValoriRef()
{
    PosteazaDacaEditeaza(ProdGest);
    PosteazaDacaEditeaza(ProdMat);
    PosteazaDacaEditeaza(ProdMan);
    if (Toate(ProdMat)->IsEmpty() && Toate(ProdMan)->IsEmpty())
        return;
    bool pret = false;
    // With 1 the reference price is updated without a question, with 2 the user decides, and any
    // other value leaves Pret as it is.
    switch (Constanta("PretRefAutReteta"))
    {
    case 1:
        pret = true;
        break;
    case 2:
        pret = Mesaj("Voi actualiza valorile pe unitatea de produs##Actualizez si pretul de referinta ?", 2,
                     String()) == mrYes;
        break;
    default:
        break;
    }
    const double lot = Real(ProdComp, "Cant");
    // Tested before the first write, so a lot of 0 leaves all the header's values unchanged.
    if (lot == 0)
    {
        Mesaj("Lot optim zero ! ## Calcul de pret imposibil !", 0, "Eroare");
        return;
    }
    const double mat = AduValoareMateriale();
    const double man = AduValoareManopera();
    double regieMan = 0;
    const double regie = AduValoareRegie(regieMan);
    // TipPret 1 puts labour and overhead into the price, the other types only the materials.
    // Materials of 200, a lot of 10, labour 3 and overhead 2 give 25 in the first case and 20 in
    // the second.
    if (pret)
        ScrieAntet("Pret", Cod(ProdComp, "TipPret") == 1 ? mat / lot + man + regie : mat / lot);
    ScrieAntet("ValMat", mat / lot);
    ScrieAntet("ValMan", man);
    ScrieAntet("ValRegie", regie);
    ScrieAntet("ValRegieMan", regieMan);
}

// ---- schedule

void TProdCompDB::CheckUpdateDecalaje()
{
    // Holds the change rules while rows are corrected. They are released at the end and on an
    // exception whatever their state before, so a caller that wants them held has to set the flag
    // again.
    SkipChange = true;
    try
    {
        PosteazaDacaEditeaza(ProdMan);
        TMemTable *c = Toate(ProdMan);
        if (!c->IsEmpty())
        {
            int64_t min = INT64_MAX;
            for (c->First(); !c->Eof(); c->Next())
                min = std::min(min, Cod(c, "NrOp"));
            c->Last();
            while (true)
            {
                const int64_t dec = Cod(c, "Decalaj");
                const bool primul = Cod(c, "NrOp") == min;
                // Keeps PrimaDinReteta tied to the lowest NrOp: when the first operation is
                // deleted, the next takes the mark over, and a former first one that has moved
                // down becomes DupaPrecedenta. Other values of later operations are left alone.
                if (primul && dec != decalaj::PrimaDinReteta)
                {
                    c->Edit();
                    c->FieldByName("Decalaj")->SetAsInteger(decalaj::PrimaDinReteta);
                    c->Post();
                }
                else if (!primul && dec == decalaj::PrimaDinReteta)
                {
                    c->Edit();
                    c->FieldByName("Decalaj")->SetAsInteger(decalaj::DupaPrecedenta);
                    c->Post();
                }
                // Bof turns true only after a step beyond the first row, so the row number is
                // tested too, to stop on the first row itself.
                if (c->Bof() || c->RecNo() <= 1)
                    break;
                c->Prior();
            }
        }
    }
    catch (...)
    {
        SkipChange = false;
        throw;
    }
    SkipChange = false;
}

// Gives each operation its start and the recipe its total duration, in one walk through the
// operations. Dur is the total so far, PrecI and PrecF are the start and end of the previous
// operation, DurPrec is its length, and MaxDurParalel is the longest of those running side by
// side.
void TProdCompDB::RecalculGant()
{
    PosteazaDacaEditeaza(ProdMan);
    TMemTable *w = Toate(ProdMan);
    if (w->IsEmpty())
        return;
    TMemTable c(nullptr);
    // A second cursor over the same rows, needed to shift earlier operations without moving w from
    // its place in the walk.
    c.CloneCursor(*ProdMan);
    c.SetCachedUpdates(true);
    Index(&c, "Pozitie", "NrOp;Detalii");
    try
    {
        double Dur = 0, DurPrec = 0, PrecI = 0, PrecF = 0, MaxDurParalel = 0;
        bool primul = true;
        const auto incepere = [](TDataSet *d, double v)
        {
            d->Edit();
            d->FieldByName("Incepere")->SetAsFloat(v);
            d->Post();
        };
        for (w->First(); !w->Eof(); w->Next())
        {
            // A Fix operation takes its whole time whatever its BPS; the others share it among the
            // pieces: a TU of 30 with a BPS of 10 lasts 3.
            const double b = Cod(w, "Fix") > 0 ? 1.0 : double(DivizorBPS(Real(w, "BPS")));
            const double d = Real(w, "TU") * 1 / b;
            // The first operation starts at 0 and its Decalaj is not looked at, since there is
            // nothing before it to refer to.
            if (primul)
            {
                primul = false;
                Dur = d;
                DurPrec = d;
                PrecI = 0;
                PrecF = d;
                MaxDurParalel = d;
                incepere(w, 0);
                continue;
            }
            switch (Cod(w, "Decalaj"))
            {
            // Starts where the previous one ends: after a first operation of 10, one of 5 starts
            // at 10 and brings the total to 15.
            case decalaj::DupaPrecedenta:
                MaxDurParalel = d;
                if (d > Dur - PrecI - DurPrec)
                    Dur = PrecF + d;
                else
                    Dur = Dur + d;
                incepere(w, PrecF);
                PrecI = PrecF;
                PrecF = PrecF + d;
                break;
            // Starts together with the previous one, so only the time beyond the longest parallel
            // operation counts: next to a first one of 10, one of 15 raises the total to 10 - 10 +
            // 15 = 15, and one of 5 leaves it at 10.
            case decalaj::OdataCuPrecedenta:
                incepere(w, PrecI);
                if (MaxDurParalel < d)
                {
                    Dur = Dur - MaxDurParalel + d;
                    MaxDurParalel = d;
                }
                PrecF = PrecI + d;
                break;
            // Ends where the total so far ends: with a total of 10, an operation of 4 starts at 6.
            // One of 15 does not fit, so all earlier ones move 5 later, it starts at 0 and the
            // total becomes 15.
            case decalaj::SeTerminaCuPrecedenta:
                MaxDurParalel = d;
                if (d > Dur)
                {
                    const double delta = d - Dur;
                    const int64_t nrOp = Cod(w, "NrOp"), detalii = Cod(w, "Detalii");
                    for (c.First(); !c.Eof(); c.Next())
                    {
                        const int64_t n = Cod(&c, "NrOp");
                        // Earlier means the same order as the walk, with Detalii deciding between
                        // equal NrOp. Incepere is not part of the index, so writing it does not
                        // disturb this loop.
                        if (n < nrOp || (n == nrOp && Cod(&c, "Detalii") < detalii))
                            incepere(&c, Real(&c, "Incepere") + delta);
                    }
                    incepere(w, 0);
                    Dur = d;
                    PrecI = 0;
                    PrecF = d;
                }
                else
                {
                    PrecI = Dur - d;
                    incepere(w, PrecI);
                }
                break;
            // A later operation still marked PrimaDinReteta comes here: it gets no start and adds
            // nothing to the total. CheckUpdateDecalaje replaces such marks on numbers above the
            // lowest, so it belongs before this method.
            default:
                break;
            }
            DurPrec = d;
        }
        // The change rules are held only while the two durations are written to the header.
        SkipChange = true;
        ScrieAntet("Durata", Dur);
        // Durata keeps the computed total, while durataafis is divided by 60 when AfisareDurata is
        // 2: 90 becomes 1.5.
        ScrieAntet("durataafis", Constanta("AfisareDurata") == 2 ? Dur / 60 : Dur);
    }
    catch (...)
    {
        SkipChange = false;
        throw;
    }
    SkipChange = false;
}
