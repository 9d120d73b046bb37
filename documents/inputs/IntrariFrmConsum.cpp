// The input document window over a hand-over note made by production reporting: its receptions rebuilt from the
// consumption table the reporting hands to the module, the measurement sheets copied, the check of the default
// hand-over unit and the producing unit of the header whose change breaks the lines' production links.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "documents/obligations/TrezorFiltru.h"
#include "documents/linesources/SelAvizCmd.h"
#include "tools/QlvToolsNirLivr.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/IOArtDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Classes.h"

#include <memory>

using namespace intrarifrm;

namespace
{
// Reads a code from a column the table may lack: a missing column and a null value both come back
// as 0, so the callers treat 0 as "no code given" and need no column test of their own.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
// The filter of a dataset for a block, given back on every exit.
class TFiltruTemporar
{
public:
    // The member is initialised before the constructor body runs, so the dataset's present filter
    // is kept before Filtreaza replaces it. Swapping the two would keep the temporary filter
    // instead.
    TFiltruTemporar(TDataSet *d, const String &Filtru) : Pastrat(d) { Filtreaza(d, Filtru); }

private:
    TPastreazaFiltru Pastrat;
};
} // namespace

// Looks up the subunit of the unit held in GestNP and compares it with the document's subunit. An
// unset constant, an unknown unit and a unit of another subunit all give false.
bool TFrmIntrari::GestProdValida()
{
    const int64_t gest = Constanta("GestNP");
    bool valida = false;
    if (gest > 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT CODSUBUNIT FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(gest));
        q.Open();
        // The empty test stands first, so the field is read only when the unit exists.
        valida = !q.IsEmpty() && q.Fields(0)->AsLargeInt() == g_SubunitateDoc;
    }
    // The touch reporting runs without this modal message and learns the outcome from the return
    // value alone.
    if (!valida && !Modul()->FromRaportareTouch)
        MultiLangMsgDlg("Constanta:# Gestiune implicita la note de predare #invalida !", String(), mtInformation,
                        taCenter, {mbOK}, mbOK, 0);
    return valida;
}

// The reception of a management unit, appended (book, document date, unit) when the document has none.
void TFrmIntrari::ReceptiaGestiunii(int64_t Gest, const TField *Carnet)
{
    // Leaves the reception of the unit as the current record of NIR, whether found or just
    // appended. CorelareNirCuTablaConsum depends on that position, because it reads the code of
    // the current reception for the stock lines it attaches.
    TIntrariDB *m = Modul();
    TDataSet *nir = m->NIR;
    for (nir->First(); !nir->Eof(); nir->Next())
        if (nir->Fields(fNIR_Gest)->AsLargeInt() == Gest)
            return;
    nir->Append();
    // A null pointer means the book is left unset; callers pass null on purpose, or because
    // FindField found no such column.
    if (Carnet)
        nir->Fields(fNIR_CarnetNir)->SetValue(Carnet->Value());
    nir->Fields(fNIR_DataNir)->SetValue(m->IntrTable->Fields(fINTRARI_DataDoc)->Value());
    nir->Fields(fNIR_Gest)->SetAsLargeInt(Gest);
    nir->Post();
}

