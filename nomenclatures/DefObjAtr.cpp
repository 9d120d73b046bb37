/*
 * Lets the user give one article object its attribute values, or tick several values per attribute
 * and get the new combinations they form. CreateManevra must run before the dialog is shown: it
 * gathers the descriptions that already exist, fills the in-memory attribute and value tables and
 * binds them to the two grids. Scrolling the attributes then filters the values beneath them, and
 * the grid buttons change rows in those tables only. Closing with OK posts pending edits and
 * validates; a failed check keeps the dialog open. Both modes compare descriptions as sorted lists
 * of text entries, so the order in which attributes were visited does not matter.
 */
#include "nomenclatures/DefObjAtr.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NAtributeDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>

// The separator keeps pairs apart that would otherwise run together: (1, 23) gives "1;23" and (12,
// 3) gives "12;3".
String IntrareDescriere(int64_t CodArtAtr, int64_t CodValAtr) { return IntToStr(CodArtAtr) + ";" + IntToStr(CodValAtr); }

// Compares position by position, so two lists with the same entries in a different order count as
// different. Callers sort both sides first.
bool DescriereIdentica(const TDescriereObiect &A, const TDescriereObiect &B) { return A == B; }

// An empty Existente makes every description unique. The cost is one list comparison per existing
// description.
bool DescriereUnica(const TDescriereObiect &Descriere, const std::vector<TDescriereObiect> &Existente)
{
    return std::none_of(Existente.begin(), Existente.end(),
                        [&](const TDescriereObiect &e) { return DescriereIdentica(Descriere, e); });
}

namespace
{
// Walks the attributes depth first: level i fixes the value of attribute i in alese, and the level
// past the last attribute turns the choices into one description. With attribute 7 ticked at 1 and
// 2 and attribute 9 at 5, it yields {"7;1", "9;5"} and then {"7;2", "9;5"}. An attribute without
// values ends its branch, so nothing at all is produced.
void Combina(const std::vector<TAtributBifat> &atr, size_t i, std::vector<int64_t> &alese,
             const std::vector<TDescriereObiect> &existente, std::vector<TDescriereObiect> &rezultat)
{
    if (i == atr.size())
    {
        TDescriereObiect d;
        for (size_t k = 0; k < atr.size(); ++k)
            d.push_back(IntrareDescriere(atr[k].CodArtAtr, alese[k]));
        // The sort is by text, so "10;5" comes before "9;1". That is not numeric order, but it
        // serves as long as the lists compared are sorted the same way.
        std::sort(d.begin(), d.end());
        // The second test drops repeats within this run, such as the ones a value listed twice for
        // the same attribute would give.
        if (DescriereUnica(d, existente) && DescriereUnica(d, rezultat))
            rezultat.push_back(std::move(d));
        return;
    }
    for (int64_t v : atr[i].Valori)
    {
        // The slot is overwritten on each pass, so nothing has to be undone when the recursion
        // returns.
        alese[i] = v;
        Combina(atr, i + 1, alese, existente, rezultat);
    }
}
} // namespace

// The number of combinations is the product of the value counts, less those already present: 2
// values by 3 values with one existing object leaves 5. The result keeps the order in which the
// combinations were generated.
std::vector<TDescriereObiect> CombinaAtribute(const std::vector<TAtributBifat> &ListaAtr,
                                              const std::vector<TDescriereObiect> &ListaValidari)
{
    std::vector<TDescriereObiect> rezultat;
    // Without this exit the recursion would reach its end at once and could add one empty
    // description.
    if (ListaAtr.empty())
        return rezultat;
    // Works on a copy so the caller's lists stay untouched. Sorting each one lets callers pass
    // entries in whatever order they have them.
    std::vector<TDescriereObiect> existente = ListaValidari;
    for (auto &e : existente)
        std::sort(e.begin(), e.end());
    std::vector<int64_t> alese(ListaAtr.size(), 0);
    Combina(ListaAtr, 0, alese, existente, rezultat);
    return rezultat;
}

