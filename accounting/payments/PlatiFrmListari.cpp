// The payment document window: the printed document, the payments of one payee, the purchase plan and the
// document's extension fields.
#include "accounting/payments/PlatiFrm.h"

#include "accounting/treasury/NPlatiDB.h"
#include "documents/CfgTableEdit.h"
#include "lists/ListUtils.h"
#include "lists/QlvDocLst.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

namespace
{
// One column of a printed list. The length counts only for the text columns; numeric and date ones
// carry 0. MakeStructure walks these rows in order, so a row's place here is the order in which
// its field is added.
struct TColoanaLista
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    int32_t Lungime;
    // 0 both lists, else the only list that has it
    int32_t Lista;
};
// Shared by lists 356 and 424. The last member splits them: 356 gets Curs but not DataDoc, 424
// gets DataDoc but not Curs, and the other fourteen columns go to both.
const TColoanaLista ColoanePlati[] = {
    {"DenFurn", "Furnizor", ftString, 500, 0},
    {"AdrFurn", "Adresa", ftString, 500, 0},
    {"PrefixDoc", "Doc.Prefix", ftString, 500, 0},
    {"NrDoc", "Doc.Numar", ftBCD, 0, 0},
    {"ValDoc", "Doc.Valoare", ftBCD, 0, 0},
    {"SoldBuget", "Sold buget", ftBCD, 0, 0},
    {"NodAnaliza", "Nod analiza", ftString, 500, 0},
    {"SimbolNodAnaliza", "Simbol nod analiza", ftString, 50, 0},
    {"DataDoc", "Doc.Data", ftTimeStamp, 0, 424},
    {"Termen", "Termen", ftTimeStamp, 0, 0},
    {"Valoare", "Valoare", ftBCD, 0, 0},
    {"ContDest", "Cont Dest.", ftString, 500, 0},
    {"CodSWIFT", "Cod SWIFT", ftString, 500, 0},
    {"CodBnr", "Cod BNR", ftString, 500, 0},
    {"CodStatisticBNR", "Cod Statistic BNR", ftString, 500, 0},
    {"Curs", "Curs", ftBCD, 0, 356},
};
// The columns of list 466. MakeStructure adds them all without looking at the last member.
const TColoanaLista ColoanePlan[] = {
    {"CCDENUMIRE", "Centru de cost", ftString, 200, 0},
    {"VAL_BUGET", "Valoare bugetate", ftBCD, 0, 0},
    {"VAL_PLATI", "Valoare plati", ftBCD, 0, 0},
    {"DIFERENTA", "Rest", ftBCD, 0, 0},
};

// One of the payment document's lists: its columns, the server's parameters and working table.
class TListPlati : public TListDoc
{
public:
    // The sender is the button whose tag holds the chosen version, so the version must be asked
    // for before this object is built. Lista can still be null afterwards, and the caller has to
    // test it.
    TListPlati(int32_t aId, int64_t aCodPlata, int64_t aCodPart, TComponent *Sender) : CodPart(aCodPart)
    {
        CodDoc = aCodPlata;
        Id = aId;
        UseFrame(nullptr);
        CreeazaLista(Id, Sender);
    }
    // List 356 needs only the document's code, while 424 also takes the payee's. List 466 sends
    // nothing here.
    void SetParamsOnServer() override
    {
        if (Id == 356)
            qlvtools::CallProc("PKG_LIST_BASE_DOCPLATI.SetParams", {CodDoc});
        else if (Id == 424)
            qlvtools::CallProc("PKG_LIST_BASE_DOCPLATIP.SetParams", {CodDoc, CodPart});
    }
    // Turns the document's PLATIEXT row into parameters of the list. List 466 only has its old
    // parameters cleared.
    void AdaugaParametri() override
    {
        Lista->ClearParams();
        if (Id == 466)
            return;
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> pkg_list_Struct.GOLESTE_PARAM(); END;");
        Lista->ReadParamsFromOracle = true;
        // The extension table is optional: without it the list goes on with no extension
        // parameters.
        if (!ExistaTabela("PLATIEXT"))
            return;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(" SELECT * FROM <OWNER>.PlatiExt  WHERE CodPlata = " + IntToStr(CodDoc));
        // With no matching row the columns are still known, so each extension name is added with
        // an empty value. A table of five columns gives parameters from indexes 2, 3 and 4.
        q.Open();
        // the extension columns after the row's own code and the document's become the list's parameters
        for (int i = 2; i < q.FieldCount(); ++i)
            Lista->AddParam(q.Fields(i)->FieldName(), q.IsEmpty() ? String() : q.Fields(i)->AsString());
    }
    // Adds the fields, then the parameters, and only then initialises the list with its working
    // table and procedure. A false result means there is nothing to print.
    bool MakeStructure() override
    {
        if (!Lista)
            return false;
        Lista->IsDocument = true;
        if (Id == 466)
            for (const TColoanaLista &c : ColoanePlan)
                Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
        else
            for (const TColoanaLista &c : ColoanePlati)
                if (c.Lista == 0 || c.Lista == Id)
                    Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
        AdaugaParametri();
        // The table and the procedure are chosen by the same tests on Id and must stay paired. An
        // id other than 356 and 424 takes the purchase plan's pair.
        const char *tabla = Id == 356 ? "TMP_LST_DP" : Id == 424 ? "TMP_LST_DPP" : "TMP_LST_PA";
        const char *proc = Id == 356   ? "PKG_LIST_BASE_DOCPLATI.ProcessList"
                           : Id == 424 ? "PKG_LIST_BASE_DOCPLATIP.ProcessList"
                                       : "PKG_LIST_BASE_PLANACHIZ.ProcessList";
        return Lista->InitforDoc(Qlv32_MainSQLConnection, tabla, proc, String(), true);
    }

private:
    int64_t CodPart = 0;
};
} // namespace

