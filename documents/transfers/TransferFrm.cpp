// The window of the internal-movement notes: its controls, what each kind shows, the tab changes, the navigator's
// checks and what a change of the header carries into the detail tables.
#include "documents/transfers/TransferFrm.h"
#include "retail/bcs/InterfataBCS.h"
#include "documents/ControaleDoc.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CPacheteRecept.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

using namespace transfdb;

// A plain function, because the registrations below need an address to call. The window is handed
// to Owner.
TComponent *CreateFrmTransf(TComponent *Owner)
{
    return new TFrmTransf(Owner);
}

// Makes the window reachable in two ways: by its class name and by document type. Types 12 and 13
// share one registration, and a type that already has an edit form keeps it, so a repeated call
// does not replace those entries.
void InregistreazaTransferuri()
{
    RegisterEditFormClass("TFrmTransf", &CreateFrmTransf);
    TRandEditForm r = RandEditForm(TransfDB, &TTransfDB::Make, &TTransfDB::V_TRANSF_EDIT_ONE_RECORD, &CreateFrmTransf);
    // The shared registration does not tell the two kinds apart, so the requested document type
    // travels to the module in its tag.
    r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &a) { m->SetTag(a.TipDoc); };
    for (int32_t tip : {12, 13})
        if (!AreEditForm(tip))
            InregistreazaEditForm(tip, r);
}

namespace
{
using doccontrole::Camp;
using doccontrole::Selector;
// With alNone the bounds are final. For any other alignment they only supply the size that the
// alignment leaves free, such as the height of a top panel.
TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W, int H,
              TAlign Al = alNone)
{
    auto *x = new TPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetCaption(Caption);
    x->SetBounds(L, T, W, H);
    if (Al != alNone)
        x->SetAlign(Al);
    return x;
}
TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 90)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    // T is the top of the row, shared with the input beside it. The 3 pixels bring the label's
    // text level with that input: a row at 4 puts the label at 7.
    l->SetBounds(L, T + 3, W, 16);
    return l;
}
// Da and Nu are the values stored in the field, not captions. ChkStorno passes "True" and "False",
// while the other boxes keep 1 and 0.
TQlvDBActiveCheckBox *Bifa(TFrmTransf *f, TWinControl *p, const char *Name, const String &Caption, const String &Field,
                           int L, int T, int W = 110, const char *Da = "1", const char *Nu = "0")
{
    auto *c = new TQlvDBActiveCheckBox(f);
    c->SetName(Name);
    c->SetParent(p);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 20);
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    c->SetValueChecked(Da);
    c->SetValueUnchecked(Nu);
    return c;
}
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 80)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    return b;
}
TQlvDBActiveRadioGroup *Radio(TFrmTransf *f, TWinControl *p, const char *Name, const String &Caption,
                              const String &Field, int L, int T, int W, int H,
                              std::initializer_list<std::pair<const char *, const char *>> Items)
{
    auto *r = new TQlvDBActiveRadioGroup(f);
    r->SetName(Name);
    r->SetParent(p);
    r->SetCaption(Caption);
    r->SetBounds(L, T, W, H);
    // Texts and stored values are paired by position, so both lists are filled in the same pass.
    // The stored value need not follow the order on screen: in rgReevaluare the second button
    // stores 4.
    TStringList valori;
    for (const auto &[text, valoare] : Items)
    {
        r->Items()->Add(text);
        valori.Add(valoare);
    }
    r->SetValues(&valori);
    r->SetDataSource(f->MainSource());
    r->SetDataField(Field);
    return r;
}
// Each item is written as value==text, for example "1==Preluabil", and TranslateValue lets the
// field keep the 1 while the user sees the text.
TQlvDBActiveCombo *Combo(TFrmTransf *f, TWinControl *p, const char *Name, const String &Field, int L, int T, int W,
                         std::initializer_list<const char *> Items)
{
    auto *c = new TQlvDBActiveCombo(f);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L, T, W, 22);
    c->SetTranslateValue(true);
    for (const char *i : Items)
        c->Items()->Add(i);
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    return c;
}
TQlvDBGrid *Grila(TComponent *o, TWinControl *p, const char *Name, TDataSource *Sursa, TAlign Al,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane, int H = 0)
{
    auto *g = new TQlvDBGrid(o);
    g->SetName(Name);
    g->SetParent(p);
    // A height of 0 leaves the grid's own, which suits grids that fill their page. The top grids
    // pass 90.
    if (H > 0)
        g->SetHeight(H);
    g->SetAlign(Al);
    g->SetDataSource(Sursa);
    // Fields starting with DEN, in upper or lower case, are names and get 200 pixels; the others
    // get 70. So DenObiect is wide and Cant is narrow.
    for (const auto &[camp, titlu] : Coloane)
        AdaugaColoana(g, camp, titlu, UpperCase(camp).startsWith("DEN") ? 200 : 70);
    return g;
}
TQlvDBDataSource *Sursa(TComponent *o, const char *Name)
{
    auto *d = new TQlvDBDataSource(o);
    d->SetName(Name);
    return d;
}
} // namespace

// The controls are built before the dataset is attached, since attaching it may call handlers that
// touch them. Without a module the window is still built, but it stays unbound and
// QlvDBEditFormCreate does not run.
TFrmTransf::TFrmTransf(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTransf");
    SetCaption("Transfer");
    SetKeyPreview(true);
    SetBounds(20, 20, 1010, 660);
    CreeazaControale();
    CreeazaComenzileListare();
    CreeazaMeniulAdaug();
    CreeazaLookupurile();
    CreeazaComenzileAlte();
    CreeazaComenzileCantar();
    CreeazaImporturile();
    CreeazaComenzileModiPretRetete();
    if (TTransfDB *m = M())
    {
        MainSource()->SetDataSet(m->TransfTable);
        QlvDBEditFormCreate();
    }
}

TFrmTransf::~TFrmTransf()
{
    // the validators hold the lookups' views
    ValidareIoArt.reset();
    ValidareCont.reset();
    // The module's hooks are cleared only if they belong to this window. If another window has
    // registered itself since, its accelerator and scroll handlers must stay.
    if (TTransfDB *m = M(); m && m->TransfEditForm == this)
    {
        m->TransfEditForm = nullptr;
        delete m->Accelerator;
        m->Accelerator = nullptr;
        // OnMessage holds the hook of the accelerator deleted above, so the two go together.
        if (Application)
            Application->OnMessage = nullptr;
        // These handlers capture this window, while the tables belong to the module. Left in
        // place, the next scroll would call into a destroyed object.
        for (TQlvDBDetailTable *t : {m->Livr, m->NIR, m->LivrTot})
            t->AfterScroll = nullptr;
    }
    if (ShowInfoTimer)
        ShowInfoTimer->SetEnabled(false);
    // DCAllGest sets this flag on the shared DBGest. Clearing it keeps the limit to one subunit
    // from following the object into other windows.
    if (DBGest)
        DBGest->DoarGestSubunit = false;
    // Some of these exist only in certain modes, such as the parcel objects, and deleting null
    // does nothing. Keep the order where one object uses another: CarnetLivrariC works on
    // ManCarnet, and Livrari holds ViewIoArt1.
    delete BCS;
    delete BCS_XLS;
    delete CarnetLivrariC;
    delete ManCarnet;
    delete LInfoColete;
    delete UMSpecObj;
    delete DocArtObj;
    delete LIVR_Obj;
    delete NIR_Obj;
    delete Livrari;
    delete ViewIoArt1;
}

// Reads the global on each call and keeps no copy. It can be null, so callers that may run without
// a module test the result.
TTransfDB *TFrmTransf::M() const
{
    return TransfDB;
}

