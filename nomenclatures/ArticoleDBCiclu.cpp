// The articles data module from creation to destruction: the set-up it does once, the defaults of every record
// it creates (the article from the firm constants and the last saved article, its first object, monthly
// descriptions, prices and the other details), the VAT history a new article inherits, the rows dropped for a
// missing code, the packaging and price deletes that take their prices along, and the stock-information panel.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/ArticolCard.h"
#include "nomenclatures/NTvaDB.h"

#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <vector>

namespace
{
TKConst *Constante()
{
    return NVLKConst(nullptr);
}

// Gives null when there are no session constants, so a caller that needs more than the integer
// value has to test the result, as NArtObjNewRecord does.
TConstObj *ConstObj(const String &Simbol)
{
    TKConst *k = Constante();
    return k ? k->GetConstObj(Simbol, true) : nullptr;
}

// A constant that cannot be found reads as 0, the same as one set to 0. Callers therefore compare
// with 1, or treat 0 as not set and fall back to another value.
int64_t ConstInt(const String &Simbol)
{
    TConstObj *c = ConstObj(Simbol);
    return c ? c->AsInteger() : 0;
}

// The cast gives null for a connection of another class, and NVLConnection settles what is used
// then. QlvDBModuleCreate still tests the result for null and for being connected.
TQlvSQLConnection *Conexiune(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

bool Editare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}

// Posts pending changes and does nothing on a null, closed or browsing dataset, where a plain Post
// would fail.
void Posteaza(TDataSet *d)
{
    if (Editare(d))
        d->Post();
}

// Writes by position, so the defaults set this way depend on the field order of each dataset. A
// position past the last field is skipped silently; with 10 fields, position 12 does nothing. Only
// the upper bound is tested, so Pozitie must not be negative.
void Pune(TDataSet *d, int Pozitie, int64_t Valoare)
{
    if (Pozitie < d->FieldCount())
        d->Fields(Pozitie)->SetAsLargeInt(Valoare);
}

// The by-name counterpart of Pune: a field the dataset does not have is skipped.
void PuneCamp(TDataSet *d, const char *Camp, const Variant &Valoare)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(Valoare);
}

// Runs another handler of the same event after this one, so that the module's handlers add up.
void Adauga(TDataSetNotifyEvent &e, std::function<void(TDataSet *)> f)
{
    // The old handler is copied into the new one before e is overwritten, so handlers run in the
    // order they were added. An exception in an earlier one, Abort included, keeps the later ones
    // from running.
    e = [prev = e, f = std::move(f)](TDataSet *d)
    {
        if (prev)
            prev(d);
        f(d);
    };
}

void Filtru(TDataSet *d, const String &Text)
{
    if (!d || !d->Active())
        return;
    // Off, new text, on: the same sequence serves a dataset that was already filtered and one that
    // was not, and it ends filtered in both cases.
    d->SetFiltered(false);
    d->SetFilter(Text);
    d->SetFiltered(true);
}

// Rows of a detail counted on a private cursor with every filter off.
int RanduriFaraFiltru(TDataSet *d)
{
    if (!d || !d->Active())
        return 0;
    TMemTable k(nullptr);
    // Counting on a clone leaves the current row and the filter of the visible dataset as they
    // are.
    k.CloneCursor(*d, true);
    k.SetCachedUpdates(true);
    k.SetFiltered(false);
    return k.RecordCount();
}

// The search grid of the window that shows the table's current view; null when there is none.
TQlvDBSearchGrid *GrilaCautare(TQlvDBTable *t)
{
    // Each cast may fail: no current view, a view of another class, a form that is not a search
    // form or a grid of another class. All of these end in null, which TextTastat treats as
    // nothing typed.
    auto *props = dynamic_cast<TQlvDBDataViewProps *>(t->CurrentView());
    auto *form = props ? dynamic_cast<IQlvDBSearchForm *>(props->SearchForm()) : nullptr;
    return form ? dynamic_cast<TQlvDBSearchGrid *>(form->SearchGrid()) : nullptr;
}

// The field name of the grid's searched column, upper case; empty when none.
String ColoanaCautata(TQlvDBSearchGrid *g)
{
    // SearchColumn counts from 1 and the columns from 0, so 3 means the column at index 2. A
    // column number past the end is treated like none.
    const int i = g->SearchColumn() - 1;
    if (g->SearchColumn() < 1 || i >= g->Columns()->Count())
        return String();
    return UpperCase(g->Column(i)->FieldName());
}

// What the user typed for a field: the last search text of that column, else the filter typed over it.
bool TextTastat(TQlvDBTable *t, std::initializer_list<const char *> Campuri, String &Text)
{
    TQlvDBSearchGrid *g = GrilaCautare(t);
    if (!g)
        return false;
    // The searched column comes back in upper case, so the names in Campuri must be given in upper
    // case to match.
    const String cautat = ColoanaCautata(g);
    for (const char *c : Campuri)
        if (cautat == c && !g->LastSearchText().isEmpty())
        {
            Text = g->LastSearchText();
            return true;
        }
    // Filters are looked at only after the search text has failed for every name. Among them the
    // order of Campuri decides: for DEN_ARTICOL and DENOBIECT, a filter on the first wins.
    for (const char *c : Campuri)
        if (EsteFiltruPeColoana(g, c, Text))
            return true;
    return false;
}

// The fixed text is used when the Ml module or its template cannot be found, so an object's name
// is filled in either way.
String FaraAtribute()
{
    if (TTextModule *m = FindTextModule("Ml"))
        if (m->FindTemplate("mlFaraAtribute"))
            return m->TextOf("mlFaraAtribute");
    return "...fara atribute...";
}

// Each firm has its own section of defaults: firm 3 reads ARTIMP_3.
String SectiuneImplicite()
{
    return "ARTIMP_" + IntToStr(g_FirmaCurenta());
}

// The default VAT type of the session: the subunit's own, else the firm constant of the working month.
int64_t TipTVAImplicit(bool &DinSubunitate)
{
    // Cleared first so that the caller gets a defined answer on each path. CheckSchimbariTVA uses
    // it to choose which table the history is read from.
    DinSubunitate = false;
    if (TKConst *k = Constante())
        if (const int64_t t = k->GetCodTVAFilial(g_Subunitate(nullptr)); t != 0)
        {
            DinSubunitate = true;
            return t;
        }
    const TAnLuna l = fg_AnLuna_Lucru();
    int64_t v = 0;
    // A constant that is empty or not a number counts as 0, which callers read as no default type.
    return TryStrToInt64(GetValConstanta("TipTVAImplicit", l.An, l.Luna).trimmed(), v) ? v : 0;
}

