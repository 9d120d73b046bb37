// The sales window's partner discounts and header lookups: the partner's discount of the month (else its general
// discount) on the header and in the partner's column of the lines, the off-invoice discounts promised to the
// partner, the fiscal code checked at the tax office, the fiscal-code, commissioner, transaction-nature and
// alternative-unit lookups, and no minus sign in the quantity cell where the firm forbids it.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "crm/ValidareCF.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NIntraStatDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NUmDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/Validatori.h"

using iesirifrm::In;

using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// Builds a connection that stays without a data set until its handler supplies one. The owner
// passed in is the component that frees it, so the caller keeps a plain pointer.
TQlvDBDataConnection *Conexiune(TComponent *o, const char *Nume, std::function<void(TObject *)> La)
{
    auto *c = new TQlvDBDataConnection(o);
    c->SetName(Nume);
    c->AutoConnect = false;
    c->OnConnect = std::move(La);
    return c;
}
} // namespace

// Creates the buttons, lookup connections and menu command for discounts. PPart, TbPlata, LArtDoc
// and PopupGrila must already exist; BCodFiscal and BComisionar may be absent and are tested.
void TFrmIesiri::CreeazaComenziDiscPart()
{
    BDiscPart = intrarifrm::Buton(this, PPart, "BDiscPart", "%Disc", 206, 30, 60);
    BDiscPart->SetVisible(false);
    BDiscPart->OnClick = [this](TObject *s) { BDiscPartClick(s); };
    BValidCF = intrarifrm::Buton(this, PPart, "BValidCF", "O&K", 268, 30, 40);
    BValidCF->OnClick = [this](TObject *s) { BValidCFClick(s); };
    BGridDisc = intrarifrm::Buton(this, TbPlata, "BGridDisc", "...", 108, 4, 26);
    BGridDisc->SetVisible(false);
    BGridDisc->OnClick = [this](TObject *s) { BGridDiscClick(s); };
    if (BCodFiscal)
        BCodFiscal->OnClick = [this](TObject *s) { BCodFiscalClick(s); };
    DCDiscount = Conexiune(this, "DCDiscount", [this](TObject *s) { DCDiscountConnect(s); });
    DCComisionar = Conexiune(this, "DCComisionar", [this](TObject *s) { DCComisionarConnect(s); });
    DCNaturaTranz = Conexiune(this, "DCNaturaTranz", [this](TObject *s) { DCNaturaTranzConnect(s); });
    DCNUMAlter = Conexiune(this, "DCNUMAlter", [this](TObject *s) { DCNUMAlterConnect(s); });
    // A lookup source set earlier is kept, so this one serves as the default.
    if (BComisionar && !BComisionar->LookupSource())
        BComisionar->SetLookupSource(DCComisionar);
    // The minus-sign filter is attached only where the grid has no key handler yet; an existing
    // handler is not replaced or chained.
    if (!LArtDoc->OnKeyPress)
        LArtDoc->OnKeyPress = [this](TObject *s, char16_t &k) { LArtDocKeyPress(s, k); };
    MeniuComanda(PopupGrila, "Reordonarediscounturipelinie1", "Grupare discounturi pe linie", 0,
                 [this](TObject *s) { Reordonarediscounturipelinie1Click(s); });
    CreeazaGridDisc();
}

// ---- the partner's discount ----

void TFrmIesiri::BDiscPartClick(TObject *)
{
    PreiaDiscPart();
}

