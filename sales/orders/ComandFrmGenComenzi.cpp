// Orders written from a client order without a window, through the order generator: one supplier order per
// producer for what the lines need beyond their reservations (priced from the producer's valid offer, each new line
// reserved for its client line), and one internal production order of the lines still to launch, on recipe 1.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/CarneteDoc.h"
#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "production/data/NProdCompDB.h"
#include "production/data/RezComFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <cmath>
#include <memory>
#include <vector>

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Informare;
using comandfrm::Real;
using comandfrm::TextCamp;

namespace
{
void Scrie(TDataSet *d, const char *Camp, const Variant &v) { comandfrm::Pune(d, Camp, v); }
Variant N(int64_t v) { return Variant(static_cast<long long>(v)); }
Variant D(double v) { return Variant(v); }
Variant S(const String &v) { return Variant(v); }
String DataText(TDateTime d) { return FormatDateTime("DD.MM.YYYY", d); }
// The format mask is spelled out in the SQL, so the date does not depend on the session's
// settings. The time of day is dropped: the 5th of March becomes '05.03.' followed by the
// four-digit year.
String SqlData(TDateTime d) { return "TO_DATE('" + FormatDateTime("dd.mm.yyyy", d) + "', 'DD.MM.YYYY')"; }

// The one-row number table of generated orders: book, number, series and (internal orders) the section.
std::unique_ptr<TMemTable> TabelaCarnete(bool CuSectie)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CarnetCmd", ftInteger);
    t->FieldDefs().Add("NrCmd", ftFloat);
    t->FieldDefs().Add("SeriaCmd", ftString, 30);
    if (CuSectie)
        t->FieldDefs().Add("CodGest", ftInteger);
    t->CreateDataSet();
    // The row is appended and posted here, so the callers can go straight to Edit before the book
    // writes its number.
    t->Append();
    // Zero stands for no section chosen; GenCmdIntClick tests for it after the book has been set.
    if (CuSectie)
        t->FieldByName("CodGest")->SetAsInteger(0);
    t->Post();
    return t;
}

// The prefix a document type's template gives.
String PrefixMacheta(int32_t Tip) { return Tip >= 0 && Tip < NrMachete ? QlvMachete[Tip].Prefix : String(); }
} // namespace

void TFrmComenzi::LeagaGenComenzi()
{
    if (TMenuItem *i = Meniu("Generare comanda furnizor"))
        i->OnClick = [this](TObject *s) { Generarecomandafurnizor1Click(s); };
    if (TMenuItem *i = Meniu("Generare comanda interna cu reteta implicita 1"))
        i->OnClick = [this](TObject *s) { GenCmdIntClick(s); };
    // Set only when still empty, so a function assigned earlier is kept. The default asks for the
    // section through the BSectie control.
    if (!CereSectie)
        CereSectie = [this](TDataSet *Carnete)
        { TestAsInteger(Carnete->FieldByName("CodGest"), 0, "Selecteaza sectia executanta !", BSectie); };
}

// ---- supplier orders ----

