// The customs import window over the sandbox, headless: its caption, pages and grids in both variants, the hidden
// prices, the master record's consequences (page, VAT at customs, the obligation objects' values), the row
// colours, and the save checks, one sandbox document per case.
#include "tests/documents/imports/DVIFrmFixture.h"

// Opens the customs import window on sandbox documents and checks what a user sees and what a save
// writes or refuses. A test passes Fereastra a callback that prepares the document, works on the
// window or on the header through T(), and ends with Inchide so that the next case starts from a
// closed window. Saves go through NetPost: a refusal is read back as its message, an accepted one
// is checked by SQL on the stored rows. Answers to modal messages must be queued before the action
// that raises them. Several tests change shared state such as firm constants, static print hooks,
// the program folder or the user code, and put it back at their end.
FORMS_TEST_ENVIRONMENT;

namespace
{
using dvifrmtest::DVIFrmDb;

// ---- the window ----

TEST_F(DVIFrmDb, AnImportShowsItsFourPagesAndTheGridsColumnsInOrder)
{
    TFrmDVI *w = Fereastra();
    EXPECT_EQ(w->Caption().toStdString(), "Intrari din import : DVI");
    // This is an assertion rather than an expectation because the loop below indexes Pages(0) to
    // Pages(3); with fewer pages the test has to stop here instead of reading past the last one.
    ASSERT_EQ(w->PCImport->PageCount(), 4);
    std::vector<std::string> pagini;
    for (int i = 0; i < 4; ++i)
    {
        pagini.push_back(w->PCImport->Pages(i)->Caption().toStdString());
        // The static_cast is not checked at run time, so every page of this control has to be a
        // TQlvTabSheet; a page of another class would make the call undefined.
        EXPECT_TRUE(static_cast<TQlvTabSheet *>(w->PCImport->Pages(i))->TabEnabled()) << i;
    }
    EXPECT_EQ(pagini, (std::vector<std::string>{"&1.Document", "&2.DVI", "&3.Receptie", "&4.Livrare"}));
    // Comparing whole vectors pins the number, the order and the exact spelling of the columns.
    // The comparison is case-sensitive: the article grids say "AutoNumbering" while the stock,
    // reception and delivery grids say "Autonumbering". Adding, moving or renaming a column in the
    // window means changing the list here too.
    EXPECT_EQ(Campuri(w->LArtDoc),
              (std::vector<std::string>{"AutoNumbering", "DenObiect", "Selectie", "DenUM", "Cant", "PU", "Valoare",
                                        "AdDim", "Obs", "NrCertif", "TG", "PUMAximal", "GestAct", "CodCentru",
                                        "CodAnalizaNod", "CodExtern", "CodIntern", "InfoMF", "CodNimob", "CmdInt",
                                        "GESTPRODAVIZSUB", "CodVamal", "TaxCode", "CodAuto"}));
    EXPECT_EQ(Campuri(w->LArtDVI1),
              (std::vector<std::string>{"AutoNumbering", "DenObiect", "CONTDISCOUNT", "CodIntern", "CodExtern", "DenUM",
                                        "Cant", "PretValuta", "PretImport", "Valoare", "TVA", "TVANeded", "AdDim"}));
    EXPECT_EQ(Campuri(w->LNirStoc),
              (std::vector<std::string>{"Autonumbering", "DenObiect", "CodExtern", "CodIntern", "DenUM", "CantFurn",
                                        "CantNIR", "CodLocatie", "Selectie", "CodIoArt", "Pret", "Valoare", "PUVAL",
                                        "Supliment", "UM1", "CantUM1", "UM2", "CantUM2", "ProcentAdaos",
                                        "DiscLikiStoc", "D1", "D2", "D3", "SerieLot"}));
    EXPECT_EQ(Campuri(w->LNir), (std::vector<std::string>{"Autonumbering", "CarnetNir", "NrNIR", "DataNIR", "GEST",
                                                          "OBS", "Valoare", "Operat"}));
    EXPECT_EQ(Campuri(w->LLivrTot),
              (std::vector<std::string>{"Autonumbering", "DenObiect", "DenUM", "DenGestIoArt", "Cant", "Selectie",
                                        "PretInreg", "PretAchiz", "StocRezolvat", "PMP", "PMPDOC", "PMPVALUTA",
                                        "PMPVALUTADOC"}));
    EXPECT_EQ(Campuri(w->LLivr),
              (std::vector<std::string>{"Autonumbering", "CarnetLivr", "NrLivr", "DataLivr", "OBS"}));
    // the window is the module's edit form and binds its save checks
    EXPECT_EQ(DVIDB->DVIEditForm, w);
    EXPECT_TRUE(bool(DVIDB->ValidarePost));
    // The plain import builds both reception objects, the deliveries, the line link object and the
    // article object. The delivery-note variant leaves NIR_Negru, NIR_Rosu and Livrari null, so
    // code that uses them must test the pointer first.
    EXPECT_TRUE(w->NIR_Negru && w->NIR_Rosu && w->Livrari && w->Intr1_DVI1_Obj && w->DocArtObj);
    EXPECT_TRUE(w->ScadenteDoc && w->ScadenteVama);
    EXPECT_EQ(w->ObligAvizeFurn, nullptr) << "delivery-note obligations only over delivery notes";
    EXPECT_TRUE(w->BDelArt->Enabled());
    // a new document starts with VAT at customs
    EXPECT_TRUE(w->CheckTVADVI1);
    EXPECT_TRUE(w->TaxeAccizeObj->TVAVama());
    Inchide();
    // Closing may leave the module pointer null, so it is tested before it is followed. The
    // expectation holds both when the module is gone and when it survives with its edit form
    // cleared; it fails if the module still points at the closed window.
    EXPECT_EQ(DVIDB ? DVIDB->DVIEditForm : nullptr, nullptr);
}

// Runs the same window under several views and invoice types and expects one flag, DVIFaraNir, to
// decide the caption, the two page states, the delete button and which helper objects exist.
TEST_F(DVIFrmDb, OverDeliveryNotesTheWindowHasNoReceptionsOrDeliveries)
{
    // The view is a pointer to member because the module does not exist yet when the table is
    // built. The first two rows differ only in the invoice type, 0 against 10, on the same list
    // view, so there the type alone switches the window to the delivery-note variant.
    struct Caz
    {
        const char *nume;
        TQlvDBDataViewInfo *TDVIDB::*view;
        int64_t tipFactura;
        bool faraNir;
    } cazuri[] = {
        {"list, ordinary import", &TDVIDB::V_LISTA_DVI, 0, false},
        {"list, import over delivery notes", &TDVIDB::V_LISTA_DVI, 10, true},
        {"view over delivery notes", &TDVIDB::ViewMareFaraNIR, 10, true},
        {"ordinary view", &TDVIDB::ViewMare, 0, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The invoice type is set inside the callback, so it is already in the header when the
        // window picks its variant. Set after Fereastra returns, it would come too late for the
        // checks that follow.
        TFrmDVI *w = Fereastra(c.view, [&](TDVIDB *) { T()->Fields(fINTRARI_TipFactura)->SetAsLargeInt(c.tipFactura); });
        EXPECT_EQ(DVIDB->DVIFaraNir, c.faraNir);
        EXPECT_EQ(w->Caption().toStdString(), c.faraNir ? "DVI la avize" : "Intrari din import : DVI");
        EXPECT_EQ(w->TbReceptie->TabEnabled(), !c.faraNir);
        EXPECT_EQ(w->tbLivrare->TabEnabled(), !c.faraNir);
        EXPECT_EQ(w->BDelArt->Enabled(), !c.faraNir);
        // Comparing the null test with the flag checks both directions in one line: the pointer
        // must be null with faraNir and must be set without it. The supplier obligations further
        // down work the other way round and exist only with the flag.
        EXPECT_EQ(w->NIR_Negru == nullptr, c.faraNir);
        EXPECT_EQ(w->NIR_Rosu == nullptr, c.faraNir);
        EXPECT_EQ(w->Livrari == nullptr, c.faraNir);
        EXPECT_EQ(w->ObligAvizeFurn != nullptr, c.faraNir);
        Inchide();
    }
}

// Price columns are hidden in two ways. In the article, customs and reception grids the column
// itself is hidden, while in the stock and total delivery grids a handler decides from the current
// row, so those two are asked row by row with different price differences.
TEST_F(DVIFrmDb, HiddenPricesShowStarsAndOnlyPriceDifferencesOfStockLines)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [](TDVIDB *m) { m->KConstBlind = true; });
    EXPECT_EQ(w->PValoareTotala->Caption().toStdString(), "***");
    for (const char *c : {"PU", "Valoare"})
    {
        EXPECT_TRUE(w->Coloana(w->LArtDoc, c)->Hidden()) << c;
    }
    for (const char *c : {"PretValuta", "PretImport", "Valoare", "TVA"})
    {
        EXPECT_TRUE(w->Coloana(w->LArtDVI1, c)->Hidden()) << c;
    }
    EXPECT_TRUE(w->Coloana(w->LNir, "Valoare")->Hidden());
    // A stock line with DifPret 0 hides Pret and Valoare, and with 0.5 it shows both. PUVAL stays
    // hidden even at 0.5, and CantNIR is shown even at 0 because a quantity gives no price away.
    struct Caz
    {
        double difPret;
        const char *coloana;
        bool ascunsa;
    } stoc[] = {{0, "Pret", true},     {0, "Valoare", true}, {0.5, "Pret", false}, {0.5, "Valoare", false},
                {0.5, "PUVAL", true},  {0, "CantNIR", false}};
    TDataSet *ns = DVIDB->NirStoc;
    // One empty row is enough, since the handler reads only the current record. The loop edits
    // that same row again for each case, and the Post makes the new difference the stored value of
    // the row before the handler is asked.
    Rand(ns, -1, {});
    for (const Caz &c : stoc)
    {
        ns->Edit();
        ns->Fields(fNIRSTOC_DifPret)->SetAsFloat(c.difPret);
        ns->Post();
        // The flag goes in as false and the handler may turn it on. It is declared anew in each
        // pass so that a true left by one case cannot leak into the next.
        bool ascunsa = false;
        w->CheckColumnNirStocHidden(w->Coloana(w->LNirStoc, c.coloana), ascunsa);
        EXPECT_EQ(ascunsa, c.ascunsa) << c.coloana << " " << c.difPret;
    }
    TDataSet *lt = DVIDB->LivrTot;
    Rand(lt, -1, {});
    // The delivery grid follows the same rule on its own columns: PretInreg is hidden at
    // difference 0 and shown at 2, PretAchiz stays hidden even at 2, and the quantity is shown at
    // 0.
    for (auto [dif, col, asc] : std::initializer_list<std::tuple<double, const char *, bool>>{
             {0, "PretInreg", true}, {2, "PretInreg", false}, {2, "PretAchiz", true}, {0, "Cant", false}})
    {
        lt->Edit();
        lt->Fields(fLIVRTOT_DifPret)->SetAsFloat(dif);
        lt->Post();
        bool ascunsa = false;
        w->CheckColumnLivrTotHidden(w->Coloana(w->LLivrTot, col), ascunsa);
        EXPECT_EQ(ascunsa, asc) << col << " " << dif;
    }
    Inchide();
}

