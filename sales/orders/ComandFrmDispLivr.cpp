// Delivery dispositions made from a client order's reservations: one disposition line per reserved order line,
// holding what is reserved, linked to its order line and delivering from the reserved stock positions; numbered
// from the disposition's (or the order's) book, written through the order generator and opened. Also the button
// that takes client-order lines onto a disposition.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/generator/DocGenerator.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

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

namespace
{
// Turns the reserved part of a client order into a delivery disposition and opens it.
// GenDispLivrClick settles the date, lets the user choose the books and loads the open
// reservations, then GenereazaDL fills the generator's temporary tables and posts them. Header,
// lines, links and stock rows are tied together by negative temporary keys, so those keys must
// match across the tables. A book's number is settled only after the commit. The extension helpers
// copy extra client-order columns by name, and CopiazaExtensieLinieClient can also be used for a
// single line.
Variant N(int64_t v) { return Variant(static_cast<long long>(v)); }
} // namespace

void TFrmComenzi::LeagaDispLivr()
{
    if (TMenuItem *i = Meniu("Generare dispozitie de livrare pt rezervari"))
        i->OnClick = [this](TObject *s) { GenDispLivrClick(s); };
    if (BLansareDL)
        BLansareDL->OnClick = [this](TObject *s) { BLansareDLClick(s); };
    DeschideDispozitie = [](int64_t Cod) { DeschideEditForm(nullptr, Cod, 18); };
}

// Picks a date inside the working month, trying three sources in turn: today, then the order's
// date, then today's day number moved into the working month.
TDateTime TFrmComenzi::DataDocGenerat(TDateTime DataComanda) const
{
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TDateTime azi = Azi ? Azi() : Date();
    auto inLucru = [&](TDateTime d)
    {
        int a = 0, l = 0, z = 0;
        DecodeDate(d, a, l, z);
        return a == lucru.An && l == lucru.Luna;
    };
    // The floor drops the time of day, leaving a plain date.
    if (inLucru(azi))
        return TDateTime(std::floor(double(azi)));
    if (inLucru(DataComanda))
        return DataComanda;
    int a = 0, l = 0, z = 0;
    DecodeDate(azi, a, l, z);
    // The day is capped at the length of the month: on 31 January with April as the working month
    // the result is 30 April.
    const int zile = DaysInAMonth(lucru.An, lucru.Luna);
    if (z > zile)
        return EncodeDate(lucru.An, lucru.Luna, zile);
    return EncodeDate(lucru.An, lucru.Luna, z);
}

