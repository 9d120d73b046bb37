// The article card's lookups, its monthly interval panels, navigator hooks, object-grid colours and code pickers.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CategArtTIDB.h"
#include "nomenclatures/FrmCategPret.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAtribFrm.h"
#include "nomenclatures/NAtributeDB.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NCarSupArtDB.h"
#include "nomenclatures/NCarSupArtFrm.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "nomenclatures/NTvaDB.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/SelCPV.h"
#include "nomenclatures/UMFrm.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the card's lookup connections and answers the events raised by its buttons, grids,
// keyboard and navigator. CreeazaLookupuri joins a data module, a view and, for some, an edit form
// into each connection, then hands part of them to buttons; the hooks it installs call back into
// methods further down. Those methods read ArticoleDB's datasets at the moment of the event and
// keep no copies of the rows. They lean on CodDin, which turns a missing, closed or empty dataset
// into 0. Around a navigator operation, one handler saves defaults from the row being left and the
// other brings the panels in line with the row reached.
TConnection *Articole() { return ArticoleDB ? ArticoleDB->SQLConnection() : Qlv32_MainSQLConnection; }
TConnection *Principala() { return Qlv32_MainSQLConnection; }

// Gives a creator for the edit form F. The lambda captures nothing, so one creator can serve
// several lookups, and the form it makes belongs to the component passed in as owner.
template <class F>
TQlvDBEditFormClass Editare()
{
    return [](TComponent *o) -> TComponent * { return new F(o); };
}

// Reads a code from the current row without the caller having to test anything first. A null,
// closed or empty dataset and an unknown column give 0, so callers treat 0 as "no code" and cannot
// tell it from a stored 0.
int64_t CodDin(TDataSet *d, const char *Camp)
{
    TField *f = d && d->Active() && !d->IsEmpty() ? d->FindField(Camp) : nullptr;
    return f ? f->AsLargeInt() : 0;
}
} // namespace

