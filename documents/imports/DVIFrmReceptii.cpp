// The customs import window's reception and delivery pages: the page guards, receptions per warehouse with their
// operated flag and warehouse changes, the stock lines' reactions and units, deliveries and their stock picking,
// price modifications, the self-running transport distribution, and the printing of receptions.
#include "documents/imports/DVIFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/imports/CCertifRecept.h"
#include "documents/imports/CNirSerii.h"
#include "documents/imports/DVICols.h"
#include "documents/imports/NDVIDB.h"
#include "documents/imports/NTransportDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/printlists/ListCertif.h"
#include "documents/printlists/ListFactIes.h"
#include "documents/printlists/ListNirDoc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "tools/ModifPret.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace intrarifrm;

namespace
{
void Mesaj(const String &Text, TMsgDlgType Tip)
{
    MultiLangMsgDlg(Text, String(), Tip, taCenter, {mbOK}, mbOK, 0);
}
// Field-change events can arrive with no field at all, so a null Field counts as no match and
// callers need no check of their own.
bool Este(TField *Field, int Pozitie)
{
    return Field && Field->Index() == Pozitie;
}
// dsSetKey counts as editing too. A null dataset counts as not being edited, so a caller can pass
// one without a test.
bool InEditare(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}
// The user id is part of the section name, so the label choices BPrintClick stores for one user do
// not overwrite another's in the same file.
String SectiuneEtichete()
{
    return "ETICHETA_RECEPTII_" + IntToStr(Qlv32_MainSQLConnection->VS.g_UserID);
}
} // namespace

// ---- pages ----

bool TFrmDVI::AreArticoleStocSemn(bool Pozitive) const
{
    // The search runs on an unfiltered clone, so it sees every invoice line while the grid's own
    // record and filter stay where they are. Only lines with TipLinie "=" count, and the sign test
    // is strict: a line with quantity 0 satisfies neither the positive nor the negative question.
    TMemTable c;
    c.CloneCursor(*Modul()->Intrari1, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fINTRARI1_TipLinie)->AsString() == "=" &&
            (Pozitive ? c.Fields(fINTRARI1_Cant)->AsFloat() > 0 : c.Fields(fINTRARI1_Cant)->AsFloat() < 0))
            return true;
    return false;
}

// Runs before the page is left and can still veto the move; PCImportChange then runs on the new
// page. The only page with a condition for leaving it is TbDVI, which needs a date.
void TFrmDVI::PCImportChanging(TObject *, bool &AllowChange)
{
    AllowChange = true;
    if (PCImport->ActivePage() == TbDVI)
    {
        TDataSet *dvi = Modul()->DVI;
        if (dvi->Fields(fDVI_DataDoc)->IsNull())
        {
            if (auto *e = dynamic_cast<TWinControl *>(FindComponent("RDataDVI")))
                e->SetFocus();
            Post(dvi);
        }
        // The date is read again after the post, so only a date that is still empty at this point
        // keeps the user on the page.
        if (dvi->Fields(fDVI_DataDoc)->IsNull())
        {
            Mesaj("Introdu data DVI", mtError);
            AllowChange = false;
            return;
        }
    }
    // This is reached only when leaving is allowed. PCImportChange goes back to OldTab when the
    // new page is refused, and PaginaPermisa reads a null OldTab as "no page has been left yet".
    OldTab = dynamic_cast<TQlvTabSheet *>(PCImport->ActivePage());
}

// The reception page needs its engine and a positive stock line, but the line test is waived while
// no page has been left yet. The delivery page needs its engine and a negative line, with no such
// waiver. With a single line of -3 the delivery page opens and the reception page is refused once
// OldTab is set.
bool TFrmDVI::PaginaPermisa(TQlvTabSheet *Pagina) const
{
    if (Pagina == TbReceptie)
        return NIR_Negru && (!OldTab || AreArticoleStocSemn(true));
    if (Pagina == tbLivrare)
        return NIR_Rosu && AreArticoleStocSemn(false);
    return true;
}

void TFrmDVI::PCImportChange(TObject *)
{
    TDVIDB *m = Modul();
    auto *pagina = dynamic_cast<TQlvTabSheet *>(PCImport->ActivePage());
    if (!PaginaPermisa(pagina))
    {
        // The page has already changed when this handler runs, so a refusal means switching back
        // by hand. TbDoc is the fallback for the case where there is no earlier page.
        PCImport->SetActivePage(OldTab ? OldTab : TbDoc);
        return;
    }
    if (pagina == TbReceptie)
    {
        // Moving to the first reception comes before the test below, which reads the warehouse of
        // the current record. Value 3 of AutoGestNIR distributes on each entry to the page, value
        // 2 only if that first reception still has warehouse 0. Neither does so unless the
        // document header is being edited.
        m->NIR->First();
        const int64_t auto_ = Constanta("AutoGestNIR");
        if (InEditare(m->IntrTable) &&
            (auto_ == 3 || (auto_ == 2 && !m->NIR->IsEmpty() && m->NIR->Fields(fNIR_Gest)->AsLargeInt() == 0)))
            BRepartizareGestClick(this);
    }
    else if (pagina == tbLivrare)
        m->LivrTot->First();
}

// ---- receptions ----

void TFrmDVI::bAddNIRClick(TObject *)
{
    // Resturi is asked first and answers whether there are positive remains to receive. Without
    // that check a click on a fully received document would leave an empty reception behind.
    if (!NIR_Negru || !NIR_Negru->Resturi(trPozitive, false))
        return;
    NIR_Negru->TNIRLIVRForceNewRecord();
    NIR_Negru->InsertResturi();
}

void TFrmDVI::bAddNirStocClick(TObject *)
{
    if (!NIR_Negru || !NIR_Negru->Resturi(trPozitive, false))
        return;
    // Unlike bAddNIRClick, the remains go into the existing receptions' context; a new reception
    // is forced only when the document has none to hold the lines.
    if (Modul()->NIR->IsEmpty())
        NIR_Negru->TNIRLIVRForceNewRecord();
    NIR_Negru->InsertResturi();
}

