// The document utilities many forms call: the attachments window and archive button, a document's name, its
// expertise, the serials of a delivery line, the secondary-unit checks of a receipt line, the creator check.
#include "documents/QlvDBDocObj.h"

#include "crm/NDocumenteDB.h"
#include "documents/NCustomFormDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

namespace
{
// Falls back to the built-in Romanian text when no text module entry is passed. Callers test Ml1
// before reading a member from it and pass nullptr otherwise, so messages still appear without the
// text module.
String Text(TmlText *t, const char *Implicit)
{
    return t ? t->Text() : String(Implicit);
}
} // namespace

// Opens the attachments of one document, identified by code and type together; if either is 0 it
// returns without a message. CreatorOk can also refuse quietly: the view is set up, but the record
// is not opened.
void DeschideDocumente(TComponent *AllignForm, int64_t CodDoc, int32_t TipDoc)
{
    if (CodDoc == 0 || TipDoc == 0)
        return;
    // Releases DBDocumente on every way out of the try block: the early return when no view is
    // found, an exception, or the normal end. It is declared after AllocModule, so a failed
    // allocation does not trigger a release.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            if (DBDocumente)
                TQlvDBModule::ReleaseModule(DBDocumente);
        }
    };
    try
    {
        // Pending window messages are dispatched here and may run other handlers, so the document
        // variables are set after this call.
        if (Application)
            Application->ProcessMessages();
        SetVarForDocumente(CodDoc, TipDoc);
        SetRecIdDocListare(CodDoc);
        TQlvDBModule::AllocModule(DBDocumente, &TDBDocumente::Make, Qlv32_MainSQLConnection);
        Elibereaza elibereaza;
        DBDocumente->aCod = CodDoc;
        DBDocumente->aTip = TipDoc;
        // Types from 1001 up take the custom form master table. It is set before ViewPentruTip is
        // asked for the view, so 1000 keeps the module's own table and 1001 does not.
        if (TipDoc >= 1001)
            DBDocumente->Tabla = ncustomform::Qlv_MasterTbl;
        TQlvDBDataViewInfo *v = DBDocumente->ViewPentruTip(TipDoc);
        if (!v)
            return;
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmDocumente(o); });
        v->SetEditMode({eoView, eoEdit});
        v->GetView(TipDoc);
        // CreatorOk may open the view's table in order to read USERID, so it comes after GetView
        // and before the record is shown.
        if (CreatorOk(v->Table(), TipDoc))
            v->EditOneRecord(TipDoc, AllignForm, 0, CodDoc, false, false, nullptr);
    }
    catch (const EAbort &)
    {
        // An abort passes on without a message and stops the caller as well. Any other standard
        // exception ends in the message below, and the caller carries on.
        throw;
    }
    catch (const std::exception &)
    {
        MultiLangMsgDlg("Nu pot afisa forma !", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    }
}

void DoCaptionArhiva(TLabel *LArhiva, int32_t TipDoc, int64_t CodDoc)
{
    if (LArhiva)
        LArhiva->SetCaption(IntToStr(NrDocAtasate(TipDoc, CodDoc)));
}

// Opens the attachments of the current record and then recounts them for the label, as the window
// may have changed their number. The first field of aDataset must be the document code, and aNom
// is its document type.
void ArhivaClick(TComponent *AllignForm, TLabel *LArhiva, TDataSet *aDataset, int32_t aNom)
{
    if (AccesDenied("ARHIHADOC")) // shows the refusal itself
        return;
    if (!aDataset || !aDataset->Active() || aDataset->FieldCount() == 0)
        return;
    // The code is read once, before the window opens, so the label counts the same document even
    // if the dataset has moved meanwhile.
    const int64_t cod = aDataset->Fields(0)->AsLargeInt();
    DeschideDocumente(AllignForm, cod, aNom);
    DoCaptionArhiva(LArhiva, aNom, cod);
}

// Parameter 0 carries the function's result, so the three inputs start at index 1.
String GetDenDoc(int64_t CodDoc, int64_t TipDoc, int64_t IndexDoc)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_EXPERT.GET_DEN_DOC");
    sp.Params()[1].SetAsLargeInt(CodDoc);
    sp.Params()[2].SetAsLargeInt(TipDoc);
    sp.Params()[3].SetAsLargeInt(IndexDoc);
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