void TFrmComenzi::GenDispLivrClick(TObject *)
{
    TComandDB *m = Modul();
    // A blocked partner ends the command before any book is chosen.
    if (PartenerBlocat(int32_t(HI("Partener"))))
        return;
    const TDateTime data = DataDocGenerat(H("DataDoc")->AsDateTime());
    // the number table: the order book's fields, then the disposition book's
    auto carnete = std::make_unique<TMemTable>(nullptr);
    // The order of these fields matters, because the books below address them by index: 0, 1, 2
    // for the order book and 3, 4, 5 for the disposition book.
    carnete->FieldDefs().Add("CarnetCmd", ftInteger, 0);
    carnete->FieldDefs().Add("NrCmd", ftFloat, 0);
    carnete->FieldDefs().Add("SeriaCmd", ftString, 30);
    carnete->FieldDefs().Add("CarnetDL", ftInteger, 0);
    carnete->FieldDefs().Add("NrDL", ftFloat, 0);
    carnete->FieldDefs().Add("SeriaDL", ftString, 30);
    carnete->CreateDataSet();
    // The table holds a single row, which both books write into and GenereazaDL later reads.
    carnete->Append();
    carnete->Post();
    if (BCarnetDoc && BCarnetDoc->Visible())
    {
        CarnetCmd = std::make_shared<TCarnetDoc>(18, carnete.get(), 0, 1, 2, -1, true, false, false);
        CarnetDL = std::make_shared<TCarnetDoc>(103, carnete.get(), 3, 4, 5, -1, true, false, false);
        CarnetDL->IndexMacheta = 1;
        for (TCarnetDoc *c : {CarnetCmd.get(), CarnetDL.get()})
        {
            // Must be set before SetCarnetDoc. Choosing a book here does not lock a number; the
            // number is asked for later, through SetNrDoc in GenereazaDL.
            c->SkipLockNrOnChooseCarnet = true;
            carnete->Edit();
            c->SetCarnetDoc();
            // The row is posted only if it is still in edit, since the call above may already have
            // closed it.
            if (carnete->State() == dsEdit)
                carnete->Post();
        }
    }
    TQlvDBMasterTable *h = m->ComandTable;
    // The order is refreshed first so that the remainders tested below are current.
    h->NetRefresh();
    bool areResturi = false;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*Linii(), true);
        // One line with both a remainder and a reserved quantity is enough, so the loop stops at
        // the first it finds.
        for (c.First(); !c.Eof() && !areResturi; c.Next())
            areResturi = Real(&c, "RestAcceptat") > 0 && c.Fields(fCOMANDA1_Rezervat)->AsFloat() > 0;
    }
    if (!areResturi)
    {
        comandfrm::Informare("Nu exista resturi de generat DL !");
        return;
    }
    // Loads the open reservations of the whole order in one query; GenereazaDL later picks out
    // those of each line.
    auto rezervari = qlvtools::OpenSql("SELECT r.* FROM <OWNER>.REZERVATS r JOIN <OWNER>.COMANDA1 c ON c.CODCOMANDA1 = "
                                       "r.CODCOMANDA1 WHERE c.CODCOMANDA = " +
                                           IntToStr(HI("CodComanda")) + " AND r.REST > 0 ORDER BY r.CODREZERVARE",
                                       Qlv32_MainSQLConnection);
    // A result of 0 means that no disposition was saved, so there is nothing to refresh or open.
    const int64_t cod = GenereazaDL(carnete.get(), rezervari.get(), data);
    if (cod <= 0)
        return;
    h->NetRefresh();
    if (DeschideDispozitie)
        DeschideDispozitie(cod);
}

