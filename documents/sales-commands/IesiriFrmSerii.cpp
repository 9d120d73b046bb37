// The sales window's serials: a scanned formatted serial (external code, expiry, quantity) adds the article's line
// delivered from the stock position with that serial, a weighed batch gives its reception its serial, the
// serials of the deliveries go into the lines' remarks, and a barcode-scanned line gets its price and the
// partner's discount.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/linesources/CScanAndAdd.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsLivrare.h"

#include <memory>

using iesirifrm::In;

using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// Pieces of a scanned code that are blank or not whole numbers count as 0, so a badly printed date
// or quantity does not raise a conversion error.
int Numar(const String &s)
{
    int v = 0;
    return TryStrToInt(s, v) ? v : 0;
}

const char *const FormatSerie = "\"Semnificatie serie articol receptionat\"";
} // namespace

// The serial is cut at fixed positions counted from 1: characters 1-5 are the external code, 6-11
// the date as day, month, year, and 12-16 the quantity; what follows is not read here.
// "12345311226025007" gives code 12345, date 31.12.2026 and quantity 2.5. A serial under 17
// characters returns false.
bool DecodeazaSerieIesiri(const String &Serie, TSerieIesiri &Rez)
{
    // Cleared before the length test, so a refused serial does not leave the caller with values of
    // an earlier one.
    Rez = TSerieIesiri();
    if (Serie.length() < 17)
        return false;
    Rez.CodExtern = Copy(Serie, 1, 5);
    const String data = Copy(Serie, 6, 6);
    // Day and month are copied as text without a calendar check; the two-digit year is put in the
    // 2000s, so 26 becomes 2026 and an unreadable year becomes 2000.
    Rez.DoarTG = Copy(data, 1, 2) + "." + Copy(data, 3, 2) + "." + IntToStr(2000 + Numar(Copy(data, 5, 2)));
    const String cant = StringReplace(Copy(Serie, 12, 5), ".", ",", {rfReplaceAll});
    // When these characters are not numeric the decode still succeeds, but AreCant is not raised
    // and SelectArtBySerieFormatata then writes no quantity on the line.
    if (IsFloat(cant))
    {
        Rez.AreCant = true;
        // The first two digits are whole units and the next three are thousandths: "02500" is 2 +
        // 500 / 1000 = 2.5.
        Rez.Cant = Numar(Copy(cant, 1, 2)) + Numar(Copy(cant, 3, 3)) / 1000.0;
    }
    return true;
}

void TFrmIesiri::CreeazaComenziSerii()
{
    MeniuComanda(PopUpAdd, "Scanareserii1", "Scanare serii", 50, [this](TObject *s) { Scanareserii1Click(s); });
    MeniuComanda(PopUpAdd, "Preluareseriidinlivrarepeobservatiilinii1",
                 "Preluare serii din livrare pe observatii linii", 55,
                 [this](TObject *s) { Preluareseriidinlivrarepeobservatiilinii1Click(s); });
    DCSerii = new TQlvDBDataConnection(this);
    DCSerii->SetName("DCSerii");
    // The connection stays empty until its OnConnect runs, so the serials module is allocated by
    // DCSeriiConnect and not when the window is built.
    DCSerii->AutoConnect = false;
    DCSerii->OnConnect = [this](TObject *s) { DCSeriiConnect(s); };
}

void TFrmIesiri::Scanareserii1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    // Decoding relies on the layout selected by the value 2 of this constant; with another value
    // the scan dialog is not opened.
    if (Constanta("SemnifSerie") != 2)
    {
        Info(String("Nu ai setat constanta##") + FormatSerie);
        return;
    }
    // The smart pointer destroys the dialog when the command returns, although Application is its
    // owner. While it is open, a scan it reports goes through OnScanareSerie and may add a line,
    // so one opening can serve several articles.
    std::unique_ptr<TEScanAndAdd> d(new TEScanAndAdd(Application));
    d->OnScanareCodBare = [this](TObject *s) { OnScanareSerie(s); };
    d->ShowModal();
}

