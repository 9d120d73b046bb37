// The production project window: a technology file's structure taken over, with a new recipe for every item that
// has children.
#include "production/costing/ProiectFrm.h"

#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "production/data/RetetaCampuri.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/NGestDB.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
// The unit of measure alone tells a labour operation from an article: a row in "MIN", in whatever
// case and with spaces around it, is looked up among the operations and ends up as a labour line;
// a row in another unit is treated as an article.
bool Operatie(TDataSet *t)
{
    return SameText(Trim(t->FieldByName("UM")->AsString()), "MIN");
}

// The table has no owner component, so the returned pointer alone keeps it alive. It comes back
// already open on the main connection, ready for Locate.
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// The import's state: the structure, its clone and the look-ups.
struct TImport
{
    // Not owned here: ImportTehnologie holds the table in its own unique_ptr.
    TMemTable *Struct = nullptr;
    // A second cursor over the file's rows, moved and written while Struct keeps its own place.
    // The node keys, parent keys and kinds found during the import are written through it.
    std::unique_ptr<TMemTable> Clona;
    std::unique_ptr<TQlvDBSQLTable> Art, Oper;
    String KeyArt;
    // The search also positions Art: after a true result the callers read CodObiect, Denumire and
    // Den_UM straight from the current record, so no other search may come between. KeyArt names
    // the column searched; when it is empty no article is found, and the import stops at the list
    // of missing identifiers.
    bool GasesteArticol(const String &Id) const
    {
        return !KeyArt.isEmpty() && Art->Locate(KeyArt, Variant(Id), {loCaseInsensitive});
    }
    // Leaves Oper on the operation found, from which the labour line then takes its CodOp. Unlike
    // articles, operations are searched by CodExtern whatever KeyArt says.
    bool GasesteOperatie(const String &Id) const { return Oper->Locate("CodExtern", Variant(Id), {loCaseInsensitive}); }
};

// The items of the clone whose parent node is Nod, in file order.
std::vector<int> Copii(TMemTable *Clona, int64_t Nod)
{
    // The result holds Idx values, not positions, because the scan leaves the clone at its end;
    // the caller has to locate each row again before reading it.
    std::vector<int> r;
    for (Clona->First(); !Clona->Eof(); Clona->Next())
        if (reteta::Cod(Clona, "CodParinte") == Nod)
            r.push_back(int(reteta::Cod(Clona, "Idx")));
    return r;
}
} // namespace