// ---- the dialog ------------------------------------------------------------------------------------------------

TEDefObjAtr *EDefObjAtr = nullptr;

namespace
{
void EroareAtr(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }

const char *const MesajInterzis = "Nu poti selecta aceasta valoare de atribut";

// Accepts null, and leaves a table alone when no row is being edited or inserted.
void Posteaza(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// The grid is owned by the form, so no one else has to free it. Left edge and width are fixed: 8 +
// 584 = 592, which leaves an 8 pixel margin in the 600 wide form.
TQlvDBGrid *Grila(TEDefObjAtr *f, const char *Name, TDataSource *ds, int T, int H)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(f);
    g->SetBounds(8, T, 584, H);
    g->SetDataSource(ds);
    return g;
}

void Coloana(TQlvDBGrid *g, const char *Field, const char *Title, int Width, bool ReadOnly)
{
    AdaugaColoana(g, Field, Title, Width)->SetReadOnly(ReadOnly);
}
} // namespace

// The order in which columns are added matters: handlers and state updates address them by index,
// 0 for the active mark and 2 for the value in the attribute grid, 1 for the ticks in the value
// grid. The tables do not exist yet, so the data sources stay empty until CreateManevra.
TEDefObjAtr::TEDefObjAtr(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EDefObjAtr");
    SetCaption("Defineste combinatii atribute");
    SetBounds(120, 60, 600, 520);
    DsAtrObj = new TDataSource(this);
    DsValAtr = new TDataSource(this);
    grdAtrib = Grila(this, "grdAtrib", DsAtrObj, 40, 220);
    Coloana(grdAtrib, "ACTIV", "Activ", 50, false);
    Coloana(grdAtrib, "DENATRIBUT", "Atribut", 180, true);
    Coloana(grdAtrib, "DENVALATR", "Valoare atribut", 180, false);
    Coloana(grdAtrib, "OBS", "Observatii", 150, true);
    grdAtrib->Columns()->Items(0)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    grdAtrib->Columns()->Items(2)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // Serves both button columns: column 2 opens the value search, otherwise the click flips the
    // active mark. A mandatory attribute cannot be switched off, so its click is ignored.
    grdAtrib->OnEditButtonClick = [this](TObject *)
    {
        if (grdAtrib->SelectedIndex() == 2)
        {
            CautaValoare();
            return;
        }
        TDataSet *a = ManAtribute.get();
        if (!a || a->IsEmpty() || a->FieldByName("OBLIG")->AsBoolean())
            return;
        a->Edit();
        a->FieldByName("ACTIV")->SetAsBoolean(!a->FieldByName("ACTIV")->AsBoolean());
        a->Post();
        // Flipping the mark does not move to another row, so the scroll handler cannot be relied
        // on to refresh the read-only state and colour.
        DsAtrObjRecordChanged();
    };
    grdValAtrib = Grila(this, "grdValAtrib", DsValAtr, 268, 200);
    Coloana(grdValAtrib, "VALOARE", "Valori posibile atribut", 420, true);
    Coloana(grdValAtrib, "SELECTAT", "    Toate", 80, false);
    grdValAtrib->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    grdValAtrib->OnEditButtonClick = [this](TObject *) { ComutaSelectat(); };
    {
        // a check box at the left of the title; the caption's leading spaces leave it room
        TQlvDBColumnTitleCtrlProps &p = TitluToate();
        p.SetCtrlType(ctctCheckbox);
        p.SetAlign(alLeft);
        p.SetWidth(16);
        p.SetActive(true);
        grdValAtrib->Column(1)->OnTitleButtonClick = [this](TObject *)
        {
            // The check box is also moved from code, when the attribute changes or a click is
            // reverted. Without this test such a move would tick or untick a whole list.
            if (flgSkipChecked)
                return;
            if (grdValAtrib->ReadOnly())
            {
                // an inactive attribute's values stay as they are: the box goes back
                flgSkipChecked = true;
                // The box has already changed by the time the handler runs, so inverting it again
                // restores what was shown. The flag around it stops that change from re-entering
                // the handler.
                TitluToate().SetChecked(!TitluToate().Checked());
                flgSkipChecked = false;
                return;
            }
            BifeazaToate(TitluToate().Checked());
        };
    }
    // The buttons only set the modal result. DoClose does the checking and may still refuse OK.
    bOK = new TQlvGlassButton(this);
    bOK->SetName("bOK");
    bOK->SetParent(this);
    bOK->SetCaption("O&K");
    bOK->SetBounds(380, 476, 100, 30);
    bOK->SetModalResult(mrOk);
    bRenunt = new TQlvGlassButton(this);
    bRenunt->SetName("bRenunt");
    bRenunt->SetParent(this);
    bRenunt->SetCaption("&Renunt");
    bRenunt->SetBounds(488, 476, 100, 30);
    bRenunt->SetModalResult(mrCancel);
}

