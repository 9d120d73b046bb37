// The note window's further commands: the extension tables, the bank rate and, before a save, the number books of
// the price-change documents that fixed-asset lines make.
#include "accounting/notes/ListNC.h"
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"
#include "accounting/notes/TaxDecl.h"

#include "crm/MarketingDB.h"
#include "documents/CarneteDoc.h"
#include "documents/CfgTableEdit.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NCarneteDB.h"
#include "session/cContCon.h"
#include "lists/ListUtils.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <memory>

namespace
{
// Handles further commands on the note held by DBNc, whose NcTable is the header and Nc1 the
// lines. The click handlers first check that a note is open and do nothing without one. The rate
// command writes into the header, the print, tax and marketing commands pass the note's key on,
// and CarneteMifix works on a throwaway memory table. Header and lines are shared with the rest of
// the window, so cursor moves and edit states left behind here are seen there too.
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;

// Without KConst every constant reads as 0, which SelectCursBanca takes as no bank and
// CarneteMifix as the feature being off.
int64_t Constanta(const char *Simbol) { return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0; }
} // namespace

void TFrmNc::BExtNCClick()
{
    // The key goes into both queries: NCEXT is read directly by it, while NC1EXT goes through the
    // NC1 rows stored under that note. A false result from the dialog is reported as a missing
    // table definition.
    TDataSet *t = DBNc ? DBNc->NcTable : nullptr;
    if (!t || !t->Active())
        return;
    const String cod = IntToStr(I(t, fNC_CodNC));
    std::vector<TCFGObj *> obiecte;
    obiecte.push_back(new TCFGObj("NCEXT", t, "SELECT * FROM <OWNER>.NCEXT WHERE CODNC = " + cod));
    auto *linii = new TCFGObj("NC1EXT", DBNc->Nc1,
                              "SELECT * FROM <OWNER>.NC1EXT WHERE CODNC1 IN (SELECT CODNC1 FROM <OWNER>.NC1 WHERE CODNC = " +
                                  cod + ")");
    linii->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
    linii->AddFrontField("IdentifLinie", "Document", 275, taLeftJustify);
    obiecte.push_back(linii);
    const String titlu = "Document: " + NcStr(t, fNC_NrDoc) + " din " + NcStr(t, fNC_DataDoc);
    if (!ArataInformatiiSuplimentare(titlu, int32_t(DBNc->Tag()), obiecte))
        NcEroare("Nu ai definit structura tabelelor configurabile pentru acest tip de document");
}

void TFrmNc::SelectCursBanca()
{
    // Each missing input ends the method early: no date (null or 0), no configured bank, or a rate
    // of 0. The rate already on the note then stays as it was.
    TDataSet *t = DBNc ? DBNc->NcTable : nullptr;
    if (!t || !t->Active() || t->Fields(fNC_DataDoc)->IsNull() || F(t, fNC_DataDoc) == 0)
        return;
    const int64_t banca = Constanta("BancaCursPUV");
    if (banca == 0)
        return;
    const double curs = GetCursMoneda(int32_t(I(t, fNC_Moneda)), int32_t(banca), t->Fields(fNC_DataDoc)->AsString());
    if (curs == 0)
        return;
    // The header enters edit only once a rate is found, so a failed lookup does not leave the note
    // looking modified.
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    t->Fields(fNC_Curs)->SetAsFloat(curs);
}

