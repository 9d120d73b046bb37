// The window opened on stored estimate states: every open pre-order line of the user for the listed states becomes
// a supplier line, locked to its pre-order line, of its article's need line; then, on a production-planning
// template, the states' remaining need is added to the need lines. Only the window's memory tables are written.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "session/cContCon.h"

#include <cmath>
#include <memory>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;
using gencmdf::Zero;

namespace
{
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    d->FieldByName(Camp)->SetValue(v);
}
// A column absent from the query and a null value both give an empty string, so callers need not
// know which of the two queries the row came from.
String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsString() : String();
}

// The progress window of one phase, opened above 1000 rows and closed on every way out.
struct TProgres
{
    // Refers to the caller's flag, which both phases share; the destructor resets it, so the
    // second phase starts with no window recorded as open.
    bool &Deschis;
    TProgres(bool &aDeschis, int Randuri, std::initializer_list<TWinControl *> Panouri) : Deschis(aDeschis)
    {
        if (Randuri <= 1000)
            return;
        std::vector<TWinControl *> p(Panouri);
        // InitProgress takes three panels, so a shorter list is padded with nulls.
        p.resize(3, nullptr);
        InitProgress(p[0], p[1], p[2], "Preluare necesare", false);
        SetProgressMsg("?", 0, Randuri, " ");
        Deschis = true;
    }
    void Pas()
    {
        if (Deschis)
            RunProgress(" ");
    }
    ~TProgres()
    {
        if (Deschis)
            CloseProgress();
        Deschis = false;
    }
};
} // namespace

// The pre-orders must come first: that phase restarts the CodU numbering and creates need lines,
// which the second phase then finds by article and adds to, or continues numbering after.
// TArtAfterScroll is called at the end because scroll handling is held off during the first phase.
// The cursor guard restores the pointer even if a query fails.
void TGenComFurn::PreiaDateStare1()
{
    struct Cursor
    {
        Cursor() { Screen->SetCursor(crHourGlass); }
        ~Cursor() { Screen->SetCursor(crDefault); }
    } cursor;
    SetVisualControlsPlanificari();
    bool progres = false;
    PreiaStarePrecomenzi(progres);
    PreiaStareNecesar(progres);
    TArtAfterScroll();
}

