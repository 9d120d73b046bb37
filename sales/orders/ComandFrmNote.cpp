// The notes an order generates through the document generator: the consumption note of a client order's lines
// closed by internal consumption, the consumption note and the hand-over note of an internal production order
// (each over a reporting table of the order's material or product rows, from which the note's window takes its
// lines) and the production report of an internal order, one report line per order line. Each is dated in the
// working month; the production ones trace their start and end; the order is read again afterwards.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "production/RaportPDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <cmath>
#include <memory>

using comandfrm::Cod;
using comandfrm::Real;
using comandfrm::TextCamp;

namespace
{
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    comandfrm::Pune(d, Camp, v);
}
Variant N(int64_t v)
{
    return Variant(static_cast<long long>(v));
}
String Nr(int64_t v)
{
    return IntToStr(v);
}
// Compares year and month and leaves the day out.
bool InLuna(TDateTime d, const TAnLuna &l)
{
    int a = 0, m = 0, z = 0;
    DecodeDate(d, a, m, z);
    return a == l.An && m == l.Luna;
}
// Without g_AnLuna the result is a default TAnLuna, not an error.
TAnLuna LunaLucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}
// The working month lies before the firm's current month.
bool LunaLucruTrecuta()
{
    // With no month information nothing is held to be past, so the generators are not stopped by
    // this test.
    if (!g_AnLuna)
        return false;
    const TAnLuna l = g_AnLuna->Lucru(), c = g_AnLuna->Curent();
    // Months are counted as year times 12 plus month, so the comparison holds across a year's end:
    // December 2023 gives 24288 and January 2024 gives 24289.
    return int64_t(l.An) * 12 + l.Luna < int64_t(c.An) * 12 + c.Luna;
}
TQlvSQLConnection *Principala()
{
    // The cast gives null when the main connection is of another class.
    return dynamic_cast<TQlvSQLConnection *>(Qlv32_MainSQLConnection);
}
// The hand-over generators' filter row of the order, alone in the session's list-filter table.
void FiltruGenNP(int64_t CodComanda)
{
    // The table is emptied before the order's row goes in, since rows left by an earlier filter
    // would be mixed with it. Both the consumption and the hand-over generator come through here,
    // with the same "GENNP" mark.
    TQlvSQLConnection *c = Principala();
    CleanTemp(c, true, false);
    SetFiltre(c, "CODCOMANDA", Nr(CodComanda), "GENNP", String(), String(), String(), false);
}
} // namespace

void TFrmComenzi::LeagaNote()
{
    // Entries are found by caption, and one that the menu lacks is skipped.
    auto leaga = [this](const char *Caption, void (TFrmComenzi::*h)(TObject *))
    {
        if (TMenuItem *i = Meniu(Caption))
            i->OnClick = [this, h](TObject *s) { (this->*h)(s); };
    };
    // This caption and the next differ in the case of a single letter but lead to different notes:
    // this one to the client order's consumption, the next to the production order's. The binding
    // relies on Meniu telling the two apart.
    leaga("Generare bon consum", &TFrmComenzi::Generarebonconsum2Click);
    leaga("Generare Bon consum", &TFrmComenzi::GenerareBonconsum1Click);
    leaga("Generare Nota de predare", &TFrmComenzi::GenerareNotadepredare1Click);
    leaga("Generare confirmare servicii de mentenanta utilaje", &TFrmComenzi::GenerareNotadepredare1Click);
    leaga("Generare Raport productie", &TFrmComenzi::Generareraportproductie1Click);
    // The generators call AdaugaNota when it is set and DoAdaugaDoc directly when it is not, so
    // the step can be replaced without touching them. The returned number counts as a created
    // document when it is above zero.
    AdaugaNota = [](TAddNewDoc &Generator) { return Generator.DoAdaugaDoc(); };
    UrmaGenerare = [](const String &Linie) { MsgHolderTrace(Linie); };
}

