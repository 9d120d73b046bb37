// The sales window's lines from barcode terminals, spreadsheets, the scanner and scales: the exchange objects'
// slots and hooks, a line delivered by its serial or turned into a client return, the warehouse a terminal names,
// the document number of the file, and the weighing of a line.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/inputs/IntrariCols.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "retail/weighing/CantarFrm.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

using namespace iesirifrm;
using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// fields of the exchange record the window reads by position
constexpr int cSerie = 6, cSimbolGest = 19, cTG = 24;
// Connects the import objects to the sales lines and finishes each line they bring. The Init
// methods hand over field positions and handlers; an import then raises flgFromImport, runs the
// before and after handlers around a line, and ends in AfterBCSImpStop, which lowers the flag and
// lifts the warehouse restriction. A line with a serial goes on to CheckLivrBCSDeLaSerii, which
// looks for it in stock and may turn a negative row into a client return. The weighing methods
// share CodDestCantar, which AreCodDestCantar must fill before PreiaDeLaCantar uses it.
String CampBCS(TBCS *b, int Poz)
{
    return b && b->DateLinie && Poz < b->DateLinie->Count() ? Trim(b->DateLinie->Strings(Poz)) : String();
}
// A field the table does not have gives -1 instead of an exception, unlike FieldByName.
int Slot(TDataSet *l, const char *Camp)
{
    TField *f = l->FindField(Camp);
    return f ? f->Index() : -1;
}
// The copy is made only when both fields exist; a name missing on either side is passed over in
// silence, so a misspelt one shows up only as an unfilled field.
void Copiaza(TDataSet *Dest, const char *CampDest, TDataSet *Sursa, const char *CampSursa)
{
    TField *d = Dest->FindField(CampDest), *s = Sursa ? Sursa->FindField(CampSursa) : nullptr;
    if (d && s)
        d->SetValue(s->Value());
}
// A missing field is skipped here too. The places that must have their field use FieldByName,
// which raises an exception.
void Pune(TDataSet *d, const char *Camp, const Variant &V)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(V);
}
Variant I64(int64_t v)
{
    return Variant(static_cast<long long>(v));
}
} // namespace

// ---- the exchange objects ----

void TFrmIesiri::InitBCSContext()
{
    if (!BCS)
        return;
    TDataSet *l = Linii();
    SloturiBCS(BCS);
    BCS->fld_AdDim = fIESIRI1_Addim;
    BCS->fld_ProcDisc = fIESIRI1_Procdisc;
    BCS->fld_ObsLinie = fIESIRI1_Obs;
    // Zile and TipLivrare have no position constant here, so their place is looked up each time
    // the object is set up.
    BCS->fld_ZilePlata = Slot(l, "Zile");
    BCS->fld_D1 = fIESIRI1_D1;
    BCS->fld_D2 = fIESIRI1_D2;
    BCS->fld_D3 = fIESIRI1_D3;
    BCS->fld_TipLivrare = Slot(l, "TipLivrare");
    BCS->fld_CodLinieDocimp = fIESIRI1_Codliniedocimp;
    BCS->fld_TipDocImp = fIESIRI1_Tipdocimp;
    BCS->ValidareDim = true;
    LeagaBCS(BCS);
}

void TFrmIesiri::InitBCSIesSubXLSContext()
{
    if (!BCSIesSubXLS)
        return;
    SloturiBCS(BCSIesSubXLS);
    BCSIesSubXLS->fld_PretMaximal = Slot(Linii(), "PUMaximal");
    // The spreadsheet object gets the same handlers as BCS, so a handler has to ask BCSCurent
    // which of the two is at work.
    LeagaBCS(BCSIesSubXLS);
}

void TFrmIesiri::SloturiBCS(TBCS *b)
{
    b->fld_TipLinie = fIESIRI1_Tiplinie;
    b->fld_CodObiect = fIESIRI1_Codobiect;
    b->fld_Cant = fIESIRI1_Cant;
    b->fld_Pret = fIESIRI1_Pu;
    b->fld_Paritate = fIESIRI1_Paritate;
    b->fld_DenObiect = fIESIRI1_Denobiect;
    b->fld_CodTVA = fIESIRI1_Codtva;
    b->fld_ProcTVA = fIESIRI1_Proctva;
    b->fld_UmSec = fIESIRI1_Umsec;
    b->fld_DenUM = fIESIRI1_Denum;
}

