// Exchange rates, last prices, supplier-offer and category prices, the minimum-price check and small article
// and class questions.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "nomenclatures/FrmPassPers.h"
#include "session/cContCon.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <memory>

using namespace qlvtools;

namespace
{
bool PeSubunitate()
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj("PretAchizSubunit", true) : nullptr;
    // A missing constant counts as no, which selects the routines without the _SUBUNIT suffix.
    return c && c->AsInteger() == 2;
}

double Pret(const String &Functie, const std::vector<Arg> &Args)
{
    // A null answer becomes 0, so callers cannot tell a missing price from a price of zero.
    return AsFloat0(CallFunc(Functie, Args));
}

int64_t ModBlocaj(TKConst *k)
{
    TConstObj *c = k->GetConstObj("BlocajPretMinim", true);
    int64_t mod = c ? c->AsInteger() : 0;
    // Mode 2 hands the decision to the second constant: 2 there and 3 in BlocajPretMinimUtil give
    // 3. A missing constant gives 0. The pointer k is used unchecked, so it must not be null.
    if (mod == 2)
    {
        TConstObj *u = k->GetConstObj("BlocajPretMinimUtil", true);
        mod = u ? u->AsInteger() : 0;
    }
    return mod;
}
} // namespace

double GetCursMoneda(int32_t Moneda, int32_t Banca, const String &Data, TQlvSQLConnection *aConnection)
{
    // The date travels as text, in the form the server routine expects. No rate gives 0, so a
    // caller must test the result before dividing by it.
    return AsFloat0(CallFunc("PKG_MONEDE.GETCURSMONEDA", {int64_t(Moneda), int64_t(Banca), Data}, aConnection));
}

double GetLastPretAchiz(int64_t CodObiect, int16_t FaraSuplimente)
{
    // Arguments go by position, and the cast to int64_t makes the small flag pick the integer
    // alternative of Arg, which is sent as an exact decimal.
    return Pret(PeSubunitate() ? "PKG_INTRARI.GETLASTPRETACHIZ_SUBUNIT" : "PKG_INTRARI.GETLASTPRETACHIZ",
                {CodObiect, int64_t(FaraSuplimente)});
}

double GetLastPretAchizFirma(int64_t CodObiect, int16_t FaraSuplimente)
{
    // Uses the routine without the suffix directly, whatever PretAchizSubunit says.
    return Pret("PKG_INTRARI.GETLASTPRETACHIZ", {CodObiect, int64_t(FaraSuplimente)});
}

double GetLastPretInreg(int64_t CodObiect, int16_t FaraSuplimente)
{
    return Pret(PeSubunitate() ? "PKG_INTRARI.GETLASTPRETINREG_SUBUNIT" : "PKG_INTRARI.GETLASTPRETINREG",
                {CodObiect, int64_t(FaraSuplimente)});
}

double GetLastPretAchizValuta(int64_t CodObiect, int64_t Moneda, int16_t FaraSuplimente)
{
    return Pret(PeSubunitate() ? "PKG_INTRARI.GETLASTPRETACHIZVAL_SUBUNIT" : "PKG_INTRARI.GETLASTPRETACHIZVAL",
                {CodObiect, Moneda, int64_t(FaraSuplimente)});
}

double GetLastPretAchizVal_Nirstoc(int64_t CodObiect)
{
    return Pret("PKG_INTRARI.GETLASTPRETACHIZVAL_NIRSTOC", {CodObiect});
}

double GetLastPretMaximal(int64_t CodObiect)
{
    return Pret("PKG_INTRARI.GETLASTPRETMAXIMAL", {CodObiect});
}

double GetLastPretNotaPredare(int64_t CodObiect)
{
    return Pret("PKG_INTRARI.GETLASTPRET_NOTAPREDARE", {CodObiect});
}

