// The article card's attributes: the attribute rows, the objects defined by one value per attribute, the objects
// generated for every combination of chosen values, and what they take over from the generic object.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/DefObjAtr.h"
#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace
{
// The cast settles which Variant constructor is used, since int64_t is long on some platforms and
// long long on others.
Variant Cod(int64_t c) { return Variant(static_cast<long long>(c)); }

// Gives a second cursor over the rows of d, so a scan leaves the current row of the form's dataset
// where it is. The filter is off, so the scan also meets rows of objects that the form's view
// hides. The source must not be null.
std::unique_ptr<TMemTable> Clona(TDataSet *d)
{
    auto k = std::make_unique<TMemTable>(nullptr);
    k->CloneCursor(*d, true);
    k->SetCachedUpdates(true);
    k->SetFiltered(false);
    return k;
}

// Post raises an error on a dataset that is not being edited, so the state is tested first. Null
// is accepted.
void Posteaza(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// The object's values (CodValAtr) in their order.
std::vector<int64_t> ValoriObiect(int64_t CodObiect)
{
    std::vector<std::pair<int, int64_t>> v;
    auto k = Clona(ArticoleDB->NAtrObj);
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CODOBIECT")->AsLargeInt() == CodObiect)
            v.emplace_back(k->FieldByName("INDEXLOCAL")->AsInteger(), k->FieldByName("CODVALATR")->AsLargeInt());
    // Rows with INDEXLOCAL 2 and 1 and values 70 and 50 give 50, 70. The stable sort leaves rows
    // with an equal index in the order they were read.
    std::stable_sort(v.begin(), v.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int64_t> r;
    for (const auto &x : v)
        r.push_back(x.second);
    return r;
}

// Calls Fn once, on the first row. When the query finds nothing Fn is not called, so a variable
// the caller fills there keeps its earlier value. The dataset lives only during the call and must
// not be kept.
void Rand(const String &Sql, const std::function<void(TDataSet &)> &Fn)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    if (!q.Eof())
        Fn(q);
}

// Copies the fields of one row of Sursa (its position kept) onto the edited row of Tinta, from position De on.
void CopiazaCampuri(TDataSet &Sursa, TDataSet *Tinta, int De, const std::set<String> &Fara, std::set<int> FaraPoz = {})
{
    // Names in Fara must be in capitals, because the field name is capitalised before the lookup.
    // FaraPoz holds positions in Tinta, counted from 0. A field that Sursa lacks keeps the value
    // it had in Tinta.
    for (int i = De; i < Tinta->FieldCount(); ++i)
    {
        TField *t = Tinta->Fields(i);
        const String n = UpperCase(t->FieldName());
        if (Fara.count(n) || FaraPoz.count(i))
            continue;
        if (TField *s = Sursa.FindField(t->FieldName()))
            t->SetValue(s->Value());
    }
}

// Appends, for CodObiect, a copy of every row of Detaliu that belongs to CodGeneric, filled by Completeaza.
void CopiazaRanduri(TDataSet *Detaliu, int64_t CodGeneric, int64_t CodObiect,
                    const std::function<void(TDataSet &Sursa)> &Completeaza)
{
    if (!Detaliu || !Detaliu->Active())
        return;
    auto k = Clona(Detaliu);
    // The source rows are marked before the first Append. The clone shares its data with Detaliu,
    // so appending during the scan could bring the new rows into it.
    std::vector<TBookmark> surse;
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CODOBIECT")->AsLargeInt() == CodGeneric)
            surse.push_back(k->GetBookmark());
    for (const TBookmark &b : surse)
    {
        k->GotoBookmark(b);
        Detaliu->Append();
        // The new owner is set before Completeaza runs, so a callback that copies columns must
        // leave CODOBIECT out or the row would go back to the generic object.
        Detaliu->FieldByName("CODOBIECT")->SetAsLargeInt(CodObiect);
        Completeaza(*k);
        Detaliu->Post();
    }
}

// The same, every column from the third on but the ones at FaraPoz.
void CopiazaRanduri(TDataSet *Detaliu, int64_t CodGeneric, int64_t CodObiect, std::set<int> FaraPoz = {})
{
    // Position 2 is the third column. The first two keep what Append gave them, and CODOBIECT is
    // excluded by name wherever it stands.
    CopiazaRanduri(Detaliu, CodGeneric, CodObiect,
                   [&](TDataSet &k) { CopiazaCampuri(k, Detaliu, 2, {"CODOBIECT"}, FaraPoz); });
}
} // namespace

// The generic object is the first one with AREATRIBUTE 0. The result is 0 when the article has
// none, and callers take that as nothing to copy from.
int64_t TFrmArticol::ObiectGeneric()
{
    auto k = Clona(ArticoleDB->NArtObj);
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("AREATRIBUTE")->AsInteger() == 0)
            return k->FieldByName("CODOBIECT")->AsLargeInt();
    return 0;
}

