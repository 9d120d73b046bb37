// Whether later documents depend on a document, a line or an obligation: one question to the database each, the
// answer turned into a number or a truth value; the caller decides what to refuse.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"

#include <cmath>

using namespace qlvtools;

namespace
{
// The SQL-wait cursor for the length of a server check, the default one afterwards, also on failure.
class CursorSQL
{
public:
    // Screen is tested here and again in the destructor, so without a screen object the class does
    // nothing and the check still runs.
    CursorSQL()
    {
        if (Screen)
            Screen->SetCursor(crSQLWait);
    }
    // The earlier cursor is not remembered: if two of these were nested, the end of the inner one
    // would bring back the default while the outer check was still running.
    ~CursorSQL()
    {
        if (Screen)
            Screen->SetCursor(crDefault);
    }
    // A copy would reset the cursor when it died, before the check guarded by the first object had
    // ended.
    CursorSQL(const CursorSQL &) = delete;
    CursorSQL &operator=(const CursorSQL &) = delete;
};

// Common path of the tests that ask a server function. Asteptare only decides whether the wait
// cursor is shown; the call and its result are the same either way.
Variant Functie(const String &Nume, const std::vector<Arg> &Args, TQlvSQLConnection *c = nullptr,
                bool Asteptare = false)
{
    if (Asteptare)
    {
        // A local object: its destructor runs after CallFunc has produced the result, and also
        // when an exception leaves the block, so no explicit reset is needed.
        CursorSQL cursor;
        return CallFunc(Nume, Args, c);
    }
    return CallFunc(Nume, Args, c);
}

// The first field of the first row of an aggregate query; a null reads 0.
double Prima(const String &Sql, TQlvSQLConnection *c = nullptr)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(c));
    q.SetSQLText(Sql);
    q.Open();
    // Both cases occur: a SUM over no rows still returns one row, holding null, while a grouped
    // query may return none. Either way the callers get 0 and need no null test.
    if (q.Eof() || q.Fields(0)->IsNull())
        return 0;
    return q.Fields(0)->AsFloat();
}

String Cod(int64_t v)
{
    return IntToStr(v);
}

// Strictly above zero: an answer of -1 counts as no here, whereas Nenul takes it as yes. Choose
// between the two by what a negative answer means for the server function.
bool Pozitiv(const Variant &v)
{
    return AsInt0(v) > 0;
}

// Most tests: anything but 0 means that later documents depend on it.
bool Nenul(const Variant &v)
{
    // The absolute value keeps negative answers in: a result of -5 means followed just as 5 does,
    // and only 0 leaves the document free.
    return std::abs(AsFloat0(v)) > 0;
}