// Whether the extension definitions hold columns for the table.
bool ExistaExtensieDefinita(const String &Tabela, TQlvSQLConnection *c)
{
    // Without a connection the answer is no, so NeedExtensieNartObj stays off and no extension row
    // is made for new objects.
    if (!c || !c->Connected())
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.CFGTABLES T JOIN <OWNER>.CFGTABLES1 T1 ON T1.CODCFGTABLE = "
                 "T.CODCFGTABLE WHERE UPPER(T.NUMETABELA) = UPPER(:tabela)");
    // The name is passed as a parameter and both sides are upper-cased in the query, so NArtObjEXT
    // matches however the definition is spelled.
    q.Params()[0].SetValue(Variant(Tabela));
    q.Open();
    return !q.Eof() && q.Fields(0)->AsLargeInt() > 0;
}
} // namespace

// ---- creation ----

void TArticoleDB::QlvDBModuleCreate(TObject *)
{
    // The steps that need the server run only when connected, while the view handlers are attached
    // in either case. Views that do not exist are skipped.
    TQlvSQLConnection *c = Conexiune(this);
    const bool conectat = c && c->Connected();
    if (conectat)
    {
        TStringList tipuri;
        tipuri.Add("501");
        checkStructExtensieForTipDocs(&tipuri, c);
    }
    // Decided once here and read for each new object in NArtObjAfterInsert, so a definition added
    // later is not noticed until the module is created again.
    NeedExtensieNartObj = ExistaExtensieDefinita("NArtObjEXT", c);
    if (conectat)
        c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    TQlvDBDataViewInfo *info = ViewMicNArtObjINFO;
    for (TQlvDBDataViewInfo *v : {info, ViewMic_Obj_Art})
        if (v)
            v->OnAddConfigColumns = [this](TObject *s) { AddColConfigNartObj(s); };
    for (TQlvDBDataViewInfo *v : {info, ViewMicNartObj, ViewMic_Obj_Art})
        if (v)
            v->OnShowArhivaDoc = [this](TDataSet *d) { ViewMicNArtObjINFOShowArhivaDoc(d); };
    if (info)
    {
        info->BeforeShowInfo = [this](TObject *s) { BeforeShowInfo(s); };
        info->OnInfo = [this](TDataSet *d, TComponent *t, TDateTime r, bool a, bool b, bool e, bool s, int g, int k)
        { ShowStocInfo(d, t, r, a, b, e, s, g, k); };
        info->OnEkiv = [this](TDataSet *d) { ShowEkiv(d); };
        info->OnShowInfoPromise = [this](TDataSet *d, TDateTime r, bool s) { ShowInfoPromise(d, r, s); };
        info->OnShowInfoNesosite = [this](TDataSet *d, TDateTime r, bool s) { ShowInfoNesosite(d, r, s); };
        info->OnShowPretIntrare = [this](TDataSet *d) { ShowPretIntrare(d); };
        info->ScanareCodBare = true;
        info->OnProcessCodBare = [this](TObject *s) { PreluceazaCodBare(s); };
    }
    // Emptied before filling so that a repeated call does not list the columns twice. Without a
    // connection or without the table the list stays empty.
    Coloane_NartObjExt.clear();
    if (conectat && ExistaTabela("NARTOBJEXT", c))
    {
        TStringList nume;
        PreiaStructVariabila("NARTOBJEXT", 2, &nume, nullptr, nullptr, c);
        for (int i = 0; i < nume.Count(); ++i)
            Coloane_NartObjExt.push_back(nume.Strings(i));
    }
    if (ViewObiecteEchivalente)
        ViewObiecteEchivalente->OnInfo = [this](TDataSet *d, TComponent *t, TDateTime r, bool a, bool b, bool e,
                                                bool s, int g, int k) { ShowStocInfo(d, t, r, a, b, e, s, g, k); };
    // The module created last becomes the shared one, replacing whichever was there.
    Qlv_ArtModule = this;
    CodLimbaDenArt = int32_t(ConstInt("LIMBADENART"));
}

void TArticoleDB::QlvDBModuleDestroy(TObject *)
{
    Coloane_NartObjExt.clear();
    // Cleared only if it still points here. If module B was created after A, destroying A must
    // leave the pointer on B.
    if (Qlv_ArtModule == this)
        Qlv_ArtModule = nullptr;
}

