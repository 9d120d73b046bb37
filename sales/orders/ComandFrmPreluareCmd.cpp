// Lines taken from client orders: the chooser of open client-order lines over the order, and what each taken line
// brings: on an internal order its parcel link, extension values and the recipe of its client line's project (or a
// raised price); on a delivery disposition the source's currency and rate, the term, the reservation quantities and
// the client order's stock reservations moved onto the disposition line.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "assets/MifixDB.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "production/data/NProdCompDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <functional>
#include <memory>

using comandfrm::Cod;
using comandfrm::Real;

namespace
{
Variant N(int64_t v) { return Variant(static_cast<long long>(v)); }
using intrarifrm::Edit;
void Posteaza(TDataSet *d) { intrarifrm::Post(d); }
// The row of a link table for a line (false when it has none).
bool GasesteLinie(TDataSet *d, const char *Camp, int64_t Linie)
{
    // On true the cursor stays on the matching row, and AfterLineImp and
    // AfterLinieComandaImportata go on to read or delete through it. The first match wins. A null
    // or closed table counts as having no row for the line.
    if (!d || !d->Active())
        return false;
    for (d->First(); !d->Eof(); d->Next())
        if (Cod(d, Camp) == Linie)
            return true;
    return false;
}
// The next provisional key of a table (its codes at or below 0 are new rows).
int64_t CheieNoua(TDataSet *d)
{
    // Starting at 0 leaves saved rows with positive codes out of the minimum. Codes 120, -1 and -3
    // give -4; an empty table gives -1.
    int64_t m = 0;
    // The walk runs on a clone with its own cursor, because callers ask for a key while their own
    // row is being appended and that row must stay current.
    TMemTable c(nullptr);
    c.CloneCursor(*d, true);
    // Rows hidden by a filter hold provisional keys too. If they were skipped, the same key could
    // be handed out twice. The key is read from the first column, so that column must be the
    // table's code.
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        m = std::min(m, c.Fields(0)->AsLargeInt());
    return m - 1;
}
} // namespace

// Fills the hooks through which ImportCmdCli, AfterLineImp and AfterLinieComandaImportata reach
// the chooser, the partner question, the recipe choice and the fixed-asset text. It has to run
// before the first import, since those methods skip a step whose hook is empty. A menu item that
// is not found is left unbound.
void TFrmComenzi::LeagaPreluari()
{
    if (TMenuItem *i = Meniu("Lansare comenzi clienti"))
        i->OnClick = [this](TObject *s)
        {
            ComandaMeniu(s);
            ImportCmdCli(false);
        };
    if (TMenuItem *i = Meniu("Preluare din oferte"))
        i->OnClick = [this](TObject *s) { ImportOferteClick(s); };
    if (TMenuItem *i = Meniu("Preluare din contracte"))
        i->OnClick = [this](TObject *s) { ImportContracteClick(s); };
    RuleazaSelAvizCmd = [](TESelAvizCmd &s)
    {
        // The chooser opens only when its list of open lines is loaded and has rows. Otherwise the
        // import ends with no window shown.
        if (s.ViewNesosite && s.ViewNesosite->Active() && !s.ViewNesosite->IsEmpty())
            s.DoSelectAvizCmd();
    };
    AlegePartenerImport = [this]() -> int64_t
    {
        // A result of 0 means no partner, and ImportCmdCli stops on it.
        if (!DCPart)
            return 0;
        DCPart->EnsureConnected();
        std::unique_ptr<TQlvDBLookup> b(new TQlvDBLookup(this));
        b->SetLookupSource(DCPart);
        b->SetLookupField("CODPART");
        b->SetLookupDisplay("DEN_PART");
        b->SetCaption("Partener");
        AskForData(b.get(), "Partener", nullptr);
        return b->KeyValue();
    };
    // the client line's recipe proposed and taken without asking; the line's materials and labour follow it
    SelectReteta = [this](int64_t Propus, int64_t &CodReteta, int32_t &TipReteta, double &CoefIndirecte)
    {
        // The client line is looked up on a clone of CmdLink, so the cursor AfterLineImp placed on
        // that table does not move. Without a link row, client stays 0.
        TComandDB *m = Modul();
        TDataSet *l = Linii();
        int64_t client = 0;
        if (TDataSet *k = m->CmdLink; k && k->Active())
        {
            TMemTable c(nullptr);
            c.CloneCursor(*k, true);
            for (c.First(); !c.Eof() && client == 0; c.Next())
                if (Cod(&c, "CodComanda1") == Cod(l, "CodComanda1"))
                    client = Cod(&c, "CodLinieComanda");
        }
        // CodReteta carries the proposed recipe into the call and the chosen one out of it, so the
        // proposal has to be stored here first.
        CodReteta = Propus;
        return NProdCompDB::SelectReteta(m->CmdProdMat, m->CmdProdMan, l, DCProdComp, LArtDoc, CodReteta, TipReteta,
                                         CoefIndirecte, H("DataDoc")->AsDateTime(), HI("CodGest"), false, client,
                                         true, HI("Moneda"), AlegeRetetaLinie);
    };
    // Stand-in: couriers (GetLinieCmdCli): a parcel's client-order line is not found
    GetLinieCmdCli = [](int64_t, int64_t &, String &, String &) { return false; };
    // The :: reaches the free function. Without it the name would find the member hook being
    // assigned here.
    GetInfoMF = [](int64_t CodMifix) { return ::GetInfoMF(CodMifix); };
}

