// The supplier delivery note's header, asked before a receipt for unsupplied deliveries is generated.
#include "documents/generator/InfoGenIntrare.h"

#include "documents/CarneteDoc.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NPartDB.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
TConnection *Principala() { return static_cast<TConnection *>(Qlv32_MainSQLConnection); }

TQlvDBActiveEdit *Camp(TEInfogenIntrare *f, const char *Name, const char *Caption, const char *Field, int L, int T,
                       int W)
{
    auto *l = new TLabel(f);
    l->SetName(String("L") + Name);
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(L, T - 16, W, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(f->DsMan);
    e->SetDataField(Field);
    return e;
}

TQlvDBLookup *Lookup(TEInfogenIntrare *f, const char *Name, const char *Caption, const char *Field,
                     TQlvDBDataConnection *Sursa, const char *Cheie, const char *Afisat, int L, int T, int W)
{
    auto *b = new TQlvDBLookup(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 28);
    b->SetDataSource(f->DsMan);
    b->SetDataField(Field);
    b->SetLookupSource(Sursa);
    b->SetLookupField(Cheie);
    b->SetLookupDisplay(Afisat);
    return b;
}

TQlvNiceButton *Buton(TEInfogenIntrare *f, const char *Name, const char *Caption, int L, TModalResult R)
{
    auto *b = new TQlvNiceButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, 214, 150, 32);
    b->SetModalResult(R);
    return b;
}

// Reopens a partner view after the session's current partner changed.
void Redeschide(TDataSet *v)
{
    if (!v)
        return;
    if (v->Active())
        v->Close();
    v->Open();
}
} // namespace