TEDefObjAtr::~TEDefObjAtr()
{
    if (DCValori)
    {
        DCValori->ReleaseDataConnection();
    }
    // The tables are members and are destroyed after this body, while the data sources belong to
    // the form and live on until its base class cleans up. Detaching them first keeps them from
    // pointing at destroyed tables.
    DsAtrObj->SetDataSet(nullptr);
    DsValAtr->SetDataSet(nullptr);
    if (EDefObjAtr == this)
        EDefObjAtr = nullptr;
}

// Builds one sorted description per object of the article, for the uniqueness tests at OK. It
// reads through cloned cursors, so the callers' tables keep their current row. An object without
// values contributes an empty list. Every object scans all the values, so the work grows with
// objects times values.
void TEDefObjAtr::PreiaListaValidari(TDataSet *NArtObj, TDataSet *NAtrObj)
{
    ListaValidari.clear();
    if (!NArtObj || !NArtObj->Active())
        return;
    TMemTable obj(nullptr), val(nullptr);
    obj.CloneCursor(*NArtObj, true);
    if (NAtrObj && NAtrObj->Active())
        val.CloneCursor(*NAtrObj, true);
    for (obj.First(); !obj.Eof(); obj.Next())
    {
        const int64_t cod = obj.Fields(0)->AsLargeInt();
        // The object being edited must not collide with its own stored values, or pressing OK
        // without changes would be refused. With CodObiect 0 no object is left out.
        if (CodObiect != 0 && cod == CodObiect)
            continue;
        TDescriereObiect d;
        if (val.Active())
            for (val.First(); !val.Eof(); val.Next())
                if (val.FieldByName("CODOBIECT")->AsLargeInt() == cod)
                    d.push_back(IntrareDescriere(val.FieldByName("CODARTATR")->AsLargeInt(),
                                                 val.FieldByName("CODVALATR")->AsLargeInt()));
        std::sort(d.begin(), d.end());
        ListaValidari.push_back(std::move(d));
    }
}

