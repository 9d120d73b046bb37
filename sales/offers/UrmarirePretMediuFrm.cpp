/*
 * Shows the average entry price of the articles on a document, taken over their most recent
 * entries, and can write those averages back as the document's prices. ViewPretMediu drives it
 * all: it reads the number of entries from the constants, queries the averages, fills the form's
 * in-memory table and shows the form modally. The form only displays the rows and reports the
 * chosen button through its modal result; the document is changed in ViewPretMediu after the form
 * closes.
 */
#include "sales/offers/UrmarirePretMediuFrm.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

// Set only while ViewPretMediu has its form open, null otherwise.
TFrmUrmarirePretMediu *FrmUrmarirePretMediu = nullptr;

TFrmUrmarirePretMediu::TFrmUrmarirePretMediu(TComponent *AOwner, bool aCuPropagare)
    : TQlvDBEditForm(AOwner), CuPropagare(aCuPropagare)
{
    SetName("FrmUrmarirePretMediu");
    SetCaption("Urmarire pret mediu de intrare");
    SetPosition(poMainFormCenter);
    SetClientWidth(560);
    SetClientHeight(340);
    // Has no owner component because the unique_ptr frees it; an owner would delete it a second
    // time.
    Man = std::make_unique<TMemTable>(nullptr);
    Man->FieldDefs().Add("CodObiect", ftLargeint, 0);
    Man->FieldDefs().Add("Denumire", ftString, 100);
    Man->FieldDefs().Add("Nr", ftInteger, 0);
    Man->FieldDefs().Add("PretMediu", ftBCD, 0);
    // The field definitions must be in place before this call, and FieldByName finds the fields
    // only after it.
    Man->CreateDataSet();
    Man->FieldByName("PretMediu")->SetDisplayFormat("#,0.00");
    dsGrid = new TDataSource(this);
    dsGrid->SetName("dsGrid");
    dsGrid->SetDataSet(Man.get());
    LNrInreg = new TLabel(this);
    LNrInreg->SetName("LNrInreg");
    LNrInreg->SetParent(this);
    LNrInreg->SetAlign(alTop);
    LNrInreg->SetCaption("Pretul mediu al celor mai recente %s intrari");
    PBottom = new TQlvPaintedPanel(this);
    PBottom->SetName("PBottom");
    PBottom->SetParent(this);
    PBottom->SetAlign(alBottom);
    PBottom->SetHeight(40);
    bPropagare = new TQlvTouchButton(this);
    bPropagare->SetName("bPropagare");
    bPropagare->SetParent(PBottom);
    bPropagare->SetCaption("Propaga preturi pe document");
    bPropagare->SetBounds(250, 6, 200, 28);
    // Closes the form with mrOk, the one result on which ViewPretMediu rewrites prices.
    bPropagare->SetModalResult(mrOk);
    // the exit button sits beside the count, so that it stays when the bottom panel is hidden
    BIesire = new TQlvTouchButton(this);
    BIesire->SetName("BIesire");
    BIesire->SetParent(this);
    BIesire->SetCaption(String());
    BIesire->SetBounds(500, 0, 60, 22);
    BIesire->SetModalResult(mrCancel);
    gPreturi = iesirifrm::Grila(this, this, "gPreturi", dsGrid, alClient);
    iesirifrm::Coloane(gPreturi, {{"Denumire", "Articol"}, {"Nr", "Nr.intrari"}, {"PretMediu", "Pret mediu"}});
}

TFrmUrmarirePretMediu::~TFrmUrmarirePretMediu()
{
    // Man is a member and dies before the base class frees the owned dsGrid, so the source is
    // detached first to avoid pointing at a deleted table.
    if (dsGrid)
        dsGrid->SetDataSet(nullptr);
    if (FrmUrmarirePretMediu == this)
        FrmUrmarirePretMediu = nullptr;
}

// Relies on NrIntrari, which has to be set between construction and ShowModal.
void TFrmUrmarirePretMediu::DoShow()
{
    PBottom->SetVisible(CuPropagare);
    LNrInreg->SetCaption(Format("Pretul mediu al celor mai recente %s intrari", {IntToStr(NrIntrari)}));
    gPreturi->InitConfig(Name(), "0", "?");
    TQlvDBEditForm::DoShow();
}

