// The number book of a document template.
#include "documents/CarneteDoc.h"

#include "documents/CarneteFrm.h"
#include "nomenclatures/NCarneteDB.h"

#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/customizers/QlvCustomizers.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace
{
// The constructor passes this to AllocModule to obtain CarneteDB, the module that supplies the
// chooser view.
const TQlvDBModuleClass CarneteClass = &TCarneteDB::Make;

void Info(const String &Msg) { MultiLangMsgDlg(Msg, String(), mtInformation, taCenter, {mbOK}, mbOK, 0); }
void Avertizare(const String &Msg) { MultiLangMsgDlg(Msg, String(), mtWarning, taCenter, {mbOK}, mbOK, 0); }
// An answer other than Yes counts as a refusal, so callers need to handle only two outcomes.
bool Intreaba(const String &Msg)
{
    return MultiLangMsgDlg(Msg, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == qmrYes;
}

// Document numbers are whole; the server takes them as plain digits.
String TextNr(double n) { return IntToStr(int64_t(std::trunc(n))); }
double Intreg(double n) { return std::trunc(n); }

const char *const mlNumarulSelectatNuEsteLiber = "Numarul selectat nu este liber ! ## Caut eu un numar disponibil ?";
const char *const mlCarnetulSelectatNuMaiAreNumere = "Carnetul selectat nu mai are numere disponibile !!";
} // namespace

// The name lookup is a convenience. If it throws, the error is traced and the general message is
// returned, so a caller that is already reporting a problem does not meet a second one.
String MesajFaraCarnet(int32_t Macheta)
{
    try
    {
        const String den = GetDenumire(Macheta, "CODMACHETA", "NUMEEXT", "TMP_MACHETE");
        if (!den.isEmpty())
            return "Nu ai nici un carnet de documente disponibil pentru ## " + den + " ## Defineste unul !";
    }
    catch (Exception &)
    {
        qlvdata::TraceIgnoredError("MesajFaraCarnet");
    }
    return "Nu ai nici un carnet de documente disponibil. ## Defineste unul !";
}

// The field arguments are positions in aTable. AreCamp treats a series or symbol position of 0 or
// less as absent, while the book and number positions are used without such a test and must be
// real.
TCarnetDoc::TCarnetDoc(int32_t CodMacheta, TDataSet *aTable, int32_t aCarnetField, int32_t aNrDocField,
                       int32_t aSerieDocField, int32_t aSimbolDocField, bool aFaraReleaseModule,
                       bool SkipUnLockDocMacheta, bool SubunitateDocOnly)
    : TComponent(nullptr)
{
    SetName("CarnetDoc");
    TQlvSQLConnection *main = NVLConnection(nullptr);
    main->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.SetConnectionIndex(" + IntToStr(main->Qlv_DocNestIndex) +
                        "); END;");
    FaraSalvare = false;
    FMacheta = CodMacheta;
    FTable = aTable;
    fld_CarnetDoc = aCarnetField;
    fld_NrDoc = aNrDocField;
    fld_SerieDoc = aSerieDocField;
    fld_SimbolDoc = aSimbolDocField;
    FFaraReleaseModule = aFaraReleaseModule;
    // The template is announced to the server before the view is obtained. BeforeViewOpen and
    // BeforeViewShow announce it again, because another TCarnetDoc built in the meantime announces
    // its own through the same procedure.
    qlvtools::CallProc("PKG_CARNETEDOC.SETMACHETACURENTA", {int64_t(FMacheta)}, main);

    TQlvDBModule::AllocModule(CarneteDB, CarneteClass, main);
    TQlvDBDataViewInfo *info = SubunitateDocOnly ? CarneteDB->ViewMicSub : CarneteDB->ViewMic;
    // The low 30 bits of the object's address give a non-negative int as the view's identity,
    // whatever the width of a pointer.
    FViewIdent = int(intptr_t(this) & 0x3FFFFFFF);
    FViewCarnet = info->GetView(FViewIdent);
    if (FViewCarnet)
    {
        FViewCarnet->BeforeOpen = [this](TDataSet *d) { BeforeViewOpen(d); };
        if (TQlvDBDataViewProps *p = GetDataViewProps(FViewCarnet))
        {
            p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnCarnetChoose(k, d, c); };
            p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeViewShow(s, d); };
        }
    }
    info->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCarnete(o); });

    fSkipUnlockDocMacheta = SkipUnLockDocMacheta;
    // Locks held for this template are released before the first number is asked for. FMacheta
    // must be set by now, since it is the only argument the server call gets.
    if (!fSkipUnlockDocMacheta)
        UnLockDocumenteMacheta();

    AddRegisteredCustomizers(*this, typeid(TCarnetDoc));
    // The connection is cleared before Customize runs, so a remote connection assigned by a
    // customizer there is not overwritten.
    RemoteConnection = nullptr;
    Customize();
}

