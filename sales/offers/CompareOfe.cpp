/*
 * Shows, in a modal read-out, the offers of one type that contain a given article and are valid at
 * some point in a period, so their prices can be compared. The constructor runs the query and
 * builds the grid; minimum quantities and prices are converted there to the unit the caller asked
 * for. DoShowCompareOfe creates the form, shows it and destroys it when it closes.
 */
#include "sales/offers/CompareOfe.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

// Set only while DoShowCompareOfe is showing the form.
TECompareOfe *ECompareOfe = nullptr;

namespace
{
// The explicit mask makes the literal independent of the session's date format; any time of day is
// dropped.
String DataSql(TDateTime d)
{
    return " To_Date('" + FormatDateTime("dd.mm.yyyy", d) + "', 'DD.MM.YYYY') ";
}
} // namespace

TECompareOfe::TECompareOfe(int64_t aTipOfe, int64_t aCodObiect, int64_t aUmSec, TDateTime aDataStart,
                           TDateTime aDataEnd)
    : TQlvDBEditForm(Application), DataStart(aDataStart), DataEnd(aDataEnd), TipOfe(aTipOfe), UmSec(aUmSec),
      CodObiect(aCodObiect)
{
    SetName("ECompareOfe");
    SetPosition(poMainFormCenter);
    SetClientWidth(720);
    SetClientHeight(380);
    sDataStart = DataSql(DataStart);
    sDataEnd = DataSql(DataEnd);
    String titlu = "Comparatie oferte \"" + GetDenObiectEXT(CodObiect) + "\" /" + FormatDateTime("dd.mm.yyyy", DataStart);
    if (DataEnd != DataStart)
        titlu += "->" + FormatDateTime("dd.mm.yyyy", DataEnd);
    SetCaption(titlu);

    LFiltru = new TLabel(this);
    LFiltru->SetName("LFiltru");
    LFiltru->SetParent(this);
    LFiltru->SetAlign(alTop);
    LFiltru->SetCaption("Introdu conditia de filtrare");
    BFindText = new TQlvTouchButton(this);
    BFindText->SetName("BFindText");
    BFindText->SetParent(this);
    BFindText->SetCaption("Cauta text#<F4>");
    BFindText->SetBounds(420, 0, 120, 22);
    BFindText->OnClick = [this](TObject *s) { BFindTextClick(s); };
    BFindTextNext = new TQlvTouchButton(this);
    BFindTextNext->SetName("BFindTextNext");
    BFindTextNext->SetParent(this);
    BFindTextNext->SetCaption("Repeta cautarea#<F5>");
    BFindTextNext->SetBounds(540, 0, 120, 22);
    BFindTextNext->OnClick = [this](TObject *s) { BFindTextClick(s); };
    BIesire = new TQlvTouchButton(this);
    BIesire->SetName("BIesire");
    BIesire->SetParent(this);
    BIesire->SetCaption(String());
    BIesire->SetBounds(660, 0, 60, 22);
    BIesire->SetModalResult(mrCancel);

    View = std::make_unique<TQlvDBSQLTable>(nullptr);
    View->SetConnection(Qlv32_MainSQLConnection);
    // Two periods overlap when each starts no later than the other ends: for 10 to 20 March, an
    // offer of 15 to 30 March is listed and one of 1 to 9 March is not. u1 finds the unit family
    // of the offered unit, and um the requested unit within it. With a paritate of 12, a minimum
    // of 24 becomes 2 and a price of 5 becomes 60. The left joins keep offers lacking a partner,
    // currency or matching unit; without that unit both converted values are null.
    View->SetSQLText("SELECT o.nrdoc, o.datastart, o.dataend, p.den_part, um.den_um1, o1.cantmin/um.paritate cantmin, "
                     "o1.pret*um.paritate pret, m.simbol moneda \n"
                     "FROM <OWNER>.oferta o \n"
                     "  inner join <OWNER>.oferta1 o1 ON o1.codoferta = o.codoferta \n"
                     "  left join <OWNER>.npart p ON p.codpart = o.partener \n"
                     "  left join <OWNER>.nmonede m ON m.codmoneda = o.moneda \n"
                     "  left join <OWNER>.num1 u1 ON u1.codum1 = o1.umsec \n"
                     "  left join <OWNER>.num1 um ON um.codum = u1.codum AND um.codum1 = " +
                     IntToStr(UmSec) + " \nWHERE o1.codobiect = " + IntToStr(CodObiect) + " \n  AND o.tipdoc = " +
                     IntToStr(TipOfe) + " \n  AND O.DataEnd >= " + sDataStart + " \n  AND O.DataStart <= " + sDataEnd);
    View->Open();
    for (const char *n : {"CANTMIN", "PRET"})
        if (TField *f = View->FindField(n))
            f->SetDisplayFormat("#,##0.####");
    View->First();
    Ds = new TDataSource(this);
    Ds->SetName("Ds");
    Ds->SetDataSet(View.get());
    Grid = iesirifrm::Grila(this, this, "Grid", Ds, alClient);
    iesirifrm::Coloane(Grid, {{"NrDoc", "NrDoc"}, {"DataStart", "Data start"}, {"DataEnd", "Data End"},
                              {"Den_Part", "Partener"}, {"CantMin", "Cant.Min."}, {"Den_UM1", "UM"},
                              {"Pret", "Pret"}, {"Moneda", "Moneda"}});
}

// View, a member, is destroyed before the base class frees the owned Ds, so Ds must let go of the
// dataset first.
TECompareOfe::~TECompareOfe()
{
    if (Ds)
        Ds->SetDataSet(nullptr);
    if (ECompareOfe == this)
        ECompareOfe = nullptr;
}

// The grid settings are keyed by offer type, so each type has its own layout.
void TECompareOfe::DoShow()
{
    Grid->InitConfig(Name(), IntToStr(TipOfe), "?");
    TQlvDBEditForm::DoShow();
}

// Serves both search buttons; the sender decides between a new search and repeating the last one.
void TECompareOfe::BFindTextClick(TObject *Sender)
{
    if (Sender == BFindText)
        Grid->FindText();
    else
        Grid->FindNext();
}

// The form lives only for this call, and the caller gets nothing back. Should ShowModal throw, the
// destructor still clears ECompareOfe.
void DoShowCompareOfe(int64_t TipOfe, int64_t CodObiect, int64_t UmSec, TDateTime DataStart, TDateTime DataEnd)
{
    std::unique_ptr<TECompareOfe> f = std::make_unique<TECompareOfe>(TipOfe, CodObiect, UmSec, DataStart, DataEnd);
    f->AfterConstruction();
    ECompareOfe = f.get();
    f->ShowModal();
    ECompareOfe = nullptr;
}