// Refuses an attribute the article already has. The clone is searched, so the row being edited
// stays current.
bool TFrmArticol::DCAtribOnChoose(int64_t CodAtribut)
{
    auto k = Clona(ArticoleDB->NArtAtr);
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CODATRIBUT")->AsLargeInt() == CodAtribut)
        {
            qlvdata::ShowMessage("Atribut deja selectat", "Eroare", qlvdata::TMsgDlgKind::Error);
            return false;
        }
    return true;
}

// The first column of the current attribute row is the key that NAtrObj holds in CODARTATR. One
// object using it is enough to refuse the deletion.
bool TFrmArticol::StergereValida()
{
    const int64_t rand = ArticoleDB->NArtAtr->Fields(0)->AsLargeInt();
    auto k = Clona(ArticoleDB->NAtrObj);
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CODARTATR")->AsLargeInt() == rand)
        {
            qlvdata::ShowMessage("Nu poti sterge acest atribut # Exista descrieri de obiecte care il contin", "Eroare",
                                 qlvdata::TMsgDlgKind::Error);
            return false;
        }
    return true;
}

void TFrmArticol::btDelAtribClick()
{
    if (!AccesGranted("ATRIBNOU"))
        return;
    TDataSet *a = ArticoleDB->NArtAtr;
    Posteaza(a);
    // The emptiness test comes first because StergereValida reads the current row. A pending edit
    // has been posted by then, so the check sees the stored row.
    if (!a->IsEmpty() && StergereValida())
        a->Delete();
}

// The new object is left in insert state on purpose: DefinesteAtributeObiect recognises it by that
// state and removes it again if the dialog is cancelled.
void TFrmArticol::btAddAtribValClick()
{
    TDataSet *o = ArticoleDB->NArtObj;
    Posteaza(o);
    o->Append();
    o->FieldByName("AREATRIBUTE")->SetAsInteger(1);
    DefinesteAtributeObiect(false);
}

// Deletes the detail rows of the object in ObiectCurent, which the caller must set beforehand.
// Keys are gathered first and the rows deleted afterwards, so deleting does not disturb the scan.
void TFrmArticol::StergeDetalii()
{
    const int64_t obiect = ArticoleDB->ObiectCurent;
    for (TDataSet *d : {static_cast<TDataSet *>(ArticoleDB->NAtrObj), static_cast<TDataSet *>(ArticoleDB->NArtObj1)})
    {
        std::vector<int64_t> chei;
        auto k = Clona(d);
        for (k->First(); !k->Eof(); k->Next())
            if (k->FieldByName("CODOBIECT")->AsLargeInt() == obiect)
                chei.push_back(k->Fields(0)->AsLargeInt());
        const String cheie = d->Fields(0)->FieldName();
        const bool filtrat = d->Filtered();
        // With the filter on, Locate could miss rows of an object that is not the one shown. The
        // earlier setting is put back after the deletions.
        d->SetFiltered(false);
        for (int64_t c : chei)
            if (d->Locate(cheie, Cod(c)))
                d->Delete();
        d->SetFiltered(filtrat);
    }
}