void TFrmIesiri::OnScanareSerie(TObject *Sender)
{
    if (auto *d = dynamic_cast<TEScanAndAdd *>(Sender))
        SelectArtBySerieFormatata(d->ECodBare->Text());
}

// Adds one line for the scanned article and then has it delivered from stock. The serial and
// expiry wait in Livrari as filters while the article is looked up by external code, its data is
// loaded through KConst and the line is posted; Selecteaza_din_Stoc comes last because it needs
// the posted line's row in LivrTot.
void TFrmIesiri::SelectArtBySerieFormatata(const String &Serie)
{
    TSerieIesiri s;
    if (!DecodeazaSerieIesiri(Serie, s))
    {
        Info(String("Codul scanat nu corespunde formatului setat in constanta##") + FormatSerie);
        return;
    }
    // Empties both filters on every way out, early returns and exceptions included; otherwise a
    // later delivery through the same Livrari would still carry this scan's serial and expiry.
    struct TCurata
    {
        TLivrare *L;
        ~TCurata()
        {
            if (L)
                L->DoarSeria = L->DoarTG = String();
        }
    } curata{Livrari};
    // The filter is the whole scanned text, not a decoded piece of it.
    if (Livrari)
        Livrari->DoarSeria = Serie;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The unit joins are outer, so an article without a unit is still found; the test on SECUNDARA
    // sits in the join condition for the same reason.
    q.SetSQLText("SELECT O.CODOBIECT, O.DENUMIRE, U1.CODUM1 AS UMSEC, U1.DEN_UM1 AS DENUM, U1.PARITATE FROM "
                 "<OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN <OWNER>.NUM U ON "
                 "U.CODUM = A.CODUM LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM = U.CODUM AND U1.SECUNDARA = 0 WHERE "
                 "O.CODEXTERN = :COD");
    q.ParamByName("COD").SetAsString(s.CodExtern);
    q.Open();
    if (q.IsEmpty())
    {
        Eroare(Format("Nu exista in baza de date articolul cu codul ##%s", {s.CodExtern}));
        return;
    }
    // The query has no order, so if several articles share the external code, the line gets
    // whichever comes first.
    q.First();
    const int64_t obiect = q.FieldByName("CODOBIECT")->AsLargeInt();
    // This call must succeed before GetNArtObjLuna is read, since the line's type, name, VAT and
    // default stock place come from there. If it fails the method ends with no line added.
    if (!KConst || !KConst->SetInfoObiectLuna(obiect))
        return;
    TDataSet *o = KConst->GetNArtObjLuna();
    // The guard lives until the method returns, so it spans the filling and posting of the line
    // and the stock selection too.
    intrarifrm::TGarda flag(flgFromImport);
    TDataSet *l = Linii();
    l->Append();
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(obiect);
    l->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinieArticol(iesirifrm::Intreg(o, "CodArticol")));
    l->Fields(fIESIRI1_Denobiect)->SetAsString(iesirifrm::Text(o, "Denumire"));
    if (Livrari)
        Livrari->DoarTG = s.DoarTG;
    l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(q.FieldByName("UMSEC")->AsLargeInt());
    l->Fields(fIESIRI1_Denum)->SetAsString(q.FieldByName("DENUM")->AsString());
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(iesirifrm::Intreg(o, "CodTVA"));
    l->Fields(fIESIRI1_Proctva)->SetAsFloat(iesirifrm::Nr(o, "Procent"));
    l->Fields(fIESIRI1_Gestimplicita)->SetAsLargeInt(iesirifrm::Intreg(o, "GestImplicita"));
    // Runs before the scanned quantity is written, so that quantity is the last one set on the
    // line before it is posted. Edit follows because the line has to be open for the write.
    AfterArticolSelectat(l);
    Edit(l);
    if (s.AreCant)
        l->Fields(fIESIRI1_Cant)->SetAsFloat(s.Cant);
    Post(l);
    // Copied into the window because curata empties the Livrari fields on return; without Livrari
    // the values come straight from the scan.
    ScanatDoarSeria = Livrari ? Livrari->DoarSeria : Serie;
    ScanatDoarTG = Livrari ? Livrari->DoarTG : s.DoarTG;
    TDataSet *lt = Modul()->LivrTot;
    // Locate also makes the line's delivery row the current one. If there is none, the line stays
    // on the document without a stock selection.
    if (Livrari &&
        lt->Locate("CodIesInt1", Variant(static_cast<long long>(l->Fields(fIESIRI1_Codies1)->AsLargeInt())), {}))
    {
        // Nemodal is raised just for this selection, and the guard lowers it again even if the
        // selection throws.
        Livrari->Nemodal = true;
        struct TModal
        {
            TLivrare *L;
            ~TModal() { L->Nemodal = false; }
        } modal{Livrari};
        Livrari->Selecteaza_din_Stoc(MainSource(), 0);
    }
}

