// Contact persons: data module, views and card.
#include "nomenclatures/PersContactFrm.h"
#include "tools/QlvTools.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/NBankContFrm.h"
#include "nomenclatures/NPartDB.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// Serves contact persons of partners and of bank accounts: a data module with one table and three
// search views, and the card that edits a record. The views rebuild their SQL in
// OnCustomizeSqlText, two of them taking the current Partener() into account, and new records take
// the same partner. On the card, the TIP value decides through PaintFrm which fields are visible.
// The "PERSGDPR" right controls personal data in both places: search columns are hidden and card
// fields are masked without it.
TDBPersContact *DBPersContact = nullptr;

namespace
{
TQlvDBViewColumnDef Col(const char *f, const char *t, int w = 120)
{
    TQlvDBViewColumnDef c;
    c.FieldName = f;
    c.Title = t;
    c.Width = w;
    return c;
}

// Without the personal-data right the search grids keep the personal columns out of sight.
void Ascunde(TDataSet *d, std::initializer_list<const char *> Coloane)
{
    if (!d || AccesGranted("PERSGDPR"))
        return;
    // The views have different column sets, so a column that is not in the dataset is passed over.
    for (const char *c : Coloane)
        if (TField *f = d->FindField(c))
            f->SetVisible(false);
}
} // namespace

// Creates the table and the views with the module as owner, which frees them with itself. The
// three views share the table and the edit card and differ in columns, SQL and the moment when
// personal columns are hidden.
TDBPersContact::TDBPersContact(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBPersContact");
    PersCTable = new TQlvDBMasterTable(this);
    PersCTable->SetName("PersCTable");
    PersCTable->SetTableName("TMP_NPersContact");
    PersCTable->UpdateOptions().KeyFields = "CODPERSC";
    PersCTable->SetCachedUpdates(true);
    PersCTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    PersCTable->OnNewRecord = [this](TDataSet *d) { PersCTableNewRecord(d); };
    auto view = [this](const char *name, bool browse, std::vector<TQlvDBViewColumnDef> cols)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Persoane de contact");
        v->Package = "PKG_PERSCONTACT";
        v->PermissionName = "PARTENERI";
        v->InfoDecodeTable = "NPERSCONTACT";
        v->ViewMode = vmQuery;
        v->Detailed = browse;
        v->SQLFiltered = true;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->SetTable(PersCTable);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPersContact(o); });
        v->Columns = std::move(cols);
        return v;
    };
    ViewMare = view("ViewMare", true,
                    {Col("NUME", "Nume"), Col("PRENUME", "Prenume"), Col("TELEFON", "Telefon"), Col("FIRMA", "Firma", 200),
                     Col("FUNCTIE", "Functie"), Col("DATANASTERE", "Data nastere", 90)});
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    ViewMare->AfterShowSearch = [](TObject *, TDataSet *d) { Ascunde(d, {"TELEFON", "DATANASTERE"}); };
    const std::vector<TQlvDBViewColumnDef> mic = {Col("NUME", "Nume"), Col("PRENUME", "Prenume"),
                                                  Col("FUNCTIE", "Functie"), Col("TELEFON", "Telefon"),
                                                  Col("EMAIL", "E-mail", 160)};
    ViewMic = view("ViewMic", false, mic);
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    ViewMic->BeforeShowSearch = [](TObject *, TDataSet *d) { Ascunde(d, {"TELEFON", "EMAIL"}); };
    // Works on a copy, so the extra IMPLICIT column appears only in ViewMicContactPart and not in
    // ViewMic.
    auto part = mic;
    TQlvDBViewColumnDef impl = Col("IMPLICIT", "Implicita", 60);
    impl.CheckMarkColor = 0;
    part.push_back(impl);
    ViewMicContactPart = view("ViewMicContactPart", false, part);
    ViewMicContactPart->OnCustomizeSqlText = [this](TObject *s) { ViewMicContactPartCustomizeSqlText(s); };
    ViewMicContactPart->BeforeShowSearch = [this](TObject *, TDataSet *d)
    {
        if (PersCTable->CurrentViewDataset())
            Ascunde(d, {"TELEFON", "EMAIL"});
    };
    // The texts are also built once here, so the views have SQL before their event first fires.
    // The handlers ignore their sender, which is why null will do.
    ViewMareCustomizeSqlText(nullptr);
    ViewMicCustomizeSqlText(nullptr);
    ViewMicContactPartCustomizeSqlText(nullptr);
}

TQlvDBModule *TDBPersContact::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBPersContact(AOwner, UseSQLConnection);
}

