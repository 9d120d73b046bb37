// The input document window's generated lines and checks around its line sources: the rest of an invoice awaiting
// goods, the credit-note differences taken once, the tax lines removed, lines split by a cost-distribution
// template, the document saved as or filled from a template, the lines of the supplying subunit's outputs or of
// consumption notes, and the reminder of a supplier invoice without extension records.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

using namespace intrarifrm;

// Stops at the first line whose RestAsteptare is not zero, a negative rest included. When no such
// line exists, or the lines are closed, the user is told that all were taken and the result is
// false.
bool TFrmIntrari::CheckRestFact()
{
    TDataSet *l = Modul()->Intrari1;
    if (l->Active())
    {
        // Walking a clone keeps the grid on its current line.
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fINTRARI1_RestAsteptare)->AsFloat() != 0)
                return true;
    }
    MultiLangMsgDlg("Toate liniile au fost preluate !``", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    return false;
}

// Builds the document line itself from the chosen row, which is why CanChoose is left false on
// every path, success included. CodCentralizare identifies the difference and lets it be taken
// once per document.
void TFrmIntrari::OnChooseNC(TDataSet *Rand, bool &CanChoose)
{
    CanChoose = false;
    TDataSet *l = Modul()->Intrari1;
    const int64_t cod = Rand->FieldByName("CodCentralizare")->AsLargeInt();
    {
        // The inner block destroys the clone before the Append below, so no second cursor is open
        // while the line is added.
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fINTRARI1_CodCentralizare)->AsLargeInt() == cod)
            {
                MultiLangMsgDlg("Ai preluat aceasta linie ! ", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
                return;
            }
    }
    TGarda g(ImportNC);
    const int64_t obiect = Rand->FieldByName("CodObiect")->AsLargeInt();
    l->Append();
    l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(obiect);
    l->Fields(fINTRARI1_DenObiect)->SetAsString(Rand->FieldByName("Denumire")->AsString());
    l->Fields(fINTRARI1_UMSec)->SetValue(Rand->FieldByName("UmSec")->Value());
    l->Fields(fINTRARI1_CodCentru)->SetValue(Rand->FieldByName("CodCentru")->Value());
    l->Fields(fINTRARI1_DenUM)->SetValue(Rand->FieldByName("Den_UM1")->Value());
    l->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
    l->Fields(fINTRARI1_TipLinie)->SetAsString("S");
    // The VAT rate is copied only when KConst finds the article for the month; otherwise the field
    // keeps what Append gave it.
    if (KConst && KConst->SetInfoObiectLuna(obiect))
        l->Fields(fINTRARI1_ProcTVA)->SetValue(Rand->FieldByName("ProcTVA")->Value());
    l->Fields(fINTRARI1_Cant)->SetAsFloat(1);
    // The whole difference becomes the price of a single unit: a Diferente of -150 gives Cant 1
    // and PU -150, so the line is worth -150.
    const double dif = Rand->FieldByName("Diferente")->AsFloat();
    l->Fields(fINTRARI1_PretOrig)->SetAsFloat(dif);
    l->Fields(fINTRARI1_PU)->SetAsFloat(dif);
    // Stored so that the duplicate check above recognises this difference at the next choice.
    l->Fields(fINTRARI1_CodCentralizare)->SetAsLargeInt(cod);
    Post(l);
}

// Removes the lines with Taxa 1 through DocArtObj, not by a plain dataset delete, so nothing is
// done when that engine is absent.
void TFrmIntrari::Anularetaxe1Click(TObject *)
{
    TDataSet *l = Modul()->Intrari1;
    if (!DocArtObj || !l->Active())
        return;
    TFaraAfisare fa(l);
    l->First();
    while (!l->Eof())
    {
        if (l->Fields(fINTRARI1_Taxa)->AsLargeInt() == 1)
        {
            // After a deletion the following line becomes current, so the loop continues without
            // Next. With two tax lines in a row, moving on would skip the second. The count before
            // the call tells whether the line really went.
            const int inainte = l->RecordCount();
            DocArtObj->DeleteRecord(true);
            // a line the engine keeps is passed over, not retried forever
            if (l->RecordCount() < inainte)
                continue;
        }
        l->Next();
    }
}