// Picks the date by three cases: today in the working month, else the order's date in it, else the
// order's day moved into it. Take February 2024 as the working month and an order of 31 January.
// On 10 February the note gets 10 February, or 29 February if ZiComanda is set; on 5 March it gets
// 29 February.
TDateTime TFrmComenzi::DataNotaGenerata(bool ZiComanda, bool NuInainteDeComanda) const
{
    const TAnLuna lucru = LunaLucru();
    // The time of day is cut off so that today and the order's date are compared as whole days.
    const TDateTime azi = TDateTime(std::floor(double(Azi ? Azi() : Date())));
    const TDateTime dataCmd = TDateTime(std::floor(double(H("DataDoc")->AsDateTime())));
    int a = 0, l = 0, z = 0;
    DecodeDate(dataCmd, a, l, z);
    // The order's day is limited to the length of the working month; day 31 becomes 29 in February
    // 2024, where EncodeDate would refuse the 31.
    const TDateTime ziCmd = EncodeDate(lucru.An, lucru.Luna, std::min(z, DaysInAMonth(lucru.An, lucru.Luna)));
    if (InLuna(azi, lucru))
    {
        if (ZiComanda)
            return ziCmd;
        // With NuInainteDeComanda, an order of 20 February handled on 10 February gives a note of
        // 20 February; without it the note takes the 10th.
        return NuInainteDeComanda && azi < dataCmd ? dataCmd : azi;
    }
    if (InLuna(dataCmd, lucru))
        return dataCmd;
    return ziCmd;
}

// ---- the consumption note of a client order ----

void TFrmComenzi::Generarebonconsum2Click(TObject *)
{
    DoConsumDinComandaClient();
}

void TFrmComenzi::DoConsumDinComandaClient()
{
    // Mode 3 is the closing by internal consumption, the same value DateConsumDinComandaClient
    // looks for on the lines. With no accepted rest of that mode, no generator is created.
    if (!ResturiAcceptate(3))
    {
        comandfrm::Eroare("Comanda nu are resturi cu modalitate de inchidere  = \"Consum intern\"``");
        return;
    }
    {
        auto gen = std::make_unique<TAddNewDoc>(24, 0, false);
        // Declared after gen, so it is destroyed first: it clears the marks on the generator's
        // data module while that still exists, then frees the generator. This also happens when
        // the generation throws, so the marks do not linger for the next note.
        struct Final
        {
            std::unique_ptr<TAddNewDoc> &G;
            ~Final()
            {
                if (auto *ies = dynamic_cast<TIesiriDB *>(G->XDB))
                {
                    ies->BonConsFromCmdClient = false;
                    ies->TablaConsum = nullptr;
                }
                G.reset();
            }
        } final{gen};
        if (auto *ies = dynamic_cast<TIesiriDB *>(gen->XDB))
            ies->BonConsFromCmdClient = true;
        // The handler must be in place before the document is added, because it is what fills the
        // header and the lines.
        gen->OnGenerareDocument = [this](TObject *s) { DateConsumDinComandaClient(s); };
        AdaugaNota ? AdaugaNota(*gen) : gen->DoAdaugaDoc();
    }
    // Runs after the inner block has closed, when the generator is already gone. An order still
    // being edited is not refreshed, which keeps its unposted changes.
    if (Modul()->ComandTable->Active() && Modul()->ComandTable->NetState() == dsNetBrowse)
        Modul()->ComandTable->NetRefresh();
}

