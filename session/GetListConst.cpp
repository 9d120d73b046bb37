// The list-valued constants dialog.
#include "session/GetListConst.h"

#include "session/NConstDB.h"
#include "session/cContCon.h"

#include "documents/DocArticole.h"
#include "documents/JurnDocs.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NContDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

// Edits a list-valued constant on an in-memory copy. Incarca reads the stored value rows into Man,
// the grid and pickers change Man alone, and SaveIntoConstVal replaces the stored rows when the
// form is asked to close. A code picked in a lookup passes SelectieValida, which refuses
// duplicates, before it reaches a row; flgInsert tells that check whether a row is being added or
// replaced, so the click handlers set it before they open a picker. For account lists DoSave must
// run while the stored rows still hold the old list, because it compares the two. It also reads
// Simbol, which the constructor leaves empty.
TEListConst *EListConst = nullptr;

namespace
{
// Text that is not a whole number gives 0, which the rest of the dialog takes as "no code": " 57 "
// gives 57, "abc" gives 0.
int64_t AsInt(const String &s)
{
    bool ok = false;
    const qlonglong v = Trim(s).toLongLong(&ok);
    return ok ? v : 0;
}

struct TTipInfo
{
    const char *Display;
    const char *Title;
    const char *Word;
};

// Display is the lookup field whose text is shown in the row, Title the column caption, Word the
// phrase put into the duplicate message. A kind without a case, such as tlCasaBanca, gets three
// empty strings. For accounts the caption and the phrase come from Ml1 instead.
TTipInfo Info(TListConst t)
{
    switch (t)
    {
    case tlConturi: return {"Simbol", "", ""};
    case tlGest: return {"Den_Gest", "Gestiune", "aceasta gestiune"};
    case tlMonede: return {"Simbol", "Simbol moneda", "aceasta moneda"};
    case tlArt: return {"DenObiect", "Articol", "acest articol"};
    case tlArtAtr: return {"Denumire", "Atribut", "acest atribut"};
    case tlUsers: return {"UserName", "Utilizator", "acest utilizator"};
    case tlIOART: return {"Den_IOArt", "Tip contabil", "acest tip contabil"};
    case tlPostRetail: return {"Denumire", "Post retail", "acest post retail"};
    case tlClaseA: return {"Den_clasea", "Clase de articole", "aceasta clasa"};
    case tlGroups: return {"", "Grup utilizatori", "acest grup utilizatori"};
    case tlText: return {"", "Introdu lista valori", ""};
    case tlCriteriiDisc: return {"DenCriteriu", "Criterii de discount", "aceast criteriu"};
    case tlSubunitati: return {"DEN_SUBUNIT", "Subunitati", "aceasta subunitate"};
    case tlProducatori: return {"DEN_PART", "Producatori", "acest producator"};
    default: return {"", "", ""};
    }
}
} // namespace