double GetPretOfertaFurn(int64_t CodObiect, int64_t Moneda, int64_t Subunitate, TDateTime DataRef, double Cantitate)
{
    String cant = FormatFloat("0.#####", QlvRound(Cantitate, 5));
    // The regional settings may give a decimal comma, which would break the number inside the SQL
    // text: 2,5 must become 2.5.
    cant.replace(u',', u'.');
    // The text is read back with the mask dd.mm.yyyy, so the short date format in force has to
    // produce that order; the cut keeps ten characters.
    const String data = Copy(FormatDateTime(FormatSettings().ShortDateFormat, DataRef), 1, 10);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    // Picks the lowest price after its percentage is added, so 100 with PROCADAOS 5 competes as
    // 105. Only offers valid on the date count, and only lines whose minimum quantity is reached
    // by the requested one.
    q.SetSQLText(
        "SELECT MIN(O1.PRET * (1 + COALESCE(O1.PROCADAOS, 0) / 100)) FROM <OWNER>.OFERTA1 O1, <OWNER>.OFERTA O "
        "WHERE O1.CODOFERTA = O.CODOFERTA AND O.TIPDOC = 51"
        " AND (COALESCE(O.OFERTAT, 0) = 1 OR O.DATACERERE IS NULL)"
        " AND O.MONEDA = " +
        IntToStr(Moneda) + " AND (O.SUBUNITATEA = " + IntToStr(Subunitate) +
        " OR COALESCE(O.TOATESUBUNIT, 0) = 1)"
        " AND TO_DATE('" +
        data +
        "', 'dd.mm.yyyy') BETWEEN O.DATASTART AND O.DATAEND"
        " AND O1.CODOBIECT = " +
        IntToStr(CodObiect) + " AND O1.CANTMIN <= " + cant);
    q.Open();
    // MIN without a GROUP BY returns one row even when nothing matches, holding null; the null
    // test is what detects that no offer exists.
    if (q.Eof() || q.Fields(0)->IsNull())
        return 0;
    return q.Fields(0)->AsFloat();
}

void GetPretCategPretGest(int64_t CodObiect, int64_t CodGest, int64_t Moneda, int64_t Subunitate, int64_t &CodCatPret,
                          double &Pret_)
{
    // Cleared first, so that a store without a matching price returns 0 in both and never the
    // caller's earlier values.
    CodCatPret = 0;
    Pret_ = 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    // LEI: the price in national currency
    q.SetSQLText("SELECT P.CODCATPRET, P.LEI FROM <OWNER>.V_PRETM P, <OWNER>.NGEST G WHERE P.CODCATPRET = "
                 "G.CODCATPRET AND P.CODOBIECT = " +
                 IntToStr(CodObiect) + " AND G.CODGEST = " + IntToStr(CodGest) +
                 " AND P.SUBUNITATEA = " + IntToStr(Subunitate) + " AND P.MONEDA = " + IntToStr(Moneda));
    q.Open();
    // Only the first row is used, and the columns are read by position, so the order in the SELECT
    // must stay category, then price.
    if (!q.Eof())
    {
        CodCatPret = q.Fields(0)->AsLargeInt();
        Pret_ = q.Fields(1)->AsFloat();
    }
}

void CheckPretMinim(const String &NumeTabela, int32_t CodObiect, double PretVanzare, int32_t &PersDeblocare,
                    bool DoarAvertizare)
{
    TKConst *k = NVLKConst(nullptr);
    const int64_t mod = ModBlocaj(k);
    // Moves the shared article record that is read below. An unknown article passes the check
    // without a message.
    if (!k->SetRecordNartObj(CodObiect))
        return;
    TMemTable *obj = k->GetNArtObj();
    const double minim = obj->FieldByName("PretMinim")->AsFloat();
    // A minimum of zero means that the article has none.
    if (minim == 0)
        return;
    // Both sides are rounded to 4 decimals so that noise does not block a sale: 9.99996 against 10
    // passes, 9.9999 does not.
    if (!(QlvRound(PretVanzare, 4) < QlvRound(minim, 4)))
        return;
    // Only modes 1 and 3 act; with the others a price under the minimum goes through silently.
    if (mod != 1 && mod != 3)
        return;
    const String den = obj->FieldByName("Denumire")->AsString();
    MultiLangMsgDlg(Format(Ml->mlPretMaiMicDecatPretulMinimDinNomenclatorLaArticolulS->Text(), {den}),
                    Ml->mlAtentie->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
    // A nonzero PersDeblocare means that somebody has already approved, so the message is enough.
    // Otherwise an approval is required below.
    if (DoarAvertizare || PersDeblocare != 0)
        return;
    // Abort leaves by an exception, so the form is freed by a destructor; clearing the global
    // pointer keeps it from dangling.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            delete FrmPassPers;
            FrmPassPers = nullptr;
        }
    } elibereaza;
    FrmPassPers = new TFrmPassPers(Application);
    // With nobody entitled to approve there is no point in asking, and Abort stops the caller's
    // operation without a further error message.
    if (!FrmPassPers->ExistaPrivilegiati(NumeTabela, "PRET", FloatToStr(minim), FloatToStr(PretVanzare), den, true))
        Abort();
    if (FrmPassPers->ShowModal() == mrOk)
        PersDeblocare = int32_t(FrmPassPers->CodPers);
    // Reached with 0 when the dialog was cancelled or gave no person. On approval the code goes
    // back to the caller, who can pass it in again to avoid a second request.
    if (PersDeblocare == 0)
        Abort();
}