// Builds the fixed part of the window in code. What depends on the document type or on settings is
// decided later, in QlvDBEditFormShow and AplicaTipul, so the captions and visibility given here
// are starting values.
void TFrmTransf::CreeazaControale()
{
    PTitlu = Panou(this, this, "PTitlu", String(), 0, 0, 1010, 24, alTop);
    LTitlu = Eticheta(this, PTitlu, "LTitlu", "Transfer", 8, 2, 300);
    PStare = Panou(this, this, "PStare", String(), 0, 0, 1010, 46, alBottom);
    ChkOperat = Bifa(this, PStare, "ChkOperat", "Operat", "Operat", 8, 7, 70);
    ChkBlocat = Bifa(this, PStare, "ChkBlocat", "Blocat", "Blocat", 80, 7, 70);
    ChkAnulat = Bifa(this, PStare, "ChkAnulat", "Anulat", "Anulat", 152, 7, 70);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(PStare);
    QlvDBDefNavigatorToolbar1->SetBounds(230, 2, 420, 42);
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    QlvDBDefNavigatorToolbar1->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { NavigatorBeforeOperation(op); };
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { NavigatorAfterOperation(op); };
    BExtTransf = Buton(this, PStare, "BExtTransf", "Info", 656, 5, 50);
    BExtTransf->SetHint("Informatii suplimentare document");
    BModiPret = Buton(this, PStare, "BModiPret", "Modificari de pret", 710, 5, 120);
    LkAnaliza = Selector(this, PStare, "LkAnaliza", "Analiza", "CODANALIZA", 834, 5, 170);
    PETransp = Panou(this, PStare, "PETransp", String(), 0, 0, 10, 10);
    PET = Panou(this, PStare, "PET", "eTransport: UIT ", 0, 0, 10, 10);
    CbTipET = Combo(this, PET, "CbTipET", "TipET", 0, 0, 60, {"0==Fara", "1==UIT"});
    EdUIT = Camp(this, PET, "EdUIT", "UIT", 60, 0, 90);
    PInfoLivr = Panou(this, this, "PInfoLivr", String(), 0, 0, 1010, 20, alBottom);
    LDimensiuni = Eticheta(this, PInfoLivr, "LDimensiuni", "D1;D2;D3", 8, 0, 100);
    LAdaos = Eticheta(this, PInfoLivr, "LAdaos", "%adaos", 120, 0, 80);

    PCTransf = new TQlvTabCtrl32(this);
    PCTransf->SetName("PCTransf");
    PCTransf->SetParent(this);
    PCTransf->SetAlign(alClient);
    // Takes the member pointer by reference, so the page is stored in the form as it is created.
    auto pagina = [this](TQlvTabSheet *&t, const char *Name, const String &Caption)
    {
        t = new TQlvTabSheet(this);
        t->SetName(Name);
        t->SetPageControl(PCTransf);
        t->SetCaption(Caption);
    };
    pagina(tbDoc, "tbDoc", "&1. Document");
    pagina(tbLivrare, "tbLivrare", "&2. Livrare");
    pagina(tbReceptie, "tbReceptie", "&3. Receptie");
    // OnChanging records the page being left and OnChange may return to it, so the two work as a
    // pair.
    PCTransf->OnChanging = [this](TObject *, bool &Allow) { PCTransfChanging(Allow); };
    PCTransf->OnChange = [this](TObject *) { PCTransfChange(); };

    PTop = Panou(this, tbDoc, "PTop", String(), 0, 0, 1000, 148, alTop);
    PStorno = Panou(this, PTop, "PStorno", String(), 4, 4, 190, 50);
    ChkStorno = Bifa(this, PStorno, "ChkStorno", "Document STORNO", "Storno", 4, 4, 180, "True", "False");
    // Shares the field TipModifPret with rgReevaluare below. The box is for transfers and the
    // radio group for price changes; AplicaTipul shows one of the two panels and hides the other.
    ChkFaraSchimbare = Bifa(this, PStorno, "ChkFaraSchimbare", "Fara schimbare tip contabil", "TipModifPret", 4, 26, 180);
    PCenter = Panou(this, PTop, "PCenter", String(), 200, 4, 380, 80);
    Eticheta(this, PCenter, "LNrDoc", "&Numar", 4, 4, 50);
    EdNrDoc = Camp(this, PCenter, "EdNrDoc", "NrDoc", 56, 4, 90);
    Eticheta(this, PCenter, "LDataDoc", "&din data", 152, 4, 56);
    EdDataDoc = Camp(this, PCenter, "EdDataDoc", "DataDoc", 210, 4, 90);
    Eticheta(this, PCenter, "LNrAE", "Nr aviz", 4, 30, 50);
    EdNrAE = Camp(this, PCenter, "EdNrAE", "NrAE", 56, 30, 90);
    LkCarnet = Selector(this, PCenter, "LkCarnet", "Carnet document", "CARNETDOC", 152, 30, 150);
    EdSeriaDoc = Camp(this, PCenter, "EdSeriaDoc", "SeriaDoc", 306, 30, 70);
    EdSeriaDoc->SetReadOnly(true);
    PRedCross = Panou(this, PCenter, "PRedCross", "Nota de transfer", 4, 56, 372, 22);
    PCantar = Panou(this, PTop, "PCantar", String(), 586, 4, 200, 80);
    bPrelCantar = Buton(this, PCantar, "bPrelCantar", "Preluare", 4, 4, 70);
    bPrelBCAR = Buton(this, PCantar, "bPrelBCAR", "Preluare", 78, 4, 70);
    CuCantar = Panou(this, PCantar, "CuCantar", String(), 152, 4, 44, 26);
    BCuCantar = Buton(this, CuCantar, "BCuCantar", "Cantar", 0, 0, 44);
    rgPreluare = Radio(this, PCantar, "rgPreluare", String(), "TipFactura", 4, 32, 190, 44,
                       {{"Cantar", "8"}, {"BCA", "11"}});
    PReevaluare = Panou(this, PTop, "PReevaluare", String(), 586, 4, 410, 110);
    // The stored values are not in screen order, and the code tests those values, not positions.
    // Value 3, for instance, is the last button, and BaseDSRecordChanged hides the PUMaximal
    // column for it.
    rgReevaluare = Radio(this, PReevaluare, "rgReevaluare", "Reevaluare", "TipModifPret", 0, 0, 410, 110,
                         {{"PU inreg. nou  fara reevaluare PU achizitie", "0"},
                          {"PU inreg. nou  fara reevaluare PU achizitie - cont din document", "4"},
                          {"PU inreg. nou  + reevaluare PU achizitie astfel incat Adaos=0", "1"},
                          {"Includere Taxa 1 in suma fixa in pretul de achizitie", "5"},
                          {"PU inreg. nou  + reevaluare PU achizitie numai daca Adaos < 0", "2"},
                          {"PU achizitie nou fara afectarea PU inregistrare", "3"}});
    LReevaluare = Panou(this, PTop, "LReevaluare", "~  Reevaluare MIFIX  ", 200, 86, 160, 22);
    LkGestCmd = Selector(this, PTop, "LkGestCmd", "Gestiunea care comanda", "CODGESTCMD", 4, 86, 190);
    LkSubunitDest = Selector(this, PTop, "LkSubunitDest", "Subunitatea care comanda", "SUBUNITDEST", 370, 86, 200);
    BNotaCantar = Buton(this, PTop, "BNotaCantar", "Nota cantar", 790, 56, 90);
    BAddSpec = Buton(this, PTop, "BAddSpec", "Adaug", 790, 120, 60);
    BPlus = Buton(this, PTop, "BPlus", "&+", 854, 120, 30);
    BMinus = Buton(this, PTop, "BMinus", "&-", 888, 120, 30);
    PanelWMS = Panou(this, PTop, "PanelWMS", String(), 790, 4, 200, 50);
    Eticheta(this, PanelWMS, "LStadiuWMS", "Stadiu prelucrare WMS", 4, 2, 190);
    CbStadiuWMS = Combo(this, PanelWMS, "CbStadiuWMS", "StadiuWMS", 4, 22, 190,
                        {"0==Blocat", "1==Preluabil", "2==Intrerupt", "3==In desfasurare", "4==Finalizat"});
    POpBloc = Panou(this, PTop, "POpBloc", "Op/Neop", 920, 120, 70, 22);

    PBottom = Panou(this, tbDoc, "PBottom", String(), 0, 0, 1000, 60, alBottom);
    Eticheta(this, PBottom, "LObs", "O&bservatii", 4, 4, 70);
    EdObs = Camp(this, PBottom, "EdObs", "Obs", 76, 4, 400);
    LkDelegat = Selector(this, PBottom, "LkDelegat", "Dele&gat", "DELEGAT", 4, 32, 240);
    LkAuto = Selector(this, PBottom, "LkAuto", "Auto", "CODAUTO", 250, 32, 200);
    BPretM = Buton(this, PBottom, "BPretM", "Propaga pret in nomenclator", 480, 32, 210);
    Eticheta(this, PBottom, "LTotal", "Total", 700, 4, 40);
    Camp(this, PBottom, "PValDoc", "ValDoc", 744, 4, 110)->SetReadOnly(true);

    DsTransf1 = Sursa(this, "DsTransf1");
    DsLivr = Sursa(this, "DsLivr");
    DsLivrTot = Sursa(this, "DsLivrTot");
    DsLivr1 = Sursa(this, "DsLivr1");
    DsTransfLink = Sursa(this, "DsTransfLink");
    DsNIR = Sursa(this, "DsNIR");
    DsNirStoc = Sursa(this, "DsNirStoc");
    DsNirser = Sursa(this, "DsNirser");
    DSExtMaster = Sursa(this, "DSExtMaster");
    DSExtDetail = Sursa(this, "DSExtDetail");
    // A function and not a value, so that the lookups read the connection when they need it and
    // not while the window is being built.
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, principala, [](TDBGest *g) { return g->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    // only the subunit's units unless the firm splits its journal by subunit and the user may see them all
    DCAllGest = new TCardLookup<TDBGest>(
        this, "DCAllGest", DBGest, &TDBGest::Make, principala,
        [](TDBGest *g)
        {
            // A missing constant counts as no split. The limit to the subunit is lifted only when
            // the split is on and the user also holds the right; any other combination keeps it.
            const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
            g->DoarGestSubunit = !(split && AccesGranted("ALLGESTTRANSF"));
            return g->ViewMicAllGest;
        },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    // A first choice only: QlvDBEditFormShow puts DCGest here for transfers, unless
    // NIRTRANSFNEOPERAT is 1.
    LkGestCmd->SetLookupSource(DCAllGest);
    LkGestCmd->SetLookupField("CODGEST");
    LkGestCmd->SetLookupDisplay("DEN_GEST");
    DsTransfLink->SetOnDataChange([this](TObject *, TField *f) { DsTransfLinkDataChange(f); });
    LArtDoc = Grila(this, tbDoc, "LArtDoc", DsTransf1, alClient,
                    {{"AutoNumbering", "Nr"}, {"DenObiect", "Articol"}, {"DenUM", "UM"}, {"Cant", "Cantitate"},
                     {"Pret", "PU"}, {"Valoare", "Valoare"}, {"TVA", "TVA"}, {"CodExtern", "CodExtern"},
                     {"CodIntern", "CodIntern"}, {"PUVal", "PU valuta"}, {"Cont", "C&ont"},
                     {"PUMaximal", "PU maximal"}, {"InfoMF", "Mijloc fix"}, {"CodCentru", "Centru cost"},
                     {"CodAnalizaNod", "Nod analiza"}, {"CodReteta", "Reteta"}, {"NrCmdInt", "Nr.cmd.int"},
                     {"UM1", "UMs"}, {"D1", "D1"}, {"D2", "D2"}, {"D3", "D3"}, {"CantUM1", "Cant.UMs"},
                     {"CodAuto", "Auto"}, {"Obs", "Obs"}});
    LLivr = Grila(this, tbLivrare, "LLivr", DsLivr, alTop,
                  {{"CarnetLivr", "Carnet LIVRARE"}, {"NrLivr", "Numar LIVRARE"}, {"DataLivr", "Data"},
                   {"OBS", "Observatii"}},
                  90);
    LLivrTot = Grila(this, tbLivrare, "LLivrTot", DsLivrTot, alClient,
                     {{"AutoNumbering", "Nr"}, {"DenObiect", "Denumire articol"}, {"DenUM", "UM"},
                      {"DenGestIoArt", "&Gestiune, TipContabil"},
                      {"Cant", "Cantitate"}, {"PretInreg", "PU Inreg"}, {"PretAchiz", "PU achiz"},
                      {"CodExtern", "CodExtern"}, {"CodIntern", "CodIntern"}, {"StocRezolvat", "OK"},
                      {"CantUM2", "Cant UM alt"}});
    PColete = Panou(this, tbLivrare, "PColete", String(), 0, 0, 1000, 30, alBottom);
    // Stays hidden unless QlvDBEditFormCreate finds that the firm uses parcels and the note is a
    // transfer.
    PColete->SetVisible(false);
    btnPachete = Buton(this, PColete, "btnPachete", "Colet", 4, 3, 70);
    DSMaster = Sursa(this, "DSMaster");
    DCCarnetColete = new TQlvDBDataConnection(this);
    DCCarnetColete->SetName("DCCarnetColete");
    btnDocLivrC = new TQlvDBLookup(this);
    btnDocLivrC->SetName("btnDocLivrC");
    btnDocLivrC->SetParent(PColete);
    btnDocLivrC->SetCaption("Carnet Colete");
    btnDocLivrC->SetBounds(80, 3, 220, 24);
    PBotLivr = Panou(this, tbLivrare, "PBotLivr", String(), 0, 0, 1000, 30, alBottom);
    bAddLIVR = Buton(this, PBotLivr, "bAddLIVR", "+", 4, 3, 30);
    bDelLivr = Buton(this, PBotLivr, "bDelLivr", "-", 38, 3, 30);
    bAddLivrTot = Buton(this, PBotLivr, "bAddLivrTot", "&+", 80, 3, 30);
    bDelLivrTot = Buton(this, PBotLivr, "bDelLivrTot", "&-", 114, 3, 30);
    BPrelAut = Buton(this, PBotLivr, "BPrelAut", "Preluare au&tomata din stoc ...", 156, 3, 200);
    bAddLIVR->OnClick = [this](TObject *) { bAddLIVRClick(); };
    bDelLivr->OnClick = [this](TObject *) { BDelLivrClick(); };
    bAddLivrTot->OnClick = [this](TObject *) { DoResturi(); };
    bDelLivrTot->OnClick = [this](TObject *) { BDelLivrTotClick(); };
    BPrelAut->OnClick = [this](TObject *) { BPrelAutClick(); };
    PBotRecept = Panou(this, tbReceptie, "PBotRecept", String(), 0, 0, 1000, 30, alBottom);
    bAddNIR = Buton(this, PBotRecept, "bAddNIR", "+", 4, 3, 30);
    BDelNIR = Buton(this, PBotRecept, "BDelNIR", "-", 38, 3, 30);
    bAddNirStoc = Buton(this, PBotRecept, "bAddNirStoc", "&+", 80, 3, 30);
    bDelNirStoc = Buton(this, PBotRecept, "bDelNirStoc", "&-", 114, 3, 30);
    BRepartizareGest = Buton(this, PBotRecept, "BRepartizareGest", "Pe &gestiuni implicite", 156, 3, 150);
    BRepartiz = Buton(this, PBotRecept, "BRepartiz", "Repartizare", 310, 3, 90);
    BSerii = Buton(this, PBotRecept, "BSerii", "Serii", 404, 3, 60);
    BPerisab = Buton(this, PBotRecept, "BPerisab", "Perisabilitati", 468, 3, 100);
    bAddNIR->OnClick = [this](TObject *) { bAddNIRClick(); };
    BDelNIR->OnClick = [this](TObject *) { BDelNIRClick(); };
    bAddNirStoc->OnClick = [this](TObject *) { bAddNirStocClick(); };
    bDelNirStoc->OnClick = [this](TObject *) { BDelNirStocClick(); };
    BRepartizareGest->OnClick = [this](TObject *) { RepartizareGestImplicite(); };
    BRepartiz->OnClick = [this](TObject *) { BRepartizClick(); };
    BSerii->OnClick = [this](TObject *)
    {
        // The receipt engine is created when the window is first shown, so the button must
        // tolerate its absence.
        if (NIR_Obj)
            NIR_Obj->ReceptiePeSerii(!EditareAntet(), DsNirStoc);
    };
    BPerisab->OnClick = [this](TObject *) { BPerisabClick(); };
    LNir = Grila(this, tbReceptie, "LNir", DsNIR, alTop,
                 {{"CarnetNir", "Carnet NIR"}, {"NrNir", "Numar NIR"}, {"DataNir", "Data"}, {"Gest", "Gestiunea"},
                  {"OBS", "Observatii"}, {"Valoare", "Valoare"}, {"Operat", "Operat"}},
                 90);
    LNirStoc = Grila(this, tbReceptie, "LNirStoc", DsNirStoc, alClient,
                     {{"AutoNumbering", "Nr"}, {"DenObiect", "Denumire articol"}, {"DenUM", "UM"},
                      {"CantFurn", "Cant Furn"},
                      {"CantNir", "Cant NIR"}, {"CodLocatie", "Locatie"}, {"CodIOArt", "Tip Contabil"},
                      {"Pret", "Pret inreg"}, {"Valoare", "Valoare"}, {"Supliment", "Suplim."}, {"UM1", "UMs"},
                      {"CantUM1", "CantUMs"}, {"TG", "Expira la"}, {"PUMaximal", "PUMax."}, {"PUVal", "PU valuta"},
                      {"CodExtern", "CodExtern"}, {"CodIntern", "CodIntern"}, {"Provizion", "Ajustare"},
                      {"PretAchiz", "PUachiz"}, {"DataAchiz", "DataAchiz"}, {"DenFurn", "Furnizor"}});
    // Starts disabled; QlvDBEditFormShow turns it on when LivrAfisCantLocatii is 1. Its period
    // works together with the 250 ms pause tested in ShowInfoTimerTimer.
    ShowInfoTimer = new TTimer(this);
    ShowInfoTimer->SetInterval(500);
    ShowInfoTimer->SetEnabled(false);
    ShowInfoTimer->OnTimer = [this](TObject *) { ShowInfoTimerTimer(); };
    // Connected last, because these handlers use the pages, panels and grids created above.
    MainSource()->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
    MainSource()->SetOnStateChange([this](TObject *) { CheckObiecteEditabile(); });
    MainSource()->SetOnRecordChanged([this](TObject *) { BaseDSRecordChanged(); });
}

bool TFrmTransf::FaraSchimbareTipContabil() const
{
    // True only for a transfer in price mode 1 or 5. A price-change note uses the same field with
    // its own meaning for 1 and 5, so the document type is tested first. An unopened table also
    // gives false.
    TTransfDB *m = M();
    if (!m || m->TipDocument() != 12 || !m->TransfTable->Active())
        return false;
    const int64_t t = I(m->TransfTable, fTRANSF_TipModifPret);
    return t == 1 || t == 5;
}

// ---- creation, showing, activation --------------------------------------------------------------------------------

void TFrmTransf::QlvDBEditFormCreate()
{
    TTransfDB *m = M();
    SkipDataChange = false;
    auto *conn = NVLConnection(nullptr);
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    EticheteCantPeLinie = Kc("EticheteCantPeLinie");
    // Parcels belong to transfers only; a price-change note ignores the setting.
    UtilizareColete = m->TipDocument() == 12 && Kc("UtilizareColete") == 1;
    BWiz = nullptr;
    // The module holds one accelerator at a time, so one left by an earlier window goes before the
    // new one takes its place and its message hook.
    delete m->Accelerator;
    m->Accelerator = new TAcceleratorObj(this, QlvDBDefNavigatorToolbar1);
    if (Application)
        Application->OnMessage = m->Accelerator->MessageHook();
    // Stock locks still held on this connection would block later deliveries, so the window starts
    // without them.
    ReleaseAllStocLock(conn);
    UMSpecObj = new TRelatieUMSpecObj(m->NirStoc, "CantNir", "CantUM1");
    ViewIoArt1 = new TIoArt1LunaView();
    // Marks this window as the module's current one. The destructor compares against it before
    // clearing the module's hooks.
    m->TransfEditForm = this;
    if (UtilizareColete)
    {
        // The parcel book needs a header record to write into, but parcels have no table here. A
        // memory table with a single record plays that part and also feeds the btnDocLivrC lookup.
        ManCarnet = new TMemTable(nullptr);
        ManCarnet->FieldDefs().Add("CarnetLivrC", ftInteger);
        ManCarnet->FieldDefs().Add("NrLivrC", ftInteger);
        ManCarnet->FieldDefs().Add("SerieLivrC", ftString, 6);
        ManCarnet->CreateDataSet();
        CarnetLivrariC = new TCarnetDoc(42, ManCarnet, 0, 1, 2, -1, true, false, false);
        CarnetLivrariC->SkipLockNrOnChooseCarnet = true;
        DCCarnetColete->ShareDataSet(CarnetLivrariC->ViewCarnet());
        btnDocLivrC->SetLookupSource(DCCarnetColete);
        btnDocLivrC->SetLookupField("CODCARNET");
        btnDocLivrC->SetLookupDisplay("DENUMIRE");
        DSMaster->SetDataSet(ManCarnet);
        btnDocLivrC->SetDataSource(DSMaster);
        btnDocLivrC->SetDataField("CarnetLivrC");
        // Must be set before Append, which raises OnNewRecord; that is the point where
        // MasterNewRecord lets the book fill in the record. The book itself has to exist by then
        // as well.
        ManCarnet->OnNewRecord = [this](TDataSet *d) { MasterNewRecord(d); };
        ManCarnet->Append();
        ManCarnet->Post();
        LInfoColete = new TStringList();
        PColete->SetVisible(true);
    }
    ConstCanEditPUMAximal = KcB("CanEditPUMaximal");
    DsNirser->SetDataSet(m->NirSer);
    CreeazaBCS();
}

void TFrmTransf::MasterNewRecord(TDataSet *)
{
    // Without the parcel book there is nothing to fill in, and the record stays as it was created.
    if (CarnetLivrariC)
        CarnetLivrariC->SetCarnetDoc();
}

void TFrmTransf::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The setup runs on the first showing only. The flag is set before the call, so a second
    // DoShow raised during the setup does not start it again.
    if (!FArataPrimaData && M())
    {
        FArataPrimaData = true;
        QlvDBEditFormShow();
    }
}

void TFrmTransf::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    QlvDBEditFormClose();
}

