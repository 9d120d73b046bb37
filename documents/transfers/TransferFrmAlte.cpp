// The transfer window's other commands: the generators for deliveries stock could not supply, cost centres taken
// from the delivered positions, the ordering unit or subunit, crash-save and restore, the journal, the weight, the
// extension data and the small tools.
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"
#include "documents/transfers/cbaseTr.h"

#include "crm/NMesajeDB.h"
#include "documents/CfgTableEdit.h"
#include "documents/QlvDBDocObj.h"
#include "documents/generator/LivrareNeoperata.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/CMasaDoc.h"
#include "documents/obligations/RegFrm.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

#include <map>
#include <memory>

using namespace transfdb;

namespace
{
// Fixes the second position argument at 1, so the title bar's buttons share one row and a caller
// gives just the horizontal place and the width.
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int W)
{
    return intrarifrm::Buton(o, p, Name, Caption, L, 1, W);
}
} // namespace

// Needs the window's controls to exist already: LLivrTot, PopUpAdd, PTitlu, BExtTransf and both
// ordering lookups are used here without a null check. What it creates is owned by the window,
// which the handlers capture as this.
void TFrmTransf::CreeazaComenzileAlte()
{
    PopUpLivr = new TPopupMenu(this);
    PopUpLivr->SetName("PopUpLivr");
    Generareavizintrarepentruarticolelenerezolvate1 =
        intrarifrm::Meniu(this, PopUpLivr, "Generareavizintrarepentruarticolelenerezolvate1",
                          "Generare aviz intrare pentru articolele nerezolvate");
    Generareavizintrarepentruarticolelenerezolvate1->SetTag(4);
    Generareavizintrarepentruarticolelenerezolvate1->OnClick = [this](TObject *)
    { Generareavizintrarepentruarticolelenerezolvate1Click(); };
    Generaremariredestocpentruarticolelenerezolvate1 =
        intrarifrm::Meniu(this, PopUpLivr, "Generaremariredestocpentruarticolelenerezolvate1",
                          "Generare marire de stoc pentru articolele nerezolvate");
    Generaremariredestocpentruarticolelenerezolvate1->SetTag(3);
    Generaremariredestocpentruarticolelenerezolvate1->OnClick = [this](TObject *)
    { Generaremariredestocpentruarticolelenerezolvate1Click(); };
    // The two generators work on the positions of this grid's table, so they are offered from its
    // context menu and not from the add menu.
    LLivrTot->SetPopupMenu(PopUpLivr);

    Preluarecentredecost1 =
        intrarifrm::Meniu(this, PopUpAdd, "Preluarecentredecost1", "Preluare centre de cost din livrari");
    Preluarecentredecost1->OnClick = [this](TObject *) { Preluarecentredecost1Click(); };

    PopupQuelvar = new TPopupMenu(this);
    PopupQuelvar->SetName("PopupQuelvar");
    Salvareintermediara1 = intrarifrm::Meniu(this, PopupQuelvar, "Salvareintermediara1", "Salvare intermediara");
    Salvareintermediara1->OnClick = [this](TObject *) { Salvareintermediara1Click(); };
    SalvareDate = intrarifrm::Meniu(this, PopupQuelvar, "SalvareDate", "Salvare de avarie");
    SalvareDate->OnClick = [this](TObject *) { SalvareDateClick(); };
    Restaurare = intrarifrm::Meniu(this, PopupQuelvar, "Restaurare", "Restaurare stare avarie");
    Restaurare->OnClick = [this](TObject *) { RestaurareClick(); };

    DCConst = new TQlvDBDataConnection(this);
    DCConst->SetName("DCConst");
    // Automatic connection is off, so the constants are bound through OnConnect, when a connection
    // is asked for, and not while the window is being built.
    DCConst->AutoConnect = false;
    DCConst->OnConnect = [this](TObject *) { DocConstConnect(this, DCConst); };
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    Constante1 = intrarifrm::Meniu(this, PopupLink, "Constante1", "Constante  QUELVAR");
    Constante1->OnClick = [this](TObject *) { ArataConstanteLa(DCConst, BMaketa); };
    Mesagerie1 = intrarifrm::Meniu(this, PopupLink, "Mesagerie1", "Mesaje instant");
    Mesagerie1->OnClick = [](TObject *) { MessageFrm.MesajModal(String()); };
    Mesajeoffline1 = intrarifrm::Meniu(this, PopupLink, "Mesajeoffline1", "Mesaje off line");
    Mesajeoffline1->OnClick = [](TObject *)
    { AddMesajOracle(Qlv32_AuxSQLConnection, false, String(), String()); };
    ViewTables = intrarifrm::Meniu(this, PopupLink, "ViewTables", "Tabele Quelvar");
    ViewTables->OnClick = [this](TObject *) { ViewModuleTables(M()); };

    // The places are hand-computed: each button starts 4 after the end of the one before. BJurnal
    // covers 700 to 770, BMasa starts at 774 and ends at 834, BMaketa starts at 838. A changed
    // width means moving all the buttons to its right.
    BJurnal = Buton(this, PTitlu, "BJurnal", "&jurnal", 700, 70);
    BJurnal->OnClick = [this](TObject *) { BJurnalClick(); };
    BMasa = Buton(this, PTitlu, "BMasa", "Masa", 774, 60);
    BMasa->OnClick = [this](TObject *) { BMasaClick(); };
    BMaketa = Buton(this, PTitlu, "BMaketa", String(), 838, 30);
    BMaketa->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopupLink); };
    BQuelvar = Buton(this, PTitlu, "BQuelvar", "Quelv&ar", 872, 80);
    BQuelvar->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopupQuelvar); };
    BWiz = Buton(this, PTitlu, "BWiz", String(), 956, 30);
    BWiz->OnClick = [this](TObject *) { BWizClick(); };
    BExtTransf->OnClick = [this](TObject *) { BExtTransfClick(); };

    // the ordering unit and subunit: the links to orders of another orderer go, the new orderer's orders follow
    DcSubCareComanda = new TCardLookup<TDBSubunit>(
        this, "DcSubCareComanda", DBSubunit, &TDBSubunit::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); }, [](TDBSubunit *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmSubunit(o); });
    LkSubunitDest->SetLookupSource(DcSubCareComanda);
    LkSubunitDest->SetLookupField("CODSUBUNIT");
    LkSubunitDest->SetLookupDisplay("DEN_SUBUNIT");
    // OnClick and OnComeback work as a pair: the first keeps the key from before the choice in
    // OldGestCmd, the second compares the new key with it. Both lookups share that one field.
    LkGestCmd->OnClick = [this](TObject *) { BGestCmdClick(LkGestCmd); };
    LkGestCmd->OnComeback = [this](TObject *) { BGestCmdComeback(false); };
    LkSubunitDest->OnClick = [this](TObject *) { BGestCmdClick(LkSubunitDest); };
    LkSubunitDest->OnComeback = [this](TObject *) { BGestCmdComeback(true); };
}

