// The resolver's tree of management units and accounting types, and a stock position cloned onto a receipt still
// to be made (code 0), mostly for an inventory surplus.
#include "production/data/StocLinkInvFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/Texte1.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/IOArtDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComCtrls.h"

namespace
{
String Taiat(const String &s)
{
    return LeftStr(s, 150);
}
} // namespace

// The record is owned by FNoduri while the tree node holds only a raw pointer to it. Each record
// sits in its own allocation, so growth of the vector leaves those pointers valid. The quantity
// starts at 0 and is added up later by MakeNode.
TTreeNode *TStocLinkInventar::NodNou(TTreeNode *Parent, int32_t Gest, int32_t CodIoArt, const String &Den,
                                     int32_t DifPret)
{
    FNoduri.push_back(std::make_unique<TNodInventar>());
    TNodInventar *r = FNoduri.back().get();
    r->Gest = Gest;
    r->CodIoArt = CodIoArt;
    r->Denumire = Taiat(Den);
    r->DifPret = DifPret;
    TTreeNode *n = tvGestCont->Items()->AddChildObject(Parent, String(), r);
    UpdateNodeText(n);
    return n;
}

int32_t TStocLinkInventar::GetDifIoArt(int32_t CodIoArt)
{
    // the month's configuration of the types is a session table: one not made yet holds no row
    if (Quelvar_POSTGRES)
        Qlv32_MainSQLConnection->ExecuteDirect("CALL CREATE_QLV_TEMP('TMP_IOART_LUNA')");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("Select difpret from <owner>.tmp_ioart_luna where codioart = " + IntToStr(CodIoArt));
    q.Open();
    // A type with no row for the month counts as 0, the same answer DifPretNod gives when no node
    // is selected.
    return q.IsEmpty() ? 0 : int32_t(q.Fields(0)->AsInteger());
}

// Rebuilds the tree from the rows of ViewSToc: the root for the subunit, a node for each
// management unit, and under it one for each accounting type. PrelObj must exist before the call,
// because its change handler is attached at the end.
void TStocLinkInventar::MakeTree()
{
    // Detached while nodes are cleared and added, so that tvGestContChange does not run on a
    // half-built tree; it is called directly once the tree is complete.
    tvGestCont->OnChange = nullptr;
    tvGestCont->Items()->Clear();
    // Only after the tree's nodes are gone may their records be freed, since the nodes point into
    // them.
    FNoduri.clear();
    const String total =
        Ml1 && Ml1->mlTotalS && !Ml1->mlTotalS->Text().isEmpty() ? Ml1->mlTotalS->Text() : String("Total: %s");
    Root = NodNou(nullptr, -1, -1, MlFormat(total, {GetDenSubunit(SubunitateDoc)}), 0);
    NodImplicit = Root;
    {
        ViewSToc->DisableControls();
        struct Reactivare
        {
            TDataSet *d;
            ~Reactivare() { d->EnableControls(); }
        } reactivare{ViewSToc};
        // Walks from the last row to the first. An empty view skips the loop and leaves just the
        // root.
        for (ViewSToc->Last(); !ViewSToc->IsEmpty() && !ViewSToc->Bof(); ViewSToc->Prior())
        {
            const int32_t gest = int32_t(ViewSToc->FieldByName("GEST")->AsLargeInt());
            // The unit's node has to come first: MakeNode looks it up as the parent for a new type
            // node.
            MakeGestNode(gest);
            MakeNode(gest, ViewSToc->FieldByName("CODIOART")->AsLargeInt(), ViewSToc->FieldByName("STOC")->AsFloat());
            if (ViewSToc->RecNo() <= 1)
                break;
        }
    }
    tvGestCont->FullExpand();
    tvGestCont->OnChange = [this](TObject *, TTreeNode *n) { tvGestContChange(n); };
    tvGestCont->SetSelected(NodImplicit);
    tvGestContChange(NodImplicit);
    PrelObj->OnPreluatChanged = [this](double d) { PreluatSchimbat(d); };
}

void TStocLinkInventar::MakeGestNode(int32_t Gest)
{
    // Type nodes carry their unit's code too, so a match on either kind of node proves that the
    // unit is already there.
    for (int i = 0; i < tvGestCont->Items()->Count(); ++i)
        if (TNodInventar *r = NodeRec(tvGestCont->Items()->Item(i)); r && r->Gest == Gest)
            return;
    NodNou(Root, Gest, -1, GetDenGest(Gest), 0);
}

// Adds a row's stock to its type node and to the root. Rows of 5 and 2 for type 10 and of 4 for
// type 12, all in unit 3, give type nodes of 7 and 4 and a root of 11.
void TStocLinkInventar::MakeNode(int64_t Gest, int64_t CodIoArt, double Cant)
{
    TTreeNode *tip = nullptr, *gest = nullptr;
    for (int i = 0; i < tvGestCont->Items()->Count(); ++i)
    {
        TTreeNode *n = tvGestCont->Items()->Item(i);
        TNodInventar *r = NodeRec(n);
        if (r && r->Gest == Gest && r->CodIoArt == CodIoArt)
            tip = n;
        if (r && r->Gest == Gest && r->CodIoArt == -1)
            gest = n;
    }
    if (!tip)
        tip = NodNou(gest, int32_t(Gest), int32_t(CodIoArt), GetDenIoArt(CodIoArt), GetDifIoArt(int32_t(CodIoArt)));
    // the management unit's node shows no quantity of its own
    for (TTreeNode *n : {tip, Root})
    {
        NodeRec(n)->Cant += Cant;
        UpdateNodeText(n);
    }
}

