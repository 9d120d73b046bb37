// The receipts of the cash-register keyboard emulation: tables, defaults and the browse view.
#include "retail/emulation/EmulareCMDB.h"

#include "retail/emulation/BonuriTabele.h"
#include "retail/emulation/EmulareCMFrm.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/touchpos/VPosDB.h"
#include "retail/touchpos/VPosXFrm.h"

#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/TextModules.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/FrmPassPers.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <map>
#include <memory>

// Keeps the module of receipts entered by emulating the cash register's keyboard: the tables
// around one header, the browse queries, the defaults of new receipts and lines, and the printing.
// The module's Tag is the register model, and it decides which payment rows a receipt has and
// which record receives their amounts. A new header may take a register, which resets the payment
// rows; at printing those rows are copied into the model's record and handed to Casa. Receipt
// numbers are locked when given out and released on opening, on cancel and before another is
// taken. EmulareDB points to the current module.
TEmulareDB *EmulareDB = nullptr;

using bonuri::ConstantaReal;
using bonuri::ConstantaText;
using bonuri::IndexPe;

// The header table is made first because the views and detail tables built after it take it as
// their master. The event handlers are attached next, and the limits are read last by
// QlvDBModuleCreate.
TEmulareDB::TEmulareDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("EmulareDB");
    Emulare = bonuri::Antet(this);
    ViewMare = Vedere("ViewMare", "Lista bonuri emise la case prin emulare tastatura");
    Emulare1 = Detaliu("Emulare1", "TMP_EMULARE1", "CODEMULARE1", true);
    Emulare2 = Detaliu("Emulare2", "TMP_EMULARE2", "CODEMULARE2", false);
    EmulStingeri = Detaliu("EmulStingeri", "TMP_EMULSTINGERI", "CODEMULSTINGERE", true);
    // Second table over TMP_EMULSTINGERI, beside EmulStingeri. It has the same key but is built
    // without automatic numbering.
    EmulStingeri_Initial = Detaliu("EmulStingeri_Initial", "TMP_EMULSTINGERI", "CODEMULSTINGERE", false);
    V_LISTA_EMULARE = bonuri::ListaBonuri(this, Emulare, {eoView, eoEdit, eoDelete});
    V_LISTA_EMULARE->InfoDecodeTable = "V_LISTA_EMULARE";
    EMULPUNCTEUSED = Detaliu("EMULPUNCTEUSED", "TMP_EMULPUNCTEUSED", "COD", false);
    ViewMare_Multi = Vedere("ViewMare_Multi", "Lista bonuri emise la case prin emulare tastatura");
    ViewMare_Multi->GetViewClosed = true;

    Emulare->OnNewRecord = [this](TDataSet *d) { EmulareNewRecord(d); };
    // LastIndexLocal numbers the lines of the receipt in work. A new receipt starts again from 0,
    // while an edited one goes on from the highest index stored for it, so added lines don't
    // repeat a number already used.
    Emulare->AfterNetAppend = [this](TObject *) { LastIndexLocal = 0; };
    Emulare->AfterNetEdit = [this](TObject *) { LastIndexLocal = GetLastIndexLocal(); };
    Emulare->BeforeNetEdit = [this](TObject *) { EmulareBeforeNetEdit(); };
    Emulare->BeforeNetDelete = [this](TObject *)
    {
        // Abort raises a silent exception, so a refused supervisor check stops the delete before
        // it starts, without an error message of its own.
        if (!DreptDeModificare("Stergere"))
            Abort();
    };
    // A cancelled receipt gives back the number locked for it in EmulareNewRecord; otherwise the
    // lock would outlive the receipt.
    Emulare->BeforeNetCancel = [](TObject *) { UnlockNrBon(); };
    Emulare->AfterOpen = [](TDataSet *d)
    {
        if (TField *f = d->FindField("DataBon"))
            f->SetEditMask("99.99.9999");
        bonuri::Format(d, {"Valoare"});
        UnlockNrBon();
    };
    // The index name is cleared before each open and the index on IndexLocal is set again once the
    // table is open, so the lines come back in the order in which they were numbered.
    Emulare1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Emulare1->AfterOpen = [](TDataSet *d)
    {
        IndexPe(d, "IndexLocal");
        bonuri::Format(d, {"PretArt", "Pret", "Discount", "TVA", "Valoare"});
    };
    Emulare1->OnNewRecord = [this](TDataSet *d) { Emulare1NewRecord(d); };
    Emulare1->BeforeInsert = [this](TDataSet *d) { Emulare1BeforeInsert(d); };
    Emulare1->BeforeDelete = [this](TDataSet *d) { Emulare1BeforeDelete(d); };
    Emulare2->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Emulare2->AfterOpen = [](TDataSet *d)
    {
        bonuri::Format(d, {"Valoare"});
        IndexPe(d, "TipPlata");
    };
    EmulStingeri->AfterOpen = [](TDataSet *d) { bonuri::Format(d, {"Valoare"}); };
    Emulare->OnValidatePost = [this](TObject *s, bool &CanPost) { EmulareValidatePost(s, CanPost); };
    Emulare->BeforeNetPost = [this](TObject *) { EmulareBeforeNetPost(); };
    Emulare->AfterNetPost = [this](TObject *) { EmulareAfterNetPost(); };
    QlvDBModuleCreate();
}

