// The output documents' default projects and recipes of value-tracked products, for a table of lines or for every
// value delivery of the documents of the list, and the automatic stock discharge of those deliveries: each document
// of the list with value deliveries is delivered again from the stock positions of its articles and posted.
#include "documents/outputs/NIesiriDB.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvProgres.h"
#include "import/ManStocSql.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <set>
#include <vector>

namespace
{
// One code into a working table's column, committed on its own.
void InsereazaAutonom(const char *Tabela, const char *Coloana, int64_t Cod)
{
    // The autonomous transaction commits this row alone: work pending in the session is neither
    // committed nor undone by it, and a later rollback leaves the row in place. The tables
    // therefore have to be cleared explicitly before they are filled again.
    Qlv32_MainSQLConnection->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r INSERT INTO ") +
                                           Tabela + " (" + Coloana + ") VALUES (" + IntToStr(Cod) +
                                           ");\r COMMIT;\rEND;");
}
int64_t CodDin(TDataSet *d, const char *Camp)
{
    // A missing column and a null both read as 0, so 0 stands for "no code" throughout this code.
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
void Scrie(TDataSet *d, const char *Camp, int64_t V)
{
    // Posts after each value, so two calls for a row are two posts and an edit the caller had
    // begun ends here. Unlike CodDin, a missing column raises an exception.
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    d->FieldByName(Camp)->SetAsLargeInt(V);
    d->Post();
}
int64_t ConstantaInt(const char *Simbol)
{
    // Without KConst a setting reads as 0, which the callers take as switched off or not set.
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
} // namespace

// TMP_MANEVRA must already hold the article codes of DestTable, because both queries select by it.
// The first pass gives lines the default project and its recipe; the second gives a default recipe
// to lines still without a project. The cursor of DestTable is moved and not put back.
void TIesiriDB::SetareRetetaImplicita(TDataSet *DestTable, bool DescarcareBulk)
{
    // With this setting on, only projects and recipes whose product has a current PRODGEST row in
    // a store of the document's subunit are considered.
    const bool subunit = ConstantaInt("LivrRetImpSub") == 1;
    const String sub = IntToStr(g_SubunitateDoc);
    auto servit = [&](TDataSet *d)
    {
        // In bulk the rows come from LIVRVAL and have no MG column, so the flag replaces the test
        // on 5. In both cases a type for which IOCuDescarcare holds is left alone.
        return (DescarcareBulk || CodDin(d, "MG") == 5) && !(KConst && KConst->IOCuDescarcare(CodDin(d, "CodIOArt")));
    };
    // 1
    auto prj = qlvtools::OpenSql(
        "SELECT PC.CODOBIECTPROD, PC.CODPROIECT, PN0.CODRETETA FROM <OWNER>.PROIECT PC INNER JOIN <OWNER>.PROIECTNOD "
        "PN0 ON PN0.CODPROIECT = PC.CODPROIECT AND COALESCE(PN0.NODORIGINAL,0) = 0" +
        String(subunit ? " INNER JOIN <OWNER>.prodgest pg on pn0.codreteta = pg.codprodcomp and "
                         "coalesce(pg.timpest,0) = 0 INNER JOIN <OWNER>.ngest g on pg.codgest = g.codgest"
                       : "") +
        " WHERE PC.CODOBIECTPROD IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA) AND COALESCE(PC.IMPLICIT, 0) = 1" +
        (subunit ? " AND G.CODSUBUNIT = " + sub : String()) + " ORDER BY PC.CODPROIECT");
    // 2
    bool neacoperit = prj->IsEmpty();
    if (!prj->IsEmpty())
        for (DestTable->First(); !DestTable->Eof(); DestTable->Next())
        {
            if (!servit(DestTable))
                continue;
            // The rows are sorted by CODPROIECT, so for an article with several default projects
            // the lowest code is the one found.
            if (!prj->Locate("CODOBIECTPROD", Variant(static_cast<long long>(CodDin(DestTable, "CodObiect"))), {}))
            {
                // One line without a project is enough to make the second query necessary; if all
                // are covered, the method ends before it.
                neacoperit = true;
                continue;
            }
            const int64_t proiect = CodDin(prj.get(), "CODPROIECT");
            Scrie(DestTable, "CodProiect", proiect);
            int64_t reteta = CodDin(prj.get(), "CODRETETA");
            // The recipe of the root node serves only for a simple project. For any other it is
            // looked up by the rule AutoProdContInt selects, and if that gives no code, a
            // centralising recipe is generated for the project.
            if (!NProiectDB::ProiectSimplu(proiect))
            {
                reteta = ConstantaInt("AutoProdContInt") == 1 ? NProdCompDB::GetRetetaCorespondenta(proiect)
                                                              : NProiectDB::GetCodRetetaDinProiect(proiect);
                if (reteta < 1)
                    reteta = NProdCompDB::GenAndUpdateRetetaCentralizatoare(proiect);
            }
            Scrie(DestTable, "CodProdComp", reteta);
        }
    // 3
    if (!neacoperit)
        return;
    // 4
    auto ret = qlvtools::OpenSql(
        "SELECT pc.CODOBIECT, pc.CODPRODCOMP FROM <OWNER>.PRODCOMP PC" +
        String(subunit ? " INNER JOIN <OWNER>.prodgest pg on pc.codprodcomp = pg.codprodcomp and "
                         "coalesce(pg.timpest,0) = 0 INNER JOIN <OWNER>.ngest g on pg.codgest = g.codgest"
                       : "") +
        " WHERE pc.CODOBIECT IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA) AND COALESCE(PC.IMPLICIT, 0) = 1" +
        (subunit ? " AND G.CODSUBUNIT = " + sub : String()) + " ORDER BY pc.CODPRODCOMP");
    // In the pass that follows, a line that already has a project is skipped, so the recipe chosen
    // along with the project is not overwritten by the article's own default.
    if (ret->IsEmpty())
        return;
    // 5
    for (DestTable->First(); !DestTable->Eof(); DestTable->Next())
        if (servit(DestTable) && CodDin(DestTable, "CodProiect") == 0 &&
            ret->Locate("CODOBIECT", Variant(static_cast<long long>(CodDin(DestTable, "CodObiect"))), {}))
            Scrie(DestTable, "CodProdComp", CodDin(ret.get(), "CODPRODCOMP"));
}

// Applies the default projects and recipes to the stored value deliveries of the documents in the
// current view. TMP_MANEVRA serves twice, first for document codes and then for article codes, so
// it is cleared before each use.
void TIesiriDB::SetRetetaImplicitaBulk(TObject *)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // 1
    CurataTabla("TMP_MANEVRA");
    // Without an open view the table stays empty, the query below finds nothing and no delivery is
    // changed.
    if (TDataSet *v = IesTable->CurrentViewDataset())
        SetCoduriFiltru(v, "CodIes", tfAll, true);
    // 2
    TMemTable rez(nullptr);
    {
        auto q = qlvtools::OpenSql("SELECT L1.CODLIVR1, L1.CODPRODCOMP, L1.CODPROIECT, LV.CODOBIECT, LV.CODIOART FROM "
                                   "<OWNER>.TMP_MANEVRA M, <OWNER>.LIVR L, <OWNER>.LIVR1 L1, <OWNER>.LIVRVAL LV WHERE "
                                   "L.CODIES = M.CODUNIC AND L1.CODLIVR = L.CODLIVR AND L1.CODLIVR1 = LV.CODLIVR1");
        // The structure has to be taken over before CreateDataSet. It comes from the same query,
        // which is why the values can be copied by position below.
        rez.CopyFieldDefs(*q);
        rez.CreateDataSet();
        rez.Open();
        for (q->First(); !q->Eof(); q->Next())
        {
            rez.Append();
            for (int i = 0; i < q->FieldCount(); ++i)
                rez.Fields(i)->SetValue(q->Fields(i)->Value());
            rez.Post();
        }
    }
    // 3
    CurataTabla("TMP_MANEVRA");
    // From here on the table holds articles, as SetareRetetaImplicita expects; the deliveries were
    // already read into rez while it still held the documents.
    SetCoduriFiltru(&rez, "CODOBIECT", tfAll, true);
    // 4
    SetareRetetaImplicita(&rez, true);
    // 5, 6: nothing stored until the one commit at the end
    for (rez.First(); !rez.Eof(); rez.Next())
    {
        Application->ProcessMessages();
        const String poz = IntToStr(CodDin(&rez, "CODLIVR1"));
        // A zero is not written, so a delivery for which nothing was found keeps what it has. The
        // rows started with the stored codes, so an unchanged one is simply written again with its
        // own values.
        if (const int64_t r = CodDin(&rez, "CODPRODCOMP"); r != 0)
            c->ExecuteDirect("UPDATE <OWNER>.LIVR1 SET CODPRODCOMP = " + IntToStr(r) + " WHERE CODLIVR1 = " + poz);
        if (const int64_t p = CodDin(&rez, "CODPROIECT"); p != 0)
            c->ExecuteDirect("UPDATE <OWNER>.LIVR1 SET CODPROIECT = " + IntToStr(p) + " WHERE CODLIVR1 = " + poz);
    }
    c->ExecuteDirect("COMMIT");
}

