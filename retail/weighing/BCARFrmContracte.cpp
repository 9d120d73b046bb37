// The ticket window's contract commands: the purchase price by the firm's formula, the contract line let go, and
// the release of what the user holds.
#include "retail/weighing/BCARFrm.h"

#include "nomenclatures/CardLookup.h"
#include "sales/contracts/NContractDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// The error box shared by the commands below. It offers a single OK and returns nothing, so a
// caller shows it and then leaves by its own return.
void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

// The word replaced everywhere, whatever its letter case, by its value as a decimal: a whole number written bare
// would divide as an integer on PostgreSQL
String Inlocuieste(const String &Text, const String &Cuvant, double Valoare)
{
    // 12 is written as (12.0), while a text that already has a point or an exponent gets just the
    // brackets.
    String v = platform::FloatToSqlText(Valoare);
    if (Pos(".", v) == 0 && Pos("e", LowerCase(v)) == 0)
        v += ".0";
    // The brackets keep a negative value whole: 1-TaxaUscare with -2 gives 1-(-2.0), where a bare
    // value would give 1--2.0 and the two dashes would start an SQL comment.
    return StringReplace(Text, Cuvant, "(" + v + ")", {rfReplaceAll, rfIgnoreCase});
}
} // namespace

// Serves both bPA and bPAU, and PretContractLaSalvare passes one of the two as Sender to pick the
// variant. The price, the fees and their thresholds come from the ticket's contract line, or from
// a frame contract when it has none. They are then put into the firm's formula, which the database
// server evaluates into PretAchiz.
void TFrmBCAR::bPAClick(TObject *Sender)
{
    if (!InEditare())
        return;
    TDataSet *b = BCARTable;
    const bool ajustat = Sender == bPAU;
    const double util = b->FieldByName("UtilKg")->AsFloat(), net = b->FieldByName("NetKg")->AsFloat();
    double pret = 0, taxaUscare = 0, taxaConditionare = 0, lUscare = 0, lConditionare = 0;
    const int64_t linie = b->FieldByName("CodContract1")->AsLargeInt();
    const TDateTime data = b->FieldByName("DataDoc")->AsDateTime();
    // BDelContractClick writes 0 for a ticket without a contract line, so that case ends up here.
    // Both buttons give the same price in this branch, and Moneda and Curs stay as they are.
    if (linie < 1)
    {
        // the frame contract of the article at the ticket's date
        const String CR = "\r";
        try
        {
            auto q = qlvtools::OpenSql(
                "SELECT C1.pret, coalesce(C1.TaxaUscare,0) TaxaUscare, coalesce(C1.TaxaConditionare,0) "
                "TaxaConditionare, " +
                CR + "       coalesce(C1.LUscare,0) LUscare, coalesce(C1.LConditionare,0) LConditionare " + CR +
                "FROM contract1 c1" + CR + "     inner join contract c on c.codcontract = c1.codcontract" + CR +
                "where COALESCE(c.partener,0) = 0 and TO_DATE('" + FormatDateTime("dd.mm.yyyy", data) +
                "', 'dd.mm.yyyy') between c.datastart and c.datastop and COALESCE(c.anulat,0) = 0" + CR +
                "      and c1.codobiect = " + IntToStr(b->FieldByName("CodObiect")->AsLargeInt()));
            // No row leaves pret at 0, which the test after the query turns into the message.
            if (!q->IsEmpty())
            {
                pret = q->FieldByName("pret")->AsFloat();
                taxaUscare = q->FieldByName("TaxaUscare")->AsFloat();
                taxaConditionare = q->FieldByName("TaxaConditionare")->AsFloat();
                lUscare = q->FieldByName("LUscare")->AsFloat();
                lConditionare = q->FieldByName("LConditionare")->AsFloat();
            }
        }
        catch (const Exception &)
        {
            // A failed query is just traced. With pret still 0 the user gets the same message as
            // for a missing frame contract.
            qlvdata::TraceIgnoredError("GetPretContractCadru");
        }
        // A contract found with a price of 0 is refused like a missing one. The ticket has not
        // been changed yet at this point.
        if (pret == 0)
        {
            Eroare("Contract neselectat !\rContract cadru valid inexistent !``");
            return;
        }
    }
    else
    {
        auto c1 = [linie](const char *Camp) { return GetValFloat(linie, "CODCONTRACT1", Camp, "CONTRACT1"); };
        if (ajustat)
        {
            // The adjusted price needs an index row whose TipI is ANALIZA. Without one
            // GetPretContr1 is not called and the price enters the formula as 0.
            bool analiza = false;
            for (setIndici->First(); !setIndici->Eof() && !analiza; setIndici->Next())
                analiza = setIndici->FieldByName("TipI")->AsString() == "ANALIZA";
            pret = analiza ? GetPretContr1(linie, data, setIndici.get()) : 0;
        }
        else
            pret = c1("PRET");
        taxaUscare = c1("TAXAUSCARE");
        lUscare = c1("LUSCARE");
        taxaConditionare = c1("TAXACONDITIONARE");
        lConditionare = c1("LCONDITIONARE");
        // The currency belongs to the contract's header, so the header's key is first looked up
        // from the line.
        const int64_t contract = GetValInt(linie, "CODCONTRACT1", "CODCONTRACT", "CONTRACT1");
        const int64_t moneda = GetValInt(contract, "CODCONTRACT", "MONEDA", "CONTRACT");
        b->FieldByName("Moneda")->SetAsLargeInt(moneda);
        // Currency 0 needs no rate and keeps 1.
        double curs = 1;
        if (moneda != 0)
        {
            const int64_t banca = KConst ? KConst->GetConstObj("BancaCursPUV", true)->AsInteger() : 0;
            curs = GetCursMoneda(int32_t(moneda), int32_t(banca), FormatDateTime("dd.mm.yyyy", data));
            // A rate of 0 would wipe out the price and the fees in the multiplications below, so 1
            // stands in for it.
            if (curs == 0)
                curs = 1;
        }
        b->FieldByName("Curs")->SetAsFloat(curs);
        // the fees are in the contract's currency unless its interest kind says they are national
        if (GetValInt(contract, "CODCONTRACT", "TIPDOBANDA", "CONTRACT") != 1)
        {
            taxaUscare *= curs;
            taxaConditionare *= curs;
        }
        // The plain price is converted here, 200 at a rate of 5 giving 1000. The result of
        // GetPretContr1 is taken as it comes.
        if (!ajustat)
            pret *= curs;
    }
    // The index fields are read through f after this call, so the excesses and the threshold tests
    // work with what it leaves in the ticket.
    TransferaIndici();
    auto f = [b](const char *Camp) { return b->FieldByName(Camp)->AsFloat(); };
    // The excess over the standard is never negative: 16 measured against 14 gives 2, and 13
    // against 14 gives 0.
    const double depasUmid = f("IAUmiditate") > f("ISUmiditate") ? f("IAUmiditate") - f("ISUmiditate") : 0;
    const double depasStraine = f("IAStraine") > f("ISStraine") ? f("IAStraine") - f("ISStraine") : 0;
    // A moisture equal to the threshold is still free of the fee. The excess is kept apart from
    // this: with a standard of 14 and a threshold of 15, a measured 14.5 has an excess of 0.5 and
    // no drying fee.
    if (f("IAUmiditate") <= lUscare)
        taxaUscare = 0;
    // without a conditioning threshold the foreign bodies are measured against the standard
    if (f("IAStraine") <= (lConditionare > 0 ? lConditionare : f("ISStraine")))
        taxaConditionare = 0;

    // Without KConst the formula is empty as well, so both cases end in the same message and
    // PretAchiz keeps its value.
    String formula = KConst ? KConst->GetConstObj("CalcPretBCAR", true)->AsString() : String();
    if (formula.isEmpty())
    {
        Eroare("Formula nespecificata in constanta !``");
        return;
    }
    // The formula has to survive the loss of its blanks. Operators and function calls do, but
    // keywords that need a space between them would run together.
    formula = StringReplace(formula, " ", "", {rfReplaceAll});
    // None of the seven words is part of another and the inserted numbers contain none of them, so
    // the order of the replacements does not matter. A new word that contains an old one would
    // have to be replaced before it. PretContract-DepasUmid*TaxaUscare with 900, 2 and 15 becomes
    // (900.0)-(2.0)*(15.0), which is 870.
    formula = Inlocuieste(formula, "CantUtila", util);
    formula = Inlocuieste(formula, "CantNeta", net);
    formula = Inlocuieste(formula, "PretContract", pret);
    formula = Inlocuieste(formula, "DepasUmid", depasUmid);
    formula = Inlocuieste(formula, "DepasStraine", depasStraine);
    formula = Inlocuieste(formula, "TaxaUscare", taxaUscare);
    formula = Inlocuieste(formula, "TaxaConditionare", taxaConditionare);
    try
    {
        // PostgreSQL evaluates a SELECT without a table, while the other dialect needs DUAL.
        auto q = qlvtools::OpenSql("SELECT ROUND(" + formula + ", 7) " + (Quelvar_POSTGRES ? "" : "FROM  DUAL"));
        if (!q->IsEmpty())
            b->FieldByName("PretAchiz")->SetAsFloat(q->Fields(0)->AsFloat());
    }
    catch (const Exception &)
    {
        // a formula the server cannot evaluate leaves the price
        qlvdata::TraceIgnoredError("CalcPretBCAR");
    }
}