void TFrmDVI::BDelNIRClick(TObject *)
{
    TDVIDB *m = Modul();
    if (!NIR_Negru || m->NIR->IsEmpty())
        return;
    TDataSet *s = m->NirStoc;
    // The code is kept in a local because the loop below finds the stock lines through it,
    // independently of where the cursors stand after each deletion.
    const int64_t nir = m->NIR->Fields(fNIR_CodNir)->AsLargeInt();
    // Each pass searches again from scratch, as a deletion moves the cursor. The filter is tested
    // on every pass because an active one would hide lines of this reception from Locate, and
    // DeleteRecord may leave one switched on.
    for (;;)
    {
        if (s->Filtered())
            s->SetFiltered(false);
        if (!s->Locate("CodNir", Variant(static_cast<long long>(nir)), {}))
            break;
        // The count is compared before and after the deletion. If no row went away, the same line
        // would be found again for ever, so the loop stops.
        const int inainte = s->RecordCount();
        NIR_Negru->DocArtObj->DeleteRecord(true);
        if (s->RecordCount() == inainte)
            break;
    }
    m->NIR->Delete();
}

// Answers whether the operated flag may be flipped from its present value, and shows the reason
// itself when it may not. Clearing it is barred once deliveries were made from the reception;
// setting it is barred while the document itself is not operated.
bool TFrmDVI::CanSetOperat()
{
    TDVIDB *m = Modul();
    TDataSet *nir = m->NIR;
    if (nir->Fields(fNIR_Operat)->AsLargeInt() == 1)
    {
        if (LivrariDinReceptie(nir->Fields(fNIR_CodNir)->AsLargeInt()))
        {
            Mesaj("``Exista livrari din aceasta receptie. \r\rNu o poti seta ca NEOPERATA", mtError);
            return false;
        }
        return true;
    }
    if (m->IntrTable->Fields(fINTRARI_Operat)->AsLargeInt() == 0)
    {
        Mesaj("``Nu poti seta ca OPERAT NIR-ul unui document NEOPERAT ", mtError);
        return false;
    }
    return true;
}

void TFrmDVI::LNirEditButtonClick(const String &Coloana)
{
    TDataSet *nir = Modul()->NIR;
    if (UpperCase(Coloana) != "OPERAT" || nir->IsEmpty() || !CanSetOperat())
        return;
    // The flag is flipped in edit mode and left unposted: 1 becomes 0, and any other value,
    // including an empty one read as 0, becomes 1.
    Edit(nir);
    nir->Fields(fNIR_Operat)->SetAsLargeInt(nir->Fields(fNIR_Operat)->AsLargeInt() == 1 ? 0 : 1);
}

void TFrmDVI::DsNIRRecordChanged(TObject *)
{
    // This is the reference value for DsNIRDataChange, which treats the warehouse as changed only
    // when it differs from the one remembered here.
    OldNirGest = Modul()->NIR->Fields(fNIR_Gest)->AsLargeInt();
}

// A new warehouse is acted on only when it differs from OldNirGest and the engine is not assigning
// warehouses itself. Without the InGestImplicieProcess test, the automatic distribution would set
// off this reaction for each reception it writes.
void TFrmDVI::DsNIRDataChange(TObject *, TField *Field)
{
    TDVIDB *m = Modul();
    TDataSet *nir = m->NIR;
    if (Este(Field, fNIR_NrNir) && m->CarnetReceptii)
        m->CarnetReceptii->TryChangeNrDoc();
    else if (Este(Field, fNIR_Gest) && Field->AsLargeInt() != OldNirGest && NIR_Negru &&
             !NIR_Negru->InGestImplicieProcess)
    {
        // The order matters: the pending stock line is posted first, since GestImpliciteDVI1 walks
        // the lines through a clone. The locations are then cancelled, as they were chosen for the
        // previous warehouse.
        Post(m->NirStoc);
        NIR_Negru->CancelLocatii(nir->Fields(fNIR_CodNir)->AsLargeInt());
        GestImpliciteDVI1();
    }
}

// Copies the current reception's warehouse to the customs lines behind its stock lines, filling
// gaps only. If the reception moves to warehouse 3, a customs line with GestImplicita 0 gets 3 and
// one that already has 2 keeps 2.
void TFrmDVI::GestImpliciteDVI1()
{
    TDVIDB *m = Modul();
    TDataSet *nir = m->NIR, *v = m->DVI1;
    const int64_t gest = nir->Fields(fNIR_Gest)->AsLargeInt();
    TMemTable stoc;
    stoc.CloneCursor(*m->NirStoc, true);
    // Declared after the clone, so it is destroyed before it and can still clear the filter, also
    // when a post below throws.
    struct Garda
    {
        TMemTable &c;
        ~Garda() { c.SetFiltered(false); }
    } garda{stoc};
    stoc.SetFiltered(false);
    stoc.SetFilter("CODNIR = " + IntToStr(nir->Fields(fNIR_CodNir)->AsLargeInt()));
    stoc.SetFiltered(true);
    for (stoc.First(); !stoc.Eof(); stoc.Next())
    {
        // A filter on the customs lines would make Locate miss some of them. It is not put back,
        // and the cursor stays on the last line found, so callers must not count on the position
        // of DVI1 afterwards.
        if (v->Filtered())
            v->SetFiltered(false);
        if (!v->Locate("CodDVI1", Variant(static_cast<long long>(stoc.Fields(fNIRSTOC_CodDVI1)->AsLargeInt())), {}))
            continue;
        if (v->Fields(fDVI1_GestImplicita)->AsLargeInt() != 0)
            continue;
        Edit(v);
        v->Fields(fDVI1_GestImplicita)->SetAsLargeInt(gest);
        Post(v);
    }
}