// ---- the master record ----

TEST_F(DVIFrmDb, TheReceptionPageLeftOnADocumentWithoutStockArticlesGoesBackToTheDocumentPage)
{
    TFrmDVI *w = Fereastra();
    // "S" stands for a document without stock articles and "=" for one with them. The "S" pass
    // ends on the document page, which is why the reception page has to be chosen again in every
    // pass before the handler is called.
    for (const char *tip : {"S", "="})
    {
        SCOPED_TRACE(tip);
        DVIDB->Intrari1->First();
        // The lines of the previous pass are removed first, so that the document holds exactly one
        // line and its kind alone decides. With a leftover "=" line the reception page would have
        // a reason to stay.
        while (!DVIDB->Intrari1->IsEmpty())
            DVIDB->Intrari1->Delete();
        Rand(DVIDB->Intrari1, -1, {{fINTRARI1_TipLinie, Variant(String(tip))}});
        w->PCImport->SetActivePage(w->TbReceptie);
        // The handler is called directly instead of waiting for a record change, which makes the
        // page switch happen at this point. For "S" it moves from the reception page to the
        // document page; for "=" it leaves the page alone.
        w->AfterMasterTableRecordChanged();
        EXPECT_EQ(w->PCImport->ActivePage(), String(tip) == "=" ? w->TbReceptie : w->TbDoc);
    }
    Inchide();
}

TEST_F(DVIFrmDb, ObligationObjectsTakeTheirValuesFromTheHeaderAndTheCustomsHeader)
{
    // The amounts have a third decimal so that rounding shows. The document value 1000.004 becomes
    // an obligation of 1000.00 and the customs value 300.456 one of 300.46. With VAT type 2 the
    // note obligation is 1000.004 - 190.004 = 810. The excise object keeps the unrounded lei
    // value: 1000.004 x 4.5 = 4500.018.
    struct Caz
    {
        const char *nume;
        double valDoc, tvaDoc, curs, valVama;
        int fisaVama, tipTVA;
        double scadDoc, scadVama, aviz, taxe;
    } cazuri[] = {
        {"customs obligation on the customs card", 1000.004, 190.004, 4.5, 300.456, 1, 1, 1000.0, 300.46, 1000.0,
         4500.018},
        {"no customs card: no customs obligation", 1000.004, 190.004, 4.5, 300.456, 0, 1, 1000.0, 0, 1000.0, 4500.018},
        {"reverse charge: notes without VAT", 1000.004, 190.004, 1, 300.456, 1, 2, 1000.0, 300.46, 810.0, 1000.004},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TFrmDVI *w = Fereastra(&TDVIDB::ViewMareFaraNIR,
                               [&](TDVIDB *m)
                               {
                                   T()->Fields(fINTRARI_ValDoc)->SetAsFloat(c.valDoc);
                                   T()->Fields(fINTRARI_TVADoc)->SetAsFloat(c.tvaDoc);
                                   T()->Fields(fINTRARI_Curs)->SetAsFloat(c.curs);
                                   T()->Fields(fINTRARI_TipTVA)->SetAsInteger(c.tipTVA);
                                   // The customs header is a dataset of its own, so it needs its
                                   // own Edit and Post around the changes. Left in edit, its new
                                   // customs value and card flag would not yet be the posted
                                   // record that the obligations are computed from.
                                   m->DVI->Edit();
                                   m->DVI->Fields(fDVI_ValDocVama)->SetAsFloat(c.valVama);
                                   m->DVI->Fields(fDVI_FisaVama)->SetAsInteger(c.fisaVama);
                                   m->DVI->Post();
                               });
        // The tolerance of 1e-9 is far below a cent on purpose: an unrounded 1000.004 in place of
        // 1000 would fail here, just as a rounded 4500.02 in place of 4500.018 would fail in the
        // excise check below.
        EXPECT_NEAR(w->ScadenteDoc->ValDoc, c.scadDoc, 1e-9);
        EXPECT_EQ(w->ScadenteDoc->TipDoc, 5);
        EXPECT_NEAR(w->ScadenteVama->ValDoc, c.scadVama, 1e-9);
        // The pointer is followed on the next line, so a missing object has to end the test here.
        // It exists because this test opens the window over delivery notes.
        ASSERT_NE(w->ObligAvizeFurn, nullptr);
        EXPECT_NEAR(w->ObligAvizeFurn->ValDoc, c.aviz, 1e-9);
        EXPECT_NEAR(w->TaxeAccizeObj->ValDoc(), c.taxe, 1e-9);
        // The module remembers the document's value as it was before editing, with its third
        // decimal, and not the rounded value handed to the obligations.
        EXPECT_NEAR(DVIDB->ValoareInitiala, c.valDoc, 1e-12);
        Inchide();
    }
}

// ---- colours ----

TEST_F(DVIFrmDb, RowColoursFollowTheLineKindTheStornoMarkAndTheHighlight)
{
    // The first four colours are the plain ones and white; the highlight replaces a plain colour
    // by a light partner: red by magenta, blue by cyan and black by white. A highlighted row
    // therefore still tells its kind.
    const TColor rosu = RGB(255, 0, 0), negru = RGB(0, 0, 0), albastru = RGB(0, 0, 255), alb = RGB(255, 255, 255),
                 magenta = RGB(255, 128, 255), cyan = RGB(0, 255, 255);
    // The storno mark counts only for kind "V": a "V" line with 7 is red and with 0 black, while
    // "=" with 7 stays black. "T" is red and "G" blue without any mark. The kinds "X" and the
    // empty string fall through to the default black, or white when highlighted.
    struct Caz
    {
        const char *tip;
        int64_t storno;
        bool evidentiat;
        TColor culoare;
    } intrari[] = {
        {"V", 7, false, rosu},    {"V", 0, false, negru},    {"V", 7, true, magenta}, {"V", 0, true, alb},
        {"=", 7, false, negru},   {"S", 0, false, negru},    {"T", 0, false, rosu},   {"T", 0, true, magenta},
        {"G", 0, false, albastru}, {"G", 0, true, cyan},     {"X", 0, false, negru},  {"", 0, true, alb},
    };
    for (const Caz &c : intrari)
    {
        // The colour functions are static and take plain values, so the rules are tested without
        // opening a window or moving a dataset to a row of the wanted kind.
        EXPECT_EQ(TFrmDVI::CuloareIntrari1(c.tip, c.storno, c.evidentiat), c.culoare)
            << c.tip << c.storno << c.evidentiat;
    }
    // In the customs grid the default is reversed: only "=" is black here, and the other kinds
    // tried are blue. An "X" line is therefore black among the invoice lines but blue among the
    // customs lines.
    struct CazVama
    {
        const char *tip;
        bool evidentiat;
        TColor culoare;
    } vama[] = {{"A", false, albastru}, {"C", false, albastru}, {"X", false, albastru}, {"X", true, cyan},
                {"=", false, negru},    {"=", true, alb}};
    for (const CazVama &c : vama)
    {
        EXPECT_EQ(TFrmDVI::CuloareDVI1(c.tip, c.evidentiat), c.culoare) << c.tip << c.evidentiat;
    }
}

// ---- radio groups and the link text ----

// The radio groups show their field's value as the button's index and write the index chosen.
TEST_F(DVIFrmDb, RadioGroupsShowAndWriteTheirFieldsByTheButtonsIndex)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // Collects the captions in button order, because the button's index is also the number stored
    // in the field. Reordering the items would change the meaning of stored documents, not just
    // the look of the window.
    auto texte = [](TQlvDBActiveRadioGroup *r)
    {
        std::vector<std::string> v;
        for (int i = 0; i < r->Items()->Count(); ++i)
            v.push_back(r->Items()->Strings(i).toStdString());
        return v;
    };
    EXPECT_EQ(texte(w->RGTipImport), (std::vector<std::string>{"- import definitiv", "- import temporar"}));
    for (TQlvDBActiveRadioGroup *r : {w->RGTipRepSuplimDVI, w->RGTipRepSuplim})
        EXPECT_EQ(texte(r), (std::vector<std::string>{" valoare", " masa", " volum"}));
    // a new customs header: definitive, spread by mass
    EXPECT_EQ(w->RGTipImport->ItemIndex(), 0);
    // Index 1 is " masa" in the caption list checked above, with the leading space as part of the
    // caption.
    EXPECT_EQ(w->RGTipRepSuplimDVI->ItemIndex(), 1);
    // a new import type posts the customs header itself
    Scrie(DVIDB->DVI, {{fDVI_TipRepSuplim, Variant(0LL)}});
    // The import type is written after the spread kind and in a call of its own. Since a new
    // import type posts the customs header, sharing one edit between the two writes would let that
    // post fall in the middle of them.
    Scrie(DVIDB->DVI, {{fDVI_TipImport, Variant(1LL)}});
    // The buttons follow their field only once the pending messages are handled, so the queue is
    // emptied before the indexes are read.
    h.ProcessMessages();
    EXPECT_EQ(w->RGTipImport->ItemIndex(), 1);
    EXPECT_EQ(w->RGTipRepSuplimDVI->ItemIndex(), 0);
    struct Caz
    {
        TQlvDBActiveRadioGroup *r;
        TDataSet *d;
        int camp;
    } cazuri[] = {{w->RGTipImport, DVIDB->DVI, fDVI_TipImport},
                  {w->RGTipRepSuplimDVI, DVIDB->DVI, fDVI_TipRepSuplim},
                  {w->RGTipRepSuplim, T(), fINTRARI_TipRepSuplim}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.r->Name().toStdString());
        // Clicking the last button and then the first covers both ends of the group, for example
        // index 2 and then 0 for the spread kinds. The import type already stands at 1, its last
        // index, so for that group it is the click back to 0 that proves the write.
        const int ultim = c.r->Items()->Count() - 1;
        h.Click(c.r->RadioByIndex(ultim));
        h.ProcessMessages();
        EXPECT_EQ(c.d->Fields(c.camp)->AsInteger(), ultim);
        h.Click(c.r->RadioByIndex(0));
        h.ProcessMessages();
        EXPECT_EQ(c.d->Fields(c.camp)->AsInteger(), 0);
    }
    Inchide();
}

