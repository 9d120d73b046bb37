// The sales window's lines taken from client orders, internal orders and client delivery notes: the chooser opened
// with the document's context, the line completed after each take-over, and the header filled from the sources.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"

#include "framework/controls/QlvDBActives.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <limits>

using namespace iesirifrm;
using intrarifrm::Edit;
using intrarifrm::Post;
using intrarifrm::TGarda;
using qlvtools::OpenSql;

namespace
{
// The list's lines joined with Sep (an empty list gives an empty text).
String Uneste(TStringList *l, const String &Sep)
{
    // A null list gives an empty text as well, so callers pass the chooser's lists without testing
    // them.
    String r;
    if (!l)
        return r;
    for (int i = 0; i < l->Count(); ++i)
        r += (i ? Sep : String()) + l->Strings(i);
    return r;
}
// Null stands both for no source row and for a column the source lacks, so a caller can use it as
// the test that the source offers the value at all.
TField *CampSursa(TDataSet *Sursa, const char *Nume)
{
    return Sursa ? Sursa->FindField(Nume) : nullptr;
}
// A missing source, a missing column and a null value all read as 0. Callers that must tell these
// apart from a real zero ask CampSursa first.
double NrSursa(TDataSet *Sursa, const char *Nume)
{
    TField *f = CampSursa(Sursa, Nume);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
// The delivery row of the document line, positioned; null when the line has none.
TDataSet *LivrTotLinie(TDataSet *LivrTot, int64_t CodIes1)
{
    // What comes back is LivrTot itself, moved to the row, not a copy: any later move of LivrTot
    // also moves what the caller holds.
    if (!LivrTot->Active())
        return nullptr;
    return LivrTot->Locate("CodIesInt1", Variant(CodIes1), {}) ? LivrTot : nullptr;
}
// From the source row's third column on, every column the extension row also has is copied as text; a column
// that does not fit is left as it was and the others are still copied.
void CopiazaExtensii(TDataSet *Sursa, TDataSet *Ext)
{
    for (int i = 2; i < Sursa->FieldCount(); ++i)
        if (TField *d = Ext->FindField(Sursa->Fields(i)->FieldName()))
        {
            try
            {
                d->SetAsString(Sursa->Fields(i)->AsString());
            }
            catch (const Exception &x)
            {
                Urma("Extensii: " + d->FieldName() + ": " + x.Message());
            }
        }
}
} // namespace

// Walks the order links of the document and stops at the first order line met a second time,
// telling the user which article it is. True means the take-over must not go on; a closed or empty
// link table gives false.
bool TFrmIesiri::ReferintaMultiplaLinieCmd()
{
    TIesiriDB *m = Modul();
    TDataSet *k = m->IesLink;
    if (!k->Active() || k->IsEmpty())
        return false;
    // The walk runs on a clone, so the current row of IesLink stays where the caller left it.
    TMemTable c(nullptr);
    c.CloneCursor(*k);
    std::vector<String> vazute;
    for (c.First(); !c.Eof(); c.Next())
    {
        const String cod = c.FieldByName("CodLinieComanda")->AsString();
        // Links without an order line may repeat freely. With codes 15, 0, 0, 15 the zeros are
        // passed over and the second 15 is reported.
        if (cod.isEmpty() || cod == "0")
            continue;
        if (std::find(vazute.begin(), vazute.end(), cod) != vazute.end())
        {
            String den;
            // The link row has no article name, so it is read from the document line with the same
            // CodIes1, which is the later of the two lines in the walk.
            PeClona(m->Iesiri1, "CodIes1 = " + c.FieldByName("CodIes1")->AsString(),
                    [&](TDataSet *l) { den = l->Fields(fIESIRI1_Denobiect)->AsString(); });
            Info("``Exista pe document linii diferite preluate de pe aceeasi linie de comanda.\r\rVezi articolul " +
                 den);
            return true;
        }
        vazute.push_back(cod);
    }
    return false;
}

// Runs one whole take-over: sets the import flags, builds the chooser for the document type, ties
// its callbacks to this form, runs it, then fills the header from the source documents. The lines
// are completed by the callbacks while the chooser works; the header steps at the end run only
// when it reports generated articles.
void TFrmIesiri::SelecteazaAvizeComenzi()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int32_t t = TipDoc();
    // Puts the import state back on each way out, early returns and exceptions included. It is
    // declared before the chooser, so it is destroyed after it and the flags stay set until the
    // chooser is gone.
    struct Final
    {
        TFrmIesiri *F;
        ~Final()
        {
            F->flgFromImport = F->flgFromAvizCmd = false;
            g_ProcTVADoc = -1;
            // For type 24 the transaction type can be changed only while the document has no
            // lines, so the state is worked out again after the take-over.
            if (F->TipDoc() == 24)
                F->cbTipTranzactie->SetEnabled(F->Linii()->IsEmpty());
            Urma(" SelecteazaAvizeComenzi");
        }
    } final{this};
    // 1
    g_ProcTVADoc = -1;
    // Only types 19, 20 and 26 with a filled ProcTVADoc replace the -1 set above; otherwise the
    // global keeps -1 during the selection.
    if (TField *p = h->FindField("ProcTVADoc"); p && In(t, {19, 20, 26}) && !p->IsNull())
        g_ProcTVADoc = p->AsFloat();
    flgFromImport = flgFromAvizCmd = true;
    // 2
    int64_t restrictie = t == 24 ? 0 : m->DoarDePeComanda;
    if (t == 24 && Constanta("CereNrCmdLaBC") == 1)
    {
        // The number typed goes to the chooser with its sign changed, so 125 becomes -125, while
        // DoarDePeComanda is passed as it is for the other types. If the prompt returns false, the
        // method ends before a chooser is built.
        int64_t nr = 0;
        if (!InputInt64Value("Introdu numarul comenzii interne", "Nr.", nr, 0, std::numeric_limits<int64_t>::max()))
            return;
        restrictie = -nr;
    }
    // Type 24 selects by Codgestprod; the other types select by the partner in the header. The
    // link tables below are switched by the same test and must stay paired with it.
    const int32_t part = int32_t(t == 24 ? h->Fields(fIESIRI_Codgestprod)->AsLargeInt()
                                         : h->Fields(fIESIRI_Partener)->AsLargeInt());
    TDataSet *link = t == 24 ? m->IesProdLink : m->IesLink;
    TDataSet *linkInitial = t == 24 ? m->IesProdLinkInitial : m->IesLinkInitial;
    auto s = std::make_unique<TESelAvizCmd>(t, part, h->Fields(fIESIRI_Datadoc)->AsDateTime(), m->Iesiri1, link,
                                            linkInitial, int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt()),
                                            int32_t(h->Fields(fIESIRI_Codlocatie)->AsLargeInt()), restrictie, false,
                                            nullptr, false, nullptr, nullptr, false, false);
    // The global is set before the run because RandSursa, AfterLinieAvizImportata and
    // PropagaExtDinAviz, called back for each line, reach the chooser through it.
    ESelAvizCmd = s.get();
    // Clears the global before it destroys the chooser, so nothing can reach a deleted object
    // through ESelAvizCmd. Being declared after Final, it also runs before it.
    struct Elibereaza
    {
        std::unique_ptr<TESelAvizCmd> &S;
        ~Elibereaza()
        {
            ESelAvizCmd = nullptr;
            S.reset();
            Urma(" FreeAndNil(ESelAvizCmd)");
        }
    } elibereaza{s};
    if (t != 24)
        s->AllowNegative = true;
    Urma(" SelAvizCmd.Create");
    // 3
    s->SkipScadePreluateInitial = h->Fields(fIESIRI_Operat)->AsLargeInt() == 0 && In(t, {19, 20, 21}) &&
                                  Constanta("ScadAcceptatNeop") != 1;
    s->TipTVADoc = int32_t(h->Fields(fIESIRI_Tiptva)->AsLargeInt());
    s->DsLocatiiPart = DsLocatii;
    // The type is captured by value and decides the path of each line: type 26 completes it from a
    // delivery note, the others from an order.
    s->AfterLineImported = [this, t](TDataSet *d)
    {
        if (t == 26)
            AfterLinieAvizImportata(d);
        else
            AfterLinieComandaImportata(d);
    };
    s->DoDeleteDocRecord = [this](TObject *x) { BDelArtClick(x); };
    s->AfterPreluareDone = [this, t](TObject *x)
    {
        if (t == 26)
            AfterAvizePreluate(x);
        else
            AfterComenziPreluate(x);
    };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // 4
    auto ruleaza = [this, &s]
    {
        if (RuleazaSelectie)
            RuleazaSelectie(s.get());
        else
            s->DoSelectAvizCmd();
    };
    if (t == 26)
        ruleaza();
    else if (In(t, {19, 20, 21, 24}))
    {
        // Checked before the selection starts, so nothing more is taken from orders while two
        // document lines share an order line. Type 26 does not go through this check.
        if (ReferintaMultiplaLinieCmd())
            return;
        // With no rows in ViewNesosite there is nothing to choose and the selection is not
        // started, unless RuleazaSelectie is set to handle it.
        if (RuleazaSelectie || (s->ViewNesosite && s->ViewNesosite->Active() && !s->ViewNesosite->IsEmpty()))
        {
            // The header's rate goes in before the run and is read back after it, since the
            // chooser may have another value by then.
            s->CursFacturare = Nr(h, "CursDoc");
            ruleaza();
            if (s->ArticoleGenerate && In(t, {19, 20}) && h->Fields(fIESIRI_Moneda)->AsLargeInt() == 0 &&
                s->CursFacturare != 0)
            {
                const int64_t transf = h->Fields(fIESIRI_Monedatransf)->AsLargeInt();
                // The rate and its currency are written only over an empty or equal Monedatransf.
                // A document already tied to another currency keeps both its values.
                if (transf == 0 || transf == s->MonedaFacturare)
                {
                    Edit(h);
                    h->Fields(fIESIRI_Monedatransf)->SetAsLargeInt(s->MonedaFacturare);
                    ScrieNr(h, "CursDoc", s->CursFacturare);
                }
            }
        }
    }
    Urma(" DoSelectAvizCmd");
    // 5
    if (!s->ArticoleGenerate)
        return;
    Edit(h);
    // A type 26 document in a currency takes its rate from the current row of the link table,
    // provided the table has the CursAviz column.
    if (t == 26 && h->Fields(fIESIRI_Moneda)->AsLargeInt() != 0 && m->IesLink->Active() && !m->IesLink->IsEmpty())
        if (TField *c = m->IesLink->FindField("CursAviz"))
            h->Fields(fIESIRI_Curs)->SetAsFloat(c->AsFloat());
    PreiaAgent(s->ListaAgenti.get(), t == 26 ? "aviz" : "comanda");
    PreiaObservatii(s->ListaObs.get(), s->ListaCmdInt.get());
    if (t == 24 && Constanta("NRI_CI_BC") == 1)
        PreiaNRIDinComenziInterne();
    // Delegate and extension data can come from one document only. With two sources neither is
    // taken from them; types 19 and 20 then still use the order in DoarDePeComanda if there is
    // one.
    const int nrDoc = s->ListaAvize ? s->ListaAvize->Count() : 0;
    if (nrDoc == 1)
    {
        const int64_t cod = StrToInt64Def(s->ListaAvize->Strings(0), 0);
        // A delegate already in the header is kept. The first argument picks the table to read: 18
        // for an order, 20 for a delivery note.
        if (h->Fields(fIESIRI_Delegat)->AsLargeInt() == 0 && In(t, {19, 20, 26}))
            AduInfoDelegatdepeDoc(t == 26 ? 20 : 18, cod);
        // PreiaExtensii gets a full query here but a bare order code for types 19 and 20; it tells
        // them apart by the word SELECT.
        if (t == 26)
            PreiaExtensii("SELECT * FROM <OWNER>.IESIRIEXT WHERE CODIES = " + IntToStr(cod), "FactExtAviz");
        else if (In(t, {19, 20}))
            PreiaExtensii(IntToStr(cod), "IesiriExtCmdCli");
    }
    else if (In(t, {19, 20}) && m->DoarDePeComanda > 0)
        PreiaExtensii(IntToStr(m->DoarDePeComanda), "IesiriExtCmdCli");
    // Comes after the rate step above, which still had to test the currency the document had
    // before.
    if (s->NeedChangeMonedaDoc)
        h->Fields(fIESIRI_Moneda)->SetAsLargeInt(s->FMoneda);
}

