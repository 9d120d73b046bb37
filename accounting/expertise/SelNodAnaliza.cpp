// The node distribution dialog: the project's tree down to the element's level, the default node of the known
// codes, the siblings of a chosen node with their shares, and the rest that must be under 0.1 for OK.
#include "accounting/expertise/SelNodAnaliza.h"

#include "accounting/expertise/ExpertFrm.h"
#include "accounting/expertise/NSablonDescriptDB.h"
#include "accounting/expertise/SablonDescriptFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "accounting/expertise/ExpertCampuri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

// Divides a value over the nodes of a project's tree and returns each node's percentage and
// amount. The constructor loads the active nodes down to the element's level, and SchimbaNod fills
// Procente with the rows that can take shares. Templates, journal records or the user then set
// those shares, and Alese collects them. DoSelectNodAnaliza is the entry point and shows the form
// only when it cannot decide by itself. Valoare must be set before it is called. GetDenNod stands
// apart: it asks a stored procedure for a node's name, passing the code in parameter 1 and reading
// parameter 0.
String GetDenNod(int64_t Cod)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_EXPERT.GET_DEN_NOD");
    sp.Params()[1].SetAsLargeInt(Cod);
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

using namespace expert;

namespace
{
const String CR = String(QChar(13));

} // namespace

