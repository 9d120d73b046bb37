/*
 * Turns a document type and code into an open edit form or a deletion, using tables of rows that
 * the document families register. DeschideEditForm finds the row, then either lets it open its own
 * window or allocates its module and hands the view to ShowDoc. ShowDoc combines the function code
 * from FunctieDocument, the document's state from CanEditForm and the user's rights, then opens or
 * deletes. StergeDocument takes a shorter path over its own table, and the Multi_ functions add
 * new documents in side-by-side slots over a third. A row must be registered before the call that
 * needs it; without one the call ends quietly.
 */
#include "documents/DeschideDoc.h"

#include "documents/obligations/NTrezorDB.h"

#include "documents/QlvDBDocObj.h"
#include "documents/sales-commands/UrmarirePretInFrm.h"
#include "session/ConstGlobals.h"
#include "session/QlvMainTest.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"

#include <map>
#include <memory>

namespace
{
// The map is built on first use, so a registration made while another unit's globals are being
// initialized still finds it constructed.
std::map<int32_t, TRandEditForm> &Randuri()
{
    static std::map<int32_t, TRandEditForm> m;
    return m;
}
std::map<int32_t, TRandStergere> &RanduriStergere()
{
    static std::map<int32_t, TRandStergere> m;
    return m;
}
// The touch-screen row has its own place because it shares type 64 with the ordinary row in the
// map. Until it is registered its Aloca is empty, which DeschideEditForm takes as no row.
TRandEditForm &RandVPos()
{
    static TRandEditForm r;
    return r;
}

// A firm constant read silently; 0 when the firm has none.
int64_t Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

// One value of a one-row query on the main connection; a missing row counts as 0.
int64_t Valoare(const String &Sql, int Coloana = 0)
{
    auto q = qlvtools::OpenSql(Sql);
    if (q->Eof() || q->FieldCount() <= Coloana || q->Fields(Coloana)->IsNull())
        return 0;
    return q->Fields(Coloana)->AsLargeInt();
}

int64_t ValIntrare(int64_t Cod, int Coloana)
{
    // Both columns are read and Coloana picks one: 0 is TipTranzactie, 1 is TipFactura. A code
    // without a row gives 0, so the predicates below answer false for it.
    return Valoare("SELECT TipTranzactie, TipFactura FROM <OWNER>.INTRARI WHERE CODINTR = " + IntToStr(Cod), Coloana);
}

int64_t DispLivrare(int64_t Cod)
{
    return Valoare("SELECT DISPLIVRARE FROM <OWNER>.COMANDA WHERE CODCOMANDA = " + IntToStr(Cod));
}

bool AreCamp(TDataSet *d, const char *Camp)
{
    return d && d->FindField(Camp) != nullptr;
}
// A missing dataset, a missing column and a null all read as 0. Where a missing column must be
// told from a zero, callers ask AreCamp first.
int64_t Camp(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// The month as one number, year * 12 + month, so that neighbouring months differ by 1 across a
// year's end: December 2024 is 24300 and January 2025 is 24301. A missing or null date gives -1,
// below any real month. The dataset itself must not be null.
int32_t LunaData(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    if (!f || f->IsNull())
        return -1;
    int a = 0, l = 0, z = 0;
    DecodeDate(f->AsDateTime(), a, l, z);
    return int32_t(a) * 12 + int32_t(l);
}

// Compared directly with An * 12 + Luna, so Cod() has to be on that scale. Without g_AnLuna the
// result is 0 and every dated document passes as current or later.
int32_t Curenta()
{
    return g_AnLuna ? g_AnLuna->Curent().Cod() : 0;
}
int32_t Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru().Cod() : 0;
}

bool LunaNeblocata()
{
    // without the main window (a tool run alone) no month lock is known
    return !QlvMainFrm || QlvMainFrm->EstePrimulMaster_Sau_LunaNeblocata();
}

bool IncepeCu(const String &Nume, const char *Prefix)
{
    // Pos counts from 1, so 1 means that the name starts with the prefix. The prefixes are in
    // capitals, which is why CanEditForm converts the table name first.
    return Pos(String(Prefix), Nume) == 1;
}

// Shows the hourglass for the life of the object, so early returns and exceptions also end it. It
// leaves the default cursor, not the one that was set before.
struct Clepsidra
{
    Clepsidra()
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~Clepsidra()
    {
        if (Screen)
            Screen->SetCursor(crDefault);
    }
};

// Function codes indexed by TIPCASAMARCAT, so the position of each entry matters and a new one
// belongs at the end. A null entry yields an empty code, which ShowDoc refuses. Indexes 5 and 15
// share a code, as do 12 and 17.
const char *const CoduriCasa[] = {nullptr,
                                  "EMULARESAPEL",
                                  "EMULAREOPTIMA",
                                  "EMULAREOPTIMUS",
                                  "EMULAREDATECS",
                                  "EMULAREEURO",
                                  "EMULAREOPTIMA715",
                                  "EMULAREROMPOS2000",
                                  nullptr,
                                  "EMULAREACTIVA",
                                  nullptr,
                                  "EMULAREACLAS",
                                  "EMULAREPARTNER",
                                  "EMULAREXKUBE",
                                  "EMULAREDATECSPOS",
                                  "EMULAREEURO",
                                  nullptr,
                                  "EMULAREPARTNER",
                                  "EMULARESUCCESM",
                                  "EMULAREELTRADE",
                                  "EMULAREDATECSDUDE",
                                  "EMULARECUSTOM",
                                  nullptr,
                                  "EMULAREKUBEJE"};
} // namespace

