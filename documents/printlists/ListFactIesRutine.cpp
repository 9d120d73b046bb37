// Printing output documents for callers without a print list of their own: a batch of issued documents, the
// delivery disposition of a document per warehouse, and one output by its code.
#include "documents/printlists/ListFactIes.h"

#include "documents/linesources/ListComand.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// Callers test the language module themselves and pass null when it does not exist, so the
// built-in Romanian text is used instead of failing.
String Text(TmlText *t, const char *Implicit)
{
    return t ? t->Text() : String(Implicit);
}

// Asks before printing a document again; true to print it
bool PrintezIncaOData()
{
    return MultiLangMsgDlg(Text(Ml ? Ml->mlAcestDocumentAFostDejaListatLaImprimantaPrinteziIncaOData : nullptr,
                                "Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?"),
                           String(), mtConfirmation, taCenter, mbYesNo, mbNo, 0) == mrYes;
}

// Prints one document of the batch and marks it as printed only when DoListare reports success, so
// a cancelled print does not raise the "print again" question next time. Type 14 has its own list
// class and gets no frame; the other types share the ListaDoc window. The list object lives in l
// until the function ends, also if printing throws.
void ListeazaFactura(int64_t Cod, int16_t TipDoc, TComponent *Ascuns)
{
    std::unique_ptr<TListDoc> l;
    bool listat = false;
    if (TipDoc == 14)
    {
        auto *m = new TListMarDimDoc(Cod, TipDoc, Ascuns, false, nullptr);
        l.reset(m);
        MsgHolderElapsedTime("Create code " + IntToStr(Cod));
        listat = m->DoListare(String(), nullptr);
    }
    else
    {
        auto *f = new TListFactIes(Cod, TipDoc, Ascuns, false, ListaDoc);
        l.reset(f);
        MsgHolderElapsedTime("Create code " + IntToStr(Cod));
        listat = f->DoListare(String(), nullptr);
    }
    if (listat)
        SetDocListat(TipDoc, Cod, "LISTAT", 1);
    MsgHolderElapsedTime("SetDocListat code " + IntToStr(Cod));
}

// An order of the batch prints on the order list of its kind; orders are not marked as printed here.
void ListeazaComanda(int64_t Cod, int16_t TipDoc, TComponent *Ascuns)
{
    // Type 18 gives list 122 and type 43 list 104, the same pairs as in ListaFacturi. Change both
    // places together, or the version carried in the hidden control's tag would belong to another
    // list.
    const int32_t id = TipDoc == 18 ? 122 : TipDoc == 43 ? 104 : 0;
    TListComand l(Cod, Ascuns, id, false, ListaDoc);
    l.DoListare();
}

// The batch's shared window, hidden control, cursor and dataset controls, given back on every way out
struct TLotTiparire
{
    TDataSet *Set;
    std::unique_ptr<TWinControl> Ascuns{new TWinControl(nullptr)};
    explicit TLotTiparire(TDataSet *aSet) : Set(aSet)
    {
        // The window is created first and the dataset's controls are disabled last. If creating
        // the window throws, the destructor does not run, and the dataset has not been left
        // disabled.
        if (!ListaDoc)
            ListaDoc = NewForm<TQlvListeDoc>(Application);
        Set->DisableControls();
    }
    ~TLotTiparire()
    {
        Set->EnableControls();
        delete ListaDoc;
        ListaDoc = nullptr;
        Screen->SetCursor(crDefault);
    }
};