void TFrmTransf::QlvDBEditFormClose()
{
    // The layouts saved here are the ones InitConfig reads back when the window is next shown.
    for (TQlvDBGrid *g : {LArtDoc, LNirStoc, LLivrTot})
        g->SaveConfig();
}

void TFrmTransf::Resize()
{
    TQlvDBEditForm::Resize();
    QlvDBEditFormResize();
}

void TFrmTransf::QlvDBEditFormResize()
{
    // the constructor sizes the window before its controls exist
    if (!PTop || !LNirStoc)
        return;
    for (TQlvDBGrid *g : {LArtDoc, LLivrTot, LNirStoc})
        g->ExpandToGridWidth();
    // Keeps the centre panel in the middle of PTop and the operate panel at its right edge. With
    // PTop 1000 wide and PCenter 380, the left edge falls at 310 and POpBloc starts at 690.
    PCenter->SetLeft((PTop->Width() - PCenter->Width()) / 2);
    POpBloc->SetLeft(PCenter->Left() + PCenter->Width());
}

void TFrmTransf::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // The window's own shortcuts come first. A key they use is set to 0, and the base class is
    // then not asked.
    QlvDBEditFormKeyDown(Key, Shift);
    if (Key != 0)
        TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmTransf::QlvDBEditFormKeyDown(std::uint16_t &Key, TShiftState)
{
    // the grid's own key handler switches its column sets; while it runs, the key it previews here is its own
    if (FTastaLaGrila || Key != VK_F3 || !PCTransf || PCTransf->ActivePage() != tbReceptie)
        return;
    // The destructor clears the flag even if the grid's handler throws; otherwise F3 would stay
    // dead for the rest of the window's life.
    struct Garda
    {
        bool &b;
        ~Garda() { b = false; }
    } garda{FTastaLaGrila};
    // The form previews keys, so the message sent to the grid comes back through this method. The
    // flag must be up before Perform, or the two would call each other without end.
    FTastaLaGrila = true;
    LNirStoc->Perform(WM_KEYDOWN, VK_F3, 0);
    // Marks the key as used, so KeyDown does not pass it on and the grid does not get F3 a second
    // time.
    Key = 0;
}