void TFrmComenzi::DateConsumDinComandaClient(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    // The sender is normally the generator, whose own data module is filled; for another sender
    // the global IesiriDB is used. If neither gives a module, nothing is written.
    TIesiriDB *ies = ta ? dynamic_cast<TIesiriDB *>(ta->XDB) : IesiriDB;
    if (!ies)
        return;
    TDataSet *n = ies->IesTable;
    const TAnLuna lucru = LunaLucru();
    Pune(n, "Subunitatea", N(GetSubunitateDoc(HI("Subunitatea"), false)));
    Pune(n, "TipDoc", Variant(24));
    for (const char *c : {"Anulat", "Blocat", "MonedaTransf", "Bugetare", "TipFactura", "TipCasaMarcat"})
        Pune(n, c, Variant(0));
    Pune(n, "Operat", Variant(1));
    Pune(n, "PrefixDoc", Variant(QlvMachete[24].Prefix));
    Pune(n, "Curs", Variant(1.0));
    Pune(n, "CursDoc", Variant(1.0));
    Pune(n, "TipConsumator", Variant(1));
    Pune(n, "TipTranzactie", Variant(1));
    Pune(n, "TipTVA", Variant(1));
    Pune(n, "CodIOArtIntermed", N(Constanta("BCCodIOArtIntermed")));
    Pune(n, "DataDoc", Variant(DataNotaGenerata(false, false)));
    Pune(n, "An", Variant(int32_t(lucru.An)));
    Pune(n, "Luna", Variant(int32_t(lucru.Luna)));
    // PreiaLiniidoc: one note line per line closed by internal consumption, whatever its rest
    TDataSet *linii = ies->Iesiri1;
    // An order with number 125 marks each of its note lines with "Cc125".
    const String link = "Cc" + TextCamp(Antet(), "NrDoc");
    int64_t contor = 0;
    TMemTable c(nullptr);
    c.CloneCursor(*Linii(), true);
    for (c.First(); !c.Eof(); c.Next())
    {
        if (Cod(&c, "ModInchidere") != 3)
            continue;
        // GenereazaLinie
        linii->Append();
        // New lines get the codes -1, -2, -3 and so on, distinct from one another and never
        // positive, while CodIes stays 0.
        Pune(linii, "CodIes1", N(--contor));
        Pune(linii, "CodIes", N(0));
        for (const char *camp : {"IndexLocal", "TipLinie", "UMSec", "CodObiect", "DenObiect", "DenUM", "ProcTVA",
                                 "Paritate"})
            if (TField *f = c.FindField(camp))
                Pune(linii, camp, f->Value());
        // The quantity is the accepted rest, not the ordered quantity, and the price and value
        // fields are set to 0 below.
        Pune(linii, "Cant", Variant(Real(&c, "RestAcceptat")));
        for (const char *camp : {"PretOrig", "PU", "Valoare", "TVA"})
            Pune(linii, camp, Variant(0.0));
        Pune(linii, "CoefDiscMaj", Variant(1.0));
        Pune(linii, "NrDocLink", Variant(link));
        comandfrm::TObiectLuna o;
        // VAT code and service account come from the article's data for the month; if the article
        // is not found the line is still posted, without them. The account is set just for lines
        // of type "S".
        if (comandfrm::ObiectLuna(Cod(&c, "CodObiect"), o))
        {
            if (TField *f = o.Camp("CodTVA"))
                Pune(linii, "CodTVA", f->Value());
            if (TextCamp(&c, "TipLinie") == "S")
                Pune(linii, "ContServiciu", N(o.Cod("ContServiciu")));
        }
        // These two fields lead from the note line back to the order line it was made from.
        Pune(linii, "TipDocImp", Variant(18));
        Pune(linii, "CodLinieDocImp", N(Cod(&c, "CodComanda1")));
        linii->Post();
    }
}

// ---- the reporting tables of a production order ----

