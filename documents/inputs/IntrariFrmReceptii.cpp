// The input document window's receptions: new receptions and stock lines from the article lines' remains, a
// reception deleted with its lines, the management unit of a reception and the deliveries already made from it,
// its operated flag, perishability, the currency prices and the additional-unit quantities of the stock lines.
#include "documents/inputs/IntrariFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "production/data/NProdCompDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using namespace intrarifrm;

namespace
{
// The index constant must belong to the table passed in: fNIR_ with NIR, fNIRSTOC_ with NirStoc.
// Nothing here would catch a mix-up.
int64_t I(TDataSet *d, int c)
{
    return d->Fields(c)->AsLargeInt();
}
double F(TDataSet *d, int c)
{
    return d->Fields(c)->AsFloat();
}
} // namespace

// ---- new and deleted receptions ----

void TFrmIntrari::bAddNIRClick(TObject *)
{
    TIntrariDB *m = Modul();
    if (!NIR_Negru)
        return;
    // Read before the new record is made, because afterwards the current row of NIR is the new
    // reception. 0 means there was no reception to copy from, and the new one keeps the unit it
    // was given.
    const int64_t gest = m->NIR->Active() && !m->NIR->IsEmpty() ? I(m->NIR, fNIR_Gest) : 0;
    // Checked before the record is created, so that no empty reception appears when nothing
    // remains.
    if (!NIR_Negru->Resturi(trPozitive, false))
        return;
    NIR_Negru->TNIRLIVRForceNewRecord();
    NIR_Negru->InsertResturi();
    if (gest != 0)
    {
        Edit(m->NIR);
        m->NIR->Fields(fNIR_Gest)->SetAsLargeInt(gest);
        Post(m->NIR);
    }
}

// Unlike bAddNIRClick, this adds the remains to the current reception and creates a new one only
// when there is none.
void TFrmIntrari::bAddNirStocClick(TObject *)
{
    TIntrariDB *m = Modul();
    if (!NIR_Negru || !NIR_Negru->Resturi(trPozitive, false))
        return;
    if (!m->NIR->Active() || m->NIR->IsEmpty())
        NIR_Negru->TNIRLIVRForceNewRecord();
    NIR_Negru->InsertResturi();
}

void TFrmIntrari::BDelNIRClick(TObject *)
{
    // The line deletion is handed over as a callback, so stock lines removed together with their
    // reception take the same route through DeleteLNirStoc as the method offers elsewhere.
    StergeCuLiniile(Modul()->NIR, Modul()->NirStoc, [this] { DeleteLNirStoc(DsNirStoc); });
}

// Lets the article object delete the line when there is one; a plain Delete on the current row is
// the fallback when NIR_Negru or its DocArtObj is null.
void TFrmIntrari::DeleteLNirStoc(TDataSource *)
{
    if (NIR_Negru && NIR_Negru->DocArtObj)
        NIR_Negru->DocArtObj->DeleteRecord(true);
    else
        Modul()->NirStoc->Delete();
}

// ---- reception field changes ----

void TFrmIntrari::DsNIRRecordChanged(TObject *)
{
    TDataSet *nir = Modul()->NIR;
    // Remembers the unit of the reception just entered. DsNIRDataChange compares against it to
    // tell a real change from a repeated notification; 0 stands for no reception.
    OldNirGest = nir->Active() && !nir->IsEmpty() ? I(nir, fNIR_Gest) : 0;
}