void TFrmTransf::Activate()
{
    TQlvDBEditForm::Activate();
    if (M())
        QlvDBEditFormActivate();
}

// Fits the one window to the kind of note in the module. It has to run after the saved grid
// layouts are loaded, because a layout could otherwise bring back a column this kind must not
// show.
void TFrmTransf::AplicaTipul()
{
    TTransfDB *m = M();
    const bool transfer = m->TipDocument() == 12;
    const bool holding = KConst && KConst->K_Holding && KConst->K_Holding->AsBoolean();
    // The price-change type is tested first, so the adjustment flag left in the module by a browse
    // list matters only for the other type.
    SetCaption(m->TipDocument() == 13 ? "Modificari de pret"
               : m->AjustValStoc      ? "Ajustari depreciere stocuri"
                                      : "Transfer intre gestiuni");
    for (TControl *c : std::initializer_list<TControl *>{BExtTransf, PanelWMS, PCantar, PBotRecept})
        c->SetVisible(transfer);
    LkSubunitDest->SetVisible(transfer);
    LkGestCmd->SetVisible(transfer && !holding);
    BNotaCantar->SetVisible(transfer);
    LkDelegat->SetVisible(transfer);
    PStorno->SetVisible(transfer);
    // Hidden in one case only, a transfer opened as a stock adjustment. Price-change notes keep
    // the button whatever the flag says.
    BModiPret->SetVisible(!(transfer && m->AjustValStoc));
    // A transfer's lines take their prices from the receipts, so the column cannot be typed into
    // there.
    DoarCitire(LArtDoc, "Pret", transfer);
    for (const char *c : {"Cont", "PUMaximal", "TVA", "InfoMF"})
        Vizibil(LArtDoc, c, !transfer);
    BPretM->SetVisible(!transfer);
    // the quality certificate belongs to the goods a transfer delivers
    BPrintCertif->SetVisible(transfer);
    ArataImporturile(transfer);
    PReevaluare->SetVisible(!transfer);
    tbReceptie->SetTabVisible(transfer);
    if (!PCantar->Visible())
        PCenter->SetWidth(PCenter->Width());
    Vizibil(LArtDoc, "CodAuto", transfer);
    LkAuto->SetVisible(transfer);
    // Only hides. For a transfer nothing is set, and the column stays as the user's saved layout
    // left it.
    if (!transfer)
        Vizibil(LArtDoc, "CodReteta", false);
}