TTrezorDBSesiune &TrezorDBSesiune()
{
    // The default functions look at TrezorDB on each call, not when they are built, so the module
    // may come and go during the session. The object is returned by reference, so its functions
    // can be replaced; ShowDoc therefore tests them for empty before calling.
    static TTrezorDBSesiune t = []
    {
        TTrezorDBSesiune r;
        r.Exista = [] { return TrezorDB != nullptr; };
        r.Tag = [] { return TrezorDB ? int32_t(TrezorDB->Tag()) : 0; };
        r.SetCodTrezor1Stergere = [](int64_t Cod)
        {
            if (TrezorDB)
                TrezorDB->CodTrezor1Stergere = Cod;
        };
        return r;
    }();
    return t;
}

TConnection *ConexiuneaPrincipala()
{
    return Qlv32_MainSQLConnection;
}

void AllocModuleNou(TQlvDBModule *&Slot, const std::function<TQlvDBModule *(TComponent *, TConnection *)> &Clasa)
{
    // Clearing the slot is what forces a fresh instance, since AllocModule shares the one a slot
    // already holds. The old pointer is lost here, so the caller must have saved it, as
    // RandEditForm does in Memo.
    Slot = nullptr;
    TQlvDBModule::AllocModule(Slot, Clasa, Qlv32_MainSQLConnection);
}

void ReleaseModuleNou(TQlvDBModule *&Slot)
{
    if (Slot)
        TQlvDBModule::ReleaseModule(Slot);
}

void InregistreazaEditForm(int32_t TipDoc, TRandEditForm Rand)
{
    // A second registration for the same type replaces the whole row, including its optional
    // steps.
    Randuri()[TipDoc] = std::move(Rand);
}

void InregistreazaEditForm(int32_t TipDoc, TDeschideEditForm Deschide)
{
    // The row carries just the Deschide function, which DeschideEditForm tries before the module
    // path. It also replaces a full row registered earlier for the type.
    TRandEditForm r;
    r.Deschide = std::move(Deschide);
    Randuri()[TipDoc] = std::move(r);
}

void InregistreazaEditFormVPos(TRandEditForm Rand)
{
    RandVPos() = std::move(Rand);
}

void InregistreazaStergere(int32_t TipDoc, TRandStergere Rand)
{
    RanduriStergere()[TipDoc] = std::move(Rand);
}

bool AreEditForm(int32_t TipDoc)
{
    // Looks in the type map alone: a registered touch-screen row does not make type 64 count as
    // present.
    return Randuri().count(TipDoc) > 0;
}

void StergeRandEditForm(int32_t TipDoc)
{
    // The edit and deletion rows of the type go together; the touch-screen row and the
    // side-by-side rows stay.
    Randuri().erase(TipDoc);
    RanduriStergere().erase(TipDoc);
}

// ---- predicates ----

bool EsteNotaReparatii(int64_t CodDoc)
{
    // TipTranzactie separates the kinds of type 7 documents: 10 here, 9 in EsteNotaDeRebut, and
    // other values leave the plain kind.
    return ValIntrare(CodDoc, 0) == 10;
}
bool EsteNotaDeRebut(int64_t CodDoc)
{
    return ValIntrare(CodDoc, 0) == 9;
}
bool EsteFactInAsteptare(int64_t CodDoc)
{
    return ValIntrare(CodDoc, 1) == 9;
}
bool EsteContractArenda(int64_t CodDoc)
{
    return Valoare("SELECT TipContract FROM <OWNER>.CONTRACT WHERE CODCONTRACT = " + IntToStr(CodDoc)) == 3;
}
bool EsteDispozitieLivrare(int64_t CodDoc)
{
    // DISPLIVRARE holds one value, so at most one of the four predicates over it, for 1 to 4, is
    // true of an order.
    return DispLivrare(CodDoc) == 1;
}
bool EsteDispozitieProductie(int64_t CodDoc)
{
    return DispLivrare(CodDoc) == 2;
}
bool EsteAngajament(int64_t CodDoc)
{
    return DispLivrare(CodDoc) == 3;
}
bool EsteDispozitieIncarcare(int64_t CodDoc)
{
    return DispLivrare(CodDoc) == 4;
}
bool EsteComandaReparatii(int64_t CodDoc)
{
    return Valoare("SELECT TIPTRANZACTIE FROM <OWNER>.COMANDA WHERE CODCOMANDA = " + IntToStr(CodDoc)) == 1;
}