// The global is cleared only while it still points here, since SetCurrentModuleVar may have moved
// it to another instance that must stay current.
TEmulareDB::~TEmulareDB()
{
    if (EmulareDB == this)
        EmulareDB = nullptr;
}

TQlvDBModule *TEmulareDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    // The global is assigned after the constructor returns, so code run during construction still
    // sees the previous module in EmulareDB.
    EmulareDB = new TEmulareDB(AOwner, UseSQLConnection);
    return EmulareDB;
}

// Both browse views are built here and share one SQL handler, so a column listed here must also be
// produced under the same name by ViewMareCustomizeSqlText.
TQlvDBDataViewInfo *TEmulareDB::Vedere(const char *Name, const String &Caption)
{
    auto *v = bonuri::Vedere(this, Emulare, Name, Caption, "CasaM",
                             bonuri::ColoaneBonuri(
                                 {{"OPERATOR", "Operator"}, {"AGENT", "Agent"}, {"IDBON", "ID Bon"}, {"OBS", "Observatii"}}));
    v->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    return v;
}

TQlvDBDetailTable *TEmulareDB::Detaliu(const char *Name, const char *Tabela, const char *Cheie, bool AutoNumerotare)
{
    return bonuri::Detaliu(this, Emulare, Name, Tabela, Cheie, AutoNumerotare);
}

// Copies the limits from the constants when the module is built. A constant changed later doesn't
// reach an existing module through these fields.
void TEmulareDB::QlvDBModuleCreate()
{
    LiniiEmulare = int32_t(bonuri::Constanta("LiniiEmulare"));
    ValMaximaBon = ConstantaReal("ValMaxBonEmul");
    ValMaxIncasariClienti = ConstantaReal("ValMaxIncasariClient");
    ValMaxIncasariPF = ConstantaReal("ValMaxIncasariPF");
}

void TEmulareDB::SetCurrentModuleVar(TQlvDBModule *aModuleVar)
{
    // The cast is unchecked: the caller must pass a TEmulareDB or null, otherwise later uses of
    // the global read the wrong type.
    if (EmulareDB != aModuleVar)
        EmulareDB = static_cast<TEmulareDB *>(aModuleVar);
}

bool TEmulareDB::DeschideEditFormNonModal(TMultiFormsObj *aMultiFormObj, int64_t &CodDoc, int64_t TipDoc)
{
    return Multi_DeschideEditFormNonModal(aMultiFormObj, CodDoc, TipDoc, EmulareDB ? EmulareDB->Tag() : 0, false);
}