void TFrmComenzi::Generarecomandafurnizor1Click(TObject *)
{
    const TDateTime oData = DataDocGenerat(H("DataDoc") ? H("DataDoc")->AsDateTime() : TDateTime(0));
    const int64_t cmd = HI("CodComanda");
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // the need: a line's accepted rest beyond its reservations, with the producer's offer valid on the date
    TQlvDBSQLTable nec(nullptr);
    nec.SetConnection(c);
    // The left joins keep lines that have no reservation, producer or offer. A line with accepted
    // rest 10 and reservations of 4 is returned, with a need of 6; with reservations of 10 it is
    // left out. INDEXLOCAL numbers the rows, and the saved order lines are matched back to them by
    // it. The currency is the offer's, else the producer's, else 0.
    nec.SetSQLText(
        "SELECT ROW_NUMBER() OVER (ORDER BY C1.CODCOMANDA1, OF1.CODOFERTA1) AS INDEXLOCAL, C1.CODCOMANDA1, "
        "C1.RESTACCEPTAT, C1.CODOBIECT, COALESCE(OB.CODPRODUCATOR, 0) AS CODPRODUCATOR, COALESCE(R.REZ, 0) AS REZ, "
        "(SELECT MIN(A.CODAGENDA) FROM <OWNER>.NAGENDA A WHERE A.CODPART = OB.CODPRODUCATOR AND "
        "COALESCE(A.INACTIV, 0) = 0 AND A.SEDIUSOCIAL BETWEEN 4 AND 7) AS CODLOCATIE, OF1.PRET, OF1.PROCADAOS, "
        "OF1.PROCDISCOUNT, OF1.OBS, OF1.CODOFERTA1, COALESCE(OF1.MONEDA, P.CODMONEDA, 0) AS MONEDA "
        "FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.NARTOBJ OB ON OB.CODOBIECT = C1.CODOBIECT "
        "LEFT JOIN (SELECT CODCOMANDA1, SUM(REST) AS REZ FROM <OWNER>.REZERVATS GROUP BY CODCOMANDA1) R ON "
        "R.CODCOMANDA1 = C1.CODCOMANDA1 LEFT JOIN <OWNER>.NPART P ON P.CODPART = OB.CODPRODUCATOR "
        "LEFT JOIN (SELECT O.PARTENER, O.MONEDA, O1.CODOBIECT, O1.PRET, O1.PROCADAOS, O1.PROCDISCOUNT, O1.OBS, "
        "O1.CODOFERTA1 FROM <OWNER>.OFERTA O JOIN <OWNER>.OFERTA1 O1 ON O1.CODOFERTA = O.CODOFERTA WHERE "
        "O.TIPDOC = 51 AND " +
        SqlData(oData) +
        " BETWEEN O.DATASTART AND O.DATAEND) OF1 ON OF1.CODOBIECT = C1.CODOBIECT AND OF1.PARTENER = "
        "OB.CODPRODUCATOR WHERE C1.CODCOMANDA = " +
        IntToStr(cmd) + " AND COALESCE(R.REZ, 0) < C1.RESTACCEPTAT ORDER BY INDEXLOCAL");
    nec.Open();
    // The flag only chooses the message when no producer at all was found.
    bool faraProducator = false;
    std::vector<int64_t> prod;
    for (nec.First(); !nec.Eof(); nec.Next())
    {
        const int64_t p = Cod(&nec, "CODPRODUCATOR");
        if (p <= 0)
        {
            faraProducator = true;
            continue;
        }
        bool gasit = false;
        // Keeps each producer once, in the order of first appearance: rows for 7, 3, 7 give two
        // orders, first for 7 and then for 3.
        for (int64_t x : prod)
            gasit = gasit || x == p;
        if (!gasit)
            prod.push_back(p);
    }
    if (prod.empty())
    {
        Informare(faraProducator ? "Pentru materialele cu necesar de aprovizionat # nu ai definit producatorul!``"
                                 : "Nu exista necesar de aprovizionat !``");
        return;
    }
    // the number book of supplier orders, over a one-row table
    std::unique_ptr<TMemTable> carnete = TabelaCarnete(false);
    delete CarnetCmdGen;
    CarnetCmdGen = new TCarnetDoc(8, carnete.get(), 0, 1, 2, -1, true, false, false);
    // Declared after the number table, so it is destroyed first: the book is deleted while the
    // table it writes to still exists, also when an exception leaves the method.
    struct Final
    {
        TFrmComenzi *F;
        ~Final()
        {
            delete F->CarnetCmdGen;
            F->CarnetCmdGen = nullptr;
        }
    } final{this};
    // Set before SetCarnetDoc, the call that chooses the book.
    CarnetCmdGen->SkipLockNrOnChooseCarnet = true;
    carnete->Edit();
    CarnetCmdGen->SetCarnetDoc();
    carnete->Post();
    TDataSet *linii = Linii();
    const bool obsCli = Constanta("CmdFPrelObsCmdCli") == 1;
    std::vector<String> lista;
    for (int64_t producator : prod)
    {
        // each producer's generator commits what the previous ones wrote
        TGenerareComenzi g(true, 0, c);
        g.EmptyDataSets();
        TDataSet *h = g.TmpComanda;
        h->Append();
        // The book is chosen once, above, but a number is taken for each producer, so each order
        // has its own.
        CarnetCmdGen->SetNrDoc();
        // If SetNrDoc leaves the row in edit, it is posted before the number is copied into the
        // header.
        if (carnete->State() != dsBrowse)
            carnete->Post();
        Modul()->SetNrDocInitial(0, 0);
        // Stops on the producer's first need row, whose currency and location go into the header.
        // Such a row exists, because the list of producers was built from the same rows.
        nec.First();
        while (!nec.Eof() && Cod(&nec, "CODPRODUCATOR") != producator)
            nec.Next();
        const int64_t moneda = Cod(&nec, "MONEDA");
        // A temporary key, repeated in CodComanda of the lines to tie them to this header. The
        // real code is known only after the save, from RecID.
        Scrie(h, "CodComanda", N(-1));
        Scrie(h, "PrefixDoc", S(PrefixMacheta(8)));
        Scrie(h, "NrDoc", D(carnete->FieldByName("NrCmd")->AsFloat()));
        Scrie(h, "SeriaDoc", S(carnete->FieldByName("SeriaCmd")->AsString()));
        Scrie(h, "CarnetDoc", N(carnete->FieldByName("CarnetCmd")->AsLargeInt()));
        Scrie(h, "TipDoc", N(8));
        const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        Scrie(h, "An", N(lucru.An));
        Scrie(h, "Luna", N(lucru.Luna));
        Scrie(h, "Subunitatea", N(HI("Subunitatea")));
        Scrie(h, "Partener", N(producator));
        Scrie(h, "CodLocatie", N(Cod(&nec, "CODLOCATIE")));
        Scrie(h, "CodFiscal", N(GetCodFiscalPrincipal(producator, c)));
        Scrie(h, "DataDoc", Variant(oData));
        Scrie(h, "OBS", S("Automat" + TextCamp(Antet(), "PrefixDoc") + TextCamp(Antet(), "NrDoc") + "/" +
                          DataText(H("DataDoc")->AsDateTime())));
        Scrie(h, "Operat", N(1));
        Scrie(h, "Anulat", N(0));
        Scrie(h, "Inchisa", N(0));
        Scrie(h, "Moneda", N(moneda));
        Scrie(h, "Agent", N(HI("Agent")));
        Scrie(h, "Delegat", N(HI("Delegat")));
        // A rate is looked up only for a real currency code; with 0 the field is left unwritten.
        if (moneda > 0)
            Scrie(h, "Curs", D(GetCursMoneda(int32_t(moneda), int32_t(Constanta("BancaCursPUV")), DataText(oData), c)));
        h->Post();
        // the lines of this producer's need rows
        double valoare = 0;
        TDataSet *l = g.TmpComanda1;
        for (nec.First(); !nec.Eof(); nec.Next())
        {
            if (Cod(&nec, "CODPRODUCATOR") != producator)
                continue;
            // The client line must be current, because its unit, sizes, term and second-unit
            // quantity are read below. A need row whose line is not found is passed over. This
            // moves the cursor of Linii() itself, not of a copy.
            if (!linii->Locate("CodComanda1", Variant(static_cast<long long>(Cod(&nec, "CODCOMANDA1"))), {}))
                continue;
            const int64_t index = Cod(&nec, "INDEXLOCAL");
            // The same difference the query filters on, so it is above zero here.
            const double cant = Real(&nec, "RESTACCEPTAT") - Real(&nec, "REZ");
            const double pret = Real(&nec, "PRET"), adaos = Real(&nec, "PROCADAOS");
            const double acceptatCli = Real(linii, "CantAcceptat");
            l->Append();
            // Negative row numbers give the new lines distinct temporary keys. The positive number
            // is stored beside them in IndexLocal, to recognise the line after the save has given
            // it a real key.
            Scrie(l, "CodComanda1", N(-index));
            Scrie(l, "CodComanda", N(-1));
            Scrie(l, "IndexLocal", N(index));
            for (const char *k : {"CodObiect", "UMSec", "Paritate", "PretUM1", "Termen", "D1", "D2", "D3"})
                if (TField *f = linii->FindField(k))
                    Scrie(l, k, f->Value());
            Scrie(l, "CantComandat", D(cant));
            Scrie(l, "CantAcceptat", D(cant));
            // nothing of the new line received yet: all of it is still to come (and to dedicate)
            Scrie(l, "RestAcceptat", D(cant));
            // The second-unit quantity is scaled from the client line: a need of 6 from a line
            // with 10 accepted and AcceptUM1 20 gives 6 * 20 / 10 = 12. A line with nothing
            // accepted gives 0, which avoids the division.
            const double um1 = acceptatCli != 0 ? cant * Real(linii, "AcceptUM1") / acceptatCli : 0;
            Scrie(l, "AcceptUM1", D(um1));
            Scrie(l, "CantUM1", D(um1));
            Scrie(l, "PU", D(pret));
            Scrie(l, "AdDim", D(adaos));
            // Takes the markup back out of the price: 120 with a markup of 20 percent gives 120 /
            // 1.2 = 100, rounded to two decimals.
            Scrie(l, "PretOrig", D(QlvRound(pret / (1 + adaos / 100), 2)));
            Scrie(l, "ProcDisc", D(Real(&nec, "PROCDISCOUNT")));
            // The client line's remark, if the constant asks for it, comes before the offer's, and
            // the joined text is cut to 200 characters.
            Scrie(l, "Obs", S(Copy((obsCli ? TextCamp(linii, "Obs") : String()) + TextCamp(&nec, "OBS"), 1, 200)));
            // The source is written only when an offer was found; 51 is the same document type the
            // query uses to pick the offers.
            if (Cod(&nec, "CODOFERTA1") != 0)
            {
                Scrie(l, "CodOferta1", N(Cod(&nec, "CODOFERTA1")));
                Scrie(l, "TipSursa", N(51));
            }
            l->Post();
            valoare += cant * pret;
        }
        // The header was posted before its lines existed, so it is opened again to take their
        // total, and posted again before the save.
        h->Edit();
        Scrie(h, "Valoare", D(valoare));
        h->Post();
        g.DoPostRecord();
        const int64_t nou = g.RecID;
        // Without a positive code the order was not saved: it gets no reservations and does not
        // appear in the final message.
        if (nou <= 0)
            continue;
        // each new line reserved for the client line it was made for, unless the save changed its quantity
        TQlvDBSQLTable n(nullptr);
        n.SetConnection(c);
        // The saved lines are read back, since the reservation needs their real keys and the
        // quantity the save actually kept.
        n.SetSQLText("SELECT CODCOMANDA1, CANTACCEPTAT, CODOBIECT, INDEXLOCAL, UMSEC FROM <OWNER>.COMANDA1 WHERE "
                     "CODCOMANDA = " +
                     IntToStr(nou));
        n.Open();
        for (nec.First(); !nec.Eof(); nec.Next())
        {
            if (Cod(&nec, "CODPRODUCATOR") != producator)
                continue;
            const double cant = Real(&nec, "RESTACCEPTAT") - Real(&nec, "REZ");
            // Article and INDEXLOCAL together identify the line, so two client lines with the same
            // article do not take each other's reservation.
            for (n.First(); !n.Eof(); n.Next())
                if (Cod(&n, "CODOBIECT") == Cod(&nec, "CODOBIECT") && Cod(&n, "INDEXLOCAL") == Cod(&nec, "INDEXLOCAL"))
                {
                    // The quantities are floating-point results, so they are compared within a
                    // small tolerance. A line whose quantity the save changed gets no reservation.
                    if (std::fabs(Real(&n, "CANTACCEPTAT") - cant) < 1e-9)
                    {
                        int64_t rez = 0;
                        RezComFrm::CreazaRezervare(Cod(&nec, "CODCOMANDA1"), 0, 0, 0, cant, Cod(&n, "UMSEC"),
                                                   Cod(&n, "CODOBIECT"), rez, Cod(&n, "CODCOMANDA1"), c);
                    }
                    // At most one new line answers a need row, whether or not it was reserved.
                    break;
                }
        }
        TQlvDBSQLTable s(nullptr);
        s.SetConnection(c);
        // Prefix, number and date come from the saved order, so the message shows what was stored
        // rather than what was proposed.
        s.SetSQLText("SELECT PREFIXDOC, NRDOC, DATADOC FROM <OWNER>.COMANDA WHERE CODCOMANDA = " + IntToStr(nou));
        s.Open();
        lista.push_back(TextCamp(&s, "PREFIXDOC") + TextCamp(&s, "NRDOC") + "/" + DataText(s.FieldByName("DATADOC")->AsDateTime()) +
                        " - " + GetDenPart(producator));
    }
    // When no order was saved the method ends without a message and without a refresh.
    if (lista.empty())
        return;
    String mesaj = "S-au generat urmatoarele comenzi#";
    for (const String &x : lista)
        mesaj += "#" + x;
    Informare(mesaj);
    // The list is refreshed only in browse state, leaving an edit in progress alone.
    TQlvDBMasterTable *m = Modul()->ComandTable;
    if (m->Active() && m->NetState() == dsNetBrowse)
        m->NetRefresh();
}