// For each pre-order line with something left, finds or creates the article's need line, adds the
// rest to it, then appends one supplier line pointing back to it. Several pre-order lines of one
// article therefore share a need line but keep separate supplier lines.
void TGenComFurn::PreiaStarePrecomenzi(bool &Progres)
{
    CodU = 0;
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    const bool scroll = FromScroll, skip = ksSkipDataChange;
    FromScroll = true;
    // Supplier lines of all articles must be reachable while they are added for one article after
    // another. The guard below restores the two flags, not this filter.
    TFurn->SetFiltered(false);
    ksSkipDataChange = true;
    // Restores the values found on entry, also when ListaCoduri rejects the list or the query
    // fails.
    struct Reface
    {
        TGenComFurn *w;
        bool scroll, skip;
        ~Reface()
        {
            w->ksSkipDataChange = skip;
            w->FromScroll = scroll;
        }
    } reface{this, scroll, skip};

    // The pre-order line's unit price is its PRET. The line's own unit row is read beside the article's main one: the
    // rest is in the line's unit, and the supplier line keeps that unit with its parity while the need line counts main
    // units.
    q->SetSQLText(
        "select se1.codstare1, SE1.CODOBIECT, UM1.CODUM1, UM1.DEN_UM1, UM1.PARITATE, O.DENUMIRE, O.CODEXTERN, "
        "O.CODINTERN, PC1.CODOBIECT, PC1.UMSEC, PC1.PRET PU, PC1.CANT, PC1.REST, PC1.TERMEN, PC1.DATASTART, PC1.ADDIM, "
        "PC1.PROCDISC, PC1.OBS, PC1.PRETORIG, PC1.COEFDISCMAJ, PC1.SCADENTA, PC1.D1, PC1.D2, PC1.D3, PC1.CANTUM1, "
        "PC1.CODCONTRACT1, PC1.CODCENTRU, PC1.CODOFERTA1, PC1.PRETUM1, PC1.CODPART, PC1.CODPROMO1, PC1.MONEDA, "
        "COALESCE(C.TIPDOC, PR.TIPDOC, OFE.TIPDOC, NULL) TIPDOC, COALESCE(C.CODCONTRACT, PR.CODPROMO, "
        "OFE.CODOFERTA, NULL) CODDOC, COALESCE(PC1.CODCONTRACT1, PC1.CODPROMO1, PC1.CODOFERTA1, NULL) CODDOC1, "
        "PC1.CODLOCATIE, OFE1.CANTMINUM1, OFE1.CANTOPTIMUM1, P.DEN_PART PARTENER, OFE1.CANTMIN, OFE1.CANTOPTIM, "
        "OFE1.ZILEL, OFE.NRDOC, OFE.DATAOFERTA DATADOC, OFE.DATASTART, " +
        SQL_SysDate() +
        " AS DATAMAX, UM1.ZECIMALE, PC1.CODPRECOMANDA1, A.UM1, PART_PROD.DEN_PART as Producator, "
        "UMS.PARITATE PARITATEUMSEC "
        "FROM tmp_stareestimari1 se1 "
        "     INNER JOIN PRECOMANDA1 PC1 ON PC1.CODSTARE1 = SE1.CODSTARE1 "
        "     INNER JOIN PRECOMANDA PC ON PC.CODPRECOMANDA = PC1.CODPRECOMANDA "
        "     INNER JOIN NARTOBJ O ON O.CODOBIECT = PC1.CODOBIECT "
        "     INNER JOIN NART A ON O.CODARTICOL = A.CODARTICOL "
        "     INNER JOIN NPART P ON PC1.CODPART = P.CODPART "
        "     LEFT  JOIN CONTRACT1 C1 ON PC1.CODCONTRACT1 = C1.CODCONTRACT1 "
        "     LEFT  JOIN CONTRACT C ON C1.CODCONTRACT = C.CODCONTRACT "
        "     LEFT  JOIN PROMO1 PR1 ON PR1.CODPROMO1 = PC1.CODPROMO1 "
        "     LEFT  JOIN PROMO PR ON PR1.CODPROMO = PR.CODPROMO "
        "     LEFT  JOIN OFERTA1 OFE1 ON OFE1.CODOFERTA1 = PC1.CODOFERTA1 "
        "     LEFT  JOIN OFERTA OFE ON OFE.CODOFERTA = OFE1.CODOFERTA "
        "     LEFT  JOIN NUM1 UM1 ON A.CODUM = UM1.CODUM AND COALESCE(UM1.SECUNDARA,0) = 0 "
        "     LEFT  JOIN NUM1 UMS ON UMS.CODUM1 = PC1.UMSEC "
        "     LEFT  JOIN NPART PART_PROD ON PART_PROD.CODPART = O.CODPRODUCATOR "
        "where se1.codstare1 in (" +
        ListaCoduri(StrCodStare1) + ") and PC.USERID = " + IntToStr(g_UserID(Qlv32_MainSQLConnection)));
    q->Open();
    TProgres progres(Progres, q->RecordCount(), {PTop});

    TDataSet *a = TArt.get();
    TDataSet *f = TFurn.get();
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    for (q->First(); !q->Eof(); q->Next())
    {
        TDataSet *r = q.get();
        const double rest = Nr(r, "REST");
        // A pre-order line already fully used up brings neither a need line nor a supplier line.
        if (rest <= 0)
            continue;
        // the rest in the line's unit, the need in main units
        const double paritate = Zero(Nr(r, "PARITATEUMSEC")) ? 1 : Nr(r, "PARITATEUMSEC");
        // For example, a rest of 5 in a unit with parity 12 adds 60 to the need line, while the
        // supplier line keeps quantity 5 and parity 12. A missing or zero parity counts as 1.
        const double restUMP = rest * paritate;
        // the first CODOBIECT column is the estimate-state line's article
        const int64_t obiect = q->Fields(1)->AsLargeInt();
        // Locate, or the append in LinieNecesarStare, leaves TArt on the article's line, and all
        // later writes to it in this pass rely on that position.
        if (!a->Locate("CodObiect", Variant(qlonglong(obiect))))
            LinieNecesarStare(r, obiect, false);
        Editeaza(a);
        Scrie(a, "CantFinal", Variant(Nr(a, "CantFinal") + restUMP));
        // Need lines are kept in main units with parity 1, so both quantities are the same number.
        Scrie(a, "CantFinalUMP", a->FieldByName("CantFinal")->Value());
        a->Post();

        const int64_t codTArt = Cod(a, "CodU");
        f->Append();
        Scrie(f, "CodUnic", Variant(GetNextCodUnic()));
        // This link to the need line's CodU is what ties the supplier line to its article; the
        // index below is counted within it.
        Scrie(f, "CodTArt", Variant(qlonglong(codTArt)));
        Scrie(f, "CodStare1", Variant(qlonglong(Cod(r, "CODSTARE1"))));
        Scrie(f, "CodObiect", Variant(qlonglong(obiect)));
        Scrie(f, "UMSec", Variant(qlonglong(Cod(r, "UMSEC"))));
        Scrie(f, "Articol", Variant(TextCamp(r, "DENUMIRE")));
        Scrie(f, "Termen", r->FieldByName("TERMEN")->Value());
        Scrie(f, "CodPreComanda1", Variant(qlonglong(Cod(r, "CODPRECOMANDA1"))));
        if (KConst && KConst->SetRecordNartObj(obiect))
            if (TField *fn = KConst->GetNArtObj()->FindField("FARANIVELAPROB"))
                Scrie(f, "Facturabil", fn->Value());
        // GetLastTFurnIndexLocal posts the new line: it is written on in edit
        const int32_t indexL = GetLastTFurnIndexLocal(int32_t(codTArt)) + 1;
        Editeaza(f);
        Scrie(f, "IndexL", Variant(indexL));
        Scrie(f, "CodProvenienta", Variant(qlonglong(Cod(r, "CODDOC"))));
        Scrie(f, "TipProvenienta", Variant(qlonglong(Cod(r, "TIPDOC"))));
        Scrie(f, "CodDoc1", Variant(qlonglong(Cod(r, "CODDOC1"))));
        Scrie(f, "Furn", Variant(qlonglong(Cod(r, "CODPART"))));
        Scrie(f, "CodLocatie", Variant(qlonglong(Cod(r, "CODLOCATIE"))));
        Scrie(f, "Paritate", Variant(paritate));
        Scrie(f, "Obs", Variant(TextCamp(r, "OBS")));
        const TField *dataDoc = r->FieldByName("DATADOC");
        // Gives a text such as 12/05.03.2024; without a date the slash stays, as in 12/.
        Scrie(f, "Oferta",
              Variant(TextCamp(r, "NRDOC") + "/" +
                      (dataDoc->IsNull() ? String() : FormatDateTime("dd.mm.yyyy", dataDoc->AsDateTime()))));
        Scrie(f, "UM1", Variant(qlonglong(Cod(r, "UM1"))));
        for (const char *d : {"D1", "D2", "D3"})
            Scrie(f, d, Variant(Nr(r, d)));
        Scrie(f, "PretUM1", Variant(Nr(r, "PRETUM1")));
        Scrie(f, "CantUM1", Variant(Nr(r, "CANTUM1")));
        Scrie(f, "CantMinUM1", Variant(Nr(r, "CANTMINUM1")));
        Scrie(f, "CantOptimUM1", Variant(Nr(r, "CANTOPTIMUM1")));
        const double pret = Nr(r, "PU");
        Scrie(f, "Pret", Variant(pret));
        Scrie(f, "Cant", Variant(rest));
        if (esteUMPrincipala(Cod(a, "UM")))
            Scrie(f, "PretUMP", Variant(pret));
        // Both percentages are compounded into one: an ADDIM of 10 and a PROCDISC of -5 give (1.10
        // * 0.95 - 1) * 100 = 4.5. ProcDisc is then stored as 0, since counting it again would
        // apply it twice.
        Scrie(f, "AdDim", Variant(((1 + Nr(r, "ADDIM") / 100) * (1 + Nr(r, "PROCDISC") / 100) - 1) * 100));
        Scrie(f, "ProcDisc", Variant(0));
        Scrie(f, "PretL", Variant(pret));
        Scrie(f, "CantMin", Variant(Nr(r, "CANTMIN")));
        Scrie(f, "CantOptim", Variant(Nr(r, "CANTOPTIM")));
        Scrie(f, "CantMinUMP", Variant(Nr(r, "CANTMIN") * paritate));
        Scrie(f, "Mon", Variant(qlonglong(Cod(r, "MONEDA"))));
        Scrie(f, "ZileL", Variant(qlonglong(Cod(r, "ZILEL"))));
        Scrie(f, "DataStart", Variant(dataRef));
        const TField *dataMax = r->FieldByName("DATAMAX");
        // Days from the reference date to the system date read by the query, rounded to whole days
        // because a date value may carry a time: 3.4 becomes 3. The result is negative when the
        // reference date is the later one, and 0 when DATAMAX is null.
        const double zile = dataMax->IsNull() ? 0 : double(dataMax->AsDateTime()) - double(dataRef);
        Scrie(f, "ZileC", Variant(qlonglong(std::nearbyint(zile))));
        Scrie(f, "Zecimale", a->FieldByName("Zecimale")->Value());
        Scrie(f, "Subunitatea", a->FieldByName("Subunitatea")->Value());
        Scrie(f, "Curs", Variant(1.0));
        Scrie(f, "DFurn", Variant(TextCamp(r, "PARTENER")));
        f->Post();

        // The need line names no supplier of its own here, as its supplier lines may belong to
        // several. Its need grows by the same main unit quantity as CantFinal did above.
        Editeaza(a);
        Scrie(a, "Furn", Variant(0));
        Scrie(a, "DFurn", Variant(String()));
        Scrie(a, "Necesar", Variant(Nr(a, "Necesar") + restUMP));
        a->Post();

        Editeaza(f);
        Scrie(f, "Sold", Variant(String("...")));
        // Quantity and price are both in the line's own unit, so no parity enters: 5 at 20 gives
        // 100.
        Scrie(f, "Valoare", Variant(Nr(f, "Cant") * Nr(f, "Pret")));
        f->Post();
        progres.Pas();
    }
}