// The connection is passed as a function, not as a value, so it is chosen when the lookup asks for
// it: Articole() gives the articles module's connection if that module exists by then and the
// session's otherwise.
void TFrmArticol::CreeazaLookupuri()
{
    // units, accounting types, management units, producers and partners, VAT and attributes go over the articles
    // module's connection; the rest over the session's
    DCUM = new TCardLookup<TDBUm>(this, "DCUM", DBUm, &TDBUm::Make, Articole, [](TDBUm *x) { return x->DBVUm1; },
                                  Editare<TFrmUm>());
    DCNUM1 = new TCardLookup<TDBUm>(this, "DCNUM1", DBUm, &TDBUm::Make, Articole,
                                    [](TDBUm *x) { return x->DBVUm1; }, Editare<TFrmUm>());
    DCNUM2 = new TCardLookup<TDBUm>(this, "DCNUM2", DBUm, &TDBUm::Make, Articole,
                                    [](TDBUm *x) { return x->DBVUm1; }, Editare<TFrmUm>());
    DCTipCont = new TCardLookup<TDBIOArt>(this, "DCTipCont", DBIOArt, &TDBIOArt::Make, Articole,
                                          [](TDBIOArt *x) { return x->ViewMic; }, Editare<TFrmIOArt>());
    auto *gest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make, Articole,
                                          [](TDBGest *x) { return x->ViewMic; }, Editare<TFrmGest>());
    // Props() is asked for inside the callback and tested there because it can be null. The same
    // pattern repeats for the other lookups that hook the search or the choice.
    gest->DupaConectare = [this, gest](TDataSet *)
    {
        if (gest->Props())
            gest->Props()->BeforeShowSearch = [this](TObject *, TDataSet *) { ViewMicBeforeShowSearch(); };
    };
    DCGest = gest;
    DCProd = new TCardLookup<TDBPart>(this, "DCProd", DBPart, &TDBPart::Make, Articole,
                                      [](TDBPart *x) { return x->ViewMicProducatori; });
    auto *atr = new TCardLookup<TDBAtribute>(this, "DCAtribut", DBAtribute, &TDBAtribute::Make, Articole,
                                             [](TDBAtribute *x) { return x->DVAtrib1; }, Editare<TFrmAtrib>());
    // DCAtribOnChoose decides whether the picked attribute is accepted: its answer goes back
    // through Poate. It receives 0 if the picked row has no CODATRIBUT.
    atr->DupaConectare = [this, atr](TDataSet *)
    {
        if (atr->Props())
            atr->Props()->OnChoose = [this](QChar &, TDataSet *d, bool &Poate)
            { Poate = DCAtribOnChoose(CodDin(d, "CODATRIBUT")); };
    };
    DCAtribut = atr;
    // Shares the DBAtribute module with the lookup above but shows another view. Its rows are
    // narrowed just before the search appears, so the list follows whichever attribute is current
    // at that moment.
    auto *val = new TCardLookup<TDBAtribute>(this, "DCAtribVal", DBAtribute, &TDBAtribute::Make, Articole,
                                             [](TDBAtribute *x) { return x->DVAtribVal; });
    val->DupaConectare = [this, val](TDataSet *)
    {
        if (val->Props())
            val->Props()->BeforeShowSearch = [this](TObject *, TDataSet *d) { SetRangeAtrib(d); };
    };
    DCAtribVal = val;

    DCClasa = new TCardLookup<TClaseArtDB>(this, "DCClasa", ClaseArtDB, &TClaseArtDB::Make, Principala,
                                           [](TClaseArtDB *x) { return x->ViewMicClase; });
    DCAnaliza = new TCardLookup<TAnalizaDB>(this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, Principala,
                                            [](TAnalizaDB *x) { return x->ViewMic; });
    DCAnalizaNod = new TCardLookup<TAnalizaDB>(this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, Principala,
                                               [](TAnalizaDB *x) { return x->ViewAnalizaNod; });
    DCMoneda = new TCardLookup<TDBMonede>(this, "DCMoneda", DBMonede, &TDBMonede::Make, Principala,
                                          [](TDBMonede *x) { return x->ViewMic; }, Editare<TFrmMonede>());
    auto *cont = new TCardLookup<TDBNCont>(this, "DCCont", DBNCont, &TDBNCont::Make, Principala,
                                           [](TDBNCont *x) { return x->ViewMic; }, Editare<TFrmNCont>());
    // The validator is built from the dataset of the first connection and kept; later calls of
    // this hook leave it as it is.
    cont->DupaConectare = [this](TDataSet *d)
    {
        if (!ValidareCont)
            ValidareCont = std::make_unique<TValidareCont>(d);
    };
    DCCont = cont;
    // Uses the same units module as DCUM, but over the session's connection and with the packaging
    // view, so the two lookups must not be swapped.
    DSUMAmbalare = new TCardLookup<TDBUm>(this, "DSUMAmbalare", DBUm, &TDBUm::Make, Principala,
                                          [](TDBUm *x) { return x->ViewMicUMAmbalare; }, Editare<TFrmUMSec>());
    DCCaract = new TCardLookup<TCarSupArtDB>(this, "DCCaract", CarSupArtDB, &TCarSupArtDB::Make, Principala,
                                             [](TCarSupArtDB *x) { return x->ViewMic; }, Editare<TCarSupArtFrm>());
    DCCategArtTI = new TCardLookup<TDBCategArtTI>(this, "DCCategArtTI", DBCategArtTI, &TDBCategArtTI::Make,
                                                  Principala, [](TDBCategArtTI *x) { return x->ViewMicCategArtTI; });

    // banks and price categories on the partners module's connection, subunits on the management units'
    auto parteneri = [] { return DBPart ? DBPart->SQLConnection() : Articole(); };
    // Like Articole, this is evaluated at the time of the call: the management units' connection
    // if their module exists by then, otherwise whatever Articole() gives.
    auto gestiuni = [] { return DBGest ? DBGest->SQLConnection() : Articole(); };
    auto *cli = new TCardLookup<TDBPart>(this, "DCCli", DBPart, &TDBPart::Make, Articole,
                                         [](TDBPart *x) { return x->ViewMic; });
    cli->DupaConectare = [this, cli](TDataSet *)
    {
        if (cli->Props())
            cli->Props()->OnChoose = [this](QChar &, TDataSet *d, bool &Poate) { Poate = OnChooseCli(d); };
    };
    DCCli = cli;
    DCBanci = new TCardLookup<TDBNBanci>(this, "DCBanci", DBNBanci, &TDBNBanci::Make, parteneri,
                                         [](TDBNBanci *x) { return x->ViewMicBanci; });
    auto *cat = new TCardLookup<TNCategPretDB>(this, "DsCatPret", NCategPretDB, &TNCategPretDB::Make, parteneri,
                                               [](TNCategPretDB *x) { return x->ViewMicCatPret; },
                                               Editare<TFrmCategPret>());
    cat->DupaConectare = [this, cat](TDataSet *)
    {
        if (cat->Props())
            cat->Props()->OnChoose = [this](QChar &, TDataSet *d, bool &Poate) { Poate = OnChooseCateg(d); };
    };
    DsCatPret = cat;
    DCSubunit = new TCardLookup<TDBSubunit>(this, "DCSubunit", DBSubunit, &TDBSubunit::Make, gestiuni,
                                            [](TDBSubunit *x) { return x->ViewMic; }, Editare<TFrmSubunit>());
    DCSubunitO = new TCardLookup<TDBSubunit>(this, "DCSubunitO", DBSubunit, &TDBSubunit::Make, gestiuni,
                                             [](TDBSubunit *x) { return x->ViewMic; }, Editare<TFrmSubunit>());

    // The table copies the connection pointers, so it has to stay below the code that creates
    // them. A button that is null is skipped in the loop.
    const std::pair<TQlvDBLookup *, TQlvDBDataConnection *> butoane[] = {
        {bUM, DCUM},          {bUM1, DCNUM1},         {bUM2, DCNUM2},       {BClasa, DCClasa},
        {BContServiciu, DCCont}, {bProd, DCProd},     {bCaract, DCCaract},  {bCategArtTI, DCCategArtTI},
        {bNodAnaliza, DCAnalizaNod}, {lkbMoneda, DCMoneda}};
    for (const auto &[b, dc] : butoane)
        if (b)
            b->SetLookupSource(dc);
    // Sursa is passed by reference, so setting it to null withdraws the source when
    // BUMAmbalareClick refuses. Otherwise the packaging units view is refreshed first and the
    // search is created after it, so that the search does not start from the previous state of the
    // view.
    if (lkbMoneda)
        lkbMoneda->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Sursa)
        {
            if (!BUMAmbalareClick())
                Sursa = nullptr;
            else if (TQlvDBDataViewProps *p = Sursa ? Sursa->Props() : nullptr)
            {
                RefreshViewUMAmbalare();
                p->CreateSearch();
            }
        };
    // The dataset is fetched at validation time, so the test looks at the class that is current
    // then.
    if (BClasa)
        BClasa->OnValidate = [this](TObject *, bool &CanPost) { CanPost = BClasaValidate(DCClasa->DataSet()); };
}