// The template's locks go first, while the connection can still be reached. Blocheaza turns an
// Exception from the lock call into a false result, so a failed release does not escape the
// destructor.
TCarnetDoc::~TCarnetDoc()
{
    if (!fSkipUnlockDocMacheta)
        UnLockDocumenteMacheta();
    EmptyDeletedRecords();
    RemoveAll(true);
    // With FFaraReleaseModule set, the view and the module use both stay as they are. Otherwise
    // the view goes before the module it was obtained from.
    if (!FFaraReleaseModule)
    {
        delete FViewCarnet;
        FViewCarnet = nullptr;
        if (CarneteDB)
            TQlvDBModule::ReleaseModule(CarneteDB);
    }
}

TQlvSQLConnection *TCarnetDoc::aConnection() const
{
    return RemoteConnection ? RemoteConnection : NVLConnection(nullptr);
}

TQlvSQLConnection &TCarnetDoc::LockConnection() const
{
    return aConnection()->AutonomousConnection(true);
}

// This is the schema name for SQL text and has no closing dot, unlike Prefix, which is put
// straight before a package name. Whoever sets RemoteConnection must set RemoteAdmin too, or both
// methods give an empty schema.
String TCarnetDoc::aOwner() const
{
    return RemoteConnection ? RemoteAdmin : String("<OWNER>");
}

String TCarnetDoc::Prefix() const
{
    return (RemoteConnection ? RemoteAdmin : NVLConnection(nullptr)->Admin()) + ".";
}

// Setting the same book again costs no query. For another book the limit is zeroed first and then
// read, so if the read throws, the previous book's limit is not applied to the new one.
void TCarnetDoc::SetCarnetCurent(int64_t Value)
{
    if (Value == FCarnetCurent)
        return;
    FCarnetCurent = Value;
    FLimita = 0;
    if (Value != 0)
        FLimita = GetLimitaCarnet();
}

// The same query also fills FDenumireCarnet, which the low-stock warning needs. An unknown book
// gives 0, and GetNextNrDoc takes that as no warning wanted.
int64_t TCarnetDoc::GetLimitaCarnet()
{
    auto q = qlvtools::OpenSql("SELECT COALESCE(LIMITA, 0), DENUMIRE FROM " + aOwner() +
                                   ".DOCCARNETE WHERE CODCARNET = " + IntToStr(FCarnetCurent),
                               aConnection());
    if (q->IsEmpty())
        return 0;
    FDenumireCarnet = q->Fields(1)->AsString();
    return q->Fields(0)->AsLargeInt();
}

// For subunit 3 and user 17 the section is "CarneteDoc_3_17", so each user has separate defaults
// in each subunit.
String TCarnetDoc::SectiuneImplicita() const
{
    return "CarneteDoc_" + IntToStr(g_SubunitateDoc) + "_" + IntToStr(g_UserID());
}

// Template 9 gives "Macheta_9", and with IndexMacheta 2 it gives "Macheta_9.2". Changing this
// format would orphan the defaults already stored.
String TCarnetDoc::CheieImplicita() const
{
    String k = "Macheta_" + IntToStr(int64_t(FMacheta));
    if (IndexMacheta != 0)
        k += "." + IntToStr(int64_t(IndexMacheta));
    return k;
}

void TCarnetDoc::ScrieImplicit(int64_t Carnet)
{
    WriteDefaultValue(SectiuneImplicita(), CheieImplicita(), IntToStr(Carnet), "Defaults.Ini");
}