void TFrmArticol::btDelAtribDelClick()
{
    TDataSet *o = ArticoleDB->NArtObj;
    // Objects without attributes, the generic one among them, cannot be deleted this way.
    if (o->IsEmpty() || o->FieldByName("AREATRIBUTE")->AsInteger() != 1)
        return;
    // The code is saved before Delete, since afterwards the cursor stands on another row.
    ArticoleDB->ObiectCurent = o->FieldByName("CODOBIECT")->AsLargeInt();
    o->Delete();
    StergeDetalii();
}

void TFrmArticol::DefinesteAtributeObiect(bool CombinatiiAtribute)
{
    TDataSet *o = ArticoleDB->NArtObj;
    // Read before Posteaza below, which ends the insert state. Later there would be no way to tell
    // a new object from an existing one.
    const bool inserare = o->State() == dsInsert;
    auto dlg = std::make_unique<TEDefObjAtr>(this);
    dlg->CodArticol = ArticoleDB->NArtTable->Fields(0)->AsLargeInt();
    if (!CombinatiiAtribute)
    {
        Posteaza(o);
        dlg->CodObiect = o->FieldByName("CODOBIECT")->AsLargeInt();
    }
    dlg->CreateManevra(CombinatiiAtribute);
    if (dlg->ShowModal() == mrOk)
        SeteazaAtribute(*dlg, CombinatiiAtribute);
    else if (inserare && !CombinatiiAtribute)
    {
        // Cancelling undoes a new object: first its details, then the object itself. An object
        // that existed before the dialog is left as it was.
        ArticoleDB->ObiectCurent = dlg->CodObiect;
        StergeDetalii();
        if (o->Locate("CODOBIECT", Cod(dlg->CodObiect)))
            o->Delete();
    }
}

// Fewer than one combination returns false without asking. Otherwise only the answer Yes starts
// the generation.
bool TFrmArticol::ContinuaGenerare(int N)
{
    if (N < 1)
        return false;
    return qlvdata::ShowMessage("``Se vor genera " + IntToStr(N) + " combinatii de atribute\r\rIncep generarea ?",
                                "Confirmare", qlvdata::TMsgDlgKind::Confirmation) == mrYes;
}