// The row the line callbacks read their values from. SursaLinie replaces the chooser's view when
// it is set; with neither of them the result is null, which CampSursa and NrSursa accept.
TDataSet *TFrmIesiri::RandSursa() const
{
    if (SursaLinie)
        return SursaLinie();
    return ESelAvizCmd ? ESelAvizCmd->ViewNesosite : nullptr;
}

// Puts the remarks of the source documents, and for internal orders their numbers, in front of the
// header's own remark. Source remarks come first in the choice; order numbers alone are used only
// when there are no remarks.
void TFrmIesiri::PreiaObservatii(TStringList *Obs, TStringList *CmdInt)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int32_t t = TipDoc();
    // Types 24 and 26 take the remarks unconditionally, types 19 and 20 only when PrelObsCmd is
    // not 0.
    if (!(t == 26 || t == 24 || (In(t, {19, 20}) && Constanta("PrelObsCmd") != 0)))
        return;
    // The trimmed texts serve only to see whether there is anything to write, so a list of blank
    // lines counts as empty. The text that is stored is joined again below.
    const String obs = Trim(Uneste(Obs, "\n"));
    const String cmd = Trim(Uneste(CmdInt, "\n"));
    TField *f = h->Fields(fIESIRI_Obs);
    const String vechi = f->AsString();
    if (!obs.isEmpty())
    {
        // each source's remark ends with its separator; the last character of the joined text goes
        String o = StringReplace(Uneste(Obs, "\n"), "\n", ";", {rfReplaceAll}) + ";";
        const String c = cmd.isEmpty() ? String()
                                       : StringReplace(Uneste(CmdInt, "\n"), "\n", ",", {rfReplaceAll}) + ",";
        String r = t == 24 ? o + " - " + c + " " + vechi : o + " " + vechi;
        r = Trim(r);
        const int lung = f->Size() > 1 ? f->Size() - 1 : Length(r);
        r = Copy(r, 1, lung);
        f->SetAsString(Copy(r, 1, Length(r) - 1));
    }
    else if (!cmd.isEmpty())
        f->SetAsString(StringReplace(Uneste(CmdInt, "\n"), "\n", ",", {rfReplaceAll}) + ", " +
                       vechi);
}