// Prepares the chooser, lends it this form's line steps as callbacks and runs it once. PrelDL
// counts only for types 44 and 53; the other types first need a partner and pass false in its
// place.
void TFrmComenzi::ImportCmdCli(bool PrelDL)
{
    TComandDB *m = Modul();
    const int32_t t = TipDoc();
    // Holds a partner code for most types but the executing section, CodGest, for type 53. For
    // type 44 it stays 0 and the import still goes on.
    int64_t part = 0;
    bool facturate = false, dl = false;
    if (t == 44 || t == 53)
    {
        facturate = PIncludere && PIncludere->Visible() && chkAduFacturate && chkAduFacturate->Checked();
        dl = PrelDL;
        // an internal order's chooser looks in the executing section's orders
        if (t == 53)
            part = HI("CodGest");
    }
    else
    {
        part = AlegePartenerImport ? AlegePartenerImport() : 0;
        if (part == 0)
            return;
    }
    auto s = std::make_unique<TESelAvizCmd>(
        t, int32_t(part), H("DataDoc")->AsDateTime(), Linii(), m->CmdLink, m->Detaliu("CmdLinkInitial"),
        int32_t(HI("Moneda")), int32_t(HI("CodLocatie")), 0, false, nullptr, false, nullptr, nullptr, facturate, dl);
    s->FZileDifTermen = CZileDiftermen;
    s->DsLocatiiPart = DsLocatii;
    // These callbacks run while flgFromImport is up, so AfterArticolSelectat takes its
    // non-interactive path: no quantity or price question, and no SolvePret over the price brought
    // by the import.
    s->DoDeleteDocRecord = [this](TObject *x) { BDelArtClick(x); };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    if (t == 53)
        s->AfterLineImported = [this](TDataSet *d) { AfterLineImp(d); };
    // The guard clears the import state when the chooser throws as well. It is declared after s
    // and so is destroyed before it, which means SursaImport is already null when the chooser that
    // owns the view goes away.
    struct TFinal
    {
        TFrmComenzi *F;
        ~TFinal()
        {
            F->SursaImport = nullptr;
            F->flgFromImport = false;
        }
    } final{this};
    SursaImport = s->ViewNesosite;
    flgFromImport = true;
    if (RuleazaSelAvizCmd)
        RuleazaSelAvizCmd(*s);
}

