// Lines of the input document window taken from elsewhere: orders, delivery notes and pending invoices through
// the source-document selection, exchange files of barcode terminals, spreadsheets and fuel invoices, and
// weighing tickets.
#include "documents/inputs/IntrariFrm.h"

#include "assets/MifixDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/linesources/SelArtContract.h"
#include "documents/linesources/SelAvizCmd.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "sales/offers/SelArtOferta.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <limits>

using namespace intrarifrm;

namespace
{
String FaraRanduri(const String &Text, const String &Cu)
{
    // The pair is replaced first, so a Windows line end gives one separator and not two: "A\r\nB"
    // with ";" becomes "A;B".
    String t = StringReplace(Text, "\r\n", Cu, {rfReplaceAll});
    t = StringReplace(t, "\n", Cu, {rfReplaceAll});
    return StringReplace(t, "\r", Cu, {rfReplaceAll});
}
String Lista(TStringList *l)
{
    return l ? l->Text() : String();
}
// A hit also moves the table to the line's row, and the callers go on to edit that current row. A
// null or closed table counts as not found.
bool GasesteLinie(TDataSet *t, int64_t CodIntr1)
{
    return t && t->Active() && t->Locate("CodIntr1", Variant(CodIntr1), {});
}
} // namespace

String ObsDinSurse(const String &Surse, const String &Comenzi, const String &Vechi, const String &Persoane,
                   const String &Cursuri)
{
    // Old text stays at the end of the new one: sources "F1;", orders "12" and old text "urgent"
    // give "F1; - 12 urgent". With neither sources nor orders it is kept as it is, and only
    // persons and rates are added.
    String obs = Vechi;
    if (!Surse.isEmpty())
        obs = LeftStr(Surse + " - " + Comenzi + " " + Vechi, 500);
    else if (!Comenzi.isEmpty())
        obs = LeftStr(Comenzi + " " + Vechi, 500);
    if (!Persoane.isEmpty())
        obs += "; " + Persoane;
    if (!Cursuri.isEmpty())
        obs += "; " + Cursuri;
    // the column holds 500: what the persons and rates add after the cut must not overflow it at the save
    return LeftStr(obs, 500);
}

// ---- the source-document selection ----

