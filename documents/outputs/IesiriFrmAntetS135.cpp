// The sales window's payment-modes grid with its receiving accounts, the weighings an edit holds, the custody
// follow-up of a save, and what the header record gives the article selector and the line engine.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"

#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/DBNBankCont.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace iesirifrm;

// ---- the partner panel's lookups ----

void TFrmIesiri::LeagaSelectoareAntet()
{
    // the partner's views come with the client's connection
    for (TQlvDBDataConnection *dc : {DCPart, DSCodFiscal, DsLocatii, DSPersC})
        dc->OnConnect = [this](TObject *s) { DCPartConnect(s); };
    DCPers->OnConnect = [this](TObject *s) { DCPersConnect(s); };
    const struct
    {
        TQlvDBLookup *Buton;
        TQlvDBDataConnection *Sursa;
        const char *Camp, *Afisare;
    } legaturi[] = {{BPart, DCPart, "CODPART", "DEN_PART"},
                    {BCodFiscal, DSCodFiscal, "COD_CODFISCAL", "CODFISCAL"},
                    {BSediu, DsLocatii, "CODAGENDA", "OBS"},
                    {BContact, DSPersC, "CODPERSC", "NUME;PRENUME"},
                    {BAgent, DCPers, "CODPERS", "NUME;PRENUME"}};
    // Buttons that are missing or already have a lookup source are passed over, so a source set
    // earlier stays in place when this runs again.
    for (const auto &l : legaturi)
        if (l.Buton && !l.Buton->LookupSource())
        {
            l.Buton->SetLookupSource(l.Sursa);
            l.Buton->SetLookupField(l.Camp);
            l.Buton->SetLookupDisplay(l.Afisare);
        }
}

// ---- the payment modes of a cash-register report ----

void TFrmIesiri::CreeazaGrdBank()
{
    // With AutoConnect off, the account list is filled through DCBankContConnect and not on
    // creation. Each call makes a new connection and a new grid, so this belongs once in a
    // window's life.
    DCBankCont = new TQlvDBDataConnection(this);
    DCBankCont->SetName("DCBankCont");
    DCBankCont->AutoConnect = false;
    DCBankCont->OnConnect = [this](TObject *s) { DCBankContConnect(s); };
    grdBank = Grila(this, TbPlata, "grdBank", DsModPlata, alClient);
    if (TColumn *c = AdaugaColoana(grdBank, "DENMODPLATA", "Tip incasare", 160))
    {
        c->SetReadOnly(true);
        c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    // The row stores CODBANKCONT while the cell shows DEN_CONT. The cast is needed because the
    // lookup is set through TQlvDBColumn.
    if (auto *c = dynamic_cast<TQlvDBColumn *>(AdaugaColoana(grdBank, "CODBANKCONT", "Cont incasare", 220)))
    {
        c->SetLookupSource(DCBankCont);
        c->SetLookupField("CODBANKCONT");
        c->SetLookupDisplay("DEN_CONT");
    }
    AdaugaColoana(grdBank, "Suma", "Valoare", 100);
    grdBank->OnEditButtonClick = [this](TObject *s) { grdBankEditButtonClick(s); };
    grdBank->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t, bool &)
    { grdBankDrawACell(c, col); };
    DsModPlata->SetOnDataChange([this](TObject *s, TField *f) { DsModPlataDataChange(s, f); });
    DsModPlata->SetOnRecordChanged([this](TObject *s) { DsModPlataRecordChanged(s); });
}

// Read-only belongs to the whole column, so it has to be set again for the row the cursor is on. A
// row with TipPlata 0 locks Suma, moving to one with TipPlata 2 unlocks it, and an empty table
// leaves it unlocked.
void TFrmIesiri::DsModPlataRecordChanged(TObject *)
{
    TDataSet *mp = Modul() ? Modul()->ModPlata : nullptr;
    if (!grdBank || !mp || !mp->Active())
        return;
    // cash is what the other modes leave
    if (TQlvDBColumn *c = Coloana(grdBank, "Suma"))
        c->SetReadOnly(!mp->IsEmpty() && Intreg(mp, "TipPlata") == 0);
}

void TFrmIesiri::grdBankDrawACell(TCanvas *Canvas, TColumn *Column)
{
    TDataSet *mp = Modul() ? Modul()->ModPlata : nullptr;
    if (!Canvas || !Column || !mp || !mp->Active() || mp->IsEmpty())
        return;
    const String camp = UpperCase(Column->FieldName());
    // Both column names lead to the same test on Suma: -50 is drawn white on red, while 0 and
    // positive amounts keep the grid's colours.
    if ((camp == "SUMA" || camp == "VALOARE") && Nr(mp, "Suma") < 0)
    {
        Canvas->Brush()->SetColor(clRed);
        Canvas->Font()->SetColor(clWhite);
    }
}

