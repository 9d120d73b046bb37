// The discount invoice of a client's credit note: the checks of the partner, the right, the month and the
// differences, the invoice filled through the document generator from the centralisation, and what the note
// records of it once saved.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <cmath>

using notecredit::Cod;
using notecredit::Val;

namespace
{
const char *const KAtentie = "Atentie";

// A column of the output module's tables by name, where the layout has it.
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(v);
}

Variant V(int64_t v)
{
    return Variant(v);
}

// The rows of a table walked with its controls off, given back on every path.
class TFaraControale
{
public:
    explicit TFaraControale(TDataSet *d) : FD(d) { FD->DisableControls(); }
    ~TFaraControale() { FD->EnableControls(); }
    TFaraControale(const TFaraControale &) = delete;
    TFaraControale &operator=(const TFaraControale &) = delete;

private:
    TDataSet *FD;
};

// The amount still to invoice on a row is its difference plus the manual correction: 12 with a
// correction of -2 gives 10, and 12 with -12 gives 0, which leaves the row off the invoice.
double D(TDataSet *c)
{
    return Val(c, "Diferente") + Val(c, "Corectii");
}
} // namespace

// Looks for a single row with a nonzero amount instead of testing the sum. Rows of 5 and -5 add up
// to 0 in GetDiferente, yet both must be invoiced, so this still answers true. The scan moves the
// cursor of the centralisation.
bool TFrmNoteCredit::ExistaDiferente() const
{
    TDataSet *c = Modul()->Centralizare;
    if (!c || !c->Active())
        return false;
    TFaraControale fc(c);
    for (c->First(); !c->Eof(); c->Next())
        if (D(c) != 0)
            return true;
    return false;
}

double TFrmNoteCredit::GetDiferente() const
{
    TDataSet *c = Modul()->Centralizare;
    double s = 0;
    if (!c || !c->Active())
        return s;
    TFaraControale fc(c);
    for (c->First(); !c->Eof(); c->Next())
        s += D(c);
    return s;
}