// The sign of the server's answer carries two facts. Above 0 the book can be used; below 0 it
// cannot be taken as the default and aFaraSalvare becomes true; 0 gives false for both.
bool TCarnetDoc::ExistaCarnetul(int32_t CodMacheta, int64_t CodCarnet, bool &aFaraSalvare)
{
    const int64_t r = qlvtools::AsInt0(
        qlvtools::CallFunc("PKG_CARNETEDOC.CARNETACTIV", {int64_t(CodMacheta), CodCarnet}, NVLConnection(nullptr)));
    aFaraSalvare = r < 0;
    return r > 0;
}

bool TCarnetDoc::GetCarnetDisponibil()
{
    // The field is cleared directly so that SetCarnetCurent sees a change and reads the limit
    // again even when the server proposes the book that was already current.
    FCarnetCurent = 0;
    const int64_t r = qlvtools::AsInt0(qlvtools::CallFunc("PKG_CARNETEDOC.GETCARNETFORMACHETA",
                                                          {int64_t(FMacheta), g_Subunitate()}, NVLConnection(nullptr)));
    SetCarnetCurent(r);
    return r > 0;
}

// The order of preference is the stored default if the server still accepts it, then the book
// already current, then the one the server proposes. When all three fail, the book field is left
// untouched and the user is warned, except under Qlv_Testare.
void TCarnetDoc::SetCarnetDoc()
{
    bool ok = false;
    const int64_t implicit =
        ReadValueWithDefault(SectiuneImplicita(), CheieImplicita(), "0", "Defaults.Ini").trimmed().toLongLong(&ok);
    // Text that is not a number clears ok and counts as no default. ExistaCarnetul is asked only
    // about a real code, and it also updates FaraSalvare for this template.
    if (ok && implicit != 0 && ExistaCarnetul(FMacheta, implicit, FaraSalvare))
        SetCarnetCurent(implicit);
    if (FCarnetCurent != 0)
    {
        FTable->Fields(fld_CarnetDoc)->SetAsLargeInt(FCarnetCurent);
        return;
    }
    if (GetCarnetDisponibil())
    {
        FTable->Fields(fld_CarnetDoc)->SetAsLargeInt(FCarnetCurent);
        return;
    }
    if (!Qlv_Testare)
        Avertizare(MesajFaraCarnet(FMacheta));
}

// The edit state is entered only when needed, because calling Edit on a row being inserted or
// edited is pointless and a write outside those states is refused.
void TCarnetDoc::Editeaza()
{
    if (FTable->State() != dsEdit && FTable->State() != dsInsert)
        FTable->Edit();
}

// Getting a number and holding it are two server calls, so another user can take it in between. If
// 105 is offered but its lock is refused, the loop asks again; if 106 is then offered and locked,
// 106 stays in the document.
void TCarnetDoc::SetNrDoc()
{
    if (FCarnetCurent == 0)
        return;
    // Offered numbers are above 0, so -1 cannot match the first one.
    double last = -1;
    for (;;)
    {
        double nr = 0;
        if (GetNextNrDoc(nr, FCarnetCurent))
        {
            Editeaza();
            FTable->Fields(fld_NrDoc)->SetAsLargeInt(int64_t(nr));
            if (AreCamp(fld_SerieDoc))
                FTable->Fields(fld_SerieDoc)->SetAsString(FSerieCarnetCurent);
            if (AreCamp(fld_SimbolDoc))
                FTable->Fields(fld_SimbolDoc)->SetAsString(FSimbolCarnetCurent);
            FOldNrDoc = nr;
            FOldSerieCarnet = FSerieCarnetCurent;
            FOldSimbolCarnet = FSimbolCarnetCurent;
            if (CanLockNumarDoc(nr, FCarnetCurent))
                return;
            // A failing lock call, or the same number offered again, would ask for ever.
            if (!UltimaEroare.isEmpty() || nr == last)
            {
                Info(UltimaEroare.isEmpty() ? String(mlCarnetulSelectatNuMaiAreNumere) : UltimaEroare);
                return;
            }
            last = nr;
            continue;
        }
        Editeaza();
        FTable->Fields(fld_CarnetDoc)->SetAsLargeInt(0);
        if (AreCamp(fld_SerieDoc))
            FTable->Fields(fld_SerieDoc)->SetAsString(FOldSerieCarnet);
        if (AreCamp(fld_SimbolDoc))
            FTable->Fields(fld_SimbolDoc)->SetAsString(String());
        // With the book reset to 0, a further SetNrDoc returns at its first test until a book is
        // chosen again.
        SetCarnetCurent(0);
        FSerieCarnetCurent = String();
        FSimbolCarnetCurent = String();
        if (!Qlv_Testare)
            Avertizare("Carnetul curent nu mai are numere disponibile!");
        return;
    }
}

