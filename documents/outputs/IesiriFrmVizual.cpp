// The sales document window by document kind: caption, extension tables, panels, items and columns per kind, the
// invoice type's buttons, editability, the guarantee flag and the colours of the lines grid.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace iesirifrm;
using namespace intrarifrm;

namespace
{
// Gives null for a null column, which lets callers pass the result of Coloana straight on.
TQlvDBColumnTitleCtrlProps *Titlu(TQlvDBColumn *c)
{
    return c ? &static_cast<TQlvDBColumnTitle *>(c->Title())->ButtonProps() : nullptr;
}
// Does nothing for a column the grid lacks. An empty Text keeps the present caption, so a call can
// change the enabled state alone.
void TitluActiv(TQlvDBColumn *c, bool Activ, const String &Text = String())
{
    if (TQlvDBColumnTitleCtrlProps *p = Titlu(c))
    {
        p->SetEnabled(Activ);
        if (!Text.isEmpty())
            p->SetCaption(Text);
    }
}
// Null entries are skipped, so a list may name controls that were not created.
void Arata(std::initializer_list<TControl *> l, bool v)
{
    for (TControl *c : l)
        if (c)
            c->SetVisible(v);
}
// Finds a table of the data module by component name; the result is null when there is no such
// component or it is not a dataset.
TDataSet *Tabela(TIesiriDB *m, const char *Nume)
{
    return dynamic_cast<TDataSet *>(m->FindComponent(Nume));
}
} // namespace

