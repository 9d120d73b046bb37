// The output documents' default projects and recipes of value-tracked products, for a table of lines or for every
// value delivery of the documents of the list, and the automatic stock discharge of those deliveries.
#include "documents/outputs/NIesiriDB.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "production/NProdCompDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <vector>

namespace
{
int64_t CodDin(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
void Scrie(TDataSet *d, const char *Camp, int64_t V)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    d->FieldByName(Camp)->SetAsLargeInt(V);
    d->Post();
}
int64_t ConstantaInt(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
} // namespace

void TIesiriDB::SetareRetetaImplicita(TDataSet *DestTable, bool DescarcareBulk)
{
    const bool subunit = ConstantaInt("LivrRetImpSub") == 1;
    const String sub = IntToStr(g_SubunitateDoc);
    auto servit = [&](TDataSet *d)
    {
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
            if (!prj->Locate("CODOBIECTPROD", Variant(static_cast<long long>(CodDin(DestTable, "CodObiect"))), {}))
            {
                neacoperit = true;
                continue;
            }
            const int64_t proiect = CodDin(prj.get(), "CODPROIECT");
            Scrie(DestTable, "CodProiect", proiect);
            int64_t reteta = CodDin(prj.get(), "CODRETETA");
            if (!NProdCompDB::ProiectSimplu(proiect))
            {
                reteta = ConstantaInt("AutoProdContInt") == 1 ? NProdCompDB::GetRetetaCorespondenta(proiect)
                                                              : NProdCompDB::GetCodRetetaDinProiect(proiect);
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
    if (ret->IsEmpty())
        return;
    // 5
    for (DestTable->First(); !DestTable->Eof(); DestTable->Next())
        if (servit(DestTable) && CodDin(DestTable, "CodProiect") == 0 &&
            ret->Locate("CODOBIECT", Variant(static_cast<long long>(CodDin(DestTable, "CodObiect"))), {}))
            Scrie(DestTable, "CodProdComp", CodDin(ret.get(), "CODPRODCOMP"));
}

void TIesiriDB::SetRetetaImplicitaBulk(TObject *)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // 1
    CurataTabla("TMP_MANEVRA");
    if (TDataSet *v = IesTable->CurrentViewDataset())
        SetCoduriFiltru(v, "CodIes", tfAll, true);
    // 2
    TMemTable rez(nullptr);
    {
        auto q = qlvtools::OpenSql("SELECT L1.CODLIVR1, L1.CODPRODCOMP, L1.CODPROIECT, LV.CODOBIECT, LV.CODIOART FROM "
                                   "<OWNER>.TMP_MANEVRA M, <OWNER>.LIVR L, <OWNER>.LIVR1 L1, <OWNER>.LIVRVAL LV WHERE "
                                   "L.CODIES = M.CODUNIC AND L1.CODLIVR = L.CODLIVR AND L1.CODLIVR1 = LV.CODLIVR1");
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
    SetCoduriFiltru(&rez, "CODOBIECT", tfAll, true);
    // 4
    SetareRetetaImplicita(&rez, true);
    // 5, 6: nothing stored until the one commit at the end
    for (rez.First(); !rez.Eof(); rez.Next())
    {
        Application->ProcessMessages();
        const String poz = IntToStr(CodDin(&rez, "CODLIVR1"));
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
    if (ioArt < 1)
    {
        auto q = qlvtools::OpenSql("SELECT IO.CODIOART, IO.DEN_IOART FROM <OWNER>.TMP_IOART_LUNA IOL, <OWNER>.IOART IO "
                                   "WHERE IOL.MG = 5 AND IOL.CODIOART = IO.CODIOART");
        if (!q->IsEmpty() && AlegeIoArtValoric)
            ioArt = AlegeIoArtValoric(q.get());
        else if (!q->IsEmpty())
        {
            TQlvListDlg dlg(nullptr);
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
            dlg.SetVisibleItems(dlg.Count() < 12 ? dlg.Count() + 1 : 12);
            const int i = dlg.Execute(nullptr);
            ioArt = i >= 0 && i < int(coduri.size()) ? coduri[size_t(i)] : 0;
        }
    }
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
    // Stand-in: stock selection (subsystem 68) and document generator: the stock positions for the automatic
    // delivery (GetSqlManStoc) are not built, so no document is discharged
}
