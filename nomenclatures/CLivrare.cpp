// Storage forms of an article object.
#include "nomenclatures/CLivrare.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/NUmDB.h"

#include "documents/CSelAndMove.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>

// The destructor clears this pointer if it refers to the form being destroyed, so it does not
// outlive that form.
TELivrare *ELivrare = nullptr;

namespace
{
// positions of the storage-form rows
enum
{
    // These are field positions in NArtAmb, used through Fields(n); position 0, written as a bare
    // 0 below, is the row's key. A change in the table's field order has to be followed here.
    pUMSec = 5,
    pCodExtern = 6,
    pCodPLU = 7,
    pCodIntern = 8,
    pMasa = 9,
    pLxlat = 13,
    pLxH = 14,
    pLatxH = 15,
    pTipDoc = 17,
    pDenUMSec = 22,
    pImplicit = 23,
    pParitate = 24
};

// Matched by index with TipuriDocLivrare: entry i names the document type whose bit number is
// TipuriDocLivrare[i]. The texts are also what BitiDinTipDoc compares with, so they must stay free
// of ";" and differ from one another.
const char *const NumeTipDoc[] = {"Intrari: Facturi fiscale", "Transfer intre gestiuni", "Monetar: vanzari amanunt",
                                  "Comenzi clienti",          "Iesiri: Facturi fiscale", "Oferta client"};

TDataSet *Amb() { return ArticoleDB ? ArticoleDB->NArtAmb : nullptr; }
TDataSet *Obj() { return ArticoleDB ? ArticoleDB->NArtObj : nullptr; }

bool InEditare(TDataSet *d) { return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert); }

// Leaves a row already in edit or insert state alone, so values typed but not yet posted stay
// pending in the same edit.
void Editeaza(TDataSet *d)
{
    if (!InEditare(d))
        d->Edit();
}

bool ArticolEditat()
{
    if (!ArticoleDB)
        return false;
    const TQlvDBNetState s = ArticoleDB->NArtTable->NetState();
    return s == dsNetInsert || s == dsNetEdit;
}
} // namespace

// Names come in table order, each followed by ";". With the bits of the first and third entries
// set the result is "Intrari: Facturi fiscale;Monetar: vanzari amanunt;", and 0 gives an empty
// text. The shift is done on 64 bits because a bit number may exceed what an int holds.
String TipDocDinBiti(int64_t Biti)
{
    String r;
    for (size_t i = 0; i < std::size(TipuriDocLivrare); ++i)
        if (Biti & (int64_t(1) << TipuriDocLivrare[i]))
            r += String(NumeTipDoc[i]) + ";";
    return r;
}

// The reverse of TipDocDinBiti. The empty part after the last ";" is skipped, spaces around a name
// are ignored, and an unknown name adds nothing. Bits are summed, so a name is expected once in
// the text.
int64_t BitiDinTipDoc(const String &Selectate)
{
    int64_t r = 0;
    for (const String &s : Selectate.split(';', Qt::SkipEmptyParts))
        for (size_t i = 0; i < std::size(TipuriDocLivrare); ++i)
            if (s.trimmed() == NumeTipDoc[i])
                r += int64_t(1) << TipuriDocLivrare[i];
    return r;
}

// Finds the main unit row of a measure unit, the one marked SECUNDARA = 0, and returns its CODUM1,
// or 0 when there is none. Each call runs a query on the main connection.
int64_t GetCodUM1(int64_t CodUM)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("select CODUM1 from <owner>.NUM1 where CODUM = " + IntToStr(CodUM) + " AND SECUNDARA = 0");
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
}