// Builds the disposition in memory, header first, then each line with its link and stock rows, and
// writes it in one go through DoPostRecord. Returns the new document's key, or 0 when no line
// qualifies or the generator declines.
int64_t TFrmComenzi::GenereazaDL(TDataSet *Carnete, TDataSet *Rezervari, TDateTime Data)
{
    TComandDB *m = Modul();
    TDataSet *sursa = Antet();
    TGenerareComenzi g(true, 0, Qlv32_MainSQLConnection);
    g.EmptyDataSets();
    TDataSet *t = g.TmpComanda;
    t->Append();
    // the number: the disposition book, else the order book, else 1 without a book
    int64_t carnet = 0;
    double nr = 1;
    String serie;
    TCarnetDoc *folosit = nullptr;
    // Takes the number from the given book and remembers that book in folosit, so that the same
    // one is settled after the save. The edit is posted only if SetNrDoc left it open.
    auto numar = [&](TCarnetDoc *c, const char *Carnet, const char *Nr, const char *Seria)
    {
        folosit = c;
        Carnete->Edit();
        c->SetNrDoc();
        if (Carnete->State() == dsEdit)
            Carnete->Post();
        carnet = Carnete->FieldByName(Carnet)->AsLargeInt();
        nr = Carnete->FieldByName(Nr)->AsFloat();
        serie = Carnete->FieldByName(Seria)->AsString();
    };
    if (CarnetDL && Carnete->FieldByName("CarnetDL")->AsLargeInt() >= 1)
        numar(CarnetDL.get(), "CarnetDL", "NrDL", "SeriaDL");
    else if (CarnetCmd && Carnete->FieldByName("CarnetCmd")->AsLargeInt() > 0)
        numar(CarnetCmd.get(), "CarnetCmd", "NrCmd", "SeriaCmd");
    // Without a usable book the document gets number 1, no series and book 0, and DinCarnet below
    // becomes 0.
    if (carnet <= 0)
    {
        carnet = 0;
        nr = 1;
        serie = String();
    }
    m->SetNrDocInitial(0, 0);
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Temporary key of the header: lines and the header extension refer to it through CodComanda =
    // -1.
    comandfrm::Pune(t, "CodComanda", N(-1));
    // whether a book numbered it (the header keeps it as DinCarnet)
    comandfrm::Pune(t, "DinCarnet", N(carnet > 0 ? 1 : 0));
    // The count is tested before index 18 is read from the array.
    comandfrm::Pune(t, "PrefixDoc", Variant(NrMachete > 18 ? QlvMachete[18].Prefix : String()));
    comandfrm::Pune(t, "NrDoc", Variant(nr));
    comandfrm::Pune(t, "SeriaDoc", Variant(serie));
    comandfrm::Pune(t, "CarnetDoc", N(carnet));
    comandfrm::Pune(t, "TipDoc", N(18));
    comandfrm::Pune(t, "DispLivrare", N(1));
    comandfrm::Pune(t, "An", N(lucru.An));
    comandfrm::Pune(t, "Luna", N(lucru.Luna));
    // Fields the order does not have are skipped, so the list may name more than a given order
    // carries.
    for (const char *c : {"Subunitatea", "Partener", "CodLocatie", "CodFiscal", "CodPersC", "TipLivrare",
                          "PretAmanunt", "OBS", "Moneda", "Agent", "Delegat"})
        if (TField *f = sursa->FindField(c))
            comandfrm::Pune(t, c, f->Value());
    comandfrm::Pune(t, "DataDoc", Variant(Data));
    comandfrm::Pune(t, "Operat", N(1));
    comandfrm::Pune(t, "Anulat", N(0));
    comandfrm::Pune(t, "Inchisa", N(0));
    const int64_t moneda = HI("Moneda");
    // The rate is taken at the disposition's date, not the order's, and only when a currency is
    // set.
    if (moneda > 0)
        comandfrm::Pune(t, "Curs", Variant(GetCursMoneda(int32_t(moneda), int32_t(Constanta("BancaCursPUV")), DateToStr(Data))));
    if (Constanta("ImplicitAprobWMS_DL") == 1)
        comandfrm::Pune(t, "StadiuWMS", N(1));
    t->Post();

    // the lines, in the order's order
    TMemTable surse(nullptr);
    // Walking a clone keeps the user's current line in place.
    surse.CloneCursor(*Linii(), true);
    int64_t n = 0;
    double valoare = 0;
    TDataSet *l = g.TmpComanda1, *link = g.TmpCmdLivrLink, *livr = g.TmpLivr1;
    for (surse.First(); !surse.Eof(); surse.Next())
    {
        const double rezervat = surse.Fields(fCOMANDA1_Rezervat)->AsFloat();
        // Stricter than the test in GenDispLivrClick, which does not look at TipLinie. An order
        // whose reserved lines are all of another type passes there and ends here with n = 0.
        if (Real(&surse, "RestAcceptat") <= 0 || rezervat <= 0 || surse.FieldByName("TipLinie")->AsString() != "=")
            continue;
        ++n;
        const int64_t codSursa = Cod(&surse, "CodComanda1");
        l->Append();
        // Lines get the keys -1, -2, -3 in the order they are taken, skipped ones not counted; the
        // link and stock rows below repeat the same key.
        comandfrm::Pune(l, "CodComanda1", N(-n));
        comandfrm::Pune(l, "CodComanda", N(-1));
        comandfrm::Pune(l, "IndexLocal", N(n));
        for (const char *c : {"CodObiect", "UMSec", "Paritate", "PU", "Scadenta", "PretUM1", "AdDim", "PretOrig",
                              "ProcDisc", "Termen", "TermenContract", "Obs", "ModInchidere", "TipLinie", "ProcTVA",
                              "Den_Articol"})
            if (TField *f = surse.FindField(c))
                comandfrm::Pune(l, c, f->Value());
        // All three quantities start from what is reserved, not from what was ordered: 10 ordered
        // with 4 reserved gives a line of 4.
        comandfrm::Pune(l, "CantComandat", Variant(rezervat));
        comandfrm::Pune(l, "CantAcceptat", Variant(rezervat));
        comandfrm::Pune(l, "RestAcceptat", Variant(rezervat));
        const int64_t relatie = Cod(&surse, "RelatieUM1");
        if (relatie > 0)
        {
            const double d1 = Real(&surse, "D1"), d2 = Real(&surse, "D2"), d3 = Real(&surse, "D3");
            comandfrm::Pune(l, "D1", Variant(d1));
            comandfrm::Pune(l, "D2", Variant(d2));
            comandfrm::Pune(l, "D3", Variant(d3));
            // The quantity in the other unit is worked out again from the reserved quantity, since
            // the order's own figure covers the full line.
            const double um1 = GetSpecificCantUM1(Cod(&surse, "UMSec"), 0, false, true, int(relatie), d1, d2, d3,
                                                  rezervat, 1, Qlv32_MainSQLConnection);
            comandfrm::Pune(l, "AcceptUM1", Variant(um1));
            comandfrm::Pune(l, "CantUM1", Variant(um1));
        }
        const double adDim = Real(&surse, "AdDim"), procDisc = Real(&surse, "ProcDisc");
        comandfrm::Pune(l, "DiscManual", N(adDim + procDisc != 0 ? 1 : 0));
        // The two percentages are multiplied, not added: ProcDisc -10 and AdDim -5 give 0.9 * 0.95
        // = 0.855.
        comandfrm::Pune(l, "CoefDiscMaj", Variant(((procDisc + 100) / 100) * ((adDim + 100) / 100)));
        const double pu = Real(&surse, "PU");
        // The line value is the reserved quantity times PU, and the same product is added to the
        // header total.
        comandfrm::Pune(l, "Valoare", Variant(rezervat * pu));
        l->Post();
        valoare += rezervat * pu;

        link->Append();
        comandfrm::Pune(link, "CodCmdLivrLink", N(-n));
        comandfrm::Pune(link, "CodComanda1", N(-n));
        // Holds the real key of the order line, while the other two keys are the temporary ones;
        // this is what ties the disposition back to the order.
        comandfrm::Pune(link, "CodLinieComanda", N(codSursa));
        comandfrm::Pune(link, "Cant", Variant(rezervat));
        link->Post();

        // The reservation set is scanned from the start for every line, because it is sorted by
        // CODREZERVARE and not by order line. Without a set the line simply gets no stock rows.
        if (Rezervari)
            for (Rezervari->First(); !Rezervari->Eof(); Rezervari->Next())
            {
                if (Cod(Rezervari, "CodComanda1") != codSursa)
                    continue;
                livr->Append();
                comandfrm::Pune(livr, "CodLivr1", N(-(n * 100000 + Rezervari->RecNo())));
                comandfrm::Pune(livr, "CodIes1", N(-n));
                comandfrm::Pune(livr, "CodNirStoc", N(Cod(Rezervari, "CodNirStoc")));
                if (Cod(Rezervari, "CodNirSer") > 0)
                    comandfrm::Pune(livr, "CodNirSer", N(Cod(Rezervari, "CodNirSer")));
                comandfrm::Pune(livr, "UMSec", N(Cod(&surse, "UMSec")));
                comandfrm::Pune(livr, "Cant", Variant(Real(Rezervari, "Rest")));
                // A missing or zero ratio becomes 1, so the stock row never carries 0.
                comandfrm::Pune(livr, "Paritate", Variant(Real(&surse, "Paritate") != 0 ? Real(&surse, "Paritate") : 1.0));
                livr->Post();
            }
        PreiaExtensiiLiniiDL(g, -n, codSursa);
    }
    if (n == 0)
        return 0;
    // The header was posted before the lines, so it is reopened to receive the total.
    t->Edit();
    comandfrm::Pune(t, "Valoare", Variant(valoare));
    t->Post();
    PreiaExtensiiAntetDL(g, HI("CodComanda"));
    TQlvSQLConnection *c = g.FConnection;
    try
    {
        if (!g.DoPostRecord())
            return 0;
    }
    catch (...)
    {
        // nothing of a refused disposition stays in the session's transaction
        if (c->InTransaction())
            c->Rollback();
        throw;
    }
    // Commits only if a transaction is still open after the post.
    if (c->InTransaction())
        c->Commit();
    // the number is the saved disposition's: out of the book's free numbers, its hold released
    if (folosit && carnet > 0)
        folosit->SolveNumarDoc(nr, carnet);
    return g.RecID;
}

