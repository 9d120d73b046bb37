// Promotions edited through their working tables.
#include "pricing/NPromoDB.h"

#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"

#include <vector>

TPromoDB *PromoDB = nullptr;

namespace
{
void SetFiltru(TDataSet *t, const String &f)
{
    if (!t->Active())
        return;
    t->SetFilter(f);
    t->SetFiltered(!f.isEmpty());
}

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

void Index(TDataSet *t, const String &nume, const String &campuri)
{
    if (t->IndexDefs().IndexOf(nume) < 0)
        t->IndexDefs().Add(nume, campuri);
}
} // namespace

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
    Promo->AfterOpen = [](TDataSet *t)
    {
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
    // a new promotion numbers its lines from 1; a stored one goes on from its last line
    Promo->AfterNetAppend = [this](TObject *) { LastPromo1Idx = LastCadouIdx = LastPromo1SerIdx = LastCadouSerIdx = 0; };
    Promo->AfterNetEdit = [this](TObject *)
    {
        LastPromo1Idx = UltimulIndex(Promo1);
        LastCadouIdx = UltimulIndex(Promo1Cadou);
        LastPromo1SerIdx = UltimulIndex(Promo1Ser);
        LastCadouSerIdx = UltimulIndex(Promo1CadouSer);
    };

    auto detail = [this](const char *name, const char *table, const char *key)
    {
        auto *d = new TQlvDBDetailTable(this);
        d->SetName(name);
        d->SetTableName(table);
        d->UpdateOptions().KeyFields = key;
        d->SetCachedUpdates(true);
        d->SetMasterTable(Promo);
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
        t->FieldByName("INDEXLOCAL")->SetAsInteger(++LastPromo1Idx);
        t->FieldByName("PARITATE")->SetAsInteger(1);
    };
    Promo1Cadou->OnNewRecord = [this](TDataSet *t)
    {
        t->FieldByName("INDEXLOCAL")->SetAsInteger(++LastCadouIdx);
        t->FieldByName("PARITATE")->SetAsInteger(1);
        const bool peLinie = Demana() == 0 || Demana() == 3;
        const bool areLinie = Promo1->Active() && !Promo1->IsEmpty();
        t->FieldByName("CODPROMO")->SetAsLargeInt(areLinie ? Promo1->FieldByName("CODPROMO")->AsLargeInt()
                                                           : Promo->FieldByName("CODPROMO")->AsLargeInt());
        t->FieldByName("CODPROMO1")->SetAsLargeInt(peLinie && areLinie ? Promo1->FieldByName("CODPROMO1")->AsLargeInt()
                                                                       : 0);
    };
    Promo1Ser->OnNewRecord = [this](TDataSet *t)
    {
        t->FieldByName("INDEXLOCAL")->SetAsInteger(++LastPromo1SerIdx);
        if (Promo1->Active() && !Promo1->IsEmpty())
            t->FieldByName("CODPROMO1")->SetAsLargeInt(Promo1->FieldByName("CODPROMO1")->AsLargeInt());
    };
    Promo1CadouSer->OnNewRecord = [this](TDataSet *t)
    {
        t->FieldByName("INDEXLOCAL")->SetAsInteger(++LastCadouSerIdx);
        if (Promo1Cadou->Active() && !Promo1Cadou->IsEmpty())
            t->FieldByName("CODCADOU")->SetAsLargeInt(Promo1Cadou->FieldByName("CODCADOU")->AsLargeInt());
    };
    Promo1->AfterScroll = [this](TDataSet *) { Promo1AfterScroll(); };
    Promo1->AfterPost = [this](TDataSet *) { Promo1AfterScroll(); };
    Promo1Cadou->AfterScroll = [this](TDataSet *) { Promo1CadouAfterScroll(); };
    Promo1->BeforeDelete = [this](TDataSet *)
    {
        // the line's gifts go first (every gift of the promotion when gifts belong to the whole promotion), then
        // its serials
        const int64_t cod = Promo1->FieldByName("CODPROMO1")->AsLargeInt();
        const bool peLinie = Demana() == 0 || Demana() == 3;
        StergeDinTabela(Promo1Cadou, "CODPROMO1", cod, !peLinie);
        StergeDinTabela(Promo1Ser, "CODPROMO1", cod, false);
    };
    Promo1Cadou->BeforeDelete = [this](TDataSet *)
    {
        StergeDinTabela(Promo1CadouSer, "CODCADOU", Promo1Cadou->FieldByName("CODCADOU")->AsLargeInt(), false);
    };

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
    V_Promo->Package = String();
    V_Promo->SQL()->SetText("select * from <owner>.v_lista_Promo");
    V_Promo->OnCustomizeSqlText = nullptr;
    Make_Sql_Views(ViewMare);
    Make_Sql_Views(ViewMicImport);
}