// Returns the expertise code only when exactly one distinct code matches, otherwise -1. Cate tells
// the two failures apart: no match gives Cate 0 and -1, two matches give Cate 2 and -1. The
// EXPERTIZE_ globals are overwritten on each completed call, including those that return -1.
int64_t GetCodExpertiza(int64_t CodAnaliza, int64_t CodDoc, int64_t TipDoc, int32_t &Cate)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(String("SELECT DISTINCT CODEXPERT FROM <OWNER>.EXPERT WHERE CODDOC = :c AND TIPDOC = :t") +
                 (CodAnaliza > 0 ? " AND CODANALIZA = :a" : ""));
    q.ParamByName("c").SetAsLargeInt(CodDoc);
    q.ParamByName("t").SetAsLargeInt(TipDoc);
    // This condition must stay the same as the one that builds the SQL, because parameter :a
    // exists only when the text contains it.
    if (CodAnaliza > 0)
        q.ParamByName("a").SetAsLargeInt(CodAnaliza);
    q.Open();
    Cate = 0;
    int64_t cod = -1;
    for (q.First(); !q.Eof(); q.Next())
    {
        ++Cate;
        cod = q.Fields(0)->AsLargeInt();
    }
    const int64_t rezultat = Cate == 1 ? cod : -1;
    EXPERTIZE_LastTipDoc = TipDoc;
    EXPERTIZE_LastCodDoc = CodDoc;
    EXPERTIZE_NrDocumente = Cate;
    EXPERTIZE_Codanaliza = rezultat;
    return rezultat;
}

// Lists the serials of one delivery line with the quantity of each. Livr1 is filtered to the line
// whose code is the first field of LivrTot, then its quantities are summed in memory and joined to
// the serial names from the query.
void AfiseazaSerii(TDataSet *LivrTot, TDataSet *Livr1, TControl *Sender)
{
    if (!LivrTot || !Livr1)
        return;
    // Takes the filter off Livr1 again on every exit, including the return when no serial is found
    // and any exception. A filter the caller had set on Livr1 beforehand is not restored.
    struct FaraFiltru
    {
        TDataSet *d;
        ~FaraFiltru()
        {
            d->SetFiltered(false);
            d->SetFilter(String());
        }
    } faraFiltru{Livr1};
    Livr1->SetFilter("CodLivrTot = " + LivrTot->Fields(0)->AsString());
    Livr1->SetFiltered(true);
    SetCoduriFiltru(Livr1, "CodNirSer", tfAll, false);
    // The rows are chosen through the codes in TMP_MANEVRA and not through the filter on Livr1, so
    // the table must be filled before this query opens.
    auto q = qlvtools::OpenSql("SELECT N.CODNIRSER, S.SERIE, 0 AS CANT FROM <OWNER>.NSERII S, <OWNER>.NIRSER N "
                               "WHERE N.CODSERIE = S.CODSERIE AND N.CODNIRSER IN (SELECT CODUNIC FROM TMP_MANEVRA) "
                               "ORDER BY N.CODNIRSER");
    // the quantity delivered from each serial: the filtered rows summed by serial
    std::map<int64_t, double> cant;
    // Several rows may carry the same serial: quantities 2 and 3 for one CodNirSer show as 5. A
    // serial the query returns without a row here reads as 0, the map's default.
    for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
        cant[Livr1->FieldByName("CodNirSer")->AsLargeInt()] += Livr1->FieldByName("Cant")->AsFloat();
    if (q->Eof())
        return;
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(true);
    dlg.UseColors = true;
    dlg.SetCaption(Text(Ml1 ? Ml1->mlDesfasurareaPeSerii : nullptr, "Desfasurarea pe serii"));
    const String um = LivrTot->FieldByName("DenUM")->AsString();
    int n = 0;
    for (q->First(); !q->Eof(); q->Next(), ++n)
    {
        auto *item = new TQlvListDlgItem;
        item->Display = q->FieldByName("SERIE")->AsString() + " ... " +
                        FloatToStr(cant[q->FieldByName("CODNIRSER")->AsLargeInt()]) + " " + um;
        item->FntColor = clBlack;
        item->FntStyle = {fsBold};
        // Rows alternate between two shared colours, starting with idxCl1 for n = 0.
        item->BkColor = TColor(MColors[n % 2 == 0 ? idxCl1 : idxCl2].Value);
        dlg.Add(item);
    }
    dlg.SetSelectedIndex(dlg.Count() - 1);
    // The list shows one row more than it has items, up to 12: 5 serials give 6 rows, 11 give 12,
    // and 30 also give 12.
    dlg.SetVisibleItems(dlg.Count() < 12 ? dlg.Count() + 1 : 12);
    dlg.Execute(Sender);
}