// This only proposes a number; it is held once CanLockNumarDoc or LockNumarDoc has been called. On
// false, the current series and symbol keep their earlier values.
bool TCarnetDoc::GetNextNrDoc(double &NumarDoc, int64_t aCarnet)
{
    String serie, simbol;
    const Variant r = qlvtools::CallFunc(
        Prefix() + "PKG_CARNETEDOC.GETNEXTNRDOC", {Carnet(aCarnet), String(), String()}, aConnection(),
        [&](TQlvDBStoredProc &sp)
        {
            serie = sp.Params()[2].AsString();
            simbol = sp.Params()[3].AsString();
        });
    bool ok = false;
    // Null and unreadable text both end as 0, which the next test treats as a book with nothing
    // left.
    NumarDoc = r.IsNull() ? 0 : r.AsString().trimmed().toDouble(&ok);
    if (!ok)
        NumarDoc = 0;
    if (NumarDoc <= 0)
        return false;
    FSerieCarnetCurent = serie;
    FSimbolCarnetCurent = simbol;
    if (FLimita > 0)
        CheckAtentionareLimita();
    return true;
}

int64_t TCarnetDoc::Blocate()
{
    auto q = qlvtools::OpenSql("SELECT COUNT(*) FROM " + aOwner() + ".DOCLOCK WHERE CODCARNET = " +
                                   IntToStr(FCarnetCurent) + " AND USERID <> " + IntToStr(g_UserID(aConnection())),
                               aConnection());
    return q->Fields(0)->AsLargeInt();
}

// Ranges 10-19 and 30-34 sum to 10 + 5 = 15. With 3 numbers held by others, ramase is 15 - 3 - 1 =
// 11, so a limit of 11 warns and a limit of 10 does not.
void TCarnetDoc::CheckAtentionareLimita()
{
    auto q = qlvtools::OpenSql("SELECT COALESCE(SUM(ENDNR - STARTNR + 1), 0) FROM " + aOwner() +
                                   ".DOCFREE WHERE CODCARNET = " + IntToStr(FCarnetCurent),
                               aConnection());
    const int64_t ramase = q->Fields(0)->AsLargeInt() - Blocate() - 1;
    if (FLimita >= ramase)
        Avertizare("Atentie, carnetul \"" + FDenumireCarnet + "\" mai are " + IntToStr(ramase) + " numere libere !");
}

// The number must be remembered at each row move. Otherwise TryChangeNrDoc would compare the new
// row's number with that of the previous row and see a renumbering.
void TCarnetDoc::RecordChange()
{
    SetCarnetCurent(FTable->Fields(fld_CarnetDoc)->AsLargeInt());
    FOldNrDoc = Intreg(FTable->Fields(fld_NrDoc)->AsFloat());
}

// ---- the chooser ----

void TCarnetDoc::BeforeViewOpen(TDataSet *)
{
    qlvtools::CallProc("PKG_CARNETEDOC.SETMACHETACURENTA", {int64_t(FMacheta)}, NVLConnection(nullptr));
}

void TCarnetDoc::BeforeViewShow(TObject *, TDataSet *)
{
    if (CarneteDB)
        CarneteDB->MachetaImplicita = FMacheta;
    qlvtools::CallProc("PKG_CARNETEDOC.SETMACHETACURENTA", {int64_t(FMacheta)}, NVLConnection(nullptr));
    if (!FViewCarnet)
        return;
    int64_t cod = 0;
    if (FViewCarnet->Active() && !FViewCarnet->IsEmpty())
        cod = FViewCarnet->Fields(0)->AsLargeInt();
    // Closing and reopening makes the list run again under the template just set. The selected
    // code is saved beforehand and located afterwards, so the user keeps the same row.
    FViewCarnet->Close();
    FViewCarnet->Open();
    if (cod != 0)
        FViewCarnet->Locate(FViewCarnet->Fields(0)->FieldName(), Variant(static_cast<long long>(cod)), {});
}

