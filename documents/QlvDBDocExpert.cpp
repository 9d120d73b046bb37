// A document's expertise and complaint started from its form, and the firm schema of the reversal-lines commands.
#include "documents/QlvDBDocObj.h"

#include "accounting/expertise/NExpertDB.h"
#include "crm/NReclamatiiDB.h"
#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NUmDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <initializer_list>

namespace
{
// The code in the first field of the current row; 0 stands for a missing or closed table, an empty
// one and a null code alike.
int64_t Cod(TDataSet *d)
{
    return d && d->Active() && !d->IsEmpty() && !d->Fields(0)->IsNull() ? d->Fields(0)->AsLargeInt() : 0;
}

// The document form's grids the expertise window shows, by document type: master and slave.
std::pair<const char *, const char *> GrileExpertiza(int32_t Tip)
{
    // A type without an entry gives null names, and BExpertClick then lends no grid to the
    // expertise window.
    switch (Tip)
    {
    case 1: case 2: case 3: case 4: case 6: case 7: case 9:
    case 5:
    case 12: case 13:
    case 14: case 15: case 16: case 19: case 20: case 21: case 22: case 23: case 24: case 26:
        return {"LArtDoc", nullptr};
    case 25: return {"GContabilizare", nullptr};
    case 29: case 30: case 31: case 32: case 33: return {"GridTrezor1", "GridOblig"};
    default: return {nullptr, nullptr};
    }
}

// A row of a view chosen from the list shown at Control (Enter as the first key): the value of the column, or
// Renuntat when the list was cancelled. With one row or none no list is shown: that row's value (Gol when
// UnulImplicit), or Gol.
Variant AlegeDinView(TQlvDBDataViewInfo *Info, TComponent *Control, const char *Coloana, const Variant &Gol,
                     const Variant &Renuntat, bool UnulImplicit)
{
    // The view is asked for under a number made from the address of Info, masked to 30 bits so
    // that it stays a non-negative int. ReleaseView must get the same number, so the guard below
    // keeps it and gives the view back on each way out, exceptions included.
    const int ident = int(intptr_t(Info) & 0x3FFFFFFF);
    TDataSet *v = Info->GetView(ident);
    struct Elibereaza
    {
        TQlvDBDataViewInfo *i;
        int id;
        ~Elibereaza() { i->ReleaseView(id); }
    } elibereaza{Info, ident};
    if (!v->Active())
        v->Open();
    // Going to the last row and back comes before RecordCount is read, because that count decides
    // whether a list is shown at all.
    v->Last();
    v->First();
    if (v->RecordCount() == 0)
        return Gol;
    // With a single row holding 7, GetCodAnaliza gets 7, while GetSkemaImport, which passes
    // UnulImplicit, gets its default.
    if (v->RecordCount() == 1)
        return UnulImplicit ? Gol : v->FieldByName(Coloana)->AsVariant();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    if (!p)
        return Gol;
    QChar key(13);
    if (p->ShowSearch(key, Control, -1, -1, -1) != mrOk)
        return Renuntat;
    // The value is copied into the result before the guard releases the view it is read from.
    return p->View()->FieldByName(Coloana)->AsVariant();
}
} // namespace

// Leaves in EXPERT_CodAnaliza the chosen project, 0 when there is none to choose or its code is
// null, or -1 when the list was cancelled; BExpertClick tests for the -1.
void TQlvDocStatus::GetCodAnaliza()
{
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
    struct Elibereaza
    {
        ~Elibereaza() { TQlvDBModule::ReleaseModule(AnalizaDB); }
    } elibereaza;
    // Type and code are set before AlegeDinView, which may open the view that depends on this
    // document.
    AnalizaDB->TipDoc = TipDoc;
    AnalizaDB->CodDoc = Cod(Tbl);
    const Variant r = AlegeDinView(AnalizaDB->ViewMicDoc, BExpert, "CODANALIZA", Variant(int64_t(0)),
                                   Variant(int64_t(-1)), false);
    EXPERT_CodAnaliza = r.IsNull() ? 0 : r.AsInt64();
}