void TFrmTransf::QlvDBEditFormShow()
{
    TTransfDB *m = M();
    // A note being added has no earlier date. Zero marks that, as it does when a note is appended
    // from the navigator.
    if (m->TransfTable->NetState() == dsNetInsert)
        m->DataInitiala = 0;
    // The sources are attached while most of their handlers are not yet connected. The handlers
    // rely on engines that are created further down, so this order matters.
    DsTransf1->SetDataSet(m->Transf1);
    DsLivr->SetDataSet(m->Livr);
    DsLivrTot->SetDataSet(m->LivrTot);
    DsLivr1->SetDataSet(m->Livr1);
    DsTransfLink->SetDataSet(m->TransfLink);
    DsNIR->SetDataSet(m->NIR);
    DsNirStoc->SetDataSet(m->NirStoc);
    PCTransf->SetActivePage(tbDoc);
    OldTab = tbDoc;
    DoarCitire(LNirStoc, "CodIOArt", !AccesGranted("MODIRECEPTTR"));

    // the line engines: the lines, the delivery side, the receipt side, the deliveries out of stock
    if (!DocArtObj)
        DocArtObj = new TDocArticole(true);
    // Set on each run and not only at creation, because the same module serves both document
    // types.
    DocArtObj->SetTipDoc(m->TipDocument());
    DocArtObj->Blind = m->KConstBlind;
    if (DocArtObj->FSelArt)
    {
        DocArtObj->FSelArt->Blind = m->KConstBlind;
        DocArtObj->FSelArt->TipDoc = m->TipDocument();
        DocArtObj->FSelArt->TipPrefixDenObiect = int32_t(Kc("TipPrefixDenObiect"));
    }
    InitDocArtContext();
    DocArtObj->MasterRecordChange();
    if (!LIVR_Obj)
        LIVR_Obj = new TNIR_LIVR_Obj();
    InitLivrContext();
    if (!NIR_Obj)
        NIR_Obj = new TNIR_LIVR_Obj();
    InitNirContext();
    m->Livr->AfterScroll = [this](TDataSet *d) { LivrAfterScroll(d); };
    m->NIR->AfterScroll = [this](TDataSet *d) { NirAfterScroll(d); };
    m->LivrTot->AfterScroll = [this](TDataSet *d) { LivrTotAfterScroll(d); };
    // The tables may already be open, in which case their first scroll went by before the handlers
    // were connected. Calling them by hand brings the dependent state in line with the current
    // record.
    if (m->Livr->Active())
        LivrAfterScroll(m->Livr);
    if (m->NIR->Active())
        NirAfterScroll(m->NIR);
    if (!Livrari)
        Livrari = new TLivrare(m->LivrTot, m->Livr1, m->Livr1Initial, m->LivrVal, nullptr, nullptr, nullptr, m->NirStoc,
                               m->NirSer, "DataLivr", [] {}, false, m->TipDocument());
    // the grids delete through the engines, which keep the totals and run the cascades
    Livrari->DoResturiProc = [this] { DoResturi(); };
    Livrari->OnLivr1Generat = [this](TObject *) { OnLivr1Generat(); };
    Livrari->AfterStocSelection = [this](TObject *) { AfterSelectareDinStoc(); };
    Livrari->OnCantAlternativeSetat = [this](TDataSet *a, TDataSet *b) { OnCantAlternativeSetat(a, b); };
    DocArtObj->BeforeArtSelected = [this](TDataSet *d, bool &ok) { BeforeArticolSelectat(d, ok); };
    DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    LArtDoc->OnDeleteSelected = [this](TDataSource *) { DeleteLArtDoc(); };
    LLivrTot->OnDeleteSelected = [this](TDataSource *) { DeleteLLivrTot(); };
    LNirStoc->OnDeleteSelected = [this](TDataSource *) { DeleteLNirStoc(); };
    DsTransf1->SetOnDataChange([this](TObject *, TField *f) { DsTransf1DataChange(f); });
    DsTransf1->SetOnRecordChanged([this](TObject *) { DsTransf1RecordChanged(); });
    DsLivrTot->SetOnDataChange([this](TObject *, TField *f) { DsLivrTotDataChange(f); });
    DsLivrTot->SetOnRecordChanged([this](TObject *) { DsLivrTotRecordChanged(); });
    DsLivr1->SetOnDataChange([this](TObject *, TField *f) { DsLivr1DataChange(f); });
    DsLivr->SetOnDataChange([this](TObject *, TField *f) { DsLivrDataChange(f); });
    DsNIR->SetOnDataChange([this](TObject *, TField *f) { DsNIRDataChange(f); });
    DsNirStoc->SetOnDataChange([this](TObject *, TField *f) { DsNirStocDataChange(f); });
    DsNirStoc->SetOnRecordChanged([this](TObject *) { DsNirStocRecordChanged(); });
    Livrari->ViewIoArt1 = ViewIoArt1;
    Livrari->SetFMAsterTbl(m->TransfTable);
    Livrari->Blind = m->KConstBlind;
    Livrari->NirStocInitial = nullptr;
    // a note from client orders builds the delivery side of every line, the last line first
    if (m->FromComandaClient && m->Transf1->Active())
        for (m->Transf1->Last(); !m->Transf1->Bof(); m->Transf1->Prior())
        {
            // Works on the current line of Transf1, so the loop moves the cursor and the engine
            // follows it. The check comes first, so that a delivery exists before the quantity is
            // distributed.
            LIVR_Obj->CheckNIRLIVR(true, false);
            LIVR_Obj->DistribuieCant();
        }
    // the user's saved grids, by window, grid and document type; blind mode hides its columns afterwards
    const String tip = IntToStr(m->TipDocument());
    for (TQlvDBGrid *g : {LArtDoc, LNir, LLivrTot, LLivr, LNirStoc})
        g->InitConfig(Name(), tip, "?");
    // Comes after InitConfig, so the right to import data decides over the saved layout.
    Vizibil(LArtDoc, "PUVal", AccesImportDate);
    LeagaComenzileGrilelor();
    LeagaExtensiile();
    AplicaTipul();
    // Transfers choose from the narrower DCGest unless NIRTRANSFNEOPERAT is 1. Price-change notes
    // use DCAllGest in either case.
    if (m->TipDocument() == 12 && Kc("NIRTRANSFNEOPERAT") != 1)
        LkGestCmd->SetLookupSource(DCGest);
    else
        LkGestCmd->SetLookupSource(DCAllGest);
    LAdaos->SetVisible(!m->KConstBlind);
    LDimensiuni->SetVisible(UMRelationate(KConst));
    // A note built from orders disables adding another from this window. The button is tested
    // because the toolbar may not have one.
    if (m->FromComanda && QlvDBDefNavigatorToolbar1->BtnAdd())
        QlvDBDefNavigatorToolbar1->BtnAdd()->SetEnabled(false);
    FUrmarirePUVAL = KcB("UrmarirePUVal");
    m->FUrmarirePUVAL = FUrmarirePUVAL;
    if (m->KConstBlind)
    {
        for (const char *c : {"Pret", "Valoare", "TVA"})
            Vizibil(LArtDoc, c, false);
        Vizibil(LNir, "Valoare", false);
        Vizibil(LNirStoc, "Adaos", false);
        // the prices of a line show where its accounting type carries a mark-up
        LLivrTot->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &h) { CheckColumnLivrTotHidden(c, h); };
        LNirStoc->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &h) { CheckColumnNirStocHidden(c, h); };
    }
    // The visibility of PETransp doubles as the switch for the e-Transport methods, which return
    // at once when it is off. It therefore has to be settled before LocalInitTipET and InitETransp
    // run.
    PETransp->SetVisible(Is_ETransport(m->TipDocument()) && Kc("UseETransport") == 1);
    PET->SetVisible(PETransp->Visible());
    ET_LastRO = -2;
    ET_LastUE = -2;
    LocalInitTipET();
    InitETransp();
    ShowInfoTimer->SetEnabled(Kc("LivrAfisCantLocatii") == 1);
    // the state bar over the three state boxes (the window has no archive, expert or association buttons)
    if (m->DocStatus)
        m->DocStatus->InitControls(this, nullptr, nullptr, nullptr, nullptr, ChkOperat, ChkBlocat, ChkAnulat, nullptr,
                                   nullptr, I(m->TransfTable, fTRANSF_Subunitatea), I(m->TransfTable, fTRANSF_CodTransf),
                                   nullptr);
    // The same refresh that the source handlers give, run once by hand, because the record was
    // loaded before the engines and columns existed.
    CheckObiecteEditabile();
    BaseDSRecordChanged();
    ListaSurseDesign();
    AfterMasterTableRecordChanged();
}