void TFrmIntrari::SelecteazaAvizeComenzi()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int32_t t = TipDoc();
    // The account chosen during one selection must not reach the next. SetContServFactInAsteptare
    // asks again while this is 0 and then reuses the answer for the following lines.
    ContServFactInAsteptare = 0;
    flgFromImport = true;
    // The guard's destructor runs on each way out, including the cancelled order number and an
    // exception. It clears the import flag, frees the selection and nulls the member that
    // AfterLinieComandaImportata tests. Everything read through s must therefore happen before
    // this method ends.
    struct Garda
    {
        TFrmIntrari *f;
        ~Garda()
        {
            f->flgFromImport = false;
            delete f->SelAvizCmd;
            f->SelAvizCmd = nullptr;
        }
    } garda{this};
    int64_t restrictie = 0;
    TDataSet *link = m->IntrLink, *linkInitial = m->IntrLinkInitial;
    bool reparatii = false;
    const bool asteptare = m->FactInAsteptare();
    // The document type decides which pair of link tables the selection fills: type 7 has its own,
    // a pending type 2 has another, and the remaining cases keep IntrLink.
    if (t == 7)
    {
        link = m->IntrProdLink;
        linkInitial = m->IntrProdLinkInitial;
        reparatii = m->NotaReparatii();
        if (Constanta("CereNrCmdLaNP") == 1)
        {
            int64_t nr = 0;
            if (!InputInt64Value("Introdu numarul comenzii interne", "Nr.", nr, 0,
                                 std::numeric_limits<int64_t>::max()))
                return;
            // The number goes to the selection negated, 15 as -15. When no number was asked for,
            // the restriction stays 0.
            restrictie = -nr;
        }
    }
    else if (t == 2 && asteptare)
    {
        link = m->IntrAsteptLink;
        linkInitial = m->IntrAsteptLinkInitial;
    }
    const int32_t part = int32_t(t == 7 ? h->Fields(fINTRARI_CodGestProd)->AsLargeInt()
                                        : h->Fields(fINTRARI_Partener)->AsLargeInt());
    // The object is kept in the member and not just locally, because the line callback set below
    // reaches the selection through SelAvizCmd.
    SelAvizCmd = new TESelAvizCmd(t, part, h->Fields(fINTRARI_DataDoc)->AsDateTime(), m->Intrari1, link, linkInitial,
                                  int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt()),
                                  int32_t(h->Fields(fINTRARI_CodLocatie)->AsLargeInt()), restrictie, false, nullptr,
                                  reparatii);
    TESelAvizCmd *s = SelAvizCmd;
    if (t != 7)
        s->AllowNegative = true;
    s->SkipScadePreluateInitial = h->Fields(fINTRARI_Operat)->AsLargeInt() == 0 && (t == 1 || t == 3 || t == 9) &&
                                  Constanta("ScadAcceptatNeopFurn") != 1;
    s->TipTVADoc = int32_t(h->Fields(fINTRARI_TipTVA)->AsLargeInt());
    // The callbacks have to be in place before ShowModal, since lines are taken over while the
    // selection is open.
    s->AfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
    s->DsLocatiiPart = DsLocatii;
    s->DoDeleteDocRecord = [this](TObject *x) { BDelArtClick(x); };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    const bool areRanduri = s->ViewNesosite && s->ViewNesosite->Active() && !s->ViewNesosite->IsEmpty();
    // Type 9 and a pending type 2 open the selection even with nothing outstanding. Type 6 does
    // not open it, and the other types do so only when ViewNesosite has rows.
    const bool arata = t == 9 || (t == 2 && asteptare) || (t != 6 && areRanduri);
    if (arata)
        s->ShowModal();
    if (s->ArticoleGenerate)
    {
        // For a document in another currency the rate comes from the row IntrLink stands on,
        // provided that table has a CursAviz column.
        if (t == 9 && h->Fields(fINTRARI_Moneda)->AsLargeInt() != 0 && !m->IntrLink->IsEmpty())
            if (TField *c = m->IntrLink->FindField("CursAviz"))
            {
                Edit(h);
                h->Fields(fINTRARI_Curs)->SetAsFloat(c->AsFloat());
            }
        Edit(h);
        // A string list's text ends with a line break, so it is trimmed before the breaks become
        // separators. Otherwise "A" and "B" would give "A;B;" instead of "A;B".
        const String surse = Trim(FaraRanduri(Trim(Lista(s->ListaObs.get())), ";"));
        const String cmd = Trim(FaraRanduri(Trim(Lista(s->ListaCmdInt.get())), ","));
        const String pers = Trim(FaraRanduri(Trim(m->ListaPers), ";"));
        const String cursuri = Trim(FaraRanduri(Trim(Lista(s->ListaCursuri.get())), ", "));
        // A non-empty source list is made to end in exactly one added ";" at most. An empty one
        // stays empty, so that ObsDinSurse takes its branch without sources.
        h->Fields(fINTRARI_Obs)->SetAsString(ObsDinSurse(surse.isEmpty() ? surse : surse + (surse.endsWith(";") ? "" : ";"),
                                                         cmd, h->Fields(fINTRARI_Obs)->AsString(), pers, cursuri));
        if (s->ListaAgenti && s->ListaAgenti->Count() > 0)
        {
            // Only the first agent of the list is considered, and text that is no number counts as
            // 0.
            const int64_t agent = StrToInt64Def(s->ListaAgenti->Strings(0), 0);
            const int64_t vechi = h->Fields(fINTRARI_Agent)->AsLargeInt();
            // An empty header takes the agent without a question. A different agent already
            // entered is replaced only after a Yes, and the preset answer is No.
            if (vechi == 0)
                h->Fields(fINTRARI_Agent)->SetAsLargeInt(agent);
            else if (vechi != agent &&
                     MultiLangMsgDlg("Agentul de pe comanda difera de agentul deja introdus !  ## Preiau agentul de pe "
                                     "comanda ?",
                                     String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes)
                h->Fields(fINTRARI_Agent)->SetAsLargeInt(agent);
        }
        // The header extension is copied only when the lines come from a single invoice, because
        // the target holds one header row and several invoices would compete for it.
        if (s->ListaFacturi && s->ListaFacturi->Count() == 1 && t == 2 && asteptare && m->NeedExtensieIntrFAst &&
            Constanta("FAstExtAvizAst") == 1)
            PropagaExtDinFAst(StrToInt64Def(s->ListaFacturi->Strings(0), 0));
    }
    // This step does not depend on ArticoleGenerate, but it reads ViewNesosite and so has to run
    // while the selection still exists.
    if ((t == 1 || t == 2) && Constanta("ObsCmdFPeLotPropriu") == 1 && s->ViewNesosite)
    {
        TDataSet *l = m->IntrLink, *ns = m->NirStoc;
        for (l->First(); !l->Eof(); l->Next())
        {
            const int64_t linie = l->FieldByName("CodIntr1")->AsLargeInt();
            // Only links with a negative CodIntr1 whose stock row is found get the lot.
            // GasesteLinie has then placed NirStoc on the row edited below.
            if (linie >= 0 || !GasesteLinie(ns, linie))
                continue;
            // The order line is found again by its code, and its ObsArticol becomes the lot of the
            // stock row. A line no longer in the view keeps the lot it has.
            if (s->ViewNesosite->Locate("CodComanda1", l->FieldByName("CodLinieComanda")->Value(), {}))
            {
                Edit(ns);
                ns->Fields(fNIRSTOC_SerieLot)->SetAsString(s->ViewNesosite->FieldByName("ObsArticol")->AsString());
                TryToPost(ns);
            }
        }
    }
}