// Checks the secondary quantities and the dimensions of a receipt line. It returns true or leaves
// through Abort, never false, so callers need not test the result. Unit definitions are read from
// ObjStoc and the entered values from NirStoc; without ObjStoc both come from NirStoc.
bool TestCantUM1_2(TDataSet *NirStoc, bool SkipValidareUM1, bool SkipValidareUM2, TDataSet *ObjStoc)
{
    if (!ObjStoc)
        ObjStoc = NirStoc;
    // Captures ObjStoc by value, so it must be created after the fallback above.
    auto Intreg = [ObjStoc](const char *Camp) { return ObjStoc->FieldByName(Camp)->AsInteger(); };
    const String art = ObjStoc->FieldByName("DenObiect")->AsString();
    bool ok = true;
    // The quantity is tested only when the article has a specific unit and its relation lies
    // between 1 and 12. With UM1 = 3 and RelatieUM1 = 0 the test is skipped.
    if (!SkipValidareUM1 && Intreg("UM1") >= 1 && Intreg("RelatieUM1") >= 1 && Intreg("RelatieUM1") <= 12)
        ok = TestAsFloat(NirStoc->FieldByName("CantUM1"), 0,
                         Format(Text(Ml1 ? Ml1->mlSintroduCantitateReceptionataInUmSpecifica : nullptr,
                                     "%s:##Introdu cantitate receptionata in UM specifica#"),
                                {art}),
                         nullptr);
    // A failed first unit stops here, so the user is not asked about the second unit or the
    // dimensions in the same pass.
    if (!ok)
        Abort();
    bool ok2 = true;
    if (!SkipValidareUM2 && Intreg("UM2") > 0 && Intreg("RelatieUM2") >= 1 && Intreg("RelatieUM2") <= 12)
        ok2 = TestAsFloat(NirStoc->FieldByName("CantUM2"), 0,
                          Format(Text(Ml1 ? Ml1->mlSintroduCantitateReceptionataInUmAlternativa : nullptr,
                                      "%s:##Introdu cantitate receptionata in UM alternativa#"),
                                 {art}),
                          nullptr);
    bool ok3 = true;
    // Applies even when both skip flags are set. Only the sum of the three dimensions counts: 2,
    // 0, 0 passes, while 0, 0, 0 is refused.
    if (UMRelationate(KConst) && Intreg("RelatieUM1") > 0 && Intreg("UM1") > 0 &&
        NirStoc->FieldByName("D1")->AsFloat() + NirStoc->FieldByName("D2")->AsFloat() +
                NirStoc->FieldByName("D3")->AsFloat() ==
            0)
    {
        MultiLangMsgDlg("Articol cu relatie UM principala-specifica. ##Completeaza dimensiunile la receptie. ##" +
                            art,
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
        ok3 = false;
    }
    // The second unit and the dimensions are both checked before stopping, so one attempt can
    // report both problems.
    if (!ok2 || !ok3)
        Abort();
    return true;
}

// Tells whether the current user may open the record. The restriction works only when the constant
// DocUserCurent is 1. After that, a missing table, an empty one, a table without USERID or a type
// of 32 and above all give true. The table is opened if needed and stays open.
bool CreatorOk(TQlvDBTable *aTable, int32_t TipDoc)
{
    if (!KConst || KConst->AsInteger("DocUserCurent") != 1)
        return true;
    if (!aTable)
        return true;
    if (!aTable->Active())
        aTable->Open();
    TField *f = aTable->FindField("USERID");
    if (TipDoc < 32 && !aTable->IsEmpty() && f)
        return f->AsLargeInt() == g_UserID();
    return true;
}