// Deletes the document's receptions, then walks the consumption table, selecting or making a
// reception for a row and moving the matching stock lines to it. The article lines, their stock
// lines and the production links must already be filled. When the table is absent or closed,
// nothing is touched.
void TFrmIntrari::CorelareNirCuTablaConsum()
{
    TIntrariDB *m = Modul();
    TDataSet *tabla = m->TablaConsum;
    if (!tabla || !tabla->Active())
        return;
    TDataSet *h = m->IntrTable, *nir = m->NIR, *stoc = m->NirStoc, *linii = m->Intrari1, *link = m->IntrProdLink;
    const bool rebut = h->Fields(fINTRARI_TipTranzactie)->AsLargeInt() == 9;
    // The scrap unit of GestRebutUsr wins; GestRebut is read only when the first is 0. If both are
    // 0, a scrap note is spread over units like any other note.
    int64_t gestRebut = Constanta("GestRebutUsr");
    if (gestRebut == 0)
        gestRebut = Constanta("GestRebut");
    const int64_t ioArtRebut = Constanta("IOArtRebut");
    int64_t gestNP = Constanta("GestNP");
    // A default unit of another subunit is dropped here, and the rows then fall back on their own
    // CodGestNir. The test on gestNP keeps the message of GestProdValida away when no default is
    // set.
    if (gestNP > 0 && !GestProdValida())
        gestNP = 0;
    // When the table has the ProdIntermed column, the unit of its first row replaces the default
    // for the whole note. A 0 in that row leaves each row with its own unit.
    if (tabla->FindField("ProdIntermed") && !tabla->IsEmpty())
    {
        tabla->First();
        gestNP = Cod(tabla, "CodGestNir");
    }
    // The location constant counts only when it belongs to the unit chosen so far; otherwise 0
    // lets each row keep its own CodLocNir.
    int64_t locatieFortata = 0;
    if (gestNP > 0 && Locatia_Apartine_Gestiunii(Constanta("LocatieNP"), gestNP))
        locatieFortata = Constanta("LocatieNP");
    // With the value 2 the common unit is dropped, so a note can get several receptions, one for
    // each CodGestNir met in the rows.
    if (Constanta("GenNPPeSectie") == 2)
        gestNP = 0;
    const int32_t an = int32_t(h->Fields(fINTRARI_An)->AsLargeInt()),
                  luna = int32_t(h->Fields(fINTRARI_Luna)->AsLargeInt());
    const bool areProgram = tabla->FindField("CodProgramF1") != nullptr;

    // the stock lines of the article line linked to an order material line get the current reception
    const auto ataseaza = [&](int64_t CmdProdMat, int64_t Program, int64_t IoArt, int64_t Locatie, bool CuPret,
                              double Pret) -> bool
    {
        // Without open links there is no way from an order material line to an article line, so
        // nothing is attached.
        if (!link->Active())
            return false;
        const String cond = "CodLinieComanda = " + IntToStr(CmdProdMat) +
                            (Program > 0 ? " AND CodProgramF1 = " + IntToStr(Program) : String());
        int64_t codIntr1 = 0;
        {
            // The inner block ends the filter as soon as the code is read. If several links match,
            // the first one decides the article line.
            TFiltruTemporar fl(link, cond);
            if (link->IsEmpty())
                return false;
            link->First();
            codIntr1 = link->Fields(fINTRPRODLINK_CODINTR1)->AsLargeInt();
        }
        // Besides checking that the line exists, this makes it current, which the price step
        // further down needs.
        if (!linii->Locate("CodIntr1", Variant(static_cast<long long>(codIntr1)), {}))
            return false;
        // Taken from the reception that ReceptiaGestiunii left current; 0 when the document has
        // none yet.
        const int64_t codNir = nir->IsEmpty() ? 0 : nir->Fields(fNIR_CodNir)->AsLargeInt();
        {
            // The loop changes the reception, account, location and price but not CodIntr1, so a
            // posted line stays inside the filter and the walk does not skip any. Two table rows
            // leading to the same article line write the same stock lines, and the later row wins.
            TFiltruTemporar fs(stoc, "CodIntr1 = " + IntToStr(codIntr1));
            for (stoc->First(); !stoc->Eof(); stoc->Next())
            {
                Edit(stoc);
                stoc->Fields(fNIRSTOC_CodNir)->SetAsLargeInt(codNir);
                stoc->Fields(fNIRSTOC_CodIoArt)->SetAsLargeInt(IoArt);
                stoc->Fields(fNIRSTOC_MG)->SetAsInteger(GetMGIOArt(IoArt, an, luna));
                stoc->Fields(fNIRSTOC_CodLocatie)->SetAsLargeInt(locatieFortata > 0 ? locatieFortata : Locatie);
                if (CuPret)
                {
                    stoc->Fields(fNIRSTOC_Pret)->SetAsFloat(Pret);
                    // The value follows the stock line's own quantity: price 2.5 and CantNir 40
                    // give 100.
                    stoc->Fields(fNIRSTOC_Valoare)->SetAsFloat(Pret * stoc->Fields(fNIRSTOC_CantNir)->AsFloat());
                }
                stoc->Post();
            }
        }
        // The article line takes the same price, multiplied by its own quantity, so that it agrees
        // with its stock lines.
        if (CuPret)
        {
            Edit(linii);
            linii->Fields(fINTRARI1_PU)->SetAsFloat(Pret);
            linii->Fields(fINTRARI1_Valoare)->SetAsFloat(Pret * linii->Fields(fINTRARI1_Cant)->AsFloat());
            linii->Post();
        }
        return true;
    };

    // Declared before the closing guard below, hence destroyed after it: the totals are still
    // computed while these three are in force.
    TFaraAfisare a1(nir), a2(stoc), a3(linii);
    // every reception gets the sum of its stock lines, also when the rebuild failed half way
    struct Inchidere
    {
        TDataSet *Nir, *Stoc;
        ~Inchidere()
        {
            for (Nir->First(); !Nir->Eof(); Nir->Next())
            {
                double val = 0;
                {
                    // The block gives the stock filter back before the reception is edited. A
                    // reception without stock lines gets the value 0.
                    TFiltruTemporar fs(Stoc, "CodNir = " + IntToStr(Nir->Fields(fNIR_CodNir)->AsLargeInt()));
                    for (Stoc->First(); !Stoc->Eof(); Stoc->Next())
                        val += Stoc->Fields(fNIRSTOC_Valoare)->AsFloat();
                }
                Edit(Nir);
                Nir->Fields(fNIR_Valoare)->SetAsFloat(val);
                Nir->Post();
            }
            Nir->First();
        }
    } inchidere{nir, stoc};

    // Each deletion shortens the dataset, so the loop asks for emptiness again instead of stepping
    // through the records.
    while (!nir->IsEmpty())
    {
        nir->Last();
        nir->Delete();
    }
    for (tabla->First(); !tabla->Eof(); tabla->Next())
    {
        // Only types 0 and 2 select a reception. A row of another type attaches its lines to the
        // reception left current by an earlier row, so the row order matters. A table without
        // TipArticol gives 0, and every row selects its own.
        const int64_t tip = Cod(tabla, "TipArticol");
        // On a scrap note with a scrap unit, all rows go to that one reception, whatever their
        // type or own unit.
        if (rebut && gestRebut > 0)
            ReceptiaGestiunii(gestRebut, tabla->FindField("CarnetNir"));
        else if (tip == 0 || tip == 2)
            ReceptiaGestiunii(gestNP > 0 ? gestNP : Cod(tabla, "CodGestNir"),
                              m->FromGenerator ? tabla->FindField("CarnetNir") : nullptr);
        const int64_t program = areProgram ? Cod(tabla, "CodProgramF1") : 0;
        // The scrap account replaces the row's account. Otherwise the account is checked against
        // the document type, but only for rows that carry no program.
        int32_t ioArt = int32_t(Cod(tabla, "CodIOARTNir"));
        if (rebut && ioArtRebut > 0)
            ioArt = int32_t(ioArtRebut);
        else if (program <= 0)
            CheckMachetaIsValida(ioArt, TipDoc());
        // The result is ignored: a row without a matching link or article line attaches nothing
        // and the walk goes on.
        ataseaza(Cod(tabla, "CodCmdProdMat"), program, ioArt, Cod(tabla, "CodLocNir"), false, 0);
    }
    if (TDataSet *supl = m->TablaConsumSuplim; supl && supl->Active())
        for (supl->First(); !supl->Eof(); supl->Next())
        {
            // Supplementary rows always select a reception by their own unit. They come after the
            // main table, so where both reach the same article line, the supplementary account,
            // location and price remain.
            ReceptiaGestiunii(Cod(supl, "CodGestNir"), supl->FindField("CarnetNir"));
            TField *pret = supl->FindField("Pret");
            ataseaza(Cod(supl, "CodCmdProdMat"), 0, Cod(supl, "CodIOARTNir"), Cod(supl, "CodLocNir"), true,
                     pret ? pret->AsFloat() : 0);
        }
}

