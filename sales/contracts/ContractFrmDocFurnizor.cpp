// The supplier documents a contract issues: the kind asked for (an invoice of a natural person's contract becomes an
// input on receipt), the input document's header filled from the contract at the day's rate with the contract
// reference in its remark, the contract's lines gathered with the lines paid in kind and the withheld taxes, and each
// saved document recorded in the supplier register (a land lease's rows also get the receipt's key).
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/NIntrariDB.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBLookup.h"
#include "pricing/NTaxeDB.h"
#include "tools/QlvToolsDocArticole.h"
#include "framework/data/QlvDBTables.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

// Saves a supplier document for the current contract and returns its key, or 0 when the contract's
// state does not allow one. The generator first gets its filling handler, GenerareDateCmd for type
// 8 and GenerareDateFF for the others, and then runs through AdaugaFactura when that hook is set,
// or through its own DoAdaugaDoc. GenerareDateFF works from FTipDoc and FTipFact, so both are set
// before the run. Only a positive key is passed on to the register.
int64_t TFrmContract::EmiteDocFurnizor(int32_t aTipFact, int32_t aTipDoc)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract;
    const int32_t tip = aTipDoc == 1 && HI(hc::PF) == 1 ? 4 : aTipDoc;
    FTipDoc = tip;
    const int64_t activ = HI(hc::Activ);
    // State 1 allows the types that get here, state 2 only type 8. The test uses the type after
    // the change from 1 to 4.
    if (!(activ == 1 || (activ == 2 && tip == 8)))
        return 0;
    FTipFact = aTipFact;
    const bool arenda = m->Arenda();
    TDataSet *r = m->Contract1;
    // The lease line's key is taken before the document is made, because the register update below
    // must name the line that was current at the start. It stays 0 when there is no lease line.
    const int64_t linie = arenda && r->Active() && !r->IsEmpty() ? r->Fields(lc::CodContract1)->AsLargeInt() : 0;
    TAddNewDoc g(tip, 0, false);
    if (tip == 8)
        g.OnGenerareDocument = [this](TObject *s) { GenerareDateCmd(s); };
    else
        g.OnGenerareDocument = [this](TObject *s) { GenerareDateFF(s); };
    // The guard's destructor frees the gathered records on every way out from here, exceptions
    // included. It is declared after the generator, so it runs before g is destroyed.
    struct TElibereaza
    {
        TFrmContract *f;
        ~TElibereaza() { f->EliberezaColectii(); }
    } elibereaza{this};
    const int64_t cod = AdaugaFactura ? AdaugaFactura(g) : g.DoAdaugaDoc();
    if (cod > 0)
    {
        UpdateDocEmiseF(cod, tip == 8);
        if (arenda && tip != 8)
            UpdateContract1("CodIntr", cod, linie, h->Fields(hc::CodContract)->AsLargeInt());
    }
    return cod;
}