// CodObiect has to be set before this call, because it decides which object is left out of the
// comparison and, in one-object mode, whose values are loaded. Given tables take precedence over
// those of the articles module, and CodArticol is filled in only while it is 0. Nothing here
// writes to the source tables.
void TEDefObjAtr::CreateManevra(bool Comb, TDataSet *NArtAtr, TDataSet *NArtObj, TDataSet *NAtrObj)
{
    if (ArticoleDB)
    {
        if (!NArtAtr)
            NArtAtr = ArticoleDB->NArtAtr;
        if (!NArtObj)
            NArtObj = ArticoleDB->NArtObj;
        if (!NAtrObj)
            NAtrObj = ArticoleDB->NAtrObj;
        if (CodArticol == 0 && ArticoleDB->NArtTable->Active())
            CodArticol = ArticoleDB->NArtTable->Fields(0)->AsLargeInt();
    }
    PreiaListaValidari(NArtObj, NAtrObj);
    // DoShow picks the layout and DoClose picks the validation from this mode.
    Adaugari = Comb;
    ManAtribute = std::make_unique<TMemTable>(nullptr);
    TMemTable &a = *ManAtribute;
    a.FieldDefs().Add("CODARTATR", ftLargeint);
    a.FieldDefs().Add("CODATRIBUT", ftLargeint);
    a.FieldDefs().Add("CODVALATR", ftLargeint);
    a.FieldDefs().Add("ACTIV", ftBoolean);
    a.FieldDefs().Add("OBLIG", ftBoolean);
    a.FieldDefs().Add("INDEXLOCAL", ftInteger);
    a.FieldDefs().Add("VALORIATRIBUT", ftString, 250);
    a.FieldDefs().Add("OBS", ftString, 50);
    // the names the grid shows
    a.FieldDefs().Add("DENATRIBUT", ftString, 100);
    a.FieldDefs().Add("DENVALATR", ftString, 250);
    a.CreateDataSet();
    // This order is what the grid shows and what the validations walk backwards. The fills below
    // edit other fields only, so a row keeps its place while the table is being looped over.
    a.SetIndexFieldNames("INDEXLOCAL");
    if (NArtAtr && NArtAtr->Active())
    {
        TMemTable src(nullptr);
        src.CloneCursor(*NArtAtr, true);
        for (src.First(); !src.Eof(); src.Next())
        {
            a.Append();
            // the article's attribute row is the table's first column; default value, mandatory mark and
            // remarks are read when the table has them
            TField *rand = src.FindField("CODARTATR");
            a.FieldByName("CODARTATR")->SetAsLargeInt((rand ? rand : src.Fields(0))->AsLargeInt());
            a.FieldByName("CODATRIBUT")->SetAsLargeInt(src.FieldByName("CODATRIBUT")->AsLargeInt());
            TField *predef = src.FindField("CODVALPREDEF"), *obl = src.FindField("OBLIGATORIU"),
                   *obs = src.FindField("OBS");
            a.FieldByName("CODVALATR")->SetAsLargeInt(predef ? predef->AsLargeInt() : 0);
            // Only the value 1 makes an attribute mandatory; a missing column counts as optional.
            const bool oblig = obl && obl->AsInteger() == 1;
            a.FieldByName("OBLIG")->SetAsBoolean(oblig);
            // a mandatory attribute always takes part
            a.FieldByName("ACTIV")->SetAsBoolean(oblig || src.FieldByName("ACTIV")->AsInteger() == 1);
            a.FieldByName("OBS")->SetAsString(obs ? obs->AsString() : String());
            a.FieldByName("INDEXLOCAL")->SetAsInteger(src.FieldByName("INDEXLOCAL")->AsInteger());
            a.Post();
        }
    }
    ManValoriAtribute = std::make_unique<TMemTable>(nullptr);
    TMemTable &v = *ManValoriAtribute;
    v.FieldDefs().Add("CODARTATR", ftLargeint);
    v.FieldDefs().Add("CODVALATR", ftLargeint);
    v.FieldDefs().Add("SELECTAT", ftBoolean);
    v.FieldDefs().Add("VALOARE", ftString, 250);
    v.CreateDataSet();
    // Sorted by text, the same order in which DataValidePentruCombinari later collects the ticked
    // values.
    v.SetIndexFieldNames("VALOARE");
    DsValAtr->SetDataSet(&v);

    if (!Comb)
    {
        // Lays the object's own values over the article's defaults. An attribute the object uses
        // becomes active even if the article has it inactive, and a value whose attribute is not
        // in the work table is skipped.
        if (NAtrObj && NAtrObj->Active())
        {
            TMemTable val(nullptr);
            val.CloneCursor(*NAtrObj, true);
            for (val.First(); !val.Eof(); val.Next())
            {
                if (val.FieldByName("CODOBIECT")->AsLargeInt() != CodObiect)
                    continue;
                if (!a.Locate("CODARTATR", Variant(static_cast<long long>(val.FieldByName("CODARTATR")->AsLargeInt()))))
                    continue;
                a.Edit();
                a.FieldByName("ACTIV")->SetAsBoolean(true);
                a.FieldByName("CODVALATR")->SetAsLargeInt(val.FieldByName("CODVALATR")->AsLargeInt());
                a.Post();
            }
        }
    }
    else
    {
        // One query brings the values of all attributes and is rescanned for each attribute,
        // instead of querying once per attribute. Values marked inactive are not offered, and a
        // null mark counts as active.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(nullptr));
        q.SetSQLText("SELECT B.CODVALATR, A.CODATRIBUT, A.DENUMIRE, B.VALOARE, A.PREFIX FROM <OWNER>.NATRIB A "
                     "JOIN <OWNER>.NATRIB1 B ON B.CODATRIBUT = A.CODATRIBUT WHERE COALESCE(B.INACTIV, 0) = 0");
        q.Open();
        for (a.First(); !a.Eof(); a.Next())
        {
            const int64_t atr = a.FieldByName("CODATRIBUT")->AsLargeInt();
            const int64_t implicita = a.FieldByName("CODVALATR")->AsLargeInt();
            for (q.First(); !q.Eof(); q.Next())
            {
                if (q.Fields(1)->AsLargeInt() != atr)
                    continue;
                // The default value starts out ticked: with default 5 among values 4, 5 and 6,
                // only 5 is ticked.
                const bool bifat = q.Fields(0)->AsLargeInt() == implicita;
                v.Append();
                v.FieldByName("CODARTATR")->SetAsLargeInt(a.FieldByName("CODARTATR")->AsLargeInt());
                v.FieldByName("CODVALATR")->SetAsLargeInt(q.Fields(0)->AsLargeInt());
                v.FieldByName("SELECTAT")->SetAsBoolean(bifat);
                v.FieldByName("VALOARE")->SetAsString(q.Fields(3)->AsString());
                v.Post();
                if (bifat)
                {
                    a.Edit();
                    a.FieldByName("VALORIATRIBUT")->SetAsString(q.Fields(3)->AsString());
                    a.Post();
                }
            }
        }
    }
    {
        TQlvDBSQLTable n(nullptr);
        n.SetConnection(NVLConnection(nullptr));
        // The leading 0 keeps the IN list valid when there are no attributes; attributes 3 and 8
        // give "0,3,8".
        String coduri = "0";
        for (a.First(); !a.Eof(); a.Next())
            coduri += "," + IntToStr(a.FieldByName("CODATRIBUT")->AsLargeInt());
        // The left join keeps attributes that have no values, so their name still appears.
        // Inactive values are not filtered out here, so an object that already holds one still
        // shows its text.
        n.SetSQLText("SELECT A.CODATRIBUT, A.DENUMIRE, B.CODVALATR, B.VALOARE FROM <OWNER>.NATRIB A "
                     "LEFT JOIN <OWNER>.NATRIB1 B ON B.CODATRIBUT = A.CODATRIBUT WHERE A.CODATRIBUT IN (" +
                     coduri + ")");
        n.Open();
        for (a.First(); !a.Eof(); a.Next())
        {
            a.Edit();
            for (n.First(); !n.Eof(); n.Next())
            {
                if (n.Fields(0)->AsLargeInt() != a.FieldByName("CODATRIBUT")->AsLargeInt())
                    continue;
                a.FieldByName("DENATRIBUT")->SetAsString(n.Fields(1)->AsString());
                // The null test keeps the empty side of the join from being taken for code 0,
                // which marks an attribute with no value chosen.
                if (!n.Fields(2)->IsNull() && n.Fields(2)->AsLargeInt() == a.FieldByName("CODVALATR")->AsLargeInt())
                    a.FieldByName("DENVALATR")->SetAsString(n.Fields(3)->AsString());
            }
            a.Post();
        }
    }
    a.First();
    // With a single attribute there is nothing to choose between, so it is switched on for the
    // user.
    if (a.RecordCount() == 1 && !a.FieldByName("ACTIV")->AsBoolean())
    {
        a.Edit();
        a.FieldByName("ACTIV")->SetAsBoolean(true);
        a.Post();
    }
    // Attached only after the loops above, so filling the table does not refilter the values at
    // every step. The direct call below then sets up the first row.
    a.AfterScroll = [this](TDataSet *) { AtrAfterScroll(); };
    DsAtrObj->SetDataSet(&a);
    AtrAfterScroll();
}

