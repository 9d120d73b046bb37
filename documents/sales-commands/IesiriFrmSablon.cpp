// The sales window's distribution of one article over a template's rows, the cost-centre rules of the lines'
// "Centru cost" title, the stock reservations of the delivered articles and the restitution state of a saved
// document; and the lookups of the lines and header bound when first used (templates, vehicles, cost centres,
// analysis nodes and projects, internal orders, fixed assets, equipment).
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "accounting/closing/NSplitCheltDB.h"
#include "accounting/closing/SplitCheltFrm.h"
#include "assets/ParcAutoDB.h"
#include "assets/UtilajeDB.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/stockpicking/RezervariFrm.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

using iesirifrm::In;
using iesirifrm::Intreg;
using iesirifrm::Nr;
using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// Makes a view number from an object's address by keeping its low 30 bits, which fit a
// non-negative int: 0x7FFF12345678 gives 0x12345678. The number stays the same for as long as the
// object lives.
int Ident(const void *p)
{
    return int(intptr_t(p) & 0x3FFFFFFF);
}
} // namespace

// ---- lookups ----

void TFrmIesiri::DCSplitCheltConnect(TObject *)
{
    // The lookup is bound once, at first use; later calls find the dataset and return. The other
    // connect handlers below follow the same pattern.
    if (DCSplitChelt->DataSet())
        return;
    TQlvDBModule::AllocModule(SplitCheltDB, &TSplitCheltDB::Make, Qlv32_MainSQLConnection);
    // The edit form is registered on the shared view description before this window takes its own
    // view from it.
    SplitCheltDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmSplitChelt(o); });
    DCSplitChelt->SetDataSet(SplitCheltDB->ViewMic->GetView(Ident(DCSplitChelt)));
}

void TFrmIesiri::DCParcAutoConnect(TObject *)
{
    if (DCParcAuto->DataSet())
        return;
    TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Qlv32_MainSQLConnection);
    DCParcAuto->SetDataSet(ParcAutoDB->ViewMic->GetView(Ident(DCParcAuto)));
}

// Prepares the cost centre list each time it is about to be shown: first with no account, then,
// for document types 19 and 20, for the service account of the current line's article.
void TFrmIesiri::BeforeShowCC(TObject *, TDataSet *)
{
    if (!CentreCostDB)
        return;
    TDataSet *v = DCCentreCost->DataSet();
    // The module's CodCont takes effect when the view is read again, hence the close and open
    // after each change. A lookup not yet bound has nothing to reopen.
    auto redeschide = [v]
    {
        if (!v)
            return;
        v->Close();
        v->Open();
    };
    // The reset comes before the exits below, so an account left from another line or window does
    // not go on restricting the list.
    CentreCostDB->CodCont = 0;
    redeschide();
    if (!In(TipDoc(), {19, 20}) || !KConst)
        return;
    // The second call depends on the first: it takes CODARTICOL from the record the first has
    // placed. When either finds nothing, the list without an account stays.
    if (KConst->SetRecordNartObj(Linii()->Fields(fIESIRI1_Codobiect)->AsLargeInt()) &&
        KConst->SetRecordNart(Intreg(KConst->GetNArtObj(), "CODARTICOL")))
    {
        CentreCostDB->CodCont = Intreg(KConst->GetNArt(), "ContServiciu");
        redeschide();
    }
}

void TFrmIesiri::DCCmdIntConnect(TObject *)
{
    if (DCCmdInt->DataSet())
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    DCCmdInt->SetDataSet(ProiectSecDB->ViewMicCIActiveC->GetView(Ident(DCCmdInt)));
}

void TFrmIesiri::DCAnalizaNodConnect(TObject *)
{
    if (DCAnalizaNod->DataSet())
        return;
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
    // 1: stock movements, receipts, outputs to subunits and consumption analyse kinds 0 and 1, sales 0 and 2
    AnalizaDB->TipPentruFereastra(this, In(TipDoc(), {14, 15, 21, 23, 24}) ? "(0,1)" : "(0,2)");
    // 2
    TQlvDBDataViewInfo *v =
        Constanta("DenNodCompleta") == 1 ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod;
    // The view's SQL is made after the analysis kinds were set for this window and before the view
    // is taken, so that the nodes listed fit the document's type.
    AnalizaDB->Make_Sql_Views(v);
    DCAnalizaNod->SetDataSet(v->GetView(Ident(DCAnalizaNod)));
    // 3
    if (TQlvDBDataViewProps *p = DCAnalizaNod->Props())
        p->AfterChoose = [this](TObject *s) { AfterNodSelectat(s); };
}