// Loads the tree and builds the controls, but no shares yet. Procente gets its query in
// SchimbaNod, once a node is known, and DoShow fills the tree view.
TESelNodAnaliza::TESelNodAnaliza(int64_t aCodAnaliza, int64_t aCodElement, int64_t aCodAnalizaNod)
    : TQlvDBEditForm(nullptr), CodAnaliza(aCodAnaliza), CodElement(aCodElement), CodAnalizaNod(aCodAnalizaNod)
{
    SetName("ESelNodAnaliza");
    CreateTitleBar();
    SetCaption("Repartizare pe nodurile proiectului de analiza");
    SetClientSize(760, 480);
    const String p = IntToStr(CodAnaliza), e = IntToStr(CodElement);
    // The deepest level the element may use in this project. A nodmaximanaliza1 of 2 gives 3, so
    // levels 1 to 3 are loaded. With no matching row it is NULL: MaxNod becomes 0 and the tree
    // query then keeps every level.
    const String nivel = "(SELECT Max(nodmaximanaliza1+1) FROM <OWNER>.elementea WHERE codanaliza = " + p +
                         " AND codelement = " + e + ")";
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT COALESCE(" + nivel + ", 0) " + SQL_FromDual());
        q.Open();
        MaxNod = q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
    }
    AnalizaNod = std::make_unique<TQlvDBSQLTable>(nullptr);
    AnalizaNod->SetConnection(Qlv32_MainSQLConnection);
    // The recursion starts at the active roots as level 1 and joins children to their parents. An
    // inactive node is not carried forward, so its whole branch disappears with it. The root is
    // shown under the project's name, the others under their descriptor value.
    AnalizaNod->SetSQLText(
        "WITH AN AS ( " + CR + " with recursive iRec as ( " + CR +
        "   \tSELECT A1.CodAnaliza, A1.CodAnalizaNod, A1.NodParinte, A1.CODDESCRIPTOR1, 1 NIVEL " + CR +
        "  \t  FROM <OWNER>.ANALIZANOD  A1 " + CR + " \t  WHERE CODANALIZA = " + p +
        " AND NODPARINTE = 0 and COALESCE(INACTIV,0)=0 " + CR + "   \tunion all " + CR +
        "   \tSELECT A2.CodAnaliza, A2.CodAnalizaNod, A2.NodParinte, A2.CODDESCRIPTOR1, ir.NIVEL+1 NIVEL " + CR +
        " \t  FROM <OWNER>.ANALIZANOD  A2 " + CR + " \t  join iRec ir on ir.CODANALIZANOD = a2.nodparinte " + CR +
        " \t  where COALESCE(A2.INACTIV,0)=0 )" + CR +
        "   select  CodAnaliza, CodAnalizaNod, NodParinte, CODDESCRIPTOR1, NIVEL from iRec " + CR + " ) " + CR +
        "SELECT AN.CodAnalizaNod, AN.NodParinte, AN.CODDESCRIPTOR1, D1.CODDESCRIPTOR," + CR +
        " CASE WHEN COALESCE(AN.NodPArinte,0) = 0 THEN A.DEN_ANALIZA ELSE D1.VALOARE END Val_Descriptor1, "
        "D1.CodAsociat, D.Tip, AN.NIVEL " +
        CR + "FROM AN " + CR + "  INNER JOIN <OWNER>.ANALIZA A ON A.CODANALIZA = AN.CODANALIZA " + CR +
        "  LEFT  JOIN <OWNER>.DESCRIPTORI1 D1 ON D1.CODDESCRIPTOR1 = AN.CODDESCRIPTOR1 " + CR +
        "  LEFT  JOIN <OWNER>.DESCRIPTORI D ON D.CODDESCRIPTOR = D1.CODDESCRIPTOR " + CR +
        "WHERE AN.NIVEL <= COALESCE(" + nivel + ",NIVEL)" + CR + "ORDER BY AN.NodParinte, AN.CodAnalizaNod");
    AnalizaNod->Open();
    // A second cursor on the same rows, used to look for the root without moving AnalizaNod.
    AnalizaNodClone = std::make_unique<TMemTable>(nullptr);
    AnalizaNodClone->CloneCursor(*AnalizaNod, true);

    PCont = CardPanel(this, this, "PCont", 0, 0, 760, 22);
    PCont->SetAlign(alTop);
    PElem = CardPanel(this, this, "PElem", 0, 22, 760, 22);
    PElem->SetAlign(alTop);
    PDesc = CardPanel(this, this, "PDesc", 0, 44, 760, 22);
    PDesc->SetAlign(alTop);
    LAnal = new TLabel(this);
    LAnal->SetName("LAnal");
    LAnal->SetParent(this);
    LAnal->SetAlign(alTop);
    tvAnaliza = new TQlvTreeView(this);
    tvAnaliza->SetName("tvAnaliza");
    tvAnaliza->SetParent(this);
    tvAnaliza->SetAlign(alLeft);
    tvAnaliza->SetWidth(300);
    tvAnaliza->SetReadOnly(true);
    // Selecting another node discards the shares entered so far and loads that node's siblings.
    tvAnaliza->OnChange = [this](TObject *, TTreeNode *) { SchimbaNod(NodSelectat()); };
    tvAnaliza->OnDblClick = [this](TObject *) { SetModalResult(mrOk); };

    auto *jos = CardPanel(this, this, "PBott", 0, 420, 760, 60);
    jos->SetAlign(alBottom);
    auto eticheta = [this, jos](const char *Nume, int L)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(jos);
        l->SetBounds(L, 8, 100, 16);
        return l;
    };
    LValoare = eticheta("LValoare", 8);
    auto *lr = eticheta("LabelRest", 120);
    lr->SetCaption("Rest de repartizat");
    LRest = eticheta("LRest", 230);
    LRestProc = eticheta("LRestProc", 330);
    BDelAll = CardButton(this, jos, "BDelAll", "0", 430, 4, 30, 24);
    BDelAll->SetHint("ZERO toate liniile");
    BDelAll->OnClick = [this](TObject *) { ZeroProcente(Procente.get()); };
    BClose = CardButton(this, jos, "BClose", "OK", 470, 4, 90, 40);
    BClose->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    BCancel = CardButton(this, jos, "BCancel", "&Renunt", 565, 4, 90, 40);
    BCancel->OnClick = [this](TObject *) { SetModalResult(mrCancel); };
    BStop = CardButton(this, jos, "BStop", "&Stop", 660, 4, 90, 40);
    // Result 3 is neither OK nor Cancel. DoSelectNodAnaliza returns it unchanged, so the caller
    // can tell a stop from a plain refusal.
    BStop->OnClick = [this](TObject *) { SetModalResult(TModalResult(3)); };
    BStop->SetVisible(false);
    BSablon = CardButton(this, jos, "BSablon", "&Alege sablon de repartizare pe noduri", 8, 28, 200, 28);
    BSablon->OnClick = [this](TObject *) { BSablonClick(); };
    BDinFacturi = CardButton(this, jos, "BDinFacturi", "&Conform facturilor", 212, 28, 120, 28);
    BDinFacturi->OnClick = [this](TObject *) { DinFacturi(); };
    BDinFacturi->SetVisible(false);
    dcSablon = new TCardLookup<TDBSablonDescript>(
        this, "dcSablon", DBSablonDescript, &TDBSablonDescript::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TDBSablonDescript *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmSablonDescript(o); });

    Procente = std::make_unique<TQlvDBSQLTable>(nullptr);
    Procente->SetConnection(Qlv32_MainSQLConnection);
    DSProc = new TDataSource(this);
    DSProc->SetName("DSProc");
    // Attached before any data set is assigned; SchimbaNod connects the source after each reload.
    DSProc->OnDataChange = [this](TObject *, TField *f) { ProcenteDataChange(f); };
    GProc = CardGrid(this, this, DSProc, "GProc",
                     {{"Val_Descriptor1", "Noduri selectionate pt. repartizare"}, {"Valoare", "Valoare"},
                      {"Procent", "%"}},
                     300, 90, 460, 330);
    GProc->SetAlign(alClient);
    OnCloseQuery = [this](TObject *, bool &Poate) { Poate = ModalResult() != mrOk || PoateInchide(); };
}

