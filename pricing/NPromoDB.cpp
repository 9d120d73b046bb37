// Promotions edited through their working tables.
#include "pricing/NPromoDB.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "pricing/PromoFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <set>
#include <vector>

// Holds the working tables of a promotion and the rules that connect them: the header (Promo), its
// lines (Promo1), gifts, serials, subunits, partners and thresholds. Opening the header creates
// the document-number book, and scrolling the lines refilters gifts and serials through the cached
// codes OldCodPromo1 and OldCodCadou. Saving runs PromoValidatePost, which looks first for
// duplicates inside the promotion and then for clashes with stored ones. Much of the behaviour
// turns on DEMANA, read through Demana(), which decides whether gifts belong to a line or to the
// whole promotion and which conflict rules apply.
TPromoDB *PromoDB = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// Does nothing on a closed table. An empty filter text also switches filtering off, so passing
// String() shows all the rows again.
void SetFiltru(TDataSet *t, const String &f)
{
    if (!t->Active())
        return;
    t->SetFilter(f);
    t->SetFiltered(!f.isEmpty());
}

// Fields the table lacks are skipped, so a list may name columns that a given result set does not
// carry.
void Format(TDataSet *t, std::initializer_list<const char *> campuri, const String &format)
{
    for (const char *c : campuri)
        if (TField *f = t->FindField(c))
            f->SetDisplayFormat(format);
}

void Masca(TDataSet *t, const char *camp, const String &masca)
{
    if (TField *f = t->FindField(camp))
        f->SetEditMask(masca);
}

// AfterOpen runs at each opening while the definitions can outlive a close, so an index is added
// only when its name is not there yet.
void Index(TDataSet *t, const String &nume, const String &campuri)
{
    if (t->IndexDefs().IndexOf(nume) < 0)
        t->IndexDefs().Add(nume, campuri);
}
} // namespace