void TFrmIesiri::AfterNodSelectat(TObject *)
{
    // The module copies the choice into the lines; it needs the lookup still placed on the chosen
    // node and the lines on the row being filled.
    if (AnalizaDB)
        AnalizaDB->DoAfterNodSelectat(DCAnalizaNod->DataSet(), Modul()->Iesiri1);
}

void TFrmIesiri::DCAnalizaConnect(TObject *)
{
    if (DCAnaliza->DataSet())
        return;
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
    AnalizaDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    DCAnaliza->SetDataSet(AnalizaDB->ViewMic->GetView(Ident(DCAnaliza)));
}

void TFrmIesiri::DSMifixConnect(TObject *)
{
    if (DSMifix->DataSet())
        return;
    // Stand-in: fixed assets: TMifixDB is not built; its inventory-number view is the shared lookup module's
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    DSMifix->SetDataSet(ProiectSecDB->ViewImbMF1->GetView(Ident(DSMifix)));
}

void TFrmIesiri::DCUtilajeConnect(TObject *)
{
    if (DCUtilaje->DataSet())
        return;
    TQlvDBModule::AllocModule(DBUtilaje, &TDBUtilaje::Make, Qlv32_MainSQLConnection);
    // Stand-in: equipment and maintenance: TFrmUtilaje is not built; the equipment view has no edit form
    DCUtilaje->SetDataSet(DBUtilaje->ViewMic->GetView(Ident(DCUtilaje)));
}

// ---- template distribution ----

void TFrmIesiri::Distribuiredupasablon1Click(TObject *Sender)
{
    // 1
    UltimaComanda(Sender);
    // 2
    TDataSet *s = CautaInConexiune(DCSplitChelt, BAddSpec, 0);
    // A cancelled search and an empty template list both end the command before any question is
    // asked.
    if (!s || s->IsEmpty())
        return;
    // The template's values are taken into locals now, as the lookup's row is not consulted again
    // once the questions begin.
    const int64_t sablon = Intreg(s, "CodSplitChelt"), tipSplit = Intreg(s, "TipSplit");
    int64_t obiect = Intreg(s, "CodObiect");
    String den = iesirifrm::Text(s, "DEN_OBIECT");
    // 3
    if (obiect == 0)
    {
        // Only a template without an article of its own asks for one. The handler, when set,
        // replaces the selection window and fills the name as well.
        if (AlegeArticolSablon)
            obiect = AlegeArticolSablon(den);
        else
        {
            TSelectArtObj a(tavJoined);
            a.Execute(QChar(13), BAddSpec, false, false,
                      [&](TDataSet *d)
                      {
                          obiect = d->FieldByName("CodObiect")->AsLargeInt();
                          den = d->FieldByName("Denumire")->AsString();
                      });
        }
        // The code is still 0 when the selection was closed without a choice, and nothing is
        // added.
        if (obiect == 0)
            return;
    }
    // 4
    double cant = 1, pret = 0;
    // The quantity is proposed as 1 and the price as 0, both limited to 0 through 999999999. A
    // cancelled question ends the command, and so does a zero in either, since there would be no
    // value to distribute.
    if (!InputFloatValue("Cantitate de distribuit:", den, cant, 0, 999999999))
        return;
    if (!InputFloatValue("Pret:", den, pret, 0, 999999999))
        return;
    // 5
    if (cant * pret == 0)
        return;
    // 6
    auto r = qlvtools::OpenSql(" SELECT * FROM <OWNER>.SPLITCHELT1 WHERE CODSPLITCHELT=" + IntToStr(sablon));
    // Each row of the template gives one line of the same article, with the row's percentage,
    // node, management unit, cost centre and vehicle. A template without rows adds nothing.
    for (r->First(); !r->Eof(); r->Next())
        AdaugaLinieSablon(cant, pret, tipSplit, obiect, Nr(r.get(), "PROCENT"), Intreg(r.get(), "CODANALIZANOD"),
                          Intreg(r.get(), "CODGEST"), Intreg(r.get(), "CODCENTRU"), Intreg(r.get(), "CODAUTO"));
}