// The source and the tree builder refer to tables held as members, so they are let go before those
// tables are destroyed.
TESelNodAnaliza::~TESelNodAnaliza()
{
    DSProc->SetDataSet(nullptr);
    DataTree.reset();
}

// Sums both columns of Procente. A row still being edited is posted first, since the sums must
// include it, so after this call the row is no longer in edit state. The clone keeps the grid's
// current row in place.
void TESelNodAnaliza::Totaluri(double &Valori, double &Procente_)
{
    Valori = Procente_ = 0;
    if (Procente->State() == dsEdit || Procente->State() == dsInsert)
        Procente->Post();
    ProcenteClone = std::make_unique<TMemTable>(nullptr);
    ProcenteClone->CloneCursor(*Procente, true);
    for (ProcenteClone->First(); !ProcenteClone->Eof(); ProcenteClone->Next())
    {
        Valori += ProcenteClone->FieldByName("Valoare")->AsFloat();
        Procente_ += ProcenteClone->FieldByName("Procent")->AsFloat();
    }
}

void TESelNodAnaliza::ArataRest()
{
    LRest->SetCaption(FloatToStr(QlvRound(RestValoare, 2)));
    LRestProc->SetCaption(FloatToStr(QlvRound(RestProcent, 2)) + "%");
}

// Completes the column the user did not type and recomputes the rest from the typed side. After an
// amount, the rest is Valoare less the amounts. After a percentage, it is 100 less the
// percentages: with Valoare 200 and rows of 30% and 50%, 20% remains, which is 40.
void TESelNodAnaliza::ProcenteDataChange(TField *Field)
{
    if (!Field || SkipDataCh)
        return;
    const String n = UpperCase(Field->FieldName());
    if (n != "VALOARE" && n != "PROCENT")
        return;
    // The handler writes the opposite column itself, and without the flag that write would start
    // it again.
    Garda g(SkipDataCh);
    TDataSet *p = Procente.get();
    if (n == "VALOARE")
    {
        const double linie = Field->AsFloat();
        double valori = 0, procente = 0;
        p->Edit();
        p->FieldByName("Procent")->SetAsFloat(Valoare != 0 ? linie * 100 / Valoare : 0);
        // Totaluri also posts the edit opened above, so no separate Post is needed here.
        Totaluri(valori, procente);
        RestValoare = Valoare - valori;
        RestProcent = Valoare != 0 ? RestValoare * 100 / Valoare : 0;
    }
    else
    {
        const double linie = Field->AsFloat();
        double valori = 0, procente = 0;
        p->Edit();
        p->FieldByName("Valoare")->SetAsFloat(Valoare * linie / 100);
        Totaluri(valori, procente);
        RestProcent = 100 - procente;
        RestValoare = Valoare * (100 - procente) / 100;
    }
    ArataRest();
}