// The controls come first, then Man, then the loading. Man has to be open before Incarca appends
// to it.
TEListConst::TEListConst(TComponent *aOwner, TListConst TipLista, TQlvDBDataConnection *DataConnection)
    : TQlvDBEditForm(aOwner), FTipLista(TipLista), FDC(DataConnection)
{
    SetName("EListConst");
    SetCaption("Lista conturilor");
    SetPosition(poMainFormCenter);
    SetBounds(0, 0, 420, 360);
    PButoane = new TPanel(this);
    PButoane->SetName("PButoane");
    PButoane->SetParent(this);
    PButoane->SetAlign(alBottom);
    PButoane->SetHeight(40);
    PButoane->SetCaption(String());
    btnCancel = new TButton(this);
    btnCancel->SetName("btnCancel");
    btnCancel->SetParent(PButoane);
    btnCancel->SetCaption("I&esire");
    btnCancel->SetBounds(310, 8, 96, 26);
    btnCancel->SetModalResult(mrCancel);
    btnCancel->SetCancel(true);
    auto *right = new TPanel(this);
    right->SetName("PDreapta");
    right->SetParent(this);
    right->SetAlign(alRight);
    right->SetWidth(48);
    right->SetCaption(String());
    bAdd = new TButton(this);
    bAdd->SetName("bAdd");
    bAdd->SetParent(right);
    bAdd->SetCaption("+");
    bAdd->SetBounds(8, 8, 32, 32);
    bDel = new TButton(this);
    bDel->SetName("bDel");
    bDel->SetParent(right);
    bDel->SetCaption("-");
    bDel->SetBounds(8, 46, 32, 32);
    Ds = new TDataSource(this);
    Ds->SetName("Ds");
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->UseFilter = false;
    Grid->SetOptions({dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs});
    Grid->SetDataSource(Ds);
    auto *c = static_cast<TQlvDBColumn *>(Grid->Columns()->Add());
    c->SetFieldName("ValAfis");
    c->Title()->SetCaption("Simbol cont");
    c->SetWidth(340);
    c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);

    bAdd->OnClick = [this](TObject *s) { bAddClick(s); };
    bDel->OnClick = [this](TObject *s) { BDelClick(s); };
    Grid->OnEditButtonClick = [this](TObject *s) { GridEditButtonClick(s); };
    // Saving hangs on the close query, not on a button: btnCancel is merely the way out and does
    // not undo the edits.
    OnCloseQuery = [this](TObject *, bool &) { SaveIntoConstVal(); };

    // opening: the working list, the kind's pickers, the stored elements
    Man = std::make_unique<TMemTable>(nullptr);
    // Cod is the stored code and ValAfis the text in the grid; in a text list ValAfis is the
    // element itself. Aux only takes what the article engine writes and the list has no use for.
    Man->FieldDefs().Add("Cod", ftInteger);
    Man->FieldDefs().Add("ValAfis", ftString, 100);
    Man->FieldDefs().Add("Aux", ftString, 100);
    Man->CreateDataSet();
    Man->Open();
    // Text elements are typed straight into the cell, so there is no picker to open.
    if (FTipLista == tlText)
        c->SetButtonStyle(TColumnButtonStyle::cbsNone);
    // Must come before Incarca: NumeCod finds the group names in this dialog's items and would
    // show "?" for all of them without it.
    if (FTipLista == tlGroups)
        DLGGroups = GetDLGGroups();
    Incarca();
    // Attached after loading, so the grid does not follow the appends one by one.
    Ds->SetDataSet(Man.get());
    // tlCasaBanca keeps the caption set above, since Info has no title for it.
    if (FTipLista == tlConturi)
        c->Title()->SetCaption(Ml1->mlSimbolCont->Text());
    else if (FTipLista != tlCasaBanca)
        c->Title()->SetCaption(Info(FTipLista).Title);
}

// Man is a member and goes before the base class frees the owned grid and data source, so both let
// go of it here first. The article engine holds a plain pointer to Man as well. DLGGroups is owned
// by this form, hence the delete.
TEListConst::~TEListConst()
{
    if (Grid)
        Grid->SetDataSource(nullptr);
    if (Ds)
        Ds->SetDataSet(nullptr);
    FDocArtObj.reset();
    delete DLGGroups;
    DLGGroups = nullptr;
}

String TEListConst::GetNumeUSer(int64_t Cod)
{
    auto q = qlvtools::OpenSql("SELECT USERNAME FROM QLVADMIN.UTILIZATOR WHERE CODUTILIZATOR = " + IntToStr(Cod));
    return q->Eof() ? String() : q->Fields(0)->AsString();
}