// Narrows the value table to the current attribute. ComutaSelectat and BifeazaToate rely on this
// filter to touch that attribute alone. It returns early if either table has not been built.
void TEDefObjAtr::AtrAfterScroll()
{
    if (!ManAtribute || !ManValoriAtribute)
        return;
    TMemTable &v = *ManValoriAtribute;
    v.SetFilter("CODARTATR = " + IntToStr(ManAtribute->FieldByName("CODARTATR")->AsLargeInt()));
    v.SetFiltered(true);
    v.First();
    flgSkipChecked = true;
    // The title box takes the tick of the first value shown and is clear when the attribute has no
    // values.
    TitluToate().SetChecked(!v.IsEmpty() && v.FieldByName("SELECTAT")->AsBoolean());
    flgSkipChecked = false;
    DsAtrObjRecordChanged();
}

// The cast is unchecked: it holds only while the tick column stays at index 1 and the grid's
// titles are of this class.
TQlvDBColumnTitleCtrlProps &TEDefObjAtr::TitluToate() const
{
    return static_cast<TQlvDBColumnTitle *>(grdValAtrib->Column(1)->Title())->ButtonProps();
}

// Keeps what can be edited in step with the current attribute: a mandatory one locks its active
// mark, an inactive one locks its value and its list of values. ComutaSelectat and the title box
// read the value grid's read-only state to tell whether the attribute is active.
void TEDefObjAtr::DsAtrObjRecordChanged()
{
    if (!ManAtribute || ManAtribute->IsEmpty())
        return;
    const bool activ = ManAtribute->FieldByName("ACTIV")->AsBoolean();
    grdAtrib->Columns()->Items(0)->SetReadOnly(ManAtribute->FieldByName("OBLIG")->AsBoolean());
    grdAtrib->Columns()->Items(2)->SetReadOnly(!activ);
    grdValAtrib->SetReadOnly(!activ);
    grdValAtrib->SetColor(activ ? clWindow : TColor(8421504));
}

