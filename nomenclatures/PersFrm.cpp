// The personnel card.
#include "nomenclatures/PersFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/CursuriFrm.h"
#include "nomenclatures/FrmAdresa.h"
#include "nomenclatures/FrmCategPret.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/MeseriiFrm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NCursuriDB.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/IOPersDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "nomenclatures/NUsersDB.h"
#include "nomenclatures/PanouLunar.h"
#include "production/recipes/NLocMuncaDB.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/DetailDate.h"
#include "tools/Validatori.h"

#include "documents/CfgTableEdit.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
// The label is placed 3 pixels below T and is 16 high, so it is centred on the 22-pixel editors
// that the other builders put at the same T. It is owned by o and only parented to p, as are the
// controls of the helpers below.
TLabel *Eticheta(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W = 90)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}

// The label takes its name from the editor's: the two-letter prefix is cut and L is put in front,
// so edNume gets LNume. Names passed here must keep a two-letter prefix. The editor starts 4
// pixels after the label: with L = 8 and LW = 90 it stands at 102. An empty caption makes no label
// and puts the editor at L itself.
TQlvDBActiveEdit *Camp(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const String &Caption,
                       const char *Field, int L, int T, int W, int LW = 90)
{
    if (!Caption.isEmpty())
        Eticheta(o, p, String("L") + Copy(Name, 3), Caption, L, T, LW);
    auto *e = new TQlvDBActiveEdit(o);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(Caption.isEmpty() ? L : L + LW + 4, T, W, 22);
    e->SetDataSource(s);
    e->SetDataField(Field);
    return e;
}

// The bound field holds 1 for ticked and 0 for cleared. Code that writes these fields directly, as
// DoShow does with DELEGAT and AGENT, has to use the same two values for the box to show them.
TQlvDBActiveCheckBox *Bifa(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const String &Caption,
                           const char *Field, int L, int T, int W)
{
    auto *c = new TQlvDBActiveCheckBox(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 22);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->SetDataSource(s);
    c->SetDataField(Field);
    return c;
}

// The lookup key starts out with the name of the card's own field. Where the list calls its key
// otherwise, a later SetLookupField replaces it: TARAN on the person is looked up as CODTARA. The
// label name drops a one-letter prefix here, so bGest gets LGest, unlike in the editor helper.
TQlvDBLookup *Cautare(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const String &Caption,
                      const char *Field, const char *Display, int L, int T, int W, int LW = 90)
{
    if (!Caption.isEmpty())
        Eticheta(o, p, String("L") + Copy(Name, 2), Caption, L, T, LW);
    auto *b = new TQlvDBLookup(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetBounds(Caption.isEmpty() ? L : L + LW + 4, T, W, 22);
    b->SetDataSource(s);
    b->SetDataField(Field);
    b->SetLookupField(Field);
    b->SetLookupDisplay(Display);
    b->SetLookupShowOptions({lsoShowText});
    b->SetText("?");
    return b;
}

TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W,
                       int H = 24)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

// Each item is written as value==text, and SetTranslateValue makes the combo keep the value in the
// field while it shows the text. Choosing "-1==Casatorit" therefore stores -1. The order of the
// items is only the order in the list, so the values must stay with their texts when items are
// moved.
TQlvDBActiveCombo *Combo(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const char *Field,
                         std::initializer_list<const char *> Items, int L, int T, int W)
{
    auto *c = new TQlvDBActiveCombo(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L, T, W, 22);
    c->SetTranslateValue(true);
    for (const char *i : Items)
        c->Items()->Add(i);
    c->SetDataSource(s);
    c->SetDataField(Field);
    return c;
}

// The columns fill the grid: the last one takes the width the others leave.
void LatimeColoane(TQlvDBGrid *g)
{
    if (!g || g->Columns()->Count() == 0)
        return;
    // The last column gets the client width less the other columns and 40 spare pixels. In a grid
    // 400 wide whose other columns take 190, it becomes 170. If the others take 380 the result
    // would be -20, so the floor of 40 applies and the columns together are wider than the grid.
    const int n = g->Columns()->Count();
    int altele = 0;
    for (int i = 0; i + 1 < n; ++i)
        altele += g->Columns()->Items(i)->Width();
    g->Columns()->Items(n - 1)->SetWidth(std::max(40, g->ClientWidth() - altele - 40));
}

// A null data set, or one that is not a TQlvDBTable, makes the cast give null and the answer
// false, so callers can pass the result of a failed lookup straight in. It tests NetState, the
// same state DoShow uses to recognise a new person.
bool Editeaza(TDataSet *t)
{
    auto *q = dynamic_cast<TQlvDBTable *>(t);
    return q && (q->NetState() == dsNetInsert || q->NetState() == dsNetEdit);
}
} // namespace