// Does not check whether the type already has a node, so callers search with
// CautaGestTipContabilInTree first; otherwise the same pair would appear twice.
TTreeNode *TStocLinkInventar::AdaugaTipContabil(int64_t CodIOArt)
{
    TTreeNode *gest = CautaGestInTree(FGestiune);
    if (!gest)
        gest = NodNou(Root, FGestiune, -1, GetDenGest(FGestiune), 0);
    TTreeNode *n = NodNou(gest, FGestiune, int32_t(CodIOArt), GetDenIoArt(CodIOArt), GetDifIoArt(int32_t(CodIOArt)));
    gest->Expand(false);
    tvGestCont->SetSelected(n);
    return n;
}

void TStocLinkInventar::TestGestIOArt(int64_t CodGest, int64_t CodIOArt)
{
    if (TTreeNode *n = CautaGestTipContabilInTree(CodGest, CodIOArt))
    {
        tvGestCont->SetSelected(n);
        return;
    }
    AdaugaTipContabil(CodIOArt);
}

int32_t TStocLinkInventar::DifPretNod() const
{
    TNodInventar *r = NodeRec(tvGestCont->Selected());
    return r ? r->DifPret : 0;
}

// Appends a position with code 0 to the view, built from the current row but placed in the
// request's management unit and location. A row whose own code is 0 is refused, so a clone cannot
// be cloned again.
void TStocLinkInventar::ClonareNirStocClick()
{
    TDataSet *v = ViewSToc;
    if (v->IsEmpty() || v->FieldByName("CODNIRSTOC")->AsLargeInt() <= 0)
        return;
    // The source row is kept in memory because the view's current record changes once Append
    // starts the new one.
    TMemTable copie(nullptr);
    copie.CopyFieldDefs(*v);
    copie.CreateDataSet();
    copie.Append();
    MoveRecord(v, &copie);
    copie.Post();

    int64_t tip = 0;
    TTreeNode *nod = tvGestCont->Selected();
    TNodInventar *r = NodeRec(nod);
    const bool deStins =
        PrelObj->RestDeStins() != 0 || PrelUM1Obj->RestDeStins() != 0 || PrelUM2Obj->RestDeStins() != 0;
    // The selected type is taken without asking only if it is a leaf with a real type code and
    // some quantity is still to place in any of the three units. The root and unit nodes hold -1
    // and so lead to the lookup.
    if (r && !nod->HasChildren() && r->CodIoArt > 0 && deStins)
        tip = r->CodIoArt;
    else
    {
        auto *dc = static_cast<TCardLookup<TDBIOArt> *>(DCIOArt);
        dc->Conecteaza();
        TQlvDBDataViewProps *p = DCIOArt->Props();
        if (!p)
            return;
        QChar key(13);
        // Leaving the lookup without a choice ends here, before anything was appended to the view.
        if (p->ShowSearch(key, bAddArt, -1, -1, -1) != 1)
            return;
        tip = DCIOArt->DataSet()->Fields(0)->AsLargeInt();
        if (tip > 0 && !CautaGestTipContabilInTree(FGestiune, tip))
            AdaugaTipContabil(tip);
    }
    // These keep the unit and type of the source row, not those the clone receives below.
    GestCurenta = int32_t(copie.FieldByName("GEST")->AsLargeInt());
    CodIoArtCurent = int32_t(copie.FieldByName("CODIOART")->AsLargeInt());

    // the receipt's prices, supplier, serial text, dimensions and expiry; no stock, taken quantity or serial line
    static const int CampDePreluat[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  14, 16, 17, 18, 19,
                                        21, 27, 28, 30, 37, 39, 40, 43, 44, 49, 50, 51, 53};
    // one post: a row posted outside the tree's filter would leave another row current
    const bool skip = SkipRelatieUM;
    SkipRelatieUM = true;
    // Puts back the earlier value, not simply false, on every way out, including an exception from
    // the post.
    struct Reface
    {
        bool &f;
        bool v;
        ~Reface() { f = v; }
    } reface{SkipRelatieUM, skip};
    v->Append();
    // Fields are copied by position, so the index list depends on the column order of the stock
    // query and must be changed together with it.
    for (int i : CampDePreluat)
        v->Fields(i)->SetValue(copie.Fields(i)->Value());
    // Set after the copy, so these values win over anything copied into the same fields.
    v->FieldByName("INTRATLA")->SetAsDateTime(FData);
    v->FieldByName("CODNIRSTOC")->SetAsLargeInt(0);
    v->FieldByName("CODIOART")->SetAsLargeInt(tip);
    v->FieldByName("CODLOCATIE")->SetAsLargeInt(FCodLocatie);
    v->FieldByName("LOCATIE")->SetAsString(GetDenLocatie(FCodLocatie));
    v->FieldByName("GEST")->SetAsLargeInt(FGestiune);
    v->Post();
}