// Called back by TAddNewDoc while it makes a new expertise, to tie the header to this document. It
// reads EXPERTCodAnaliza, so BExpertClick has to copy the chosen project there before DoAdaugaDoc.
void TQlvDocStatus::GenerareExpert(TObject *Modul, TDataSet *Antet)
{
    if (auto *e = dynamic_cast<TExpertDB *>(Modul))
        e->FromDocument = true;
    Antet->FieldByName("TipDoc")->SetAsLargeInt(TipDoc);
    Antet->FieldByName("CodDoc")->SetAsLargeInt(Cod(Tbl));
    Antet->FieldByName("CodAnaliza")->SetAsLargeInt(EXPERTCodAnaliza);
}

void TQlvDocStatus::BExpertClick(TObject *Sender)
{
    if (auto *c = dynamic_cast<TComponent *>(Sender); c && c->Tag() < 0 && !AccesGranted("BLIND"))
        return;
    GetCodAnaliza();
    if (EXPERT_CodAnaliza == -1)
        return;
    // Read once, before other windows open, so the count refreshed at the end belongs to the
    // document the click started from.
    const int64_t codDoc = Cod(Tbl);
    int32_t cate = 0;
    int64_t cod = GetCodExpertiza(EXPERT_CodAnaliza, codDoc, TipDoc, cate);
    EXPERTCodAnaliza = EXPERT_CodAnaliza;
    // The grids belong to the document form and are lent through globals; clearing them on the way
    // out keeps later code from reaching a form that may be gone.
    struct Curata
    {
        ~Curata() { Expert_DocGrid_Master = Expert_DocGrid_Slave = nullptr; }
    } curata;
    const auto [master, slave] = GrileExpertiza(TipDoc);
    auto imprumuta = [this](const char *Nume, TObject *&Grila, TObject *&Parinte)
    {
        Grila = Nume && EditFrm ? EditFrm->FindComponent(Nume) : nullptr;
        auto *c = dynamic_cast<TControl *>(Grila);
        Parinte = c ? c->Parent() : nullptr;
    };
    imprumuta(master, Expert_DocGrid_Master, Expert_DocGrid_Master_Parent);
    imprumuta(slave, Expert_DocGrid_Slave, Expert_DocGrid_Slave_Parent);
    if (cod >= 1)
        DeschideEditForm(EditFrm, cod, 11);
    else
    {
        TAddNewDoc gen(11);
        gen.OnGenerare = [this](TObject *m, TDataSet *a) { GenerareExpert(m, a); };
        cod = gen.DoAdaugaDoc();
    }
    // Reached both for an opened and for a new expertise. The statement removes the header only
    // when it has no lines in expert1, so one closed without lines does not linger.
    if (cod > 0)
    {
        TQlvSQLConnection *c = Qlv32_MainSQLConnection;
        try
        {
            c->ExecSQL("DO $$ BEGIN DELETE FROM expert WHERE codexpert = " + IntToStr(cod) +
                       " AND NOT EXISTS (SELECT 1 FROM expert1 WHERE codexpert = " + IntToStr(cod) + "); END $$");
            if (c->InTransaction())
                c->Commit();
        }
        catch (const std::exception &)
        {
            // an expertise that stays without lines is harmless: the user is not told, the statement is undone
            if (c->InTransaction())
                c->Rollback();
        }
    }
    // Comes after the cleanup, so a header just removed is no longer counted.
    DoCaptionExpert(LExpert, TipDoc, codDoc);
}

// GenerareReclamatie works through the ReclamatiiDB global, so the module in use is put there for
// the length of the call, a private one being made when none is open. The guard is declared after
// propriu and therefore runs first: the global has its old value back before the private module is
// destroyed.
void TQlvDocStatus::DoReclamatie(TQlvDBTable *Mast, TQlvDBTable *Det)
{
    MasterTbl = Mast;
    DetTbl = Det;
    std::unique_ptr<TReclamatiiDB> propriu;
    TReclamatiiDB *m = ReclamatiiDB;
    if (!m)
    {
        propriu = std::make_unique<TReclamatiiDB>();
        m = propriu.get();
    }
    TReclamatiiDB *vechi = ReclamatiiDB;
    ReclamatiiDB = m;
    struct Reda
    {
        TReclamatiiDB *v;
        ~Reda() { ReclamatiiDB = v; }
    } reda{vechi};
    m->Adauga([this] { GenerareReclamatie(nullptr); });
}