// ---- deliveries stock could not supply ----

void TFrmTransf::Generareavizintrarepentruarticolelenerezolvate1Click()
{
    TTransfDB *m = M();
    // The document date is handed to the generator below, so without one the command stops here
    // and points the user to the date field.
    if (!TestAsDateTime(m->TransfTable->Fields(fTRANSF_DataDoc), 0, "Introdu data document !!", EdDataDoc))
        return;
    // The generator gets its own cursor over the delivery positions, so walking them does not move
    // the row the user has selected in the grid.
    TMemTable g(nullptr);
    g.CloneCursor(*m->LivrTot);
    TIntrareLaLivrareNeoperata gen(&g, m->Livr1, m->TransfTable->Fields(fTRANSF_DataDoc)->AsDateTime(), 2);
    gen.Execute();
}

void TFrmTransf::Generaremariredestocpentruarticolelenerezolvate1Click()
{
    TTransfDB *m = M();
    TDataSet *h = m->TransfTable;
    if (!TestAsDateTime(h->Fields(fTRANSF_DataDoc), 0, "Introdu data document !!", EdDataDoc))
        return;
    // A delivery row still being edited is stored first, so that the generator finds it in the
    // table with its final values.
    TryToPost(m->Livr1);
    TMemTable g(nullptr);
    g.CloneCursor(*m->LivrTot);
    TMarireLaLivrareNeoperata mr(&g, m->Livr1, h->Fields(fTRANSF_DataDoc)->AsDateTime(),
                                 h->Fields(fTRANSF_PrefixDoc)->AsString(), h->Fields(fTRANSF_NrDoc)->AsString());
    // Has to be set before Execute, which does the work. Any value of the constant other than 1
    // leaves the option off.
    mr.AlwaysSerieNoua = Kc("IesNerezCerSerieLot") == 1;
    // the positions the note delivered from are received on the reception tab
    if (mr.Execute())
        bAddNirStoc->Click();
}