void TFrmIesiri::LeagaBCS(TBCS *b)
{
    b->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    b->FBeforeLinieImportata = [this](TDataSet *d) { BeforeLinieBCSImportata(d); };
    b->FAfterLinieImportata = [this](TDataSet *d) { AfterLinieBCSImportata(d); };
    b->FBeforeImportStart = [this](TObject *s) { BeforeBCSImpStart(s); };
    b->FAfterImportDone = [this](TObject *s) { AfterBCSImpStop(s); };
}

TBCS *TFrmIesiri::BCSCurent() const
{
    // The spreadsheet object counts only while it is importing a line; at other times the answer
    // is BCS, which may be null. CampBCS accepts null and gives an empty text.
    return BCSIesSubXLS && BCSIesSubXLS->InImportLinie ? BCSIesSubXLS : BCS;
}

// ---- around the import ----

void TFrmIesiri::BeforeBCSImpStart(TObject *)
{
    // The same flag is raised by the barcode scanner's import; here AfterBCSImpStop lowers it.
    flgFromImport = true;
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
}

void TFrmIesiri::BeforeLinieBCSImportata(TDataSet *)
{
    const String simbol = CampBCS(BCS, cSimbolGest);
    if (simbol.isEmpty())
        return;
    // An unknown symbol, for which the code is not above 0, does not change the restriction. Once
    // set, it holds until AfterBCSImpStop puts back -1.
    if (const int64_t gest = GetCodGestiune(simbol); gest > 0)
        g_DoarStocDinGestiunea = gest;
}

// The steps build on one another: the price is settled first, the dimensions fill the secondary
// quantity, the warehouse is written on the unresolved delivery rows, and only then is the serial
// looked for, since a return needs the warehouse on its row.
void TFrmIesiri::AfterLinieBCSImportata(TDataSet *)
{
    TIesiriDB *m = Modul();
    TDataSet *l = Linii();
    TBCS *b = BCSCurent();
    // 1: the price
    if (l->Fields(fIESIRI1_Pu)->AsFloat() == 0)
        SolvePret();
    const bool cerePret = KConst && KConst->GetConstObj("CerePret", true)->AsString() == "1";
    const int64_t excl = Constanta("ExclCerePretIes");
    // The user is asked only if SolvePret found nothing, CerePret is "1" and ExclCerePretIes is
    // neither 1 nor 3. The line is posted only when the panel returns 1.
    if (cerePret && excl != 1 && excl != 3 && l->Fields(fIESIRI1_Pu)->AsFloat() == 0)
    {
        if (TQlvDataPanelFrm::Execute(this, DsIesiri1, "PU", "Pret|", {}, 100, 100, "CantPret", nullptr, false, false,
                                      false, String(), nullptr, PretReadOnly) == 1)
            Post(l);
    }
    // 2: dimensions from the file
    const double d1 = l->Fields(fIESIRI1_D1)->AsFloat(), d2 = l->Fields(fIESIRI1_D2)->AsFloat(),
                 d3 = l->Fields(fIESIRI1_D3)->AsFloat();
    // One dimension above zero is enough: 0, 2.5 and 0 add up to 2.5, and the line is marked in
    // D1D3BCS.
    if (d1 + d2 + d3 > 0)
    {
        Edit(l);
        l->FieldByName("D1D3BCS")->SetAsInteger(1);
        const double cant = l->Fields(fIESIRI1_Cant)->AsFloat();
        // A CantUM1 that is already filled is kept, and a line with no quantity gives nothing to
        // work it out from.
        if (l->Fields(fIESIRI1_Cantum1)->AsFloat() == 0 && cant != 0)
        {
            // SkipRelatieUM is raised only while CantUM1 is written and then gets its former value
            // back, so a caller that had already raised it still finds it raised.
            const bool skip = SkipRelatieUM;
            SkipRelatieUM = true;
            l->Fields(fIESIRI1_Cantum1)->SetAsFloat(GetSpecificCantUM1(
                0, Intreg(l, "UM1"), false, true, int(l->Fields(fIESIRI1_Relatieum1)->AsLargeInt()), d1, d2, d3, cant,
                1));
            SkipRelatieUM = skip;
        }
        Post(l);
    }
    // 3: the warehouse the terminal names, for the rows still unresolved
    if (const String simbol = CampBCS(b, cSimbolGest); !simbol.isEmpty())
        if (const int64_t gest = GetCodGestiune(simbol); gest > 0)
        {
            // A delivery row still in edit is posted first, so that its pending values are in the
            // table before the rows are walked through the clone.
            if (m->LivrTot->State() == dsEdit || m->LivrTot->State() == dsInsert)
                m->LivrTot->Post();
            // The filter keeps to the rows of this sales line that have no stock yet; a row
            // already resolved keeps its warehouse.
            PeClona(m->LivrTot,
                    "CodIesInt1 = " + IntToStr(l->Fields(fIESIRI1_Codies1)->AsLargeInt()) + " AND StocRezolvat = 0",
                    [&](TDataSet *c)
                    {
                        const String den = qlvtools::OpenSql("SELECT DEN_GEST FROM <OWNER>.NGEST WHERE CODGEST = " +
                                                             IntToStr(gest))
                                               ->Fields(0)
                                               ->AsString();
                        auto io = qlvtools::OpenSql("SELECT DEN_IOART FROM <OWNER>.IOART WHERE CODIOART = " +
                                                    IntToStr(c->Fields(fLIVRTOT_CodIoArt)->AsLargeInt()));
                        c->Edit();
                        c->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
                        // Two names share the field, the warehouse first and the IOART one after a
                        // carriage return; when the second query finds nothing, that part stays
                        // empty.
                        c->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(
                            den + "\r" + (io->IsEmpty() ? String() : io->Fields(0)->AsString()));
                        c->Post();
                    });
        }
    // 4: the serial
    if (!CampBCS(b, cSerie).isEmpty())
        CheckLivrBCSDeLaSerii(b);
}