// Accepts a class only if its NRANALITICE is 0. With 3, for example, the message appears and false
// goes back to CanPost. No current class also reads as 0 and passes, so an empty choice is not
// blocked here.
bool TFrmArticol::BClasaValidate(TDataSet *Clasa)
{
    if (CodDin(Clasa, "NRANALITICE") == 0)
        return true;
    qlvdata::ShowMessage("Nu poti selecta o clasa care are subclase !", "Eroare", qlvdata::TMsgDlgKind::Error);
    return false;
}

// Filters the values to the attribute current in NArtAtr: with CODATRIBUT 12 the filter text is
// "CodAtribut = 12". If NArtAtr is open but empty the code is 0, which matches values stored under
// attribute 0. A closed NArtAtr leaves the earlier filter in place.
void TFrmArticol::SetRangeAtrib(TDataSet *Valori)
{
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtAtr : nullptr;
    if (!Valori || !a || !a->Active())
        return;
    Valori->SetFilter("CodAtribut = " + IntToStr(CodDin(a, "CODATRIBUT")));
    Valori->SetFiltered(true);
    // Places the list on the value the object already has. This comes after the filter is set, so
    // the value is looked for among those of the current attribute.
    if (TDataSet *o = ArticoleDB->NAtrObj; o && o->Active() && !o->IsEmpty() && o->FindField("CODVALOARE"))
        Valori->Locate("CODVALOARE", Variant(static_cast<long long>(CodDin(o, "CODVALOARE"))));
}

// Hands the article's default subunit to the search through the global g_SubunitateDoc. A code of
// 0 or less changes nothing, so the global then keeps its previous value.
void TFrmArticol::ViewMicBeforeShowSearch()
{
    if (const int64_t s = ArticoleDB ? CodDin(ArticoleDB->NArtImplicite, "CODSUBUNIT") : 0; s > 0)
        g_SubunitateDoc = s;
}