// Reacts to two columns. A changed number is passed to the document book, and a changed management
// unit is carried over to the article lines that have no default unit yet.
void TFrmIntrari::DsNIRDataChange(TObject *, TField *Field)
{
    // A null Field means the notice is not about one particular column, so there is nothing to
    // compare.
    if (!Field)
        return;
    TIntrariDB *m = Modul();
    TDataSet *nir = m->NIR;
    if (Field->Index() == fNIR_NrNir)
    {
        if (m->CarnetReceptii)
            m->CarnetReceptii->TryChangeNrDoc();
        return;
    }
    if (Field->Index() != fNIR_Gest)
        return;
    const int64_t gest = I(nir, fNIR_Gest);
    // Besides an unchanged unit, this skips changes made while NIR_Negru is itself working out
    // default units, which must not be written back to the article lines from here.
    if (gest == OldNirGest || (NIR_Negru && NIR_Negru->InGestImplicieProcess))
        return;
    TDataSet *stoc = m->NirStoc, *l = m->Intrari1;
    // Posted before the clone is taken, so that values still being typed on the stock line are
    // part of what the loop reads.
    Post(stoc);
    if (NIR_Negru)
        NIR_Negru->CancelLocatii(I(nir, fNIR_CodNir));
    // Clones keep the grids where they are and let the reception filter be set without touching
    // the one on the visible table.
    TMemTable linii(nullptr), art(nullptr);
    linii.CloneCursor(*stoc);
    art.CloneCursor(*l);
    linii.SetFilter("CODNIR = " + IntToStr(I(nir, fNIR_CodNir)));
    linii.SetFiltered(true);
    // An article line that already has a default unit keeps it. If the reception moves to unit 5,
    // a line holding 0 gets 5 and a line holding 3 stays at 3.
    for (linii.First(); !linii.Eof(); linii.Next())
        if (art.Locate("CodIntr1", Variant(I(&linii, fNIRSTOC_CodIntr1)), {}) &&
            I(&art, fINTRARI1_GestImplicita) == 0)
        {
            art.Edit();
            art.Fields(fINTRARI1_GestImplicita)->SetAsLargeInt(gest);
            art.Post();
        }
    // Updated last, so that a second notification for the same value ends at the comparison above.
    OldNirGest = gest;
}

void TFrmIntrari::DsNirStocRecordChanged(TObject *)
{
    TDataSet *s = Modul()->NirStoc;
    if (!s->Active() || s->IsEmpty())
        return;
    // A quantity in an additional unit can be typed only if the line has that unit; both an empty
    // text and "0" count as none.
    if (TQlvDBColumn *c = Coloana(LNirStoc, "CantUM1"))
        c->SetReadOnly(s->Fields(fNIRSTOC_UM1)->AsString().isEmpty() || s->Fields(fNIRSTOC_UM1)->AsString() == "0");
    if (TQlvDBColumn *c = Coloana(LNirStoc, "CantUM2"))
        c->SetReadOnly(s->Fields(fNIRSTOC_UM2)->AsString().isEmpty() || s->Fields(fNIRSTOC_UM2)->AsString() == "0");
    if (TQlvDBColumn *c = Coloana(LNirStoc, "CodLocatie"))
        c->SetReadOnly(!InEditare());
    // the registration price is typed only on a line registered at a sale-type price
    if (TQlvDBColumn *c = Coloana(LNirStoc, "Pret"))
        c->SetReadOnly(!(s->Fields(fNIRSTOC_DifPret)->AsInteger() == 1 && AccesGranted("ModiPUInreg")));
    LAdaos->SetCaption(GetSAdaos(s));
}

// ---- the stock grid's commands ----

void TFrmIntrari::BSeriiClick(TObject *)
{
    if (!NIR_Negru)
        return;
    // The supplier has to be set before the serial window opens, since it is read from the current
    // header at this moment.
    NIR_Negru->CodFurnizor = Modul()->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt();
    // The first argument is true outside edit mode; LNirStocEditButtonClick passes false to open
    // the same window for editing.
    NIR_Negru->ReceptiePeSerii(!InEditare(), nullptr);
}

void TFrmIntrari::LNirStocColumns3TitleButtonClick(TObject *Sender)
{
    if (!InEditare())
    {
        ArataStopEditare();
        return;
    }
    if (NIR_Negru && ValidareIoArt)
        NIR_Negru->SelectAllCodIoArt(ValidareIoArt->IoArtProps, dynamic_cast<TControl *>(Sender));
}

void TFrmIntrari::LNirStocColumns6TitleButtonClick(TObject *Sender)
{
    if (!InEditare())
    {
        ArataStopEditare();
        return;
    }
    if (!NIR_Negru)
        return;
    NIR_Negru->FAlignControl = dynamic_cast<TWinControl *>(Sender);
    NIR_Negru->CalculPreturiInregistrare();
}

void TFrmIntrari::LNirStocColumns11TitleButtonClick(TObject *Sender)
{
    TIntrariDB *m = Modul();
    // The header must be in insert or edit. In any other state the click does nothing and shows no
    // message.
    const TQlvDBNetState st = m->IntrTable->NetState();
    if (!NIR_Negru || (st != dsNetInsert && st != dsNetEdit) || !m->NIR->Active() || m->NIR->IsEmpty())
        return;
    const int64_t gest = m->NIR->Fields(fNIR_Gest)->AsLargeInt();
    // With the constant at 2 the implicit locations of the unit are applied directly. Any other
    // value goes on to the list of locations and works with that.
    if (Constanta("AutoLocatieNIR") == 2)
    {
        NIR_Negru->SetLocatiiImpliciteGest(gest);
        return;
    }
    // The connection comes first because OnBeforeShowLocatiiGest leaves at once when the source
    // has no data set.
    if (!DsLocatiiGest->EnsureConnected())
        return;
    OnBeforeShowLocatiiGest();
    NIR_Negru->SetAllLocatiiGest(DsLocatiiGest->DataSet(), Sender);
}

