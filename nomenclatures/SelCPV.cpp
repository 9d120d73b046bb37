// The article code picker.
#include "nomenclatures/SelCPV.h"

#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Lets the user walk a tree of article codes one level at a time and pick a leaf. The grid shows
// the rows whose parent is CodParinte; moving down, moving up and searching each set that parent
// and the level, then have PopuleazaMan query again. Tbl must name a known list before the form is
// shown, as the queries are built from it. CodCurent carries the starting code in and the chosen
// code out, but browsing overwrites it too, so it is a choice only after mrOk.
const char *const Radacina = "00000000";

TQlvGlassButton *Buton(TESelCodArt *f, const char *Name, const char *Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 28);
    return b;
}
} // namespace

TESelCodArt::TESelCodArt(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("ESelCodArt");
    SetCaption("Identificare cod articol");
    SetBounds(80, 60, 640, 480);
    // Has no owner component; the unique_ptr alone governs its lifetime, which is why the
    // destructor has to detach it.
    Buffer = std::make_unique<TQlvDBSQLTable>(nullptr);
    Buffer->SetConnection(NVLConnection(nullptr));
    DS = new TDataSource(this);
    DS->SetDataSet(Buffer.get());
    auto *l = new TLabel(this);
    l->SetName("LCauta");
    l->SetParent(this);
    l->SetCaption("Cauta prefix cod:");
    l->SetBounds(12, 47, 110, 16);
    EdCauta = new TEdit(this);
    EdCauta->SetName("EdCauta");
    EdCauta->SetParent(this);
    EdCauta->SetBounds(126, 44, 200, 22);
    BCauta = Buton(this, "BCauta", "Cauta", 334, 41, 70);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetBounds(12, 76, 610, 300);
    Grid->SetDataSource(DS);
    Grid->SetReadOnly(true);
    for (const auto &[camp, titlu, latime] : {std::tuple{"CODX", "Cod", 120}, std::tuple{"DENUMIRE", "Denumire", 460}})
    {
        TColumn *c = Grid->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
        c->SetWidth(latime);
    }
    PTitlu = new TPanel(this);
    PTitlu->SetName("PTitlu");
    PTitlu->SetParent(this);
    PTitlu->SetBounds(12, 382, 610, 24);
    BPrecedent = Buton(this, "BPrecedent", "Nivel &precededent", 12, 412, 140);
    BUrmator = Buton(this, "BUrmator", "Nivel &urmator", 160, 412, 140);
    BOk = Buton(this, "BOk", "OK", 440, 412, 88);
    BCancel = Buton(this, "BCancel", "Renunta", 534, 412, 88);
    BPrecedent->OnClick = [this](TObject *) { NivelPrecedent(); };
    BUrmator->OnClick = [this](TObject *) { NivelUrmator(); };
    BCauta->OnClick = [this](TObject *) { Cauta(EdCauta->Text()); };
    BOk->OnClick = [this](TObject *) { Ok(); };
    BCancel->OnClick = [this](TObject *) { SetModalResult(mrCancel); };
    Grid->OnDblClick = [this](TObject *) { DubluClick(); };
    Grid->OnDrawColumnCell = [this](TObject *, const TRect &r, int dc, TColumn *c, TGridDrawState st)
    {
        // The colours are set before the default drawing, which then paints with them. The test
        // avoids reading a field when there is no current row.
        if (Buffer->Active() && !Buffer->IsEmpty())
            DeseneazaCelula(Buffer.get(), Grid->Canvas(), dc, GridColor);
        Grid->DefaultDrawColumnCell(r, dc, c, st);
    };
    // Enter in the search box searches as the button does
    EdCauta->OnKeyPress = [this](TObject *, char16_t &k)
    {
        if (k == 13)
        {
            k = 0;
            Cauta(EdCauta->Text());
        }
    };
}

void TESelCodArt::DeseneazaCelula(TDataSet *Rand, TCanvas *Canvas, int DataCol, TColor Fundal)
{
    Canvas->Brush()->SetColor(Fundal);
    // Leaves keep the grid's own font; rows that can be opened get a plain style and a white code
    // in the first column.
    if (Rand->FieldByName("FRUNZA")->AsInteger() == 1)
        return;
    Canvas->Font()->SetStyle({});
    if (DataCol == 0)
        Canvas->Font()->SetColor(clWhite);
}

TESelCodArt::~TESelCodArt()
{
    // Buffer is a member and is destroyed before the base class releases the components it owns,
    // so the data source must let go of it first.
    DS->SetDataSet(nullptr);
}

String TESelCodArt::Coloana() const
{
    // the list's name goes into the SQL: only the two known lists
    const String t = Tbl.toUpper();
    if (t != "CPV" && t != "NC")
        throw Exception("Lista de coduri necunoscuta: " + Tbl);
    // Gives "CODCPV" or "CODNC"; letter case in Tbl does not matter.
    return "COD" + t;
}