// Called before a warehouse picked from the list is accepted. It also refreshes OldNirGest, so
// that the change event which follows compares with the value before the choice.
void TFrmDVI::BeforeSelectareGestiune(TDataSet *DataSet, bool &CanChoose)
{
    TDataSet *nir = Modul()->NIR;
    CanChoose = true;
    OldNirGest = nir->Fields(fNIR_Gest)->AsLargeInt();
    const int64_t cod = nir->Fields(fNIR_CodNir)->AsLargeInt();
    // The warehouse code is expected in the first field of the picker's dataset. With no dataset
    // the old value stands in, which makes the choice count as no change and lets it pass.
    const int64_t noua = DataSet ? DataSet->Fields(0)->AsLargeInt() : OldNirGest;
    if (cod < 1 || noua == OldNirGest)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Collects the distinct types of the deliveries that took goods from any stock line of this
    // reception. An empty result means nothing has left it, so the warehouse may change without a
    // question.
    q.SetSQLText("SELECT DISTINCT TIPLIVR FROM <OWNER>.LIVR1 L1, <OWNER>.LIVR L WHERE L.CODLIVR = L1.CODLIVR AND "
                 "EXISTS (SELECT CODNIRSTOC FROM <OWNER>.NIRSTOC NS WHERE CODNIR = " +
                 IntToStr(cod) + " AND CODNIRSTOC = L1.CODNIRSTOC)");
    q.Open();
    if (q.IsEmpty())
        return;
    // Type 13, the one the message ties to price modifications, forbids the change outright. It is
    // looked for among all the rows before the softer question below, because there the user could
    // still answer yes.
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(0)->AsLargeInt() == 13)
        {
            Mesaj("Acest NIR este deja implicat in modificari de pret.##Nu poti modifica gestiunea.", mtInformation);
            CanChoose = false;
            return;
        }
    CanChoose = MultiLangMsgDlg("Atentie, au fost facute deja livrari din acest NIR. ## Doresti totusi sa schimbi "
                                "gestiunea ?",
                                String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

void TFrmDVI::BRepartizareGestClick(TObject *)
{
    if (NIR_Negru)
        NIR_Negru->DoRepartizareGestImplicite();
}

void TFrmDVI::BRepartizClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (!NIR_Negru)
        return;
    // The header's supplement is spread over the receptions by the engine, using the distribution
    // type, VAT type and pro rata stored in the same header, so these must be set before the
    // button is used.
    NIR_Negru->DistribuieSupliment(h->Fields(fINTRARI_ValSuplim)->AsFloat(),
                                   int32_t(h->Fields(fINTRARI_TipRepSuplim)->AsLargeInt()),
                                   int32_t(h->Fields(fINTRARI_TipTVA)->AsLargeInt()),
                                   int32_t(h->Fields(fINTRARI_ProRata)->AsLargeInt()), String());
    if (FUrmarirePUVAL)
        GetAllPUAVal();
}

void TFrmDVI::BSeriiClick(TObject *)
{
    if (NIR_Negru)
        NIR_Negru->ReceptiePeSerii(!InEditare(Modul()->IntrTable), DsNirStoc);
}

// ---- stock lines ----

void TFrmDVI::DsNirStocRecordChanged(TObject *)
{
    TDataSet *s = Modul()->NirStoc;
    if (NIR_Negru && NIR_Negru->DocArtObj)
        NIR_Negru->DocArtObj->DetailRecordChange();
    // The column locks depend on the row, so they are set again at each move: the price opens only
    // where DifPret is not 0, and each extra quantity only where its unit is filled in. Coloana
    // may return null, hence the tests.
    if (TQlvDBColumn *c = Coloana(LNirStoc, "Pret"))
        c->SetReadOnly(s->Fields(fNIRSTOC_DifPret)->AsFloat() == 0);
    if (TQlvDBColumn *c = Coloana(LNirStoc, "CantUM1"))
        c->SetReadOnly(s->Fields(fNIRSTOC_UM1)->AsLargeInt() == 0);
    if (TQlvDBColumn *c = Coloana(LNirStoc, "CantUM2"))
        c->SetReadOnly(s->Fields(fNIRSTOC_UM2)->AsLargeInt() == 0);
    if (LAdaos)
        LAdaos->SetCaption("Adaos " + GetSAdaos(s) + " %");
    // the open serial window follows the line's serial kind
    if (ENirSerii && ENirSerii->Visible())
    {
        if (ENirSerii->PanelGrid)
            ENirSerii->PanelGrid->SetEnabled(s->Fields(fNIRSTOC_TipSerie)->AsLargeInt() > 0);
        ENirSerii->EnableTipSerie();
    }
    if (UMSpecObj && LDimensiuni && !s->IsEmpty())
        LDimensiuni->SetCaption(UMSpecObj->PuneDimensiuni(s->Fields(fNIRSTOC_UM1)->AsLargeInt(), true, false));
}