String TFrmComenzi::SqlRaportare(bool Produse, int64_t CodComanda, int64_t Subunitate)
{
    // Builds one statement for both notes: Produse chooses the key's name, the extra columns and
    // the rows, while the common columns stay the same. UNITAR is the row's quantity per accepted
    // unit, so 30 of a material for 12 accepted units gives 2.5. The row number is negated, which
    // gives the keys -1, -2 and so on.
    const String cmd = Nr(CodComanda), sub = Nr(Subunitate);
    // what the order's rows went into: consumption-note quantities of unoperated and of operated notes
    auto legate = [&cmd](const char *Nume, int Operat)
    {
        // Writes one named subquery, summed per order row and without cancelled notes. RZ takes
        // the notes with OPERAT 0 or null and becomes REALIZAT; PR takes those with OPERAT 1 and
        // becomes CONSUMAT.
        return String(Nume) +
               " AS (SELECT PL.CODCMDPRODMAT, SUM(PL.CANT) AS CANT FROM <OWNER>.IESPRODLINK PL "
               "JOIN <OWNER>.IESIRI1 XI1 ON XI1.CODIES1 = PL.CODIES1 JOIN <OWNER>.IESIRI XI ON XI.CODIES = XI1.CODIES "
               "JOIN <OWNER>.CMDPRODMAT XM ON XM.CODCMDPRODMAT = PL.CODCMDPRODMAT "
               "JOIN <OWNER>.COMANDA1 XC1 ON XC1.CODCOMANDA1 = XM.CODCOMANDA1 "
               "WHERE XC1.CODCOMANDA = " +
               cmd + " AND COALESCE(XI.OPERAT, 0) = " + IntToStr(Operat) +
               " AND COALESCE(XI.ANULAT, 0) = 0 GROUP BY PL.CODCMDPRODMAT)";
    };
    // U1P keeps a single non-secondary unit for each CODUM, the one with the lowest code; joining
    // NUM1 directly could repeat an order row once per unit.
    const String cte = "WITH " + legate("RZ", 0) + ", " + legate("PR", 1) +
                 ", U1P AS (SELECT CODUM, MIN(CODUM1) AS CODUM1 FROM <OWNER>.NUM1 WHERE COALESCE(SECUNDARA, 0) = 0 "
                 "GROUP BY CODUM)";
    // a line accepted with no quantity gives no share per unit instead of a division by zero
    String sql = cte + " SELECT - " + SQL_RowNum() + (Produse ? " CodIntr1" : " CodIes1") +
                 ", CMD.CODCOMANDA1, CMD.CODOBIECT, OBJ.DENUMIRE, OBJ.CODEXTERN, U1.CODUM1 UMSEC, CMD.CANT TOTAL, "
                 "CMD.CANTUM1 TOTALUM1, 0 PROGRAMAT, CASE WHEN COALESCE(C1.CANTACCEPTAT, 0) = 0 THEN 0 ELSE "
                 "ROUND(CMD.CANT / C1.CANTACCEPTAT, 7) END UNITAR, COALESCE(RZ.CANT, 0) REALIZAT, "
                 "COALESCE(PR.CANT, 0) CONSUMAT, ART.UM1, C1.D1, C1.D2, C1.D3, CMD.REST RAPORTAT, 0 RAPORTATUM1, "
                 "ART.RELATIEUM1, 1 PARITATE, ART.TIPSERIE, CMD.CODCMDPRODMAT, C.CODGEST, C.CODFORMATIE, C.SCHIMB, "
                 "ART.TIPARTICOL, U1.DEN_UM1";
    // For products the account is the constant's value, unless that is blank or 0. Then the
    // article's default account is used, provided it has no link to a non-zero CODMACHETA or has
    // one to 7; otherwise the result is 0. The location is the object's, then the article's, then
    // 0. MIN keeps one machine name per line, so several machines do not repeat the row.
    if (Produse)
        sql += ", COALESCE(OBJIMP.LOCATIEIMPLICITA, ARTIMP.LOCATIEIMPLICITA, 0) CODLOCNIR, "
               "CASE WHEN COALESCE(TRIM(K.VAL), '') IN ('', '0') THEN CASE WHEN ARTIMP.CONTIMPLICIT IS NOT NULL AND "
               "(NOT EXISTS (SELECT 1 FROM <OWNER>.IOARTLINK L WHERE L.CODIOART = ARTIMP.CONTIMPLICIT AND "
               "COALESCE(L.CODMACHETA, 0) <> 0) OR EXISTS (SELECT 1 FROM <OWNER>.IOARTLINK L WHERE L.CODIOART = "
               "ARTIMP.CONTIMPLICIT AND L.CODMACHETA = 7)) THEN ARTIMP.CONTIMPLICIT ELSE 0 END ELSE "
               "CAST(TRIM(K.VAL) AS NUMERIC) END CODIOARTNIR, "
               "(SELECT MIN(OU.DENUMIRE) FROM <OWNER>.UTILAJE2C U2C JOIN <OWNER>.UTILAJE U ON U.CODUTILAJ = "
               "U2C.CODUTILAJ JOIN <OWNER>.NARTOBJ OU ON OU.CODOBIECT = U.CODOBIECT WHERE U2C.CODCOMANDA1 = "
               "C1.CODCOMANDA1) UTILAJ, 0 CodGestNir";
    else
        sql += ", 0 Supliment, 0 CodGestNir, ART.UM1, ARTIMP.GESTIMPLICITA CODGESTIMP, ARTIMP.CONTIMPLICIT CODIOARTIMP";
    // The order, object and article must exist for a row to appear. Recipe, units, note quantities
    // and defaults are left joins, so a row lacking them is kept with nulls or the zeros put in
    // above.
    sql += " FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.CMDPRODMAT CMD ON CMD.CODCOMANDA1 = C1.CODCOMANDA1 "
           "JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
           "JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = CMD.CODOBIECT "
           "JOIN <OWNER>.NART ART ON ART.CODARTICOL = OBJ.CODARTICOL "
           "LEFT JOIN <OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = C1.CODRETETA "
           "LEFT JOIN U1P ON U1P.CODUM = ART.CODUM LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = U1P.CODUM1 "
           "LEFT JOIN RZ ON RZ.CODCMDPRODMAT = CMD.CODCMDPRODMAT LEFT JOIN PR ON PR.CODCMDPRODMAT = CMD.CODCMDPRODMAT "
           "LEFT JOIN <OWNER>.NARTIMPLICITE ARTIMP ON ARTIMP.CODARTICOL = ART.CODARTICOL AND ARTIMP.CODSUBUNIT = " +
           sub;
    // The account constant is read for the working month. Its subquery gives exactly one row, so
    // the cross join adds a column without multiplying the products.
    if (Produse)
    {
        const TAnLuna l = LunaLucru();
        sql += " LEFT JOIN <OWNER>.NARTOBJIMP OBJIMP ON OBJIMP.CODOBIECT = OBJ.CODOBIECT AND OBJIMP.CODSUBUNIT = " +
               sub + " CROSS JOIN (SELECT " +
               SQL_GetValConstanta("'CODIOARTINTRARINP', " + Nr(l.An) + ", " + Nr(l.Luna)) + " AS VAL) K";
    }
    // Rows of TIP 2 are products and rows of TIP 1 materials. A row of TIP 0 or null goes by its
    // recipe: TIPRETETA 1 makes it a product, 2 a material. Without a recipe such a row appears in
    // neither table.
    sql += " WHERE C1.CODCOMANDA = " + cmd +
           (Produse ? " AND (CMD.TIP = 2 OR (COALESCE(CMD.TIP, 0) = 0 AND PC.TIPRETETA = 1))"
                    : " AND (CMD.TIP = 1 OR (COALESCE(CMD.TIP, 0) = 0 AND PC.TIPRETETA = 2))");
    return sql;
}

