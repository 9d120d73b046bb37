// The location form.
#include "nomenclatures/FrmAgenda.h"

#include "documents/CfgTableEdit.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/FrmPartCommon.h"
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NPartDB.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

using namespace partcard;

namespace
{
// Gives null until the locations module exists, and the table it returns may still be closed, so
// DoShow, ActiveazaEDI and ExtensiiClick test both before they read a field.
TQlvDBMasterTable *A() { return DBAgenda ? DBAgenda->AgendaTable : nullptr; }

// Drops the two-letter prefix of Name to name the label, so cbExpTip gets a label called LExpTip.
// The label takes 160 from L and the combo starts at L + 164, which leaves a gap of 4.
TQlvDBActiveCombo *Combo(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const String &Caption,
                         const char *Field, std::initializer_list<const char *> Items, int L, int T, int W)
{
    Eticheta(o, p, String("L") + Copy(Name, 3), Caption, L, T, 160);
    auto *c = new TQlvDBActiveCombo(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L + 164, T, W, 22);
    // The items are written as code==text and the field holds the code. That is why ActiveazaEDI
    // can compare EDI_EXPTIP with 3, the code in 3==XML_EDINET.
    c->SetTranslateValue(true);
    for (const char *i : Items)
        c->Items()->Add(i);
    c->SetDataSource(s);
    c->SetDataField(Field);
    return c;
}

// Shared by the two export combos and the import combo, so a code means the same kind of article
// identifier in EDI_OBJTIP, EDI_OBJTIP2 and EDI_OBJTIPIMP.
const std::initializer_list<const char *> TipObj = {
    "1==cod grupa echiv.", "2==cod la partener",      "3==cod extern",
    "4==cod intern",       "5==cod vamal",            "6==cod PLU",
    "7==cod extern UM ambalare", "8==cod extern la partener", "9==cod extern UM amb.de la UM princ."};
} // namespace