// Information only: there is a single OK button and the dialog's result is dropped, so the
// decision to stop stays with the calling routine's return value.
void Avertizare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, Ml->mlAtentie->Text(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

// ---- obligations ----

int32_t Obligatie_Stinsa(int64_t CodObligPIF, TQlvSQLConnection *aConnection)
{
    return int32_t(AsInt0(Functie("PKG_TREZOR.OBLIGATIE_STINSA", {CodObligPIF}, aConnection, true)));
}

double TOTAL_Stins_Obligatie(int64_t CodObligPIF)
{
    // On PostgreSQL the settlement rows are summed directly, elsewhere the package function
    // answers. An obligation with no row in STINGERE gives a null sum, which Prima turns into 0.
    if (Quelvar_POSTGRES)
        return Prima("SELECT SUM(VALOARE) AS TOTAL FROM <OWNER>.STINGERE WHERE CODSTINSPIF = " + Cod(CodObligPIF));
    return AsFloat0(Functie("PKG_TREZOR.TOTAL_STINS_OBLIGATIE", {CodObligPIF}, nullptr, true));
}

double TOTAL_TVAStins_Obligatie(int64_t CodObligPIF)
{
    // Rows without VAT count as 0. The statement is the same for each database, so there is no
    // branch as in TOTAL_Stins_Obligatie, and no wait cursor is shown.
    return Prima("SELECT SUM(COALESCE(DINCARETVA, 0)) AS TOTAL FROM <OWNER>.STINGERE WHERE CODSTINSPIF = " +
                 Cod(CodObligPIF));
}

// ---- documents already followed by other documents ----

bool AmFacturaLaAvizIntrare(int64_t CodIntr, TQlvSQLConnection *aConnection)
{
    return Nenul(Functie("PKG_INTRARI.AMFACTURALAAVIZ", {CodIntr}, aConnection));
}

bool AmAvizLaFacturaAsteptare(int64_t CodIntr)
{
    return Nenul(Functie("PKG_INTRARI.AMAVIZLAFACTURAASTEPTARE", {CodIntr}));
}

bool AmFacturaIntrareLaComanda(int64_t CodComanda)
{
    return Nenul(Functie("PKG_COMANDA.AM_FACTURA_FURNIZOR_LA_COMANDA", {CodComanda}));
}

bool AmTransferLaComandaGestuni(int64_t CodComanda, TQlvSQLConnection *aConnection)
{
    return Nenul(Functie("PKG_COMANDA.AM_TRANSFER_LA_COMANDA_GEST", {CodComanda}, aConnection));
}

bool AmFacturaIesireLaComanda(int64_t CodComanda, TQlvSQLConnection *aConnection)
{
    return Nenul(Functie("PKG_COMANDA.AM_FACTURA_CLIENT_LA_COMANDA", {CodComanda}, aConnection));
}

bool AmFacturaIesireSofer(int64_t CodComanda)
{
    return Nenul(Functie("PKG_COMANDA.AM_FACTURA_SOFER_LA_COMANDA", {CodComanda}));
}

// Compared as a real number, so a fractional answer such as 0.5 already counts as invoiced. Nenul
// would not do here, because it also accepts values below zero.
bool AmFacturaLaAvizIesire(int64_t CodIes, TQlvSQLConnection *aConnection)
{
    // Here a negative answer does not mean invoiced.
    return AsFloat0(Functie("PKG_IESIRI.AMFACTURALAAVIZ", {CodIes}, aConnection)) > 0;
}

bool AmDispLivrareLaComanda(int64_t CodComanda)
{
    // The test is on the net quantity over all lines of the order, not on the existence of links:
    // links of 5 and -5 add up to 0 and the answer is false.
    return Prima("SELECT SUM(L.CANT) FROM <OWNER>.CMDLIVRLINK L, <OWNER>.COMANDA1 C WHERE L.CODLINIECOMANDA = "
                 "C.CODCOMANDA1 AND C.CODCOMANDA = " +
                 Cod(CodComanda)) > 0;
}

// ---- lines already taken over ----

bool LinieAvizIntrareStinsa(int64_t CodLinie)
{
    return Pozitiv(Functie("PKG_INTRARI.LINIEAVIZSTINSA", {CodLinie}));
}

bool LinieAvizIntrareStinsa_Ext(int64_t CodLinie)
{
    return Pozitiv(Functie("PKG_INTRARI.LINIEAVIZSTINSA_EXT", {CodLinie}));
}

bool LinieFacturaAsteptareStinsa(int64_t CodLinie)
{
    return Pozitiv(Functie("PKG_INTRARI.LINIEFACTASTEPTSTINSA", {CodLinie}));
}

bool LinieAvizIesireStinsa(int64_t CodLinie)
{
    return Pozitiv(Functie("PKG_IESIRI.LINIEAVIZSTINSA", {CodLinie}));
}

bool LinieAvizIesireStinsa_EXT(int64_t CodLinie)
{
    return Pozitiv(Functie("PKG_IESIRI.LINIEAVIZSTINSA_EXT", {CodLinie}));
}

namespace
{
// A line not yet saved (negative code) has nothing after it.
bool LinieComanda(const String &Functia, int64_t CodLinie)
{
    // Answered without going to the server. Only codes below zero stop here; code 0 is still sent
    // to the function.
    if (CodLinie < 0)
        return false;
    return Pozitiv(Functie(Functia, {CodLinie}));
}
} // namespace

// The five order-line tests that go through LinieComanda differ only in the server function named;
// the rule for unsaved lines is kept there, in one place.
bool LinieComandaIntrareStinsa(int64_t CodLinie)
{
    return LinieComanda("PKG_COMANDA.LINIE_COMANDA_FURNIZOR_STINSA", CodLinie);
}

bool LinieComandaIesireStinsa(int64_t CodLinie)
{
    return LinieComanda("PKG_COMANDA.LINIE_COMANDA_CLIENT_STINSA", CodLinie);
}

bool LinieComandaSubunitStinsa(int64_t CodLinie)
{
    return LinieComanda("PKG_COMANDA.LINIE_COMANDA_SUB_STINSA", CodLinie);
}

bool LinieComandaGestStinsa(int64_t CodLinie)
{
    return LinieComanda("PKG_COMANDA.LINIE_COMANDA_GEST_STINSA", CodLinie);
}

bool LinieComandaInternaStinsa(int64_t CodLinie)
{
    return LinieComanda("PKG_COMANDA.LINIE_COMANDA_INTERNA_STINSA", CodLinie);
}

// Counts lines of output documents of type 24 that point to this line through CODCMDINT1. A
// cancelled document does not hold the line; a null ANULAT is read as not cancelled.
bool LinieComandaSABCStinsa(int64_t CodLinie)
{
    return Prima("SELECT COUNT(*) FROM <OWNER>.IESIRI1 L, <OWNER>.IESIRI I WHERE I.CODIES = L.CODIES AND "
                 "COALESCE(I.ANULAT, 0) = 0 AND I.TIPDOC = 24 AND L.CODCMDINT1 = " +
                 Cod(CodLinie)) > 0;
}

// A single row in EMULARE1 is enough, whatever its other columns hold.
bool LinieComandaSAPeEmulare(int64_t CodLinie)
{
    return Prima("SELECT COUNT(*) FROM <OWNER>.EMULARE1 WHERE CODCOMANDA1 = " + Cod(CodLinie)) > 0;
}

// Asks first and warns only when a link exists. On true the user has already seen Mesaj, so the
// caller should refuse without a second message.
bool LinieStinsaIesVal(int64_t CodLivr1, const String &Mesaj)
{
    if (Prima("SELECT COUNT(*) FROM <OWNER>.IESVALLINK WHERE CODLIVR1 = " + Cod(CodLivr1)) <= 0)
        return false;
    Avertizare(Mesaj);
    return true;
}

// ---- delivery and stock counts ----

int32_t GetNumarLivrariDinNir(int64_t CodNirStoc)
{
    return int32_t(AsInt0(Functie("PKG_INTRARI.NR_LIVRARI_DIN_NIR", {CodNirStoc})));
}

int32_t GetNumarRezervariDinNir(int64_t CodNirStoc)
{
    return int32_t(AsInt0(Functie("PKG_INTRARI.NR_REZERVARI_DIN_NIR", {CodNirStoc})));
}

int32_t GetNumarLivrariDinNirSer(int64_t CodNirSer)
{
    return int32_t(AsInt0(Functie("PKG_INTRARI.NR_LIVRARI_DIN_NIRSER", {CodNirSer})));
}

// The document type goes along with the code, so the caller must pass the type that belongs to
// CodIntr. The wait cursor is shown, unlike in the counts for a single stock row.
int32_t GetNumarLivrariDinDocument(int64_t CodIntr, int32_t TipDoc, TQlvSQLConnection *aConnection)
{
    return int32_t(
        AsInt0(Functie("PKG_INTRARI.NR_LIVRARI_DIN_DOCUMENT", {CodIntr, int64_t(TipDoc)}, aConnection, true)));
}

int32_t GetNumarLivrariDinIesireInRosu(int64_t CodIes, int32_t TipDoc, TQlvSQLConnection *aConnection)
{
    return int32_t(
        AsInt0(Functie("PKG_IESIRI.NR_LIVRARI_DIN_IESIRIINROSU", {CodIes, int64_t(TipDoc)}, aConnection, true)));
}

int32_t GetNumarLivrariDinTransfer(int64_t CodTransfer, TQlvSQLConnection *aConnection)
{
    return int32_t(AsInt0(Functie("PKG_MISCARI_INTERNE.NR_LIVRARI_DIN_NIRTRANSF", {CodTransfer}, aConnection, true)));
}

double GetTotalLivrariDinNirIesInRosu(int64_t CodNirStoc, int64_t CodIes)
{
    return AsFloat0(Functie("PKG_IESIRI.SUMA_LIVRARI_DIN_NIR_IESROSU", {CodNirStoc, CodIes}));
}

double GetTotalMaririLaNirIesInRosu(int64_t CodNirStoc, int64_t CodIes)
{
    return AsFloat0(Functie("PKG_IESIRI.SUMA_MARIRI_LA_NIR_IESROSU", {CodNirStoc, CodIes}));
}

// EXISTS counts each delivery line once, however many IESVALLINK rows it has: a line with three
// links adds 1. Any count above 0 warns the user and returns true, as in LinieStinsaIesVal.
bool LivrariValoriceDescarcate(int64_t CodIes, int32_t TipLivr)
{
    const double n = Prima("SELECT COUNT(*) FROM <OWNER>.LIVR1 L1, <OWNER>.LIVR L WHERE L.CODLIVR = L1.CODLIVR AND "
                           "L.TIPLIVR = " +
                           IntToStr(int64_t(TipLivr)) + " AND L.CODIES = " + Cod(CodIes) +
                           " AND EXISTS (SELECT 1 FROM <OWNER>.IESVALLINK V WHERE V.CODLIVR1 = L1.CODLIVR1)");
    if (n <= 0)
        return false;
    Avertizare(Ml1->mlAcestDocumentContineLivrariValoriceFaraDescarcareImplicateInDiminuaribonuriDeConsum->Text());
    return true;
}

// ---- negative stock on deletion of storno documents ----

int32_t StocNegativLaStergereLivrRosu(int64_t CodIes, int32_t TipDoc)
{
    return int32_t(
        AsInt0(Functie("PKG_IESIRI.STOC_NEG_LA_STERGERE_LIVR_ROSU", {CodIes, int64_t(TipDoc)}, nullptr, true)));
}

int32_t StocNegativLaStergereLivr1Rosu(int64_t CodLivr1, int32_t TipDoc)
{
    return int32_t(
        AsInt0(Functie("PKG_IESIRI.STOC_NEG_LASTERGERE_LIVR1_ROSU", {CodLivr1, int64_t(TipDoc)}, nullptr, true)));
}

int32_t StocNegativLaStergereTransfRosu(int64_t CodTransfer, TQlvSQLConnection *aConnection)
{
    return int32_t(
        AsInt0(Functie("PKG_MISCARI_INTERNE.STOCNEG_LA_STERG_TRANSF_ROSU", {CodTransfer}, aConnection, true)));
}

int32_t StocNegativLaStergereLivr1TransfRosu(int64_t CodLivr1)
{
    return int32_t(AsInt0(Functie("PKG_MISCARI_INTERNE.STOC_NEG_LIVR1_TRANSF_ROSU", {CodLivr1}, nullptr, true)));
}

// ---- auxiliary routines ----

void CheckRestImbMFNegativ()
{
    // UNION merges the three sources, so an inventory number found in several appears once.
    // Rounding to two decimals hides calculation residue: -0.004 becomes 0 and passes, -0.006
    // becomes -0.01 and is listed. Lines whose own value is zero or negative are left out. The NC
    // branch has no ANULAT condition, unlike the other two.
    const String sql =
        "SELECT DISTINCT NRINVENTAR FROM ("
        "SELECT M.NRINVENTAR FROM <OWNER>.IESIRI1 L, <OWNER>.IESIRI D, <OWNER>.MIFIX M WHERE D.CODIES = L.CODIES AND "
        "M.CODMIFIX = L.CODMIFIX AND D.ANULAT = 0 AND ROUND(L.RESTIMBMF, 2) < 0 AND L.PU * L.CANT > 0 "
        "UNION "
        "SELECT M.NRINVENTAR FROM <OWNER>.INTRARI1 L, <OWNER>.INTRARI D, <OWNER>.MIFIX M WHERE D.CODINTR = L.CODINTR "
        "AND M.CODMIFIX = L.CODMIFIX AND D.ANULAT = 0 AND ROUND(L.RESTIMBMF, 2) < 0 AND L.PU * L.CANT > 0 "
        "UNION "
        "SELECT M.NRINVENTAR FROM <OWNER>.NC1 L, <OWNER>.NC D, <OWNER>.MIFIX M WHERE D.CODNC = L.CODNC AND "
        "M.CODMIFIX = L.CODMIFIX AND ROUND(L.RESTIMBMF, 2) < 0 AND L.VALOARE > 0) a_pg";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    q.SetSQLText(sql);
    q.Open();
    if (q.Eof())
        return;
    // Carriage returns separate the heading and the numbers, one number to a row. The text is
    // built only after the Eof test, so an empty result shows nothing.
    String text = "Urmatoarele numere de inventar" + String(QChar(u'\r')) + "au resturi negative:" + QChar(u'\r');
    for (; !q.Eof(); q.Next())
        text += q.Fields(0)->AsString() + QChar(u'\r');
    Avertizare(text);
}

// Sets the quantity of each link to zero but keeps the rows, so that ReactiveazaStingeri can later
// fill them again. The dataset is left at its end; a caller that needs its position must save it.
void AnuleazaStingeri(TDataSet *Legaturi)
{
    Legaturi->First();
    while (!Legaturi->Eof())
    {
        Legaturi->Edit();
        Legaturi->FieldByName("Cant")->SetAsBCD(TBcd(int64_t(0)));
        // No Post is called: moving to the next row stores the pending edit, as is usual for a VCL
        // dataset.
        Legaturi->Next();
    }
}

// Recomputes the link quantities from the stock rows instead of restoring remembered ones. The
// first field of Legaturi must hold the code searched for in CampCod, and both datasets lose their
// current position.
void ReactiveazaStingeri(TDataSet *Legaturi, TDataSet *Stoc, const String &CampCod)
{
    Legaturi->First();
    while (!Legaturi->Eof())
    {
        const int64_t cod = Legaturi->Fields(0)->AsLargeInt();
        // A link whose stock row is not found is not edited and keeps the quantity it had, which
        // is zero after AnuleazaStingeri.
        if (Stoc->Locate(CampCod, Variant(static_cast<long long>(cod))))
        {
            Legaturi->Edit();
            // Replaces the quantity, never adds to it, so a second run gives the same result. A
            // stock quantity of 10 with Paritate 0.5 gives 5, worked out in decimal to avoid
            // binary rounding.
            Legaturi->FieldByName("Cant")->SetAsBCD(Stoc->FieldByName("Cant")->AsBCD() *
                                                    Stoc->FieldByName("Paritate")->AsBCD());
        }
        Legaturi->Next();
    }
}
