// The sales window's fiscal receipt: an invoice collected on the spot through the cash register, refused when
// negative or already collected, and a receipt that differs by a few cents spread into the invoice's VAT.
#include "documents/outputs/IesiriFrm.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
// Collects the open invoice through the cash register and settles the rounding gap that may
// follow. BCasaDeMarcatClick runs its refusals first, then EmiteBonFactura hands back the
// receipt's total. The gap between that total and ValoareFacturaPentruBon goes to
// RegleazaDiferentaBonFactura, which lets a database procedure spread it.
double Rotunjit(double v, int Zecimale)
{
    const double f = std::pow(10.0, Zecimale);
    return std::round(v * f) / f;
}
} // namespace

// Shows the warning itself, so a caller has nothing left to do on true but stop.
bool TFrmIesiri::ExistaBon()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT NRBON, DATABON FROM <OWNER>.EMULARE WHERE CODIES = " +
                 IntToStr(Antet()->Fields(fIESIRI_Codies)->AsLargeInt()) + " ORDER BY CODIES");
    q.Open();
    if (q.Eof())
        return false;
    MultiLangMsgDlg("``Exista deja un bon emis pentru aceasta factura ! \r\rVezi bon " + q.Fields(0)->AsString() + "/" +
                        q.Fields(1)->AsString(),
                    "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0);
    return true;
}

double TFrmIesiri::ValoareFacturaPentruBon() const
{
    TDataSet *h = Antet();
    const double val = h->FindField("ValDoc")->AsFloat(), tva = h->FindField("TVADoc")->AsFloat();
    // Net and VAT are rounded apart and then added, which can differ from rounding the total:
    // 10.008 with VAT 1.604 gives 8.40 + 1.60 = 10.00, not 10.01. Kind 26 rounds the total once.
    return TipDoc() == 26 ? Rotunjit(val, 2) : Rotunjit(val - tva, 2) + Rotunjit(tva, 2);
}

void TFrmIesiri::RegleazaDiferentaBonFactura(double Diferenta)
{
    // amounts compared as decimals: 129 - 119 is exactly 10, not a hair above it
    const double d = Rotunjit(Diferenta, 5);
    // A gap of 0.001 is ignored, 10 is still spread and 10.01 is not.
    if (!(std::fabs(d) > 0.001 && std::fabs(d) <= 10) || Constanta("RezDifBonFactura") != 1)
        return;
    // A decimal comma from the locale would split the number into two procedure arguments, so 0,05
    // is sent as 0.05.
    const String text = StringReplace(FormatFloat("0.#####", d), ",", ".", {rfReplaceAll});
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.DISTRIBUIE_DIFERENTA_FACTURA(" +
                                           IntToStr(Antet()->Fields(fIESIRI_Codies)->AsLargeInt()) + "," + text +
                                           "); END;");
    // Refreshed only in browse state, so unsaved edits in the header are left alone.
    if (auto *t = dynamic_cast<TQlvDBMasterTable *>(Antet()); t && t->State() == dsBrowse)
        t->NetRefresh();
    Info(Format("Datorita diferentei de %s dintre valoarea bonului si cea a facturii, valoarea TVA-ului de pe factura "
                "a modificata",
                {FormatFloat("0.#####", d)}));
}

void TFrmIesiri::BCasaDeMarcatClick(TObject *)
{
    TIesiriDB *m = Modul();
    if (m->FromEmulare || ExistaBon())
        return;
    if (Antet()->FindField("ValDoc")->AsFloat() < 0)
    {
        MultiLangMsgDlg("``Nu poti incasa prin casa de marcat o factura cu valoare negativa !", String(), mtWarning,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    double bon = 0;
    // Without a callback, or when it returns false, no adjustment follows; otherwise a total of 0
    // would count as a gap.
    const bool salvat = EmiteBonFactura && EmiteBonFactura(bon);
    if (salvat)
        RegleazaDiferentaBonFactura(bon - ValoareFacturaPentruBon());
}
