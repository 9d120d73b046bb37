// The article class card.
#include "nomenclatures/NClaseArtFrm.h"

#include "documents/CfgTableEdit.h"
#include "lists/ListUtils.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/ClaseArbore.h"
#include "nomenclatures/NClaseTree.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the article class card, with the class tree on one side and the fields of the current
// class on the other, all working on the shared module's ClaseArtTable. TArboreCard handles the
// tree and the new subclass, and the form passes it the navigator's operations. The two version
// buttons are not bound to data, so ArataVersiuni refills their captions on show and after each
// navigator operation. Choosing or clearing a version changes only the row being edited, which
// still has to be posted.
constexpr int ListaFactura = 101, ListaAviz = 140;

// Reads the global on each call instead of keeping a pointer; the result is null while the module
// does not exist, so callers test it.
TQlvDBMasterTable *Clase() { return ClaseArtDB ? ClaseArtDB->ClaseArtTable : nullptr; }

int64_t CodClasa(TDataSet *d) { return d->FieldByName("CODCLASEA")->AsLargeInt(); }

// Accepts null, so callers can pass the result of Clase() directly.
bool InEditare(TDataSet *t) { return t && (t->State() == dsEdit || t->State() == dsInsert); }

// The owner o frees the button, while the parent p displays it and gives the origin for its
// coordinates.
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
} // namespace

TFrmClaseArt::TFrmClaseArt(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmClaseArt");
    CreateTitleBar();
    SetCaption("Clasa de articole");
    SetBounds(60, 40, 760, 470);
    // The tree panel comes first because the subclass button is placed on the tree's parent.
    tvClase = PanouArboreClase(this, 350);
    btSubclasa = Buton(this, tvClase->Parent(), "btSubclasa", "Subclasa noua#la#simbol curent", 4, 380, 232, 44);
    btSubclasa->OnClick = [this](TObject *) { btSubclasaClick(); };

    TDataSource *m = MainSource();
    auto *dreapta = new TPanel(this);
    dreapta->SetName("PDreapta");
    dreapta->SetParent(this);
    dreapta->SetAlign(alClient);
    dreapta->SetCaption(String());
    dreapta->SetBevelOuter(bvNone);
    edSimbol = CardEdit(this, dreapta, m, "edSimbol", "&Simbol", "SIMBOL", 10, 40, 160, 80);
    edDen = CardEdit(this, dreapta, m, "edDen", "&Denumire", "DEN_CLASEA", 10, 70, 380, 80);
    cbPrefix = CardCheck(this, dreapta, m, "cbPrefix", " Este prefi&x pentru denumirea articolului", "PREFIX", 10,
                         100, 380);

    auto *lListe = new TLabel(this);
    lListe->SetName("LListe");
    lListe->SetParent(dreapta);
    lListe->SetCaption("Liste suplimentare tiparite automat");
    lListe->SetBounds(10, 132, 380, 16);
    auto *lFact = new TLabel(this);
    lFact->SetName("LVerFact");
    lFact->SetParent(dreapta);
    lFact->SetCaption("Ver.Fact");
    lFact->SetBounds(10, 156, 70, 16);
    // Created without a caption; ArataVersiuni fills it from the current row. Its Tag later
    // carries the choice made in the version list.
    btVerFact = Buton(this, dreapta, "btVerFact", String(), 90, 152, 260);
    btVerFact->OnClick = [this](TObject *) { AlegeVersiune(ListaFactura, "VERLISTSUPLFACT", btVerFact); };
    btStergeFact = Buton(this, dreapta, "btStergeFact", "-", 354, 152, 24);
    btStergeFact->OnClick = [this](TObject *) { StergeVersiune("VERLISTSUPLFACT", btVerFact); };
    auto *lAviz = new TLabel(this);
    lAviz->SetName("LVerAviz");
    lAviz->SetParent(dreapta);
    lAviz->SetCaption("Ver.Aviz");
    lAviz->SetBounds(10, 184, 70, 16);
    btVerAviz = Buton(this, dreapta, "btVerAviz", String(), 90, 180, 260);
    btVerAviz->OnClick = [this](TObject *) { AlegeVersiune(ListaAviz, "VERLISTSUPLAVIZ", btVerAviz); };
    btStergeAviz = Buton(this, dreapta, "btStergeAviz", "-", 354, 180, 24);
    btStergeAviz->OnClick = [this](TObject *) { StergeVersiune("VERLISTSUPLAVIZ", btVerAviz); };
    cbToAll = CardCheck(this, dreapta, m, "cbToAll", " Se aplica automat indiferent de client", "VERLISTSUPLTOALL",
                        10, 208, 380);

    auto *lDisc = new TLabel(this);
    lDisc->SetName("LDiscount");
    lDisc->SetParent(dreapta);
    lDisc->SetWordWrap(true);
    lDisc->SetCaption("Discount pt. estimare pret achizitie pe oferta catre clienti (% din pretul ofertei)");
    lDisc->SetBounds(10, 240, 300, 32);
    // The module's validation refuses a value above 0, so the percentage is entered as zero or a
    // negative number.
    edDiscOfe = CardEdit(this, dreapta, m, "edDiscOfe", String(), "DISCOFE", 316, 244, 80, 0);

    btExtensie = Buton(this, dreapta, "btExtensie", ">", 440, 40, 28);
    btExtensie->SetHint("Informatii suplimentare document");
    btExtensie->SetShowHint(true);
    btExtensie->OnClick = [this](TObject *) { ExtensieClick(); };

    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(dreapta);
    Navigator->SetBounds(10, 290, 400, 58);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    // The navigator reports here after its operations, which keeps the tree and the version
    // captions in step with the row.
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { DupaOperatie(op); };
    // Created last because it takes the tree, the button and the symbol edit, which must exist by
    // now. The table is passed as a function, so it is looked up when needed and not fixed at this
    // moment.
    Arbore = std::make_unique<TArboreCard>([] { return Clase(); }, "CODCLASEA", tvClase, btSubclasa, edSimbol);
    Arbore->TacutFaraClasa = true;
}