// Builds the browse query from the session's restrictions. The select is wrapped as a_PG so that
// the key condition and the user's filter, added outside, can name computed columns such as CLIENT
// or INFOFACT, which a WHERE at the same level could not.
void TEmulareDB::ViewMareCustomizeSqlText(TObject *Sender)
{
    auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!v)
        return;
    if (!v->Table())
        v->SetTable(Emulare);
    const int64_t sub = g_Subunitate();
    // A session subunit below 2 isn't matched directly: the registers of all subunits in
    // TMP_SUBUNITDEDICATE are listed. With 3, the condition becomes C.SUBUNITATEA= 3 and the table
    // isn't used.
    String subunit = sub < 2 ? String(" AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                             : " AND C.SUBUNITATEA= " + IntToStr(sub);
    String useri;
    // A list of users or a user group takes precedence over the current-user restriction, which is
    // looked at only when both texts are empty.
    if (!(ConstantaText("DocUsers") + ConstantaText("DocGrupUserCurent")).isEmpty())
        useri = " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = E.USERID )";
    else if (bonuri::Constanta("DocUserCurent") == 1)
        useri = "\n AND E.USERID = " + IntToStr(QLVDB_UserCode);
    String casa;
    if (const int64_t c = bonuri::Constanta("DoarCasaMarcat"); c > 0)
        casa = " AND C.CODCASEMARCAT = " + IntToStr(c);
    v->AreColoaneSuplimentare = true;
    const String cast = SQL_Cast_AsVarchar();
    // SuplimCols and SuplimJoins are pasted in as they are: nonempty extra columns must start with
    // a comma, and extra joins must end so that the register table can follow them. NCASEMARCAT is
    // joined through the WHERE, so a receipt without a matching register isn't listed, while a
    // missing client, operator, agent or invoice leaves the row in place.
    const String sql =
        "SELECT * FROM\n(SELECT\n   E.CODEMULARE, E.DATABON, E.NRBON, ROUND(VALOARE, 2) AS VALOARE, \n"
        "   ROUND(E.VALOAREDISCOUNT, 2) AS VALOAREDISCOUNT, E.IDBON, E.OBS, \n"
        "   (CASE WHEN COALESCE(E.PRELUAT,0) = 0 THEN '' ELSE 'X' END)" +
        cast + " AS DISPLAYPRELUAT,\n   (CASE WHEN COALESCE(E.LISTAT,0) = 0 THEN '' ELSE 'X' END)" + cast +
        " AS DISPLAYLISTAT,\n   C.DENUMIRE AS DENCASA,\n   (CASE WHEN COALESCE(I.CODIES, 0) = 0 THEN ' ' ELSE "
        "I.NRDOC || '/' || TO_CHAR(I.DATADOC, 'DD.MM.YYYY') END)" +
        cast + " INFOFACT, \n   (P.NUME || ' ' || P.PRENUME)" + cast +
        " AS OPERATOR, \n   (PS.NUME || ' ' || PS.PRENUME)" + cast + " AS AGENT, \n   PA.DEN_PART AS CLIENT " +
        v->SuplimCols +
        "\n FROM\n  <OWNER>.EMULARE E\n  LEFT JOIN <OWNER>.NPART PA ON PA.CODPART = E.CODPART\n  LEFT OUTER JOIN "
        "<OWNER>.NPERS P ON P.CODPERS = E.CODPERS\n  LEFT OUTER JOIN <OWNER>.NPERS PS ON PS.CODPERS = E.CODAGENT\n  "
        "LEFT OUTER JOIN <OWNER>.IESIRI I ON I.CODIES = E.CODIES,\n" +
        v->SuplimJoins + "  <OWNER>.NCASEMARCAT C\nWHERE\n  C.CODCASEMARCAT = E.CODCASAMARCAT\n" + casa + subunit +
        useri + "\n) a_PG ";
    v->SQLFilteredByPK()->SetText(sql + " WHERE CODEMULARE =<pk_code>");
    v->SQL()->SetText(sql + "\n<WHERE_filter>");
}

int32_t TEmulareDB::GetLastIndexLocal()
{
    return UltimulIndexLocal(Emulare->FieldByName("CodEmulare")->AsLargeInt());
}

// MAX over no rows still gives one row, holding null, which becomes 0; the first line of such a
// receipt is then numbered 1. The query reads the database, so lines not yet saved there aren't
// counted.
int32_t UltimulIndexLocal(int64_t CodEmulare)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(" SELECT MAX(INDEXLOCAL) FROM <OWNER>.EMULARE1 WHERE CODEMULARE = " + IntToStr(CodEmulare));
    q.Open();
    return q.Fields(0)->IsNull() ? 0 : int32_t(q.Fields(0)->AsLargeInt());
}

// Gives the model of a register, or 0 when the code isn't found. In that case Subunitate, Port and
// Rata keep what the caller had in them, so they must be initialised before the call.
int32_t TEmulareDB::GetTipCasaDeMarcat(int64_t CodCasa, int64_t &Subunitate, int32_t *Port, int32_t *Rata)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM <OWNER>.NCASEMARCAT WHERE CODCASEMARCAT =" + IntToStr(CodCasa));
    q.Open();
    if (q.IsEmpty())
        return 0;
    Subunitate = q.FieldByName("Subunitatea")->AsLargeInt();
    // Port and Rata are optional twice over: the caller may pass null, and a table without the
    // column leaves the caller's value unchanged.
    if (Port)
        if (TField *f = q.FindField("Port"))
            *Port = int32_t(f->AsLargeInt());
    if (Rata)
        if (TField *f = q.FindField("Rata"))
            *Rata = int32_t(f->AsLargeInt());
    return int32_t(q.FieldByName("Tip")->AsLargeInt());
}