void TIesiriDB::DescarcareAutomataStoc(TObject *)
{
    // 1
    if (MultiLangMsgDlg("`` Incep procedura de descarcare automata stocuri ?", "Confirma :", mtConfirmation,
                        taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    // 2
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // 3
    int64_t ioArt = ConstantaInt("CodIoArtVal");
    // The type from the settings is used without asking; the user chooses only when there is none.
    if (ioArt < 1)
    {
        auto q = qlvtools::OpenSql("SELECT IO.CODIOART, IO.DEN_IOART FROM <OWNER>.TMP_IOART_LUNA IOL, <OWNER>.IOART IO "
                                   "WHERE IOL.MG = 5 AND IOL.CODIOART = IO.CODIOART");
        // If the AlegeIoArtValoric hook is set it replaces the dialog and gets the open query to
        // choose from.
        if (!q->IsEmpty() && AlegeIoArtValoric)
            ioArt = AlegeIoArtValoric(q.get());
        else if (!q->IsEmpty())
        {
            TQlvListDlg dlg(nullptr);
            // The list must stay unsorted, because the index Execute returns is used as a position
            // in coduri, which is filled in the order of the query.
            dlg.SetSorted(false);
            dlg.SetCaption("Tip contabil implicit la onorare valoric");
            std::vector<int64_t> coduri;
            for (q->First(); !q->Eof(); q->Next())
            {
                auto *item = new TQlvDBListDlgItem;
                item->Display = q->FieldByName("DEN_IOART")->AsString();
                item->Cod = q->FieldByName("CODIOART")->AsLargeInt();
                dlg.Add(item);
                coduri.push_back(item->Cod);
            }
            // One row more than the entries, up to 12: 3 entries show 4 rows, 11 show 12 and 30
            // also show 12.
            dlg.SetVisibleItems(dlg.Count() < 12 ? dlg.Count() + 1 : 12);
            const int i = dlg.Execute(nullptr);
            // An index outside the list becomes 0 and leads to the message below.
            ioArt = i >= 0 && i < int(coduri.size()) ? coduri[size_t(i)] : 0;
        }
    }
    // Ends the command before the working tables are cleared and before a document is touched.
    if (ioArt < 1)
    {
        MultiLangMsgDlg("``Nu ai setat in constante si nici nu ai selectat manual un tip contabil implicit la onorare "
                        "valoric ",
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // 4
    for (const char *t : {"TMP_MANEVRA", "TMP_PRELAUTOMAT_CODIOART", "TMP_PRELAUTOMAT_CODGEST"})
        CurataTabla(t);
    if (TDataSet *v = IesTable->CurrentViewDataset())
        SetCoduriFiltru(v, "CodIes", tfAll, true);
    // 5
    auto q = qlvtools::OpenSql("SELECT DISTINCT LV.GEST AS CODGEST, LV.CODOBIECT FROM <OWNER>.TMP_MANEVRA M, "
                               "<OWNER>.LIVR L, <OWNER>.LIVR1 L1, <OWNER>.LIVRVAL LV WHERE L.CODIES = M.CODUNIC AND "
                               "L1.CODLIVR = L.CODLIVR AND LV.CODLIVR1 = L1.CODLIVR1");
    if (q->IsEmpty())
    {
        MultiLangMsgDlg("``Nu exista livrari valorice la facturile din view", String(), mtError, taCenter, {mbOK},
                        mbOK, 0);
        return;
    }
    // The posting loop walks this copy, so it does not depend on the position or state of the
    // displayed dataset.
    TMemTable vedere(nullptr);
    if (TDataSet *v = IesTable->CurrentViewDataset())
        vedere.CopyDataSet(*v, true);
    // 6
    const String livrari = " FROM <OWNER>.TMP_MANEVRA M, <OWNER>.LIVR L, <OWNER>.LIVR1 L1, <OWNER>.LIVRVAL LV WHERE "
                           "L.CODIES = M.CODUNIC AND L1.CODLIVR = L.CODLIVR AND LV.CODLIVR1 = L1.CODLIVR1";
    TMemTable linii(nullptr);
    {
        // Has to be read while TMP_MANEVRA still holds the document codes, since the table is
        // emptied for the article codes right after.
        auto l = qlvtools::OpenSql("SELECT CODIES1, LV.GEST AS CODGEST" + livrari);
        linii.CopyDataSet(*l, true);
        linii.SetIndexFieldNames("CodIes1");
    }
    // 7
    CurataTabla("TMP_MANEVRA");
    // The query is distinct by pair of store and article, not by each alone: the pairs (1, 7) and
    // (2, 7) put article 7 into the table and the list twice. The set of types further down
    // removes such repeats.
    std::vector<int64_t> gestiuni, obiecte;
    for (q->First(); !q->Eof(); q->Next())
    {
        if (const int64_t o = CodDin(q.get(), "CODOBIECT"); o != 0)
        {
            InsereazaAutonom("TMP_MANEVRA", "CODUNIC", o);
            obiecte.push_back(o);
        }
        if (const int64_t g = CodDin(q.get(), "CODGEST"); g != 0)
        {
            InsereazaAutonom("TMP_PRELAUTOMAT_CODGEST", "CODGEST", g);
            gestiuni.push_back(g);
        }
    }
    // 8
    std::set<int64_t> tipuri;
    if (KConst)
    {
        // The article caches are loaded once before the loop, which then positions on each article
        // and reads its default type.
        KConst->GetNartObjInCash(false);
        KConst->GetNartObj1InCash();
        for (int64_t o : obiecte)
            if (KConst->SetRecordNartObj(o))
                if (TField *f = KConst->GetNArtObj()->FindField("ContImplicit"); f && f->AsLargeInt() != 0)
                    tipuri.insert(f->AsLargeInt());
    }
    // The store's own CODCONT is added to the types of the articles. GetDenumire returns text, so
    // an empty or non-numeric answer becomes 0 and is skipped.
    for (int64_t g : gestiuni)
        if (const int64_t c = StrToIntDef(GetDenumire(g, "CODGEST", "CODCONT", "NGEST").trimmed(), 0); c != 0)
            tipuri.insert(c);
    for (int64_t t : tipuri)
        InsereazaAutonom("TMP_PRELAUTOMAT_CODIOART", "CODIOART", t);
    // 9
    TMemTable stoc(nullptr);
    {
        // The stock is read once, and the same table is handed to the generator of each document.
        auto s = qlvtools::OpenSql(GetSqlManStoc(nullptr, -1, false, false, false, nullptr));
        stoc.CopyDataSet(*s, true);
        // Within an article, store and type the positions are ordered by acquisition date, oldest
        // first.
        stoc.SetIndexFieldNames("CodObiect;Gest;CodIoArt;DataAchiz");
    }
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TQlvDBMemTable io(nullptr);
    int32_t difPret = 0, areTvaNeex = 0;
    // If the type has no record for the working month, both values stay 0.
    if (GetRecordIoArt(ioArt, io, luna.An, luna.Luna) && !io.IsEmpty())
    {
        difPret = io.FieldByName("DifPret")->AsInteger();
        areTvaNeex = io.FieldByName("AreTVANeex")->AsInteger();
    }
    // 10
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // A local object closes the progress window on each way out, including the exceptions thrown
    // from the loop.
    struct TProgres
    {
        explicit TProgres(int n)
        {
            InitProgress(nullptr, nullptr, nullptr, "Descarcare automata stoc", false);
            SetProgressMsg("Descarcare automata stoc", 0, n, "Descarcare automata stoc");
        }
        ~TProgres() { CloseProgress(); }
    } progres(vedere.RecordCount());
    TField *partener = vedere.FindField("Partener");
    for (vedere.First(); !vedere.Eof(); vedere.Next())
    {
        Application->ProcessMessages();
        RunProgress(" ");
        const int64_t codIes = CodDin(&vedere, "CodIes");
        // The list may also hold documents without value deliveries; they are passed over here. A
        // code of 0 is skipped without running the query.
        if (codIes == 0 ||
            qlvtools::OpenSql("SELECT COUNT(*) AS N FROM <OWNER>.LIVR L, <OWNER>.LIVR1 L1, "
                              "<OWNER>.LIVRVAL LV WHERE L.CODIES = " +
                              IntToStr(codIes) + " AND L1.CODLIVR = L.CODLIVR AND LV.CODLIVR1 = L1.CODLIVR1")
                    ->Fields(0)
                    ->AsLargeInt() == 0)
            continue;
        // Each document gets its own generator, which is destroyed at the end of its turn, so no
        // lines or settings carry over to the next.
        TGenerareIesiri g(partener && !partener->IsNull() ? partener->AsLargeInt() : 0,
                          int32_t(CodDin(&vedere, "TipDoc")), codIes, c, KConst);
        g.CodIoArtVal = int32_t(ioArt);
        g.aDifPretVal = difPret;
        g.aAreTvaNeexVal = areTvaNeex;
        g.ADuDocLaParitateUnu();
        bool rezolvat = false;
        g.DoPreluareAutomataStoc(-1, &stoc, rezolvat, &linii);
        TDataSet *h = g.TmpIesiri;
        h->First();
        // The number and certificate, each with its book, are handed over from the document's own
        // header before it is posted.
        SetNrDocInitial(h->FieldByName("NrDoc")->AsFloat(), CodDin(h, "CarnetDoc"), CodDin(h, "NrCertif"),
                        CodDin(h, "CarnetCertif"));
        g.PreluareAutomataStoc = true;
        // a refused document ends the command; the ones before it stay posted, its locks are left to the caller
        bool postat = false;
        try
        {
            postat = g.DoPostRecord();
        }
        catch (...)
        {
            // The test is needed because DoPostRecord may already have ended the transaction
            // itself. The exception is then passed on, so the loop stops.
            if (c->InTransaction())
                c->Rollback();
            throw;
        }
        // A refusal reported by false is treated like an exception: the document is rolled back
        // and the generator's message becomes the error text.
        if (!postat)
        {
            if (c->InTransaction())
                c->Rollback();
            throw Exception(g.EroareOracle);
        }
        // One commit for each document, so a failure at the third does not undo the first two.
        if (c->InTransaction())
            c->Commit();
        // The locks are given up only after the commit; earlier, others could take the same stock
        // before the discharge is visible to them.
        ReleaseAllStocLock();
    }
    // 11: the working objects and the progress go with the scope
}