// Opens the search list for the current attribute's value; an inactive attribute has no search.
void TEDefObjAtr::CautaValoare()
{
    TDataSet *a = ManAtribute.get();
    if (!a || a->IsEmpty() || !a->FieldByName("ACTIV")->AsBoolean())
        return;
    // The connection is created at the first search and kept for later ones, so only the filter
    // and the choose handler are set again each time.
    if (!DCValori)
    {
        TQlvDBModule::AllocModule(DBAtribute, &TDBAtribute::Make, Qlv32_MainSQLConnection);
        DCValori = new TQlvDBDataConnection(this);
        DCValori->SetDataSet(DBAtribute->DVAtribVal->GetView(0));
    }
    TQlvDBDataViewProps *p = DCValori->Props();
    TDataSet *v = DCValori->DataSet();
    if (!p || !v)
        return;
    // the values of the current attribute only
    v->SetFilter("CODATRIBUT = " + IntToStr(a->FieldByName("CODATRIBUT")->AsLargeInt()));
    v->SetFiltered(true);
    // The result of AlegeValoare goes back through ok, so a forbidden value is reported as not
    // accepted.
    p->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ok = AlegeValoare(d->FieldByName("CODVALATR")->AsLargeInt()); };
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, grdAtrib, -1, a->FieldByName("CODVALATR")->AsLargeInt(), 0);
}