// Finds the sheet of each line in two steps: the line's CodCmdInt1 leads to a consumption row, and
// that row's CodIntr1 leads to the sheet. The sheet and its measurements are then copied as new
// records of this document. Lines without an order or a sheet are passed over.
void TFrmIntrari::CompletareFiseMasuratori()
{
    TIntrariDB *m = Modul();
    TDataSet *tabla = m->TablaConsum, *fise = m->TablaFisa, *fise1 = m->TablaFisa1, *linii = m->Intrari1;
    if (!tabla || !fise || !tabla->Active() || !fise->Active())
        return;
    TDataSet *fm = m->FisaMas, *fm1 = m->FisaMas1;
    TFaraAfisare a(linii);
    for (linii->First(); !linii->Eof(); linii->Next())
    {
        // The order of the tests matters: the last one reads CodIntr1 from the row that the Locate
        // before it has made current.
        const Variant cmd = linii->Fields(fINTRARI1_CodCmdInt1)->Value();
        if (linii->Fields(fINTRARI1_CodCmdInt1)->IsNull() || !tabla->Locate("CodComanda1", cmd, {}) ||
            !fise->Locate("CodIntr1", tabla->FieldByName("CodIntr1")->Value(), {}))
            continue;
        fm->Append();
        // Pairs a source column name with the target column number. A column the reporting table
        // does not have is skipped, leaving the new record's own value.
        for (auto [camp, col] : {std::pair{"NRDOC", fFISAMAS_NRDOC}, std::pair{"DATADOC", fFISAMAS_DATADOC},
                                 std::pair{"CODRESPONSABIL", fFISAMAS_CODRESPONSABIL},
                                 std::pair{"CODINSPECTOR", fFISAMAS_CODINSPECTOR}, std::pair{"OBS", fFISAMAS_OBS},
                                 std::pair{"APROBAT", fFISAMAS_APROBAT}, std::pair{"HFACTOR", fFISAMAS_HFACTOR},
                                 std::pair{"CODOBIECT", fFISAMAS_CODOBIECT},
                                 std::pair{"CODPRODCOMP", fFISAMAS_CODPRODCOMP}})
            if (TField *s = fise->FindField(camp))
                fm->Fields(col)->SetValue(s->Value());
        fm->Post();
        Edit(linii);
        linii->Fields(fINTRARI1_FisaMasuratori)->SetAsString(fm->Fields(fFISAMAS_NRDOC)->AsString() + "/" +
                                                              fm->Fields(fFISAMAS_DATADOC)->AsString());
        linii->Post();
        if (!fise1 || !fise1->Active())
            continue;
        // The copied measurements must point to the new sheet; the source sheet's code serves only
        // to filter the rows to copy.
        const int64_t codFisaNou = fm->Fields(fFISAMAS_CODFISAMAS)->AsLargeInt();
        TFiltruTemporar fl(fise1, "CodFisaMas = " + IntToStr(Cod(fise, "CodFisaMas")));
        for (fise1->First(); !fise1->Eof(); fise1->Next())
        {
            fm1->Append();
            fm1->Fields(fFISAMAS1_CODFISAMAS)->SetAsLargeInt(codFisaNou);
            for (auto [camp, col] :
                 {std::pair{"CODPRODMAS", fFISAMAS1_CODPRODMAS}, std::pair{"VALOARE", fFISAMAS1_VALOARE},
                  std::pair{"STARE", fFISAMAS1_STARE}, std::pair{"OBS", fFISAMAS1_OBS},
                  std::pair{"DESCRIERE", fFISAMAS1_DESCRIERE}, std::pair{"FRECVENTA", fFISAMAS1_FRECVENTA},
                  std::pair{"METODA", fFISAMAS1_METODA}, std::pair{"CODOBIECT", fFISAMAS1_CODOBIECT},
                  std::pair{"INDEXLOCAL", fFISAMAS1_INDEXLOCAL}})
                if (TField *s = fise1->FindField(camp))
                    fm1->Fields(col)->SetValue(s->Value());
            fm1->Post();
        }
    }
}