void TFrmIesiri::AfterBCSImpStop(TObject *)
{
    // These two are reset before the check on BCS, because the spreadsheet object can run an
    // import with no BCS present, and later deliveries must not stay tied to the last warehouse.
    g_DoarStocDinGestiunea = -1;
    flgFromImport = false;
    if (!BCS)
        return;
    TDataSet *h = Antet();
    String nr;
    BCS->ExtractNrDoc(nr);
    // Only a numeric number is written to the header; an empty or mixed one leaves the document
    // number alone.
    if (IsNumeric(nr))
    {
        try
        {
            Edit(h);
            h->Fields(fIESIRI_Nrdoc)->SetAsString(nr);
        }
        catch (const Exception &e)
        {
            // the number is a convenience: the user types it when the header refuses it
            Urma(" NrDoc din fisier: " + e.Message());
        }
    }
    if (BCS->ObsDoc && BCS->ObsDoc->Count() > 0)
    {
        String obs;
        // The pieces are joined with a space between them and none in front: "A" and "B" give "A
        // B".
        for (int i = 0; i < BCS->ObsDoc->Count(); ++i)
            obs += (i ? " " : "") + BCS->ObsDoc->Strings(i);
        Edit(h);
        h->Fields(fIESIRI_Obs)->SetAsString(h->Fields(fIESIRI_Obs)->AsString() + obs);
    }
}

// ---- delivery by serial, and the client return it may become ----