// Moves Set to the row whose Coloana holds CodCautat, restricted to a descriptor type when Tip is
// given. It returns whether there was a match. Several matches are settled by the user from a
// list, and dismissing the list keeps the first one. Any filter already on Set is lost.
bool TESelNodAnaliza::LocateNod(const String &Tip, TDataSet *Set, const String &Coloana, int64_t CodCautat)
{
    Set->SetFiltered(false);
    Set->SetFilter((Tip.isEmpty() ? String() : "TIP = " + Tip + " and ") + Coloana + "=" + IntToStr(CodCautat));
    Set->SetFiltered(true);
    const bool gasit = !Set->IsEmpty();
    // Remembered before the list is built, because that loop moves the cursor away from the first
    // match.
    int64_t candidat = gasit ? Cod(Set, "CodanalizaNod") : 0;
    if (Set->RecordCount() > 1)
    {
        TQlvListDlg lista(this);
        lista.SetCaption("Pentru " + Set->FieldByName("Val_Descriptor1")->AsString());
        lista.SetSorted(false);
        lista.SetVisibleItems(5);
        for (Set->First(); !Set->Eof(); Set->Next())
        {
            TMemTable parinti(nullptr);
            parinti.CloneCursor(*AnalizaNod, true);
            // The matches are told apart by their parents' names, since the same value can stand
            // under several branches. A match whose parent is not in the tree gets no entry.
            if (!parinti.Locate("CodAnalizaNod", Variant(static_cast<long long>(Cod(Set, "NodParinte")))))
                continue;
            auto *item = new TQlvDBListDlgItem;
            item->Display = parinti.FieldByName("Val_Descriptor1")->AsString();
            item->Cod = Cod(Set, "CodAnalizaNod");
            lista.Add(item);
        }
        lista.SetSelectedIndex(0);
        const int ales = lista.Execute(nullptr);
        if (ales >= 0)
            if (auto *i = dynamic_cast<TQlvDBListDlgItem *>(lista.GetItem(ales)))
                candidat = i->Cod;
    }
    // The filter is removed before the final Locate, leaving the caller on the right row of the
    // complete set.
    Set->SetFiltered(false);
    Set->SetFilter(String());
    if (gasit)
        Set->Locate("CodAnalizaNod", Variant(static_cast<long long>(candidat)));
    return gasit;
}

// Walks down from Parinte to a leaf using the codes in ValColl, and stores the leaf in
// CodAnalizaNod. If the children have Tip 70 and ValColl holds 12 for "70", the walk continues in
// the child whose CodAsociat is 12. It returns false when a level has no code or no matching
// child, and CodAnalizaNod then keeps its former value.
bool TESelNodAnaliza::GetNodDefault(int64_t Parinte)
{
    TMemTable copii(nullptr);
    copii.CloneCursor(*AnalizaNod, true);
    copii.SetFilter("NodParinte=" + IntToStr(Parinte));
    copii.SetFiltered(true);
    if (copii.IsEmpty())
    {
        CodAnalizaNod = Parinte;
        return true;
    }
    // The entry "999" holds a node code directly and ends the walk at once, provided that node is
    // in the loaded tree.
    if (ValColl)
        if (const int64_t n = ValColl->Cod("999"); n > 0)
        {
            TMemTable toate(nullptr);
            toate.CloneCursor(*AnalizaNod, true);
            if (toate.Locate("CodAnalizaNod", Variant(static_cast<long long>(n))))
            {
                CodAnalizaNod = n;
                return true;
            }
        }
    copii.First();
    // The first child's type stands for the whole level.
    const String tip = IntToStr(Cod(&copii, "Tip"));
    const int64_t cod = ValColl ? ValColl->Cod(tip) : 0;
    if (cod == 0)
        return false;
    for (copii.First(); !copii.Eof(); copii.Next())
        if (Cod(&copii, "CodAsociat") == cod)
            return GetNodDefault(Cod(&copii, "CodAnalizaNod"));
    return false;
}