// The constructor builds the whole card without touching data: the controls get their data sources
// here, and LegaSurse gives those sources their data sets when the form is shown. Handlers set up
// here therefore test DBPers when they run, because the module need not exist yet while the form
// is being built.
TFrmPers::TFrmPers(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmPers");
    SetCaption("Fisier personal");
    SetBounds(40, 30, 860, 680);
    TDataSource *m = MainSource();
    // The loop fills the members through their addresses and must come before any control is
    // bound, since the builders copy the pointer they are given. DSNPers1 is not in the list
    // because it is taken from the monthly panel further down.
    for (TDataSource **s : {&DSAgenda, &DSScoli, &DSLocuri, &DSSkil, &DSPas, &DSCursuri, &DSIntervale,
                            &DSVal, &DSProc})
        *s = new TDataSource(this);

    // under the form's title bar
    auto *corp = new TPanel(this);
    corp->SetName("PCorp");
    corp->SetParent(this);
    corp->SetAlign(alClient);
    corp->SetCaption(String());
    corp->SetBevelOuter(bvNone);
    PHeader = new TPanel(this);
    PHeader->SetName("PHeader");
    PHeader->SetParent(corp);
    PHeader->SetAlign(alTop);
    PHeader->SetHeight(40);
    PHeader->SetCaption(String());
    edNume = Camp(this, PHeader, m, "edNume", "Nume", "NUME", 8, 8, 200, 50);
    edPrenume = Camp(this, PHeader, m, "edPrenume", "Prenume", "PRENUME", 270, 8, 200, 60);
    edMarca = Camp(this, PHeader, m, "edMarca", "Marca", "MARCA", 545, 8, 80, 45);
    chkActiv = Bifa(this, PHeader, m, "chkActiv", "Activ", "ACTIV", 690, 8, 80);

    auto *bottom = new TPanel(this);
    bottom->SetName("PBottom");
    bottom->SetParent(corp);
    bottom->SetAlign(alBottom);
    bottom->SetHeight(62);
    bottom->SetCaption(String());
    BListare = Buton(this, bottom, "BListare", "&Listare", 8, 6, 90);
    BInfoSup = Buton(this, bottom, "BInfoSup", "Informatii suplimentare", 104, 6, 170);
    BArhiva = Buton(this, bottom, "BArhiva", "Arhiva (0)", 280, 6, 100);
    // the count is kept on a hidden label and shown in the button's caption
    LArhiva = new TLabel(this);
    LArhiva->SetName("LArhiva");
    LArhiva->SetParent(bottom);
    LArhiva->SetVisible(false);
    BArhiva->OnClick = [this](TObject *)
    {
        if (!DBPers)
            return;
        // The archive window works through the hidden label, and the button's caption is copied
        // from it afterwards, so it shows the count left after the window's changes. The number
        // 502 is the one used in ArataArhiva and in the form's registration; all of them have to
        // change together.
        ArhivaClick(this, LArhiva, DBPers->PersTable, 502);
        BArhiva->SetCaption("Arhiva (" + LArhiva->Caption() + ")");
    };
    BDocAsoc = Buton(this, bottom, "BDocAsoc", "&Doc. asociate", 386, 6, 110);
    nvPers = new TQlvDBDefNavigatorToolbar(this);
    nvPers->SetName("nvPers");
    nvPers->SetParent(bottom);
    nvPers->SetBounds(504, 2, 350, 58);
    nvPers->SetNavigateOptions({noEdit, noNavigate, noInsert});
    nvPers->SetDataSource(m);
    // Moves, appends, posts and cancels made through the navigator end in DupaOperatie, which
    // refreshes the parts of the card that are not plain bound controls.
    nvPers->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { DupaOperatie(op); };

    PC = new TPageControl(this);
    PC->SetName("PC");
    PC->SetParent(corp);
    PC->SetAlign(alClient);
    auto pagina = [this](const char *name, const char *caption)
    {
        auto *t = new TTabSheet(this);
        t->SetName(name);
        t->SetPageControl(PC);
        t->SetCaption(caption);
        return t;
    };
    TS1 = pagina("TS1", "&1. Date generale");
    TS2 = pagina("TS2", "&2. Date de lucru");
    TS3 = pagina("TS3", "&3. CV");

    // ---- page 1 ----
    Eticheta(this, TS1, "LCetatenie", "Cetatenie", 8, 8);
    cbCetatenie = Combo(this, TS1, m, "cbCetatenie", "CETATENIE",
                        {"0==Stat Extra Comunitar (non UE)", "1==Stat Comunitar (UE)", "-1==Romana"}, 102, 8, 200);
    // This label shares the combo's left edge and row and starts hidden, so that it can stand in
    // the combo's place when the value is not to be shown. The marital status below has the same
    // pair; moving a combo means moving its label too.
    LCetatenieAscuns = Eticheta(this, TS1, "LCetatenieAscuns", "***", 102, 8, 60);
    LCetatenieAscuns->SetVisible(false);
    bTaraN = Cautare(this, TS1, m, "bTaraN", "Tara de nationalitate", "TARAN", "DEN_TARA", 320, 8, 180, 130);
    Eticheta(this, TS1, "LSCivila", "Stare civila", 8, 36);
    cbSCivila = Combo(this, TS1, m, "cbSCivila", "SCIVILA", {"-1==Casatorit", "0==Necasatorit"}, 102, 36, 200);
    LSCivilaAscuns = Eticheta(this, TS1, "LSCivilaAscuns", "***", 102, 36, 60);
    LSCivilaAscuns->SetVisible(false);
    edMama = Camp(this, TS1, m, "edMama", "Mama", "PRENUMEM", 320, 36, 120, 40);
    edTata = Camp(this, TS1, m, "edTata", "Tata", "PRENUMET", 490, 36, 120, 40);
    edCNP = Camp(this, TS1, m, "edCNP", "CNP", "CNP", 8, 64, 140);
    // The number is interpreted on leaving the field and only while the person is being inserted
    // or edited. Passing through the field while browsing changes nothing.
    edCNP->OnExit = [this](TObject *)
    {
        if (Editeaza(DBPers ? DBPers->PersTable : nullptr))
            AfiseazaCNP(edCNP->Text());
    };
    Eticheta(this, TS1, "LTDataNasterii", "Data nasterii:", 250, 64);
    LDataNasterii = Eticheta(this, TS1, "LDataNasterii", String(), 345, 64, 90);
    Eticheta(this, TS1, "LTSex", "Sex:", 440, 64, 40);
    LSex = Eticheta(this, TS1, "LSex", String(), 480, 64, 90);
    ImgPoza = new TImage(this);
    ImgPoza->SetName("ImgPoza");
    ImgPoza->SetParent(TS1);
    ImgPoza->SetBounds(720, 8, 110, 120);
    BFoto = Buton(this, TS1, "BFoto", "FOTO", 720, 132, 110);
    BFoto->OnClick = [this](TObject *)
    {
        TOpenDialog d(this);
        if (d.Execute())
            IncarcaPoza(d.FileName());
    };
    bLocNastere = Cautare(this, TS1, m, "bLocNastere", "Locul nasterii", "LOCNASTERE", "DEN_LOCALIT", 8, 92, 200);
    edBISeria = Camp(this, TS1, m, "edBISeria", "Act identitate: Seria", "BISERIA", 8, 120, 50, 130);
    edBINr = Camp(this, TS1, m, "edBINr", "Numar", "BINR", 200, 120, 90, 45);
    edBIEliberat = Camp(this, TS1, m, "edBIEliberat", "eliberat de", "BIELIBERATDE", 345, 120, 120, 70);
    edLaData = Camp(this, TS1, m, "edLaData", "la data", "LADATADE", 545, 120, 80, 45);
    chkStrainatate = Bifa(this, TS1, m, "chkStrainatate", "Domiciliat in strainatate", "STRAINATATE", 8, 148, 200);
    edDataAng = Camp(this, TS1, m, "edDataAng", "Data angajarii in firma", "DATAANGAJARII", 220, 148, 80, 150);
    edDataPlec = Camp(this, TS1, m, "edDataPlec", "Data plecarii din firma", "DATAPLECARII", 460, 148, 80, 150);
    // The locality, street address, phones and e-mail are bound to DSAgenda, not to the person's
    // main source, because they are kept in the NAgenda detail. A new contact field has to use the
    // same source.
    bLocalitate = Cautare(this, TS1, DSAgenda, "bLocalitate", "Localitate", "CODLOCALIT", "DEN_LOCALIT", 8, 176, 200);
    BAdresa = Buton(this, TS1, "BAdresa", "Adresa", 310, 176, 70, 22);
    edAdresa = Camp(this, TS1, DSAgenda, "edAdresa", String(), "ADRESA", 386, 176, 320);
    // The address text cannot be typed over; it changes only through the address window that
    // BAdresa opens.
    edAdresa->SetReadOnly(true);
    BAdresa->OnClick = [this](TObject *) { EditeazaAdresa(); };
    edTel1 = Camp(this, TS1, DSAgenda, "edTel1", "Telefon 1", "TELEFON", 8, 204, 120);
    edTel2 = Camp(this, TS1, DSAgenda, "edTel2", "Telefon 2", "TELEFONP", 230, 204, 120, 60);
    edEmail = Camp(this, TS1, DSAgenda, "edEmail", "E-Mail", "EMAIL", 420, 204, 200, 45);
    edIBAN = Camp(this, TS1, m, "edIBAN", "Cont", "IBAN", 8, 232, 220);
    bBanca = Cautare(this, TS1, m, "bBanca", "Banca", "CODBANK", "SIMBOL", 330, 232, 150, 45);
    // the monthly records: title, intervals and the current record's data, which slide over the intervals
    auto *luni = new TPanel(this);
    luni->SetName("PLuni");
    luni->SetParent(TS1);
    luni->SetBounds(8, 262, 830, 266);
    luni->SetCaption(String());
    luni->SetBevelOuter(bvNone);
    // The panel gets a function rather than the detail object itself, since DBPers may not be
    // allocated yet when the card is built. The object is looked up at each use, and a null answer
    // is possible.
    Lunar = std::make_unique<TPanouLunar>(this, luni, 830,
                                          [] { return DBPers ? DBPers->NPers1_DetailObj.get() : nullptr; });
    // The members from here to LPerioada are aliases of controls the monthly panel has created.
    // The lookups that follow are bound to DSNPers1 and placed on det, so the panel has to be
    // built before them.
    DSNPers1 = Lunar->Sursa;
    GNPers1 = Lunar->Grid;
    BAddLuna = Lunar->BAdd;
    BDelLuna = Lunar->BDel;
    BDetaliiLuna = Lunar->BDetalii;
    LPerioada = Lunar->LPerioada;
    TWinControl *det = Lunar->PDetalii;
    bIoPers = Cautare(this, det, DSNPers1, "bIoPers", "Caracterizare contabila", "CODIOPERS", "DEN_IOPERS", 10, 28,
                      220, 150);
    bFormatie = Cautare(this, det, DSNPers1, "bFormatie", "Compartiment/Formatie", "CODFORMATIE", "DEN_FORMATIE", 10, 56, 220, 150);
    bFunctie = Cautare(this, det, DSNPers1, "bFunctie", "Functie", "CODFUNCTIE", "DENUMIRE", 10, 84, 220, 150);
    Eticheta(this, det, "LSchimb", "Schimb", 420, 28, 150);
    bSchimb = Buton(this, det, "bSchimb", "?", 574, 28, 60, 22);
    bSchimb->OnClick = [this](TObject *) { AlegeSchimb(); };
    bMeserie = Cautare(this, det, DSNPers1, "bMeserie", "Meserie", "CODMESERIE", "DEN_MESERIE", 420, 56, 220, 150);

    // ---- page 2 ----
    Eticheta(this, TS2, "LImplicite", "Informatii implicite", 8, 4, 200);
    edOrePeZi = Camp(this, TS2, m, "edOrePeZi", "Numar de ore/zi disponibile", "OREPEZI", 8, 24, 50, 170);
    edObs = Camp(this, TS2, m, "edObs", "Observatii", "OBS", 250, 24, 300, 70);
    edComision = Camp(this, TS2, m, "edComision", "Comision (%)", "COMISION", 8, 52, 60, 170);
    chkDelegat = Bifa(this, TS2, m, "chkDelegat", "Delegat", "DELEGAT", 250, 52, 90);
    chkAgent = Bifa(this, TS2, m, "chkAgent", "Agent de vanzari/productie", "AGENT", 350, 52, 220);
    PAgent = new TPanel(this);
    PAgent->SetName("PAgent");
    PAgent->SetParent(TS2);
    PAgent->SetBounds(8, 80, 820, 30);
    PAgent->SetCaption(String());
    PAgent->SetBevelOuter(bvNone);
    bGest = Cautare(this, PAgent, m, "bGest", "Gest.vanzari/productie", "CODGEST", "DEN_GEST", 0, 4, 220, 150);
    bCatPret = Cautare(this, PAgent, m, "bCatPret", "Categorie de pret", "CODCATPRET", "DEN_CATPRET", 400, 4, 220, 120);
    bLocMunca = Cautare(this, TS2, m, "bLocMunca", "Loc munca", "CODLOC", "DENUMIRE", 8, 116, 220);
    bAnaliza = Cautare(this, TS2, m, "bAnaliza", "Analiza", "CODANALIZA", "DEN_ANALIZA", 8, 144, 220);
    // The analysis is not chosen by hand: NodAnalizaSchimbat fills CODANALIZA from the node picked
    // in bNodAnaliza, so the two fields stay in step.
    bAnaliza->SetEnabled(false);
    bNodAnaliza = Cautare(this, TS2, m, "bNodAnaliza", "Nod analiza", "CODANALIZANOD", "DENUMIRE", 420, 144, 220);
    bSubunit = Cautare(this, TS2, m, "bSubunit", "Subunitatea", "CODSUBUNIT", "DEN_SUBUNIT", 8, 172, 220);
    bCentru = Cautare(this, TS2, m, "bCentru", "Centru cost", "CODCENTRU", "DENUMIRE", 420, 172, 220);
    bUser = Cautare(this, TS2, m, "bUser", "Utilizator", "LOGONNAME", "USERNAME", 8, 200, 220);
    // The control is bound to LOGONNAME and displays USERNAME, but the list is keyed by
    // CODUTILIZATOR. The bound field and the key differ in kind here, which is why the choice goes
    // through OnValidate and AlegeUser.
    bUser->SetLookupField("CODUTILIZATOR");
    bUser->OnValidate = [this](TObject *, bool &CanPost)
    {
        TQlvDBDataConnection *s = bUser->Get_Source();
        TDataSet *d = s ? s->DataSet() : nullptr;
        // AlegeUser is called only when the list has a data set, thanks to the short circuit, and
        // its answer decides whether the choice is accepted. Without a list the choice is refused.
        CanPost = d && AlegeUser(d->FieldByName("CODUTILIZATOR")->AsLargeInt());
    };
    BDelUser = Buton(this, TS2, "BDelUser", "x", 324, 200, 24, 22);
    BDelUser->OnClick = [](TObject *)
    {
        // Outside insert and edit the button does nothing, so a click while browsing does not open
        // an edit by itself. Clear leaves the login name null rather than an empty text.
        if (DBPers && Editeaza(DBPers->PersTable))
        {
            TryToEdit(DBPers->PersTable);
            DBPers->PersTable->FieldByName("LOGONNAME")->Clear();
        }
    };
    BParola = Buton(this, TS2, "BParola", "Parola pentru acces#la privilegii de operare", 420, 196, 220, 32);
    BParola->OnClick = [this](TObject *)
    {
        if (DBPers)
            SeteazaParolaPrivilegii(DBPers->PersTable, "Utilizator");
    };
    PLimite = new TPanel(this);
    PLimite->SetName("PLimite");
    PLimite->SetParent(TS2);
    PLimite->SetBounds(8, 236, 830, 290);
    PLimite->SetCaption(String());
    PLimite->SetBevelOuter(bvNone);
    auto pictat = [this](TWinControl *Parinte, const char *Nume, TAlign Aliniere, int Inaltime, const String &Titlu)
    {
        // A height of 0 means that the panel keeps its default: the client-aligned one is sized by
        // its parent and the button panel gets its bounds explicitly. The title, interval and
        // detail panels made with this helper are later handed to DetailDATEObj, which shows and
        // hides the intervals.
        auto *p = new TQlvPaintedPanel(this);
        p->SetName(Nume);
        p->SetParent(Parinte);
        p->SetAlign(Aliniere);
        if (Inaltime)
            p->SetHeight(Inaltime);
        p->SetCaption(Titlu);
        return p;
    };
    PTitluLimite = pictat(PLimite, "PTitluLimite", alTop, 28,
                          "Intervale de valabilitate a procentelor de discount/valorilor maxime pe oferte");
    BDetaliiInterval = Buton(this, PTitluLimite, "BDetaliiInterval", "&Detalii", 730, 2, 90);
    BDetaliiInterval->OnClick = [](TObject *)
    {
        if (DBPers && DBPers->DetailDATEObj)
            DBPers->DetailDATEObj->ShowHideInterval();
    };
    PIntervalLimite = pictat(PLimite, "PIntervalLimite", alTop, 96, String());
    GIntervale = CardGrid(this, PIntervalLimite, DSIntervale, "GIntervale", {{"DATASTART", "Interval ="}, {"DATAEND", ":"}},
                          4, 4, 220, 88);
    auto *butoane = pictat(PIntervalLimite, "PButoaneInterval", alNone, 0, String());
    butoane->SetBounds(228, 4, 70, 88);
    BAddInterval = Buton(this, butoane, "BAddInterval", "+", 4, 4, 30);
    BAddInterval->OnClick = [this](TObject *) { AdaugaInterval(); };
    BDelInterval = Buton(this, butoane, "BDelInterval", "-", 4, 32, 30);
    BDelInterval->OnClick = [this](TObject *) { StergeInterval(); };
    BExport = Buton(this, butoane, "BExport", "Export", 4, 60, 60);
    BExport->OnClick = [this](TObject *) { ExportLimite(); };
    PDetaliiLimite = pictat(PLimite, "PDetaliiLimite", alClient, 0, String());
    LInterval = Eticheta(this, PDetaliiLimite, "LInterval", "?", 4, 2, 400);
    GProc = CardGrid(this, PDetaliiLimite, DSProc, "GProc",
                     {{"DENART", "Clase de articole"}, {"DENPART", "Clase de parteneri"}, {"PROC", "Procent"}}, 4, 24,
                     480, 136);
    BAddProc = Buton(this, PDetaliiLimite, "BAddProc", "+", 488, 24, 30);
    BAddProc->OnClick = [this](TObject *) { AdaugaProcent(); };
    BDelProc = Buton(this, PDetaliiLimite, "BDelProc", "-", 488, 52, 30);
    BDelProc->OnClick = [](TObject *)
    {
        // The module is read at the click, not captured, and an empty table is left alone because
        // there is no current row to delete. The value grid's button follows the same rule.
        if (DBPers && !DBPers->NAgentiProc->IsEmpty())
            DBPers->NAgentiProc->Delete();
    };
    GVal = CardGrid(this, PDetaliiLimite, DSVal, "GVal", {{"SIMBOL", "Moneda"}, {"VALMAX", "Val.max."}}, 524, 24, 260,
                    136);
    BAddVal = Buton(this, PDetaliiLimite, "BAddVal", "+", 788, 24, 30);
    BAddVal->OnClick = [this](TObject *) { AdaugaValori(); };
    BDelVal = Buton(this, PDetaliiLimite, "BDelVal", "-", 788, 52, 30);
    BDelVal->OnClick = [](TObject *)
    {
        if (DBPers && !DBPers->NAgentiVal->IsEmpty())
            DBPers->NAgentiVal->Delete();
    };
    // the class and currency columns choose again from their searches
    for (auto [g, campuri] : {std::pair<TQlvDBGrid *, std::vector<const char *>>{GProc, {"DENART", "DENPART"}},
                              {GVal, {"SIMBOL"}}})
        for (int i = 0; i < g->Columns()->Count(); ++i)
            for (const char *c : campuri)
                if (g->Columns()->Items(i)->FieldName().compare(c, Qt::CaseInsensitive) == 0)
                    g->Columns()->Items(i)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // The handler is told only that a button was pressed, so the selected column is looked up and
    // passed on; that is how one handler can serve both class columns. GVal has a single button
    // column and needs no such argument.
    GProc->OnEditButtonClick = [this](TObject *) { GProcEditButtonClick(GProc->Columns()->Items(GProc->SelectedIndex())); };
    GVal->OnEditButtonClick = [this](TObject *) { GValEditButtonClick(); };

    // ---- page 3: schools and jobs, skills and hobbies, then the courses; the user sizes the panels ----
    auto panou = [this](TWinControl *Parinte, const char *Nume, TAlign Aliniere, int Marime)
    {
        // Marime is a width for a left-aligned panel and a height for the others. With 0 the
        // height is not set, as for the client-aligned panels, which take the space their
        // neighbours leave.
        auto *p = new TPanel(this);
        p->SetName(Nume);
        p->SetParent(Parinte);
        p->SetCaption(String());
        p->SetBevelOuter(bvNone);
        p->SetAlign(Aliniere);
        if (Aliniere == alLeft)
            p->SetWidth(Marime);
        else if (Marime)
            p->SetHeight(Marime);
        return p;
    };
    auto despartitor = [this](TWinControl *Parinte, const char *Nume, TAlign Aliniere)
    {
        auto *d = new TSplitter(this);
        d->SetName(Nume);
        d->SetParent(Parinte);
        d->SetAlign(Aliniere);
        return d;
    };
    // declared in the order they take their place
    PTop1 = panou(TS3, "PTop1", alTop, 176);
    despartitor(TS3, "STop1", alTop);
    PTop2 = panou(TS3, "PTop2", alTop, 136);
    despartitor(TS3, "STop2", alTop);
    PBott1 = panou(TS3, "PBott1", alClient, 0);
    PLeft = panou(PTop1, "PLeft", alLeft, 410);
    // PLeft2 is created on the next line, yet the handler may name it: it is reached through this
    // when the splitter is dragged, long after both panels exist. The two handlers mirror each
    // other and keep the vertical divisions of the upper and middle rows in line.
    despartitor(PTop1, "SLeft", alLeft)->OnMoved = [this](TObject *) { PLeft2->SetWidth(PLeft->Width()); };
    PLeft2 = panou(PTop2, "PLeft2", alLeft, 410);
    despartitor(PTop2, "SLeft2", alLeft)->OnMoved = [this](TObject *) { PLeft->SetWidth(PLeft2->Width()); };
    // a titled grid with its add and delete buttons under it
    auto celula = [&](TWinControl *Parinte, const char *Nume, const char *Eticheta_, const char *Titlu,
                      TDataSource *s, TQlvDBGrid *g, int i)
    {
        // With a name, the cell gets its own client-aligned panel inside Parinte; with null it
        // fills Parinte itself, which must then hold nothing else. So the schools go straight into
        // PLeft, while the jobs get PLocuri in the rest of PTop1.
        TWinControl *c = Nume ? panou(Parinte, Nume, alClient, 0) : Parinte;
        Eticheta(this, c, Eticheta_, Titlu, 0, 0, 200)->SetAlign(alTop);
        // An index below 0 leaves the buttons out, which is how the courses become a list that
        // cannot be changed here. Other indexes make the control names distinct: 2 gives PBut2,
        // BAddCv2 and BDelCv2.
        if (i >= 0)
        {
            auto *jos = panou(c, (String("PBut") + IntToStr(i)).toUtf8().constData(), alBottom, 24);
            auto *a = Buton(this, jos, (String("BAddCv") + IntToStr(i)).toUtf8().constData(), "+", 0, 2, 24, 20);
            auto *d = Buton(this, jos, (String("BDelCv") + IntToStr(i)).toUtf8().constData(), "-", 28, 2, 24, 20);
            // The handler copies s because it outlives the constructor, where celula's reference
            // captures end. The data set is asked for at the click, since the source has none
            // until LegaSurse runs. The new row is posted at once and is then filled in the grid.
            a->OnClick = [s](TObject *)
            {
                if (TDataSet *x = s->DataSet(); x && x->Active())
                {
                    x->Append();
                    x->Post();
                }
            };
            d->OnClick = [s](TObject *)
            {
                if (TDataSet *x = s->DataSet(); x && x->Active() && !x->IsEmpty())
                    x->Delete();
            };
        }
        // The grids are created on the page with provisional bounds; here each moves into its cell
        // and fills it. The positions given at their creation have no lasting effect.
        g->SetParent(c);
        g->SetAlign(alClient);
    };
    GScoli = CardGrid(this, TS3, DSScoli, "GScoli",
                   {{"NR", "Nr."}, {"DELA", "De la"}, {"PANALA", "pana la"}, {"SCOALA", "Institutia de invatamant"}}, 8,
                   24, 400, 150);
    GLocuri = CardGrid(this, TS3, DSLocuri, "GLocuri",
                    {{"NR", "Nr."}, {"DELA", "De la"}, {"PANALA", "pana la"}, {"LOCMUNCA", "Loc de munca"},
                     {"CODFISCAL", "Cod fiscal"}},
                    420, 24, 400, 150);
    GSkil = CardGrid(this, TS3, DSSkil, "GSkil", {{"NR", "Nr."}, {"SKILL", "Aptitudini"}}, 8, 200, 400, 110);
    GPas = CardGrid(this, TS3, DSPas, "GPas", {{"NR", "Nr."}, {"PASIUNE", "Pasiuni"}}, 420, 200, 400, 110);
    // The order of these columns is relied on elsewhere: LegaLookupuri binds the course names to
    // index 1 and the theme names to index 2, and CuloareCurs treats columns numbered below 4
    // apart. Inserting or moving a column near the front means changing those numbers too.
    GCursuri = CardGrid(this, TS3, DSCursuri, "GCursuri",
                     {{"DATA", "Data"}, {"CODCURS", "Curs"}, {"CODTEMA", "Tema"}, {"STARE", "Stare"},
                      {"ORE_REALIZ", "Ore realiz."}, {"NOTA", "Nota"}, {"DEN_OBIECTIV", "Obiectiv"},
                      {"TIPFORMARE", "Tip formare"}, {"NIVELFORMARE", "Nivel formare"}, {"NR", "Nr"}},
                     8, 336, 812, 150);
    GCursuri->SetReadOnly(true);
    GCursuri->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int Col, TColumn *, uint32_t, bool &)
    {
        // The colour depends on the current record of the courses and on the column. The brush's
        // present colour is passed as the default, so cells with no special state keep the one the
        // grid had chosen.
        if (TDataSet *d = DSCursuri->DataSet(); d && d->Active() && !d->IsEmpty())
            c->Brush()->SetColor(CuloareCurs(d, Col, c->Brush()->Color()));
    };
    celula(PLeft, nullptr, "LScoli", "Scoli absolvite", DSScoli, GScoli, 0);
    celula(PTop1, "PLocuri", "LLocuri", "Locuri de munca anterioare", DSLocuri, GLocuri, 1);
    celula(PLeft2, nullptr, "LSkil", "Aptitudini", DSSkil, GSkil, 2);
    celula(PTop2, "PPas", "LPas", "Pasiuni", DSPas, GPas, 3);
    celula(PBott1, nullptr, "LCursuri", "Cursuri de perfectionare ", DSCursuri, GCursuri, -1);

    // ---- commands ----
    BListare->OnClick = [this](TObject *)
    {
        if (!DBPers)
            return;
        TFormViewTables v(this);
        v.InitTables(DBPers);
        v.ShowModal();
    };
    BInfoSup->OnClick = [this](TObject *) { InformatiiSuplimentare(); };
}