bool BcarBlocat(int64_t CodDoc)
{
    // Parameter 0 is the function's result and parameter 1 the document code. A null result counts
    // as no. The second function is asked only when the first says no, so a locked ticket costs
    // one call.
    auto intreaba = [CodDoc](const char *Functie)
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName(Functie);
        sp.Params()[1].SetAsLargeInt(CodDoc);
        sp.ExecProc();
        return !sp.Params()[0].IsNull() && sp.Params()[0].AsFloat() > 0;
    };
    return intreaba("PKG_BCAR.BCAR_BLOCAT") || intreaba("PKG_BCAR.BCAR_PRELUAT");
}

// Works in two steps: the table's name, or failing that the general month rule, decides whether
// the document is open; then a cancelled, locked or reserved record closes it again. It reads the
// current record, so the table must already stand on the document, which ShowDoc arranges with
// GoToRecord. A closed table is opened here, and an empty one gives false.
bool CanEditForm(TQlvDBTable *Table)
{
    if (!Table)
        return false;
    if (!Table->Active())
        Table->Open();
    if (Table->IsEmpty())
        return false;
    const String nume = Table->Name().toUpper();
    const bool anulat = AreCamp(Table, "Anulat") && Camp(Table, "Anulat") != 0;
    // BCAR tables ask the database for the lock, also for a master user. NPART tables have no lock
    // check. For the rest the Blocat column counts unless g_IsMaster is set.
    bool blocat = false;
    if (IncepeCu(nume, "BCAR"))
        blocat = BcarBlocat(Table->Fields(0)->AsLargeInt());
    else if (!IncepeCu(nume, "NPART"))
        blocat = AreCamp(Table, "Blocat") && Camp(Table, "Blocat") != 0 && !g_IsMaster;
    // Missing An or Luna columns read as 0 here, so the branches that depend on them test AreCamp
    // themselves.
    const int32_t luna = int32_t(Camp(Table, "An") * 12 + Camp(Table, "Luna"));
    bool deschisa = false;
    // Stays true when a branch below has settled the matter by table name; false sends the table
    // on to the general month rule.
    bool hotarat = true;
    // Tables with these prefixes are open whatever the month; cancellation, the lock and the
    // reserved codes still apply at the end.
    for (const char *p : {"EVIDENTAMF", "BUGETMF", "MASTERMIFIX", "EXPERT", "SETTASK", "NPARCAUT", "RECLAMATII",
                          "NPART", "NART", "BCAR"})
        if (IncepeCu(nume, p))
            deschisa = true;
    if (!deschisa)
    {
        // Type 94 must be tested before the general COMAND branch, which would otherwise catch it.
        // It reads Blocat again without the g_IsMaster exception, so a lock closes these orders
        // for a master user too, and it accepts months up to the working one.
        if (IncepeCu(nume, "COMAND") && Camp(Table, "TipDoc") == 94)
            deschisa = Camp(Table, "Blocat") == 0 && luna <= Lucru();
        else if (IncepeCu(nume, "COMAND"))
            deschisa = Constanta("AllCMDEdit") == 1;
        else if (IncepeCu(nume, "CONTRACT") && Camp(Table, "TipDoc") != 25)
            deschisa = true;
        else if (IncepeCu(nume, "EMULARE"))
            deschisa = LunaData(Table, "DataBon") >= Curenta();
        else
            hotarat = false;
    }
    if (!hotarat)
    {
        // the type of the table's document: its TipDoc column, else the module's tag
        int64_t tip = AreCamp(Table, "TipDoc") ? Camp(Table, "TipDoc") : 0;
        if (!AreCamp(Table, "TipDoc") && Table->Owner())
            tip = int64_t(Table->Owner()->Tag());
        // Types under 500 need both An and Luna, otherwise they are closed. From 500 up a table
        // may lack An, and then just the month lock decides.
        if (tip < 500 && (!AreCamp(Table, "An") || !AreCamp(Table, "Luna")))
            deschisa = false;
        else if (AreCamp(Table, "An"))
            deschisa = luna >= Curenta() && LunaNeblocata();
        else
            deschisa = LunaNeblocata();
    }
    // The first field must be the key: codes under 100 are treated as reserved records and cannot
    // be changed, so 99 is refused and 100 accepted.
    const bool real = Table->Fields(0)->AsLargeInt() >= 100;
    return deschisa && !anulat && !blocat && real;
}