TFrmClaseArt::~TFrmClaseArt() = default;

void TFrmClaseArt::DoShow()
{
    TQlvDBEditForm::DoShow();
    RefaArbore();
    // SetFocus raises an exception on a control that cannot take the focus, hence the test.
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
    ArataVersiuni();
}

void TFrmClaseArt::RefaArbore()
{
    Arbore->RefaArbore();
}

void TFrmClaseArt::btSubclasaClick()
{
    Arbore->Subclasa();
}

// The captions are refreshed after the tree has handled the operation, so they show the row on
// which it ended.
void TFrmClaseArt::DupaOperatie(int Op)
{
    Arbore->DupaOperatie(Op);
    ArataVersiuni();
}

// Pairs each list with its field and button, so a further list needs only another entry here. A
// closed or empty table, a missing field or a null version gives a blank caption, which also
// removes the text of the previous class.
void TFrmClaseArt::ArataVersiuni()
{
    TQlvDBMasterTable *t = Clase();
    const bool are = t && t->Active() && !t->IsEmpty();
    struct
    {
        int Lista;
        const char *Camp;
        TQlvGlassButton *Buton;
    } const versiuni[] = {{ListaFactura, "VERLISTSUPLFACT", btVerFact}, {ListaAviz, "VERLISTSUPLAVIZ", btVerAviz}};
    for (const auto &v : versiuni)
    {
        TField *f = are ? t->FindField(v.Camp) : nullptr;
        v.Buton->SetCaption(f && !f->IsNull() ? GetListaName(v.Lista, f->AsLargeInt()) : String());
    }
}

// Needs the row in edit or insert state; otherwise it only shows the mark on the navigator. The
// caption is set here directly because the field has no bound control to show the change.
void TFrmClaseArt::AlegeVersiune(int IdLista, const char *Camp, TQlvGlassButton *Buton)
{
    TQlvDBMasterTable *t = Clase();
    if (!InEditare(t))
    {
        // browsing: only point at the Edit button
        if (const auto &h = QlvDBTablesHooks().ShowStopMark)
            h(this, Navigator);
        return;
    }
    // When no choice is made, both the field and the caption keep their old values.
    if (!CereVerLista(IdLista, Buton, true, "Versiuni posibile ", false))
        return;
    // the chosen reference packs the list id in its low 16 bits and the version above them
    const int64_t ver = (int64_t(Buton->Tag()) >> 16) & 0xFFFF;
    // Only the version is stored, since the field itself implies the list. Version 3 of list 101
    // arrives as 3 * 65536 + 101 = 196709, and the shift by 16 gives back 3.
    t->FieldByName(Camp)->SetAsLargeInt(ver);
    Buton->SetCaption(GetListaName(IdLista, ver));
}

void TFrmClaseArt::StergeVersiune(const char *Camp, TQlvGlassButton *Buton)
{
    TQlvDBMasterTable *t = Clase();
    if (!InEditare(t))
    {
        if (const auto &h = QlvDBTablesHooks().ShowStopMark)
            h(this, Navigator);
        return;
    }
    // Null stands for no version and differs from a stored 0: ArataVersiuni leaves the caption
    // blank for null but looks up a name for 0.
    t->FieldByName(Camp)->Clear();
    Buton->SetCaption(String());
}

// Opens the user's own fields for the current class, under the same document type 526 whose
// structure the module updates at creation. The query is limited to this class's code. Without a
// current row the object list stays empty, and a false result brings up the message about the
// undefined structure.
void TFrmClaseArt::ExtensieClick()
{
    TQlvDBMasterTable *t = Clase();
    std::vector<TCFGObj *> obiecte;
    if (t && t->Active() && !t->IsEmpty())
        obiecte.push_back(new TCFGObj("NCLASEAEXT", t,
                                      "SELECT * FROM <OWNER>.NCLASEAEXT WHERE CodClaseA = " +
                                          IntToStr(CodClasa(t))));
    if (!ArataInformatiiSuplimentare("Clasa " + (t ? t->FieldByName("DEN_CLASEA")->AsString() : String()), 526,
                                     obiecte))
        qlvdata::ShowMessage("Nu ai definit structura tabelelor configurabile pentru acest tip de document", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
}