void TQlvDocStatus::GenerareReclamatie(TObject *)
{
    TDataSet *antet = ReclamatiiDB->Reclamatii, *linii = ReclamatiiDB->Reclamatii1;
    const int64_t tipSursa = MasterTbl->FieldByName("TipDoc")->AsLargeInt();
    // Types 8, 18 and 94 take the quantity from CantAcceptat, the others from Cant.
    const char *camp = tipSursa == 8 || tipSursa == 18 || tipSursa == 94 ? "CantAcceptat" : "Cant";
    antet->Fields(8)->SetAsDateTime(Now());
    antet->Fields(5)->SetAsLargeInt(tipSursa);
    antet->Fields(4)->SetAsLargeInt(MasterTbl->Fields(0)->AsLargeInt());
    antet->Fields(14)->SetAsLargeInt(MasterTbl->FieldByName("Partener")->AsLargeInt());
    antet->Fields(24)->SetAsLargeInt(MasterTbl->FieldByName("CodLocatie")->AsLargeInt());
    // CodPersC may be missing from the source table, hence FindField; the columns read with
    // FieldByName must exist.
    if (TField *p = MasterTbl->FindField("CodPersC"))
        antet->Fields(23)->SetAsLargeInt(p->AsLargeInt());
    // Numbers pass through their text form, so decimals are not bent by a binary floating-point
    // step.
    auto bcd = [](TField *f) { return f->IsNull() ? TBcd() : TBcd::FromText(f->AsString()); };
    DetTbl->First();
    while (!DetTbl->Eof())
    {
        linii->Append();
        // Ties the line to the complaint by the header's code, which must already be filled in
        // when this callback runs.
        linii->Fields(1)->SetAsLargeInt(antet->Fields(0)->AsLargeInt());
        linii->Fields(2)->SetAsLargeInt(DetTbl->Fields(0)->AsLargeInt());
        linii->Fields(13)->SetAsLargeInt(DetTbl->FieldByName("CodObiect")->AsLargeInt());
        linii->Fields(11)->SetAsString(DetTbl->FieldByName("DenObiect")->AsString());
        const int64_t um = DetTbl->FieldByName("UmSec")->AsLargeInt();
        linii->Fields(14)->SetAsLargeInt(GetCodUMPrincipala(um));
        linii->Fields(12)->SetAsString(GetDenUmPrincipalaExt(um));
        TField *par = DetTbl->FindField("Paritate");
        TBcd paritate = par ? bcd(par) : TBcd(1);
        // Keeps the divisions below from dividing by zero; a line without a usable parity counts
        // one to one.
        if (paritate == TBcd(0))
            paritate = TBcd(1);
        const TBcd cant = bcd(DetTbl->FieldByName(camp)), pu = bcd(DetTbl->FieldByName("PU"));
        linii->Fields(3)->SetAsBCD(cant.Divide(paritate, 6));
        linii->Fields(9)->SetAsBCD(pu);
        // Quantity 24, parity 12 and price 5 give quantity 2 and value 120 / 12 = 10. Multiplying
        // first leaves a single rounding: quantity 1, parity 3 and price 3 give exactly 1, where a
        // quantity already rounded to 0.333333 would give 0.999999.
        linii->Fields(15)->SetAsBCD((pu * cant).Divide(paritate, 6));
        linii->Fields(8)->SetAsBCD(bcd(DetTbl->FieldByName("CantUM1")));
        linii->Fields(5)->SetAsFloat(DetTbl->FieldByName("D1")->AsFloat());
        linii->Fields(6)->SetAsFloat(DetTbl->FieldByName("D2")->AsFloat());
        linii->Fields(7)->SetAsFloat(DetTbl->FieldByName("D3")->AsFloat());
        linii->Post();
        DetTbl->Next();
    }
}

// Falls back to the schema of g_DenFirmaPresc when there is no project, a single one, a cancelled
// list or a null schema; a choice made in the list is what replaces it.
String GetSkemaImport(TControl *Control)
{
    const String implicit = g_DenFirmaPresc();
    // The server is told the current firm before the project view is opened.
    SetCodOnServer(g_FirmaCurenta(), "QLVADMIN.PKG_USERFIRME.SETCODFIRMA");
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    struct Elibereaza
    {
        ~Elibereaza() { TQlvDBModule::ReleaseModule(ProiectSecDB); }
    } elibereaza;
    const Variant r = AlegeDinView(ProiectSecDB->ViewMicRupere, Control, "SKEMAFIRMA", Variant(implicit),
                                   Variant(implicit), true);
    if (r.IsNull())
        return implicit;
    return r.AsString();
}