// All refusals come before the generator starts, so leaving at any of them writes nothing. After
// that the order matters: the invoice is saved, attached to the note, counted by the server, and
// then the note is refreshed and its controls are set again.
void TFrmNoteCredit::btGenFactClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    if (!m || !m->NoteCredit->Active() || !TD || TD->IsEmpty())
        return;
    // The partner chosen in the lookup is preferred; without one the note's stored partner is
    // checked.
    const int64_t partener = BPart && BPart->KeyValue() != 0 ? BPart->KeyValue() : HI("CODPART");
    if (SQLNumar(Qlv32_MainSQLConnection,
                 "SELECT COALESCE(BLOCAT, 0) FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(partener)) == 1)
    {
        Informeaza("Partener blocat !``", KAtentie);
        return;
    }
    const TDateTime data = TD->FieldByName("DataDoc")->AsDateTime();
    const TDateTime azi = m->Azi ? m->Azi() : TDateTime(Date());
    // Both dates are cut to whole days, so the time of day does not count. Another day than today
    // needs the FACTALTAZI right, and a missing Drept callback counts as not having it.
    if (std::floor(data.Value()) != std::floor(azi.Value()) && !(Drept ? Drept("FACTALTAZI") : false))
    {
        Informeaza("Nu aveti drept de facturare decat in ziua " + DateToStr(azi) + "!", KAtentie);
        return;
    }
    if (!ExistaDiferente())
    {
        Informeaza("Nu exista diferente facturabile !", KAtentie);
        return;
    }
    int y = 0, mo = 0, d = 0;
    DecodeDate(data, y, mo, d);
    // Year and month become one running number, so months compare correctly across years: December
    // 2023 gives 2023 * 12 + 12 = 24288 and January 2024 gives 24289.
    const int32_t luna = y * 12 + mo;
    int32_t curent = 0, maxim = 0, lucru = 0;
    // Without the Luni callback all three limits stay 0, and the working month test below then
    // refuses the invoice.
    if (Luni)
        Luni(curent, maxim, lucru);
    if (luna < curent)
    {
        Eroare("Nu poti factura pe o luna inchisa !", KAtentie);
        return;
    }
    // A maximum of 0 means that no upper limit is known, so just a positive one is compared.
    if (maxim > 0 && luna > maxim)
    {
        Eroare("Nu poti factura pe o luna inexistenta !", KAtentie);
        return;
    }
    if (luna != lucru)
    {
        Eroare("Data facturii trebuie sa fie in luna de lucru !", KAtentie);
        return;
    }
    TDataSet *emise = m->NoteCreditFact;
    // The question is asked for a client note with no invoice issued yet; later invoices of the
    // same note skip it.
    if (HI("TIPDOC") == tipnc::Client && (!emise || !emise->Active() || emise->IsEmpty()) &&
        !Intreaba("Generarea facturii va impiedica modificarea ulterioara a discounturilor !## Continui ?", KAtentie))
        return;
    // The key of the invoice the outputs module currently stands on is kept, so that getting the
    // same key back from the generator is not taken for a new invoice and recorded on the note.
    int64_t anterior = 0;
    if (IesiriDB && IesiriDB->IesTable)
        if (TDataSet *v = IesiriDB->IesTable->CurrentViewDataset(); v && v->Active() && !v->IsEmpty())
            anterior = v->Fields(0)->AsLargeInt();
    // The date must be stored before the generator runs, because CompleteazaMasterFactura reads it
    // from inside the generator's callback.
    FDataFactura = data;
    int64_t cod = 0;
    {
        // The block ends the generator's life before the note is updated. The document is filled
        // while it runs, through OnGenerareDocument, and an AdaugaFactura callback, when set, runs
        // the generator in place of DoAdaugaDoc.
        TAddNewDoc g(19, -1, false);
        g.OnGenerareDocument = [this](TObject *s) { GenerareDateFactura(s); };
        cod = AdaugaFactura ? AdaugaFactura(g) : g.DoAdaugaDoc();
    }
    // A negative result is treated like 0, meaning no invoice, so the steps below need just one
    // test.
    if (cod < 0)
        cod = 0;
    if (cod != 0 && cod != anterior)
        AdaugaFacturaEmisa(cod);
    if (cod != 0)
    {
        // The server counts the invoiced rows first, and the refresh then rereads the note after
        // that count. The remaining total is written into the note's view last, since the refresh
        // could replace an earlier value.
        UpdateCentralizator(cod, HI("CODNCREDIT"));
        m->NoteCredit->NetRefresh();
        if (TDataSet *v = m->NoteCredit->CurrentViewDataset(); v && v->Active() && !v->IsEmpty())
            if (TField *f = v->FindField("Diferente"))
            {
                v->Edit();
                f->SetAsFloat(GetDiferente());
                v->Post();
            }
    }
    // The correction choice stays open just as long as the note has no issued invoice; this also
    // runs when the generator gave none.
    cbCorectie->SetEnabled(!emise || !emise->Active() || emise->IsEmpty());
    SetStareGrids();
}

// Copies the header of the saved invoice into the note's list of issued invoices, so the invoice
// must already be in IESIRI: an unknown key selects no row and inserts nothing. Both amounts are
// stored without tax, so a document of 119 with 19 tax is recorded as 100.
void TFrmNoteCredit::AdaugaFacturaEmisa(int64_t CodDoc)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    c->ExecuteDirect("INSERT INTO <OWNER>.NOTECREDITFACT (codncfact, codncredit, coddoc, tipdoc, prefixdoc, nrdoc, "
                     "datadoc, valdoc, valt) SELECT " +
                     Sql_GetSeqNextVal("seq_notecreditfact_codncfact", String()) + ", " +
                     IntToStr(HI("CODNCREDIT")) +
                     ", codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc - tvaDoc, valdoc - tvaDoc FROM "
                     "<OWNER>.IESIRI WHERE codies = " +
                     IntToStr(CodDoc));
    c->ExecuteDirect("COMMIT");
}

void TFrmNoteCredit::UpdateCentralizator(int64_t CodDoc, int64_t CodNC)
{
    // a failed count would leave the invoiced discounts still to invoice, and so invoiceable twice: the server's
    // error is shown
    try
    {
        // The count and its commit share one try. An error is shown and not passed on, so
        // btGenFactClick continues with its refresh.
        qlvtools::CallProc("PKG_NOTECREDIT.UPDATECENTRALIZARE", {CodDoc, CodNC}, Qlv32_MainSQLConnection);
        Qlv32_MainSQLConnection->ExecuteDirect("COMMIT");
    }
    catch (const Exception &e)
    {
        Eroare("Factura nu a fost inregistrata pe nota de credit:#" + e.Message(), KAtentie);
    }
}