// Copies the delegate and transport data of one source document into the header, replacing what is
// there. The caller checks beforehand that the header has no delegate.
void TFrmIesiri::AduInfoDelegatdepeDoc(int32_t TipSursa, int64_t Cod)
{
    // Both queries return the same column names, so one block of writes serves both. An order has
    // no transport text, so a blank stands in for it, and its registration number comes from
    // NPARCAUT through the vehicle code.
    const String sql =
        TipSursa == 18
            ? "SELECT I.DELEGAT, ' ' AS MIJLTRANSP, PA.NRINREG AS NRTRANSP, NP.DELEGAT AS NUMEDELEGAT, I.MIJLTRANSP AS "
              "CODAUTO  FROM <OWNER>.COMANDA I LEFT OUTER JOIN <OWNER>.NPARCAUT PA ON PA.CODNPARCAUT = I.MIJLTRANSP, "
              "<OWNER>.NPARTTR NP WHERE  CODCOMANDA = " +
                  IntToStr(Cod) + " AND NP.CODPARTTR = I.DELEGAT"
            : "SELECT I.DELEGAT, I.MIJLTRANSP, I.NRTRANSP, NP.DELEGAT AS NUMEDELEGAT, I.CODAUTO                FROM "
              "<OWNER>.IESIRI I, <OWNER>.NPARTTR NP WHERE  CODIES = " +
                  IntToStr(Cod) + " AND NP.CODPARTTR = I.DELEGAT";
    auto q = OpenSql(sql);
    // The join with NPARTTR drops a document whose delegate is not found there, so the header
    // stays untouched instead of being filled with blanks.
    if (q->IsEmpty())
        return;
    TDataSet *h = Antet();
    Edit(h);
    h->Fields(fIESIRI_Delegat)->SetAsLargeInt(Intreg(q.get(), "DELEGAT"));
    h->Fields(fIESIRI_Mijltransp)->SetAsString(iesirifrm::Text(q.get(), "MIJLTRANSP"));
    h->Fields(fIESIRI_Nrtransp)->SetAsString(iesirifrm::Text(q.get(), "NRTRANSP"));
    h->Fields(fIESIRI_Numedelegat)->SetAsString(iesirifrm::Text(q.get(), "NUMEDELEGAT"));
    h->Fields(fIESIRI_Codauto)->SetAsLargeInt(Intreg(q.get(), "CODAUTO"));
}