TELivrare::TELivrare(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ELivrare");
    SetCaption("Forme de depozitare");
    SetBounds(100, 80, 900, 360);
    auto *p = new TLabel(this);
    p->SetName("LUMDepozitare");
    p->SetParent(this);
    p->SetCaption("UM utilizate pentru depozitare");
    p->SetBounds(16, 40, 300, 16);
    DSLivr = new TDataSource(this);
    grdLivr = new TQlvDBGrid(this);
    grdLivr->SetName("grdLivr");
    grdLivr->SetParent(this);
    grdLivr->SetBounds(16, 60, 810, 250);
    grdLivr->SetDataSource(DSLivr);
    struct Col
    {
        const char *Field, *Title;
        int Width;
        bool Buton;
    };
    for (const Col &c : {Col{"AUTONUMBERING", "#", 26, false}, Col{"DENUMSEC", "UM depozitare", 110, true},
                         Col{"PARITATE", "Paritate", 60, false}, Col{"CODEXTERN", "Cod extern ambalare", 110, false},
                         Col{"CODINTERN", "Cod intern ambalare", 110, false}, Col{"MASA", "Masa-Kg", 60, false},
                         Col{"LUNGIME", "A-cm", 45, false}, Col{"LATIME", "B-cm", 45, false},
                         Col{"INALTIME", "C-cm", 45, false}, Col{"LXLAT", "AxB", 35, true},
                         Col{"LXH", "AxC", 35, true}, Col{"LATXH", "BxC", 35, true},
                         Col{"GREUTSPECIFICA", "G.Spec", 50, false}, Col{"IMPLICIT", "Implicit depozit.", 60, true},
                         Col{"IMPLICITTIPDOC", "Implicit pe doc.", 70, true}})
    {
        TColumn *k = grdLivr->Columns()->Add();
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
        k->SetWidth(c.Width);
        if (c.Buton)
            k->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        if (String(c.Field) == "AUTONUMBERING" || String(c.Field) == "PARITATE")
            k->SetReadOnly(true);
    }
    // bound after the columns, so the grid makes none of its own
    DSLivr->SetDataSet(Amb());
    grdLivr->OnEditButtonClick = [this](TObject *)
    {
        TColumn *c = grdLivr->Columns()->Items(grdLivr->SelectedIndex());
        // The name is passed in capitals because EditButon compares it exactly.
        if (c)
            EditButon(c->FieldName().toUpper());
    };
    PopCodBare = new TPopupMenu(this);
    PopCodBare->SetName("PopCodBare");
    auto *gen = new TMenuItem(PopCodBare);
    gen->SetName("Generezcodbare1");
    gen->SetCaption("Generez cod bare");
    PopCodBare->Items()->Add(gen);
    for (bool e13 : {true, false})
    {
        auto *m = new TMenuItem(PopCodBare);
        m->SetName(e13 ? "EAN131" : "EAN81");
        m->SetCaption(e13 ? "EAN 13" : "EAN 8");
        // The entry's kind is captured by value, since the loop variable is gone when the user
        // clicks. The column is read at that moment, so the code is generated for the cell then
        // selected.
        m->OnClick = [this, e13](TObject *)
        {
            TColumn *c = grdLivr->Columns()->Items(grdLivr->SelectedIndex());
            if (!ArticolFrm || !c)
                return;
            ArticolFrm->GenereazaCodBare(TFrmArticol::Constanta(e13 ? "ValInceputEAN13" : "ValInceputEAN8"),
                                         c->FieldName(), e13 ? bctEAN13 : bctEAN8, true);
        };
        gen->Add(m);
    }
    PopCodBare->OnPopup = [this, gen](TObject *)
    {
        TColumn *c = grdLivr->Columns()->Items(grdLivr->SelectedIndex());
        const String n = c ? c->FieldName().toUpper() : String();
        // Bar codes make sense for the two code columns; on other cells the menu opens with the
        // entry disabled.
        gen->SetEnabled(n == "CODEXTERN" || n == "CODINTERN");
    };
    grdLivr->SetPopupMenu(PopCodBare);
    DSLivr->OnDataChange = [this](TObject *, TField *f)
    {
        // A null field means that the record as a whole changed, as when the cursor moves to
        // another row. Edits of a single field do not need the read-only state worked out again.
        if (!f)
            SetVisualContext();
    };
    auto buton = [this](const char *Name, const char *Caption, int L, int T, int W)
    { return CardButton(this, this, Name, Caption, L, T, W, 28); };
    bAdd = buton("bAdd", "+", 834, 60, 40);
    bAdd->OnClick = [this](TObject *) { SelecteazaUMSec(true, bAdd); };
    bDel = buton("bDel", "-", 834, 94, 40);
    bDel->OnClick = [this](TObject *) { Sterge(); };
    bOK = buton("bOK", "O&K", 774, 318, 100);
    bOK->SetModalResult(mrOk);
}

TELivrare::~TELivrare()
{
    if (ELivrare == this)
        ELivrare = nullptr;
}

void TELivrare::DoShow()
{
    TQlvDBEditForm::DoShow();
    const bool editabil = ArticolEditat();
    bAdd->SetEnabled(editabil);
    bDel->SetEnabled(editabil);
    // The grid follows the delete button's state, so typing and deleting are allowed or refused
    // together.
    grdLivr->SetReadOnly(!bDel->Enabled());
    grdLivr->InitConfig(Name(), "0", "?");
    SetVisualContext();
}

void TELivrare::Resize()
{
    TQlvDBEditForm::Resize();
    if (grdLivr)
        grdLivr->SetWidth(std::max(200, Width() - 90));
}

int64_t TELivrare::UMPrincipala() const
{
    return ArticoleDB ? GetCodUM1(ArticoleDB->NArtTable->FieldByName("CODUM")->AsLargeInt()) : 0;
}