// Runs after the pre-orders and adds each state's RESTNECESAR to its article's need line.
// FromMaketaTL decides what is taken: 2 takes every row, 1 only rows with a positive rest, and any
// other value takes none, though the rows are still walked.
void TGenComFurn::PreiaStareNecesar(bool &Progres)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("select se1.codstare1, SE1.CODOBIECT, UM1.CODUM1, se1.RESTNECESAR, "
                  "       se1.RESTPRECMDA, se1.RESTPRECMD, se1.CMDFP, se1.CMDFTS, "
                  "       UM1.DEN_UM1, O.DENUMIRE, O.CODEXTERN, O.CODINTERN, PART.DEN_PART AS DenProducator "
                  "FROM tmp_stareestimari1 se1 "
                  "     INNER JOIN NARTOBJ O ON O.CODOBIECT = SE1.CODOBIECT "
                  "     INNER JOIN NART A ON O.CODARTICOL = A.CODARTICOL "
                  "     LEFT JOIN NUM1 UM1 ON A.CODUM = UM1.CODUM AND COALESCE(UM1.SECUNDARA,0) = 0 "
                  "     LEFT JOIN NPART PART ON PART.CODPART = O.CODPRODUCATOR "
                  "where se1.codstare1 in (" +
                  ListaCoduri(StrCodStare1) + ")");
    q->Open();
    TProgres progres(Progres, q->RecordCount(), {PTop, Panel4});
    TDataSet *a = TArt.get();
    for (q->First(); !q->Eof(); q->Next())
    {
        TDataSet *r = q.get();
        const double rest = Nr(r, "RESTNECESAR");
        if (FromMaketaTL == 2 || (FromMaketaTL == 1 && rest > 0))
        {
            const int64_t obiect = Cod(r, "CODOBIECT");
            if (!a->Locate("CodObiect", Variant(qlonglong(obiect))))
            {
                LinieNecesarStare(r, obiect, true);
                // With a template value of 2 a new line may come in with no need at all, so a
                // panel opens for the user to enter it. PanouNecesar, when set, replaces the
                // standard panel and receives the same position.
                if (FromMaketaTL == 2 && Zero(Nr(a, "Necesar")))
                {
                    const int x = ArtGridSec->Left() + 400, y = ArtGridSec->Top() + 25;
                    if (PanouNecesar)
                        PanouNecesar(DSArt, "Necesar", x, y);
                    else
                        TQlvDataPanelFrm::Execute(this, DSArt, "Necesar", "Necesar|", nullptr, x, y, String(), nullptr,
                                                  false, false, false, String(), nullptr, false);
                }
            }
            else
            {
                Editeaza(a);
                // If the pre-orders brought 60 and 40 remain, Necesar and CantFinal become 100.
                for (const char *c : {"Acceptat", "Necesar", "CantFinal"})
                    Scrie(a, c, Variant(Nr(a, c) + rest));
                Scrie(a, "CantFinalUMP", a->FieldByName("CantFinal")->Value());
                a->Post();
            }
        }
        progres.Pas();
    }
}