// The contract's agent comes first, then the one of the delivery location, then 0. A contract
// whose agent is null or 0 falls through: with location agent 12 the result is 12.
int64_t TFrmNoteCredit::GetAgent(int64_t CodContract, int64_t CodLocatie)
{
    {
        auto q = qlvtools::OpenSql("SELECT COALESCE(C.Agent,0) Agent \r\nFROM CONTRACT C \r\nWHERE C.CodContract = " +
                                   IntToStr(CodContract));
        if (!q->Eof() && q->Fields(0)->AsLargeInt() >= 1)
            return q->Fields(0)->AsLargeInt();
    }
    auto q = qlvtools::OpenSql("SELECT COALESCE(AG.CodAgent,0) CodAgent \r\nFROM NAGENDA AG \r\nWHERE AG.CodAgenda = " +
                               IntToStr(CodLocatie));
    return !q->Eof() && q->Fields(0)->AsLargeInt() > 0 ? q->Fields(0)->AsLargeInt() : 0;
}

// Called by the generator to fill the new document. A sender that is not the generator, or one not
// working on the outputs module, is ignored. The header is filled before the lines, since the
// lines finish by writing their totals into it.
void TFrmNoteCredit::GenerareDateFactura(TObject *Sender)
{
    auto *g = dynamic_cast<TAddNewDoc *>(Sender);
    auto *ies = g ? dynamic_cast<TIesiriDB *>(g->XDB) : nullptr;
    if (!ies)
        return;
    CompleteazaMasterFactura(ies);
    CompleteazaLiniifactura(ies);
}

// Fills the invoice header from the note. Columns addressed by index must exist in the table,
// while those set through Pune are skipped when the layout lacks them.
void TFrmNoteCredit::CompleteazaMasterFactura(TIesiriDB *Ies)
{
    TDataSet *t = Ies->IesTable;
    const int64_t partener = HI("CODPART");
    int y = 0, mo = 0, d = 0;
    DecodeDate(FDataFactura, y, mo, d);
    TQlvDBSQLTable sedii(nullptr);
    sedii.SetConnection(Qlv32_MainSQLConnection);
    GetInfoSediiPart(partener, &sedii);
    // The invoice's subunit comes from the callback when one is set, otherwise it is derived from
    // the note's subunit.
    t->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(
        SubunitateFactura ? SubunitateFactura(HI("SUBUNITATEA")) : GetSubunitateDoc(HI("SUBUNITATEA"), true));
    t->Fields(fIESIRI_Tipdoc)->SetAsLargeInt(19);
    t->Fields(fIESIRI_An)->SetAsLargeInt(y);
    t->Fields(fIESIRI_Luna)->SetAsLargeInt(mo);
    t->Fields(fIESIRI_Anulat)->SetAsLargeInt(0);
    t->Fields(fIESIRI_Blocat)->SetAsLargeInt(0);
    t->Fields(fIESIRI_Operat)->SetAsLargeInt(1);
    t->Fields(fIESIRI_Datadoc)->SetAsDateTime(FDataFactura);
    t->Fields(fIESIRI_Partener)->SetAsLargeInt(partener);
    // the delivery location: the only one, else the one marked 7, else the partner's default
    int64_t sediu = 0;
    if (sedii.Active())
    {
        // A single location is taken whatever its mark. With several and none marked 7 the value
        // stays 0, and the default below is used.
        if (sedii.RecordCount() == 1)
            sediu = sedii.FieldByName("CodAgenda")->AsLargeInt();
        else if (TField *f = sedii.FindField("SediuSocial"))
            for (sedii.First(); !sedii.Eof(); sedii.Next())
                if (f->AsInteger() == 7)
                {
                    sediu = sedii.FieldByName("CodAgenda")->AsLargeInt();
                    break;
                }
    }
    if (sediu == 0)
        sediu = GetSediuImplicit(partener);
    t->Fields(fIESIRI_Codlocatie)->SetAsLargeInt(sediu);
    t->Fields(fIESIRI_Codfiscal)->SetAsLargeInt(GetCodFiscalPrincipal(partener));
    t->Fields(fIESIRI_Prefixdoc)->SetAsString(QlvMachete[19].Prefix);
    t->Fields(fIESIRI_Curs)->SetAsFloat(1);
    t->Fields(fIESIRI_Moneda)->SetAsLargeInt(HI("CODMONEDA"));
    Pune(t, "Bugetare", V(0));
    Pune(t, "TipFactura", V(5));
    Pune(t, "TipConsumator", V(1));
    Pune(t, "TipTVA", V(1));
    Pune(t, "DiscVol", V(0));
    // The note's remarks go onto the invoice just when the constant is exactly 1.
    if (Constanta && Constanta("ObsNoteCreditPeFact") == 1)
        t->Fields(fIESIRI_Obs)->SetAsString(Modul()->NoteCredit->FieldByName("OBS")->AsString());
    Pune(t, "TipTranzactie", V(1));
    // The agent is set after the location is settled, because the location is the fallback when
    // the contract has no agent.
    t->Fields(fIESIRI_Agent)->SetAsLargeInt(GetAgent(HI("CODCONTRACT"), sediu));
    Pune(t, "CursTransf", Variant(1.0));
    Pune(t, "CodMarketplace", V(0));

    TDataSet *p = Ies->IoPartDoc;
    if (!p->Active())
        p->Open();
    // The invoice also gets a row with the partner's characteristics for the working month. If
    // none are found, the row is posted with the partner code alone.
    p->Append();
    p->Fields(0)->SetAsLargeInt(partener);
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    TMemTable rec(nullptr);
    // Values are matched by column name, so the two tables need not have the same order. The loop
    // starts at 1 to keep the partner code already written in field 0.
    if (GetRecordPartCaractLuna(int32_t(partener), an, luna, rec) && rec.Active() && !rec.IsEmpty())
        for (int i = 1; i < p->FieldCount(); ++i)
            if (TField *f = rec.FindField(p->Fields(i)->FieldName()))
                p->Fields(i)->SetValue(f->Value());
    p->Post();
    Ies->FromContract = true;
    Ies->ProcMajorari = 0;
}