// Builds the header table first, because the detail tables take it as master and the views take it
// as their table. The handlers capture this and read the member pointers when they run, so they
// may refer to tables created further down.
TPromoDB::TPromoDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("PromoDB");
    Promo = new TQlvDBMasterTable(this);
    Promo->SetName("Promo");
    Promo->SetTableName("TMP_PROMO");
    Promo->UpdateOptions().KeyFields = "CODPROMO";
    Promo->SetCachedUpdates(true);
    Promo->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Promo->OnNewRecord = [this](TDataSet *) { PromoNewRecord(); };
    Promo->OnValidatePost = [this](TObject *s, bool &CanPost) { PromoValidatePost(s, CanPost); };
    Promo->BeforeNetDelete = [this](TObject *) { PromoBeforeNetDelete(Promo); };
    DocStatus = new TQlvDocStatus;
    Promo->AfterOpen = [this](TDataSet *t)
    {
        // A non-zero Tag overrides TipDoc, so one module class can serve several document types.
        // The cross-promotion check of individual articles picks its type the same way.
        const int32_t tip = int32_t(Tag() != 0 ? Tag() : TipDoc);
        DocStatus->InitDoc(tip, Promo, Promo1);
        // every book of the type is offered, not only the subunit's; the prefix is the book's series
        if (!CarnetPROMO)
        {
            // A missing column is passed to the book as position -1, the same value that is passed
            // literally for the argument after the prefix.
            auto idx = [t](const char *c) { return t->FindField(c) ? t->FindField(c)->Index() : -1; };
            CarnetPROMO = new TCarnetDoc(tip, t, idx("CARNETDOC"), idx("NRDOC"), idx("PREFIXDOC"), -1, false, false,
                                         false);
        }
        for (const char *c : {"DATASTART", "DATAEND"})
            if (TField *f = t->FindField(c))
            {
                f->SetDisplayFormat("DD.MM.YYYY");
                f->SetEditMask("99.99.9999");
            }
        Format(t, {"VALMIN"}, "#,##0.00#");
        Format(t, {"CANTMIN"}, "#,##0.#####");
        Masca(t, "ORASTART", "99:99");
        Masca(t, "ORASTOP", "99:99");
    };
    Promo->AfterClose = [this](TDataSet *)
    {
        // The callback runs while the book still exists, so whoever holds the pointer can let go
        // of it before the delete. Clearing the pointer lets the next AfterOpen create a new book
        // bound to the reopened table.
        if (CarnetPROMO && LaEliberareCarnet)
            LaEliberareCarnet();
        delete CarnetPROMO;
        CarnetPROMO = nullptr;
    };
    // an abandoned new promotion gives its number back; a saved one keeps it for good
    Promo->BeforeNetCancel = [this](TObject *)
    {
        // Only a record still in insert state hands its number back; cancelling the edit of a
        // stored promotion leaves its number alone.
        if (CarnetPROMO && Promo->NetState() == dsNetInsert)
            CarnetPROMO->OnCancelDocument();
    };
    // The insert state is remembered before the save, so that AfterNetPost can tell a new
    // promotion from an edited one without relying on what NetState reports by then.
    Promo->BeforeNetPost = [this](TObject *) { FNouInSalvare = Promo->NetState() == dsNetInsert; };
    Promo->AfterNetPost = [this](TObject *)
    {
        // The number is settled with the book only for a new promotion that has a book (CARNETDOC
        // above 0). The flag is cleared afterwards in either case, so it does not carry over to
        // the next save.
        if (CarnetPROMO && FNouInSalvare && Promo->FieldByName("CARNETDOC")->AsLargeInt() > 0)
            CarnetPROMO->SolveNumarDoc(Promo->FieldByName("NRDOC")->AsFloat(),
                                       Promo->FieldByName("CARNETDOC")->AsLargeInt());
        FNouInSalvare = false;
    };
    // a new promotion numbers its lines from 1; a stored one goes on from its last line
    Promo->AfterNetAppend = [this](TObject *) { LastPromo1Idx = LastCadouIdx = LastPromo1SerIdx = LastCadouSerIdx = 0; };
    Promo->AfterNetEdit = [this](TObject *)
    {
        LastPromo1Idx = UltimulIndex(Promo1);
        LastCadouIdx = UltimulIndex(Promo1Cadou);
        LastPromo1SerIdx = UltimulIndex(Promo1Ser);
        LastCadouSerIdx = UltimulIndex(Promo1CadouSer);
    };

    // Shared set-up for the detail tables. They all hang on the header, including the gifts and
    // serials that belong to one line; that narrower link is made by the filters set in
    // Promo1AfterScroll and Promo1CadouAfterScroll.
    auto detail = [this](const char *name, const char *table, const char *key)
    {
        auto *d = new TQlvDBDetailTable(this);
        d->SetName(name);
        d->SetTableName(table);
        d->UpdateOptions().KeyFields = key;
        d->SetCachedUpdates(true);
        d->SetMasterTable(Promo);
        // The index name is cleared before opening because the definitions are only ensured in
        // AfterOpen, which then selects the index by name.
        d->BeforeOpen = [](TDataSet *t) { t->SetIndexName(String()); };
        return d;
    };
    Promo1 = detail("Promo1", "TMP_PROMO1", "CODPROMO1");
    Promo1Cadou = detail("Promo1Cadou", "TMP_PROMO1CADOU", "CODCADOU");
    Promo1Ser = detail("Promo1Ser", "TMP_PROMO1SER", "CODPROMO1SER");
    Promo1CadouSer = detail("Promo1CadouSer", "TMP_PROMO1CADOUSER", "CODPROMO1CADOUSER");
    PromoSub = detail("PromoSub", "TMP_PROMOSUB", "CODPROMOSUB");
    PromoPart = detail("PromoPart", "TMP_PROMOPART", "CODPROMOPART");
    PromoPrag = detail("PromoPrag", "TMP_PROMOPRAG", "CODPROMOPRAG");

    Promo1->AfterOpen = [](TDataSet *t)
    {
        // Lines are kept in INDEXLOCAL order. UltimulIndex relies on it to find the highest number
        // in the last row, and the walk in VerificaAltePromotii relies on it for what counts as
        // the first line.
        Index(t, "IndexLocal", "IndexLocal");
        t->SetIndexName("IndexLocal");
        Format(t, {"PRET", "PRETAMANUNT", "PROCDISC", "VALDISC"}, "#,##0.##");
        Format(t, {"CANT", "CANT_MAX", "CANTOPTIM"}, "#,##0.#####");
        Format(t, {"VALMIN"}, "#,##0.00#");
        Masca(t, "TG_MAX", "99/99/9999");
    };
    Promo1Cadou->AfterOpen = [](TDataSet *t)
    {
        Format(t, {"CANT", "CANTMIN"}, "#,##0.#####");
        Format(t, {"VALMIN"}, "#,##0.00#");
        Masca(t, "TG_MAX", "99/99/9999");
    };
    Promo1Ser->AfterOpen = [](TDataSet *t)
    {
        // The index leads with the owning line's code, then the local number, so within one line's
        // serials the last row carries the highest number.
        Index(t, "IndexLocal", "CodPromo1;IndexLocal");
        t->SetIndexName("IndexLocal");
    };
    Promo1CadouSer->AfterOpen = [](TDataSet *t)
    {
        Index(t, "IndexLocal", "CodCadou;IndexLocal");
        t->SetIndexName("IndexLocal");
    };
    PromoPart->AfterOpen = [](TDataSet *t)
    {
        Index(t, "Index", "Denumire;CodLocatie");
        Index(t, "Part", "Partener;CodLocatie");
        Index(t, "ClsP", "CodClaseP");
        t->SetIndexName("Index");
    };
    PromoSub->AfterOpen = [](TDataSet *t)
    {
        Index(t, "Index", "Denumire");
        t->SetIndexName("Index");
    };
    PromoPrag->AfterOpen = [](TDataSet *t)
    {
        Index(t, "Index", "ValMin");
        t->SetIndexName("Index");
        Format(t, {"VALMIN"}, "#,##0.00#");
        Format(t, {"CANTMIN"}, "#,##0.#####");
    };

    Promo1->OnNewRecord = [this](TDataSet *t)
    {
        // The counter is raised before use: after a reset to 0 the first line gets 1, and after
        // editing a promotion whose last line is 7 the next one gets 8.
        t->FieldByName("INDEXLOCAL")->SetAsInteger(++LastPromo1Idx);
        t->FieldByName("PARITATE")->SetAsInteger(1);
    };
    Promo1Cadou->OnNewRecord = [this](TDataSet *t)
    {
        t->FieldByName("INDEXLOCAL")->SetAsInteger(++LastCadouIdx);
        t->FieldByName("PARITATE")->SetAsInteger(1);
        // With DEMANA 0 (individual articles) or 3 (article classes) a gift belongs to the current
        // line and stores its CODPROMO1. With other values, or when there is no line yet, it
        // stores 0 and belongs to the promotion as a whole. Promo1AfterScroll filters by the same
        // rule, so the two must change together.
        const bool peLinie = Demana() == 0 || Demana() == 3;
        const bool areLinie = Promo1->Active() && !Promo1->IsEmpty();
        t->FieldByName("CODPROMO")->SetAsLargeInt(areLinie ? Promo1->FieldByName("CODPROMO")->AsLargeInt()
                                                           : Promo->FieldByName("CODPROMO")->AsLargeInt());
        t->FieldByName("CODPROMO1")->SetAsLargeInt(peLinie && areLinie ? Promo1->FieldByName("CODPROMO1")->AsLargeInt()
                                                                       : 0);
    };
    Promo1Ser->OnNewRecord = [this](TDataSet *t)
    {
        // The counter was set by Promo1AfterScroll from the serials of the current line, so
        // numbering runs per line and not across the promotion.
        t->FieldByName("INDEXLOCAL")->SetAsInteger(++LastPromo1SerIdx);
        if (Promo1->Active() && !Promo1->IsEmpty())
            t->FieldByName("CODPROMO1")->SetAsLargeInt(Promo1->FieldByName("CODPROMO1")->AsLargeInt());
    };
    Promo1CadouSer->OnNewRecord = [this](TDataSet *t)
    {
        // As with line serials, the counter comes from the rows filtered for the current gift,
        // here by Promo1CadouAfterScroll.
        t->FieldByName("INDEXLOCAL")->SetAsInteger(++LastCadouSerIdx);
        if (Promo1Cadou->Active() && !Promo1Cadou->IsEmpty())
            t->FieldByName("CODCADOU")->SetAsLargeInt(Promo1Cadou->FieldByName("CODCADOU")->AsLargeInt());
    };
    Promo1->AfterScroll = [this](TDataSet *) { Promo1AfterScroll(); };
    // A post can change the current line without a scroll, for instance when a new line is stored,
    // so the gifts and serials are synchronised here too. When the code is unchanged the call
    // returns early.
    Promo1->AfterPost = [this](TDataSet *) { Promo1AfterScroll(); };
    Promo1Cadou->AfterScroll = [this](TDataSet *) { Promo1CadouAfterScroll(); };
    Promo1->BeforeDelete = [this](TDataSet *)
    {
        // the line's gifts go first (every gift of the promotion when gifts belong to the whole promotion), then
        // its serials
        const int64_t cod = Promo1->FieldByName("CODPROMO1")->AsLargeInt();
        // Deleting gifts through StergeDinTabela fires the BeforeDelete of Promo1Cadou for each
        // one, which removes that gift's serials first. Deleting a line therefore cascades through
        // all the dependent tables.
        const bool peLinie = Demana() == 0 || Demana() == 3;
        StergeDinTabela(Promo1Cadou, "CODPROMO1", cod, !peLinie);
        StergeDinTabela(Promo1Ser, "CODPROMO1", cod, false);
    };
    Promo1Cadou->BeforeDelete = [this](TDataSet *)
    {
        StergeDinTabela(Promo1CadouSer, "CODCADOU", Promo1Cadou->FieldByName("CODCADOU")->AsLargeInt(), false);
    };

    // Shared set-up for the views. The handler captures the view itself, so each one has its query
    // rebuilt by Make_Sql_Views with the subunit, working month and types valid at that moment.
    auto view = [this](const char *name, bool filtrat)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Promotii");
        v->Package = "PKG_PROMO";
        v->PermissionName = "PROMOTII";
        v->InfoDecodeTable = "PROMO";
        v->ViewMode = vmQuery;
        v->SetTable(Promo);
        v->SQLFiltered = filtrat;
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_Views(v); };
        return v;
    };
    ViewMare = view("ViewMare", true);
    ViewMare->Detailed = true;
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Columns = {{"DEN_PART", "Partener"},        {"NRDOC", "NrDoc"},
                         {"DEN_MONEDA", "Moneda"},        {"DATASTART", "Data inceput"},
                         {"DATAEND", "Data sfarsit"},     {"OPERAT", "Operat"},
                         {"ANULAT", "Anulat"},            {"SUBUNITATEDOC", "Subunitatea"},
                         {"OBS", "Observatii"},           {"tipPromo", "Tip Promo"},
                         {"inFunctieDePromo", "In functie de"}, {"influenteazaPromo", "Influenteaza"}};
    ViewMicImport = view("ViewMicImport", true);
    ViewMicImport->SetEditMode({eoView});
    V_Promo = view("V_Promo", false);
    V_Promo->SQL()->SetText("select * from <owner>.v_lista_Promo");
    // This view reads a fixed database view, so the handler installed by the helper is removed and
    // its text stays as set here.
    V_Promo->OnCustomizeSqlText = nullptr;
    // Gives both views a query from the start; the handler replaces it later with current values.
    Make_Sql_Views(ViewMare);
    Make_Sql_Views(ViewMicImport);
    for (TQlvDBDataViewInfo *v : {ViewMare, V_Promo})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPromo(o); });
}

