// The production project window: a node's recipe expanded into its children, and another project's structure
// copied in.
#include "production/costing/ProiectFrm.h"

#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "production/data/RetetaCampuri.h"

#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NProiectSecDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

#include <memory>

using NProiectDB::TItemData;

namespace
{
// Writes a column only when the dataset has it; a missing one is skipped without notice. It suits
// columns that may be absent, while FieldByName is used for those the code counts on.
void Pune(TDataSet *t, const char *Camp, const Variant &v)
{
    if (TField *f = t->FindField(Camp))
        f->SetValue(v);
}

// The query comes back already open and belongs to the caller alone, so it is freed when the
// caller's pointer goes out of scope. The text is run as given; the callers here append only
// numbers passed through IntToStr.
std::unique_ptr<TQlvDBSQLTable> Citeste(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// The Informatie hook, when set, receives the message in place of the modal box, so nothing waits
// for an answer.
void Informeaza(TFrmProiect *f, const String &Msg)
{
    if (f->Informatie)
        f->Informatie(Msg);
    else
        MultiLangMsgDlg(Msg, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// A node's path segment: two digits at least.
String Segment(int Pozitie)
{
    // 7 gives "07" and 12 stays "12". The padding keeps the text order of sibling paths equal to
    // their numeric order up to 99.
    const String s = IntToStr(Pozitie);
    return s.length() < 2 ? "0" + s : s;
}

// The node kind of a recipe line kind.
int TipNod(int TipLinie)
{
    // Line kinds 3 and 4 share node kind 3, and kind 5 keeps its own. Whatever else arrives, 0 and
    // 2 included, becomes 1, a kind that tvProdImplaceBtnClick accepts for expansion.
    return TipLinie == 3 || TipLinie == 4 ? 3 : TipLinie == 5 ? 5 : 1;
}

// Every row of a node's subtree, the node left.
void StergeCopii(TDataSet *Noduri, int64_t Nod)
{
    // The child codes are gathered before anything is deleted, because the recursion and Delete
    // both disturb the single cursor of Noduri. A row that names itself as parent is left out,
    // otherwise the recursion would never end on it.
    std::vector<int64_t> copii;
    for (Noduri->First(); !Noduri->Eof(); Noduri->Next())
        if (reteta::Cod(Noduri, "NodOriginal") == Nod && reteta::Cod(Noduri, "CodProiectNod") != Nod)
            copii.push_back(reteta::Cod(Noduri, "CodProiectNod"));
    for (int64_t c : copii)
    {
        // Descendants go first, so a deleted node leaves no row pointing at it. The recursion has
        // moved the cursor, hence the Locate before Delete. Callers must not rely on the cursor
        // position afterwards.
        StergeCopii(Noduri, c);
        if (Noduri->Locate("CodProiectNod", Variant(static_cast<long long>(c))))
            Noduri->Delete();
    }
}
} // namespace

// Replaces everything under the selected node with the lines of a chosen recipe. The recipe's
// header data goes into the node, and for the root into the project too; then AddNoduri rebuilds
// the children. Every early return comes before the first edit, so a cancelled choice leaves the
// node as it was.
void TFrmProiect::tvProdImplaceBtnClick()
{
    TTreeNode *selectat = tvProd->Selected();
    const TItemData *d = selectat ? static_cast<TItemData *>(selectat->Data()) : nullptr;
    if (!d || (d->Tip != 1 && d->Tip != 2))
    {
        Informeaza(this, "Tipul nodului trebuie sa fie Complex !");
        return;
    }
    // The values are copied out now because the item data hangs on a tree node, and the tree is
    // rebuilt before they are last used.
    const int64_t parinte = d->CodProiectNod, obiect = d->CodObiect;
    const int32_t nivel = d->Nivel;
    TDataSet *n = ProiectDB->ProiectNod, *p = ProiectDB->Proiect;
    if (!n->Locate("CodProiectNod", Variant(static_cast<long long>(parinte))))
        return;
    // The guard below clears the flag on every way out, exceptions included. It sets false rather
    // than the earlier value, so this method must not be nested in another section that needs the
    // flag kept on.
    SkipChanges = true;
    struct TFinal
    {
        bool &s;
        ~TFinal() { s = false; }
    } final{SkipChanges};
    const int64_t vechea = reteta::Cod(n, "CodReteta");
    int64_t reteta = 0;
    bool ales = false;
    // The hook stands in for the whole search window: it returns whether a choice was made and
    // puts the recipe code in its last argument.
    if (AlegeReteta)
        ales = AlegeReteta(obiect, vechea, reteta);
    else
    {
        TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
        ProdCompDB->InhibaListare = true;
        auto dc = std::make_unique<TQlvDBDataConnection>(nullptr);
        dc->SetDataSet(ProdCompDB->ViewMic->GetView(0));
        NProdCompDB::FiltreazaRetete(dc.get(), obiect, true, false);
        TDataSet *v = ProdCompDB->ViewMic->GetView(0);
        TQlvDBDataViewProps *props = v ? GetDataViewProps(v) : nullptr;
        if (props)
        {
            // The node's present recipe may not be in the filtered list. In that case the view is
            // narrowed to that code before the search opens. The order of the tests matters:
            // Locate runs only on an active view that has rows.
            if (vechea > 0 &&
                (!v->Active() || v->IsEmpty() || !v->Locate("CODPRODCOMP", Variant(static_cast<long long>(vechea)))))
                props->SetSQLFilterText("CODPRODCOMP =" + IntToStr(vechea));
            QChar k(13);
            ales = props->ShowSearch(k, tvProd, -1, -1, 0) == 1 && !v->IsEmpty();
            // The code is read from the first column by position, so the view must keep the recipe
            // code there.
            if (ales)
                reteta = v->Fields(0)->AsLargeInt();
        }
    }
    if (!ales || reteta <= 0)
        return;
    // The left joins keep the recipe's row even when its product, article or unit is not found;
    // the label then simply lacks those texts.
    auto r = Citeste("SELECT pc.codprodcomp, pc.obs, pc.tipreteta, pc.cant, o.denumire, u.den_um, pc.identificator, "
                     "pc.datadocumentatie, pc.arhiva, pc.proiectant "
                     "FROM <OWNER>.prodcomp pc LEFT JOIN <OWNER>.nartobj o ON o.codobiect = pc.codobiect "
                     "LEFT JOIN <OWNER>.nart a ON a.codarticol = o.codarticol "
                     "LEFT JOIN <OWNER>.num u ON u.codum = a.codum WHERE pc.codprodcomp = " +
                     IntToStr(reteta));
    if (r->IsEmpty())
        return;
    TTreeNode *curent = tvProd->Selected();
    const bool radacina = reteta::Cod(n, "NodOriginal") == 0;
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    // The recipe's text becomes the project version only if the version is still blank and the
    // selected node is the first one of the tree. A version already entered is not overwritten.
    if (p->FieldByName("Versiune")->AsString().isEmpty() && curent == tvProd->Items()->Item(0))
        p->FieldByName("Versiune")->SetAsString(r->FieldByName("obs")->AsString());
    // The edit must land on the expanded node, so the cursor is placed on it again after the
    // choice and the changes to the project row.
    n->Locate("CodProiectNod", Variant(static_cast<long long>(parinte)));
    n->Edit();
    n->FieldByName("CodReteta")->SetAsLargeInt(reteta);
    Pune(n, "Obs", r->FieldByName("obs")->Value());
    for (const char *c : {"Identificator", "DATADOCUMENTATIE", "ARHIVA", "PROIECTANT"})
        Pune(n, c, r->FieldByName(c)->Value());
    // A node of kind 2 turns into kind 1 once it carries a recipe.
    n->FieldByName("Tip")->SetAsInteger(1);
    // The root takes its quantity from the recipe itself, so AddNoduri scales by 1 and the
    // children get the recipe's own quantities. Any other node keeps the quantity it had. The root
    // path ".00" is the prefix of all paths below it.
    if (radacina)
    {
        p->FieldByName("Procesare")->SetValue(r->FieldByName("tipreteta")->Value());
        n->FieldByName("Cant")->SetValue(r->FieldByName("cant")->Value());
        Pune(n, "Necesar", r->FieldByName("cant")->Value());
        n->FieldByName("IndexParinte")->SetAsString(".00");
    }
    n->Post();
    // Read before AddNoduri, which moves the cursor of the same dataset.
    const double cantReteta = reteta::Real(r.get(), "cant"), cantNod = reteta::Real(n, "Cant");
    AddNoduri(reteta, parinte, nivel, n->FieldByName("IndexParinte")->AsString(), cantReteta, cantNod);
    // the node's label after the rebuilt tree
    if (TTreeNode *nod = NodArbore(parinte))
    {
        // The text is cut to its first 100 characters. A quantity of 2.50 is shown without the
        // trailing zero, and whole numbers without decimals.
        const String e = Copy(" » " + r->FieldByName("denumire")->AsString() + " =  " + FormatFloat("#0.##", cantNod) +
                                  " " + r->FieldByName("den_um")->AsString(),
                              1, 100);
        // The item data receives the same text as the tree node, so the two do not drift apart.
        if (auto *x = static_cast<TItemData *>(nod->Data()))
            x->Denumire = e;
        nod->SetText(e);
        tvProd->SetSelected(nod->Count() > 0 ? nod->Item(0) : nod);
    }
}

// Builds one level only: the old subtree is deleted, then each recipe line becomes a child without
// a recipe of its own, which can be expanded later in its turn. The caller must have posted the
// parent row, since the deletion moves the cursor.
void TFrmProiect::AddNoduri(int64_t CodProdComp, int64_t CodParinte, int32_t Nivel, const String &IndexPar,
                            double CantReteta, double CantNod)
{
    // A recipe without a quantity counts as made for one unit, which also avoids the division by
    // zero below.
    if (CantReteta == 0)
        CantReteta = 1;
    TDataSet *n = ProiectDB->ProiectNod;
    StergeCopii(n, CodParinte);
    // The order by indexlocal decides the children's positions, since they are numbered in the
    // order read.
    auto linii = Citeste("SELECT pm.*, o.denumire AS den_obiect, u1.den_um1 AS den_um, u1.codum1 "
                         "FROM <OWNER>.prodmat pm LEFT JOIN <OWNER>.nartobj o ON o.codobiect = pm.codobiect "
                         "LEFT JOIN <OWNER>.nart a ON a.codarticol = o.codarticol "
                         "LEFT JOIN <OWNER>.num1 u1 ON u1.codum = a.codum AND u1.secundara = 0 "
                         "WHERE pm.codprodcomp = " +
                         IntToStr(CodProdComp) + " ORDER BY pm.indexlocal");
    // With parent path ".00" the second child gets ".00.02"; with an empty parent path it is just
    // "02".
    const String baza = IndexPar.isEmpty() ? String() : IndexPar + ".";
    int contor = 0;
    for (linii->First(); !linii->Eof(); linii->Next())
    {
        const int tipLinie = int(reteta::Cod(linii.get(), "tip"));
        // Line quantities are stated for the recipe's whole lot, so they are scaled to the node:
        // 25 in a recipe for 100, under a node of 40, gives 25 / 100 * 40 = 10. Kind 5 lines keep
        // their quantity whatever the node needs.
        const double cant = tipLinie == 5 ? reteta::Real(linii.get(), "cant")
                                          : reteta::Real(linii.get(), "cant") / CantReteta * CantNod;
        ++contor;
        n->Append();
        n->FieldByName("NodOriginal")->SetAsLargeInt(CodParinte);
        n->FieldByName("CodObiect")->SetValue(linii->FieldByName("codobiect")->Value());
        n->FieldByName("Tip")->SetAsInteger(TipNod(tipLinie));
        n->FieldByName("Nivel")->SetAsInteger(Nivel + 1);
        n->FieldByName("Denumire")->SetValue(linii->FieldByName("den_obiect")->Value());
        n->FieldByName("DenUM")->SetValue(linii->FieldByName("den_um")->Value());
        n->FieldByName("Pozitie")->SetAsInteger(contor);
        n->FieldByName("Decalaj")->SetAsInteger(contor == 1 ? 3 : 1);
        n->FieldByName("Cant")->SetAsFloat(cant);
        Pune(n, "Necesar", Variant(cant));
        n->FieldByName("IndexParinte")->SetAsString(baza + Segment(contor));
        Pune(n, "CodProdMat", linii->FieldByName("codmat")->Value());
        n->Post();
    }
    // Called after the last row is posted, so that it works on the complete set of children.
    InitBProdus();
}

// Refuses the project that is open in the window as its own source. Both ways of choosing in
// bImpPrjClick pass through this test.
bool TFrmProiect::OnSelectProiect(int64_t CodProiect)
{
    TDataSet *p = ProiectDB->Proiect;
    if (CodProiect == reteta::Cod(p, "CodProiect"))
    {
        Informeaza(this, "Nu se poate selecta acelasi produs !");
        return false;
    }
    return true;
}

void TFrmProiect::bImpPrjClick()
{
    int64_t cod = 0;
    bool ales = false;
    if (AlegeProiect)
        ales = AlegeProiect(cod) && OnSelectProiect(cod);
    else
    {
        TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
        TDataSet *v = ProiectSecDB->ViewMic ? ProiectSecDB->ViewMic->GetView(0) : nullptr;
        TQlvDBDataViewProps *props = v ? GetDataViewProps(v) : nullptr;
        if (!props)
            return;
        // The check runs inside the search, so a refused project is turned down while the list is
        // still in use.
        props->OnChoose = [this](QChar &, TDataSet *d, bool &poate)
        { poate = OnSelectProiect(reteta::Cod(d, "CodProiect")); };
        QChar k(13);
        ales = props->ShowSearch(k, btImport, -1, -1, 0) == 1 && !v->IsEmpty();
        // The handler holds this window's pointer, while the view belongs to a shared module that
        // can outlive the window; it must not stay attached.
        props->OnChoose = nullptr;
        if (ales)
            cod = reteta::Cod(v, "CodProiect");
    }
    if (!ales)
        return;
    // The old cursor is saved by the member initialiser before the constructor body sets the
    // hourglass, and comes back even if the import throws.
    struct TCeas
    {
        TCursor vechi = Screen->Cursor();
        TCeas() { Screen->SetCursor(crHourGlass); }
        ~TCeas() { Screen->SetCursor(vechi); }
    } ceas;
    ImportaDinProiect(cod);
    InitBProdus();
}

// Copies another project's header and nodes into the open one. Its rows are only posted to the
// datasets here; the caller refreshes the display afterwards through InitBProdus.
void TFrmProiect::ImportaDinProiect(int64_t CodProiect)
{
    ClearAll();
    SkipChanges = true;
    struct TFinal
    {
        bool &s;
        ~TFinal() { s = false; }
    } final{SkipChanges};
    const String cod = IntToStr(CodProiect);
    auto h = Citeste("SELECT p.codproiect, p.codversiune, p.codobiectprod, p.versiune, p.intocmita, p.dataproiect, "
                     "p.clasa, p.procesare, p.complex, p.activ, p.finalizat, p.blocat, "
                     "CAST(CASE WHEN p.procesare = 1 THEN 'Agregare' ELSE 'Dezagregare' END AS varchar(20)) "
                     "AS den_procesare, CAST(pers.nume || ' ' || pers.prenume AS varchar(200)) AS den_pers, "
                     "(SELECT x.quelvar_result FROM <OWNER>.pkg_proiect_getmasa(NULL::numeric, p.codproiect) x) "
                     "AS masa, obj.denumire, p.invizibila, p.durata, COALESCE(p.marjaordine, 0) AS marjaordine, "
                     "p.implicit, p.generic, p.obs1, p.obs2, p.obs3, p.obs4, p.obs5, p.obs6 "
                     "FROM <OWNER>.proiect p LEFT JOIN <OWNER>.npers pers ON p.intocmita = pers.codpers "
                     "LEFT JOIN <OWNER>.nartobj obj ON p.codobiectprod = obj.codobiect WHERE p.codproiect = " +
                     cod);
    if (h->IsEmpty())
        return;
    TDataSet *p = ProiectDB->Proiect, *n = ProiectDB->ProiectNod;
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    // Read before the product is filled in below, so 0 still means that the project had none. The
    // root test in the node loop depends on this.
    const int64_t produs = reteta::Cod(p, "CodObiectProd");
    if (produs == 0)
    {
        p->FieldByName("CodObiectProd")->SetValue(h->FieldByName("codobiectprod")->Value());
        p->FieldByName("Clasa")->SetValue(h->FieldByName("clasa")->Value());
        p->FieldByName("Den_Obiect")->SetValue(h->FieldByName("denumire")->Value());
    }
    // Unlike the product fields above, these are overwritten even when the open project already
    // has values.
    for (const char *c : {"Procesare", "Complex", "Den_Procesare", "Den_Pers", "Masa", "Durata", "MarjaOrdine", "Obs1",
                          "Obs2", "Obs3", "Obs4", "Obs5", "Obs6"})
        Pune(p, c, h->FieldByName(c)->Value());
    // Node codes and parent codes are both negated: node 512 under 500 arrives as -512 under -500.
    // The links stay intact and the copies cannot clash with positive codes. The recursive part
    // builds each path from the root down, for example ".00.03" for position 3 under a root at
    // position 0. Nodes whose object, article or unit is not found are dropped by the inner joins.
    auto noduri =
        Citeste("WITH RECURSIVE tt_w (codproiectnod, pozitie, nodoriginal, ind) AS ("
                " SELECT codproiectnod, pozitie, nodoriginal, CAST(lpad(CAST(COALESCE(pozitie, 0) AS varchar), 2, '0') "
                "AS text) "
                "   FROM proiectnod WHERE COALESCE(nodoriginal, 0) = 0 AND codproiect = " +
                cod +
                " UNION ALL SELECT c.codproiectnod, c.pozitie, c.nodoriginal, "
                "   w.ind || '.' || lpad(CAST(COALESCE(c.pozitie, 0) AS varchar), 2, '0') "
                "   FROM proiectnod c JOIN tt_w w ON c.nodoriginal = w.codproiectnod) "
                "SELECT - pn.codproiectnod AS codproiectnod, pn.cant, - pn.nodoriginal AS nodoriginal, pn.pozitie, "
                "pn.codreteta, pn.tip, pn.codobiect, u.den_um, '.' || w.ind AS indexparinte, pn.codprodmat, "
                "obj.denumire, pc.obs, pc.identificator, pc.datadocumentatie, pc.arhiva, pc.proiectant, "
                "COALESCE(pn.ordine, 0) AS ordine, pn.nivel, "
                "(SELECT pg.codgest FROM prodgest pg WHERE pg.codprodcomp = pn.codreteta LIMIT 1) AS codgest "
                "FROM proiectnod pn JOIN nartobj obj ON obj.codobiect = pn.codobiect "
                "JOIN nart a ON a.codarticol = obj.codarticol JOIN num u ON u.codum = a.codum "
                "LEFT JOIN prodcomp pc ON pc.codprodcomp = pn.codreteta "
                "LEFT JOIN tt_w w ON w.codproiectnod = pn.codproiectnod WHERE pn.codproiect = " +
                cod);
    // The copied rows are tied to the open project, not to the source.
    const int64_t proiect = reteta::Cod(p, "CodProiect");
    for (noduri->First(); !noduri->Eof(); noduri->Next())
    {
        TDataSet *s = noduri.get();
        n->Append();
        n->FieldByName("CodProiectNod")->SetValue(s->FieldByName("codproiectnod")->Value());
        n->FieldByName("NodOriginal")->SetAsLargeInt(reteta::Cod(s, "nodoriginal"));
        Pune(n, "CodProiect", Variant(static_cast<long long>(proiect)));
        for (const char *c : {"Cant", "Pozitie", "CodReteta", "Tip", "CodObiect", "IndexParinte", "CodProdMat", "Nivel",
                              "Ordine", "Denumire", "Obs", "CodGest", "Identificator", "DATADOCUMENTATIE", "ARHIVA",
                              "PROIECTANT"})
            Pune(n, c, s->FieldByName(c)->Value());
        Pune(n, "Necesar", s->FieldByName("cant")->Value());
        n->FieldByName("DenUM")->SetValue(s->FieldByName("den_um")->Value());
        // Same rule as in AddNoduri: 3 for the first child of a parent, 1 for the others.
        n->FieldByName("Decalaj")->SetAsInteger(reteta::Cod(s, "pozitie") == 1 ? 3 : 1);
        // When the open project has a different product, the source root is recast as that
        // product. With product 70 and a source root of object 45 and recipe 310, the root gets
        // object 70 and recipe -310. The minus sign keeps it from passing as a current recipe in
        // tvProdImplaceBtnClick, which looks only for codes above 0.
        if (reteta::Cod(s, "nodoriginal") == 0 && produs > 0 && produs != reteta::Cod(s, "codobiect"))
        {
            n->FieldByName("CodReteta")->SetAsLargeInt(-reteta::Cod(s, "codreteta"));
            n->FieldByName("CodObiect")->SetAsLargeInt(produs);
            n->FieldByName("Denumire")->SetAsString(bProdus->Caption());
        }
        n->Post();
    }
}