// Lets the order selection object take the lines from the consumption table, with this window's
// handlers hooked into it, and then gathers its lists into the header's notes. The header must
// already hold the producing unit, date, currency and location, since they are passed at
// construction.
void TFrmIntrari::CompleteazaNPFromTabela()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    flgFromImport = true;
    // Clears the import flag on every exit, an exception included. As it is declared before the
    // selection object, the flag is still set while that object is destroyed.
    struct Sfarsit
    {
        bool &F;
        ~Sfarsit() { F = false; }
    } sfarsit{flgFromImport};
    auto s = std::make_unique<TESelAvizCmd>(
        TipDoc(), int32_t(h->Fields(fINTRARI_CodGestProd)->AsLargeInt()), h->Fields(fINTRARI_DataDoc)->AsDateTime(),
        m->Intrari1, m->IntrProdLink, m->IntrProdLinkInitial, int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt()),
        int32_t(h->Fields(fINTRARI_CodLocatie)->AsLargeInt()), m->DoarDePeComanda, m->FromGenerator, m->TablaConsum,
        m->NotaReparatii(), nullptr, m->TablaConsumSuplim, false);
    // The handlers and the document's settings are given before the selection runs, so that they
    // are in place for the first line taken.
    s->AfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
    s->AfterPreluareDone = [this](TObject *x) { AfterComenziInternePreluate(x); };
    s->DoDeleteDocRecord = [this](TObject *x) { BDelArtClick(x); };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s->TipTVADoc = int32_t(h->Fields(fINTRARI_TipTVA)->AsLargeInt());
    s->DsLocatiiPart = DsLocatii;
    if (s->ViewNesosite && s->ViewNesosite->Active() && !s->ViewNesosite->IsEmpty())
    {
        s->CursFacturare = h->Fields(fINTRARI_Curs)->AsFloat();
        s->FromGenerator = Constanta("NPFromCIAutomat") == 1 || m->FromRaportareTouch;
        // A hook, when set, takes the place of the standard run and has to do the selection
        // itself.
        if (RuleazaSelectieNP)
            RuleazaSelectieNP(*s);
        else
            s->DoSelectAvizCmd();
    }
    // When no articles were generated, the header's notes stay as they were.
    if (!s->ArticoleGenerate)
        return;
    // Turns a list into one line. Trimming first avoids a separator at the end, and "\r\n" is
    // replaced before "\n" so that no "\r" remains: "A\r\nB\r\n" with ";" becomes "A;B". A null
    // list gives an empty text.
    auto lista = [](TStringList *l, const String &Cu)
    {
        String t = l ? Trim(l->Text()) : String();
        t = StringReplace(t, "\r\n", Cu, {rfReplaceAll});
        return StringReplace(t, "\n", Cu, {rfReplaceAll});
    };
    // Notes "X;Y", orders "12,15" and an old text "old" make "X;Y - 12,15 old"; without notes the
    // result is "12,15 old".
    const String obs = lista(s->ListaObs.get(), ";"), cmd = lista(s->ListaCmdInt.get(), ",");
    String nou = h->Fields(fINTRARI_Obs)->AsString();
    if (!obs.isEmpty())
        nou = obs + " - " + cmd + " " + nou;
    else if (!cmd.isEmpty())
        nou = cmd + " " + nou;
    if (!Trim(m->ListaPers).isEmpty())
        nou += "; " + StringReplace(StringReplace(Trim(m->ListaPers), "\r\n", ", ", {rfReplaceAll}), "\n", ", ",
                                    {rfReplaceAll});
    const String cursuri = lista(s->ListaCursuri.get(), ", ");
    if (!cursuri.isEmpty())
        nou += "; " + cursuri;
    Edit(h);
    // The cut at 500 characters drops the end of the text, so the exchange rates and the persons
    // are lost before the order numbers at the front.
    h->Fields(fINTRARI_Obs)->SetAsString(LeftStr(nou, 500));
}

