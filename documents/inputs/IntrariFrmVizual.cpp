// What the input document window shows, hides and masks by document kind.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <initializer_list>

// Sets up the window for the current document kind in one pass and masks prices for users who must
// not see them. SetVisualContext first hides what belongs to particular kinds, then the branch of
// the kind shows its own controls, columns and menu items, and a last step applies price masking,
// permissions and the extension tables. The order counts, because later steps overrule earlier
// ones. The two column checks are connected to their grids only when prices are masked, and they
// decide by the current row.
TQlvDBColumn *TFrmIntrari::Coloana(TQlvDBGrid *Grid, const String &Field) const
{
    return Grid->GetColumnByFieldName(Field);
}

void TFrmIntrari::SetVisualContext()
{
    TIntrariDB *m = Modul();
    const int32_t t = TipDoc();
    // Holds the upper-case names of the columns locked because of the document kind. It is emptied
    // here and filled again by doarSelectori, so locks of an earlier kind do not remain.
    ColoaneInchiseTip.clear();
    // Repair and scrap notes are variants of kind 7 only, so for other kinds both flags are false
    // without asking the module.
    const bool asteptare = m->FactInAsteptare(), reparatii = t == 7 && m->NotaReparatii(),
               rebut = t == 7 && m->NotaDeRebut();
    auto arata = [](std::initializer_list<TControl *> c)
    {
        for (TControl *x : c)
            x->SetVisible(true);
    };
    auto ascunde = [](std::initializer_list<TControl *> c)
    {
        for (TControl *x : c)
            x->SetVisible(false);
    };
    auto meniu = [](std::initializer_list<TMenuItem *> c, bool v)
    {
        for (TMenuItem *x : c)
            x->SetVisible(v);
    };
    auto ascundeCol = [this](std::initializer_list<const char *> c)
    {
        for (const char *x : c)
            LArtDoc->AscundeColoana(x);
    };
    auto arataCol = [this](std::initializer_list<const char *> c)
    {
        for (const char *x : c)
            LArtDoc->ArataColoana(x);
    };
    // Height of the row to be removed, read once and used for two panels: PanelNrDoc, and
    // PGestProd for kind 7.
    const int hNrAviz = RNrAviz->Height();
    // The new height is computed from the present one, 60 - 24 = 36 for instance, so this may run
    // once per layout; a second run would shorten the panel again.
    auto panouNrScurt = [&] { PanelNrDoc->SetHeight(PanelNrDoc->Height() - hNrAviz); };
    auto faraNrAviz = [&]
    {
        ascunde({LNrAviz, RNrAviz});
        panouNrScurt();
    };
    // Moves the VAT type into the place left by the hidden transaction type. A hidden control
    // keeps its position, so reading its Top still works.
    auto tipTVASus = [&]
    {
        ascunde({cmbTipTranz});
        cmbTipTVA->SetTop(cmbTipTranz->Top());
    };
    auto HidePartDocInfo = [&]
    {
        BSplit->SetVisible(false);
        ascunde({BDiscount, PPart, PScadente, BTermen});
    };
    // The document value moves up to where PValoare stood, and the panel loses that height. With
    // PValoare at 30 and 25 high, PValDoc goes to 30 and a panel of 120 becomes 95.
    auto HideTVADocInfo = [&]
    {
        ascunde({PTaxe, PMoneda, PValoare, PTVA});
        PValDoc->SetTop(PValoare->Top());
        PanelValTot->SetHeight(PanelValTot->Height() - PValoare->Height());
    };
    // Locks every column of the lines grid except the selectors and those listed. Field names are
    // compared in upper case, so the list must be written in upper case: "OBS" frees Obs, but
    // "Obs" would not match. An empty list locks all columns that are not selectors.
    auto doarSelectori = [this](std::initializer_list<const char *> Editabile)
    {
        for (int i = 0; i < LArtDoc->Columns()->Count(); ++i)
        {
            auto *c = dynamic_cast<TQlvDBColumn *>(LArtDoc->Columns()->Items(i));
            if (!c || c->IsSelector())
                continue;
            const String n = UpperCase(c->FieldName());
            const bool liber = std::any_of(Editabile.begin(), Editabile.end(), [&](const char *e) { return n == e; });
            // Written for listed columns too, which makes them editable even if they were
            // read-only before.
            c->SetReadOnly(!liber);
            if (!liber)
                ColoaneInchiseTip.insert(n);
        }
    };
    const bool platiOrd = Constanta("PlatiOrdFurn") == 1;

    // ---- common first step ----
    if (!reparatii)
        ascundeCol({"IndexInterventie", "Utilaj", "DataStartS", "DataEndS"});
    if (t != 6 && t != 7)
        ascundeCol({"FurnAvizSubunit", "DataAchizAvizSubunit"});
    // Exactly one of the two columns is hidden: InfoMF for kind 7, FisaMasuratori for the others.
    ascundeCol({t == 7 ? "InfoMF" : "FisaMasuratori"});
    if (t != 1 && t != 9)
        ascundeCol({"SimbolIoPart", "CodNimob"});
    PrelDifNC->SetVisible(t == 1);
    // Hidden for all kinds before the switch; each branch then shows what it needs. A control
    // added to one branch also belongs here, or it would stay visible after changing to another
    // kind.
    ascunde({PTipAE, PTVAIncasare, Ordonantare, DVOT, Custodie, PTipPF});
    meniu({Facturaretaxe1, Anularetaxe1, Facturareavans1}, false);
    ascundeCol({"TVANeded", "Custodie", "ProcAdaos"});
    // Both sources are emptied first, so a kind without extension tables does not keep those of
    // the previous kind.
    DSExtMaster->SetDataSet(nullptr);
    DSExtDetail->SetDataSet(nullptr);

    // The two names handled here are looked up in the module by leaga at the end of the method.
    TabeleExtensieIntrare(t, asteptare, ExtMaster, ExtDetail);

    // ---- by kind ----
    switch (t)
    {
    case 1:
        SetCaption("Intrari : Facturi fiscale");
        meniu({Facturareavans1, Facturaretaxe1, Anularetaxe1, Preluarepreturidincontracte1, Preluarepreturidinoferte1,
               Generarepozitiiinrosu1, Generarepozitiiinrosupentruarticolul1, ImportOferte, ImportContracte,
               ImportfacturiOMV1},
              true);
        arata({DVOT, CFactSimplif, PTVAIncasare, BExtIntr, BAgent});
        // Brings back two of the columns that the common step has just hidden for all kinds.
        arataCol({"TVANeded", "ProcAdaos"});
        if (platiOrd)
            arata({Ordonantare});
        break;
    case 2:
        SetCaption(asteptare ? "Avize la facturi in asteptare" : "Intrari : Aviz expeditie");
        arata({Custodie, DVOT, PTipAE, PDelegat, BAgent, BExtIntr});
        PTipAE->BringToFront();
        meniu({Stornaresirefacereliniiaviz1, Preluarepreturidincontracte1, Preluarepreturidinoferte1,
               Generarepozitiiinrosu1, Generarepozitiiinrosupentruarticolul1, ImportOferte, ImportContracte,
               Facturaretaxe1, Anularetaxe1},
              true);
        arataCol({"Custodie", "ProcAdaos"});
        ascunde({TipSAFT, lTipSAFT});
        // With the selector and its label hidden, the panel shrinks to its button plus 5 pixels: a
        // button of 75 gives 80.
        PSAFT->SetWidth(bTaxDecl->Width() + 5);
        TbPlata->SetTabVisible(false);
        faraNrAviz();
        ascunde({PScadente, BTermen, BDiscount});
        tipTVASus();
        ascundeCol({"CONTIOPART"});
        // A delivery note of a waiting invoice gets an empty list, so none of its line columns
        // except the selectors can be typed in.
        if (asteptare)
            doarSelectori({});
        break;
    case 3:
        SetCaption("Intrari : Chitanta / Bon Fiscal");
        meniu({ImportOferte, ImportContracte}, true);
        arataCol({"TVANeded"});
        arata({BExtIntr, CFactSimplif});
        faraNrAviz();
        ascunde({PScadente, BDiscount});
        break;
    case 4:
        SetCaption("Intrari : persoane fizice");
        meniu({Facturaretaxe1, Anularetaxe1, Facturareavans1}, true);
        arata({PTipPF, BExtIntr});
        PTipPF->BringToFront();
        if (Qlv_Testare || m->HasCarnetDoc)
            arata({BCarnetDoc});
        if (platiOrd)
            arata({Ordonantare});
        LArtDoc->ZebraForAll(false);
        faraNrAviz();
        ascundeCol({"TVA"});
        tipTVASus();
        break;
    case 6:
        SetCaption("Intrari de la subunitati");
        arata({BSubunit, BExtIntr});
        meniu({PreiadinIesSub1, Actualizarepreturidindocumentuldeiesirecatresubuniiate1}, true);
        if (Constanta("InterfataVUZ") == 1)
            arata({CExportVUZ});
        ascunde({PSAFT});
        TbPlata->SetTabVisible(false);
        faraNrAviz();
        ascundeCol({"CONTIOPART", "TVA", "AdDim"});
        HidePartDocInfo();
        HideTVADocInfo();
        break;
    case 7:
        // The repair note takes precedence over the scrap note if the module reports both.
        SetCaption(reparatii ? "Servicii mentenanta utilaje" : rebut ? "Predare rebuturi" : "Intrari din PRODUCTIE");
        arata({BExtIntr, BAddSpec, BCarnetDoc, PDelegat, BAgent, PGestProd, LFormatia, BFormatii});
        BAgent->SetCaption("``Persoana care preda");
        meniu({Scanarecomenziinterne1, ImportdelainterfataBCS1, PreiadinIesSub1}, true);
        PreiadinIesSub1->SetCaption("Preia din Bonuri de consum");
        // The four intervention columns were left alone by the common step for repairs; they are
        // shown explicitly together with price and value.
        if (reparatii)
            arataCol({"PU", "Valoare", "Utilaj", "IndexInterventie", "DataStartS", "DataEndS"});
        ascunde({PSAFT, Panel32});
        TbPlata->SetTabVisible(false);
        faraNrAviz();
        // This panel loses the same row height as PanelNrDoc did in faraNrAviz, so the two stay in
        // step.
        PGestProd->SetHeight(PGestProd->Height() - hNrAviz);
        if (reparatii)
            ascundeCol({"PUMaximal", "TG"});
        ascundeCol({"CONTIOPART", "TVA", "AdDim"});
        HidePartDocInfo();
        HideTVADocInfo();
        break;
    case 9:
        SetCaption(asteptare ? "Facturi in asteptare" : "Intrari : Facturi la avize furnizori");
        meniu({Facturareavans1, Preluarepreturidincontracte1, Facturaretaxe1, Anularetaxe1, ImportdelainterfataBCS1},
              true);
        arata({PTVAIncasare, BExtIntr});
        arataCol({"TVANeded"});
        if (platiOrd)
            arata({Ordonantare});
        // Waiting invoices lose the supplementary rate and the simplified-invoice box but get the
        // command for negative lines, which for this kind appears only here.
        if (!asteptare)
            arata({BCursSuplim, CFactSimplif});
        else
            Generarepozitiiinrosu1->SetVisible(true);
        // Lets the button in the price column work although doarSelectori makes PU read-only for
        // invoices that are not waiting.
        if (TQlvDBColumn *pu = Coloana(LArtDoc, "PU"))
            pu->ButtonNotReadOnly = true;
        TbReceptie->SetTabEnabled(false);
        tbLivrare->SetTabEnabled(false);
        faraNrAviz();
        PTaxe->SetTop(10);
        ascundeCol({"CONTIOPART"});
        // The rule is the reverse of kind 2: here the ordinary invoice is locked except for the
        // listed columns, and the waiting one stays editable.
        if (!asteptare)
            doarSelectori({"TVANEDED", "SIMBOLIOPART", "OBS", "CODANALIZANOD", "IMPOZABIL", "CODCENTRU", "CODNIMOB"});
        break;
    default:
        break;
    }

    // ---- common last step ----
    RSerieDoc->SetReadOnly(t == 7);
    // Masking has to follow the switch, because the repair branch shows PU and Valoare again. For
    // the receipt and delivery lines, prices are also decided per row by the two handlers
    // connected here.
    if (m->KConstBlind)
    {
        for (const char *c : {"PU", "Valoare", "TVA"})
            if (TQlvDBColumn *x = Coloana(LArtDoc, c))
                x->SetHidden(true);
        LNirStoc->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &h) { CheckColumnNirStocHidden(c, h); };
        if (TQlvDBColumn *x = Coloana(LNir, "Valoare"))
            x->SetHidden(true);
        for (const char *c : {"PretInreg", "PretAchiz"})
            if (TQlvDBColumn *x = Coloana(LLivrTot, c))
                x->SetHidden(true);
        LLivrTot->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &h) { CheckColumnLivrTotHidden(c, h); };
        LAdaos->SetVisible(false);
    }
    LNir->ShowHideColoana("Operat", Constanta("NirIntrNeoperat") == 1);
    // The account type on receipt lines can be changed only with the permission named here; it is
    // set both ways, so the column is unlocked again for a user who has it.
    if (TQlvDBColumn *x = Coloana(LNirStoc, "CodIOArt"))
        x->SetReadOnly(!AccesGranted("MODIFTIPCONTARTSETAT"));
    const bool pv = AnalizaPretVanzare();
    LNirStoc->ShowHideColoana("PUVANZARE", pv);
    LNirStoc->ShowHideColoana("ADAOSPUVANZ", pv);
    // Rebuilt on each call, so that a source is not listed twice after the kind changes.
    DSDesignList.clear();
    // the kind's extension tables of the module, as the editor and the save see them
    auto leaga = [&](TDataSource *s, const String &Nume, TQlvDBTable *Tabela)
    {
        // A name not found, or one that is not a table, gives null, and the source stays empty as
        // set at the start.
        if (auto *d = dynamic_cast<TQlvDBTable *>(m->FindComponent(Nume)))
            s->SetDataSet(d);
        // Reads the source again, so only a source that really has a table is listed and linked. A
        // missing extension leaves Tabela's own link unchanged.
        if (auto *d = dynamic_cast<TQlvDBTable *>(s->DataSet()))
        {
            DSDesignList.push_back(s);
            Tabela->SetTblExtensie(d);
        }
    };
    // The header extension is tied to IntrTable and the line extension to Intrari1; both run after
    // the list has been cleared.
    leaga(DSExtMaster, ExtMaster, m->IntrTable);
    leaga(DSExtDetail, ExtDetail, m->Intrari1);
}

// Decides for the current stock row: PRET and VALOARE are hidden while DifPret is 0 and shown for
// any other value, PUVAL is always hidden, and other columns stay visible.
void TFrmIntrari::CheckColumnNirStocHidden(TQlvDBColumn *Column, bool &isHidden)
{
    isHidden = false;
    // A column not bound to a field has no name to test and is left visible.
    if (!Column->Field())
        return;
    const String n = UpperCase(Column->FieldName());
    if (n == "PRET" || n == "VALOARE")
        isHidden = Modul()->NirStoc->Fields(fNIRSTOC_DifPret)->AsLargeInt() == 0;
    else if (n == "PUVAL")
        isHidden = true;
}

// The same rule for delivery rows, with other columns: PRETINREG depends on DifPret of the current
// LivrTot row, so 0 hides it and 1 shows it, while PRETACHIZ is hidden on every row.
void TFrmIntrari::CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &isHidden)
{
    isHidden = false;
    if (!Column->Field())
        return;
    const String n = UpperCase(Column->FieldName());
    if (n == "PRETINREG")
        isHidden = Modul()->LivrTot->Fields(fLIVRTOT_DifPret)->AsLargeInt() == 0;
    else if (n == "PRETACHIZ")
        isHidden = true;
}