// Fills the defaults of a new receipt. A register code of -1 in the options leaves the record
// without any of them, including the receipt number and the date.
void TEmulareDB::EmulareNewRecord(TDataSet *d)
{
    const int64_t casa = KOptiuni ? KOptiuni->CodCasaMarcat : 0;
    if (casa == -1)
        return;
    // quietly: a session above the subunits keeps its default subunit rather than being asked while a record is made
    const int64_t subSesiune = GetSubunitateDoc(-1, true);
    int64_t subCasa = 0;
    const int32_t tip = GetTipCasaDeMarcat(casa, subCasa);
    MsgHolderTrace("KOptiuni.CodCasaMarcat=" + IntToStr(casa), " ");
    MsgHolderTrace("TipCasa=" + IntToStr(int64_t(tip)), "(" + IntToStr(int64_t(Tag())) + ")");
    MsgHolderTrace("Subunitate=" + IntToStr(subCasa), "(" + IntToStr(subSesiune) + ")");
    // The configured register is taken only if its model is the one this module works with and it
    // belongs to the session's subunit. Otherwise the field isn't filled here, and the payment
    // rows aren't reset.
    if (casa > 0 && tip == Tag() && subCasa == subSesiune)
    {
        d->Fields(fEMULARE_CodCasaMarcat)->SetAsLargeInt(casa);
        d->Fields(fEMULARE_TipCasaMarcat)->SetAsInteger(tip);
        ResetListaModuriPlata(tip);
    }
    d->Fields(fEMULARE_DataBon)->SetAsDateTime(Date());
    d->Fields(fEMULARE_Preluat)->SetAsInteger(0);
    d->Fields(fEMULARE_Listat)->SetAsInteger(0); // printed only by a print
    d->Fields(fEMULARE_IncasareClient)->SetAsInteger(0);
    // a null flag draws its box grayed, which reads as ticked, while the print and the save take it as not set
    d->Fields(fEMULARE_FactSimplif)->SetAsInteger(0);
    d->Fields(fEMULARE_IDBon)->SetAsLargeInt(GetNextSeqVal("SEQ_EMULARE_BONID"));
    // An operator already on the record is kept. Otherwise the user's saved default is tried, and
    // a missing, non-numeric or zero value falls back to the logged-in user's code.
    if (d->Fields(fEMULARE_CodPers)->AsLargeInt() == 0)
    {
        int64_t op = 0;
        if (!TryStrToInt64(Trim(ReadDefaultValue(g_sUser(), "EMULARE_OPERATOR", "Defaults.Ini")), op))
            op = 0;
        d->Fields(fEMULARE_CodPers)->SetAsLargeInt(op != 0 ? op : QLVDB_UserCode);
    }
    d->Fields(fEMULARE_UserID)->SetAsLargeInt(QLVDB_UserCode);
    if (bonuri::Constanta("UserIsAgentBon") == 1 && d->Fields(fEMULARE_CodAgent)->AsLargeInt() == 0)
        d->Fields(fEMULARE_CodAgent)->SetAsLargeInt(GetAgentFromUserID());
    // Reads the field again instead of using casa, because casa may have failed the checks above.
    // The order matters: the number held before is released first, then the next one for today is
    // asked for, and that one is locked for this receipt.
    if (const int64_t c = d->Fields(fEMULARE_CodCasaMarcat)->AsLargeInt(); c != 0)
    {
        UnlockNrBon();
        const int64_t nr = GetNextNrBon(c, FormatDateTime(FormatSettings().ShortDateFormat, Date()));
        d->Fields(fEMULARE_NrBon)->SetAsLargeInt(nr);
        LockNrBon(c, nr);
    }
}

