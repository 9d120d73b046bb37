// Analysis descriptors and the unidentified article codes dialog.
#include "nomenclatures/NDescriptoriDB.h"

#include "assets/ParcAutoDB.h"
#include "assets/UtilajeDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NomPartMici.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/FormatiiFrm.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NClaseArtFrm.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NSubunitFrm.h"
#include "nomenclatures/PersFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <memory>

// Keeps analysis descriptors and their possible values, and holds a small dialog for saving a list
// of unidentified article codes. The module pairs a master table with a detail table of values and
// supplies the lookup views; the edit form works on both through the global DBDescriptori pointer
// and checks it for null before use. The descriptor's TIP code drives the form: it selects the
// lookup behind the correspondent column and the query that can fill the values in bulk. A code
// therefore has to agree between TipDescript, InterogareNomenclator and SurseLookup. Changing TIP
// first clears the correspondents and then rebuilds the lookup, since old keys mean nothing in
// another nomenclature.
TDBDescriptori *DBDescriptori = nullptr;

// Both tables use cached updates, so posts from the form stay in memory until the updates are
// applied. Descriptori1 is tied to Descriptori as its detail, which is why the master has to be
// created first.
TDBDescriptori::TDBDescriptori(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBDescriptori");
    Descriptori = new TQlvDBMasterTable(this);
    Descriptori->SetName("Descriptori");
    Descriptori->SetTableName("TMP_DESCRIPTORI");
    Descriptori->UpdateOptions().KeyFields = "CODDESCRIPTOR";
    Descriptori->SetCachedUpdates(true);
    Descriptori->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Descriptori->OnValidatePost = [this](TObject *s, bool &c) { DescriptoriValidatePost(s, c); };
    // Fields are reached by position here and in DescriptoriValidatePost (1 for the name), so a
    // change in the table's column order would silently redirect both.
    Descriptori->OnNewRecord = [](TDataSet *d) { d->Fields(3)->SetAsInteger(0); };
    Descriptori1 = new TQlvDBDetailTable(this);
    Descriptori1->SetName("Descriptori1");
    Descriptori1->SetTableName("TMP_DESCRIPTORI1");
    Descriptori1->UpdateOptions().KeyFields = "CODDESCRIPTOR1";
    Descriptori1->SetCachedUpdates(true);
    Descriptori1->SetMasterTable(Descriptori);

    // Settings common to all four views. Statement, edit mode and columns are left to the caller,
    // because the views differ in them.
    auto view = [this](const char *name, const char *caption, const char *decode)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_DESCRIPTORI";
        v->PermissionName = "DESCRIPT";
        v->InfoDecodeTable = decode;
        v->ViewMode = vmQuery;
        return v;
    };
    // The loop walks the addresses of the two members, so each one receives its own view object
    // with the same statements; comparing the address with &ViewMare picks the name. After the
    // loop the views differ only in name and in ViewMare being Detailed.
    for (TQlvDBDataViewInfo **pv : {&ViewMare, &ViewMic})
    {
        auto *v = view(pv == &ViewMare ? "ViewMare" : "ViewMic", "Descriptori de analiza", "DESCRIPTORI");
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->Columns = {{"DEN_DESCRIPTOR", "Descriptor"}, {"SIMBOL", "Simbol"}, {"TIP", "Tip"}};
        v->SQL()->SetText("SELECT * FROM <owner>.V_DESCRIPTORI <where_filter>");
        v->SQLFilteredByPK()->SetText("SELECT * FROM <owner>.V_DESCRIPTORI WHERE CODDESCRIPTOR = <pk_code>");
        v->SetTable(Descriptori);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmDescriptori(o); });
        *pv = v;
    }
    ViewMare->Detailed = true;

    ViewMic1 = view("ViewMic1", "Valori descriptori de analiza", "DESCRIPTORI1");
    ViewMic1->SetEditMode({});
    ViewMic1->Columns = {{"VALOARE", "Valoare"}, {"DENASOCIAT", "Corespondent"}};
    ViewMic1->OnCustomizeSqlText = [this](TObject *s) { ViewMic1CustomizeSqlText(s); };
    // Called once by hand so that the view has a statement before its first customize event; later
    // events rebuild it with the CodDescriptor of that moment.
    ViewMic1CustomizeSqlText(ViewMic1);

    V_DECODE_DESCRIPT = view("V_DECODE_DESCRIPT", "Valori descriptori analiza", "V_DECODE_DESCRIPT");
    V_DECODE_DESCRIPT->SetEditMode({});
    V_DECODE_DESCRIPT->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmDescriptori(o); });
    V_DECODE_DESCRIPT->Columns = {{"INDEXLOCAL", "Nivel"}, {"DEN_DESCRIPTOR", "Valori descriptori analiza"}};
    V_DECODE_DESCRIPT->OnCustomizeSqlText = [this](TObject *s) { DecodeCustomizeSqlText(s); };
    // the search shows the levels of the project set last
    V_DECODE_DESCRIPT->BeforeShowSearch = [](TObject *, TDataSet *d)
    {
        if (d)
        {
            d->Close();
            d->Open();
        }
    };
    DecodeCustomizeSqlText(V_DECODE_DESCRIPT);
}

