// The recipe and the project an order line is produced by: chosen among its article's, proposed from the client-order
// line an internal line comes from, and the line's materials and labour filled from the recipe.
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "production/ProdLansare.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <vector>

namespace
{
// Chooses the recipe and the project for an order line and carries the choice into the line's
// rows. Small query helpers read keys and amounts with null or absent fields taken as zero, and
// both selection routines rest on that. The recipe side filters a view, settles on its current
// row, reads type, quantity and price from it, then fills materials and labour and links them. The
// project side opens its own view, may generate a generic project, and translates the chosen code
// before returning it. Both show the component or node equivalents through replaceable function
// objects, where a true result means the choice is rejected.
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

int64_t Intreg(const String &Sql)
{
    auto q = Deschide(Sql);
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
}

int64_t Camp(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

double Real(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace

namespace NProdCompDB
{
// The first column of Randuri must be the key, because it is what Ales receives. The keys are
// collected in the same order as the dialog items, so the index returned by the dialog is also the
// index of the key. An empty set returns false before any dialog appears, and on false Ales keeps
// the caller's value.
bool AlegeDinLista(TDataSet *Randuri, const String &Titlu, TControl *aCtrl, int64_t &Ales)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(Titlu);
    std::vector<int64_t> coduri;
    for (Randuri->First(); !Randuri->Eof(); Randuri->Next())
    {
        auto *item = new TQlvListDlgItem;
        String text;
        // Up to three columns make the visible text, key included, with two spaces between them; a
        // narrower set simply shows fewer.
        for (int i = 0; i < Randuri->FieldCount() && i < 3; ++i)
            text += (i ? "  " : "") + Randuri->Fields(i)->AsString();
        item->Display = text;
        dlg.Add(item);
        coduri.push_back(Randuri->Fields(0)->AsLargeInt());
    }
    if (coduri.empty())
        return false;
    const int r = dlg.Execute(aCtrl);
    if (r < 0 || r >= int(coduri.size()))
        return false;
    Ales = coduri[size_t(r)];
    return true;
}

// The default shows the equivalents and returns false, which SelectReteta takes as acceptance. A
// replacement that returns true makes SelectReteta report the recipe as incoherent and zero its
// code. The price written to pu is not passed on.
std::function<bool(const TCompEchivCerere &)> ArataCompEchiv = [](const TCompEchivCerere &c)
{
    double pu = 0;
    ProdLansare::ArataCompEchiv(c.EditMode, c.CodReteta, c.CodComanda1, c.CodObiect, c.CantAcceptat, c.CompEch,
                                c.Manopera, pu);
    return false;
};

namespace
{
// The served client line's price in the internal order's currency (plus "ProcPretCmdInt" percent) and the recipe of
// its project's root.
double GetPUCmdCli(int64_t CodCmdCli1, int64_t Moneda, TDateTime DataRef, int64_t &RetetaCmdCli, double Procent)
{
    const String data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", DataRef) + "','DD.MM.YYYY')";
    const String an = IntToStr(Qlv32_MainSQLConnection->VS.AnLucru),
                 luna = IntToStr(Qlv32_MainSQLConnection->VS.LunaLucru);
    // The bank constants are looked up for the working year and month of the connection, not for
    // DataRef, and are cast to numbers so that SQL can compare them with 0.
    const auto banca = [&](const char *c)
    { return SQL_GetValConstanta("'" + String(c) + "', " + an + ", " + luna) + SQL_Cast_AsNumeric(); };
    const String bancaProd = banca("BancaProdV"), bancaSit = banca("BancaSitV");
    // The exchange rate uses the bank in BancaProdV, or the one in BancaSitV when the first is 0,
    // at the date DataRef.
    const String curs = SQL_GETCURSREFERINTA("c.moneda, CASE WHEN " + bancaProd + " = 0 THEN " + bancaSit + " ELSE " +
                                             bancaProd + " END, " + data);
    // The price is multiplied by the rate only when the client order's currency differs from
    // Moneda, with a missing currency counted as 0. The left join limited to the root node keeps
    // the price available for a line without a project; its recipe then comes back as null and is
    // turned into 0.
    auto q = Deschide("SELECT CASE WHEN COALESCE(c.moneda, 0) <> " + IntToStr(Moneda) + " THEN c1.pu * " + curs +
                      " ELSE c1.pu END pu, PN0.CodReteta FROM <OWNER>.comanda1 c1 INNER JOIN <OWNER>.comanda c ON "
                      "c.codcomanda = c1.codcomanda LEFT JOIN <OWNER>.proiectnod pn0 ON pn0.codproiect = c1.codproiect "
                      "AND COALESCE(pn0.nodoriginal,0) = 0 WHERE c1.codcomanda1 = " +
                      IntToStr(CodCmdCli1));
    // Cleared before the empty test, so a client line that is not found gives both a zero price
    // and a zero recipe.
    RetetaCmdCli = 0;
    if (q->IsEmpty())
        return 0;
    double pu = q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
    RetetaCmdCli = q->Fields(1)->IsNull() ? 0 : q->Fields(1)->AsLargeInt();
    // The percentage applies to the converted price: 200 with Procent 10 gives 200 + 200 * 10 /
    // 100 = 220. A negative percentage lowers it.
    if (Procent != 0)
        pu = pu + pu * Procent / 100;
    return pu;
}
} // namespace

// Settles CodReteta first and then fills the material and labour rows from it, so the view v must
// stand on the chosen recipe before the filling starts. With CodCmdCli1 above zero, the line comes
// from a client order and the incoming recipe is kept as the proposal; otherwise it is dropped and
// chosen again. False means that nothing was chosen or that the user stopped, and it is returned
// before the rows are filled.
bool SelectReteta(TDataSet *CmdProdMat, TDataSet *CmdProdMan, TDataSet *Comand1, TQlvDBDataConnection *DCProdComp,
                  TControl *, int64_t &CodReteta, int32_t &TipReteta, double &CoefInd, TDateTime DataRef,
                  int64_t Sectie, bool Unica, int64_t CodCmdCli1, bool DinPreluari, int64_t Moneda,
                  const TAlegeReteta &Alege)
{
    MsgHolderTrace("Enter SelectReteta ");
    MsgHolderTrace("OldCodReteta ", IntToStr(CodReteta));
    // The old code is saved before the parameter can be cleared, because the search below still
    // opens on it. An early false return on a line without a client order leaves CodReteta at 0
    // for the caller.
    const int64_t vechi = CodReteta;
    if (CodCmdCli1 < 1)
        CodReteta = 0;
    MsgHolderTrace("CodReteta ", IntToStr(CodReteta));
    if (Real(Comand1, "CantAcceptat") == 0)
    {
        MultiLangMsgDlg("Cantitate acceptata zero ...", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    // The module is created on first use and kept in a global, so later calls share the same
    // instance and its Sectia field.
    if (!ProdCompDB)
        TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
    TProdCompDB *m = ProdCompDB;
    // a recipe added from the search belongs to the order's section, on every way out put back
    struct TSectie
    {
        TProdCompDB *m;
        ~TSectie() { m->Sectia = 0; }
    } sectie{m};
    // Set after the guard object exists, so an exception or an early return also resets it. The
    // guard writes 0, not the value found on entry.
    m->Sectia = Sectie;
    // The first field of Comand1 is taken as the key of the order line, and the rows of both
    // detail sets are matched against it through CodComanda1.
    const int64_t linie = Comand1->Fields(0)->AsLargeInt(), obiect = Camp(Comand1, "CodObiect");
    double pretCmdCli = 0;
    int64_t retetaCmdCli = 0;
    // the recipe view: the connection's, else the module's own list of the same text
    std::unique_ptr<TQlvDBSQLTable> propriu;
    TDataSet *v = nullptr;
    if (DCProdComp)
        DCProdComp->EnsureConnected();
    // Refreshes the recipe list and points v at it again, so code that follows must use v and not
    // a dataset pointer kept from before. The fallback table is created once and reopened on later
    // calls, which loses its row position; values needed from the current row have to be read
    // before the next call.
    const auto filtreaza = [&](bool PeArticole, bool SiAscunse)
    {
        MsgHolderTrace("Before filter DCPRODCOMP ");
        FiltreazaRetete(DCProdComp, obiect, PeArticole, SiAscunse);
        v = DCProdComp ? DCProdComp->DataSet() : nullptr;
        if (!v)
        {
            if (!propriu)
            {
                propriu = std::make_unique<TQlvDBSQLTable>(nullptr);
                propriu->SetConnection(Qlv32_MainSQLConnection);
            }
            propriu->Close();
            propriu->SetSQLText("SELECT * FROM (" + m->SqlView("ViewMicNefiltrat") + ") b_PG ORDER BY CodProdComp");
            propriu->Open();
            v = propriu.get();
        }
        MsgHolderTrace("After filter DCPRODCOMP ", IntToStr(v->RecordCount()));
    };
    double cantReteta = 0, pretReteta = 0;
    // Copies the values of the row on which v stands, so it has to be called after a row has been
    // located or picked. It overwrites the caller's TipReteta and CoefInd as well as the local
    // quantity and price.
    const auto preiaDate = [&]
    {
        TipReteta = int32_t(Camp(v, "TipReteta"));
        cantReteta = Real(v, "Cant");
        const int64_t moneda = Camp(v, "CodMoneda");
        // A recipe priced in a currency is converted at the DataRef rate when the constant
        // PretCmdInt is 5: PretValuta 20 at a rate of 4.5 gives 90. Without a currency code, or
        // with another setting, the stored Pret is used as it is.
        if (moneda > 0 && m->Constanta("PretCmdInt") == 5)
            pretReteta = Real(v, "PretValuta") *
                         GetCursMoneda(int32_t(moneda), int32_t(GetBancaProdV()), FormatDateTime("dd.mm.yyyy", DataRef));
        else
            pretReteta = Real(v, "Pret");
        CoefInd = Real(v, "CoefIndirecte");
    };
    filtreaza(false, false);
    if (CodCmdCli1 > 0)
    {
        MsgHolderTrace("CodCmdCli1 ", IntToStr(CodCmdCli1));
        // The narrowed filter is needed only while the proposal is read. The catch and the lines
        // after it both put the wide filter back, so the view is restored whether the reading
        // succeeds or throws.
        try
        {
            // Hidden recipes are let into the list only when the line is being taken over.
            filtreaza(true, DinPreluari);
            v->Locate("CodProdComp", Variant(static_cast<long long>(CodReteta)));
            // retetaCmdCli is not copied into CodReteta. It only tells the later steps whether the
            // client's project has a recipe, while pretCmdCli goes on to the material rows.
            pretCmdCli = GetPUCmdCli(CodCmdCli1, Moneda, DataRef, retetaCmdCli, double(m->Constanta("ProcPretCmdInt")));
            MsgHolderTrace("PretCmdCli ", FloatToStr(pretCmdCli));
            // Read here, before the wide filter is restored, because restoring it can move v to
            // another row.
            preiaDate();
            MsgHolderTrace("PreiaDateReteta ");
        }
        catch (...)
        {
            MsgHolderTrace("finally Before filter DCPRODCOMP ");
            filtreaza(false, false);
            MsgHolderTrace("finally After filter DCPRODCOMP ", IntToStr(v->RecordCount()));
            throw;
        }
        MsgHolderTrace("finally Before filter DCPRODCOMP ");
        filtreaza(false, false);
        MsgHolderTrace("finally After filter DCPRODCOMP ", IntToStr(v->RecordCount()));
    }
    // The choice is skipped when all three hold: there is a client line, its project has a recipe
    // and the line is being taken over. CodReteta and the values already read then stand. If one
    // is missing, for instance retetaCmdCli is 0, the recipe is chosen below.
    if (!(CodCmdCli1 > 0 && retetaCmdCli > 0 && DinPreluari))
    {
        MsgHolderTrace("not ((CodCmdCli1 > 0) and (CodRetetaCmdCli > 0) and DinPreluari)");
        if (Unica)
        {
            MsgHolderTrace("Unica, RecordCount:", IntToStr(v->RecordCount()));
            bool gasit = false;
            // Codes 0 and 1 are passed over as choices, so a list of three rows can hold a single
            // real recipe. With codes 0, 1 and 57 the loop stops on 57 and leaves v there, which
            // is what the reading after the branch relies on.
            if (v->RecordCount() == 3)
                for (v->First(); !v->Eof(); v->Next())
                    if (Camp(v, "CodProdComp") != 0 && Camp(v, "CodProdComp") != 1)
                    {
                        gasit = true;
                        break;
                    }
            if (!gasit)
            {
                MsgHolderTrace("Unica, RecordCount <> 3");
                // With another number of rows the recipe marked Implicit is taken without asking.
                // If the view has no such column or no marked row, the choice fails instead of
                // picking an arbitrary row.
                if (!v->FindField("Implicit"))
                    return false;
                MsgHolderTrace("DCProdComp.DataSet.FindField(Implicit) <> nil");
                if (!v->Locate("Implicit", Variant(1LL)))
                {
                    MsgHolderTrace("Nu am gasit implicit, Exit");
                    return false;
                }
            }
        }
        else
        {
            MsgHolderTrace("not Unica, deschidem viewul");
            int64_t ales = vechi;
            bool ok = false;
            // The caller's chooser replaces the search window when given. Its answer counts only
            // if the code is also found in v, since the following steps read the row and not the
            // code.
            if (Alege)
                ok = Alege(v, ales) && v->Locate("CodProdComp", Variant(static_cast<long long>(ales)));
            else if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            {
                QChar enter(13);
                // The search opens on the old recipe, and 1 is the result accepted as a choice. An
                // empty view is refused even then, because there would be no row to read.
                ok = p->ShowSearch(enter, nullptr, -1, vechi, 0) == 1 && !v->IsEmpty();
            }
            if (!ok)
                return false;
            preiaDate();
        }
        // Both branches above end with v on the chosen recipe, so the code is taken from the row
        // and not from the dialog or the chooser.
        CodReteta = Camp(v, "CodProdComp");
        MsgHolderTrace("CodReteta:", IntToStr(CodReteta));
        preiaDate();
        MsgHolderTrace("Date preluate din reteta");
    }
    // the deadline the operations are scheduled back from
    TDateTime termen = Comand1->FindField("Termen") ? Comand1->FieldByName("Termen")->AsDateTime() : TDateTime(0);
    // Rule 2 computes the deadline from the recipe's duration, rule 3 uses DataRef itself, and
    // other values keep the line's own Termen, which is zero when the field does not exist.
    const int64_t regula = m->Constanta("TermenCalcCmdInt");
    if (regula == 2)
    {
        // A recipe without a quantity is treated as a lot of 1, which avoids dividing by zero.
        const double lot = Real(v, "Cant") == 0 ? 1 : Real(v, "Cant");
        // The duration counts per lot, and dividing by 1440 turns minutes into the days that a
        // date is counted in. For Cant 100, a lot of 10 and Durata 300, the value is 10 * 300 /
        // 1440 = 2.08, which Trunck receives before the days are added to DataRef.
        termen = DataRef + double(Trunck(Real(Comand1, "Cant") / lot * Real(v, "Durata") / 1440));
    }
    else if (regula == 3)
        termen = DataRef;
    // The question comes last in the condition, so it appears only when the deadline is missing
    // and the recipe has operations to schedule. No is the default answer and stops before any row
    // is filled.
    if (double(termen) == 0 &&
        Intreg("SELECT count(*) FROM <OWNER>.prodman WHERE codprodcomp = " + IntToStr(CodReteta)) > 0 &&
        MultiLangMsgDlg("Termen necompletat !#Data start pt operatii nu se va completa !##Continui ?", String(),
                        mtWarning, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return false;
    int mds = 1;
    if (CmdProdMat)
        GetRecordsProdMat(CmdProdMat, Comand1, mds, CodReteta, cantReteta, Real(v, "CantUM1"), pretReteta, DataRef,
                          pretCmdCli);
    if (CmdProdMan)
        GetRecordsProdMan(CmdProdMan, Comand1, CodReteta, cantReteta, pretReteta, Sectie, int(double(termen)), mds);
    // the materials point at the order's labour row that consumes them
    if (CmdProdMat && CmdProdMan)
    {
        // The rows are walked through a clone that shares the data but has its own cursor, so the
        // edits reach CmdProdMat while its current row does not follow the loop.
        TMemTable mat(nullptr);
        mat.CloneCursor(*CmdProdMat, true);
        for (mat.First(); !mat.Eof(); mat.Next())
        {
            // Rows of other order lines, and materials with no positive labour link, are left as
            // they are.
            if (Camp(&mat, "CodComanda1") != linie || Camp(&mat, "CodCmdProdMan") <= 0)
                continue;
            // At this point the material's CodCmdProdMan is compared with CodMan, the recipe-side
            // code, and is then replaced by the first field of the labour row found. If the
            // material holds 12 and the labour row with CodMan 12 has key -3, the material ends
            // with -3. The CodComanda1 test keeps it from being linked to another line that uses
            // the same recipe.
            TMemTable man(nullptr);
            man.CloneCursor(*CmdProdMan, true);
            bool gasit = false;
            for (man.First(); !man.Eof(); man.Next())
                if (Camp(&man, "CodComanda1") == linie && Camp(&man, "CodMan") == Camp(&mat, "CodCmdProdMan"))
                {
                    gasit = true;
                    break;
                }
            // A material whose labour row is not in the order keeps its old link value.
            if (!gasit)
                continue;
            mat.Edit();
            mat.FieldByName("CodCmdProdMan")->SetAsLargeInt(man.Fields(0)->AsLargeInt());
            mat.Post();
        }
    }
    // When the client's project supplied a recipe, its recorded equivalents are applied directly
    // to the materials. In the other cases the equivalents are handled by ArataCompEchiv.
    if (CodCmdCli1 > 0 && CodReteta > 0 && retetaCmdCli > 0)
        GetRecordsNodEchiv(CmdProdMat, Comand1, CodCmdCli1);
    else
    {
        TCompEchivCerere c;
        c.CodReteta = Camp(v, "CodProdComp");
        c.CodComanda1 = linie;
        // The quantity is passed on after conversion with Paritate: 12 with a ratio of 0.5 gives
        // 6. A dataset without that field counts as ratio 1.
        c.CantAcceptat = Real(Comand1, "Cant") * (Comand1->FindField("Paritate") ? Real(Comand1, "Paritate") : 1);
        c.CompEch = CmdProdMat;
        c.Manopera = CmdProdMan;
        c.aDCProdComp = DCProdComp;
        c.CodObiect = obiect;
        c.Termen = termen;
        if (ArataCompEchiv && ArataCompEchiv(c))
        {
            // A rejected recipe is reported through the code, not the result: the method still
            // returns true, with CodReteta at 0.
            CodReteta = 0;
            MultiLangMsgDlg("Reteta incoerenta", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        }
    }
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    return true;
}

// Carries the substitutions recorded on a client order line over to the materials of the internal
// line. It reads the equivalents in one query, finds the material by CodProdMat and overwrites its
// object, dimensions and unit, so the material rows must already have been filled by
// GetRecordsProdMat.
void GetRecordsNodEchiv(TDataSet *ProdMat, TDataSet *Comand1DataSet, int64_t CodCmdCli1)
{
    const String linie = IntToStr(Comand1DataSet->Fields(0)->AsLargeInt());
    ProdMat->SetFiltered(false);
    // The filter confines the search to this order line; otherwise Locate could hit the same
    // CodProdMat on another line and change that one.
    ProdMat->SetFilter("CodComanda1 = " + linie);
    ProdMat->SetFiltered(true);
    // The query covers the root node of the client's project and the nodes directly below it.
    // Joining nodechiv on both the node and the client line leaves out nodes without a recorded
    // substitution and substitutions made for other lines.
    auto q = Deschide("SELECT NE.*, pn.codprodmat, um1.codum1 umsec, um1.den_um1 den_um FROM <OWNER>.comanda1 c1 "
                      "INNER JOIN <OWNER>.proiectnod pn0 ON pn0.codproiect = c1.codproiect AND "
                      "COALESCE(pn0.nodoriginal,0) = 0 INNER JOIN <OWNER>.proiectnod pn ON pn.codproiect = "
                      "pn0.codproiect AND (pn.nodoriginal = pn0.codproiectnod OR COALESCE(pn.nodoriginal, 0) = 0) "
                      "INNER JOIN <OWNER>.nodechiv ne ON ne.codproiectnod = pn.codproiectnod AND ne.codcomanda1 = "
                      "c1.codcomanda1 LEFT JOIN <OWNER>.nartobj obj ON obj.codobiect = pn.codobiect LEFT JOIN "
                      "<OWNER>.nart art ON art.codarticol = obj.codarticol LEFT JOIN <OWNER>.num1 um1 ON um1.codum = "
                      "art.codum AND COALESCE(um1.secundara, 0) = 0 WHERE c1.codcomanda1 = " +
                      IntToStr(CodCmdCli1));
    for (q->First(); !q->Eof(); q->Next())
    {
        // An equivalent for a component that the chosen recipe does not have is ignored.
        if (!ProdMat->Locate("CodProdMat", Variant(static_cast<long long>(Camp(q.get(), "CODPRODMAT")))))
            continue;
        // Fields that the caller's dataset lacks are skipped, so differently built material sets
        // can be passed in.
        const auto pune = [&](const char *c, const Variant &x)
        {
            if (TField *f = ProdMat->FindField(c))
                f->SetValue(x);
        };
        ProdMat->Edit();
        // Must come before CodObiect is written below, because it saves the object being replaced;
        // in the other order both fields would hold the substitute.
        pune("CodObiectOrig", Variant(static_cast<long long>(Camp(ProdMat, "CodObiect"))));
        for (const char *d : {"D1", "D2", "D3"})
            pune(d, Variant(Real(q.get(), d)));
        pune("TipEchiv", Variant(static_cast<long long>(Camp(q.get(), "TIP"))));
        pune("PARITATEEchiv", Variant(Real(q.get(), "PARITATE")));
        const int64_t o = Camp(q.get(), "CODOBIECT");
        pune("CodObiect", Variant(static_cast<long long>(o)));
        pune("Den_Obiect", Variant(GetDenObiectEXT(o)));
        const Variant den(q->FieldByName("DEN_UM")->AsString());
        // The unit's name is written under two field names, and pune fills whichever of them the
        // dataset has.
        pune("Den_UM", den);
        pune("DenUM", den);
        pune("UMSec", Variant(static_cast<long long>(Camp(q.get(), "UMSEC"))));
        ProdMat->Post();
    }
}
} // namespace NProdCompDB

namespace NProiectDB
{
// The default shows the node equivalents and returns false, which SelectProiect takes as
// acceptance; a replacement returning true makes it drop the project and its equivalents.
std::function<bool(const TNodEchivCerere &)> ArataNodEchiv = [](const TNodEchivCerere &c)
{
    ProdLansare::ArataNodEchiv(c.EditMode, c.CodProiect, c.CodComanda1, c.CodObiect, c.CantAcceptat, c.AcceptUM1, c.D1,
                               c.D2, c.D3, c.NodEch);
    return false;
};

namespace
{
int64_t GetCodReteta(int64_t CodProiect)
{
    auto q = Deschide("SELECT CodReteta from <OWNER>.ProiectNod where NodOriginal = 0 and codProiect = " +
                      IntToStr(CodProiect));
    // The recipe is taken only when the project has exactly one root row. No row, several rows or
    // a null recipe all give 0.
    return q->RecordCount() == 1 && !q->Fields(0)->IsNull() ? q->Fields(0)->AsLargeInt() : 0;
}

// Deletes from the end until the dataset is empty, going back to the last row after each deletion.
// A null or closed dataset is accepted and left alone.
void StergeEchivalente(TDataSet *NodEchiv)
{
    if (!NodEchiv || !NodEchiv->Active())
        return;
    for (NodEchiv->Last(); !NodEchiv->IsEmpty(); NodEchiv->Last())
        NodEchiv->Delete();
}

// Locate takes a plain value for one field and a variant array for several. The helper handles one
// or two values, in the order of the names in Campuri, and must not be given an empty list.
bool Gaseste(TDataSet *v, const char *Campuri, const std::vector<Variant> &Valori)
{
    return Valori.size() == 1 ? v->Locate(Campuri, Valori[0]) : v->Locate(Campuri, VarArrayOf({Valori[0], Valori[1]}));
}
} // namespace

// Both output codes are cleared at the start and filled only when a choice is made. Unica decides
// without asking; otherwise the user or the Alege function picks from the list. True can also come
// with CodProiect 0, when the user picks the zero row, so the result alone does not mean that a
// project exists.
bool SelectProiect(TDataSet *NodEchiv, TQlvDBDataConnection *DCProiect, int64_t CodComanda1, int64_t CodObiect,
                   double Acceptat, double AcceptUM1, double D1, double D2, double D3, int64_t &CodProiect,
                   int64_t &CodReteta, bool UseGeneric, bool Unica, bool GenerareGeneric, TControl *Key,
                   const TAlegeProiect &Alege)
{
    // Kept before the parameter is cleared, since the search opens on this old project.
    int64_t vechi = CodProiect;
    CodProiect = 0;
    CodReteta = 0;
    bool rezultat = false;
    MsgHolderTrace("OldCodProiect: ", IntToStr(vechi));
    if (Acceptat == 0)
    {
        MultiLangMsgDlg("Cantitate acceptata zero ...", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    // the lookup view of the projects: the connection's, else the module's own list
    std::unique_ptr<TQlvDBSQLTable> propriu;
    TDataSet *v = nullptr;
    // Closing and opening runs the query again, which is how a newly generated project gets into
    // the list. It also loses the current row, so callers locate after it. Without a connection
    // dataset, the module's own view text is run in a local table that is created once and reused.
    const auto redeschide = [&]
    {
        if (DCProiect)
        {
            DCProiect->EnsureConnected();
            v = DCProiect->GetDataSet();
        }
        if (v)
        {
            v->Close();
            v->Open();
            return;
        }
        if (!propriu)
        {
            propriu = std::make_unique<TQlvDBSQLTable>(nullptr);
            propriu->SetConnection(Qlv32_MainSQLConnection);
        }
        propriu->Close();
        propriu->SetSQLText(ProiectDB->SqlView("ViewMic"));
        propriu->Open();
        v = propriu.get();
    };
    // Reads CodProiect by reference, so the project must be assigned before the call. If the
    // request is rejected, the code goes back to 0 and the rows in NodEchiv are deleted, so no
    // equivalents remain for a project that was dropped.
    const auto echivalente = [&](bool Skip)
    {
        MsgHolderTrace("Intru pe echivalente");
        TNodEchivCerere c;
        c.CodProiect = CodProiect;
        c.CodComanda1 = CodComanda1;
        c.CantAcceptat = Acceptat;
        c.AcceptUM1 = AcceptUM1;
        c.D1 = D1;
        c.D2 = D2;
        c.D3 = D3;
        c.NodEch = NodEchiv;
        c.aDCProiect = DCProiect;
        c.CodObiect = CodObiect;
        c.SkipModificari = Skip;
        c.InitObjectsAttrFromNodEchiv = ProiectDB->Constanta("AutoValAtributCmd") == 1;
        if (ArataNodEchiv && ArataNodEchiv(c))
        {
            CodProiect = 0;
            MultiLangMsgDlg("Proiect incoerent", String(), mtError, taCenter, {mbOK}, mbOK, 0);
            StergeEchivalente(NodEchiv);
        }
    };
    try
    {
        if (!ProiectDB)
            TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
        // The object is set on the module before the view is opened, because the view is opened
        // for the object being ordered.
        ProiectDB->CodObiect = CodObiect;
        redeschide();
        MsgHolderTrace("DC filtrat (inreg) : ", IntToStr(v->RecordCount()));
        const int64_t generic = NProdCompDB::GetCodObiectGeneric(CodObiect);
        MsgHolderTrace("CodObiectGeneric: ", IntToStr(generic));
        if (GenerareGeneric)
        {
            MsgHolderTrace("Generare generic: DA");
            const auto cheie = [](int64_t o) { return std::vector<Variant>{Variant(1LL), Variant(static_cast<long long>(o))}; };
            // A generic project is generated only when neither the generic object nor the ordered
            // object has one in the list. The tests short-circuit, so finding one prevents the
            // generation, and the view is reopened only after a successful generation.
            if (!Gaseste(v, "Generic;CodObiectProd", cheie(generic)) && !Gaseste(v, "Generic;CodObiectProd", cheie(CodObiect)) &&
                GenereazaProiectGeneric(generic, CodObiect))
            {
                MsgHolderTrace("Am generat proiect generic");
                redeschide();
            }
        }
        if (Unica)
        {
            MsgHolderTrace("Unica:", "DA");
            // the projects with the first hundred keys are not taken without asking
            v->SetFilter("CodProiect > 100");
            v->SetFiltered(true);
            int64_t utilizare = 0;
            bool luat = false;
            // A single remaining project is taken as it is. With two or more, the one marked
            // Implicit wins over one marked Generic; if neither exists, or the filtered list is
            // empty, nothing is taken and the result stays false.
            if (v->RecordCount() == 1)
            {
                MsgHolderTrace("DC filtrat:", "1 record");
                v->First();
                luat = true;
            }
            else if (v->RecordCount() >= 2)
            {
                MsgHolderTrace("DC filtrat:", "multirecord");
                luat = v->Locate("Implicit", Variant(1LL)) || v->Locate("Generic", Variant(1LL));
            }
            if (luat)
            {
                rezultat = true;
                CodProiect = Camp(v, "CodProiect");
                utilizare = Camp(v, "CodUtilizare");
                MsgHolderTrace("Gasit implicit(cod utilizare):", IntToStr(utilizare));
                // The code returned is the one in CodUtilizare when it is filled, otherwise what
                // GetCodPrjAscuns gives. Project 250 with CodUtilizare 310 returns 310; with
                // CodUtilizare 0 it returns GetCodPrjAscuns(250).
                CodProiect = utilizare >= 1 ? utilizare : GetCodPrjAscuns(CodProiect);
            }
            MsgHolderTrace("CodUtilizare:", IntToStr(utilizare));
            v->SetFiltered(false);
            if (CodObiect != generic)
            {
                MsgHolderTrace("CodObiect <> CodObiectGeneric:", IntToStr(CodObiect) + "<>" + IntToStr(generic));
                echivalente(true);
            }
        }
        else if (UseGeneric || v->RecordCount() >= 2)
        {
            // Reached when a generic is wanted or the list has at least two rows. With one row or
            // none and UseGeneric off, nobody is asked and the method returns false with both
            // codes at 0.
            MsgHolderTrace("Use generic sau multirecord");
            // The old code is first translated through its CODUTILIZARE, so the search opens on
            // that project: an old code 250 with CODUTILIZARE 310 is looked up as 310. Without a
            // positive translation the old code is kept.
            const int64_t functional = vechi > 0 ? GetValInt(vechi, "CODPROIECT", "CODUTILIZARE", "PROIECT") : 0;
            if (functional > 0)
                vechi = functional;
            int64_t ales = vechi;
            bool ok = false;
            // As with recipes, a chooser's answer must also be found in v, because the project and
            // its CodUtilizare are read from the current row.
            if (Alege)
                ok = Alege(v, ales) && v->Locate("CodProiect", Variant(static_cast<long long>(ales)));
            else if (TQlvDBDataViewProps *props = GetDataViewProps(v))
            {
                QChar enter(13);
                const int r = props->ShowSearch(enter, nullptr, -1, vechi, 0);
                MsgHolderTrace("Modal result (trebuie sa fie 1):", IntToStr(r));
                ok = r == 1 && !v->IsEmpty();
            }
            if (ok)
            {
                const int64_t utilizare = Camp(v, "CodUtilizare");
                int64_t cod = Camp(v, "CodProiect");
                MsgHolderTrace("Am selectat proiectul:", IntToStr(utilizare) + "-" + IntToStr(cod));
                // Row 0 stands for no project. It is a valid answer: the old equivalents are
                // deleted and the method returns true with both codes at 0.
                if (cod != 0)
                {
                    // With RetPrjModif equal to 1 the picked project is returned unchanged; with
                    // another value it is translated in the same way as in the automatic case.
                    if (ProiectDB->Constanta("RetPrjModif") != 1)
                        cod = utilizare >= 1 ? utilizare : GetCodPrjAscuns(cod);
                    CodProiect = cod;
                    // A generic project gets its equivalents here and leaves CodReteta at 0. Only
                    // the other case looks up the recipe of the project's root.
                    if (UseGeneric)
                        echivalente(false);
                    else
                        CodReteta = GetCodReteta(cod);
                }
                else
                    StergeEchivalente(NodEchiv);
                rezultat = true;
            }
        }
        MsgHolderTrace("CodProiect:", IntToStr(CodProiect));
        MsgHolderTrace("UseGeneric:", UseGeneric ? "DA" : "NU");
    }
    catch (const Exception &e)
    {
        // The exception is traced and goes no further, so the caller sees the codes and the result
        // as they stood when it was thrown.
        MsgHolderTrace("Nu a trecut", e.Message());
    }
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    return rezultat;
}
} // namespace NProiectDB