// The destructor is defined here, where the included headers give the complete types of the helper
// objects the form holds, such as the monthly panel; a smart pointer needs the complete type to
// delete its object.
TFrmPers::~TFrmPers() = default;

// This joins the card to the module: data sets go to the sources, and handlers that refresh the
// card go to the module, the main source and a table. It runs in DoShow before the record is read.
// Without DBPers nothing is bound and the sources stay empty.
void TFrmPers::LegaSurse()
{
    if (!DBPers)
        return;
    TDBPers *d = DBPers;
    DSNPers1->SetDataSet(d->NPers1);
    DSAgenda->SetDataSet(d->NAgenda);
    DSScoli->SetDataSet(d->NPersCvScol);
    DSLocuri->SetDataSet(d->NPersCvLocM);
    DSSkil->SetDataSet(d->NPersCvSkil);
    DSPas->SetDataSet(d->NPersCvPas);
    DSCursuri->SetDataSet(d->NPersCvCurs);
    DSIntervale->SetDataSet(d->NAgenti1);
    DSVal->SetDataSet(d->NAgentiVal);
    DSProc->SetDataSet(d->NAgentiProc);
    // The module calls this back when a new interval appears, so that the title over the monthly
    // data can follow. The handler holds this form's pointer, and DoClose clears it before the
    // module lets go of the card.
    d->OnIntervalNou = [this]()
    {
        if (DBPers && DBPers->NPers1_DetailObj)
            LPerioada->SetCaption(DBPers->NPers1_DetailObj->LabelInterval());
    };
    MainSource()->SetOnRecordChanged([this](TObject *) { RecordChanged(); });
    MainSource()->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            // A change with no field concerns the record as a whole and is left to RecordChanged.
            // SkipDataChange is raised while the card itself writes a field, as DoShow and
            // NodAnalizaSchimbat do, so that these writes do not set off the reactions meant for
            // the user's changes.
            if (SkipDataChange || !f)
                return;
            if (f->FieldName().compare("AGENT", Qt::CaseInsensitive) == 0)
                AgentSchimbat();
            else if (f->FieldName().compare("CETATENIE", Qt::CaseInsensitive) == 0 ||
                     f->FieldName().compare("TARAN", Qt::CaseInsensitive) == 0)
                CetatenieSchimbata(f);
            else if (f->FieldName().compare("CODANALIZANOD", Qt::CaseInsensitive) == 0)
                NodAnalizaSchimbat();
        });
    d->NAgenti1->AfterScroll = [this](TDataSet *)
    {
        if (!DBPers)
            return;
        // The module's own scroll step runs first, then the caption is read, so LabelInterval
        // answers for the interval just reached and not for the one left behind.
        DBPers->NAgenti1AfterScroll();
        LInterval->SetCaption(DBPers->LabelInterval());
    };
}