TDBDescriptori::~TDBDescriptori() = default;

TQlvDBModule *TDBDescriptori::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBDescriptori(AOwner, UseSQLConnection);
}

void TDBDescriptori::DescriptoriValidatePost(TObject *, bool &CanPost)
{
    CanPost = TestAsString(Descriptori->Fields(1), String(), "Introdu denumire element !", nullptr);
}

// The descriptor code is written into the text, not bound as a parameter, so CodDescriptor has to
// be set before the view asks for its statement. With CodDescriptor 12 the last line reads WHERE
// CODDESCRIPTOR = 12.
void TDBDescriptori::ViewMic1CustomizeSqlText(TObject *)
{
    ViewMic1->SQL()->Clear();
    ViewMic1->SQL()->Add("SELECT * ");
    ViewMic1->SQL()->Add("FROM <owner>.V_DESCRIPTORI1");
    ViewMic1->SQL()->Add("WHERE CODDESCRIPTOR = " + String::number(CodDescriptor));
    ViewMic1->SQLFiltered = false;
}

// The key of this view is INDEXLOCAL, a level inside one analysis, so the single-row statement
// needs CODANALIZA as well. With CodAnaliza 7 and level 2 it ends in CODANALIZA = 7 AND INDEXLOCAL
// = 2; without the first condition, level 2 of other analyses could match too.
void TDBDescriptori::DecodeCustomizeSqlText(TObject *)
{
    V_DECODE_DESCRIPT->SQL()->SetText("SELECT * FROM <owner>.V_DECODE_DESCRIPT WHERE CODANALIZA = " +
                                      String::number(CodAnaliza));
    V_DECODE_DESCRIPT->SQLFilteredByPK()->SetText("SELECT * FROM <owner>.V_DECODE_DESCRIPT WHERE CODANALIZA = " +
                                                  String::number(CodAnaliza) + " AND INDEXLOCAL = <pk_code>");
}

// The save button has no modal result, so the dialog stays open after saving; the exit button and
// the Esc key end it with mrCancel.
TEartNeidentif::TEartNeidentif(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EartNeidentif");
    SetCaption("Coduri de articole neidentificate");
    SetClientSize(460, 360);
    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 8, 444, 300);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical);
    BSalvare = new TQlvGlassButton(this);
    BSalvare->SetName("BSalvare");
    BSalvare->SetParent(this);
    BSalvare->SetCaption("&Salvare erori");
    BSalvare->SetBounds(232, 318, 110, 32);
    BSalvare->OnClick = [this](TObject *) { SalveazaErori(); };
    BInchide = new TQlvGlassButton(this);
    BInchide->SetName("BInchide");
    BInchide->SetParent(this);
    BInchide->Kind = mkCancel;
    BInchide->SetCaption("I&esire");
    BInchide->SetModalResult(mrCancel);
    BInchide->SetCancel(true);
    BInchide->SetBounds(350, 318, 100, 32);
}

void TEartNeidentif::DoShow()
{
    TQlvTitleForm::DoShow();
    BringToFront();
}

// The export folder is looked up per user and per firm: user 5 in firm 2 reads the section
// ExportLst5_Firma_2. When nothing is stored there, the shared constant CaleListeComune is used,
// and without KConst the result stays empty.
String TEartNeidentif::CaleImplicita()
{
    const String sectiune =
        "ExportLst" + String::number(g_UserID()) + "_Firma_" + String::number(g_FirmaCurenta());
    String cale = ReadDefaultValue(sectiune, "Cale", "Defaults.Ini");
    if (cale.isEmpty() && KConst)
        cale = KConst->AsString("CaleListeComune");
    return cale;
}