// The one test of whether the article allows a value, shared by choosing a value, ticking one and
// ticking them all.
bool TEDefObjAtr::Interzisa(int64_t CodValAtr) const
{
    return ValAtribInterzisa(int32_t(CodArticol), int32_t(CodValAtr));
}

// Writes the code and its text together so the grid never shows the text of another value. A
// refusal leaves the row as it was.
bool TEDefObjAtr::AlegeValoare(int64_t CodValAtr)
{
    if (!ManAtribute || ManAtribute->IsEmpty())
        return false;
    if (Interzisa(CodValAtr))
    {
        EroareAtr(MesajInterzis);
        return false;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT VALOARE FROM <OWNER>.NATRIB1 WHERE CODVALATR = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodValAtr);
    q.Open();
    ManAtribute->Edit();
    ManAtribute->FieldByName("CODVALATR")->SetAsLargeInt(CodValAtr);
    // A code not found in the table is still stored, with an empty text.
    ManAtribute->FieldByName("DENVALATR")->SetAsString(q.Eof() ? String() : q.Fields(0)->AsString());
    ManAtribute->Post();
    return true;
}

// Does nothing, and shows no message, when the list is empty or belongs to an inactive attribute.
bool TEDefObjAtr::ComutaSelectat()
{
    TMemTable *v = ManValoriAtribute.get();
    if (!v || v->IsEmpty() || grdValAtrib->ReadOnly())
        return false;
    if (Interzisa(v->FieldByName("CODVALATR")->AsLargeInt()))
    {
        EroareAtr(MesajInterzis);
        return false;
    }
    v->Edit();
    v->FieldByName("SELECTAT")->SetAsBoolean(!v->FieldByName("SELECTAT")->AsBoolean());
    v->Post();
    return true;
}

// Goes through the rows the filter lets through, which are the current attribute's. The edits do
// not touch the text the table is sorted by, so no row is skipped or met twice.
void TEDefObjAtr::BifeazaToate(bool Bifat)
{
    TMemTable *v = ManValoriAtribute.get();
    if (!v)
        return;
    for (v->First(); !v->Eof(); v->Next())
    {
        // The prohibition is tested only when ticking; clearing applies to forbidden values too.
        // They are passed over without a message, unlike in ComutaSelectat.
        if (Bifat && Interzisa(v->FieldByName("CODVALATR")->AsLargeInt()))
            continue;
        v->Edit();
        v->FieldByName("SELECTAT")->SetAsBoolean(Bifat);
        v->Post();
    }
    v->First();
}

// Builds the object's description from the active attributes and compares it with those of the
// article's other objects. DoClose calls it only once the attribute table exists.
bool TEDefObjAtr::DateValide()
{
    TMemTable &a = *ManAtribute;
    TDescriereObiect lista;
    int active = 0;
    for (a.Last(); !a.Bof(); a.Prior())
    {
        if (!a.FieldByName("ACTIV")->AsBoolean())
            continue;
        ++active;
        if (a.FieldByName("CODVALATR")->AsLargeInt() == 0)
        {
            EroareAtr("Nu ai selectat valoarea atributului");
            // The walk stops on the offending row, so selecting the value column puts the user on
            // the cell to fill in.
            grdAtrib->SetSelectedIndex(2);
            return false;
        }
        lista.push_back(IntrareDescriere(a.FieldByName("CODARTATR")->AsLargeInt(),
                                         a.FieldByName("CODVALATR")->AsLargeInt()));
        // Ends the walk once the first row has been handled, without stepping back again.
        if (a.RecNo() <= 1)
            break;
    }
    if (active == 0)
    {
        EroareAtr("Nu ai selectat nici o combinatie de atribute ! # Eroare!");
        return false;
    }
    // The rows were read from last to first, for example "9;5" and then "7;1". Sorting gives
    // "7;1", "9;5", the form the existing descriptions have.
    std::sort(lista.begin(), lista.end());
    if (!DescriereUnica(lista, ListaValidari))
    {
        EroareAtr("Mai exista un obiect cu acesta descriere! #Eroare! ");
        return false;
    }
    return true;
}