void TFrmIesiri::AdaugaLinieSablon(double Cant, double Pret, int64_t TipSplit, int64_t CodObiect, double Proc,
                                   int64_t CodAnalizaNod, int64_t CodGest, int64_t CodCentru, int64_t Masina)
{
    // The import flag is raised for each line separately and lowered on every exit, the early
    // return included.
    iesirifrm::TFlagBloc import(flgFromImport);
    // 1, 2: an article without monthly data adds nothing
    TDataSet *l = LinieNouaDinLuna(CodObiect);
    if (!l)
        return;
    ContServLinie(l);
    // 3
    l->Fields(fIESIRI1_Gestact)->SetAsLargeInt(CodGest);
    // The codes are stored as the template holds them, so a 0 in the template clears the field of
    // the line.
    l->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(CodCentru);
    l->Fields(fIESIRI1_Codanalizanod)->SetAsLargeInt(CodAnalizaNod);
    l->Fields(fIESIRI1_Codauto)->SetAsLargeInt(Masina);
    // The question mark remains when the vehicle is not found, so a line of a template without a
    // vehicle shows it too.
    String info = "?";
    DCParcAutoConnect(DCParcAuto);
    if (TDataSet *v = DCParcAuto->DataSet())
    {
        // The lookup is bound by the connect handler but may still be closed; it must be open
        // before the vehicle is searched.
        if (!v->Active())
            v->Open();
        if (v->Locate("CODNPARCAUT", Variant(static_cast<long long>(Masina)), {}))
            info = v->FieldByName("NrInreg")->AsString();
    }
    if (TField *f = l->FindField("InfoMF"))
        f->SetAsString(info);
    // 4
    // parity, VAT and units came with the new line
    l->Fields(fIESIRI1_Gestimplicita)->SetAsLargeInt(Intreg(KConst->GetNArtObjLuna(), "GestImplicita"));
    // 5
    AfterArticolSelectat(l);
    // 6: the rounded parts are left as they come, not corrected to add up
    Edit(l);
    // Type 0 divides the quantity and keeps the price: 10 pieces at 33.333 percent give 3.3333,
    // rounded to 4 decimals.
    if (TipSplit == 0)
    {
        l->Fields(fIESIRI1_Cant)->SetAsFloat(QlvRound(Cant * Proc / 100, 4));
        l->Fields(fIESIRI1_Pu)->SetAsFloat(Pret);
    }
    else if (TipSplit == 1)
    {
        // Type 1 divides the price and keeps the quantity: a price of 200 at 12.5 percent gives
        // 25, rounded to 2 decimals.
        l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(QlvRound(Pret * Proc / 100, 2));
    }
    else
    {
        // With another type the percentage is not used, and every row of the template receives the
        // whole quantity at the whole price.
        l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(Pret);
    }
    Post(l);
}

// ---- cost centres of the lines ----

void TFrmIesiri::LArtDocColumns17TitleButtonClick(TObject *)
{
    // Fills the cost centre of the document's lines by the rule in the constant TipButonCC. Rules
    // 2, 4 and 5 have their own branch; other values fall to the last one, which treats only the
    // "=" lines.
    if (!KConst)
        return;
    TIesiriDB *m = Modul();
    TDataSet *h = Antet(), *l = Linii();
    const int64_t regula = Constanta("TipButonCC");
    // 1
    int64_t centruAgent = 0;
    // Only rule 5 needs the agent's cost centre. It stays 0 when the header has no agent or the
    // month's staff record is not found.
    if (regula == 5 && h->Fields(fIESIRI_Agent)->AsLargeInt() > 0)
        if (TDataSet *p = KConst->GetNPersCaractLuna();
            p && p->Locate("CodPers", Variant(static_cast<long long>(h->Fields(fIESIRI_Agent)->AsLargeInt())), {}))
            centruAgent = Intreg(p, "CodCentru");
    const bool consum = TipDoc() == 24;
    // On a consumption document the centre depends on the header's production unit and on its
    // transaction type raised by one, so type 0 is passed as mode 1.
    const int64_t gestProd = h->Fields(fIESIRI_Codgestprod)->AsLargeInt();
    const int32_t modConsum = int32_t(h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt() + 1);
    // the delivery row of the line: its management unit and the expense account of its accounting type
    auto livrare = [&](int64_t CodIes1, int64_t &Gest, int64_t &Cont)
    {
        // PeClona goes through all the groups, so this flag keeps the first match and ignores the
        // rest. When none matches, Gest and Cont are left unchanged and the callers skip the line.
        bool gasit = false;
        iesirifrm::PeClona(m->LivrTot, String(),
                           [&](TDataSet *c)
                           {
                               if (gasit || c->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() != CodIes1)
                                   return;
                               gasit = true;
                               Gest = c->Fields(fLIVRTOT_Gest)->AsLargeInt();
                               Cont = KConst->GetContIOArt(c->Fields(fLIVRTOT_CodIoArt)->AsLargeInt(), "Cheltuieli");
                           });
        return gasit;
    };
    // 2
    if (!l->Active() || l->IsEmpty())
        return;
    // The lines are walked from last to first, and each is edited in place under the cursor.
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
        const int64_t obiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt(), cod = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
        // The values start from 0 for each line, so a unit or account found for one line is not
        // carried to the next.
        int64_t centru = 0, gest = 0, cont = 0;
        // Rule 2 looks only at the article: account and management unit are passed as 0 for goods
        // and services alike.
        if (regula == 2)
        {
            if (tip == "=" || tip == "S")
                KConst->BagaCodCentru(l, obiect, 0, 0, 1, centru, 0);
        }
        else if (regula == 4)
        {
            // Rule 4 adds the account and the unit: a service line brings its own, while a goods
            // line takes them from its delivery and is skipped when it has none.
            if (tip == "S")
                KConst->BagaCodCentru(l, obiect, Intreg(l, "ContServ"), l->Fields(fIESIRI1_Gestact)->AsLargeInt(), 1,
                                      centru, 0);
            else if (tip == "=" && livrare(cod, gest, cont))
            {
                if (consum)
                    KConst->BagaCodCentru(l, obiect, cont, gestProd, modConsum, centru, 0);
                else
                    KConst->BagaCodCentru(l, obiect, cont, gest, 1, centru, 0);
            }
        }
        else if (regula == 5)
        {
            if (tip == "=" || tip == "S")
            {
                // Rule 5 writes the agent's centre over whatever the line had; with no agent
                // centre found, the line's centre becomes 0.
                Edit(l);
                l->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(centruAgent);
                Post(l);
            }
        }
        else if (tip == "=" && livrare(cod, gest, cont))
        {
            // Three cases share the delivery's expense account: consumption takes the header's
            // unit and mode, document type 14 passes mode 5 with the delivery's unit, and the
            // others pass mode 1.
            if (consum)
                KConst->BagaCodCentru(l, obiect, cont, gestProd, modConsum, centru, 0);
            else if (TipDoc() == 14)
                KConst->BagaCodCentru(l, obiect, cont, gest, 5, centru, 0);
            else
                KConst->BagaCodCentru(l, obiect, cont, gest, 1, centru, 0);
        }
        if (l->Bof())
            break;
    }
}