TPromoDB::~TPromoDB()
{
    // Same order as in AfterClose: callback, delete, clear. A book already released there is null
    // here, and clearing it keeps a later close of the table from freeing it twice.
    if (CarnetPROMO && LaEliberareCarnet)
        LaEliberareCarnet();
    delete CarnetPROMO;
    CarnetPROMO = nullptr;
    delete DocStatus;
    // The global is cleared only if it points to this instance, so destroying a second module does
    // not disconnect the one in use.
    if (PromoDB == this)
        PromoDB = nullptr;
}

TQlvDBModule *TPromoDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TPromoDB(AOwner, UseSQLConnection);
}

// Returns 0 for a closed or empty header, so callers then behave as for individual articles. The
// values, as labelled in the view query, are 0 individual articles, 1 package, 2 optional, 3
// article classes and 4 all articles.
int32_t TPromoDB::Demana() const
{
    return Promo->Active() && !Promo->IsEmpty() ? Promo->FieldByName("DEMANA")->AsInteger() : 0;
}

// Takes the number from the last row in the table's present order and filter, so it is the last
// one among the visible rows. A closed or empty table gives 0, which makes the next new row number
// 1. The bookmark puts the cursor back where it was.
int32_t TPromoDB::UltimulIndex(TDataSet *t)
{
    if (!t->Active() || t->IsEmpty())
        return 0;
    const TBookmark b = t->GetBookmark();
    t->Last();
    const int32_t r = t->FieldByName("INDEXLOCAL")->AsInteger();
    t->GotoBookmark(b);
    return r;
}

// Deletes the rows whose Camp equals Cod, or the whole table when Toate is set, by narrowing the
// filter and emptying what remains visible. The caller's filter is then put back, since for gifts
// and serials it is the one that ties them to the current line.
void TPromoDB::StergeDinTabela(TDataSet *t, const String &Camp, int64_t Cod, bool Toate)
{
    if (!t->Active())
        return;
    const String filtru = t->Filter();
    const bool filtrat = t->Filtered();
    t->DisableControls();
    SetFiltru(t, Toate ? String() : Camp + " = " + IntToStr(Cod));
    // Deleting shifts the cursor, so each round goes back to the last row and the loop ends when
    // no row passes the filter.
    for (t->Last(); !t->IsEmpty(); t->Last())
        t->Delete();
    t->SetFilter(filtru);
    t->SetFiltered(filtrat);
    t->EnableControls();
}

void TPromoDB::PromoNewRecord()
{
    // The subunit and working month are read once and used for the header, and the subunit again
    // for the PromoSub row below.
    const int64_t sub = g_Subunitate();
    const TAnLuna l = fg_AnLuna_Lucru();
    // Defaults for columns missing from the table are skipped, where FieldByName would raise an
    // error.
    auto set = [this](const char *c, const Variant &v)
    {
        if (TField *f = Promo->FindField(c))
            f->SetValue(v);
    };
    set("TIPDOC", Variant(int64_t(Tag() != 0 ? Tag() : 56)));
    set("SUBUNITATEA", Variant(sub));
    set("AN", Variant(int64_t(l.An)));
    set("LUNA", Variant(int64_t(l.Luna)));
    set("OPERAT", Variant(int64_t(1)));
    for (const char *c : {"ANULAT", "BLOCAT", "MONEDA", "DEMANA", "TIPCONDITIE", "TIPCLASEP", "TIPSERVIRE", "PRAGURI",
                          "CONF_ACTIVE"})
        set(c, Variant(int64_t(0)));
    set("TIPPROMOTIE", Variant(int64_t(1)));
    set("ORASTART", Variant(String("00:00")));
    set("ORASTOP", Variant(String("23:59")));
    if (CarnetPROMO)
    {
        // The steps depend on each other: the subunit is set first, then the book is chosen, and
        // the number is asked for last.
        CarnetPROMO->SubunitateDocument = int32_t(g_SubunitateDoc);
        CarnetPROMO->SetCarnetDoc();
        CarnetPROMO->SetNrDoc();
    }
    // a promotion made in a subunit is valid there only
    if (sub > 1 && PromoSub->Active())
    {
        // Subunit 1 gets no row here. With no PromoSub rows the view falls back on the header's
        // SUBUNITATEA, and a promotion of subunit 1 shows up in every subunit's list.
        PromoSub->Append();
        PromoSub->FieldByName("SUBUNITATEA")->SetAsLargeInt(sub);
        PromoSub->FieldByName("DENUMIRE")->SetAsString(GetDenSubunit(sub));
        PromoSub->Post();
    }
}