void TFrmBCAR::BDelContractClick()
{
    if (!InEditare())
        return;
    TDataSet *b = BCARTable;
    // 0 is the value bPAClick and PretContractLaSalvare read as no contract line.
    b->FieldByName("CodContract1")->SetAsLargeInt(0);
    if (bContract)
        bContract->Invalidate();
    b->FieldByName("InfoContract1")->SetAsString("?");
    // Currency 0 goes with rate 1, the same pair bPAClick writes for a contract without a foreign
    // currency.
    b->FieldByName("Moneda")->SetAsLargeInt(0);
    b->FieldByName("Curs")->SetAsFloat(1);
}

void TFrmBCAR::Elibereazainregistrariblocate1Click()
{
    // Unlike the other commands here, this one works outside edit and does nothing during it.
    if (InEditare())
        return;
    auto gata = [] { MultiLangMsgDlg("Gata !", "Informatie", mtInformation, taCenter, {mbOK}, mbOK, 0); };
    try
    {
        // The ticket's own package comes first. If it fails, the second release is not run.
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_BCAR.UNLOCK_ALL_USER_RECORDS(" +
                                               IntToStr(BCARTable->FieldByName("CodBCAR")->AsLargeInt()) + ");" +
                                               String("\r") + "END;");
        ExecStoredProc("PKG_CANTAR.UNLOCK_ALL_USER_RECORDS");
    }
    catch (const Exception &)
    {
        // the message first, then the error goes on to the global handler
        gata();
        throw;
    }
    gata();
}