void TFrmTransf::LeagaComenzileGrilelor()
{
    // the title commands, after the saved layouts have made the columns
    auto titlu = [](TQlvDBGrid *g, const char *Camp, std::function<void()> Pe)
    {
        // The cast gives null when the column is missing, so a layout without that column simply
        // has no command. The action is captured by value, since it outlives this method.
        if (auto *c = dynamic_cast<TQlvDBColumn *>(Coloana(g, Camp)))
            c->OnTitleButtonClick = [Pe](TObject *) { Pe(); };
    };
    titlu(LArtDoc, "DenUM", [this] { LArtDocColumns2TitleButtonClick(); });
    titlu(LArtDoc, "Pret", [this] { LArtDocColumns4TitleButtonClick(); });
    titlu(LArtDoc, "PUVal", [this] { LArtDocColumns10TitleButtonClick(); });
    titlu(LLivrTot, "DenGestIoArt", [this] { LLivrTotColumns3TitleButtonClick(); });
    titlu(LNirStoc, "Pret", [this] { LNirStocColumns7TitleButtonClick(); });
    titlu(LNirStoc, "CantUM1", [this] { LNirStocColumns14TitleButtonClick(); });
    titlu(LNirStoc, "Provizion", [this] { ProvizionTitleButtonClick(); });
    titlu(LNirStoc, "CodIOArt", [this] { LNirStocColumns6TitleButtonClick(); });
    titlu(LArtDoc, "Cont", [this] { LArtDocColumns6TitleButtonClick(); });
    titlu(LArtDoc, "CodReteta", [this] { CodRetetaTitleButtonClick(); });
    // the columns choosing from the form's lookups
    auto lookup = [](TQlvDBGrid *g, const char *Camp, TDataSource *Sursa, const char *Cheie, const char *Afisat)
    {
        if (auto *c = dynamic_cast<TQlvDBColumn *>(Coloana(g, Camp)))
        {
            // The grid stores the key field and shows the display field: for Cont the line keeps
            // CODCONT and the user sees SIMBOL.
            c->SetLookupSource(Sursa);
            c->SetLookupField(Cheie);
            c->SetLookupDisplay(Afisat);
        }
    };
    lookup(LArtDoc, "Cont", DCCont, "CODCONT", "SIMBOL");
    lookup(LNir, "Gest", DCGestHolding, "CODGEST", "DEN_GEST");
    lookup(LNirStoc, "CodIOArt", DCTipCont, "CODIOART", "DEN_IOART");
    // the cell buttons, by the field of the selected column
    auto buton = [](TQlvDBGrid *g, std::function<void(int)> Pe)
    {
        g->OnEditButtonClick = [g, Pe](TObject *)
        {
            // The handlers are told the field's position in the table, not the column's place on
            // screen, so moving columns does not change what a button does. A cell without a field
            // does nothing.
            if (TField *f = g->SelectedField())
                Pe(f->Index());
        };
    };
    buton(LArtDoc, [this](int p) { LArtDocEditButtonClick(p); });
    buton(LLivrTot, [this](int p) { LLivrTotEditButtonClick(p); });
    buton(LNir, [this](int p) { LNirEditButtonClick(p); });
    // "Nr" has no field: the delivery line's serial numbers
    LLivrTot->OnEditButtonClick = [this](TObject *)
    {
        // This handler takes the place of the one set by buton for LLivrTot. It adds the case
        // without a field, which there opens the serial numbers.
        TField *f = LLivrTot->SelectedField();
        if (f)
            LLivrTotEditButtonClick(f->Index());
        else
            ArataSeriiLivrTot();
    };
    // a double click on a delivery line is the short road to its stock picker
    LLivrTot->OnDataDblClick = [this](TObject *, int, int) { LLivrTotDataDblClick(); };
    LeagaColoaneleLinii();
}

void TFrmTransf::LeagaExtensiile()
{
    TTransfDB *m = M();
    const bool transfer = m->TipDocument() == 12;
    // A price-change note gets no extension tables. The null set here is what ListaSurseDesign
    // later passes on to the main tables.
    DSExtMaster->SetDataSet(transfer ? m->TRANSFEXT : nullptr);
    DSExtDetail->SetDataSet(transfer ? m->Transf1Ext : nullptr);
}

void TFrmTransf::ListaSurseDesign()
{
    TTransfDB *m = M();
    DSDesignList.clear();
    const std::pair<TQlvDBDataSource *, TQlvDBTable *> extensii[] = {{DSExtMaster, m->TransfTable},
                                                                      {DSExtDetail, m->Transf1}};
    // one module serves both kinds: a price-change note must not keep a transfer's extensions (their mandatory
    // columns would refuse its save)
    for (const auto &[sursa, tabela] : extensii)
    {
        // A source without a dataset gives null here. It stays out of the design list, but the
        // null is still passed to the table below.
        auto *e = dynamic_cast<TQlvDBTable *>(sursa->DataSet());
        if (e)
            DSDesignList.push_back(sursa);
        // Runs for null too, and that is the point: it detaches an extension left from a transfer
        // that the same module handled before.
        tabela->SetTblExtensie(e);
    }
}

void TFrmTransf::QlvDBEditFormActivate()
{
    if (Activated)
        return;
    // Set before the work starts, since dialogs opened below give the focus back to this window
    // and activate it again. Without it the lines would be generated twice.
    Activated = true;
    TTransfDB *m = M();
    // the remainders not yet delivered go on a new delivery
    auto resturi = [this, m]
    {
        // The lines are gone through from the first one. The new delivery is started only if
        // Resturi reports something left, so a fully delivered note gets no empty delivery.
        m->Transf1->First();
        if (LIVR_Obj && LIVR_Obj->Resturi(trAll, false))
        {
            LIVR_Obj->TNIRLIVRForceNewRecord();
            LIVR_Obj->InsertResturi();
        }
    };
    if (m->FromComanda)
        SelecteazaComenzi(I(m->TransfTable, fTRANSF_CodGestCmd), false);
    else if (m->GeneratDinBCAR)
    {
        // Clears the flag on the way out even if generating the delivery throws, so a later
        // activation of another window does not take this branch by mistake.
        struct Final
        {
            TTransfDB *m;
            ~Final() { m->GeneratDinBCAR = false; }
        } final{m};
        resturi();
    }
    else if (m->FromRaportare)
    {
        CompleteazaTRANSFFromTabela();
        // A unit chosen in advance goes onto each delivery position; 0 means none was chosen and
        // the positions keep what they have.
        if (m->GestLivrare > 0)
        {
            TDataSet *l = m->LivrTot;
            for (l->Last(); !l->Bof(); l->Prior())
            {
                l->Edit();
                // The name column is not looked up from the code, so it is rewritten along with
                // it. It holds two lines split by \r: the unit's name and the accounting type's
                // name.
                l->Fields(fLIVRTOT_Gest)->SetAsLargeInt(m->GestLivrare);
                l->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(GetDenGest(m->GestLivrare) + "\r" +
                                                              GetDenIoArt(I(l, fLIVRTOT_CodIoArt)));
                l->Post();
            }
        }
    }
    else if (m->FromCmdSA)
    {
        DoResturi();
    }
    else if (m->FromNIR)
    {
        resturi();
        CompleteazaLivr();
        // Calls the change handler as if the user had just edited the price mode. That refreshes
        // the columns and engines and, in mode 5, takes over the prices of the receipts.
        BaseDSDataChange(m->TransfTable->Fields(fTRANSF_TipModifPret));
        // Comes after the deliveries are complete and the price mode has been applied. The total
        // is then written both to the header and to the line engine, which keeps its own.
        const double total = PreturiDinReceptii(true);
        m->TransfTable->Fields(fTRANSF_ValDoc)->SetAsFloat(total);
        if (DocArtObj)
            DocArtObj->SetValTot(total);
    }
}

// ---- tabs ---------------------------------------------------------------------------------------------------------

void TFrmTransf::PCTransfChanging(bool &AllowChange)
{
    // At this moment ActivePage is still the page being left. A refused change does not touch the
    // remembered page.
    if (AllowChange)
        OldTab = PCTransf->ActivePage();
}

void TFrmTransf::PCTransfChange()
{
    TTransfDB *m = M();
    if (PCTransf->ActivePage() == tbReceptie && m->NIR->Active())
    {
        m->NIR->First();
        // With 3 the receipts are spread over the default units each time the tab opens. With 2
        // this happens only while the first receipt has no unit, which is why the cursor goes to
        // the first record beforehand.
        const int64_t auto_ = Kc("AutoGestNIR");
        if (auto_ == 3 || (auto_ == 2 && !m->NIR->IsEmpty() && I(m->NIR, fNIR_Gest) == 0))
            RepartizareGestImplicite();
    }
    else if (PCTransf->ActivePage() == tbLivrare && double(m->DataDoc()) == 0)
    {
        // A date of 0 means none was entered. The page goes back before the message appears, so
        // the user reads it over the page where the date belongs.
        if (OldTab)
            PCTransf->SetActivePage(OldTab);
        Dlg("Introdu data document !!", mtError);
    }
    // A filter left on the receipt lines would hide rows from whatever works on them next, so each
    // tab change removes it.
    if (m->NirStoc->Active())
        m->NirStoc->SetFiltered(false);
}

// ---- editability and the header's changes ------------------------------------------------------------------------