// The cost-centre column completes by itself with the buttons' kind 3, or with kind 1 outside production by
// class 9; the unit column shows the unit's symbol when the firm asks for it.
TEST_F(DVIFrmDb, TheCostCentreColumnCompletesByTheFirmsKindOfButtons)
{
    // Kind "1" completes only while DoClasa9Prod is "0"; kind "3" completes even with "1"; kind
    // "0" does not. The last row changes only AfisSimbolGest, from "0" to "2", and with it the
    // unit column's lookup field becomes SIMBOL while the completion stays as in the first row.
    struct Caz
    {
        const char *tipButon, *clasa9, *simbolGest;
        bool completeaza, simbol;
    } cazuri[] = {
        {"1", "0", "0", true, false},
        {"1", "1", "0", false, false},
        {"3", "1", "0", true, false},
        {"0", "0", "0", false, false},
        {"1", "0", "2", true, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.tipButon) + "/" + c.clasa9 + "/" + c.simbolGest);
        // The three constants are written before the window opens, because the column settings are
        // read straight after opening, with no refresh in between.
        Seteaza(95161, "TipButonCC", c.tipButon);
        Seteaza(95181, "DoClasa9Prod", c.clasa9);
        Seteaza(95191, "AfisSimbolGest", c.simbolGest);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        EXPECT_EQ(w->LArtDoc->GetColumnByFieldName("CodCentru")->IsAutoComplete(), c.completeaza);
        EXPECT_EQ(w->LArtDoc->GetColumnByFieldName("GestAct")->LookupDisplay() == "SIMBOL", c.simbol);
        Inchide();
    }
    // Two of the constants are put back by hand. DoClasa9Prod needs no reset, since the last case
    // already leaves it at "0".
    Seteaza(95161, "TipButonCC", "0");
    Seteaza(95191, "AfisSimbolGest", "0");
}

// The article column carries the linked document's number right-aligned, with the service account's symbol unless
// the line is a storno line.
TEST_F(DVIFrmDb, TheArticleColumnDrawsTheLinkTextRightAligned)
{
    // The text is built by a static function from the document number, the account symbol and the
    // storno code. Code 0 gives "AV 5 409", while 77 drops the symbol and leaves "AV 5".
    EXPECT_EQ(TFrmDVI::TextLegatura("AV 5", "409", 0).toStdString(), "AV 5 409");
    EXPECT_EQ(TFrmDVI::TextLegatura("AV 5", "409", 77).toStdString(), "AV 5") << "a storno line";
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               Scrie(m->Intrari1, {{fINTRARI1_NrDocLink, Variant(String("AV 5"))},
                                                   {fINTRARI1_SimbolContServ, Variant(String("409"))}});
                           });
    // The article grid sits on the document page, so that page is made active and the queue is
    // emptied before the grid is painted for the capture.
    w->PCImport->SetActivePage(w->TbDoc);
    h.ProcessMessages();
    struct Scris
    {
        String text;
        int x, y;
    };
    std::vector<Scris> scrise;
    TCanvas *c = w->LArtDoc->Canvas();
    // The hook records each text the grid's canvas draws during Grab, with its position. It holds
    // references to locals of this test, so it must be cleared right after the painting; a later
    // repaint through it would write into a dead vector.
    c->OnTextOut = [&](const String &t, int x, int y) { scrise.push_back({t, x, y}); };
    h.Grab(w->LArtDoc);
    c->OnTextOut = nullptr;
    // Points into the vector, which is allowed because the hook is already off and the vector no
    // longer grows. If the text was drawn more than once the last drawing wins, as the loop does
    // not stop at the first match.
    const Scris *gasit = nullptr;
    for (const Scris &s : scrise)
        if (s.text == "AV 5 409")
            gasit = &s;
    ASSERT_NE(gasit, nullptr);
    // the article column follows the indicator and the number
    const TRect r = w->LArtDoc->CellRect(2, 1);
    // Right alignment is checked from the far end: the start position plus the text's width must
    // fall two pixels short of the cell's right edge. A left-aligned text of the same wording
    // would pass the search above but fail here.
    EXPECT_EQ(gasit->x + c->TextWidth("AV 5 409"), r.Right - 2);
    EXPECT_EQ(gasit->y, r.Top + 2);
    Inchide();
}

// ---- the save checks ----

TEST_F(DVIFrmDb, ACompleteImportSavesWithItsTotals)
{
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // the supplier's terms follow the document's value: it saves without a word
    T()->NetPost();
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The code is read after the save and used to fetch the row by SQL, so the comparison is with
    // what the database holds and not with the fields still in memory. The value is the single
    // line of 2 x 500 plus 190 VAT, that is 1190.00.
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    EXPECT_EQ(Val("SELECT valdoc::text || '/' || tvadoc::text FROM intrari WHERE codintr = " + cod).toStdString(),
              "1190.00/190.00");
    Inchide();
}

TEST_F(DVIFrmDb, EachSaveCheckRefusesItsDocumentWithItsMessage)
{
    // a customs line's VAT marked non-deductible stays non-deductible (it goes into the stock value)
    Seteaza(95141, "TipTVAMixt100", "1");
    // Each row spoils a complete document in one respect, so the message can be tied to one check.
    // The date rows put the working month at January 2024: 1 February is refused and 31 December
    // 2023 passes. For the customs supplement, 10% of 1000 gives the stated 100, 9.99% gives 99.90
    // and is refused, and a header value of 100.004 passes because the rest of 0.004 is under a
    // cent.
    struct Caz
    {
        const char *nume;
        // Called after Document(m), on top of the complete document, so it only has to write what
        // differs from it.
        std::function<void(TDVIDB *)> strica;
        const char *mesaj; // empty: the save passes
    } cazuri[] = {
        {"complete", [](TDVIDB *) {}, ""},
        {"year 1999", [](TDVIDB *) { Scrie(T(), {{fINTRARI_DataDoc, Variant(EncodeDate(1999, 12, 31))}}); },
         "An eronat"},
        {"month after the working month",
         [](TDVIDB *) { Scrie(T(), {{fINTRARI_DataDoc, Variant(EncodeDate(2024, 2, 1))}}); },
         "Data documentului nu poate depasi luna de lucru !"},
        {"an earlier month", [](TDVIDB *) { Scrie(T(), {{fINTRARI_DataDoc, Variant(EncodeDate(2023, 12, 31))}}); },
         ""},
        {"lei at rate 4.97", [](TDVIDB *) { Scrie(T(), {{fINTRARI_Curs, Variant(4.97)}}); }, "Introdu moneda!"},
        {"no lines",
         [](TDVIDB *m)
         {
             // The dependent lines go first: stock lines refer to customs lines, and customs lines
             // to invoice lines. The casts give the three datasets one common pointer type,
             // without which the braced list in the loop would not compile.
             for (TDataSet *d : {static_cast<TDataSet *>(m->NirStoc), static_cast<TDataSet *>(m->DVI1),
                                 static_cast<TDataSet *>(m->Intrari1)})
                 while (!d->IsEmpty())
                 {
                     d->First();
                     d->Delete();
                 }
         },
         "Nu ai introdus linii pe document!"},
        {"customs supplement 100 as 10% of 500 x 2", [](TDVIDB *m) { SuplimentVama(m, 100, 10); }, ""},
        {"customs supplement 100 as 9.99%", [](TDVIDB *m) { SuplimentVama(m, 100, 9.99); },
         "Supliment repartizat incorect! DVI"},
        {"customs supplement with a rest of 0.004", [](TDVIDB *m) { SuplimentVama(m, 100.004, 10); }, ""},
        {"stock supplement without a header supplement",
         [](TDVIDB *m) { Scrie(m->NirStoc, {{fNIRSTOC_Supliment, Variant(5.0)}}); }, "Supliment repartizat incorect!"},
        {"stock supplement equal to the header's",
         [](TDVIDB *m)
         {
             // Header and line supplement must agree: 5 on the header with its account here, and 5
             // on the stock line below. The case before this one writes only the line's 5 and is
             // refused.
             Scrie(T(), {{fINTRARI_ValSuplim, Variant(5.0)}, {fINTRARI_ContSuplim, Variant(1LL)}});
             Scrie(m->NirStoc, {{fNIRSTOC_Supliment, Variant(5.0)}});
         },
         ""},
        {"non-deductible customs VAT carried by the stock line",
         [](TDVIDB *m)
         {
             Scrie(m->DVI1, {{fDVI1_TVA, Variant(190.0)}, {fDVI1_TVANeded, Variant(1LL)}});
             // The 190 of VAT that cannot be deducted has to come back as a supplement on the
             // stock line, or its cost would be lost from the stock value. The next case leaves
             // this write out and is refused with the supplement message.
             Scrie(m->NirStoc, {{fNIRSTOC_Supliment, Variant(190.0)}});
         },
         ""},
        {"non-deductible customs VAT not carried",
         [](TDVIDB *m) { Scrie(m->DVI1, {{fDVI1_TVA, Variant(190.0)}, {fDVI1_TVANeded, Variant(1LL)}}); },
         "Supliment repartizat incorect!"},
        {"receipt quantity other than the customs one",
         [](TDVIDB *m) { Scrie(m->NirStoc, {{fNIRSTOC_CantFurn, Variant(1.0)}, {fNIRSTOC_CantNir, Variant(1.0)}}); },
         "Cantitatea de pe DVI difera de cea de pe NIR !"},
        {"invoice quantity other than the customs one",
         [](TDVIDB *m) { Scrie(m->Intrari1, {{fINTRARI1_Cant, Variant(3.0)}}); },
         "Cantitatea de pe Intrari difera de cea de pe DVI !"},
        {"receipt note without its book", [](TDVIDB *m) { Scrie(m->NIR, {{fNIR_CarnetNir, Variant(0LL)}}); },
         "Selecteaza carnet NIR !"},
        {"customs declaration without a number", [](TDVIDB *m) { Scrie(m->DVI, {{fDVI_NrDoc, Variant(0LL)}}); },
         "Nu ai introdus numar document vamal !"},
        {"customs card without the customs office", [](TDVIDB *m) { Scrie(m->DVI, {{fDVI_CodVama, Variant(0LL)}}); },
         "Nu ai introdus vama !"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      c.strica(m);
                  });
        // Tests the first character, so an empty message marks a case whose save must pass.
        if (*c.mesaj)
        {
            const String m = Refuzat();
            // Only the beginning is compared, because a message may go on with details of the
            // document. A case therefore needs a prefix long enough to tell its check from the
            // others: "Supliment repartizat incorect!" and the same text with " DVI" are two
            // different checks.
            EXPECT_TRUE(m.startsWith(doctests::Shown(c.mesaj))) << m.toStdString();
        }
        else
        {
            // no message at all
            EXPECT_NO_THROW(T()->NetPost());
            // Back in browse state means that the save ran to its end; a save that stopped
            // silently would leave the document in edit and fail here although nothing was thrown.
            EXPECT_EQ(T()->NetState(), dsNetBrowse);
        }
        Inchide();
    }
}