// Works in three stages whose order matters: settings common to all kinds, then the switch that
// overrides them for the current kind, then steps that read the outcome, such as the height of the
// totals and the extension tables. A default added after the switch would undo what a kind has
// chosen.
void TFrmIesiri::SetVisualContext()
{
    TIesiriDB *m = Modul();
    const int32_t t = TipDoc();
    auto menu = [this](std::initializer_list<const char *> l, bool v)
    {
        // Names for which Meniu finds no item are passed over.
        for (const char *n : l)
            if (TMenuItem *i = Meniu(n))
                i->SetVisible(v);
    };
    // the grid's own hide and show, which its saved layout keeps
    auto col = [this](std::initializer_list<const char *> l, bool v)
    {
        for (const char *n : l)
            if (Coloana(LArtDoc, n))
            {
                if (v)
                    LArtDoc->ArataColoana(n);
                else
                    LArtDoc->AscundeColoana(n);
            }
    };
    // 1
    {
        // The count is read before the switch because kinds 19, 20 and 26 show their two retail
        // items for red-quantity rows by it. COUNT returns one row even for an empty table, so
        // field 0 can be read without a check.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT  COUNT(*) FROM <OWNER>.IESIRI_PDX");
        q.Open();
        ExistaIesiriPDX = q.Fields(0)->AsLargeInt() != 0;
    }
    // 2-4; the consuming unit looks up the units usable on documents unless the kind says otherwise
    BGest->SetLookupSource(DCGest);
    CuCantar->SetBorderWidth(1);
    bPrintCertif->SetVisible(false);
    // Hidden for every kind first, then shown again by one kind each: CodSerie by 16,
    // CustodieIntrare by 20 and CmdInt by 24.
    col({"CmdInt", "CustodieIntrare", "CodSerie"}, false);
    menu({"InlocMatStocMax"}, In(t, {14, 24}));
    if (TMenuItem *i = Meniu("InlocMatStocMax"); i->Visible())
        i->SetEnabled(Constanta("InlocMatStocMax") == 1);
    // Both items start hidden; kinds 19, 22 and 26 bring back Facturareavans1, and kinds 19, 20
    // and 21 bring back Curierat1.
    menu({"Facturareavans1", "Curierat1"}, false);
    PEFact->SetVisible(false);
    menu({"PrelDifNC"}, t == 19);
    // 5
    DSExtMaster->SetDataSet(nullptr);
    DSExtDetail->SetDataSet(nullptr);

    auto ascundeCorelate = [&]
    {
        col({"DenUMCorelat", "CantCorelat", "PUCorelat"}, false);
        menu({"BCorelatie"}, false);
    };
    // Base layout of kinds 14, 15, 16, 23 and 24. It runs first in its case, and the case then
    // shows again what it needs: 16 brings back TbPlata, 23 brings back PValPlata and PAgExp.
    auto ascundeIesiri = [&]
    {
        TbPlata->SetTabVisible(false);
        Arata({BContDisc, PValDiscount, PTVADiscount, PValPlata, PPart, BPart, PMoneda, BTermen, PAgExp, PDiscount},
              false);
        ascundeCorelate();
        // Kind 14 keeps the partner and PAgExp, so they are shown again right after the general
        // hiding, while the agent and commission controls go.
        if (t == 14)
        {
            Arata({PPart, BPart, PAgExp}, true);
            Arata({BComisionar, BAgent, edComision, lbComision, lbProc}, false);
            if (TControl *a = dynamic_cast<TControl *>(FindComponent("PAuto")))
                a->SetVisible(false);
        }
    };
    // Base layout of kinds 19, 20, 21, 22 and 26. Cases that do not want one of these controls
    // hide it afterwards, as 20 does with BDiscount and BTermen.
    auto aratIesiri = [&]
    {
        Arata({PPart, BPart, PDiscount, BDiscount, BTermen, BContDisc, PAgExp}, true);
        col({"Cont"}, false);
        // The related-unit columns are hidden unless KConst exists and UMRelationate accepts it.
        // Nothing is shown here, so in the other case they keep the state they had.
        if (!(KConst && UMRelationate(KConst)))
            ascundeCorelate();
    };
    // Inca is the one item that differs between callers: kind 21 passes Curierat1, kind 22 the
    // import of articles from subunit receipts.
    auto rosu = [&](const char *Inca)
    {
        menu({"Generarepozitiiinrosu1", "Generarepozitiiinrosupentruarticolul1", "ImportOferte", "ImportContracte",
              "Serviciisuplimentarefacturate1", "Taxesiaccizefacturabile1", "Anularetaxe1", Inca},
             true);
    };
    // The two menu items follow ExistaIesiriPDX and are hidden when the table is empty, whereas
    // bPrintNotaCantar is shown regardless.
    auto rosuRetail = [&]
    {
        menu({"GenerarepozitiiinrosuQlv", "GenerarepozitiiinrosuQlv_Art"}, ExistaIesiriPDX);
        bPrintNotaCantar->SetVisible(true);
    };
    auto cantar = [&]
    {
        // the scale toggle is down when its panel shows its outer bevel lowered
        const bool jos = CuCantar->BevelOuter() == bvLowered;
        Arata({bPrelCantar, bPrelBCAR}, jos);
    };
    // A name that Tabela cannot find leaves its source with a null dataset, which the last step of
    // SetVisualContext treats as no extension.
    auto extensii = [&](const char *Antet, const char *Linii)
    {
        DSExtMaster->SetDataSet(Tabela(m, Antet));
        DSExtDetail->SetDataSet(Tabela(m, Linii));
    };
    // Either pointer is null when the grid has no such column. TitluActiv copes with that, but
    // direct calls such as SetReadOnly need their own check.
    TQlvDBColumn *cPU = Coloana(LArtDoc, "PU"), *cTVA = Coloana(LArtDoc, "TVA");

    // 6
    switch (t)
    {
    // In this kind the price is shown under the title "PU dest" and cannot be typed, while the VAT
    // column stays editable.
    case 14:
        ascundeIesiri();
        AccizeDimin->SetVisible(true);
        menu({"Articolevaloricenedescarcate1", "Articolecompuse1", "PreluarevanzaridelaPOSuriMedalion1",
              "PreluarevanzaridelaPOSuriNovelli1", "Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1",
              "Generaremariredestocpentruarticolelenerezolvate1", "Inlocuiestematerialcurentcuechialentadinreteta1",
              "InlocAll", "PrelDinTransf1", "Generareavizintrarepentruarticolelenerezolvate1"},
             true);
        Arata({PButIesiri, PScadente, PTipTVA, PCantar}, false);
        col({"AdDim", "ProcDisc"}, false);
        TitluActiv(cPU, false, "PU dest");
        if (cPU)
            cPU->SetReadOnly(true);
        TitluActiv(cTVA, true, "TVA colect");
        if (cTVA)
            cTVA->SetReadOnly(false);
        extensii("DIMINEXT", "DIMIN1EXT");
        break;
    case 15:
        ascundeIesiri();
        PTipMarireStoc->SetVisible(true);
        Arata({PSAFT, BContIntermed, PButIesiri, PScadente, PTipTVA, PTVA, PCantar}, false);
        col({"TVA", "AdDim", "ProcDisc"}, false);
        if (Coloana(LLivrTot, "CONTINTERMED"))
            LLivrTot->AscundeColoana("CONTINTERMED");
        TitluActiv(cPU, false, "PU dest");
        TitluActiv(cTVA, false);
        if (cPU)
            cPU->SetReadOnly(true);
        PValoare->SetAlign(alRight);
        // The hidden VAT panel's width is handed to PValoare, computed from its current width: 120
        // and 80 give 200.
        PValoare->SetWidth(PValoare->Width() + PTVA->Width());
        extensii("MARIRIEXT", "MARIRI1EXT");
        break;
    case 16:
        ascundeIesiri();
        Arata({PCasa, PMonetar, MTipPrelMonetar, PIncasariClienti}, true);
        // Must follow ascundeIesiri, which has just hidden this tab.
        TbPlata->SetTabVisible(true);
        menu({"Generaretransferpentruarticolelenerezolvate1", "Generaresiatualizarecantitatiptliniilenerezolvate1",
              "Generaremariredestocpentruarticolelenerezolvate1", "Generareavizintrarepentruarticolelenerezolvate1",
              "Setaretipcontabilonorarevaloriclaarticolelenerezolvate1", "Importvanzariprinemularetastatura1",
              "importvanzariprinemularetastaturadelaposturidelucruQlvRetail1",
              "PreluarevanzaridinaplicatiaVISUALSTORE1", "PreluarevanzaridelaPOSuriMedalion1",
              "PreluarevanzaridelaPOSuriNovelli1", "PrelDinTransf1", "ImportMonetarXLSMenuItem",
              "PreluarevanzaridelaPOSuriSapel1"},
             true);
        Arata({TipSaft, lTipSaft, PDiverse, PIncasari, PScadente, PTipTVA}, false);
        col({"CodSerie"}, true);
        col({"Cont", "AdDim", "ProcDisc"}, false);
        TitluActiv(cTVA, true, "TVA colect");
        if (cTVA)
            cTVA->SetReadOnly(false);
        // Passing the title's own enabled state back changes the caption alone. Titlu is tested
        // first because the column may be missing.
        TitluActiv(cPU, Titlu(cPU) && Titlu(cPU)->Enabled(), "PU dest");
        if (TQlvDBColumn *c = Coloana(LArtDoc, "ValDiscPret"))
            c->SetReadOnly(true);
        // The panel is narrowed to its button plus a margin of 5: a button 90 wide gives 95.
        PSAFT->SetWidth(bTaxDecl->Width() + 5);
        // Preselects the second item, as the index counts from 0; for other values of the constant
        // the selection is left as it is.
        if (Constanta("PretVanzPUInreg") == 1)
            MTipPrelMonetar->SetItemIndex(1);
        ENrBonuri->SetEnabled(AccesGranted("NRBONURI"));
        TbPlata->SetCaption("&3.Incasari facturi clienti");
        extensii("MonetarExt", "Monetar1Ext");
        break;
    case 19:
        aratIesiri();
        rosuRetail();
        cantar();
        Arata({PEFact, bPrintCertif, CRivuVi, PEmisa, CFactSimplif}, true);
        menu({"Setaretipcontabilonorarevaloriclaarticolelenerezolvate1", "Facturareavans1", "Actualizaredatedinoferte1",
              "FacturareIntarzieri1", "FacturarebonuriemiselaposturidelucruQlvRetail1",
              "FacturareretururilaarticolevandutepeposuriQlvRetail1", "ExtragereTVAdinpretarticole1",
              "Generarepozitiiinrosu1", "Generarepozitiiinrosu2", "Generarepozitiiinrosupentruarticolul1",
              "ImportOferte", "ImportContracte", "Serviciisuplimentarefacturate1", "Taxesiaccizefacturabile1",
              "Anularetaxe1", "PrelDinTransf1", "Preluarearticoledepetransferuri1", "Stornareavanscomanda1",
              "Preluarepreturidincontracte1", "Importarticoledepeintraridelasubunitati1",
              "Stornarearticolevanduteprinemularetastatura1", "Generaremariredestocpentruarticolelenerezolvate1",
              "Generareavizintrarepentruarticolelenerezolvate1", "Preluareliniidepealtefacturideiesire1",
              "Facturarearticoledepecomenzirestaurant1", "Curierat1"},
             true);
        // Enabled here whatever the transaction type; CheckButoaneActive later sets it by type for
        // this kind.
        TitluActiv(cTVA, true);
        // Either condition is enough to show the panel. Kind 26 looks at the constant alone.
        PTVAIncasare->SetVisible(IsTVAIncasare() || Constanta("FortezIsTVAIncasare") == 1);
        CRivuVi->SetEnabled(AccesGranted("RIVUVI"));
        RTermen->SetEnabled(AccesGranted("TERMENFACTURA"));
        // The days field copies the state of the term field, so the right TERMENFACTURA governs
        // both and this line must come after the one above.
        RZile->SetEnabled(RTermen->Enabled());
        RData->SetEnabled(AccesGranted("FACTALTAZI"));
        extensii("IesiriEXT", "Iesiri1EXT");
        break;
    case 20:
        aratIesiri();
        rosuRetail();
        cantar();
        Arata({LWMS, WMS, BTransportator, bPrintCertif, PTipTVA}, true);
        menu({"Actualizaredatedinoferte1", "Generarepozitiiinrosu2", "Curierat1", "FacturareIntarzieri1",
              "PrelDinTransf1", "Preluarearticoledepetransferuri1", "Generarepozitiiinrosu1",
              "Generarepozitiiinrosupentruarticolul1", "ImportOferte", "ImportContracte",
              "Serviciisuplimentarefacturate1", "Taxesiaccizefacturabile1", "Anularetaxe1",
              "Generarepozitiiinrosudinfacturi1", "Preluarepreturidincontracte1",
              "Importarticoledepeintraridelasubunitati1", "PreluarearticoledinavizeintrareCUSTODIE1",
              "PreluarearticoledinavizeintrareCUSTODIE2", "Generaremariredestocpentruarticolelenerezolvate1",
              "Generareavizintrarepentruarticolelenerezolvate1", "Facturarearticoledepecomenzirestaurant1",
              "Preluareliniidepealtefacturideiesire1"},
             true);
        TbPlata->SetTabVisible(false);
        // BDiscount and BTermen were shown by aratIesiri a few lines earlier, so this hiding has
        // to come after it.
        Arata({BDiscount, BTermen, PScadente, cmbTipTranz}, false);
        col({"CustodieIntrare"}, true);
        TitluActiv(cTVA, false);
        // Places the currency panel directly under PTipTVA: with top 10 and height 40 it lands at
        // 50.
        PMoneda->SetTop(PTipTVA->Top() + PTipTVA->Height());
        cmbTipTVA->SetTop(cmbTipTranz->Top());
        extensii("IesiriEXT", "Iesiri1EXT");
        break;
    case 21:
        aratIesiri();
        rosu("Curierat1");
        bPrintCertif->SetVisible(true);
        BDiscount->SetVisible(false);
        TitluActiv(cTVA, false);
        extensii("IESBF", "IES1BF");
        break;
    // This kind never calls extensii, so both extension sources stay detached and its tables end
    // with a null extension.
    case 22:
        aratIesiri();
        rosu("Importarticoledepeintraridelasubunitati1");
        bPrintCertif->SetVisible(true);
        menu({"Facturareavans1"}, true);
        TitluActiv(cTVA, false);
        break;
    case 23:
        ascundeIesiri();
        cantar();
        // PValPlata and PAgExp were hidden by ascundeIesiri and are wanted here, so the order of
        // the two calls counts.
        Arata({BSubunit, PConsum, PValPlata, PAgExp, bPrintNotaCantar}, true);
        menu({"PrelDinTransf1", "Generarepozitiiinrosu1", "ImportMat", "ImportMatPrj",
              "Preluarearticoledepefacturiiesireretur1"},
             true);
        Arata({PSAFT, PTVA, LNrAviz, RNrAviz, BPers, BAuto, PPart, PButIesiri, LTotalplata, PValDoc, BAgent,
               lbComision, edComision, PScadente, PTipTVA},
              false);
        TbPlata->SetTabVisible(false);
        col({"TVA", "TVANeded", "AdDim", "ProcDisc", "Cont"}, false);
        PValoare->SetAlign(alRight);
        PValoare->SetWidth(PValoare->Width() + PTVA->Width());
        PConsum->SendToBack();
        // The shift is relative to the present position: a top of 40 becomes 110.
        BGest->SetTop(BGest->Top() + 70);
        BGest->SetCaption("Gestiune");
        extensii("IESSUB", "IES1SUB");
        break;
    case 24:
        ascundeIesiri();
        cantar();
        Arata({bPrintCertif, PTipConsum, PConsum}, true);
        menu({"ImportXLS1", "Generaremariredestocpentruarticolelenerezolvate1",
              "Generareavizintrarepentruarticolelenerezolvate1", "Inlocuiestematerialcurentcuechialentadinreteta1",
              "Importarticoledepeavizecatreclienti1", "PrelArtBonConsumMenuItem", "InlocAll",
              "Generarepozitiiinrosu1", "Articolecompuse1", "PrelDinTransf1",
              "Importarticoledepeavidedelafurnizori1", "Importarticoledepeintraridelasubunitati1"},
             true);
        Arata({PSAFT, PPart, PButIesiri, PScadente, PTipTVA}, false);
        col({"TVA", "AdDim", "ProcDisc", "Cont", "Impozabil"}, false);
        col({"CmdInt"}, true);
        TitluActiv(cPU, false);
        {
            // CmdInt is shown for this kind, but its title reacts just for transaction types 0 and
            // 3. CheckButoaneActive applies the same test, so the two must be changed together.
            const int64_t tt = Antet()->Fields(fIESIRI_Tiptranzactie)->AsLargeInt();
            TitluActiv(Coloana(LArtDoc, "CmdInt"), tt == 0 || tt == 3);
        }
        // The value 2 keeps the default lookup DCGest; any other value switches to DCAllGest.
        BGest->SetLookupSource(Constanta("AllGest") == 2 ? DCGest : DCAllGest);
        extensii("BonConsExt", "BonCons1Ext");
        break;
    case 26:
        aratIesiri();
        Arata({PEFact, PInfoNIR, PEmisa, BCursSuplim}, true);
        menu({"Facturareavans1", "Generarepozitiiinrosu1", "Serviciisuplimentarefacturate1",
              "Taxesiaccizefacturabile1", "Anularetaxe1", "Stornareavanscomanda1", "Preluarepreturidincontracte1"},
             true);
        // Same rule as in rosuRetail, written out because this kind does not take bPrintNotaCantar
        // along with it.
        menu({"GenerarepozitiiinrosuQlv", "GenerarepozitiiinrosuQlv_Art"}, ExistaIesiriPDX);
        menu({"ImportDeLaInterfataBCS1", "BCorelatie", "Preluarearticoledepeintrari1"}, false);
        PCantar->SetVisible(false);
        // Locks the whole grid except SELECTIE first; the next loop reopens the named columns. In
        // the reverse order the lock would close them again.
        for (int i = 0; i < LArtDoc->Columns()->Count(); ++i)
            if (auto *c = dynamic_cast<TQlvDBColumn *>(LArtDoc->Columns()->Items(i)))
                c->SetReadOnly(UpperCase(c->FieldName()) != "SELECTIE");
        for (const char *n : {"TVA", "Obs", "CODCENTRU", "CODANALIZANOD", "CodAuto", "Impozabil", "CantConstatat", "PU"})
            if (TQlvDBColumn *c = Coloana(LArtDoc, n))
                c->SetReadOnly(false);
        TitluActiv(cPU, true);
        if (cPU)
            cPU->ButtonNotReadOnly = true;
        // The related-unit columns may still be visible after aratIesiri, so their titles are
        // disabled as well as the BCorelatie item hidden.
        for (const char *n : {"DenUMCorelat", "CantCorelat", "PUCorelat"})
            TitluActiv(Coloana(LArtDoc, n), false);
        TbLivrare->SetTabEnabled(false);
        PTVAIncasare->SetVisible(Constanta("FortezIsTVAIncasare") == 1);
        PTipTVA->SetTop(1);
        // Depends on the top just given to PTipTVA: with top 1 and height 40 the currency panel
        // starts at 41.
        PMoneda->SetTop(PTipTVA->Top() + PTipTVA->Height());
        extensii("IesiriEXT", "Iesiri1EXT");
        break;
    default:
        break;
    }
    const String caption = CaptionIesiri(t);
    // An empty text from CaptionIesiri leaves the window's caption unchanged.
    if (!caption.isEmpty())
        SetCaption(caption);
    // 7-8
    AdjustPTotaluriHeight();
    // Records the tab's state as the kind left it, so it cannot be read before the switch.
    TabPlataVizibil = TbPlata->TabVisible();
    Garantie->SetEnabled(AccesGranted("GARANTIE"));
    // 9
    if (ImportDeLaInterfataBCS1->Visible())
        ImportDeLaInterfataBCS1->SetVisible(BCS && BCS->InterfataActivata);
    CautsiImportBCS->SetVisible(ImportDeLaInterfataBCS1->Visible());
    BList2D->SetVisible(Constanta("InterfataBCS") == 1);
    // 10
    CheckFaraAlegere();
    // 11: the run-time designer binds to the kind's extensions; a kind without them keeps none of another kind's
    DSDesignList.clear();
    // Pairs each extension source with the base table it extends: header with header, lines with
    // lines.
    const std::pair<TDataSource *, TQlvDBTable *> surseExt[] = {{DSExtMaster, m ? m->IesTable : nullptr},
                                                                {DSExtDetail, m ? m->Iesiri1 : nullptr}};
    for (const auto &[sursa, tabela] : surseExt)
    {
        // The cast is null for an empty source. Such a source is not listed for the designer, yet
        // SetTblExtensie is still called with null, which clears the extension of an earlier kind.
        auto *e = dynamic_cast<TQlvDBTable *>(sursa->DataSet());
        if (e)
            DSDesignList.push_back(sursa);
        if (tabela)
            tabela->SetTblExtensie(e);
    }
}