// Refusals come first, then the exchange of numbers. Choosing a different book takes a number from
// it before the old one is given up, and CanChoose tells the chooser whether the row may be
// accepted.
void TCarnetDoc::OnCarnetChoose(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    if (!DataSet || DataSet->IsEmpty())
        return;
    auto camp = [&](const char *n) { return DataSet->FindField(n); };
    if (TField *f = camp("INACTIV"); f && f->AsInteger() == 1)
    {
        CanChoose = false;
        Info("Acest carnet este setat ca \"Inactiv\"");
        return;
    }
    // A code of 0 means the book is not tied to a workstation. A book tied to post 4 is refused on
    // post 7 and accepted on post 4.
    if (TField *f = camp("CODPOSTRETAIL"); f && f->AsLargeInt() != 0 && f->AsLargeInt() != g_PostQlvRetail)
    {
        CanChoose = false;
        Info("Carnet dedicat postului retail ##" +
             GetDenumire(f->AsLargeInt(), "COD", "DENUMIRE", "POSTRETAIL"));
        return;
    }
    if (TField *f = camp("SUBUNITATEA");
        f && f->AsLargeInt() != 0 && !CanChooseFromAltaSubunitate && f->AsLargeInt() != g_SubunitateDoc)
    {
        CanChoose = false;
        Info("Acest carnet apartine altei subunitati. Nu ai dreptul sa-l selectezi ");
        return;
    }
    const int64_t ales = DataSet->FieldByName("CODCARNET")->AsLargeInt();
    TField *fs = camp("FARASALVARE");
    FaraSalvare = fs && fs->AsInteger() == 1;
    if (ales != FCarnetCurent)
    {
        const int64_t vechi = FCarnetCurent;
        // The old number is read now because the loop below overwrites the field, and it is needed
        // later to release its lock.
        const double nrVechi = Intreg(FTable->Fields(fld_NrDoc)->AsFloat());
        SetCarnetCurent(ales);
        // Code 0 means no book: number, series and symbol are emptied and no server number is
        // requested.
        if (ales == 0)
        {
            CanChoose = true;
            Editeaza();
            FTable->Fields(fld_NrDoc)->Clear();
            if (AreCamp(fld_SerieDoc))
                FTable->Fields(fld_SerieDoc)->Clear();
            if (AreCamp(fld_SimbolDoc))
                FTable->Fields(fld_SimbolDoc)->Clear();
            return;
        }
        // Refused until proven otherwise: in this branch only a finished exchange sets it back to
        // true.
        CanChoose = false;
        double last = -1;
        for (;;)
        {
            double nr = 0;
            if (!GetNextNrDoc(nr, FCarnetCurent))
            {
                Info(mlCarnetulSelectatNuMaiAreNumere);
                SetCarnetCurent(vechi);
                return;
            }
            // The writes below come from the program, not the keyboard. Without the flag,
            // TryChangeNrDoc could take them for a typed number and ask the user about it.
            fSkipTryChange = true;
            try
            {
                if (!SkipLockNrOnChooseCarnet)
                {
                    Editeaza();
                    FTable->Fields(fld_NrDoc)->SetAsLargeInt(int64_t(nr));
                    if (AreCamp(fld_SerieDoc))
                        FTable->Fields(fld_SerieDoc)->SetAsString(FSerieCarnetCurent);
                    if (AreCamp(fld_SimbolDoc))
                        FTable->Fields(fld_SimbolDoc)->SetAsString(FSimbolCarnetCurent);
                    FOldNrDoc = nr;
                    FOldSerieCarnet = FSerieCarnetCurent;
                    FOldSimbolCarnet = FSimbolCarnetCurent;
                }
                if (!FaraSalvare)
                    ScrieImplicit(FCarnetCurent);
            }
            catch (...)
            {
                fSkipTryChange = false;
                SetCarnetCurent(vechi);
                throw;
            }
            fSkipTryChange = false;
            // The old lock is released only after the new number is secured, so a failed exchange
            // does not cost the document the number it had locked.
            if (SkipLockNrOnChooseCarnet || CanLockNumarDoc(nr, FCarnetCurent))
            {
                if (vechi != 0 && nrVechi != 0)
                    UnLockNumarDoc(nrVechi, vechi);
                CanChoose = true;
                return;
            }
            if (!UltimaEroare.isEmpty() || nr == last)
            {
                Info(UltimaEroare.isEmpty() ? String(mlCarnetulSelectatNuMaiAreNumere) : UltimaEroare);
                SetCarnetCurent(vechi);
                return;
            }
            last = nr;
        }
    }
    // Only a choice of the book already current gets here, since each path for a different book
    // returns above. The number stays; series and symbol are brought in line with the chosen row.
    const String serie = DataSet->FindField("SERIE") ? DataSet->FieldByName("SERIE")->AsString() : String();
    const String simbol = DataSet->FindField("SIMBOL") ? DataSet->FieldByName("SIMBOL")->AsString() : String();
    if (serie != FSerieCarnetCurent)
        FSerieCarnetCurent = serie;
    if (simbol != FSimbolCarnetCurent)
        FSimbolCarnetCurent = simbol;
    // Comparing first avoids putting the table in edit state when nothing would change.
    if (AreCamp(fld_SerieDoc) && FTable->Fields(fld_SerieDoc)->AsString() != serie)
    {
        Editeaza();
        FTable->Fields(fld_SerieDoc)->SetAsString(serie);
    }
    if (AreCamp(fld_SimbolDoc) && FTable->Fields(fld_SimbolDoc)->AsString() != simbol)
    {
        Editeaza();
        FTable->Fields(fld_SimbolDoc)->SetAsString(simbol);
    }
}