void TDBPersContact::PersCTableNewRecord(TDataSet *DataSet)
{
    // Type 1 is the partner kind, the same value as the first choice of the card's radio group.
    // The partner code is filled in only when a partner is set; otherwise the user picks it on the
    // card.
    DataSet->FieldByName("TIP")->SetAsInteger(1);
    if (Partener() >= 1)
        DataSet->FieldByName("CODPART")->SetAsLargeInt(Partener());
}

void TDBPersContact::ViewMareCustomizeSqlText(TObject *)
{
    // With SQLFiltered switched off, both SQL texts stay as they were.
    if (!ViewMare->SQLFiltered)
        return;
    // FIRMA depends on the type: the partner's name for 1, the bank account's name for 5, and null
    // for other types. The outer SELECT makes it an ordinary column that filters can name, and
    // "WHERE 1 = 1" lets further conditions be appended with AND.
    const String text = "SELECT * from (\n"
                        "SELECT P.CODPERSC, P.NUME, P.PRENUME, P.TELEFON, P.EMAIL, P.FUNCTIE, P.DATANASTERE, P.RZONA, "
                        "P.ID, P.TIP,\n"
                        "  CASE \n"
                        "     WHEN P.TIP = 1 THEN F.DEN_PART\n"
                        "     WHEN P.TIP = 5 THEN B.DEN_CONT\n"
                        "  END FIRMA \n"
                        "FROM <owner>.NPERSCONTACT P\n"
                        "LEFT JOIN <owner>.NPART F ON F.CODPART = P.CODPART\n"
                        "LEFT JOIN <owner>.NBANKCONT B ON B.CODBANKCONT = P.CODBANKCONT\n"
                        ") a_PG \n"
                        "WHERE 1 = 1 ";
    ViewMare->SQLFilteredByPK()->SetText(text + " AND CODPERSC =<pk_code>");
    ViewMare->SQL()->SetText(text + "\n <and_filter>");
}

void TDBPersContact::ViewMicCustomizeSqlText(TObject *)
{
    String text = "SELECT * \nFROM <owner>.NPERSCONTACT \nWHERE 1 = 1 ";
    // Without a partner the view offers the contacts of everyone; with one, only that partner's.
    // The text is rebuilt at each call because the partner may have changed since.
    if (Partener() > 0)
        text += " and CodPart = " + IntToStr(Partener());
    ViewMic->SQLFilteredByPK()->SetText(text + " AND CODPERSC =<pk_code>");
    ViewMic->SQL()->SetText(text + "\n <and_filter>");
}

void TDBPersContact::ViewMicContactPartCustomizeSqlText(TObject *)
{
    // Unlike ViewMic, the partner condition is always present. With Partener() at 0 the query asks
    // for CODPART = 0 and does not widen to the whole table.
    const String text = " SELECT * FROM <owner>.NPERSCONTACT WHERE TIP = 1 AND CODPART = " + IntToStr(Partener());
    ViewMicContactPart->SQL()->SetText(text + " <and_filter>");
    ViewMicContactPart->SQLFilteredByPK()->SetText(text + " AND CODPERSC =<pk_code>");
}

// ---- card --------------------------------------------------------------------------------------------------------------