// Brings gifts and serials in line with the current promotion line. An empty table counts as code
// 0, so the dependent tables are filtered on 0 and do not keep showing the previous line's rows.
void TPromoDB::Promo1AfterScroll()
{
    if (!Promo1->Active())
        return;
    const int64_t cod = Promo1->IsEmpty() ? 0 : Promo1->FieldByName("CODPROMO1")->AsLargeInt();
    if (cod == OldCodPromo1)
        return;
    // The code is stored before the filters change, so a nested call for the same line returns at
    // once.
    OldCodPromo1 = cod;
    Promo1Cadou->DisableControls();
    Promo1Ser->DisableControls();
    // Gifts per line (0 and 3) are filtered by the line's code, and an all-articles promotion (4)
    // shows the gifts stored with code 0. For packages and optional promotions every gift stays
    // visible whichever line is current.
    const int32_t d = Demana();
    if (d == 0 || d == 3)
        SetFiltru(Promo1Cadou, "CodPromo1 = " + IntToStr(cod));
    else if (d == 4)
        SetFiltru(Promo1Cadou, "CodPromo1 = 0");
    else
        SetFiltru(Promo1Cadou, String());
    SetFiltru(Promo1Ser, "CodPromo1=" + IntToStr(cod));
    // Must come after the filter, since UltimulIndex looks only at visible rows. If line A has
    // serials 1 to 3 and line B has none, moving to B sets the counter to 0 and its first serial
    // gets 1.
    LastPromo1SerIdx = UltimulIndex(Promo1Ser);
    Promo1Ser->EnableControls();
    Promo1Cadou->EnableControls();
    // The new filter may have put another gift under the cursor, so the gift serials are
    // synchronised last, once the gift table has settled.
    Promo1CadouAfterScroll();
}

// The second link of the chain: filters the gift serials on the current gift and restarts their
// counter from the rows left visible. Without a gift the filter is on code 0.
void TPromoDB::Promo1CadouAfterScroll()
{
    if (!Promo1Cadou->Active())
        return;
    const int64_t cod = Promo1Cadou->IsEmpty() ? 0 : Promo1Cadou->FieldByName("CODCADOU")->AsLargeInt();
    if (cod == OldCodCadou)
        return;
    OldCodCadou = cod;
    Promo1CadouSer->DisableControls();
    SetFiltru(Promo1CadouSer, " CodCadou = " + IntToStr(cod));
    LastCadouSerIdx = UltimulIndex(Promo1CadouSer);
    Promo1CadouSer->EnableControls();
}