// Called by the selection object once the orders are taken. The spread over default units is done
// for FromRaportare alone, and only if the reception object exists.
void TFrmIntrari::AfterComenziInternePreluate(TObject *)
{
    if (Modul()->FromRaportare && NIR_Negru)
        NIR_Negru->DoRepartizareGestImplicite();
}

void TFrmIntrari::CompleteazaDinRaportare()
{
    // the lines from the reporting table, then the receptions over what was taken
    if (Modul()->FromRaportare || Modul()->FromRaportareTouch)
        CompleteazaNPFromTabela();
    CorelareNirCuTablaConsum();
    // Comes last because the sheets are matched through the order codes the taken lines carry.
    // Repair notes get none.
    if (Modul()->FromGenerator && !Modul()->NotaReparatii())
        CompletareFiseMasuratori();
}

// ---- the producing unit of the header ----

void TFrmIntrari::BGestProdClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (h->Fields(fINTRARI_DataDoc)->IsNull())
    {
        MultiLangMsgDlg("Introdu data document !!", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        if (RData && RData->CanFocus())
            RData->SetFocus();
        // Abort raises the silent exception, so the click ends here and OldGestProd keeps its
        // former value.
        Abort();
    }
    // Kept before the user chooses, for BGestProdComeback to tell a real change from the same unit
    // chosen again.
    OldGestProd = h->Fields(fINTRARI_CodGestProd)->AsLargeInt();
}