void ViewPretMediu(TDataSet *DocTbl, bool CuPropagare)
{
    // Missing constants count as 0, which ends in the message below and leaves the document
    // untouched.
    const int64_t nr = KConst ? KConst->AsInteger("NrPretIntrMed") : 0;
    if (nr == 0)
    {
        MultiLangMsgDlg("Nu ai setat in constante \"Numar inregistrari pt. urmarire pret intrare mediu\"", String(),
                        mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // Frees the form on every way out of the function, including an exception from the query or
    // from posting a row.
    struct TGarda
    {
        TFrmUrmarirePretMediu *d;
        ~TGarda()
        {
            FrmUrmarirePretMediu = nullptr;
            delete d;
        }
    } g{new TFrmUrmarirePretMediu(nullptr, CuPropagare)};
    FrmUrmarirePretMediu = g.d;
    g.d->NrIntrari = int(nr);
    SetCoduriFiltru(DocTbl, "CodObiect", tfAll, false);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Ranks each article's entry lines from the newest date, with CODINTR1 deciding between equal
    // dates, and averages those ranked up to nr. Prices are first multiplied by the exchange rate,
    // where NULL or 0 counts as 1: 10 at rate 5 becomes 50, and averaged with an entry of 40 it
    // gives 45. Only articles whose code is in TMP_MANEVRA are read.
    q.SetSQLText("SELECT PM.*, O.DENUMIRE FROM <OWNER>.NARTOBJ O LEFT OUTER JOIN ( "
                 "SELECT CODOBIECT, COUNT(*) AS NR, ROUND(AVG(PU), 5) AS PRETMEDIU FROM ( "
                 "SELECT I1.CODOBIECT, I1.CODINTR1, I.DATADOC, "
                 "ROUND(I1.PU * CASE WHEN COALESCE(I.CURS, 1) = 0 THEN 1 ELSE COALESCE(I.CURS, 1) END, 5) AS PU, "
                 "DENSE_RANK() OVER(PARTITION BY I1.CODOBIECT ORDER BY I.DATADOC DESC, I1.CODINTR1) RANK "
                 "FROM <OWNER>.INTRARI1 I1, <OWNER>.INTRARI I WHERE I.CODINTR = I1.CODINTR "
                 "AND I.TIPDOC IN (1, 2, 3, 4, 5) AND I1.TIPLINIE IN ('S', '=') "
                 "AND EXISTS (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = I1.CODOBIECT) "
                 ") a_pg WHERE RANK <= " +
                 IntToStr(nr) +
                 " GROUP BY CODOBIECT ) PM ON PM.CODOBIECT = O.CODOBIECT "
                 "WHERE EXISTS (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = O.CODOBIECT)");
    q.Open();
    struct TMediu
    {
        String Den;
        int64_t Nr = 0;
        double Pret = 0;
    };
    // Keyed by article code, so both passes over the document can look up a line's average without
    // another query.
    std::map<int64_t, TMediu> medii;
    for (q.First(); !q.Eof(); q.Next())
        if (!q.FieldByName("CODOBIECT")->IsNull())
            medii[q.FieldByName("CODOBIECT")->AsLargeInt()] = {q.FieldByName("DENUMIRE")->AsString(),
                                                               q.FieldByName("NR")->AsLargeInt(),
                                                               q.FieldByName("PRETMEDIU")->AsFloat()};
    TMemTable *man = g.d->Man.get();
    // Both loops move the document's cursor, so its place is remembered here and restored at the
    // end; an empty document has no place to keep.
    const TBookmark aici = DocTbl->IsEmpty() ? TBookmark() : DocTbl->GetBookmark();
    // Follows the document's line order, so an article on two lines is listed twice.
    for (DocTbl->First(); !DocTbl->Eof(); DocTbl->Next())
    {
        auto it = medii.find(DocTbl->FieldByName("CodObiect")->AsLargeInt());
        if (it == medii.end())
            continue;
        man->Append();
        man->FieldByName("CodObiect")->SetAsLargeInt(it->first);
        man->FieldByName("Denumire")->SetAsString(it->second.Den);
        man->FieldByName("Nr")->SetAsLargeInt(it->second.Nr);
        man->FieldByName("PretMediu")->SetAsFloat(it->second.Pret);
        man->Post();
    }
    man->First();
    // ShowModal stands first in the condition so that the form appears even when CuPropagare is
    // false.
    if (g.d->ShowModal() == mrOk && CuPropagare)
        for (DocTbl->First(); !DocTbl->Eof(); DocTbl->Next())
        {
            auto it = medii.find(DocTbl->FieldByName("CodObiect")->AsLargeInt());
            // Lines whose article is not in the map keep their price.
            if (it == medii.end())
                continue;
            DocTbl->Edit();
            DocTbl->FieldByName("PU")->SetAsFloat(it->second.Pret);
            DocTbl->Post();
        }
    // The bookmark is checked again because the rows were edited and posted in between.
    if (!aici.isEmpty() && DocTbl->BookmarkValid(aici))
        DocTbl->GotoBookmark(aici);
}