void TFrmProiect::btImportClick()
{
    // The project date is asked for before the file, since every recipe created by the import
    // takes it as its own date. A zero date counts as missing, like a null one.
    TDataSet *p = ProiectDB->Proiect;
    TField *data = p->FieldByName("DataProiect");
    if (data->IsNull() || data->AsDateTime() == 0)
    {
        if (Eroare)
            Eroare("Introduceti data proiectului !");
        else
            MultiLangMsgDlg("Introduceti data proiectului !", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // The program folder is only the starting value; the choice that follows replaces it with the
    // chosen file.
    String fisier = ProgramFolder();
    if (AlegeFisierCSV ? !AlegeFisierCSV(fisier) : !Open_FileName("CSV Format (*.CSV)|*.CSV", fisier))
        return;
    ImportTehnologie(fisier);
}

// Works in passes that depend on each other. All identifiers are checked before anything is
// changed; the root and then the articles become nodes, with their keys written back to the clone;
// every row gets its kind from having children or not; each node with children gets a recipe;
// finally the children are numbered and tied to the recipe lines. Later passes find rows through
// the CodProiectNod and CodParinte written earlier, so the order cannot be changed.
void TFrmProiect::ImportTehnologie(const String &Fisier)
{
    TMemTable *t = nullptr;
    if (!ImportProiectDinCSV(Fisier, ';', '"', t))
        return;
    TImport x;
    // Takes ownership of the table made by the file import, so that every return below releases
    // it.
    std::unique_ptr<TMemTable> structura(t);
    x.Struct = t;
    x.KeyArt = KeyArt;
    x.Art = Deschide(" select OBJ.CodObiect, OBJ.Denumire, NUM.CodUM, OBJ.CodExtern, NUM.Den_UM, OBJ.CodIntern "
                     "from <OWNER>.NARTOBJ OBJ INNER JOIN <OWNER>.NART A ON A.CodArticol = OBJ.CodArticol "
                     "INNER JOIN <OWNER>.NUM NUM ON NUM.CodUM = A.CodUM");
    x.Oper = Deschide("SELECT * FROM <OWNER>.NOPER where activ = 1 ");
    // the identifiers not found
    std::vector<String> lipsa;
    // The whole file is checked first, so one message can list every missing identifier and the
    // existing structure is still untouched when the import is refused.
    for (t->First(); !t->Eof(); t->Next())
    {
        const String id = t->FieldByName("Identificator")->AsString();
        if (Operatie(t) ? !x.GasesteOperatie(id) : !x.GasesteArticol(id))
            lipsa.push_back(Operatie(t) ? id + "(operatie teh.)" : id);
    }
    if (!lipsa.empty())
    {
        String m = "Urmatorii identificatori nu exista in nomenclator : #";
        for (size_t i = 0; i < lipsa.size(); ++i)
        {
            m += lipsa[i];
            if (i % 4 == 0)
                m += ", #";
            else if (i + 1 < lipsa.size())
                m += ", ";
        }
        if (Eroare)
            Eroare(m);
        else
            MultiLangMsgDlg(m, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    ClearAll();
    SkipChanges = true;
    struct TFinal
    {
        // A reference to the form's flag: it falls back to false on every way out, the early
        // return for a missing root and exceptions included.
        bool &s;
        ~TFinal() { s = false; }
    } final{SkipChanges};
    TDataSet *p = ProiectDB->Proiect, *n = ProiectDB->ProiectNod;
    // the progress closes whichever way the take-over of the structure ends
    struct TProgres
    {
        bool deschis = true;
        void Inchide()
        {
            // Closes once only: after the explicit call that ends the take-over of the structure,
            // the destructor finds deschis false and does nothing.
            if (deschis)
                CloseProgress();
            deschis = false;
        }
        ~TProgres() { Inchide(); }
    } progres;
    InitProgress(FindComponent("PAntet") ? static_cast<TWinControl *>(FindComponent("PAntet")) : nullptr, nullptr,
                 nullptr, "Actualizare import date ...", false);
    SetProgressMsg("... ", 0, t->RecordCount(), "Actualizare import date ...");
    x.Clona = std::make_unique<TMemTable>();
    x.Clona->CloneCursor(*t, true, false);
    // the root
    if (!t->Locate("Pozitie", Variant(0.0)))
    {
        const char *m = "Nu am gasit nivelul 0 al structurii ! ## Operatiune de import anulata !";
        if (Eroare)
            Eroare(m);
        else
            MultiLangMsgDlg(m, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // Called for its side effect: it moves Art to the root's article, which then supplies both the
    // project's product and the root node.
    x.GasesteArticol(t->FieldByName("Identificator")->AsString());
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    p->FieldByName("Den_Obiect")->SetValue(x.Art->FieldByName("Denumire")->Value());
    p->FieldByName("CodObiectProd")->SetValue(x.Art->FieldByName("CodObiect")->Value());
    for (n->Last(); !n->IsEmpty(); n->Last())
        n->Delete();
    const int64_t proiect = reteta::Cod(p, "CodProiect");
    // The root is the one node with parent 0, level 0 and position 0. Its quantity is fixed at 1,
    // whatever the file gives.
    n->Append();
    if (TField *f = n->FindField("CodProiect"))
        f->SetAsLargeInt(proiect);
    n->FieldByName("NodOriginal")->SetAsLargeInt(0);
    n->FieldByName("CodObiect")->SetValue(x.Art->FieldByName("CodObiect")->Value());
    n->FieldByName("Denumire")->SetValue(x.Art->FieldByName("Denumire")->Value());
    n->FieldByName("DenUM")->SetValue(x.Art->FieldByName("Den_UM")->Value());
    n->FieldByName("Pozitie")->SetAsInteger(0);
    n->FieldByName("Nivel")->SetAsInteger(0);
    n->FieldByName("Decalaj")->SetAsInteger(3);
    n->FieldByName("Tip")->SetAsInteger(1);
    n->FieldByName("Cant")->SetAsFloat(1);
    n->FieldByName("IndexParinte")->SetAsString(".00");
    n->Post();
    // The node key is never set here, so it can be read only after the post; the children need it
    // as their parent.
    const int64_t radacina = reteta::Cod(n, "CodProiectNod");
    // The file cursor still stands on the root row, as only the clone has moved since. Without the
    // key written here, the rows one level down would find a parent without a node.
    x.Clona->Locate("Idx", t->FieldByName("Idx")->Value());
    x.Clona->Edit();
    x.Clona->FieldByName("CodProiectNod")->SetAsLargeInt(radacina);
    x.Clona->Post();
    // the items in file order, each under the nearest preceding item one level up
    std::vector<int> randuri;
    // Only the Idx values are kept, because the loop below moves the clone back and forth and must
    // find each row anew. Rows at level 0 are left out, the root being already stored.
    for (t->First(); !t->Eof(); t->Next())
        if (reteta::Cod(t, "Pozitie") != 0)
            randuri.push_back(int(reteta::Cod(t, "Idx")));
    // Level of each node by its key. A node's level is its parent's plus one, not the file's
    // figure: a row of level 3 directly after the root, with no level 2 before it, goes under the
    // root and gets level 1.
    std::map<int64_t, int32_t> niveluri{{radacina, 0}};
    for (int idx : randuri)
    {
        x.Clona->Locate("Idx", Variant(double(idx)));
        // Everything needed from the row is read now, as the search for the parent moves the clone
        // away from it.
        const int64_t nivel = reteta::Cod(x.Clona.get(), "Pozitie");
        const String id = x.Clona->FieldByName("Identificator")->AsString();
        const bool operatie = Operatie(x.Clona.get());
        const double cant = reteta::Real(x.Clona.get(), "Cant");
        int64_t parinte = -1;
        // Walks back to the closest earlier row one level up. With levels 0, 1, 2, 1, 2 the last
        // row meets the fourth one first and goes under it, not under the second.
        for (x.Clona->Prior(); !x.Clona->Bof(); x.Clona->Prior())
            if (reteta::Cod(x.Clona.get(), "Pozitie") == nivel - 1)
            {
                parinte = reteta::Cod(x.Clona.get(), "CodProiectNod");
                break;
            }
        // an item that skips a level has no item one level up before it: the search ends on the file's first
        // row, the root in a sound file; a node under no node would be lost from the tree and on save
        if (parinte == -1)
        {
            x.Clona->First();
            parinte = reteta::Cod(x.Clona.get(), "CodProiectNod");
            // The first row has no node key when the root stands elsewhere in the file; the root's
            // key is then used directly.
            if (parinte == 0)
                parinte = radacina;
        }
        // Stays 0 for an operation, which gets no node in the tree. Its clone row still receives
        // the parent key below, and that is how it later reaches the parent's recipe as a labour
        // line.
        int64_t nod = 0;
        if (!operatie && x.GasesteArticol(id))
        {
            n->Append();
            if (TField *f = n->FindField("CodProiect"))
                f->SetAsLargeInt(proiect);
            // NodOriginal holds the key of the parent node, and the last pass gathers the children
            // by it.
            n->FieldByName("NodOriginal")->SetAsLargeInt(parinte);
            n->FieldByName("CodObiect")->SetValue(x.Art->FieldByName("CodObiect")->Value());
            // Provisional, like the position below: the recipe pass sets 1 or 3 once the children
            // are known, and the last pass numbers the node among its siblings.
            n->FieldByName("Tip")->SetAsInteger(0);
            n->FieldByName("Nivel")->SetAsInteger(niveluri[parinte] + 1);
            n->FieldByName("Denumire")->SetValue(x.Art->FieldByName("Denumire")->Value());
            n->FieldByName("DenUM")->SetValue(x.Art->FieldByName("Den_UM")->Value());
            const int numar = n->RecordCount();
            n->FieldByName("Pozitie")->SetAsInteger(numar);
            n->FieldByName("Decalaj")->SetAsInteger(numar == 1 ? 3 : 1);
            n->FieldByName("Cant")->SetAsFloat(cant);
            n->Post();
            nod = reteta::Cod(n, "CodProiectNod");
            niveluri[nod] = niveluri[parinte] + 1;
        }
        // Back to the row itself, since the parent search left the clone on another one.
        x.Clona->Locate("Idx", Variant(double(idx)));
        x.Clona->Edit();
        if (nod)
            x.Clona->FieldByName("CodProiectNod")->SetAsLargeInt(nod);
        x.Clona->FieldByName("CodParinte")->SetAsLargeInt(parinte);
        x.Clona->Post();
        RunProgress("... ");
    }
    progres.Inchide();
    // the kind of every item: made (1) when it has children, else material (3)
    for (x.Clona->First(); !x.Clona->Eof(); x.Clona->Next())
    {
        // Operations count as children too, so an article with nothing but labour under it is also
        // made (1). The separate cursor keeps the outer loop's place, and the test for 0 keeps
        // rows without a node from matching rows without a parent.
        const int64_t nod = reteta::Cod(x.Clona.get(), "CodProiectNod");
        TMemTable c(nullptr);
        c.CloneCursor(*x.Clona, true, false);
        bool are = false;
        for (c.First(); !c.Eof() && !are; c.Next())
            are = nod != 0 && reteta::Cod(&c, "CodParinte") == nod;
        x.Clona->Edit();
        x.Clona->FieldByName("TipMat")->SetAsInteger(are ? 1 : 3);
        x.Clona->Post();
    }
    // a recipe for every node with items
    std::vector<int64_t> noduri;
    // The keys are gathered first because the passes below locate and edit in the same table,
    // which would disturb a running scan.
    for (n->First(); !n->Eof(); n->Next())
        noduri.push_back(reteta::Cod(n, "CodProiectNod"));
    const TDateTime data = p->FieldByName("DataProiect")->AsDateTime();
    for (int64_t nod : noduri)
    {
        const std::vector<int> copii = Copii(x.Clona.get(), nod);
        n->Locate("CodProiectNod", Variant(static_cast<long long>(nod)));
        n->Edit();
        // The same rule as for TipMat, so a node and its line in the parent's recipe agree on the
        // kind.
        n->FieldByName("Tip")->SetAsInteger(copii.empty() ? 3 : 1);
        n->Post();
        if (copii.empty())
            continue;
        // The variable bears the name of the reteta namespace, yet reteta::Cod still compiles
        // below: a name before :: is looked up only among namespaces and types.
        int64_t reteta = 0;
        try
        {
            // A new generator for each node, so the lines of one recipe cannot mix with those of
            // another.
            TGenerareReteta g(0, false);
            TDataSet *pc = g.TmpProdComp;
            pc->Append();
            // Key 0 is the temporary link between the header and its section, material and labour
            // lines; the stored recipe's key comes from RecID after posting.
            pc->FieldByName("CodProdComp")->SetAsLargeInt(0);
            pc->FieldByName("CodObiect")->SetAsLargeInt(reteta::Cod(n, "CodObiect"));
            // The recipe is made for one unit, and the lines take the file's quantities unscaled.
            pc->FieldByName("Cant")->SetAsFloat(1);
            pc->FieldByName("TipReteta")->SetAsInteger(1);
            pc->FieldByName("Operat")->SetAsInteger(1);
            pc->FieldByName("Anulat")->SetAsInteger(0);
            pc->FieldByName("Blocat")->SetAsInteger(0);
            pc->FieldByName("Data")->SetAsDateTime(data);
            pc->Post();
            std::map<int64_t, int64_t> sectii;
            std::map<int64_t, int> materiale, operatii;
            for (int idx : copii)
            {
                x.Clona->Locate("Idx", Variant(double(idx)));
                const int64_t gest = GetCodGestBySymbol(x.Clona->FieldByName("Gest")->AsString());
                // Each distinct Gest code among the children opens one section with a temporary
                // negative key. For codes A, A, B the keys are -1, -1, -2, and the lines refer to
                // their section by them.
                if (!sectii.count(gest))
                {
                    const int64_t cheie = -int64_t(sectii.size() + 1);
                    sectii[gest] = cheie;
                    g.TmpProdGest->Append();
                    g.TmpProdGest->FieldByName("CodProdGest")->SetAsLargeInt(cheie);
                    g.TmpProdGest->FieldByName("CodProdComp")->SetAsLargeInt(0);
                    g.TmpProdGest->FieldByName("CodGest")->SetAsLargeInt(gest);
                    g.TmpProdGest->Post();
                }
                const int64_t sectie = sectii[gest];
                const String id = x.Clona->FieldByName("Identificator")->AsString();
                if (!Operatie(x.Clona.get()))
                {
                    if (!x.GasesteArticol(id))
                        continue;
                    TDataSet *m = g.TmpProdMat;
                    m->Append();
                    m->FieldByName("CodProdComp")->SetAsLargeInt(0);
                    // The counters are kept per section and start from 0, so the first material of
                    // every section gets 1; the operations are numbered separately in the same
                    // way.
                    m->FieldByName("IndexLocal")->SetAsInteger(++materiale[sectie]);
                    m->FieldByName("CodProdGest")->SetAsLargeInt(sectie);
                    m->FieldByName("CodObiect")->SetValue(x.Art->FieldByName("CodObiect")->Value());
                    m->FieldByName("Cant")->SetAsFloat(reteta::Real(x.Clona.get(), "Cant"));
                    // Needs the earlier pass over the clone that set the kind of every row.
                    m->FieldByName("Tip")->SetAsInteger(int(reteta::Cod(x.Clona.get(), "TipMat")));
                    m->Post();
                }
                else if (x.GasesteOperatie(id))
                {
                    TDataSet *o = g.TmpProdMan;
                    o->Append();
                    o->FieldByName("CodProdComp")->SetAsLargeInt(0);
                    o->FieldByName("NrOp")->SetAsInteger(++operatii[sectie]);
                    o->FieldByName("CodProdGest")->SetAsLargeInt(sectie);
                    o->FieldByName("CodOp")->SetValue(x.Oper->FieldByName("CodOp")->Value());
                    // An operation row's quantity, expressed in MIN, becomes the time of the
                    // labour line.
                    o->FieldByName("TU")->SetAsFloat(reteta::Real(x.Clona.get(), "Cant"));
                    o->Post();
                }
            }
            if (pc->RecordCount() == 1 && g.DoPostRecord(99, false))
            {
                // Each recipe is committed on its own, so a failure at a later node does not undo
                // those already stored.
                if (Qlv32_MainSQLConnection->InTransaction())
                    Qlv32_MainSQLConnection->Commit();
                reteta = g.RecID;
            }
        }
        catch (const Exception &)
        {
            // a recipe that cannot be written leaves its node without recipe; the import goes on
            if (Qlv32_MainSQLConnection->InTransaction())
                Qlv32_MainSQLConnection->Rollback();
            qlvdata::TraceIgnoredError("TFrmProiect: a technology recipe");
            reteta = 0;
        }
        // Only a stored recipe is linked; with 0 the node's CodReteta is left as it was.
        if (reteta > 0 && n->Locate("CodProiectNod", Variant(static_cast<long long>(nod))))
        {
            n->Edit();
            n->FieldByName("CodReteta")->SetAsLargeInt(reteta);
            n->Post();
        }
    }
    InitBProdus();
    // the children of every node numbered from 1 and linked to their recipe lines
    for (int64_t nod : noduri)
    {
        if (!n->Locate("CodProiectNod", Variant(static_cast<long long>(nod))))
            continue;
        const int64_t reteta = reteta::Cod(n, "CodReteta");
        std::vector<int64_t> copii;
        // The children's keys are collected before any of them is edited, as the edits move the
        // cursor of the same table.
        for (n->First(); !n->Eof(); n->Next())
            if (reteta::Cod(n, "NodOriginal") == nod && reteta::Cod(n, "CodProiectNod") != nod)
                copii.push_back(reteta::Cod(n, "CodProiectNod"));
        // Started afresh for every parent, it gathers the line codes already given to its children
        // and goes into each further search.
        TStringList date;
        int i = 0;
        for (int64_t c : copii)
        {
            n->Locate("CodProiectNod", Variant(static_cast<long long>(c)));
            const int64_t cod =
                NProdCompDB::GetCodProdMat(reteta::Cod(n, "CodObiect"), reteta, reteta::Real(n, "Cant"), date);
            date.Add(IntToStr(cod));
            n->Edit();
            // Replaces the provisional position: three children of the root get 1, 2 and 3, and
            // the children of the next node start again from 1.
            n->FieldByName("Pozitie")->SetAsInteger(++i);
            n->FieldByName("CodProdMat")->SetAsLargeInt(cod);
            n->Post();
        }
    }
    InitBProdus();
}
