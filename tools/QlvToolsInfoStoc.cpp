// The stock panel of an article object: its entry point, the shared state, the rich-text writing, the
// equivalence, description and mass lines, and the prices, promotions and storage units of the stock section.
#include "tools/QlvTools.h"
#include "tools/QlvToolsInfoStoc.h"

#include "tools/Preturi.h"
#include "tools/QlvToolsProc.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "retail/fiscal/EmulDRV.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/text/Texte1.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RichEdit.h"

#include <cmath>

namespace infostoc
{

// ---- state ----

int TInfoStocStare::Constanta(const String &Simbol) const
{
    // Without a constants object, or when the constant is not found, the answer is 0, so a switch
    // tested with == 1 reads as off instead of failing.
    TConstObj *c = K ? K->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

// Looks the constant up as Constanta does and trims it, so a value of nothing but blanks counts as
// empty for FiltruDoarGest and LiniaTotal, which both take empty as "no list set".
String TInfoStocStare::ConstantaText(const String &Simbol) const
{
    TConstObj *c = K ? K->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsString().trimmed() : String();
}

// The caller owns the query and keeps the pointer as long as it reads rows. The pointer is not
// null: a failure leaves as an exception, so callers dereference it without a test. Conn has to be
// set first, which GetInfoStoc does before the sections run.
std::unique_ptr<TQlvDBSQLTable> TInfoStocStare::Deschide(const String &Sql) const
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Conn);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

double TInfoStocStare::Valoare(const String &Sql) const
{
    auto q = Deschide(Sql);
    // A SUM over no rows still returns one row holding null, so the null test is what turns
    // "nothing found" into 0 for the sums asked here.
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

String FiltruDoarGest(const TInfoStocStare &S)
{
    // The argument outranks the constant, which is then not even read. The fragment names alias G,
    // so the query that takes it must have NGEST under that alias.
    if (S.DoarGestiunea != 0)
        return " AND G.CODGEST = " + IntToStr(int64_t(S.DoarGestiunea));
    const String lista = S.ConstantaText("InfoStocDoarGest");
    if (lista.isEmpty())
        return String();
    // The constant reaches the query text: only management-unit codes may pass.
    QStringList coduri;
    // Example: "12; 7,," becomes "12, 7,,"; the two empty parts are skipped and the answer is "
    // AND G.CODGEST IN (12, 7) ". The copy leaves lista as typed for the error message.
    for (const String &parte : String(lista).replace(';', ',').split(','))
    {
        const String p = parte.trimmed();
        int64_t cod = 0;
        if (p.isEmpty())
            continue;
        bool cifre = true;
        for (int i = 0; i < p.length(); ++i)
            cifre = cifre && (p[i].isDigit() || (i == 0 && p[i] == '-' && p.length() > 1));
        // The conversion also refuses digits too many for 64 bits. A bad part stops the panel with
        // an exception; skipping it would quietly change which management units are counted.
        if (!cifre || !TryStrToInt64(p, cod))
            throw Exception("Constanta InfoStocDoarGest trebuie sa contina coduri de gestiuni separate prin virgula: " +
                            lista);
        coduri << IntToStr(cod);
    }
    // A list made of separators alone yields no codes and so no filter, since "IN ()" is not valid
    // SQL.
    return coduri.isEmpty() ? String() : " AND G.CODGEST IN (" + coduri.join(", ") + ") ";
}

String Padded(double V)
{
    return Fill(FormatFloat("#,##0.00", V), 15, QChar(' '));
}

// ---- writing ----

void ScrieLinie(TInfoStocStare &S, const String &Text, bool Indent, bool Bullet, int Culoare,
                bool Sublinat)
{
    TRichEdit *r = S.InfoText;
    // The text is added first and formatted afterwards through the selection, so S.Pos must be the
    // position where this line begins. Text added to the control in another way would shift the
    // colours and bullets of the lines that follow.
    r->Lines()->Add(Text);
    const int lungime = int(Text.length());
    r->SetSelStart(S.Pos);
    r->SetSelLength(lungime);
    r->Paragraph()->SetLeftIndent(Indent ? 10 : 0);
    r->Paragraph()->SetNumbering(Bullet ? nsBullet : nsNone);
    r->SelAttributes()->SetSize(8);
    r->SelAttributes()->SetColor(TColor(Culoare));
    TFontStyles st;
    st.Include(fsBold);
    if (Sublinat)
        st.Include(fsUnderline);
    r->SelAttributes()->SetStyle(st);
    // The extra one stands for the line break: a 20-character line written at 0 puts the next one
    // at 21. This holds only while a break inside Text also counts as one character.
    S.Pos += lungime + 1;
}

void VomitaLinii(TInfoStocStare &S)
{
    // Style goes by position: entry 0 is the heading, white and unindented, the others are navy
    // and indented. A section that inserts at 0 after its details thereby picks the heading, and
    // the last such insert wins. The list is not emptied here, so sections clear it before filling
    // it.
    for (int i = 0; i < S.StocColl.count(); ++i)
    {
        const String &l = S.StocColl[i];
        // The cumulated total is recognised by its wording and tab as BagaAlteSub writes them;
        // other words there would make it an ordinary navy line.
        if (i == 0)
            ScrieLinie(S, l, false, false, int(clWhite));
        else if (S.AlteSubunitati && l.toUpper().contains("CUMULAT PE SUBUNITATI\t"))
            ScrieLinie(S, l, false, false, int(clWhite));
        else
            ScrieLinie(S, l, true, false, int(clNavy));
    }
}

String InfoUm1Total(const TInfoStocStare &S)
{
    // With StocTotalUM1 12.5 and xDenUM1 "BAX" the answer is " ( 12.5 BAX)"; without a second unit
    // nothing is added.
    if (S.xDenUM1.isEmpty())
        return String();
    return " ( " + FormatFloat("0.##", S.StocTotalUM1) + " " + S.xDenUM1 + ")";
}

// ---- prices, promotions and storage units ----

String GetInfoPretPart(TInfoStocStare &S, int64_t CodPart)
{
    const String ob = IntToStr(S.CodObiect);
    // LEI holds VAT for category type 1 and not for type 2, so each branch derives the other
    // figure. At 19%, type 1 with LEI 119 gives 119 and 100; type 2 with LEI 100 gives the same
    // pair.
    auto q = S.Deschide(
        "SELECT CASE WHEN CAT.TIP =  1 THEN LEI WHEN CAT.TIP =  2 THEN ROUND(LEI * (1 + Coalesce(TL.PROCENT, 0) / 100), "
        "2) END AS LEI_CU_TVA, CASE WHEN CAT.TIP =  1 THEN ROUND(LEI/ (1 + Coalesce(TL.PROCENT, 0) / 100), 2) WHEN "
        "CAT.TIP =  2 THEN LEI END AS LEI_FARA_TVA FROM NPART P, PRETM PM, NCATPRET CAT, NARTOBJ O, TMP_NART_LUNA AL, "
        "TMP_NTVA_LUNA TL WHERE P.CODPART = " +
        IntToStr(CodPart) + " AND coalesce(P.CODCATEGPRET, 0) <> 0 AND PM.CODOBIECT = " + ob +
        " AND PM.CODCATPRET = P.CODCATEGPRET AND CAT.CODCATPRET = P.CODCATEGPRET AND PM.SUBUNITATEA = " +
        IntToStr(S.SubunitDoc) + " AND O.CODOBIECT = " + ob +
        " AND O.CODARTICOL = AL.CODARTICOL AND TL.CODTVA = AL.CODTVA");
    if (q->IsEmpty() || q->Fields(0)->AsFloat() == 0)
        return String();
    const double cu = q->FieldByName("LEI_CU_TVA")->AsFloat(), fara = q->FieldByName("LEI_FARA_TVA")->AsFloat();
    // Kept for AfectarePret, which prefers this price over the default one; the promotions
    // therefore have to be read after the prices.
    S.PUVanzPart = cu;
    S.PUVanzPart_FT = fara;
    return FormatFloat("0.00 ", fara) + "lei fara TVA (" + FormatFloat("0.00 ", cu) + "lei cu TVA)";
}

String GetPretImplicit(TInfoStocStare &S)
{
    // Value 2 drops the whole price line, and PUVanzImplicit then stays 0, so promotions have no
    // default price to apply a discount to.
    if (S.Constanta("InfoStocPretImp") == 2)
        return String();
    const String ob = IntToStr(S.CodObiect);
    auto q = S.Deschide("SELECT IMPLICIT, LEI, CP.TIP, VALUTA, CP.DENUMIRE AS DEN_CATPRET, PM.MONEDA, M.SIMBOL, "
                        "TL.PROCENT, O.ROTUNJIRE FROM PRETM PM, NCATPRET CP, NMONEDE M, NARTOBJ O, TMP_NART_LUNA AL, "
                        "TMP_NTVA_LUNA TL WHERE PM.CODOBIECT = " +
                        ob + " AND PM.SUBUNITATEA = " + IntToStr(S.SubunitDoc) + " AND O.CODOBIECT = " + ob +
                        " AND AL.CODARTICOL = O.CODARTICOL AND TL.CODTVA = AL.CODTVA AND CP.CODCATPRET = PM.CODCATPRET"
                        " AND PM.MONEDA = M.CODMONEDA AND CP.TIP IN (1, 2)");
    String rezultat, alte;
    for (; !q->Eof(); q->Next())
    {
        // Currency 0 means the price is in LEI; otherwise it is in VALUTA, written with the
        // currency's symbol.
        const bool valuta = q->FieldByName("MONEDA")->AsLargeInt() != 0;
        const String simbol = valuta ? q->FieldByName("SIMBOL")->AsString() : String("lei");
        double pret = valuta ? q->FieldByName("VALUTA")->AsFloat() : q->FieldByName("LEI")->AsFloat();
        const double procent = q->FieldByName("PROCENT")->AsFloat();
        if (q->FieldByName("TIP")->AsInteger() == 1)
            pret = pret / (1 + procent / 100);
        // Rounding is done on the price without VAT, and the one with VAT is derived from the
        // rounded figure. A type 1 price of 10 at 19% is 8.4034 before VAT; if that is rounded to
        // 8.40, the price with VAT is 9.996, written 10.00.
        pret = RoundPret(pret, int(q->FieldByName("ROTUNJIRE")->AsInteger()));
        const double cuTva = pret * (1 + procent / 100);
        const String text = FormatFloat("0.00##### ", pret) + simbol + " fara TVA (" + FormatFloat("0.00 ", cuTva) +
                            simbol + " cu TVA)";
        if (q->FieldByName("IMPLICIT")->AsInteger() == 1)
        {
            rezultat = "Pret vanzare implicit fara TVA: \t" + text;
            S.PUVanzImplicit = cuTva;
            S.PUVanzImplicit_FT = pret;
        }
        else
            alte += q->FieldByName("DEN_CATPRET")->AsString() + ": " + text + "; ";
    }
    if (!alte.isEmpty())
        rezultat += "\r" + String("Alte categorii de pret: \t\t\t") + alte;
    return rezultat;
}

namespace
{
String GetDenUMP(TInfoStocStare &S)
{
    auto q = S.Deschide("SELECT DEN_UM FROM NARTOBJ O INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL INNER JOIN NUM U "
                        "ON U.CODUM = A.CODUM WHERE O.CODOBIECT = " +
                        IntToStr(S.CodObiect));
    return q->IsEmpty() ? String() : q->Fields(0)->AsString();
}

String AfectarePret(const TInfoStocStare &S, double aProcDisc)
{
    // Uses the partner's price when there is one, else the default. With 100 and 119 and a
    // discount of 10 it gives 90.00 and 107.10; with neither price known the percentage stands
    // alone.
    if (S.PUVanzPart + S.PUVanzImplicit == 0)
        return String();
    const bool part = S.PUVanzPart != 0;
    const double fara = part ? S.PUVanzPart_FT : S.PUVanzImplicit_FT, cu = part ? S.PUVanzPart : S.PUVanzImplicit;
    return " (" + FormatFloat("0.00", fara * (1 - aProcDisc / 100)) + " lei fara TVA, " +
           FormatFloat("0.00", cu * (1 - aProcDisc / 100)) + " lei cu TVA) ";
}
} // namespace

String GetPromotiiArticol(TInfoStocStare &S)
{
    const String azi = SQL_SysDate(), sub = IntToStr(S.Subunit);
    // A promotion with thresholds gives one row for each threshold, with that threshold's quantity
    // and discount; without them the row carries CANTMIN and its own discount. It applies when its
    // SUBUNITATEA is this subunit, when it has no PROMOSUB rows, or when one of them names this
    // subunit.
    auto q = S.Deschide(
        "SELECT * FROM (SELECT P.CODPROMO, P.TIPPROMO AS TIPPROMOTIE, P.TIPCONDITIE, CASE WHEN PG.PRAG IS NOT NULL THEN "
        "PG.PRAG ELSE P1.CANTMIN END AS CANT, P1.PRETAMANUNT, P1.PRETPROMO AS PRET, CASE WHEN PG.DISCOUNT IS NOT NULL "
        "THEN PG.DISCOUNT ELSE P1.DISCOUNT END AS PROCDISC FROM PROMO1 P1 INNER JOIN PROMO P ON P.CODPROMO = "
        "P1.CODPROMO LEFT JOIN PROMOPRAG PG ON PG.CODPROMO = P.CODPROMO WHERE P1.CODOBIECT = " +
        IntToStr(S.CodObiect) + " AND " + azi + " >= P.DATASTART AND " + azi + " <= P.DATASTOP AND (P.SUBUNITATEA = " +
        sub +
        " OR (SELECT COUNT(*) FROM PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO )= 0 OR EXISTS (SELECT CODSUBUNIT FROM "
        "PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO AND PS.CODSUBUNIT = " +
        sub + " ))) A_PG ORDER BY CODPROMO, CANT");
    if (q->IsEmpty())
        return String();
    const String um = GetDenUMP(S);
    String text;
    for (; !q->Eof(); q->Next())
    {
        String afectat, nou;
        if (q->FieldByName("TIPPROMOTIE")->AsInteger() == 1)
        {
            afectat = " Pret ";
            nou = FormatFloat("0.##", q->FieldByName("PRETAMANUNT")->AsFloat()) + " (" +
                  FormatFloat("0.##", q->FieldByName("PRET")->AsFloat()) + " fara TVA)";
        }
        else
        {
            // The sign is dropped, so a discount stored as -10 or 10 is written "10%" and lowers
            // the price in both cases.
            const double d = std::fabs(q->FieldByName("PROCDISC")->AsFloat());
            afectat = " Disc ";
            nou = FormatFloat("0.##", d) + "%" + AfectarePret(S, d);
        }
        text += " la " + FormatFloat("0.##", q->FieldByName("CANT")->AsFloat()) + " " + um + " -" + afectat + nou + ";";
    }
    return text;
}

String GetAlteUMDepozitare(TInfoStocStare &S, const String &DenUM1Luna)
{
    auto q = S.Deschide("SELECT AMB.CODOBIECT, U1.DEN_UM1, U1.RAPORT AS PARITATE FROM NARTAMB AMB, NARTOBJ O LEFT JOIN "
                        "NARTOBJINFO OI ON OI.CODOBIECT = O.CODOBIECT, NUM1 U1 WHERE O.CODOBIECT = " +
                        IntToStr(S.CodObiect) +
                        " AND O.CODOBIECT = AMB.CODOBIECT AND COALESCE(OI.UMAMBALARE, 0) <> AMB.UMSEC AND U1.CODUM1 = "
                        "AMB.UMSEC");
    String text;
    for (; !q->Eof(); q->Next())
    {
        // StocTotal must already be final, hence the call after the total in BagaStoc. A stock of
        // 100 at ratio 12 gives 8.3333; a zero ratio shows 0 instead of dividing by it.
        const double par = q->FieldByName("PARITATE")->AsFloat();
        const double stoc = par != 0 ? QlvRound(S.StocTotal / par, 4) : 0;
        text += q->FieldByName("DEN_UM1")->AsString() + ": paritate = " + q->FieldByName("PARITATE")->AsString() + " " +
                DenUM1Luna + ", stoc = " + FormatFloat("0.####", stoc) + "; ";
    }
    return text;
}

} // namespace infostoc

// ---- entry points ----

using namespace infostoc;

// Parameter 0 goes in and 1 to 4 come back. A ratio of -1 means there is no equivalence: the
// answer is false, Paritate is left at -1 and the other results keep what the caller had in them.
bool GetInfoEchiv(int64_t CodObiect, double &Paritate, double &PARITATE_GENERIC, String &Denumire, String &DenUM)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_GRECHIV.GET_INFO_PARITATI");
    qlvtools::SetArg(sp.Params()[0], CodObiect);
    sp.ExecProc();
    Paritate = sp.Params()[1].AsFloat();
    if (Paritate == -1)
        return false;
    PARITATE_GENERIC = sp.Params()[2].AsFloat();
    Denumire = sp.Params()[3].AsString();
    DenUM = sp.Params()[4].AsString();
    return true;
}