// CaleImplicita gives the dialog its starting path. False means that no file name was confirmed
// and nothing was written.
bool TEartNeidentif::SalveazaErori()
{
    String cale = CaleImplicita();
    if (!Save_FileName("Format text (*.txt)|*.txt", cale))
        return false;
    // a failed write reaches the user as the framework's error; the dialog stays
    Memo1->Lines()->SaveToFile(cale);
    return true;
}

// The order here is the order of the radio buttons, while Cod is what the record stores in TIP, so
// entries may be moked around but a code must keep its meaning. Apart from 0, which has no
// nomenclature, each code needs an entry in InterogareNomenclator and one in SurseLookup.
const TTipDescript TipDescript[17] = {
    {0, "Diverse"},        {80, "Tari"},        {81, "Judete"},          {82, "Orase"},       {85, "Activitati"},
    {70, "Subunitati"},    {86, "Gestiuni"},    {87, "Centre cost"},     {90, "Formatii"},    {100, "Clase articole"},
    {22, "Articole"},      {75, "Parc auto"},   {2, "Conturi"},          {60, "Parteneri"},   {50, "Personal"},
    {11, "Monede"},        {101, "Utilaje"}};

// Builds a statement with exactly two columns, the key first and the text second, because
// AduTotNomenclatorul reads them by position. Kind 81 gives SELECT CODJUDET, DEN_JUDET FROM NJUDET
// WHERE CODJUDET > 0. Kind 0 and unknown kinds give an empty string, which the caller takes as
// nothing to bring in.
String InterogareNomenclator(int Tip)
{
    struct TSursa
    {
        int Tip;
        const char *Tabela, *Cheie, *Text;
    };
    static const TSursa surse[] = {
        {80, "NTARI", "CODTARA", "DEN_TARA"},          {81, "NJUDET", "CODJUDET", "DEN_JUDET"},
        {82, "NLOCALIT", "CODLOCALIT", "DEN_LOCALIT"}, {85, "NACTIVIT", "CODACTIVIT", "DEN_ACTIVIT"},
        {70, "NSUBUNIT", "CODSUBUNIT", "DEN_SUBUNIT"}, {86, "NGEST", "CODGEST", "DEN_GEST"},
        {87, "CENTRECOST", "CODCENTRU", "DENUMIRE"},   {90, "FORMATII", "CODFORMATIE", "DEN_FORMATIE"},
        {100, "NCLASEA", "CODCLASEA", "DEN_CLASEA"},   {22, "NARTOBJ", "CODOBIECT", "DENUMIRE"},
        {75, "NPARCAUT", "CODNPARCAUT", "NRINREG"},    {2, "NCONT", "CODCONT", "SIMBOL"},
        {60, "NPART", "CODPART", "DEN_PART"}};
    // Applied only to the texts put together with ||, so that PostgreSQL returns them as varchar;
    // plain columns keep their own type.
    const String cast = Quelvar_POSTGRES ? "::varchar" : "";
    for (const TSursa &s : surse)
        if (s.Tip == Tip)
            return String("SELECT ") + s.Cheie + ", " + s.Text + " FROM " + s.Tabela + " WHERE " + s.Cheie + " > 0";
    switch (Tip)
    {
    case 50:
        return "SELECT CODPERS, (NUME || ';' || PRENUME)" + cast + " FROM NPERS WHERE CODPERS > 0";
    case 11:
        // the national currency has key 0 and is a value like any other
        return "SELECT CODMONEDA, DEN_MONEDA FROM NMONEDE";
    case 101:
        // A name Strung with model X1 and series 55 becomes Strung X1;55. The LEFT JOIN keeps
        // equipment whose article is not found, and COALESCE keeps a null part from turning the
        // whole text null on PostgreSQL.
        return "SELECT U.CODUTILAJ, (COALESCE(O.DENUMIRE, '') || ' ' || COALESCE(U.MODEL, '') || CASE WHEN "
               "COALESCE(U.SERIEF, '') = '' THEN '' WHEN COALESCE(U.MODEL, '') = '' THEN U.SERIEF ELSE ';' || "
               "U.SERIEF END)" +
               cast + " FROM UTILAJE U LEFT JOIN NARTOBJ O ON O.CODOBIECT = U.CODOBIECT WHERE U.CODUTILAJ > 0";
    default:
        return String();
    }
}