// Reloads Procente. For a node in the tree the rows are its siblings, and the full value goes on
// the node itself. With 0 the rows are all the project's nodes with empty shares, which is the
// starting point for templates and journal records. Shares entered before are lost in both cases.
void TESelNodAnaliza::SchimbaNod(int64_t Nod)
{
    Garda g(SkipDataCh);
    // The source is detached while the query is replaced, so the grid does not follow the closing
    // and reopening.
    DSProc->SetDataSet(nullptr);
    Procente->Close();
    // Procent and Valoare do not come from a table: they start as constants, cast to numeric so
    // that they can hold fractions. Sablon starts at 0 and marks the rows that a template or
    // journal record fills.
    String sql = "SELECT AN.CodAnalizaNod, AN.NodParinte, AN.CODDESCRIPTOR1, D1.CODDESCRIPTOR, D1.CODASOCIAT, D.Tip, 0" +
                 SQL_Cast_AsNumeric() + " as Procent, 0" + SQL_Cast_AsNumeric() + " As Valoare, " + CR +
                 " CASE WHEN COALESCE(AN.NodPArinte,0) = 0 THEN A.DEN_ANALIZA ELSE D1.VALOARE END Val_Descriptor1, "
                 "0 Sablon " +
                 CR + "FROM <OWNER>.ANALIZA A " + CR +
                 "  INNER JOIN <OWNER>.ANALIZANOD AN ON AN.CODANALIZA = A.CODANALIZA " + CR +
                 "  LEFT  JOIN <OWNER>.DESCRIPTORI1 D1 ON D1.CODDESCRIPTOR1 = AN.CODDESCRIPTOR1 " + CR +
                 "  LEFT  JOIN <OWNER>.DESCRIPTORI D ON D.CODDESCRIPTOR = D1.CODDESCRIPTOR " + CR +
                 "WHERE A.CODANALIZA = " + IntToStr(CodAnaliza);
    int64_t valoareNod = -1;
    if (Nod > 0)
    {
        TMemTable n(nullptr);
        n.CloneCursor(*AnalizaNod, true);
        if (n.Locate("CodAnalizaNod", Variant(static_cast<long long>(Nod))))
        {
            sql += " AND AN.NODPARINTE = " + IntToStr(Cod(&n, "NodParinte"));
            valoareNod = Cod(&n, "CODDESCRIPTOR1");
        }
    }
    Procente->SetSQLText(sql + " ORDER BY AN.CodAnalizaNod");
    Procente->Open();
    // Shares are written into columns that the query computes, so the fields must accept edits.
    for (int i = 0; i < Procente->FieldCount(); ++i)
        Procente->Fields(i)->SetReadOnly(false);
    DSProc->SetDataSet(Procente.get());
    // Nothing is placed yet, so the whole value is reported as the rest.
    if (Nod <= 0 || Procente->IsEmpty())
    {
        RestValoare = Valoare;
        RestProcent = 100;
        LRest->SetCaption(FloatToStr(QlvRound(RestValoare, 2)));
        return;
    }
    bool pus = false;
    // Searches backwards for the node, or for a row with the same descriptor value, and the first
    // hit from the end wins. Without a hit the first row takes the value.
    for (Procente->Last();; Procente->Prior())
    {
        if (Cod(Procente.get(), "CodAnalizaNod") == Nod || Cod(Procente.get(), "CODDESCRIPTOR1") == valoareNod)
        {
            pus = true;
            break;
        }
        // Prior does not move past the first row, so the loop has to end here by itself.
        if (Procente->RecNo() <= 1)
            break;
    }
    if (!pus)
        Procente->First();
    Procente->Edit();
    Procente->FieldByName("Procent")->SetAsFloat(100);
    Procente->FieldByName("Valoare")->SetAsFloat(Valoare);
    Procente->Post();
    // The handler was silenced while 100% was written, so the rests are set by hand.
    RestValoare = RestProcent = 0;
    LRest->SetCaption("0");
}

// Collects the rows with a share. A pending edit is posted first, or the last figure typed would
// be missing from the result. Rows at 0% are dropped.
std::vector<TNodProcent> TESelNodAnaliza::Alese()
{
    std::vector<TNodProcent> r;
    if (Procente->State() == dsEdit || Procente->State() == dsInsert)
        Procente->Post();
    TMemTable c(nullptr);
    c.CloneCursor(*Procente, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("Procent")->AsFloat() != 0)
            r.push_back({Cod(&c, "CodAnalizaNod"), c.FieldByName("Procent")->AsFloat(), c.FieldByName("Valoare")->AsFloat()});
    return r;
}

bool TESelNodAnaliza::PoateInchide()
{
    // Amounts are compared after rounding to two decimals, so a rest of 0.09 left by rounded
    // percentages does not block OK.
    if (std::abs(QlvRound(RestValoare, 2)) < 0.1)
        return true;
    MultiLangMsgDlg("Rest de repartizat" + CR + CR + LRest->Caption() + CR, String(), mtError, taCenter, {mbOK}, mbOK,
                    0);
    return false;
}

// The tree stores each node's code in its data pointer, as set up in DoShow, so the pointer is
// read as a number and is not to be dereferenced. It returns 0 when nothing is selected.
int64_t TESelNodAnaliza::NodSelectat() const
{
    TTreeNode *n = tvAnaliza->Selected();
    return n ? int64_t(reinterpret_cast<intptr_t>(n->Data())) : 0;
}

void TESelNodAnaliza::SelecteazaNod(int64_t CodNod)
{
    for (TTreeNode *n = tvAnaliza->Items()->GetFirstNode(); n; n = n->GetNext())
        if (int64_t(reinterpret_cast<intptr_t>(n->Data())) == CodNod)
        {
            tvAnaliza->SetSelected(n);
            break;
        }
    // Called explicitly so that the rows are loaded even when CodNod is not in the tree or its
    // node was already selected.
    SchimbaNod(NodSelectat());
}