// Attaches the handlers; the tables must already exist, because their pointers are used unchecked.
// Events assigned directly lose any previous handler, while those passed through Adauga keep it,
// so the order of the Adauga calls on one event is the order they run in.
void TArticoleDB::CreeazaCiclu()
{
    NArtTable->OnNewRecord = [this](TDataSet *d) { NArtTableNewRecord(d); };
    NArtTable->AfterNetAppend = [this](TObject *s) { NArtTableAfterNetAppend(s); };
    NArtTable->OnNetStateChange = [this](TObject *s, TQlvDBNetState o, TQlvDBNetState n)
    { NArtTableNetStateChange(s, o, n); };
    NArtObj->OnNewRecord = [this](TDataSet *d) { NArtObjNewRecord(d); };
    Adauga(NArtObj->AfterInsert, [this](TDataSet *d) { NArtObjAfterInsert(d); });
    NArt1->OnNewRecord = [this](TDataSet *d) { NArt1NewRecord(d); };
    Adauga(NArt1->AfterInsert, [this](TDataSet *d) { NArt1AfterInsert(d); });
    NArtObj1->OnNewRecord = [this](TDataSet *d) { NArtObj1NewRecord(d); };
    Adauga(NArtObj1->AfterInsert, [this](TDataSet *d) { NArtObj1AfterInsert(d); });
    PRETM->OnNewRecord = [this](TDataSet *d) { PRETMNewRecord(d); };
    NARTCLI->OnNewRecord = [this](TDataSet *d)
    {
        Pune(d, 1, ObiectCurent);
        Pune(d, 6, 0);
        Pune(d, 8, 1);
    };
    NECHIV->OnNewRecord = [this](TDataSet *d)
    {
        PuneCamp(d, "CodObiect", Variant(static_cast<long long>(ObiectCurent)));
        Pune(d, 2, 1);
        Pune(d, 3, 0);
        Pune(d, 4, 0);
    };
    NArtAmb->OnNewRecord = [this](TDataSet *d)
    {
        Pune(d, 1, ObiectCurent);
        Pune(d, 19, 1);
    };
    NArtAtr->OnNewRecord = [this](TDataSet *d)
    {
        Pune(d, 3, 1);
        TMemTable k(nullptr);
        // Finds the next IndexLocal on a clone, so the table being inserted into does not move.
        // The last row's number plus one is used: 4 gives 5, and an empty table gives 1.
        k.CloneCursor(*NArtAtr, true);
        k.SetCachedUpdates(true);
        k.SetFiltered(false);
        k.Last();
        MaxIndexLocal = (k.IsEmpty() ? 0 : k.FieldByName("IndexLocal")->AsInteger()) + 1;
        PuneCamp(d, "IndexLocal", Variant(static_cast<long long>(MaxIndexLocal)));
        PuneCamp(d, "CodArticol", NArtTable->Fields(0)->Value());
    };
    DiscPromoRetail->OnNewRecord = [this](TDataSet *d) { Pune(d, 2, ObiectCurent); };
    NARTOBJEXT->OnNewRecord = [this](TDataSet *d)
    {
        // The object's code is copied only if NArtObj has a row to take it from; otherwise the
        // field is left for the code that appends, as NArtObjAfterInsert does.
        if (NArtObj->Active() && !NArtObj->IsEmpty())
            Pune(d, 1, NArtObj->Fields(0)->AsLargeInt());
    };
    for (TQlvDBDetailTable *t : {CodExternAlternativ, CodInternAlternativ})
        t->OnNewRecord = [this](TDataSet *d) { Pune(d, 1, ObiectCurent); };
    NArtOpt->OnNewRecord = [this](TDataSet *d)
    {
        Pune(d, 1, ObiectCurent);
        if (4 < d->FieldCount())
            d->Fields(4)->SetAsFloat(1.0);
    };
    Adauga(NArtOpt->AfterOpen, [](TDataSet *d)
    {
        if (4 < d->FieldCount())
            d->Fields(4)->SetDisplayFormat("#,##0.###");
    });
    NARTDIM->OnNewRecord = [this](TDataSet *d)
    {
        Pune(d, 2, 0);
        Pune(d, 6, CodObiectDimensiuni);
    };
    Adauga(NARTDIM->AfterOpen, [](TDataSet *d)
    {
        for (int i : {3, 4, 5})
            if (i < d->FieldCount())
                d->Fields(i)->SetDisplayFormat("#,##0.00#");
    });
    Adauga(PRETMAMB->AfterOpen, [](TDataSet *d)
    {
        if (7 < d->FieldCount())
            d->Fields(7)->SetDisplayFormat("#,##0.##");
    });
    NartObjColet->OnNewRecord = [this](TDataSet *d) { Pune(d, 1, ObiectCurent); };
    Adauga(NartObjColet->AfterInsert, [](TDataSet *d) { Pune(d, 2, d->RecNo()); });
    // The index is defined only after opening, so its name is cleared first; a reopened table then
    // does not ask for an index that may not be there yet.
    Adauga(NartObjColet->BeforeOpen, [](TDataSet *d) { d->SetIndexName(String()); });
    Adauga(NartObjColet->AfterOpen, [](TDataSet *d)
    {
        // The definition may outlast a close, so it is added only if absent; adding the same name
        // again on reopening would clash.
        if (d->IndexDefs().IndexOf("Ordine") < 0)
            d->IndexDefs().Add("Ordine", "CodObiect;IndexLocal");
        d->SetIndexName("Ordine");
    });
    Adauga(NArtAtr->BeforeOpen, [](TDataSet *d) { d->SetIndexName(String()); });
    Adauga(NArtAtr->AfterOpen, [this](TDataSet *d)
    {
        // The table and its clone get the same index, so both list the attributes in IndexLocal
        // order.
        for (TDataSet *x : {d, static_cast<TDataSet *>(NArtAtr->Clone())})
        {
            if (x->IndexDefs().IndexOf("IndexLocal") < 0)
                x->IndexDefs().Add("IndexLocal", "IndexLocal");
            x->SetIndexName("IndexLocal");
        }
    });
    Adauga(LangTrad->AfterInsert, [this](TDataSet *d)
    {
        if (NArtObj->Active() && !NArtObj->IsEmpty())
            Pune(d, 1, NArtObj->Fields(0)->AsLargeInt());
    });
    Adauga(LangTrad->BeforeOpen, [](TDataSet *d) { d->SetIndexName(String()); });
    NARTOBJSUBUNIT->OnNewRecord = [this](TDataSet *d)
    {
        const int64_t sub = g_Subunitate(nullptr);
        // For subunit 0 or 1 the row gets no defaults at all, not even the object's code.
        if (sub <= 1)
            return;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conexiune(this));
        q.SetSQLText("SELECT * FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1 and codsubunit = " + IntToStr(sub));
        q.Open();
        // The subunit and object codes are set whether or not the query found the subunit; only
        // the name depends on it.
        Pune(d, 2, sub);
        if (NArtObj->Active() && !NArtObj->IsEmpty())
            Pune(d, 1, NArtObj->FieldByName("CodObiect")->AsLargeInt());
        // by name: the limits' percentages follow the name in the working table
        if (!q.Eof())
            if (TField *f = q.FindField("Den_Subunit"), *den = d->FindField("DENSUBUNIT"); f && den)
                den->SetAsString(f->AsString());
    };
    NArtImplicite->OnNewRecord = [this](TDataSet *)
    {
        // the subunit cell opens for typing in the article form
        if (!NArtTable->CurrentEditForm() || InCheckSubunitati || !FrmArt)
            return;
        if (auto *g = dynamic_cast<TQlvDBGrid *>(FrmArt->gImplicite))
        {
            // The column is found by field name, so a different column order in the grid does not
            // matter. It is opened for typing because a new row has no subunit yet.
            for (int i = 0; i < g->Columns()->Count(); ++i)
                if (UpperCase(g->Column(i)->FieldName()) == "CODSUBUNIT")
                    g->Column(i)->SetReadOnly(false);
            g->SetSelectedIndex(0);
            if (QlvDBTablesHooks().FocusControl)
                QlvDBTablesHooks().FocusControl(g);
        }
    };
    Adauga(NArtAtr->AfterRefresh, [this](TDataSet *)
    {
        // The clone is made at the first refresh with the form open; later refreshes find it set
        // and leave it alone. It is created without an owner, and FrmArt holds the pointer from
        // then on.
        if (!FrmArt || FrmArt->NArtAtrClone)
            return;
        auto *m = new TMemTable(nullptr);
        m->CloneCursor(*NArtAtr, true);
        m->SetCachedUpdates(true);
        FrmArt->NArtAtrClone = m;
    });

    // a detail row without its code is dropped on post, silently
    auto renunta = [](TQlvDBDetailTable *t, std::function<bool(TDataSet *)> FaraCod)
    {
        Adauga(t->BeforePost, [FaraCod = std::move(FaraCod)](TDataSet *d)
        {
            if (FaraCod(d))
            {
                // Cancel discards the row, and Abort then stops the Post in progress, which could
                // not go on with a row no longer being edited. Abort raises an exception that
                // shows no message, and it also skips BeforePost handlers added later.
                d->Cancel();
                Abort();
            }
        });
    };
    // A dataset with fewer than three fields has no such code to test, so its row is kept.
    auto faraPoz2 = [](TDataSet *d) { return 2 < d->FieldCount() && d->Fields(2)->AsLargeInt() == 0; };
    renunta(NArtImplicite, faraPoz2);
    renunta(PRETM, faraPoz2);
    renunta(NArtAtr, faraPoz2);
    // A row here may be identified by either of two codes, so it is dropped only when both are 0.
    renunta(NARTCLI, [](TDataSet *d)
            { return 12 < d->FieldCount() && d->Fields(12)->AsLargeInt() == 0 && d->Fields(2)->AsLargeInt() == 0; });

    // The packaging's prices go before the packaging itself, while its code can still be read from
    // the current row.
    Adauga(NArtAmb->BeforeDelete, [this](TDataSet *d) { NArtAmbBeforeDelete(d); });
    // the price table's older value column (required, and the one the sales' price search reads) carries the price
    // the card edits
    Adauga(PRETM->BeforePost, [](TDataSet *d)
    {
        // Does nothing unless both columns exist. It runs after the check for a row without its
        // code, so it sees only rows that will be kept.
        TField *pret = d->FindField("PRET"), *lei = d->FindField("LEI");
        if (!pret || !lei)
            return;
        // a row stored before the lei column keeps its value until its lei price is typed
        const Variant vechi = lei->OldValue();
        // With an old value of 10, typing 12 counts as a change and 10 again does not. With no old
        // value, any value now present counts, so a row whose LEI was and stays empty is not
        // touched by this test.
        const bool schimbat = vechi.IsNull() || vechi.IsEmpty() ? !lei->IsNull() : lei->IsNull() || lei->AsFloat() != vechi.AsFloat();
        // An empty PRET is filled even without a change, with 0 if LEI is empty too, so the
        // required column is not left null.
        if (pret->IsNull() || schimbat)
            pret->SetAsFloat(lei->IsNull() ? 0 : lei->AsFloat());
    });
    Adauga(PRETM->BeforeDelete, [this](TDataSet *d) { PRETMBeforeDelete(d); });
    // back on the first price once the row is gone: moving before the delete would delete the first row instead
    Adauga(PRETM->AfterDelete, [](TDataSet *d) { d->First(); });
    Adauga(PRETM->AfterScroll, [this](TDataSet *d) { PRETMAfterScroll(d); });
}