// The first matching case wins, so the order of the tests is part of the result. As a side effect
// the matching case may flag the module through the row's Marcheaza, which has to happen before
// the form opens.
String FunctieDocument(const TRandEditForm &Rand, TQlvDBModule *Modul, TDataSet *View, int32_t TipDoc, int64_t CodDoc)
{
    auto marcheaza = [&](const char *Flag)
    {
        if (Rand.Marcheaza)
            Rand.Marcheaza(Modul, Flag);
    };
    // An invoice on hold takes the permission name of the row's own view, not a fixed code.
    // Without a View function or a view the result is empty and access is refused.
    if ((TipDoc == 2 || TipDoc == 9) && EsteFactInAsteptare(CodDoc))
    {
        marcheaza("isFactInAsteptare");
        return Rand.View && Rand.View(Modul) ? Rand.View(Modul)->PermissionName : String();
    }
    if (TipDoc == 7 && EsteNotaDeRebut(CodDoc))
    {
        marcheaza("isNotaDeRebut");
        return "REBUT";
    }
    if (TipDoc == 24)
        return "BONCONSUM";
    // Type 7 is settled in three tests. With TipTranzactie 9 the scrap test above has already
    // returned; with 10 this one fails and the next returns NPREP; any other value returns
    // NOTEPREDARE here.
    if (TipDoc == 7 && !EsteNotaReparatii(CodDoc))
        return "NOTEPREDARE";
    if (TipDoc == 7 && EsteNotaReparatii(CodDoc))
    {
        marcheaza("isNotaReparatii");
        return "NPREP";
    }
    if (TipDoc == 10 && EsteContractArenda(CodDoc))
    {
        marcheaza("isArenda");
        return "CONTRFURN";
    }
    // Types 18 and 8 share the DISPLIVRARE column but accept different values: 1 or 2 for type 18,
    // 3 or 4 for type 8. With other values, such as 0, the document falls through to the general
    // codes below.
    if (TipDoc == 18 && EsteDispozitieLivrare(CodDoc))
    {
        marcheaza("isDispozitieLivrare");
        return "CENCMDCLI";
    }
    if (TipDoc == 8 && EsteAngajament(CodDoc))
    {
        marcheaza("isAngajament");
        return "ANGAJAMENT";
    }
    if (TipDoc == 8 && EsteDispozitieIncarcare(CodDoc))
    {
        marcheaza("isDispozitieIncarcare");
        return "CENCMDFURN";
    }
    if (TipDoc == 94)
        return "CMDCLI";
    if (TipDoc == 18 && EsteDispozitieProductie(CodDoc))
    {
        marcheaza("isDispozitieProductie");
        return "DISPPROD";
    }
    if (TipDoc == 53 && EsteComandaReparatii(CodDoc))
    {
        marcheaza("isComandaReparatii");
        return "CMDREP";
    }
    if (TipDoc == 64)
    {
        const int64_t k = Camp(View, "TIPCASAMARCAT");
        // The array's length is computed from its size, so an added entry is in range at once. An
        // index outside it, or a null entry, gives the empty code.
        const int64_t n = int64_t(sizeof(CoduriCasa) / sizeof(CoduriCasa[0]));
        return k >= 0 && k < n && CoduriCasa[k] ? String(CoduriCasa[k]) : String();
    }
    static const std::map<int32_t, const char *> fixe = {{66, "CMDFURN"}, {68, "PROGRAMAREF"}, {504, "ARTCOMPUSE"},
                                                         {505, "AUTO"},   {507, "PRODUSE"},    {508, "NOMUTILAJE"},
                                                         {511, "MIFIX"},  {524, "LOCMUNCA"}};
    if (const auto i = fixe.find(TipDoc); i != fixe.end())
        return i->second;
    // The temporary permission replaces the type's entry in QlvMachete, but not the codes chosen
    // above, because those have already returned.
    if (!g_TemporaryPermission.isEmpty())
        return g_TemporaryPermission;
    if (TipDoc >= 0 && TipDoc < NrMachete)
        return QlvMachete[TipDoc].Acces;
    return String();
}