// Adds the heights of the visible painted panels lying directly in PTotaluri, plus 3. Three panels
// of 25 give 78; with none visible the height is 3. It should run again whenever one of them is
// shown or hidden.
void TFrmIesiri::AdjustPTotaluriHeight()
{
    int h = 0;
    for (int i = 0; i < PTotaluri->ControlCount(); ++i)
    {
        TControl *c = PTotaluri->Controls(i);
        if (c->Visible() && dynamic_cast<TQlvPaintedPanel *>(c))
            h += c->Height();
    }
    PTotaluri->SetHeight(h + 3);
}

void TFrmIesiri::ShowByTipology()
{
    const int32_t t = TipDoc();
    const bool notaCredit = Antet()->Fields(fIESIRI_Tipfactura)->AsLargeInt() == 5;
    // The casts give the three buttons one common type, which the braced list needs for the loop.
    for (TControl *c : {static_cast<TControl *>(bAddArt), static_cast<TControl *>(BDelArt),
                        static_cast<TControl *>(BAddSpec)})
        c->SetVisible(!notaCredit);
    // Overwrites the visibility set by SetVisualContext, including for kind 21, where that method
    // hides the button. The result therefore depends on which of the two ran last.
    BDiscount->SetVisible(!notaCredit && In(t, {19, 21, 26}));
    CheckFaraAlegere();
}