// ---- number locks ----

bool TCarnetDoc::Blocheaza(const String &Name, int64_t aCarnet, double NumarDoc, bool Answer, int64_t *Result)
{
    UltimaEroare = String();
    // a book outliving its connection (program end) has nothing left to release
    if (!aConnection())
        return false;
    try
    {
        TQlvSQLConnection &c = LockConnection();
        TTransactionGuard tx(c);
        const String proc = Prefix() + "PKG_CARNETEDOC." + Name;
        if (Answer)
        {
            const Variant r = qlvtools::CallFunc(proc, {aCarnet, TextNr(NumarDoc)}, &c);
            if (Result)
                *Result = qlvtools::AsInt0(r);
        }
        else if (aCarnet == 0 && NumarDoc < 0)
            qlvtools::CallProc(proc, {int64_t(FMacheta)}, &c);
        else
            qlvtools::CallProc(proc, {aCarnet, TextNr(NumarDoc)}, &c);
        // Reached only when the server call did not throw, so a true result means the lock change
        // is committed.
        tx.Commit();
        return true;
    }
    catch (Exception &E)
    {
        UltimaEroare = E.Message();
        qlvdata::TraceIgnoredError("PKG_CARNETEDOC." + Name);
        return false;
    }
}

void TCarnetDoc::LockNumarDoc(double NumarDoc, int64_t aCarnet)
{
    Blocheaza("LOCKNUMARDOC", Carnet(aCarnet), NumarDoc, false, nullptr);
}

// False covers both a refusal and a failed call. UltimaEroare separates them: it is empty after a
// refusal.
bool TCarnetDoc::CanLockNumarDoc(double NumarDoc, int64_t aCarnet)
{
    int64_t r = 0;
    return Blocheaza("CANLOCKNUMARDOC", Carnet(aCarnet), NumarDoc, true, &r) && r == 1;
}

void TCarnetDoc::UnLockNumarDoc(double NumarDoc, int64_t aCarnet)
{
    Blocheaza("UNLOCKNUMARDOC", Carnet(aCarnet), NumarDoc, false, nullptr);
}

// The pair 0 and -1 is the signal by which Blocheaza sends the template code instead of a book and
// a number. Carnet() is bypassed because it would turn -1 into the current book.
void TCarnetDoc::UnLockDocumenteMacheta()
{
    Blocheaza("UNLOCKDOCUMENTEMACHETA", 0, -1, false, nullptr);
}

