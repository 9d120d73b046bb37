// The treasury window's drawer commands: a cheque or promissory note waiting in the drawer is cashed or paid
// through a bank document, its linked obligations grouped by counterpart kind into lines that settle them, and
// what no obligation takes booked as an advance.
#include "accounting/treasury/TrezorFrm.h"

#include "accounting/treasury/SertarDB.h"
#include "accounting/treasury/SertarFrm.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <vector>

namespace
{
int64_t CodS(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }
// Text that is not a whole number counts as 0: " 1 " gives 1, "abc" gives 0.
int64_t IntregS(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}
// Tests membership of a list, not a range: 3 is not in {2, 5}.
bool Intre(int32_t x, std::initializer_list<int32_t> l) { return std::find(l.begin(), l.end(), x) != l.end(); }
// the account kind of the partners' monthly configurations among the journal's account sources
constexpr int32_t TipContConfigPart = 400;
} // namespace

int32_t TFrmTrezor::IncadrareInObiectTranz(int32_t TipTranz, int32_t S, int32_t I, double V)
{
    if (TipTranz == 0)
    {
        if (Intre(S, {100, 130}))
            return 0;
        // Stands before the sign tests, so for these pairs the sign of V plays no part.
        if (Intre(S, {1201, 1351}) && Intre(I, {2, 8, 9, 15, 16}))
            return 0;
        if (S == 410)
            return 1;
        // The sign swaps the groups of I. On a payment S 1200 with I 2 is a return at V 50 but a
        // partner line at V -50, while I 3 gives the opposite.
        if (S == 1200 && V > 0 && Intre(I, {2, 5, 8, 9, 15, 16}))
            return 1;
        if (S == 1200 && V < 0 && Intre(I, {3, 4, 10, 11, 12, 13, 14}))
            return 1;
        if (S == 1201 && V < 0 && Intre(I, {3, 10, 11}))
            return 1;
        // S 1201 with I 5 gets past the earlier list, which lacks 5, and is a return at V 50; at V
        // -50 it falls through to 0.
        if (S == 1201 && V > 0 && I == 5)
            return 1;
        if (S == 1351 && Intre(I, {3, 5, 10, 11}))
            return 1;
        if (S == 200 && V < 0)
            return 1;
        return 0;
    }
    // From here on the line is a receipt, and several pairs turn round: S 1200 with I 2 and a
    // positive V, a return on a payment, is a partner line here.
    if (S == 200)
        return 0;
    if (S == 1200 && Intre(I, {3, 10, 11}))
        return 0;
    // S 1351 appears in no later test, so on receipts it ends as 0 for every I.
    if (Intre(S, {1301, 1351}) && Intre(I, {3, 10, 11}))
        return 0;
    if (S == 310)
        return 1;
    if (S == 1200 && V > 0 && Intre(I, {4, 12, 13, 14}))
        return 1;
    if (S == 1200 && V < 0 && Intre(I, {2, 8, 9, 15, 16}))
        return 1;
    if (S == 1201 && V < 0 && Intre(I, {2, 5, 8, 9, 15, 16}))
        return 1;
    if (S == 1201 && V > 0 && Intre(I, {3, 4, 10, 11, 12, 13, 14}))
        return 1;
    if (S == 1301 && Intre(I, {4, 12, 13, 14}))
        return 1;
    // Mirrors the payment side, where a negative S 200 is the return.
    if (S == 100 && V < 0)
        return 1;
    return 0;
}

// The builder passed to Legatura allocates DBSertar on the main connection and routes a choice in
// its view to OnSelectSertar. Code that uses DBSertar has to call this first, as SertarClick does.
TQlvDBDataConnection *TFrmTrezor::DCSertarConnect()
{
    return Legatura(DCSertar, "DCSertar",
                    [this]
                    {
                        TQlvDBModule::AllocModule(DBSertar, &TDBSertar::Make, Qlv32_MainSQLConnection);
                        DBSertar->ViewMic->OnChoose = [this](QChar &Key, TDataSet *d, bool &CanChoose)
                        { OnSelectSertar(Key, d, CanChoose); };
                        DBSertar->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TfrmSertar(o); });
                        return DBSertar->ViewMic;
                    });
}