// The bank filter is set on every connect, but the view is attached just once. The filter goes
// first, so a view opened from here on reads under it.
void TFrmIesiri::DCBankContConnect(TObject *)
{
    // the firm's cash desks
    SetCodBancaOnServer(1);
    if (!DCBankCont->DataSet())
    {
        TQlvDBModule::AllocModule(DBNBankCont, &TDBNBankCont::Make, Qlv32_MainSQLConnection);
        if (TipDoc() == 16)
            DBNBankCont->ForcedCodBanca = 1;
        DBNBankCont->ViewMicConturiBanka->SetEditClass(FindEditFormClass("TFrmBankCont"));
        // The view's number comes from this window's address, cut to its low 30 bits so that it
        // stays a positive 32-bit integer: 0x7FF612345678 gives 0x12345678. The same window thus
        // gets the same number each time.
        DCBankCont->SetDataSet(DBNBankCont->ViewMicConturiBanka->GetView(intptr_t(this) & 0x3FFFFFFF));
    }
    if (TQlvDBDataViewProps *p = DCBankCont->Props())
        p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowViewCase(s, d); };
    // The validator works on the view's dataset, so it is built after the view is attached and
    // replaced on each connect.
    if (TDataSet *v = DCBankCont->DataSet())
        ValidareCasaBanca = std::make_shared<TValidareContBancar>(v);
}

// Rows already fetched do not change when the server's filter does, so the view is closed, the
// filter set and the view opened again, in that order. A null DataSet falls back to the one of
// DCBankCont.
void TFrmIesiri::BeforeShowViewCase(TObject *, TDataSet *DataSet)
{
    // another window may have moved the server's bank filter since
    TDataSet *v = DataSet ? DataSet : DCBankCont->DataSet();
    if (!v)
        return;
    v->Close();
    SetCodBancaOnServer(1);
    v->Open();
}

// ---- around the save ----

void TFrmIesiri::BlocajeCantar(TQlvDBNavigatorOperation op)
{
    if (!PCantar || !PCantar->Visible())
        return;
    // the weighings the lines were taken from are held for the edit and let go with its end
    const char *cantar = nullptr, *bcar = nullptr;
    if (op == nopEdit)
    {
        cantar = "PKG_CANTAR.LOCK_RECORDS_TMPIESIRI1";
        bcar = "PKG_BCAR.LOCK_RECORDS_TMPIESIRI1";
    }
    else if (op == nopCancel)
    {
        cantar = "PKG_CANTAR.UNLOCK_ALL_USER_RECORDS";
        bcar = "PKG_BCAR.UNLOCK_ALL_USER_RECORDS";
    }
    else if (op == nopCancelAppend)
    {
        cantar = "PKG_CANTAR.ELIBEREAZA_ALL_USER_RECORDS";
        bcar = "PKG_BCAR.ELIBEREAZA_ALL_USER_RECORDS";
    }
    // Operations other than these three leave both names null, so no procedure runs for them. The
    // names are set in pairs, which is why testing one is enough.
    if (!cantar)
        return;
    ExecStoredProc(cantar);
    ExecStoredProc(bcar);
}

// ---- what the header record gives the window ----

bool TFrmIesiri::DocumentCuArticoleStoc()
{
    // One line of type "=" is enough: S, =, S gives true. A document without lines gives false.
    bool stoc = false;
    PeClona(Linii(), String(), [&](TDataSet *l) { stoc = stoc || l->Fields(fIESIRI1_Tiplinie)->AsString() == "="; });
    return stoc;
}

// The values below are copies, not links to the record. After a change of partner, date or
// location the selector keeps the old ones unless they are set again.
void TFrmIesiri::StareDinAntetS135()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int32_t t = TipDoc();
    // nothing to deliver: the document's own page
    if (PCIesiri && TbLivrare && PCIesiri->ActivePage() == TbLivrare && !DocumentCuArticoleStoc())
        PCIesiri->SetActivePage(TbDoc);
    if (DocArtObj)
    {
        if (TSelectArtObj *s = DocArtObj->FSelArt)
        {
            s->CodPart = int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt());
            s->DataReferinta = h->Fields(fIESIRI_Datadoc)->AsDateTime();
            s->ValidareBlocate = true;
            s->ValidareObiectGeneric = Constanta("ExclusFaraAtribute") == 3;
            if (In(t, {19, 20, 21}))
                s->CodLocatie = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
        }
        DocArtObj->TVALaMarja = DocumentTVALaMarja();
        DocArtObj->TVANull = DocumentFaraTVA();
        DocArtObj->ProcTVAOSS = h->Fields(fIESIRI_Proctvaoss)->AsFloat();
    }
    if (ValidarePart)
        ValidarePart->DataDoc = h->Fields(fIESIRI_Datadoc)->AsFloat();
    if (TMenuItem *i = Meniu("PrelDinColet"))
        i->SetVisible(In(t, {19, 20, 21}));
    // For other types the control is hidden if it exists, so a state shown for an earlier record
    // does not linger.
    if (In(t, {19, 20, 26}))
        AfiseazaStareRestituire();
    else if (FakeStareRestituire)
        FakeStareRestituire->SetVisible(false);
}