void TFrmIesiri::CheckLivrBCSDeLaSerii(TBCS *aBCS)
{
    // Walks the delivery rows of the current line and lets the stock selection fill each from the
    // serial read. A row that is still negative and unresolved afterwards may become a client
    // return. Without the Livrari object nothing is done.
    TIesiriDB *m = Modul();
    TDataSet *l = Linii();
    TQlvDBDetailTable *lt = m->LivrTot;
    if (!Livrari)
        return;
    const String filtruVechi = lt->Filter();
    const bool filtratVechi = lt->Filtered();
    // Keeps its own copy of the old filter and puts it back on leaving, by exception too.
    // Filtering is switched off while the text is replaced, and then returns to its former state.
    struct Reface
    {
        TDataSet *D;
        String F;
        bool Filtrat;
        ~Reface()
        {
            D->SetFiltered(false);
            D->SetFilter(F);
            D->SetFiltered(Filtrat);
        }
    } reface{lt, filtruVechi, filtratVechi};
    if (lt->State() == dsEdit || lt->State() == dsInsert)
        lt->Post();
    const String filtruLinie = "CODIESINT1 = " + IntToStr(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
    lt->SetFiltered(false);
    lt->SetFilter(filtratVechi && !filtruVechi.isEmpty() ? "(" + filtruVechi + ") AND " + filtruLinie : filtruLinie);
    lt->SetFiltered(true);
    for (lt->First(); !lt->Eof(); lt->Next())
    {
        // Rows already resolved, rows with MG 5 and rows with zero quantity are left as they are.
        if (lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() != 0 || lt->Fields(fLIVRTOT_MG)->AsLargeInt() == 5 ||
            lt->Fields(fLIVRTOT_Cant)->AsFloat() == 0)
            continue;
        // Clears the serial and the non-modal mode at the end of each pass, also after an
        // exception, so that a later selection from stock is not limited to this serial.
        struct Curata
        {
            TLivrare *L;
            ~Curata()
            {
                L->DoarSeria = String();
                L->Nemodal = false;
            }
        } curata{Livrari};
        SetCodIntrExclus(0);
        Livrari->DoarSeria = CampBCS(aBCS, cSerie);
        Livrari->DoarTG = CampBCS(aBCS, cTG);
        Livrari->Nemodal = true;
        Livrari->DoarLaPretuldeReferinta = KConstDoarPretReferinta;
        // The price starts at 0 for each row and is looked up only under KConstDoarPretReferinta.
        // Left at 0, it also rules out the return below.
        Livrari->PretReferinta = 0;
        if (KConstDoarPretReferinta)
            Livrari->PretReferinta = PretReferintaArticol(lt->Fields(fLIVRTOT_CodObiect)->AsLargeInt());
        // The row's key is kept because the selection works on the same table and may move the
        // cursor; Locate brings it back before the row is read again.
        const int64_t rand = lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();
        Livrari->Selecteaza_din_Stoc(MainSource(), 0);
        lt->Locate("CodLivrTot", I64(rand), {});
        // A return needs a negative quantity, such as -2, that the stock did not resolve, an
        // article and a warehouse on the row, and a reference price.
        if (lt->Fields(fLIVRTOT_Cant)->AsFloat() < 0 && lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() == 0 &&
            lt->Fields(fLIVRTOT_CodIoArt)->AsLargeInt() != 0 && lt->Fields(fLIVRTOT_Gest)->AsLargeInt() != 0 &&
            Livrari->PretReferinta != 0)
            CheckGenerareRetur();
    }
}

// The price is the one for the working month. No constants object, no record for that month, or a
// missing or null field all give 0, which the caller takes as no reference price.
double TFrmIesiri::PretReferintaArticol(int64_t CodObiect)
{
    if (!KConst)
        return 0;
    const TAnLuna lucru = fg_AnLuna_Lucru();
    if (!KConst->SetRecordNartObj1(CodObiect, lucru.An, lucru.Luna))
        return 0;
    TField *f = KConst->GetNArtObj1()->FindField("PRETREFERINTA");
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Makes an input document, its line, a reception and a stock position, all with zero quantity,
// then delivers the negative quantity from that position. LivrTot must stand on the row being
// returned, and Livrari must still hold the serial and the price, so the call has to come before
// the caller's cleanup.
void TFrmIesiri::CheckGenerareRetur()
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet(), *lt = m->LivrTot;
    TDataSet *in = m->Intrari, *in1 = m->Intrari1, *nir = m->NIR, *ns = m->NIRSTOC, *ser = m->NIRSER, *l1 = m->Livr1;
    const double pret = Livrari->PretReferinta;
    const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    const int64_t obiect = lt->Fields(fLIVRTOT_CodObiect)->AsLargeInt();
    const TAnLuna lucru = fg_AnLuna_Lucru();
    // 1: the input document
    in->Append();
    Pune(in, "TIPDOC", I64(1));
    in->FieldByName("DATADOC")->SetAsDateTime(data);
    Pune(in, "OPERAT", I64(1));
    Pune(in, "BLOCAT", I64(0));
    Pune(in, "ANULAT", I64(0));
    Pune(in, "PREFIXDOC", Variant(QlvMachete[1].Prefix));
    in->Post();
    // The key is read after Post and ties the line and the reception to this document. The later
    // records repeat the pattern, so their order cannot be changed.
    const int64_t codIntr = in->FieldByName("CODINTR")->AsLargeInt();
    // 2: its line
    in1->Append();
    Pune(in1, "CODINTR", I64(codIntr));
    Pune(in1, "TIPLINIE", Variant(String("=")));
    Pune(in1, "INDEXLOCAL", I64(1));
    Copiaza(in1, "CODOBIECT", lt, "CODOBIECT");
    Copiaza(in1, "UMSEC", lt, "UMSEC");
    Copiaza(in1, "PARITATE", lt, "PARITATE");
    // No quantity is received here: for a row of -2 the line, the reception's position and its
    // rest stay at 0, and the -2 goes only into Livr1.
    Pune(in1, "CANT", Variant(0.0));
    Pune(in1, "AN", I64(lucru.An));
    Pune(in1, "LUNA", I64(lucru.Luna));
    Pune(in1, "PU", Variant(pret));
    Pune(in1, "PRETORIG", Variant(pret));
    in1->Post();
    const int64_t codIntr1 = in1->FieldByName("CODINTR1")->AsLargeInt();
    // 3: the reception
    nir->Append();
    Pune(nir, "CODINTR", I64(codIntr));
    nir->FieldByName("DATANIR")->SetAsDateTime(data);
    Copiaza(nir, "GEST", lt, "GEST");
    Pune(nir, "ANULAT", I64(0));
    Pune(nir, "BLOCAT", I64(0));
    Pune(nir, "OPERAT", I64(1));
    Pune(nir, "TIPNIR", I64(TipDoc()));
    nir->Post();
    const int64_t codNir = nir->FieldByName("CODNIR")->AsLargeInt();
    // 4: the stock position at the reference price, nothing in it
    ns->Append();
    Pune(ns, "CODINTR1", I64(codIntr1));
    Pune(ns, "CODNIR", I64(codNir));
    for (const char *c : {"CODOBIECT", "CODIOART", "UMSEC", "MG", "PARITATE", "DIFPRET"})
        Copiaza(ns, c, lt, c);
    Pune(ns, "PRET", Variant(pret));
    Pune(ns, "CANTNIR", Variant(0.0));
    Pune(ns, "REST", Variant(0.0));
    Pune(ns, "TIPDOCACHIZ", I64(1));
    if (TField *f = ns->FindField("DATAACHIZ"))
        f->SetAsDateTime(nir->FieldByName("DATANIR")->IsNull() ? data : nir->FieldByName("DATANIR")->AsDateTime());
    // The position holds the rate as a fraction, so 19 on the row becomes 0.19; without AreTVANeex
    // the field is not written.
    if (lt->Fields(fLIVRTOT_AreTVANeex)->AsLargeInt() > 0)
        Pune(ns, "TVA", Variant(lt->Fields(fLIVRTOT_ProcTVA)->AsFloat() / 100));
    const String tg = Livrari->DoarTG;
    if (KConst && KConst->SetRecordNartObj(obiect))
    {
        TDataSet *o = KConst->GetNArtObj();
        Copiaza(ns, "TIPSERIE", o, "TIPSERIE");
        Copiaza(ns, "UM1", o, "UM1");
        Copiaza(ns, "UM2", o, "UM2");
        Copiaza(ns, "RELATIEUM1", o, "RELATIEUM1");
        Copiaza(ns, "TIPPRETMAX", o, "TIPPRETMAX");
        Copiaza(ns, "PUMAXIMAL", o, "PRETMAXIMAL");
        // The input line was posted before the article was read, so it is opened again to take
        // ARETG.
        if (TField *aretg = o->FindField("ARETG"); aretg && aretg->AsLargeInt() > 0 && !in1->IsEmpty())
        {
            in1->Edit();
            Pune(in1, "ARETG", aretg->Value());
            in1->Post();
            // The mark from the file is stored only when ARETG is exactly 1; other positive values
            // are just copied to the line.
            if (aretg->AsLargeInt() == 1 && !tg.isEmpty())
            {
                try
                {
                    ns->FieldByName("TG")->SetAsString(tg);
                }
                catch (const Exception &e)
                {
                    // a mark that is no date leaves the position without one
                    Urma(" TG retur: " + e.Message());
                }
            }
        }
    }
    else
        Pune(ns, "TIPSERIE", I64(0));
    ns->Post();
    const int64_t codNirStoc = ns->FieldByName("CODNIRSTOC")->AsLargeInt();
    // 5: the serial
    int64_t codNirSer = 0, codSerie = 0;
    // A serial record is made only when a serial was read and the article's TIPSERIE, just stored
    // on the position, is above 0. An article that was not found has 0 there.
    const bool cuSerie = !Livrari->DoarSeria.isEmpty() && ns->FieldByName("TIPSERIE")->AsLargeInt() > 0;
    if (cuSerie)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // The serial is text from a file, so it goes in as a parameter and a quote in it cannot
        // break the statement.
        q.SetSQLText("SELECT CODSERIE FROM <OWNER>.NSERII WHERE SERIE = :SERIE AND CODOBIECT = " + IntToStr(obiect));
        q.ParamByName("SERIE").SetAsString(Livrari->DoarSeria);
        q.Open();
        // A serial that NSERII does not have for this article gets the code -1, and its text is
        // still stored beside it.
        codSerie = q.IsEmpty() ? -1 : q.Fields(0)->AsLargeInt();
        ser->Append();
        Pune(ser, "CODNIRSTOC", I64(codNirStoc));
        Pune(ser, "CODSERIE", I64(codSerie));
        Pune(ser, "SERIE", Variant(Livrari->DoarSeria));
        Copiaza(ser, "PARITATE", lt, "PARITATE");
        Pune(ser, "REST", Variant(0.0));
        Pune(ser, "CANTNIR", Variant(0.0));
        if (!ns->FieldByName("TG")->IsNull())
            Copiaza(ser, "TG", ns, "TG");
        ser->Post();
        codNirSer = ser->FieldByName("CODNIRSER")->AsLargeInt();
    }
    // 6: the delivery of the returned quantity from the new position
    l1->Append();
    Copiaza(l1, "CODLIVRTOT", lt, "CODLIVRTOT");
    Copiaza(l1, "CODIES1", lt, "CODIESINT1");
    for (const char *c : {"CODLIVR", "CANT", "PARITATE", "GEST", "CODIOART", "UMSEC", "CODOBIECT", "PROCTVA"})
        Copiaza(l1, c, lt, c);
    Pune(l1, "CODNIRSTOC", I64(codNirStoc));
    if (cuSerie)
    {
        Pune(l1, "CODNIRSER", I64(codNirSer));
        Pune(l1, "CODSERIE", I64(codSerie));
        Pune(l1, "SERIE", Variant(Livrari->DoarSeria));
    }
    // Both prices are read back from the posted position: PRET 100 with ADAOS 20 gives a purchase
    // price of 80.
    const double pretInreg = ns->FieldByName("PRET")->AsFloat(),
                 pretAchiz = pretInreg - ns->FieldByName("ADAOS")->AsFloat();
    Pune(l1, "PRETINREG", Variant(pretInreg));
    Pune(l1, "PRETACHIZ", Variant(pretAchiz));
    l1->Post();
    // 7: the row resolved at those prices
    lt->Edit();
    lt->Fields(fLIVRTOT_PretInreg)->SetAsFloat(pretInreg);
    lt->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(pretAchiz);
    // Marking the row resolved comes last, after the delivery is posted; from then on
    // CheckLivrBCSDeLaSerii passes over it.
    lt->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    lt->Post();
}