namespace
{
std::shared_ptr<TDataSet> DeschideRaportare(const String &Sql)
{
    // The table is returned open under shared ownership; it lives as long as the form holds it in
    // ManevraConsClone.
    auto q = std::make_shared<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}
// The generation trace's start line and, on every way out, its end line with the time it took.
struct TUrmaGenerare
{
    // Kept as a reference, so the function passed in must outlive this object; the callers pass
    // the form's own member UrmaGenerare.
    const std::function<void(const String &)> &Urma;
    TDateTime Start;
    std::function<void()> LaFinal;
    explicit TUrmaGenerare(const std::function<void(const String &)> &u) : Urma(u), Start(Now())
    {
        if (Urma)
            Urma(FormatDateTime("hh nn:ss:zzz", Start) + " Start GENERARE ");
    }
    // Runs on returns and exceptions alike. A run of 75.25 seconds is written as
    // "crono=01:15:250", and LaFinal is called after that line.
    ~TUrmaGenerare()
    {
        if (Urma)
            Urma("crono=" + FormatDateTime("nn:ss:zzz", TDateTime(double(Now()) - double(Start))) +
                 " End GENERARE ");
        if (LaFinal)
            LaFinal();
    }
    // A copy would write the end line and run LaFinal a second time.
    TUrmaGenerare(const TUrmaGenerare &) = delete;
    TUrmaGenerare &operator=(const TUrmaGenerare &) = delete;
};
} // namespace

// ---- the consumption note of a production order ----

void TFrmComenzi::GenerareBonconsum1Click(TObject *)
{
    // The month access and the kind are checked before the trace object is made, so a refusal here
    // leaves no trace lines. A working month in the past is checked after it and does leave a
    // start and an end line.
    if (!AccesAlteLuni())
        return;
    if (TipDoc() != 53)
        return;
    TUrmaGenerare urma(UrmaGenerare);
    // Set before the next return, so that the article selector gets its restriction back on each
    // way out from here on, including the one for a past month.
    urma.LaFinal = [this]
    {
        if (DocArtObj && DocArtObj->FSelArt)
            DocArtObj->FSelArt->SetDoarProduseProprii(Modul()->DispozitieProductie() || TipDoc() == 53);
    };
    if (LunaLucruTrecuta())
        return;
    // the note may take any article
    if (ArticoleDB)
        ArticoleDB->DoarProduseProprii = false;
    GenereazaConsum();
    if (Modul()->ComandTable->Active() && Modul()->ComandTable->NetState() == dsNetBrowse)
        Modul()->ComandTable->NetRefresh();
}

// Returns true when a note was really added, that is, when the generator gave a code above zero.
bool TFrmComenzi::GenereazaConsum()
{
    auto gen = std::make_unique<TAddNewDoc>(24, 0, false);
    struct Final
    {
        std::unique_ptr<TAddNewDoc> &G;
        ~Final()
        {
            if (auto *ies = dynamic_cast<TIesiriDB *>(G->XDB))
            {
                ies->FromRaportare = false;
                ies->TablaConsum = nullptr;
            }
            G.reset();
        }
    } final{gen};
    const int64_t cmd = HI("CodComanda");
    // The order's filter row is written before the generator runs, so that it is there when the
    // note's window opens.
    FiltruGenNP(cmd);
    if (auto *ies = dynamic_cast<TIesiriDB *>(gen->XDB))
    {
        // FromRaportare tells the outputs module that the lines come from the reporting table;
        // Final takes the mark off again at the end.
        ies->FromRaportare = true;
        ies->DoarDePeComanda = cmd;
    }
    gen->OnGenerareDocument = [this](TObject *s) { GenerareDateConsum(s); };
    return (AdaugaNota ? AdaugaNota(*gen) : gen->DoAdaugaDoc()) > 0;
}