// ---- the article ----

void TArticoleDB::NArtTableNewRecord(TDataSet *DataSet)
{
    TDataSet *a = DataSet;
    // The plain zeros come first and the constants and remembered values overwrite some of them:
    // positions 7 and 17 are set again below. Moving the loop down would wipe those values.
    Pune(a, 2, 0);
    Pune(a, 15, 0);
    for (int i : {7, 10, 11, 16, 17, 38})
        Pune(a, i, 0);
    if (ConstInt("ImplicitVandutCM") == 1)
        Pune(a, 17, 1);
    if (ConstInt("WebCmdArt") == 1)
        Pune(a, 22, 1);
    Pune(a, 9, GestImplicita);
    Pune(a, 8, TipIOImplicit);
    const int64_t um = ConstInt("UMImplicita");
    // The firm's constant wins over the remembered unit, which is used only when the constant is
    // 0.
    Pune(a, 4, um != 0 ? um : UMImplicita);
    // The current class applies only when the constant asks for it and a class is selected. With
    // ArtPeClase 1, ClasaCurenta 0 and ClasaImplicita 7, the article gets 7; if both are 0 the
    // field is not touched.
    if (ConstInt("ArtPeClase") == 1 && ClasaCurenta != 0)
        Pune(a, 3, ClasaCurenta);
    else if (ClasaImplicita != 0)
        Pune(a, 3, ClasaImplicita);
    Pune(a, 7, TipSerImplicita);
    Pune(a, 27, ConstInt("NrZileStocMediu"));

    if (NArt1->Active())
    {
        // Append runs NArt1NewRecord, which sets the start month and the default VAT type. The row
        // must be posted before CheckSchimbariTVA, which edits this row and adds others after it.
        NArt1->Append();
        NArt1->Post();
        int64_t tva = 0;
        if (NArt1->FindField("CodTVA"))
            tva = NArt1->FieldByName("CodTVA")->AsLargeInt();
        // A type of 0 means no default was found for the month, so there is nothing to compare the
        // history with.
        if (tva != 0)
            CheckSchimbariTVA(tva);
        if (!NArt1->IsEmpty() && Art1_DetailObj)
        {
            Art1_DetailObj->CompleteazaCampuriAdaugate();
            Art1_DetailObj->HideInterval();
        }
    }
    // When EFactNewArt is open, its name replaces the article's; NArtObjNewRecord copies the same
    // name to the object.
    if (EFactNewArt && EFactNewArt->Active())
        if (TField *f = EFactNewArt->FindField("Denumire"))
            a->Fields(1)->SetAsString(f->AsString());
}

void TArticoleDB::NArtTableAfterNetAppend(TObject *)
{
    // Reset before the early return, so a new article does not keep the previous one's unit when
    // nothing was typed in the search.
    OldCodUM = 0;
    String text;
    if (!TextTastat(NArtTable, {"DEN_ARTICOL", "DENOBIECT"}, text))
        return;
    // A field can be written only while the record is being edited, so Edit is called if the
    // append has already left that state.
    if (NArtTable->State() != dsEdit && NArtTable->State() != dsInsert)
        NArtTable->Edit();
    NArtTable->Fields(1)->SetAsString(text);
}