// The order matters: sources are bound before fields are written, lookups before the analysis and
// the record are shown, and the panels are initialised before the agent's part is shown or hidden.
// Masking follows the steps that display the record, and Resize comes last because it measures the
// final layout.
void TFrmPers::DoShow()
{
    TQlvDBEditForm::DoShow();
    LegaSurse();
    if (DBPers && DBPers->PersTable->NetState() == dsNetInsert)
    {
        // a person added from a delegate or agent picker already is one
        TryToEdit(DBPers->PersTable);
        // Writing AGENT would otherwise call AgentSchimbat in the middle of the opening. The agent
        // panels are brought up to date further down by ArataPaneluriAgent. Only a record in
        // insert state gets these values, so an existing person's flags are never overwritten on
        // opening.
        SkipDataChange = true;
        DBPers->PersTable->FieldByName("DELEGAT")->SetAsInteger(DBPers->Delegat);
        DBPers->PersTable->FieldByName("AGENT")->SetAsInteger(DBPers->Agent);
        SkipDataChange = false;
    }
    // the CV grids load their layouts, then the first page shows
    PC->SetActivePage(TS3);
    PC->SetActivePage(TS1);
    // The flag is inverted: true means that the user lacks the right. It is set before the record
    // is shown and tested again at the end, where the personal data is masked.
    FFaraGDPR = !AccesGranted("PERSGDPR");
    LegaLookupuri();
    AnalizaPersoanei();
    Lunar->InitPanels();
    ArataArhiva();
    RecordChanged();
    if (DBPers && DBPers->DetailDATEObj)
        DBPers->DetailDATEObj->InitPanels(PTitluLimite, PDetaliiLimite, PIntervalLimite);
    ArataPaneluriAgent();
    AfiseazaSchimb();
    if (FFaraGDPR)
        MascheazaDatePersonale();
    Resize();
    if (edNume->CanFocus())
        edNume->SetFocus();
}