// Central reaction to an edit in a stock line. The reception engine hears of it first, then the
// branches below recompute what depends on the changed field. A notice without a field is dropped.
void TFrmDVI::DsNirStocDataChange(TObject *, TField *Field)
{
    TDVIDB *m = Modul();
    TDataSet *s = m->NirStoc;
    if (!Field)
        return;
    // rows being inserted are the engines' own (remains, take-overs): they are told only of a row being edited
    if (NIR_Negru && s->State() == dsEdit && !NIR_Negru->InInsertResturi)
    {
        if (NIR_Negru->DocArtObj)
            NIR_Negru->DocArtObj->DetailDataChange(Field);
        NIR_Negru->DataChangeReceptii(Field);
    }
    // While SkipRelatieUM is set, everything below is passed over, not just the unit conversions.
    // The engines above have been told by then.
    if (UMSpecObj && UMSpecObj->SkipRelatieUM)
        return;
    // CantFurn and CantUM1 are each derived from the other further down, one branch per direction,
    // while D1, D2 and D3 recompute through CalcUMuri. Only one branch runs per event, chosen by
    // the field's position.
    const int poz = Field->Index();
    // The serials entered so far describe the previous article, so they are emptied when the
    // article changes.
    if (poz == fNIRSTOC_CodObiect)
        GolesteDataset(m->NirSer);
    else if (poz == fNIRSTOC_Pret || poz == fNIRSTOC_PretAchiz)
    {
        if (LAdaos)
            LAdaos->SetCaption("Adaos " + GetSAdaos(s) + " %");
        if (FUrmarirePUVAL)
        {
            // The foreign currency price is the price without its markup, divided by the balance
            // rate and rounded to 4 decimals: price 120, markup 20 and rate 5 give 20. No branch
            // here reacts to PUVal, so writing it does not start another round in this chain.
            GetCursValutar();
            Edit(s);
            s->Fields(fNIRSTOC_PUVal)->SetAsFloat(QlvRound(
                (s->Fields(fNIRSTOC_Pret)->AsFloat() - s->Fields(fNIRSTOC_Adaos)->AsFloat()) / FCursBalantaValuta, 4));
        }
        // Entering a new purchase price drops the supplement spread onto the line before. A change
        // of Pret alone leaves it in place.
        if (poz == fNIRSTOC_PretAchiz && s->Fields(fNIRSTOC_Supliment)->AsFloat() != 0)
        {
            Edit(s);
            s->Fields(fNIRSTOC_Supliment)->SetAsFloat(0);
        }
    }
    else if (poz == fNIRSTOC_TG)
        TGInSerieUnica();
    else if (poz == fNIRSTOC_CantNir)
        CalculeazaCantUM2NIRSTOC();
    else if (poz == fNIRSTOC_Paritate)
        PropagaParitateInNirSer();
    else if (UMSpecObj && poz == fNIRSTOC_CantFurn)
        UMSpecObj->CalcPreluatUM1(s->Fields(fNIRSTOC_UMSec)->AsLargeInt(), s->Fields(fNIRSTOC_UM1)->AsLargeInt());
    else if (UMSpecObj && poz == fNIRSTOC_CantUM1)
        UMSpecObj->CalcPreluatUM(s->Fields(fNIRSTOC_UMSec)->AsLargeInt(), s->Fields(fNIRSTOC_UM1)->AsLargeInt());
    else if (UMSpecObj && (poz == fNIRSTOC_D1 || poz == fNIRSTOC_D2 || poz == fNIRSTOC_D3))
        UMSpecObj->CalcUMuri(s->Fields(fNIRSTOC_UMSec)->AsLargeInt(), s->Fields(fNIRSTOC_UM1)->AsLargeInt());
}

// Carries the stock line's TG to its serial, but only when the line has exactly one. With two or
// more there would be no telling which serial the value belongs to.
void TFrmDVI::TGInSerieUnica()
{
    TDVIDB *m = Modul();
    TDataSet *s = m->NirStoc;
    const int64_t stoc = s->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
    TMemTable ser;
    ser.CloneCursor(*m->NirSer, true);
    ser.SetFiltered(false);
    // Holds the last serial met, so it means something only together with a count of exactly 1.
    int64_t unica = 0;
    int numar = 0;
    for (ser.First(); !ser.Eof(); ser.Next())
        if (ser.Fields(fNIRSER_CodNirStoc)->AsLargeInt() == stoc)
        {
            ++numar;
            unica = ser.Fields(fNIRSER_CodNirSer)->AsLargeInt();
        }
    if (numar != 1)
        return;
    // The clone only did the counting; the write goes through the live dataset, whose filter is
    // lifted so that the serial can be found. Its cursor is left on that serial.
    TDataSet *ns = m->NirSer;
    if (ns->Filtered())
        ns->SetFiltered(false);
    if (!ns->Locate("CodNirSer", Variant(static_cast<long long>(unica)), {}))
        return;
    Edit(ns);
    // Copied as a Variant and not as a typed number.
    ns->Fields(fNIRSER_TG)->SetValue(s->Fields(fNIRSTOC_TG)->Value());
    Post(ns);
}

// ---- units of the stock lines ----

void TFrmDVI::CalculeazaCantUM2NIRSTOC()
{
    TDVIDB *m = Modul();
    TDataSet *s = m->NirStoc;
    // Every early return in this method leaves CantUM2 as it was: a parity of 0, a missing customs
    // or invoice line, or an invoice quantity that would make the divisor 0.
    const double paritate = s->Fields(fNIRSTOC_Paritate)->AsFloat();
    if (paritate == 0)
        return;
    const double r = s->Fields(fNIRSTOC_CantFurn)->AsFloat() / paritate;
    // The way back from a stock line to its invoice line has two steps: CodDVI1 leads to the
    // customs line, whose CodIntr1 leads to the invoice line. Unfiltered clones are used so that
    // the grids on both tables do not move.
    TMemTable vama, linii;
    vama.CloneCursor(*m->DVI1, true);
    vama.SetFiltered(false);
    if (!vama.Locate("CodDVI1", Variant(static_cast<long long>(s->Fields(fNIRSTOC_CodDVI1)->AsLargeInt())), {}))
        return;
    linii.CloneCursor(*m->Intrari1, true);
    linii.SetFiltered(false);
    if (!linii.Locate("CodIntr1", Variant(static_cast<long long>(vama.Fields(fDVI1_CodIntr1)->AsLargeInt())), {}))
        return;
    const double par = linii.Fields(fINTRARI1_Paritate)->AsFloat();
    const double q = par != 0 ? linii.Fields(fINTRARI1_Cant)->AsFloat() / par : 0;
    if (q == 0)
        return;
    const double u = linii.Fields(fINTRARI1_CantUM2)->AsFloat();
    Edit(s);
    s->Fields(fNIRSTOC_CantUM2)->SetAsFloat(QlvRound(paritate * r * u / q, 5));
}