// Applies the dialog's result in one of two ways: a new object for each combination, or the values
// of the single object Dlg.CodObiect. In both, the constant CaractObiectGeneric set to 2 stops the
// general takeover from the generic object, but the group price is still worked out. Values are
// stored before the name and the external code, which are built from them.
void TFrmArticol::SeteazaAtribute(TEDefObjAtr &Dlg, bool CombinatiiAtribute)
{
    const bool faraGeneric = Constanta("CaractObiectGeneric") == 2;
    // MakeCodExtern reads its rule from this field, so it has to be loaded before any code is
    // built.
    CodExternAtrib = Constanta("CodExternAtrib");
    const int64_t generic = ObiectGeneric();
    TDataSet *o = ArticoleDB->NArtObj;
    TDataSet *v = ArticoleDB->NAtrObj;
    const int64_t articol = ArticoleDB->NArtTable->Fields(0)->AsLargeInt();
    if (CombinatiiAtribute)
    {
        // The combinations carry only attribute and value codes, so the position of each attribute
        // is looked up here by its CodArtAtr.
        std::map<int64_t, int> ordine;
        for (const TAtributBifat &a : Dlg.ListaAtr)
            ordine[a.CodArtAtr] = a.IndexLocal;
        const int n = int(Dlg.Combinatii.size());
        if (!ContinuaGenerare(n))
            return;
        TDataSource *sursa = grdAtrObj->DataSource();
        // The grid is detached so that it does not follow each added row. The guard below attaches
        // it again.
        grdAtrObj->SetDataSource(nullptr);
        Screen->SetCursor(crHourGlass);
        ArataProgres(n);
        // also when an error ends the loop
        struct TRestaurare
        {
            TFrmArticol *f;
            TDataSource *s;
            ~TRestaurare()
            {
                f->ArataProgres(0);
                f->grdAtrObj->SetDataSource(s);
                Screen->SetCursor(crDefault);
            }
        } restaurare{this, sursa};
        for (int i = 0; i < n; ++i)
        {
            o->Append();
            o->FieldByName("CODARTICOL")->SetAsLargeInt(articol);
            o->FieldByName("AREATRIBUTE")->SetAsInteger(1);
            // The code is read while the row is still being inserted, so Append must already have
            // filled it in. The details below are tied to it.
            const int64_t obiect = o->FieldByName("CODOBIECT")->AsLargeInt();
            if (generic != 0 && !faraGeneric)
            {
                // Field values are copied while the object row is open, and the row is posted
                // before its packages, prices and extensions are added.
                PreiaValoriObiectGeneric(generic);
                o->Post();
                PreiaColeteObiectGeneric(generic, obiect);
                PreiaNartAmbGeneric(generic, obiect);
                PreiaExtensiiObiectGeneric(generic, obiect);
                AdaugaPretMultiplu(generic, obiect);
            }
            // Posts the object when nothing was taken from the generic one. After the Post above
            // it does nothing.
            Posteaza(o);
            for (const String &t : Dlg.Combinatii[size_t(i)])
            {
                // A piece such as "12;340" means attribute row 12 with value 340: Pos gives 3, the
                // first two characters are the attribute and the text from the fourth on is the
                // value.
                const int p = Pos(";", t);
                const int64_t artatr = (p > 0 ? Copy(t, 1, p - 1) : t).toLongLong();
                v->Append();
                v->FieldByName("CODOBIECT")->SetAsLargeInt(obiect);
                v->FieldByName("CODARTATR")->SetAsLargeInt(artatr);
                v->FieldByName("CODVALATR")->SetAsLargeInt(Copy(t, p + 1).toLongLong());
                v->FieldByName("INDEXLOCAL")->SetAsInteger(ordine[artatr]);
                v->Post();
            }
            // The object is found again by its code before editing, because the name must go on
            // this row and GetNumeObiect needs the values just posted.
            if (o->Locate("CODOBIECT", Cod(obiect)))
            {
                bool are = false;
                o->Edit();
                o->FieldByName("DENOBIECT")->SetAsString(ArticoleDB->GetNumeObiect(obiect, are));
                if (CodExternAtrib == 1 || CodExternAtrib == 2)
                    o->FieldByName("CODEXTERN")->SetAsString(MakeCodExtern(obiect));
                // This may post the object row and reopen it for editing, so the final post comes
                // after it.
                AdaugaPretMultipluAferentGrupa(generic, obiect);
                Posteaza(o);
            }
            // Progress moves at objects 0, 100, 200 and so on, while messages are handled after
            // each object to keep the window responsive.
            if (i % 100 == 0)
                AvanseazaProgres(i);
            Application->ProcessMessages();
        }
        return;
    }
    // one object: its values from the dialog's work table
    Posteaza(o);
    const int64_t obiect = Dlg.CodObiect;
    TMemTable &m = *Dlg.ManAtribute;
    // Brings the stored values in line with the dialog: an active row updates the existing value
    // or adds one, and an inactive row deletes the value if there is one.
    for (m.First(); !m.Eof(); m.Next())
    {
        const int64_t artatr = m.FieldByName("CODARTATR")->AsLargeInt();
        int64_t existent = 0;
        {
            // Looks for the key of the row that already holds this attribute for the object. It
            // stays 0 when there is none, and the block releases the clone before the dataset is
            // changed.
            auto k = Clona(v);
            for (k->First(); !k->Eof() && !existent; k->Next())
                if (k->FieldByName("CODOBIECT")->AsLargeInt() == obiect &&
                    k->FieldByName("CODARTATR")->AsLargeInt() == artatr)
                    existent = k->Fields(0)->AsLargeInt();
        }
        const bool filtrat = v->Filtered();
        // Locate must reach rows the form's filter hides, otherwise an existing value would be
        // added a second time.
        v->SetFiltered(false);
        const bool gasit = existent != 0 && v->Locate(v->Fields(0)->FieldName(), Cod(existent));
        if (m.FieldByName("ACTIV")->AsBoolean())
        {
            if (gasit)
                v->Edit();
            else
            {
                v->Append();
                v->FieldByName("CODOBIECT")->SetAsLargeInt(obiect);
                v->FieldByName("CODARTATR")->SetAsLargeInt(artatr);
            }
            v->FieldByName("CODVALATR")->SetAsLargeInt(m.FieldByName("CODVALATR")->AsLargeInt());
            v->FieldByName("INDEXLOCAL")->SetAsInteger(m.FieldByName("INDEXLOCAL")->AsInteger());
            v->Post();
        }
        else if (gasit)
            v->Delete();
        v->SetFiltered(filtrat);
    }
    if (!o->Locate("CODOBIECT", Cod(obiect)))
        return;
    bool are = false;
    o->Edit();
    o->FieldByName("DENOBIECT")->SetAsString(ArticoleDB->GetNumeObiect(obiect, are));
    AdaugaPretMultipluAferentGrupa(generic, obiect);
    if (!faraGeneric && generic != 0)
    {
        // The price step may have moved, posted or reopened the object row. It is therefore
        // located again, and its state tested before Edit.
        if (!o->Locate("CODOBIECT", Cod(obiect)))
            return;
        if (o->State() != dsEdit)
            o->Edit();
        PreiaValoriObiectGeneric(generic);
        o->Post();
        PreiaNartAmbGeneric(generic, obiect);
        AdaugaPretMultiplu(generic, obiect);
        PreiaColeteObiectGeneric(generic, obiect);
        PreiaExtensiiObiectGeneric(generic, obiect);
        // Returns to the object after its details were added, since the codes below are written to
        // the current row.
        o->Locate("CODOBIECT", Cod(obiect));
    }
    if (o->State() != dsEdit)
        o->Edit();
    o->FieldByName("CODEXTERN")->SetAsString(MakeCodExtern(obiect));
    // Generated codes only fill gaps: a code built from the attributes, or an internal code
    // already present, is kept.
    if (Constanta("GenCodExtArt") == 1 && o->FieldByName("CODEXTERN")->AsString().isEmpty())
        o->FieldByName("CODEXTERN")->SetAsString(GetNextCodExternArt());
    if (Constanta("GenCodIntArt") == 1 && o->FieldByName("CODINTERN")->AsString().isEmpty())
        o->FieldByName("CODINTERN")->SetAsString(GetNextCodInternArt());
    o->Post();
}