// Fills the document's extension row from the extension of a source. The first argument is either
// a ready query or the code of an order, whose table is found here; the second names the constant
// that must be 1 for the copy to happen.
void TFrmIesiri::PreiaExtensii(const String &Sql, const String &Const)
{
    TIesiriDB *m = Modul();
    if (!m->NeedExtensieIesiriEXT || Constanta(Const) != 1 || !m->IesiriEXT || !m->IesiriEXT->Active())
        return;
    String text = Sql;
    // an order's code: its kind says which extension table it has
    if (Pos("SELECT", Sql) == 0)
    {
        if (Sql == "0")
            return;
        auto k = OpenSql("SELECT TIPDOC FROM <OWNER>.COMANDA WHERE CODCOMANDA = " + Sql);
        // An order that is not found gives kind 0, which matches neither table below and ends the
        // method without touching the extension.
        const int64_t tip = k->IsEmpty() ? 0 : k->Fields(0)->AsLargeInt();
        if (tip == 18)
            text = "SELECT * FROM <OWNER>.COMANDC WHERE CODCOMANDA = " + Sql;
        else if (tip == 92)
            text = "SELECT * FROM <OWNER>.COMANDSA WHERE CODCOMANDA = " + Sql;
        else
            return;
    }
    auto q = OpenSql(text);
    if (q->IsEmpty())
        return;
    TDataSet *e = m->IesiriEXT;
    // An existing extension row is edited, so a second take-over writes over the first one's
    // values instead of adding a row. A new row first gets the document's code.
    if (e->IsEmpty())
    {
        e->Append();
        ScrieNr(e, "CodIes", double(Antet()->Fields(fIESIRI_Codies)->AsLargeInt()));
    }
    else
        Edit(e);
    // Columns are paired by name, not by position, and the first two of the source are left out. A
    // source column the extension does not have is passed over.
    for (int i = 2; i < q->FieldCount(); ++i)
        if (TField *d = e->FindField(q->Fields(i)->FieldName()))
        {
            try
            {
                d->SetAsString(q->Fields(i)->AsString());
            }
            catch (const Exception &x)
            {
                // a column that does not fit is left as it was; the others are still copied
                Urma("PreiaExtensii: " + d->FieldName() + ": " + x.Message());
            }
        }
    Post(e);
}

// Collects the NRI values of the internal orders behind the document's material links and writes
// them to the header, replacing its Nri. If none of the orders has one, the header keeps what it
// had.
void TFrmIesiri::PreiaNRIDinComenziInterne()
{
    TIesiriDB *m = Modul();
    String coduri;
    PeClona(m->IesProdLink, String(),
            [&](TDataSet *d)
            {
                const String c = IntToStr(Intreg(d, "CodCmdProdMat"));
                coduri += (coduri.isEmpty() ? String() : String(",")) + c;
            });
    // Without this exit the query would hold an empty IN list, which is not valid SQL.
    if (coduri.isEmpty())
        return;
    auto q = OpenSql("SELECT DISTINCT C.NRI FROM <OWNER>.CMDPRODMAT M, <OWNER>.COMANDA1 C1, <OWNER>.COMANDA C WHERE "
                     "M.CODCMDPRODMAT IN (" +
                     coduri + ") AND C1.CODCOMANDA1 = M.CODCOMANDA1 AND C.CODCOMANDA = C1.CODCOMANDA");
    String nri;
    for (q->First(); !q->Eof(); q->Next())
        if (!q->Fields(0)->AsString().isEmpty())
            nri += (nri.isEmpty() ? String() : String(";")) + q->Fields(0)->AsString();
    // The joined text is cut at 20 characters even inside a value: three values of 8 characters
    // keep the first two whole and only two characters of the third.
    nri = Copy(nri, 1, 20);
    if (!nri.isEmpty())
    {
        Edit(Antet());
        Antet()->Fields(fIESIRI_Nri)->SetAsString(nri);
    }
}