// Fills the input document the generator holds. The date, rate and subunit are settled before the
// first header field is written, so an early return above that point leaves the header as it was.
// Then come the header, the gathering into NaturaColl and Contr1Coll, the
// ContabilizeazaLiniifactura calls for the gathered records in turn and, last, the taxes and
// excises, which need lines to work on.
void TFrmContract::GenerareDateFF(TObject *Sender)
{
    auto *g = dynamic_cast<TAddNewDoc *>(Sender);
    auto *intr = g ? dynamic_cast<TIntrariDB *>(g->XDB) : nullptr;
    if (!intr)
        return;
    TContractDB *m = Modul();
    TDataSet *h = m->Contract;
    const bool arenda = m->Arenda();
    // the date: the invoicing day (or the start's) in the working month, a day 0 or past its end the last one
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    if (an <= 0 || luna <= 0)
        return;
    int y = 0, mo = 0, ziStart = 0;
    DecodeDate(h->Fields(hc::DataStart)->AsDateTime(), y, mo, ziStart);
    int zi = int(h->Fields(hc::ZiFact)->AsLargeInt());
    // With day 0, a contract started on the 31st and a working month of 30 days, zi becomes 31
    // here and the check below brings it to 30.
    if (zi == 0)
        zi = ziStart;
    const int ultima = DaysInAMonth(an, luna);
    if (zi <= 0 || zi > ultima)
        zi = ultima;
    FDataFact = EncodeDate(uint16_t(an), uint16_t(luna), uint16_t(zi));
    // the rate
    const int64_t moneda = h->Fields(hc::Moneda)->AsLargeInt();
    double curs = 1;
    if (moneda != 0)
    {
        curs = Curs(int32_t(moneda), int32_t(Constanta("BancaCursPUV")), DateToStr(FDataFact));
        const int64_t factLei = h->Fields(hc::FactLei)->AsLargeInt();
        // FactLei 2 takes the higher rate: 4.90 for the day and 5.00 in the contract give 5.00.
        // This stands before the zero check, so the contract's rate still counts when the day's
        // rate comes back as 0. FactLei 1 is settled last and forces 1 over either.
        if (factLei == 2 && h->Fields(hc::Curs)->AsFloat() > curs)
            curs = h->Fields(hc::Curs)->AsFloat();
        if (curs == 0)
            curs = 1;
        if (factLei == 1)
            curs = 1;
    }
    // the subunit: a land lease's own, else the one the user confirms
    if (arenda)
        FSubunitate = h->Fields(hc::Subunitatea)->AsLargeInt();
    else
    {
        int64_t subunitate = 0;
        // A refused choice ends the filling with no header field written and no line gathered.
        // Without the hook the subunit is 0.
        if (AlegeSubunitateDoc && !AlegeSubunitateDoc(subunitate))
            return;
        FSubunitate = subunitate;
    }
    // ContabilizeazaMasterFactura
    TDataSet *c0 = m->Contract0;
    // This rate from Contract0 is separate from curs: it multiplies the line prices in
    // ContextObiect and is the one quoted in the remark. A 0 or a missing record counts as 1, or
    // the prices would be multiplied by 0.
    double multiplicator = c0->Active() && !c0->IsEmpty() ? c0->FieldByName("CURS")->AsFloat() : 0;
    if (multiplicator == 0)
        multiplicator = 1;
    String obs = Format("*C.%s/%s", {h->Fields(hc::NrDoc)->AsString(), h->Fields(hc::DataDoc)->AsString()}) + "/";
    if (moneda != 0)
        obs += Format("(Curs: %s)", {FormatFloat("#,##0.####", multiplicator)});
    TDataSet *t = intr->IntrTable;
    t->Fields(fINTRARI_TipDoc)->SetAsLargeInt(FTipDoc);
    t->Fields(fINTRARI_Anulat)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Blocat)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Operat)->SetAsLargeInt(1);
    t->Fields(fINTRARI_PrefixDoc)->SetAsString(QlvMachete[FTipDoc].Prefix);
    t->Fields(fINTRARI_CarnetDoc)->SetAsLargeInt(0);
    // A lease document is written in currency 0 at rate 1 whatever the contract's currency.
    t->Fields(fINTRARI_Moneda)->SetAsLargeInt(arenda ? 0 : moneda);
    t->Fields(fINTRARI_Curs)->SetAsFloat(arenda ? 1 : curs);
    t->Fields(fINTRARI_DataDoc)->SetAsDateTime(FDataFact);
    t->Fields(fINTRARI_UserID)->SetAsLargeInt(QLVDB_UserCode);
    t->Fields(fINTRARI_Partener)->SetAsLargeInt(h->Fields(hc::Partener)->AsLargeInt());
    t->Fields(fINTRARI_CodFiscal)->SetValue(h->Fields(hc::CodFiscal)->Value());
    t->Fields(fINTRARI_CodLocatie)->SetValue(h->Fields(hc::CodLocatie)->Value());
    t->Fields(fINTRARI_Obs)->SetAsString(obs);
    t->Fields(fINTRARI_An)->SetAsLargeInt(an);
    t->Fields(fINTRARI_Luna)->SetAsLargeInt(luna);
    t->Fields(fINTRARI_Subunitate)->SetAsLargeInt(SubunitateDoc(h->Fields(hc::Subunitatea)->AsLargeInt()));
    t->Fields(fINTRARI_Majorari)->SetAsFloat(h->Fields(hc::ProcMaj)->AsFloat());
    t->Fields(fINTRARI_CodContract)->SetAsLargeInt(h->Fields(hc::CodContract)->AsLargeInt());
    // A lease is stored as invoice type 20, but FTipFact keeps the caller's value, and that is
    // what the withholding tests below compare with 0.
    if (arenda)
    {
        t->Fields(fINTRARI_TipFactura)->SetAsLargeInt(20);
        t->Fields(fINTRARI_TipTranzactie)->SetAsLargeInt(11);
    }
    else
        t->Fields(fINTRARI_TipFactura)->SetAsLargeInt(FTipFact);
    t->Fields(fINTRARI_ScadentaC)->SetAsLargeInt(GetScadentaC(h->Fields(hc::Partener)->AsLargeInt()));
    if (FTipFact == 19)
        t->Fields(fINTRARI_Custodie)->SetAsLargeInt(1);
    intr->FromContract = true;
    ScrieCaractPartener(intr->IoPartDoc, h->Fields(hc::Partener)->AsLargeInt(), an, luna);
    // Type 9 gets the header alone: nothing is gathered, and the line counters and totals are not
    // touched.
    if (FTipDoc == 9)
        return;
    // the lines paid in kind, the withheld taxes and the invoice-line records
    ISPlataInNatura = false;
    IsStopaj = h->Fields(hc::Stopaj)->AsLargeInt() != 0 && FTipFact == 0;
    IsCASS = h->Fields(hc::Cass)->AsLargeInt() != 0 && FTipFact == 0;
    TDataSet *curent = m->Contract1;
    // A lease looks for payment in kind on its current line even with no tax withheld; other
    // contracts look only when a tax is, and pass no line.
    if (arenda)
    {
        NaturaColl = std::make_unique<TStringList>();
        ISPlataInNatura = GetPlataInNatura(curent);
    }
    else if (IsStopaj || IsCASS)
    {
        NaturaColl = std::make_unique<TStringList>();
        ISPlataInNatura = GetPlataInNatura(nullptr);
    }
    if (IsStopaj || IsCASS)
    {
        // Index 1 goes with Stopaj and 2 with Cass, as in the Tx arrays the line code reads.
        GetDateImpozit(IsStopaj, 1, h->Fields(hc::Stopaj)->AsLargeInt());
        GetDateImpozit(IsCASS, 2, h->Fields(hc::Cass)->AsLargeInt());
    }
    Contr1Coll = std::make_unique<TStringList>();
    // Choice 0 or none (-1) bills the current line only, 1 the lease lines sharing its CodObiect
    // and CodObiectSec, and a higher one the lines of all objects.
    const int mod = arenda && DocCentralizat ? DocCentralizat->ItemIndex() : 0;
    bool are = false;
    if (mod <= 0)
        are = GetContr1(arenda ? curent : nullptr);
    else
    {
        if (mod == 1)
        {
            codObiectArenda = curent->Fields(lc::CodObiect)->AsLargeInt();
            codObiectSecArenda = curent->Fields(lc::CodObiectSec)->AsLargeInt();
        }
        TMemTable *c = m->Contract1->Clone();
        const bool filtrat = c->Filtered();
        const String filtru = c->Filter();
        // The filter is lifted so that lines it hides are billed too, and is put back after the
        // walk.
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
        {
            if (mod == 1 && (c->Fields(lc::CodObiect)->AsLargeInt() != codObiectArenda ||
                             c->Fields(lc::CodObiectSec)->AsLargeInt() != codObiectSecArenda))
                continue;
            // Rows with a nonzero field 72 are left out. GetContr1 stands to the left of the ||
            // because a true are in its place would skip the call, and later lines would not be
            // gathered.
            if (c->Fields(72)->AsLargeInt() == 0)
                are = GetContr1(c) || are;
        }
        c->SetFilter(filtru);
        c->SetFiltered(filtrat);
    }
    if (!are)
        return;
    // Row keys count down from 0, so new lines get -1, -2 and so on. The totals add up over all
    // the records, so they are reset here and not in the loop. FMultiplicator must be set before
    // the first line is priced.
    FCheieLinieF = FNrLinieF = FCheieNir = FCheieNirStoc = 0;
    FValoareF = FTvaF = 0;
    FMultiplicator = multiplicator;
    FDataNir = 0;
    for (int i = 0; i < Contr1Coll->Count(); ++i)
    {
        auto *rec = static_cast<TLinieRec *>(Contr1Coll->Objects(i));
        if (arenda && mod > 0)
        {
            // a centralised lease document: each record's rent is paid in kind by its own lease line
            if (NaturaColl)
            {
                // The list holds raw pointers, so the previous record's payments are deleted
                // before Clear. If they stayed, the line code, which sums the whole list, would
                // add them to this record's rent.
                for (int j = 0; j < NaturaColl->Count(); ++j)
                    delete static_cast<TLinieRec *>(NaturaColl->Objects(j));
                NaturaColl->Clear();
            }
            TMemTable *c = m->Contract1->Clone();
            const bool filtrat = c->Filtered();
            const String filtru = c->Filter();
            c->SetFiltered(false);
            bool gasit = false;
            for (c->First(); !c->Eof(); c->Next())
            {
                if (mod == 1 && (c->Fields(lc::CodObiect)->AsLargeInt() != codObiectArenda ||
                                 c->Fields(lc::CodObiectSec)->AsLargeInt() != codObiectSecArenda))
                    continue;
                if (c->Fields(lc::CodContract1)->AsLargeInt() == rec->CodContr1)
                {
                    gasit = true;
                    ISPlataInNatura = GetPlataInNatura(c);
                    break;
                }
            }
            // Restored before the missing-line exit, so that leaving the loop does not leave the
            // filter off.
            c->SetFilter(filtru);
            c->SetFiltered(filtrat);
            // a line no longer there ends the document with what it has
            if (!gasit)
                break;
        }
        ContabilizeazaLiniifactura(intr, rec);
    }
    // the taxes and excises billed to the partner, on a natural person's supplier contract withholding tax 1
    TDataSet *l = intr->Intrari1;
    // Stopaj must be exactly 1 here, while the withholding above takes any nonzero value.
    if (l->Active() && !l->IsEmpty() && HI(hc::PF) == 1 && h->Fields(hc::Stopaj)->AsLargeInt() == 1 &&
        m->TipDocument() == tipcontr::Furnizor)
    {
        TDocArticole art(false);
        Init_aArtContext(art, intr);
        AdaugaTaxeAccize(BCodFiscal ? BCodFiscal->Text() : String(), 1, t->Fields(fINTRARI_Curs)->AsFloat(), l, &art,
                         t->Fields(fINTRARI_Partener)->AsLargeInt());
    }
}