TFrmDescriptori::TFrmDescriptori(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmDescriptori");
    SetCaption("Descriptori de analiza");
    SetBounds(80, 60, 640, 560);
    auto camp = [this](const char *name, const char *caption, const char *field, int t, int w)
    {
        auto *l = new TLabel(this);
        l->SetName(String("L") + Copy(name, 3));
        l->SetParent(this);
        l->SetCaption(caption);
        l->SetBounds(16, t + 3, 80, 16);
        auto *e = new TQlvDBActiveEdit(this);
        e->SetName(name);
        e->SetParent(this);
        e->SetBounds(100, t, w, 22);
        e->SetDataSource(MainSource());
        e->SetDataField(field);
        return e;
    };
    edDenumire = camp("edDenumire", "&Descriptor", "DEN_DESCRIPTOR", 44, 400);
    edSimbol = camp("edSimbol", "&Simbol", "SIMBOL", 72, 120);
    DSValori = new TDataSource(this);
    GValori = new TQlvDBGrid(this);
    GValori->SetName("GValori");
    GValori->SetParent(this);
    auto *lValori = new TLabel(this);
    lValori->SetName("LValori");
    lValori->SetParent(this);
    lValori->SetCaption("Valori posibile pentru acest descriptor");
    lValori->SetBounds(16, 222, 400, 16);
    GValori->SetBounds(16, 240, 540, 290);
    GValori->SetDataSource(DSValori);
    // The order matters: the correspondent has to be column 1, since the title button below,
    // ElibereazaView and CreazaView all reach it by that index.
    for (const auto &[f, t] : {std::pair{"VALOARE", "Valoare descriptor"},
                               std::pair{"CODASOCIAT", "Corespondent in nomenclator"}})
    {
        TColumn *c = GValori->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
        c->SetWidth(220);
    }
    {
        // The small button in the correspondent's title starts AduTotNomenclatorul, which replaces
        // the whole list of values.
        TQlvDBColumnTitleCtrlProps &b = static_cast<TQlvDBColumnTitle *>(GValori->Column(1)->Title())->ButtonProps();
        b.SetLeft(0);
        b.SetTop(0);
        b.SetWidth(14);
        b.SetHeight(10);
        b.SetActive(true);
        GValori->Column(1)->OnTitleButtonClick = [this](TObject *) { AduTotNomenclatorul(); };
    }
    cTip = new TQlvDBActiveRadioGroup(this);
    cTip->SetName("cTip");
    cTip->SetParent(this);
    cTip->SetCaption("Tip descriptor");
    cTip->SetColumns(5);
    {
        // The two lists run in parallel: the caption at one index stands for the code at the same
        // index, so choosing Judete writes 81 to TIP. Filling both in one loop keeps them aligned.
        TStringList items, values;
        for (const TTipDescript &t : TipDescript)
        {
            items.Add(t.Nume);
            values.Add(IntToStr(t.Cod));
        }
        cTip->SetItems(&items);
        cTip->SetValues(&values);
    }
    cTip->SetBounds(16, 100, 600, 112);
    cTip->SetDataSource(MainSource());
    cTip->SetDataField("TIP");
    // a new record or a new kind rebinds the correspondent column; only a new kind clears the correspondents
    MainSource()->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            // The field is null when the whole record changes, for example on moving to another
            // descriptor, and that must not clear anything. Changes to other fields also end in
            // CreazaView, which returns at once while the kind is the same.
            if (f && f->FieldName().compare("TIP", Qt::CaseInsensitive) == 0)
                SchimbaTip();
            else
                CreazaView();
        });
    auto buton = [this](const char *name, const char *caption, int t)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetCaption(caption);
        b->SetBounds(564, t, 40, 28);
        return b;
    };
    BAdd = buton("BAdd", "+", 240);
    BAdd->OnClick = [](TObject *)
    {
        if (!DBDescriptori)
            return;
        TDataSet *v = DBDescriptori->Descriptori1;
        // A row still being edited is posted first, so that its values are settled before the new
        // row is started.
        if (v->State() == dsEdit || v->State() == dsInsert)
            v->Post();
        v->Append();
    };
    BDel = buton("BDel", "-", 274);
    BDel->OnClick = [](TObject *)
    {
        if (DBDescriptori && !DBDescriptori->Descriptori1->IsEmpty())
            DBDescriptori->Descriptori1->Delete();
    };
}