TEST_F(DVIFrmDb, SerialsMustSumTheStockQuantityAtFiveDecimalsAndBeUniquePerArticle)
{
    // Three serials of 3.333332 add up to 9.999996, which is 10.00000 at five decimals and passes.
    // The pair 5 and 4.99999 adds up to 9.99999, which differs from 10 in the fifth decimal and is
    // refused. The order matters for the later cases: the repeated S1 is refused and so not
    // stored, which leaves it free for the last case.
    struct Caz
    {
        const char *nume;
        bool unica;
        std::function<void(TDVIDB *)> serii;
        const char *mesaj;
    } cazuri[] = {
        {"9.999996 for 10", false,
         [](TDVIDB *m)
         {
             // The quantity is raised from the document's 2 to 10 before the serials are written,
             // so that the sums can be compared with 10. The other cases keep the quantity 2 and
             // give two serials of 1.
             Cantitate(m, 10);
             Serii(m, {{"L1", 3.333332}, {"L2", 3.333332}, {"L3", 3.333332}});
         },
         ""},
        {"9.99999 for 10", false,
         [](TDVIDB *m)
         {
             Cantitate(m, 10);
             Serii(m, {{"L1", 5}, {"L2", 4.99999}});
         },
         "Neconcordanta intre cantitate de pe Nir si descrierea pe serii##(Strung) "},
        {"one serial twice, serials not unique", false, [](TDVIDB *m) { Serii(m, {{"S0", 1}, {"S0", 1}}); }, ""},
        {"one serial twice, serials unique", true, [](TDVIDB *m) { Serii(m, {{"S1", 1}, {"S1", 1}}); },
         "Seria S1 a mai fost introdusa in stoc pentru articolul Strung"},
        {"two serials, serials unique", true, [](TDVIDB *m) { Serii(m, {{"S1", 1}, {"S2", 1}}); }, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza(95101, "SerieUnicaArt", c.unica ? "1" : "0");
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      c.serii(m);
                  });
        if (*c.mesaj)
        {
            // The whole text is compared here, because it must name the serial and the article at
            // fault.
            EXPECT_EQ(Refuzat(), doctests::Shown(c.mesaj));
        }
        else
        {
            EXPECT_NO_THROW(T()->NetPost());
            EXPECT_EQ(T()->NetState(), dsNetBrowse);
        }
        Inchide();
    }
    // a serial another document of the same article holds is refused too: the last save stored its typed S2 in the
    // article's series
    EXPECT_EQ(Val("SELECT count(*) FROM nirser r JOIN nserii n ON n.codserie = r.codserie WHERE n.serie = 'S2' AND "
                  "n.codobiect = 1"),
              "1");
    Seteaza(95101, "SerieUnicaArt", "1");
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [&](TDVIDB *m)
              {
                  Document(m);
                  // S9 is new and the quantities add up to 2, so the only reason to refuse this
                  // document is S2, which the message has to name.
                  Serii(m, {{"S2", 1}, {"S9", 1}});
              });
    EXPECT_EQ(Refuzat(), doctests::Shown("Seria S2 a mai fost introdusa in stoc pentru articolul Strung"));
    Inchide();
}

// Saves one document and then enters its number again, once with the check set to refuse and once
// with it set to warn. The refusing pass runs first, as it stores nothing; the warning pass does
// store a second document with the same number.
TEST_F(DVIFrmDb, ADuplicateSupplierDocumentIsRefusedOrOnlyWarned)
{
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // The number is kept before the window closes, since the fields go away with the document.
    const String nr = T()->Fields(fINTRARI_NrDoc)->AsString();
    T()->NetPost();
    Inchide();
    for (const char *tipVerif : {"0", "1"})
    {
        SCOPED_TRACE(tipVerif);
        Seteaza(95102, "TipVerifUnic", tipVerif);
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      // Written after Document(m), which fills in a number of its own and would
                      // overwrite the repeated one. Supplier and date come from Document(m) in
                      // both documents, so the number completes the match.
                      T()->Fields(fINTRARI_NrDoc)->SetAsString(nr);
                  });
        if (String(tipVerif) == "0")
        {
            EXPECT_EQ(Refuzat(), doctests::Shown("Acest document a mai fost introdus !"));
        }
        else
        {
            // The message record must exist and the answer must be queued before NetPost, because
            // the warning is modal and appears inside the save. Its text is filled in when the
            // warning is shown, so it is compared only afterwards.
            Mesaj dublura;
            Raspunde(dublura);
            T()->NetPost();
            EXPECT_EQ(dublura.text, doctests::Shown("Acest document a mai fost introdus !"));
            EXPECT_EQ(T()->NetState(), dsNetBrowse);
        }
        Inchide();
    }
}

TEST_F(DVIFrmDb, FiscalRiskMassAtTheThresholdMakesTheDocumentETransportAndAsks)
{
    Seteaza(95111, "UseETransport", "1");
    Seteaza(95112, "ETranspMasaTotala", "8");
    // The value limit is set far above the document's 1190, so that only the mass can reach its
    // threshold: 2 pieces x 4 kg = 8.
    Seteaza(95113, "ETranspValTotala", "1000000");
    Seteaza(95114, "ETranspToneMasina", "3.5");
    Exec("UPDATE nartobj SET riscfiscal = 1, masa = 4 WHERE codobiect = 1");
    // 2 pieces of 4 kg: exactly the threshold; No refuses, Yes saves with the UIT warning
    for (int raspuns : {mbNo, mbYes})
    {
        Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        Mesaj intrebare, uit;
        Raspunde(intrebare, raspuns);
        if (raspuns == mbYes)
        {
            Raspunde(uit);
            T()->NetPost();
            EXPECT_EQ(T()->Fields(fINTRARI_Is_ETransp)->AsInteger(), 1);
            EXPECT_EQ(uit.text, doctests::Shown("Daca mijlocul de transport e de minim 3.5 tone, genereaza cod UIT!"));
        }
        else
        {
            // Refusing at the question raises EAbort, the silent exception, so there is no second
            // message to read and Refuzat is not used here.
            EXPECT_THROW(T()->NetPost(), EAbort);
        }
        EXPECT_EQ(intrebare.text,
                  doctests::Shown("Acest document necesita inregistrare eTransport!#Daca mijlocul de transport e de "
                                  "minim 3.5 tone, ar trebui ales Tip UIT!##Continui salvarea?"));
        Inchide();
    }
    // with a type chosen, both signs are refused
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  // With a transport type and a UIT code given, the question of the first part
                  // does not come up and the save gets as far as the check on signs.
                  T()->Fields(fINTRARI_TipET)->SetAsInteger(1);
                  T()->Fields(fINTRARI_UIT)->SetAsString("UIT1");
                  // Adds a return of 1 piece next to the document's 2 received pieces. One
                  // positive and one negative quantity of goods are enough to be refused, although
                  // their sum of 1 is still positive.
                  Rand(m->Intrari1, -2,
                       {{fINTRARI1_TipLinie, Variant(String("="))}, {fINTRARI1_CodObiect, Variant(1LL)},
                        {fINTRARI1_Cant, Variant(-1.0)}, {fINTRARI1_PU, Variant(500.0)},
                        {fINTRARI1_Paritate, Variant(1.0)}, {fINTRARI1_DenObiect, Variant(String("Strung"))}});
              });
    EXPECT_EQ(Refuzat(), doctests::Shown("Un document cu E-Trasport nu poate contine atat cantitati pozitive cat si "
                                         "negative.##Trebuie intocmite documente separate pentru retururi."));
    Inchide();
}

// Stock taken by deliveries: what earlier documents delivered, what this one delivers, and what another user's
// open document holds, against what the receipt brought in.
TEST_F(DVIFrmDb, DeliveriesBeyondTheReceivedStockAreRefusedCountingOtherUsersLocks)
{
    // The position received 10 and other documents have already delivered 6. With the 2 locked by
    // another user and the 3 of this document the demand is 6 + 2 + 3 = 11, so the save is
    // refused. Once the lock is gone, 6 + 4 = 10 passes exactly at the limit.
    StocAltaReceptie(97001, 6);
    // another session holds 2 for a document its user is editing
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // Inserted through a second connection and under another user's id, since the lock has to look
    // like somebody else's open document. The test's own session must see it committed.
    b->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (97001, 0, 2, 2)");
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  Livrare(m, 97001, 3);
              });
    const String m = Refuzat();
    EXPECT_EQ(m, doctests::Shown("Atentie, Stoc negativ la articolul## " + GetDenObiectEXT(1) +
                                 " ## Receptia este mai mica decat suma livrarilor."));
    Inchide();
    // the other user's document gone, 6 + 3 fit in 10
    b->ExecSQL("DELETE FROM stoclock WHERE codnirstoc = 97001");
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  Livrare(m, 97001, 4);
              });
    T()->NetPost();
    const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
    EXPECT_EQ(Val("SELECT sum(cant)::text FROM livr1 WHERE codnirstoc = 97001"), "10.000");
    // The same query is read after each step and follows the remaining quantity: 4 before this
    // document, 0 after its save, still 0 after an unchanged second save, and 4 again after the
    // delete. A second save that took the 4 again would show -4 here.
    const String rest = "SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 97001";
    EXPECT_EQ(CitireSql(nullptr, rest), "0") << "the save took its 4 from the position";
    // unchanged, its own 4 are taken out and put back: 10 of 10
    Redeschide(cod);
    EXPECT_NO_THROW(T()->NetPost());
    EXPECT_EQ(T()->NetState(), dsNetBrowse);
    EXPECT_EQ(CitireSql(nullptr, rest), "0") << "saved again, its 4 are taken once";
    // Deleting the document must return what it took. Its own delivery of 4 goes back to the
    // position, while the 6 delivered by other documents stay taken.
    T()->NetDelete();
    EXPECT_EQ(CitireSql(nullptr, rest), "4") << "the delete gave its 4 back";
    Inchide();
}

TEST_F(DVIFrmDb, AStoredStockLineMayFallAtMostATenThousandthBelowZero)
{
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    T()->NetPost();
    const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
    // The save gives the stock line its stored code, so the code is looked up through the
    // reception that belongs to the document. The delivery added below has to point at this very
    // line.
    const int64_t stoc = Val("SELECT s.codnirstoc FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " +
                             IntToStr(cod))
                             .toLongLong();
    Inchide();
    // another document delivered the 2 received; the stock line's quantity as edited now decides (the delivered
    // quantities are kept at 3 decimals, the received ones at 5)
    Livrat1(97301, stoc, 2);
    // With 2 delivered, a received quantity of 1.9999 leaves -0.0001, which is still accepted, and
    // 1.9998 leaves -0.0002, which is refused. The margin allows for quantities kept at different
    // numbers of decimals.
    struct Caz
    {
        double cantNir;
        bool trece;
    } cazuri[] = {{1.9999, true}, {1.9998, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.cantNir);
        // Both cases work on the same stored document. The first one is saved at 1.9999, so the
        // second starts from that value; this does no harm because it writes its own quantity
        // before saving.
        Redeschide(cod);
        DVIDB->NirStoc->First();
        DVIDB->NirStoc->Edit();
        DVIDB->NirStoc->Fields(fNIRSTOC_CantNir)->SetAsFloat(c.cantNir);
        DVIDB->NirStoc->Post();
        if (c.trece)
        {
            EXPECT_NO_THROW(T()->NetPost());
        }
        else
        {
            EXPECT_EQ(Refuzat().toStdString(),
                      doctests::Shown("Atentie, Stoc negativ la articolul  ##Strung  ## Receptia este mai mica decat "
                                      "suma livrarilor.")
                          .toStdString());
        }
        Inchide();
    }
}