void TFrmPers::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // F3 does the same as the monthly panel's own toggle for its intervals. The key is still
    // passed on, so the base form sees it too.
    if (Key == 114) // F3
        Lunar->ArataAscundeInterval();
    TQlvDBEditForm::KeyDown(Key, Shift);
}

// The configuration reader exists only after the configuration lookup has connected, so before
// that there is nothing to set. With a current monthly record starting in May 2023 it receives
// 2023 and 5; with no record, or a closed table, it receives 0 and 0 instead of keeping the
// previous person's month.
void TFrmPers::ReferintaIoPers()
{
    if (!ValidareIoPers)
        return;
    TDataSet *l = DBPers && DBPers->NPers1->Active() && !DBPers->NPers1->IsEmpty() ? DBPers->NPers1 : nullptr;
    ValidareIoPers->AnReferinta = l ? int32_t(l->FieldByName("ANSTART")->AsInteger()) : 0;
    ValidareIoPers->LunaReferinta = l ? int32_t(l->FieldByName("LUNASTART")->AsInteger()) : 0;
}

void TFrmPers::Resize()
{
    TQlvDBEditForm::Resize();
    // Sizing can call this while the constructor is still building the form. GCursuri is created
    // after the other controls used below, so its presence shows that they exist as well.
    if (!GCursuri || !PLimite || !TS2)
        return;
    // the page may not be laid out yet: the form's width rules
    PLimite->SetWidth(std::max(830, ClientWidth() - 2 * PLimite->Left() - 14));
    // the sliding panels keep the title's width
    for (TQlvPaintedPanel *p : {PIntervalLimite, PDetaliiLimite})
    {
        // Taking both bounds from the title keeps the sliding panels aligned with it at whatever
        // width PLimite has just received: with PLimite at left 8, a form client width of 1000
        // gives 1000 - 16 - 14 = 970, and anything up to 860 gives the minimum of 830.
        p->SetLeft(PTitluLimite->Left());
        p->SetWidth(PTitluLimite->Width());
    }
    BDetaliiInterval->SetLeft(std::max(0, PTitluLimite->Width() - BDetaliiInterval->Width() - 8));
    // the value grid and its buttons take what the percentages leave
    const int dreapta = PDetaliiLimite->ClientWidth() - BAddVal->Width() - 8;
    // The two buttons stand 8 pixels from the right edge and the grid ends 4 pixels before them.
    // In a panel with a client width of 830 and 30-pixel buttons they go to 792, and GVal,
    // starting at 524, becomes 264 wide. On a narrow panel the grid stops shrinking at 120.
    BAddVal->SetLeft(dreapta);
    BDelVal->SetLeft(dreapta);
    GVal->SetWidth(std::max(120, dreapta - 4 - GVal->Left()));
    // Column widths come last because they are worked out from the grids' client widths, some of
    // which have just changed.
    for (TQlvDBGrid *g : {GIntervale, GProc, GVal, GNPers1, GCursuri, GScoli, GLocuri, GSkil, GPas})
        LatimeColoane(g);
}