int64_t GetArtOfObject(int64_t CodObiect, TKConst *aKConst)
{
    TKConst *k = NVLKConst(aKConst);
    // The record must be positioned before GetNArtObj is read, or the code would come from
    // whichever article was current; 0 means not found.
    if (!k->SetRecordNartObj(CodObiect))
        return 0;
    return k->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt();
}

int64_t GetClasaOfObj(int32_t CodObiect, TQlvSQLConnection *aConnection)
{
    // Reads the class through the object's article, on the caller's connection when one is given.
    return SQLNumar(Conn(aConnection),
                    "SELECT A.CLASA FROM <OWNER>.NART A, <OWNER>.NARTOBJ O WHERE A.CODARTICOL = O.CODARTICOL AND "
                    "O.CODOBIECT = " +
                        IntToStr(int64_t(CodObiect)));
}

int64_t GetClasaOfArt(int64_t CodArticol)
{
    return AsInt0(CallFunc("PKG_SELECTARTICOLE.GETCLASAOFART", {CodArticol}));
}

bool IsSubclasa(int32_t Clasa, int32_t ClasaParinte)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    q.SetSQLText(
        "SELECT " +
        SQL_GET("PKG_GLOBALS.IS_SUBCLAS_OF", IntToStr(int64_t(Clasa)) + ", " + IntToStr(int64_t(ClasaParinte)), true) +
        " " + SQL_FromDual());
    q.Open();
    // No row, a null or a value of zero or less all count as not a subclass.
    return !q.Eof() && !q.Fields(0)->IsNull() && q.Fields(0)->AsFloat() > 0;
}

bool IsMatForProd(int64_t CodObiect)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    // Only the existence of a row matters, so duplicates from the joins do no harm. The article's
    // implicit account for the current subunit must appear among the values of GENCMDFCONTURI;
    // both sides are trimmed because they are compared as text. All joins are inner, so an article
    // without implicit data, or an empty TMP_IOART_LUNA, gives false. A null PRODUSPROPRIU or
    // TIPARTICOL counts as 0.
    q.SetSQLText("SELECT O.CODOBIECT FROM <OWNER>.NARTOBJ O"
                 " JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL"
                 " JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " +
                 IntToStr(g_Subunitate()) +
                 " JOIN TMP_IOART_LUNA IO ON IO.CODIOART = AI.CONTIMPLICIT"
                 " JOIN <OWNER>.CONSTVAL CV ON TRIM(CV.VALOARE) = TRIM(CAST(IO.CONT AS VARCHAR(30)))"
                 " JOIN <OWNER>.CONSTLUNA CL ON CL.CODCONSTLUNA = CV.CODCONSTLUNA"
                 " JOIN <OWNER>.CONST1 C1 ON C1.CODCONST1 = CL.CODCONST1"
                 " WHERE O.CODOBIECT = " +
                 IntToStr(CodObiect) +
                 " AND COALESCE(O.PRODUSPROPRIU, 0) = 0 AND COALESCE(A.TIPARTICOL, '0') = '0'"
                 " AND UPPER(C1.SIMBOL) = 'GENCMDFCONTURI'");
    q.Open();
    return !q.Eof();
}