// Group names come from the loaded dialog, not from a query, and an unknown group shows "?". Text
// lists and kinds without a case show the stored value as it is.
String TEListConst::NumeCod(int64_t Cod, const String &Valoare)
{
    switch (FTipLista)
    {
    case tlConturi: return GetSimbolCont(Cod);
    case tlGest: return GetDenGest(Cod);
    case tlMonede: return GetDenumire(Cod, "CODMONEDA", "SIMBOL", "NMONEDE");
    case tlArt: return GetDenumire(Cod, "CODOBIECT", "DENUMIRE", "NARTOBJ");
    case tlArtAtr: return GetDenumire(Cod, "CODATRIBUT", "DENUMIRE", "NATRIB");
    case tlUsers: return GetNumeUSer(Cod);
    case tlIOART: return GetDenIoArt(Cod);
    case tlPostRetail: return GetDenumire(Cod, "COD", "DENUMIRE", "POSTRETAIL");
    case tlClaseA: return GetDenClaseA(Cod);
    case tlGroups:
        if (DLGGroups)
            for (int i = 0; i < DLGGroups->Count(); ++i)
                if (auto *it = dynamic_cast<TQlvDBListDlgItem *>(DLGGroups->GetItem(i)); it && it->Cod == Cod)
                    return it->Display;
        return "?";
    case tlText: return Valoare;
    case tlCriteriiDisc: return GetDenumire(Cod, "CODCRITERIU", "DENCRITERIU", "CRITERIIDISC");
    case tlSubunitati: return GetDenumire(Cod, "CODSUBUNIT", "DEN_SUBUNIT", "NSUBUNIT");
    case tlProducatori: return GetDenumire(Cod, "CODPART", "DEN_PART", "NPART");
    default: return Valoare;
    }
}

// A stored "57" becomes Cod 57 with the name found for it; in a text list "abc" becomes Cod 0 with
// "abc" as its text. Without ConstDB the list stays empty.
void TEListConst::Incarca()
{
    if (!ConstDB)
        return;
    TDataSet *v = ConstDB->CONSTVAL;
    ConstDB->FilterDetail(v);
    for (v->First(); !v->Eof(); v->Next())
    {
        const String val = v->Fields(0)->AsString();
        Man->Append();
        Man->Fields(0)->SetAsLargeInt(AsInt(val));
        Man->Fields(1)->SetAsString(NumeCod(AsInt(val), val));
        Man->Post();
    }
    Man->First();
}

void TEListConst::DoShow()
{
    TQlvDBEditForm::DoShow();
    Grid->ExpandToGridWidth();
}

void TEListConst::Resize()
{
    TQlvDBEditForm::Resize();
    if (Grid)
        Grid->ExpandToGridWidth();
}

String TEListConst::Cuvant() const
{
    return FTipLista == tlConturi ? Ml1->mlAcestCont->Text() : String(Info(FTipLista).Word);
}

// Reads the record on which the lookup was left. If the dataset lacks the kind's Display field,
// the second field is shown, so a lookup query needs its code first and its name second.
String TEListConst::Afisare() const
{
    TDataSet *d = FDC ? FDC->GetDataSet() : nullptr;
    const String camp = Info(FTipLista).Display;
    if (!d)
        return String();
    return d->FindField(camp) ? d->FieldByName(camp)->AsString() : d->Fields(1)->AsString();
}

// 0 means that nothing is chosen. Articles are read from the selector object, the other kinds from
// the first field of the lookup's current record.
int64_t TEListConst::CodCandidat() const
{
    if (FTipLista == tlArt)
        return FDocArtObj && FDocArtObj->FSelArt ? FDocArtObj->FSelArt->FCodObiect : 0;
    TDataSet *d = FDC ? FDC->GetDataSet() : nullptr;
    return d && d->Active() && !d->IsEmpty() ? d->Fields(0)->AsLargeInt() : 0;
}