// Improvements of fixed assets with the extended fixed-asset mode: the asset must be named and its budget must be
// approved, in force at the document's date and not exceeded by the line's value (2 x 500).
TEST_F(DVIFrmDb, AnImprovementNeedsItsAssetAndAnApprovedBudgetInForceThatItDoesNotExceed)
{
    Seteaza(95121, "MifixExtins", "1");
    // Stages 1 and 3 count as approved and stage 2 does not. A budget approved on 1 February 2024
    // is too late for this document of January. The line is worth 2 x 500 = 1000: a budget of 999
    // is exceeded, while 600 in stage 1 and 400 in stage 3 add up to exactly 1000 and are enough.
    struct Caz
    {
        const char *nume;
        int64_t mifix;
        std::vector<std::tuple<double, int, TDateTime>> buget; // value, stage, date of each budget line
        const char *mesaj;
    } cazuri[] = {
        {"no asset", 0, {}, "Imbunatatire fara mijloc fix/imobilizare ales !``"},
        {"no budget", 55, {}, "Exista mijloace fixe cu buget neaprobat !``"},
        {"budget not approved", 55, {{5000, 2, EncodeDate(2023, 1, 1)}}, "Exista mijloace fixe cu buget neaprobat !``"},
        {"budget approved later", 55, {{5000, 1, EncodeDate(2024, 2, 1)}},
         "Exista mijloace fixe cu buget aprobat ulterior !"},
        {"budget exceeded", 55, {{999, 3, EncodeDate(2023, 1, 1)}}, "Exista mijloace fixe cu depasire de buget !"},
        {"budget enough", 55, {{600, 1, EncodeDate(2023, 1, 1)}, {400, 3, EncodeDate(2023, 6, 1)}}, ""},
    };
    int64_t cod = 96100;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The budget lines are deleted before their headers because they refer to them. Clearing
        // both tables keeps one case's budget from counting in the next.
        Exec("DELETE FROM bugetmf1");
        Exec("DELETE FROM bugetmf");
        if (!c.buget.empty())
            Exec(QString("INSERT INTO bugetmf (codbugetmf, codmifix) VALUES (%1, 55)").arg(++cod));
        // The key of a line is the header's code times ten plus the stage, for example 961041 and
        // 961043 in the last case. It stays unique only while a case has at most one line for each
        // stage.
        for (const auto &[valoare, stadiu, data] : c.buget)
            Exec(QString("INSERT INTO bugetmf1 (codbugetmf1, codbugetmf, valoare, stadiu, databuget) VALUES (%1, %2, "
                         "%3, %4, '%5')")
                     .arg(cod * 10 + stadiu)
                     .arg(cod)
                     .arg(valoare)
                     .arg(stadiu)
                     .arg(FormatDateTime("yyyy-mm-dd", data)));
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      m->Intrari1->First();
                      m->Intrari1->Edit();
                      // The line is marked as an improvement in all cases; only the asset's code
                      // changes, 0 for none and 55 for the asset the budgets belong to.
                      m->Intrari1->Fields(fINTRARI1_EsteImbMF)->SetAsInteger(1);
                      m->Intrari1->Fields(fINTRARI1_CodMifix)->SetAsLargeInt(c.mifix);
                      m->Intrari1->Post();
                  });
        // the supplier terms' warning comes first (no journal yet), the assets' checks after it
        if (*c.mesaj)
        {
            EXPECT_EQ(Refuzat().toStdString(), doctests::Shown(c.mesaj).toStdString());
        }
        else
        {
            EXPECT_NO_THROW(T()->NetPost());
        }
        Inchide();
    }
}

// The header's last rules: a customs declaration of temporary import takes only off-balance accounting types, and
// a locked firm locks the posted documents it saves.
TEST_F(DVIFrmDb, TemporaryImportWantsOffBalanceTypesAndLockedInputsLockPostedDocuments)
{
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  m->DVI->Edit();
                  // Only the import type changes. The accounting types stay those of a plain
                  // import, which are balance-sheet ones, and this is what the save refuses.
                  m->DVI->Fields(fDVI_TipImport)->SetAsInteger(1);
                  m->DVI->Post();
              });
    EXPECT_EQ(Refuzat().toStdString(),
              doctests::Shown("Pe documente de tip DVIT trebuie sa utilizezi tipuri contabile extrabilantiere").toStdString());
    Inchide();

    Seteaza(95131, "BlocajIntrari", "1");
    // The program keeps this constant in a global pointer, so it is looked up again after the new
    // value is written. The pointer is set back to null at the end, or the lock would go on acting
    // in the tests that follow in the same process.
    KConst->K_BlocajIntrari = KConst->GetConstObj("BlocajIntrari", true);
    for (int operat : {1, 0})
    {
        SCOPED_TRACE(operat);
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      T()->Fields(fINTRARI_Operat)->SetAsInteger(operat);
                      // The document starts unlocked, so a stored 1 can only come from the save.
                      // Posted documents are locked by it and the unposted one keeps its 0.
                      T()->Fields(fINTRARI_Blocat)->SetAsInteger(0);
                  });
        T()->NetPost();
        EXPECT_EQ(Val("SELECT blocat FROM intrari WHERE codintr = " + T()->Fields(fINTRARI_CodIntr)->AsString()),
                  operat == 1 ? "1" : "0");
        Inchide();
    }
    KConst->K_BlocajIntrari = nullptr;
}

// A temporary import saves on an off-balance-sheet accounting type, and its supplier obligations are cancelled: the
// stored obligation keeps its row at value 0; a definitive import keeps the value. The documents are not posted, so
// that the obligations are not computed again from the journal.
TEST_F(DVIFrmDb, ATemporaryImportSavesWithItsSupplierObligationsCancelled)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (8031, '8031', 0) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (8031, 8031, 2023, 1) ON CONFLICT DO "
         "NOTHING");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (88, 'Bunuri in custodie')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, cont) VALUES "
         "(881, 88, 0, 0, 2023, 1, 8031)");
    // Run after the new accounting type is inserted, so that the month's configuration is built
    // with type 88 in it; the cached constants are reset only after that.
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    KConst->ResetValues();
    // the off-balance-sheet class of the firm
    Seteaza(95171, "ClasaAfaraBil", "8");
    // The global is refreshed by hand for the same reason as the constant before it. With class
    // "8", account 8031 of type 88 counts as off the balance sheet, which the check on temporary
    // imports asks for.
    KConst->K_ctClasa8 = KConst->GetConstObj("ClasaAfaraBil", false);
    for (int tip : {1, 0})
    {
        SCOPED_TRACE(tip);
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      T()->Fields(fINTRARI_Operat)->SetAsInteger(0);
                      Scrie(m->DVI, {{fDVI_TipImport, Variant(static_cast<long long>(tip))}});
                      // Type 88 is set for both kinds of import, so the two passes differ in the
                      // import type alone and the changed obligation can be put down to it.
                      Scrie(m->NirStoc, {{fNIRSTOC_CodIoArt, Variant(88LL)}});
                      Rand(m->General, -1,
                           {{fGENERAL_TipDoc, Variant(5LL)}, {fGENERAL_Moneda, Variant(0LL)},
                            {fGENERAL_Semnificatie, Variant(100LL)}});
                      // The obligation refers to the row above by its temporary code -1. Its value
                      // of 1190 is the whole document, so a cancelled obligation shows as 0.00 and
                      // an untouched one as 1190.00.
                      Rand(m->ObligPIF, -1,
                           {{fOBLIGPIF_CodGeneral, Variant(-1LL)}, {fOBLIGPIF_Valoare, Variant(1190.0)},
                            {fOBLIGPIF_CodPart, Variant(1LL)}, {fOBLIGPIF_Semnificatie, Variant(100LL)},
                            {fOBLIGPIF_Termen, Variant(EncodeDate(2024, 2, 11))}, {fOBLIGPIF_TVA, Variant(0.0)}});
                  });
        ASSERT_NO_THROW(T()->NetPost());
        EXPECT_EQ(T()->NetState(), dsNetBrowse);
        // All matching obligations are joined in one string, which also checks their number: a
        // deleted row would give an empty result and a doubled one two values, so neither could
        // pass for "0.00".
        EXPECT_EQ(Val("SELECT string_agg(round(o.valoare, 2)::text, ',') FROM obligpif o JOIN general g ON "
                      "g.codgeneral = o.codgeneral WHERE o.semnificatie = 100 AND g.tipdoc = 5 AND g.coddoc = " +
                      T()->Fields(fINTRARI_CodIntr)->AsString())
                      .toStdString(),
                  tip == 1 ? "0.00" : "1190.00");
        Inchide();
    }
}

// With order approvals, an invoice line linked to a supplier order keeps the order's price (to 0.1) unless the
// user may change it or the order needs no approval.
TEST_F(DVIFrmDb, OrderApprovalsKeepTheOrdersPriceOnLinkedLines)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (8801, 2)");
    // The invoice price is 500. An order price of 499.95 is 0.05 away and passes, and 499.8 is 0.2
    // away and is refused. The last three rows keep the 499.8 and each lift the refusal in a
    // different way: approvals off, the user's right, or an order without an approval level.
    struct Caz
    {
        const char *nume;
        const char *aprobari;
        int drept;          // MODIFPRETFCF
        double pretComanda; // the invoice line is 2 x 500
        int faraNivel;
        bool refuzat;
    } cazuri[] = {
        {"the order's price", "1", 0, 500, 0, false},
        {"within 0.1 of the order's price", "1", 0, 499.95, 0, false},
        {"another price", "1", 0, 499.8, 0, true},
        {"another price without approvals", "0", 0, 499.8, 0, false},
        {"another price with the right to change it", "1", 1, 499.8, 0, false},
        {"another price on an order without approval level", "1", 0, 499.8, 1, false},
    };
    // The user code is a global, so its value is kept here and put back at the end of each case.
    const int64_t oldUser = QLVDB_UserCode;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza(95151, "AprobariCmdFurn", c.aprobari);
        // The order line is made anew in every case under the same code, so the link to 8801 stays
        // valid while the order's price changes.
        Exec("DELETE FROM comanda1 WHERE codcomanda1 = 8801");
        Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cant, pu) VALUES (8801, 8801, 1, 2, "
                     "%1)")
                 .arg(c.pretComanda, 0, 'f', 4));
        Exec(QString("UPDATE comanda SET faranivelaprob = %1 WHERE codcomanda = 8801").arg(c.faraNivel));
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      Rand(m->IntrLink, -1, {{fINTRLINK_CodLinieComanda, Variant(8801LL)}});
                  });
        // the user's rights as loaded: only the right of the case
        CloseDrepturiUser();
        // The user is switched only once the window is open, so the document is prepared under the
        // normal user. The rights table that was loaded is closed beforehand; kept open, it would
        // still answer with the normal user's rights.
        QLVDB_UserCode = 4242;
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("codexternfunctie", ftString, 60);
        DrepturiAccess->FieldDefs().Add("acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        // The rights are searched by function code, so the hand-made table gets an index under
        // that name, and the index has to be selected before the search is done. The fields are
        // then filled by position: the function's name first, the right second.
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        DrepturiAccess->Append();
        DrepturiAccess->Fields(0)->SetAsString("MODIFPRETFCF");
        DrepturiAccess->Fields(1)->SetAsInteger(c.drept);
        DrepturiAccess->Post();
        if (c.refuzat)
        {
            // the supplier terms' warning comes first
            const String m = Refuzat();
            EXPECT_TRUE(m.startsWith(doctests::Shown("Nu este permisa modificarea pretului de pe comanda"))) << m.toStdString();
        }
        else
        {
            EXPECT_NO_THROW(T()->NetPost());
            EXPECT_EQ(T()->NetState(), dsNetBrowse);
        }
        CloseDrepturiUser();
        // The rights table is closed and the user restored before the window closes, so that
        // closing and the next case run under the normal user again.
        QLVDB_UserCode = oldUser;
        Inchide();
    }
    Seteaza(95151, "AprobariCmdFurn", "0");
}