void TFrmTransf::CheckObiecteEditabile()
{
    TDataSet *d = MainSource()->DataSet();
    // A missing dataset counts as not editing, so the grids fall back to read-only.
    const bool editare = d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
    for (TQlvDBGrid *g : {LArtDoc, LLivrTot, LNirStoc})
        g->SetReadOnly(!editare);
    // Works the other way round from the grids: the parcel book can be changed only while the note
    // is not being edited.
    if (btnDocLivrC)
        btnDocLivrC->SetEnabled(!editare);
    // the new prices are carried from the saved note
    for (TQlvGlassButton *b : {BPretM, BModiPret})
        if (b)
            b->SetEnabled(!editare);
    if (DocArtObj)
        DocArtObj->FEditabil = editare;
    // The delivery and receipt sides each carry a line engine of their own, apart from DocArtObj,
    // and all of them must agree on whether editing is allowed.
    for (TNIR_LIVR_Obj *o : {LIVR_Obj, NIR_Obj})
        if (o && o->DocArtObj)
            o->DocArtObj->FEditabil = editare;
}

void TFrmTransf::BaseDSRecordChanged()
{
    // Runs when another note becomes current, but also from BaseDSDataChange when the price mode
    // changes. Whatever is added here must therefore stand being run in the middle of an edit.
    TTransfDB *m = M();
    if (!m || !m->TransfTable->Active())
        return;
    LocalInitTipET();
    InitETransp();
    InitCantar();
    if (DocArtObj)
    {
        // The engine has to take over the new note first, since the next test asks it about stock
        // articles. A note without any has nothing to deliver, so the delivery page gives way to
        // the document page.
        DocArtObj->MasterRecordChange();
        if (PCTransf->ActivePage() == tbLivrare && !DocArtObj->GetArticoleDeStoc())
            PCTransf->SetActivePage(tbDoc);
    }
    // The accounting type of a receipt line is locked in price modes 1 and 5, and also for users
    // without the right MODIRECEPTTR.
    if (m->TipDocument() == 12)
        DoarCitire(LNirStoc, "CodIoArt", FaraSchimbareTipContabil() || !AccesGranted("MODIRECEPTTR"));
    LReevaluare->SetVisible(I(m->TransfTable, fTRANSF_ReevMifix) == 1);
    for (TQlvDBDetailTable *t : {m->Livr, m->NIR, m->Transf1})
        if (t->Active())
            t->First();
    if (m->CarnetTransf)
        m->CarnetTransf->RecordChange();
    if (NIR_Obj)
        NIR_Obj->TipModifPret = int32_t(I(m->TransfTable, fTRANSF_TipModifPret));
    // In mode 3 the registration price is not affected, so the maximal price is hidden and locked.
    // In the other modes the column shows on price-change notes only.
    const bool fix = I(m->TransfTable, fTRANSF_TipModifPret) == 3;
    Vizibil(LArtDoc, "PUMaximal", !fix && m->TipDocument() == 13);
    DoarCitire(LArtDoc, "PUMaximal", fix);
}

void TFrmTransf::AfterMasterTableRecordChanged()
{
    TTransfDB *m = M();
    if (!m || !m->TransfTable->Active())
        return;
    const int64_t sub = I(m->TransfTable, fTRANSF_Subunitatea);
    // The number books must follow the note's own subunit, which can differ from the session's. A
    // book that was not created is skipped.
    for (TCarnetDoc *c : {m->CarnetTransf, m->CarnetLivrari, m->CarnetReceptii})
        if (c)
            c->SubunitateDocument = int32_t(sub);
    // Only for a session on subunit 1 and a note that already has a code: the default subunit then
    // follows the note being looked at. A new note, whose code is not above 0, leaves the default
    // alone.
    if (g_Subunitate() == 1 && I(m->TransfTable, fTRANSF_CodTransf) > 0)
    {
        g_SubunitateDefault = sub;
        GetSubunitateDoc(-1, true);
    }
}

void TFrmTransf::PropagaDataDoc()
{
    // Carries the header's date into receipts and deliveries. A price-change note overwrites all
    // of them, while a transfer fills only the empty ones: a receipt dated the 5th keeps its date
    // when the note moves to the 7th.
    TTransfDB *m = M();
    const Variant data = m->TransfTable->Fields(fTRANSF_DataDoc)->Value();
    const bool toate = m->TipDocument() == 13;
    for (TQlvDBDetailTable *t : {m->NIR, m->Livr})
    {
        if (!t->Active())
            continue;
        TMemTable *c = Toate(t);
        // Position 6 has to be the document date in both tables, receipts and deliveries, because
        // one loop serves them. Moving a column in either table breaks this.
        for (c->First(); !c->Eof(); c->Next())
            if (toate || c->Fields(6)->IsNull())
            {
                c->Edit();
                c->Fields(6)->SetValue(data);
                c->Post();
            }
    }
}

void TFrmTransf::BaseDSDataChange(TField *Field)
{
    TTransfDB *m = M();
    // A null field reports a change of the whole record and not an edit. FInSchimbare stops the
    // method from answering the header changes it makes itself.
    if (!Field || !m || FInSchimbare || SkipDataChange)
        return;
    TDataSet *h = m->TransfTable;
    struct Garda
    {
        bool &b;
        explicit Garda(bool &x) : b(x) { b = true; }
        // Releases the flag on every way out, exceptions included. Otherwise one failed change
        // would leave the window deaf to later edits.
        ~Garda() { b = false; }
    } garda(FInSchimbare);
    const int poz = Field->Index();
    auto stingeri = [m](bool Active)
    {
        // The settlement links follow the note's state. Active brings them back for the note's
        // lines, anything else annuls them, and nothing happens while the table is closed.
        if (!m->TransfLink->Active())
            return;
        if (Active)
            ReactiveazaStingeri(m->TransfLink, Toate(m->Transf1), "CodTransf1");
        else
            AnuleazaStingeri(m->TransfLink);
    };
    switch (poz)
    {
    case fTRANSF_Anulat:
        // The sense is reversed against Operat below: a value of 1 means cancelled and annuls the
        // links, while for Operat a value of 0 does.
        stingeri(Field->AsInteger() != 1);
        break;
    case fTRANSF_Operat:
        stingeri(Field->AsInteger() != 0);
        break;
    case fTRANSF_NrDoc:
        if (m->CarnetTransf)
            m->CarnetTransf->TryChangeNrDoc();
        break;
    case fTRANSF_DataDoc:
        PropagaDataDoc();
        m->LastDate = m->DataDoc();
        break;
    case fTRANSF_Delegat:
    {
        // A delegate whose activity is null counts as active. Only an active one brings the means
        // of transport into the header; an inactive one stays chosen and just gives a warning. A
        // code with no row changes nothing.
        auto q = OpenSql("SELECT COALESCE(ACTIV, 1), MIJLTRANSP, NRTRANSP FROM <OWNER>.NPARTTR WHERE CODPARTTR = " +
                         IntToStr(Field->AsLargeInt()));
        if (q->Eof())
            break;
        if (q->Fields(0)->AsInteger() == 1)
        {
            h->Fields(fTRANSF_MijlTransp)->SetValue(q->Fields(1)->Value());
            h->Fields(fTRANSF_NrTransp)->SetValue(q->Fields(2)->Value());
        }
        else
            Dlg("Acest delegat nu este activ !!", mtWarning);
        break;
    }
    case fTRANSF_TipModifPret:
        // The price mode decides which columns show and what can be edited, so the change is
        // treated like the arrival of a new record.
        BaseDSRecordChanged();
        if (NIR_Obj)
            NIR_Obj->TipModifPret = Field->AsInteger();
        // price mode 5: the lines take the price their receipts register (their value is left as it is)
        if (Field->AsInteger() == 5)
            PreturiDinReceptii(false);
        break;
    case fTRANSF_CodAnaliza:
        // the analysis nodes of the lines are chosen within the note's analysis
        EXPERT_CodAnaliza = Field->AsLargeInt();
        break;
    case fTRANSF_Marcaj:
        // Keeps the mark at 0 or 1 for typed values of 2 and above. The write calls this handler
        // again, where FInSchimbare lets it pass without effect.
        if (Field->AsInteger() >= 2)
            Field->SetAsInteger(1);
        break;
    case fTRANSF_TipFactura:
        TipFacturaSchimbat();
        break;
    default:
        break;
    }
}

// ---- e-Transport -------------------------------------------------------------------------------------------------

void TFrmTransf::LocalInitTipET()
{
    if (!PETransp->Visible())
        return;
    // Stand-in: e-Transport services: SetTipETOnFrm (the operation types by partner country and
    // declaration version) is not built; the combo keeps its two types
}