// Returns the id of the list to print, or 0 when the user picks nothing, which Listeaza takes as a
// stop. When Ordonantare() holds, the answer is 356 without a question.
int32_t TEPlati::AlegeListaPlati()
{
    if (Ordonantare())
        return 356;
    TQlvListDlg dlg(nullptr);
    // The result of Execute is read as a position, so the entries must stay in the order they are
    // added: 0 is the document, 1 the payments.
    dlg.SetSorted(false);
    dlg.SetCaption(" Tip listare");
    dlg.UseColors = true;
    dlg.Add("Listare document", nullptr);
    dlg.Add("Listare plati", nullptr);
    const int ales = dlg.Execute(BPrint);
    return ales == 0 ? 356 : ales == 1 ? 424 : 0;
}

bool TEPlati::Listeaza(int32_t Lista)
{
    TDataSet *s = PlatiDB->PlatiPart;
    // the version chosen rides on the button's tag, which the list reads
    TComponent *buton = Lista == 466 ? static_cast<TComponent *>(bPrintPlanAchiz) : BPrint;
    // The test for 0 comes first, so no version is asked for when no list was chosen.
    if (Lista == 0 || !CereVerLista(Lista, buton, false, "Versiuni posibile", true))
        return false;
    // The purchase plan can be printed with no payee row open, so the code falls back to 0 instead
    // of reading a field.
    const int64_t part = s->Active() && !s->IsEmpty() ? s->Fields(fPLATIPART_CodPart)->AsLargeInt() : 0;
    TListPlati l(Lista, Antet()->Fields(fPLATI_CodPlata)->AsLargeInt(), part, buton);
    if (!l.Lista)
        return false;
    // The keys reach the server package before MakeStructure names that package's ProcessList.
    l.SetParamsOnServer();
    if (!l.MakeStructure())
        return false;
    return l.ListareDetalii(String());
}

void TEPlati::BPrintClick(TObject *)
{
    TDataSet *s = PlatiDB->PlatiPart;
    if (!s->Active() || s->IsEmpty())
        return;
    Listeaza(AlegeListaPlati());
}

void TEPlati::bPrintPlanAchizClick(TObject *) { Listeaza(466); }

// Opens the editor of the PLATIEXT row that shares the header's CodPlata, titled with the
// document's number and date. A false result is reported as missing definitions of the variable
// structures.
void TEPlati::BExtOrdClick(TObject *)
{
    TDataSet *h = Antet();
    auto *obiect = new TCFGObj("PLATIEXT", h,
                               "SELECT * FROM <OWNER>.PLATIEXT WHERE CODPLATA = " +
                                   IntToStr(h->Fields(fPLATI_CodPlata)->AsLargeInt()));
    const String titlu = h->Fields(fPLATI_NrDoc)->AsString() + "/" + h->Fields(fPLATI_Data)->AsString();
    // the editor frees an object it cannot use
    if (!ArataInformatiiSuplimentare(titlu, PlatiDB->TipDoc(), {obiect}))
        MultiLangMsgDlg("Nu ai definit fisierele cu structuri variabile pentru ordonantari", String(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
}