void TFrmDescriptori::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The grid gets its data when the form is shown, not in the constructor; without the module it
    // stays unbound and empty.
    if (DBDescriptori)
        DSValori->SetDataSet(DBDescriptori->Descriptori1);
    GValori->InitConfig(Name(), "0", "?");
}

namespace
{
// Gives 0 when the module is missing or its table is closed or empty. That is also the code of
// Diverse, so callers treat all these cases alike: no lookup and no bulk query.
int TipCurent()
{
    TDataSet *t = DBDescriptori ? DBDescriptori->Descriptori : nullptr;
    return t && t->Active() && !t->IsEmpty() ? t->FieldByName("TIP")->AsInteger() : 0;
}
} // namespace

namespace
{
// The lookup of one kind's source: its module's view (allocated on connecting), the key and the shown column.
struct TSursaLookup
{
    int Tip;
    // Cheie is matched with the row's CODASOCIAT. Afisare may name several fields separated by
    // semicolons, as NUME;PRENUME does for kind 50.
    const char *Tabela, *Cheie, *Afisare;
    // Each call makes a new connection; the form keeps it in dc and deletes it in ElibereazaView.
    std::function<TQlvDBDataConnection *(TComponent *)> Leaga;
};

template <class F>
TQlvDBEditFormClass Forma()
{
    return [](TComponent *o) -> TComponent * { return new F(o); };
}

// Modul is a reference to the global module pointer, captured as such, because the pointer may
// still be null when the table of sources is built. The view is given as a pointer to member for
// the same reason: it can be resolved only once the module exists. The connection is opened before
// it is returned, as CreazaView uses its dataset straight away.
template <class M>
std::function<TQlvDBDataConnection *(TComponent *)> Lookup(M *&Modul, TQlvDBDataViewInfo *M::*View,
                                                           TQlvDBEditFormClass Editare)
{
    return [&Modul, View, Editare](TComponent *o) -> TQlvDBDataConnection *
    {
        auto *c = new TCardLookup<M>(
            o, "dc", Modul, &M::Make, [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
            [View](M *m) { return m->*View; }, Editare);
        c->Conecteaza();
        return c;
    };
}

// Built on the first call and then kept. Building it creates no module; that waits until Leaga is
// called for the chosen kind, so the other nomenclatures cost nothing.
const std::vector<TSursaLookup> &SurseLookup()
{
    static const std::vector<TSursaLookup> s = {
        {80, "NTARI", "CODTARA", "DEN_TARA", Lookup(DBTari, &TDBTari::ViewMic, Forma<TFrmTari>())},
        {81, "NJUDET", "CODJUDET", "DEN_JUDET", Lookup(DBJudet, &TDBJudet::DBVJudet1, Forma<TFrmJudete>())},
        {82, "NLOCALIT", "CODLOCALIT", "DEN_LOCALIT", Lookup(DBLocalit, &TDBLocalit::DBVLocalit1, Forma<TFrmLocalit>())},
        {85, "NACTIVIT", "CODACTIVIT", "DEN_ACTIVIT", Lookup(DBActivit, &TDBActivit::DBVActivit1, Forma<TFrmActivit>())},
        {70, "NSUBUNIT", "CODSUBUNIT", "DEN_SUBUNIT", Lookup(DBSubunit, &TDBSubunit::ViewMic, Forma<TFrmSubunit>())},
        {86, "NGEST", "CODGEST", "DEN_GEST", Lookup(DBGest, &TDBGest::ViewMicAllGest, Forma<TFrmGest>())},
        {87, "CENTRECOST", "CODCENTRU", "SIMBOL", Lookup(CentreCostDB, &TCentreCostDB::ViewMic, Forma<TFrmCentreCost>())},
        {90, "FORMATII", "CODFORMATIE", "DEN_FORMATIE", Lookup(FormatiiDB, &TFormatiiDB::ViewMic, Forma<TFrmFormatii>())},
        {100, "NCLASEA", "CODCLASEA", "DEN_CLASEA", Lookup(ClaseArtDB, &TClaseArtDB::ViewMicClase, Forma<TFrmClaseArt>())},
        {22, "NARTOBJ", "CODOBIECT", "DENUMIRE", Lookup(ArticoleDB, &TArticoleDB::ViewMicNARTOBJx, Forma<TFrmArticol>())},
        {2, "NCONT", "CODCONT", "SIMBOL", Lookup(DBNCont, &TDBNCont::ViewMic, Forma<TFrmNCont>())},
        {60, "NPART", "CODPART", "DEN_PART", Lookup(DBPart, &TDBPart::ViewMic, Forma<TFrmPart>())},
        {50, "NPERS", "CODPERS", "NUME;PRENUME", Lookup(DBPers, &TDBPers::ViewMic, Forma<TFrmPers>())},
        {11, "NMONEDE", "CODMONEDA", "DEN_MONEDA", Lookup(DBMonede, &TDBMonede::ViewMic, Forma<TFrmMonede>())},
        // the fleet and the equipment have no cards of their own in this build
        {75, "NPARCAUT", "CODNPARCAUT", "NRINREG", Lookup(ParcAutoDB, &TParcAutoDB::ViewMicMasini, {})},
        {101, "UTILAJE", "CODUTILAJ", "DENUMIRE", Lookup(DBUtilaje, &TDBUtilaje::ViewMic, {})},
    };
    return s;
}

// Returns null for a kind without a source, and CreazaView then leaves the column without a
// lookup. The pointer stays valid because the table is static and is not changed.
const TSursaLookup *SursaLookup(int Tip)
{
    for (const TSursaLookup &s : SurseLookup())
        if (s.Tip == Tip)
            return &s;
    return nullptr;
}
} // namespace

TFrmDescriptori::~TFrmDescriptori()
{
    // the column lets go of the lookup before the connection goes
    ElibereazaView();
}

// The column is detached before dc is deleted, or it would keep pointing at a freed source. The
// cache goes too, since the same key stands for different rows in different nomenclatures. With dc
// null again, a second call does no harm.
void TFrmDescriptori::ElibereazaView()
{
    auto *c = dynamic_cast<TQlvDBColumn *>(GValori->Column(1));
    c->SetLookupSource(nullptr);
    c->SetLookupField(String());
    c->SetLookupDisplay(String());
    c->ClearLookupCache();
    // the connection gives its module's use back as it goes
    delete dc;
    dc = nullptr;
}

// Rebinds the correspondent column to the nomenclature of the current kind. It runs on every data
// change, so the comparison with FTipAfisat keeps the lookup from being rebuilt at each keystroke
// or row.
void TFrmDescriptori::CreazaView()
{
    const int tip = TipCurent();
    if (tip == FTipAfisat)
        return;
    // Stored before the rebuild, so that a data change raised meanwhile finds the kind already
    // handled and returns.
    FTipAfisat = tip;
    ElibereazaView();
    auto *c = dynamic_cast<TQlvDBColumn *>(GValori->Column(1));
    const TSursaLookup *s = tip != 0 ? SursaLookup(tip) : nullptr;
    if (s)
    {
        // Articles need AduSiServicii set before the view connects, so the module is allocated
        // here ahead of Leaga. This extra use is released after connecting, when the lookup holds
        // its own.
        if (tip == 22)
        {
            TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
            ArticoleDB->AduSiServicii = true;
        }
        dc = s->Leaga(this);
        if (tip == 22)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        else if (TQlvDBDataViewProps *p = GetDataViewProps(dc->DataSet()))
            if (p->Info())
                p->Info()->InfoDecodeTable = s->Tabela;
        // Choosing a row in the lookup also copies its text into the value row through
        // ChooseDescript.
        if (TQlvDBDataViewProps *p = GetDataViewProps(dc->DataSet()))
            p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose)
            {
                ChooseDescript(d);
                CanChoose = true;
            };
        c->SetLookupField(s->Cheie);
        c->SetLookupDisplay(s->Afisare);
        c->SetQlvButtonStyle(cbsLookupOnly);
        c->SetLookupSource(dc);
        c->SetReadOnly(false);
    }
    else
    {
        // Without a nomenclature there is nothing to choose from, so the column loses its button
        // and cannot be typed into.
        c->SetQlvButtonStyle(cbsNone);
        c->SetReadOnly(true);
    }
    GValori->Invalidate();
}