// The warehouses of a query (code, name) to choose from: -200 all on one list, -100 each on its own, a code, or
// the dialog's negative answer
int64_t Alege(TComponent *Sender, TDataSet &q)
{
    TQlvListDlg dlg(nullptr);
    // Sorting must stay off: the answer of Execute is used as an index into valori, which is
    // filled in the order of adding.
    dlg.SetSorted(false);
    dlg.UseColors = true;
    dlg.SetCaption(Text(Ml1 ? Ml1->mlGestiuniPosibile : nullptr, "Gestiuni posibile"));
    std::vector<int64_t> valori;
    auto adauga = [&](const String &Text, int64_t Valoare)
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = Text;
        item->Cod = Valoare;
        dlg.Add(item);
        valori.push_back(Valoare);
    };
    adauga(Text(Ml1 ? Ml1->mlPeAceeasiListaToateGestiunile : nullptr, "Pe aceeasi lista toate gestiunile"), -200);
    adauga(Text(Ml1 ? Ml1->mlListezToateGestiunilePeListeSeparate : nullptr,
                "Listez toate gestiunile pe liste separate ."),
           -100);
    for (q.First(); !q.Eof(); q.Next())
        adauga(q.FieldByName("NAME")->AsString(), q.FieldByName("COD")->AsLargeInt());
    // Leaves one spare row up to a ceiling of 12. Three warehouses and the two fixed choices make
    // 5 items and 6 rows; ten warehouses make 12 items and 12 rows.
    dlg.SetVisibleItems(dlg.Count() < 12 ? dlg.Count() + 1 : 12);
    const int i = dlg.Execute(dynamic_cast<TControl *>(Sender));
    return i >= 0 && i < int(valori.size()) ? valori[size_t(i)] : int64_t(-1);
}

// %s is the temporary table to read, put in by GestiuniDin on a copy. DISTINCT reduces the many
// positions of a warehouse to one row.
const String SqlGestiuni = "SELECT DISTINCT CodGest Cod, Den_Gest AS Name FROM %s L1 INNER JOIN NGEST NG ON "
                           "NG.CODGEST = L1.GEST ORDER BY Name";

String GestiuniDin(const char *Tabela)
{
    String s = SqlGestiuni;
    return s.replace("%s", Tabela);
}

// Asks only when there is a real choice: no warehouse gives -1, a single one is returned at once.
// The query has no document filter, so it offers whatever TMP_LIVR1 holds at that moment.
int64_t CereGestiune(TComponent *Sender)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(GestiuniDin("TMP_LIVR1"));
    q.Open();
    if (q.Eof())
        return -1;
    if (q.RecordCount() == 1)
        return q.FieldByName("COD")->AsLargeInt();
    return Alege(Sender, q);
}

// A fresh list object for each print, so no columns or parameters carry over from one warehouse to
// the next.
void Tipareste(int64_t CodDoc, int64_t CodGest, int16_t TipDoc, TComponent *Sender)
{
    TListDispLivr l(CodDoc, CodGest, TipDoc, Sender, false, nullptr);
    l.DoListare(String(), nullptr);
}

// Walks the warehouses of TMP_LIVRtot by name and prints one list for each. A default version set
// for the warehouse is used without asking; otherwise the question shows the warehouse's name, so
// the user knows which list it is for.
void ListeazaToateLivrarile(TComponent *Sender, int64_t CodDoc, int16_t TipDoc, int32_t IdLista)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(GestiuniDin("TMP_LIVRtot"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        const int64_t gest = q.FieldByName("COD")->AsLargeInt();
        if (!VerListaImplicitaPeGestiune(gest, IdLista, Sender) &&
            !CereVerLista(IdLista, Sender, false, "Gestiunea : " + q.FieldByName("NAME")->AsString(), true))
            return; // a cancel ends the walk
        Tipareste(CodDoc, gest, TipDoc, Sender);
    }
}
} // namespace

int32_t ListaFacturi(int32_t TipDoc)
{
    // the list the batch's print list makes, whose version the hidden control carries
    switch (TipDoc)
    {
    case 14:
        return TListMarDimDoc::ListId(TipDoc);
    case 18:
        return 122;
    case 43:
        return 104;
    default:
        return TListFactIes::ListId(TipDoc);
    }
}

void ListeazaFacturi(TDataSet *FacturiEmise, int16_t TipDoc)
{
    TLotTiparire lot(FacturiEmise);
    // Packs two numbers in one tag: the version above the low 16 bits, the list id within them.
    // Version 3 and list 122 give 3 * 65536 + 122 = 196730. The list id must therefore stay below
    // 65536. Without KOptiuni the version is 0.
    lot.Ascuns->SetTag(intptr_t(KOptiuni ? KOptiuni->VerListaF : 0) * 65536 + ListaFacturi(TipDoc));
    for (FacturiEmise->First(); !FacturiEmise->Eof(); FacturiEmise->Next())
    {
        const int64_t cod = FacturiEmise->FieldByName("CodIes")->AsLargeInt();
        // Refusing a reprint skips this document only; the batch goes on with the next one.
        if (DocListat(TipDoc, cod) && !PrintezIncaOData())
            continue;
        Screen->SetCursor(crHourGlass);
        if (TipDoc == 18 || TipDoc == 43)
            ListeazaComanda(cod, TipDoc, lot.Ascuns.get());
        else
            ListeazaFactura(cod, TipDoc, lot.Ascuns.get());
    }
}