// Builds the tree each time the form is shown, because one object can be shown several times with
// a different Valoare. The previous template choice is forgotten as well.
void TESelNodAnaliza::DoShow()
{
    TQlvDBEditForm::DoShow();
    LValoare->SetCaption(FloatToStr(Valoare));
    int radacina = 0;
    for (AnalizaNodClone->First(); !AnalizaNodClone->Eof(); AnalizaNodClone->Next())
        if (Cod(AnalizaNodClone.get(), "NodParinte") == 0)
        {
            radacina = int(Cod(AnalizaNodClone.get(), "CodAnalizaNod"));
            break;
        }
    DataTree = std::make_unique<TDBTree>(AnalizaNod.get(), tvAnaliza, "CodAnalizaNod", "NodParinte", "Val_Descriptor1",
                                         "NodParinte;CodAnalizaNod");
    // Each item carries its node code for NodSelectat and SelecteazaNod, and its text is cut to 50
    // characters.
    DataTree->SetOnAllocItemData(
        [](TDataSet *d, void *&p, String &Den)
        {
            p = reinterpret_cast<void *>(intptr_t(d->FieldByName("CodAnalizaNod")->AsLargeInt()));
            Den = LeftStr(d->FieldByName("Val_Descriptor1")->AsString(), 50);
        });
    DataTree->SetOnGetCodParinte([](void *, int &) {});
    tvAnaliza->Items()->Clear();
    if (radacina > 0)
    {
        DataTree->MakeTree(radacina);
        tvAnaliza->FullExpand();
    }
    // The starting node is the one already set in CodAnalizaNod, else the first leaf in tree
    // order, else the root.
    int64_t tinta = CodAnalizaNod;
    if (tinta == 0)
        for (TTreeNode *n = tvAnaliza->Items()->GetFirstNode(); n; n = n->GetNext())
            if (!n->HasChildren())
            {
                tinta = int64_t(reinterpret_cast<intptr_t>(n->Data()));
                break;
            }
    SelecteazaNod(tinta > 0 ? tinta : radacina);
    CodSablon = 0;
    const bool mifix = ValColl && !ValColl->Mifix.empty();
    BDinFacturi->SetCaption(mifix ? "Sablon &Mifix" : "&Conform facturilor");
    BDinFacturi->SetVisible(Jurnal() != nullptr);
    BStop->SetVisible(Automat);
}

// Chooses the records to distribute: Mifix takes precedence over Jurn, and empty lists give null,
// which hides the button. The result points into ValColl, so DinFacturi can compare addresses to
// know which list it received.
const std::vector<TJurnRec> *TESelNodAnaliza::Jurnal() const
{
    if (!ValColl)
        return nullptr;
    if (!ValColl->Mifix.empty())
        return &ValColl->Mifix;
    return ValColl->Jurn.empty() ? nullptr : &ValColl->Jurn;
}

void TESelNodAnaliza::BSablonClick()
{
    const int64_t nod = NodSelectat();
    if (nod <= 0 || !dcSablon->EnsureConnected())
        return;
    // The selected node's descriptor is looked up on a clone, which leaves the tree's own data set
    // where it is.
    TMemTable n(nullptr);
    n.CloneCursor(*AnalizaNod, true);
    if (!n.Locate("CodAnalizaNod", V(nod)))
        return;
    // The templates offered are those of the selected node's descriptor, so this is set before the
    // view is reopened.
    DBSablonDescript->CodDescriptor = Cod(&n, "CODDESCRIPTOR");
    TDataSet *v = dcSablon->DataSet();
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    QChar key(13);
    if (!p || p->ShowSearch(key, BSablon, int(CodSablon), -1, -1) != 1 || v->IsEmpty())
        return;
    AplicaSablon(Cod(v, "CODSABLON"));
}

// Discards the current shares, loads all nodes and puts each template percentage on the node
// holding its value. A value used in several branches makes LocateNod ask which one is meant, and
// a value without a node is skipped.
void TESelNodAnaliza::AplicaSablon(int64_t Sablon)
{
    CodSablon = Sablon;
    SchimbaNod(0);
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(Qlv32_MainSQLConnection);
    linii.SetSQLText("SELECT CODDESCRIPTOR1, Procent FROM <OWNER>.sablondescript1  WHERE CodSablon = " +
                     IntToStr(CodSablon));
    linii.Open();
    TDataSet *p = Procente.get();
    for (linii.First(); !linii.Eof(); linii.Next())
    {
        if (!LocateNod(sTipDesc, p, "CODDESCRIPTOR1", Cod(&linii, "CODDESCRIPTOR1")))
            continue;
        p->Edit();
        // The mark is written before the percentage, because setting Procent runs the change
        // handler, which fills Valoare and posts the row through Totaluri. That is also why Post
        // below depends on the state.
        p->FieldByName("Sablon")->SetAsInteger(1);
        p->FieldByName("Procent")->SetAsFloat(Val(&linii, "Procent"));
        if (p->State() == dsEdit)
            p->Post();
    }
    // Only the rows filled by the template stay visible, out of all the project's nodes.
    p->SetFilter("Sablon=1");
    p->SetFiltered(true);
}