namespace
{
// Ties the payment types of a model to the fields of its record R. An existing record of the right
// type is reused; otherwise a new one is made and owned by Nou. The order of Campuri is the
// numbering: with Decalaj 0 the first field is type 0, with Decalaj 1 it is type 1. Four fields
// give MaxTip 3 in the first case and 4 in the second.
template <class R, class... M> TModPlataCasa Record(TModPlata *Existent, int32_t Decalaj, M R::*...Campuri)
{
    TModPlataCasa c;
    R *r = dynamic_cast<R *>(Existent);
    if (!r)
    {
        r = new R;
        c.Nou.reset(r);
    }
    c.Record = r;
    c.Sume = {&(r->*Campuri)...};
    c.Decalaj = Decalaj;
    c.MaxTip = int32_t(c.Sume.size()) - (Decalaj == 0 ? 1 : 0);
    return c;
}

bool InEditare(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// The names of a register model's payment types; none outside the known models.
TStringList *NumeModuriPlata(int32_t TipCasa)
{
    if (!ModuriPlataCase || TipCasa < 0 || TipCasa >= ModuriPlataCase->Count())
        return nullptr;
    return dynamic_cast<TStringList *>(ModuriPlataCase->Objects(TipCasa));
}
} // namespace

// Finds the amount field of a payment type, or null when there is none. Type 0 has no field here
// even in models whose record lists CASH first. For emSapel type 2 reads Sume[2], CREDITCARD; for
// emDatecs the shift of 1 makes type 2 read Sume[1], CARD.
double *TModPlataCasa::Suma(int32_t TipPlata) const
{
    if (!Record || TipPlata < 1 || TipPlata > MaxTip)
        return nullptr;
    return Sume[size_t(TipPlata - Decalaj)];
}

// Maps each register model to its payment record. The order of the fields must match the TipPlata
// numbers of the model's payment rows: moving one sends amounts to another payment method with no
// error. A model not listed gives an empty result, which callers recognise by its null Record.
TModPlataCasa ModPlataCasa(int32_t TipCasa, TModPlata *Existent)
{
    switch (TipCasa)
    {
    case emSapel:
        return Record<TModPlataSAPEL>(Existent, 0, &TModPlataSAPEL::CASH, &TModPlataSAPEL::CEC, &TModPlataSAPEL::CREDITCARD,
                                      &TModPlataSAPEL::BONVALORIC);
    case emOptima:
    case emOptima715:
        return Record<TModPlataOptima>(Existent, 0, &TModPlataOptima::CASH, &TModPlataOptima::CEC, &TModPlataOptima::CARD1,
                                       &TModPlataOptima::CARD2, &TModPlataOptima::CARD3);
    case emOptimus:
        return Record<TModPlataOPTIMUS>(Existent, 1, &TModPlataOPTIMUS::CEC, &TModPlataOPTIMUS::CARD, &TModPlataOPTIMUS::CREDIT);
    case emDatecs:
        return Record<TModPlataDatecs>(Existent, 1, &TModPlataDatecs::CEC, &TModPlataDatecs::CARD, &TModPlataDatecs::TICHETE);
    case emEURO:
        return Record<TModPlataEURO>(Existent, 0, &TModPlataEURO::CASH, &TModPlataEURO::CEC, &TModPlataEURO::CREDITCARD);
    case emRomPos2000:
        return Record<TModPlataROMPOS2000>(Existent, 1, &TModPlataROMPOS2000::CREDIT, &TModPlataROMPOS2000::CEC,
                                           &TModPlataROMPOS2000::CARTECREDIT);
    case emActiva:
    {
        TModPlataCasa c =
            Record<TModPlataACTIVA>(Existent, 1, &TModPlataACTIVA::PY1, &TModPlataACTIVA::PY2, &TModPlataACTIVA::PY3);
        // This model also carries the names of its payment types, so Nume points into the same
        // record. The static cast holds because Record has just found or made a TModPlataACTIVA.
        auto *r = static_cast<TModPlataACTIVA *>(c.Record);
        c.Nume = {&r->DenPY1, &r->DenPY2, &r->DenPY3};
        return c;
    }
    case emAclas:
        return Record<TModPlataAclas>(Existent, 1, &TModPlataAclas::BonMasa, &TModPlataAclas::Card);
    case emPartner:
        return Record<TModPlataPartner>(Existent, 1, &TModPlataPartner::CEC, &TModPlataPartner::CREDIT);
    case emXKube:
        return Record<TModPlataXkube>(Existent, 1, &TModPlataXkube::Cec, &TModPlataXkube::CreditCard,
                                      &TModPlataXkube::TicheteMasa, &TModPlataXkube::BonValoric,
                                      &TModPlataXkube::DebitCard, &TModPlataXkube::TicheteCadou);
    case emDatecsPos:
        return Record<TModPlataDatecsPos>(Existent, 1, &TModPlataDatecsPos::CarteCredit, &TModPlataDatecsPos::CarteDebit,
                                          &TModPlataDatecsPos::Cec, &TModPlataDatecsPos::Tichete);
    case emOptima1020:
        return Record<TModPlataOptima1020>(Existent, 1, &TModPlataOptima1020::Mod1, &TModPlataOptima1020::Mod2,
                                           &TModPlataOptima1020::Mod3, &TModPlataOptima1020::Mod4,
                                           &TModPlataOptima1020::Mod5);
    case emPartner600:
        return Record<TModPlataPartner600>(Existent, 1, &TModPlataPartner600::Card, &TModPlataPartner600::Tichet);
    case emSuccesM:
        return Record<TModPlataSuccesM>(Existent, 1, &TModPlataSuccesM::Cec, &TModPlataSuccesM::Card,
                                        &TModPlataSuccesM::Tichet, &TModPlataSuccesM::Voucher,
                                        &TModPlataSuccesM::BonValoric, &TModPlataSuccesM::Credit,
                                        &TModPlataSuccesM::MetodeModerne, &TModPlataSuccesM::CardAN,
                                        &TModPlataSuccesM::AlteMetode1, &TModPlataSuccesM::AlteMetode2);
    case emEltrade:
        return Record<TModPlataEltrade>(Existent, 1, &TModPlataEltrade::Cec, &TModPlataEltrade::Card, &TModPlataEltrade::Tichet);
    case emDatecsDude:
        return Record<TModPlataDatecsDude>(Existent, 1, &TModPlataDatecsDude::Card, &TModPlataDatecsDude::Credit,
                                           &TModPlataDatecsDude::TichetMasa, &TModPlataDatecsDude::TichetValoric,
                                           &TModPlataDatecsDude::Voucher, &TModPlataDatecsDude::PlatiModerne,
                                           &TModPlataDatecsDude::AvansNumerar, &TModPlataDatecsDude::AlteMetode);
    case emCustom:
        return Record<TModPlataCustom>(Existent, 1, &TModPlataCustom::Card, &TModPlataCustom::Credit,
                                       &TModPlataCustom::TichetMasa, &TModPlataCustom::TichetValoric,
                                       &TModPlataCustom::Voucher, &TModPlataCustom::PlataModerna,
                                       &TModPlataCustom::AlteModalitati1, &TModPlataCustom::AlteModalitati2);
    case emPosANZIJE:
        return Record<TModPlataPosAnziJE>(Existent, 1, &TModPlataPosAnziJE::Card, &TModPlataPosAnziJE::Credit,
                                          &TModPlataPosAnziJE::TichetMasa, &TModPlataPosAnziJE::TichetValoric,
                                          &TModPlataPosAnziJE::Voucher, &TModPlataPosAnziJE::MetodeModerne,
                                          &TModPlataPosAnziJE::AlteMetode);
    case emKubeJE:
        return Record<TModPlataKubeJE>(Existent, 1, &TModPlataKubeJE::Card, &TModPlataKubeJE::TichetMasa,
                                       &TModPlataKubeJE::Tichetvaloric, &TModPlataKubeJE::Voucher,
                                       &TModPlataKubeJE::Credit, &TModPlataKubeJE::MetodeNoi,
                                       &TModPlataKubeJE::AlteForme);
    default:
        return {};
    }
}

// Variant for the touch screen: four models that ModPlataCasa knows are refused, the Incotex and
// Tremol models are added, and the others are passed on unchanged.
TModPlataCasa ModPlataCasaTouch(int32_t TipCasa, TModPlata *Existent)
{
    switch (TipCasa)
    {
    case emOptimus:
    case emRomPos2000:
    case emPartner:
    case emPartner600:
        return {};
    case emIncotex:
        return Record<TModPlataIncotex>(Existent, 1, &TModPlataIncotex::Card, &TModPlataIncotex::CEC);
    case emTremolPrint:
    case emServerTremol:
        return Record<TModPlataTremolPrint>(Existent, 1, &TModPlataTremolPrint::Card, &TModPlataTremolPrint::Tichete,
                                            &TModPlataTremolPrint::Bonuri, &TModPlataTremolPrint::Voucher,
                                            &TModPlataTremolPrint::Credit, &TModPlataTremolPrint::Moderne,
                                            &TModPlataTremolPrint::Alteforme, &TModPlataTremolPrint::Euro);
    default:
        return ModPlataCasa(TipCasa, Existent);
    }
}

int32_t TipPlataCard(int32_t TipCasa)
{
    return TipCasa == emDatecsDude || TipCasa == emCustom || TipCasa == emServerTremol ? 1 : 2;
}

void TEmulareDB::ResetListaModuriPlata(int32_t TipCasa)
{
    // With the payment table closed there are no rows to rebuild, so the call does nothing.
    if (Emulare2->Active())
        ResetModuriPlataBon(Emulare, Emulare2, TipCasa);
}

// Brings a receipt's payment rows in line with a register model, where the position of a name in
// the model's list is the payment type. Missing types are added with amount 0, existing ones keep
// their amount and get the current name, and those the model lacks or hides are removed. RandNou
// lets the caller complete a new row before it is posted.
void ResetModuriPlataBon(TDataSet *Antet, TDataSet *Plati, int32_t TipCasa,
                         const std::function<void(TDataSet *, int32_t)> &RandNou)
{
    // A row still being edited is posted first, so that the cursor cloned below works on its final
    // values.
    if (InEditare(Plati))
        Plati->Post();
    TQlvDBSQLTable tipuri(nullptr);
    tipuri.SetConnection(Qlv32_MainSQLConnection);
    tipuri.SetSQLText("SELECT * FROM <OWNER>.TIPURIPLATI WHERE TIPCASA = " + IntToStr(int64_t(TipCasa)) +
                      " ORDER BY TIPPLATA");
    tipuri.Open();
    std::map<int64_t, bool> invizibil;
    for (tipuri.First(); !tipuri.Eof(); tipuri.Next())
        invizibil[tipuri.FieldByName("TipPlata")->AsLargeInt()] = tipuri.FieldByName("Invizibil")->AsInteger() == 1;
    // a model without a list of names keeps no payment row
    TStringList *nume = NumeModuriPlata(TipCasa);
    const int32_t n = nume ? nume->Count() : 0;
    // The clone is a second cursor over the same rows: what it adds, changes or deletes happens to
    // the receipt's own payments, and nothing has to be copied back.
    TMemTable c(nullptr);
    c.CloneCursor(*Plati);
    // New rows get negative temporary keys, -1, -2 and so on. The counter is static, so keys don't
    // repeat between calls or receipts while the program runs.
    static int64_t cheie = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        c.First();
        while (!c.Eof() && c.Fields(fEMULARE2_TipPlata)->AsInteger() != i)
            c.Next();
        if (!c.Eof())
            c.Edit();
        else
        {
            c.Append();
            c.Fields(fEMULARE2_CodEmulare2)->SetAsLargeInt(--cheie);
            c.Fields(fEMULARE2_CodEmulare)->SetAsLargeInt(Antet->Fields(fEMULARE_CodEmulare)->AsLargeInt());
            c.Fields(fEMULARE2_TipPlata)->SetAsInteger(i);
            c.Fields(fEMULARE2_Valoare)->SetAsFloat(0);
            if (RandNou)
                RandNou(&c, i);
        }
        c.Fields(fEMULARE2_Denumire)->SetAsString(nume->Strings(i));
        c.Post();
    }
    // Type 0 can't be hidden; it goes only when the model has no names at all. With 4 names and
    // type 2 marked Invizibil, a receipt holding types 0 to 5 is left with 0, 1 and 3.
    auto deSters = [&](TDataSet *d)
    {
        const int64_t tip = d->Fields(fEMULARE2_TipPlata)->AsLargeInt();
        const auto v = invizibil.find(tip);
        return tip >= n || (tip > 0 && v != invizibil.end() && v->second);
    };
    // A delete moves the cursor to a neighbouring row, and the Next of the loop would then skip
    // it. Each delete therefore ends the pass and a new one starts from the first row, until a
    // pass deletes nothing.
    for (bool sters = true; sters;)
    {
        sters = false;
        for (c.First(); !c.Eof() && !sters; c.Next())
            if (deSters(&c))
            {
                c.Delete();
                sters = true;
            }
    }
    Plati->First();
}