// Does nothing unless the document can be edited. For document type 30 the import entries are
// matched to the bank account before the menu opens; for other types this method leaves their
// visibility alone.
void TFrmTrezor::BSertarClick(TObject *)
{
    if (!Editare())
        return;
    if (TipDoc() == 30)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(Modul()->SQLConnection())));
        q.SetSQLText("SELECT NRCONT FROM <OWNER>.NBANKCONT B WHERE B.CODBANKCONT = " +
                     IntToStr(CodS(Modul()->TrezorTable, fTREZOR_CodBanca)));
        q.Open();
        // an account of the bank with its own interface takes its statements through it, not from MT940 files
        const bool brel = !q.IsEmpty() && Pos("BREL", q.Fields(0)->AsString()) > 0;
        // Pos counts from 1 and gives 0 when the text is absent, so "BREL" anywhere in the number
        // hides the MT940 entries. If no account row is found, the MT940 entries are the ones
        // shown.
        ImportMT9401->SetVisible(!brel);
        SepMT940->SetVisible(!brel);
        ImportAPILibraBank->SetVisible(brel);
    }
    // The button's lower left corner in screen coordinates, so the menu drops down from it.
    const TPoint p = BSertar->ClientToScreen(TPoint(0, BSertar->Height()));
    MenuTrezor->Popup(p.X, p.Y);
}

// Passes the document's bank and currency to the drawer view, reopens it and shows its search. The
// lines are written later, when a choice reaches OnSelectSertar.
void TFrmTrezor::SertarClick(TObject *)
{
    TQlvDBDataConnection *dc = DCSertarConnect();
    TDataSet *h = Modul()->TrezorTable;
    DBSertar->CodBank = CodS(h, fTREZOR_CodBank);
    DBSertar->CodMoneda = CodS(h, fTREZOR_CodMoneda);
    DBSertar->AllSubunit = IntregS(Constanta("AllSubSertar")) == 1;
    // Its destructor runs however the method ends, an exception included, so the AllSubunit
    // setting does not outlast this search and the lines end up on the last row.
    struct Revine
    {
        TFrmTrezor *f;
        ~Revine()
        {
            if (DBSertar)
                DBSertar->AllSubunit = false;
            f->Modul()->Trezor1->Last();
        }
    } revine{this};
    TDataSet *v = dc->DataSet();
    // An open view is closed first so that Open runs again with the values just set.
    if (v->Active())
        v->Close();
    v->Open();
    QChar key(13);
    if (TQlvDBDataViewProps *p = dc->Props())
        p->ShowSearch(key, BSertar, -1, -1, -1);
}