void TFrmIesiri::CheckObiecteEditabile()
{
    const TDataSetState s = Antet()->State();
    // dsSetKey counts as editing too, so the header fields stay usable while a search key is being
    // typed.
    const bool edit = s == dsEdit || s == dsInsert || s == dsSetKey;
    if (DocArtObj)
        DocArtObj->FEditabil = edit;
    EF_Panel->SetEnabled(edit);
    // Goes the opposite way from the rest: the courier item is available when the header is not
    // being edited.
    Curierat1->SetEnabled(!edit);
    if (Setaretipcontabilintermediarlaarticolelenevalorice1->Visible())
        Setaretipcontabilintermediarlaarticolelenevalorice1->SetEnabled(edit);
}

// Reapplies the title rules that hang on the transaction type: VAT in kind 19 for type 3, CmdInt
// in kind 24 for types 0 and 3. Other kinds are left alone.
void TFrmIesiri::CheckButoaneActive()
{
    const int32_t t = TipDoc();
    const int64_t tt = Antet()->Fields(fIESIRI_Tiptranzactie)->AsLargeInt();
    if (t == 19)
        TitluActiv(Coloana(LArtDoc, "TVA"), tt == 3);
    if (t == 24)
        TitluActiv(Coloana(LArtDoc, "CmdInt"), tt == 0 || tt == 3);
}