// Replaces the shares with those taken from the list that Jurnal returns. Mifix lines hold
// percentages of Valoare, whereas Jurn records hold amounts. With Valoare 1000, a Mifix line of
// 12.5 places 125, but a Jurn record of 12.5 places 12.5.
void TESelNodAnaliza::DinFacturi()
{
    const std::vector<TJurnRec> *jurnal = Jurnal();
    if (!jurnal)
        return;
    const bool mifix = jurnal == &ValColl->Mifix;
    SchimbaNod(0);
    TDataSet *p = Procente.get();
    // a share onto the row found, added to what it holds
    auto adauga = [p](double Suma)
    {
        p->Edit();
        p->FieldByName("Sablon")->SetAsInteger(1);
        // Several records can fall on one node, so the amount is added to what is there. The
        // change handler then derives the percentage and posts the row.
        p->FieldByName("Valoare")->SetAsFloat(QlvRound(Val(p, "Valoare") + Suma, 4));
        if (p->State() == dsEdit)
            p->Post();
    };
    for (const TJurnRec &r : *jurnal)
    {
        if (mifix)
        {
            // the template line's share on the node of the deepest level standing for its associated code
            if (LocateNod(sTipDesc, p, "CODASOCIAT", r.CodD))
                adauga(Valoare * r.Valoare / 100);
            continue;
        }
        // Takes only the records assigned to this element, a code the element dialog writes into
        // them. For TipAsoc 87 the record's centre must match as well.
        if (r.Cod != CodElement || (TipAsoc == 87 && r.CodCentru != CodAsociat))
            continue;
        // A node stored in the record itself is more exact than a search by code, so it is tried
        // first.
        if (r.CodAnalizaNod > 0 && p->Locate("CodAnalizaNod", V(r.CodAnalizaNod)))
        {
            adauga(r.Valoare);
            continue;
        }
        // The deepest level's type decides which code of the record identifies the node:
        // CodSubunitate for 70, Gest for 86, CodCentru for 87. For other types -1 leaves the
        // record unplaced.
        const int64_t asociat = TipDesc == 70 ? r.CodSubunitate : TipDesc == 86 ? r.Gest : TipDesc == 87 ? r.CodCentru : -1;
        if (asociat >= 0 && LocateNod(sTipDesc, p, "CODASOCIAT", asociat))
            adauga(r.Valoare);
    }
    p->SetFilter("Sablon=1");
    p->SetFiltered(true);
}