// ---- monthly panels ----

void TFrmArticol::BViewIntervalClick()
{
    if (ArticoleDB && ArticoleDB->Art1_DetailObj)
        ArticoleDB->Art1_DetailObj->ShowHideInterval();
}

void TFrmArticol::bViewInterval1Click()
{
    if (ArticoleDB && ArticoleDB->ArtObj1_DetailObj)
        ArticoleDB->ArtObj1_DetailObj->ShowHideInterval();
}

// F3 toggles the interval of whichever monthly panel is in view, and does nothing of its own on
// other pages. Key is not cleared, so the base form still receives it.
void TFrmArticol::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == 114) // F3
    {
        if (tabArt->ActivePage() == pAlteCaract && tabInfo->ActivePage() == pLunare)
            bViewInterval1Click();
        else if (tabArt->ActivePage() == pGenerale)
            BViewIntervalClick();
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}

// ---- navigator ----

void TFrmArticol::ArtNavigatorBeforeOperation(int Op)
{
    TArticoleDB *m = ArticoleDB;
    if (!m || !m->NArtTable->Active())
        return;
    TDataSet *a = m->NArtTable;
    // Before an append, the current article is still the one being left, so its values can be
    // taken over as defaults. The test on the first field keeps out a row whose code is not yet
    // positive.
    if (Op == nopAppend && !a->IsEmpty() && a->Fields(0)->AsLargeInt() > 0)
        m->PreiaInDefaultList();
    // These three are saved before every operation, not just before an append, because afterwards
    // the cursor may stand on another row. A value that cannot be read is saved as 0.
    m->GestImplicita = CodDin(a, "GESTIMPLICITA");
    m->TipIOImplicit = CodDin(a, "CONTIMPLICIT");
    m->UMImplicita = CodDin(a, "CODUM");
}

// Runs once the navigator has finished, so the datasets already show the new row or state. Work is
// chosen by the kind of operation; the last two calls run for any of them, as they depend on the
// state reached.
void TFrmArticol::ArtNavigatorAfterOperation(int Op)
{
    TArticoleDB *m = ArticoleDB;
    if (!m)
        return;
    // Operations that bring another article onto the card. Edit, post and cancel stay on the same
    // one and skip the full refresh below.
    const bool mutare = Op == nopAppend || Op == nopNext || Op == nopPrev;
    if (Op == nopAppend || Op == nopEdit)
        ToateSubunit();
    if (Op == nopPost && Constanta("InterfataVUZ") == 1)
        DoExportVUZ();
    // After a post or a cancel, the added fields are filled in again and the objects go back to
    // their first row.
    if (Op == nopCancel || Op == nopPost)
    {
        if (m->ArtObj1_DetailObj)
            m->ArtObj1_DetailObj->CompleteazaCampuriAdaugate();
        if (m->NArtObj->Active())
            m->NArtObj->First();
    }
    if (mutare)
    {
        // The flag is up only while the box is set from code, which lets the click code tell this
        // from a click by the user. ChkAtribClick is then called by hand with the flag down, so
        // the attribute panel follows the new article even if the box did not change.
        FInChkAtrib = true;
        ChkAtrib->SetChecked(m->NArtTable->Active() && !m->NArtTable->IsEmpty() &&
                             m->ArticolCuAtribute(m->NArtTable->Fields(0)->AsLargeInt()));
        FInChkAtrib = false;
        ChkAtribClick();
        // A new article is left where the append put its objects; after next or previous, the
        // first object is shown.
        if (Op != nopAppend && m->NArtObj->Active())
            m->NArtObj->First();
        // Called directly so that the producer, origin and translations match the object reached,
        // whether or not the move raised the event.
        DSVNArtObjRecordChanged();
        RefreshViewUMAmbalare();
        if (Op == nopAppend && edDen->CanFocus())
            edDen->SetFocus();
    }
    // A cancel can put back other data than what was on the screen, so the price captions are
    // rewritten then too, besides after a move.
    if (mutare || Op == nopCancel)
        CaptiePreturi("Preturi pe %s");
    SetDenReadOnly();
    ActualizeazaComandaTrace2();
}