namespace
{
void LiniaEchivalenta(TInfoStocStare &S, int64_t CodObjEkiv, String &aDenEkiv, double &aParitEkiv)
{
    bool err = true;
    // Both results are reset before the lookups, so a failed equivalence leaves the caller an
    // empty text and the neutral ratio 1.
    aDenEkiv.clear();
    aParitEkiv = 1;
    double Parit = 0, generic = 0, xPARIT = 0;
    String Denumire, Den_UM, xDENUMIRE, xDENUM;
    if (GetInfoEchiv(S.CodObiect, Parit, generic, Denumire, Den_UM) &&
        GetInfoEchiv(CodObjEkiv, xPARIT, generic, xDENUMIRE, xDENUM) && xPARIT != 0)
    {
        err = false;
        // Example: ratio 10 for the panel's object and 2 for the equivalent one gives 5, written
        // as 1 unit of the equivalent <=> 5.00 units of this object. The test above keeps a zero
        // divisor out.
        const double V = Parit / xPARIT;
        S.Sir = " 1 " + xDENUM + " " + xDENUMIRE + " <=> " + FormatFloat("#,##0.00", V) + " " + Den_UM + " " +
                Denumire;
        aParitEkiv = V;
    }
    if (err)
    {
        S.Sir.clear();
        // The equivalent object remembered by the screens has no equivalence: forget it.
        if (ProiectSecDB)
            ProiectSecDB->SetCodObiectEkiv(0);
        return;
    }
    aDenEkiv = S.Sir;
    ScrieLinie(S, S.Sir, true, true, int(clBlack), true);
}

void DescriereSiMasa(TInfoStocStare &S)
{
    // GetDenumire runs here with the global flag off; the destructor of revino puts the old value
    // back even when a lookup throws.
    const bool vechi = Quelvar_DeskTopApp;
    Quelvar_DeskTopApp = false;
    struct Revino
    {
        bool v;
        ~Revino() { Quelvar_DeskTopApp = v; }
    } revino{vechi};
    String obs = GetDenumire(S.CodObiect, "CodObiect", "Obs", "NARTOBJ");
    if (!obs.isEmpty())
    {
        // Breaks become blanks so that the description stays one paragraph and ScrieLinie's
        // position count still fits.
        obs.replace("\r\n", " ");
        ScrieLinie(S, "Descriere : " + obs, true, true, int(clWhite));
    }
    const String masa = GetDenumire(S.CodObiect, "CodObiect", "Masa", "NARTOBJ");
    if (!masa.isEmpty())
        ScrieLinie(S, "Masa : " + masa + " kg", true, true, int(clWhite));
}

void ScrieDefaults(const TInfoStocStare &S)
{
    const String user = S.Conn ? S.Conn->VS.g_sUser : String();
    const String firma = IntToStr(S.Conn ? S.Conn->VS.g_FirmaCurenta : 0);
    // Management unit 0 stores an empty name and so clears the remembered one, whereas account 0
    // leaves the remembered account in place. The keys are split by user and firm.
    WriteDefaultValue(user, "GestInfoStoc_" + firma, S.DoarGestiunea ? GetDenGest(S.DoarGestiunea) : String(),
                      "Defaults.Ini");
    if (S.DoarContul != 0)
        WriteDefaultValue(user, "ContInfoStoc_" + firma, GetDenIoArt(S.DoarContul), "Defaults.Ini");
}
} // namespace