TPromoDB::~TPromoDB()
{
    if (PromoDB == this)
        PromoDB = nullptr;
}

TQlvDBModule *TPromoDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TPromoDB(AOwner, UseSQLConnection);
}

int32_t TPromoDB::Demana() const
{
    return Promo->Active() && !Promo->IsEmpty() ? Promo->FieldByName("DEMANA")->AsInteger() : 0;
}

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

void TPromoDB::StergeDinTabela(TDataSet *t, const String &Camp, int64_t Cod, bool Toate)
{
    if (!t->Active())
        return;
    const String filtru = t->Filter();
    const bool filtrat = t->Filtered();
    t->DisableControls();
    SetFiltru(t, Toate ? String() : Camp + " = " + IntToStr(Cod));
    for (t->Last(); !t->IsEmpty(); t->Last())
        t->Delete();
    t->SetFilter(filtru);
    t->SetFiltered(filtrat);
    t->EnableControls();
}

void TPromoDB::PromoNewRecord()
{
    const int64_t sub = g_Subunitate();
    const TAnLuna l = fg_AnLuna_Lucru();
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
    // a promotion made in a subunit is valid there only
    if (sub > 1 && PromoSub->Active())
    {
        PromoSub->Append();
        PromoSub->FieldByName("SUBUNITATEA")->SetAsLargeInt(sub);
        PromoSub->FieldByName("DENUMIRE")->SetAsString(GetDenSubunit(sub));
        PromoSub->Post();
    }
}

void TPromoDB::Promo1AfterScroll()
{
    if (!Promo1->Active())
        return;
    const int64_t cod = Promo1->IsEmpty() ? 0 : Promo1->FieldByName("CODPROMO1")->AsLargeInt();
    if (cod == OldCodPromo1)
        return;
    OldCodPromo1 = cod;
    Promo1Cadou->DisableControls();
    Promo1Ser->DisableControls();
    const int32_t d = Demana();
    if (d == 0 || d == 3)
        SetFiltru(Promo1Cadou, "CodPromo1 = " + IntToStr(cod));
    else if (d == 4)
        SetFiltru(Promo1Cadou, "CodPromo1 = 0");
    else
        SetFiltru(Promo1Cadou, String());
    SetFiltru(Promo1Ser, "CodPromo1=" + IntToStr(cod));
    LastPromo1SerIdx = UltimulIndex(Promo1Ser);
    Promo1Ser->EnableControls();
    Promo1Cadou->EnableControls();
    Promo1CadouAfterScroll();
}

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
    if (v != ViewMare && v != ViewMicImport)
    {
        v->SQLFiltered = false;
        return;
    }
    String filtru = "P.TIPDOC = " + IntToStr(int64_t(TipDoc));
    if (v == ViewMare)
    {
        // from the first day of the month before the working month
        TAnLuna l = fg_AnLuna_Lucru();
        if (!l.IsSet())
        {
            int a, m, z;
            DecodeDate(Date(), a, m, z);
            l = {a, m};
        }
        const int an = l.Luna == 1 ? l.An - 1 : l.An, luna = l.Luna == 1 ? 12 : l.Luna - 1;
        filtru += " AND P.DATAEND >= To_Date('" + FormatDateTime("dd.mm.yyyy", EncodeDate(an, luna, 1)).left(10) +
                  "','dd.mm.yyyy')";
    }
    else
        filtru += " AND P.Anulat = 0 AND P.Operat = 1 AND P.TipPromotie = " + IntToStr(int64_t(TipPromo)) +
                  " AND P.TipConditie = " + IntToStr(int64_t(TipCond));
    const int64_t sub = g_Subunitate();
    const String filtruSub =
        sub < 2 ? String("    AND (PS.Subunitatea = 1 OR PS.Subunitatea IN (SELECT CODSUBUNIT FROM <OWNER>.TMP_SUBUNITDEDICATE))")
                : "    AND (PS.Subunitatea = 1 OR PS.Subunitatea = " + IntToStr(sub) + ")";
    const String s = IntToStr(sub);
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
    v->SQLFilteredByPK()->SetText(sql + " WHERE CODPROMO = <pk_code>");
    v->SQL()->SetText(sql + " <where_filter> ");
}