// ---- cost centres from the delivered positions ----

void TFrmTransf::Preluarecentredecost1Click()
{
    // Fills in the lines' missing cost centre and analysis node. The sources are read once for all
    // the delivered positions into a map, then each line looks through its own deliveries; a value
    // already on the line is never replaced.
    TTransfDB *m = M();
    TMemTable livr(nullptr);
    livr.CloneCursor(*m->Livr1);
    // Puts the delivered position codes where the query below selects them, in TMP_MANEVRA, so it
    // must run before the query is opened.
    SetCoduriFiltru(&livr, "CODNIRSTOC", tfAll, false);
    // the first document line that made the position and has a cost centre: its input, its customs import's
    // input, or the transfer that received it
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // A cost centre of 0 counts as missing, like NULL, hence the NULLIF. The CASE tests the
    // sources in the same order as the COALESCE, so the node comes from the row that gave the
    // centre: with 0 on the input and 12 on the customs import's input, the result is 12 and that
    // second input's node, even if the node is 0. Positions with no centre at all are dropped by
    // the outer WHERE.
    q.SetSQLText("SELECT CODNIRSTOC, CODCENTRU, CODANALIZANOD FROM (SELECT s.CODNIRSTOC, "
                 "COALESCE(NULLIF(i.CODCENTRU, 0), NULLIF(di.CODCENTRU, 0), NULLIF(t.CODCENTRU, 0), 0) CODCENTRU, "
                 "CASE WHEN COALESCE(i.CODCENTRU, 0) <> 0 THEN COALESCE(i.CODANALIZANOD, 0) "
                 "WHEN COALESCE(di.CODCENTRU, 0) <> 0 THEN COALESCE(di.CODANALIZANOD, 0) "
                 "ELSE COALESCE(t.CODANALIZANOD, 0) END CODANALIZANOD "
                 "FROM <OWNER>.NIRSTOC s LEFT JOIN <OWNER>.INTRARI1 i ON i.CODINTR1 = s.CODINTR1 "
                 "LEFT JOIN <OWNER>.DVI1 d ON d.CODDVI1 = s.CODDVI1 LEFT JOIN <OWNER>.INTRARI1 di ON di.CODINTR1 = "
                 "d.CODINTR1 LEFT JOIN <OWNER>.TRANSF1 t ON t.CODTRANSF1 = s.CODTRANSF1 "
                 "WHERE s.CODNIRSTOC IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)) x WHERE CODCENTRU <> 0 "
                 "ORDER BY CODNIRSTOC");
    q.Open();
    // Position code to the pair of cost centre and analysis node. A position without a centre has
    // no entry, so the lookup below must allow for a miss.
    std::map<int64_t, std::pair<int64_t, int64_t>> dinPozitie;
    for (q.First(); !q.Eof(); q.Next())
        dinPozitie[q.Fields(0)->AsLargeInt()] = {q.Fields(1)->AsLargeInt(), q.Fields(2)->AsLargeInt()};
    TDataSet *l = m->Transf1;
    // The walk runs on the module's own line table, so a line being edited is stored before the
    // cursor leaves it.
    TryToPost(l);
    for (l->First(); !l->Eof(); l->Next())
    {
        int64_t centru = I(l, fTRANSF1_CodCentru), nod = I(l, fTRANSF1_CodAnalizaNod);
        if (centru != 0 && nod != 0)
            continue;
        // Narrows the copied deliveries to those of the current line. The loop below has no
        // First() of its own and starts from where the filter leaves the cursor.
        TFiltru f(&livr, "CODIES1 = " + IntToStr(I(l, fTRANSF1_CodTransf1)));
        // Centre and node are filled separately and the search ends once both are set. For an
        // empty line whose positions give (12, 0) and then (15, 7), the centre stays 12 from the
        // first and the node becomes 7 from the second.
        for (; !livr.Eof() && (centru == 0 || nod == 0); livr.Next())
        {
            auto p = dinPozitie.find(livr.Fields(fLIVR1_CodNirStoc)->AsLargeInt());
            if (p == dinPozitie.end())
                continue;
            if (centru == 0)
                centru = p->second.first;
            if (nod == 0)
                nod = p->second.second;
        }
        // Nothing was found for this line, so it is not put in edit and posted for no change.
        if (centru == I(l, fTRANSF1_CodCentru) && nod == I(l, fTRANSF1_CodAnalizaNod))
            continue;
        InEditare(l);
        l->Fields(fTRANSF1_CodCentru)->SetAsLargeInt(centru);
        l->Fields(fTRANSF1_CodAnalizaNod)->SetAsLargeInt(nod);
        l->Post();
    }
}