void TFrmComenzi::GenerareDateConsum(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    TIesiriDB *ies = ta ? dynamic_cast<TIesiriDB *>(ta->XDB) : IesiriDB;
    if (!ies)
        return;
    // AduConsum
    ManevraConsClone.reset();
    // The table of the previous run is released first, then the order's material rows are read.
    // The first argument, false, asks for materials and not products.
    ManevraConsClone = DeschideRaportare(SqlRaportare(false, HI("CodComanda"), HI("Subunitatea")));
    TDataSet *n = ies->IesTable;
    const TAnLuna lucru = LunaLucru();
    Pune(n, "Subunitatea", N(GetSubunitateDoc(HI("Subunitatea"), false)));
    Pune(n, "CodGestProd", N(HI("CodGest")));
    Pune(n, "TipDoc", Variant(24));
    for (const char *c : {"Anulat", "Blocat", "MonedaTransf", "Bugetare", "TipFactura", "TipCasaMarcat"})
        Pune(n, c, Variant(0));
    Pune(n, "Operat", Variant(1));
    Pune(n, "PrefixDoc", Variant(QlvMachete[24].Prefix));
    Pune(n, "Curs", Variant(1.0));
    Pune(n, "CursDoc", Variant(1.0));
    Pune(n, "TipConsumator", Variant(1));
    // This is 2 here, while the client order's consumption note writes 1.
    Pune(n, "TipTranzactie", Variant(2));
    Pune(n, "TipTVA", Variant(1));
    Pune(n, "Obs", Variant(String("raportare automata")));
    Pune(n, "CodIOArtIntermed", N(Constanta("BCCodIOArtIntermed")));
    if (Constanta("NRI_CI_BC") == 1)
        Pune(n, "NRI", Variant(TextCamp(Antet(), "NRI")));
    // KZiComandaBC decides whether the order's day is preferred to today. The second argument is
    // false, so the note may be dated before its order.
    Pune(n, "DataDoc", Variant(DataNotaGenerata(KZiComandaBC, false)));
    Pune(n, "An", Variant(int32_t(lucru.An)));
    Pune(n, "Luna", Variant(int32_t(lucru.Luna)));
    // The note receives a plain pointer while ManevraConsClone keeps the ownership, so the table
    // must not be reset while the note's window is using it. No lines are appended here: they are
    // taken from this table.
    ies->TablaConsum = ManevraConsClone.get();
    ies->DoarDePeComanda = HI("CodComanda");
}

// ---- the hand-over note of a production order ----

std::vector<int64_t> TFrmComenzi::ComenziPredate(int64_t CodIntr) const
{
    // Lists the open orders that the given hand-over note served. With CONSUM 1 a row of TIP 0,
    // null or 2 is enough; with CONSUM 2 it must be TIP 2. DISTINCT keeps an order with several
    // handed-over rows from appearing more than once.
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("SELECT DISTINCT C.CODCOMANDA FROM <OWNER>.INTRARI1 I1 "
                  "JOIN <OWNER>.INTRPRODLINK PL ON PL.CODINTR1 = I1.CODINTR1 "
                  "JOIN <OWNER>.CMDPRODMAT CMD ON CMD.CODCMDPRODMAT = PL.CODLINIECOMANDA "
                  "JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = CMD.CODCOMANDA1 "
                  "JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
                  "WHERE I1.CODINTR = " +
                  Nr(CodIntr) +
                  " AND COALESCE(C.INCHISA, 0) = 0 AND COALESCE(C1.CONSUM, 0) > 0 AND "
                  "((COALESCE(CMD.TIP, 0) IN (0, 2) AND C1.CONSUM = 1) OR (CMD.TIP = 2 AND C1.CONSUM = 2)) "
                  "ORDER BY C.CODCOMANDA");
    q->Open();
    std::vector<int64_t> r;
    for (q->First(); !q->Eof(); q->Next())
        r.push_back(q->Fields(0)->AsLargeInt());
    return r;
}