void TFrmTransf::InitETransp()
{
    TTransfDB *m = M();
    if (!PETransp->Visible() || !m->TransfTable->Active())
        return;
    // A copy for the panel and not a live link, so it must be taken again when the record changes
    // or the window is set up.
    vETransp.IDINCARCARE = S(m->TransfTable, fTRANSF_IdIncarcare);
    vETransp.IDDESCARCARE = S(m->TransfTable, fTRANSF_IdDescarcare);
    vETransp.STATUS = S(m->TransfTable, fTRANSF_Status);
    vETransp.UIT = S(m->TransfTable, fTRANSF_UIT);
    vETransp.TIPMEDIU = int32_t(I(m->TransfTable, fTRANSF_TipMediu));
    SetDesignETransp();
}

void TFrmTransf::SetDesignETransp()
{
    if (!PETransp->Visible())
        return;
    // Stand-in: e-Transport services: SetDesignEF_ET (environment, upload state, colours) is not
    // built; the panel shows the declaration's state as text
    PETransp->SetCaption(Trim(vETransp.UIT + " " + vETransp.STATUS));
}

// ---- the navigator ------------------------------------------------------------------------------------------------

void TFrmTransf::NavigatorBeforeOperation(TQlvDBNavigatorOperation Operation)
{
    TTransfDB *m = M();
    // The checks and calculations below need all receipt lines, not just those left by a filter.
    if (m->NirStoc->Active())
        m->NirStoc->SetFiltered(false);
    switch (Operation)
    {
    case nopPost:
        // a typed price does not survive: a transfer's lines are priced by their receipts
        if (m->TipDocument() == 12)
            LArtDocColumns4TitleButtonClick();
        else if (FUrmarirePUVAL)
            CalculPUVALUTATransf1();
        break;
    case nopAppend:
        // Zero marks a new note. For an edited one the date it had when the editing began is
        // stored instead.
        m->DataInitiala = 0;
        SetTipMiscareInterna(m->TipDocument());
        break;
    case nopEdit:
        // A price-change note made by the Mifix revaluation may be viewed but not edited.
        if (m->TipDocument() == 13 && I(m->TransfTable, fTRANSF_ReevMifix) == 1)
            Opreste("Nu poti edita \"Reevaluare Mifix\"!");
        m->DataInitiala = m->DataDoc();
        // Looks at the receipt lines of the whole note. If other users hold stock from them,
        // editing is refused, as the quantities could change under their deliveries.
        if (StocuriBlocate(Toate(m->NirStoc)))
            Opreste("In acest moment alti utilizatori fac livrari din receptiile acestui document.## Nu poti sa-l "
                    "modifici !");
        break;
    default:
        break;
    }
}

void TFrmTransf::NavigatorAfterOperation(TQlvDBNavigatorOperation Operation)
{
    TTransfDB *m = M();
    // The imported files are renamed only after the note is saved, so a cancelled note leaves them
    // ready for another import.
    if (Operation == nopPost)
        for (TBCS *b : {BCS, BCS_XLS})
            if (b)
                b->RenameFisiereImportate();
    // These operations can leave another note, or an earlier state of the same one, on screen, so
    // the state bar and the subunit are read again.
    if (Operation == nopCancel || Operation == nopAppend || Operation == nopNext || Operation == nopPrev)
    {
        if (m->DocStatus)
            m->DocStatus->ReflectActualState(I(m->TransfTable, fTRANSF_Subunitatea),
                                             I(m->TransfTable, fTRANSF_CodTransf));
        AfterMasterTableRecordChanged();
    }
    // the weighings of the lines are the user's while the note is edited
    if (PCantar->Visible())
    {
        // Editing locks the note's weighings and cancelling the edit unlocks them. Giving up a new
        // note calls a different procedure, because its lines were never saved.
        if (Operation == nopEdit)
            ExecStoredProc("PKG_CANTAR.LOCK_RECORDS_TMPTRANSF1");
        else if (Operation == nopCancel)
            ExecStoredProc("PKG_CANTAR.UNLOCK_ALL_USER_RECORDS");
        else if (Operation == nopCancelAppend)
            ExecStoredProc("PKG_CANTAR.ELIBEREAZA_ALL_USER_RECORDS");
    }
    // the subunit's units follow the note's subunit
    SetSubunitDocOnServer(I(m->TransfTable, fTRANSF_Subunitatea), DCGest->DataSet());
    // Runs after each navigator operation, whichever it was, so no stock lock outlives the step
    // that took it.
    ReleaseAllStocLock();
    // One answer governs the delivery page, the document page and the two state boxes, so they
    // open and close together.
    const bool livrari = AccesLaLivrari(Operation);
    tbLivrare->SetEnabled(livrari);
    tbLivrare->SetTabEnabled(livrari);
    tbDoc->SetEnabled(livrari);
    ChkOperat->SetEnabled(livrari);
    ChkAnulat->SetEnabled(livrari);
    // Comes last, because the operation has just changed the dataset's state and the grids must
    // follow it.
    CheckObiecteEditabile();
}

void TFrmTransf::DsTransfLinkDataChange(TField *Field)
{
    TTransfDB *m = M();
    if (!Field || !m || Field->Index() != fTRANSFLINK_CodLinieComanda)
        return;
    const int64_t comanda = Field->AsLargeInt();
    // The same order can be reported several times for one choice. Remembering the last one avoids
    // rewriting the delivery positions again.
    if (comanda == FUltimaComanda)
        return;
    FUltimaComanda = comanda;
    // An unsaved edit of the current position is closed first, since the loop below edits rows of
    // the same table.
    TryToPost(m->LivrTot);
    // The order's description comes from the line that the link points to. If that line is not
    // found, the positions get an empty text.
    const String info = m->Transf1->Locate("CodTransf1", V(I(m->TransfLink, fTRANSFLINK_CodTransf1)), {})
                            ? S(m->Transf1, fTRANSF1_InfoCmd)
                            : String();
    TMemTable *c = Toate(m->LivrTot);
    // Limits the walk to the delivery positions that come from the link's line, tied by
    // CodIesInt1. The loop starts where the filter leaves the cursor.
    TFiltru f(c, "CodIesInt1 = " + IntToStr(I(m->TransfLink, fTRANSFLINK_CodTransf1)));
    for (; !c->Eof(); c->Next())
    {
        c->Edit();
        c->Fields(fLIVRTOT_CodLinieComanda)->SetValue(V(comanda));
        c->Fields(fLIVRTOT_NrDocLink)->SetAsString(info);
        c->Post();
    }
}

void TFrmTransf::ShowInfoTimerTimer()
{
    TTransfDB *m = M();
    // Dates are counted in days, so 250 ms is 250 / 86400000. While the user scrolls quickly
    // nothing is computed; with a tick every 500 ms the text appears between 250 and 750 ms after
    // the last move.
    if (!NeedShowInfo || double(Now()) - double(LastAfterScroll) < 250.0 / 86400000.0)
        return;
    // Cleared before the text is built, so one stop on a row costs one calculation, however long
    // the user stays there.
    NeedShowInfo = false;
    if (m->LivrTot->Active() && !m->LivrTot->IsEmpty() && I(m->LivrTot, fLIVRTOT_StocRezolvat) == 1)
        PInfoLivr->SetCaption(GetInfoLocatii(m->LivrTot, m->Livr1));
    else
        PInfoLivr->SetCaption(String());
}

// ---- what the module asks -----------------------------------------------------------------------------------------

void TFrmTransf::CurataLivr1(int64_t CodLivrTot)
{
    TTransfDB *m = M();
    // the engine gives back the stock locks of the position's delivery lines as it deletes them
    if (Livrari && m->LivrTot->Active() && !m->LivrTot->IsEmpty() && I(m->LivrTot, fLIVRTOT_CodLivrTot) == CodLivrTot)
    {
        Livrari->CurataLivr1();
        return;
    }
    // without the delivery engine the position's delivery lines go one by one, with their own cascades
    TFiltru f(m->Livr1, "CODLIVRTOT = " + IntToStr(CodLivrTot));
    // There is no Next here: each deletion takes the current row out of the filtered set and
    // brings up the following one, until none is left.
    while (!m->Livr1->IsEmpty())
        m->Livr1->Delete();
}

TDocArticole *TFrmTransf::MotorReceptie() const
{
    // The engine remains the property of NIR_Obj, so the caller must not delete it. The result is
    // null until the window has been shown.
    return NIR_Obj ? NIR_Obj->DocArtObj.get() : nullptr;
}

bool TFrmTransf::CoerentaLivrari(String &Raport)
{
    // Without the engine there is nothing to compare, so the check passes and Raport is left
    // untouched.
    if (!LIVR_Obj)
        return true;
    return LIVR_Obj->CoerentaKStoc_KNIRLIVR(trAll, Raport);
}

bool TFrmTransf::CoerentaReceptii(String &Raport)
{
    // Works like the delivery check: a missing receipt engine counts as agreement. A caller that
    // needs a real comparison must make sure the window has been shown first.
    if (!NIR_Obj)
        return true;
    return NIR_Obj->CoerentaKStoc_KNIRLIVR(trAll, Raport);
}