// ---- the unit or subunit that ordered the goods ----

void TFrmTransf::BGestCmdClick(TQlvDBLookup *Lookup)
{
    // Runs before the user chooses, while the lookup still holds the old key. BGestCmdComeback
    // needs that key to tell a real change from the same choice made again.
    OldGestCmd = Lookup->KeyValue();
    // Only the unit lookup reads from DCGest; its view is opened here if it is bound but still
    // closed.
    if (Lookup == LkGestCmd)
        if (TDataSet *v = DCGest->DataSet(); v && !v->Active())
            v->Open();
}

void TFrmTransf::BGestCmdComeback(bool DinSubunitate)
{
    TTransfDB *m = M();
    TQlvDBLookup *b = DinSubunitate ? LkSubunitDest : LkGestCmd;
    const int64_t nou = b->KeyValue();
    // Choosing the same orderer again keeps the links to its orders. The steps after this block do
    // not depend on a change and run in either case.
    if (nou != OldGestCmd && !m->TransfLink->IsEmpty())
    {
        // RupeLegaturiTransfLink
        TDataSet *l = m->Transf1;
        TDataSet *k = m->TransfLink;
        // The loop filters the module's shared link table. The guard lifts the filter however the
        // block is left, also by an exception; otherwise the rest of the window would see just the
        // links of the last line visited.
        struct Garda
        {
            TDataSet *d;
            ~Garda()
            {
                d->SetFiltered(false);
                d->SetFilter(String());
            }
        } g{k};
        for (l->First(); !l->Eof(); l->Next())
        {
            k->SetFiltered(false);
            k->SetFilter("CodTransf1 = " + IntToStr(I(l, fTRANSF1_CodTransf1)));
            k->SetFiltered(true);
            // Each deletion shrinks the filtered set, so the loop takes the first row until none
            // is left instead of stepping with Next, which would skip rows.
            while (!k->IsEmpty())
            {
                k->First();
                k->Delete();
            }
            // The order text is cleared on every line, including those that had no link, since it
            // would describe an order of the previous orderer.
            InEditare(l);
            l->Fields(fTRANSF1_InfoCmd)->SetAsString(String());
            l->Post();
        }
    }
    // A subunit is not a unit that can receive goods, so choosing one leaves the receipts alone.
    if (!DinSubunitate)
    {
        // RepuneGestNIR: the receipts follow the unit; a move the server refuses leaves them where they were
        TDataSet *n = m->NIR;
        try
        {
            for (n->First(); !n->Eof(); n->Next())
            {
                InEditare(n);
                n->Fields(fNIR_Gest)->SetAsLargeInt(nou);
                // Receipts moved to a unit not dedicated to the user lose their operated mark. For
                // a dedicated unit the mark stays as it was.
                if (!Gest_Dedicata(nou))
                    n->Fields(fNIR_Operat)->SetAsInteger(0);
                n->Post();
            }
        }
        catch (const std::exception &e)
        {
            // The failed row is still in edit or insert state; cancelling it frees the table for
            // further work. The error goes to the trace and does not reach the user, and the
            // orders are still offered afterwards.
            if (n->State() == dsEdit || n->State() == dsInsert)
                n->Cancel();
            qlvdata::TraceMsg("RepuneGestNIR", String::fromUtf8(e.what()));
        }
    }
    // The flag tells whether the code passed is that of a subunit or of a unit, as both kinds
    // arrive through the same parameter.
    SelecteazaComenzi(nou, DinSubunitate);
}

// ---- crash-save ----