void TCarnetDoc::SolveNumarDoc(double NumarDoc, int64_t aCarnet)
{
    Blocheaza("SOLVENUMARDOC", Carnet(aCarnet), NumarDoc, false, nullptr);
}

// A plain query on the normal connection. Unlike the lock calls, it lets exceptions through and
// leaves UltimaEroare alone.
bool TCarnetDoc::NumarDisponibil(double NumarDoc, int64_t aCarnet)
{
    return qlvtools::AsInt0(qlvtools::CallFunc(Prefix() + "PKG_CARNETEDOC.NUMARDISPONIBIL",
                                               {Carnet(aCarnet), TextNr(NumarDoc)}, aConnection())) != 0;
}

// ---- typed numbers, cancelled documents, freed numbers ----

void TCarnetDoc::TryChangeNrDoc()
{
    if (fSkipTryChange)
        return;
    if (FTable->Fields(fld_CarnetDoc)->AsLargeInt() == 0)
        return;
    const double nou = Intreg(FTable->Fields(fld_NrDoc)->AsFloat());
    if (nou == 0)
        return;
    // From here on, each way out, exceptions included, remembers whatever number the field ends up
    // with. If 100 was changed to 105 and then put back, 100 is remembered.
    struct Final
    {
        TCarnetDoc *b;
        ~Final() { b->FOldNrDoc = Intreg(b->FTable->Fields(b->fld_NrDoc)->AsFloat()); }
    } final{this};
    if (FOldNrDoc == 0 || FOldNrDoc == nou)
        return;
    if (!Qlv_Testare && !Intreaba("Modifici numar document ?"))
    {
        // If this write leads to another TryChangeNrDoc, the field equals FOldNrDoc and that call
        // ends without a second question.
        FTable->Fields(fld_NrDoc)->SetAsLargeInt(int64_t(FOldNrDoc));
        return;
    }
    if (NumarDisponibil(nou, FCarnetCurent))
    {
        UnLockNumarDoc(FOldNrDoc, FCarnetCurent);
        LockNumarDoc(nou, FCarnetCurent);
        return;
    }
    // PropuneNumarDisponibil writes the number field itself, and that must not start the check
    // again. The flag is cleared on the exception path too, or typed numbers would no longer be
    // checked.
    fSkipTryChange = true;
    try
    {
        PropuneNumarDisponibil(nou);
    }
    catch (...)
    {
        fSkipTryChange = false;
        throw;
    }
    fSkipTryChange = false;
}

void TCarnetDoc::PropuneNumarDisponibil(double)
{
    auto inapoi = [this]
    {
        FTable->Fields(fld_NrDoc)->SetAsLargeInt(int64_t(FOldNrDoc));
        if (AreCamp(fld_SerieDoc))
            FTable->Fields(fld_SerieDoc)->SetAsString(FOldSerieCarnet);
    };
    if (!Intreaba(mlNumarulSelectatNuEsteLiber))
    {
        inapoi();
        return;
    }
    double nr = 0;
    if (!GetNextNrDoc(nr, FCarnetCurent))
    {
        Info(mlCarnetulSelectatNuMaiAreNumere);
        inapoi();
        return;
    }
    // The old number is released only once a replacement is known. Both earlier exits put it back
    // in the field with its lock intact.
    UnLockNumarDoc(FOldNrDoc, FCarnetCurent);
    FTable->Fields(fld_NrDoc)->SetAsLargeInt(int64_t(nr));
    if (AreCamp(fld_SerieDoc))
        FTable->Fields(fld_SerieDoc)->SetAsString(FSerieCarnetCurent);
    LockNumarDoc(nr, FCarnetCurent);
}

void TCarnetDoc::OnCancelDocument()
{
    if (TabelaDetaliu || dynamic_cast<TQlvDBDetailTable *>(FTable))
    {
        // A pending row is posted before the walk, because First moves the cursor off it.
        if (FTable->State() == dsEdit || FTable->State() == dsInsert)
            FTable->Post();
        for (FTable->First(); !FTable->Eof(); FTable->Next())
        {
            // Each line may come from a different book, so its own book is made current first.
            // Lines with book 5 number 10 and book 7 number 3 release exactly those two pairs.
            RecordChange();
            UnLockNumarDoc(Intreg(FTable->Fields(fld_NrDoc)->AsFloat()), FCarnetCurent);
        }
        return;
    }
    UnLockNumarDoc(Intreg(FTable->Fields(fld_NrDoc)->AsFloat()), FCarnetCurent);
}