// Finds the reception of the current line in NIRSTOC and appends to NIRSER a row with the full
// received quantity and the batch text as serial. DataSet supplies CodSerie and Lot. Without a
// reception for the line nothing is added.
void TFrmIesiri::ImportaSeriePeLot(TDataSet *DataSet)
{
    TIesiriDB *m = Modul();
    TDataSet *ns = m->NIRSTOC, *nser = m->NIRSER;
    const int64_t linie = Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    if (!ns || !nser || !ns->Locate("CodIes1", Variant(static_cast<long long>(linie)), {}))
        return;
    const int64_t tip = ns->Fields(fNIRSTOC_TipSerie)->AsLargeInt();
    // Serial type 1 stands for a single piece, so it needs a quantity of exactly 1: type 1 with
    // 2.5 adds no serial, while type 2 with 2.5 does. Types of 0 or less take none.
    auto Neconcordanta_Cant_Serie = [&] { return tip == 1 && ns->Fields(fNIRSTOC_CantNir)->AsFloat() != 1; };
    if (tip <= 0 || Neconcordanta_Cant_Serie())
        return;
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT * FROM <OWNER>.NSERII WHERE CODSERIE = " +
                     IntToStr(DataSet->FieldByName("CodSerie")->AsLargeInt()));
        q.Open();
        nser->Append();
        nser->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(ns->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
        nser->Fields(fNIRSER_CantNir)->SetAsFloat(ns->Fields(fNIRSTOC_CantNir)->AsFloat());
        nser->FieldByName("Serie")->SetAsString(DataSet->FieldByName("Lot")->AsString());
        // A serial already stored in NSERII is linked by its first column, so this depends on the
        // table's column order; -1 marks a serial not found there.
        nser->Fields(fNIRSER_CodSerie)->SetAsLargeInt(q.IsEmpty() ? -1 : q.Fields(0)->AsLargeInt());
        // 1 leaves the production date to SetDataProductie, 3 takes the document's date if it has
        // one, and other values leave the field as it is.
        const int64_t dataProd = Constanta("DataProd");
        if (dataProd == 1)
            SetDataProductie(ns->Fields(fNIRSTOC_CodObiect)->AsLargeInt(), nser);
        else if (dataProd == 3 && Antet()->Fields(fIESIRI_Datadoc)->AsFloat() != 0)
            nser->Fields(fNIRSER_DataProd)->SetAsDateTime(Antet()->Fields(fIESIRI_Datadoc)->AsDateTime());
        nser->Post();
    }
    catch (const Exception &e)
    {
        // the weighed line stays as the chooser wrote it; the batch is left without its serial
        if (nser->State() == dsInsert)
            nser->Cancel();
        // The error goes to the trace and is not passed on, so the caller cannot tell from an
        // exception that the serial is missing.
        iesirifrm::Urma("ImportaSeriePeLot: " + e.Message());
    }
}

void TFrmIesiri::DCSeriiConnect(TObject *)
{
    if (DCSerii->DataSet())
        return;
    TQlvDBModule::AllocModule(SeriiDB, &TSeriiDB::Make, Qlv32_MainSQLConnection);
    SeriiDBAlocat = true;
    // The view number is made from this window's address, cut to 30 bits so that it is a
    // non-negative int.
    DCSerii->SetDataSet(SeriiDB->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmIesiri::Preluareseriidinlivrarepeobservatiilinii1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    Modul()->PreiaSeriiInObs();
}