// The card takes its own pieces off the module, which can outlive it: InregistreazaPersDoc, for
// one, releases DBPers only after the editing call returns. The interval callback has to go
// because it points to this form.
void TFrmPers::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    ValidareIoPers.reset();
    if (DBPers)
    {
        DBPers->OnIntervalNou = nullptr;
        DBPers->ReleaseMarci();
    }
}

// The lists reach the lookups in three ways: modules found by name, connections that allocate
// their module when first opened, and modules allocated at once for the courses grid and the
// percentage classes. The lookup fields are renamed to the lists' own keys along the way.
void TFrmPers::LegaLookupuri()
{
    // DoShow calls this on each showing. A filled FConexiuni means that the lookups are already
    // bound, and binding again would add a second set of connections. In server mode none are
    // bound.
    if (g_ServerMode || !FConexiuni.empty())
        return;
    struct SursaCautare
    {
        TQlvDBLookup *b;
        const char *modul, *view;
    };
    // the lookups whose lists are registered by their subsystems
    const SursaCautare surse[] = {{bUser, "TUsersDB", "ViewMic"},
                                  {bBanca, "TDBNBanci", "ViewMicBanci"},
                                  {bFormatie, "TFormatiiDB", "ViewMic"},
                                  {bGest, "TProiectSecDB", "ViewMicGestAux"}};
    for (const SursaCautare &s : surse)
    {
        // A module may be unavailable, and the lookup then simply stays without a list. When the
        // module was obtained but the view is missing or has no data set, the allocation is given
        // back before going on, so that each failed attempt is balanced by a release.
        TQlvDBModule *mod = AllocModuleByName(s.modul, Qlv32_MainSQLConnection);
        auto *v = mod ? dynamic_cast<TQlvDBDataViewInfo *>(mod->FindComponent(s.view)) : nullptr;
        if (!v)
        {
            if (mod)
                TQlvDBModule::ReleaseModule(mod);
            continue;
        }
        auto *dc = new TQlvDBDataConnection(this);
        dc->SetDataSet(v->GetView(0));
        if (!dc->DataSet())
        {
            TQlvDBModule::ReleaseModule(mod);
            continue;
        }
        s.b->SetLookupSource(dc);
        FConexiuni.push_back(dc);
    }
    // the warehouses and workplaces are the session's subunit's, or the default one's for the central subunits
    for (TQlvDBLookup *b : {bGest, bLocMunca})
        b->OnPrepareView = [](TObject *, QChar &, TQlvDBDataConnection *&Source)
        {
            // A session in subunit 0 or 1 searches in g_SubunitateDefault, while one in subunit 5
            // searches in 5. The subunit is set before CreateSearch so that the search is built
            // and run for the right one.
            const int64_t s = g_Subunitate();
            SetSubunitDocOnServer(s < 2 ? g_SubunitateDefault : s);
            if (Source && Source->Props())
                Source->Props()->CreateSearch();
        };
    // the configurations, teams, jobs and trades are read at the start of the current monthly record
    for (TQlvDBLookup *b : {bIoPers, bFormatie, bFunctie, bMeserie})
        b->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Source)
        {
            // The reference month is set before the search is rebuilt. The user may have moved to
            // another monthly record since the last opening, so this is repeated each time and not
            // once at binding.
            ReferintaIoPers();
            if (Source && Source->Props())
                Source->Props()->CreateSearch();
        };
    // the lists whose modules the card allocates itself, on the lookup's first opening
    auto main = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    // This replaces the key name the builder guessed from the bound field and records the
    // connection. The key must be a column of the list: both the place of birth and the locality
    // use CODLOCALIT, although the person's own field for the first is LOCNASTERE.
    auto leaga = [this](TQlvDBLookup *b, TQlvDBDataConnection *dc, const char *Cheie)
    {
        b->SetLookupField(Cheie);
        b->SetLookupSource(dc);
        FConexiuni.push_back(dc);
    };
    // the configuration reader comes with the configuration lookup's rows
    auto *config = new TCardLookup<TDBIOPERS>(this, "DCIoPers", DBIOPERS, &TDBIOPERS::Make, main,
                                              [](TDBIOPERS *x) { return x->ViewMic; },
                                              [](TComponent *o) -> TComponent * { return new TFrmIoPers(o); });
    // Before this first connection ReferintaIoPers returns at once. The reader works over the
    // lookup's own data set, and DoClose drops it.
    config->DupaConectare = [this](TDataSet *d) { ValidareIoPers = std::make_unique<TIoPersLuna>(d); };
    leaga(bIoPers, config, "CODIOPERS");
    leaga(bTaraN,
          new TCardLookup<TDBTari>(this, "DCTari", DBTari, &TDBTari::Make, main, [](TDBTari *x) { return x->ViewMic; },
                                   [](TComponent *o) -> TComponent * { return new TFrmTari(o); }),
          "CODTARA");
    auto localitati = [this, main](const char *Nume)
    {
        // The place of birth and the home locality share the module and the view definition but
        // have separate connections under different names, one for each lookup.
        return new TCardLookup<TDBLocalit>(this, Nume, DBLocalit, &TDBLocalit::Make, main,
                                           [](TDBLocalit *x) { return x->DBVLocalit1; },
                                           [](TComponent *o) -> TComponent * { return new TFrmLocalit(o); });
    };
    leaga(bLocNastere, localitati("DCLocNastere"), "CODLOCALIT");
    leaga(bLocalitate, localitati("DCLocalitate"), "CODLOCALIT");
    leaga(bFunctie,
          new TCardLookup<TFunctiiDB>(this, "DCFunctii", FunctiiDB, &TFunctiiDB::Make, main,
                                      [](TFunctiiDB *x) { return x->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TFrmFunctii(o); }),
          "CODFUNCTIE");
    leaga(bMeserie,
          new TCardLookup<TMeseriiDB>(this, "DCMeserii", MeseriiDB, &TMeseriiDB::Make, main,
                                      [](TMeseriiDB *x) { return x->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TFrmMeserii(o); }),
          "CODMESERIE");
    leaga(bCatPret,
          new TCardLookup<TNCategPretDB>(this, "DCCatPret", NCategPretDB, &TNCategPretDB::Make, main,
                                         [](TNCategPretDB *x) { return x->ViewMicCatPret; },
                                         [](TComponent *o) -> TComponent * { return new TFrmCategPret(o); }),
          "CODCATPRET");
    // Unlike the neighbouring lists, which create their edit form directly, this one takes the
    // form's factory from the registry by class name.
    leaga(bLocMunca,
          new TCardLookup<TLocMuncaDB>(this, "DCLocMunca", LocMuncaDB, &TLocMuncaDB::Make, main,
                                       [](TLocMuncaDB *x) { return x->ViewMic; }, FindEditFormClass("TFrmLocMunca")),
          "CODLOC");
    leaga(bSubunit,
          new TCardLookup<TDBSubunit>(this, "DCSubunit", DBSubunit, &TDBSubunit::Make, main,
                                      [](TDBSubunit *x) { return x->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TFrmSubunit(o); }),
          "CODSUBUNIT");
    leaga(bCentru,
          new TCardLookup<TCentreCostDB>(this, "DCCentru", CentreCostDB, &TCentreCostDB::Make, main,
                                         [](TCentreCostDB *x) { return x->ViewMic; },
                                         [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); }),
          "CODCENTRU");
    // the analysis is chosen before its nodes are listed
    auto analiza = [this, main](const char *Nume, TQlvDBDataViewInfo *TAnalizaDB::*View)
    {
        // The member pointer lets one helper serve both lists, the analyses and the nodes.
        // ForteazaChooseAnaliza is set whenever the view is fetched, before the view is returned,
        // so the flag is already on when the list is used.
        auto *dc = new TCardLookup<TAnalizaDB>(this, Nume, AnalizaDB, &TAnalizaDB::Make, main,
                                               [View](TAnalizaDB *x)
                                               {
                                                   x->ForteazaChooseAnaliza = true;
                                                   return x->*View;
                                               });
        // the module's first allocation resets the analysis in use to the firm's
        dc->DupaConectare = [this](TDataSet *) { AnalizaPersoanei(); };
        // The connection is returned so that the caller can keep it: AnalizaPersoanei needs
        // dcNodAnaliza to reread an open node list.
        return dc;
    };
    dcAnaliza = analiza("DCAnaliza", &TAnalizaDB::ViewMic);
    leaga(bAnaliza, dcAnaliza, "CODANALIZA");
    dcNodAnaliza = analiza("DCNodAnaliza", &TAnalizaDB::ViewAnalizaNod);
    leaga(bNodAnaliza, dcNodAnaliza, "CODANALIZANOD");
    // the courses grid shows names at once: its lists are bound now
    auto coloana = [this](int Index, const char *Cheie, const char *Den, TQlvDBDataViewInfo *View)
    {
        // Index is the position in GCursuri, counted from 0. The column shows Den for the code it
        // holds, and the connection is made even if the column turns out to be of another class,
        // in which case the code is shown as it is.
        auto *dc = new TQlvDBDataConnection(this);
        dc->SetDataSet(View->GetView(0));
        FConexiuni.push_back(dc);
        if (auto *c = dynamic_cast<TQlvDBColumn *>(GCursuri->Columns()->Items(Index)))
        {
            c->SetQlvButtonStyle(cbsLookupOnly);
            c->SetLookupField(Cheie);
            c->SetLookupDisplay(Den);
            c->SetLookupSource(dc);
        }
        return dc;
    };
    // Allocation comes first because the view is dereferenced straight away in the next call. The
    // same holds for the themes and for the two class lists below.
    TQlvDBModule::AllocModule(CursuriDB, &TCursuriDB::Make, Qlv32_MainSQLConnection);
    dcCursuri = coloana(1, "CODCURS", "DEN_CURS", CursuriDB->ViewMic);
    TQlvDBModule::AllocModule(TemeDB, &TTemeDB::Make, Qlv32_MainSQLConnection);
    dcTeme = coloana(2, "CODTEMA", "DEN_TEMA", TemeDB->ViewMic);
    // No lookup control is bound to the currencies: the connection is only kept in dcMonede, with
    // the others in FConexiuni.
    dcMonede = new TCardLookup<TDBMonede>(this, "DCMonede", DBMonede, &TDBMonede::Make, main,
                                          [](TDBMonede *x) { return x->ViewMic; },
                                          [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    FConexiuni.push_back(dcMonede);
    // the classes of an agent's percentages
    TQlvDBModule::AllocModule(ClaseArtDB, &TClaseArtDB::Make, Qlv32_MainSQLConnection);
    dcClaseA = new TQlvDBDataConnection(this);
    dcClaseA->SetDataSet(ClaseArtDB->ViewMicClase->GetView(0));
    TQlvDBModule::AllocModule(DBNClasePart, &TDBNClasePart::Make, Qlv32_MainSQLConnection);
    dcClaseP = new TQlvDBDataConnection(this);
    dcClaseP->SetDataSet(DBNClasePart->ViewMic->GetView(0));
}

// Saved sizes are raised to at least 60 high and 100 wide, so a panel dragged nearly shut comes
// back usable. With nothing saved, the present size is the default. PLeft2 has no setting of its
// own and copies PLeft, to match the linked splitters.
void TFrmPers::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    PTop1->SetHeight(std::max(60, LoadInteger("PTop1_Height", PTop1->Height())));
    PTop2->SetHeight(std::max(60, LoadInteger("PTop2_Height", PTop2->Height())));
    PBott1->SetHeight(std::max(60, LoadInteger("PBott1_Height", PBott1->Height())));
    PLeft->SetWidth(std::max(100, LoadInteger("PLeft_Width", PLeft->Width())));
    PLeft2->SetWidth(PLeft->Width());
}