// Rescales the current serial so that parity times quantity stays the same. With an old parity of
// 2 and quantity 30, a new parity of 6 gives quantity 10.
void TFrmDVI::PropagaParitateInNirSer()
{
    TDVIDB *m = Modul();
    TDataSet *s = m->NirStoc, *ser = m->NirSer;
    if (s->Fields(fNIRSTOC_TipSerie)->AsLargeInt() == 0 || !ser->Active() || ser->IsEmpty())
        return;
    const double nou = s->Fields(fNIRSTOC_Paritate)->AsFloat();
    if (nou == 0)
        return;
    // Lowers the flag on every way out, including an exception from the post; left raised, it
    // would keep serial validation switched off afterwards.
    struct Garda
    {
        ~Garda() { flgSkipValidSerii = false; }
    } garda;
    flgSkipValidSerii = true;
    Edit(ser);
    // The quantity is computed first because it needs the serial's old parity, which the next
    // statement overwrites.
    ser->Fields(fNIRSER_CantNir)->SetAsFloat(ser->Fields(fNIRSER_Paritate)->AsFloat() *
                                             ser->Fields(fNIRSER_CantNir)->AsFloat() / nou);
    ser->Fields(fNIRSER_Paritate)->SetAsFloat(nou);
    Post(ser);
}

// Follows the current invoice line to its customs line and on to the first stock line that
// matches. On true, Stoc stands on that line. On false it may not even be open, so it must not be
// read.
bool TFrmDVI::StocDeLinieFactura(TMemTable &Stoc) const
{
    TDVIDB *m = Modul();
    TMemTable vama;
    vama.CloneCursor(*m->DVI1, true);
    vama.SetFiltered(false);
    if (!vama.Locate("CodIntr1", Variant(static_cast<long long>(m->Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt())),
                     {}))
        return false;
    Stoc.CloneCursor(*m->NirStoc, true);
    Stoc.SetFiltered(false);
    return Stoc.Locate("CodDVI1", Variant(static_cast<long long>(vama.Fields(fDVI1_CodDVI1)->AsLargeInt())), {});
}

void TFrmDVI::GetCantFromRelatiiUM(bool aKStoc)
{
    TDVIDB *m = Modul();
    // Owns the dialog: on leaving, it resets FromKStoc, deletes the form and lets pending messages
    // run, in that order and also after an exception.
    struct Garda
    {
        TFrmDVI *f;
        TFrmRelatieUMSpec *d;
        ~Garda()
        {
            f->FromKStoc = false;
            delete d;
            Application->ProcessMessages();
        }
    } g{this, new TFrmRelatieUMSpec(nullptr)};
    TFrmRelatieUMSpec *d = g.d;
    // Set before the dialog is shown, because both handlers attached below read it to decide
    // whether they work on the invoice line or on the stock line.
    FromKStoc = aKStoc;
    d->FOnInitData = [this](TObject *s) { OnInitRelatiiUM(s); };
    d->FOnSaveData = [this](TObject *s) { OnSaveRelatiiUM(s); };
    // The article is read by field name since the two tables share the names DenObiect and
    // CodObiect, whereas the position constants belong to one table each.
    TDataSet *sursa = aKStoc ? static_cast<TDataSet *>(m->Intrari1) : static_cast<TDataSet *>(m->NirStoc);
    d->PDen->SetCaption(sursa->FieldByName("DenObiect")->AsString());
    d->CodObiect = sursa->FieldByName("CodObiect")->AsLargeInt();
    d->ShowModal();
}

void TFrmDVI::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    TMemTable *t = d->Manevra.get();
    auto M = [t](const char *n) { return t->FieldByName(n); };
    TMemTable stocLinie;
    TDataSet *ns = m->NirStoc;
    if (FromKStoc)
    {
        // The dialog works with the quantity multiplied by the parity: 4 at parity 2.5 is shown as
        // 10. OnSaveRelatiiUM divides it back.
        const double cant = l->Fields(fINTRARI1_Cant)->AsFloat() * l->Fields(fINTRARI1_Paritate)->AsFloat();
        M("Cant")->SetAsFloat(cant);
        M("Par")->SetAsFloat(l->Fields(fINTRARI1_Paritate)->AsFloat());
        if (StocDeLinieFactura(stocLinie))
        {
            // From here on ns means the matching stock line. When none matches, it stays on the
            // live table's current record. CantUM1 is taken over only if that line still holds the
            // same total quantity, within 1e-9; after a partial reception it would describe
            // another amount.
            ns = &stocLinie;
            if (std::fabs(ns->Fields(fNIRSTOC_CantFurn)->AsFloat() * ns->Fields(fNIRSTOC_Paritate)->AsFloat() - cant) <
                1e-9)
                M("CantUM1")->SetAsFloat(ns->Fields(fNIRSTOC_CantUM1)->AsFloat());
        }
    }
    else
    {
        M("Cant")->SetAsFloat(ns->Fields(fNIRSTOC_CantFurn)->AsFloat() * ns->Fields(fNIRSTOC_Paritate)->AsFloat());
        M("CantUM1")->SetAsFloat(ns->Fields(fNIRSTOC_CantUM1)->AsFloat());
        M("Par")->SetAsFloat(ns->Fields(fNIRSTOC_Paritate)->AsFloat());
    }
    // the stock line's own dimensions stand; only the empty ones take the invoice line's
    const std::pair<int, int> dims[] = {{fNIRSTOC_D1, fINTRARI1_D1}, {fNIRSTOC_D2, fINTRARI1_D2},
                                        {fNIRSTOC_D3, fINTRARI1_D3}};
    const char *nume[] = {"D1", "D2", "D3"};
    double val[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        val[i] = ns->Fields(dims[i].first)->AsFloat();
        // This fallback applies only when the dialog was opened from the invoice line. Opened from
        // a stock line, an empty dimension stays 0.
        if (FromKStoc && val[i] == 0)
            val[i] = l->Fields(dims[i].second)->AsFloat();
        M(nume[i])->SetAsFloat(val[i]);
    }
    d->Par = M("Par")->AsFloat();
    d->D1 = val[0];
    d->D2 = val[1];
    d->D3 = val[2];
    d->Cod_UM = GetCodUMPrincipala(ns->Fields(fNIRSTOC_UMSec)->AsLargeInt());
    d->Den_UM = GetDenumire(d->Cod_UM, "CODUM", "DEN_UM", "NUM");
    d->Den_UM1 = GetDenumire(ns->Fields(fNIRSTOC_UM1)->AsLargeInt(), "CODUM", "DEN_UM", "NUM");
    d->Rel = int(ns->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt());
    M("RelatieUM1")->SetAsInteger(d->Rel);
}