// Appends a need line for an article and leaves it current in TArt, posted. The caller must first
// have made sure that the article has no line, since nothing here checks for a duplicate. Rand may
// be a row of either query; DinNecesar tells which, and with false the need is left for the caller
// to add.
void TGenComFurn::LinieNecesarStare(TDataSet *Rand, int64_t CodObiect, bool DinNecesar)
{
    TDataSet *a = TArt.get();
    const double rest = DinNecesar ? Nr(Rand, "RESTNECESAR") : 0;
    a->Append();
    // The number is raised before use, so the first line after the reset to 0 gets 1.
    Scrie(a, "CodU", Variant(++CodU));
    Scrie(a, "CodObiect", Variant(qlonglong(CodObiect)));
    Scrie(a, "UM", Variant(qlonglong(Cod(Rand, "CODUM1"))));
    if (DinNecesar)
        Scrie(a, "Acceptat", Variant(rest));
    Scrie(a, "DinStoc", Variant(0));
    Scrie(a, "DinComenzi", Variant(0));
    if (DinNecesar)
        Scrie(a, "Necesar", Variant(rest));
    Scrie(a, "TFurnVid", Variant(1));
    Scrie(a, "CodExt", Variant(TextCamp(Rand, "CODEXTERN")));
    Scrie(a, "DENOBIECT", Variant(TextCamp(Rand, "DENUMIRE")));
    Scrie(a, "DUM", Variant(TextCamp(Rand, "DEN_UM1")));
    Scrie(a, "Paritate", Variant(1));
    Scrie(a, "AcceptatUMP", Variant(rest));
    Scrie(a, "DinStocUMP", Variant(0));
    Scrie(a, "DinComenziUMP", Variant(0));
    Scrie(a, "ConditionariUMP", Variant(0));
    Scrie(a, "NecesarUMP", Variant(rest));
    if (DinNecesar)
        Scrie(a, "CantFinalUMP", Variant(0));
    Scrie(a, "CodInt", Variant(TextCamp(Rand, "CODINTERN")));
    Scrie(a, "UMSEC", Variant(qlonglong(Cod(Rand, "CODUM1"))));
    // Later states of the same article are merged into this line, so it keeps the code of the
    // state that created it.
    Scrie(a, "CodStare1", Variant(qlonglong(Cod(Rand, "CODSTARE1"))));
    Scrie(a, "Subunitatea", Variant(qlonglong(g_Subunitate(Qlv32_MainSQLConnection))));
    // The two queries give the producer's name under different column names.
    Scrie(a, "DenProducator", Variant(TextCamp(Rand, DinNecesar ? "DENPRODUCATOR" : "PRODUCATOR")));
    a->Post();
}

// Spaces around a code are dropped and the list is rebuilt from the parsed numbers, so " 12, 7"
// returns "12,7". An empty element, as in "12,,7", or text that is not a number raises an
// exception before the query is opened.
String TGenComFurn::ListaCoduri(const String &Lista)
{
    // the list reaches the statement's text: only decimal codes separated by commas pass
    String rez;
    for (const String &p : platform::SplitString(Lista, ","))
    {
        const String c = Trim(p);
        int64_t v = 0;
        if (c.isEmpty() || !TryStrToInt64(c, v))
            throw Exception("Lista de stari invalida: " + Lista);
        rez += (rez.isEmpty() ? "" : ",") + IntToStr(v);
    }
    return rez;
}