// The names must be the ones ReadChild loads, or the user's layout is lost at the next opening.
// The width of PLeft stands for both columns.
void TFrmPers::WriteChild()
{
    SaveInteger("PTop1_Height", PTop1->Height(), -1);
    SaveInteger("PTop2_Height", PTop2->Height(), -1);
    SaveInteger("PBott1_Height", PBott1->Height(), -1);
    SaveInteger("PLeft_Width", PLeft->Width(), -1);
    TQlvDBEditForm::WriteChild();
}

// The analysis in use is brought into line after any operation. Moving, appending and cancelling
// can change which record or values are shown, so the shift, agent panels and archive count are
// refreshed; posting keeps the same person and needs only the agent panels. The focus returns to
// the name only for a new person.
void TFrmPers::DupaOperatie(int Op)
{
    if (!DBPers)
        return;
    AnalizaPersoanei();
    switch (Op)
    {
    case nopCancel:
    case nopCancelAppend:
    case nopAppend:
    case nopNext:
    case nopPrev:
        AfiseazaSchimb();
        ArataPaneluriAgent();
        ArataArhiva();
        break;
    case nopPost:
        ArataPaneluriAgent();
        break;
    default:
        break;
    }
    if (Op == nopAppend && edNume->CanFocus())
        edNume->SetFocus();
}