void TFrmDVI::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDVIDB *m = Modul();
    TMemTable *t = d->Manevra.get();
    const double par = t->FieldByName("Par")->AsFloat();
    // Turns the dialog's total back into the document's unit: 10 at parity 2.5 is stored as 4. A
    // parity of 0 gives 0, which avoids the division.
    const double cant = par != 0 ? t->FieldByName("Cant")->AsFloat() / par : 0;
    const double d1 = t->FieldByName("D1")->AsFloat(), d2 = t->FieldByName("D2")->AsFloat(),
                 d3 = t->FieldByName("D3")->AsFloat();
    if (FromKStoc)
    {
        TDataSet *l = m->Intrari1;
        // The dimensions go to the engine and not into the invoice line, which receives only the
        // quantity. They are handed over before the invoice line is changed and posted.
        if (NIR_Negru)
            NIR_Negru->PropagaDims(d1, d2, d3);
        Edit(l);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(cant);
        TryToPost(l);
    }
    else
    {
        TDataSet *ns = m->NirStoc;
        Edit(ns);
        // Each assignment can raise DsNirStocDataChange, where a dimension sets off a unit
        // calculation. CantFurn comes last, so the quantity confirmed in the dialog replaces
        // whatever those calculations may have put there.
        ns->Fields(fNIRSTOC_D1)->SetAsFloat(d1);
        ns->Fields(fNIRSTOC_D2)->SetAsFloat(d2);
        ns->Fields(fNIRSTOC_D3)->SetAsFloat(d3);
        ns->Fields(fNIRSTOC_CantFurn)->SetAsFloat(cant);
        TryToPost(ns);
    }
}

// Returns true only when the dialog was shown. Beforehand the document must be in editing, the
// line must have a second unit, and its relation must lie between 1 and 12.
bool TFrmDVI::LNirStocUMSpecClick(TObject *)
{
    TDVIDB *m = Modul();
    TDataSet *s = m->NirStoc;
    if (s->IsEmpty())
        return false;
    if (!InEditare(m->IntrTable))
    {
        ShowTimeMessage(2000, nullptr, LNirStoc->Left(), LNirStoc->Top(), 140, 70, faceStopMark);
        return false;
    }
    const int64_t rel = s->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt();
    if (s->Fields(fNIRSTOC_UM1)->AsLargeInt() < 1 || rel < 1 || rel > 12)
        return false;
    GetCantFromRelatiiUM(false);
    return true;
}

// ---- deliveries ----

void TFrmDVI::bAddLIVRClick(TObject *)
{
    // Mirror of bAddNIRClick for goods going out: the negative remains are taken by the other
    // engine, and no delivery is created when there are none.
    if (!NIR_Rosu || !NIR_Rosu->Resturi(trNegative, false))
        return;
    NIR_Rosu->TNIRLIVRForceNewRecord();
    NIR_Rosu->InsertResturi();
}

void TFrmDVI::bAddLivrTotClick(TObject *)
{
    if (!NIR_Rosu || !NIR_Rosu->Resturi(trNegative, false))
        return;
    // The remains are added to what is there; a new delivery is forced only when no delivery line
    // exists yet.
    if (Modul()->LivrTot->IsEmpty())
        NIR_Rosu->TNIRLIVRForceNewRecord();
    NIR_Rosu->InsertResturi();
}

void TFrmDVI::BDelLivrClick(TObject *)
{
    TDVIDB *m = Modul();
    if (!NIR_Rosu || m->Livr->IsEmpty())
        return;
    TDataSet *t = m->LivrTot;
    // Deletes whatever line is current until LivrTot is empty, with no search by code as in
    // BDelNIRClick. The count check ends the loop if a deletion removes nothing. The delivery
    // header goes after its lines.
    while (!t->IsEmpty())
    {
        const int inainte = t->RecordCount();
        NIR_Rosu->DocArtObj->DeleteRecord(true);
        if (t->RecordCount() == inainte)
            break;
    }
    m->Livr->Delete();
}

void TFrmDVI::DsLivrDataChange(TObject *, TField *Field)
{
    TDVIDB *m = Modul();
    if (Este(Field, fLIVR_NrLivr) && m->CarnetLivrari)
        m->CarnetLivrari->TryChangeNrDoc();
}

void TFrmDVI::DsLivrTotRecordChanged(TObject *)
{
    if (NIR_Rosu && NIR_Rosu->DocArtObj)
        NIR_Rosu->DocArtObj->DetailRecordChange();
    // The registered price can be typed only on lines with MG 5, the same lines that
    // LLivrTotEditButtonClick resolves by value and does not offer a stock choice for.
    if (TQlvDBColumn *c = Coloana(LLivrTot, "PretInreg"))
        c->SetReadOnly(Modul()->LivrTot->Fields(fLIVRTOT_MG)->AsLargeInt() != 5);
}

void TFrmDVI::AlegeStocLivrare(bool CuPartener)
{
    TDVIDB *m = Modul();
    if (!Livrari)
        return;
    // the session's stock pickers would otherwise keep hiding this document's stock
    struct Garda
    {
        ~Garda() { SetCodIntrExclus(0); }
    } garda;
    // The exclusion must be in force before the picker opens, and it is lifted by the guard
    // however the picker ends. The partner is passed on only when the edit button was used; a
    // double click asks for stock without it.
    SetCodIntrExclus(m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt());
    Livrari->IntrariInRosu = true;
    if (CuPartener)
        Livrari->CodPart = m->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt();
    Livrari->Selecteaza_din_Stoc(DsLivrTot, g_SubunitateDoc);
}