void TFrmComenzi::PreiaExtensiiAntetDL(TGenerareComenzi &g, int64_t CodComanda)
{
    // The header extension is copied only if the module needs it, the constant asks for it and the
    // generator has the table.
    if (!Modul()->NeedExtensieComandL || Constanta("DLExtCmdCli") != 1 || !g.TmpComandaL)
        return;
    TDataSet *e = g.TmpComandaL;
    if (e->IsEmpty())
    {
        // The extension row must exist before the copy. Its own key comes from the sequence, while
        // CodComanda -1 matches the temporary header key.
        e->Append();
        auto q = qlvtools::OpenSql("SELECT nextval('<OWNER>.SEQ_COMANDL_CODCOMANDL')", Qlv32_MainSQLConnection);
        comandfrm::Pune(e, "CodComandL", N(q->Fields(0)->AsLargeInt()));
        comandfrm::Pune(e, "CodComanda", N(-1));
        e->Post();
    }
    CopiazaExtensie("SELECT * FROM <OWNER>.COMANDC WHERE CODCOMANDA = " + IntToStr(CodComanda), e);
}

void TFrmComenzi::PreiaExtensiiLiniiDL(TGenerareComenzi &g, int64_t Linie, int64_t LinieSursa)
{
    // Linie is the temporary negative key of the new line and LinieSursa the real key of the order
    // line.
    if (!Modul()->NeedExtensieComandL1 || Constanta("DLExtLiniiCmdCli") != 1 || !g.TmpComandaL1)
        return;
    CopiazaExtensieLinieClient(g.TmpComandaL1, Linie, LinieSursa);
}