// The line engine over the input document, for the taxes and excises step.
void TFrmContract::Init_aArtContext(TDocArticole &Art, TIntrariDB *Intr)
{
    // The engine addresses columns by index, so each number must belong to the right table: ValDoc
    // and TVADoc to the header, the others to the lines. It works on Intr's own tables, so Intr
    // must outlive it.
    Art.SetTipIO(1);
    Art.MasterTable = Intr->IntrTable;
    Art.DocTable = Intr->Intrari1;
    Art.fld_ValDoc = fINTRARI_ValDoc;
    Art.fld_TVADoc = fINTRARI_TVADoc;
    Art.fld_CodLinie = fINTRARI1_CodIntr1;
    Art.fld_Obiect = fINTRARI1_CodObiect;
    Art.fld_TipLinie = fINTRARI1_TipLinie;
    Art.fld_Pret = fINTRARI1_PU;
    Art.fld_Pret2 = fINTRARI1_PretOrig;
    Art.fld_Cant = fINTRARI1_Cant;
    Art.fld_UMSec = fINTRARI1_UMSec;
    Art.fld_TVA = fINTRARI1_TVA;
    Art.fld_DenObiect = fINTRARI1_DenObiect;
    Art.fld_DenUM = fINTRARI1_DenUM;
    Art.fld_Valoare = fINTRARI1_Valoare;
    Art.fld_Paritate = fINTRARI1_Paritate;
    Art.fld_ProcTVA = fINTRARI1_ProcTVA;
    Art.fld_ContServ = fINTRARI1_ContServ;
    Art.fld_SimbolContServ = fINTRARI1_SimbolContServ;
    Art.fld_CodTVA = fINTRARI1_CodTVA;
    Art.fld_CodAccize = fINTRARI1_CodAccize;
    Art.fld_CodTaxa1 = fINTRARI1_CodTaxa1;
    Art.fld_CodTaxa2 = fINTRARI1_CodTaxa2;
    Art.fld_TipPretMax = fINTRARI1_TipPretMax;
    Art.fld_PretMax = fINTRARI1_PUMaximal;
    Art.fld_ProcAdaos = fINTRARI1_ProcAdaos;
    Art.fld_CoefUM_Cantar = fINTRARI1_CoefUM_Cantar;
    Art.fld_CodExtern = fINTRARI1_CodExtern;
    Art.fld_CodIntern = fINTRARI1_CodIntern;
}