void TELivrare::SelecteazaUMSec(bool DinPlus, TComponent *La)
{
    TDataSet *t = Amb();
    if (!t)
        return;
    MultiSelect = DinPlus;
    if (DinPlus)
        CurrentAmb = -1;
    else if (!t->IsEmpty())
        CurrentUMSec = t->Fields(pUMSec)->AsLargeInt();
    // The lookup is built at the first search and reused; the handlers below are set again at each
    // opening.
    if (!DCUMSec)
    {
        auto *dc = new TCardLookup<TDBUm>(this, "DCUMSec", DBUm, &TDBUm::Make,
                                          [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
                                          [](TDBUm *x) { return x->ViewMicUMSec; });
        dc->Conecteaza();
        DCUMSec = dc;
    }
    TQlvDBDataViewProps *p = DCUMSec->Props();
    if (!p)
        return;
    p->BeforeShowSearch = [this](TObject *, TDataSet *d)
    {
        if (!d || !d->Active())
            return;
        // When adding, the search starts at the first unit; when changing, it starts at the unit
        // the row has now.
        if (MultiSelect)
            d->First();
        else
            d->Locate("CODUM1", Variant(static_cast<long long>(CurrentUMSec)));
    };
    p->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ok = OnSelectUMSec(d); };
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, La, -1, MultiSelect ? 0 : CurrentUMSec, 0);
}

bool TELivrare::OnSelectUMSec(TDataSet *Unitate)
{
    TDataSet *t = Amb();
    if (!t || !Unitate || !Unitate->Active() || Unitate->IsEmpty())
        return false;
    const int64_t cod = Unitate->FieldByName("CODUM1")->AsLargeInt();
    // Posting ends the pending edit and makes its values visible to the clone checked below.
    if (InEditare(t))
        t->Post();
    {
        // The duplicate check walks a clone, so the cursor of the table on screen does not move.
        TMemTable k(nullptr);
        k.CloneCursor(*t, true);
        for (k.First(); !k.Eof(); k.Next())
            if (k.Fields(pUMSec)->AsLargeInt() == cod &&
                (MultiSelect || t->IsEmpty() || k.Fields(0)->AsLargeInt() != t->Fields(0)->AsLargeInt()))
            {
                qlvdata::ShowMessage("Ai mai selectat aceasta unitate de masura", String(),
                                     qlvdata::TMsgDlgKind::Error);
                return false;
            }
    }
    if (MultiSelect || t->IsEmpty())
        t->Append();
    else
        t->Edit();
    t->Fields(pUMSec)->SetAsLargeInt(cod);
    t->Fields(pDenUMSec)->SetAsString(Unitate->FieldByName("DEN_UM1")->AsString());
    t->Fields(pParitate)->SetAsFloat(Unitate->FieldByName("PARITATE")->AsFloat());
    // A storage form in the article's main unit describes the article itself, so it takes the
    // object's codes and mass. TestCoerentaNart checks at closing that the mass still agrees.
    if (TDataSet *o = Obj(); o && !o->IsEmpty() && cod == UMPrincipala())
    {
        t->Fields(pCodExtern)->SetAsString(o->FieldByName("CODEXTERN")->AsString());
        t->Fields(pCodIntern)->SetAsString(o->FieldByName("CODINTERN")->AsString());
        t->Fields(pCodPLU)->SetValue(o->FieldByName("CODPLU")->Value());
        t->Fields(pMasa)->SetValue(o->FieldByName("MASA")->Value());
    }
    t->Post();
    return true;
}

void TELivrare::EditButon(const String &Coloana)
{
    TDataSet *t = Amb();
    // With no rows there is nothing to toggle or mark, but the unit button still works, because
    // choosing a unit then appends the first row.
    if (!t || t->IsEmpty())
    {
        if (Coloana == "DENUMSEC")
            SelecteazaUMSec(false, grdLivr);
        return;
    }
    // The three stacking columns share one branch: poz is the field's position, or -1 for other
    // columns.
    const int poz = Coloana == "LXLAT" ? pLxlat : Coloana == "LXH" ? pLxH : Coloana == "LATXH" ? pLatxH : -1;
    if (poz >= 0)
    {
        Editeaza(t);
        TField *f = t->Fields(poz);
        // Zero becomes 1 and a nonzero value becomes 0.
        f->SetAsInteger(f->AsFloat() != 0 ? 0 : 1);
    }
    else if (Coloana == "DENUMSEC")
        SelecteazaUMSec(false, grdLivr);
    else if (Coloana == "IMPLICIT")
        SetImplicit();
    else if (Coloana == "IMPLICITTIPDOC")
        SetImplicitTipDoc();
}