// Puts the view on the document, then narrows what the user may do by state, by rights and by
// DisallowEdit before opening or deleting. Just the final DeleteCode can give true: an ordinary
// opening returns false as well, so false does not mean failure.
bool ShowDoc(const TRandEditForm &Rand, TQlvDBModule *Modul, TQlvDBDataViewInfo *Info, TQlvDBTable *Table,
             const TDeschideEditFormArgs &Args)
{
    if (!Info || !Table)
        return false;
    if (TableEditInProgress(Table->TableName()))
        return false;
    // The view must be open before GoToRecord, and GoToRecord must come before FunctieDocument and
    // CanEditForm, which read the current record.
    TDataSet *view = Table->CurrentViewDataset();
    if (view && !view->Active())
        view->Open();
    // the checks below read the document asked, in the list and in the table
    Info->GoToRecord(0, Args.CodDoc);
    const String functie = FunctieDocument(Rand, Modul, view, Args.TipDoc, Args.CodDoc);
    if (Args.TipDoc == 46 && view)
    {
        // Type 46 is shown just for the working month: with Lucru at 24291 (March 2024), a
        // February document, 24290, is refused.
        if (int32_t(Camp(view, "An") * 12 + Camp(view, "Luna")) != Lucru())
        {
            MultiLangMsgDlg("Nu pot afisa decat regularizarile din luna curenta !", String(), mtInformation, taCenter,
                            {mbOK}, mbOK, 0);
            return false;
        }
    }
    if (functie.isEmpty())
    {
        MessageAccesDenied(functie);
        return false;
    }
    Info->SetEditClass(Rand.EditClass);
    // The mode starts with viewing; the document's state may add editing and deleting, and the
    // rights below can just take away. A right to edit therefore does not open a closed month.
    TQlvDBEditMode mod{eoView};
    if (CanEditForm(Table))
    {
        mod.Include(eoEdit);
        mod.Include(eoDelete);
    }
    // A bit mask: 1 opens the document at all, 2 views, 4 adds, 8 edits, 16 deletes. Rights 11 = 1
    // + 2 + 8 on an editable document leave viewing and editing and remove deleting.
    const int32_t drepturi = GetDrepturiCodExtern(functie);
    if (!CreatorOk(Table, Args.TipDoc) || !(drepturi & 1))
    {
        MessageAccesDenied(functie);
        return false;
    }
    if (!(drepturi & 2))
        mod.Exclude(eoView);
    if (!(drepturi & 4))
    {
        mod.Exclude(eoAdd);
        mod.Exclude(eoAddChild);
    }
    if (!(drepturi & 8))
        mod.Exclude(eoEdit);
    if (!(drepturi & 16))
        mod.Exclude(eoDelete);
    if (Args.DisallowEdit)
        for (TQlvDBEditOperations o : {eoAdd, eoAddChild, eoEdit, eoDelete})
            mod.Exclude(o);
    Info->SetEditMode(mod);
    // For type 64 the form is chosen by the kind of cash register, not by the document type.
    const int ident = Args.TipDoc == 64 ? Args.TipCasadeMarcat : Args.TipDoc;
    auto deschide = [&]() { Info->EditOneRecord(ident, Args.AllignForm, 0, Args.CodDoc, false, false, nullptr); };
    if (!Args.IsDelete)
    {
        deschide();
        return false;
    }
    // Stays -1 when the table has neither a receipt date nor both month columns, which is below
    // even the 0 of a session without g_AnLuna, so such a document is not deleted here.
    int32_t luna = -1;
    if (Args.TipDoc == 64)
        luna = LunaData(Table, "DataBon");
    else if (AreCamp(Table, "An") && AreCamp(Table, "Luna"))
        luna = int32_t(Camp(Table, "An") * 12 + Camp(Table, "Luna"));
    if (luna < Curenta())
    {
        MultiLangMsgDlg("Nu poti sterge inregistrari din luni inchise.", String(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
        return false;
    }
    TTrezorDBSesiune &trezor = TrezorDBSesiune();
    if (Args.CodLinieDeSters > 0 && trezor.Exista && trezor.Exista() && trezor.SetCodTrezor1Stergere)
    {
        // Deleting a single line still goes through the form, which gets the line's code in the
        // treasury module. The guard puts the code back to 0 even when the form throws; otherwise
        // the next opening would still carry this line.
        struct Reset
        {
            TTrezorDBSesiune &t;
            ~Reset() { t.SetCodTrezor1Stergere(0); }
        } reset{trezor};
        trezor.SetCodTrezor1Stergere(Args.CodLinieDeSters);
        deschide();
        return false;
    }
    TQlvDBDataViewProps *p = GetDataViewProps(Table->CurrentViewDataset());
    return p && p->DeleteCode(Args.CodDoc);
}

// Each resource is held by a local object, so the early returns and exceptions all undo what was
// done. The result stays false on opening, on a missing row and after an exception; callers cannot
// tell these apart.
bool DeschideEditForm(TCustomForm *AllignForm, int64_t CodDoc, int32_t TipDoc, bool DisallowEdit, bool DisallowPrint,
                      bool IsDelete, int64_t CodLinieDeSters, TNotifyEvent BeforeShowEditForm, int32_t TipCasadeMarcat,
                      bool AutoPrint)
{
    if (CodDoc == 0 || TipDoc == 0)
        return false;
    // Handles waiting messages first, so other handlers may run before the row is looked up.
    if (Application)
        Application->ProcessMessages();
    const TDeschideEditFormArgs args{AllignForm,      CodDoc,   TipDoc,          DisallowEdit,
                                     DisallowPrint,   IsDelete, CodLinieDeSters, BeforeShowEditForm,
                                     TipCasadeMarcat, AutoPrint};
    const bool vpos = TipDoc == 64 && Constanta("EmulTouchScreen") == 1;
    // Points into the registry, so the row must not be dropped or registered again while its form
    // is open.
    const TRandEditForm *rand = nullptr;
    if (vpos)
        rand = RandVPos().Aloca ? &RandVPos() : nullptr;
    else if (const auto i = Randuri().find(TipDoc); i != Randuri().end())
        rand = &i->second;
    if (!rand || (!rand->Aloca && !rand->Deschide))
        return false;
    // The previous listing id comes back through Restaureaza below. The returns above this line
    // come before the change and need no restoring.
    SetRecIdDocListare(CodDoc);
    Clepsidra clepsidra;
    struct Restaureaza
    {
        ~Restaureaza() { RestoreOldRecIdDocListare(); }
    } restaureaza;
    bool rezultat = false;
    try
    {
        if (rand->Deschide)
        {
            rand->Deschide(args);
            return false;
        }
        TInstantaModul inst;
        // Declared after inst, so it is destroyed first and can still release it. The module is
        // released just when Aloca finished, while Dupa runs even if Aloca threw. All this happens
        // before the handler below traces the error.
        struct Elibereaza
        {
            const TRandEditForm &r;
            TInstantaModul &i;
            bool alocat = false;
            ~Elibereaza()
            {
                if (alocat && r.Elibereaza)
                    r.Elibereaza(i);
                if (r.Dupa)
                    r.Dupa();
            }
        } elibereaza{*rand, inst};
        rand->Aloca(inst);
        elibereaza.alocat = true;
        // Prepares the module before its view is asked for, so that GetView and the form find the
        // settings already made.
        if (rand->Inainte)
            rand->Inainte(inst.Modul, args);
        if (TipDoc == 64 && BeforeShowEditForm)
            BeforeShowEditForm(inst.Modul);
        TQlvDBDataViewInfo *info = rand->View ? rand->View(inst.Modul) : nullptr;
        if (!info)
            return false;
        // A fixed variant beats everything else: type 522 registered with variant 0 opens view 0,
        // not 522. The touch-screen row goes by the kind of cash register and the others by the
        // type.
        const int varianta = rand->VariantaFixa ? rand->Varianta : (vpos ? TipCasadeMarcat : TipDoc);
        TDataSet *v = info->GetView(varianta);
        // The variant's dataset can carry its own table and description; these take precedence
        // over those of the module's view.
        TQlvDBDataViewProps *p = GetDataViewProps(v);
        TQlvDBTable *t = info->Table();
        if (p && p->Table())
            t = p->Table();
        rezultat = ShowDoc(*rand, inst.Modul, p && p->Info() ? p->Info() : info, t, args);
    }
    catch (const std::exception &)
    {
        // the registry's callers go on after any failure of the window; the trace keeps it
        qlvdata::TraceIgnoredError("DeschideEditForm");
    }
    return rezultat;
}

// Deletes without a form and without catching: an exception reaches the caller after the guard has
// cleaned up. The document variables are set before the table is consulted, so they change even
// for type 36, which stops right after.
void StergeDocument(int64_t CodDoc, int32_t TipDoc)
{
    if (CodDoc == 0 || TipDoc == 0)
        return;
    if (Application)
        Application->ProcessMessages();
    SetVarForDocumente(CodDoc, TipDoc);
    SetRecIdDocListare(CodDoc);
    if (TipDoc == 36)
        return;
    const auto i = RanduriStergere().find(TipDoc);
    if (i == RanduriStergere().end() || !i->second.Aloca)
        return;
    const TRandStergere &r = i->second;
    struct Elibereaza
    {
        const TRandStergere &r;
        bool alocat = false;
        ~Elibereaza()
        {
            if (alocat && r.Elibereaza)
                r.Elibereaza();
            if (r.Dupa)
                r.Dupa();
            if (Screen)
                Screen->SetCursor(crDefault);
        }
    } elibereaza{r};
    // This may be an instance that another window shares, since the row allocates through the
    // module variable; alocat is set just after it, so a failed allocation is not released.
    TQlvDBModule *m = r.Aloca();
    elibereaza.alocat = true;
    if (r.Inainte)
        r.Inainte(m, CodDoc);
    TQlvDBDataViewInfo *info = r.View ? r.View(m) : nullptr;
    if (!info)
        return;
    TDataSet *v = info->GetView(TipDoc);
    // Reopening makes the view read the records again, including changes made by Inainte just
    // above.
    if (r.Redeschide && v)
    {
        v->Close();
        v->Open();
    }
    info->DeleteOneRecord(0, CodDoc);
}

namespace
{
// Keyed by family, not by type: both receipt families are of type 64, so the cash-register one
// uses -64.
std::map<int32_t, TRandMulti> &RanduriMulti()
{
    static std::map<int32_t, TRandMulti> m;
    return m;
}
} // namespace

void InregistreazaMulti(int32_t Familie, TRandMulti Rand)
{
    RanduriMulti()[Familie] = std::move(Rand);
}

void StergeRandMulti(int32_t Familie)
{
    RanduriMulti().erase(Familie);
}

TQlvSQLConnection *Multi_GetaFreeConnection()
{
    return Qlv32_ConnectionList ? Qlv32_ConnectionList->GetaFreeConnection(true) : nullptr;
}

// The counterpart of ShowDoc for a new document: there is no record yet, so no month or lock is
// checked and the function code is the view's PermissionName. On each refusal CodDoc is left as it
// was, which is why the caller sets it to 0 first.
void Multi_ShowDoc(const TQlvDBEditFormClass &aEditClass, TQlvDBTable *aTable, TQlvDBDataViewInfo *aInfo,
                   int32_t TipDoc, int64_t &CodDoc, TMultiFormsObj *MultiObj, TMultiFormsItem *MultiItem)
{
    if (!aInfo)
        return;
    if (TDataSet *v = aTable ? aTable->CurrentViewDataset() : nullptr)
        if (!v->Active())
            v->Open();
    if (aInfo->PermissionName.isEmpty())
    {
        MessageAccesDenied(aInfo->PermissionName);
        return;
    }
    aInfo->SetEditClass(aEditClass);
    // Adding is part of the starting set here, unlike in ShowDoc. Rights 5 = 1 + 4 leave adding
    // alone; without bit 1 nothing opens.
    TQlvDBEditMode mod{eoAdd, eoView, eoEdit};
    const int32_t drepturi = GetDrepturiCodExtern(aInfo->PermissionName);
    if (!(drepturi & 1))
    {
        MessageAccesDenied(aInfo->PermissionName);
        return;
    }
    if (!(drepturi & 2))
        mod.Exclude(eoView);
    if (!(drepturi & 4))
    {
        mod.Exclude(eoAdd);
        mod.Exclude(eoAddChild);
    }
    if (!(drepturi & 8))
        mod.Exclude(eoEdit);
    if (!(drepturi & 16))
        mod.Exclude(eoDelete);
    aInfo->SetEditMode(mod);
    // The new code has to be stored before the host engages the slot, because the result reaches
    // the caller through this reference.
    CodDoc = aInfo->AddOneRecord(TipDoc, nullptr, true, MultiItem);
    if (MultiObj)
        MultiObj->EngageCurrent(MultiItem);
}

bool Multi_DeschideEditFormNonModal(TMultiFormsObj *aMultiFormObj, int64_t &CodDoc, int64_t TipDoc, int32_t,
                                    bool interfataFacturare)
{
    CodDoc = 0;
    if (TipDoc == 0 || !aMultiFormObj)
        return false;
    // The slot joins the host before the module is allocated, so a missing row or a later
    // exception leaves an empty slot there. Its connection must be set first, since the row
    // allocates the module on it.
    auto *item = new TMultiFormsItem(aMultiFormObj);
    item->Connection = Multi_GetaFreeConnection();
    aMultiFormObj->NewItem(item);
    // The document has no code yet, so the listing id is 0, set on the slot's own connection.
    SetRecIdDocListare(0, item->Connection);
    Clepsidra clepsidra;
    try
    {
        if (TipDoc == 19)
        {
            const auto i = RanduriMulti().find(MultiIesiri);
            if (i == RanduriMulti().end() || !i->second.Aloca)
                return false;
            i->second.Aloca(item);
            TQlvDBDataViewInfo *info = i->second.View(item->Modul);
            item->View = info;
            TDataSet *v = info->GetView(19);
            TQlvDBDataViewProps *p = GetDataViewProps(v);
            Multi_ShowDoc(i->second.EditClass, p ? p->Table() : info->Table(), info, 19, CodDoc, aMultiFormObj, item);
        }
        else if (TipDoc == 64)
        {
            // The kind of cash register comes from the tag of the host's original module and
            // selects the view variant; without that module it is 0.
            const int32_t ident = aMultiFormObj->OrigModul ? int32_t(aMultiFormObj->OrigModul->Tag()) : 0;
            String functie;
            // The search window may be the view's properties itself or a dataset that has them;
            // both lead to the permission name of the list the user came from.
            if (auto *sp = dynamic_cast<TQlvDBDataViewProps *>(aMultiFormObj->SearchForm))
                functie = sp->Info() ? sp->Info()->PermissionName : String();
            else if (aMultiFormObj->SearchForm)
                if (TDataSet *d = dynamic_cast<TDataSet *>(aMultiFormObj->SearchForm))
                    if (TQlvDBDataViewProps *p = GetDataViewProps(d))
                        functie = p->Info() ? p->Info()->PermissionName : String();
            const bool vpos = Constanta("EmulTouchScreen") == 1;
            const auto i = RanduriMulti().find(vpos ? MultiVPos : MultiEmulare);
            if (i == RanduriMulti().end() || !i->second.Aloca)
                return false;
            i->second.Aloca(item);
            if (vpos && i->second.InterfataFacturare)
                i->second.InterfataFacturare(item->Modul, interfataFacturare);
            TQlvDBDataViewInfo *info = i->second.View(item->Modul);
            item->View = info;
            TDataSet *v = info->GetView(ident);
            TQlvDBDataViewProps *p = GetDataViewProps(v);
            // The name is written to the same description that Multi_ShowDoc receives, and before
            // that call, because an empty name is refused there.
            TQlvDBDataViewInfo *descriere = p && p->Info() ? p->Info() : info;
            // a search window that does not tell its view's code leaves the slot view's own
            if (!functie.isEmpty())
                descriere->PermissionName = functie;
            Multi_ShowDoc(i->second.EditClass, p ? p->Table() : info->Table(), descriere, ident, CodDoc, aMultiFormObj,
                          item);
        }
    }
    catch (const std::exception &)
    {
        // the host keeps the slot; the caller finds CodDoc still 0
        qlvdata::TraceIgnoredError("Multi_DeschideEditFormNonModal");
    }
    return false;
}

void ViewPretIntrare(int64_t CodArt, bool)
{
    std::unique_ptr<TFrmUrmarirePretIn> f(new TFrmUrmarirePretIn(Application));
    FrmUrmarirePretIn = f.get();
    // The article must be set before ShowModal, which returns only when the window closes; the
    // form is then freed by f.
    f->g_CodObiect = CodArt;
    f->ShowModal();
}

// Finds the type in the header table and leaves the rest to DeschideEditForm. Table and column
// names cannot be bound as parameters, so they are joined into the text, while the code is bound.
void DeschideDupaCod(TConnection *Conn, const String &Antet, const String &Cheie, const String &Linii,
                     const String &CheieLinie, int64_t Cod, const String &FldName)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(dynamic_cast<TQlvSQLConnection *>(Conn));
    // a line's code stands for its document (codes are 64-bit: read through a bound parameter)
    if (Pos("1", FldName) > 0)
    {
        q.SetSQLText("SELECT " + Cheie + " FROM <OWNER>." + Linii + " WHERE " + CheieLinie + " = :COD");
        q.ParamByName("COD").SetAsLargeInt(Cod);
        q.Open();
        Cod = q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
        q.Close();
    }
    q.SetSQLText("SELECT TIPDOC FROM <OWNER>." + Antet + " WHERE " + Cheie + " = :COD");
    q.ParamByName("COD").SetAsLargeInt(Cod);
    q.Open();
    // A header that is not found gives type 0, which also opens nothing.
    const int32_t tip = q.Eof() ? 0 : int32_t(q.Fields(0)->AsInteger());
    q.Close();
    DeschideEditForm(nullptr, Cod, tip, false, false, false, 0);
}