// Places the current line's delivery on the stock reserved for its order line. One reserved
// position only marks the existing delivery row; several split the quantity over as many rows, the
// first being the existing one.
void TFrmIesiri::SetGestIoartRezervari(TDataSet *Sursa)
{
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1;
    const int64_t c1 = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    TDataSet *lt = LivrTotLinie(m->LivrTot, c1);
    // A delivery row whose stock is already settled is left alone, as is a line without a delivery
    // row.
    if (!lt || lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() != 0)
        return;
    const int64_t stinsa = int64_t(NrSursa(Sursa, "CodLinieStinsa"));
    // Sums what is left of the order line's reservations by store and stock position, within the
    // document's subunit. The ordering decides which position is used up first in the split below.
    auto q = OpenSql("SELECT N.GEST AS GEST, R.CODNIRSTOC AS CODIOART, SUM(R.REST) AS CANT, MAX(G.DEN_GEST) AS DENGEST, "
                     "MAX(NS.CODNIRSTOC) AS CODNS FROM <OWNER>.REZERVATS R, <OWNER>.NIRSTOC NS, <OWNER>.NIR N, "
                     "<OWNER>.NGEST G WHERE R.CODCOMANDA1 = " +
                     IntToStr(stinsa) +
                     " AND NS.CODNIRSTOC = R.CODNIRSTOC AND N.CODNIR = NS.CODNIR AND N.GEST = G.CODGEST AND "
                     "G.CODSUBUNIT = " +
                     IntToStr(g_SubunitateDoc) + " GROUP BY N.GEST, R.CODNIRSTOC ORDER BY 1, 2");
    struct Rez
    {
        int64_t Gest, CodIoArt;
        double Cant;
        String Den;
    };
    std::vector<Rez> rez;
    for (q->First(); !q->Eof(); q->Next())
        rez.push_back({q->Fields(0)->AsLargeInt(), q->Fields(1)->AsLargeInt(), q->Fields(2)->AsFloat(),
                       q->Fields(3)->AsString() + "\r" + IntToStr(q->Fields(1)->AsLargeInt())});
    // Rows come sorted by store, so a positive store in the first row means all the stores are
    // positive.
    if (rez.empty() || rez[0].Gest <= 0 || rez[0].CodIoArt <= 0)
        return;
    // what this document took from the reservations when it was loaded goes back to them
    TDataSet *ini = m->Livr1Initial;
    if (ini && ini->Active())
    {
        ini->SetFilter("CodLinieComanda = " + IntToStr(stinsa));
        ini->SetFiltered(true);
        // Matched on both store and stock position: with 4 left in the reservation and 6 taken
        // earlier by this document, 10 can be used.
        for (ini->First(); !ini->Eof(); ini->Next())
            for (Rez &r : rez)
                if (r.Gest == Intreg(ini, "Gest") && r.CodIoArt == Intreg(ini, "CodIOArt"))
                    r.Cant += Nr(ini, "Cant");
    }
    lt = LivrTotLinie(m->LivrTot, c1);
    auto scrie = [](TDataSet *d, const Rez &r)
    {
        d->Fields(fLIVRTOT_Gest)->SetAsLargeInt(r.Gest);
        d->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(r.CodIoArt);
        d->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(r.Den);
    };
    // With a single position only the store, the position and their label are written; the
    // delivered quantity stays as it was.
    if (rez.size() == 1)
    {
        Edit(lt);
        scrie(lt, rez[0]);
        Post(lt);
        return;
    }
    // The values are saved before the first row is changed, so each added row starts from the
    // delivery row as it was and differs only in position and quantity.
    std::vector<Variant> model;
    for (int i = 0; i < lt->FieldCount(); ++i)
        model.push_back(lt->Fields(i)->Value());
    double rest = l->Fields(fIESIRI1_Cant)->AsFloat();
    double paritate = l->Fields(fIESIRI1_Paritate)->AsFloat();
    // A zero parity counts as 1, since the reserved quantities are divided by it below.
    if (paritate == 0)
        paritate = 1;
    for (size_t i = 0; i < rez.size(); ++i)
    {
        // Reservations are turned into the line's unit by the parity, then used in order. For a
        // line of 10 with parity 2 and reservations of 12 and 30, the first row gets 6 and the
        // second min(4, 15) = 4. The lower bound of 0 stops a negative reservation from giving a
        // negative quantity.
        const double dat = std::max(0.0, std::min(rest, rez[i].Cant / paritate));
        // The first part goes on the existing row, so LivrTot must still stand where the Locate
        // above put it.
        if (i == 0)
            Edit(m->LivrTot);
        else
        {
            m->LivrTot->Append();
            // Copying starts at column 1, leaving column 0 as the new row has it instead of
            // repeating the first row's value.
            for (int c = 1; c < m->LivrTot->FieldCount() && c < int(model.size()); ++c)
                m->LivrTot->Fields(c)->SetValue(model[size_t(c)]);
        }
        scrie(m->LivrTot, rez[i]);
        m->LivrTot->Fields(fLIVRTOT_Cant)->SetAsFloat(dat);
        Post(m->LivrTot);
        rest -= dat;
    }
}