// Keeps a single default storage form by rewriting the mark on the whole table: with keys 11, 12,
// 13 and 12 current, the marks become 0, 1, 0. The object's UMAMBALARE then takes the unit of the
// same row, and the object is left in edit state, to be posted later with its other changes.
void TELivrare::SetImplicit()
{
    TDataSet *t = Amb();
    if (!t || t->IsEmpty())
        return;
    if (InEditare(t))
        t->Post();
    // The key and the unit are kept before the loop, because the walk moves the cursor and the key
    // is needed to find the row again.
    const int64_t curent = t->Fields(0)->AsLargeInt();
    const int64_t um = t->Fields(pUMSec)->AsLargeInt();
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next())
    {
        t->Edit();
        t->Fields(pImplicit)->SetAsInteger(t->Fields(0)->AsLargeInt() == curent ? 1 : 0);
        t->Post();
    }
    t->Locate(t->Fields(0)->FieldName(), Variant(static_cast<long long>(curent)));
    t->EnableControls();
    if (TDataSet *o = Obj(); o && !o->IsEmpty())
    {
        Editeaza(o);
        o->FieldByName("UMAMBALARE")->SetAsLargeInt(um);
    }
}

void TELivrare::SetImplicitTipDoc()
{
    TDataSet *t = Amb();
    if (!t || t->IsEmpty())
        return;
    // a float would lose the high document types' bits
    const int64_t biti = t->Fields(pTipDoc)->AsLargeInt();
    TStringList optiuni;
    bool bifat[std::size(TipuriDocLivrare)];
    for (size_t i = 0; i < std::size(TipuriDocLivrare); ++i)
    {
        // The addresses of these flags travel to the dialog as the objects of the list, so the
        // array must stay in place until the call returns.
        bifat[i] = (biti & (int64_t(1) << TipuriDocLivrare[i])) != 0;
        optiuni.AddObject(NumeTipDoc[i], reinterpret_cast<TObject *>(&bifat[i]));
    }
    String alese;
    // Cancelling leaves before the row is put into edit state, so the stored mask is unchanged.
    if (!DoSelAndMoveOptions(&optiuni, "Selecteaza documentul ", alese))
        return;
    Editeaza(t);
    // The mask is rebuilt from the chosen names and replaces the old one; choosing none stores 0.
    t->Fields(pTipDoc)->SetAsLargeInt(BitiDinTipDoc(alese));
    t->Post();
}

void TELivrare::Sterge()
{
    TDataSet *t = Amb();
    if (t && !t->IsEmpty())
        t->Delete();
}

void TELivrare::SetVisualContext()
{
    TDataSet *t = Amb();
    // Column 4 is addressed below, so at least five columns must exist.
    if (!t || !t->Active() || grdLivr->Columns()->Count() < 5)
        return;
    // The internal code of the main unit's row is locked, as it was copied from the object. The
    // emptiness test comes first and spares the query behind UMPrincipala when there is no row.
    const bool principala = !t->IsEmpty() && t->Fields(pUMSec)->AsLargeInt() == UMPrincipala();
    grdLivr->Columns()->Items(4)->SetReadOnly(principala);
}

// Compares the mass of the main unit's row with the object's: 1.25 against 1.2 is refused with the
// message. An article not being edited, or one without a row in its main unit, passes.
bool TELivrare::TestCoerentaNart()
{
    TDataSet *t = Amb(), *o = Obj();
    if (!t || !o || !ArticolEditat())
        return true;
    // The clone below has to see the mass just typed, so a pending row is posted first.
    if (InEditare(t))
        t->Post();
    const int64_t um = UMPrincipala();
    TMemTable k(nullptr);
    k.CloneCursor(*t, true);
    for (k.First(); !k.Eof(); k.Next())
        if (k.Fields(pUMSec)->AsLargeInt() == um)
        {
            // The tolerance absorbs floating-point rounding: 0.1 + 0.2 and 0.3 differ in binary by
            // far less than 1e-9 and count as equal.
            if (std::fabs(k.Fields(pMasa)->AsFloat() - o->FieldByName("MASA")->AsFloat()) > 1e-9)
            {
                qlvdata::ShowMessage("Caracteristicile CODPLU si MASA  ## difera de cele ale articolului la unitatea "
                                     "de masura principala !",
                                     "Eroare", qlvdata::TMsgDlgKind::Error);
                return false;
            }
            // OnSelectUMSec refuses a unit used twice, so the search can end at the first row with
            // the main unit.
            break;
        }
    return true;
}

void TELivrare::DoClose(TCloseAction &Action)
{
    if (!TestCoerentaNart())
    {
        // The form stays open after the message, so the user can correct the mass.
        Action = caNone;
        return;
    }
    TQlvDBEditForm::DoClose(Action);
}
