// What an account of the secondary or tertiary chart must pass to be saved or deleted.
#include "accounting/charts/NContAuxReguli.h"

#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvDataEnv.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>

#include <set>

// Applies one set of save, delete and display rules to two charts of accounts, with table and
// column names taken from a TPlanAux record. On saving, ValidatePost checks the symbol as typed,
// without its parent's part, and BeforePost then puts the parent's symbol in front and fills in
// class and level. On deleting, BeforeNetDelete refuses accounts with analytics, with turnovers
// that began outside the working month, or linked to the main chart. LeagaEvenimente ties the
// turnovers, balances and monthly descriptions to the account, and the free functions draw the
// tree in which accounts are browsed or picked.
const TPlanAux PlanSecundar = {"NCONTS", "CODCONTS", "NCONTRULS", "CONTSECUNDAR", true, "NContS"};
// With false for ClasaDinSimbol, a root account here may start with any character, and its class
// field is not cut to one digit.
const TPlanAux PlanTertiar = {"NCONTT", "CODCONTT", "NCONTRULT", "CONTTERTIAR", false, "NContT"};

namespace
{
void Eroare(const String &Msg, const String &Titlu = "Eroare")
{
    qlvdata::ShowMessage(Msg, Titlu, qlvdata::TMsgDlgKind::Error);
}

// A missing field and a null both give 0, which the rules read as "no parent" or "not active".
int64_t Cod0(TField *f)
{
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

bool CifraDe1La9(const String &s)
{
    return Length(s) > 0 && Copy(s, 1, 1) >= String("1") && Copy(s, 1, 1) <= String("9");
}

// Este tells a real 0 from no digit at all: "012" gives 0 with Este true, "A12" gives 0 with Este
// false.
int CifraInitiala(const String &s, bool &Este)
{
    const String c = Copy(s, 1, 1);
    Este = Length(c) == 1 && c >= String("0") && c <= String("9");
    return Este ? StrToInt(c) : 0;
}
} // namespace

TReguliPlanAux::TReguliPlanAux(const TPlanAux &Plan, TQlvDBMasterTable *&Master, TDataSet *&Descrieri,
                               std::unique_ptr<TDetailAnLuna> &DetailObj, TQlvDBModule *Modul)
    : FPlan(Plan), FMaster(Master), FDescrieri(Descrieri), FDetailObj(DetailObj), FModul(Modul)
{
}

namespace
{
TQlvSQLConnection *Conn(TQlvDBModule *m)
{
    return NVLConnection(m ? dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()) : nullptr);
}
} // namespace