void TEmulareDB::GetModuriPlata(TModPlata *aModPlata)
{
    ModuriPlataInRecord(Emulare2, ModPlataCasa(Tag(), aModPlata), aModPlata);
}

void ModuriPlataInRecord(TDataSet *Plati, const TModPlataCasa &m, TModPlata *aModPlata)
{
    // If aModPlata is null or of another model's type, ModPlataCasa has made a record of its own,
    // and amounts written there would be lost with it. Work goes on only when the mapping points
    // into the caller's record.
    if (!m.Record || m.Record != aModPlata)
        return;
    TMemTable c(nullptr);
    c.CloneCursor(*Plati);
    for (c.First(); !c.Eof(); c.Next())
    {
        const int32_t tip = c.Fields(fEMULARE2_TipPlata)->AsInteger();
        const double v = c.Fields(fEMULARE2_Valoare)->AsFloat();
        double *s = m.Suma(tip);
        // Type 0, amounts of zero or less and types unknown to the model are skipped; their fields
        // keep the value the record came with.
        if (tip <= 0 || v <= 0 || !s)
            continue;
        *s = v;
        // Nume is empty for models without names, so the size test also skips those. Names are cut
        // to their first 10 characters.
        if (size_t(tip - 1) < m.Nume.size())
            *m.Nume[size_t(tip - 1)] = Copy(c.Fields(fEMULARE2_Denumire)->AsString(), 1, 10);
    }
}