void TFrmComenzi::CopiazaExtensieLinieClient(TDataSet *Ext, int64_t Linie, int64_t LinieClient)
{
    // A pending edit is posted before Locate moves to another row.
    if (Ext->State() == dsEdit || Ext->State() == dsInsert)
        Ext->Post();
    if (!Ext->Locate("CodComanda1", N(Linie), {}))
    {
        Ext->Append();
        // The first column is the extension's own key and gets the temporary value -1; the row is
        // found again by CodComanda1.
        Ext->Fields(0)->SetAsLargeInt(-1);
        comandfrm::Pune(Ext, "CodComanda1", N(Linie));
        Ext->Post();
    }
    CopiazaExtensie("SELECT * FROM <OWNER>.COMANDC1 WHERE CODCOMANDA1 = " + IntToStr(LinieClient), Ext);
}

// Copies one source row into the current row of Tinta, matching columns by name and passing values
// as text. Without a source row nothing changes, and with FaraNule null source values do not
// overwrite what is there.
void TFrmComenzi::CopiazaExtensie(const String &Sql, TDataSet *Tinta, bool FaraNule)
{
    auto q = qlvtools::OpenSql(Sql, Qlv32_MainSQLConnection);
    if (q->IsEmpty())
        return;
    // the first two columns are the extension's keys; a field that cannot take the value is left as it is
    for (int i = 2; i < q->FieldCount(); ++i)
    {
        TField *dest = Tinta->FindField(q->Fields(i)->FieldName());
        if (!dest || (FaraNule && q->Fields(i)->IsNull()))
            continue;
        try
        {
            // Each field has its own edit and post, so a value that is refused cancels only itself
            // and the fields already copied stay.
            if (Tinta->State() != dsEdit && Tinta->State() != dsInsert)
                Tinta->Edit();
            dest->SetAsString(q->Fields(i)->AsString());
            Tinta->Post();
        }
        catch (const Exception &e)
        {
            Tinta->Cancel();
            qlvdata::TraceIgnoredError("extensie " + dest->FieldName() + ": " + e.Message());
        }
    }
}

void TFrmComenzi::BLansareDLClick(TObject *Sender)
{
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        ComandaMeniu(i);
    // The document date is required before any client-order line is brought in.
    if (!TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
        return;
    ImportCmdCli(true);
    // Notes are taken over after the import, only for type 53 with the constant on and a handler
    // set.
    if (TipDoc() == 53 && Constanta("ObsCmdIntDinCmdCli") == 1 && PreiaObsCli)
        PreiaObsCli();
}