// Completes a line just taken from an order, reading the extra values from the current source row.
// The line's own fields are written and posted first; then come the delivery row, the extension
// and the header's rate. Several steps can move the line dataset, so later ones find the line
// again by its code.
void TFrmIesiri::AfterLinieComandaImportata(TDataSet *DataSet)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = DataSet ? DataSet : m->Iesiri1;
    TDataSet *s = RandSursa();
    const int32_t t = TipDoc();
    // Kept from the start because it is the only way back to this line once the dataset has moved.
    const int64_t c1 = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    Edit(l);
    // 1
    if (KConst && KConst->SetRecordNartObj(l->Fields(fIESIRI1_Codobiect)->AsLargeInt()))
        if (TMemTable *a = KConst->GetNArtObj(); a && a->FindField("Promotie"))
            ScrieNr(l, "Promotie", Nr(a, "Promotie"));
    // 2
    if (CampSursa(s, "RelatieUM1"))
    {
        l->Fields(fIESIRI1_Relatieum1)->SetAsFloat(NrSursa(s, "RelatieUM1"));
        if (NrSursa(s, "AdDim") != 0)
            ScrieNr(l, "DiscManual", 1);
    }
    // 3
    Edit(h);
    ScrieNr(h, "ScadenteSetateManual", 0);
    // 4
    if (In(t, {19, 20}) && h->Fields(fIESIRI_Nri)->AsString().isEmpty() && s && CampSursa(s, "NRI") &&
        !CampSursa(s, "NRI")->AsString().isEmpty())
        if (Constanta("IesPrelNrInreg") == 1 || (CampSursa(s, "Platforma_Online") && NrSursa(s, "Platforma_Online") == 1))
        {
            // Reached only while the header's Nri is empty, so among several orders the first one
            // with a value gives it and later lines do not change it.
            h->Fields(fIESIRI_Nri)->SetAsString(CampSursa(s, "NRI")->AsString());
            ScrieNr(h, "Platforma_Online", NrSursa(s, "Platforma_Online"));
        }
    // 5
    if (PrelDinOferta && CampSursa(s, "DataEnd") && !CampSursa(s, "DataEnd")->IsNull())
    {
        const TDateTime sfarsit = CampSursa(s, "DataEnd")->AsDateTime();
        // With ZileExpOferC at 5 and a document of 10 June, an offer ending on 14 June gives the
        // warning (5 > 4) and one ending on 15 June does not. At 0, only an offer that ended
        // before the document date is reported. The take-over goes on either way.
        if (double(Constanta("ZileExpOferC")) > sfarsit.Value() - h->Fields(fIESIRI_Datadoc)->AsDateTime().Value())
            MultiLangMsgDlg(Format("Oferta expira la data de %s", {DateToStr(sfarsit)}), String(), mtWarning,
                            taCenter, {mbOK}, mbOK, 0);
    }
    // 6
    if (s && CampSursa(s, "CodDoc"))
    {
        const int64_t cmd = int64_t(NrSursa(s, "CodDoc"));
        // When the order has its own rows in TERMENECMD, the line's ZileCmd receives the order's
        // code with a minus sign, so order 812 is stored as -812.
        auto q = OpenSql("SELECT COUNT(*) FROM <OWNER>.TERMENECMD WHERE CODCOMANDA = " + IntToStr(cmd));
        if (!q->IsEmpty() && q->Fields(0)->AsLargeInt() > 0)
            ScrieNr(l, "ZileCmd", -double(cmd));
    }
    // The line is stored here, before the steps that work on other tables or move to other lines;
    // those that still change it open it for editing again.
    Post(l);
    // 7
    if (In(t, {19, 20}) && PrelStocAfterCmd && s)
        SetGestIoartRezervari(s);
    // 8
    if (In(t, {19, 20}) && m->NeedExtensieIesiri1EXT && Constanta("Iesiri1ExtCmdCli") == 1)
        PropagaExtDinCmdCli(c1);
    // 9
    if (t == 24 && PrelCMDStocLink && Livrari)
        if (TDataSet *lt = LivrTotLinie(m->LivrTot, c1); lt && lt->Fields(fLIVRTOT_MG)->AsLargeInt() != 5)
        {
            // The stock selection starts only for a line that has a delivery row with MG other
            // than 5, the same exception CheckLivrDinRezervari makes.
            SetCodIntrExclus(0);
            Livrari->Selecteaza_din_Stoc(DsIesiri1, g_SubunitateDoc);
        }
    // 10: a car-service order's materials are not the internal order's
    if (t == 24 && CampSursa(s, "TipDoc") && int64_t(NrSursa(s, "TipDoc")) == 92)
    {
        // The link is found by the line's code, so only this line's link goes. Its document number
        // is cleared next, or the line would still show a link that is no longer there.
        if (TDataSet *pl = m->IesProdLink; pl && pl->Active() && pl->Locate("CodIes1", Variant(c1), {}))
            pl->Delete();
        if (l->Locate("CodIes1", Variant(c1), {}))
        {
            Edit(l);
            l->Fields(fIESIRI1_Nrdoclink)->SetAsString(String());
            Post(l);
        }
    }
    // 11
    if (h->Fields(fIESIRI_Moneda)->AsLargeInt() != 0)
    {
        const double curs = h->Fields(fIESIRI_Curs)->AsFloat();
        // A rate of 0 or 1 counts as not yet set. Once a line has brought, say, 4.97, later lines
        // find the header filled and leave it alone. A source in another currency is not used.
        if ((curs == 0 || curs == 1) && int64_t(NrSursa(s, "MonedaAviz")) == h->Fields(fIESIRI_Moneda)->AsLargeInt() &&
            NrSursa(s, "CursAviz") > 1)
        {
            Edit(h);
            h->Fields(fIESIRI_Curs)->SetAsFloat(NrSursa(s, "CursAviz"));
        }
    }
    // Brings the dataset back to the taken line, as the steps above may have left it elsewhere.
    l->Locate("CodIes1", Variant(c1), {});
    // 12
    if (Constanta("CmdTaxarelafacturare") == 1 && DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
    // 13: the order line's project and its recipe go with the delivery
    if (In(t, {19, 20}) && Constanta("FactPrelPrj") == 1 && NrSursa(s, "CodProiect") > 0)
        if (TDataSet *lt = LivrTotLinie(m->LivrTot, c1))
        {
            const int64_t proiect = int64_t(NrSursa(s, "CodProiect"));
            Edit(lt);
            lt->Fields(fLIVRTOT_CodProiect)->SetAsLargeInt(proiect);
            lt->Fields(fLIVRTOT_CodProdComp)->SetAsLargeInt(NProiectDB::GetCodRetetaDinProiect(proiect));
            Post(lt);
        }
    // 14: the order's divisor gives the secondary quantity of a line without a unit relation
    if (t == 24 && NrSursa(s, "DivCantUM1") != 0 && NrSursa(s, "RelatieUM1") == 0 && NrSursa(s, "UM1") == 1)
        if (TDataSet *lt = LivrTotLinie(m->LivrTot, c1))
        {
            // With 24 delivered and a divisor of 6 the secondary quantity is 4. It is written to
            // both the delivery row and the line so that the two agree; the condition above has
            // already ruled out a zero divisor.
            const double um1 = lt->Fields(fLIVRTOT_Cant)->AsFloat() / NrSursa(s, "DivCantUM1");
            Edit(lt);
            lt->Fields(fLIVRTOT_CantUM1)->SetAsFloat(um1);
            Post(lt);
            if (l->Locate("CodIes1", Variant(c1), {}))
            {
                Edit(l);
                l->Fields(fIESIRI1_Cantum1)->SetAsFloat(um1);
                Post(l);
            }
        }
    // 15
    if (l->Locate("CodIes1", Variant(c1), {}) && l->Fields(fIESIRI1_Tiplinie)->AsString() == "S" &&
        m->IoPartDoc && m->IoPartDoc->Active() && m->IoPartDoc->FindField("ContClientAvans") &&
        l->Fields(fIESIRI1_Contserviciu)->AsLargeInt() == Intreg(m->IoPartDoc, "ContClientAvans") &&
        Intreg(m->IoPartDoc, "ContClientAvans") != 0)
    {
        // A service line booked on the partner's advance account changes its type from S to V. The
        // test for a nonzero account matters: without it, a service line with no account would
        // match a partner with no advance account.
        Edit(l);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("V");
        Post(l);
    }
}