// Also called by PretContractLaSalvare when a ticket is saved without a contract line. The
// selection is set on ContractDB, its view is reopened, one row is settled on, and that row is
// copied into the ticket.
void TFrmBCAR::bContractClick()
{
    TDataSet *b = BCARTable;
    if (!b || !b->Active())
        return;
    if (!InEditare())
    {
        // the contract is chosen in edit
        ShowTimeMessage(1, nullptr, bContract->Left(), bContract->Top(), 140, 70, faceStopMark);
        return;
    }
    // The article is part of the selection, so without it no contract line can be looked for.
    if (b->FieldByName("CodObiect")->AsLargeInt() < 1)
    {
        Eroare("Nu am informatii despre articolul cantarit!");
        return;
    }
    const int64_t tip = b->FieldByName("TipBCAR")->AsLargeInt();
    // The cast holds because CreeazaConexiuni builds DCContract with exactly this type. The two
    // places have to change together.
    auto *dc = static_cast<TCardLookup<TContractDB> *>(DCContract);
    dc->Conecteaza();
    // ContractDB and the view are read after Conecteaza, and the test below covers the case where
    // either is still absent.
    TContractDB *c = ContractDB;
    TDataSet *v = dc->DataSet();
    if (!c || !v)
        return;
    // A new selection takes effect when the view is closed and opened again. ForBCAR is raised
    // just for that reopening.
    auto redeschide = [c, v]
    {
        c->ForBCAR = true;
        v->Close();
        v->Open();
        c->ForBCAR = false;
    };
    auto selectie = [c, b](int64_t Partener, int64_t Tip)
    {
        c->CodPart = Partener;
        c->CodObiect = b->FieldByName("CodObiect")->AsLargeInt();
        c->DataRef = b->FieldByName("DataDoc")->AsDateTime();
        c->TipContract = Tip;
    };
    // A purchase from a supplier (0) looks for contract type 10, a delivery to a client (2) for
    // type 27.
    if (tip == 0 || tip == 2)
    {
        if (!TestAsInteger(b->FieldByName("CodPartener"), 0, "Selecteaza partenerul!", BPart) ||
            !TestAsDateTime(b->FieldByName("DataDoc"), 0, "Introdu data documentului!", edDataDoc))
            return;
        selectie(b->FieldByName("CodPartener")->AsLargeInt(), tip == 0 ? 10 : 27);
        redeschide();
    }
    else if (tip == 6)
    {
        // A transfer has no partner to check, so the date is enough.
        if (!TestAsDateTime(b->FieldByName("DataDoc"), 0, "Introdu data documentului!", edDataDoc))
            return;
        selectie(0, 0);
        redeschide();
    }
    if (v->IsEmpty())
    {
        // the lines of no partner, for a transfer none
        c->CodPart = tip == 6 ? -2 : 0;
        redeschide();
        // A single row is accepted here without asking the user.
        if (v->RecordCount() != 1)
        {
            MultiLangMsgDlg("Nu exista contracte valabile la data " +
                                FormatDateTime(FormatSettings().ShortDateFormat,
                                               b->FieldByName("DataDoc")->AsDateTime()) +
                                " !",
                            "Informatie", mtInformation, taCenter, {mbOK}, mbOK, 0);
            return;
        }
    }
    else if (v->RecordCount() > 1)
    {
        // Any result of the search other than 1 leaves the ticket as it was. With exactly one row
        // in the view this window is skipped.
        TQlvDBDataViewProps *p = DCContract->Props();
        QChar k;
        if (!p || p->ShowSearch(k, bContract, -1, b->FieldByName("CodContract1")->AsLargeInt(), -1) != 1)
            return;
    }
    // The view now stands on the settled row. The line and the header keys are both stored before
    // UpdateContrPeDoc, which reads them back from the ticket.
    b->FieldByName("CodContract1")->SetAsLargeInt(v->FieldByName("CodContract1")->AsLargeInt());
    b->FieldByName("InfoContract1")->SetAsString(v->FieldByName("NrContract")->AsString() + " / " +
                                                 v->FieldByName("DataStart")->AsString());
    b->FieldByName("CodContract")->SetAsLargeInt(v->FieldByName("CodContract")->AsLargeInt());
    b->FieldByName("TipContract")->SetAsLargeInt(v->FieldByName("TipDoc")->AsLargeInt());
    if (DM)
        DM->UpdateContractXX();
    CalculeazaIndiciDepasireClient();
    CalculeazaIndiciDepasire();
    auto constanta = [](const char *Simbol) { return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0; };
    // The accompanying document follows when the ticket is linked to a document line and both
    // constants are 2, whichever direction the ticket has.
    if (b->FieldByName("CodDoc1")->AsLargeInt() > 0 && constanta("BCARPUContrIntr") == 2 &&
        constanta("BCARPUContrIes") == 2)
        UpdateContrPeDoc();
}