void TCarnetDoc::AddDeletedNrDoc(int64_t aCarnetDoc, double aNumarDoc)
{
    FDeletedNrDocs.push_back({aCarnetDoc, aNumarDoc});
}

// Returns false when nothing was freed, so the caller can ask for a fresh number instead. The
// order is textual: of 9 and 10, "10" comes first.
bool TCarnetDoc::GetFromDeletedList()
{
    if (FDeletedNrDocs.empty())
        return false;
    // text order of the numbers, as the list has always given them back
    std::stable_sort(FDeletedNrDocs.begin(), FDeletedNrDocs.end(), [](const TDeletedNr &a, const TDeletedNr &b)
                     { return TextNr(a.NumarDoc).compare(TextNr(b.NumarDoc), Qt::CaseInsensitive) < 0; });
    const TDeletedNr item = FDeletedNrDocs.front();
    // With 0 remembered, TryChangeNrDoc accepts the reused number as a first one rather than a
    // renumbering.
    FOldNrDoc = 0;
    Editeaza();
    FTable->Fields(fld_CarnetDoc)->SetAsLargeInt(item.Carnet);
    FCarnetCurent = item.Carnet;
    FTable->Fields(fld_NrDoc)->SetAsLargeInt(int64_t(item.NumarDoc));
    if (AreCamp(fld_SerieDoc) || AreCamp(fld_SimbolDoc))
    {
        auto q = qlvtools::OpenSql("SELECT SERIE, SIMBOL FROM <OWNER>.DOCCARNETE WHERE CODCARNET = " +
                                       IntToStr(item.Carnet),
                                   NVLConnection(nullptr));
        // Series and symbol are filled only where the row has none, so values already entered
        // survive.
        if (!q->IsEmpty())
        {
            if (AreCamp(fld_SerieDoc) && FTable->Fields(fld_SerieDoc)->AsString().isEmpty())
                FTable->Fields(fld_SerieDoc)->SetAsString(q->Fields(0)->AsString());
            if (AreCamp(fld_SimbolDoc) && FTable->Fields(fld_SimbolDoc)->AsString().isEmpty())
                FTable->Fields(fld_SimbolDoc)->SetAsString(q->Fields(1)->AsString());
        }
    }
    // Removed last: if a field write or the query throws, the freed number is still in the list.
    FDeletedNrDocs.erase(FDeletedNrDocs.begin());
    return true;
}

void TCarnetDoc::EmptyDeletedRecords() { FDeletedNrDocs.clear(); }

// ---- customizers ----

TQlvCustomizer *TCarnetDoc::GetCustomizer(int Index) const
{
    return Index < 0 || Index >= int(FCustomizers.size()) ? nullptr : FCustomizers[size_t(Index)];
}

// Null and repeated entries are ignored. A customizer kept here is deleted by RemoveAll(true),
// which the destructor calls, so it must be on the heap and have no other owner.
void TCarnetDoc::AddCustomizer(TQlvCustomizer *Customizer)
{
    if (!Customizer || std::find(FCustomizers.begin(), FCustomizers.end(), Customizer) != FCustomizers.end())
        return;
    FCustomizers.push_back(Customizer);
}

// The last entry takes the freed place, so order is not preserved: removing A from A, B, C leaves
// C, B. The customizer itself is not deleted.
void TCarnetDoc::RemoveCustomizer(TQlvCustomizer *Customizer)
{
    auto it = std::find(FCustomizers.begin(), FCustomizers.end(), Customizer);
    if (it == FCustomizers.end())
        return;
    std::iter_swap(it, FCustomizers.end() - 1);
    FCustomizers.pop_back();
}

void TCarnetDoc::RemoveAll(bool FreeOnRemove)
{
    if (FreeOnRemove)
        for (TQlvCustomizer *c : FCustomizers)
            delete c;
    FCustomizers.clear();
}

void TCarnetDoc::Customize()
{
    for (TQlvCustomizer *c : FCustomizers)
        c->Customize(this);
}