void GetInfoStoc(TDateTime RefDate, int64_t CodObiect, int64_t CodObiectEkiv, double Paritate, const String &DenUMSec,
                 TRichEdit *InfoText, String &aDenEkiv, double &aParitEkiv, bool DetaliatStoc, bool DetaliatRezervari,
                 bool DetaliuPrevizionat, bool AlteSubunitati, int32_t DoarGestiunea, int32_t DoarContul)
{
    if (!InfoText || !Qlv32_MainSQLConnection)
        return;
    TInfoStocStare S;
    S.RefDate = RefDate;
    S.CodObiect = CodObiect;
    S.CodObiectEkiv = CodObiectEkiv;
    S.Paritate = Paritate;
    S.DenUMSec = DenUMSec;
    S.InfoText = InfoText;
    S.DetaliatStoc = DetaliatStoc;
    S.DetaliatRezervari = DetaliatRezervari;
    S.DetaliuPrevizionat = DetaliuPrevizionat;
    S.AlteSubunitati = AlteSubunitati;
    S.DoarGestiunea = DoarGestiunea;
    S.DoarContul = DoarContul;
    S.Conn = Qlv32_MainSQLConnection;
    S.K = NVLKConst(nullptr);
    S.Subunit = S.Conn ? S.Conn->VS.g_Subunitate : 0;
    S.SubunitDoc = g_SubunitateDoc;
    const TAnLuna luna = fg_AnLuna_Lucru();
    // Months become consecutive numbers: December 2023 is 24288 and January 2024 is 24289. A
    // BETWEEN on ALSTART and ALSTOP thus works across years.
    S.AnLuna = int64_t(luna.An) * 12 + luna.Luna;

    // The cursor comes back whatever happens below.
    struct Cursor
    {
        Cursor()
        {
            if (Screen)
                Screen->SetCursor(crHourGlass);
        }
        ~Cursor()
        {
            if (Screen)
                Screen->SetCursor(crDefault);
        }
    };

    S.InfoStocSubDed = S.Constanta("InfoStocSubDed") == 1;
    ScrieDefaults(S);
    const int pretAchiz = S.Constanta("InfoStocPretAchiz");
    S.GruparePretAchiz = AccesGranted("BLIND") && (pretAchiz == 1 || pretAchiz == 3);
    S.GruparePretInreg = S.Constanta("InfoStocPretInreg") == 1;
    S.GrupareTG = S.Constanta("InfoStocTG") == 1;
    S.GrupareLocatii = S.Constanta("InfoStocPeLocatii") == 1;
    S.GrupareDataAchiz = S.Constanta("InfoStocDataAchiz") == 1;
    S.RezervatPeGest = S.Constanta("RezervatPeGest") == 1;
    S.DetaliuPeSerii = S.Constanta("InfoStocPeSerii") == 1;
    // Quantities are divided by Paritate all through the sections, so it must not stay 0. With
    // ratio 12 a stock of 240 is shown as 20.
    if (S.DenUMSec.isEmpty() || S.Paritate == 0)
        S.Paritate = 1;
    // The far date lets orders of whatever term pass the "Termen <=" conditions. It has to be set
    // before sRefDate is built from it.
    if (S.Constanta("PrevizionatLaData") == 2)
        S.RefDate = EncodeDate(9999, 12, 31);
    S.sRefDate = " To_Date('" + FormatDateTime("dd.mm.yyyy", S.RefDate) + "', 'DD.MM.YYYY') ";
    S.DoarGestDedicate = S.Constanta("InfoStocGestDed") == 1;
    S.FilterGest = S.DoarGestDedicate
                       ? String(" AND EXISTS (SELECT  CODGEST FROM TMP_GESTDEDICATE WHERE CODGEST = G.CODGEST)\r")
                       : String();

    InfoText->Clear();
    InfoText->Paragraph()->SetTabCount(1);
    InfoText->Paragraph()->SetTab(0, 100);
    Cursor cursor;
    S.Pos = 0;
    InfoText->Paragraph()->SetLeftIndent(10);
    InfoText->Paragraph()->SetNumbering(nsBullet);

    // The monthly records that the price queries join.
    S.Conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");

    // The articles module keeps no equivalent object of its own here; the lookup-view module's, else the caller's.
    int64_t CodObjEkiv = CodObiectEkiv;
    if (ProiectSecDB)
        CodObjEkiv = ProiectSecDB->CodObiectEkiv();
    if (CodObjEkiv != 0)
        LiniaEchivalenta(S, CodObjEkiv, aDenEkiv, aParitEkiv);

    // This writes nothing yet: it gathers EmulColl and TotalEmul, which the available quantity,
    // the forecast and the closing emulation block need.
    VanzariPrinEmulare(S);
    BagaStoc(S);
    if (S.Constanta("InfoStocNeoperat") == 1)
    {
        // The available quantity, the forecast and the emulation block stay on the operated stock.
        const double stoc = S.StocTotal, stocUM1 = S.StocTotalUM1, sosit = S.SositUlterior;
        const String um = S.DenUM, um1 = S.xDenUM1;
        BagaStocNeoperat(S);
        S.StocTotal = stoc;
        S.StocTotalUM1 = stocUM1;
        S.SositUlterior = sosit;
        S.DenUM = um;
        S.xDenUM1 = um1;
    }
    // Sets Rezervat for the available line and RezervatSub for the forecast, so it runs before
    // both. Available is stock less reserved less emulated: 100 - 20 - 5 = 75.
    BagaRezervat(S);
    if (S.Rezervat != 0)
    {
        S.StocColl.clear();
        S.StocColl << (Ml1 ? Ml1->mlDisponibilSS->Text() : String("Disponibil")) + ": \t" +
                          FormatFloat("#,##0.00", S.StocTotal - S.Rezervat - S.TotalEmul) + " " + S.DenUM +
                          InfoUm1Total(S);
        VomitaLinii(S);
    }
    if (S.DetaliuPrevizionat)
        BagaPrevizionat(S);
    if (S.AlteSubunitati && S.Subunit != 1)
        BagaAlteSub(S);
    if (!S.EmulColl.isEmpty())
        BagaEmulare(S);
    DescriereSiMasa(S);

    InfoText->SetSelStart(S.Pos);
    InfoText->SetSelLength(100);
    InfoText->Paragraph()->SetLeftIndent(0);
    InfoText->Paragraph()->SetNumbering(nsNone);
    InfoText->SetSelStart(0);
    InfoText->SetSelLength(0);
    // The caret is at 0, so this scrolls the panel to its top. Without a window there is nothing
    // to scroll, and the test avoids creating one through Handle().
    if (InfoText->HandleAllocated())
        PostMessage(InfoText->Handle(), EM_SCROLLCARET, 0, 0);
}
