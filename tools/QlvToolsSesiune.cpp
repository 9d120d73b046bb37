// Steps of the log-on to a firm: the document templates copied into the session table, the user's payment modes
// of the cash registers, the firm database's version against the program's, the field lists of list jobs.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "lists/Lista.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"

#include <memory>

using namespace qlvtools;

namespace
{
// Gives null both when ModuriPlataCase was not created and when Tip lies past its end, so a caller
// has to test the result before using it. The cast is unchecked: every object stored in
// ModuriPlataCase must be a TStringList.
TStringList *ModuriCasa(int32_t Tip)
{
    if (!ModuriPlataCase || Tip >= ModuriPlataCase->Count())
        return nullptr;
    return static_cast<TStringList *>(ModuriPlataCase->Objects(Tip));
}

// Cuts from the end, so the first n entries keep their positions; a list that is already shorter
// is left as it is.
void Pastreaza(TStringList *l, int n)
{
    while (l->Count() > n)
        l->Delete(l->Count() - 1);
}

// Visibility and blinking go together, so a label that was lit by an earlier check is also
// switched off again. A null label is accepted, which lets a caller pass only the labels its form
// has.
void ArataEticheta(TQlvActiveLabel *l, bool Eroare)
{
    if (!l)
        return;
    l->SetVisible(Eroare);
    l->SetBlinkingEnabled(Eroare);
}
} // namespace

void SetMacheteInfoOnServer(TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = Conn(aConnection);
    // Called ahead of the loop because the rows below are read from QlvMachete and NrMachete.
    SetMachete();
    CurataTabla("TMP_MACHETE", c);
    std::unique_ptr<TTransactionGuard> tx;
    if (Quelvar_POSTGRES)
        tx = std::make_unique<TTransactionGuard>(*c);
    // The names are bound: a translated name may hold a quote.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(" INSERT INTO TMP_MACHETE (CODMACHETA, PREFIX, NUMEPRESC, NUMEEXT) "
                 " VALUES (:CODMACHETA, :PREFIX, :NUMEPRESC, :NUMEEXT)");
    for (int i = 0; i < NrMachete; ++i)
    {
        const TQlvMachetaRec &m = QlvMachete[i];
        // The code is kept as text in the record and stored as a number: " 12 " gives 12, while a
        // text that is no number, such as "A1", gives 0 instead of raising an error.
        q.ParamByName("CODMACHETA").SetAsLargeInt(StrToInt64Def(Trim(m.CodMacheta), 0));
        q.ParamByName("PREFIX").SetAsString(m.Prefix);
        q.ParamByName("NUMEPRESC").SetAsString(m.NumePresc);
        q.ParamByName("NUMEEXT").SetAsString(m.NumeExt);
        q.ExecSQL();
    }
    // Exactly one of the two commits runs: the guard exists only for PostgreSQL, and other servers
    // get a plain COMMIT statement. An insert that throws leaves the function before either of
    // them.
    if (tx)
        tx->Commit();
    else
        c->ExecuteDirect("COMMIT");
}

void loadConfigTableDefsInDatabase(TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = Conn(aConnection);
    CurataTabla("TMP_EXTCFGTABLE", c);
    std::unique_ptr<TTransactionGuard> tx;
    if (Quelvar_POSTGRES)
        tx = std::make_unique<TTransactionGuard>(*c);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(" INSERT INTO TMP_EXTCFGTABLE (COD_EXTCFGTABLE, NUME_TABELA, DESCRIERE, MASTER_TABLE, LINK_KEY, STATE, "
                 " TIP_DOC) VALUES (:COD, :NUMETABELA, :DESCRIERE, :MASTER, :LINKKEY, :STATE, :TIPDOC)");
    // ConfigTable is read from index 1 up to and including NrConfigTable, and the index itself
    // becomes COD_EXTCFGTABLE. Reordering the array therefore changes the published codes.
    for (int i = 1; i <= NrConfigTable; ++i)
    {
        const TConfigTable &t = ConfigTable[i];
        q.ParamByName("COD").SetAsLargeInt(i);
        q.ParamByName("NUMETABELA").SetAsString(t.NumeTabela);
        q.ParamByName("DESCRIERE").SetAsString(t.Descriere);
        q.ParamByName("MASTER").SetAsString(t.Master);
        q.ParamByName("LINKKEY").SetAsString(t.LinkKey);
        q.ParamByName("STATE").SetAsLargeInt(int(t.State));
        // the published type: the waiting invoices and delivery notes count as the documents they wait for
        q.ParamByName("TIPDOC").SetAsLargeInt(t.TipDocExt);
        q.ExecSQL();
    }
    if (tx)
        tx->Commit();
    else
        c->ExecuteDirect("COMMIT");
}