// On a hand-over note (type 7) whose producing unit changed, clears the team and removes the
// production links and order texts of every line. The order selection is then offered whether or
// not the unit changed.
void TFrmIntrari::BGestProdComeback(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *linii = m->Intrari1, *link = m->IntrProdLink;
    // A line still being edited is posted first, so that the walk below starts from stored
    // records.
    Post(linii);
    if (h->Fields(fINTRARI_CodGestProd)->AsLargeInt() != OldGestProd && TipDoc() == 7)
    {
        Edit(h);
        h->Fields(fINTRARI_CodFormatie)->SetAsLargeInt(0);
        // every line loses its production links
        struct FaraFiltru
        {
            TDataSet *d;
            // Switches the filter off instead of restoring an earlier one, so the links are
            // unfiltered after this step even when a deletion fails.
            ~FaraFiltru() { d->SetFiltered(false); }
        } ff{link};
        TFaraAfisare a(linii);
        for (linii->First(); !linii->Eof(); linii->Next())
        {
            if (link->Active())
            {
                link->SetFilter("CodIntr1 = " + IntToStr(linii->Fields(fINTRARI1_CodIntr1)->AsLargeInt()));
                link->SetFiltered(true);
                // A deleted link leaves the filtered set, so the first record is taken again until
                // none is left.
                while (!link->IsEmpty())
                {
                    link->First();
                    link->Delete();
                }
            }
            Edit(linii);
            linii->Fields(fINTRARI1_CmdInt)->SetAsString(String());
            linii->Post();
        }
    }
    // Transaction type 9 and a visible weighing control skip the selection; the pointer is tested
    // before its visibility is asked.
    if (h->Fields(fINTRARI_TipTranzactie)->AsLargeInt() != 9 && !(CuCantar && CuCantar->Visible()))
        SelecteazaAvizeComenzi();
}