// Two data sets feed the form: the main source with the location's record, and NPart, an in-memory
// row with the partner's minimum order. A change of CODPART in the first reloads the second
// through BaseDSDataChange.
TFrmAgenda::TFrmAgenda(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmAgenda");
    CreateTitleBar();
    SetCaption("Sedii");
    SetBounds(40, 30, 860, 620);
    auto *m = MainSource();
    // The three fields stand in the order of the SELECT in GetCantMinCmd, which copies them by
    // position. A field added or moved here has to be added or moved there too.
    NPart = std::make_unique<TMemTable>(nullptr);
    NPart->FieldDefs().Add("CODPART", ftLargeint);
    NPart->FieldDefs().Add("VALMINCMD", ftFloat);
    NPart->FieldDefs().Add("CANTMINCMD", ftFloat);
    NPart->CreateDataSet();
    NPart->Open();
    DsPart = new TDataSource(this);
    DsPart->SetDataSet(NPart.get());

    // The connection is handed over as a function, so the main connection is read when the lookup
    // asks for it and not when the form is built.
    auto *dcPart = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBPart *p)
        {
            p->ViewMic->SetEditMode({});
            return p->ViewMic;
        },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    // The validator works over the lookup's data set, which arrives here after connecting. A later
    // connection replaces it with one over the new data set.
    dcPart->DupaConectare = [this](TDataSet *v)
    {
        ValidarePart = std::make_unique<TValidarePartener>(v);
        ValidarePart->CanChooseBlocked = false;
    };
    CardLookupButton(this, this, m, "BPart", "Partener", "CODPART", dcPart, "CODPART", "DEN_PART", 8, 36, 420);
    CardEdit(this, this, m, "edObs", "Denumire sediu", "OBS", 8, 68, 300, 110);
    cbSediuSocial = Combo(this, this, m, "cbSediuSocial", "Tip sediu", "SEDIUSOCIAL",
                          {"1==Livrare", "2==Facturare", "3==Livrare + Facturare", "4==Sediu social",
                           "5==Sediu social + Livrare", "6==Sediu social + Facturare",
                           "7==Sediu social + Livrare + Facturare", "9==Livrare direct la beneficiar"},
                          440, 68, 220);
    auto *pc = new TPageControl(this);
    pc->SetName("PC");
    pc->SetParent(this);
    pc->SetBounds(8, 100, 840, 440);
    auto *t1 = new TTabSheet(this);
    t1->SetName("Tab1");
    t1->SetPageControl(pc);
    t1->SetCaption("&1. Detalii");
    auto *t2 = new TTabSheet(this);
    t2->SetName("Tab2");
    t2->SetPageControl(pc);
    t2->SetCaption("&2. EDI");
    CardEdit(this, t1, m, "edCodFiscal", "Cod CIF", "CODFISCAL", 8, 8, 160, 110);
    CardEdit(this, t1, m, "edCodClient", "Cod la client", "CODCLIENT", 8, 36, 160, 110);
    CardEdit(this, t1, m, "edIDSediu", "ID Sediu", "IDSEDIU", 8, 64, 160, 110);
    CardEdit(this, t1, m, "edCodAntrepozit", "Cod antrepozit", "CODANTREPOZIT", 8, 92, 160, 110);
    CardEdit(this, t1, m, "edStrada", "Strada", "STRADA", 8, 120, 300, 110);
    CardEdit(this, t1, m, "edNr1", "Nr.", "NR1", 8, 148, 60, 110);
    CardEdit(this, t1, m, "edTelefon", "Telefon", "TELEFON", 8, 176, 160, 110);
    CardEdit(this, t1, m, "edKm", "Distanta in Km", "KM", 8, 204, 80, 110);
    CardEdit(this, t1, m, "edSuprafata", "Suprafata (mp)", "SUPRAFATA", 8, 232, 80, 110);

    CardEdit(this, t2, m, "edGLN", "GLN", "GLN", 8, 8, 160, 160);
    // The minimum order belongs to the partner and not to the location, so these two edits sit on
    // the mirror's source DsPart while their neighbours use the main source.
    edCantMin = CardEdit(this, t2, DsPart, "edCantMin", "Cant. min.comandata", "CANTMINCMD", 420, 8, 100, 160);
    edValMin = CardEdit(this, t2, DsPart, "edValMin", "Val. min.comandata", "VALMINCMD", 420, 36, 100, 160);
    // The order of the items is not the order of the codes: 4 comes third and 2 seventh. Code that
    // tests the setting must go by the number before ==, not by the item's position.
    cbExpTip = Combo(this, t2, m, "cbExpTip", "tip export", "EDI_EXPTIP",
                     {"0==nedefinit", "1==XML_DOCXCHANGE", "4==XML_DOCXCHANGE_EXTINS", "6==XML_DOCXCHANGE_EXTINS(2)",
                      "7==XML_DOCXCHANGE_EXTINS(3)", "8==XML_DOCXCHANGE_EXTINS(4)", "2==XML_TECNET", "3==XML_EDINET",
                      "5==XML_EXPERT_SUPPLIER", "9==XML_IATA"},
                     8, 36, 220);
    cbPartTip = Combo(this, t2, m, "cbPartTip", "tip ID la client", "EDI_PARTTIP",
                      {"0==...nedefinit...", "1==Specific", "2==CIF", "3==GLN", "4==Specific art.cli.(ID)",
                       "5==Specific art.cli.(GLN+ID)"},
                      8, 64, 220);
    edPartId = CardEdit(this, t2, m, "edPartId", "ID la client", "EDI_PARTID", 8, 92, 160, 160);
    Combo(this, t2, m, "cbObjTip", "tip ID articol export", "EDI_OBJTIP", TipObj, 8, 120, 220);
    Combo(this, t2, m, "cbObjTip2", "tip ID articol export (2)", "EDI_OBJTIP2", TipObj, 8, 148, 220);
    cbExpCumul = Combo(this, t2, m, "cbExpCumul", "tip cumulare linii", "EDI_EXPCUMUL",
                       {"0==fara cumulare", "1==cumulare dupa articol"}, 8, 176, 220);
    cbExpEan = Combo(this, t2, m, "cbExpEan", "tip EAN articol export", "EDI_EXPEAN",
                     {"0==cod extern", "1==cod extern la partener", "2==cod la partener", "3==cod extern UM ambalare"}, 8,
                     204, 220);
    Combo(this, t2, m, "cbDenUM", "den UM export", "EDI_DENUM",
          {"0==implicit", "1==denumire EANCOM", "2==denumire", "3==cod extern"}, 8, 232, 220);
    CardEdit(this, t2, m, "edSubDirExp", "subdirector export", "EDI_SUBDIREXP", 8, 260, 220, 160);
    Combo(this, t2, m, "cbImpTip", "tip import", "EDI_IMPTIP",
          {"0==nedefinit", "1==XML_DOCXCHANGE", "4==XML_DOCXCHANGE_EXTINS", "2==XML_TECNET", "3==XML_EDINET",
           "5==XML_EXPERT_SUPPLIER"},
          420, 120, 220);
    cbFurnTip = Combo(this, t2, m, "cbFurnTip", "tip ID la furnizor", "EDI_FURNTIP",
                      {"0==...nedefinit...", "1==Specific", "2==CIF", "3==GLN+ID sediu"}, 420, 148, 220);
    edFurnId = CardEdit(this, t2, m, "edFurnId", "ID la furnizor", "EDI_FURNID", 420, 176, 160, 160);
    Combo(this, t2, m, "cbObjTipImp", "tip ID articol import", "EDI_OBJTIPIMP", TipObj, 420, 204, 220);

    auto *nav = new TQlvDBDefNavigatorToolbar(this);
    nav->SetName("QlvDBDefNavigatorToolbar1");
    nav->SetParent(this);
    nav->SetBounds(8, 550, 400, 40);
    nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    nav->SetDataSource(m);
    auto *ext = Buton(this, this, "QlvDBTouchButton2", "Informatii suplimentare", 420, 556, 170);
    ext->OnClick = [this](TObject *) { ExtensiiClick(); };
    // A null field reports a change that is not about one field. It is dropped here because
    // BaseDSDataChange reads the field's name at once; a change of record comes in through
    // OnRecordChanged.
    m->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            if (f)
                BaseDSDataChange(f);
        });
    m->SetOnRecordChanged([this](TObject *) { ActiveazaEDI(); });
    // Has to follow the creation and naming of Tab1, which it finds by name; without that page it
    // binds nothing.
    LeagaLookupuri();
}

