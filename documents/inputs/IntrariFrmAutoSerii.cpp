// The input document window's automatic serials of a production report: every serial-managed stock line gets its
// serial records for the received quantity and each record the serial its article's mask (or the firm's
// default mask) composes.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "documents/imports/CNirSerii.h"
#include "documents/linesources/CScanAndAdd.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/MascaSerie.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using namespace intrarifrm;

namespace
{
// Inner blanks go as well as outer ones: " A B " becomes "AB". A mask made of nothing but blanks
// ends up empty, which CheckAutoSerializare treats as having no mask.
String FaraSpatii(const String &s)
{
    return StringReplace(s, " ", "", {rfReplaceAll});
}
} // namespace

// Walks the stock lines once. For a line that is serial-managed and has a mask, the serial table
// is narrowed to its records, then each record gets its composed serial and, where they follow the
// document, its dates. Nothing happens unless both tables are open.
void TFrmIntrari::CheckAutoSerializare()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *stoc = m->NirStoc, *ser = m->NirSer;
    if (!stoc->Active() || !ser->Active())
        return;
    const String implicita = FaraSpatii(ConstantaText("MascaSerieAutomata"));
    TInfoNirStoc info;
    // A single info record is passed by address and refilled for each stock line. It is declared
    // before serii, so it is destroyed after it and the address stays valid throughout.
    std::unique_ptr<TENirSerii> serii(new TENirSerii(nullptr, nullptr, &info, ser, false));
    serii->MasterDoc = h;
    TFaraAfisare a(stoc);
    for (stoc->First(); !stoc->Eof(); stoc->Next())
    {
        // Pending edits are posted before the line's values are read and before the serial filter
        // moves to another stock line.
        Post(stoc);
        Post(ser);
        const int64_t obiect = stoc->Fields(fNIRSTOC_CodObiect)->AsLargeInt();
        info.CantNir = stoc->Fields(fNIRSTOC_CantNir)->AsFloat();
        info.TipSerie = int32_t(stoc->Fields(fNIRSTOC_TipSerie)->AsLargeInt());
        info.CodObiect = obiect;
        info.CodNIRStoc = stoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
        info.CantUM1 = stoc->Fields(fNIRSTOC_CantUM1)->AsFloat();
        info.CantUM2 = stoc->Fields(fNIRSTOC_CantUM2)->AsFloat();
        info.Paritate = stoc->Fields(fNIRSTOC_Paritate)->AsFloat();
        info.D1 = stoc->Fields(fNIRSTOC_D1)->AsFloat();
        info.D2 = stoc->Fields(fNIRSTOC_D2)->AsFloat();
        info.D3 = stoc->Fields(fNIRSTOC_D3)->AsFloat();
        info.RelatieUM1 = int32_t(stoc->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt());
        info.RelatieUM2 = int32_t(stoc->Fields(fNIRSTOC_RelatieUM2)->AsLargeInt());
        info.DenObiect = Copy(stoc->Fields(fNIRSTOC_Denobiect)->AsString(), 1, 100);
        serii->DenObiect = info.DenObiect;
        serii->TotalUM = info.CantNir;
        serii->TotalUM1 = info.CantUM1;
        serii->TotalUM2 = info.CantUM2;
        // The article's own mask wins; an empty one or a lone "?" gives way to the firm's default.
        // Blanks go before the test, so " ? " falls back too.
        String masca = FaraSpatii(GetMascaByObj(obiect));
        if (masca.isEmpty() || masca == "?")
            masca = implicita;
        // Skipped lines leave before the filter changes, so their serial records are not touched.
        if (info.TipSerie <= 0 || masca.isEmpty())
            continue;
        // the serial records of this stock line only
        ser->SetFilter("CodNirStoc = " + IntToStr(info.CodNIRStoc));
        ser->SetFiltered(true);
        // Records are appended just for a stock line that has none; existing ones are kept and
        // merely receive a new serial below.
        if (ser->IsEmpty())
            serii->TryAppendRest();
        Post(ser);
        double zile = 0;
        bool cuTG = false;
        {
            // The block closes the query before the serial records are written. When no row comes
            // back, cuTG stays false and no expiry date is written.
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText("SELECT COALESCE(A.ARETG, 0), COALESCE(O.ZILEVALABIL, 0) FROM <OWNER>.NARTOBJ O "
                         "JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL WHERE O.CODOBIECT = " +
                         IntToStr(obiect));
            q.Open();
            if (!q.IsEmpty())
            {
                cuTG = q.Fields(0)->AsLargeInt() == 1;
                zile = q.Fields(1)->AsFloat();
            }
        }
        for (ser->First(); !ser->Eof(); ser->Next())
        {
            // composed first: the composition moves over the receptions and may post the record
            const String serie = serii->CompuneSerie(m->IntrProdLink, m->NIR, stoc, 2, masca);
            // each write on its own: the serial's field rules post the record
            const auto scrie = [ser](int Camp, const Variant &V)
            {
                Edit(ser);
                ser->Fields(Camp)->SetValue(V);
                Post(ser);
            };
            scrie(fNIRSER_Serie, Variant(serie));
            // With mode 3 the production date is the document date, and the expiry adds zile whole
            // days to it: 10 March with 30 days gives 9 April, and 0 days gives the document date
            // itself. An empty document date leaves the dates as they were.
            if (DataProd == 3 && !h->Fields(fINTRARI_DataDoc)->IsNull())
            {
                const TDateTime prod = h->Fields(fINTRARI_DataDoc)->AsDateTime();
                scrie(fNIRSER_DataProd, Variant(prod));
                if (cuTG)
                    for (int c : {fNIRSER_TG, fNIRSER_TG1})
                        scrie(c, Variant(TDateTime(double(prod) + zile)));
            }
        }
    }
    // the serials of the first stock line are shown, as after a move
    stoc->First();
    // An empty stock table has no key to filter by, so the last filter stays.
    if (!stoc->IsEmpty())
        ser->SetFilter("CodNirStoc = " + IntToStr(stoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt()));
}

// ---- scanned formatted serials ----

void TFrmIntrari::Scanareserieformatata1Click(TObject *)
{
    if (Constanta("SemnifSerie") != 2)
    {
        MultiLangMsgDlg("Nu ai setat constanta##\"Semnificatie serie articol receptionat\"", String(), mtInformation,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    DoScanAndAdd("Scanare serii articole", [this](TObject *s) { OnScanareSerie(s); });
}

void TFrmIntrari::OnScanareSerie(TObject *)
{
    // The scan form and its code box are both tested before the text is read, because this runs as
    // a callback and may find either one absent.
    if (EScanAndAdd && EScanAndAdd->ECodBare)
        SelectArtBySerieFormatata(EScanAndAdd->ECodBare->Text());
}