void TFrmIntrari::AfterLinieComandaImportata(TDataSet *DataSet)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *l = m->Intrari1;
    const int32_t t = TipDoc();
    const bool asteptare = m->FactInAsteptare();
    Edit(h);
    // A new line changes the document, so due dates set by hand no longer count as such.
    h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
    const double dataDoc = h->Fields(fINTRARI_DataDoc)->AsDateTime().Value();
    if (PrelDinContract && SelContract && SelContract->Contracte && SelContract->Contracte->Active() &&
        !SelContract->Contracte->IsEmpty())
    {
        TDataSet *c = SelContract->Contracte;
        Edit(l);
        l->Fields(fINTRARI1_CodContract1)->SetAsLargeInt(c->FieldByName("CodContract1")->AsLargeInt());
        // the line keeps the contract's number as a number
        int64_t nr = 0;
        TryStrToInt64(Trim(c->FieldByName("NrDoc")->AsString()), nr);
        l->Fields(fINTRARI1_Contract)->SetAsLargeInt(nr);
        TField *stop = c->FindField("DataStop");
        // Date values count days, so the difference is the number of days left at the document
        // date. With a limit of 30, a contract ending 20 days later warns and one ending exactly
        // 30 days later does not. One already ended gives a negative number and warns for any
        // limit from 0 up. The line is taken over either way.
        if (stop && !stop->IsNull() && double(Constanta("ZileExpContrF")) > stop->AsDateTime().Value() - dataDoc)
            MultiLangMsgDlg(Format("Contractul expira la data de %s", {DateToStr(stop->AsDateTime())}), String(),
                            mtWarning, taCenter, {mbOK}, mbOK, 0);
        if (const int64_t autoCod = l->Fields(fINTRARI1_CodAuto)->AsLargeInt(); autoCod != 0)
        {
            Edit(l);
            l->Fields(fINTRARI1_InfoMF)->SetAsString(GetDenumire(autoCod, "CODNPARCAUT", "NRINREG", "NPARCAUT"));
        }
    }
    // This comes after the CodAuto text above and overwrites it, so a line with both codes shows
    // the CodMifix information.
    if (l->Fields(fINTRARI1_CodMifix)->AsLargeInt() != 0)
    {
        Edit(l);
        l->Fields(fINTRARI1_InfoMF)->SetAsString(GetInfoMF(l->Fields(fINTRARI1_CodMifix)->AsLargeInt()));
    }
    if (PrelDinOferta && SelOferta && SelOferta->Oferte && !SelOferta->Oferte->IsEmpty())
    {
        TField *sfarsit = SelOferta->Oferte->FindField("DataEnd");
        // Same day count as for the contract, but here the offer only warns and nothing of it is
        // written to the line.
        if (sfarsit && !sfarsit->IsNull() &&
            double(Constanta("ZileExpOferF")) > sfarsit->AsDateTime().Value() - dataDoc)
            MultiLangMsgDlg(Format("Oferta expira la data de %s", {DateToStr(sfarsit->AsDateTime())}), String(),
                            mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    // the source line just taken over is the selection's current open line
    TDataSet *sursa = SelAvizCmd && DataSet && DataSet->FindField("Cant") ? DataSet : nullptr;
    // Cant divides below, so a source line with zero quantity is left out.
    if (t == 9 && !asteptare && sursa && sursa->FieldByName("Cant")->AsFloat() != 0)
    {
        Edit(l);
        const double tvaAviz = sursa->FindField("TVAaviz") ? sursa->FieldByName("TVAaviz")->AsFloat() : 0;
        // The note's VAT is taken in proportion to the quantity taken over: TVAaviz 19 with
        // Preluat 4 of Cant 10 gives 7.6.
        if (tvaAviz != 0)
            l->Fields(fINTRARI1_TVA)->SetAsFloat(tvaAviz * sursa->FieldByName("Preluat")->AsFloat() /
                                                sursa->FieldByName("Cant")->AsFloat());
        else
            l->Fields(fINTRARI1_Valoare)->SetAsFloat(l->Fields(fINTRARI1_Valoare)->AsFloat());
        // The line is posted before CheckTaxeFacturabile runs, so that the check meets the new
        // amounts.
        TryToPost(l);
        DocArtObj->CheckTaxeFacturabile(false);
    }
    const int64_t serieNr = Constanta("SerieNrCmd");
    TField *tipSerie = DataSet ? DataSet->FindField("TipSerie") : nullptr;
    // The order's own number serves as serial only for TipSerie 2, with the constant choosing the
    // column: 1 takes NrDoc, 3 takes NrI. The stock row must exist, as its CodNirStoc ties the
    // serial to it.
    if (sursa && tipSerie && tipSerie->AsLargeInt() == 2 && (serieNr == 1 || serieNr == 3) &&
        GasesteLinie(m->NirStoc, l->Fields(fINTRARI1_CodIntr1)->AsLargeInt()))
    {
        TDataSet *ser = m->NirSer;
        const int64_t poz = m->NirStoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
        // A serial row already present for this stock row is overwritten, so a position does not
        // gain a second one here.
        if (ser->Active() && ser->Locate("CodNirStoc", Variant(poz), {}))
            Edit(ser);
        else
        {
            if (!ser->Active())
                ser->Open();
            ser->Append();
            ser->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(poz);
        }
        ser->Fields(fNIRSER_Serie)->SetAsString(sursa->FieldByName(serieNr == 1 ? "NrDoc" : "NrI")->AsString());
        ser->Fields(fNIRSER_CantNir)->SetAsFloat(sursa->FieldByName("Preluat")->AsFloat());
        ser->Post();
    }
    if (tipSerie && tipSerie->AsLargeInt() > 0 && KConst && KConst->K_CereSerie && KConst->K_CereSerie->AsBoolean() && NIR_Negru)
        NIR_Negru->CereSeriiNIR();
    // An account that came with the line is respected; only a line without one gets the shared
    // account or the question.
    if (t == 9 && asteptare && l->Fields(fINTRARI1_ContServ)->AsLargeInt() == 0)
        SetContServFactInAsteptare();
    if (t == 2 && asteptare && m->NeedExtensieIntr1FAst && Constanta("FAstExtLinieAvizAst") == 1)
        if (TDataSet *x = dynamic_cast<TDataSet *>(m->FindComponent("Intr1FAst")))
            CopiazaExtensie(x, "Intr1Ast", "CODINTR1", m->IntrAsteptLink->FieldByName("CodLinieFactura")->AsLargeInt(),
                            false, l->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    if (t >= 1 && t <= 4 && Constanta("FIntrExtLinieCmdF") == 1 && ExistaTabela("COMANDF1"))
    {
        // The names follow document types 1 to 4 in order, so type 1 uses IntrariF1 and type 4
        // Intr1PF. The range test above keeps the index inside the array.
        static const char *const tinte[] = {"IntrariF1", "IntrariAE1", "IntrariCF1", "Intr1PF"};
        if (TDataSet *x = dynamic_cast<TDataSet *>(m->FindComponent(tinte[t - 1])))
            CopiazaExtensie(x, "ComandF1", "CODCOMANDA1",
                            m->IntrLink->FieldByName("CodLinieComanda")->AsLargeInt(), false,
                            l->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    }
    // A line of kind S booked on the partner's ContFurnAvans account is turned into kind V. The
    // column is looked up first because the table may lack it.
    if (l->Fields(fINTRARI1_TipLinie)->AsString() == "S" && m->IoPartDoc->FindField("ContFurnAvans") &&
        l->Fields(fINTRARI1_ContServ)->AsLargeInt() == m->IoPartDoc->FieldByName("ContFurnAvans")->AsLargeInt())
    {
        Edit(l);
        l->Fields(fINTRARI1_TipLinie)->SetAsString("V");
    }
    TField *nri = h->Fields(fINTRARI_NRI);
    // Numbers of successive source lines are collected in one field: "A12" followed by "B7" gives
    // "A12 B7". The joined text is cut to the field's size, or to 30 if none is declared, and once
    // the field is full nothing more is added.
    if (t == 9 && sursa && sursa->Active() && sursa->FindField("NRI") && Constanta("FactAvizNRI") == 1)
    {
        const int marime = nri->Size() > 0 ? nri->Size() : 30;
        const String sursaNri = sursa->FieldByName("NRI")->AsString();
        if (Length(nri->AsString()) < marime && !sursaNri.isEmpty())
        {
            Edit(h);
            nri->SetAsString(LeftStr(nri->AsString().isEmpty() ? sursaNri : nri->AsString() + " " + sursaNri, marime));
        }
    }
}

void TFrmIntrari::SetContServFactInAsteptare()
{
    TDataSet *l = Modul()->Intrari1;
    // From the second line on, the account picked for the first is applied without asking.
    if (ContServFactInAsteptare != 0)
    {
        Edit(l);
        l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(ContServFactInAsteptare);
        l->Fields(fINTRARI1_SimbolContServ)->SetAsString(GetSimbolCont(ContServFactInAsteptare));
        return;
    }
    if (l->Fields(fINTRARI1_TipLinie)->AsString() != "=" || !ValidareCont || !ValidareCont->Props)
        return;
    QChar k(13);
    // Cancelling leaves both the line and the remembered account unchanged, so the next "=" line
    // without an account asks again.
    if (ValidareCont->Props->ShowSearch(k, LArtDoc, -1, l->Fields(fINTRARI1_ContServ)->AsLargeInt(), -1) == mrOk)
    {
        TDataSet *v = ValidareCont->Props->View();
        Edit(l);
        l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
        l->Fields(fINTRARI1_SimbolContServ)->SetAsString(v->FieldByName("Simbol")->AsString());
        ContServFactInAsteptare = v->Fields(0)->AsLargeInt();
    }
}

void TFrmIntrari::PropagaExtDinFAst(int64_t CodIntr)
{
    if (TDataSet *x = dynamic_cast<TDataSet *>(Modul()->FindComponent("IntrFAst")))
        CopiazaExtensie(x, "IntrAst", "CODINTR", CodIntr, true, 0);
}

// The target row is found or created first, then filled from the source row column by column,
// matched by name. Antet chooses between the single header row and the line row located by
// CodIntr1; a header copy ignores CodIntr1.
void TFrmIntrari::CopiazaExtensie(TDataSet *Tinta, const String &Sursa, const String &Cheie, int64_t Cod, bool Antet,
                                  int64_t CodIntr1)
{
    // Pending changes are posted first, because Locate and Append below may leave the current row.
    Post(Tinta);
    if (Antet)
    {
        if (Tinta->IsEmpty())
        {
            Tinta->Append();
            Tinta->Fields(0)->SetAsLargeInt(-1);
            Tinta->FieldByName("CodIntr")->SetAsLargeInt(Cod);
            Tinta->Post();
        }
    }
    else if (!Tinta->Locate("CodIntr1", Variant(CodIntr1), {}))
    {
        Tinta->Append();
        Tinta->Fields(0)->SetAsLargeInt(-1);
        Tinta->FieldByName("CodIntr1")->SetAsLargeInt(CodIntr1);
        Tinta->Post();
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM <OWNER>." + Sursa + " WHERE " + Cheie + " = " + IntToStr(Cod));
    q.Open();
    // With no source row the target row created above remains, holding only its keys.
    if (q.IsEmpty())
        return;
    // The first two source columns are not carried over, and a column the target does not have is
    // passed over.
    for (int i = 2; i < q.FieldCount(); ++i)
    {
        TField *tinta = Tinta->FindField(q.Fields(i)->FieldName());
        if (!tinta)
            continue;
        // Each column is posted by itself, so a refused value loses only that column and those
        // copied before it stay.
        try
        {
            Edit(Tinta);
            tinta->SetAsString(q.Fields(i)->AsString());
            Tinta->Post();
        }
        catch (const Exception &e)
        {
            // a column that cannot take the value is skipped; the copy goes on with the next
            qlvdata::TraceIgnoredError("Extensie " + Sursa + "." + q.Fields(i)->FieldName() + ": " + e.Message());
            // A failed post leaves the row in edit with the refused value still in it; Cancel
            // drops that value before the next column is tried.
            if (Tinta->State() == dsEdit)
                Tinta->Cancel();
        }
    }
}

// ---- exchange files and weighing tickets ----

double NumarBCS(const String &Text)
{
    // The files write a dot, while the parser expects the local separator: where that is a comma,
    // "12.5" is read as "12,5". Empty or unreadable text gives 0.
    const String t = StringReplace(Trim(Text), ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll});
    double v = 0;
    return TryStrToFloat(t, v) ? v : 0;
}

String PozitieBCS(TStringList *Linie, int Pozitie)
{
    // Positions count from 0, so 24 is the 25th column. A line too short gives empty text, which
    // the callers treat as a value not supplied.
    return Linie && Linie->Count() > Pozitie ? Linie->Strings(Pozitie) : String();
}

void TFrmIntrari::BeforeBCSImpStart(TObject *)
{
    // The flag stays up for the whole import and is lowered only by AfterBCSImpStop, so the two
    // handlers have to be wired as a pair.
    flgFromImport = true;
    const int64_t partener = Modul()->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt();
    for (TBCS *b : {BCS, BCS_XLS})
        if (b)
            b->CodPart = partener;
}

void TFrmIntrari::AfterBCSImpStop(TObject *)
{
    flgFromImport = false;
}

void TFrmIntrari::AfterLinieBCSImportata(TDataSet *)
{
    // The first list with content wins, in this order. One left filled from an earlier import
    // would hide those after it.
    TStringList *linie = DateLinieBCS_OMV->Count() > 0   ? DateLinieBCS_OMV.get()
                         : DateLinieBCS_XLS->Count() > 0 ? DateLinieBCS_XLS.get()
                                                         : DateLinieBCS.get();
    // The date goes first because PreiaSerie copies TG from the stock row, where PreiaTG has just
    // written it.
    if (!PozitieBCS(linie, 24).isEmpty())
        PreiaTG(linie);
    if (!PozitieBCS(linie, 6).isEmpty())
        PreiaSerie(linie);
    Preia_D1_D3(linie);
    DocArtObj->CheckTaxeFacturabile(false);
    if (Modul()->FactInAsteptare() && ContFactAsteptare != 0)
    {
        TDataSet *l = Modul()->Intrari1;
        Edit(l);
        l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(ContFactAsteptare);
        TryToPost(l);
    }
}

void TFrmIntrari::PreiaTG(TStringList *Linie)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *ns = m->NirStoc;
    // Only an "=" line marked with AreTG 1 takes the date, and its stock row must exist, since
    // both records receive the same value.
    if (l->Fields(fINTRARI1_TipLinie)->AsString() != "=" || l->Fields(fINTRARI1_AreTG)->AsLargeInt() != 1 ||
        !GasesteLinie(ns, l->Fields(fINTRARI1_CodIntr1)->AsLargeInt()))
        return;
    const String tg = PozitieBCS(Linie, 24);
    TDateTime d;
    const bool ok = TryStrToDate(tg, d);
    // Text that is not a date leaves line and stock row as they were, with no message.
    if (ok)
    {
        Edit(l);
        l->Fields(fINTRARI1_TG)->SetAsDateTime(d);
        TryToPost(l);
        Edit(ns);
        ns->Fields(fNIRSTOC_TG)->SetAsDateTime(d);
        TryToPost(ns);
    }
}

void TFrmIntrari::PreiaSerie(TStringList *Linie)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *ns = m->NirStoc, *ser = m->NirSer;
    if (!GasesteLinie(ns, l->Fields(fINTRARI1_CodIntr1)->AsLargeInt()))
        return;
    const int64_t tip = ns->Fields(fNIRSTOC_TipSerie)->AsLargeInt();
    // a serial of kind 1 is one piece: a row of another quantity takes none
    if (tip <= 0 || (tip == 1 && ns->Fields(fNIRSTOC_CantNir)->AsFloat() != 1))
        return;
    const String serie = PozitieBCS(Linie, 6);
    // The serial is searched among the known ones of the same object. The text comes from the file
    // and is passed as a parameter, so an apostrophe in it cannot break the query.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM <OWNER>.NSERII WHERE CODOBIECT = :CODOBIECT AND SERIE = :SERIE");
    q.ParamByName("CODOBIECT").SetAsLargeInt(ns->Fields(fNIRSTOC_CodObiect)->AsLargeInt());
    q.ParamByName("SERIE").SetAsString(serie);
    q.Open();
    ser->Append();
    ser->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(ns->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
    ser->Fields(fNIRSER_CantNir)->SetAsFloat(ns->Fields(fNIRSTOC_CantNir)->AsFloat());
    ser->Fields(fNIRSER_Serie)->SetAsString(serie);
    if (!PozitieBCS(Linie, 7).isEmpty())
        ser->Fields(fNIRSER_Obs)->SetAsString(PozitieBCS(Linie, 7));
    // A known serial is linked by its key, the first column of NSERII; -1 marks one not found
    // there.
    ser->Fields(fNIRSER_CodSerie)->SetAsLargeInt(q.IsEmpty() ? -1 : q.Fields(0)->AsLargeInt());
    const String dataProd = PozitieBCS(Linie, 41);
    TDateTime d;
    // For type 7 the DataProd setting picks the source: 1 leaves it to SetDataProductie, 2 reads
    // column 41, 3 takes the document date. Under another setting the field is not filled here.
    // The other types use column 41 whenever it holds a date.
    if (TipDoc() == 7)
    {
        TDataSet *h = m->IntrTable;
        if (DataProd == 1)
            SetDataProductie(ns->Fields(fNIRSTOC_CodObiect)->AsLargeInt(), ser);
        else if (DataProd == 3 && !h->Fields(fINTRARI_DataDoc)->IsNull())
            ser->Fields(fNIRSER_DataProd)->SetValue(h->Fields(fINTRARI_DataDoc)->Value());
        else if (DataProd == 2 && TryStrToDate(dataProd, d))
            ser->Fields(fNIRSER_DataProd)->SetAsDateTime(d);
    }
    else if (TryStrToDate(dataProd, d))
        ser->Fields(fNIRSER_DataProd)->SetAsDateTime(d);
    if (!ns->Fields(fNIRSTOC_TG)->IsNull())
    {
        ser->Fields(fNIRSER_TG)->SetAsString(ns->Fields(fNIRSTOC_TG)->AsString());
        ser->Fields(fNIRSER_TG1)->SetAsString(ns->Fields(fNIRSTOC_TG)->AsString());
    }
    // Columns 29 and 30 serve twice: here for the serial, and in Preia_D1_D3 for the stock row.
    if (!PozitieBCS(Linie, 29).isEmpty())
        ser->Fields(fNIRSER_CantUM1)->SetAsFloat(NumarBCS(PozitieBCS(Linie, 29)));
    if (!PozitieBCS(Linie, 30).isEmpty())
        ser->Fields(fNIRSER_CantUM2)->SetAsFloat(NumarBCS(PozitieBCS(Linie, 30)));
    ser->Post();
}

void TFrmIntrari::Preia_D1_D3(TStringList *Linie)
{
    // No line is searched for here: the values go to the row NirStoc stands on, so the caller must
    // have it on the right one.
    TDataSet *ns = Modul()->NirStoc;
    if (!ns->Active() || ns->IsEmpty())
        return;
    // Only columns with text are written, so an empty one keeps the present value instead of
    // setting it to 0.
    for (auto [poz, col] : {std::pair{15, fNIRSTOC_D1}, std::pair{16, fNIRSTOC_D2}, std::pair{17, fNIRSTOC_D3},
                            std::pair{29, fNIRSTOC_CantUM1}, std::pair{30, fNIRSTOC_CantUM2}})
        if (!PozitieBCS(Linie, poz).isEmpty())
        {
            Edit(ns);
            ns->Fields(col)->SetAsFloat(NumarBCS(PozitieBCS(Linie, poz)));
        }
    TryToPost(ns);
}

void TFrmIntrari::AfterLinieBCS_OMV_Importata(TDataSet *)
{
    TDataSet *l = Modul()->Intrari1;
    Edit(l);
    // A line from another country keeps its price and gets no VAT. For RO, or with no country
    // given, the price includes VAT and is reduced to the net one: 119 at 19 percent becomes 119 /
    // 1.19 = 100.
    const String tara = Trim(TaraBCS_OMV);
    if (!tara.isEmpty() && tara != "RO")
        l->Fields(fINTRARI1_TVA)->SetAsFloat(0);
    else
        l->Fields(fINTRARI1_PU)->SetAsFloat(l->Fields(fINTRARI1_PU)->AsFloat() /
                                            (1 + l->Fields(fINTRARI1_ProcTVA)->AsFloat() / 100));
    TryToPost(l);
    DocArtObj->CheckTaxeFacturabile(false);
}

void TFrmIntrari::AfterLinieBCARImportata(TDataSet *)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *ns = m->NirStoc;
    const int64_t linie = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    // The second-unit quantity is carried over to the stock row by hand, if the line has one.
    if (GasesteLinie(ns, linie))
    {
        Edit(ns);
        ns->Fields(fNIRSTOC_CantUM2)->SetAsFloat(l->Fields(fINTRARI1_CantUM2)->AsFloat());
        TryToPost(ns);
    }
    // For a pending type 2 the quantity belongs in IntrAsteptLink, unconverted, and the order link
    // below is not touched.
    if (TipDoc() == 2 && m->FactInAsteptare())
    {
        if (GasesteLinie(m->IntrAsteptLink, linie))
        {
            Edit(m->IntrAsteptLink);
            m->IntrAsteptLink->FieldByName("Cant")->SetAsFloat(l->Fields(fINTRARI1_Cant)->AsFloat());
            TryToPost(m->IntrAsteptLink);
        }
        return;
    }
    // Only links whose number starts with "Cf" are updated. Their quantity is multiplied by
    // Paritate, so 5 on the line with a parity of 12 is stored as 60.
    if (LeftStr(l->Fields(fINTRARI1_NrDocLink)->AsString(), 2) == "Cf" && GasesteLinie(m->IntrLink, linie))
    {
        Edit(m->IntrLink);
        m->IntrLink->FieldByName("Cant")->SetAsFloat(l->Fields(fINTRARI1_Cant)->AsFloat() *
                                                     l->Fields(fINTRARI1_Paritate)->AsFloat());
        TryToPost(m->IntrLink);
    }
}