// Sets the reception's management unit for the location list, then reloads it and returns to the
// location of the current stock line.
void TFrmIntrari::OnBeforeShowLocatiiGest()
{
    TIntrariDB *m = Modul();
    TDataSet *s = m->NirStoc, *v = DsLocatiiGest->DataSet();
    if (!v || !m->NIR->Active() || m->NIR->IsEmpty())
        return;
    const int64_t loc = s->Active() && !s->IsEmpty() ? s->Fields(fNIRSTOC_CodLocatie)->AsLargeInt() : 0;
    SetGestCurentaLocatii(m->NIR->Fields(fNIR_Gest)->AsLargeInt(), loc);
    // Closed and opened again after the unit is set, so the rows are read for the new unit and not
    // kept from the previous one.
    v->Close();
    v->Open();
    v->Locate("CodLocatie", Variant(loc), {});
}

void TFrmIntrari::LNirStocColumns15TitleButtonClick(TObject *)
{
    TDataSet *s = Modul()->NirStoc;
    const int64_t relatie = s->Active() && !s->IsEmpty() ? s->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt() : 0;
    // A conversion needs edit mode, a first additional unit and a relation from 1 to 12. A line
    // with relation 0 or 13 ends in the same notice as a document that is not being edited.
    if (InEditare() && s->Fields(fNIRSTOC_UM1)->AsLargeInt() >= 1 && relatie >= 1 && relatie <= 12)
        GetCantFromRelatiiUM(false);
    else
        ArataStopEditare();
}

void TFrmIntrari::PopUpNirstocPopup(TObject *)
{
    TDataSet *s = Modul()->NirStoc;
    if (PopupNirStoc->Items()->Count() > 0 && s->Active())
        PopupNirStoc->Items()->Items(0)->SetCaption("CodNirstoc = " + s->Fields(fNIRSTOC_CodNirStoc)->AsString());
}