// ---- the internal order ----

void TFrmComenzi::GenCmdIntClick(TObject *)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // The generated lines carry CodReteta 1, so the command is refused when that recipe does not
    // exist.
    if (GetValInt(1, "CODPRODCOMP", "COUNT(*)", "PRODCOMP", c) == 0)
    {
        Informare("Reteta cu cod 1 inexistenta in baza de date !##Lanseaza: Inregistrari cod Zero din Service - "
                  "Actualizari !");
        return;
    }
    // the lines to launch: marked for launch, without consumption, with a quantity left
    TMemTable surse(nullptr);
    // The bookmarks are taken on this private cursor and later visited on the same one, so the
    // window's current line stays where it is.
    surse.CloneCursor(*Linii(), true);
    std::vector<TBookmark> linii;
    for (surse.First(); !surse.Eof(); surse.Next())
        if (Cod(&surse, "CuLansare") == 1 && Cod(&surse, "Consum") == 0 && Real(&surse, "RestLansat") > 0)
            linii.push_back(surse.GetBookmark());
    if (linii.empty())
    {
        Informare("Nu ai articole de lansare ramase !");
        return;
    }
    std::unique_ptr<TMemTable> carnete = TabelaCarnete(true);
    // TmpCarnete only borrows the table; the local unique_ptr owns it. The pointer is therefore
    // valid just for the run of this method, and Final clears it.
    TmpCarnete = carnete.get();
    // The order of release matters: the data source is detached first, then the book is deleted,
    // then the borrowed pointer is cleared. All of it happens before the table is freed, because
    // the table was declared earlier.
    struct Final
    {
        TFrmComenzi *F;
        ~Final()
        {
            if (F->DSCarnete)
                F->DSCarnete->SetDataSet(nullptr);
            // the book object goes with the table it numbers
            delete F->CarnetCmdGen;
            F->CarnetCmdGen = nullptr;
            F->TmpCarnete = nullptr;
        }
    } final{this};
    // Attached before the section is asked for, so controls bound to DSCarnete work on the number
    // row.
    if (DSCarnete)
        DSCarnete->SetDataSet(TmpCarnete);
    delete CarnetCmdGen;
    CarnetCmdGen = new TCarnetDoc(53, TmpCarnete, 0, 1, 2, -1, true, false, false);
    CarnetCmdGen->SkipLockNrOnChooseCarnet = true;
    TmpCarnete->Edit();
    CarnetCmdGen->SetCarnetDoc();
    TmpCarnete->Post();
    // The section is asked for only when choosing the book has not already filled it.
    if (TmpCarnete->FieldByName("CodGest")->AsInteger() == 0 && CereSectie)
        CereSectie(TmpCarnete);
    const int64_t sectie = TmpCarnete->FieldByName("CodGest")->AsLargeInt();
    // A section still at zero ends the command before the generator is created, so nothing has
    // been written yet.
    if (sectie == 0)
    {
        Eroare("Selecteaza sectia executanta !");
        return;
    }
    TGenerareComenzi tc(false, 0, c);
    tc.EmptyDataSets();
    // the header
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TDateTime dataCmd = H("DataDoc")->AsDateTime();
    // Two dates are in use from here on: this one dates the document and the recipe's price, while
    // the client order's own date serves the recipe's duration and the terms of the lines.
    const TDateTime data = DataDocGenerat(dataCmd);
    TDataSet *h = tc.TmpComanda;
    h->Append();
    Modul()->SetNrDocInitial(0, 0);
    CarnetCmdGen->SetNrDoc();
    // The number row is posted if SetNrDoc left it in edit, before its fields are copied into the
    // header.
    if (TmpCarnete->State() != dsBrowse)
        TmpCarnete->Post();
    Scrie(h, "CodComanda", N(-1));
    Scrie(h, "TipDoc", N(53));
    Scrie(h, "PrefixDoc", S(PrefixMacheta(53)));
    Scrie(h, "Anulat", N(0));
    Scrie(h, "Inchisa", N(0));
    Scrie(h, "Operat", N(1));
    Scrie(h, "An", N(lucru.An));
    Scrie(h, "Luna", N(lucru.Luna));
    // The working subunit is written here, whereas the supplier orders above copy the subunit of
    // the client order.
    Scrie(h, "Subunitatea", N(g_SubunitateDoc));
    Scrie(h, "CarnetDoc", N(TmpCarnete->FieldByName("CarnetCmd")->AsLargeInt()));
    // The number is held as a float in the table and is cut to a whole number here.
    Scrie(h, "NrDoc", N(int64_t(TmpCarnete->FieldByName("NrCmd")->AsFloat())));
    Scrie(h, "SeriaDoc", S(TmpCarnete->FieldByName("SeriaCmd")->AsString()));
    Scrie(h, "DataDoc", Variant(data));
    Scrie(h, "Moneda", N(0));
    Scrie(h, "TipTranzactie", N(0));
    Scrie(h, "CodGest", N(sectie));
    h->Post();
    // recipe 1: its price on the internal order's date and its duration on the client order's
    double cantRet = 0, cantUM1Ret = 0, pretRet = 0;
    NProdCompDB::GetCantPretReteta(1, cantRet, cantUM1Ret, pretRet, data, c);
    double durata = 0;
    {
        TQlvDBSQLTable *info = nullptr;
        const bool gasita = NProdCompDB::GetInfoReteta(1, info, FormatDateTime("dd.mm.yyyy", dataCmd));
        // Takes over the table GetInfoReteta hands back whatever the result, so it is freed also
        // when the recipe is not found. The duration then stays 0.
        std::unique_ptr<TQlvDBSQLTable> tine(info);
        if (gasita)
            durata = info->FieldByName("DURATA")->AsFloat();
    }
    const int64_t pretCmdInt = Constanta("PretCmdInt"), termenCalc = Constanta("TermenCalcCmdInt");
    // The extension records are copied only if the generator has the table, both extensions exist
    // in the database and the constant asks for it. The table pointer is tested first, so the
    // other checks run only when it is there.
    const bool ext = tc.TmpComandaI1 && CheckExistaExtensie("ComandC1", c) && CheckExistaExtensie("ComandI1", c) &&
                     Constanta("CmdIntExtCmdCli") == 1;
    double valTot = 0;
    int64_t idx = 0;
    std::vector<int64_t> surseLinii;
    TDataSet *l = tc.TmpComanda1;
    for (const TBookmark &b : linii)
    {
        surse.GotoBookmark(b);
        qlvdata::TraceMsg("Adauga linie ...", String());
        ++idx;
        // One negative key per line, -1, -2 and so on. The order line, its link, its extension and
        // its material record all carry the same key, and that is what ties them together until
        // the save.
        const int64_t temp = -idx, obiect = Cod(&surse, "CodObiect");
        const double rest = Real(&surse, "RestLansat");
        // the reference price of the month, the unit relation of the article
        double referinta = 0;
        // The price is looked up for the working month and stays 0 when the article has no record
        // there.
        if (KConst && KConst->SetRecordNartObj1(obiect, lucru.An, lucru.Luna))
            referinta = Real(KConst->GetNArtObj1(), "PretReferinta");
        comandfrm::TObiectLuna o;
        const bool areArticol = comandfrm::ObiectLuna(obiect, o);
        // An article not found has relation 0, which also skips the second-unit quantity further
        // down.
        const int64_t relatie = areArticol ? o.Cod("RelatieUM1") : 0;
        double pu = 0;
        // With a recipe price of 0, a reference price of 12 and a PU of 15 on the client line,
        // setting 1 gives 12, setting 2 gives 0, setting 4 gives 15 and the remaining settings
        // give 12.
        switch (pretCmdInt)
        {
        case 1:
        case 4:
            pu = pretRet > 0 ? pretRet : referinta > 0 ? referinta : 0;
            // Setting 4 prefers the client line's price and falls back on the choice made above
            // when that price is not positive.
            if (pretCmdInt == 4 && Real(&surse, "PU") > 0)
                pu = Real(&surse, "PU");
            break;
        case 2:
            pu = pretRet;
            break;
        default:
            pu = referinta;
        }
        // Rounds down and adds one, so a recipe without a duration still counts as 1. A DURATA of
        // 1800 for a rest of 5 gives 9000 / 3600 = 2.5, cut to 2, plus one makes 3.
        const double zile = std::floor(durata * rest / 3600) + 1;
        TDateTime termen = dataCmd;
        // The term is counted from the client order's date: back by the computed days for 1,
        // forward for 2, back by the section's days for 5. Setting 4 takes the client line's own
        // term, and other settings keep the order's date.
        switch (termenCalc)
        {
        case 1:
            termen = dataCmd - zile;
            break;
        case 2:
            termen = dataCmd + zile;
            break;
        case 4:
            termen = surse.FieldByName("Termen")->AsDateTime();
            break;
        case 5:
            termen = dataCmd - GetZileTermen(sectie);
            break;
        default:
            break;
        }
        l->Append();
        Scrie(l, "CodComanda1", N(temp));
        Scrie(l, "CodComanda", N(0));
        Scrie(l, "IndexLocal", N(idx));
        Scrie(l, "UMSec", N(Cod(&surse, "UMSec")));
        Scrie(l, "CodObiect", N(obiect));
        Scrie(l, "PretOrig", D(Real(&surse, "PretOrig")));
        Scrie(l, "PU", D(pu));
        Scrie(l, "ProcDisc", D(0));
        Scrie(l, "AdDim", D(0));
        double acceptUM1 = 0;
        if (areArticol)
            Scrie(l, "RelatieUM1", N(relatie));
        // AcceptUM1 is written only for an article that has a unit relation; otherwise the field
        // is left as the append made it.
        if (relatie > 0)
        {
            if (rest != 0)
            {
                // The product of the article's three parities goes into the conversion. The result
                // is then rounded by the rule of the article's UM1, not by a fixed number of
                // decimals.
                const double coef = o.Nr("ParitateD1") * o.Nr("ParitateD2") * o.Nr("ParitateD3");
                acceptUM1 = QlvRoundZecimale(GetSpecificCantUM1(Cod(&surse, "UMSec"), o.Cod("UM1"), false, true,
                                                                int(relatie), Real(&surse, "D1"), Real(&surse, "D2"),
                                                                Real(&surse, "D3"), rest, coef, c),
                                             o.Cod("UM1"), true, KConst);
            }
            Scrie(l, "AcceptUM1", D(acceptUM1));
        }
        // The whole rest to launch is both ordered and accepted; there is no partial launch here.
        Scrie(l, "CantComandat", D(rest));
        Scrie(l, "CantAcceptat", D(rest));
        Scrie(l, "Paritate", D(1));
        Scrie(l, "Termen", Variant(termen));
        Scrie(l, "CodProiect", N(0));
        Scrie(l, "CodReteta", N(1));
        Scrie(l, "Consum", N(1));
        l->Post();
        // The sizes are written through a second edit, once the row has been posted, so they come
        // last and stand over whatever the earlier writes left in D1 to D3.
        l->Edit();
        for (const char *k : {"D1", "D2", "D3"})
            Scrie(l, k, D(Real(&surse, k)));
        l->Post();
        // The total adds unrounded amounts and is rounded once, just before the save.
        valTot += rest * pu;
        // the link to the client line
        TDataSet *k = tc.TmpCmdLink;
        k->Append();
        Scrie(k, "CodCmdLink", N(temp));
        Scrie(k, "CodComanda1", N(temp));
        // The only real key in the link: the client line already exists on the server, while the
        // other two codes are temporary.
        Scrie(k, "CodLinieComanda", N(Cod(&surse, "CodComanda1")));
        Scrie(k, "Cant", D(rest));
        k->Post();
        surseLinii.push_back(Cod(&surse, "CodComanda1"));
        qlvdata::TraceMsg("Linie adaugata", String());
        if (ext)
        {
            TQlvDBSQLTable e(nullptr);
            e.SetConnection(c);
            e.SetSQLText("SELECT * FROM <OWNER>.COMANDC1 WHERE CODCOMANDA1 = " + IntToStr(Cod(&surse, "CodComanda1")));
            e.Open();
            TDataSet *x = tc.TmpComandaI1;
            x->Append();
            // each line's record its own temporary key: one key for all would merge them on the server
            Scrie(x, "CodComandI1", N(temp));
            Scrie(x, "CodComanda1", N(temp));
            // A client line without an extension record still gets a row holding only its keys.
            // Otherwise the copy starts at the third column, matches fields by name and skips
            // those the target lacks.
            if (!e.IsEmpty())
                for (int i = 2; i < e.FieldCount(); ++i)
                    if (TField *f = x->FindField(e.Fields(i)->FieldName()))
                    {
                        // Each field is tried on its own, so a value that cannot be converted is
                        // traced and the remaining fields are still copied.
                        try
                        {
                            f->SetAsString(e.Fields(i)->AsString());
                        }
                        catch (const Exception &err)
                        {
                            qlvdata::TraceIgnoredError("ComandI1." + f->FieldName() + ": " + err.Message());
                        }
                    }
            x->Post();
        }
        qlvdata::TraceMsg("Adaug CMDPRODMAT", String());
        TDataSet *pm = tc.TmpCmdProdMat;
        pm->Append();
        Scrie(pm, "CODCMDPRODMAT", N(temp));
        Scrie(pm, "CODCOMANDA1", N(temp));
        Scrie(pm, "CODOBIECT", N(obiect));
        Scrie(pm, "CODOBIECTORIG", N(obiect));
        // Nothing has been produced or consumed yet, so all five quantities start at the full
        // rest.
        for (const char *q : {"CANT", "REST", "Necesar", "NecesarIni", "CCant"})
            Scrie(pm, q, D(rest));
        Scrie(pm, "PRET", D(pu));
        for (const char *q : {"D1", "D2", "D3"})
            Scrie(pm, q, D(Real(&surse, q)));
        Scrie(pm, "CUMSec", N(Cod(&surse, "UMSec")));
        Scrie(pm, "CantUM1", D(acceptUM1));
        Scrie(pm, "TIP", N(0));
        Scrie(pm, "TipLinie", S("="));
        Scrie(pm, "PARITATEECHIV", D(1));
        Scrie(pm, "TIPECHIV", N(3));
        pm->Post();
    }
    // the client orders' remarks
    if (Constanta("ObsCmdIntDinCmdCli") == 1)
    {
        // The list of keys has at least one entry, since an order without lines to launch was
        // refused at the start; the IN clause is therefore not empty.
        String chei;
        for (int64_t s : surseLinii)
            chei += (chei.isEmpty() ? "" : ", ") + IntToStr(s);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        // DISTINCT is needed because the join returns the order's remark once for each of its
        // lines.
        q.SetSQLText("SELECT DISTINCT C.OBS FROM <OWNER>.COMANDA C JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA = "
                     "C.CODCOMANDA WHERE C1.CODCOMANDA1 IN (" +
                     chei + ") AND C.OBS IS NOT NULL AND C.OBS <> '' ORDER BY C.OBS");
        q.Open();
        String obs;
        for (q.First(); !q.Eof(); q.Next())
            obs += (obs.isEmpty() ? "" : ";") + q.Fields(0)->AsString();
        obs = Copy(obs, 1, 200);
        if (!obs.isEmpty())
        {
            h->Edit();
            // The text is cut a second time, because adding it to what the header already holds
            // can pass 200 characters again.
            Scrie(h, "OBS", S(Copy(TextCamp(h, "OBS") + ";" + obs, 1, 200)));
            h->Post();
        }
    }
    qlvdata::TraceMsg("Finalizare comanda - linii:" + IntToStr(idx), String());
    // the order posted at once; a refusal is traced and the command goes on
    try
    {
        // Only errors raised from here on are caught. One raised while the lines were being built
        // leaves the method, after Final has released the number table's users.
        h->Edit();
        Scrie(h, "Valoare", D(QlvRound(valTot, 6)));
        h->Post();
        tc.DoPostRecord();
        const int64_t aCod = tc.RecID;
        TQlvDBSQLTable s(nullptr);
        s.SetConnection(c);
        s.SetSQLText("SELECT PREFIXDOC, NRDOC FROM <OWNER>.COMANDA WHERE CODCOMANDA = " + IntToStr(aCod));
        s.Open();
        // The number is read back from the saved order; a question mark stands in when no such row
        // is found.
        Informare("S-a generat comanda: " +
                  (s.IsEmpty() ? String("?") : TextCamp(&s, "PREFIXDOC") + IntToStr(int64_t(Real(&s, "NRDOC")))));
    }
    catch (const Exception &e)
    {
        qlvdata::TraceIgnoredError("GenCmdInt: " + e.Message());
    }
    qlvdata::TraceMsg("Comanda finalizata", String());
}