TFrmPersContact::TFrmPersContact(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmPersContact");
    CreateTitleBar();
    SetCaption("Persoane de contact");
    SetBounds(80, 40, 520, 420);
    TDataSource *m = MainSource();
    radTip = new TQlvDBActiveRadioGroup(this);
    radTip->SetName("radTip");
    radTip->SetParent(this);
    radTip->SetCaption("Tip persoana &contact");
    radTip->SetBounds(8, 36, 300, 44);
    radTip->Items()->Add("Partener");
    radTip->Items()->Add("Banca");
    // Values match the captions by position: "Partener" stores 1 and "Banca" stores 5. These are
    // the TIP values tested in the SQL of ViewMare, so the two lists must keep the same order.
    TStringList valori;
    valori.Add("1");
    valori.Add("5");
    radTip->SetValues(&valori);
    radTip->SetDataSource(m);
    radTip->SetDataField("TIP");
    radTip->OnChange = [this](TObject *) { PaintFrm(); };
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(8, 84, 500, 290);
    Panel1->SetCaption(String());
    edNume = CardEdit(this, Panel1, m, "edNume", "&Nume", "NUME", 4, 4, 300, 90);
    edPrenume = CardEdit(this, Panel1, m, "edPrenume", "&Prenume", "PRENUME", 4, 32, 300, 90);
    edTelefon = CardEdit(this, Panel1, m, "edTelefon", "&Telefon", "TELEFON", 4, 60, 200, 90);
    edEmail = CardEdit(this, Panel1, m, "edEmail", "E-&Mail", "EMAIL", 4, 88, 300, 90);
    edFunctie = CardEdit(this, Panel1, m, "edFunctie", "&Functie", "FUNCTIE", 4, 116, 300, 90);
    edObs = CardEdit(this, Panel1, m, "edObs", "&Observatii", "OBS", 4, 144, 300, 90);
    auto *dcPart = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBPart *p) { return p->ViewMicCont; });
    // BPart and bBank occupy the same place on Panel1, at 4, 172 with width 394. Both start
    // hidden, and PaintFrm shows the one that fits the type.
    BPart = CardLookupButton(this, Panel1, m, "BPart", "Partener", "CodPart", dcPart, "CODPART", "DEN_PART", 4, 172,
                             394);
    BPart->SetVisible(false);
    auto *dcBank = new TCardLookup<TDBNBankCont>(
        this, "DCBankCont", DBNBankCont, &TDBNBankCont::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBNBankCont *b) { return b->ViewMicConturiBancare; },
        [](TComponent *o) -> TComponent * { return new TFrmBankCont(o); });
    bBank = CardLookupButton(this, Panel1, m, "bBank", "&Banca", "CodBankCont", dcBank, "CODBANKCONT", "DEN_CONT", 4,
                             172, 394);
    bBank->SetVisible(false);
    // Groups the fields that apply only to partner contacts, so PaintFrm can hide them together.
    // It sits inside Panel1, below the lookup button.
    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(Panel1);
    Panel2->SetBounds(0, 204, 496, 60);
    Panel2->SetCaption(String());
    Panel2->SetBevelOuter(bvNone);
    edDataNastere = CardEdit(this, Panel2, m, "edDataNastere", "&Data nasterii", "DataNastere", 4, 4, 100, 90);
    edID = CardEdit(this, Panel2, m, "edID", "&ID", "ID", 220, 4, 120, 30);
    chkRZona = CardCheck(this, Panel2, m, "chkRZona", "Reprezentant &zonal", "RZona", 4, 32, 200);
    auto *nav = new TQlvDBDefNavigatorToolbar(this);
    nav->SetName("QlvDBDefNavigatorToolbar1");
    nav->SetParent(this);
    nav->SetBounds(8, 380, 400, 36);
    nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    nav->SetDataSource(m);
    nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation)
    {
        TQlvDBMasterTable *t = DBPersContact ? DBPersContact->PersCTable : nullptr;
        // The type can be chosen only while a record is being added; on an existing one it is
        // fixed. PaintFrm follows because the operation may have brought up a record of another
        // type.
        radTip->SetEnabled(t && t->NetState() == dsNetInsert);
        PaintFrm();
    };
}

// Fits the card to the type. For a partner, Panel1 is 204 + 60 + 16 = 280 high and the form 84 +
// 280 + 46 = 410. For a bank, Panel1 ends where Panel2 begins, at 204, and the form is 334 high.
// Anything but index 1 counts as a partner, including no selection.
void TFrmPersContact::PaintFrm()
{
    const bool partener = radTip->ItemIndex() != 1;
    Panel2->SetVisible(partener);
    Panel1->SetHeight(partener ? Panel2->Top() + Panel2->Height() + 16 : Panel2->Top());
    BPart->SetVisible(partener);
    bBank->SetVisible(!partener);
    SetHeight(Panel1->Top() + Panel1->Height() + 46);
}

void TFrmPersContact::DoShow()
{
    TQlvDBEditForm::DoShow();
    TQlvDBMasterTable *t = DBPersContact ? DBPersContact->PersCTable : nullptr;
    const int64_t part = DBPersContact ? DBPersContact->Partener() : 0;
    // When the module already has a partner, the new record is bound to it, so neither the type
    // nor the partner can be changed on the card.
    radTip->SetEnabled(t && t->NetState() == dsNetInsert && part <= 0);
    BPart->SetEnabled(part <= 0);
    PaintFrm();
    if (AccesGranted("PERSGDPR"))
        return;
    for (TQlvDBActiveEdit *e : {edDataNastere, edEmail, edTelefon})
    {
        TField *f = e->Field();
        // The text must be read before the data source is detached, since afterwards the field can
        // no longer be reached through the control.
        const String text = f ? f->Text() : e->Text();
        // Detaching comes before the masking so that the asterisks stay in the control and never
        // reach the record. A value of four characters shows as four asterisks, and the disabled
        // control cannot be typed into.
        e->SetDataSource(nullptr);
        e->SetText(String(text.length(), '*'));
        e->SetEnabled(false);
    }
}