// The form owns DsPart as a component, and the base class frees components after the members are
// gone. NPart is a member, so it is destroyed first.
TFrmAgenda::~TFrmAgenda()
{
    // Built over the partner lookup's data set, so it is released while the form's components
    // still exist.
    ValidarePart.reset();
    // Detached by hand, otherwise the source would outlive NPart and keep a pointer to a destroyed
    // data set.
    DsPart->SetDataSet(nullptr);
}

// Showing the form is not a field change, so the minimum order and the enabled state are set here
// once for the record already open.
void TFrmAgenda::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (A() && A()->Active())
        GetCantMinCmd(A()->FieldByName("CODPART")->AsLargeInt());
    ActiveazaEDI();
}

// Keeps the mirror at one row at most: the old row goes before the query runs, so the previous
// partner's figures cannot stay on screen when the new code finds nothing.
void TFrmAgenda::GetCantMinCmd(int64_t CodPart)
{
    PostDaca(NPart.get());
    if (!NPart->IsEmpty())
        NPart->Delete();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT CODPART, VALMINCMD, CANTMINCMD FROM <OWNER>.NPART  WHERE CODPART = " + IntToStr(CodPart));
    q.Open();
    if (q.IsEmpty())
        return;
    NPart->Append();
    // Copies by position: 0 is CODPART, 1 VALMINCMD and 2 CANTMINCMD, in both the query and the
    // mirror.
    for (int i = 0; i < 3; ++i)
        NPart->Fields(i)->SetValue(q.Fields(i)->Value());
    NPart->Post();
}

// Resets the settings that depend on the changed one, then refreshes what may be edited. The
// fields written here (EDI_EXPCUMUL, EDI_EXPEAN, EDI_PARTID, EDI_FURNID) match no branch, so an
// event raised by such a write ends in ActiveazaEDI and does not loop.
void TFrmAgenda::BaseDSDataChange(TField *Field)
{
    TQlvDBMasterTable *a = A();
    const String n = Field->FieldName().toUpper();
    if (n == "CODPART")
        GetCantMinCmd(Field->AsLargeInt());
    else if (n == "EDI_EXPTIP")
    {
        // Cumulation goes with export type 3 and the EAN choice with type 5. A change from 3 to 5
        // sets EDI_EXPCUMUL to 0 and keeps EDI_EXPEAN; a change to 1 sets both to 0.
        const int64_t v = Field->AsLargeInt();
        if (v != 3)
            a->FieldByName("EDI_EXPCUMUL")->SetAsInteger(0);
        if (v != 5)
            a->FieldByName("EDI_EXPEAN")->SetAsInteger(0);
    }
    else if (n == "EDI_PARTTIP" && Field->AsLargeInt() != 1)
        a->FieldByName("EDI_PARTID")->Clear();
    else if (n == "EDI_FURNTIP" && Field->AsLargeInt() != 1)
        a->FieldByName("EDI_FURNID")->Clear();
    ActiveazaEDI();
}

// Uses the same codes as the resets in BaseDSDataChange, and the two must be changed together.
// With EDI_EXPTIP 5 and EDI_PARTTIP 2, cbExpEan is open while cbExpCumul and edPartId are locked.
void TFrmAgenda::ActiveazaEDI()
{
    TQlvDBMasterTable *a = A();
    if (!a || !a->Active())
        return;
    const int64_t exp = a->FieldByName("EDI_EXPTIP")->AsLargeInt();
    cbExpCumul->SetEnabled(exp == 3);
    cbExpEan->SetEnabled(exp == 5);
    edPartId->SetEnabled(a->FieldByName("EDI_PARTTIP")->AsLargeInt() == 1);
    edFurnId->SetEnabled(a->FieldByName("EDI_FURNTIP")->AsLargeInt() == 1);
}

void TFrmAgenda::ExtensiiClick()
{
    TQlvDBMasterTable *a = A();
    if (!a || !a->Active())
        return;
    // CODAGENDA ties the extension rows to the current location.
    auto *o = new TCFGObj("NAGENDAEXT", a,
                          "SELECT * FROM <OWNER>.NAGENDAEXT WHERE CODAGENDA = " +
                              IntToStr(a->FieldByName("CODAGENDA")->AsLargeInt()));
    // OBS holds the location's name on this form, so it is what the window gets as text. A false
    // result is answered with the message that no extensions are defined.
    if (!ArataInformatiiSuplimentare(a->FieldByName("OBS")->AsString(), 500, {o}))
        qlvdata::ShowMessage("Nu ai definit extensii pentru nomenclatorul de sedii", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
}