// The count belongs to the pair of 502 and the person's code, so it has to be asked for again
// whenever the current person changes. The hidden label receives it first and the button repeats
// it.
void TFrmPers::ArataArhiva()
{
    if (!DBPers || !DBPers->PersTable->Active())
        return;
    DoCaptionArhiva(LArhiva, 502, DBPers->PersTable->FieldByName("CODPERS")->AsLargeInt());
    BArhiva->SetCaption("Arhiva (" + LArhiva->Caption() + ")");
}

// EXPERT_CodAnaliza is shared state outside the card, and this makes it follow the current person.
// With 3 in use and a person on 7, the module remembers 3 as the old one and 7 becomes current.
// The comparison has to be made before the assignment, or no change would ever be seen.
void TFrmPers::AnalizaPersoanei()
{
    if (!DBPers || !DBPers->PersTable->Active())
        return;
    const int64_t cod = DBPers->PersTable->FieldByName("CODANALIZA")->AsLargeInt();
    if (AnalizaDB)
        AnalizaDB->OldEXPERT_CodAnaliza = EXPERT_CodAnaliza;
    const bool alta = cod != EXPERT_CodAnaliza;
    EXPERT_CodAnaliza = cod;
    // an open node list is read again for the other analysis
    TDataSet *n = dcNodAnaliza ? dcNodAnaliza->DataSet() : nullptr;
    // Only a list that is already open is closed and opened again. One not yet opened will read
    // the right analysis at its first opening, so opening it here would be wasted work.
    if (alta && n && n->Active())
    {
        n->Close();
        n->Open();
    }
}

// The node decides the analysis, which is read from analizanod. A cleared node, or a code with no
// row there, leaves CODANALIZA as it was. EXPERT_CodAnaliza is not changed here; it follows when
// AnalizaPersoanei next runs, for example after the post.
void TFrmPers::NodAnalizaSchimbat()
{
    TDataSet *t = DBPers->PersTable;
    TField *nod = t->FieldByName("CODANALIZANOD");
    if (nod->IsNull())
        return;
    const String cod =
        Scalar("SELECT codanaliza FROM <owner>.analizanod WHERE codanalizanod = " + IntToStr(nod->AsLargeInt()));
    if (cod.isEmpty())
        return;
    SkipDataChange = true;
    t->FieldByName("CODANALIZA")->SetAsLargeInt(cod.toLongLong());
    SkipDataChange = false;
}

// The test on STARE comes first. A course with STARE 9 and SUPLIM 1 has the first colour in the
// columns numbered below 4 and the second in the rest; with STARE 9 alone, the rest keep the
// default.
std::int32_t TFrmPers::CuloareCurs(TDataSet *Curs, int Col, std::int32_t Implicit)
{
    if (Curs->FieldByName("STARE")->AsInteger() == 9 && Col < 4)
        return 8640131;
    if (Curs->FieldByName("SUPLIM")->AsInteger() == 1)
        return 10018803;
    return Implicit;
}

// The person is put into edit before the address record is changed, so the address belongs to an
// edit of the card. BAdresa is passed along with the NAgenda table.
void TFrmPers::EditeazaAdresa()
{
    if (!DBPers)
        return;
    TryToEdit(DBPers->PersTable);
    EditeazaAdresaCard(DBPers->NAgenda, BAdresa);
}

// The list is opened on demand and its search rebuilt before the window appears. Character 13 is
// Enter, so the search starts as if that key had been pressed. The result is true only for mrOk; a
// missing connection, properties or data set counts as nothing chosen.
bool TFrmPers::Cauta(TQlvDBDataConnection *Dc, int64_t Cod)
{
    TQlvDBDataViewProps *p = Dc ? Dc->Props() : nullptr;
    if (!p || !Dc->DataSet())
        return false;
    if (!Dc->DataSet()->Active())
        Dc->DataSet()->Open();
    QChar k(13);
    p->CreateSearch();
    return p->ShowSearch(k, this, -1, Cod, -1) == mrOk;
}

// Code and name are written together, so the grid shows the class without another lookup, and the
// row is posted at once. DBPers must be allocated, since it is not tested here. AlegeClasaPart
// does the same for the partner class in the same row.
void TFrmPers::AlegeClasaArt(int64_t Cod, const String &Den)
{
    TQlvDBDetailTable *p = DBPers->NAgentiProc;
    TryToEdit(p);
    p->FieldByName("CODOBIECT")->SetAsLargeInt(Cod);
    p->FieldByName("DENART")->SetAsString(Den);
    p->Post();
}

void TFrmPers::AlegeClasaPart(int64_t Cod, const String &Den)
{
    TQlvDBDetailTable *p = DBPers->NAgentiProc;
    TryToEdit(p);
    p->FieldByName("CODPART")->SetAsLargeInt(Cod);
    p->FieldByName("DENPART")->SetAsString(Den);
    p->Post();
}

// The card is registered twice over: by class name, for code that creates forms from a name, and
// under 502, for opening one person by code. The second is skipped if 502 already has a handler,
// so repeated calls do not register it again.
void InregistreazaPersDoc()
{
    RegisterEditFormClass("TFrmPers", [](TComponent *o) -> TComponent * { return new TFrmPers(o); });
    if (AreEditForm(502))
        return;
    InregistreazaEditForm(502,
                          [](const TDeschideEditFormArgs &a)
                          {
                              // Allocation and release frame the editing, because the card works
                              // through DBPers from its showing to its closing. The edit class is
                              // given to the view before EditOneRecord, which needs it to create
                              // the card, and DisallowEdit is inverted into the permission to
                              // edit.
                              TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Qlv32_MainSQLConnection);
                              TQlvDBDataViewInfo *v = DBPers->ViewMare;
                              v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPers(o); });
                              v->EditOneRecord(1, a.AllignForm, 0, a.CodDoc, !a.DisallowEdit, false, nullptr);
                              TQlvDBModule::ReleaseModule(DBPers);
                          });
}