// Turns each centralisation row with a nonzero amount into an invoice line, then writes the totals
// into the header. Services are invoiced by value and goods by quantity at price zero, so goods
// add nothing to the totals.
void TFrmNoteCredit::CompleteazaLiniifactura(TIesiriDB *Ies)
{
    TDataSet *c = Modul()->Centralizare, *l = Ies->Iesiri1;
    TQlvDBDetailTable *pen = Modul()->NoteCreditP;
    // A constant that is missing stays 0, and the comparisons below test for 0 first so that it
    // matches no article.
    const int64_t artPen = Constanta ? Constanta("ArtPenAcTer") : 0;
    const int64_t artCant = Constanta ? Constanta("ArtDiscAcCant") : 0;
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    double totalTva = 0, totalVal = 0;
    // New lines get temporary negative keys, -1, -2 and so on, which keep them distinct before
    // saving, while the visible line number counts up from 1.
    int64_t cheie = 0;
    int32_t nr = 0;
    if (!l->Active())
        l->Open();
    {
        TFaraControale fc(c);
        for (c->First(); !c->Eof(); c->Next())
        {
            const double dif = D(c);
            if (dif == 0)
                continue;
            const int64_t obiect = Cod(c, "CodObiect"), asoc = Cod(c, "CodObiectAsoc");
            const bool serviciu = Cod(c, "TipArticol") == 1;
            const bool penalitate = artPen != 0 && obiect == artPen;
            const double procTva = Val(c, "ProcTVA");
            l->Append();
            l->Fields(fIESIRI1_Codies1)->SetAsLargeInt(--cheie);
            l->Fields(fIESIRI1_Codies)->SetAsLargeInt(0);
            l->Fields(fIESIRI1_Indexlocal)->SetAsLargeInt(++nr);
            l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(obiect);
            // For a penalty the associated code is an obligation, the same one searched among the
            // note's penalties below, so it goes into the obligation column and not into the
            // original article's.
            if (penalitate)
                l->Fields(fIESIRI1_Codobligstorno)->SetAsLargeInt(asoc);
            else
                Pune(l, "CodObiectOrig", V(asoc));
            // the row the line invoices, by which the server counts it on the note
            if (Cod(c, "CodCentralizare") > 0)
                l->Fields(fIESIRI1_Codcentralizare)->SetAsLargeInt(Cod(c, "CodCentralizare"));
            l->Fields(fIESIRI1_Tiplinie)->SetAsString(serviciu ? "S" : "=");
            l->Fields(fIESIRI1_Denobiect)->SetAsString(c->FieldByName("Denumire")->AsString());
            Pune(l, "DenumireAsoc", Variant(c->FieldByName("DenumireAsoc")->AsString()));
            l->Fields(fIESIRI1_Umsec)->SetValue(c->FieldByName("UMSec")->Value());
            l->Fields(fIESIRI1_Codcentru)->SetValue(c->FieldByName("CodCentru")->Value());
            l->Fields(fIESIRI1_Denum)->SetAsString(c->FieldByName("Den_UM1")->AsString());
            l->Fields(fIESIRI1_Proctva)->SetAsFloat(procTva);
            // Goods carry the difference itself as quantity, so 6 pieces left to invoice give 6.
            // An ordinary service gets 1, and a penalty service gets the days of its obligation,
            // or 0 when no penalty row matches.
            double cant = dif;
            if (serviciu && penalitate)
            {
                cant = 0;
                if (pen && pen->Active())
                {
                    TMemTable p;
                    // The search runs on a cloned cursor, so the penalties table keeps its current
                    // row.
                    p.CloneCursor(*pen);
                    for (p.First(); !p.Eof(); p.Next())
                        if (Cod(&p, "CodObligStins") == asoc)
                        {
                            cant = Val(&p, "ZilePlata");
                            break;
                        }
                }
            }
            else if (serviciu)
                cant = 1;
            l->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
            l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
            l->Fields(fIESIRI1_Procdisc)->SetAsFloat(0);
            l->Fields(fIESIRI1_Coefdiscmaj)->SetAsFloat(1);
            Pune(l, "Zile", V(0));
            if (artCant != 0 && obiect == artCant)
                l->Fields(fIESIRI1_Obs)->SetAsString(c->FieldByName("Obs")->AsString());
            const int64_t articol = Cod(c, "CodArticol");
            // The service account is looked up for services alone; goods lines leave both account
            // columns unset.
            if (serviciu && KConst && KConst->SetRecordNart(articol))
                if (TField *cont = KConst->GetNArt()->FindField("CONTSERVICIU"))
                {
                    l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont->AsLargeInt());
                    l->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(" + GetSimbolCont(cont->AsLargeInt()) + ")");
                }
            // Tax codes and amounts depend on the article's record for the working month. When
            // there is none, this whole block is skipped and the line is posted without them.
            if (KConst && KConst->SetRecordNart1(articol, an, luna))
            {
                TMemTable *r = KConst->GetNArt1();
                l->Fields(fIESIRI1_Codtva)->SetValue(r->Fields(2)->Value());
                l->Fields(fIESIRI1_Codaccize)->SetValue(r->Fields(3)->Value());
                l->Fields(fIESIRI1_Codtaxa1)->SetValue(r->Fields(4)->Value());
                l->Fields(fIESIRI1_Codtaxa2)->SetValue(r->Fields(5)->Value());
                if (serviciu)
                {
                    // Tax is a percentage of the difference at four decimals: 200 at 19 gives 38,
                    // and 33.33 at 19 gives 6.3327. A rate of 0 or less gives no tax.
                    l->Fields(fIESIRI1_Tva)->SetAsFloat(procTva > 0 ? QlvRound(dif * procTva / 100, 4) : 0.0);
                    l->Fields(fIESIRI1_Pu)->SetAsFloat(dif);
                    l->Fields(fIESIRI1_Pretorig)->SetAsFloat(dif);
                    l->Fields(fIESIRI1_Valoare)->SetAsFloat(dif);
                }
                else
                    for (int f : {int(fIESIRI1_Tva), int(fIESIRI1_Pu), int(fIESIRI1_Pretorig), int(fIESIRI1_Valoare)})
                        l->Fields(f)->SetAsFloat(0);
            }
            l->Post();
            // The totals are taken from the line's own fields, so the header agrees with the
            // values the lines hold.
            totalTva += l->Fields(fIESIRI1_Tva)->AsFloat();
            totalVal += l->Fields(fIESIRI1_Valoare)->AsFloat();
        }
    }
    TDataSet *t = Ies->IesTable;
    t->Fields(fIESIRI_Tvadoc)->SetAsFloat(totalTva);
    // The document value includes tax: lines worth 200 with 38 tax give 238, from which
    // AdaugaFacturaEmisa later gets the net 200 back.
    t->Fields(fIESIRI_Valdoc)->SetAsFloat(totalVal + totalTva);
    t->Fields(fIESIRI_Valmonetar)->SetAsFloat(0);
    t->Fields(fIESIRI_Tvamonetar)->SetAsFloat(0);
}