// ---- stock reservations ----

void TFrmIesiri::Gestionarerezervaristocuri1Click(TObject *Sender)
{
    // 1
    if (AccesDenied("REZSTOC"))
        return;
    // 2
    UltimaComandaLivr(Sender);
    // 3
    SetCoduriFiltru(Modul()->LivrTot, "CodObiect", tfAll, false);
    // The handler, when set, runs in place of the window. The article codes of the deliveries are
    // gathered before either, so both start from the same selection.
    if (RuleazaRezervari)
    {
        RuleazaRezervari();
        return;
    }
    // 4
    const TCursor vechi = Screen->Cursor();
    // The hourglass covers only the building of the window; the old cursor is back before the
    // window is shown.
    Screen->SetCursor(crHourGlass);
    auto *r = new TFrmRezervari(this, true, 0);
    Screen->SetCursor(vechi);
    // The pointer takes the window over, so it is freed when the method ends, after the modal
    // window has closed.
    std::unique_ptr<TFrmRezervari> f(r);
    // The reserved articles are read before the window opens, so that it appears already filled.
    f->GetObiecteRezervate();
    f->ShowModal();
}

// ---- restitution state ----

void TFrmIesiri::AfiseazaStareRestituire()
{
    if (!FakeStareRestituire)
        return;
    TDataSet *h = Antet();
    // Any of the three editing states hides the control, as the state may be changed only on a
    // document at rest.
    const bool editare = h->State() == dsEdit || h->State() == dsInsert || h->State() == dsSetKey;
    FakeStareRestituire->SetItemIndex(int(Intreg(h, "StareRestituire")));
    // The document must also have a code: the click handler updates the stored row by CODIES, and
    // a document not yet saved has no such row.
    FakeStareRestituire->SetVisible(!editare && h->Fields(fIESIRI_Codies)->AsLargeInt() > 0);
}

void TFrmIesiri::FakeStareRestituireClick(TObject *)
{
    // The commands are joined into one block sent in a single call. The COMMIT is required, since
    // Oracle raises an error when an autonomous block ends with its transaction still open, and it
    // does not commit the connection's own pending work.
    const QChar CR(13);
    // its own transaction: stored at once, whatever becomes of the document in the window
    Qlv32_MainSQLConnection->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + CR + "BEGIN" + CR +
                                           " UPDATE IESIRI SET STARERESTITUIRE = " +
                                           IntToStr(FakeStareRestituire->ItemIndex()) + " WHERE CODIES = " +
                                           IntToStr(Antet()->Fields(fIESIRI_Codies)->AsLargeInt()) + ";" + CR +
                                           "COMMIT;" + CR + "END;");
}