bool TESelCodArt::Frunza() const
{
    // The order of the tests matters: the field is read only once the set is open and has a row.
    return Buffer->Active() && !Buffer->IsEmpty() && Buffer->FieldByName("FRUNZA")->AsInteger() == 1;
}

// Reloads the grid with the children of CodParinte. COD is a row's parent and CODX its own code,
// so callers must set CodParinte and Nivel first.
void TESelCodArt::PopuleazaMan()
{
    const String c = Coloana();
    Buffer->Close();
    Buffer->SetSQLText("SELECT " + c + " AS CODX, DENUMIRE, FRUNZA, COD FROM QLVADMIN." + Tbl.toUpper() +
                       " WHERE COD = " + QuotedStr(CodParinte) + " ORDER BY " + c);
    Buffer->Open();
    // Each level moves two entries along the palette, and the remainder wraps the index back
    // inside it.
    GridColor = CuloriCmd[(Nivel * 2 + 50) % CuloriCmdLen];
    Grid->SetColor(GridColor);
}

// Finds the first code, in order, that begins with CodCurent and adopts that row's parent, so the
// list loaded next contains the match. On an empty code or no match it returns false and leaves
// Nivel and CodParinte as they were.
bool TESelCodArt::IdentificareCod()
{
    if (CodCurent.isEmpty())
        return false;
    const String c = Coloana();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT COD FROM QLVADMIN." + Tbl.toUpper() + " WHERE substr(" + c + ", 1, " +
                 IntToStr(int64_t(CodCurent.length())) + ") = " + QuotedStr(CodCurent) + " ORDER BY " + c);
    q.Open();
    if (q.Eof())
        return false;
    const String s = q.Fields(0)->AsString();
    if (MinNivel == 2)
    {
        // The level is the position, counted from 1, of the first zero at or after the current
        // level. With Nivel 2, parent "45000000" gives 3 and "03100000" gives 4; the leading zero
        // of the latter is passed over. Without a zero the full length is used.
        const int p = PosEx("0", s, std::max(1, int(Nivel)));
        Nivel = p > 0 ? p : int32_t(Length(s));
    }
    else
        Nivel = int32_t(s.length());
    CodParinte = s;
    return true;
}

// Leaves the grid on the first row that matches, by prefix or exactly, and on the first row of the
// list if none does.
void TESelCodArt::LaCod(const String &Cod, bool Prefix)
{
    if (Cod.isEmpty() || !Buffer->Active())
        return;
    for (Buffer->First(); !Buffer->Eof(); Buffer->Next())
    {
        const String x = Buffer->FieldByName("CODX")->AsString();
        if (Prefix ? x.startsWith(Cod) : x == Cod)
            return;
    }
    Buffer->First();
}

void TESelCodArt::NivelUrmator()
{
    if (!Buffer->Active() || Buffer->IsEmpty() || Frunza())
        return;
    // Raised before the reload, because the background colour is computed from it.
    ++Nivel;
    // Parents are looked up by eight characters, so a longer code loses its tail: "03110000-5"
    // becomes "03110000".
    CodParinte = LeftStr(Buffer->FieldByName("CODX")->AsString(), 8);
    PopuleazaMan();
}

void TESelCodArt::NivelPrecedent()
{
    if (!Buffer->Active() || Buffer->IsEmpty())
        return;
    Nivel = std::max(Nivel - 1, MinNivel);
    // All rows shown share this parent. Looking it up as a code yields its own parent, whose
    // children are the list one level up.
    CodCurent = Buffer->FieldByName("COD")->AsString();
    // The root has no row above it to return to, so the present list stays.
    if (CodCurent == Radacina)
        return;
    if (IdentificareCod())
        PopuleazaMan();
    // Puts the cursor on the row the user came from. The match is by prefix because the parent key
    // may be shorter than the full code in CODX.
    LaCod(CodCurent, true);
}

void TESelCodArt::Cauta(const String &Prefix)
{
    CodCurent = Prefix.trimmed();
    // a prefix that matches nothing keeps the list and its level
    if (IdentificareCod())
        PopuleazaMan();
}

bool TESelCodArt::Ok()
{
    // A code that still has a level below cannot be chosen; the form stays open.
    if (!Frunza())
        return false;
    // Takes the full code, not the eight-character form used for parents.
    CodCurent = Buffer->FieldByName("CODX")->AsString();
    SetModalResult(mrOk);
    return true;
}

void TESelCodArt::DubluClick()
{
    if (!Buffer->Active() || Buffer->IsEmpty())
        return;
    if (Frunza())
        Ok();
    else
        NivelUrmator();
}

void TESelCodArt::DoShow()
{
    TQlvTitleForm::DoShow();
    EdCauta->SetText(CodCurent);
    const String start = CodCurent;
    // The result is not needed: without a match, the list opens on whatever parent is already set.
    IdentificareCod();
    PopuleazaMan();
    // Must follow the load, as it searches the loaded rows; here the whole code has to match, not
    // just its beginning.
    LaCod(start, false);
    PTitlu->SetCaption("Cod " + Tbl.toUpper());
}