// ---- the menu commands ----

void TFrmIesiri::CautsiImportBCSClick(TObject *Sender)
{
    UltimaComanda(Sender);
    if (BCS)
        BCS->CereNumeFisier(Sender);
}

void TFrmIesiri::Importvanzariprinemularetastatura1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    PreluareBonuriEmulare(false);
}

void TFrmIesiri::Bonurifiscale1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    // fiscal receipts are kept as input documents of kind 3
    DoPreluarearticoledepeintrari(3, false, false);
}

// ---- scales and weighing tickets ----

bool TFrmIesiri::Cantaribil()
{
    // The coefficient is kept on the line, so the article is asked about only while it is 0. When
    // one is found the line is left in edit, and PreiaDeLaCantar later reads the value from there.
    TDataSet *l = Linii();
    TField *coef = l->FieldByName("COEFUM_CANTAR");
    if (coef->AsFloat() == 0)
    {
        double c = 0;
        if (EsteObiectCantaribil(l->Fields(fIESIRI1_Codobiect)->AsLargeInt(), c))
        {
            Edit(l);
            coef->SetAsFloat(c);
        }
    }
    return coef->AsFloat() > 0;
}

bool TFrmIesiri::AreCodDestCantar()
{
    // Cleared first, so a refused or unneeded destination does not leave the code of an earlier
    // document behind.
    CodDestCantar = 0;
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    int camp = -1;
    TQlvDBLookup *b = nullptr;
    String mesaj;
    if (t == 19 || t == 20)
    {
        camp = fIESIRI_Partener;
        b = BPart;
        mesaj = "Nu ai selectat partenerul ...";
    }
    else if (t == 23)
    {
        camp = fIESIRI_Codsubunit;
        b = BSubunit;
        mesaj = "Nu ai selectat subunitatea !";
    }
    else if (t == 24)
    {
        camp = fIESIRI_Codgestprod;
        b = BGest;
        mesaj = "Nu ai selectat sectia de productie !";
    }
    // Other document kinds need no destination: the answer is true and CodDestCantar stays 0.
    if (camp < 0)
        return true;
    // An empty destination opens its lookup, through CereDestinatieCantar when that is set, and
    // the field is then read again; if it is still empty the user gets the message and the answer
    // is false.
    if (h->Fields(camp)->AsLargeInt() == 0 && b)
    {
        if (CereDestinatieCantar)
            CereDestinatieCantar(b);
        else
            b->Click();
    }
    if (h->Fields(camp)->AsLargeInt() == 0)
    {
        Eroare(mesaj);
        if (b && b->CanFocus())
            b->SetFocus();
        return false;
    }
    CodDestCantar = h->Fields(camp)->AsLargeInt();
    return true;
}