// Months are compared as year * 12 + month. For March 2024 the limit is 2024 * 12 + 3 = 24291, so
// of two rows starting in January 2024 (24289) and June 2024 (24294) the January one is used. The
// discount and its column come back through the two references.
void TFrmIesiri::DiscountPartener(int64_t Partener, double &Discount, int64_t &Coloana)
{
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const String p = IntToStr(Partener), luna = IntToStr(int64_t(lucru.An) * 12 + lucru.Luna);
    auto q = qlvtools::OpenSql(
        "SELECT COALESCE(P.DISCOUNT, 0), COALESCE(P.COLDISCOUNT, 2), (SELECT COALESCE(N1.DISCOUNT, 0) FROM "
        "<OWNER>.NPART1 N1 WHERE N1.CODPART = P.CODPART AND N1.ANSTART * 12 + N1.LUNASTART = (SELECT "
        "MAX(X.ANSTART * 12 + X.LUNASTART) FROM <OWNER>.NPART1 X WHERE X.CODPART = P.CODPART AND X.ANSTART * 12 + "
        "X.LUNASTART <= " +
        luna + ")) FROM <OWNER>.NPART P WHERE P.CODPART = " + p);
    // These defaults hold for a partner that is not found, and agree with the ones the query gives
    // for empty columns.
    Discount = 0;
    Coloana = 2;
    if (q->IsEmpty())
        return;
    // The inner select yields null when no row has started by the working month. A monthly
    // discount of 0 counts as none: 0 with a general discount of 5 gives 5, while 3 with the same
    // general discount gives 3.
    const double lunar = q->Fields(2)->IsNull() ? 0 : q->Fields(2)->AsFloat();
    Discount = lunar != 0 ? lunar : q->Fields(0)->AsFloat();
    Coloana = q->Fields(1)->AsLargeInt();
}

// Copies the partner's discount to the header, then to the form's own fields and last to the
// lines. The header is left in edit, not posted, while each changed line is posted on its own.
void TFrmIesiri::PreiaDiscPart()
{
    TDataSet *h = Antet();
    double d = 0;
    int64_t col = 2;
    DiscountPartener(h->Fields(fIESIRI_Partener)->AsLargeInt(), d, col);
    Edit(h);
    h->FieldByName("DiscountPart")->SetAsFloat(d);
    h->FieldByName("ColDiscPart")->SetAsLargeInt(col);
    DiscountPart = d;
    ColDiscPart = col;
    // Any other column number is recorded on the header but has no line field to go to, so the
    // lines stay as they are.
    if (col != 1 && col != 2)
        return;
    // Column 1 writes the discount to Addim and column 2 to Procdisc.
    const int camp = col == 1 ? fIESIRI1_Addim : fIESIRI1_Procdisc;
    // On a document of type 26 with SkipAdDimCustodie set, a line whose Custodie is not 0 keeps
    // its discount.
    auto ConditieFacturaLAAviz = [this](TDataSet *l)
    { return TipDoc() == 26 && SkipAdDimCustodie && iesirifrm::Intreg(l, "Custodie") != 0; };
    TDataSet *l = Linii();
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
        double promo = 0;
        // The tests run from left to right and stop at the first hit, so the promotional check is
        // made just for lines of kind "=" or "S". The value returned in promo is not used here.
        const bool sare = (tip != "=" && tip != "S") ||
                          ArticolPromotional(l->Fields(fIESIRI1_Codobiect)->AsLargeInt(), promo) ||
                          ConditieFacturaLAAviz(l);
        if (!sare)
        {
            Edit(l);
            l->Fields(camp)->SetAsFloat(d);
            Post(l);
        }
        // Ends the walk once the first row has been handled, without waiting for another Prior to
        // raise Bof; it also ends it when there is no row number.
        if (l->RecNo() <= 1)
            break;
    }
}

void TFrmIesiri::BGridDiscClick(TObject *)
{
    TDataSet *h = Antet();
    // The off-invoice discounts are completed only while the header is open for changes; in browse
    // the click does nothing.
    if (h->State() != dsEdit && h->State() != dsInsert && h->State() != dsSetKey)
        return;
    CompleteazaIesDisc_OFFINVOICE(h, Linii(), Modul()->IesDisc);
}

// ---- lookups ----

