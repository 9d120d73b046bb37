// The input document window's side lookups: the document added to a marketing campaign's costs, the stock
// information of the current line's article and the cost centres narrowed to the line's service account.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "crm/MarketingDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/ArticoleInfoStoc.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

using namespace intrarifrm;

// Builds the side commands and their two lookups. BContract must already exist, since its click is
// attached here.
void TFrmIntrari::CreeazaComenziInformatii()
{
    bToate = Buton(this, PTop, "bToate", "&Listare", 754, 32, 70);
    bToate->OnClick = [this](TObject *s) { bToateClick(s); };
    PopupToate = new TPopupMenu(this);
    PopupToate->SetName("PopupToate");
    AddToMarketing1 = Meniu(this, PopupToate, "AddToMarketing", "Adauga la costuri campanie marketing");
    AddToMarketing1->OnClick = [this](TObject *s) { AddToMarketingClick(s); };
    Informatiiarticole1 = Meniu(this, PopupToate, "Informatiiarticole1", "Informatii stoc articole");
    Informatiiarticole1->OnClick = [this](TObject *s) { Informatiiarticole1Click(s); };
    // A function rather than a value: the main connection is read when the lookup asks for it, not
    // when the window is built.
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    CampanieDC = new TCardLookup<TDBMarketing>(this, "CampanieDC", DBMarketing, &TDBMarketing::Make, principala,
                                               [](TDBMarketing *m) { return m->ViewMic; });
    auto *contracte = new TCardLookup<TProiectSecDB>(this, "DcContract", ProiectSecDB, &TProiectSecDB::Make,
                                                     principala,
                                                     [](TProiectSecDB *m) { return m->ViewMicContractF; });
    // Set on the concrete lookup before it is stored in DcContract; the caption is changed only if
    // the view has properties and an info object.
    contracte->DupaConectare = [](TDataSet *v)
    {
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            if (p->Info())
                p->Info()->SetCaption("Contracte");
    };
    DcContract = contracte;
    BContract->OnClick = [this](TObject *s) { BContractClick(s); };
}

// Lets the user pick a contract of the document's partner and writes its code in the header.
// EnsureConnected must come first, as ProiectSecDB is used right after it.
void TFrmIntrari::BContractClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (!h->Active() || !DcContract->EnsureConnected())
        return;
    // the supplier contracts of the document's partner
    ProiectSecDB->SetIntVar(3, 0);
    // The partner is set before the view is closed and reopened, so that the list is read for this
    // document and not for the one chosen for earlier.
    ProiectSecDB->SetIntVar(6, h->Fields(fINTRARI_Partener)->AsLargeInt());
    TDataSet *v = DcContract->DataSet();
    v->Close();
    v->Open();
    // Giving up the choice returns here, before Edit, so the header is not put into editing for
    // nothing.
    if (!AlegeDinCautare(DcContract, BContract, h->Fields(fINTRARI_CodContract)->AsLargeInt()))
        return;
    Edit(h);
    h->Fields(fINTRARI_CodContract)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
}

void TFrmIntrari::bToateClick(TObject *)
{
    // The point is the button's lower left corner turned into screen coordinates, so the menu
    // drops just below it.
    const TPoint p = bToate->ClientToScreen(TPoint(0, bToate->Height()));
    PopupToate->Popup(p.X, p.Y);
}

// The campaign is chosen from a list reopened for this document's currency and date, then linked
// to the document by its code, kind and partner. Without a choice nothing is recorded.
void TFrmIntrari::AddToMarketingClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (!h->Active() || !CampanieDC->EnsureConnected())
        return;
    // the campaigns of the document's currency and date
    DBMarketing->FilterMoneda = int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt());
    // Both filters are set before the view is reopened; a view left open would still show the
    // campaigns of an earlier document.
    DBMarketing->FilterData = h->Fields(fINTRARI_DataDoc)->AsDateTime();
    TDataSet *v = CampanieDC->DataSet();
    v->Close();
    v->Open();
    if (!AlegeDinCautare(CampanieDC, bToate, 0))
        return;
    DBMarketing->AdaugaDocMarketing(v->Fields(0)->AsLargeInt(), h->Fields(fINTRARI_CodIntr)->AsLargeInt(), TipDoc(),
                                    h->Fields(fINTRARI_Partener)->AsLargeInt());
}

void TFrmIntrari::Informatiiarticole1Click(TObject *)
{
    // no document opens from the information while this one is being edited
    ArataInfoStocArticole(intptr_t(this), LArtDoc, Modul()->IntrTable->NetState() != dsNetBrowse,
                          [this](TObject *s, TDataSet *d) { BeforeShowInfo(s, d); });
}

// Narrows the stock information to the article of the current line just before it is shown: for
// article 125 the filter is "CodObiect = 125". The filter is read at opening, hence the Close and
// Open after it.
void TFrmIntrari::BeforeShowInfo(TObject *, TDataSet *DataSet)
{
    if (!DataSet)
        return;
    if (TQlvDBDataViewProps *p = GetDataViewProps(DataSet))
        p->SetSQLFilterText("CodObiect = " + IntToStr(Modul()->Intrari1->Fields(fINTRARI1_CodObiect)->AsLargeInt()));
    DataSet->Close();
    DataSet->Open();
}

// Opens the list of cost centres in two steps: first with no account, then, for kinds 1 and 2,
// narrowed to the service account. Each early return after the first step leaves the list open
// with CodCont 0.
void TFrmIntrari::BeforeShowCC(TObject *, TDataSet *DataSet)
{
    if (!CentreCostDB)
        return;
    // The module keeps CodCont between calls, so the account of a previous line is cleared before
    // the list is read.
    CentreCostDB->CodCont = 0;
    auto redeschide = [DataSet]
    {
        if (DataSet)
        {
            DataSet->Close();
            DataSet->Open();
        }
    };
    redeschide();
    const int32_t t = TipDoc();
    if ((t != 1 && t != 2) || !KConst)
        return;
    // the centres defined for the service account of the line's article
    if (!KConst->SetRecordNartObj(Modul()->Intrari1->Fields(fINTRARI1_CodObiect)->AsLargeInt()))
        return;
    // The account sits on the article, not on the object the line holds, so the search goes from
    // CodObiect to CodArticol and then to the article's record.
    TField *articol = KConst->GetNArtObj()->FindField("CodArticol");
    if (!articol || !KConst->SetRecordNart(articol->AsLargeInt()))
        return;
    // If the article record has no ContServiciu field, CodCont stays 0 and the second reopening
    // gives the same list as the first.
    if (TField *cont = KConst->GetNArt()->FindField("ContServiciu"))
        CentreCostDB->CodCont = cont->AsLargeInt();
    redeschide();
}