// With cost centres completed on save, an article line without its centre takes that of its article, the stock
// line's account and the reception's unit (not its own); a line with a centre keeps it.
TEST_F(DVIFrmDb, CostCentresOfArticleLinesComeFromTheReceptionsUnitOnSave)
{
    Exec("INSERT INTO centrecost (codcentru, denumire) VALUES (91, 'Depozit'), (92, 'Magazin'), (93, 'Atelier') ON "
         "CONFLICT DO NOTHING");
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc) VALUES (8901, 2)");
    // Unit 1 leads to centre 91 and unit 2 to centre 92. The two centres differ so that the result
    // shows which unit was used.
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, procent, codcentru) VALUES "
         "(8901, 8901, 1, 1, 91), (8902, 8901, 2, 1, 92)");
    // The centre definitions are kept in memory, so they are reset after the inserts; otherwise
    // the saves below would work with the rules as they were before.
    KConst->ResetCentreDef();
    // The third row decides between the two units: the line says unit 2 and the reception unit 1,
    // and the result is 91, the reception's. The fourth row moves the reception to unit 2 and gets
    // 92. A centre of 93 already on the line is kept, and with buttons of kind "0" the line stays
    // without a centre.
    struct Caz
    {
        const char *nume;
        const char *tipButon;
        int64_t centruLinie, gestLinie, gestReceptie;
        int64_t centru;
    } cazuri[] = {
        {"a line without a centre", "6", 0, 0, 1, 91},
        {"a line with its centre", "6", 93, 0, 1, 93},
        {"a line of another unit", "6", 0, 2, 1, 91},
        {"a reception of another unit", "6", 0, 0, 2, 92},
        {"centres not completed on save", "0", 0, 0, 1, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza(95161, "TipButonCC", c.tipButon);
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      Scrie(m->Intrari1, {{fINTRARI1_CodCentru, Variant(static_cast<long long>(c.centruLinie))},
                                          {fINTRARI1_GestAct, Variant(static_cast<long long>(c.gestLinie))}});
                      Scrie(m->NIR, {{fNIR_Gest, Variant(static_cast<long long>(c.gestReceptie))}});
                  });
        ASSERT_NO_THROW(T()->NetPost());
        // COALESCE turns a missing centre into 0, so a null and a stored 0 both count as no
        // centre.
        EXPECT_EQ(Val("SELECT COALESCE(codcentru, 0) FROM intrari1 WHERE codintr = " +
                      T()->Fields(fINTRARI_CodIntr)->AsString())
                      .toStdString(),
                  std::to_string(c.centru));
        Inchide();
    }
    Seteaza(95161, "TipButonCC", "0");
}

// The document's value and VAT are those of its lines, a discount line counting only on a discount account; the
// stored header equals an independent sum of the stored lines.
TEST_F(DVIFrmDb, TheSavedTotalsAreTheLinesSumsAndEqualTheStoredLines)
{
    // The same document is saved twice: once with a discount line that has no account, which must
    // not count, and once with account 7, which must.
    for (int contDiscount : {0, 7})
    {
        SCOPED_TRACE(contDiscount);
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      // The service line has amounts below a cent, 0.333 and 0.0633. The expected
                      // 1190.39 comes from line amounts rounded first, 1000.33 + 190.06; adding
                      // the exact amounts would give 1190.3963, which rounds to 1190.40.
                      Rand(m->Intrari1, -3,
                           {{fINTRARI1_TipLinie, Variant(String("S"))}, {fINTRARI1_CodObiect, Variant(1LL)},
                            {fINTRARI1_Cant, Variant(1.0)}, {fINTRARI1_PU, Variant(0.333)},
                            {fINTRARI1_Valoare, Variant(0.333)}, {fINTRARI1_TVA, Variant(0.0633)},
                            {fINTRARI1_Paritate, Variant(1.0)}, {fINTRARI1_DenObiect, Variant(String("Transport"))}});
                      // The customs counterpart of the service line, tied to it by the temporary
                      // code -3 and with the same quantity of 1, because a save refuses an invoice
                      // quantity that differs from the customs one.
                      Rand(m->DVI1, -3,
                           {{fDVI1_CodIntr1, Variant(-3LL)}, {fDVI1_TipLinie, Variant(String("S"))},
                            {fDVI1_CodObiect, Variant(1LL)}, {fDVI1_Cant, Variant(1.0)},
                            {fDVI1_Paritate, Variant(1.0)}});
                      Rand(m->Intrari1, -4,
                           {{fINTRARI1_TipLinie, Variant(String("G"))}, {fINTRARI1_Cant, Variant(1.0)},
                            {fINTRARI1_Valoare, Variant(-10.0)}, {fINTRARI1_TVA, Variant(-1.9)},
                            {fINTRARI1_ContDiscount, Variant(static_cast<long long>(contDiscount))}});
                  });
        T()->NetPost();
        const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
        // Repeats the rule in SQL, independently of the window: lines of kind "G" or "T" are left
        // out unless they have a discount account.
        const String stored = Val("SELECT round(sum(valoare) + sum(tva), 2)::text || '/' || round(sum(tva), 2)::text "
                                  "FROM intrari1 WHERE codintr = " +
                                  cod + " AND (tiplinie NOT IN ('G', 'T') OR COALESCE(contdiscount, 0) <> 0)");
        EXPECT_EQ(Val("SELECT round(valdoc, 2)::text || '/' || round(tvadoc, 2)::text FROM intrari WHERE codintr = " +
                      cod)
                      .toStdString(),
                  stored.toStdString());
        // The fixed numbers guard against the header and the lines being wrong in the same way.
        // The counted discount takes 10 + 1.90 off the total and 1.90 off the VAT: 1190.39 - 11.90
        // = 1178.49 and 190.06 - 1.90 = 188.16.
        EXPECT_EQ(stored.toStdString(), contDiscount ? "1178.49/188.16" : "1190.39/190.06");
        Inchide();
    }
}

// ---- the label of the current stock line ----

TEST_F(DVIFrmDb, TheCurrentStockLinesLabelPrintsTheSavedKindAndVersionAtOnce)
{
    QTemporaryDir dir;
    const String oldFolder = ProgramFolder();
    // Defaults.Ini is read from the program folder, so the folder is moved to a temporary one. The
    // test can then write its own settings without touching those of the installation.
    platform::SetProgramFolder(dir.path() + "/");
    String route;
    // The print hooks write down which way a label went instead of printing it. Since each hook
    // appends its own word to the same string, an exact "zpl2" also shows that neither the
    // designer nor the ordinary print ran.
    TMPrintDialog::ShowEZPL2 = [&](TMPrintDialog &, TQlvLista *, TTipImprimanta t) { route += t == tiZPL2 ? "zpl2" : "epl2"; };
    TMPrintDialog::ShowEEtichete = [&](TMPrintDialog &, TQlvLista *)
    {
        route += "designer";
        return true;
    };
    TMPrintDialog::OnPrint = [&](TMPrintDialog &, bool shown)
    {
        route += shown ? "dialog" : "quiet";
        return true;
    };
    // Rewrites the settings file from the start each time. The file object is destroyed on leaving
    // the lambda, which closes the file, so the text is on disk before the next click reads it.
    // The lambda returns nothing, as ASSERT_TRUE requires.
    auto ini = [&](const char *text)
    {
        QFile fi(dir.path() + "/Defaults.Ini");
        ASSERT_TRUE(fi.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fi.write(text);
    };
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // The document is saved first because the label command is disabled while it is being edited,
    // as the end of this test checks.
    T()->NetPost();
    // a saved kind and version 0: list 100, version 0, printed at once on the label printer
    ini("[ETICHETA_RECEPTII_1]\nTipEticheta=ZPL2\nListVer=0\n");
    // The tag is cleared so that the 100 found afterwards must have been set by this click.
    w->BEtichete->SetTag(0);
    w->Listareetichetaarticolcurent1Click(w->Listareetichetaarticolcurent1);
    EXPECT_EQ(w->BEtichete->Tag(), 100);
    EXPECT_EQ(route.toStdString(), "zpl2");
    // version -1: the version is asked among the list's versions; refused, nothing prints
    Superuser("INSERT INTO qlvadmin.lists (codlists, listid, listver, name, codset) SELECT 99100, 100, 1, "
              "'Eticheta receptie', codset FROM qlvadmin.lists WHERE listid = 100 AND listver = 0");
    ini("[ETICHETA_RECEPTII_1]\nTipEticheta=ZPL2\nListVer=-1\n");
    String versiuni;
    // Keeps the caption of the version dialog and cancels it. The handler is queued before the
    // click because the dialog is modal and the click returns only after it has closed.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            versiuni = form.Caption();
            form.SetModalResult(mrCancel);
        });
    // The route still holds the "zpl2" of the first click; without clearing it, the check that
    // nothing was printed would fail.
    route.clear();
    w->Listareetichetaarticolcurent1Click(w->Listareetichetaarticolcurent1);
    EXPECT_EQ(versiuni.toStdString(), "Versiuni posibile");
    EXPECT_EQ(route.toStdString(), "");
    EXPECT_EQ(h.PendingExpectations(), 0);
    Superuser("DELETE FROM qlvadmin.lists WHERE codlists = 99100");
    // no saved kind: the kind is asked first
    ini("[ETICHETA_RECEPTII_1]\nListVer=0\n");
    String titlu;
    // Two dialogs are queued, and the order matters: first the question about the label kind, then
    // the print dialog that opens because the first one was refused.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            titlu = form.Caption();
            form.SetModalResult(mrCancel);
        });
    // the kind refused: no label flag, so the print dialog opens
    String tiparire;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            tiparire = form.ClassName();
            form.SetModalResult(mrCancel);
        });
    route.clear();
    w->Listareetichetaarticolcurent1Click(w->Listareetichetaarticolcurent1);
    EXPECT_EQ(titlu.toStdString(), "Listare etichete");
    EXPECT_EQ(tiparire.toStdString(), "TMPrintDialog");
    EXPECT_EQ(h.PendingExpectations(), 0);
    // while the document is edited the command is off
    T()->NetEdit();
    EXPECT_FALSE(w->Listareetichetaarticolcurent1->Enabled());
    T()->NetCancel();
    EXPECT_TRUE(w->Listareetichetaarticolcurent1->Enabled());
    // The hooks are static and refer to locals of this test. Left set, the next print in this
    // process would call them after those locals are gone.
    TMPrintDialog::ShowEZPL2 = nullptr;
    TMPrintDialog::ShowEEtichete = nullptr;
    TMPrintDialog::OnPrint = nullptr;
    platform::SetProgramFolder(oldFolder);
    Inchide();
}