void TFrmComenzi::GenerareNotadepredare1Click(TObject *)
{
    if (!AccesAlteLuni())
        return;
    if (TipDoc() != 53)
        return;
    TUrmaGenerare urma(UrmaGenerare);
    if (LunaLucruTrecuta())
        return;
    const int64_t np = GenereazaNP();
    // No note was made, so there is nothing to close and nothing to read again.
    if (np <= 0)
        return;
    if (Constanta("InchidCmdIntDinNP") == 1)
    {
        const std::vector<int64_t> comenzi = ComenziPredate(np);
        // The question appears just when there are orders to close, and anything but Yes leaves
        // them open.
        if (!comenzi.empty() &&
            MultiLangMsgDlg("Predare comenzi interne ! ## Inchid comenzile implicate ?", "Inchidere", mtConfirmation,
                            taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
        {
            TQlvSQLConnection *c = Principala();
            for (int64_t cmd : comenzi)
                c->ExecuteDirect("UPDATE <OWNER>.COMANDA SET INCHISA = 1 WHERE CODCOMANDA = " + Nr(cmd));
            // The commit comes after the loop, so inside a transaction all the listed orders are
            // closed together.
            if (c->InTransaction())
                c->Commit();
        }
    }
    TQlvDBMasterTable *h = Modul()->ComandTable;
    if (h->Active() && h->NetState() == dsNetBrowse)
        h->NetRefresh();
    // The order's row in the list is refreshed separately, because closing it changed the table
    // directly; a view without this interface is left alone.
    if (auto *v = dynamic_cast<IQlvDBTableView *>(h->CurrentView()))
        v->ViewRefreshRecord(HI("CodComanda"));
}

int64_t TFrmComenzi::GenereazaNP()
{
    // The same generator serves both menu captions; a repair order is told apart by the second
    // argument, 1 instead of 0.
    auto gen = std::make_unique<TAddNewDoc>(7, Modul()->ComandaReparatii() ? 1 : 0, false);
    struct Final
    {
        std::unique_ptr<TAddNewDoc> &G;
        ~Final()
        {
            if (auto *intr = dynamic_cast<TIntrariDB *>(G->XDB))
            {
                intr->FromRaportare = false;
                intr->TablaConsum = nullptr;
            }
            G.reset();
        }
    } final{gen};
    const int64_t cmd = HI("CodComanda");
    FiltruGenNP(cmd);
    if (auto *intr = dynamic_cast<TIntrariDB *>(gen->XDB))
    {
        // The check for a unique document number is off while the note is being created;
        // GenerareDateNP turns it on again once the header is filled.
        intr->SkipVerifUnicNrDoc = true;
        intr->FromRaportare = true;
        intr->DoarDePeComanda = cmd;
    }
    gen->OnGenerareDocument = [this](TObject *s) { GenerareDateNP(s); };
    // The returned code is what ComenziPredate later uses to find the orders of this note.
    return AdaugaNota ? AdaugaNota(*gen) : gen->DoAdaugaDoc();
}

void TFrmComenzi::GenerareDateNP(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    TIntrariDB *intr = ta ? dynamic_cast<TIntrariDB *>(ta->XDB) : IntrariDB;
    if (!intr)
        return;
    TComandDB *m = Modul();
    // AduConsum
    ManevraConsClone.reset();
    // Asks for the product rows, the first argument being true; the earlier table has already been
    // released.
    ManevraConsClone = DeschideRaportare(SqlRaportare(true, HI("CodComanda"), HI("Subunitatea")));
    // In this case one warehouse and one account from the order's module replace the values the
    // query gave for each row.
    if (m->FromMonetare)
    {
        TDataSet *q = ManevraConsClone.get();
        for (q->First(); !q->Eof(); q->Next())
        {
            q->Edit();
            q->FieldByName("CodGestNir")->SetAsLargeInt(m->GestMonetar);
            q->FieldByName("CODIOARTNIR")->SetAsLargeInt(m->ContIntermediar);
            q->Post();
        }
        // The walk ended past the last row, so the cursor is put back for whoever reads the table
        // next.
        q->First();
    }
    TDataSet *n = intr->IntrTable;
    const TAnLuna lucru = LunaLucru();
    Pune(n, "Subunitate", N(GetSubunitateDoc(HI("Subunitatea"), false)));
    Pune(n, "CodGestProd", N(HI("CodGest")));
    Pune(n, "TipDoc", Variant(7));
    for (const char *c : {"Anulat", "Blocat", "Moneda", "Bugetare", "TipFactura"})
        Pune(n, c, Variant(0));
    Pune(n, "Operat", Variant(1));
    Pune(n, "PrefixDoc", Variant(QlvMachete[7].Prefix));
    Pune(n, "Curs", Variant(1.0));
    Pune(n, "TipTVA", Variant(1));
    Pune(n, "Obs", Variant(String("raportare automata")));
    Pune(n, "CodFormatie", N(HI("CodFormatie")));
    Pune(n, "SCHIMB", N(HI("Schimb")));
    if (Constanta("NRI_CI_NP") == 1)
        Pune(n, "NRI", Variant(TextCamp(Antet(), "NRI")));
    // KZiComandaNP chooses the order's day over today. With true as second argument, a note that
    // takes today's date is moved up to the order's date if that is later.
    Pune(n, "DataDoc", Variant(DataNotaGenerata(KZiComandaNP, true)));
    Pune(n, "An", Variant(int32_t(lucru.An)));
    Pune(n, "Luna", Variant(int32_t(lucru.Luna)));
    intr->SkipVerifUnicNrDoc = false;
    // As with the consumption note, this is a borrowed pointer to the table the form owns, and
    // Final sets it to null.
    intr->TablaConsum = ManevraConsClone.get();
}

// ---- the production report of an internal order ----

void TFrmComenzi::Generareraportproductie1Click(TObject *)
{
    if (!AccesAlteLuni())
        return;
    if (TipDoc() != 53)
        return;
    TUrmaGenerare urma(UrmaGenerare);
    if (LunaLucruTrecuta())
        return;
    // The report carries the order's own date, not a date of the working month, so the order's
    // month is checked as well. With March 2024 as the current month (24291), an order of February
    // (24290) is refused with a message, and the trace still gets its end line.
    if (g_AnLuna)
    {
        int a = 0, l = 0, z = 0;
        DecodeDate(H("DataDoc")->AsDateTime(), a, l, z);
        const TAnLuna c = g_AnLuna->Curent();
        if (int64_t(a) * 12 + l < int64_t(c.An) * 12 + c.Luna)
        {
            comandfrm::Eroare("Data pe luna inchisa ! ## Generare oprita !");
            return;
        }
    }
    GenereazaRaportP();
    TQlvDBMasterTable *h = Modul()->ComandTable;
    if (h->Active() && h->NetState() == dsNetBrowse)
        h->NetRefresh();
}

void TFrmComenzi::GenereazaRaportP()
{
    auto gen = std::make_unique<TAddNewDoc>(63, 0, false);
    // Clears FromComanda before the generator is freed, also after an exception. There is no
    // reporting table to detach here, since the handler writes the lines itself.
    struct Final
    {
        std::unique_ptr<TAddNewDoc> &G;
        ~Final()
        {
            if (auto *r = dynamic_cast<TDBRaportP *>(G->XDB))
                r->FromComanda = false;
            G.reset();
        }
    } final{gen};
    if (auto *r = dynamic_cast<TDBRaportP *>(gen->XDB))
        r->FromComanda = true;
    gen->OnGenerareDocument = [this](TObject *s) { GenerareDateRaportP(s); };
    AdaugaNota ? AdaugaNota(*gen) : gen->DoAdaugaDoc();
}

void TFrmComenzi::GenerareDateRaportP(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    TDBRaportP *r = ta ? dynamic_cast<TDBRaportP *>(ta->XDB) : DBRaportP;
    if (!r)
        return;
    TDataSet *n = r->RaportP;
    // The order's date fills the whole period: year, month, start and end day all come from it.
    const TDateTime data = H("DataDoc")->AsDateTime();
    int a = 0, l = 0, z = 0;
    DecodeDate(data, a, l, z);
    Pune(n, "SUBUNITATEA", N(GetSubunitateDoc(HI("Subunitatea"), false)));
    Pune(n, "AN", Variant(a));
    Pune(n, "LUNA", Variant(l));
    Pune(n, "SECTIE", N(HI("CodGest")));
    Pune(n, "DataI", Variant(data));
    Pune(n, "DataS", Variant(data));
    // The value is turned round: TipRaportP 1 gives 0, and any other value gives 1.
    Pune(n, "PE_FORMATIE", Variant(Constanta("TipRaportP") == 1 ? 0 : 1));
    // The same text goes on each report line: prefix and number joined, then a slash and the date.
    const String comanda = TextCamp(Antet(), "PrefixDoc") + TextCamp(Antet(), "NrDoc") + "/" + DateToStr(data);
    TDataSet *linii = r->RaportP0;
    // a copy of the lines' cursor: the grid and the line handlers do not follow the walk
    TMemTable c(nullptr);
    c.CloneCursor(*Linii(), true);
    for (c.First(); !c.Eof(); c.Next())
    {
        // Each order line gives one report line, whatever its rest or closing mode; CODCOMANDA1
        // keeps the tie to the order line.
        linii->Append();
        Pune(linii, "CODCOMANDA1", N(Cod(&c, "CodComanda1")));
        Pune(linii, "COMANDA", Variant(comanda));
        Pune(linii, "CodReteta", N(Cod(&c, "CodReteta")));
        Pune(linii, "DENOBIECT", Variant(TextCamp(&c, "DenObiect")));
        Pune(linii, "Utilaj", Variant(TextCamp(&c, "Utilaj")));
        Pune(linii, "CodUtilaj2C", N(Cod(&c, "CodUtilaj2C")));
        linii->Post();
    }
}
