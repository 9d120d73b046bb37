// Orders filled from other orders as soon as their partner or supplying subunit is chosen: delivery and loading
// dispositions, the storno of client, subunit and supplier orders. The chooser of source lines writes the lines and
// their links; the window takes the agent and remarks of the chosen orders, the source's header extension, and
// delivers a filled disposition from the reservations of its source lines. A supplier-order storno keeps, per storno
// line, the reception lines whose quantities it cancels.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/linesources/SelAvizCmd.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NPartDB.h"
#include "platform/vcl/Menus.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <memory>

using comandfrm::Cod;
using comandfrm::Real;

namespace
{
Variant N(int64_t v)
{
    return Variant(static_cast<long long>(v));
}

bool CuLinii(TFrmComenzi &F)
{
    TDataSet *l = F.Linii();
    return l && l->Active() && !l->IsEmpty();
}

enum class TFel
{
    ClientiDL,
    FurnDI,
    SubDL,
    SubStorno,
    FurnStorno
};

// The word the agent question names the source documents by.
String NumeDoc()
{
    return "comanda";
}

// The next provisional key of a table (its codes at or below 0 are new rows).
int64_t CheieNoua(TDataSet *d)
{
    int64_t m = 0;
    TMemTable c(nullptr);
    c.CloneCursor(*d, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        m = std::min(m, c.Fields(0)->AsLargeInt());
    return m - 1;
}

// A table filtered for a walk, its former filter put back on every exit.
struct TFiltru
{
    TDataSet *D;
    String F;
    bool Activ;
    TFiltru(TDataSet *d, const String &Filtru) : D(d), F(d->Filter()), Activ(d->Filtered())
    {
        D->SetFiltered(false);
        D->SetFilter(Filtru);
        D->SetFiltered(true);
    }
    ~TFiltru()
    {
        D->SetFiltered(false);
        D->SetFilter(F);
        D->SetFiltered(Activ);
    }
    TFiltru(const TFiltru &) = delete;
    TFiltru &operator=(const TFiltru &) = delete;
};
} // namespace

void TFrmComenzi::LeagaDispozitii()
{
    LivrareAutomata = [this]()
    {
        if (Livrari)
            Livrari->PreluareAutomata();
    };
    if (TMenuItem *i = Meniu("Preluare preturi/zile plata din contracte"))
        i->OnClick = [this](TObject *s)
        {
            ComandaMeniu(s);
            Preluarezileplatadincontracte1Click(s);
        };
    if (BExtCmd)
        BExtCmd->OnClick = [this](TObject *s) { BExtCmdClick(s); };
    if (TComandDB *m = Modul())
        m->BExtCmd = [this]() { BExtCmdClick(nullptr); };
}

namespace
{
// What the chooser left behind for the finishing steps, read before it goes.
struct TRezultat
{
    bool Generate = false;
    int32_t PretCuAmanuntul = 0;
};

// The delivery engine set to deliver only from the reservations reached through the links, for the order's partner.
void LivreazaDinRezervari(TFrmComenzi &F, bool Livreaza)
{
    TLivrare *l = F.Livrari;
    if (!l)
        return;
    struct TDoar
    {
        TLivrare *L;
        explicit TDoar(TLivrare *x) : L(x) { L->DoarDinRezervariCmdLink = true; }
        ~TDoar() { L->DoarDinRezervariCmdLink = false; }
    } doar{l};
    l->CodPart = F.HI("Partener");
    l->SediuVanzIndirecte = GetTipSediuVanzare(F.HI("CodLocatie")) < 2;
    if (Livreaza && F.LivrareAutomata)
        F.LivrareAutomata();
}

TRezultat Preia(TFrmComenzi &F, TFel Fel)
{
    TComandDB *m = F.Modul();
    TDataSet *h = F.Antet();
    const int32_t t = F.TipDoc();
    const bool subunit = Fel == TFel::SubDL || Fel == TFel::SubStorno;
    int64_t cheie = 0;
    if (subunit)
        cheie = F.BSubunit && F.BSubunit->KeyValue() ? F.BSubunit->KeyValue() : F.HI("SubunitSursa");
    else
        cheie = F.BPart && F.BPart->KeyValue() ? F.BPart->KeyValue() : F.HI("Partener");
    // 1
    auto s = std::make_unique<TESelAvizCmd>(
        t, int32_t(cheie), F.H("DataDoc")->AsDateTime(), F.Linii(), m->Detaliu("CmdLivrLink"),
        m->Detaliu("CmdLivrLinkInitial"), int32_t(F.HI("Moneda")), int32_t(F.HI("CodLocatie")), 0, false, nullptr,
        Fel == TFel::FurnDI, nullptr, nullptr, false, Fel == TFel::ClientiDL && m->DispozitieLivrare());
    // 5: the flag down, the storno hooks cleared and the chooser freed, also when it fails
    struct TFinal
    {
        TFrmComenzi &F;
        std::unique_ptr<TESelAvizCmd> &S;
        ~TFinal()
        {
            F.flgFromImport = false;
            F.SursaImport = nullptr;
            S->RupeLegaturiStornoCMDF = nullptr;
            S->CheckLegaturiStornoCMDF = nullptr;
            S->AdaugaStornoCMDF = nullptr;
            S->BeforeShowIntrStorno = nullptr;
            S.reset();
        }
    };
    // 2
    F.flgFromImport = true;
    if (!subunit)
        s->DsLocatiiPart = F.DsLocatii;
    s->DoDeleteDocRecord = [&F](TObject *x) { F.BDelArtClick(x); };
    if (Fel != TFel::FurnStorno)
        s->AfterLineImported = [&F](TDataSet *d) { F.AfterLinieComandaImportata(d); };
    if (Fel == TFel::FurnStorno)
    {
        // what this storno already cancels goes into the chooser's links
        if (TDataSet *st = m->Detaliu("StornoCMDF"); st && st->Active() && s->FManStornoCmdF)
        {
            TMemTable c(nullptr);
            c.CloneCursor(*st, true);
            c.SetFiltered(false);
            TMemTable *man = s->FManStornoCmdF.get();
            for (c.First(); !c.Eof(); c.Next())
            {
                man->Append();
                man->FieldByName("CodLinieComanda")->SetAsLargeInt(Cod(&c, "CodLinieComanda"));
                man->FieldByName("CodIntr1")->SetAsLargeInt(Cod(&c, "CodIntr1"));
                man->FieldByName("Cant")->SetAsFloat(Real(&c, "Cant"));
                man->Post();
            }
        }
        s->RupeLegaturiStornoCMDF = [&F](TObject *x) { F.OnRupeLegaturiStornoCMDF(x); };
        s->CheckLegaturiStornoCMDF = [&F](TObject *x) { F.OnCheckLegaturiStornoCMDF(x); };
        s->AdaugaStornoCMDF = [&F](TObject *x) { F.OnCheckLegaturiStornoCMDF(x); };
        s->BeforeShowIntrStorno = [&F](TObject *x) { F.OnBeforeShowIntrStorno(dynamic_cast<TDataSet *>(x)); };
    }
    TRezultat r;
    {
        TFinal final{F, s};
        F.SursaImport = s->ViewNesosite;
        // 3: nothing is shown without outstanding lines (the hook decides)
        if (F.RuleazaSelAvizCmd)
            F.RuleazaSelAvizCmd(*s);
        // 4
        if (s->ArticoleGenerate)
        {
            if (s->ListaAgenti && s->ListaAgenti->Count() > 0)
            {
                const int64_t agent = StrToInt64Def(s->ListaAgenti->Strings(0), 0);
                const int64_t actual = F.HI("Agent");
                if (actual == 0)
                    comandfrm::Pune(h, "Agent", N(agent));
                else if (actual != agent &&
                         MultiLangMsgDlg(
                             Format("Agentul de pe %s difera de agentul deja introdus !  ## Preiau agentul de pe %s ?",
                                    {NumeDoc(), NumeDoc()}),
                             String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
                    comandfrm::Pune(h, "Agent", N(agent));
            }
            if (Fel != TFel::FurnStorno && s->ListaObs && s->ListaObs->Count() > 0)
            {
                // one remark per line; the line breaks become ";"
                String obs;
                for (int i = 0; i < s->ListaObs->Count(); ++i)
                    obs += (i > 0 ? ";" : "") + s->ListaObs->Strings(i);
                comandfrm::Pune(h, "OBS", Variant(obs));
            }
            if (Fel == TFel::ClientiDL && s->ListaAvize && s->ListaAvize->Count() == 1 && t == 18 &&
                F.HI("DispLivrare") == 1)
                F.PreiaExtensiiComanda(StrToInt64Def(s->ListaAvize->Strings(0), 0));
        }
        r.Generate = s->ArticoleGenerate;
        r.PretCuAmanuntul = s->PretCuAmanuntul;
    }
    return r;
}
} // namespace

void TFrmComenzi::PreiaComenziClientiPeDispLivrare()
{
    const TRezultat r = Preia(*this, TFel::ClientiDL);
    if (TipDoc() == 65 || !r.Generate)
        return;
    comandfrm::Pune(Antet(), "PretAmanunt", Variant(r.PretCuAmanuntul));
    // CheckRezervari: the disposition delivered from its source lines' reservations, unless the firm fills it only
    if (CuLinii(*this))
        LivreazaDinRezervari(*this, Constanta("PrelAutDispLivr") != 2);
}

void TFrmComenzi::PreiaComenziFurnPeDI()
{
    Preia(*this, TFel::FurnDI);
}

void TFrmComenzi::PreiaCmdDELASubunitatiPeDispLivrare()
{
    const TRezultat r = Preia(*this, TFel::SubDL);
    if (TipDoc() == 65 || !r.Generate || !CuLinii(*this))
        return;
    // CheckRezervari: every line taken over, then always delivered
    if (PrelObj)
        PrelObj->SelectAll(tTopBottom);
    LivreazaDinRezervari(*this, true);
}

void TFrmComenzi::PreiaComenziSubPentruStorno()
{
    Preia(*this, TFel::SubStorno);
}

void TFrmComenzi::PreiaComenziFurnPentruStorno()
{
    Preia(*this, TFel::FurnStorno);
}

void TFrmComenzi::PreiaExtensiiComanda(int64_t CodComanda)
{
    TComandDB *m = Modul();
    TDataSet *e = m ? m->ComandL : nullptr;
    if (!m || !m->NeedExtensieComandL || !e || !e->Active() || CodComanda == 0 || Constanta("DLExtCmdCli") != 1)
        return;
    if (e->IsEmpty())
    {
        auto q = qlvtools::OpenSql("SELECT nextval('<OWNER>.SEQ_COMANDL_CODCOMANDL')", Qlv32_MainSQLConnection);
        e->Append();
        comandfrm::Pune(e, "CodComandL", N(q->Fields(0)->AsLargeInt()));
        comandfrm::Pune(e, "CodComanda", N(HI("CodComanda")));
        e->Post();
    }
    CopiazaExtensie("SELECT * FROM <OWNER>.COMANDC WHERE CODCOMANDA = " + IntToStr(CodComanda), e);
}

void TFrmComenzi::OnRupeLegaturiStornoCMDF(TObject *Sender)
{
    auto *s = dynamic_cast<TESelAvizCmd *>(Sender);
    TDataSet *st = Modul()->Detaliu("StornoCMDF");
    if (!s || !st || !st->Active())
        return;
    TFiltru f(st, "CODLINIECOMANDA = " + IntToStr(s->CodLinieStinsa));
    st->First();
    while (!st->IsEmpty())
        st->Delete();
}

void TFrmComenzi::OnCheckLegaturiStornoCMDF(TObject *Sender)
{
    auto *s = dynamic_cast<TESelAvizCmd *>(Sender);
    TComandDB *m = Modul();
    TDataSet *st = m->Detaliu("StornoCMDF");
    TMemTable *man = s ? s->FManStornoCmdF.get() : nullptr;
    if (!st || !st->Active() || !man)
        return;
    const String filtru = "CODLINIECOMANDA = " + IntToStr(s->CodLinieStinsa);
    TFiltru fs(st, filtru), fm(man, filtru);
    TDataSet *link = m->Detaliu("CmdLivrLink");
    for (man->First(); !man->Eof(); man->Next())
    {
        const int64_t intr = Cod(man, "CodIntr1");
        bool gasit = false;
        for (st->First(); !st->Eof(); st->Next())
            if (Cod(st, "CodIntr1") == intr)
            {
                gasit = true;
                break;
            }
        if (gasit)
            st->Edit();
        else
        {
            const int64_t cheie = CheieNoua(st);
            st->Append();
            st->Fields(0)->SetAsLargeInt(cheie);
            st->FieldByName("CodComanda1")->SetAsLargeInt(Cod(link, "CodComanda1"));
            st->FieldByName("CodLinieComanda")->SetAsLargeInt(s->CodLinieStinsa);
            st->FieldByName("CodIntr1")->SetAsLargeInt(intr);
        }
        st->FieldByName("Cant")->SetAsFloat(Real(man, "Cant"));
        st->Post();
    }
}

void TFrmComenzi::OnBeforeShowIntrStorno(TDataSet *Dataset)
{
    TDataSet *ini = Modul()->Detaliu("StornoCMDF_Ini");
    if (!Dataset || !Dataset->Active() || !ini || !ini->Active())
        return;
    // what this storno had cancelled when it was loaded counts as available again
    TMemTable c(nullptr);
    c.CloneCursor(*ini, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
    {
        if (!Dataset->Locate("CODINTR1", N(Cod(&c, "CodIntr1")), {}))
            continue;
        TField *cant = Dataset->FieldByName("CANT");
        Dataset->Edit();
        cant->SetAsFloat(cant->AsFloat() + Real(&c, "Cant"));
        Dataset->Post();
    }
}