// Builds the code by the rule in CodExternAtrib, with the values in INDEXLOCAL order. Rule 1 joins
// value names with spaces: Rosu and XL give "Rosu XL". Rule 2 starts from the generic object's
// code: AB with value codes R and X gives "ABRX". Rule 4 starts from the class symbol instead.
// Another rule gives an empty text.
String TFrmArticol::MakeCodExtern(int64_t CodObiect)
{
    const int64_t regula = CodExternAtrib;
    String r;
    if (regula == 4)
        Rand("SELECT C.SIMBOL FROM <OWNER>.NCLASEA C WHERE C.CODCLASEA = " +
                 IntToStr(ArticoleDB->NArtTable->FieldByName("CLASA")->AsLargeInt()),
             [&](TDataSet &q) { r = q.Fields(0)->AsString(); });
    else if (regula == 2)
    {
        auto k = Clona(ArticoleDB->NArtObj);
        if (k->Locate("CODOBIECT", Cod(ObiectGeneric())))
            r = k->FieldByName("CODEXTERN")->AsString();
    }
    for (int64_t val : ValoriObiect(CodObiect))
        Rand("SELECT VALOARE, CODEXTERN FROM <OWNER>.NATRIB1 WHERE CODVALATR = " + IntToStr(val),
             [&](TDataSet &q)
             {
                 if (regula == 1)
                     r += " " + q.Fields(0)->AsString();
                 else if (regula == 2 || regula == 4)
                     r += q.Fields(1)->AsString();
             });
    return r.trimmed();
}