// With rows 10 and 20 and the cursor on 20, replacing by 20 passes, as it is the row's own code,
// while 10 is refused with a message. When adding, both are refused.
bool TEListConst::SelectieValida(int64_t Cod)
{
    if (!flgInsert && Cod != 0 && !Man->IsEmpty() && Man->Fields(0)->AsLargeInt() == Cod)
        return true;
    // The scan runs on a clone so that Man stays on the row about to be replaced.
    TMemTable c;
    c.CloneCursor(*Man, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(0)->AsLargeInt() == Cod)
        {
            MultiLangMsgDlg(Ml->mlAiMaiSelectatS->Format({Cuvant()}), String(), mtError, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    return true;
}

// Just the current row is looked at for reuse. The row is posted at the end, so callers find Man
// back in browse state.
void TEListConst::AdaugaRand(int64_t Cod, const String &ValAfis)
{
    if (Man->State() != dsBrowse)
        Man->Post();
    // an empty row the grid appended is used rather than left behind
    if (!Man->IsEmpty() && Man->Fields(0)->AsLargeInt() == 0 && Man->Fields(1)->AsString().isEmpty())
        Man->Edit();
    else
        Man->Append();
    Man->Fields(0)->SetAsLargeInt(Cod);
    Man->Fields(1)->SetAsString(ValAfis);
    Man->Post();
}

// The code comes from the record offered when it has a CodObiect field, otherwise from the
// selector. By the time CanSelect is false, SelectieValida has already told the user why.
void TEListConst::BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect)
{
    const int64_t cod = DataSet && DataSet->FindField("CodObiect") ? DataSet->FieldByName("CodObiect")->AsLargeInt()
                                                                   : CodCandidat();
    // the engine appends the row (or writes the current one when replacing)
    CanSelect = SelectieValida(cod);
}

// Built once and kept until the form goes. Columns 0 and 1 are the code and the name; the other
// fields the engine fills, such as price and quantity, are all pointed at column 2, Aux, so that
// they cannot overwrite those two.
TDocArticole *TEListConst::DocArtObj()
{
    if (FDocArtObj)
        return FDocArtObj.get();
    FDocArtObj = std::make_unique<TDocArticole>();
    FDocArtObj->FSelArt = new TSelectArtObj(tavJoined);
    FDocArtObj->DocTable = Man.get();
    FDocArtObj->fld_Obiect = 0;
    FDocArtObj->fld_DenObiect = 1;
    for (int32_t *f : {&FDocArtObj->fld_CodLinie, &FDocArtObj->fld_Pret, &FDocArtObj->fld_Cant, &FDocArtObj->fld_Cant2,
                       &FDocArtObj->fld_UMSec, &FDocArtObj->fld_DenUM, &FDocArtObj->fld_Paritate,
                       &FDocArtObj->fld_ProcTVA})
        *f = 2;
    FDocArtObj->BeforeArtSelected = [this](TDataSet *d, bool &can) { BeforeArticolSelectat(d, can); };
    // the engine leaves the written line open: each chosen article is a row of the list
    FDocArtObj->AfterArtSelected = [this](TDataSet *)
    {
        if (Man->State() == dsInsert || Man->State() == dsEdit)
            Man->Post();
    };
    return FDocArtObj.get();
}

// The index returned refers to the same items that NumeCod searches; a negative one means no
// choice and leaves the list as it was.
void TEListConst::GetValFromDLGGroups()
{
    if (!DLGGroups)
        return;
    const int i = DLGGroups->Execute(bAdd);
    if (i < 0)
        return;
    auto *it = dynamic_cast<TQlvDBListDlgItem *>(DLGGroups->GetItem(i));
    if (!it)
        return;
    AdaugaRand(it->Cod, it->Display);
}

// Adding reopens the search after each pick until it returns something other than 1, so several
// elements go in at one click. Replacing makes a single pick for the current row.
void TEListConst::AdaugaDinLookup(bool Repetat)
{
    TQlvDBDataViewProps *p = FDC ? GetDataViewProps(FDC->GetDataSet()) : nullptr;
    if (!p)
        return;
    // A replacement hands the search the current row's code; an addition hands it 0.
    const int64_t init = Repetat ? 0 : (Man->IsEmpty() ? 0 : Man->Fields(0)->AsLargeInt());
    for (;;)
    {
        QChar key(13);
        if (p->ShowSearch(key, Grid, 0, init, 0) != 1)
            return;
        const int64_t cod = CodCandidat();
        if (!SelectieValida(cod))
        {
            // A duplicate while adding brings the search back for another choice; while replacing
            // it ends with the row unchanged.
            if (Repetat)
                continue;
            return;
        }
        if (Repetat)
            AdaugaRand(cod, Afisare());
        else
        {
            Man->Edit();
            Man->Fields(0)->SetAsLargeInt(cod);
            Man->Fields(1)->SetAsString(Afisare());
            Man->Post();
            return;
        }
    }
}

void TEListConst::bAddClick(TObject *)
{
    // Set before any picker opens, because SelectieValida reads it during the pick.
    flgInsert = true;
    switch (FTipLista)
    {
    case tlText:
        if (Man->State() != dsBrowse)
            Man->Post();
        Man->Append();
        break;
    case tlGroups: GetValFromDLGGroups(); break;
    case tlArt: DocArtObj()->SelecteazaArticole(bAdd, true); break;
    default: AdaugaDinLookup(true); break;
    }
}

// The button replaces the current row's element, so a row still being edited is posted before the
// picker opens.
void TEListConst::GridEditButtonClick(TObject *)
{
    if (Man->State() != dsBrowse)
        Man->Post();
    flgInsert = false;
    switch (FTipLista)
    {
    case tlText: break;
    case tlGroups: GetValFromDLGGroups(); break;
    case tlArt:
        DocArtObj()->SelecteazaArticole(Grid, false);
        if (Man->State() != dsBrowse)
            Man->Post();
        break;
    default:
        // An empty list has no row to replace, so the click turns into an addition, with both the
        // flag and the argument saying so.
        if (Man->IsEmpty())
            flgInsert = true;
        AdaugaDinLookup(Man->IsEmpty());
        break;
    }
}

void TEListConst::BDelClick(TObject *)
{
    if (Man->State() != dsBrowse)
        Man->Cancel();
    if (!Man->IsEmpty())
        Man->Delete();
}

// Counts, for each account, how often the old and the new list reach it, then marks those reached
// by only one of them. With old accounts A and B and new ones B and C, A and C are marked and B is
// left alone.
bool TEListConst::DoSave()
{
    TDataSet *val = ConstDB->CONSTVAL;
    TDataSet *luna = ConstDB->CONSTLUNA;
    // account code -> {in the old list, in the new list}
    std::map<int64_t, std::pair<int, int>> conturi;
    std::vector<int64_t> ordine;
    // These two constants are reset ahead of the comparison, whether or not an account changes;
    // the others are reset in the last loop, and only when one does.
    if (Simbol == "CMifix" && KConst)
        KConst->ResetOne("CMIFIX");
    else if (Simbol == "CContCheltAvans" && KConst)
        KConst->ResetOne("CContCheltAvans");
    auto toateAnaliticele = [&](bool nou, int64_t cod)
    {
        if (!KConst)
            return;
        const String simbol = KConst->SimbolCont(cod);
        if (simbol == "???")
            return;
        TDataSet *plan = KConst->GetNContLuna();
        if (!plan)
            return;
        // The plan belongs to KConst and others may rely on its filter, so the filter is saved,
        // and put back before the collected codes are used.
        const bool wasFiltered = plan->Filtered();
        const String oldFilter = plan->Filter();
        plan->SetFiltered(false);
        plan->SetFilter("simbol like '" + QString(simbol).replace('\'', "''") + "%'");
        plan->SetFiltered(true);
        // The code itself is placed first and the filter normally finds it again, so one listing
        // can count it twice. The counts are therefore capped at 1 further down.
        std::vector<int64_t> coduri{cod};
        for (plan->First(); !plan->Eof(); plan->Next())
            coduri.push_back(plan->FieldByName("CodCont")->AsLargeInt());
        plan->SetFiltered(false);
        plan->SetFilter(oldFilter);
        plan->SetFiltered(wasFiltered);
        for (int64_t c : coduri)
        {
            auto it = conturi.find(c);
            if (it == conturi.end())
            {
                // The map sorts by code; ordine keeps the order in which accounts were first met,
                // and the marking follows it.
                it = conturi.emplace(c, std::make_pair(0, 0)).first;
                ordine.push_back(c);
            }
            (nou ? it->second.second : it->second.first) += 1;
            if (nou && Simbol == "CMifix" && KConst->GlobalMifixColl)
            {
                TFindBool b{c, true};
                if (KConst->GlobalMifixColl->BoolValue(&b) != '1')
                    KConst->GlobalMifixColl->AddRecSearch(&b);
            }
        }
    };
    ConstDB->FilterDetail(val);
    for (val->First(); !val->Eof(); val->Next())
        toateAnaliticele(false, AsInt(val->Fields(0)->AsString()));
    TMemTable man;
    man.CloneCursor(*Man, true);
    for (man.First(); !man.Eof(); man.Next())
        if (man.Fields(0)->AsLargeInt() != 0)
            toateAnaliticele(true, man.Fields(0)->AsLargeInt());
    // Months are numbered as year * 12 + month, so March 2024 is 2024 * 12 + 3 = 24291. An end
    // whose two fields are null becomes 0.
    const int64_t start = luna->Fields(2)->AsInteger() * 12 + luna->Fields(3)->AsInteger();
    const int64_t fin = (luna->Fields(8)->IsNull() ? 0 : luna->Fields(8)->AsInteger()) * 12 +
                        (luna->Fields(9)->IsNull() ? 0 : luna->Fields(9)->AsInteger());
    for (int64_t c : ordine)
    {
        const auto &f = conturi[c];
        // Counts of 2 and 1 cap to 1 + 1 = 2, in both lists, and are skipped; 2 and 0 cap to 1, a
        // real change.
        if (std::min(f.first, 1) + std::min(f.second, 1) != 1)
            continue;
        if (!SetDirtyBaza(700, c, start, fin, Simbol))
            return false;
        if (Simbol != "CMifix" && Simbol != "CContCheltAvans" && KConst && ConstDB->CONST1->Active())
            KConst->ResetOne(ConstDB->CONST1->FieldByName("Simbol")->AsString());
    }
    return true;
}

// A refusal from DoSave returns before any value row is deleted, so the stored list survives it.
bool TEListConst::SaveIntoConstVal()
{
    if (!ConstDB)
        return false;
    if (Man->State() != dsBrowse)
        Man->Post();
    if (FTipLista == tlConturi && !DoSave())
        return false;
    // the value rows become the list's elements, in the list's order
    TDataSet *val = ConstDB->CONSTVAL;
    ConstDB->FilterDetail(val);
    const bool text = FTipLista == tlText;
    val->Last();
    // Deletes whatever the filter lets through, so FilterDetail must come before this loop.
    while (!val->IsEmpty())
        val->Delete();
    String afis;
    for (Man->First(); !Man->Eof(); Man->Next())
    {
        // Text elements are kept whatever Cod holds, and are read from ValAfis, because typing in
        // the grid changes that column alone. In the other kinds a row with code 0 is a blank and
        // is not stored.
        if (text || Man->Fields(0)->AsLargeInt() != 0)
        {
            val->Append();
            val->Fields(0)->SetAsString(text ? Man->Fields(1)->AsString() : IntToStr(Man->Fields(0)->AsLargeInt()));
            val->Post();
        }
        afis += Man->Fields(1)->AsString() + ";";
    }
    // Elements A and B build "A;B;", stored as "A;B" for display.
    if (afis.endsWith(';'))
        afis.chop(1);
    TryToEdit(ConstDB->CONSTLUNA);
    ConstDB->CONSTLUNA->Fields(7)->SetAsString(afis);
    TryToPost(ConstDB->CONSTLUNA);
    return true;
}