void TFrmIesiri::PreiaDeLaCantar(TDataSet *)
{
    TDataSet *l = Linii();
    Edit(l);
    const double q = GetCantarFromDocument(nullptr, nullptr, TipDoc(), l->Fields(fIESIRI1_Codies1)->AsLargeInt(),
                                           CodDestCantar, l->Fields(fIESIRI1_Codobiect)->AsLargeInt(),
                                           l->Fields(fIESIRI1_Denobiect)->AsString(), 0,
                                           l->Fields(fIESIRI1_Cant)->AsFloat(), l->Fields(fIESIRI1_Paritate)->AsFloat(),
                                           l->FieldByName("COEFUM_CANTAR")->AsFloat(), AncoraCelula(), nullptr);
    // The line is put in edit again because the weighing call in between may have changed its
    // state, and the quantity can be written only in edit.
    Edit(l);
    l->Fields(fIESIRI1_Cant)->SetAsFloat(q);
    Post(l);
}

bool TFrmIesiri::CereCantarului(bool DinButonCantitate)
{
    TDataSet *l = Linii();
    if (!PCantar || !PCantar->Visible())
        return false;
    // From the quantity button, a line with PRELUAT of 1 or more is not weighed again;
    // AnulareLegaturaBCARClick sets it back to 0.
    if (DinButonCantitate && l->FieldByName("PRELUAT")->AsFloat() >= 1)
        return false;
    // the with-scale toggle is a panel shown lowered while on
    if (!CuCantarActiv() || !Cantaribil() || !AreCodDestCantar())
        return false;
    return Antet()->Fields(fIESIRI_Tipfactura)->AsLargeInt() == 8;
}