// Writes onto the current row of NArtObj, which the caller must already have in edit or insert
// state and must post afterwards.
void TFrmArticol::PreiaValoriObiectGeneric(int64_t CodGeneric)
{
    auto k = Clona(ArticoleDB->NArtObj);
    if (!k->Locate("CODOBIECT", Cod(CodGeneric)))
        return;
    // The earlier flag is put back at the end rather than simply cleared, so a call made while it
    // was already set does not end it early.
    const bool vechi = InPreluareFromGeneric;
    InPreluareFromGeneric = true;
    // These stay the object's own: its keys, codes, names, dates, attribute mark and stock limits.
    // CODVAMAL joins them unless the constant CodVamalGeneric is 1.
    std::set<String> fara = {"CODOBIECT", "CODARTICOL", "CODEXTERN", "CODINTERN", "DATAADAUGARII", "DATAADAUGARE",
                             "DENUMIRE", "DENOBIECT", "AREATRIBUTE", "STOCMINSUB", "STOCMEDSUB", "STOCMAXSUB"};
    if (Constanta("CodVamalGeneric") != 1)
        fara.insert("CODVAMAL");
    CopiazaCampuri(*k, ArticoleDB->NArtObj, 2, fara);
    InPreluareFromGeneric = vechi;
}

void TFrmArticol::PreiaColeteObiectGeneric(int64_t CodGeneric, int64_t CodObiect)
{
    CopiazaRanduri(ArticoleDB->NartObjColet, CodGeneric, CodObiect);
}

void TFrmArticol::PreiaNartAmbGeneric(int64_t CodGeneric, int64_t CodObiect)
{
    // ModDepozitareGeneric set to 2 turns this copy off. Otherwise the column at position 6 keeps
    // what the new row got from Append.
    if (Constanta("ModDepozitareGeneric") != 2)
        CopiazaRanduri(ArticoleDB->NArtAmb, CodGeneric, CodObiect, {6});
}

// Keeps one extension row per object: a row found for the object is overwritten and a new one is
// added only when there is none. Nothing happens if the generic object has no extension.
void TFrmArticol::PreiaExtensiiObiectGeneric(int64_t CodGeneric, int64_t CodObiect)
{
    TDataSet *e = ArticoleDB->NARTOBJEXT;
    if (!e || !e->Active())
        return;
    auto k = Clona(e);
    if (!k->Locate("CODOBIECT", Cod(CodGeneric)))
        return;
    const bool filtrat = e->Filtered();
    // The object's row may be hidden by the filter, and missing it would lead to a second row
    // being appended.
    e->SetFiltered(false);
    if (e->Locate("CODOBIECT", Cod(CodObiect)))
        e->Edit();
    else
    {
        e->Append();
        e->FieldByName("CODOBIECT")->SetAsLargeInt(CodObiect);
    }
    CopiazaCampuri(*k, e, 2, {"CODOBIECT"});
    e->Post();
    e->SetFiltered(filtrat);
}

// Copies the generic object's prices unchanged, by a fixed list of columns. The percentage and
// rounding are left empty, and INDEXLOCAL is 1 on each copy.
void TFrmArticol::AdaugaPretMultiplu(int64_t CodGeneric, int64_t CodObiect)
{
    TDataSet *p = ArticoleDB->PRETM;
    CopiazaRanduri(p, CodGeneric, CodObiect,
                   [p](TDataSet &k)
                   {
                       for (const char *c : {"CODCATPRET", "LEI", "VALUTA", "MONEDA", "SUBUNITATEA", "GRUPA",
                                             "DEN_CATPRET", "TIP_CATEG", "TIP", "IMPLICIT"})
                           p->FieldByName(c)->SetValue(k.FieldByName(c)->Value());
                       p->FieldByName("INDEXLOCAL")->SetAsInteger(1);
                       p->FieldByName("PROCENT")->Clear();
                       p->FieldByName("ROTUNJIRE")->Clear();
                   });
}