void TPromoDB::Make_Sql_Views(TQlvDBDataViewInfo *v)
{
    // Views other than these two keep their own text and only have the key-based query switched
    // off.
    if (v != ViewMare && v != ViewMicImport)
    {
        v->SQLFiltered = false;
        return;
    }
    // This condition is pasted into both subqueries and into the outer WHERE, so it may refer only
    // to the header table, which has the alias P in all three places. The small view adds saved,
    // not cancelled, and the promotion and condition type currently chosen.
    String filtru = "P.TIPDOC = " + IntToStr(int64_t(TipDoc));
    if (v == ViewMare)
    {
        // from the first day of the month before the working month
        TAnLuna l = fg_AnLuna_Lucru();
        // Without a working month, the month of today's date is used.
        if (!l.IsSet())
        {
            int a, m, z;
            DecodeDate(Date(), a, m, z);
            l = {a, m};
        }
        // January steps back into the previous year: working month 1/2024 gives 01.12.2023, while
        // 3/2024 gives 01.02.2024. Promotions that ended before that day are left out of the list.
        const int an = l.Luna == 1 ? l.An - 1 : l.An, luna = l.Luna == 1 ? 12 : l.Luna - 1;
        filtru += " AND P.DATAEND >= To_Date('" + LeftStr(FormatDateTime("dd.mm.yyyy", EncodeDate(an, luna, 1)), 10) +
                  "','dd.mm.yyyy')";
    }
    else
        filtru += " AND P.Anulat = 0 AND P.Operat = 1 AND P.TipPromotie = " + IntToStr(int64_t(TipPromo)) +
                  " AND P.TipConditie = " + IntToStr(int64_t(TipCond));
    const int64_t sub = g_Subunitate();
    // Subunit 1 stands for validity everywhere, so it is accepted in both branches. Below 2 the
    // dedicated subunits are added, otherwise just the current one. The condition uses the alias
    // PS and so belongs to the outer query only.
    const String filtruSub =
        sub < 2 ? String("    AND (PS.Subunitatea = 1 OR PS.Subunitatea IN (SELECT CODSUBUNIT FROM <OWNER>.TMP_SUBUNITDEDICATE))")
                : "    AND (PS.Subunitatea = 1 OR PS.Subunitatea = " + IntToStr(sub) + ")";
    const String s = IntToStr(sub);
    // Both joined subqueries return one row per promotion, so the list does not multiply with
    // subunits or partners. The first ranks the subunits, preferring the current one, then 1, then
    // a dedicated one, then the lowest code. The second counts the partner rows: with one row the
    // partner is shown, with three the columns are 0. A promotion without partner rows also counts
    // 1, through the left join, and shows the partner from the header.
    const String sql =
        "SELECT * FROM (SELECT P.CODPROMO, P.TIPDOC, P.ANULAT, P.BLOCAT, P.OPERAT, P.NRDOC, P.DATASTART, P.DATAEND, "
        "CASE WHEN PP.NR = 1 THEN PP.PARTENER ELSE 0 END AS PARTENER, "
        "CASE WHEN PP.NR = 1 THEN PP.CODLOCATIE ELSE 0 END AS CODLOCATIE, "
        "CASE WHEN PP.NR = 1 THEN PP.CODFISCAL ELSE 0 END AS CODFISCAL, "
        "P.MONEDA, P.OBS, PS.SUBUNITATEA, P.AN, P.LUNA, P.USERID, P.DATACREARE, NP.DEN_PART, M.DEN_MONEDA, "
        "L.DEN_LOCALIT, NS.DEN_SUBUNIT AS SUBUNITATEDOC, "
        "CAST(CASE P.DEMANA WHEN 0 THEN 'Articole individuale' WHEN 1 THEN 'Pachet PROMO' WHEN 2 THEN 'Optional PROMO' "
        "WHEN 3 THEN 'Clase de articole' WHEN 4 THEN 'Toate articolele' ELSE '' END AS varchar) AS tipPromo, "
        "CAST(CASE P.TIPPROMOTIE WHEN 1 THEN 'marime pret' WHEN 2 THEN '% discount' WHEN 3 THEN "
        "'art.cadou, adaugare pe doc.' WHEN 6 THEN 'art.cadou, existente pe doc.' WHEN 4 THEN 'valoare discount fix' "
        "WHEN 5 THEN 'valoare discount / UM' ELSE '' END AS varchar) AS influenteazaPromo, "
        "CAST(CASE P.TIPCONDITIE WHEN 0 THEN 'neconditionat' WHEN 1 THEN 'cantitate minima de livrare' WHEN 2 THEN "
        "'zile credit' WHEN 3 THEN 'valoare minima de livrare' ELSE '' END AS varchar) AS inFunctieDePromo "
        "FROM <OWNER>.PROMO P "
        "JOIN (SELECT * FROM (SELECT P.CODPROMO, COALESCE(PS.SUBUNITATEA, P.SUBUNITATEA) AS SUBUNITATEA, "
        "ROW_NUMBER() OVER (PARTITION BY P.CODPROMO ORDER BY CASE WHEN COALESCE(PS.SUBUNITATEA, P.SUBUNITATEA) = " + s +
        " THEN 0 WHEN COALESCE(PS.SUBUNITATEA, P.SUBUNITATEA) = 1 THEN 1 WHEN COALESCE(PS.SUBUNITATEA, P.SUBUNITATEA) "
        "IN (SELECT CODSUBUNIT FROM <OWNER>.TMP_SUBUNITDEDICATE) THEN 2 ELSE 3 END, "
        "COALESCE(PS.SUBUNITATEA, P.SUBUNITATEA)) AS RN, COUNT(*) OVER (PARTITION BY P.CODPROMO) AS NR "
        "FROM <OWNER>.PROMO P LEFT JOIN <OWNER>.PROMOSUB PS ON PS.CODPROMO = P.CODPROMO WHERE " + filtru +
        ") X WHERE X.RN = 1) PS ON PS.CODPROMO = P.CODPROMO "
        "JOIN (SELECT P.CODPROMO, COUNT(*) AS NR, MIN(PP.CODCLASEP) AS CODCLASEP, "
        "MIN(COALESCE(PP.PARTENER, P.PARTENER)) AS PARTENER, MIN(COALESCE(PP.CODLOCATIE, P.CODLOCATIE)) AS CODLOCATIE, "
        "MIN(COALESCE(PP.CODFISCAL, P.CODFISCAL)) AS CODFISCAL, MIN(COALESCE(PP.CODPERSC, P.CODPERSC)) AS CODPERSC "
        "FROM <OWNER>.PROMO P LEFT JOIN <OWNER>.PROMOPART PP ON PP.CODPROMO = P.CODPROMO WHERE " + filtru +
        " GROUP BY P.CODPROMO) PP ON PP.CODPROMO = P.CODPROMO "
        "LEFT JOIN <OWNER>.NPART NP ON NP.CODPART = CASE WHEN PP.NR = 1 THEN PP.PARTENER ELSE 0 END "
        "LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = CASE WHEN PP.NR = 1 THEN PP.CODLOCATIE ELSE 0 END "
        "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
        "LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = P.MONEDA "
        "LEFT JOIN <OWNER>.NSUBUNIT NS ON NS.CODSUBUNIT = PS.SUBUNITATEA "
        "WHERE " + filtru + "\n" + filtruSub + ") a_PG ";
    // The same inner query serves both texts, one picking a single promotion by key and one taking
    // the list filter. Wrapping it in a subselect lets both conditions name the output columns.
    v->SQLFilteredByPK()->SetText(sql + " WHERE CODPROMO = <pk_code>");
    v->SQL()->SetText(sql + " <where_filter> ");
}

namespace
{
// A refused save: the message, the focus where the fault is, and the save stops.
[[noreturn]] void Refuz(const String &Msg, TField *Focus = nullptr)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
    // Focusing is a courtesy: a failure there is swallowed so that the Abort below still runs.
    if (Focus)
        try
        {
            Focus->FocusControl();
        }
        catch (...)
        {
            // a field without a control to focus: the message was shown
        }
    // Abort leaves by exception, so code after a Refuz call runs only when the check before it
    // passed, and callers need no return value.
    Abort();
}

// Every row of a working table in its index order, the table's filter and position left alone.
template <class F> void Randuri(TDataSet *t, F f)
{
    if (!t || !t->Active())
        return;
    // The callback gets the clone, not the table, so it must read fields through its own argument;
    // the table's fields still show the row the user is on. A null or closed table simply yields
    // no rows.
    TMemTable c(nullptr);
    c.CloneCursor(*t, true);
    c.SetIndexName(t->IndexName());
    for (c.First(); !c.Eof(); c.Next())
        f(static_cast<TDataSet &>(c));
}

// A field that does not exist counts as empty too, as does one holding only spaces.
bool Gol(TField *f) { return !f || f->IsNull() || f->AsString().trimmed().isEmpty(); }

// Quantities are rounded to 5 decimals before they are compared, so products of quantity and
// parity that differ only by floating-point noise count as equal.
double sCant(double q) { return QlvRound(q, 5); }

// A blank price group becomes "?", matching what grupaCol builds in the SQL, so that no group
// equals no group on both sides. Class-based promotions ignore the group and always get "?".
String GrupaPret(TDataSet &l, bool PeClase)
{
    const String g = l.FieldByName("GRUPAPRET")->AsString().trimmed();
    return PeClase || g.isEmpty() ? String("?") : g;
}

struct TPartener
{
    int64_t Partener = 0, Locatie = 0, Clasa = 0;
};
} // namespace