// Adds one line per row of the template, in the template's order. TipSplit 0 divides the quantity
// and keeps the price, 1 divides the price and keeps the quantity; another value repeats both in
// full.
void TFrmIntrari::AdaugaLiniiSablon(int64_t CodSplitChelt, int64_t CodObiect, int32_t TipSplit, double Cant,
                                    double Pret)
{
    // A zero quantity or price leaves nothing to distribute, so the queries are not even run.
    if (Cant * Pret == 0)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // A null percentage is read as 0: its row still produces a line, with a zero quantity or price
    // according to TipSplit.
    q.SetSQLText("SELECT COALESCE(PROCENT, 0) AS PROCENT, CODANALIZANOD, CODGEST, CODCENTRU, CODAUTO FROM "
                 "<OWNER>.SPLITCHELT1 WHERE CODSPLITCHELT = " +
                 IntToStr(CodSplitChelt) + " ORDER BY INDEXLOCAL, CODSPLITCHELT1");
    q.Open();
    TDataSet *l = Modul()->Intrari1;
    TGarda g(flgFromImport);
    String den, tipArt = "0";
    TQlvDBSQLTable a(nullptr);
    a.SetConnection(Qlv32_MainSQLConnection);
    // The name, type and unit are the same for all the generated lines, so they are read once
    // before the loop. If the article is not found, no line is added.
    a.SetSQLText("SELECT O.DENUMIRE, COALESCE(A.TIPARTICOL, '0'), A.CODUM FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A "
                 "ON A.CODARTICOL = O.CODARTICOL WHERE O.CODOBIECT = " +
                 IntToStr(CodObiect));
    a.Open();
    if (a.IsEmpty())
        return;
    den = a.Fields(0)->AsString();
    tipArt = a.Fields(1)->AsString();
    for (q.First(); !q.Eof(); q.Next())
    {
        const double proc = q.FieldByName("PROCENT")->AsFloat();
        l->Append();
        l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(CodObiect);
        // An article type other than "0" gives a line of type S, and "0" gives "=".
        l->Fields(fINTRARI1_TipLinie)->SetAsString(tipArt != "0" ? "S" : "=");
        l->Fields(fINTRARI1_DenObiect)->SetAsString(den);
        l->Fields(fINTRARI1_GestAct)->SetValue(q.FieldByName("CODGEST")->Value());
        l->Fields(fINTRARI1_CodCentru)->SetValue(q.FieldByName("CODCENTRU")->Value());
        l->Fields(fINTRARI1_CodAnalizaNod)->SetValue(q.FieldByName("CODANALIZANOD")->Value());
        l->Fields(fINTRARI1_CodAuto)->SetValue(q.FieldByName("CODAUTO")->Value());
        l->Fields(fINTRARI1_UMSec)->SetValue(a.Fields(2)->Value());
        l->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
        // With a share of 25 percent, Cant 10 and Pret 80, TipSplit 0 gives 2.5 at 80 and TipSplit
        // 1 gives 10 at 20. Quantities are rounded to 4 decimals, prices to 2.
        l->Fields(fINTRARI1_Cant)->SetAsFloat(TipSplit == 0 ? QlvRound(Cant * proc / 100, 4) : Cant);
        l->Fields(fINTRARI1_PU)->SetAsFloat(TipSplit == 1 ? QlvRound(Pret * proc / 100, 2) : Pret);
        Post(l);
    }
}

namespace
{
const char *const TabeleSablonIntrari = "INTRTABLE;M0;\nINTRARI1;U0;M1;\nIOPARTDOC;\n";
}

// Refused while the document is being edited, so the template is made from saved data.
void TFrmIntrari::SalvareSABLONnou1Click(TObject *)
{
    if (InEditare())
        return;
    TDocBackUp b(Modul(), TipDoc(), 0, "Intrari", true);
    TStringList lista;
    lista.SetText(TabeleSablonIntrari);
    b.SaveToTemplate(&lista, BQuelvar);
}