// With no current object PRODUSPROPRIU reads as 0, so the producer and origin lookups stay
// enabled; they are disabled for any other value.
void TFrmArticol::DSVNArtObjRecordChanged()
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    // a producer and an origin only for what is bought from suppliers
    const bool cumparat = CodDin(o, "PRODUSPROPRIU") == 0;
    for (TQlvDBLookup *b : {bProd, bTaraOrig})
        if (b)
            b->SetEnabled(cumparat);
    // Translations hang on the object's code: object 45 gives "CodObiect = 45", and an empty but
    // open object table gives 0. If the objects are closed, the previous filter stays.
    if (DsLangTrad && DsLangTrad->DataSet() && o && o->Active())
    {
        DsLangTrad->DataSet()->SetFilter("CodObiect = " + IntToStr(CodDin(o, "CODOBIECT")));
        DsLangTrad->DataSet()->SetFiltered(true);
    }
}

// The second dimension unit can be chosen only after UM1 holds a positive code, so bUM2 is
// disabled for an article without it.
void TFrmArticol::ShowDimensiuni()
{
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    if (bUM2)
        bUM2->SetEnabled(CodDin(a, "UM1") > 0);
}

// Arranges the card by TIPARTICOL. Type "1" shows the account lookup, while "0" and "2" show the
// two stock columns of the defaults grid. With the article table closed the type is an empty text,
// so both are hidden.
void TFrmArticol::ShowServ()
{
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    const String tip = a && a->Active() ? a->FieldByName("TIPARTICOL")->AsString() : String();
    if (BContServiciu)
        BContServiciu->SetVisible(tip == "1");
    const bool stoc = tip == "0" || tip == "2";
    // Columns are found by field name and the comparison is case-sensitive, so a column whose name
    // is written in other capitals keeps its visibility.
    if (auto *g = dynamic_cast<TQlvDBGrid *>(gImplicite))
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (const String c = g->Columns()->Items(i)->FieldName(); c == "LocatieImplicita" || c == "ContImplicit")
                g->Columns()->Items(i)->SetVisible(stoc);
    rgTip->SetHint(GetTipArticolHint(tip));
}

// ---- object grids ----

bool TFrmArticol::GObjCulori(int64_t CodObiect, bool Curent, uint32_t &Brush, uint32_t &Font) const
{
    // True for the row whose object is the one held in MemoBuffer, so that it stands out in the
    // grid.
    const bool memorat = MemoBuffer && MemoBuffer->Active() && !MemoBuffer->IsEmpty() &&
                         CodDin(MemoBuffer, "CODOBIECT") == CodObiect;
    // The current row comes first because it must stay recognisable: there the memorised object
    // differs in its font colour alone, while on other rows the background changes as well. When
    // false is returned, Brush and Font are left untouched.
    if (Curent)
    {
        Brush = 0;
        Font = memorat ? 0xFFFF : 0xFFFFFF;
        return true;
    }
    if (!memorat)
        return false;
    Brush = 0x808080;
    Font = 0xFFFF;
    return true;
}

// Marks the rows of the subunit that g_Subunitate returns; for the others it gives false and does
// not touch the colours.
bool TFrmArticol::GObjImpCulori(int64_t CodSubunit, uint32_t &Brush, uint32_t &Font)
{
    if (CodSubunit != g_Subunitate(nullptr))
        return false;
    Brush = 0xD6F5FE;
    Font = 0;
    return true;
}

// ---- code pickers ----

void TFrmArticol::AlegeCodArt(const String &Lista, const char *Camp, int32_t Nivel)
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    if (!o || !o->Active() || o->IsEmpty())
        return;
    TESelCodArt sel(this);
    sel.Tbl = Lista;
    // The level and its minimum start equal: 2 for the CPV list and 1 for the NC one, as passed by
    // the two click handlers below.
    sel.Nivel = sel.MinNivel = Nivel;
    sel.CodCurent = o->FieldByName(Camp)->AsString();
    if (sel.ShowModal() != mrOk)
        return;
    // Reached only after OK, so closing the picker leaves the object as it was. An object already
    // being edited or inserted is not put into edit again, and the new code is not posted here.
    if (o->State() != dsEdit && o->State() != dsInsert)
        o->Edit();
    o->FieldByName(Camp)->SetAsString(sel.CodCurent);
}

void TFrmArticol::BCPVClick() { AlegeCodArt("CPV", "CODCPV", 2); }

void TFrmArticol::bIntrastatClick() { AlegeCodArt("NC", "CODVAMAL", 1); }