// Runs the checks from cheap to costly: header fields, subunits, lines, then the database. Each
// failure leaves through Refuz, so CanPost is set to true only at the very end or for a cancelled
// promotion, which is saved without checks.
void TPromoDB::PromoValidatePost(TObject *, bool &CanPost)
{
    TField *anulat = Promo->FieldByName("ANULAT");
    if (!anulat->IsNull() && anulat->AsInteger() != 0)
    {
        CanPost = true;
        return;
    }
    if (Promo->FieldByName("NRDOC")->AsFloat() == 0)
        Refuz("Introdu numar document.", Promo->FieldByName("NRDOC"));
    if (Gol(Promo->FieldByName("DATASTART")))
        Refuz("Prima data a perioadei nu este valida!", Promo->FieldByName("DATASTART"));
    if (Gol(Promo->FieldByName("DATAEND")))
        Refuz("A doua data a perioadei nu este valida!", Promo->FieldByName("DATAEND"));
    // A missing location is stored as 0, the value the conflict rule reads as any location.
    if (Promo->FieldByName("CODLOCATIE")->IsNull())
        Promo->FieldByName("CODLOCATIE")->SetAsInteger(0);
    // The cast drops the time of day, so a promotion that starts and ends on the same day is valid
    // whatever hours the two fields hold.
    if (int(Promo->FieldByName("DATAEND")->AsDateTime()) < int(Promo->FieldByName("DATASTART")->AsDateTime()))
        Refuz("Perioada de valabilitate invalida !", Promo->FieldByName("DATASTART"));

    std::vector<int64_t> subunitati;
    Randuri(PromoSub, [&](TDataSet &r) { subunitati.push_back(r.FieldByName("SUBUNITATEA")->AsLargeInt()); });
    const int64_t sub = g_Subunitate();
    // An empty list passes, and so does subunit 1; a list that is filled in must contain the
    // subunit the user works in.
    if (!subunitati.empty() && sub > 1 && std::find(subunitati.begin(), subunitati.end(), sub) == subunitati.end())
        Refuz("Promotia trebuie sa fie valida si pe subunitatea curenta!!!", PromoSub->FindField("DENUMIRE"));

    int linii = 0;
    Randuri(Promo1, [&](TDataSet &) { ++linii; });
    if (linii == 0)
        Refuz("Nu ai introdus linii pe document!");
    // A single line cannot repeat itself, so the duplicate check starts from two.
    if (linii > 1)
        VerificaDubluri();
    // The comparison with stored promotions is skipped when this flag is set; the checks above it
    // still apply.
    if (!GetFlagOk("BRELMONT.dat", false))
        VerificaAltePromotii();
    CanPost = true;
}

// Looks for two lines with the same article or class, the same quantity and the same price group.
// A std::set of the keys seen so far gives away the first repeat when an insert is refused, and
// that line is named in the message.
void TPromoDB::VerificaDubluri()
{
    const int32_t d = Demana();
    const bool peClase = d == 3 || d == 4;
    struct TCheie
    {
        int64_t Cod;
        double Cant;
        String Grupa;
        // The exact comparison of doubles works because Cant has already been rounded by sCant; an
        // unrounded value here would let near-equal quantities pass as different.
        bool operator<(const TCheie &o) const
        {
            if (Cod != o.Cod)
                return Cod < o.Cod;
            if (Cant != o.Cant)
                return Cant < o.Cant;
            return Grupa < o.Grupa;
        }
    };
    std::set<TCheie> vazute;
    String dublura;
    Randuri(Promo1,
            [&](TDataSet &l)
            {
                // Randuri cannot be stopped early, so once a repeat is found the remaining rows
                // are passed over. Lines with a non-zero TIPLIMITA take no part.
                if (!dublura.isEmpty() || l.FieldByName("TIPLIMITA")->AsInteger() != 0)
                    return;
                const String grupa = GrupaPret(l, peClase);
                // groups count only for single articles; the key keeps 5 characters of it, as stored
                const TCheie k{l.FieldByName(peClase ? "CODCLASEA" : "CODOBIECT")->AsLargeInt(),
                               sCant(l.FieldByName("CANT")->AsFloat() * l.FieldByName("PARITATE")->AsFloat()),
                               peClase ? String("?") : LeftStr(grupa, 5)};
                if (!vazute.insert(k).second)
                    dublura = l.FieldByName("DENOBIECT")->AsString() + (grupa != "?" ? " - " + grupa : String()) +
                              " (" + l.FieldByName("CANT")->AsString() + " - " + l.FieldByName("DENUM")->AsString() +
                              ")";
            });
    if (!dublura.isEmpty())
        Refuz(Format("Ai introdus articole deja existente in aceasta promotie : %s", {dublura}));
}