// ---- stocks taken over on a price change ----

TEST_F(DVIFrmDb, APriceChangeTakeOverMakesOneTransferLinePerStockLineWithARest)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               // The first stock line gets a rest of 5, more than its received 2,
                               // so that the transfer's quantity can be told apart as coming from
                               // the rest. The second line has a rest of 0 and must give no
                               // transfer line.
                               Scrie(m->NirStoc, {{fNIRSTOC_Rest, Variant(5.0)}});
                               Rand(m->NirStoc, -2,
                                    {{fNIRSTOC_CodNir, Variant(-1LL)}, {fNIRSTOC_CodDVI1, Variant(-1LL)},
                                     {fNIRSTOC_CodObiect, Variant(1LL)}, {fNIRSTOC_Rest, Variant(0.0)}});
                           });
    // in edit nothing happens: no generator, no message
    w->PrelModifPretClick(w->PrelModifPret);
    EXPECT_EQ(h.ModalHistory().size(), 0u);
    // the transfer's rows as the generator hands them (columns by position)
    TMemTable antet, linii;
    // Builds a table of 50 columns that are reached by index. Columns are numeric unless named as
    // text or as the date; passing -1 as the date means no such column, since no index equals it.
    auto coloane = [](TMemTable &t, std::initializer_list<int> Texte, int Data)
    {
        for (int i = 0; i < 50; ++i)
        {
            TFieldType tip = ftFloat;
            for (int x : Texte)
                if (x == i)
                    tip = ftString;
            t.FieldDefs().Add("C" + IntToStr(i), i == Data ? ftDateTime : tip, tip == ftString ? 200 : 0);
        }
        t.CreateDataSet();
    };
    coloane(antet, {fTRANSF_PrefixDoc}, fTRANSF_DataDoc);
    coloane(linii, {fTRANSF1_TipLinie, fTRANSF1_DenObiect, fTRANSF1_DenUM, fTRANSF1_NrCmdInt}, -1);
    // The header row is opened here, and GenerareDateTransf fills in the current row. The lines
    // table is handed over empty, because the lines are appended there.
    antet.Append();
    w->GenerareDateTransf(&antet, &linii);
    EXPECT_EQ(antet.Fields(fTRANSF_TipDoc)->AsInteger(), 13);
    EXPECT_EQ(antet.Fields(fTRANSF_Operat)->AsInteger(), 1);
    EXPECT_EQ(double(antet.Fields(fTRANSF_DataDoc)->AsDateTime()), double(EncodeDate(2024, 1, 12)))
        << "dated in the working month: the import's date";
    ASSERT_EQ(linii.RecordCount(), 1) << "the line without a rest gives none";
    linii.First();
    EXPECT_EQ(linii.Fields(fTRANSF1_Cant)->AsFloat(), 5);
    EXPECT_EQ(linii.Fields(fTRANSF1_Pret)->AsFloat(), 0);
    EXPECT_EQ(linii.Fields(fTRANSF1_Paritate)->AsFloat(), 1);
    EXPECT_EQ(linii.Fields(fTRANSF1_CodObiect)->AsLargeInt(), 1);
    EXPECT_EQ(linii.Fields(fTRANSF1_NrCmdInt)->AsString(), "-1") << "the stock line's code";
    // browsed, the price change opens in the transfer window; cancelled there, the document stays as it was
    ASSERT_TRUE(DVIDB->NirStoc->Locate("CodNirStoc", Variant(-2LL), {}));
    // The line without a rest has served its purpose and is taken out, which leaves the document
    // with the stock line it can be saved with.
    DVIDB->NirStoc->Delete();
    T()->NetPost();
    const String valDoc = T()->Fields(fINTRARI_ValDoc)->AsString();
    // this firm has no number book of transfers: the window says so, then opens
    String fereastra;
    Mesaj carnet;
    // The message about the missing book comes before the transfer window, so its answer and the
    // handler of the window are both queued before the click.
    Raspunde(carnet);
    h.ExpectModal([&](TCustomForm &f) {
        fereastra = f.ClassName();
        f.SetModalResult(mrCancel);
    });
    w->PrelModifPretClick(w->PrelModifPret);
    EXPECT_TRUE(carnet.text.contains("carnet de documente")) << carnet.text.toStdString();
    EXPECT_EQ(fereastra, String("TFrmTransf"));
    EXPECT_EQ(T()->NetState(), dsNetBrowse);
    EXPECT_EQ(T()->Fields(fINTRARI_ValDoc)->AsString(), valDoc);
    Inchide();
}

// ---- the marker file of delivery-note price changes ----

// Over delivery notes, a customs price other than the note's changes the note's stock value: the journal is
// asked and the link marked for a price update, unless the program folder holds the marker "DVI_AE.dat".
TEST_F(DVIFrmDb, TheMarkerFileSkipsTheJournalCheckOfDeliveryNotePrices)
{
    QTemporaryDir dir;
    const String oldFolder = ProgramFolder();
    platform::SetProgramFolder(dir.path() + "/");
    // The pass without the marker has to come first: the file made in the second pass stays in the
    // folder until the test ends.
    for (bool marcaj : {false, true})
    {
        SCOPED_TRACE(marcaj);
        if (marcaj)
        {
            QFile fi(dir.path() + "/DVI_AE.dat");
            // Opening for writing is enough to create the file. It stays empty, as only its
            // presence counts.
            ASSERT_TRUE(fi.open(QIODevice::WriteOnly));
        }
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [this](TDVIDB *m)
                  {
                      T()->Fields(fINTRARI_TipFactura)->SetAsInteger(10);
                      Document(m);
                      // The note's price is 400 at rate 1 against the document's 500, a difference
                      // that calls for a price update. The link therefore ends with 1 without the
                      // marker and with 0 when the marker skips the check.
                      Rand(m->IntrLink, -1,
                           {{fINTRLINK_CodIntr1, Variant(-1LL)}, {fINTRLINK_CodLinieAviz, Variant(4242LL)},
                            {fINTRLINK_CantAviz, Variant(2.0)}, {fINTRLINK_PretAviz, Variant(400.0)},
                            {fINTRLINK_CursAviz, Variant(1.0)}, {fINTRLINK_TVAAviz, Variant(0.0)}});
                  });
        // The marker matters only for imports over delivery notes, so the test stops here if the
        // document was not recognised as one.
        ASSERT_TRUE(DVIDB->DVIFaraNir);
        T()->NetPost();
        EXPECT_EQ(Val("SELECT COALESCE(l.actualizpret, 0) FROM intrlink l JOIN intrari1 i ON i.codintr1 = l.codintr1 "
                      "WHERE i.codintr = " +
                      T()->Fields(fINTRARI_CodIntr)->AsString()),
                  marcaj ? "0" : "1");
        Inchide();
    }
    platform::SetProgramFolder(oldFolder);
}

// ---- pictures ----

TEST_F(DVIFrmDb, PicturesOfTheFourPagesAndOfTheHiddenPrices)
{
    for (bool blind : {false, true})
    {
        Fereastra(&TDVIDB::V_LISTA_DVI,
                  [&](TDVIDB *m)
                  {
                      Document(m);
                      m->KConstBlind = blind;
                  });
        // the first page control a process makes draws its tabs otherwise than the later ones: the pictures are
        // of a second window
        f.reset();
        // The second window is built on the same prepared document, only after the first one is
        // destroyed. The module has a single edit form pointer, which two windows alive at once
        // would compete for.
        f = std::make_unique<TFrmDVI>(nullptr);
        f->Show();
        h.ProcessMessages();
        // With visible prices the four pages are compared, and with hidden prices only the customs
        // and the stock page. Each picture has its own file name, so the two passes do not share a
        // reference.
        const std::vector<std::pair<TQlvTabSheet *, const char *>> pagini =
            blind ? std::vector<std::pair<TQlvTabSheet *, const char *>>{{f->TbDVI, "DVIFrmPreturiAscunseDVI.png"},
                                                                          {f->TbReceptie,
                                                                           "DVIFrmPreturiAscunseReceptie.png"}}
                  : std::vector<std::pair<TQlvTabSheet *, const char *>>{{f->TbDoc, "DVIFrm1Document.png"},
                                                                          {f->TbDVI, "DVIFrm2DVI.png"},
                                                                          {f->TbReceptie, "DVIFrm3Receptie.png"},
                                                                          {f->tbLivrare, "DVIFrm4Livrare.png"}};
        for (const auto &[pagina, nume] : pagini)
        {
            f->PCImport->SetActivePage(pagina);
            h.ProcessMessages();
            String why;
            // On a mismatch the comparison leaves its reason in the string, which is printed with
            // the failure.
            EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + nume, &why))
                << why.toStdString();
        }
        Inchide();
    }
}

// A customs import in a subunit that keeps its accounts posts through the posting engine on the shared chart when
// it is saved; read by plain SQL in a new session.
TEST_F(DVIFrmDb, ASavedImportsJournalIsWrittenByThePostingEngine)
{
    // Clears the subunit's flag for keeping no accounts; with the flag set there would be no
    // journal to compare.
    Exec("UPDATE nsubunit1 SET faraconta = 0 WHERE codsubunit = 1792");
    PlanConturi();
    // the customs authority, a partner on 446, to whom the import's VAT is paid
    Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (446, '446', 'Cont 446', 2)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (446, 446, 2024, 1)");
    Exec("INSERT INTO iopart (codiopart, den_iopart) VALUES (302, 'Vama')");
    // The account is reached in steps: partner 7101 has type 302, and type 302 has account 446 as
    // supplier and as client from January 2024. All the links must be valid at the document's date
    // for the VAT to land on 446.
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contfurnizor, contclient) VALUES (302, 302, "
         "2024, 1, 446, 446)");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7101, 'Vama')");
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (7101, 7101, 302, 2024, 1)");
    ContabilPartener(1);
    Holder();
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
                  Scrie(m->DVI, {{fDVI_CodVama, Variant(7101LL)}});
                  ContPartenerDocument(m->IOPARTVAMA, 7101);
                  // The line's VAT is written out in full, rate and amount: 19% of 1000 is 190,
                  // the amount expected later in the journal.
                  Scrie(m->DVI1, {{fDVI1_CodTVA, Variant(1LL)}, {fDVI1_ProcTVA, Variant(19.0)}, {fDVI1_TVA, Variant(190.0)}});
                  ContPartenerDocument(m->IoPartDoc, 1);
              });
    // the window's due dates are its own: that is said and the save goes on (the accounting type's missing
    // rounding-difference account is not asked for: there is no difference)
    Mesaj scadente;
    Raspunde(scadente);
    T()->NetPost();
    // Nothing left in the queue means that the due-date message did appear. A save that skipped it
    // would leave the answer unused and fail here.
    EXPECT_EQ(h.PendingExpectations(), 0);
    const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
    ASSERT_GT(cod, 0);
    Inchide();
    // the goods on the supplier, the import's VAT on the customs authority
    EXPECT_EQ(Jurnal(5, cod), "371/401=1000 4426/446=190");
    JurnalEchilibrat(5, cod);
    // the reception holds all it received
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(s.cantnir::float8 || '/' || s.rest::float8, ',') FROM nirstoc s "
                                 "JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " + IntToStr(cod)),
              "2/2");
}

