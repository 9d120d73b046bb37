// The contract-article chooser: the destination lines of the taken contract lines, their prices in the document's
// currency, the quantity-price tiers of customer invoices and delivery notes, and the discount steps copied into a
// contract being edited.
#include "documents/linesources/SelArtContract.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte1.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace
{
// Linear membership test, so a set of document kinds can be written as an inline list at the place
// of use.
bool In(int64_t v, std::initializer_list<int64_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// The dd.mm.yyyy layout has to match the mask of the To_Date literal that
// SetPreturiDinTargetContract builds from it.
String DataText(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}
} // namespace

// Gives the conversion rate and the price decimals of the current contract line. The rate stays 1
// when the document itself has a currency, when the line has none, when the rate table is absent
// or when no rate row fits; AssignPret can then multiply without a special case.
void TESelArtContract::GetCurs(double &Curs, int &Rot)
{
    Rot = C("ROTVALUTA")->AsInteger();
    Curs = 1;
    const int32_t moneda = C("MONEDA")->AsInteger();
    if (FMoneda != 0 || moneda <= 0 || !ManCursuri)
        return;
    // The search first asks for the line's own bank and currency. Without such a row, one of the
    // same currency is accepted whatever its bank.
    const int32_t banca = C("CodBanca")->AsInteger();
    bool gasit = false;
    for (ManCursuri->First(); !ManCursuri->Eof() && !gasit; ManCursuri->Next())
        gasit = ManCursuri->FieldByName("CodBanca")->AsInteger() == banca &&
                ManCursuri->FieldByName("CodMoneda")->AsInteger() == moneda;
    if (gasit)
        ManCursuri->Prior();
    else
        gasit = ManCursuri->Locate("CodMoneda", Variant(int64_t(moneda)), {});
    // MajCurs is a percentage put on top of the rate: a Curs of 5 with a MajCurs of 2 gives 5 *
    // 1.02 = 5.1.
    if (gasit)
        Curs = ManCursuri->FieldByName("Curs")->AsFloat() * (1 + ManCursuri->FieldByName("MajCurs")->AsFloat() / 100);
}

// Checks the currencies of the taken lines first, then walks them and lets AdaugaLinie or the tier
// routine append to DocTbl. Header values gathered on the way go into members and the notes reach
// MasterTbl after the walk, so a refused choice leaves the document untouched.
void TESelArtContract::GenereazaInregistrari()
{
    // Read before the first append. AdaugaDetalii needs to know whether the document was empty at
    // the start, and DocTbl can no longer tell once a line is in.
    vNoLines = DocTbl->IsEmpty();
    vMonedeOk = true;
    Contracte->DisableControls();
    // The local guard's destructor turns the controls back on at the early return, at the normal
    // end and when an exception leaves the method.
    struct Reactivare
    {
        TDataSet *d;
        ~Reactivare() { d->EnableControls(); }
    } reactivare{Contracte};

    // A document with its own currency takes only lines in that currency. With FMoneda 0 the check
    // is skipped, because AssignPret converts the prices.
    if (FMoneda > 0)
    {
        // The filter keeps the taken lines whose currency differs from the document's, so an empty
        // result means that the choice can go on.
        Contracte->SetFilter("(PRELUAT <> 0 OR SEL = 1) AND Moneda <> " + IntToStr(FMoneda));
        Contracte->SetFiltered(true);
        vMonedeOk = Contracte->IsEmpty();
        // The filter has to be off again before the walk below, which would otherwise see just the
        // mismatched lines.
        Contracte->SetFiltered(false);
        Contracte->SetFilter(String());
    }
    if (!vMonedeOk)
    {
        // The text catalogue may not be loaded, or its entry may be empty; the literal stands in
        // for both.
        const String m = Ml1 ? Ml1->mlNuSePotAmestecaLiniiCuMonedeDiferite->Text() : String();
        MultiLangMsgDlg(m == "" ? String("Nu se pot amesteca linii cu monede diferite") : m, String(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
        // mrNone keeps the dialog open, so the user can correct the choice.
        SetModalResult(mrNone);
        return;
    }
    // Starts from the notes already in the header: AdaugaLinie appends to this text and searches
    // it, so a contract mentioned earlier is not added again.
    Observatii = fMaster_Obs >= 0 ? MasterTbl->Fields()[fMaster_Obs]->AsString() : String();
    // Zero means not set yet; AdaugaLinie stores the code of the first line it appends and leaves
    // it alone afterwards.
    CodContract1 = 0;
    Majorari = 0;
    Gratie = 0;
    for (Contracte->First(); !Contracte->Eof(); Contracte->Next())
    {
        // A line counts as taken through a quantity or through its tick. A ticked line with no
        // quantity passes too.
        if (C("PRELUAT")->AsFloat() == 0 && C("SEL")->AsInteger() <= 0)
            continue;
        // Discount type 3 prices by quantity bands, and only kinds 19 and 20 split the line by
        // them. Elsewhere the zeros passed to AdaugaLinie mean that quantity and price come from
        // the contract line.
        if (C("TipDiscountC")->AsInteger() == 3 && In(FTipDoc, {19, 20}))
            SetPreturiDinTargetContract();
        else
            AdaugaLinie(0, 0);
        // Has to follow the append, because it reads the line code from the current row of DocTbl.
        AdaugaDetalii();
        // The column is optional in the source. When several lines carry a value, the last nonzero
        // one wins; Gratie below follows the same rule.
        if (TField *f = Contracte->FindField("Majorari"); f && f->AsFloat() != 0)
            Majorari = f->AsFloat();
        if (TField *f = Contracte->FindField("Gratie"); f && f->AsInteger() != 0)
            Gratie = f->AsInteger();
    }
    if (fMaster_Obs >= 0)
    {
        // A header already in edit or insert state is left so; just a browsing one has to be
        // opened before the write.
        if (MasterTbl->State() == dsBrowse)
            MasterTbl->Edit();
        MasterTbl->Fields()[fMaster_Obs]->SetAsString(Observatii);
    }
}

// Appends one destination line from the current contract line. A Cant of 0 stands for the taken
// quantity and a Pret of 0 for the contract's price; the tier routine passes real values for both.
// The row stays open through the callbacks and is posted near the end.
void TESelArtContract::AdaugaLinie(double Cant, double Pret)
{
    // Fills FCurs and FRot for this line, which AssignPret and the rate column use further down.
    GetCurs(FCurs, FRot);
    DocTbl->Append();
    // For these kinds FAfterArtSelected runs after the contract's columns are written, so its
    // values stand. For the others it runs before the price block, whose assignments then
    // overwrite it.
    const bool tarziu = In(FTipDoc, {10, 27, 34, 94});
    // Delivery place and the client's own article name and code are copied only when the contract
    // belongs to the document's partner; for another partner they would not apply.
    const bool aceiasiPart = C("Partener")->AsLargeInt() == FPart;
    auto dest = [this](int32_t f) { return DocTbl->Fields()[f]; };
    // Copies a column as text. A negative index means that the destination has no such column, and
    // null is carried over as null, not as an empty string.
    auto AssignField = [&](int32_t f, const char *Col, bool Skip = false)
    {
        if (f < 0 || Skip)
            return;
        // The row may have been posted by a handler in between, and a browsing row does not accept
        // writes.
        if (DocTbl->State() == dsBrowse)
            DocTbl->Edit();
        TField *src = C(Col);
        if (src->IsNull())
            dest(f)->Clear();
        else
            dest(f)->SetAsString(src->AsString());
    };
    auto AssignValue = [&](int32_t f, const String &v)
    {
        if (f >= 0)
            dest(f)->SetAsString(v);
    };
    auto AssignFloat = [&](int32_t f, double v)
    {
        if (f >= 0)
            dest(f)->SetAsFloat(v);
    };
    // Brings the line's date inside the header's interval; a missing limit is replaced by the date
    // itself and so has no effect. With a header of 01.03 to 30.06, a line of 01.01 to 31.12
    // becomes 01.03 to 30.06. A null source leaves the destination as it is.
    auto AssignDate = [&](int32_t f, const char *Col)
    {
        if (f < 0 || C(Col)->IsNull())
            return;
        const TDateTime d = C(Col)->AsDateTime();
        const TDateTime lo = fMaster_DataStart >= 0 && !MasterTbl->Fields()[fMaster_DataStart]->IsNull()
                                 ? MasterTbl->Fields()[fMaster_DataStart]->AsDateTime()
                                 : d;
        const TDateTime hi = fMaster_DataStop >= 0 && !MasterTbl->Fields()[fMaster_DataStop]->IsNull()
                                 ? MasterTbl->Fields()[fMaster_DataStop]->AsDateTime()
                                 : d;
        dest(f)->SetAsDateTime(std::min(double(hi), std::max(double(d), double(lo))));
    };
    // The default store is copied only when AccesLaGestiunea accepts it for the line.
    auto AssignGest = [&](int32_t f, const char *Col)
    {
        if (f >= 0 && AccesLaGestiunea(C(Col)->AsLargeInt()))
            AssignField(f, Col);
    };
    // A calculated price above 0 replaces the column's. Conversion happens only from a line with a
    // currency into a document with FMoneda 0: 10 at a rate of 5.1 gives 51, rounded to FRot.
    // Other prices pass unchanged.
    auto AssignPret = [&](int32_t f, const char *Col, double PretCalculat)
    {
        if (f < 0)
            return;
        const double pret = PretCalculat > 0 ? PretCalculat : C(Col)->AsFloat();
        if (FMoneda == 0 && C("MONEDA")->AsInteger() > 0)
            dest(f)->SetAsFloat(RoundPret(pret * FCurs, FRot));
        else
            dest(f)->SetAsFloat(pret);
    };

    AssignField(fdoc_TipLinie, "TipLinie");
    AssignField(fDoc_CodObiect, "CODOBIECT");
    AssignField(fDoc_DenObiect, "DenObiect");
    AssignField(fDoc_UM, "UMSEC");
    AssignField(fDoc_DenUM, "DenUmSec");
    AssignField(fDoc_Paritate, "Paritate");
    AssignField(fDoc_CodCentru, "CodCentru");
    AssignField(fDoc_CodAuto, "CodAUTO");
    AssignField(fDoc_Obs, "Obs");
    AssignField(fDoc_ProcTVA, "PROCTVA");
    AssignField(fDoc_CodTVA, "CODTVA");
    AssignField(fDoc_CodAccize, "CODACCIZE");
    AssignField(fDoc_CodTaxa1, "CODTAXA1");
    AssignField(fDoc_CodTaxa2, "CODTAXA2");
    AssignGest(fDoc_GestImplicita, "GESTIMPLICITA");
    AssignField(fDoc_PUMaximal, "PRETMAXIMAL");
    AssignField(fDoc_AreTG, "ARETG");
    AssignField(fDoc_Certificat, "CERTIFICAT");
    AssignField(fDoc_ZileL, "ZILEL");
    AssignField(fDoc_ZileC, "ZileC");
    AssignField(fDoc_Termen, "Termen");
    AssignField(fDoc_ZileArt, "ZileArt");
    AssignField(fDoc_Rotunjire, "ROTVALUTA");
    if (C("TipLinie")->AsString() == "S")
    {
        AssignField(fDoc_ContServiciu, "CONTSERVICIU");
        AssignValue(fDoc_SimbolContServ, "(" + GetSimbolCont(C("CONTSERVICIU")->AsLargeInt()) + ")");
        AssignField(fDoc_GestAct, "GESTIMPLICITA");
    }
    AssignField(fDoc_TipSerie, "TIPSERIE");
    if (!tarziu && FAfterArtSelected)
        FAfterArtSelected(Contracte);

    // the fixed amount goes into the price where the destination cannot hold it
    if (Pret == 0 && fDoc_SumaFixa < 0)
        Pret = C("PRET")->AsFloat() + C("SumaFixa")->AsFloat();
    // Pret is above 0 here for a band price or when the fixed amount was folded in, as in 10 + 2 =
    // 12. At 0, AssignPret reads the PRET column.
    AssignPret(fDoc_Pret, "PRET", Pret);
    AssignPret(fDoc_PU, "PU", 0);
    AssignPret(fDoc_PretStandard, "PretStandard", 0);
    AssignFloat(fDoc_Curs, FCurs);

    AssignField(fDOC_CodSursa, "CodContract1");
    AssignField(fDoc_CodContract1, "CodContract1");
    AssignField(fDOC_TipSursa, "TipDoc");
    // Outside the Cadru case these kinds take the contract's full quantity. Other documents get
    // the band's share when Cant is given, or else the taken quantity.
    if (In(FTipDoc, {10, 27, 34}) && !Cadru)
        AssignField(fDoc_Cant, "CANT");
    else if (Cant == 0)
        AssignField(fDoc_Cant, "PRELUAT");
    else
        AssignFloat(fDoc_Cant, Cant);

    AssignField(fDoc_CantAccept, "PRELUAT");
    AssignField(fDoc_ProcDisc, "PROCDISC");
    AssignField(fDoc_ProcAdaos, "AdDim");
    AssignField(fDoc_Garantie, "GARANTIE");
    AssignField(fDoc_TermenFix, "TERMENFIX");
    AssignField(fDoc_Lansare, "Lansare");
    // Kind 94 does not keep a launch value of 0; it is raised to 1.
    if (FTipDoc == 94 && fDoc_Lansare >= 0 && dest(fDoc_Lansare)->AsInteger() == 0)
        dest(fDoc_Lansare)->SetAsInteger(1);

    AssignField(fDoc_Anexa, "Anexa");
    AssignDate(fDoc_DataStart, "C1DataStart");
    AssignDate(fDoc_DataStop, "C1DataStop");
    AssignField(fDoc_Tva, "TVA");
    AssignField(fDoc_Valtarget, "ValTarget");
    AssignField(fDoc_LimitaCadou, "LimitaCadou");
    AssignField(fDoc_CantCadou, "CantCadou");
    AssignField(fDoc_CodCadou, "CodCadou");
    AssignField(fDoc_CodObiectSec, "CodObiectSec");
    AssignField(fDoc_LimitaCadouSec, "LimitaCadouSec");
    AssignField(fDoc_TipPret, "TipPret");
    AssignField(fDoc_SediuLivrare, "SediuLivrare", !aceiasiPart);
    AssignField(fDoc_TipDiscount, "TipDiscount");
    AssignField(fDoc_TipDiscountT, "TipDiscountT");
    AssignField(fDoc_TipDiscountC, "TipDiscountC");
    AssignField(fDoc_SumaFixa, "SumaFixa");
    AssignField(fDoc_TipDiscountT1, "TipDiscountT1");
    AssignField(fDoc_CodClasa, "CodClasa");
    AssignField(fDoc_Valoare, "Valoare");
    AssignField(fDoc_CodArticol, "CodArticol");
    AssignField(fDoc_DenArtCli, "DenArtCli", !aceiasiPart);
    AssignField(fDoc_CodExtCli, "CodExtCli", !aceiasiPart);
    AssignField(fDoc_DenCadou, "DenCadou");
    AssignField(fDoc_DenObiectSec, "DenObiectSec");
    AssignField(fDoc_DiscTCumulat, "DiscTCumulat");
    AssignField(fDoc_DiscT, "DiscT");
    AssignField(fDoc_NrDocSursa, "NRDOC");
    if (tarziu && FAfterArtSelected)
        FAfterArtSelected(Contracte);

    // One mention per contract: the second line of the same contract builds the same text, finds
    // it in Observatii and adds nothing.
    const String ref = "Contr." + C("NrDoc")->AsString() + "/" + C("DataDoc")->AsString() + ";";
    if (Pos(ref, Observatii) == 0)
        Observatii += ref;
    if (CodContract1 == 0)
        CodContract1 = C("CodContract1")->AsLargeInt();
    // The handler is called before Post, so it can still change the new row.
    if (FAfterLineImported)
        FAfterLineImported(Contracte);
    DocTbl->Post();
    // The list holds each contract once, and a line taken by its tick alone does not bring its
    // contract in.
    if (C("PRELUAT")->AsFloat() != 0)
    {
        const String cod = C("CodContract")->AsString();
        if (ListaContracte->IndexOf(cod) < 0)
            ListaContracte->Add(cod);
    }
}

// Splits the taken quantity over the contract's quantity bands and appends one line per band used.
// What the month's other documents and this document already took fills the lower bands first, so
// the new quantity starts where they stopped.
void TESelArtContract::SetPreturiDinTargetContract()
{
    const String linie = C("CodContract1")->AsString();
    // Other callers than the output form leave the document's month, code and date unset: the session's month,
    // no document and the reference date stand for them.
    const String anLuna = sSQLAnLuna == "" ? AnLunaLucru : sSQLAnLuna;
    const String codIes = sSQLCodIes == "" ? String("0") : sSQLCodIes;
    const String data = "To_Date('" + (sSQLData == "" ? DataText(FDataRef) : sSQLData) + "','dd.mm.yyyy')";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The dual row is the base band, starting at quantity 1, and ORDER BY 1 puts the bands in
    // rising order of minimum, which the width calculation needs. CantOld sums the month's output
    // for this contract line without the current document, so an edited document is not counted
    // twice.
    q.SQL().SetText(
        "SELECT 1 CantMin, 0 Pret, 0 PretC, 0 CantC, 0 CantOld, 1 CantLuat FROM dual \n"
        "UNION ALL \n"
        "SELECT CC.CantMin, CC.ValDiscount Pret, C1.Pret PretC, C1.Cant CantC, "
        "COALESCE((SELECT SUM(I1.CANT) FROM <owner>.IESIRI1 I1 INNER JOIN <owner>.IESIRI I ON I.CodIes = I1.CodIes "
        "WHERE I1.CodContract1 = C1.CodContract1 AND I.An * 12 + I.Luna = " +
        anLuna + " AND I.CodIes <> " + codIes +
        "), 0) CantOld, CC.CantMin CantLuat \n"
        "FROM <owner>.CONTRACTC CC INNER JOIN <owner>.CONTRACT1 C1 ON C1.CodContract1 = CC.CodContract1 "
        "INNER JOIN <owner>.CONTRACT C ON C.CodContract = C1.CodContract \n"
        "WHERE CC.CodContract1 = " +
        linie + " AND " + data + " BETWEEN C.DataStart AND C.DataStop \nORDER BY 1");
    q.Open();
    // One band: where it starts, its price, the contract line's price, the quantity already
    // delivered and, in Latime, the room still left in it.
    struct Banda
    {
        double CantMin, Pret, PretC, CantOld, Latime;
    };
    std::vector<Banda> benzi;
    for (q.First(); !q.Eof(); q.Next())
        benzi.push_back({q.Fields()[0]->AsFloat(), q.Fields()[1]->AsFloat(), q.Fields()[2]->AsFloat(),
                         q.Fields()[4]->AsFloat(), q.Fields()[5]->AsFloat()});
    q.Close();
    // Just the base row came back: the line has no bands, or the contract is not valid on the
    // date. It is then added whole at the contract's price.
    if (benzi.size() < 2)
    {
        AdaugaLinie(0, 0);
        return;
    }
    // the base band is at the contract line's own price
    benzi[0].Pret = benzi[1].PretC;
    benzi[0].Latime = 1;
    // The top band has no upper end; the largest 32-bit integer stands for it.
    double urmator = 2147483647;
    // Goes from the top down, so each band ends where the one above it starts. Minimums 1, 10 and
    // 50 give widths 9, 40 and 2147483597. The test before the decrement keeps the unsigned index
    // from wrapping.
    for (size_t i = benzi.size(); i-- > 0;)
    {
        benzi[i].Latime = urmator - benzi[i].CantMin;
        urmator = benzi[i].CantMin;
    }

    // Read from the last row because the base row carries 0, while the band rows repeat the same
    // total.
    double consumat = benzi.back().CantOld;
    if (DocTbl->FindField("CodContract1") && fDoc_Cant >= 0)
    {
        // The clone has its own filter and cursor, so DocTbl keeps its position while the lines
        // already taken from this contract line are summed.
        TMemTable clona;
        clona.CloneCursor(*DocTbl, true);
        clona.SetFilter("CodContract1 = " + linie);
        clona.SetFiltered(true);
        for (clona.First(); !clona.Eof(); clona.Next())
        {
            // Quantities are divided by the line's unit ratio before they are added. A missing or
            // zero ratio counts as 1, which also avoids a division by zero.
            const double par = fDoc_Paritate >= 0 ? clona.Fields()[fDoc_Paritate]->AsFloat() : 1;
            consumat += clona.Fields()[fDoc_Cant]->AsFloat() / (par == 0 ? 1 : par);
        }
    }
    // Uses up the bands from the lowest: with widths 9 and 40 and 15 consumed, the first falls to
    // 0 and the second to 34.
    for (Banda &b : benzi)
    {
        if (consumat <= 0)
            break;
        if (b.Latime <= consumat)
        {
            consumat -= b.Latime;
            b.Latime = 0;
        }
        else
        {
            b.Latime -= consumat;
            consumat = 0;
        }
    }
    // Hands the quantity out over what is left. After the example above, 50 taken gives 34 in the
    // second band and 16 in the third.
    double ia = C("PRELUAT")->AsFloat();
    for (Banda &b : benzi)
    {
        if (ia <= 0)
            break;
        if (b.Latime == 0)
            continue;
        if (b.Latime >= ia)
        {
            // A band price of 0 makes AdaugaLinie fall back to the contract line's own price.
            AdaugaLinie(ia, b.Pret);
            break;
        }
        AdaugaLinie(b.Latime, b.Pret);
        ia -= b.Latime;
        b.Latime = 0;
    }
}

// Copies the contract line's discount steps by days, by quantity and by amount into the TMP_
// tables, under the code of the destination line just appended. It acts for kinds 10, 27 and 34
// alone.
void TESelArtContract::AdaugaDetalii()
{
    if (!In(FTipDoc, {10, 27, 34}))
        return;
    const String sursa = C("CodContract1")->AsString();
    // a line the destination has not numbered yet is written without a code
    const String linie = DocTbl->Fields()[0]->IsNull() ? String("NULL") : DocTbl->Fields()[0]->AsString();
    // The count is tested first because not every destination has a field 31; a missing or null
    // value is written as 0.
    const String cumulat = DocTbl->FieldCount() > 31 && !DocTbl->Fields()[31]->IsNull()
                               ? platform::FloatToSqlText(DocTbl->Fields()[31]->AsFloat())
                               : String("0");
    // The header takes over target type 2 only if the document had no lines when the generation
    // began; later additions do not change its type.
    if (fMaster_TipTargetV >= 0 && C("TipTargetV")->AsInteger() == 2 && vNoLines)
    {
        if (MasterTbl->State() == dsBrowse)
            MasterTbl->Edit();
        MasterTbl->Fields()[fMaster_TipTargetV]->SetAsInteger(2);
    }
    // The autonomous transaction commits the copies on their own, so a later rollback of the
    // caller does not remove them, and Oracle requires the block to end it explicitly. ROW_NUMBER
    // gives the steps a fresh local index from 1, in order of their threshold.
    const String bloc =
        "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n"
        "INSERT INTO TMP_CONTRACTT (CODCONTRACTT, CODCONTRACT1, CUMULAT, ZILE, DISCOUNT, VALDISCOUNT, "
        "TERMENFIX, PROCVALDOC, INDEXLOCAL) SELECT 0, " +
        linie + ", " + cumulat +
        ", ZILE, DISCOUNT, VALDISCOUNT, TERMENFIX, PROCVALDOC, ROW_NUMBER() OVER (PARTITION BY CODCONTRACT1 ORDER BY "
        "ZILE, TERMENFIX) FROM <owner>.CONTRACTT WHERE CODCONTRACT1 = " +
        sursa +
        ";\n"
        "INSERT INTO TMP_CONTRACTC (CODCONTRACTC, CODCONTRACT1, CANTMIN, DISCOUNT, VALDISCOUNT, INDEXLOCAL) "
        "SELECT 0, " +
        linie +
        ", CANTMIN, DISCOUNT, VALDISCOUNT, ROW_NUMBER() OVER (PARTITION BY CODCONTRACT1 ORDER BY CANTMIN) FROM "
        "<owner>.CONTRACTC WHERE CODCONTRACT1 = " +
        sursa +
        ";\n"
        "INSERT INTO TMP_CONTRACTV (CODCONTRACTV, CODCONTRACT, CODCONTRACT1, SUMA, DISCOUNT, VALDISCOUNT, "
        "INDEXLOCAL) SELECT 0, " +
        linie + ", " + linie +
        ", SUMA, DISCOUNT, VALDISCOUNT, ROW_NUMBER() OVER (PARTITION BY CODCONTRACT1 ORDER BY SUMA) FROM "
        "<owner>.CONTRACTV WHERE CODCONTRACT1 = " +
        sursa + ";\nCOMMIT;\nEND;";
    Qlv32_MainSQLConnection->ExecuteDirect(bloc);
}