// Completes a line just taken from a delivery note. A parcel's line only has its order link
// written; any other line with a source quantity gets its VAT and perhaps its remark. Custody
// taxes, the extension and the header's Nri follow for both kinds.
void TFrmIesiri::AfterLinieAvizImportata(TDataSet *DataSet)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = DataSet ? DataSet : m->Iesiri1;
    TDataSet *s = RandSursa();
    if (!s)
        return;
    const double cant = NrSursa(s, "Cant");
    const int64_t c1 = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // 1: a parcel's line keeps its order link; the delivery note's VAT and remark are not its own
    const int64_t cmd1 = int64_t(NrSursa(s, "CodComanda1"));
    // The chooser's link table tells the case: if it writes to PacheteLink and the source names an
    // order line, the line came from a parcel.
    if (ESelAvizCmd && m->PacheteLink && ESelAvizCmd->DocLink == m->PacheteLink && cmd1 > 0)
    {
        if (m->IesLink->Active())
        {
            TDataSet *k = m->IesLink;
            bool gasit = false;
            // Looks for a link with both this order line and this document line, so an existing
            // one gets the new quantity instead of a duplicate. The loop stops on the match
            // because the Edit below works on the current row.
            for (k->First(); !k->Eof(); k->Next())
                if (Intreg(k, "CodLinieComanda") == cmd1 && Intreg(k, "CodIes1") == c1)
                {
                    gasit = true;
                    break;
                }
            if (gasit)
                Edit(k);
            else
            {
                k->Append();
                ScrieNr(k, "CodIes1", double(c1));
                ScrieNr(k, "CodLinieComanda", double(cmd1));
            }
            ScrieNr(k, "Cant", l->Fields(fIESIRI1_Cant)->AsFloat());
            Post(k);
        }
    }
    else if (cant != 0)
    {
        Edit(l);
        const bool custodie = NrSursa(s, "Custodie") == 1;
        // The line takes its share of the delivery note's VAT: 19 of VAT on 10 pieces with 3 taken
        // gives 5.70. Custody deliveries are left out, and so are notes with zero VAT when
        // AvizFaraTVANeex is set. The quantity was checked above, so the division holds.
        if (!custodie && !(Constanta("AvizFaraTVANeex") != 0 && NrSursa(s, "TVAaviz") == 0))
            l->Fields(fIESIRI1_Tva)->SetAsFloat(QlvRound(NrSursa(s, "TVAaviz") * NrSursa(s, "Preluat") / cant, 2));
        else
            l->Fields(fIESIRI1_Valoare)->SetAsFloat(l->Fields(fIESIRI1_Valoare)->AsFloat());
        if (RivuVidAViz)
        {
            // Follows the delivery note's line through its link to the order and puts the order's
            // number in the line's remark. If no order is found, the remark is just the prefix.
            auto q = OpenSql("SELECT C.NRDOC FROM <OWNER>.IESLINK L, <OWNER>.COMANDA1 C1, <OWNER>.COMANDA C WHERE "
                             "L.CODIES1 = " +
                             IntToStr(int64_t(NrSursa(s, "CodLinieStinsa"))) +
                             " AND C1.CODCOMANDA1 = L.CODLINIECOMANDA AND C.CODCOMANDA = C1.CODCOMANDA");
            l->Fields(fIESIRI1_Obs)->SetAsString("Cc " + (q->IsEmpty() ? String() : q->Fields(0)->AsString()));
        }
        Post(l);
    }
    // 3: a custody delivery's line bills its associated taxes
    if (NrSursa(s, "Custodie") == 1 && DocArtObj)
    {
        // The guard object lives to the end of the block, so it covers the tax check below.
        TGarda taxe(DocArtObj->FacturezTaxeAsociate);
        DocArtObj->CheckTaxeFacturabile(false);
    }
    // 4
    if (m->NeedExtensieIesiri1EXT)
        PropagaExtDinAviz(c1);
    if (TipDoc() == 26 && CampSursa(s, "NRI") && Constanta("FactAvizNRI") == 1)
    {
        TField *nri = h->Fields(fIESIRI_Nri);
        const String sursa = CampSursa(s, "NRI")->AsString();
        // A field that reports no size is given a limit of 1000 characters.
        const int marime = nri->Size() > 0 ? nri->Size() : 1000;
        if (!sursa.isEmpty() && Length(nri->AsString()) < marime)
        {
            Edit(h);
            // Values are added after a space, so A1 followed by A2 gives "A1 A2", cut at the
            // field's size. Once the field is full, the test above stops further writes.
            nri->SetAsString(nri->AsString().isEmpty() ? sursa : Copy(nri->AsString() + " " + sursa, 1, marime));
        }
    }
}