// Allowed only on a new document in editing: a positive CodIntr means it is already saved, and the
// template is not loaded over it.
void TFrmIntrari::ImportdinSABLON1Click(TObject *)
{
    TIntrariDB *m = Modul();
    if (!InEditare() || m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt() > 0)
        return;
    {
        // The block ends the life of the backup object before the window is brought up to date
        // with the loaded header and lines below.
        TDocBackUp b(m, TipDoc(), 0, String(), true);
        b.LoadFromTemplate("IntrTable", BQuelvar, nullptr);
    }
    AfterMasterTableRecordChanged();
    GetLastIntr1IndexLocal();
    if (m->Intrari1->Active())
        m->Intrari1->First();
}

// Kind 6 takes lines from the supplying subunit's outputs, kind 7 from consumption notes; other
// kinds leave after g_SubunitateDoc has been set. Both paths borrow a shared data module for the
// duration of the import.
void TFrmIntrari::PreiadinIesSub1Click(TObject *Sender)
{
    if (auto *m = dynamic_cast<TMenuItem *>(Sender); m && SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = m;
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    g_SubunitateDoc = h->Fields(fINTRARI_Subunitate)->AsLargeInt();
    const int32_t tip = TipDoc();
    if (tip != 6 && tip != 7)
        return;
    const int64_t sub = h->Fields(fINTRARI_CodSubunit)->AsLargeInt();
    if (tip == 6 && sub <= 0)
    {
        MultiLangMsgDlg("Selecteaza mai intai subunitatea furnizoare !", String(), mtError, taCenter, {mbOK}, mbOK,
                        0);
        return;
    }
    TGarda g(flgFromImport);
    if (tip == 6)
    {
        TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, Qlv32_MainSQLConnection);
        // The destructor runs on return and on an exception alike. SubunitateSursa must be cleared
        // before the release, since the module may not be there afterwards. The import object is
        // declared later and is therefore destroyed first, while the module is still held.
        struct Final
        {
            ~Final()
            {
                IesiriDB->SubunitateSursa = 0;
                TQlvDBModule::ReleaseModule(IesiriDB);
            }
        } final;
        // Set before the view is requested below, so the import starts with the supplying subunit
        // already chosen.
        IesiriDB->SubunitateSursa = sub;
        // The window's address serves as the view's key, cut to its low 30 bits so that it fits a
        // positive 32-bit integer.
        TImportLiniiDoc imp(m->Intrari1, 23, tip, IesiriDB->ViewMicSubunit->GetView(intptr_t(this) & 0x3FFFFFFF),
                            BAddSpec, false);
        imp.CodPart = h->Fields(fINTRARI_Partener)->AsLargeInt();
        imp.Caption = "Preluare iesiri catre subunitati";
        imp.DataModule = m;
        imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
        imp.Execute(false);
        return;
    }
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    // Declared before the import object, so the module is released only after that object is gone.
    struct Final
    {
        ~Final() { TQlvDBModule::ReleaseModule(ProiectSecDB); }
    } final;
    TImportLiniiDoc imp(m->Intrari1, 24, 7, ProiectSecDB->ViewMicBC->GetView(intptr_t(this) & 0x3FFFFFFF), BAddSpec,
                        true);
    imp.Caption = "Preluare din bonuri de consum";
    imp.DataModule = m;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    imp.Execute(false);
}

// Warns only about a saved document with Operat 1 that is not cancelled. The table's existence is
// tested last, after the cheap field checks, but still before the query, which would fail without
// the table.
void TFrmIntrari::CheckExtensiiIntrare()
{
    TDataSet *h = Modul()->IntrTable;
    const int64_t cod = h->Fields(fINTRARI_CodIntr)->AsLargeInt();
    if (cod <= 0 || h->Fields(fINTRARI_Operat)->AsLargeInt() != 1 || h->Fields(fINTRARI_Anulat)->AsLargeInt() != 0 ||
        !ExistaTabela("INTRARIF"))
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.INTRARIF WHERE CODINTR = " + IntToStr(cod));
    q.Open();
    if (q.Fields(0)->AsLargeInt() == 0)
        MultiLangMsgDlg("Nu ai introdus extensii pentru acest document", String(), mtWarning, taCenter, {mbOK}, mbOK,
                        0);
}