// Decides whether the reception may move to GestNoua; DCGestConnect wires it to the choice of a
// unit. Returning false refuses the choice. OldNirGest is refreshed on the way, even when the
// answer is no.
bool TFrmIntrari::BeforeSelectareGestiune(int64_t GestNoua)
{
    TDataSet *nir = Modul()->NIR;
    OldNirGest = I(nir, fNIR_Gest);
    const int64_t cod = I(nir, fNIR_CodNir);
    // A reception code below 1 or an unchanged unit is accepted without asking the database.
    if (cod < 1 || GestNoua == OldNirGest)
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Collects the distinct delivery types that drew on this reception's stock lines. No rows
    // means that nothing was delivered and the change is free.
    q.SetSQLText("SELECT DISTINCT TIPLIVR FROM <OWNER>.LIVR1 L1, <OWNER>.LIVR L WHERE L.CODLIVR = L1.CODLIVR AND "
                 "EXISTS (SELECT CODNIRSTOC FROM <OWNER>.NIRSTOC NS WHERE CODNIR = " +
                 IntToStr(cod) + " AND CODNIRSTOC = L1.CODNIRSTOC)");
    q.Open();
    if (q.IsEmpty())
        return true;
    // The whole result is searched for type 13 before any question is put, because a price
    // modification forbids the change outright, while other deliveries only call for a
    // confirmation.
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(0)->AsLargeInt() == 13)
        {
            MultiLangMsgDlg("Acest NIR este deja implicat in modificari de pret.##Nu poti modifica gestiunea.",
                            String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    return MultiLangMsgDlg("Atentie, au fost facute deja livrari din acest NIR. ## Doresti totusi sa schimbi "
                           "gestiunea ?",
                           String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

// Toggles the operated flag under two conditions: it cannot be cleared once deliveries exist, and
// it cannot be set while the document itself is not operated.
void TFrmIntrari::LNirOperatClick()
{
    TIntrariDB *m = Modul();
    TDataSet *nir = m->NIR;
    const int64_t operat = I(nir, fNIR_Operat);
    if (operat == 1 && LivrariDinReceptie(I(nir, fNIR_CodNir)))
    {
        MultiLangMsgDlg("``Exista livrari din aceasta receptie. \r\rNu o poti seta ca NEOPERATA", String(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (operat != 1 && I(m->IntrTable, fINTRARI_Operat) == 0)
    {
        MultiLangMsgDlg("``Nu poti seta ca OPERAT NIR-ul unui document NEOPERAT ", String(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    Edit(nir);
    // Turns 1 into 0, as (1 + 1) % 2, and 0 into 1. The record is left in edit here, to be posted
    // later.
    nir->Fields(fNIR_Operat)->SetAsLargeInt((operat + 1) % 2);
}

// ---- perishability ----

void TFrmIntrari::BPerisabClick(TObject *)
{
    TIntrariDB *m = Modul();
    // The table returned by the module is owned by this pointer and freed on every way out,
    // including a "no" to the question.
    std::unique_ptr<TQlvDBSQLTable> coef(m->GetTabelaPerisabilitati());
    if (!coef || coef->IsEmpty())
        return;
    if (MultiLangMsgDlg("Aplic procente perisabilitati automat?``", String(), mtConfirmation, taCenter,
                        {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    TDataSet *nir = m->NIR, *stoc = m->NirStoc, *ser = m->NirSer;
    // Keeps SkipNirStocDataChange raised for the duration of the loop, so the quantities written
    // here are not handled as if they had been typed.
    TGarda g(SkipNirStocDataChange);
    for (nir->Last(); !nir->Bof(); nir->Prior())
    {
        for (stoc->First(); !stoc->Eof(); stoc->Next())
        {
            // Articles with no coefficient in the table keep their quantity.
            if (!coef->Locate("CodObiect", Variant(I(stoc, fNIRSTOC_CodObiect)), {}))
                continue;
            const double vechi = F(stoc, fNIRSTOC_CantNir);
            // Calculated from the supplier's quantity and not from the current received one, so
            // running the command twice gives the same result. A CantFurn of 10 with a coefficient
            // of 0.985 gives 9.85 each time.
            const double nou = QlvRound(F(stoc, fNIRSTOC_CantFurn) * coef->Fields(1)->AsFloat(), 4);
            Edit(stoc);
            stoc->Fields(fNIRSTOC_CantNir)->SetAsFloat(nou);
            if (I(stoc, fNIRSTOC_TipSerie) == 2 && ser && ser->Active() &&
                ser->Locate("CODNIRSTOC", Variant(I(stoc, fNIRSTOC_CodNirStoc)), {}))
            {
                Edit(ser);
                // The serial row is shifted by the difference instead of being overwritten. If the
                // line goes from 10 to 9.85, a serial holding 4 becomes 3.85. vechi therefore has
                // to be read before the line is changed.
                ser->Fields(fNIRSER_CantNir)->SetAsFloat(F(ser, fNIRSER_CantNir) + nou - vechi);
                Post(ser);
            }
            Post(stoc);
        }
    }
}

// ---- currency prices and units of the stock lines ----

void TFrmIntrari::ActualizeazaPUVAL()
{
    // Called even when currency prices are not followed; the check comes after it.
    GetCursValutar();
    if (!FUrmarirePUVAL)
        return;
    TDataSet *s = Modul()->NirStoc;
    if (!s->Active())
        return;
    TGarda g(SkipNirStocDataChange);
    s->DisableControls();
    try
    {
        for (s->First(); !s->Eof(); s->Next())
        {
            Edit(s);
            s->Fields(fNIRSTOC_PUVal)->SetAsFloat(
                QlvRound((F(s, fNIRSTOC_Pret) - F(s, fNIRSTOC_Adaos)) / FCursBalantaValuta, 4));
            Post(s);
        }
    }
    catch (...)
    {
        // Controls must be enabled again as many times as they were disabled, or the grid would
        // stay frozen after an error. The exception is then passed on.
        s->EnableControls();
        throw;
    }
    s->EnableControls();
}

void TFrmIntrari::CalculeazaCantUM2NIRSTOC()
{
    TIntrariDB *m = Modul();
    TDataSet *s = m->NirStoc;
    TMemTable art(nullptr);
    // The article line is looked up in a clone, so the current line of the article grid does not
    // move.
    art.CloneCursor(*m->Intrari1);
    if (!art.Locate("CodIntr1", Variant(I(s, fNIRSTOC_CodIntr1)), {}))
        return;
    const double q = F(&art, fINTRARI1_Cant), p = F(&art, fINTRARI1_Paritate), u = F(&art, fINTRARI1_CantUM2);
    const double inUnitati = p != 0 ? q / p : 0;
    const double paritate = F(s, fNIRSTOC_Paritate);
    // A zero in any of these leaves CantUM2 as it is and keeps the divisions below away from zero.
    if (inUnitati == 0 || u == 0 || paritate == 0)
        return;
    TGarda g(SkipNirStocDataChange);
    Edit(s);
    s->Fields(fNIRSTOC_CantUM2)->SetAsFloat(
        QlvRound(paritate * (F(s, fNIRSTOC_CantFurn) / paritate) * u / inUnitati, 5));
}

void TFrmIntrari::PropagaParitateInNirSer()
{
    TIntrariDB *m = Modul();
    TDataSet *s = m->NirStoc, *ser = m->NirSer;
    // Lines with serial type 0 have no serial row to bring into step.
    if (I(s, fNIRSTOC_TipSerie) == 0 || !ser || !ser->Active() || ser->IsEmpty())
        return;
    const double nou = F(s, fNIRSTOC_Paritate);
    if (nou == 0)
        return;
    TGarda g(SkipNirStocDataChange);
    Edit(ser);
    // The quantity goes first because it still needs the serial's old Paritate, which the next
    // statement overwrites.
    ser->Fields(fNIRSER_CantNir)->SetAsFloat(F(ser, fNIRSER_CantNir) * F(ser, fNIRSER_Paritate) / nou);
    ser->Fields(fNIRSER_Paritate)->SetAsFloat(nou);
    Post(ser);
}

void TFrmIntrari::DCGestConnect(TDataSet *View)
{
    // The validator belongs to one view, so the previous one is discarded and a new one built at
    // each connection. Deleting a null pointer on the first call does nothing.
    delete ValidareGest;
    ValidareGest = new TValidareGestiune(View);
    // An empty choice is allowed; a real one is put to BeforeSelectareGestiune, with the unit's
    // code read from the first column.
    ValidareGest->BeforeGestSelected = [this](TDataSet *Ales, bool &CanSelect)
    { CanSelect = !Ales || BeforeSelectareGestiune(Ales->Fields(0)->AsLargeInt()); };
    if (TQlvDBDataViewProps *p = GetDataViewProps(View))
        p->AfterChoose = [this](TObject *s) { AfterSelectGest(s); };
}

void TFrmIntrari::DCProdCompConnect()
{
    if (DCProdComp->DataSet())
        return;
    TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
    // The view is asked for under a number taken from this window's address. The mask keeps 30
    // bits, so the number stays positive in a 32-bit integer.
    DCProdComp->SetDataSet(ProdCompDB->ViewMicArtIntrRest->GetView(intptr_t(this) & 0x3FFFFFFF));
}

// Until this has run ValidareIoArt may be null, which is why LNirStocColumns3TitleButtonClick
// tests it. The document type is copied at connection time.
void TFrmIntrari::DCTipContConnect(TDataSet *View)
{
    delete ValidareIoArt;
    ValidareIoArt = new TIoArtLuna(View);
    ValidareIoArt->TipDoc = TipDoc();
}

void TFrmIntrari::BDelNirStocClick(TObject *)
{
    LNirStoc->DeleteSelectedRecords();
}

void TFrmIntrari::BRepartizareGestClick(TObject *)
{
    if (NIR_Negru)
        NIR_Negru->DoRepartizareGestImplicite();
}

// A button in any column other than the operated flag does nothing.
void TFrmIntrari::LNirEditButtonClick(TObject *)
{
    TField *f = LNir->SelectedField();
    if (f && f->Index() == fNIR_Operat)
        LNirOperatClick();
}

void TFrmIntrari::LNirStocEditButtonClick(TObject *Sender)
{
    TField *f = LNirStoc->SelectedField();
    if (!f || !NIR_Negru)
        return;
    const String c = UpperCase(f->FieldName());
    // the first column's button: the line's serials, editable
    if (LNirStoc->SelectedIndex() == 0)
        NIR_Negru->ReceptiePeSerii(false, nullptr);
    else if (c == "DENOBIECT")
        NIR_Negru->ChangeObiectNirLivr(Sender);
    else if (c == "DENUM" && NIR_Negru->DocArtObj)
        NIR_Negru->DocArtObj->SelecteazaUMSec(LNirStoc->InplaceEditor() ? static_cast<TControl *>(LNirStoc->InplaceEditor())
                                                                        : static_cast<TControl *>(LNirStoc));
}