// Needs nothing from the line itself; it only clears the header's ScadenteSetateManual, as the
// order path also does.
void TFrmIesiri::AfterLinieImportata(TDataSet *)
{
    Edit(Antet());
    ScrieNr(Antet(), "ScadenteSetateManual", 0);
}

// Goes through the delivery rows of the current line and starts the stock selection for each one
// with a quantity, stock not yet settled and MG other than 5.
void TFrmIesiri::CheckLivrDinRezervari()
{
    TIesiriDB *m = Modul();
    if (!Livrari)
        return;
    const String vechi = m->LivrTot->Filter();
    const bool filtrat = m->LivrTot->Filtered();
    // Restores the filter of LivrTot on leaving, also after an exception; the table is shared with
    // the rest of the form, which would otherwise see one line's rows only.
    struct Reface
    {
        TDataSet *D;
        String F;
        bool B;
        ~Reface()
        {
            D->SetFilter(F);
            D->SetFiltered(B);
        }
    } reface{m->LivrTot, vechi, filtrat};
    const String c1 = IntToStr(m->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
    // The line's condition is added to the filter in force, so rows hidden before stay hidden
    // during the walk.
    m->LivrTot->SetFilter(vechi.isEmpty() ? "CODIESINT1 = " + c1 : vechi + " AND CODIESINT1 = " + c1);
    m->LivrTot->SetFiltered(true);
    for (m->LivrTot->First(); !m->LivrTot->Eof(); m->LivrTot->Next())
        if (m->LivrTot->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() == 0 &&
            m->LivrTot->Fields(fLIVRTOT_MG)->AsLargeInt() != 5 && m->LivrTot->Fields(fLIVRTOT_Cant)->AsFloat() != 0)
        {
            SetCodIntrExclus(0);
            Livrari->Selecteaza_din_Stoc(DsIesiri1, g_SubunitateDoc);
        }
}

// Returns the extension table standing on the line's row and open for writing, adding the row if
// the line has none. The caller must post it. Null means that there is no extension table.
TDataSet *TFrmIesiri::RandExtensieLinie(int64_t CodIes1)
{
    TDataSet *e = Modul()->Iesiri1EXT;
    if (!e)
        return nullptr;
    if (!e->Active())
        e->Open();
    // A change still pending on another row is stored before the search moves away from it.
    Post(e);
    if (e->Locate("CodIes1", Variant(CodIes1), {}))
        Edit(e);
    else
    {
        e->Append();
        ScrieNr(e, "CodIes1", double(CodIes1));
    }
    return e;
}

// Copies the extension of the order line behind a document line. The order line is found through
// the link table, then the order's kind says which table to read.
void TFrmIesiri::PropagaExtDinCmdCli(int64_t CodIes1)
{
    TIesiriDB *m = Modul();
    TDataSet *k = m->IesLink;
    if (!k->Active() || !k->Locate("CodIes1", Variant(CodIes1), {}))
        return;
    const String cmd1 = IntToStr(Intreg(k, "CodLinieComanda"));
    auto c = OpenSql("SELECT C.TipDoc, C.DispLivrare FROM COMANDA C, COMANDA1 C1 WHERE C1.CODCOMANDA1 = " + cmd1 +
                     " AND C.CODCOMANDA = C1.CODCOMANDA");
    if (c->IsEmpty())
        return;
    const int64_t tip = c->Fields(0)->AsLargeInt();
    String tabel;
    // A kind 18 order has two possible tables, chosen by DispLivrare; kind 92 has one. Other kinds
    // stop here, before RandExtensieLinie, so they leave no empty extension row behind.
    if (tip == 18)
        tabel = c->Fields(1)->AsLargeInt() == 1 ? "COMANDL1" : "COMANDC1";
    else if (tip == 92)
        tabel = "COMANDSA1";
    else
        return;
    TDataSet *e = RandExtensieLinie(CodIes1);
    if (!e)
        return;
    auto q = OpenSql("SELECT * FROM <OWNER>." + tabel + " WHERE CODCOMANDA1 = " + cmd1);
    if (!q->IsEmpty())
        CopiazaExtensii(q.get(), e);
    // Posted even when the order line has no extension, in which case a newly added row holds only
    // the line's code.
    Post(e);
}

// Copies the extension of the delivery note's line. It searches for no link: it reads the current
// row of the link table, so it must be called while that table still stands on the row written for
// this line.
void TFrmIesiri::PropagaExtDinAviz(int64_t CodIes1)
{
    TIesiriDB *m = Modul();
    // the link the chooser has just written
    TDataSet *k = ESelAvizCmd && ESelAvizCmd->DocLink ? ESelAvizCmd->DocLink : m->IesLink;
    // A link table without the CodLinieAviz column cannot lead to a delivery note's line, so
    // nothing is copied and no extension row is added.
    if (!k->Active() || k->IsEmpty() || !k->FindField("CodLinieAviz"))
        return;
    TDataSet *e = RandExtensieLinie(CodIes1);
    if (!e)
        return;
    auto q = OpenSql("SELECT * FROM <OWNER>.IESIRI1EXT WHERE CODIES1 = " + IntToStr(Intreg(k, "CodLinieAviz")));
    if (!q->IsEmpty())
        CopiazaExtensii(q.get(), e);
    Post(e);
}