void TFrmIesiri::DCDiscountConnect(TObject *)
{
    // A second connect finds the data set in place and returns, so the module is not allocated
    // twice for this lookup.
    if (DCDiscount->DataSet())
        return;
    if (!DCPart->DataSet())
        DCPartConnect(this);
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDBDiscount = true;
    // The view's key is the window's address cut to its low 30 bits, which keeps it non-negative
    // and within a 32-bit integer. The other lookups here use the same key, so one window always
    // asks with the same number.
    DCDiscount->SetDataSet(ProiectSecDB->ViewMicDiscount->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmIesiri::DCComisionarConnect(TObject *)
{
    if (DCComisionar->DataSet())
        return;
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DBPartComisionar = true;
    // The edit form's class is given to the view before the view is handed to the lookup.
    DBPart->ViewMicComisionari->SetEditClass(FindEditFormClass("TFrmPart"));
    DCComisionar->SetDataSet(DBPart->ViewMicComisionari->GetView(intptr_t(this) & 0x3FFFFFFF));
    // The validator is built on the lookup's data set, so it has to come after SetDataSet. The
    // window owns it through the unique pointer.
    ValidareComisionarPart = std::make_unique<TValidarePartener>(DCComisionar->DataSet());
    ValidareComisionarPart->CanChooseBlocked = false;
}

void TFrmIesiri::BCodFiscalClick(TObject *)
{
    // The current partner is set first; closing and reopening the data set then makes it read its
    // rows again with that partner in force.
    SetPartenerCurent_CF(Antet()->Fields(fIESIRI_Partener)->AsLargeInt());
    if (TDataSet *d = DSCodFiscal ? DSCodFiscal->DataSet() : nullptr)
    {
        d->Close();
        d->Open();
    }
}

// Checks the typed fiscal code at the document's date. The partner and the date are tested first,
// and a failed test ends the command before the outside check is called.
void TFrmIesiri::BValidCFClick(TObject *)
{
    TDataSet *h = Antet();
    if (!TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Nu ai selectat partenerul ...", BPart) ||
        !TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        return;
    String mesaj;
    // ValideazaCFLaData, when set, stands in for the ANAF call. On the ANAF path, a date text that
    // cannot be read becomes today's date.
    const int rezultat =
        ValideazaCFLaData ? ValideazaCFLaData(BCodFiscal->Text(), RData->Text(), mesaj)
                          : ValideazaCFLaDataANAF(BCodFiscal->Text(), StrToDateDef(RData->Text(), Date()), mesaj);
    Info(mesaj);
    // The second check, against the database, follows only a result of 1 and is left out when the
    // CODFISCALANAF constant is 1.
    if (rezultat == 1 && Constanta("CODFISCALANAF") != 1)
        ValideazaCodFiscalInBazaRO(BCodFiscal->Text(), BPart->Text());
}

void TFrmIesiri::DCNaturaTranzConnect(TObject *)
{
    if (DCNaturaTranz->DataSet())
        return;
    TQlvDBModule::AllocModule(IntraStatDB, &TIntraStatDB::Make, Qlv32_MainSQLConnection);
    IntraStatDBAlocat = true;
    // Connected on first use, like the other lookups; later calls return at the test above and
    // keep this view.
    DCNaturaTranz->SetDataSet(IntraStatDB->VNaturaTranz->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmIesiri::DCNUMAlterConnect(TObject *)
{
    if (DCNUMAlter->DataSet())
        return;
    TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, Qlv32_MainSQLConnection);
    DBUmAlocat = true;
    DBUm->DBVUm1->SetEditClass(FindEditFormClass("TFrmUm"));
    DCNUMAlter->SetDataSet(DBUm->DBVUm1->GetView(intptr_t(this) & 0x3FFFFFFF));
}

// Setting Key to 0 swallows the character before the cell receives it. The block covers the Cant
// column alone: a minus sign typed in another column, or with no column selected, passes.
void TFrmIesiri::LArtDocKeyPress(TObject *, char16_t &Key)
{
    if (Key != u'-' || !MinusNotAllowed)
        return;
    TField *f = LArtDoc->SelectedField();
    if (f && SameText(f->FieldName(), "Cant"))
        Key = 0;
}