void TFrmTransf::Salvareintermediara1Click()
{
    if (Qlv_Testare || !EditareAntet())
        return;
    // Saves and reopens the edit through the navigator's own buttons, so the window's handlers for
    // these operations run as if the user had pressed them. The order matters: the note is back in
    // edit at the end and work can go on.
    QlvDBDefNavigatorToolbar1->BtnSave()->Click();
    QlvDBDefNavigatorToolbar1->BtnEdit()->Click();
}

void TFrmTransf::SalvareDateClick()
{
    if (!EditareAntet())
        return;
    TTransfDB *m = M();
    // The document type and the note's code identify the backup. RestaurareClick builds its object
    // with the same arguments, so a change here must be made there too.
    TDocBackUp b(m, m->TipDocument(), I(m->TransfTable, fTRANSF_CodTransf), String(), true);
    b.SaveToBackUp("TransfTable");
}

void TFrmTransf::RestaurareClick()
{
    if (!EditareAntet())
        return;
    TTransfDB *m = M();
    {
        // The backup object lives in its own block, so it is gone before the module's state is
        // brought up to date below.
        TDocBackUp b(m, m->TipDocument(), I(m->TransfTable, fTRANSF_CodTransf), String(), true);
        b.LoadFromBackUp("TransfTable");
    }
    // The load replaces the tables' content, so the index kept from before it no longer fits the
    // lines and is computed again.
    m->LastTransf1IndexLocal = m->GetLastTransf1IndexLocal();
}

// ---- journal, wizard, weight, extension data ----

void TFrmTransf::BJurnalClick()
{
    TTransfDB *m = M();
    // In blind mode the journal does not open, and no message is shown.
    if (m->KConstBlind)
        return;
    TToolsTransf motor(2, m, nullptr, KConst);
    motor.ShowJurnal(this, false);
}

void TFrmTransf::BWizClick()
{
    TTransfDB *m = M();
    if (!m->Accelerator)
        return;
    // The accelerator's message hook is installed before the wizard starts. It takes the
    // application's single OnMessage handler, replacing whatever was set there.
    if (Application)
        Application->OnMessage = m->Accelerator->MessageHook();
    m->Accelerator->StartWizard();
}

void TFrmTransf::BMasaClick()
{
    // The shared weight dialog receives the line table and the positions of its columns, so a
    // change of the column order must go through the fTRANSF1 constants.
    TEMasaDoc f(M()->Transf1, fTRANSF1_TipLinie, fTRANSF1_CodObiect, fTRANSF1_DenObiect, fTRANSF1_DenUM, fTRANSF1_Cant,
                fTRANSF1_Paritate, -1, fTRANSF1_UMSec);
    f.DoMasaDoc();
}

void TFrmTransf::BExtTransfClick()
{
    TTransfDB *m = M();
    TDataSet *h = m->TransfTable;
    const String cod = IntToStr(I(h, fTRANSF_CodTransf));
    // Prefix, series and number are joined without separators: prefix AB, series C and number 15
    // show as ABC15.
    const String titlu = "Document: " + h->Fields(fTRANSF_PrefixDoc)->AsString() + h->Fields(fTRANSF_SeriaDoc)->AsString() +
                         h->Fields(fTRANSF_NrDoc)->AsString() + " din " + h->Fields(fTRANSF_DataDoc)->AsString();
    auto *antet = new TCFGObj("TRANSFEXT", h, "SELECT * FROM <OWNER>.TRANSFEXT WHERE CODTRANSF = " + cod);
    // The extension rows are picked through the lines stored on the server under this note's code,
    // not through the lines currently in memory.
    auto *linii = new TCFGObj("TRANSF1EXT", m->Transf1,
                              "SELECT * FROM <OWNER>.TRANSF1EXT WHERE CODTRANSF1 IN (SELECT CODTRANSF1 FROM "
                              "<OWNER>.TRANSF1 WHERE CODTRANSF = " + cod + ")");
    // The line number and article name are put in front so the user can tell which line an
    // extension row belongs to. They are added only when the object was initialised, but it is
    // passed on below in both cases.
    if (linii->FInitializat)
    {
        linii->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
        linii->AddFrontField("DenObiect", "Articol", 275, taLeftJustify);
    }
    ArataInformatiiSuplimentare(titlu, m->TipDocument(), {antet, linii});
}