void TFrmIesiri::SetTipConsumator()
{
    TDataSet *h = Antet();
    const bool garantie = h->Fields(fIESIRI_Tipconsumator)->AsLargeInt() == 2;
    TDataSet *l = Linii();
    // a guarantee document's lines carry no price and no VAT; an ordinary one keeps its lines as they are
    if (garantie && l->Active() && !SkipDtCh && DocArtObj)
        ChangeTVA(true, true);
    // The flag is written both ways: consumer type 2 locks the two columns and any other type
    // unlocks them, replacing what SetVisualContext set for them.
    for (const char *n : {"TVA", "PU"})
        if (TQlvDBColumn *c = Coloana(LArtDoc, n))
            c->SetReadOnly(garantie);
}

// ---- colours of the lines grid ----

TColor TFrmIesiri::GetFontColor(bool Highlighted) const
{
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
        return clBlack;
    const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
    // An empty line type becomes a null character, which matches none of the tests below and gets
    // the default colours.
    const QChar c = tip.isEmpty() ? QChar() : tip.at(0);
    // Counts as a reversal just for type 'V' with a nonzero Codobligstorno; '=' and 'S' lines
    // never do.
    const bool storno = c == 'V' && l->Fields(fIESIRI1_Codobligstorno)->AsLargeInt() != 0;
    TField *taxa = l->FindField("Taxa");
    if (c == '=' || c == 'S' || c == 'V')
    {
        // Tested before the tax flag, so a selected tax line is white or pink rather than green,
        // which keeps it readable on the selection.
        if (Highlighted)
            return storno ? TColor(0xFF80FF) : clWhite;
        // Comes before the reversal colour: an unselected line with a nonzero Taxa is green even
        // when it is a reversal. TColor stores blue, green, red, so 0x0000FF below is red and
        // 0xFF0000 is blue.
        if (taxa && taxa->AsLargeInt() != 0)
            return TColor(0x008000);
        return storno ? TColor(0x0000FF) : clBlack;
    }
    if (c == 'T')
        return Highlighted ? TColor(0xFF80FF) : TColor(0x0000FF);
    if (c == 'G')
        return Highlighted ? TColor(0xFFFF00) : TColor(0xFF0000);
    return Highlighted ? clWhite : clBlack;
}