// Carries the ticket's contract over to the linked document: the line gets CodContract1 and its
// header CodContract. A transfer (6) belongs to neither direction and is left out.
void TFrmBCAR::UpdateContrPeDoc()
{
    TDataSet *b = BCARTable;
    const int64_t tip = b->FieldByName("TipBCAR")->AsLargeInt();
    const bool intrare = tip == 0 || tip == 1 || tip == 3, iesire = tip == 2 || tip == 4 || tip == 5;
    if (!intrare && !iesire)
        return;
    const String linie = IntToStr(b->FieldByName("CodDoc1")->AsLargeInt()),
                 contract1 = IntToStr(b->FieldByName("CodContract1")->AsLargeInt()),
                 contract = IntToStr(b->FieldByName("CodContract")->AsLargeInt());
    const char *antet = intrare ? "INTRARI" : "IESIRI", *linii = intrare ? "INTRARI1" : "IESIRI1";
    const char *cheie = intrare ? "CODINTR" : "CODIES", *cheieLinie = intrare ? "CODINTR1" : "CODIES1";
    try
    {
        // CodDoc1 is the key of a document line, so the header's key is looked up first.
        const int64_t doc = GetValInt(linie.toLongLong(), cheieLinie, cheie, linii);
        TQlvSQLConnection *c = Qlv32_MainSQLConnection;
        // The lock is asked for before the updates, so an error raised by it skips both of them.
        c->ExecuteDirect(String("BEGIN <PERFORM> PKG_") + antet + ".SP_LOCKRECORD(" + IntToStr(doc) + "); END;");
        c->ExecuteDirect(String("UPDATE ") + linii + " SET CODCONTRACT1 = " + contract1 + " WHERE " + cheieLinie +
                         " = " + linie);
        c->ExecuteDirect(String("UPDATE ") + antet + " SET CODCONTRACT = " + contract + " WHERE " + cheie + " = " +
                         IntToStr(doc));
    }
    catch (const Exception &)
    {
        // the ticket keeps the new contract
        Eroare("Document de insotire in editare\rNu am putut actualiza contractul !");
    }
}

// Runs from the navigator just before a save. The constant picks the way of pricing: 1 goes
// through bPretAchizClick, and for supplier tickets 3 and 4 go through bPAClick.
void TFrmBCAR::PretContractLaSalvare()
{
    TDataSet *b = BCARTable;
    if (!b || !InEditare())
        return;
    auto constanta = [](const char *Simbol) { return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0; };
    const int64_t tip = b->FieldByName("TipBCAR")->AsLargeInt();
    if (b->FieldByName("CodContract1")->AsLargeInt() < 1 && bContract && bContract->Enabled() && (tip == 0 || tip == 2))
        bContractClick();
    const int64_t intr = constanta("BCARPUContrIntr");
    // The line is read again because the user may have left the choice above without taking a
    // contract.
    if (b->FieldByName("CodContract1")->AsLargeInt() >= 1 &&
        ((tip == 0 && intr == 1) || (tip == 2 && constanta("BCARPUContrIes") == 1)))
        bPretAchizClick(bPretAchiz);
    // No contract line is required for these two, since bPAClick can fall back on a frame
    // contract.
    if (tip == 0 && intr == 3)
        bPAClick(bPA);
    else if (tip == 0 && intr == 4)
        bPAClick(bPAU);
}