// Refreshes the lists in place from TIPURIPLATI. Two register types have their user entries cut
// off and appended again, so a repeated log-on does not pile up duplicates; the other three only
// have names overwritten at existing positions.
void SetModuriPlataDefinitedeUser(TQlvSQLConnection *)
{
    for (const int32_t tip :
         {int32_t(Nedefinita), int32_t(PosuriAnzi), int32_t(Activa), int32_t(Sapel), int32_t(Optima1020)})
    {
        TStringList *l = ModuriCasa(tip);
        if (!l)
            continue;
        // The entries kept here are the fixed ones: one for PosuriAnzi, four (positions 0 to 3)
        // for Nedefinita. The trim must come before the query loop, which appends behind them.
        if (tip == PosuriAnzi)
            Pastreaza(l, 1);
        else if (tip == Nedefinita)
            Pastreaza(l, 4);
        auto q = OpenSql("SELECT * FROM TIPURIPLATI WHERE TIPCASA = " + IntToStr(tip) + " ORDER BY TIPPLATA");
        for (; !q->Eof(); q->Next())
        {
            const int poz = q->FieldByName("TipPlata")->AsInteger();
            const String den = q->FieldByName("DenPlata")->AsString();
            if (tip == Nedefinita)
            {
                // Rows with TipPlata 0 to 3 would repeat the four kept entries, so only higher
                // ones are appended, in TIPPLATA order.
                if (poz > 3)
                    l->Add(den);
            }
            else if (tip == PosuriAnzi)
                l->Add(den);
            else if (poz >= 0 && poz < l->Count())
                l->Put(poz, den);
        }
    }
}

double GetFirmaVersion(const String &)
{
    // The try block also covers the refresh of the job fields, so an error there gives 0 as well.
    // CheckQlvVersion reads 0 as "no version information".
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Conn(nullptr));
        sp.SetProcName("PKG_GLOBALS.GETFIRMAVERSION");
        sp.ExecProc();
        const double v = AsFloat0(sp.Params()[0].Value());
        // The second parameter tells whether the stored job fields are up to date; any value but 1
        // rebuilds them for all jobs before the version is returned.
        if (AsInt0(sp.Params()[1].Value()) != 1)
            ActualizJobsFields(0);
        return v;
    }
    catch (const Exception &)
    {
        return 0;
    }
}

void CheckQlvVersion(TQlvActiveLabel *ErrLabel, TQlvActiveLabel *LErrLabel)
{
    Versiune_OK = true;
    FirmaVersion = GetFirmaVersion();
    if (FirmaVersion == 0)
    {
        Versiune_OK = false;
        MultiLangMsgDlg("Firma pe care lucrezi nu are informatii privind versiunea", Ml->mlEroare->Text(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
    }
    else if (QlvRound(FirmaVersion, 3) != QlvRound(QlvVersiuneProgram, 3))
        Versiune_OK = false;
    ArataEticheta(ErrLabel, !Versiune_OK);
    ArataEticheta(LErrLabel, !Versiune_OK);
}

void ActualizJobsFields(int32_t CodJob1)
{
    isActualizJobsFields = true;
    TComponent parinte(nullptr);
    // The destructor clears both flags on every way out, including an exception from the query, so
    // later code does not run as if a refresh were still going on.
    struct Final
    {
        ~Final()
        {
            SetParamJob = false;
            isActualizJobsFields = false;
        }
    } final;
    String sql = "SELECT DISTINCT j1.LISTAID, j1.LISTAVER, j1.CodJob1 FROM JOBLISTE1 j1, jobliste j WHERE "
                 "j.codjob = j1.codjob AND j.tipjob = 0";
    if (CodJob1 != 0)
        sql += " and J1.CodJob1=" + IntToStr(CodJob1);
    auto q = OpenSql(sql);
    bool reusit = true;
    for (; !q->Eof(); q->Next())
    {
        const int32_t id = q->Fields(0)->AsInteger();
        const int32_t ver = q->Fields(1)->AsInteger();
        // Packs the version into the high 16 bits and the list id into the low 16: version 2 and
        // id 300 give 131372. The tag is set before the list is built, because the list receives
        // this parent in its constructor.
        parinte.SetTag(intptr_t(int32_t((uint32_t(ver) << 16) | (uint32_t(id) & 0xFFFF))));
        try
        {
            SetParamJob = true;
            aCodJob1 = q->Fields(2)->AsInteger();
            TQlvLista lista(id, &parinte);
            lista.CodJob1 = aCodJob1;
            lista.FInvisibleMode = true;
            if (!lista.SaveJobsFields(Conn(nullptr)))
                reusit = false;
        }
        catch (const Exception &)
        {
            // One failing list does not stop the others, but it keeps ResetJobOk from being called
            // at the end.
            reusit = false;
            MessageBeep(0);
        }
    }
    if (reusit)
        CallProc("PKG_GLOBALS.ResetJobOk", {});
}
