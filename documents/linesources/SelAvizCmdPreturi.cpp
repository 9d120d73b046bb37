// The price a generated line takes over from its source row: the feeding table's price, the invoicing rate of
// the source currency, VAT removed from retail prices or added for type 3; and a production row's price from the
// value of its product.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "documents/inputs/NIntrariDB.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

using selaviz::Constanta;

double TESelAvizCmd::GetCursFacturare()
{
    // Posts a rate still being typed, so the lookups below see it. The sources are then tried in
    // order: no conversion when the document has its own currency, the row's own rate when
    // CmdCursPret is 2, and last the rate table. Without a match the rate is 1.
    if (ManCursuri && ManCursuri->Active() && ManCursuri->State() != dsBrowse)
        ManCursuri->Post();
    if (FMoneda != 0)
        return 1;
    TDataSet *v = ViewNesosite;
    if (CmdCursPret == 2)
        return v->Fields(18)->AsFloat();
    if (!ManCursuri || !ManCursuri->Active())
        return 1;
    const Variant moneda = Variant(v->Fields(17)->AsLargeInt());
    bool gasit = false;
    // A rate for the row's own bank and currency wins; the currency alone is the fallback.
    if (TField *banca = v->FindField("CodBanca"))
        gasit = ManCursuri->Locate("CodBanca;CodMoneda", VarArrayOf({Variant(banca->AsLargeInt()), moneda}), {});
    if (!gasit)
        gasit = ManCursuri->Locate("CodMoneda", moneda, {});
    if (!gasit)
        return 1;
    // Set only when the rate came from the table. MajCurs is a percentage on top: a rate of 4 with
    // 5 gives 4 * 1.05 = 4.2.
    MonedaFacturare = int32_t(v->Fields(17)->AsLargeInt());
    return ManCursuri->FieldByName("Curs")->AsFloat() * (1 + ManCursuri->FieldByName("MajCurs")->AsFloat() / 100);
}

double TESelAvizCmd::GetPretPreluat()
{
    // The steps build on each other: choose the price, convert it, take VAT out, then add it for
    // type 3. Rounding follows each change, so reordering them can alter the last decimals.
    TDataSet *v = ViewNesosite;
    double pret = v->Fields(5)->AsFloat();
    if (FTipDoc == 18 && Constanta("DIPrelMonCmd") == 1)
        return pret;
    if (TblAlimentare && TblAlimentare->Active() && TblAlimentare->FindField("Pret") &&
        TblAlimentare->FindField("CodComanda1") &&
        TblAlimentare->Locate("CodCmdProdMat", Variant(v->Fields(4)->AsLargeInt()), {}))
        pret = TblAlimentare->FieldByName("Pret")->AsFloat();
    const bool cuMoneda = (FTipDoc != 5 && FTipDoc != 9 && FTipDoc != 26) || (FTipDoc == 9 && FactInAsteptare);
    if (cuMoneda && v->Fields(17)->AsLargeInt() != 0)
    {
        TField *rot = v->FindField("RotValuta");
        const int cod = rot ? rot->AsInteger() : 0;
        const double curs = GetCursFacturare();
        CursFacturare = curs;
        // The count check protects the positional access to field 54.
        if ((FTipDoc == 1 || FTipDoc == 2) && IntrariDB && IntrariDB->IntrTable && IntrariDB->IntrTable->Active() &&
            IntrariDB->IntrTable->FieldCount() > 54)
        {
            TryToEdit(IntrariDB->IntrTable);
            IntrariDB->IntrTable->Fields(54)->SetAsFloat(curs);
        }
        // The rate is recorded on the document even where the price is not multiplied, as for type
        // 7 unless PrelPretNP is 2.
        if (FMoneda == 0 && (FTipDoc != 7 || Constanta("PrelPretNP") == 2))
            pret = RoundPret(pret * curs, cod);
        if (fDoc_CursFacturare != -1)
        {
            TryToEdit(DocTbl);
            DocTbl->Fields(fDoc_CursFacturare)->SetAsFloat(curs);
        }
    }
    TField *procTVA = DocTbl ? DocTbl->FindField("ProcTVA") : nullptr;
    const double tva = procTVA ? procTVA->AsFloat() : 0;
    TField *rotunjire = v->FindField("Rotunjire");
    TField *amanunt = v->FindField("PretCuAmanunt");
    // A retail price contains VAT: 119 at 19% becomes 100. For type 3 the next block brings it
    // back to 119.
    if (amanunt && amanunt->AsInteger() == 1 && procTVA)
    {
        pret = pret / (1 + tva / 100);
        if (rotunjire)
            pret = RoundPret(pret, rotunjire->AsInteger());
    }
    if (FTipDoc == 3)
    {
        pret = pret * (1 + tva / 100);
        if (rotunjire)
            pret = RoundPret(pret, rotunjire->AsInteger());
    }
    return pret;
}

void TESelAvizCmd::GetPretProdus()
{
    TDataSet *v = ViewNesosite;
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(Qlv32_MainSQLConnection);
    p.SetProcName("PKG_PRODCOMP.GET_VALORE_PRODUS");
    // three decimals: the value, the order line, 0
    p.Params()[1].SetAsFloat(double(v->FieldByName("CodComanda1")->AsLargeInt()));
    p.Params()[2].SetAsFloat(0);
    p.ExecProc();
    const double valoare = p.Params()[0].IsNull() ? 0 : p.Params()[0].AsFloat();
    // The value is divided by both quantities together; 100 over 3 is stored as 33.33, and a zero
    // quantity stores 0. The result goes to field 5, where GetPretPreluat starts from.
    const double cant = v->Fields(8)->AsFloat() + v->Fields(10)->AsFloat();
    TryToEdit(v);
    v->Fields(5)->SetAsFloat(cant != 0 ? QlvRound(valoare / cant, 2) : 0);
    TryToPost(v);
}