// Handles two separate cases in order: a line that belongs to a parcel, then a line linked to a
// client-order line. The second ends in one of three ways: the recipe is taken, the price is left
// alone, or ProcPretCmdInt is applied.
void TFrmComenzi::AfterLineImp(TDataSet *DataSet)
{
    TComandDB *m = Modul();
    TDataSet *l = DataSet ? DataSet : Linii();
    const int64_t linie = Cod(l, "CodComanda1");
    // 1: a line of a parcel links to the parcel's client-order line
    TDataSet *pachete = m->Detaliu("PacheteDLLink");
    if (GasesteLinie(pachete, "CodComanda1", linie))
    {
        Edit(l);
        l->FieldByName("CantComandat")->SetAsFloat(Real(l, "CantAcceptat"));
        Posteaza(l);
        int64_t linieClient = 0;
        String prefix, numar;
        // Reads the row GasesteLinie has just found in the condition above. CodPachet goes first
        // and CodPacheteObj serves when it is 0.
        const int64_t pachet = Cod(pachete, "CodPachet") != 0 ? Cod(pachete, "CodPachet") : Cod(pachete, "CodPacheteObj");
        if (GetLinieCmdCli && GetLinieCmdCli(pachet, linieClient, prefix, numar))
        {
            // A link row found for this line is deleted before the new one is appended, so
            // importing the line again replaces its link and does not double it.
            TDataSet *livr = m->Detaliu("CmdLivrLink");
            if (GasesteLinie(livr, "CodComanda1", linie))
                livr->Delete();
            livr->Append();
            livr->Fields(0)->SetAsLargeInt(CheieNoua(livr));
            livr->FieldByName("CodComanda1")->SetAsLargeInt(linie);
            livr->FieldByName("CodLinieComanda")->SetAsLargeInt(linieClient);
            livr->FieldByName("Cant")->SetAsFloat(Real(l, "CantAcceptat"));
            livr->Post();
            comandfrm::Pune(l, "NrDocLink", Variant(prefix + numar));
            Posteaza(l);
        }
    }
    // 2: a line taken from a client-order line
    TDataSet *link = m->CmdLink;
    if (!GasesteLinie(link, "CodComanda1", linie))
        return;
    // The cursor of CmdLink is still on the row found by the search above, so nothing may move
    // that table in between.
    const int64_t linieClient = Cod(link, "CodLinieComanda");
    // Needs all four: an internal order, the extension in use, CmdIntExtCmdCli at 1 and a ComandI1
    // table. Otherwise the line keeps the extension it has.
    if (TipDoc() == 53 && m->NeedExtensieComandI1 && Constanta("CmdIntExtCmdCli") == 1 && m->ComandI1)
        CopiazaExtensieLinieClient(m->ComandI1, linie, linieClient);
    // the recipe of the client line's project: its root node's, when there is exactly one
    auto q = qlvtools::OpenSql(
        "SELECT pc.codprodcomp AS codreteta, pc.cant AS cantreteta, pc.pret AS pretreteta FROM <OWNER>.comanda1 c "
        "JOIN <OWNER>.proiect p ON p.codproiect = c.codproiect JOIN <OWNER>.proiectnod pn ON pn.codproiect = "
        "p.codproiect AND COALESCE(pn.nodoriginal, 0) = 0 JOIN <OWNER>.prodcomp pc ON pc.codprodcomp = pn.codreteta "
        "WHERE c.codcomanda1 = " +
            IntToStr(linieClient),
        Qlv32_MainSQLConnection);
    int64_t reteta = 0;
    int32_t tipReteta = 0;
    double coef = 0;
    if (q->RecordCount() == 1 && SelectReteta &&
        SelectReteta(q->FieldByName("codreteta")->AsLargeInt(), reteta, tipReteta, coef))
    {
        Edit(l);
        // The recipe type is stored only together with a recipe. With code 0, Consum becomes 0
        // whatever type came back, so the line does not claim a consumption it has no recipe for.
        comandfrm::Pune(l, "Consum", Variant(reteta > 0 ? tipReteta : 0));
        comandfrm::Pune(l, "CodReteta", N(reteta));
        // CodProiect is cleared in the same edit that sets the recipe, so the line refers to the
        // recipe and no longer to a project.
        comandfrm::Pune(l, "CodProiect", N(0));
        comandfrm::Pune(l, "CoefIndirecte", Variant(coef));
        Posteaza(l);
        return;
    }
    // One recipe existed but was not taken: the line keeps its price. The percentage below
    // therefore applies only when the query gave no root recipe or more than one.
    if (q->RecordCount() == 1)
        return;
    const double proc = double(Constanta("ProcPretCmdInt"));
    if (proc != 0)
    {
        // The percentage is added to the present price: PU 50 with ProcPretCmdInt 10 gives 55. A
        // setting of 0 skips the step, and a negative one lowers the price.
        const double pu = Real(l, "PU");
        Edit(l);
        l->FieldByName("PU")->SetAsFloat(pu + pu * proc / 100);
        Posteaza(l);
    }
}