// Adds one price for the object, taken from the generic object's price for the best ranked group
// among the attribute values and raised by the percentages of all the values. Ranks come from the
// constant OrdineGrupePret.
void TFrmArticol::AdaugaPretMultipluAferentGrupa(int64_t CodGeneric, int64_t CodObiect)
{
    std::map<String, int> ranguri;
    // Capitals and removed spaces make the names comparable: "a = 2; B=5" gives A rank 2 and B
    // rank 5. A piece with no name before the equals sign is skipped, and a rank that is not a
    // number counts as 0.
    for (const String &pereche : UpperCase(ConstantaText("OrdineGrupePret")).remove(' ').split(';'))
    {
        const int eq = Pos("=", pereche);
        if (eq > 1)
        {
            bool ok = false;
            const int r = Copy(pereche, eq + 1).toInt(&ok);
            ranguri[Copy(pereche, 1, eq - 1)] = ok ? r : 0;
        }
    }
    double factor = 1;
    int cel_mai_bun = 0;
    String grupa;
    const int64_t articol = ArticoleDB->NArtTable->Fields(0)->AsLargeInt();
    for (int64_t val : ValoriObiect(CodObiect))
        Rand("SELECT A.GRUPA, COALESCE(B.PROCMAJ, 0) FROM <OWNER>.NATRIB1 A LEFT JOIN <OWNER>.NATRIB2 B ON "
             "B.CODVALATR = A.CODVALATR AND B.CODOBIECT = " +
                 IntToStr(articol) + " WHERE A.CODVALATR = " + IntToStr(val),
             [&](TDataSet &q)
             {
                 // Percentages compound: 10 and 5 give 1.1 * 1.05 = 1.155, so a price of 200
                 // becomes 231. This comes before the group test, so a value without a group still
                 // counts.
                 factor *= 1 + q.Fields(1)->AsFloat() / 100;
                 const String g = q.Fields(0)->AsString();
                 if (g.isEmpty())
                     return;
                 auto it = ranguri.find(UpperCase(g).remove(' '));
                 const int rang = it == ranguri.end() ? 0 : it->second;
                 // The comparison is strict and starts from 0, so a group with no rank is not
                 // chosen, and between equal ranks the first value wins.
                 if (rang > cel_mai_bun)
                 {
                     cel_mai_bun = rang;
                     grupa = g;
                 }
             });
    if (grupa.isEmpty())
        return;
    TDataSet *p = ArticoleDB->PRETM;
    auto k = Clona(p);
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CODOBIECT")->AsLargeInt() == CodGeneric &&
            UpperCase(k->FieldByName("GRUPA")->AsString()) == UpperCase(grupa))
        {
            TDataSet *o = ArticoleDB->NArtObj;
            // The object row is posted before a price row is added for it. It is reopened below,
            // because the callers go on writing to it.
            Posteaza(o);
            p->Append();
            p->FieldByName("CODOBIECT")->SetAsLargeInt(CodObiect);
            for (const char *c : {"CODCATPRET", "MONEDA", "SUBUNITATEA", "DEN_CATPRET", "TIP_CATEG", "TIP"})
                p->FieldByName(c)->SetValue(k->FieldByName(c)->Value());
            p->FieldByName("LEI")->SetAsFloat(k->FieldByName("LEI")->AsFloat() * factor);
            p->FieldByName("VALUTA")->SetAsFloat(k->FieldByName("VALUTA")->AsFloat() * factor);
            p->FieldByName("INDEXLOCAL")->SetAsInteger(1);
            p->FieldByName("GRUPA")->SetAsString(grupa);
            p->Post();
            if (o->Locate("CODOBIECT", Cod(CodObiect)))
                o->Edit();
            // Only the first matching price is used. Leaving here also keeps the scan from going
            // on over data that has just gained a row.
            return;
        }
}

// Parameter 0 receives the function's text result, so it is declared as a string before the call
// and read after it. The group code goes in as parameter 1.
String TFrmArticol::GetDenObiectGeneric(int64_t aCodGrupa)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_GRECHIV.GET_DENOBIECT_GENERIC");
    sp.Params()[0].SetDataType(ftString);
    sp.Params()[0].SetAsString(String());
    sp.Params()[1].SetDataType(ftFMTBcd);
    sp.Params()[1].SetAsLargeInt(aCodGrupa);
    sp.ExecProc();
    return sp.Params()[0].AsString();
}