// The negative codes are answers, not warehouses: -200 prints one list with CodGest -1, -100
// prints a list for each warehouse, and -1 matches no branch, so nothing is printed. In the last
// branch the version dialog opens only if the warehouse has no default version.
void ListeazaLivrare(TComponent *Sender, int64_t CodDoc, int16_t TipDoc)
{
    const int32_t id = GetIdListaDispLivr(TipDoc);
    const int64_t gest = CereGestiune(Sender);
    if (gest == -200)
    {
        if (CereVerLista(id, Sender, false, "Versiuni posibile", true))
            Tipareste(CodDoc, -1, TipDoc, Sender);
    }
    else if (gest == -100)
        ListeazaToateLivrarile(Sender, CodDoc, TipDoc, id);
    else if (gest >= 0 && (VerListaImplicitaPeGestiune(gest, id, Sender) ||
                           CereVerLista(id, Sender, false, "Versiuni posibile", true)))
        Tipareste(CodDoc, gest, TipDoc, Sender);
}

void DocFacturaPrint(TComponent *Sender, int64_t aCodIes, int64_t aCodCaseMarcat)
{
    // These outlive the query block below, so the query is closed before any question or printing
    // starts. An unknown code or a type of 0 ends the routine silently.
    int16_t tip = 0;
    int64_t partener = 0, gest = 0;
    bool listat = false;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT TipDoc, Listat, Partener FROM IESIRI WHERE CODIES = " + IntToStr(aCodIes));
        q.Open();
        if (q.Eof())
            return;
        tip = int16_t(q.FieldByName("TIPDOC")->AsInteger());
        listat = q.FieldByName("LISTAT")->AsInteger() == 1;
        partener = q.FieldByName("PARTENER")->AsLargeInt();
    }
    if (tip == 0)
        return;
    if (aCodCaseMarcat != 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT CODGESTIUNE FROM NCASEMARCAT1 WHERE COALESCE(CodGestiune,0) <> 0 AND CODCASEMARCAT = " +
                     IntToStr(aCodCaseMarcat));
        q.Open();
        // A cash register tied to several warehouses leaves gest at 0, because no single default
        // version could be chosen; the warehouse step below is then skipped.
        if (q.RecordCount() == 1)
            gest = q.FieldByName("CODGESTIUNE")->AsLargeInt();
    }
    // The version is asked of the list the print list makes: by the type, 101 for a sale of the touch point
    const int32_t id = TListFactIes::ListId(tip);
    if (listat && !PrintezIncaOData())
        return;
    // The order is partner default, then warehouse default, then the dialog, and the first success
    // stops the search. The user is thus asked only when neither default applies.
    const bool ver = (partener != 0 && VerListaImplicitaPePartener(partener, id, Sender, false)) ||
                     (gest != 0 && VerListaImplicitaPeGestiune(gest, id, Sender)) ||
                     CereVerLista(id, Sender, false, "Versiuni posibile", true);
    if (!ver)
        return;
    TListFactIes l(aCodIes, tip, Sender, false, nullptr);
    if (!l.DoListare(String(), nullptr))
        return;
    SetDocListat(tip, aCodIes, "LISTAT", 1);
    // Blocking follows a successful print. Setting 1 blocks every type, 3 only types 19 and 26, 4
    // only type 20; so a type 26 document is blocked under 3 but not under 4. Without KConst the
    // value is 0 and nothing is blocked.
    const int64_t blocat = KConst ? KConst->AsInteger("IesListatBlocat") : 0;
    if (blocat == 1 || (blocat == 3 && (tip == 19 || tip == 26)) || (blocat == 4 && tip == 20))
        SetDocBlocat(tip, aCodIes);
}