// No parent and a parent not found both give an empty string, so callers can put the result in
// front of a symbol without a test.
String TReguliPlanAux::GetSimbolParinte(int64_t CodParinte) const
{
    if (CodParinte == 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(FModul));
    q.SetSQLText(String("Select Simbol from <OWNER>.") + FPlan.Tabel + " where " + FPlan.Cod + " = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodParinte);
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

int32_t TReguliPlanAux::GetNivelCont(int64_t CodParinte) const
{
    if (CodParinte == 0)
        return 1;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(FModul));
    // The whole chart is read once and indexed by its key, so climbing the parents needs no query
    // for each level.
    q.SetSQLText(String("Select * from <OWNER>.") + FPlan.Tabel);
    q.Open();
    q.IndexDefs().Add("Cod", FPlan.Cod);
    q.SetIndexName("Cod");
    int32_t nivel = 1;
    // a loop in the parents would never reach a root
    std::set<int64_t> vazute;
    // The climb ends at a root, at a code seen before or at a parent not in the chart. With 20
    // under 10 and 10 a root, an account under 20 gets level 3.
    for (int64_t c = CodParinte; c != 0 && vazute.insert(c).second && q.FindKey({Variant(static_cast<long long>(c))});)
    {
        ++nivel;
        c = Cod0(q.FieldByName("CODPARINTE"));
    }
    return nivel;
}

// Takes the parent's symbol off the full one: "401.01" under "401" gives ".01". When the parent's
// symbol is empty or not found in it, the whole symbol comes back.
String TReguliPlanAux::ExtractAnalitic(const String &Simbol, int64_t CodParinte) const
{
    if (CodParinte == 0)
        return Simbol;
    const String p = GetSimbolParinte(CodParinte);
    const int i = p.isEmpty() ? 0 : Pos(p, Simbol);
    return i > 0 ? Copy(Simbol, i + Length(p)) : Simbol;
}

// Fields are reached by position: 1 is the symbol, 2 the class, 8 the level and 9 the parent, so
// the column order of the dataset must not change.
void TReguliPlanAux::BeforePost(TDataSet *DataSet) const
{
    const int64_t parinte = Cod0(DataSet->Fields(9));
    // The field must hold only the account's own part here, because the parent's symbol is added
    // at each call. "01" under the root "401" becomes "40101", with class 4 and level 2.
    if (parinte != 0)
        DataSet->Fields(1)->SetAsString(GetSimbolParinte(parinte) + DataSet->Fields(1)->AsString());
    bool cifra = false;
    const String s = DataSet->Fields(1)->AsString();
    const int c = CifraInitiala(s, cifra);
    if (!Trim(s).isEmpty() && cifra)
        DataSet->Fields(2)->SetAsInteger(c);
    // When the symbol gave no digit, the class already in the field is cut to its first digit, so
    // 42 becomes 4, and a value without one becomes 0.
    if (FPlan.ClasaDinSimbol)
        DataSet->Fields(2)->SetAsInteger(CifraInitiala(DataSet->Fields(2)->AsString(), cifra));
    DataSet->Fields(8)->SetAsInteger(GetNivelCont(parinte));
}

// Looks at the rows loaded in the current view, not at the server. A closed view, or one without
// the parent or active column, counts as having no active analytics.
bool TReguliPlanAux::AnaliticeActive(int64_t Cod) const
{
    TDataSet *v = FMaster ? FMaster->CurrentViewDataset() : nullptr;
    if (!v || !v->Active() || !v->FindField("CodParinte") || !v->FindField("Activ"))
        return false;
    TMemTable k;
    // The clone gets its own index and range, so the view on screen keeps its order and current
    // row.
    k.CloneCursor(*v, true);
    k.IndexDefs().Add("CodParinte", "CodParinte");
    k.SetIndexName("CodParinte");
    k.SetRange({Variant(static_cast<long long>(Cod))}, {Variant(static_cast<long long>(Cod))});
    for (k.First(); !k.Eof(); k.Next())
        if (Cod0(k.FieldByName("CodParinte")) == Cod && Cod0(k.FieldByName("Activ")) > 0)
            return true;
    return false;
}

void TReguliPlanAux::ValidatePost(bool &CanPost) const
{
    // Refusal is the starting answer, so each early return below blocks the save.
    CanPost = false;
    TQlvDBMasterTable *t = FMaster;
    // A description still being edited is posted first, so that the test for an empty set below
    // counts it.
    if (FDescrieri)
        TryToPost(FDescrieri);
    if (!TestAsString(t->FieldByName("SIMBOL"), String(), "Introdu simbol cont", nullptr) ||
        !TestAsString(t->FieldByName("DEN_CONT"), String(), "Introdu denumire cont", nullptr))
        return;
    if (!FDescrieri || !FDescrieri->Active() || FDescrieri->IsEmpty())
    {
        Eroare("Nu reiese incepand cu ce luna este definit acest cont !## Nu exista nici o descriere la nivel de luna !");
        return;
    }
    const int64_t cod = Cod0(t->Fields(0)), parinte = Cod0(t->Fields(9));
    const String simbolTastat = t->Fields(1)->AsString();
    // The stored symbol carries the parent's part, so the search for duplicates must use the full
    // symbol, not the typed one.
    const String simbol = GetSimbolParinte(parinte) + simbolTastat;
    // The account's own code is left out of the count, so saving it again with the same symbol
    // passes.
    if (SQLNumar(Conn(FModul),
                 String("SELECT count(*) FROM <OWNER>.") + FPlan.Tabel + " WHERE SIMBOL = :simbol AND " + FPlan.Cod +
                     " <> :cod",
                 [&](TQlvDBSQLTable &q)
                 {
                     q.ParamByName("simbol").SetAsString(simbol);
                     q.ParamByName("cod").SetAsLargeInt(cod);
                 }) > 0)
    {
        Eroare("Acest simbol de cont a mai fost folosit !");
        return;
    }
    // This must come before the test below, which reads the start year and month kept by the same
    // object.
    if (FDetailObj)
        FDetailObj->CompleteazaCampuriAdaugate();
    // A start of year 0 and month 0 marks the account as inactive. A new account, with no code
    // yet, cannot have analytics and skips the test.
    if (FDetailObj && FDetailObj->AnStartCurent == 0 && FDetailObj->LunaStartCurenta == 0 && cod > 0 &&
        AnaliticeActive(cod))
    {
        Eroare("Acest cont nu poate fi inactiv intr-o luna ## in care ARE ANALITICE ACTIVE !!!");
        return;
    }
    // An analytic takes its first character from its parent, so only root accounts are tested.
    // "4011" passes; "0123" and "A1" do not.
    if (FPlan.ClasaDinSimbol && parinte == 0 && !CifraDe1La9(simbolTastat))
    {
        Eroare("Clasa invalida ! ## Primul caracter din simbol identifica clasa !");
        return;
    }
    CanPost = true;
}

bool TReguliPlanAux::CheckCanDelete(int64_t aCode) const
{
    TQlvSQLConnection *c = Conn(FModul);
    if (SQLNumar(c, String("SELECT count(*) FROM <OWNER>.") + FPlan.Tabel + " WHERE CODPARINTE = :cod",
                 [&](TQlvDBSQLTable &q) { q.ParamByName("cod").SetAsLargeInt(aCode); }) > 0)
    {
        Eroare("Nu poti sterge un cont care are analitice !");
        return false;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // COALESCE is needed because one null among the eight amounts would make the whole sum null
    // and hide the month. The order puts the earliest month with turnovers in the first row.
    q.SetSQLText(String("SELECT AN, LUNA FROM <OWNER>.") + FPlan.Rulaje + " WHERE " + FPlan.Cod +
                 " = :cod AND COALESCE(RULAJPD,0) + COALESCE(RULAJPC,0) + COALESCE(RULAJCD,0) + COALESCE(RULAJCC,0) + "
                 "COALESCE(RULAJVPD,0) + COALESCE(RULAJVPC,0) + COALESCE(RULAJVCD,0) + COALESCE(RULAJVCC,0) <> 0 "
                 "ORDER BY AN, LUNA");
    q.ParamByName("cod").SetAsLargeInt(aCode);
    q.Open();
    if (q.Eof())
        return true;
    const int an = q.Fields(0)->AsInteger(), luna = q.Fields(1)->AsInteger();
    const TAnLuna l = fg_AnLuna_Lucru();
    // Both dates become month numbers: a first turnover in March 2024 gives 2024 * 12 + 3 = 24291,
    // and the account can go only while that is the working month.
    if (an * 12 + luna == l.An * 12 + l.Luna)
        return true;
    Eroare(Format("Nu poti sterge acest cont decat in luna in care a fost generat!## (%s luna %s)",
                  {IntToStr(an), IntToStr(luna)}));
    return false;
}

void TReguliPlanAux::BeforeNetDelete() const
{
    TDataSet *v = FMaster->CurrentViewDataset();
    // The account to delete is the current row of the view when it has the key column; otherwise
    // the code comes from the master table.
    const int64_t cod = v && v->Active() && !v->IsEmpty() && v->FindField(FPlan.Cod) ? Cod0(v->FieldByName(FPlan.Cod))
                                                                                      : Cod0(FMaster->Fields(0));
    // CheckCanDelete has already shown its message, so Abort only stops the deletion.
    if (!CheckCanDelete(cod))
        Abort();
    String lista;
    // Month 0 asks for links from any period, so an old link also blocks the deletion.
    if (ContAuxAsociat(FPlan, cod, 0, lista))
    {
        Eroare(Format("Contul este asociat in planul de conturi principal ! ##(%s)## Nu se pot sterge !", {lista}));
        Abort();
    }
}

// Lists the main accounts linked to this one; SymbList is left untouched when there are none. An
// account with several matching rows appears once for each.
bool ContAuxAsociat(const TPlanAux &Plan, int64_t Cod, int64_t AnLuna, String &SymbList)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    String sql = String("SELECT C.SIMBOL FROM <OWNER>.NCONT1 D JOIN <OWNER>.NCONT C ON C.CODCONT = D.CODCONT "
                        "WHERE D.") + Plan.Asociere + " = :cod";
    // The subquery finds the row in force in the given month, and rows that start later are kept
    // too. With starts 24290 and 24300, month 24295 keeps both, while month 24305 keeps only the
    // second.
    if (AnLuna >= 1)
        sql += " AND D.ANSTART * 12 + D.LUNASTART >= (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM <OWNER>.NCONT1 X "
               "WHERE X.CODCONT = D.CODCONT AND X.ANSTART * 12 + X.LUNASTART <= :luna)";
    q.SetSQLText(sql + " ORDER BY C.SIMBOL, D.ANSTART, D.LUNASTART");
    q.ParamByName("cod").SetAsLargeInt(Cod);
    if (AnLuna >= 1)
        q.ParamByName("luna").SetAsLargeInt(AnLuna);
    q.Open();
    if (q.Eof())
        return false;
    SymbList = String();
    for (; !q.Eof(); q.Next())
        SymbList += q.Fields(0)->AsString() + ", ";
    // Cuts the ", " left after the last symbol.
    SymbList = Copy(SymbList, 1, Length(SymbList) - 2);
    return true;
}

namespace
{
// The view events may pass either the dataset or the grid as Sender; anything else gives null,
// which the callers take as "no row".
TDataSet *RandulDin(TObject *Sender)
{
    if (auto *d = dynamic_cast<TDataSet *>(Sender))
        return d;
    if (auto *g = dynamic_cast<TCustomDBGrid *>(Sender))
        return g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    return nullptr;
}

int64_t Camp(TDataSet *Row, const char *Nume)
{
    return Row && Row->FindField(Nume) ? Cod0(Row->FieldByName(Nume)) : 0;
}

void Gri(TCanvas *c)
{
    if (!c)
        return;
    c->Font()->SetStyle({});
    c->Font()->SetColor(TColor(8421504));
}
} // namespace

int IconContAux(TDataSet *Row, int32_t M)
{
    if (!Row)
        return -1;
    // The column is looked for first, because Camp returns 0 for a missing one and each account
    // would then look inactive. Being inactive wins over having active analytics.
    if (Row->FindField("Activ") && Camp(Row, "Activ") == 0)
        return glSurub;
    return Camp(Row, "CopiiActivi") > M ? glPermis : -1;
}

void LeagaArborePlanAux(TQlvDBDataViewInfo *View)
{
    // as in every chart view: the flag marks an account with analytics, which the grid draws with the
    // "forbidden" glyph (it cannot be chosen) unless the tree icon says otherwise; its analytics get "allowed"
    View->OnCheckNodeType = [](TObject *Sender, TColumn *, int ACol, int, bool &IsLeaf, int &Level)
    {
        TDataSet *r = RandulDin(Sender);
        if (ACol != 0 || !r)
            return;
        IsLeaf = Camp(r, "Copil") > 0;
        // Levels are stored from 1 and the tree counts from 0. A missing level also gives 0, not
        // -1.
        Level = std::max<int>(0, int(Camp(r, "Nivel")) - 1);
    };
    View->OnDrawACell = [](TObject *Sender, TCanvas *Canvas, const TRect &, int DataCol, TColumn *, uint32_t, bool &)
    {
        TDataSet *r = RandulDin(Sender);
        // Column 0 is left out because its text is greyed while the tree icon is drawn, in
        // PicteazaGlifaCont.
        if (DataCol != 0 && r && r->FindField("Activ") && Camp(r, "Activ") == 0)
            Gri(Canvas);
    };
    // A false Painted tells the view that no icon was drawn here.
    View->OnDrawTreeIcon = [](TObject *Sender, TCanvas *Canvas, TBitmap *Bitmap, TColumn *, int, int, bool, int,
                              bool &Painted)
    { Painted = PicteazaGlifaCont(Canvas, Bitmap, IconContAux(RandulDin(Sender), fg_AnLuna_Lucru().Cod())); };
}

bool PicteazaGlifaCont(TCanvas *Canvas, TBitmap *Bitmap, int Glifa)
{
    if (Glifa < 0)
        return false;
    // The text is greyed before the image is looked for, so an inactive account still stands out
    // when the glyph cannot be loaded.
    if (Glifa == glSurub)
        Gri(Canvas);
    TBitmap *img = ImageSource ? ImageSource->GlifeGetImage(TQlvGlifeKind(Glifa)) : nullptr;
    if (!img || !Bitmap || img->Width() == 0)
        return false;
    const int w = img->Width(), h = img->Height();
    Bitmap->SetSize(w, h);
    // The bitmap takes the cell's background colour, which then shows through the transparent
    // parts of the glyph.
    if (Canvas)
        Bitmap->Canvas()->Brush()->SetColor(Canvas->Brush()->Color());
    Bitmap->Canvas()->FillRect(TRect(0, 0, w, h));
    // The top left pixel of the glyph gives its transparent colour, and BrushCopy replaces that
    // colour with the brush.
    Bitmap->Canvas()->BrushCopy(TRect(0, 0, w, h), img, TRect(0, 0, w, h), img->Canvas()->Pixels(0, 0));
    return true;
}

void TextGriCont(TCanvas *Canvas)
{
    Gri(Canvas);
}

void AsazaVederePlanAux(TQlvDBDataViewInfo *View, bool Browse)
{
    View->Width = Browse ? 633 : 575;
    View->Height = Browse ? 309 : 240;
    TQlvDBViewColumnDef simbol{"SIMBOL", "Simbol"};
    simbol.TreeColumn = true;
    simbol.Sortable = Browse;
    // the pick window's symbol takes what the two other columns leave
    simbol.Width = Browse ? 156 : 575 - 294 - 48;
    TQlvDBViewColumnDef den{"DEN_CONT", "Denumire"}, tip{"TIP", "Tip"};
    // In the pick window the symbol gets 575 - 294 - 48 = 233, so the three columns fill the width
    // of 575 exactly.
    den.Width = Browse ? 324 : 294;
    tip.Width = Browse ? 80 : 48;
    View->Columns = {simbol, den, tip};
}

// The handlers keep the master pointer as it is now and a reference to the caller's DetailObj.
// Master and descriptions must therefore exist before this call, and the holder of DetailObj must
// outlive the datasets.
void TReguliPlanAux::LeagaEvenimente(TQlvDBDetailTable *Rulaje, TQlvDBDetailTable *Solduri,
                                     TQlvDBDataViewInfo *Browse, TQlvDBDataViewInfo *Pick)
{
    TQlvDBMasterTable *m = FMaster;
    const char *cod = FPlan.Cod;
    const String texte = FPlan.Texte;
    // opened on its own, on the module's connection
    Rulaje->SetConnection(FModul->SQLConnection());
    // Turnovers are saved before the account itself, so a failure there can still stop the account
    // from being saved.
    m->BeforeNetPost = [Rulaje](TObject *)
    {
        if (!Rulaje->Active() || !Rulaje->UpdatesPending())
            return;
        // With -1 the update does not stop at the first error and returns the number of errors; a
        // single one is enough to abort.
        if (Rulaje->ApplyUpdates(-1) != 0)
        {
            Eroare("Rulajele contului nu au putut fi salvate !");
            Abort();
        }
        Rulaje->CommitUpdates();
    };
    // balances from January of the working year, turnovers of the month; both of the working month once saved
    auto nou = [m, cod](TDataSet *d, bool ianuarie)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        // While the master is closed there is no account to link to, so the key stays unset.
        if (m->Active())
            d->FieldByName(cod)->SetValue(m->FieldByName(cod)->Value());
        d->FieldByName("AN")->SetAsInteger(l.An);
        d->FieldByName("LUNA")->SetAsInteger(ianuarie ? 1 : l.Luna);
    };
    auto lunaLucru = [](TDataSet *d)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        d->FieldByName("AN")->SetAsInteger(l.An);
        d->FieldByName("LUNA")->SetAsInteger(l.Luna);
    };
    Solduri->OnNewRecord = [nou](TDataSet *d) { nou(d, true); };
    Solduri->BeforePost = lunaLucru;
    Rulaje->OnNewRecord = [nou](TDataSet *d) { nou(d, false); };
    Rulaje->BeforePost = lunaLucru;

    TDataSet *descrieri = FDescrieri;
    std::unique_ptr<TDetailAnLuna> &obj = FDetailObj;
    // The old index is cleared before opening, and AfterOpen sets up the month index again on the
    // fresh data.
    descrieri->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    descrieri->AfterOpen = [&obj](TDataSet *d)
    {
        IndexAnLuna(d);
        obj = std::make_unique<TDetailAnLuna>(d);
    };
    // The helper object lives only while the descriptions are open, which is why the other
    // handlers and ValidatePost test it before use.
    descrieri->AfterClose = [&obj](TDataSet *) { obj.reset(); };
    descrieri->AfterInsert = [m, cod, &obj](TDataSet *d)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        d->FieldByName("ANSTART")->SetAsInteger(l.An);
        d->FieldByName("LUNASTART")->SetAsInteger(l.Luna);
        if (m->Active())
            d->FieldByName(cod)->SetValue(m->FieldByName(cod)->Value());
        // The helper must learn the new start too, since ValidatePost reads a start of 0 and 0 as
        // an inactive account.
        if (obj)
        {
            obj->AnStartCurent = l.An;
            obj->LunaStartCurenta = l.Luna;
        }
    };
    // a description starts in the month in which it was last saved
    descrieri->BeforePost = [](TDataSet *d)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        d->FieldByName("ANSTART")->SetAsInteger(l.An);
        d->FieldByName("LUNASTART")->SetAsInteger(l.Luna);
    };
    descrieri->AfterPost = [&obj](TDataSet *)
    {
        if (obj)
            obj->CompleteazaCampuriAdaugate();
    };
    // The text is reset only after the save, when LastRecId gives the account just written.
    m->AfterNetPost = [m, texte](TObject *) { ResetTextFromServer(texte, m->LastRecId()); };
    // Both views share the tree handlers and differ only in sizes and in whether the symbol can be
    // sorted.
    for (TQlvDBDataViewInfo *v : {Browse, Pick})
    {
        LeagaArborePlanAux(v);
        AsazaVederePlanAux(v, v == Browse);
    }
}