// Compares this promotion with the stored ones, one query per line. DEMANA selects the rules:
// individual articles are checked against individual ones and then against packages, packages and
// optional promotions against any kind, classes and all-articles promotions against their own
// kind. The clauses built first are shared by these queries.
void TPromoDB::VerificaAltePromotii()
{
    const int32_t d = Demana();
    std::vector<int64_t> subunitati;
    Randuri(PromoSub, [&](TDataSet &r) { subunitati.push_back(r.FieldByName("SUBUNITATEA")->AsLargeInt()); });
    std::vector<TPartener> parteneri;
    Randuri(PromoPart,
            [&](TDataSet &r)
            {
                parteneri.push_back({r.FieldByName("PARTENER")->AsLargeInt(), r.FieldByName("CODLOCATIE")->AsLargeInt(),
                                     r.FieldByName("CODCLASEP")->AsLargeInt()});
            });
    const bool peClaseP = Promo->FieldByName("TIPCLASEP")->AsInteger() == 1;
    const int64_t codPromo = Promo->FieldByName("CODPROMO")->AsLargeInt();
    const String sOwner = "<OWNER>.";

    // the clauses every rule shares; the values of this promotion are bound
    String subClauza;
    // Subunits 5 and 7 give the list ":s0, :s1, :s2", bound to 1, 5 and 7 in deschide. Subunit 1
    // is included because a promotion valid there is valid everywhere. Without subunits there is
    // no such clause and no such parameters, so both places must test the same condition.
    if (!subunitati.empty())
    {
        String l = ":s0";
        for (size_t i = 0; i < subunitati.size(); ++i)
            l += ", :s" + IntToStr(int64_t(i + 1));
        subClauza = "\n AND (COALESCE(p.subunitatea, 0) IN (" + l + ") OR EXISTS (SELECT 1 FROM " + sOwner +
                    "promosub ps WHERE ps.codpromo = p.codpromo AND ps.subunitatea IN (" + l + ")))";
    }
    const bool cuParteneri = !parteneri.empty();
    // The partner columns and joins are added only when this promotion lists partners; otherwise
    // conflict does not read them. Class mode takes the class from the partner row, the other mode
    // takes the class of the partner itself. The header's location counts only when there are no
    // partner rows.
    const String colParteneri =
        cuParteneri ? String(", CASE WHEN COALESCE(p.tipclasep, 0) = 1 THEN COALESCE(pp.codclasep, 0) ELSE "
                             "COALESCE(np.codclasa, 0) END AS codclasep, COALESCE(pp.partener, p.partener, 0) AS "
                             "partener, COALESCE(pp.codlocatie, CASE WHEN pp.codpromo IS NULL THEN p.codlocatie END, 0) "
                             "AS codlocatie")
                    : String();
    const String joinParteneri = cuParteneri ? "\n LEFT JOIN " + sOwner + "promopart pp ON pp.codpromo = p.codpromo"
                                                   "\n LEFT JOIN " + sOwner +
                                                   "npart np ON np.codpart = COALESCE(pp.partener, p.partener)"
                                             : String();
    // The number falls back to an empty text, because a null in a concatenation would make the
    // whole description null.
    const String promoText = "'Promo' || COALESCE(CAST(p.nrdoc AS varchar), '') || '/' || "
                             "to_char(p.datastart, 'dd.mm.yyyy') || ' -> ' || to_char(p.dataend, 'dd.mm.yyyy')";
    // Two periods overlap when each starts no later than the other ends. The limits are inclusive,
    // so 01.03 to 15.03 clashes with 15.03 to 31.03. The promotion's own code is excluded, so
    // saving an edited one does not collide with its stored copy.
    const String comun = "\n WHERE COALESCE(p.operat, 0) = 1 AND COALESCE(p.anulat, 0) = 0 AND p.codpromo <> :codpromo"
                         "\n AND p.tippromotie = :tippromo AND p.dataend >= :ds AND p.datastart <= :de" +
                         subClauza;

    // Whether a returned row conflicts with this promotion's partners (any row, when it lists none).
    auto conflict = [&](TQlvDBSQLTable &q) -> bool
    {
        if (q.Eof())
            return false;
        if (!cuParteneri)
            return true;
        // Column 1 must stay tipclasep and column 0 the description, since both are read by
        // position; a change in the select lists has to keep this order.
        const bool modClase = peClaseP || q.Fields(1)->AsInteger() == 1;
        for (; !q.Eof(); q.Next())
        {
            const int64_t cls = q.FieldByName("CODCLASEP")->AsLargeInt(), part = q.FieldByName("PARTENER")->AsLargeInt(),
                          loc = q.FieldByName("CODLOCATIE")->AsLargeInt();
            // The other promotion names neither class nor partner, so it applies to everyone and
            // clashes with any list.
            if (cls == 0 && part == 0)
                return true;
            for (const TPartener &p : parteneri)
            {
                if (modClase)
                {
                    if (p.Clasa == cls)
                        return true;
                }
                else if (p.Partener == part && (loc == 0 || p.Locatie == 0 || p.Locatie == loc))
                    return true;
            }
        }
        return false;
    };
    // Binds the parameters of the shared clauses. Each caller binds its own afterwards and then
    // opens the query.
    auto deschide = [&](TQlvDBSQLTable &q, const String &sql)
    {
        q.SetConnection(ModuleConn(this));
        q.SetSQLText(sql);
        q.ParamByName("codpromo").SetAsLargeInt(codPromo);
        q.ParamByName("tippromo").SetAsLargeInt(Promo->FieldByName("TIPPROMOTIE")->AsLargeInt());
        // The dates are bound without their time, so the overlap is judged on whole days.
        q.ParamByName("ds").SetAsDateTime(int(Promo->FieldByName("DATASTART")->AsDateTime()));
        q.ParamByName("de").SetAsDateTime(int(Promo->FieldByName("DATAEND")->AsDateTime()));
        if (!subunitati.empty())
        {
            q.ParamByName("s0").SetAsLargeInt(1);
            for (size_t i = 0; i < subunitati.size(); ++i)
                q.ParamByName("s" + IntToStr(int64_t(i + 1))).SetAsLargeInt(subunitati[i]);
        }
    };
    auto gata = [&](const String &pd, TDataSet &l) { return pd + " (" + l.FieldByName("CANT")->AsString() + ")"; };
    // The SQL counterpart of GrupaPret: null, empty and blank groups all become '?'.
    auto grupaCol = [](const char *a) { return "COALESCE(NULLIF(TRIM(" + String(a) + ".grupapret), ''), '?')"; };

    String mesaj, gasit;
    // Individual against individual: a clash needs the same article, price group and quantity, so
    // the same article may appear in several promotions with different quantity steps.
    if (d == 0)
    {
        const String sql = "SELECT o.denumire || CASE WHEN COALESCE(TRIM(p1.grupapret), '') <> '' THEN ' - ' || "
                           "p1.grupapret ELSE '' END || ' ' || " + promoText +
                           " AS pd, COALESCE(p.tipclasep, 0) AS tipclasep" + colParteneri + "\n FROM " + sOwner +
                           "promo p JOIN " + sOwner + "promo1 p1 ON p1.codpromo = p.codpromo JOIN " + sOwner +
                           "nartobj o ON o.codobiect = p1.codobiect" + joinParteneri + comun +
                           "\n AND p.tipdoc = :tipdoc AND COALESCE(p.demana, 0) = 0 AND COALESCE(p1.tiplimita, 0) = 0"
                           "\n AND p1.codobiect = :obj AND " + grupaCol("p1") + " = :grupa AND COALESCE(p1.cant, 0) = "
                           ":cant AND p1.codpromo1 <> :codpromo1";
        Randuri(Promo1,
                [&](TDataSet &l)
                {
                    if (!mesaj.isEmpty())
                        return;
                    const double cant = l.FieldByName("CANT")->AsFloat(), cantMax = l.FieldByName("CANT_MAX")->AsFloat();
                    // A maximum of 0 means no maximum. The test stands before the TIPLIMITA one,
                    // so it covers the lines that are skipped below as well.
                    if (cantMax > 0 && cant > cantMax)
                    {
                        mesaj = "Cantitatea maxima trebuie sa fie egala sau mai mare decat cantitatea minima.";
                        return;
                    }
                    if (l.FieldByName("TIPLIMITA")->AsInteger() != 0)
                        return;
                    TQlvDBSQLTable q(nullptr);
                    deschide(q, sql);
                    q.ParamByName("tipdoc").SetAsLargeInt(Tag() != 0 ? int64_t(Tag()) : int64_t(TipDoc));
                    q.ParamByName("obj").SetAsLargeInt(l.FieldByName("CODOBIECT")->AsLargeInt());
                    q.ParamByName("grupa").SetAsString(GrupaPret(l, false));
                    // The stored quantity is compared with quantity times parity, rounded as in
                    // VerificaDubluri.
                    q.ParamByName("cant").SetAsFloat(sCant(cant * l.FieldByName("PARITATE")->AsFloat()));
                    q.ParamByName("codpromo1").SetAsLargeInt(l.FieldByName("CODPROMO1")->AsLargeInt());
                    q.Open();
                    if (conflict(q))
                        mesaj = Format("Ai introdus articole deja existente in alte promotii : %s",
                                       {gata(q.Fields(0)->AsString(), l)});
                });
        if (!mesaj.isEmpty())
            Refuz(mesaj);
    }
    // Here the quantity plays no part: an article in a package or optional promotion clashes at
    // whatever quantity. Individual articles are compared only with types 1 and 2, as the block
    // above has dealt with type 0, while types 1 and 2 are compared with promotions of every kind.
    if (d == 0 || d == 1 || d == 2)
    {
        const String sql = "SELECT o.denumire || CASE WHEN COALESCE(TRIM(p1.grupapret), '') <> '' THEN ' - ' || "
                           "p1.grupapret ELSE '' END || ' ' || " + promoText +
                           " AS pd, COALESCE(p.tipclasep, 0) AS tipclasep" + colParteneri + "\n FROM " + sOwner +
                           "promo p JOIN " + sOwner + "promo1 p1 ON p1.codpromo = p.codpromo JOIN " + sOwner +
                           "nartobj o ON o.codobiect = p1.codobiect" + joinParteneri + comun +
                           (d == 0 ? String("\n AND COALESCE(p.demana, 0) IN (1, 2)") : String()) +
                           "\n AND p1.codobiect = :obj AND " + grupaCol("p1") +
                           " = :grupa AND p1.codpromo1 <> :codpromo1";
        Randuri(Promo1,
                [&](TDataSet &l)
                {
                    if (!gasit.isEmpty())
                        return;
                    TQlvDBSQLTable q(nullptr);
                    deschide(q, sql);
                    q.ParamByName("obj").SetAsLargeInt(l.FieldByName("CODOBIECT")->AsLargeInt());
                    q.ParamByName("grupa").SetAsString(GrupaPret(l, false));
                    q.ParamByName("codpromo1").SetAsLargeInt(l.FieldByName("CODPROMO1")->AsLargeInt());
                    q.Open();
                    if (conflict(q))
                        gasit = gata(q.Fields(0)->AsString(), l);
                });
        if (!gasit.isEmpty())
            Refuz(Format("Ai introdus articole in conditii deja existente in alte promotii : %s", {gasit}));
    }
    // Class and all-articles promotions are compared by quantity, and classes by their code too.
    // The :clasa parameter exists in the text only for type 3, so it is bound under the same
    // condition.
    if (d == 3 || d == 4)
    {
        const String sql =
            "SELECT " + (d == 3 ? String("ca.den_clasea || ' ' || ") : String()) + promoText +
            " AS pd, COALESCE(p.tipclasep, 0) AS tipclasep" + colParteneri + "\n FROM " + sOwner + "promo p JOIN " +
            sOwner + "promo1 p1 ON p1.codpromo = p.codpromo" +
            (d == 3 ? "\n JOIN " + sOwner + "nclasea ca ON ca.codclasea = p1.codclasea" : String()) + joinParteneri +
            comun + "\n AND COALESCE(p.demana, 0) = " + IntToStr(int64_t(d)) +
            (d == 3 ? String("\n AND p1.codclasea = :clasa") : String()) +
            " AND COALESCE(p1.cant, 0) = :cant AND p1.codpromo1 <> :codpromo1";
        // The first line is the one with the lowest INDEXLOCAL, because Randuri walks the clone in
        // the index of Promo1.
        bool primul = true;
        Randuri(Promo1,
                [&](TDataSet &l)
                {
                    // an all-articles promotion is compared once, by its first line
                    if (!gasit.isEmpty() || (d == 4 && !primul))
                        return;
                    primul = false;
                    TQlvDBSQLTable q(nullptr);
                    deschide(q, sql);
                    if (d == 3)
                        q.ParamByName("clasa").SetAsLargeInt(l.FieldByName("CODCLASEA")->AsLargeInt());
                    q.ParamByName("cant").SetAsFloat(sCant(l.FieldByName("CANT")->AsFloat()));
                    q.ParamByName("codpromo1").SetAsLargeInt(l.FieldByName("CODPROMO1")->AsLargeInt());
                    q.Open();
                    if (conflict(q))
                        gasit = gata(q.Fields(0)->AsString(), l);
                });
        if (!gasit.isEmpty())
            Refuz(Format("Ai introdus articole deja existente in alte promotii : %s", {gasit}));
    }
}