void TArticoleDB::NArtTableNetStateChange(TObject *, TQlvDBNetState, TQlvDBNetState NewState)
{
    if (!NArtObj->Active())
        return;
    // A new article gets its first object here, and so does an article opened for editing with no
    // objects. The count ignores filters, because an object hidden by one must not lead to a
    // second.
    if (NewState != dsNetInsert && !(NewState == dsNetEdit && RanduriFaraFiltru(NArtObj) == 0))
        return;
    // Append runs NArtObjNewRecord and NArtObjAfterInsert, so the object's price, description and
    // extension rows are made before the fields below are set.
    NArtObj->Append();
    NArtObj->FieldByName("CodArticol")->SetValue(NArtTable->Fields(0)->Value());
    NArtObj->FieldByName("AreAtribute")->SetAsInteger(0);
    NArtObj->FieldByName("DenObiect")->SetAsString(FaraAtribute());
    NArtObj->Post();
    // the details follow the object just made: its scroll came while it was not stored yet
    NArtObjAfterScroll(NArtObj);
}

void TArticoleDB::CheckSchimbariTVA(int64_t CodTVA)
{
    bool dinSubunitate = false;
    // Without a default type in the session a new article inherits no history.
    if (TipTVAImplicit(dinSubunitate) == 0)
        return;
    const TAnLuna l = fg_AnLuna_Lucru();
    // Year and month become one number so that they compare across years: March 2024 is 2024 * 12
    // + 3 = 24291, and February, 24290, is earlier. The working month itself is left out of the
    // history.
    const String luna = IntToStr(int64_t(l.An) * 12 + l.Luna);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune(this));
    // The history is read from where the default came: the subunit's own rows or the firm
    // constant's values. Both queries return type, year and month in the same order, so the loop
    // below reads either.
    if (dinSubunitate)
        q.SetSQLText("SELECT CODTVA, ANSTART, LUNASTART FROM <OWNER>.NSUBUNIT1 WHERE CODSUBUNIT = " +
                     IntToStr(g_SubunitateDoc ? g_SubunitateDoc : g_Subunitate(nullptr)) +
                     " AND ANSTART * 12 + LUNASTART < " + luna + " ORDER BY ANSTART, LUNASTART");
    else
        q.SetSQLText("SELECT CONSTVAL.VALOARE AS CODTVA, ANSTART, LUNASTART FROM <OWNER>.CONSTLUNA INNER JOIN "
                     "<OWNER>.CONSTVAL ON CONSTVAL.CODCONSTLUNA = CONSTLUNA.CODCONSTLUNA WHERE CODCONST1 = 111 AND "
                     "ANSTART * 12 + LUNASTART < " + luna + " ORDER BY ANSTART, LUNASTART");
    q.Open();
    struct Rand
    {
        int64_t tva;
        int32_t an, luna;
    };
    std::vector<Rand> istoric;
    bool diferit = false;
    for (; !q.Eof(); q.Next())
    {
        int64_t t = 0;
        // A value that is not a number stays in the history as type 0 and so counts as different
        // from any real type.
        if (!TryStrToInt64(q.Fields(0)->AsString().trimmed(), t))
            t = 0;
        istoric.push_back({t, q.Fields(1)->AsInteger(), q.Fields(2)->AsInteger()});
        diferit = diferit || t != CodTVA;
    }
    // If all earlier periods had the same type as now, the single row already made is enough and
    // nothing is changed.
    if (istoric.empty() || !diferit || !NArt1->Active() || NArt1->IsEmpty())
        return;
    // The row just made becomes the period that starts in the working month; the earlier periods
    // are then added as rows of their own.
    NArt1->First();
    NArt1->Edit();
    NArt1->FieldByName("AnStart")->SetAsInteger(l.An);
    NArt1->FieldByName("LunaStart")->SetAsInteger(l.Luna);
    NArt1->Post();
    int64_t cheie = -1;
    for (const Rand &r : istoric)
    {
        NArt1->Append();
        // Temporary keys run -2, -3 and so on, one per row, so that the new rows do not clash with
        // each other. The values must follow Append, which first fills in the defaults for the
        // working month.
        NArt1->Fields(0)->SetAsLargeInt(--cheie);
        NArt1->FieldByName("CodTVA")->SetAsLargeInt(r.tva);
        NArt1->FieldByName("AnStart")->SetAsInteger(r.an);
        NArt1->FieldByName("LunaStart")->SetAsInteger(r.luna);
        NArt1->Post();
    }
}

void TArticoleDB::NArt1NewRecord(TDataSet *DataSet)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    DataSet->FieldByName("AnStart")->SetAsInteger(l.An);
    DataSet->FieldByName("LunaStart")->SetAsInteger(l.Luna);
    if (NArtTable->Active() && !NArtTable->IsEmpty())
        PuneCamp(DataSet, "CodArticol", NArtTable->Fields(0)->Value());
    bool dinSubunitate = false;
    const int64_t tip = TipTVAImplicit(dinSubunitate);
    // The default type is set only if a rate exists for it in the working month; -1 means none.
    // Otherwise CodTVA stays empty and NArtTableNewRecord skips the history.
    if (tip != 0 && GetProcTVALuna(tip, l.An, l.Luna, Conexiune(this)) != -1)
        DataSet->FieldByName("CodTVA")->SetAsLargeInt(tip);
}

void TArticoleDB::NArt1AfterInsert(TDataSet *DataSet)
{
    // LunaRandNou is told whether this is the article's first row, and its answer is the month the
    // new row starts with.
    IncepeRandLunar(DataSet->FieldByName("AnStart"), DataSet->FieldByName("LunaStart"), Art1_DetailObj.get(),
                    LunaRandNou(NArt1->RecordCount() == 0));
}

// ---- the objects ----