// Writes the chosen row's text to both VALOARE and DENASOCIAT. The key is not touched here, as
// CODASOCIAT belongs to the lookup column itself. The row is left in edit state, to be posted
// later by the grid or by the next action.
void TFrmDescriptori::ChooseDescript(TDataSet *Ales)
{
    TDataSet *v = DBDescriptori ? DBDescriptori->Descriptori1 : nullptr;
    if (!v || !v->Active() || !Ales)
        return;
    auto text = [Ales](const char *f) { return Ales->FieldByName(f)->AsString(); };
    String t;
    switch (TipCurent())
    {
    case 50:
        t = text("Nume") + " " + text("Prenume");
        break;
    case 75:
        t = text("NrInreg");
        break;
    // The semicolon appears only when model and series are both present: Strung, X1 and 55 give
    // Strung X1;55, while an empty model gives Strung 55.
    case 101:
        t = text("Denumire") + " " + text("Model") +
            (!text("Model").isEmpty() && !text("Serief").isEmpty() ? ";" : "") + text("Serief");
        break;
    default:
        // The other kinds rely on the text being the second field of their view, so the field
        // order of those views matters.
        t = Ales->FieldCount() > 1 ? Ales->Fields(1)->AsString() : String();
    }
    if (v->State() != dsEdit && v->State() != dsInsert)
        v->Edit();
    v->FieldByName("VALOARE")->SetAsString(t);
    v->FieldByName("DENASOCIAT")->SetAsString(t);
}