// Every active attribute needs at least one ticked value. True means the ticks are usable, not
// that there is something to add: Combinatii comes out empty when every combination already
// exists.
bool TEDefObjAtr::DataValidePentruCombinari()
{
    TMemTable &a = *ManAtribute;
    TMemTable &v = *ManValoriAtribute;
    // Cleared before the checks, so a failed attempt leaves no results of an earlier one behind.
    ListaAtr.clear();
    Combinatii.clear();
    std::vector<TAtributBifat> inversa;
    for (a.Last(); !a.Bof(); a.Prior())
    {
        if (a.FieldByName("ACTIV")->AsBoolean())
        {
            TAtributBifat atr;
            atr.CodArtAtr = a.FieldByName("CODARTATR")->AsLargeInt();
            atr.IndexLocal = a.FieldByName("INDEXLOCAL")->AsInteger();
            // A cursor of its own reads the values without moving the row shown in the grid. Rows
            // are matched to the attribute in the loop itself.
            TMemTable c(nullptr);
            c.CloneCursor(v, true);
            c.SetIndexFieldNames("VALOARE");
            for (c.First(); !c.Eof(); c.Next())
                if (c.FieldByName("CODARTATR")->AsLargeInt() == atr.CodArtAtr && c.FieldByName("SELECTAT")->AsBoolean())
                    atr.Valori.push_back(c.FieldByName("CODVALATR")->AsLargeInt());
            if (atr.Valori.empty())
            {
                EroareAtr("Nu ai selectat valori posibile ale atributului!# Eroare! ");
                if (grdAtrib->CanFocus())
                    grdAtrib->SetFocus();
                return false;
            }
            inversa.push_back(std::move(atr));
        }
        if (a.RecNo() <= 1)
            break;
    }
    if (inversa.empty())
    {
        EroareAtr("Nu ai selectat nici o combinatie de atribute ! # Eroare!");
        return false;
    }
    // walked from the last attribute: the highest local index comes first and varies slowest
    ListaAtr = inversa;
    Combinatii = CombinaAtribute(ListaAtr, ListaValidari);
    return true;
}

// Fits the layout to the mode, after the base class has done its own work.
void TEDefObjAtr::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (Adaugari)
    {
        // The values are ticked in the lower grid here, so the single-value column is hidden and
        // its width goes to the name: 180 + 180 = 360.
        const int w = grdAtrib->Columns()->Items(2)->Width();
        grdAtrib->Columns()->Items(2)->SetVisible(false);
        grdAtrib->Columns()->Items(1)->SetWidth(grdAtrib->Columns()->Items(1)->Width() + w);
    }
    else
    {
        // One object needs no list of possible values. With the sizes set in the constructor, the
        // height goes from 520 to 320 and the buttons move up from 476 to 276.
        grdValAtrib->SetVisible(false);
        SetHeight(Height() - grdValAtrib->Height());
        bOK->SetTop(bOK->Top() - grdValAtrib->Height());
        bRenunt->SetTop(bRenunt->Top() - grdValAtrib->Height());
    }
}

// Anything other than OK closes without checks.
void TEDefObjAtr::DoClose(TCloseAction &Action)
{
    if (ModalResult() == mrOk && ManAtribute)
    {
        // Posted first because the validations move through the rows and read the stored values; a
        // change still being typed has to be in the table by then.
        Posteaza(ManAtribute.get());
        Posteaza(ManValoriAtribute.get());
        const bool ok = Adaugari ? DataValidePentruCombinari() : DateValide();
        if (!ok)
        {
            // Both resets are needed to stay open: the modal result would otherwise still say OK,
            // and the action would still let the form close. The base class is not told about the
            // refused attempt.
            SetModalResult(mrNone);
            Action = caNone;
            return;
        }
    }
    TQlvDBEditForm::DoClose(Action);
}