void TArticoleDB::NArtObjNewRecord(TDataSet *DataSet)
{
    TDataSet *o = DataSet;
    if (NArtTable->Active() && !NArtTable->IsEmpty())
        o->FieldByName("CodArticol")->SetValue(NArtTable->Fields(0)->Value());
    Pune(o, 16, 0);
    Pune(o, 59, 1);
    Pune(o, 28, ConstInt("ArtBlocat") == 1 ? 1 : 0);
    const int64_t rotIntr = ConstInt("RotIntrImplicita"), rotIes = ConstInt("RotIesImplicita");
    // A rotation constant that is 0, negative or absent gives 5.
    Pune(o, 14, rotIntr > 0 ? rotIntr : 5);
    Pune(o, 17, rotIes > 0 ? rotIes : 5);
    Pune(o, 24, 0);
    Pune(o, 38, 0);
    if (22 < o->FieldCount())
        o->Fields(22)->SetAsDateTime(Date());
    Pune(o, 50, 1);
    // The external code has several sources and the last one set wins: the scanned code, then the
    // text typed in the search for that column. Scanning A1 and typing B2 gives B2.
    if (!CodInternScanat.isEmpty())
        o->Fields(4)->SetAsString(CodInternScanat);
    if (!CodExternScanat.isEmpty())
        o->Fields(3)->SetAsString(CodExternScanat);
    String tastat;
    if (TextTastat(NArtTable, {"CODEXTERN"}, tastat))
        o->Fields(3)->SetAsString(tastat);
    // A code is generated only if the field is still empty, so a scanned or typed one is kept and
    // no new code is requested.
    if (ConstInt("GenCodExtArt") == 1 && o->Fields(3)->AsString().isEmpty())
        o->Fields(3)->SetAsString(GetNextCodExternArt());
    if (ConstInt("GenCodIntArt") == 1 && o->Fields(4)->AsString().isEmpty())
        o->Fields(4)->SetAsString(GetNextCodInternArt());
    if (15 < o->FieldCount())
        if (TConstObj *c = ConstObj("AdaosMinimImplicit"))
        {
            // the stored text may use either decimal separator
            bool ok = false;
            // The comma is turned into a point, so both 12,5 and 12.5 are read as 12.5. A text
            // that is not a number gives 0, while an absent constant leaves the field as it was.
            const double v = StringReplace(c->AsString().trimmed(), ",", ".", {rfReplaceAll}).toDouble(&ok);
            o->Fields(15)->SetAsFloat(ok ? v : 0);
        }
    if (EFactNewArt && EFactNewArt->Active())
        if (TField *f = EFactNewArt->FindField("Denumire"))
            o->Fields(18)->SetAsString(f->AsString());
}

void TArticoleDB::NArtObjAfterInsert(TDataSet *DataSet)
{
    const int64_t cod = DataSet->Fields(0)->AsLargeInt();
    // Set before any detail is appended, because the new-record handlers of the prices and other
    // details take the object's code from here.
    ObiectCurent = cod;
    // The default price needs the constant switched on, an article without attributes and an open
    // price table.
    if (ConstInt("PrelImpArt") == 1 && !ArticolCuAtribute(NArtTable->Fields(0)->AsLargeInt()) && PRETM->Active())
    {
        const int64_t cat = ReadIntWithDefault(SectiuneImplicite(), "CATPRET", 0, "Defaults.Ini");
        if (cat != 0)
        {
            Filtru(PRETM, "CodObiect = " + IntToStr(cod));
            PRETM->Append();
            // The category has to be set before Post: a price row with 0 in this position is
            // cancelled by the BeforePost handler. That is also why a category of 0 is skipped
            // above.
            PRETM->Fields(2)->SetAsLargeInt(cat);
            CompleteazaCategoriePret(PRETM, cat);
            PRETM->Post();
        }
    }
    if (NArtObj1->Active())
    {
        // A description still being edited is posted before the filter moves to the new object.
        // The clone gets the same filter, so both show this object's rows only.
        Posteaza(NArtObj1);
        const String pe = "CodObiect = " + IntToStr(cod);
        Filtru(NArtObj1, pe);
        Filtru(NArtObj1->Clone(), pe);
        NArtObj1->Append();
        NArtObj1->Post();
    }
    if (NeedExtensieNartObj && NARTOBJEXT->Active())
    {
        NARTOBJEXT->Append();
        // Written here as well, because the table's own new-record handler fills it only when
        // NArtObj already has a row.
        Pune(NARTOBJEXT, 1, cod);
        NARTOBJEXT->Post();
    }
}

void TArticoleDB::NArtObj1NewRecord(TDataSet *DataSet)
{
    Pune(DataSet, 9, 0);
    Pune(DataSet, 30, 0);
    if (10 < DataSet->FieldCount())
        DataSet->Fields(10)->Clear();
}

void TArticoleDB::NArtObj1AfterInsert(TDataSet *DataSet)
{
    // ObiectCurent stands in while NArtObj is still empty, as when the first object of an article
    // is being inserted.
    int64_t obiect = ObiectCurent;
    if (NArtObj->Active() && !NArtObj->IsEmpty())
        obiect = NArtObj->FieldByName("CodObiect")->AsLargeInt();
    DataSet->Fields(1)->SetAsLargeInt(obiect);
    // the object's clone is filtered on it: rows there mean a later description
    TMemTable k(nullptr);
    k.CloneCursor(*NArtObj1, true);
    k.SetCachedUpdates(true);
    k.SetFiltered(false);
    k.SetFilter("CodObiect = " + IntToStr(obiect));
    k.SetFiltered(true);
    // The count tells LunaRandNou whether this is the object's first description. It is taken on a
    // clone filtered by object, so the rows of the article's other objects do not count.
    IncepeRandLunar(DataSet->FieldByName("AnStart"), DataSet->FieldByName("LunaStart"), ArtObj1_DetailObj.get(),
                    LunaRandNou(k.RecordCount() == 0));
}

// ---- prices ----

String TArticoleDB::EtichetaTipCategorie(int Tip)
{
    static const char *const etichete[] = {"nominal cu TVA",
                                           "nominal fara TVA",
                                           "% adaos aplicat la PU inregistrare",
                                           "% adaos aplicat la PU achizitie",
                                           "% diminuare PU maximal",
                                           "% din stoc aplicat la PU inregistrare",
                                           "% din stoc aplicat la PU achizitie",
                                           "% distributie aplicat la PU inregistrare",
                                           "% distributie aplicat la PU achizitie",
                                           "% adaos aplicat la ultimul PU achizitie"};
    // Types count from 1 and the array from 0: type 3 reads index 2, "% adaos aplicat la PU
    // inregistrare". Anything outside 1 to 10 gives an empty text, and a label added to the array
    // needs the upper limit raised too.
    return Tip >= 1 && Tip <= 10 ? String(etichete[Tip - 1]) : String();
}