// Returns true when the deletion must not go on. Users in subunit 1 or below are not asked, and
// neither is a user whose own subunit is the single one found. Otherwise the user decides, and any
// answer but Yes, such as closing the dialog, counts as a refusal.
bool TPromoDB::NuSterge(int64_t CodPromo)
{
    const int64_t sub = g_Subunitate();
    if (sub <= 1)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT Coalesce(P.SUBUNITATEA,PS.SUBUNITATEA) FROM <OWNER>.PROMO P LEFT JOIN <OWNER>.PROMOSUB PS "
                 "ON PS.CodPromo = P.CodPromo WHERE P.CodPromo = " + IntToStr(CodPromo));
    q.Open();
    int n = 0;
    int64_t s = 0;
    for (; !q.Eof(); q.Next(), ++n)
        s = q.Fields(0)->AsLargeInt();
    if (n == 1 && s == sub)
        return false;
    return MultiLangMsgDlg("Promotia este valida si pe alte subunitati, continui stergerea?", String(), mtConfirmation,
                           taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes;
}

// The deletion may start from a list, where the row meant is the one in the view and not the one
// in the working table, so the view is read first if it is open. Columns the view lacks fall back
// to the header's code and to TipDoc. Either refusal stops the deletion through Abort, and the
// subunit question comes before the general document check.
void TPromoDB::PromoBeforeNetDelete(TDataSet *)
{
    TDataSet *rand = Promo->CurrentViewDataset() && Promo->CurrentViewDataset()->Active()
                         ? Promo->CurrentViewDataset()
                         : static_cast<TDataSet *>(Promo);
    TField *cod = rand->FindField("CODPROMO");
    TField *tip = rand->FindField("TipDoc");
    if (NuSterge(cod ? cod->AsLargeInt() : Promo->FieldByName("CODPROMO")->AsLargeInt()))
        Abort();
    if (!CanDeleteDoc(tip ? tip->AsInteger() : TipDoc, Promo))
        Abort();
}