// Font is assigned on every path, but Fundal is written just when a rule applies. The caller must
// therefore fill it beforehand with the colour the cell should otherwise keep.
void TFrmIesiri::CuloriCelula(const String &Field, bool Highlighted, TColor &Fundal, TColor &Font) const
{
    TDataSet *l = Linii();
    Font = GetFontColor(Highlighted);
    if (!l || !l->Active() || l->IsEmpty())
        return;
    // Colours the whole row by delivery type, whatever the field; a value outside 2 to 4 leaves
    // the background as received.
    if (TField *f = l->FindField("TipLivrare"))
        switch (f->AsLargeInt())
        {
        case 2: Fundal = TColor(0x7C7CFC); break;
        case 3: Fundal = TColor(0x6FA4FD); break;
        case 4: Fundal = TColor(0xB9A360); break;
        default: break;
        }
    // Runs after the row colour so that a differing quantity stands out over it. The tolerance
    // absorbs rounding: 10 against 9 is marked, 10 against 10.0000000001 is not.
    TField *constatat = l->FindField("CantConstatat");
    if (TipDoc() == 20 && constatat && Antet()->Fields(fIESIRI_Stadiuwms)->AsLargeInt() == 4 &&
        UpperCase(Field) == "CANTCONSTATAT" &&
        std::abs(l->Fields(fIESIRI1_Cant)->AsFloat() - constatat->AsFloat()) > 1e-9)
    {
        Fundal = TColor(0x4444F9);
        Font = clWhite;
    }
}