// Tries the automatic ways first: Mifix lines, then Jurn records, then a single default node. If
// none applies, the form is shown. Returns 1 when the distribution was carried out, 0 when the
// project has no nodes, and otherwise the form's own result, such as 3 for Stop. ProcenteNOD is
// emptied before any distribution, so it does not accumulate between calls.
int TESelNodAnaliza::DoSelectNodAnaliza(bool aAutomat, const TValoriColl *AutoVal, int64_t aCodCont,
                                        int64_t aCodAsociat, int32_t aTip, std::vector<TNodProcent> &ProcenteNOD)
{
    Automat = aAutomat;
    ValColl = AutoVal;
    CodCont = aCodCont;
    CodAsociat = aCodAsociat;
    TipAsoc = aTip;
    {
        TMemTable n(nullptr);
        n.CloneCursor(*AnalizaNod, true);
        n.SetFilter("NIVEL=" + IntToStr(MaxNod));
        n.SetFiltered(true);
        // The first node at the deepest level gives the type used for all later matching by code;
        // 0 means that the level has no nodes.
        TipDesc = n.IsEmpty() ? 0 : int32_t(Cod(&n, "Tip"));
        sTipDesc = IntToStr(TipDesc);
    }
    if (AnalizaNod->IsEmpty())
    {
        MultiLangMsgDlg("Nu a fost definita structura acestei analize !!!", String(), mtError, taCenter, {mbOK}, mbOK,
                        0);
        return 0;
    }
    ProcenteNOD.clear();
    // a share onto the node of the deepest level whose associated code is given, or onto a node given directly
    auto adauga = [&](int64_t Asociat, int64_t NodDirect, double Suma) -> bool
    {
        TMemTable n(nullptr);
        n.CloneCursor(*AnalizaNod, true);
        if (NodDirect > 0)
        {
            if (!n.Locate("CodAnalizaNod", V(NodDirect)))
                return false;
        }
        else
        {
            n.SetFilter("NIVEL=" + IntToStr(MaxNod) + " and CodAsociat=" + IntToStr(Asociat));
            n.SetFiltered(true);
            if (n.IsEmpty())
                return false;
        }
        const int64_t nod = Cod(&n, "CodAnalizaNod");
        // Amounts for the same node are merged into one entry and its percentage recomputed from
        // the sum. With Valoare 500, amounts of 100 and 150 give one entry of 250 and 50%.
        auto i = std::find_if(ProcenteNOD.begin(), ProcenteNOD.end(), [nod](const TNodProcent &p) { return p.Nod == nod; });
        if (i == ProcenteNOD.end())
            i = ProcenteNOD.insert(ProcenteNOD.end(), TNodProcent{nod, 0, 0});
        i->Valoare += Suma;
        i->Procent = Valoare != 0 ? i->Valoare / Valoare * 100 : 0;
        return true;
    };
    if (Automat && ValColl && !ValColl->Mifix.empty())
    {
        // a fixed asset's template: each line's share on the node of its value's associated code
        for (const TJurnRec &r : ValColl->Mifix)
            adauga(r.CodD, 0, Valoare * r.Valoare / 100);
        return 1;
    }
    if (Automat && ValColl && !ValColl->Jurn.empty())
    {
        for (const TJurnRec &r : ValColl->Jurn)
        {
            if (r.Cod != CodElement || (TipAsoc == 87 && r.CodCentru != CodAsociat))
                continue;
            // If the record's own node is not in the loaded tree, the search falls through to the
            // codes below.
            if (r.CodAnalizaNod > 0 && adauga(0, r.CodAnalizaNod, r.Valoare))
                continue;
            if (TipDesc == 70 || TipDesc == 86 || TipDesc == 87)
                adauga(TipDesc == 70 ? r.CodSubunitate : TipDesc == 86 ? r.Gest : r.CodCentru, 0, r.Valoare);
            else
            {
                // a record the codes cannot place is placed in the dialog, with its own value
                const double pastrat = Valoare;
                // The form works on Valoare, so it temporarily holds this record's amount.
                // Percentages are then converted to the full total: with a total of 1000 and a
                // record of 200, a node given 100 shows 50% in the form but is returned as 10%.
                // Cancelling adds nothing for this record, and the next one follows.
                Valoare = r.Valoare;
                if (ShowModal() == mrOk)
                    for (const TNodProcent &x : Alese())
                        ProcenteNOD.push_back({x.Nod, pastrat != 0 ? x.Valoare / pastrat * 100 : 0, x.Valoare});
                Valoare = pastrat;
            }
        }
        return 1;
    }
    int64_t radacina = 0;
    for (AnalizaNodClone->First(); !AnalizaNodClone->Eof(); AnalizaNodClone->Next())
        if (Cod(AnalizaNodClone.get(), "NodParinte") == 0)
        {
            radacina = Cod(AnalizaNodClone.get(), "CodAnalizaNod");
            break;
        }
    // GetNodDefault overwrites CodAnalizaNod, so the node given at construction is saved first and
    // put back afterwards, taking precedence over the default. If neither exists, 0 makes DoShow
    // choose a leaf.
    const int64_t pastrat = CodAnalizaNod;
    if (!GetNodDefault(radacina))
        CodAnalizaNod = 0;
    if (pastrat != 0)
        CodAnalizaNod = pastrat;
    if (Automat && CodAnalizaNod != 0)
    {
        // With a known node, automatic mode places the whole value there without showing the form.
        ProcenteNOD.push_back({CodAnalizaNod, 100, Valoare});
        return 1;
    }
    BStop->SetVisible(Automat);
    const int r = int(ShowModal());
    if (r == mrOk)
    {
        ProcenteNOD = Alese();
        return 1;
    }
    // Any result but OK reaches the caller with ProcenteNOD empty.
    return r;
}