// Prints the receipt and tells whether saving may go on, which isn't the same as printed: after a
// failure the result is still true if BonNelistatSalvat is 1 or the user agrees to save. A model
// without a payment record counts as not printed.
bool TEmulareDB::DoListare()
{
    if (!Casa)
        return false;
    Casa->ValoareBon = QlvRound(Emulare->Fields(fEMULARE_Valoare)->AsFloat(), 2);
    Casa->ValDiscount = QlvRound(Emulare->Fields(fEMULARE_ValoareDiscount)->AsFloat(), 2);
    String eroare;
    bool listat = false;
    TModPlataCasa m = ModPlataCasa(Tag());
    if (m.Record)
    {
        if (Tag() == emEURO)
            Casa->TipDriverEURO = 2;
        // Casa owns its payment record, so the old one is deleted and the new one released from
        // Nou to it. GetModuriPlata then recognises the record by its type and fills it in place;
        // this must come before DoListBon.
        delete Casa->ModPlata;
        Casa->ModPlata = m.Nou.release();
        GetModuriPlata(Casa->ModPlata);
        listat = Casa->DoListBon(eroare, nullptr);
    }
    if (listat)
    {
        // The printed mark and time are only set on the record being edited; posting is left to
        // the caller.
        if (!InEditare(Emulare))
            Emulare->Edit();
        Emulare->Fields(fEMULARE_Listat)->SetAsInteger(1);
        Emulare->Fields(fEMULARE_DataListare)->SetAsDateTime(Now());
        return true;
    }
    if (bonuri::Constanta("BonNelistatSalvat") == 1)
        return true;
    return MultiLangMsgDlg(TextModul("Ml", "mlNuPotListaLaCasaDeMarcatSalveziTotusiBonul",
                                     "Nu pot lista la casa de marcat... Salvezi totusi bonul ?") +
                               "#" + eroare,
                           String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

void TEmulareDB::Emulare1NewRecord(TDataSet *d)
{
    static int64_t cheie = 0;
    // Temporary negative key, unique among new lines for as long as the program runs, whichever
    // receipt they belong to.
    d->Fields(fEMULARE1_CodEmulare1)->SetAsLargeInt(--cheie);
    d->Fields(fEMULARE1_CodEmulare)->SetAsLargeInt(Emulare->Fields(fEMULARE_CodEmulare)->AsLargeInt());
    d->Fields(fEMULARE1_TipLivrare)->SetAsInteger(1);
    d->Fields(fEMULARE1_Cadou)->SetAsInteger(0);
    d->Fields(fEMULARE1_IndexLocal)->SetAsInteger(++LastIndexLocal);
}

void TEmulareDB::Emulare1BeforeInsert(TDataSet *d)
{
    // A limit below 1 means no limit. With 20, the twentieth line is accepted and the next insert
    // is aborted, as RecordCount is then already 20.
    if (LiniiEmulare >= 1 && d->RecordCount() >= LiniiEmulare)
    {
        MultiLangMsgDlg("``Depasire numar maxim de linii admise pe bon", String(), mtWarning, taCenter, {mbOK}, mbOK,
                        0);
        Abort();
    }
}

// Deletes the EmulStingeri rows tied to the line before the line itself goes, so none stay behind
// without it. The work is done on a clone, leaving the filter and position of EmulStingeri alone.
void TEmulareDB::Emulare1BeforeDelete(TDataSet *d)
{
    TMemTable *s = EmulStingeri->Clone();
    // Clears the filter on every way out, including an exception thrown by Delete.
    struct FaraFiltru
    {
        TMemTable *t;
        ~FaraFiltru() { t->SetFiltered(false); }
    } faraFiltru{s};
    s->SetFiltered(false);
    s->SetFilter("CODEMULSTINGERE = " + IntToStr(d->Fields(fEMULARE1_CodEmulStingere)->AsLargeInt()));
    s->SetFiltered(true);
    // Deleted rows leave the filtered set, so the loop ends once no row with this code is left.
    while (!s->IsEmpty())
        s->Delete();
}

void TEmulareDB::EmulareBeforeNetEdit()
{
    if (Emulare->Fields(fEMULARE_Listat)->AsInteger() == 1 && bonuri::Constanta("LockBonListat") == 1)
    {
        MultiLangMsgDlg("``Bon deja listat. Nu mai poate fi modificat", String(), mtWarning, taCenter, {mbOK}, mbOK,
                        0);
        Abort();
    }
}

bool TEmulareDB::DreptDeModificare(const String &Act)
{
    // The supervisor is asked only when EmulParolat is 1; otherwise the right is granted without
    // opening any dialog.
    return bonuri::Constanta("EmulParolat") != 1 || TEmulareFrm::AccesSupervizor(Act, String());
}

TQlvDBModule *ModulBonuri()
{
    return bonuri::Constanta("EmulTouchScreen") != 0 ? static_cast<TQlvDBModule *>(VPosDB) : EmulareDB;
}

void InregistreazaBonuriEmulare()
{
    // The constant is read at each call, not once at registration, so the handlers follow its
    // current value.
    auto touch = [] { return bonuri::Constanta("EmulTouchScreen") != 0; };
    TTipDocNou t;
    t.CitesteModul = [touch] { return touch() ? static_cast<TQlvDBModule *>(VPosDB) : EmulareDB; };
    t.ScrieModul = [touch](TQlvDBModule *m)
    {
        if (touch())
            VPosDB = static_cast<TVPosDB *>(m);
        else
            EmulareDB = static_cast<TEmulareDB *>(m);
    };
    t.ClasaModul = [touch](TComponent *o, TConnection *c)
    { return touch() ? TVPosDB::Make(o, c) : TEmulareDB::Make(o, c); };
    // the register model is the module's Tag
    t.Setari = [](TQlvDBModule *m, int32_t TipCasa) { m->SetTag(TipCasa); };
    // The module's real type decides here, not the constant, so a module made in one mode is still
    // read correctly if the constant has changed since. TabelaMaster does the same.
    t.View = [](TQlvDBModule *m, int32_t) -> TQlvDBDataViewInfo *
    {
        if (auto *v = dynamic_cast<TVPosDB *>(m))
            return v->ViewMare;
        return static_cast<TEmulareDB *>(m)->ViewMare;
    };
    t.TabelaMaster = [](TQlvDBModule *m) -> TQlvDBTable *
    {
        if (auto *v = dynamic_cast<TVPosDB *>(m))
            return v->Emulare;
        return static_cast<TEmulareDB *>(m)->Emulare;
    };
    t.FormaEditare = [touch](TComponent *o) -> TComponent *
    { return touch() ? static_cast<TComponent *>(new TVPosXFrm(o)) : new TEmulareFrm(o); };
    RegisterTipDocNouImplicit(-16, std::move(t));
}