// Copies the category's name, type and type label into a price row, and returns false with the row
// untouched if the category does not exist. The row must already be in edit, and the caller sets
// the category code itself.
bool TArticoleDB::CompleteazaCategoriePret(TDataSet *DataSet, int64_t CodCatPret)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune(this));
    q.SetSQLText("SELECT DENUMIRE AS DEN_CATPRET, TIP, PROCDINIMPLICIT FROM <OWNER>.NCATPRET WHERE CODCATPRET = " +
                 IntToStr(CodCatPret));
    q.Open();
    if (q.Eof())
        return false;
    const int tip = q.Fields(1)->AsInteger();
    DataSet->Fields(12)->SetAsString(q.Fields(0)->AsString());
    DataSet->Fields(13)->SetAsString(EtichetaTipCategorie(tip));
    DataSet->Fields(14)->SetAsInteger(tip);
    DataSet->Fields(1)->SetAsLargeInt(ObiectCurent);
    return true;
}

void TArticoleDB::PRETMNewRecord(TDataSet *DataSet)
{
    DataSet->Fields(1)->SetAsLargeInt(ObiectCurent);
    // The object's other prices are examined on a clone with its own index and filter, so PRETM
    // keeps its place during the insert.
    TMemTable k(nullptr);
    k.CloneCursor(*PRETM, true);
    k.SetCachedUpdates(true);
    k.SetFiltered(false);
    if (k.IndexDefs().IndexOf("Ordine") < 0)
        k.IndexDefs().Add("Ordine", "CodObiect;IndexLocal");
    k.SetIndexName("Ordine");
    k.SetFilter("CodObiect = " + IntToStr(ObiectCurent));
    k.SetFiltered(true);
    // The object's first price gets 1 here and later ones get 0.
    DataSet->Fields(6)->SetAsInteger(k.IsEmpty() ? 1 : 0);
    DataSet->Fields(5)->SetAsInteger(0);
    k.Last();
    // With the clone ordered by IndexLocal, Last is the object's final price: 3 there gives 4, and
    // an object without prices starts at 1.
    DataSet->Fields(8)->SetAsInteger((k.IsEmpty() ? 0 : k.Fields(8)->AsInteger()) + 1);
    // The document's subunit is preferred; the session's is used when it is 0.
    DataSet->Fields(9)->SetAsLargeInt(g_SubunitateDoc ? g_SubunitateDoc : g_Subunitate(nullptr));
}

// ---- deletes that take their prices along ----

namespace
{
void StergeToate(TDataSet *d, const String &Filtru)
{
    if (!d || !d->Active())
        return;
    d->SetFiltered(false);
    d->SetFilter(Filtru);
    d->SetFiltered(true);
    // Deleting moves the cursor, so the loop returns to the first row each time and ends when the
    // filtered set is empty. The filter stays on afterwards, and callers rely on a later scroll of
    // PRETM to replace it.
    for (d->First(); !d->IsEmpty(); d->First())
        d->Delete();
}
} // namespace

// Removes the packaging's prices under all the article's prices, not only the current one. Moving
// PRETM to its first row then brings back the filter by price, through PRETMAfterScroll.
void TArticoleDB::NArtAmbBeforeDelete(TDataSet *DataSet)
{
    StergeToate(PRETMAMB, "CODAMB = " + IntToStr(DataSet->Fields(0)->AsLargeInt()));
    if (PRETM->Active())
        PRETM->First();
}

// The packaging prices tied to this price are deleted first, while its code is still on the
// current row. AfterDelete then moves PRETM, which filters PRETMAMB again.
void TArticoleDB::PRETMBeforeDelete(TDataSet *DataSet)
{
    StergeToate(PRETMAMB, "CODPRETM = " + IntToStr(DataSet->Fields(0)->AsLargeInt()));
}

// Keeps PRETMAMB showing only the rows of the current price. With no price row there is no code to
// filter by, and the filter is left as it was.
void TArticoleDB::PRETMAfterScroll(TDataSet *DataSet)
{
    if (!DataSet->Active() || DataSet->IsEmpty())
        return;
    Filtru(PRETMAMB, "CodPretM = " + IntToStr(DataSet->Fields(0)->AsLargeInt()));
}

// ---- subunit defaults ----

void TArticoleDB::DoDefaults()
{
    // An empty table is accepted only while its first row is being typed, since the subunit is
    // then read from that row.
    if (!DefaultList || !NArtImplicite->Active() || (NArtImplicite->IsEmpty() && !Editare(NArtImplicite)))
        return;
    const int64_t sub = NArtImplicite->Fields(2)->AsLargeInt();
    for (int i = 0; i < DefaultList->Count(); ++i)
    {
        auto *r = static_cast<TDefaultRec *>(DefaultList->Objects(i));
        if (!r || r->CodSubunit != sub)
            continue;
        // Edit is called only when a match is found, so a subunit without remembered defaults does
        // not leave the row in edit. The first match ends the search.
        if (!Editare(NArtImplicite))
            NArtImplicite->Edit();
        NArtImplicite->Fields(3)->SetAsLargeInt(r->TipIOImplicit);
        NArtImplicite->Fields(4)->SetAsLargeInt(r->GestImplicita);
        if (5 < NArtImplicite->FieldCount())
            NArtImplicite->Fields(5)->SetAsLargeInt(0);
        break;
    }
}

// ---- the stock-information panel ----

void TArticoleDB::ShowStocInfo(TDataSet *DataSet, TComponent *InfoText, TDateTime RefDate, bool DetaliatStoc,
                               bool DetaliatRezervari, bool DetaliuPrevizionat, bool AlteSubunitati,
                               int DoarGestiunea, int DoarContul)
{
    if (!DataSet || !DataSet->FindField("CodObiect"))
        return;
    // CodObiectEkiv, set by ShowEkiv, goes along with the current object. If InfoText is not a
    // rich edit the cast passes null.
    GetInfoStoc(RefDate, DataSet->FieldByName("CodObiect")->AsLargeInt(), CodObiectEkiv, 1.0, String(),
                dynamic_cast<TRichEdit *>(InfoText), DenEkiv, ParitateEkiv, DetaliatStoc, DetaliatRezervari,
                DetaliuPrevizionat, AlteSubunitati, DoarGestiunea, DoarContul);
}