void TFrmDVI::LLivrTotEditButtonClick(const String &Coloana)
{
    TDVIDB *m = Modul();
    TDataSet *t = m->LivrTot;
    if (t->IsEmpty())
        return;
    // Column names are compared in upper case, so the spelling used in the grid does not matter.
    const String c = UpperCase(Coloana);
    if (c == "STOCREZOLVAT")
    {
        if (t->Fields(fLIVRTOT_MG)->AsLargeInt() == 5)
        {
            if (Livrari)
                Livrari->SolvePretAchizVal();
        }
        else
            AlegeStocLivrare(true);
    }
    else if (c == "DENOBIECT" && NIR_Rosu && NIR_Rosu->DocArtObj)
        NIR_Rosu->DocArtObj->SelecteazaUMSec(LLivrTot);
}

void TFrmDVI::LLivrTotDataDblClick(TObject *)
{
    if (Modul()->LivrTot->IsEmpty() || Modul()->LivrTot->Fields(fLIVRTOT_MG)->AsLargeInt() == 5)
        return;
    AlegeStocLivrare(false);
}

// ---- price modifications ----

void TFrmDVI::DoModiPret(int Tip)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // Resets the month flag when the method ends, also if the price modification throws, so the
    // flag does not outlive the operation.
    struct Garda
    {
        ~Garda() { Reset_Luna_Flags("PRETM_FLG"); }
    } garda;
    // The work table is emptied before either branch prepares its warehouses, so nothing from an
    // earlier run is left in it.
    CurataTabla("TMP_MANEVRA");
    const int64_t cod = h->Fields(fINTRARI_CodIntr)->AsLargeInt();
    if (Tip == 1)
    {
        // With Tip 1 the warehouses come from all the document's receptions, read through an
        // unfiltered clone; for other values the list is built from the document's code.
        // ModiPretDePeNIR runs after either one and relies on that preparation.
        TMemTable nir;
        nir.CloneCursor(*m->NIR, true);
        nir.SetFiltered(false);
        SetCoduriFiltru(&nir, "GEST", tfAll, true);
    }
    else
        SetListaGestModiPret(5, cod);
    ModiPretDePeNIR(cod, h->Fields(fINTRARI_DataDoc)->AsDateTime(), m->NirStoc, m->NIR);
}

// ---- first activation: the transport distribution running by itself ----

void TFrmDVI::QlvDBEditFormActivate(TObject *)
{
    // A form is activated again each time it regains focus. The flag is raised before any work, so
    // the automatic run below cannot start twice.
    if (Activated)
        return;
    Activated = true;
    int32_t stare = 0, tip = 0;
    double supl = 0;
    GetVarSuplimOnServer(stare, tip, supl);
    // The server state -1 is the signal for the unattended run; with any other state the window
    // opens as usual and waits for the user.
    if (stare != -1)
        return;
    TDVIDB *m = Modul();
    if (m->GeneratDinBCAR)
    {
        struct Garda
        {
            TDVIDB *m;
            ~Garda() { m->GeneratDinBCAR = false; }
        } garda{m};
        // A generated document has no receptions yet, so they are built from its positive remains
        // before the distribution, which would otherwise have no lines to work on. The guard
        // clears the flag even if this fails.
        m->Intrari1->First();
        if (NIR_Negru && NIR_Negru->Resturi(trPozitive, false))
        {
            NIR_Negru->TNIRLIVRForceNewRecord();
            NIR_Negru->InsertResturi();
        }
    }
    // The sequence is fixed: start editing, distribute the supplement, save, close. Distribution
    // needs the document in editing, and closing before the save would lose its result. A button
    // that does not exist is skipped.
    TQlvDBDefNavigatorToolbar *nav = QlvDBDefNavigatorToolbar1;
    for (TWinControl *c : {static_cast<TWinControl *>(nav->BtnEdit()), static_cast<TWinControl *>(btRepart),
                           static_cast<TWinControl *>(nav->BtnSave()), static_cast<TWinControl *>(nav->BtnIesire())})
        if (c)
            PostClick(c);
}

// ---- printing ----

int TFrmDVI::RanduriReceptii(int Articole)
{
    // One row more than the entries for short lists, a fixed 5 from six entries on: 3 receptions
    // give 4 rows, 10 give 5 and the rest is scrolled to.
    return Articole < 6 ? Articole + 1 : 5;
}

int64_t TFrmDVI::ChooseRecept(std::vector<TReceptieDeListat> &Receptii, TControl *Sender, int64_t Preselectat,
                              bool &PrimaAlegere, int64_t &Gest)
{
    // Both results use -1 for "none": it is returned when no reception is left to print or the
    // dialog is cancelled, and Gest stays -1 along with it.
    Gest = -1;
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("Receptii de listat");
    dlg.SetSorted(false);
    dlg.UseColors = true;
    int preselectat = -1;
    for (size_t i = 0; i < Receptii.size(); ++i)
    {
        const TReceptieDeListat &r = Receptii[i];
        if (r.Listat)
            continue;
        auto *item = new TQlvDBListDlgItem();
        item->Display = IntToStr(r.NrNIR) + "/" + r.DataDoc;
        item->FntColor = clBlack;
        item->FntStyle = {fsBold};
        item->BkColor = i % 2 == 0 ? clWhite : TColor(0xF0F0F0);
        item->Cod = r.CodNIR;
        // Preselectat is a reception number, not its code. The count before Add is the index the
        // new item will get; it can differ from i because receptions already printed are skipped.
        if (r.NrNIR == Preselectat)
            preselectat = dlg.Count();
        dlg.Add(item);
    }
    if (dlg.Count() == 0)
        return -1;
    // On the first call a lone reception is taken without asking. Nothing has been printed at that
    // point, so the single entry is also the first in the vector and its warehouse can be read
    // from there. Later calls show the dialog even for one entry, so the user can stop.
    if (PrimaAlegere && dlg.Count() == 1)
    {
        PrimaAlegere = false;
        Gest = Receptii.front().Gest;
        return static_cast<TQlvDBListDlgItem *>(dlg.GetItem(0))->Cod;
    }
    if (PrimaAlegere && preselectat >= 0)
        dlg.SetSelectedIndex(preselectat);
    PrimaAlegere = false;
    dlg.SetVisibleItems(RanduriReceptii(dlg.Count()));
    const int ales = dlg.Execute(Sender);
    if (ales < 0)
        return -1;
    const int64_t cod = static_cast<TQlvDBListDlgItem *>(dlg.GetItem(ales))->Cod;
    for (const TReceptieDeListat &r : Receptii)
        if (r.CodNIR == cod)
            Gest = r.Gest;
    return cod;
}