void TFrmNc::CarneteMifix()
{
    // Runs only when MifixExtins is 1 and at least one line has a positive CodMifix. It warns but
    // returns nothing, so a missing number book does not by itself stop the caller.
    if (!DBNc || Constanta("MifixExtins") != 1)
        return;
    TDataSet *l = DBNc->Nc1;
    bool cuMifix = false;
    for (l->First(); !l->Eof() && !cuMifix; l->Next())
        cuMifix = I(l, fNC1_CodMifix) > 0;
    if (!cuMifix)
        return;
    TMemTable carnete(nullptr);
    // The order of these names matters: the two TCarnetDoc objects below address the fields by
    // position, 0 and 1 for the transfer, 2 and 3 for the delivery.
    for (const char *c : {"CarnetTransf", "NrTransf", "CarnetLivr", "NrLivr"})
        carnete.FieldDefs().Add(c, ftInteger);
    carnete.CreateDataSet();
    carnete.Append();
    carnete.Post();
    carnete.Edit();
    // Both objects point at the local table. Being declared after it, they are destroyed before
    // it.
    auto transf = std::make_unique<TCarnetDoc>(13, &carnete, 0, 1, -1, -1, true, false, false);
    auto livr = std::make_unique<TCarnetDoc>(40, &carnete, 2, 3, -1, -1, true, false, false);
    transf->SetCarnetDoc();
    livr->SetCarnetDoc();
    SetCarnetOnServer(transf->CarnetCurent(), "TRANSF");
    SetCarnetOnServer(livr->CarnetCurent(), "LIVR");
    // The return shows a single warning when both books are missing.
    if (transf->CarnetCurent() <= 0)
    {
        MultiLangMsgDlg("Nu ai carnete de Modificari de pret disponibile !##Documentul de modificare de pret nu se va "
                        "genera !",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (livr->CarnetCurent() <= 0)
        MultiLangMsgDlg("Nu ai carnete de Livrari de pret disponibile !##Documentul de modificare de pret nu se va "
                        "genera !",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

void TFrmNc::BPrintClick()
{
    TDataSet *t = DBNc ? DBNc->NcTable : nullptr;
    // The short circuit keeps the version choice from appearing without an open note, and a
    // refused choice ends the command before anything is listed.
    if (!t || !t->Active() || !CereVerLista(112, BPrint, false, "Versiuni posibile", false))
        return;
    TListareNC l(I(t, fNC_CodNC), BPrint, int32_t(BPrint->Tag()), false);
    l.DoListare(String());
}

void TFrmNc::bTaxDeclClick()
{
    TDataSet *t = DBNc ? DBNc->NcTable : nullptr;
    if (t && t->Active())
        DoTaxDecl(35, I(t, fNC_CodNC));
}

void TFrmNc::AddToMarketingClick(bool Cost)
{
    TDataSet *t = DBNc ? DBNc->NcTable : nullptr;
    if (!t || !t->Active())
        return;
    // The lookup is built on the first click and kept in the member for later ones. The connection
    // is fetched through a lambda, so it is read when needed and not fixed here.
    if (!CampanieDC)
        CampanieDC = new TCardLookup<TDBMarketing>(
            this, "CampanieDC", DBMarketing, &TDBMarketing::Make,
            [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
            [](TDBMarketing *m) { return m->ViewMic; });
    // DBMarketing is used only after this succeeds, so the filters must stay below it.
    if (!CampanieDC->EnsureConnected())
        return;
    // the campaigns of the note's currency and date
    DBMarketing->FilterMoneda = I(t, fNC_Moneda);
    DBMarketing->FilterData = F(t, fNC_DataDoc);
    TDataSet *v = CampanieDC->DataSet();
    // Closing and reopening makes the list load with the filters just set, not with those of an
    // earlier click.
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    QChar key(13);
    if (!p || p->ShowSearch(key, bToate, 0, 0, 0) != 1)
        return;
    // The first column of the chosen row is passed as the campaign. The sign tells the two uses
    // apart: -35 for a cost, 35 otherwise.
    DBMarketing->AdaugaDocMarketing(v->Fields(0)->AsLargeInt(), I(t, fNC_CodNC), Cost ? -35 : 35, I(t, fNC_Part));
}

void TFrmNc::BaseDSStateChange()
{
    const TDataSetState s = MainSource()->State();
    // dsSetKey counts as editing too, so save and restore stay enabled while a key is being
    // entered.
    const bool editare = s == dsEdit || s == dsInsert || s == dsSetKey;
    for (TMenuItem *m : {SalvareDate, Restaurare})
        if (m)
            m->SetEnabled(editare);
}

void TFrmNc::CurataFiltruLinii()
{
    try
    {
        if (Grid->FilterRow())
            for (int i = 0; i < Grid->Columns()->Count(); ++i)
                Grid->ClearFilterCells(i);
        // Cells and list are cleared first and the grid filters once at the end, instead of after
        // each column.
        Grid->ClearFilterList();
        Grid->DoFiltrate();
    }
    catch (const std::exception &e)
    {
        // a filter that cannot be cleared must not stop the operation; the lines stay as shown
        qlvdata::TraceIgnoredError(String("TFrmNc.CurataFiltruLinii: ") + String::fromUtf8(e.what()));
    }
}