void TArticoleDB::BeforeShowInfo(TObject *Sender)
{
    auto *form = dynamic_cast<TComponent *>(Sender);
    if (!form)
        return;
    TQlvSQLConnection *conn = Conexiune(this);
    const String user = conn ? conn->VS.g_sUser : String();
    const String firma = IntToStr(conn ? conn->VS.g_FirmaCurenta : g_FirmaCurenta());
    auto alege = [](TComboBox *c, const String &v)
    {
        // A saved choice that is no longer in the list leaves the selection as it is.
        const int i = c->Items()->IndexOf(v);
        if (i >= 0)
            c->SetItemIndex(i);
    };
    TKConst *k = Constante();
    if (auto *c = dynamic_cast<TComboBox *>(form->FindComponent("CmbDoarGestiunea")))
    {
        // Sorting is off while the list is filled and on again before the saved choice is looked
        // up. Sorting after the selection could move the items under the chosen index.
        c->SetSorted(false);
        c->Items()->Clear();
        if (TDataSet *g = k ? k->GestiuniDedicate.get() : nullptr; g && g->Active())
            for (g->First(); !g->Eof(); g->Next())
            {
                const int64_t cod = g->FieldByName("CodGest")->AsLargeInt();
                // The object slot holds the stock code itself, cast to a pointer. Read it back as
                // a number; it must not be dereferenced or freed.
                c->Items()->AddObject(GetDenGest(cod), reinterpret_cast<TObject *>(static_cast<intptr_t>(cod)));
            }
        c->SetSorted(true);
        alege(c, ReadDefaultValue(user, "GestInfoStoc_" + firma, "Defaults.Ini"));
    }
    if (auto *c = dynamic_cast<TComboBox *>(form->FindComponent("CmbDoarContul")))
    {
        c->Items()->Clear();
        if (TDataSet *io = k ? k->GetIoArt() : nullptr; io && io->Active())
            for (io->First(); !io->Eof(); io->Next())
            {
                const int64_t cod = io->FieldByName("CodIOArt")->AsLargeInt();
                c->Items()->AddObject(io->FieldByName("Den_IoArt")->AsString(),
                                      reinterpret_cast<TObject *>(static_cast<intptr_t>(cod)));
            }
        // The choice is remembered for each user and firm: for firm 3 the key is ContInfoStoc_3.
        alege(c, ReadDefaultValue(user, "ContInfoStoc_" + firma, "Defaults.Ini"));
    }
}

void TArticoleDB::ShowEkiv(TDataSet *DataSet)
{
    auto *v = dynamic_cast<TQlvDBFilteredDirectDataView *>(DataSet);
    if (!v)
        return;
    // Stored before the group is checked, so it changes even when the article turns out to have no
    // equivalents. The Locate at the end needs it after the view is reopened.
    CodObiectEkiv = v->FieldByName("CODOBIECT")->AsLargeInt();
    TField *grupa = v->FindField("CodGrupa");
    if (!grupa || grupa->AsLargeInt() < 1)
    {
        qlvdata::ShowMessage("Articol fara echivalente!", String(), qlvdata::TMsgDlgKind::Information);
        return;
    }
    const String filtru = "CodGrupa = " + IntToStr(grupa->AsLargeInt());
    String den = filtru;
    // The label shown beside the filter prefers DenOBIECT, then DENUMIRE, and falls back on the
    // filter text when the view has neither.
    if (TField *f = v->FindField("DenOBIECT"))
        den = f->AsString();
    else if (TField *f = v->FindField("DENUMIRE"))
        den = f->AsString();
    if (TQlvDBDataViewProps *p = v->GetProps())
        if (auto *form = dynamic_cast<IQlvDBSearchForm *>(p->SearchForm()))
        {
            form->DoFiltru(filtru, "Articole echivalente cu ", den);
            form->SetShowEkiv(true);
        }
    // Closing and opening runs the query again with the new filter; the cursor is lost that way,
    // so the article is located afterwards.
    v->Close();
    v->Open();
    v->Locate("CODOBIECT", Variant(static_cast<long long>(CodObiectEkiv)));
}

void TArticoleDB::ShowInfoPromise(TDataSet *DataSet, TDateTime RefDate, bool AlteSubunitati)
{
    if (!DataSet || !DataSet->FindField("CodObiect"))
        return;
    // With the constant at 2 the date asked for is replaced by the end of 9999, which in practice
    // removes the limit.
    if (ConstInt("PrevizionatLaData") == 2)
        RefDate = StrToDate("31.12.9999");
    if (ArataInfoComenzi)
        ArataInfoComenzi(DataSet->FieldByName("CodObiect")->AsLargeInt(), RefDate, AlteSubunitati, true);
}

void TArticoleDB::ShowInfoNesosite(TDataSet *DataSet, TDateTime RefDate, bool AlteSubunitati)
{
    if (!DataSet || !DataSet->FindField("CodObiect"))
        return;
    if (ConstInt("PrevizionatLaData") == 2)
        RefDate = StrToDate("31.12.9999");
    // Works like ShowInfoPromise except for the last argument, false here and true there. Nothing
    // happens if no ArataInfoComenzi callback has been set.
    if (ArataInfoComenzi)
        ArataInfoComenzi(DataSet->FieldByName("CodObiect")->AsLargeInt(), RefDate, AlteSubunitati, false);
}

void TArticoleDB::ShowPretIntrare(TDataSet *DataSet)
{
    if (DataSet && DataSet->FindField("CodObiect"))
        ViewPretIntrare(DataSet->FieldByName("CodObiect")->AsLargeInt(), !SkipShowDocFromInfoStoc);
}

void TArticoleDB::ViewMicNArtObjINFOShowArhivaDoc(TDataSet *DataSet)
{
    if (!DataSet || !DataSet->Active() || DataSet->FieldCount() == 0)
        return;
    // The code is taken from the first field, so views that use this handler must put it there.
    // Without the permission the call ends silently.
    if (AccesGranted("ARHIHADOC"))
        DeschideDocumente(nullptr, DataSet->Fields(0)->AsLargeInt(), 501);
}

void TArticoleDB::PreluceazaCodBare(TObject *Sender)
{
    if (ConstInt("ScanUdiDiPi") != 1)
        return;
    // The scanned text in the first column of the current row is replaced by its processed form.
    // This happens only when the constant is 1; otherwise the scan stays as read.
    if (auto *g = dynamic_cast<TQlvStringGrid *>(Sender))
        g->SetCells(0, g->Row(), PrelucrareCodHIBC(g->Cells(0, g->Row())));
}

void TArticoleDB::AddColConfigNartObj(TObject *Sender)
{
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "NARTOBJEXT", "OBJEXT_");
}