std::vector<TFrmDVI::TReceptieDeListat> TFrmDVI::ReceptiiDeListat()
{
    TDataSet *nir = Modul()->NIR;
    std::vector<TReceptieDeListat> r;
    // Controls are disabled during the walk so the grid does not follow each record. The guard
    // goes back to the starting reception before enabling them again; its code is captured before
    // First moves the cursor.
    nir->DisableControls();
    struct Garda
    {
        TDataSet *d;
        int64_t cod;
        ~Garda()
        {
            if (!d->IsEmpty())
                d->Locate("CodNir", Variant(static_cast<long long>(cod)), {});
            d->EnableControls();
        }
    } garda{nir, nir->IsEmpty() ? 0 : nir->Fields(fNIR_CodNir)->AsLargeInt()};
    for (nir->First(); !nir->Eof(); nir->Next())
        r.push_back({nir->Fields(fNIR_CodNir)->AsLargeInt(), nir->Fields(fNIR_NrNir)->AsLargeInt(),
                     LeftStr(RData ? RData->Text() : String(), 50), nir->Fields(fNIR_Gest)->AsLargeInt(), false});
    return r;
}

void TFrmDVI::BPrintClick(TObject *Sender)
{
    TDVIDB *m = Modul();
    auto *buton = dynamic_cast<TControl *>(Sender);
    // The button's name selects list 244 for the reverse side; every other sender prints list 100.
    const bool verso = buton && buton->Name() == "BVerso";
    const int32_t lista = verso ? 244 : 100;
    bool zpl = false, format = false;
    const String sectiune = SectiuneEtichete();
    if (Sender == BEtichete)
    {
        TQlvListDlg dlg(nullptr);
        dlg.SetCaption("Listare etichete");
        dlg.SetSorted(false);
        dlg.Add("Listare la imprimante ZPL2", nullptr);
        dlg.Add("Listare in format eticheta", nullptr);
        const int ales = dlg.Execute(BEtichete);
        zpl = ales == 0;
        format = ales == 1;
        if (zpl || format)
            WriteDefaultValue(sectiune, "TipEticheta", zpl ? "ZPL2" : "FORMATETICHETA", "Defaults.Ini");
    }
    const int64_t curenta = m->NIR->IsEmpty() ? 0 : m->NIR->Fields(fNIR_NrNir)->AsLargeInt();
    // The list is taken once and kept through the loop, so the Listat marks add up and each round
    // offers only the receptions not printed yet.
    std::vector<TReceptieDeListat> receptii = ReceptiiDeListat();
    bool prima = true, listat = false;
    for (;;)
    {
        int64_t gest = -1;
        const int64_t cod = ChooseRecept(receptii, buton, curenta, prima, gest);
        if (cod == -1)
            break;
        // Only list 100 can take its version from the reception's warehouse. When that yields
        // none, or for list 244, the user is asked.
        bool versiune = lista == 100 && VerListaImplicitaPeGestiune(gest, lista, buton);
        if (!versiune)
            versiune = CereVerLista(lista, buton, false, "Versiuni posibile", true);
        if (versiune)
        {
            listat = false;
            {
                TListNirDoc l(m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), cod, 5, verso, buton, false);
                l.ZPL2 = zpl;
                l.FormatEticheta = format;
                l.DoListare(listat);
            }
            if (listat)
                for (TReceptieDeListat &r : receptii)
                    if (r.CodNIR == cod)
                        r.Listat = true;
            // The button's Tag carries two numbers: the list in the low 16 bits and the version
            // above them. A Tag of 131172 is stored as list 100, version 2.
            if (Sender == BEtichete && buton)
            {
                WriteDefaultValue(sectiune, "ListID", IntToStr(buton->Tag() & 0xFFFF), "Defaults.Ini");
                WriteDefaultValue(sectiune, "ListVer", IntToStr(buton->Tag() >> 16), "Defaults.Ini");
            }
        }
        // A single reception ends after one round. With several, the loop goes on while listat is
        // true. A round in which no version was chosen does not change it, so after an earlier
        // successful print the user returns to the selection, while on the first round it is false
        // and printing ends.
        if (receptii.size() <= 1 || !listat)
            break;
    }
}

void TFrmDVI::BPrintLivrareClick(TObject *Sender)
{
    TDVIDB *m = Modul();
    ListeazaLivrare(dynamic_cast<TComponent *>(Sender), m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(),
                    int16_t(m->TipDocument()));
}

bool TFrmDVI::AreSeriiFaraCertificat()
{
    return !TestCertificate();
}

void TFrmDVI::BPrintCertifClick(TObject *Sender)
{
    TDVIDB *m = Modul();
    // Whether certificates can be printed is decided first, under the ArtFaraCertif setting, so
    // the version question appears only when there is something to print.
    if (!CertificateDeListat(Constanta("ArtFaraCertif")))
        return;
    auto *c = dynamic_cast<TComponent *>(Sender);
    if (!CereVerLista(324, c, false, "Versiuni posibile", true))
        return;
    TListCertifNir l(m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), m->TipDocument(), c, 324, false);
    l.DoListare();
}

void TFrmDVI::BCertifClick(TObject *)
{
    TDVIDB *m = Modul();
    TECertifRecept f(m->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt(), 2,
                     m->IntrTable->Fields(fINTRARI_DataDoc)->AsDateTime(), m->TipDocument());
    f.ShowModal();
}