TEInfogenIntrare::TEInfogenIntrare(TComponent *AOwner, TDateTime aDataDoc)
    : TQlvTitleForm(AOwner), Man(std::make_unique<TMemTable>(nullptr)), FDataDoc(aDataDoc)
{
    SetName("EInfogenIntrare");
    CreateTitleBar();
    SetCaption("Generare aviz de la furnizori");
    SetBorderStyle(bsToolWindow);
    SetClientSize(500, 256);
    SetPosition(poMainFormCenter);
    TMemTable &m = *Man;
    m.FieldDefs().Add("CarnetNIR", ftFloat);
    m.FieldDefs().Add("NrNIR", ftFloat);
    m.FieldDefs().Add("Partener", ftInteger);
    m.FieldDefs().Add("SeriaDoc", ftString, 10);
    m.FieldDefs().Add("NrDoc", ftFloat);
    m.FieldDefs().Add("DataDoc", ftDateTime);
    m.FieldDefs().Add("CodFiscal", ftInteger);
    m.FieldDefs().Add("CodLocatie", ftInteger);
    m.CreateDataSet();
    m.Append();
    CarnetNir = std::make_unique<TCarnetDoc>(41, &m, 0, 1, -1, -1, true, false, false);
    CarnetNir->RecordChange();
    CarnetNir->SetCarnetDoc();
    m.FieldByName("DataDoc")->SetAsDateTime(FDataDoc);
    m.FieldByName("DataDoc")->SetEditMask("99.99.9999");

    DsMan = new TQlvDBDataSource(this);
    DsMan->SetName("DsMan");
    DsMan->SetDataSet(&m);
    DCPart = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, Principala, [](TDBPart *p) { return p->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    DCPart->DupaConectare = [this](TDataSet *v) {
        ValidarePart = std::make_unique<TValidarePartener>(v);
        ValidarePart->CanChooseBlocked = false;
        ValidarePart->AfterPartSelected = [this](TDataSet *d) { AfterPartenerSelectat(d); };
    };
    DCCodFiscal = new TCardLookup<TDBPart>(this, "DCCodFiscal", DBPart, &TDBPart::Make, Principala,
                                           [](TDBPart *p) { return p->ViewMicCodFisc; });
    DCSediu = new TCardLookup<TDBPart>(
        this, "DCSediu", DBPart, &TDBPart::Make, Principala, [](TDBPart *p) { return p->ViewMicLocatiiPart; },
        [](TComponent *o) -> TComponent * { return new TFrmAgenda(o); });
    DCCarnet = new TQlvDBDataConnection(this);
    DCCarnet->SetName("DCCarnet");
    DCCarnet->SetDataSet(CarnetNir->ViewCarnet());

    RData = Camp(this, "RData", "Data", "DataDoc", 12, 64, 110);
    RData->DefaultMonthYear = true;
    RData->MonthYearReadOnly = true;
    ENrDoc = Camp(this, "ENrDoc", "Numar", "NrDoc", 130, 64, 120);
    RSerieDoc = Camp(this, "RSerieDoc", "Serie", "SeriaDoc", 258, 64, 80);
    BPart = Lookup(this, "BPart", "Furnizor", "PARTENER", DCPart, "CODPART", "DEN_PART", 12, 96, 476);
    BSediu = Lookup(this, "BSediu", "Sediul", "CODLOCATIE", DCSediu, "CODAGENDA", "OBS", 12, 130, 330);
    BCodFiscal = Lookup(this, "BCodFiscal", "CF", "CODFISCAL", DCCodFiscal, "COD_CODFISCAL", "CODFISCAL", 348, 130, 140);
    BCarnetLivr = Lookup(this, "BCarnetLivr", "Carnet NIR", "CARNETNIR", DCCarnet, "CODCARNET", "DENUMIRE", 12, 164,
                         476);
    // they only choose
    for (TQlvDBLookup *b : {BPart, BSediu, BCodFiscal})
        b->SetEditMode({});
    BOk = Buton(this, "BOk", "Start generare ", 180, mrOk);
    BRenunt = Buton(this, "BRenunt", "&Renunt", 338, mrCancel);
    OnCloseQuery = [this](TObject *s, bool &CanClose) { QlvTitleFormCloseQuery(s, CanClose); };
}

TEInfogenIntrare::~TEInfogenIntrare()
{
    ValidarePart.reset();
    CarnetNir.reset();
}

void TEInfogenIntrare::DoShow()
{
    TQlvTitleForm::DoShow();
    if (RSerieDoc->CanFocus())
        RSerieDoc->SetFocus();
}

void TEInfogenIntrare::AfterPartenerSelectat(TDataSet *DataSet)
{
    TDataSet *m = Man.get();
    const int64_t part = DataSet->Fields(0)->AsLargeInt();
    if (m->State() != dsInsert && m->State() != dsEdit)
        m->Edit();
    m->FieldByName("CodFiscal")->SetAsLargeInt(DataSet->FieldByName("Cod_CodFiscal")->AsLargeInt());
    SetPartenerCurent_CF(part);
    DCCodFiscal->Conecteaza();
    TDataSet *cf = DCCodFiscal->DataSet();
    Redeschide(cf);
    const int64_t codFiscal = m->FieldByName("CodFiscal")->AsLargeInt();
    if (codFiscal != 0 && cf && !cf->Locate("Cod_CodFiscal", Variant(static_cast<long long>(codFiscal)), {}))
        m->FieldByName("CodFiscal")->SetAsInteger(0);
    SetPartenerCurent_Locatii(part);
    DCSediu->Conecteaza();
    TDataSet *loc = DCSediu->DataSet();
    Redeschide(loc);
    const int64_t locatie = m->FieldByName("CodLocatie")->AsLargeInt();
    if (locatie != 0 && loc && !loc->Locate("CodAgenda", Variant(static_cast<long long>(locatie)), {}))
        m->FieldByName("CodLocatie")->SetAsInteger(0);
    if (loc && loc->RecordCount() == 1)
    {
        loc->First();
        m->FieldByName("CodLocatie")->SetAsLargeInt(loc->Fields(0)->AsLargeInt());
    }
}

void TEInfogenIntrare::QlvTitleFormCloseQuery(TObject *, bool &CanClose)
{
    if (ModalResult() != mrOk)
        return;
    TDataSet *m = Man.get();
    CanClose = TestAsInteger(m->FieldByName("NrDoc"), 0, "Introdu numar document.", ENrDoc) &&
               TestAsInteger(m->FieldByName("CarnetNIR"), 0, "Selecteaza carnet NIR !", nullptr) &&
               TestAsInteger(m->FieldByName("Partener"), 0, "Selecteaza partenerul !", BPart) &&
               TestAsInteger(m->FieldByName("CodLocatie"), 0, "Selecteaza sediul partenerului !", BSediu) &&
               TestAsInteger(m->FieldByName("CodFiscal"), 0, "`` Selecteaza cod fiscal", BCodFiscal);
}