// Expects the drawer's code in the view's first column.
void TFrmTrezor::OnSelectSertar(QChar &, TDataSet *DataSet, bool &)
{
    const int64_t cod = DataSet->Fields(0)->AsLargeInt();
    TMemTable *c = Modul()->Trezor1->Clone();
    // The filter is set on the clone, so the lines in Trezor1 are searched without being filtered
    // themselves.
    c->SetFiltered(false);
    c->SetFilter("CODSERTAR = " + IntToStr(cod));
    c->SetFiltered(true);
    const bool folosit = !c->IsEmpty();
    c->SetFiltered(false);
    // Taking the same drawer twice would settle its obligations a second time.
    if (folosit)
    {
        MultiLangMsgDlg("Ai mai selectat acest sertar de CEC-uri", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    MakeLinkSertarCEC(cod);
}

// Reads the drawer with its linked obligations, groups them in a first pass and writes the groups
// in a second, each as one line with a GENERAL, OBLIGPIF and STINGERE row per link. What the links
// do not cover becomes an advance. The rows hang on one another through the datasets' current
// records, so the order line, general, obligation, link must be kept.
void TFrmTrezor::MakeLinkSertarCEC(int64_t CodSertar)
{
    TTrezorDB *m = Modul();
    TQlvSQLConnection *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    const TAnLuna luna = fg_AnLuna_Lucru(conn);
    const String an = IntToStr(int64_t(luna.An)), ln = IntToStr(int64_t(luna.Luna));
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // The outer joins keep a drawer without links as one row whose link and obligation columns are
    // null. The partner is joined strictly, so a drawer with no NPART row returns nothing and the
    // method ends.
    q.SetSQLText(
        "SELECT S.CODPARTENER, P.DEN_PART, S1.CODSERTAR1, O.CODOBLIGPIF, O.ICONT, O.SEMNIFICATIE, S1.VALOARE, "
        "0 AS CODSTINGATOR, O.SEMNIFICATIE AS SEMNIFCODSTINS, " +
        SQL_GET("PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG",
                "O.SEMNIFICATIE, O.ICONT, " +
                    SQL_GET("PKG_NOMPART.GET_PART_COD_CARACT_LUNA", "O.CODPART, " + an + ", " + ln)) +
        " AS CONT, O.ICONT, G.MONEDA AS CODMONEDA, " + SQL_GET("PKG_MONEDE.GET_SIMBOL_MONEDA", "G.MONEDA") +
        " AS SIMBOLMONEDA, CASE WHEN COALESCE(GREG.CURS, G.CURS) = 0 THEN 1 ELSE COALESCE(GREG.CURS, G.CURS) END "
        "AS CURS, G.TVA, S.SUBUNITATE, NSUB.DEN_SUBUNIT, G.PROCTVAAVANS, G.TIPDOC, G.CODDOC, O.COEFPROVIZION, "
        "' ' AS NUMEAGENT, ' ' AS OBS, 0 AS ROSU, CEN.CODCENTRU, S1.DENDOCLEGATURA, S.TIP AS TIPSERTAR, S.DECONT, "
        "S.NRDOC AS NRSERTAR, S.OBS AS OBSSERTAR, O.REST, O.VALOARE AS VALOBLIG, S.VALOARE AS VALTOTSERTAR, "
        "S.DATADOC AS DataSertar, S.NRDOC AS NrSertar, S.DOC AS DocSertar, S.DECONT "
        "FROM <OWNER>.NSERTAR S "
        "LEFT OUTER JOIN <OWNER>.NSUBUNIT NSUB ON NSUB.CODSUBUNIT = S.SUBUNITATE "
        "LEFT OUTER JOIN <OWNER>.NSERTAR1 S1 ON S1.CODSERTAR   = S.CODSERTAR "
        "LEFT OUTER JOIN <OWNER>.OBLIGPIF O ON O.CODOBLIGPIF  = S1.CODOBLIGPIF "
        "LEFT OUTER JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL "
        "LEFT OUTER JOIN <OWNER>.CENTRECOST CEN ON CEN.CODCENTRU = O.CODCENTRU "
        "LEFT OUTER JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL "
        "JOIN <OWNER>.NPART P ON 1 = 1 AND S.CODPARTENER  = P.CODPART "
        "WHERE  S.CODSERTAR = " +
        IntToStr(CodSertar) + " ORDER BY S1.CODSERTAR1");
    q.Open();
    if (q.IsEmpty())
        return;
    auto cod = [&q](const char *c) { return q.FieldByName(c)->AsLargeInt(); };
    auto val = [&q](const char *c) { return q.FieldByName(c)->AsFloat(); };
    auto txt = [&q](const char *c) { return q.FieldByName(c)->AsString(); };
    q.First();
    const int32_t tipTranz = cod("TIPSERTAR") == 2 ? 0 : 1;
    // The drawer's own columns repeat on every row, so they are read once here, before the loops
    // move q.
    const int64_t codPart = cod("CODPARTENER");
    const String denPart = txt("DEN_PART"), nrSertar = txt("NRSERTAR"), obsSertar = txt("OBSSERTAR");
    const String docSertar = txt("DocSertar"), dataSertar = txt("DataSertar");
    const int64_t decont = cod("DECONT");
    const double valTotal = val("VALTOTSERTAR");

    // One future line: the sum of its links and their CODSERTAR1 codes, by which the second pass
    // finds the rows again.
    struct Grup
    {
        int32_t Obiect;
        double Suma = 0;
        std::vector<String> Coduri;
    };
    std::vector<Grup> grupuri;
    for (; !q.Eof(); q.Next())
    {
        const int32_t obiect = IncadrareInObiectTranz(tipTranz, int32_t(cod("SEMNIFICATIE")), int32_t(cod("ICONT")),
                                                      val("VALOBLIG"));
        // Links of 100 and 50 with kind 0 and one of 30 with kind 1 give two groups, 150 and 30,
        // in the order their kinds first appear.
        auto g = std::find_if(grupuri.begin(), grupuri.end(), [obiect](const Grup &x) { return x.Obiect == obiect; });
        if (g == grupuri.end())
            g = grupuri.insert(grupuri.end(), Grup{obiect});
        g->Suma += val("VALOARE");
        g->Coduri.push_back(IntToStr(cod("CODSERTAR1")));
    }

    TDataSet *l = m->Trezor1, *h = m->TrezorTable, *gen = m->General, *o = m->OBLIGPIF, *st = m->Stingere;
    const bool eraSkip = SkipChanges;
    SkipChanges = true;
    // Puts the flag back on every way out, so an exception while posting does not leave the form
    // ignoring changes.
    struct Revine
    {
        bool &s;
        bool v;
        ~Revine() { s = v; }
    } revine{SkipChanges, eraSkip};

    auto descriere = [&](bool retur)
    {
        if (retur)
            return "Retur :\r" + denPart;
        return String(tipTranz == 1 ? "Client :" : "Furnizor :") + "\r" + denPart;
    };
    // Leaves the new line as Trezor1's current row, from which general, oblig and semnificatie
    // then read. Instrument is true for lines that settle links; the advance line gets no document
    // type, series or number.
    auto linie = [&](double Valoare, int32_t Obiect, bool Instrument)
    {
        l->Append();
        l->Fields(fTREZOR1_CodTrezor)->SetAsLargeInt(CodS(h, fTREZOR_CodTrezor));
        l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(tipTranz);
        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(Valoare);
        l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(Obiect);
        l->Fields(fTREZOR1_CodSertar)->SetAsLargeInt(CodSertar);
        l->Fields(fTREZOR1_Obs)->SetAsString("Sertar CEC " + nrSertar + " " + obsSertar +
                                             (Instrument ? "/" + dataSertar : String()));
        if (Instrument)
        {
            l->Fields(fTREZOR1_SerieDoc)->SetAsString(docSertar);
            l->Fields(fTREZOR1_Doc)->SetAsString(decont == 1 ? "CEC" : "BO");
            l->Fields(fTREZOR1_NrDoc)->SetAsString(nrSertar);
        }
        l->Fields(fTREZOR1_DenTranz)->SetAsString(descriere(Instrument && Obiect != 0));
        l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(codPart);
        l->Post();
    };
    // Must follow linie and come before oblig, which takes its CodGeneral from the record posted
    // here.
    auto general = [&](int32_t Semnif, double TVA)
    {
        gen->Append();
        gen->Fields(fGENERAL_TipDoc)->SetAsLargeInt(TipDoc());
        gen->Fields(fGENERAL_CodDoc)->SetAsLargeInt(CodS(l, fTREZOR1_CodTrezor1));
        gen->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(Semnif);
        gen->Fields(fGENERAL_TVA)->SetAsFloat(TVA);
        gen->Post();
    };
    auto oblig = [&](int32_t Semnif, int32_t ICont, double Valoare, const String &DenDoc, const String &Simbol,
                     double TVA, double Curs)
    {
        o->Append();
        o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(CodS(gen, fGENERAL_CodGeneral));
        o->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(Semnif);
        o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(ICont);
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
        o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(Valoare);
        o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(codPart);
        o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(CodS(l, fTREZOR1_CodTrezor1));
        o->Fields(fOBLIGPIF_DenDocLegatura)->SetAsString(DenDoc);
        o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(Simbol);
        o->Fields(fOBLIGPIF_TVA)->SetAsFloat(TVA);
        // A zero rate is not written, so the field keeps what Append gave it; the advance relies
        // on this.
        if (Curs != 0)
            o->Fields(fOBLIGPIF_Curs)->SetAsFloat(Curs);
        o->Post();
        return CodS(o, fOBLIGPIF_CodObligPIF);
    };
    // the line's meaning from its kind and counterpart: 300/400 a partner, 420/320 a return
    auto semnificatie = [&]
    {
        const bool plata = CodS(l, fTREZOR1_TipTranz) != 1;
        if (CodS(l, fTREZOR1_ObiectTranz) == 0)
            return plata ? 300 : 400;
        return plata ? 420 : 320;
    };
    // the VAT of an advance settled: the link's share of what VAT the obligation has left
    auto tvaStins = [&](int64_t CodOblig)
    {
        TQlvDBSQLTable t(nullptr);
        t.SetConnection(conn);
        t.SetSQLText("SELECT SUM(COALESCE(G.TVA, 0)) FROM <OWNER>.STINGERE S, <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G "
                     "WHERE S.CODSTINSPIF = " +
                     IntToStr(CodOblig) + " AND O.CODOBLIGPIF = S.CODSTINGATORPIF AND G.CODGENERAL = O.CODGENERAL");
        t.Open();
        // A SUM over no rows still returns one row holding null, which reads as 0: nothing settled
        // yet.
        return t.IsEmpty() ? 0.0 : t.Fields(0)->AsFloat();
    };
    // Gives an empty symbol when the partner has no configuration for the month or the constants
    // are not loaded; the obligation is written all the same.
    auto simbolCont = [&](int32_t ICont)
    {
        TMemTable cfg;
        if (!GetRecordPartCaractLuna(int32_t(codPart), luna.An, luna.Luna, cfg, conn) || cfg.IsEmpty() || !KConst)
            return String();
        TField *io = cfg.FindField("CodIOPart");
        if (!io)
            return String();
        return GetSimbolCont(KConst->GetContForJurnal(TipContConfigPart, io->AsLargeInt(), ICont, String()));
    };

    double total = 0;
    for (const Grup &g : grupuri)
    {
        // A null link code reads as 0, so a group holding only "0" is the empty row of a drawer
        // without links. It is not added to the total, and the drawer's whole value goes to the
        // advance below.
        if (g.Coduri.size() <= 1 && (g.Coduri.empty() || g.Coduri.front() == "0"))
            continue;
        total += g.Suma;
        linie(g.Suma, g.Obiect, true);
        for (const String &c : g.Coduri)
        {
            bool gasit = false;
            // Steps q back to the link's row, because the cod, val and txt calls below read
            // whatever row is current.
            for (q.First(); !q.Eof(); q.Next())
                if (IntToStr(cod("CODSERTAR1")) == c)
                {
                    gasit = true;
                    break;
                }
            if (!gasit)
                continue;
            const int32_t semn = semnificatie();
            const double valLeg = val("VALOARE");
            double tva = 0;
            if (Intre(int32_t(cod("SEMNIFICATIE")), {310, 410}))
            {
                const double rest = val("REST");
                // With a link of 500, VAT of 190 of which 38 is already settled, and a rest of
                // 950, the share is 500 * (190 - 38) / 950 = 80. A zero rest gives 0 and avoids
                // the division.
                tva = rest != 0 ? valLeg * (val("TVA") - tvaStins(cod("CODOBLIGPIF"))) / rest : 0;
            }
            general(semn, tva);
            const int32_t icont = int32_t(cod("ICONT"));
            const int64_t nou =
                oblig(semn, icont, valLeg, txt("DENDOCLEGATURA"), simbolCont(icont), tva, val("CURS"));
            st->Append();
            // The obligation just written settles the one the drawer was linked to, for the link's
            // amount and not the full obligation.
            st->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(nou);
            st->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(cod("CODOBLIGPIF"));
            st->Fields(fSTINGERE_Valoare)->SetAsFloat(valLeg);
            st->Post();
        }
    }
    // Both sides are rounded so that the tiny residue of adding fractions does not produce an
    // advance. A drawer of 1000 with 850 linked books 150; one whose links reach or exceed its
    // value books nothing.
    if (QlvRound(valTotal, 2) > QlvRound(total, 2))
    {
        const double dif = QlvRound(valTotal - total, 2);
        // the advance line is a partner line: its meaning (310/410) is its general record's
        linie(dif, 0, false);
        const bool plata = CodS(l, fTREZOR1_TipTranz) != 1;
        const int32_t semn = plata ? 310 : 410;
        general(semn, 0);
        const int32_t icont = plata ? 4 : 5;
        int64_t versiune = 0, codTip = 0;
        // The check comes first and the account is looked up only if it succeeds, with the codTip
        // that was handed to the check.
        const String simbol = PartAreCaractContabInLuna(int32_t(codPart), luna.An, luna.Luna, versiune, codTip)
                                  ? GetSimbolCont(GetContFromICont(semn, icont, codTip))
                                  : String();
        const int64_t nou = oblig(semn, icont, dif, plata ? "Plata in avans" : "Incasare in avans", simbol, 0, 0);
        // linie has already posted this line, and the advance's code exists only after oblig, so
        // the line is opened again to store it.
        l->Edit();
        l->Fields(fTREZOR1_CodAvans)->SetAsLargeInt(nou);
        l->Post();
    }
}