// Sets the correspondents of the loaded values to 0 and empties their text, but keeps VALOARE, so
// the typed values survive a change of kind. A pending row is posted first, because the loop moves
// through the dataset.
void TFrmDescriptori::SchimbaTip()
{
    TDataSet *v = DBDescriptori ? DBDescriptori->Descriptori1 : nullptr;
    if (v && v->Active())
    {
        if (v->State() == dsEdit || v->State() == dsInsert)
            v->Post();
        v->DisableControls();
        for (v->First(); !v->Eof(); v->Next())
        {
            v->Edit();
            v->FieldByName("CODASOCIAT")->SetAsInteger(0);
            v->FieldByName("DENASOCIAT")->Clear();
            v->Post();
        }
        v->First();
        v->EnableControls();
    }
    // No kind in TipDescript has the code -1, so CreazaView cannot take the column for up to date
    // and rebuilds it.
    FTipAfisat = -1;
    CreazaView();
}

// Replaces all values of the current descriptor with the rows of its nomenclature. Returns false,
// with the values untouched, when the kind has no query, the module is missing or the user does
// not confirm.
bool TFrmDescriptori::AduTotNomenclatorul()
{
    const String sql = InterogareNomenclator(TipCurent());
    if (sql.isEmpty() || !DBDescriptori)
        return false;
    if (MultiLangMsgDlg("Atentie aceasta optiune va suprascire toate valorile posibile ! ## Sigur continui ?",
                        Caption(), mtError, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return false;
    // the values go only once the query has opened
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText(sql);
    q.Open();
    TDataSet *v = DBDescriptori->Descriptori1;
    const int64_t cod = DBDescriptori->Descriptori->FieldByName("CODDESCRIPTOR")->AsLargeInt();
    // A half-edited row is dropped, not posted, since all rows are about to be deleted anyway.
    if (v->State() == dsEdit || v->State() == dsInsert)
        v->Cancel();
    v->DisableControls();
    while (!v->IsEmpty())
        v->Delete();
    for (q.First(); !q.Eof(); q.Next())
    {
        // no key: the save numbers new rows, while rows sharing one key would be written as one
        v->Append();
        // The link to the descriptor is written explicitly from the code read before the deletion.
        // A source row with key 12 and text Alba becomes a value with CODASOCIAT 12 and Alba in
        // both VALOARE and DENASOCIAT.
        v->FieldByName("CODDESCRIPTOR")->SetAsLargeInt(cod);
        v->FieldByName("CODASOCIAT")->SetAsLargeInt(q.Fields(0)->AsLargeInt());
        v->FieldByName("VALOARE")->SetAsString(q.Fields(1)->AsString());
        v->FieldByName("DENASOCIAT")->SetAsString(q.Fields(1)->AsString());
        v->Post();
    }
    v->First();
    v->EnableControls();
    return true;
}

void TFrmDescriptori::Resize()
{
    TQlvDBEditForm::Resize();
    // The constructor sets the form's bounds before it creates the grid, so a resize can arrive
    // while GValori is still null.
    if (GValori)
        GValori->ExpandToGridWidth();
}