String TFrmIesiri::TextDocLink() const
{
    TDataSet *l = Linii();
    String s = l->Fields(fIESIRI1_Nrdoclink)->AsString();
    // The account symbol is left out just for a reversal without a Codobligmajorat. With number
    // "F12" and symbol "ABC", a plain line gives "F12 ABC" and such a reversal gives "F12".
    if (l->Fields(fIESIRI1_Codobligstorno)->AsLargeInt() == 0 || l->Fields(fIESIRI1_Codobligmajorat)->AsLargeInt() != 0)
        s += " " + l->Fields(fIESIRI1_Simbolcontserv)->AsString();
    return s;
}

void TFrmIesiri::LArtDocDrawACell(TCanvas *Canvas, const TRect &, TQlvDBColumn *Column, bool Highlighted)
{
    TDataSet *l = Linii();
    if (!Canvas || !l || !l->Active() || l->IsEmpty())
        return;
    // Starts from the brush's present colour, so a cell without a rule of its own keeps its
    // background.
    TColor fundal = Canvas->Brush()->Color(), font = clBlack;
    // A null column passes an empty field name: the row colours still apply and the quantity check
    // cannot match.
    CuloriCelula(Column ? Column->FieldName() : String(), Highlighted, fundal, font);
    Canvas->Font()->SetColor(font);
    Canvas->Brush()->SetColor(fundal);
}

void TFrmIesiri::LArtDocDrawColumnCell(TCanvas *Canvas, const TRect &Rect, TQlvDBColumn *Column, bool Highlighted)
{
    TDataSet *l = Linii();
    if (!Canvas || !l || !l->Active() || l->IsEmpty())
        return;
    // Set before the column test, so cells of the other columns get their line colour too.
    Canvas->Font()->SetColor(GetFontColor(Highlighted));
    if (!Column || UpperCase(Column->FieldName()) != "DENOBIECT")
        return;
    const String s = TextDocLink();
    // The link text is drawn in plain black whatever the line's colour, so the font is reset after
    // the line colour was applied.
    Canvas->Font()->SetColor(clBlack);
    Canvas->Font()->SetStyle({});
    // Aligns the text to the right edge with a margin of 2: a right edge of 200 and a text 60 wide
    // start it at 138.
    Canvas->TextOut(Rect.Right - 2 - Canvas->TextWidth(s), Rect.Top + 2, s);
}