// Customs taxes included in the goods' value post through the input engine on the stock account, each against its
// own account, and, paid through the customs fiche, on to the customs authority: a duty "X" of 10 % on the line's
// value and an excise "A" of 20 % on the value with the duty before it (1 000, 100 and 1 100 x 20 % = 220); the
// import's VAT is on the value with both. The amounts equal an independent sum of the stored lines.
TEST_F(DVIFrmDb, IncludedCustomsTaxesPostOnTheStockAccountEachOnItsOwnAccount)
{
    Exec("UPDATE nsubunit1 SET faraconta = 0 WHERE codsubunit = 1792");
    PlanConturi();
    Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (446, '446', 'Cont 446', 2), "
         "(4461, '4461', 'Taxe vamale', 1), (4462, '4462', 'Accize', 1)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (446, 446, 2024, 1), "
         "(4461, 4461, 2024, 1), (4462, 4462, 2024, 1)");
    Exec("INSERT INTO iopart (codiopart, den_iopart) VALUES (302, 'Vama')");
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contfurnizor, contclient) VALUES (302, 302, "
         "2024, 1, 446, 446)");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7101, 'Vama')");
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (7101, 7101, 302, 2024, 1)");
    ContabilPartener(1);
    // the accounts the customs page gives a new duty and a new excise line
    Seteaza(97120, "CTaxaVama", "4461");
    Seteaza(97121, "CAccizeVama", "4462");
    // Run after the accounts and the two constants are in place, since the document's month has to
    // see them when it posts.
    CopiiLuna();
    Holder();
    // The VAT is taken on the goods with both taxes: (1000 + 100 + 220) x 19% = 250.80. With the
    // customs fiche, two more entries move the 100 and the 220 from their own accounts to 446;
    // without it, the taxes stay on 4461 and 4462.
    struct Caz
    {
        int64_t fisaVama;
        const char *jurnal;
    } cazuri[] = {
        {1, "371/401=1000 371/4461=100 371/4462=220 4426/446=250.8 4461/446=100 4462/446=220"},
        {0, "371/401=1000 371/4461=100 371/4462=220 4426/446=250.8"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.fisaVama ? "paid through the customs fiche" : "paid by the firm");
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                               [&](TDVIDB *m)
                               {
                                   Document(m);
                                   T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
                                   Scrie(m->DVI, {{fDVI_CodVama, Variant(7101LL)}, {fDVI_ContTVA, Variant(446LL)}});
                                   ContPartenerDocument(m->IOPARTVAMA, 7101);
                                   Scrie(m->DVI1, {{fDVI1_PretOriginal, Variant(500.0)},
                                                   {fDVI1_CodTVA, Variant(1LL)},
                                                   {fDVI1_ProcTVA, Variant(19.0)},
                                                   {fDVI1_TVA, Variant(190.0)}});
                                   ContPartenerDocument(m->IoPartDoc, 1);
                               });
        Scrie(DVIDB->DVI, {{fDVI_TaxeIncluse, Variant(1LL)}, {fDVI_FisaVama, Variant(c.fisaVama)}});
        // the customs page's command adds each charge line on its kind's account; its percentage is typed
        for (auto [tip, procent] : {std::pair<const char *, double>{"X", 10}, {"A", 20}})
        {
            // The charge is added after the last line, and the duty "X" goes before the excise
            // "A". The order carries the amounts: the excise is taken on 1100 and gives 220,
            // whereas before the duty it would be taken on 1000 and give 200.
            DVIDB->DVI1->Last();
            const int32_t cont = tip == String("X") ? 4461 : 4462;
            w->TaxeAccizeObj->SetLinieDiscount(tip, cont, IntToStr(cont), true, 0);
            // On a charge line the quantity field holds the percentage, so 10 means 10%. The SQL
            // below divides the same stored field by 100.
            Scrie(DVIDB->DVI1, {{fDVI1_Cant, Variant(procent)}});
        }
        Mesaj scadente;
        Raspunde(scadente);
        T()->NetPost();
        EXPECT_EQ(h.PendingExpectations(), 0);
        const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
        ASSERT_GT(cod, 0);
        Inchide();
        EXPECT_EQ(Jurnal(5, cod), c.jurnal);
        JurnalEchilibrat(5, cod);
        // each tax account's entries against the stored lines: the duty on the goods' value, the excise on the
        // goods' value with the duties before it
        const String doc = IntToStr(cod);
        // Starts from quantity times foreign price of the goods lines and not from their stored
        // value, because that value already contains the taxes and would count them twice.
        const String baza = "(SELECT sum(cant * pretvaluta) FROM dvi1 WHERE tiplinie = '=' AND coddvi IN (SELECT "
                            "coddvi FROM dvi WHERE codintr = " + doc + "))";
        const String rata = "(SELECT cant / 100 FROM dvi1 WHERE tiplinie = '%1' AND coddvi IN (SELECT coddvi FROM dvi "
                            "WHERE codintr = " + doc + "))";
        const String taxa = baza + " * " + rata.arg("X");
        // The excise base includes the duty: (1000 + 100) x 0.20 = 220. The two SQL texts are
        // nested in one query, so the database works out the amounts from stored quantities and
        // prices only.
        const String acciza = "(" + baza + " + " + taxa + ") * " + rata.arg("A");
        for (auto [cont, valoare] : {std::pair<const char *, String>{"4461", taxa}, {"4462", acciza}})
            EXPECT_EQ(CitireSql(nullptr, "SELECT (sum(j.valoare) = round(" + valoare + ", 2))::text FROM jurnal j "
                                         "JOIN ncont c ON c.codcont = j.contc JOIN ncont d ON d.codcont = j.contd "
                                         "WHERE j.tipdoc = 5 AND j.coddoc = " + doc + " AND c.simbol = '" + cont +
                                         "' AND d.simbol = '371'"),
                      "true")
                << cont;
        // the stock takes the goods' value with the taxes, as the stored goods line holds it
        EXPECT_EQ(CitireSql(nullptr, "SELECT (sum(j.valoare) = (SELECT round(sum(valoare), 2) FROM dvi1 WHERE tiplinie "
                                     "= '=' AND coddvi IN (SELECT coddvi FROM dvi WHERE codintr = " + doc + ")))::text "
                                     "FROM jurnal j JOIN ncont d ON d.codcont = j.contd WHERE j.tipdoc = 5 AND "
                                     "j.coddoc = " + doc + " AND d.simbol = '371'"),
                  "true");
    }
}

// Customs taxes not included in the goods' value are lines of their own, and such an import puts them to expense:
// each posts its value on its account (the stock's, here) against the customs authority, paid through the customs
// fiche, and from there on the customs expense account; their VAT goes on the customs authority with the goods'.
// The amounts equal the stored tax lines.
TEST_F(DVIFrmDb, CustomsTaxesOfTheirOwnPostOnTheirAccountAndFromThereOnTheCustomsExpense)
{
    Exec("UPDATE nsubunit1 SET faraconta = 0 WHERE codsubunit = 1792");
    PlanConturi();
    Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (446, '446', 'Cont 446', 2), "
         "(635, '635', 'Taxe', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (446, 446, 2024, 1), (635, 635, 2024, 1)");
    Exec("INSERT INTO iopart (codiopart, den_iopart) VALUES (302, 'Vama')");
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contfurnizor, contclient) VALUES (302, 302, "
         "2024, 1, 446, 446)");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7101, 'Vama')");
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (7101, 7101, 302, 2024, 1)");
    ContabilPartener(1);
    // a new duty or excise line takes the stock account
    Seteaza(97120, "CTaxaVama", "371");
    // Both charges go on the stock account 371, unlike the included taxes, which had an account
    // each. This is why the journal shows one entry of 320 for both.
    Seteaza(97121, "CAccizeVama", "371");
    CopiiLuna();
    Holder();
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [&](TDVIDB *m)
                           {
                               Document(m);
                               T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
                               Scrie(m->DVI, {{fDVI_CodVama, Variant(7101LL)}, {fDVI_ContTVA, Variant(446LL)}});
                               ContPartenerDocument(m->IOPARTVAMA, 7101);
                               Scrie(m->DVI1, {{fDVI1_PretOriginal, Variant(500.0)},
                                               {fDVI1_CodTVA, Variant(1LL)},
                                               {fDVI1_ProcTVA, Variant(19.0)},
                                               {fDVI1_TVA, Variant(190.0)}});
                               ContPartenerDocument(m->IoPartDoc, 1);
                           });
    Scrie(DVIDB->DVI, {{fDVI_TaxeIncluse, Variant(0LL)}, {fDVI_FisaVama, Variant(1LL)}});
    // Written after the taxes are marked as not included, as the expense flag and account 635
    // belong to that choice.
    Scrie(DVIDB->DVI, {{fDVI_TaxePeChelt, Variant(1LL)}, {fDVI_ContChelt, Variant(635LL)}});
    for (auto [tip, procent] : {std::pair<const char *, double>{"X", 10}, {"A", 20}})
    {
        DVIDB->DVI1->Last();
        // The same command as for included taxes, only with account 371 for both kinds. The duty
        // again comes before the excise, so the amounts remain 100 and 220.
        w->TaxeAccizeObj->SetLinieDiscount(tip, 371, "371", true, 0);
        Scrie(DVIDB->DVI1, {{fDVI1_Cant, Variant(procent)}});
    }
    Mesaj scadente;
    Raspunde(scadente);
    T()->NetPost();
    EXPECT_EQ(h.PendingExpectations(), 0);
    const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
    ASSERT_GT(cod, 0);
    Inchide();
    // The 320 is the duty of 100 plus the excise of 220. It enters 371 against customs and leaves
    // it again for the expense account 635, so the stock keeps only the goods' 1000. The VAT stays
    // 250.80, as its base of 1320 is the same as with included taxes.
    EXPECT_EQ(Jurnal(5, cod), "371/401=1000 371/446=320 4426/446=250.8 635/371=320");
    JurnalEchilibrat(5, cod);
    // the taxes' entries are the stored tax lines' values
    const String doc = IntToStr(cod);
    const String taxe = "(SELECT round(sum(valoare), 2) FROM dvi1 WHERE tiplinie IN ('X', 'A') AND coddvi IN (SELECT "
                        "coddvi FROM dvi WHERE codintr = " + doc + "))";
    // The two entries must carry the same sum of stored tax lines: first on the stock account
    // against customs, then on the expense account against the stock account. A tax posted only in
    // the first step would remain in the stock value.
    for (auto [d, k] : {std::pair<const char *, const char *>{"371", "446"}, {"635", "371"}})
        EXPECT_EQ(CitireSql(nullptr, "SELECT (sum(j.valoare) = " + taxe + ")::text FROM jurnal j JOIN ncont c ON "
                                     "c.codcont = j.contc JOIN ncont d ON d.codcont = j.contd WHERE j.tipdoc = 5 AND "
                                     "j.coddoc = " + doc + " AND d.simbol = '" + d + "' AND c.simbol = '" + k + "'"),
                  "true")
            << d << "/" << k;
}

} // namespace