// Runs its numbered steps for a type 18 delivery disposition; any other document goes straight to
// the tax check at the end. The order matters: need is computed first, then stock is reserved for
// it, then the client order's reservations are moved over.
void TFrmComenzi::AfterLinieComandaImportata(TDataSet *DataSet)
{
    TComandDB *m = Modul();
    TDataSet *l = DataSet ? DataSet : Linii();
    TDataSet *h = Antet(), *s = SursaImport;
    if (TipDoc() == 18 && m->DispozitieLivrare())
    {
        const int64_t monedaSursa = Cod(s, "MonedaAviz");
        // 1-2: the source's currency, and its rate where the header has none of its own
        if (s && Constanta("DIPrelMonCmd") == 1 && HI("Moneda") != monedaSursa)
            comandfrm::Pune(h, "Moneda", N(monedaSursa));
        // Read after the currency step, so the currency comparison below sees the header as it now
        // stands. A rate of 0 or 1 counts as not set: 1 is replaced by a source rate of 4.5, while
        // a header rate of 4.4 is kept.
        const double curs = Real(h, "Curs");
        if (s && HI("Moneda") != 0 && (curs == 0 || curs == 1) && monedaSursa == HI("Moneda") &&
            Real(s, "CursAviz") > 1)
            comandfrm::Pune(h, "Curs", Variant(Real(s, "CursAviz")));
        // 3
        if (Constanta("TermenIsData") == 1)
        {
            Edit(l);
            l->FieldByName("Termen")->SetValue(H("DataDoc")->Value());
            Posteaza(l);
        }
        // 4
        Edit(l);
        // With RestAcceptat 10 and Rezervat 4, Necesar becomes 6 and NecesarIni becomes 10. The
        // values are posted before the next step, which tests Necesar to decide whether to
        // reserve.
        const double rest = Real(l, "RestAcceptat");
        comandfrm::Pune(l, "RezCmdIni", Variant(0));
        l->Fields(fCOMANDA1_Necesar)->SetAsFloat(rest - l->Fields(fCOMANDA1_Rezervat)->AsFloat());
        comandfrm::Pune(l, "NecesarIni", Variant(rest));
        Posteaza(l);
        // 5
        if (l->Fields(fCOMANDA1_Necesar)->AsFloat() > 0)
            RezervaTotNecesarul();
        // 6
        if (s)
            PreiaRezervariComandaClient(Cod(s, "CodLinieStinsa"));
        // 7
        if (Cod(l, "CodMifix") != 0 && GetInfoMF)
            comandfrm::Pune(l, "INFOMF", Variant(GetInfoMF(Cod(l, "CodMifix"))));
        Posteaza(l);
        // 8: the client line's extension onto the disposition line
        TDataSet *livr = m->Detaliu("CmdLivrLink");
        // The search for this line stands last in the condition below, so it moves livr only when
        // the other tests hold, and the copy then reads CodLinieComanda from the row it found.
        const int64_t linie = Cod(l, "CodComanda1");
        if (m->NeedExtensieComandL1 && Constanta("DLExtLiniiCmdCli") == 1 && m->COMANDL1 &&
            GasesteLinie(livr, "CodComanda1", linie))
            CopiazaExtensieLinieClient(m->COMANDL1, linie, Cod(livr, "CodLinieComanda"));
    }
    // 10
    if (DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
}

// Works out how much the line still needs, copies the client line's reservations into memory,
// corrects their rests by what this disposition holds, then writes new positions until the need is
// met or the copy runs out.
void TFrmComenzi::PreiaRezervariComandaClient(int64_t CodLinieComanda)
{
    TComandDB *m = Modul();
    TDataSet *l = Linii();
    const int64_t linie = Cod(l, "CodComanda1");
    TDataSet *livr1 = m->Livr1;
    // 1-2: what the disposition line still needs beyond the positions it holds
    // the stock positions of a line, every one (the table's filter lifted for the walk and put back)
    auto pozitii = [&](TDataSet *d, int64_t Linie, const std::function<void(TDataSet *)> &Fa)
    {
        if (!d || !d->Active())
            return;
        // The guard puts the filter state back when the callback throws too. The cursor is not put
        // back, so a caller must not count on the table's position after the walk.
        const bool filtrat = d->Filtered();
        d->SetFiltered(false);
        struct TRefa
        {
            TDataSet *D;
            bool F;
            ~TRefa() { D->SetFiltered(F); }
        } refa{d, filtrat};
        for (d->First(); !d->Eof(); d->Next())
            if (Cod(d, "CodIes1") == Linie)
                Fa(d);
    };
    double tinut = 0;
    pozitii(livr1, linie, [&](TDataSet *p) { tinut += Real(p, "Cant"); });
    // An accepted quantity of 10 with positions of 3 and 1 leaves 6 to reserve. Zero or less ends
    // the method before anything is read from the server.
    double deRezervat = Real(l, "CantAcceptat") - tinut;
    if (deRezervat <= 0)
        return;
    // 3: the client line's reservations, in the server's order
    auto q = qlvtools::OpenSql(
        "SELECT r.codcomanda1, r.codnirstoc, r.codnirser, r.rest, n.gest, s.codioart, g.den_gest, i.den_ioart "
        "FROM <OWNER>.rezervats r JOIN <OWNER>.nirstoc s ON s.codnirstoc = r.codnirstoc JOIN <OWNER>.nir n ON "
        "n.codnir = s.codnir LEFT JOIN <OWNER>.ngest g ON g.codgest = n.gest LEFT JOIN <OWNER>.ioart i ON "
        "i.codioart = s.codioart WHERE r.codcomanda1 = " +
            IntToStr(CodLinieComanda) + " AND r.rest >= 0 ORDER BY r.codrezervare",
        Qlv32_MainSQLConnection);
    // A private copy is used because its rests get adjusted below. The query keeps rows with a
    // rest of 0 as well, since the +1 pass can raise them above zero.
    TMemTable copie(nullptr);
    // These six names must follow the order of the first six columns of the SELECT, because values
    // are copied by index. A missing serial arrives as 0, which the matching below and the ser
    // test rely on.
    for (const char *c : {"CODCOMANDA1", "CODNIRSTOC", "CODNIRSER", "REST", "GEST", "CODIOART"})
        copie.FieldDefs().Add(c, ftFloat, 0);
    copie.FieldDefs().Add("DENGESTIOART", ftString, 200);
    copie.CreateDataSet();
    for (q->First(); !q->Eof(); q->Next())
    {
        copie.Append();
        for (int i = 0; i < 6; ++i)
            copie.Fields(i)->SetAsFloat(q->Fields(i)->AsFloat());
        copie.Fields(6)->SetAsString(q->FieldByName("den_gest")->AsString() + "\r" +
                                     q->FieldByName("den_ioart")->AsString());
        copie.Post();
    }
    // 4: what this disposition already holds of the client line comes off the copy's rests (as loaded, then now)
    auto setPreluate = [&](TDataSet *Link, TDataSet *Livr, int Semn)
    {
        // Semn +1 gives back what the disposition held when loaded, and -1 takes off what it holds
        // now. A server rest of 5, with 3 held at loading and 4 held now, becomes 5 + 3 - 4 = 4.
        if (!Link || !Livr || !Link->Active() || !Livr->Active())
            return;
        TMemTable lk(nullptr);
        lk.CloneCursor(*Link, true);
        lk.SetFiltered(false);
        for (lk.First(); !lk.Eof(); lk.Next())
        {
            if (Cod(&lk, "CodLinieComanda") != CodLinieComanda)
                continue;
            // The link's quantity caps what its positions may count for. A link of 5 over
            // positions of 3 and 4 counts 3, then 2. The remainder drops even when no row of the
            // copy matches the position.
            double ramas = Real(&lk, "Cant");
            pozitii(Livr, Cod(&lk, "CodComanda1"),
                    [&](TDataSet *p)
                    {
                        if (ramas <= 0)
                            return;
                        const double c = std::min(Real(p, "Cant"), ramas);
                        for (copie.First(); !copie.Eof(); copie.Next())
                            if (Cod(&copie, "CODNIRSTOC") == Cod(p, "CodNirStoc") &&
                                Cod(&copie, "CODNIRSER") == Cod(p, "CodNirSer"))
                            {
                                copie.Edit();
                                copie.FieldByName("REST")->SetAsFloat(Real(&copie, "REST") + Semn * c);
                                copie.Post();
                                break;
                            }
                        ramas -= c;
                    });
        }
    };
    setPreluate(m->Detaliu("CmdLivrLinkInitial"), m->Livr1Initial, +1);
    setPreluate(m->Detaliu("CmdLivrLink"), livr1, -1);
    // 5: the rests left, on positions the line does not hold yet
    for (copie.First(); !copie.Eof() && deRezervat > 0; copie.Next())
    {
        const double rest = Real(&copie, "REST");
        if (rest <= 0)
            continue;
        // A stock position is identified by the pair of stock and serial codes. One the line
        // already holds is passed over, not topped up, so no pair is written twice for the line.
        const int64_t stoc = Cod(&copie, "CODNIRSTOC"), ser = Cod(&copie, "CODNIRSER");
        bool are = false;
        pozitii(livr1, linie,
                [&](TDataSet *p) { are = are || (Cod(p, "CodNirStoc") == stoc && Cod(p, "CodNirSer") == ser); });
        if (are)
            continue;
        TDataSet *lt = m->LivrTot;
        const int64_t gest = Cod(&copie, "GEST"), ioart = Cod(&copie, "CODIOART");
        // the reservation line and its position are written with the controls off: the delivery engine's reactions
        // to a reservation line's change would redo what is written here
        struct TFaraControale
        {
            TDataSet *A, *B;
            TFaraControale(TDataSet *a, TDataSet *b) : A(a), B(b)
            {
                A->DisableControls();
                B->DisableControls();
            }
            // Controls come back on in reverse order, also when a write fails. The object lives
            // for one turn of the loop, so every switch-off is matched before the next position.
            ~TFaraControale()
            {
                B->EnableControls();
                A->EnableControls();
            }
        } faraControale{lt, livr1};
        // On true, lt stays on the matching row, and the edits and reads that follow depend on
        // that.
        auto cauta = [lt](const std::function<bool()> &Potrivit)
        {
            for (lt->First(); !lt->Eof(); lt->Next())
                if (Potrivit())
                    return true;
            return false;
        };
        if (cauta([&] { return Cod(lt, "CodIesInt1") == linie && Cod(lt, "Gest") == gest && Cod(lt, "CodIoArt") == ioart; }))
        {
            // A row with StocRezolvat 0 holds a quantity not yet backed by stock, so it restarts
            // from 0. A resolved row keeps its sum: 3 already there plus 2 taken makes 5.
            if (Cod(lt, "StocRezolvat") == 0)
            {
                lt->Edit();
                lt->FieldByName("Cant")->SetAsFloat(0);
                lt->Post();
            }
        }
        else
        {
            // Before a new row is added, an unresolved row of this line is reused and redirected
            // to the new Gest and CodIoArt, so that its unbacked quantity does not stay beside the
            // real one.
            if (cauta([&] { return Cod(lt, "CodIesInt1") == linie && Cod(lt, "StocRezolvat") == 0; }))
                lt->Edit();
            else
            {
                lt->Append();
                lt->FieldByName("CodLivrTot")->SetAsLargeInt(CheieNoua(lt));
                lt->FieldByName("CodLivr")->SetAsLargeInt(Cod(m->Livr, "CodLivr"));
                lt->FieldByName("CodIesInt1")->SetAsLargeInt(linie);
                lt->FieldByName("CodObiect")->SetAsLargeInt(Cod(l, "CodObiect"));
                lt->FieldByName("UmSec")->SetAsLargeInt(Cod(l, "UMSec"));
                // A missing or zero ratio is stored as 1.
                lt->FieldByName("Paritate")->SetAsFloat(Real(l, "Paritate") != 0 ? Real(l, "Paritate") : 1);
                lt->FieldByName("ProcTVA")->SetAsFloat(Real(l, "ProcTVA"));
                TField *den = l->FindField("DenObiect") ? l->FindField("DenObiect") : l->FindField("Den_Articol");
                comandfrm::Pune(lt, "DenObiect", Variant(den ? den->AsString() : String()));
                comandfrm::Pune(lt, "CodComand1Lnk", N(CodLinieComanda));
            }
            lt->FieldByName("Gest")->SetAsLargeInt(gest);
            lt->FieldByName("CodIoArt")->SetAsLargeInt(ioart);
            lt->FieldByName("DenGestIoArt")->SetAsString(copie.FieldByName("DENGESTIOART")->AsString());
            // Starts at 0 because the quantity is added once, after the position is posted.
            lt->FieldByName("Cant")->SetAsFloat(0);
            lt->Post();
        }
        // Takes no more than the position offers or the line needs: with a rest of 8 and a need of
        // 6 it takes 6, and the loop then stops.
        const double cant = std::min(rest, deRezervat);
        livr1->Append();
        livr1->FieldByName("CodLivr1")->SetAsLargeInt(CheieNoua(livr1));
        livr1->FieldByName("CodLivr")->SetAsLargeInt(Cod(m->Livr, "CodLivr"));
        // Ties the position to the row lt stands on, whether found or just posted. This is why
        // nothing may move lt between the search and this point.
        livr1->FieldByName("CodLivrTot")->SetAsLargeInt(Cod(lt, "CodLivrTot"));
        livr1->FieldByName("CodIes1")->SetAsLargeInt(linie);
        livr1->FieldByName("CodNirStoc")->SetAsLargeInt(stoc);
        // The serial column is left unset when there is none, instead of storing code 0.
        if (ser != 0)
            livr1->FieldByName("CodNirSer")->SetAsLargeInt(ser);
        livr1->FieldByName("UmSec")->SetAsLargeInt(Cod(lt, "UmSec"));
        for (const char *c : {"Cant", "CantRezervat", "Provizion"})
            comandfrm::Pune(livr1, c, Variant(cant));
        livr1->FieldByName("Paritate")->SetAsFloat(Real(lt, "Paritate") != 0 ? Real(lt, "Paritate") : 1);
        comandfrm::Pune(livr1, "Gest", N(gest));
        comandfrm::Pune(livr1, "CodIoArt", N(ioart));
        comandfrm::Pune(livr1, "CodObiect", N(Cod(l, "CodObiect")));
        livr1->Post();
        lt->Edit();
        lt->FieldByName("Cant")->SetAsFloat(Real(lt, "Cant") + cant);
        // Marking the row as resolved keeps a later turn of this loop from zeroing its quantity or
        // redirecting it to another Gest.
        lt->FieldByName("StocRezolvat")->SetAsInteger(1);
        lt->Post();
        deRezervat -= cant;
    }
}