void TFrmIesiri::AfterLinieBCARImportata(TDataSet *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet(), *l = Linii();
    if (TField *f = h->FindField("ScadenteSetateManual"))
    {
        Edit(h);
        f->SetAsInteger(0);
    }
    const int64_t cod = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // Locate stops at the first delivery row of the line, so CANTUM2 is written on that one alone.
    if (m->LivrTot->Locate("CodIesInt1", I64(cod), {}))
    {
        m->LivrTot->Edit();
        m->LivrTot->FieldByName("CANTUM2")->SetAsFloat(l->Fields(fIESIRI1_Cantum2)->AsFloat());
        m->LivrTot->Post();
    }
    if (DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
    // Only lines whose link number starts with "Cc" have their link quantity renewed, as quantity
    // times Paritate: 3 with 12 gives 36.
    if (LeftStr(l->Fields(fIESIRI1_Nrdoclink)->AsString(), 2) == "Cc" &&
        m->IesLink->Locate("CodIes1", I64(cod), {}))
    {
        m->IesLink->Edit();
        m->IesLink->FieldByName("CANT")->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat() *
                                                    l->Fields(fIESIRI1_Paritate)->AsFloat());
        m->IesLink->Post();
    }
}

void TFrmIesiri::AnulareLegaturaBCARClick(TObject *)
{
    // With the document in browse the link is left alone.
    if (Modul()->IesTable->NetState() == dsNetBrowse)
        return;
    TDataSet *l = Linii();
    Edit(l);
    l->FieldByName("PRELUAT")->SetAsInteger(0);
    l->Fields(fIESIRI1_Infobcar)->SetAsString(String());
    Post(l);
}
