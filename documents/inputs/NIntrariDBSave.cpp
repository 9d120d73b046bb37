// Input documents: what the module does around the save, the cancel and the deletes of a document. Before the
// save the ordered validation (header, lines, e-Transport totals, locks of other users, totals) and the copy of the
// header's state into the receptions and deliveries; after it the average-price propagation, the orders the
// document completes and the reception-price warning; on cancel every number and server lock the document took is
// released; before a delete the checks that keep other documents' links whole.
#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/inputs/NIntrariDBSaveTools.h"

#include "documents/CarneteDoc.h"
#include "documents/JurnDocs.h"
#include "documents/QlvDBDocObj.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"
#include "documents/posting/CBase.h"
#include "documents/posting/cbaseInt.h"
#include "sales/creditnotes/NNoteCreditDB.h"
#include "nomenclatures/BarCodeManager.h"
#include "nomenclatures/FrmPassPers.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/Permissions.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

using qlvtools::CallProc;
using qlvtools::OpenSql;

namespace
{
using namespace intrsave;

const char MesajRezervari[] = "Exista rezervari pe pozitiile de stoc##Stergerea implica si stergerea "
                              "rezervarilor##Continui ?";
const char MesajLivrari[] = "Sunt livrari de la aceasta pozitie ## Nu poti sterge !";
const char MesajMifix[] = "Ai generat deja descrieri de Mijloace Fixe pornind de la aceasta  pozitie.## Nu poti "
                          "sterge !";
} // namespace

// The handlers refuse in two ways: the validation answers through CanPost, while the BeforeDelete
// and BeforeEdit handlers stop the operation by calling Abort. A new check has to use the way of
// the event it sits in. The lambdas hold a bare pointer to this module, so the tables must not
// fire these events after it is destroyed.
void TIntrariDB::LeagaSalvarea()
{
    IntrTable->OnValidatePost = [this](TObject *s, bool &CanPost) { IntrTableValidatePost(s, CanPost); };
    IntrTable->BeforeNetAppend = [this](TObject *s) { IntrTableBeforeNetAppend(s); };
    IntrTable->AfterNetAppend = [this](TObject *s) { IntrTableAfterNetAppend(s); };
    IntrTable->BeforeNetEdit = [this](TObject *s) { IntrTableBeforeNetEdit(s); };
    IntrTable->AfterNetEdit = [this](TObject *s) { IntrTableAfterNetEdit(s); };
    IntrTable->BeforeNetPost = [this](TObject *s) { IntrTableBeforeNetPost(s); };
    IntrTable->AfterNetPost = [this](TObject *s) { IntrTableAfterNetPost(s); };
    IntrTable->BeforeNetDelete = [this](TObject *s) { IntrTableBeforeNetDelete(s); };
    IntrTable->AfterNetDelete = [this](TObject *s) { IntrTableAfterNetDelete(s); };
    IntrLink->AfterPost = [this](TDataSet *d) { IntrLinkAfterPost(d); };
    IntrLink->BeforeDelete = [this](TDataSet *d) { IntrLinkBeforeDelete(d); };
    Intrari1->BeforeDelete = [this](TDataSet *d) { Intrari1BeforeDelete(d); };
    NIR->BeforeDelete = [this](TDataSet *d) { NIRBeforeDelete(d); };
    NirStoc->BeforeDelete = [this](TDataSet *d) { NirStocBeforeDelete(d); };
    NirSer->BeforeDelete = [this](TDataSet *d) { NirSerBeforeDelete(d); };
    NirSer->BeforeEdit = [this](TDataSet *d) { NirSerBeforeEdit(d); };
    Livr->BeforeDelete = [this](TDataSet *d) { LivrBeforeDelete(d); };
    LivrTot->BeforeDelete = [this](TDataSet *d) { LivrTotBeforeDelete(d); };
    Livr1->BeforeDelete = [this](TDataSet *d) { Livr1BeforeDelete(d); };
}

// Without an accelerator no wizard can be running, so the null case answers false and the callers
// behave as for a document edited by hand.
bool TIntrariDB::WizRunning() const
{
    return Accelerator && Accelerator->WizRunning;
}

// ---- edit, save and cancel -------------------------------------------------------------------------------------

void TIntrariDB::SetNrDocInitial(double NrDoc, int64_t CarnetDoc)
{
    // Gives the server the number and book with which the edit starts. A new document sends 0 and
    // 0, an existing one sends the pair it holds before the user can change it.
    CallProc("PKG_INTRARI.SETNRDOC_I", {NrDoc, CarnetDoc},
             NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
}

void TIntrariDB::IntrTableBeforeNetAppend(TObject *)
{
    SetNrDocInitial(0, 0);
}

// The module is reused from one document to the next, so the starting price list, the line index
// and the fixed management unit are reset here. What stayed from the document opened before would
// otherwise be taken as the state of the new one.
void TIntrariDB::IntrTableAfterNetAppend(TObject *)
{
    if (PMPObjInitial)
        ClearPMPObj(PMPObjInitial.get());
    LastIntr1IndexLocal = 0;
    CodGestFixata = 0;
}

// Runs before the record becomes editable, which is the last moment when the number, the book, the
// rate and the currency still have their stored values. Curs_In and Moneda_In keep the last two
// for later comparison.
void TIntrariDB::IntrTableBeforeNetEdit(TObject *)
{
    SetNrDocInitial(F(IntrTable, fINTRARI_NrDoc), I(IntrTable, fINTRARI_CarnetDoc));
    Curs_In = F(IntrTable, fINTRARI_Curs);
    Moneda_In = int32_t(I(IntrTable, fINTRARI_Moneda));
}

// Takes the starting picture of the document for the average-price propagation. CheckNirStoc later
// fills PMPObj with the state being saved, and IntrTableAfterNetPost hands both lists to
// PropagaModifPMP.
void TIntrariDB::IntrTableAfterNetEdit(TObject *)
{
    if (!PMPObjInitial)
        PMPObjInitial = std::make_unique<TStringList>();
    ClearPMPObj(PMPObjInitial.get());
    IntrTable->Fields(fINTRARI_ProRata)->SetValue(Variant(static_cast<long long>(KcS("ProRata"))));
    // The starting list is filled just for a document that was already posted. For an unposted one
    // it stays empty, so the propagation sees no earlier effect to compare with.
    if (I(IntrTable, fINTRARI_Operat) == 1)
    {
        // Receptions and delivery totals go into the same list, the deliveries with empty names
        // for the price columns. The helper works on a plain pointer, so ownership leaves the
        // smart pointer for the two calls and is taken back after them.
        TStringList *l = PMPObjInitial.release();
        CreatePMPObj_FromFile(l, Toate(NirStoc), "CantNIR", "Pret", "Adaos", "PUVal");
        CreatePMPObj_FromFile(l, Toate(LivrTot), "Cant", String(), String(), String());
        PMPObjInitial.reset(l);
    }
    LastIntr1IndexLocal = GetLastIntr1IndexLocal();
}

// Runs after the validation has settled Operat and Anulat, which IntrTableValidatePost may still
// change, for instance when a type 7 document is saved as unposted. Copying the state to the
// receptions and deliveries any earlier could leave them at odds with the header.
void TIntrariDB::IntrTableBeforeNetPost(TObject *)
{
    const int32_t tip = TipDocument();
    const int64_t operat = I(IntrTable, fINTRARI_Operat), anulat = I(IntrTable, fINTRARI_Anulat);
    // the receptions and deliveries follow the header's state; unposted receptions stay so by NirIntrNeoperat
    const bool nirNeoperat = operat == 1 && KcS("NirIntrNeoperat") == 1;
    for (TQlvDBDetailTable *t : {NIR, Livr})
    {
        const bool esteNir = t == NIR;
        TMemTable *c = Toate(t);
        for (c->First(); !c->Eof(); c->Next())
        {
            c->Edit();
            // With NirIntrNeoperat at 1, posting the document leaves the Operat of its receptions
            // as it was. Unposting still reaches them: with the header at 0 the exception does not
            // apply and the receptions get 0 too. Deliveries follow the header in both cases.
            if (!(esteNir && nirNeoperat))
                c->Fields(esteNir ? int(fNIR_Operat) : int(fLIVR_Operat))->SetAsLargeInt(operat);
            c->Fields(esteNir ? int(fNIR_Anulat) : int(fLIVR_Anulat))->SetAsLargeInt(anulat);
            c->Post();
        }
    }
    // An invoice that counts for payment is locked by its own save when LockAcceptatPlata is 1.
    // ExclusPlata different from 0 keeps the document open.
    if ((tip == 1 || tip == 9) && I(IntrTable, fINTRARI_ExclusPlata) == 0 && KcS("LockAcceptatPlata") == 1)
        IntrTable->Fields(fINTRARI_Blocat)->SetAsInteger(1);
    // an unposted or cancelled document keeps no delivery detail
    if (operat == 0 || anulat == 1)
    {
        TMemTable *c = Toate(Livr1);
        // Deleting shortens the set under the cursor, so the loop goes back to the first row until
        // nothing is left, instead of stepping forward and skipping rows.
        while (!c->IsEmpty())
        {
            c->First();
            c->Delete();
        }
    }
    // the user gives the header's extension values of an invoice or a delivery note
    if (KcS("CereDateIntrariEXT") == 1 && (tip == 1 || tip == 2))
    {
        auto *e = dynamic_cast<TDataSet *>(FindComponent(tip == 1 ? "IntrariF" : "IntrariAE"));
        TQlvDBSQLTable *info = tip == 1 ? InfoIntrariF.get() : InfoIntrariAE.get(),
                       *predef = tip == 1 ? InfoIntrariF_Predef.get() : InfoIntrariAE_Predef.get();
        TDataSource *ds = IntrEditForm ? (tip == 1 ? IntrEditForm->DsIntrariF : IntrEditForm->DsIntrariAE) : nullptr;
        // only a document edited in its window has whom to ask
        if (e && e->Active() && info && info->Active() && ds)
        {
            // The extension record may not exist yet for this document. An empty one is stored
            // first, so that the dialog has a row to write its values into.
            if (e->IsEmpty())
            {
                e->Append();
                e->Post();
            }
            CereValoriExtensie(e, IntrTable, info, predef, nullptr, ds, {}, IntrTable->Fields(fINTRARI_NrDoc)->AsString());
        }
    }
}

// Works on a document already stored, so nothing here can refuse the save any more. The steps
// after the propagation either inform the user or ask about follow-up changes to other documents,
// and a "no" leaves the saved document as it is.
void TIntrariDB::IntrTableAfterNetPost(TObject *)
{
    const int32_t tip = TipDocument();
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // the serials generated for the document are stored now: their reservations go
    DeblocheazaSerii(conn);
    // PMPObj was filled by CheckNirStoc during the validation and PMPObjInitial when the edit
    // began, so an article whose price or quantity changed can be told by comparing the two.
    PropagaModifPMP(PMPObj.get(), PMPObjInitial.get());
    // A running wizard saves documents on its own, so the list of affected documents is not opened
    // in the middle of it.
    if (!WizRunning())
        DoShowDirtyDocs();
    SalvareBCS();
    const int64_t cod = I(IntrTable, fINTRARI_CodIntr);
    // Looks through the lines of the handover for internal orders still open and offers to close
    // them with one question. DISTINCT matters, because several lines can lead to the same order
    // and it should be updated once.
    if (tip == 7 && KcS("InchidCmdIntDinNP") == 1)
    {
        auto q = OpenSql("SELECT DISTINCT C.CODCOMANDA FROM <OWNER>.INTRARI I JOIN <OWNER>.INTRARI1 I1 ON "
                         "I1.CODINTR = I.CODINTR JOIN <OWNER>.INTRPRODLINK L ON L.CODINTR1 = I1.CODINTR1 JOIN "
                         "<OWNER>.CMDPRODMAT M ON M.CODCMDPRODMAT = L.CODLINIECOMANDA JOIN <OWNER>.COMANDA1 C1 ON "
                         "C1.CODCOMANDA1 = M.CODCOMANDA1 JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
                         "WHERE I.CODINTR = " +
                             IntToStr(cod) +
                             " AND COALESCE(C.INCHISA, 0) = 0 AND C1.CONSUM > 0 AND ((M.TIP IN (0, 2) AND M.CONSUM "
                             "= 1) OR (M.TIP = 2 AND M.CONSUM = 2))",
                         conn);
        std::vector<int64_t> comenzi;
        for (; !q->Eof(); q->Next())
            comenzi.push_back(q->Fields(0)->AsLargeInt());
        if (!comenzi.empty() &&
            Intreaba("Predare comenzi interne ! ## Inchid comenzile implicate ?", mtConfirmation, mbYes, "Inchidere"))
        {
            // The document's own save is over by now, so the updates need the explicit COMMIT that
            // follows. It stands after the loop, which makes the orders of one answer close
            // together.
            for (int64_t c : comenzi)
                conn->ExecuteDirect("UPDATE COMANDA SET INCHISA = 1 WHERE CODCOMANDA = " + IntToStr(c));
            conn->ExecuteDirect("COMMIT");
        }
    }
    if ((tip == 1 || tip == 9) && KcS("AvertReceptieMag") == 1)
        CheckAtentionareModiPret();
    // Order lines that keep a remainder after this document are offered for closing one by one,
    // since the user may expect the rest of one article and give up that of another.
    if (KcS("InchidLinieCmdF") == 1 && (tip == 1 || tip == 2 || tip == 3))
    {
        auto q = OpenSql("SELECT C.PREFIXDOC, C.NRDOC, C.DATADOC, C1.CODCOMANDA1, O.DENUMIRE, C1.RESTACCEPTAT, "
                         "U.DEN_UM FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.INTRLINK L ON L.CODINTR1 = I1.CODINTR1 JOIN "
                         "<OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = L.CODLINIECOMANDA JOIN <OWNER>.COMANDA C ON "
                         "C.CODCOMANDA = C1.CODCOMANDA LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT "
                         "LEFT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN <OWNER>.NUM U ON "
                         "U.CODUM = A.CODUM WHERE I1.CODINTR = " +
                             IntToStr(cod) + " AND C1.RESTACCEPTAT > 0",
                         conn);
        for (; !q->Eof(); q->Next())
        {
            String m = "La articolul %s de pe %s %s/%s ramane un rest de facturat de %s %s ## Anulezi acest rest ?";
            // Each pass fills one more placeholder, so the list must keep the order of the text:
            // article, document prefix, number, date, remaining quantity, unit. Moving a column in
            // the SELECT means changing the indexes here as well.
            for (const String &v : {q->Fields(4)->AsString(), q->Fields(0)->AsString(), q->Fields(1)->AsString(),
                                    q->Fields(2)->AsString(), q->Fields(5)->AsString(), q->Fields(6)->AsString()})
                m = Cu(m, v);
            if (Intreaba(m, mtConfirmation, mbYes))
                CallProc("PKG_COMANDA.INCHIDE_LINIE_COMANDA_FURN", {q->Fields(3)->AsLargeInt()}, conn);
        }
    }
    // The automatic solving needs a default classification code. A code below 1 shows the error
    // and calls nothing, while JurnDocs_SkipSOLVE_OBINV leaves the step out without a message.
    if ((tip == 1 || tip == 2) && KcS("AutoObInv") == 1)
    {
        if (KcS("CodClasifObInv") < 1)
            Dlg("Nu ai setat constanta privind codul de clasificare implicit", mtError,
                "Rezolvare automata obiecte de inventar");
        else if (!JurnDocs_SkipSOLVE_OBINV)
            CallProc("PKG_INTRARI.SOLVE_OBINV", {cod, KcS("CodClasifObInv")}, conn);
    }
}

// Tells whether every article marked with DIFPRET = 1 was received at a single price on this
// document. It gathers the distinct prices of each article in a set, and more than one entry in a
// set means the article has no single new price to work with.
bool TIntrariDB::PretUnic()
{
    auto q = OpenSql("SELECT S.CODOBIECT, O.DENUMIRE, S.PRET FROM <OWNER>.NIRSTOC S JOIN <OWNER>.NIR N ON N.CODNIR = "
                     "S.CODNIR LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = S.CODOBIECT JOIN TMP_IOART_LUNA T ON "
                     "T.CODIOART = S.CODIOART WHERE N.CODINTR = " +
                         IntToStr(I(IntrTable, fINTRARI_CodIntr)) + " AND T.DIFPRET = 1 ORDER BY S.CODNIRSTOC",
                     NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    std::map<int64_t, std::set<String>> preturi;
    std::map<int64_t, String> nume;
    // The maps are sorted by article code, so this list keeps the order in which articles appear
    // on the receptions. The message then names the first offending article as the user sees them.
    std::vector<int64_t> ordine;
    for (; !q->Eof(); q->Next())
    {
        const int64_t cod = q->Fields(0)->AsLargeInt();
        if (!nume.count(cod))
            ordine.push_back(cod);
        nume[cod] = q->Fields(1)->AsString();
        // Prices are compared as text with at most six decimals, so that tiny floating-point
        // differences do not count: 10.5 and 10.50000001 both become 10.50 and stay one price.
        preturi[cod].insert(FormatFloat("0.00####", q->Fields(2)->AsFloat()));
    }
    for (int64_t cod : ordine)
        if (preturi[cod].size() > 1)
        {
            Dlg(Cu("Nu pot genera modificari de pret daca un articol are pe NIR preturi diferite #%s", nume[cod]),
                mtError);
            return false;
        }
    return true;
}

void TIntrariDB::CheckAtentionareModiPret()
{
    // PretUnic has already shown its own error when it answers false, and with two prices on the
    // same document a recommendation to change prices would have no single target.
    if (!PretUnic())
        return;
    const String cod = IntToStr(I(IntrTable, fINTRARI_CodIntr));
    // Counts older stock that the new price concerns: positions with a remainder, in the
    // document's subunit, received no later than this document, holding an article of this
    // document at another price. The count serves just as a yes or no.
    const double exista =
        Numar(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())),
              "SELECT COUNT(*) FROM <OWNER>.NIRSTOC S JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR JOIN TMP_IOART_LUNA T "
              "ON T.CODIOART = S.CODIOART JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST WHERE S.REST > 0 AND "
              "T.DIFPRET = 1 AND G.CODSUBUNIT = " +
                  IntToStr(GetSubunitateDoc(0, false)) +
                  " AND EXISTS (SELECT 1 FROM <OWNER>.NIRSTOC S2 JOIN <OWNER>.NIR N2 ON N2.CODNIR = S2.CODNIR WHERE "
                  "N2.CODINTR = " +
                  cod +
                  " AND S2.CODOBIECT = S.CODOBIECT AND S2.PRET <> S.PRET AND N.DATANIR <= N2.DATANIR AND "
                  "S2.CODNIRSTOC <> S.CODNIRSTOC)");
    if (exista > 0)
        Dlg("Documentul contine articole receptionate la preturi noi##Se recomanda sa lansezi procedura de "
            "modificare de pret",
            mtInformation);
}

// Locks on the server the quantity this invoice takes from a delivery-note line. Other sessions
// then see it in AVIZCANTLOCK before the invoice is saved, and IntrLinkBeforeDelete releases it
// with the same pair of line codes.
void TIntrariDB::IntrLinkAfterPost(TDataSet *d)
{
    // The same three conditions stand in IntrLinkBeforeDelete. Changing them in one place alone
    // would leave locks that are not released, or releases without a lock.
    if (TipDocument() != 9 || FactInAsteptare() || d->Fields(fINTRLINK_Cant)->IsNull())
        return;
    CallProc("PKG_GLOBALS.LOCK_CANTSTINSA_AVIZ",
             {I(d, fINTRLINK_CodLinieAviz), I(d, fINTRLINK_CodIntr1), int64_t(2), F(d, fINTRLINK_Cant)},
             NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
}

void TIntrariDB::IntrTableBeforeNetCancel(TObject *)
{
    // A document numbered from its own book gives its number back there. The self-invoicing book
    // is tried just when that first case does not hold, so one cancel does not release both.
    if (HasCarnetDoc && CarnetNP)
        CarnetNP->OnCancelDocument();
    else if (Need_Use_Carnet_AutoF() && CarnetAutofacturare)
        CarnetAutofacturare->OnCancelDocument();
    // The books of receptions, deliveries and mass sheets are loaded as the document needs them,
    // so one that is absent or has its table closed took no number to return.
    for (TCarnetDoc *c : {CarnetReceptii, CarnetLivrari, CarnetFisaMas})
        if (c && c->Table() && c->Table()->Active())
            c->OnCancelDocument();
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // These calls undo what the editing session reserved on the server. The release of new and
    // locked records comes before the restoring of the initial locks, so that the restored state
    // is not wiped by the release after it.
    for (const char *p : {"PKG_CANTAR.ELIBEREAZA_NEW_USER_RECORDS", "PKG_BCAR.ELIBEREAZA_NEW_USER_RECORDS",
                          "PKG_CANTAR.UNLOCK_ALL_USER_RECORDS", "PKG_CANTAR.REFA_BLOCAJE_INITIALE"})
        CallProc(p, {}, conn);
    DeblocheazaSerii(conn);
}

// ---- the save validation ----------------------------------------------------------------------------------------

void TIntrariDB::IntrTableValidatePost(TObject *, bool &CanPost)
{
    const int32_t tip = TipDocument();
    TDataSet *h = IntrTable;
    // The journal rows of an earlier attempt are removed first. A save can be refused and tried
    // again, and the rows made by MakeJurnRecs would otherwise be added to those of the refused
    // try.
    CurataTabla("TMP_JURNAL_MAN", NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    // Cleared for the same reason: CheckNirStoc adds the articles again on every attempt, and the
    // propagation must see the state of the last one alone.
    if (PMPObj)
        ClearPMPObj(PMPObj.get());
    ValidareSerieUnica = KcS("SerieUnicaArt") == 1;
    TVA_TaxInv_Linie = 0;
    TryToPost(Dezasamblari);
    // VAT on collection is kept for types 1 and 9. On other types the flag is reset without a
    // message, while on a document of value zero the user is told.
    if (tip != 1 && tip != 9)
        h->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
    if (F(h, fINTRARI_ValDoc) == 0 && I(h, fINTRARI_TVAIncasare) == 1)
    {
        Dlg("\"TVA la incasare\" pe document de valoare ZERO!", mtWarning);
        h->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
    }
    h->Fields(fINTRARI_ProRata)->SetValue(Variant(static_cast<long long>(KcS("ProRata"))));
    // ValidareMF is filled by CheckNirStoc line by line, so it has to start empty here. It is
    // emptied again further down once the checks that depend on it are done.
    ValidareMF.clear();
    CheckMaster(CanPost);
    double ValTotala = 0, TVATotal = 0, SuplimTVANeded = 0;
    // Has to come before the e-Transport tests and the reception checks. It sets MasaET, ValET and
    // the sign flags, and its non-deductible VAT is part of the supplement that CheckNirStoc
    // expects to find spread over the positions.
    CheckIntrari1(CanPost, ValTotala, TVATotal, SuplimTVANeded);
    h->Fields(fINTRARI_Is_ETransp)->SetAsInteger(0);
    // a document that does not fall under e-Transport reaches no threshold, even one left at 0
    if (EtranspAplicabil && (MasaET >= KcF("ETranspMasaTotala") || ValET >= KcF("ETranspValTotala")))
    {
        h->Fields(fINTRARI_Is_ETransp)->SetAsInteger(1);
        const String tone = KConst ? KConst->GetConstObj("ETranspToneMasina", true)->AsString() : String();
        // TipET 0 means that no type was chosen, so the user has to confirm a save without it. The
        // missing UIT code below is a warning alone and does not stop the save.
        if (I(h, fINTRARI_TipET) == 0 &&
            !Intreaba("Acest document necesita inregistrare eTransport!#Daca mijlocul de transport e de minim " + tone +
                          " tone, ar trebui ales Tip UIT!##Continui salvarea?",
                      mtConfirmation, mbYes))
            Refuza(CanPost, String());
        if (Trim(S(h, fINTRARI_UIT)).isEmpty())
            Dlg("Daca mijlocul de transport e de minim " + tone + " tone, genereaza cod UIT!", mtWarning);
    }
    // Both flags start true and each sign turns off the opposite one, so both are false just when
    // the goods counted for e-Transport hold positive and negative quantities together.
    if (I(h, fINTRARI_TipET) != 0 && !allPositiveVal && !allNegativeVal)
        Refuza(CanPost, "Un document cu E-Trasport nu poate contine atat cantitati pozitive cat si negative.##"
                        "Trebuie intocmite documente separate pentru retururi.");
    if ((tip == 1 || tip == 2 || tip == 3 || tip == 9) && I(h, fINTRARI_Moneda) == 0 && TVATotal != 0)
    {
        const String cf = Trim(GetDenumire(I(h, fINTRARI_CodFiscal), "COD_CODFISCAL", "CODFISCAL", "NPARTCODFISC"));
        // A tax code that starts with a digit has no country prefix. On a document in currency 0
        // that carries VAT, this is taken as a sign that the supplier does not charge VAT, and the
        // user is warned.
        if (!cf.isEmpty() && cf[0] >= '0' && cf[0] <= '9')
            Dlg("Atentie, documentul contine articole cu TVA iar furnizorul nu este platitor de TVA !", mtWarning);
    }
    CheckNIR(CanPost);
    CheckLIVR(CanPost);
    CheckNirStoc(CanPost, SuplimTVANeded);
    // CheckNIR lowers CanPost for a duplicate number without refusing at once. The refusal is made
    // here, after the receptions and positions were gone through and before the delivery checks
    // start.
    if (!CanPost)
        Refuza(CanPost, String());
    CheckLivrTot(CanPost);
    if (KcS("PretZeroIntr") == 1 || KcS("PretZeroIntr") == 3)
        if (tip == 1 || tip == 2)
            CheckPreturiZero(CanPost);
    CheckIntrLink(CanPost);
    // the document's quantities against what its receptions and its deliveries hold
    if (IntrEditForm)
    {
        // The two comparisons use the reception and delivery views of the edit window, so a
        // document saved without its window skips them. Positive lines are checked against
        // receptions, negative lines against deliveries.
        String detaliu;
        if (IntrEditForm->NIR_Negru && !IntrEditForm->NIR_Negru->CoerentaKStoc_KNIRLIVR(trPozitive, detaliu))
            Refuza(CanPost, Cu("Cantitatea de pe document difera de cea de pe NIR !##  %s", detaliu));
        if (IntrEditForm->NIR_Rosu && !IntrEditForm->NIR_Rosu->CoerentaKStoc_KNIRLIVR(trNegative, detaliu))
            Refuza(CanPost, Cu("Cantitatea de pe document difera de cea de pe Livrari !## %s", detaliu));
    }
    if (CanPost && StocuriBlocate(Toate(NirStoc)))
        Refuza(CanPost, "In acest moment alti utilizatori fac livrari din receptiile acestui document.## Nu poti "
                        "sa-l salvezi !");
    // The first check that fails ends the chain, so the user gets one problem at a time.
    // ValidareStocNegativ stands first because it also locks the stock positions that the later
    // sums are read from.
    if (CanPost)
        CanPost = ValidareStocNegativ() && ValidareStocSerNegativ() && ValidareProcPerisab() &&
                  ValidareLivrariDinStocNegativ();
    // The settlement check depends on the role of the document: an ordinary type 9 invoice must
    // not take more than the delivery note holds, while a type 2 note must not fall below what
    // invoices already took from it. Invoices still waiting for their notes have a check of their
    // own.
    if (CanPost && tip == 9 && !FactInAsteptare())
        CanPost = ValidareNesositeNegative();
    else if (CanPost && tip == 2)
        CanPost = ValidareStinseMaiMult();
    if (CanPost && tip == 9 && FactInAsteptare())
        CanPost = ValidareFActAsteptareSinseMaiMult();
    if (CanPost && I(h, fINTRARI_TipTranzactie) == 10)
        CanPost = ValidareDateConfirmare();
    if (CanPost)
        CanPost = ValidareImbMFStinseMaiMult();
    if (!CanPost)
        Refuza(CanPost, String());
    if (KcS("ValidNRI") == 1 && !TestAsString(h->Fields(fINTRARI_NRI), String(), "Introdu nr.inregistrare", nullptr))
        Refuza(CanPost, String());
    if (CanPost && tip == 7)
        CanPost = ValidareColetePeDL();
    // Offers the reverse charge when the supplier's code starts with RO and the lines qualify.
    // TipTVA is changed before the journal is built below, so the postings already follow the new
    // setting.
    if (CanPost && (tip == 1 || tip == 2 || tip == 9) && I(h, fINTRARI_TipTVA) != 2 && KcS("ModulCereale") == 1)
    {
        const String cf =
            UpperCase(Trim(GetDenumire(I(h, fINTRARI_CodFiscal), "COD_CODFISCAL", "CODFISCAL", "NPARTCODFISC")));
        if (LeftStr(cf, 2) == "RO" && AllItemsDecl394() &&
            Intreaba("Documentul intruneste conditiile de a fi setat pe tranzactie inversa.##Doresti sa fac automat "
                     "aceasta modificare ?",
                     mtConfirmation, mbNo, "Confirmare"))
            h->Fields(fINTRARI_TipTVA)->SetAsInteger(2);
    }
    if (CanPost && KcS("TipButonCC") == 6)
        CheckCC();
    if (CanPost)
    {
        // the document's journal into the journal working tables; a document that cannot be posted is not saved
        std::unique_ptr<TToolsIntr> jurnal(new TToolsIntr(0, this, nullptr, nullptr));
        CanPost = jurnal->MakeJurnRecs(nullptr, true);
    }
    const bool permisInainteDeTotaluri = CanPost;
    if (CanPost)
    {
        // For type 3 the document value leaves the VAT out: lines of 100 with 19 VAT give 100,
        // while the other types give 119. TVADoc is 19 in both cases. The rounding to 7 decimals
        // keeps summing noise out of the stored totals.
        h->Fields(fINTRARI_ValDoc)->SetAsFloat(tip == 3 ? QlvRound(ValTotala, 7) : QlvRound(ValTotala + TVATotal, 7));
        h->Fields(fINTRARI_TVADoc)->SetAsFloat(QlvRound(TVATotal, 7));
    }
    if (permisInainteDeTotaluri)
    {
        if (tip == 2 && IncoerentaFurnCustodie())
            Refuza(CanPost, String());
        // An invoice of this kind carries no payment obligations, so both sets are emptied before
        // ValidareObligatii, which receives the same condition as its second argument. The two
        // expressions have to change together.
        if (I(h, fINTRARI_TipFactura) == 2 && tip == 1)
            for (TQlvDBDetailTable *t : {General, ObligPIF})
                if (t->Active())
                    GolesteDataset(Toate(t));
        ValidareObligatii(CanPost, I(h, fINTRARI_TipFactura) == 2 && tip == 1);
        if (CanPost && tip == 2)
            CheckFlagMifix();
        if (CanPost && I(h, fINTRARI_Blocat) == 1)
            CanPost = AvertizareBlocat();
        if (CanPost && tip == 2)
            CheckModificareCurs(CanPost);
        if (CanPost && SchimbareSemnObligatiiStinse())
            Refuza(CanPost, String());
        // Contract quantities are checked just when the document will take effect, so an unposted
        // or cancelled one may still exceed them.
        if (I(h, fINTRARI_Operat) == 1 && I(h, fINTRARI_Anulat) == 0 && (tip == 1 || tip == 2 || tip == 3))
        {
            const int64_t ctr = KcS("ValidCantCtrF");
            if (ctr == 1 || ctr == 2)
                CheckDepasireCantContract(CanPost);
        }
    }
    // A wizard that creates several documents reads this flag to know that it has to stop after a
    // refused save.
    if (Accelerator)
        Accelerator->StopWizard = !CanPost;
    ValidareMF.clear();
    if (CanPost && KConst && KConst->K_BlocajIntrari && KConst->K_BlocajIntrari->AsBoolean() &&
        I(h, fINTRARI_Operat) == 1)
        h->Fields(fINTRARI_Blocat)->SetAsInteger(1);
    if (CanPost && tip == 7 && NotaReparatii())
        CanPost = TestIndex();
    if (CanPost && tip == 7)
    {
        // The consumption check matters for posting, not for storing. If the user accepts, Operat
        // becomes 0 and CanPost returns to true, so the handover is kept without taking effect.
        if (KcS("ConsConfPredari") == 1 && I(h, fINTRARI_Operat) == 1)
            CanPost = CheckConsConfPred();
        if (!CanPost &&
            Intreaba("Consumurile nu acopera predarile !##Salvam documentul ca neoperat ?", mtWarning, mbYes))
        {
            CanPost = true;
            h->Fields(fINTRARI_Operat)->SetAsInteger(0);
        }
        if (CanPost)
        {
            const int64_t formatie = KcS("SchimbFormatie");
            // SchimbFormatie at 1 shows the messages and lets the save go on, at 3 it also
            // refuses. The test runs in both cases because it is what shows the message.
            if (formatie == 1 || formatie == 3)
            {
                const bool f = TestAsInteger(h->Fields(fINTRARI_CodFormatie), 0, "Formatie neselectata !", nullptr);
                if (!f && formatie == 3)
                    Refuza(CanPost, String());
                if (!TestAsInteger(h->Fields(fINTRARI_SCHIMB), 0, "Schimbul nu a fost introdus !", nullptr) &&
                    formatie == 3)
                    Refuza(CanPost, String());
            }
            // A new document still has a code of zero or below, so there are no stored handovers
            // to compare with.
            if (I(h, fINTRARI_CodIntr) > 0)
                VerificaModificariPredari();
        }
        if (!CanPost)
            return;
    }
    if (CanPost && (tip == 1 || tip == 2) && KcS("GestNIRCmd") == 1)
        CanPost = GestNIRDepeComanda();
    // The comparison with the order prices applies to users without the MODIFPRETFCF right. Those
    // who hold it may save a price that differs from the order.
    if (CanPost && (tip == 1 || tip == 2 || tip == 9) && KcS("AprobariCmdFurn") == 1 && !AccesGranted("MODIFPRETFCF"))
        CanPost = CheckPreturiDepeComandaFurn(tip, int32_t(I(h, fINTRARI_TipFactura)), F(h, fINTRARI_CursDoc),
                                              Toate(Intrari1), Toate(IntrLink));
    // The four tests run from left to right and stop at the first refusal, so a later one may rely
    // on the earlier ones having passed.
    if (CanPost && KcS("MifixExtins") == 1)
        CanPost = TestImbCuMifixOblige() && TestImbBefore() && TestBugeteMF() && TestModificariMF();
    if (CanPost && tip == 1 && Scadente && DVI->Active() && !DVI->IsEmpty() && I(DVI, fDVI_TipImport) == 1)
        Scadente->AnuleazaObligatii(false);
    if (tip == 7 && KcS("AtentionarePretZero") == 1)
        AlertPretZero();
    if (CanPost && tip == 6 && I(h, fINTRARI_Operat) == 1)
        CheckNumarDataAviz(CanPost);
    // ValDoc was set earlier in this method, so the test sees the new total. allNegativeStorno
    // falls at the first line with a positive value, while a line of value zero leaves it
    // standing.
    if ((tip == 1 || tip == 3 || tip == 4 || tip == 5 || tip == 9) && F(h, fINTRARI_ValDoc) < 0 && allNegativeStorno &&
        I(h, fINTRARI_TipSAFT) != 1 &&
        Intreaba("Toate liniile sunt negative.\r\rSetez automat TipSaft \"381-Storno\"?", mtConfirmation, mbYes))
        h->Fields(fINTRARI_TipSAFT)->SetAsInteger(1);
    if (CanPost)
        CanPost = CheckBCAR();
    if (CanPost && tip == 4 && KcS("PersAreCAS") == 1)
        CanPost = PersAreCASOk();
    if (CanPost && tip == 7)
    {
        // The same check serves two settings: at 1 its answer is dropped and just its message
        // counts, at 3 the answer decides the save.
        const int64_t frac = KcS("NPWarnCantFrac");
        if (frac == 1)
            CheckCantFractionar();
        else if (frac == 3)
            CanPost = CheckCantFractionar();
    }
    if (CanPost && (tip == 1 || tip == 2 || tip == 9) && I(h, fINTRARI_TipTVA) == 1)
    {
        const int64_t mesaj = KcS("MesajTaxInvIntr");
        // MesajTaxInvIntr at 2 warns, at 3 warns and refuses. Other values skip the test of the
        // lines.
        if ((mesaj == 2 || mesaj == 3) && existaLiniiTaxareInversa())
        {
            Dlg("Factura contine un articol cu \"Taxare inversa\" si documentul este setat cu \"Taxare normala\"!",
                mtWarning);
            if (mesaj == 3)
                CanPost = false;
        }
    }
}

// Goes once through the lines and does two jobs: it refuses incomplete or contradictory lines and
// gathers the totals that the rest of the validation uses. The results leave through the three
// reference parameters and through members such as MasaET, ValET and the sign flags, which are
// reset here at each attempt.
void TIntrariDB::CheckIntrari1(bool &CanPost, double &ValTotala, double &TVATotal, double &SuplimTVANeded)
{
    const int32_t tip = TipDocument();
    TDataSet *h = IntrTable;
    // A line still being edited is stored first, or its last typed values would be absent from the
    // checks and from the totals.
    TryToPost(Intrari1);
    EtranspAplicabil =
        KcS("UseETransport") == 1 && (tip == 1 || tip == 2) && UpperCase(Trim(S(h, fINTRARI_SimbAutoTara))) != "RO";
    const bool etransp = EtranspAplicabil;
    ValET = MasaET = 0;
    allPositiveVal = allNegativeVal = allNegativeStorno = true;
    if (Intrari1->IsEmpty())
        Refuza(CanPost, "Nu ai introdus linii pe document!");
    PregatestePreturi();
    // A missing rate counts as 1, so amounts in the home currency stay unchanged when multiplied.
    const double curs = F(h, fINTRARI_Curs) == 0 ? 1 : F(h, fINTRARI_Curs);
    // Turns the percentage into the remaining share: a ProRata of 20 gives 0.8.
    const double kProRata = 1 - F(h, fINTRARI_ProRata) / 100;
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        const String tipLinie = S(l, fINTRARI1_TipLinie);
        const double cant = F(l, fINTRARI1_Cant);
        // Discount lines have no article or quantity of their own to validate, so they pass this
        // block and take part just in the totals and in the general tests after it.
        if (!LinieDiscount(tipLinie))
        {
            if (I(h, fINTRARI_TipTranzactie) == 3 && tipLinie == "=")
                Refuza(CanPost, "Documentul de IMPORT SERVICII!## este dedicat in exclusivitate serviciilor.");
            if (I(l, fINTRARI1_Impozabil) == 3)
                TVA_TaxInv_Linie += F(l, fINTRARI1_TVA);
            if (!TestAsInteger(l->Fields(fINTRARI1_CodObiect), 0,
                               "ai linii pe document la care nu ai selectat articolul !", nullptr))
                Refuza(CanPost, String());
            // Kept in a member because the later messages, in this method and in those it calls,
            // name the article through it. It has to be set before the first message that uses it.
            sLastFind = S(l, fINTRARI1_DenObiect);
            if (!TestAsFloat(l->Fields(fINTRARI1_Cant), 0,
                             Cu("ai linii pe document la care nu ai introdus cantitatea ##( %s )", sLastFind), nullptr))
                Refuza(CanPost, String());
            // A certificate is asked for goods that come in, so a return with a negative quantity
            // passes without one. ValidCertifCalit at 2 turns the test off.
            if (tip != 9 && I(l, fINTRARI1_Certificat) == 1 && cant >= 0 && KcS("ValidCertifCalit") != 2 &&
                !TestAsString(l->Fields(fINTRARI1_NrCertif), String(),
                              Cu("Nu ai introdus certificat de garantie la##( %s )", sLastFind), nullptr))
                Refuza(CanPost, String());
            if (tip == 6 && !l->Fields(fINTRARI1_DataAchizAvizSub)->IsNull() &&
                double(h->Fields(fINTRARI_DataDoc)->AsDateTime()) <
                    double(l->Fields(fINTRARI1_DataAchizAvizSub)->AsDateTime()))
                Dlg(Cu("Data documentului este mai mica decat data achizitiei ## %s", sLastFind), mtWarning);
            if (tip != 9 && I(l, fINTRARI1_AreTG) == 1 && cant >= 0)
                DoValidareTG(CanPost, I(l, fINTRARI1_CodIntr1));
            // A negative advance is accepted when it is tied to the obligation it reverses.
            // Without that link it would lower the total with nothing to settle against.
            if (tipLinie == "V" && F(l, fINTRARI1_PU) < 0 && I(l, fINTRARI1_CodObligStorno) == 0)
                Refuza(CanPost, "Nu poti introduce avans negativ.##O astfel de tranzactie se inregistreaza prin "
                                "stornare avans.");
            // A blocked article cannot be brought in, but a return with a negative quantity is
            // still allowed. Types 6 and 7 and documents made by a wizard are left out of the
            // rule.
            if (tip != 6 && tip != 7 && cant > 0 && !WizRunning() && KConst &&
                KConst->SetRecordNartObj(I(l, fINTRARI1_CodObiect)))
            {
                TField *b = KConst->GetNArtObj()->FindField("BLOCAT");
                if (b && b->AsInteger() == 1)
                    Refuza(CanPost, Cu("Articol blocat ! ## (%s)", sLastFind));
            }
        }
        if (tipLinie == "G" || tipLinie == "T")
        {
            // A discount line changes the totals just when it has an account of its own. With
            // goods of 100 and a discount of -10, the total is 90 if ContDiscount is set and stays
            // 100 if it is not.
            if (I(l, fINTRARI1_ContDiscount) != 0)
            {
                ValTotala += F(l, fINTRARI1_Valoare);
                TVATotal += F(l, fINTRARI1_TVA);
            }
        }
        else
        {
            ValTotala += F(l, fINTRARI1_Valoare);
            TVATotal += F(l, fINTRARI1_TVA);
            if (tip != 9 && tipLinie == "=" && cant > 0)
            {
                // Works out how much of the line's VAT cannot be deducted, in home currency, hence
                // the multiplication by the rate. A line with 19 VAT at rate 5 enters with 95. Of
                // the four results just neded is added up, and CheckNirStoc expects that sum among
                // the supplements of the receptions.
                double chelt = 0, kChelt = 0, neded = 0, kNeded = 0;
                CalcNededProRata(false, int32_t(I(h, fINTRARI_TipTVA)), int32_t(I(l, fINTRARI1_TVANeded)), kProRata,
                                 F(l, fINTRARI1_TVA) * curs, 0, chelt, kChelt, neded, kNeded, 0, KConst);
                SuplimTVANeded += neded;
            }
        }
        const int64_t centru = KcS("WarnCentruCost");
        // The order of the conditions matters: TestAsInteger shows its message when it fails, and
        // the last term then decides whether that is also a refusal. WarnCentruCost at 1 warns, at
        // 3 refuses. Putting the last term first would silence the warning.
        if ((centru == 1 || centru == 3) && (tipLinie == "=" || tipLinie == "S" || tipLinie == "V") &&
            !TestAsInteger(l->Fields(fINTRARI1_CodCentru), 0, Cu("Nu ai introdus centre cost la %s", sLastFind),
                           nullptr) &&
            centru == 3)
            Refuza(CanPost, String());
        const int64_t nod = KcS("WarnNodAnaliza");
        // On a document with ORDONANTAT at 1 the analysis node is compulsory whatever
        // WarnNodAnaliza says. On the others the setting works as for the cost centre, 1 for a
        // warning and 3 for a refusal.
        const bool ordonantat = I(h, fINTRARI_ORDONANTAT) == 1;
        if ((ordonantat || nod == 1 || nod == 3) && (tipLinie == "=" || tipLinie == "S") &&
            !TestAsInteger(l->Fields(fINTRARI1_CodAnalizaNod), 0, Cu("Nu ai introdus nod analiza la#%s", sLastFind),
                           nullptr) &&
            (ordonantat || nod == 3))
            Refuza(CanPost, String());
        if (!LinieDiscount(tipLinie))
            CheckPreturiLinie(CanPost, l);
        // Guarantee lines are withheld amounts and so have a negative price. One that is linked to
        // the obligation it reverses may carry the opposite sign.
        if (tipLinie == "R" && F(l, fINTRARI1_PU) >= 0 && I(l, fINTRARI1_CodObligStorno) == 0)
            Refuza(CanPost, "Liniile corespunzatoare garantiilor trebuie inregistrate cu pret negativ");
        // Once a line code is found among the issued lines it is kept and the query is not
        // repeated. The first match therefore stands for the whole document.
        if (tip == 6 && CodLinieAvizIes == 0 && I(l, fINTRARI1_CodLinieDocImp) != 0 &&
            Numar(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())),
                  "SELECT COUNT(*) FROM <OWNER>.IESIRI1 WHERE CODIES1 = " + IntToStr(I(l, fINTRARI1_CodLinieDocImp))) >
                0)
            CodLinieAvizIes = int32_t(I(l, fINTRARI1_CodLinieDocImp));
        if (tip == 7 && KcF("ProcNPCMD") > 0 && !BlockTestPredariMaiMari && !CheckPredariProc(I(l, fINTRARI1_CodIntr1)))
            Refuza(CanPost, String());
        if (KcS("IntrDoarProducator") == 1 && !IntrareDeLaProducator(I(l, fINTRARI1_CodObiect)))
            Refuza(CanPost, String());
        if (F(l, fINTRARI1_Valoare) > 0)
            allNegativeStorno = false;
        if (etransp && tipLinie == "=" && KConst && KConst->SetRecordNartObj(I(l, fINTRARI1_CodObiect)))
        {
            TMemTable *o = KConst->GetNArtObj();
            TField *art = o->FindField("CODARTICOL");
            TField *masa = o->FindField("MASA");
            if (art && KConst->SetRecordNart(art->AsLargeInt()))
            {
                // the article's own record now, the object's mass read before
                const double m = masa ? masa->AsFloat() : 0;
                TField *risc = KConst->GetNArt() ? KConst->GetNArt()->FindField("RISCFISCAL") : nullptr;
                if (risc && risc->AsInteger() == 1)
                {
                    // Absolute values are added, so a return weighs as much as a delivery against
                    // the thresholds. A quantity of -4 with parity 2 and a mass of 5 adds 40, and
                    // with a price of 10 at rate 5 it adds 200 to the value.
                    MasaET += std::fabs(cant * F(l, fINTRARI1_Paritate) * m);
                    ValET += std::fabs(cant * F(l, fINTRARI1_PU) * curs);
                    // The signs are noted for fiscal-risk goods alone, so a negative line of
                    // another article does not make the document mixed. A quantity of zero changes
                    // neither flag.
                    if (cant > 0)
                        allNegativeVal = false;
                    else if (cant < 0)
                        allPositiveVal = false;
                }
            }
        }
    }
}

// Checks the expiry dates behind one document line. Positions without serials are judged by their
// own date, the others serial by serial, and both go through the same inner function so that they
// follow the same rules.
void TIntrariDB::DoValidareTG(bool &CanPost, int64_t CodIntr1)
{
    TDataSet *h = IntrTable;
    auto valideaza = [&](TDateTime TG, const String &Serie)
    {
        const String nume = Serie.isEmpty() ? sLastFind : sLastFind + " - Serie " + Serie;
        if (double(TG) == 0)
        {
            Dlg(Cu("Nu ai introdus data expirarii la## ( %s )", nume), mtInformation);
            Refuza(CanPost, String());
        }
        // The two dates are compared as numbers, and a date equal to the document's passes.
        // TipValidTG at 2 reduces the refusal to the warning above it, while a date that is absent
        // is refused under any setting.
        if (TipDocument() != 6 && double(TG) < double(h->Fields(fINTRARI_DataDoc)->AsDateTime()))
        {
            Dlg("<UNICTGExp" + S(h, fINTRARI_CodIntr) + "_" + S(h, fINTRARI_TipDoc) + "UNIC>" +
                    Cu("Termen de garantie mai mic decat data documentului ##(%s)", nume),
                mtWarning);
            if (KcS("TipValidTG") != 2)
                Refuza(CanPost, String());
        }
    };
    TMemTable *poz = Toate(NirStoc);
    TFiltruTemporar fp(poz, "CODINTR1 = " + IntToStr(CodIntr1));
    for (poz->First(); !poz->Eof(); poz->Next())
    {
        const TDateTime tg = poz->Fields(fNIRSTOC_TG)->IsNull() ? TDateTime(0) : poz->Fields(fNIRSTOC_TG)->AsDateTime();
        if (I(poz, fNIRSTOC_TipSerie) == 0)
        {
            valideaza(tg, String());
            continue;
        }
        TMemTable *ser = Toate(NirSer);
        TFiltruTemporar fs(ser, "CODNIRSTOC = " + IntToStr(I(poz, fNIRSTOC_CodNirStoc)));
        // A serial without a date of its own takes the date of its position, so the user does not
        // have to repeat it on each serial.
        for (ser->First(); !ser->Eof(); ser->Next())
            valideaza(ser->Fields(fNIRSER_TG)->IsNull() || double(ser->Fields(fNIRSER_TG)->AsDateTime()) == 0
                          ? tg
                          : ser->Fields(fNIRSER_TG)->AsDateTime(),
                      S(ser, fNIRSER_Serie));
    }
}

// Compares what was handed over against an order line with the quantity ordered, and answers
// whether the save may go on. A line without a link to an order has nothing to exceed and passes.
bool TIntrariDB::CheckPredariProc(int64_t CodIntr1)
{
    TMemTable *link = Toate(IntrProdLink);
    if (!IntrProdLink->Active() || !link->Locate("CodIntr1", Variant(static_cast<long long>(CodIntr1)), {}))
        return true;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    const double proc = KcF("ProcNPCMD");
    const String linie = link->FieldByName("CODLINIECOMANDA")->AsString();
    const double cant = link->FieldByName("CANT")->AsFloat();
    // Adds up what other posted and uncancelled documents handed over for the same order line.
    // This line is left out of the sum because its new quantity is taken from the working table,
    // and its stored one would count it twice.
    const double alte = Numar(conn, "SELECT SUM(L.CANT) FROM <OWNER>.INTRPRODLINK L JOIN <OWNER>.INTRARI1 I1 ON "
                                    "I1.CODINTR1 = L.CODINTR1 JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR JOIN "
                                    "<OWNER>.CMDPRODMAT M ON M.CODCMDPRODMAT = L.CODLINIECOMANDA WHERE "
                                    "L.CODLINIECOMANDA = " +
                                        linie + " AND L.CODINTR1 <> " + IntToStr(CodIntr1) +
                                        " AND I.OPERAT = 1 AND COALESCE(I.ANULAT, 0) = 0");
    const double cmd = Numar(conn, "SELECT CANT FROM <OWNER>.CMDPRODMAT WHERE CODCMDPRODMAT = " + linie);
    // ProcNPCMD is the tolerated excess in percent. For an order of 100 and a tolerance of 10 the
    // limit is 110: a total of 112 is refused, 108 needs the user's confirmation below, and 100
    // passes without a question.
    if (cant + alte > cmd * (proc + 100) / 100)
    {
        Dlg("Atentie!##Ai introdus o cantitate mai mare decat comanda !", mtError);
        return false;
    }
    if (cmd < cant + alte)
        return Intreaba("Atentie!##Ai introdus o cantitate mai mare decat comanda#Esti sigur ca ai realizat aceasta "
                        "cantitate?",
                        mtError, mbNo);
    return true;
}

bool TIntrariDB::IntrareDeLaProducator(int64_t CodObiect)
{
    // An article without a recorded producer cannot be judged and passes, as does one whose
    // producer is the partner of the document.
    const int64_t producator = GetCod(IntToStr(CodObiect), "CODPRODUCATOR", "CODOBIECT", "NARTOBJ");
    if (producator == 0 || producator == I(IntrTable, fINTRARI_Partener))
        return true;
    sLastFind = sLastFind.isEmpty() ? IntToStr(CodObiect) : sLastFind;
    Dlg("Furnizorul nu este si producatorul articolului \r\r" + sLastFind, mtInformation);
    std::unique_ptr<TFrmPassPers> aprobare(new TFrmPassPers(nullptr));
    // If no privileged person is defined for this approval there is nobody to ask, so the message
    // stays as information and the line is accepted. Otherwise the save depends on the approval
    // dialog.
    if (!aprobare->ExistaPrivilegiati("INTRARI", "PARTENER", String(), String(), "Furnizorul nu este producator", true))
        return true;
    return aprobare->ShowModal() == mrOk;
}

// ---- receptions and deliveries ----

void TIntrariDB::CheckNIR(bool &CanPost)
{
    TDataSet *h = IntrTable;
    TryToPost(NIR);
    TMemTable *n = Toate(NIR);
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    for (n->First(); !n->Eof(); n->Next())
    {
        // The four tests are tied with "or", so the first missing field shows its message and the
        // ones after it are not tried.
        if (!TestAsInteger(n->Fields(fNIR_CarnetNir), 0, "Selecteaza carnet NIR !", nullptr) ||
            !TestAsInteger(n->Fields(fNIR_NrNir), 0, "Nu ai introdus numar NIR !", nullptr) ||
            !TestAsDateTime(n->Fields(fNIR_DataNir), 0, "Nu ai introdus data NIR !", nullptr) ||
            !TestAsInteger(n->Fields(fNIR_Gest), 0, "Nu ai introdus gestiune NIR !", nullptr))
            Refuza(CanPost, String());
        // The time of day is cut off before the comparison, so a reception made on the document's
        // own day gives no warning whatever the hours are.
        if (std::floor(double(n->Fields(fNIR_DataNir)->AsDateTime())) <
            std::floor(double(h->Fields(fINTRARI_DataDoc)->AsDateTime())))
            Dlg("Data receptiei este inaintea datei documentului.#", mtWarning);
        // The reception itself is left out by its code, or a stored one would find its own number
        // again. A reception without a book has already failed above and is not looked up.
        if (I(n, fNIR_CarnetNir) != 0 &&
            Numar(conn, "SELECT COUNT(*) FROM <OWNER>.NIR WHERE CODNIR <> " + IntToStr(I(n, fNIR_CodNir)) +
                            " AND CARNETNIR = " + IntToStr(I(n, fNIR_CarnetNir)) +
                            " AND NRNIR = " + IntToStr(I(n, fNIR_NrNir))) > 0)
        {
            // every note of the book is shown before the save stops
            Dlg("Exista o receptie din acelasi carnet cu acelasi numar", mtWarning);
            CanPost = false;
        }
    }
}

void TIntrariDB::CheckLIVR(bool &CanPost)
{
    // Deliveries need a book, a number and a date. Unlike CheckNIR, it does not compare dates or
    // look for duplicate numbers.
    TryToPost(Livr);
    TMemTable *l = Toate(Livr);
    for (l->First(); !l->Eof(); l->Next())
        if (!TestAsInteger(l->Fields(fLIVR_CarnetLivr), 0, "Selecteaza carnet livrari !!", nullptr) ||
            !TestAsInteger(l->Fields(fLIVR_NrLivr), 0, "Selecteaza numar  livrare !", nullptr) ||
            !TestAsDateTime(l->Fields(fLIVR_DataLivr), 0, "Nu ai introdus data livrarii !", nullptr))
            Refuza(CanPost, String());
}

namespace
{
// Moves the cursor of the table it is given, which is why the callers pass a private unfiltered
// clone and not the table shown on screen. A position whose reception is not found gets -1.
int64_t GestiuneaPozitiei(TMemTable *Nir, TDataSet *Poz)
{
    return Nir->Locate("CodNir", Variant(static_cast<long long>(I(Poz, fNIRSTOC_CodNir))), {}) ? I(Nir, fNIR_Gest)
                                                                                                : -1;
}
} // namespace

// The management units of the positions without a location: whether each keeps locations, one statement for all
// the positions instead of one per position.
void TIntrariDB::CitesteLocatiiGest()
{
    // The map has three states for a unit: absent means not asked yet, an empty value means asked
    // and without locations, a name means that it keeps locations. TestLocatieValida relies on the
    // difference to avoid a second query.
    LocatiiGest.clear();
    TMemTable *n = NIR->Clone1();
    n->SetFiltered(false);
    TMemTable *poz = Toate(NirStoc);
    String lista;
    for (poz->First(); !poz->Eof(); poz->Next())
        if (I(poz, fNIRSTOC_CodLocatie) == 0)
        {
            const int64_t gest = GestiuneaPozitiei(n, poz);
            // emplace reports whether the unit is new to the map, so each one enters the SQL list
            // once, however many positions share it.
            if (LocatiiGest.emplace(gest, std::nullopt).second)
                lista += (lista.isEmpty() ? "" : ", ") + IntToStr(gest);
        }
    if (lista.isEmpty())
        return;
    auto q = OpenSql("SELECT L.CODGEST, G.DEN_GEST FROM <OWNER>.NLOCATII L JOIN <OWNER>.NGEST G ON G.CODGEST = "
                     "L.CODGEST WHERE L.CODGEST IN (" +
                         lista + ")",
                     NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    for (; !q->Eof(); q->Next())
    {
        // The join gives one row per location, so a unit with many locations comes back several
        // times. The first name is kept and the repeats change nothing.
        std::optional<String> &den = LocatiiGest[q->Fields(0)->AsLargeInt()];
        if (!den)
            den = q->Fields(1)->AsString();
    }
}

// Answers whether a position may stay without a location. It normally finds the unit in the map
// prepared by CitesteLocatiiGest and asks the server just for one that was not collected there.
bool TIntrariDB::TestLocatieValida(TDataSet *Poz, int64_t K_Loc)
{
    TMemTable *n = NIR->Clone1();
    n->SetFiltered(false);
    const int64_t gest = GestiuneaPozitiei(n, Poz);
    std::optional<String> den;
    if (const auto c = LocatiiGest.find(gest); c != LocatiiGest.end())
        den = c->second;
    else
    {
        auto q = OpenSql("SELECT G.DEN_GEST FROM <OWNER>.NLOCATII L JOIN <OWNER>.NGEST G ON G.CODGEST = L.CODGEST "
                         "WHERE L.CODGEST = " +
                             IntToStr(gest),
                         NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
        if (!q->Eof())
            den = q->Fields(0)->AsString();
    }
    if (!den || I(Poz, fNIRSTOC_CodLocatie) != 0)
        return true;
    // K_Loc sets how strict the rule is: 3 lets the position pass silently, 2 shows the message
    // and refuses, and other values show the message and let it pass.
    if (K_Loc != 3)
        Dlg(Cu("Gestiunea %s contine locatii. Selectati una din locatiile acestei gestiuni", *den), mtError);
    return K_Loc != 2;
}

// Looks for the serial first among those already met in this save and then on the server. The
// first step is what finds a duplicate inside the document, because the query leaves the
// document's own receptions out.
bool TIntrariDB::SeriaEsteFolosita(int64_t CodObiect, const String &Serie, const String &DenObiect)
{
    const String cheie = IntToStr(CodObiect) + "|" + Serie;
    bool folosita = SeriiValidate.count(cheie) > 0;
    if (!folosita)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
        // The serial is text typed by the user, so it travels as a parameter and a quote in it
        // cannot break the statement. Cancelled receptions are ignored, and one that belongs to no
        // document still counts through COALESCE.
        q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NIRSER S JOIN <OWNER>.NSERII N ON N.CODSERIE = S.CODSERIE JOIN "
                     "<OWNER>.NIRSTOC P ON P.CODNIRSTOC = S.CODNIRSTOC JOIN <OWNER>.NIR R ON R.CODNIR = P.CODNIR "
                     "WHERE N.SERIE = :SERIE AND P.CODOBIECT = :OBIECT AND COALESCE(R.ANULAT, 0) = 0 AND "
                     "COALESCE(R.CODINTR, 0) <> :CODINTR");
        q.ParamByName("SERIE").SetAsString(Serie);
        q.ParamByName("OBIECT").SetAsLargeInt(CodObiect);
        q.ParamByName("CODINTR").SetAsLargeInt(I(IntrTable, fINTRARI_CodIntr));
        q.Open();
        folosita = !q.Eof() && q.Fields(0)->AsLargeInt() > 0;
    }
    if (folosita)
        Dlg(Format("Seria %s a mai fost introdusa in stoc pentru articolul %s", {Serie, DenObiect}), mtInformation);
    return folosita;
}

// Checks the serials of one position and that together they make up the position's quantities. A
// position without serial rows therefore passes just if its quantity rounds to zero.
void TIntrariDB::CheckNirSer(bool &CanPost, TDataSet *Poz)
{
    TryToPost(NirSer);
    TMemTable *ser = Toate(NirSer);
    TFiltruTemporar f(ser, "CodNirStoc = " + IntToStr(I(Poz, fNIRSTOC_CodNirStoc)));
    double cant = 0, cant1 = 0, cant2 = 0;
    const int32_t tip = TipDocument();
    for (ser->First(); !ser->Eof(); ser->Next())
    {
        sLastFind = S(Poz, fNIRSTOC_Denobiect);
        if (!TestAsString(ser->Fields(fNIRSER_Serie), String(), Cu("Nu ai introdus serie la  ##%s", sLastFind),
                          nullptr))
            Refuza(CanPost, String());
        if (tip != 6 && ValidareSerieUnica)
        {
            // The test has to come before the insert. In the opposite order each serial would find
            // itself in SeriiValidate and be refused as a duplicate.
            if (SeriaEsteFolosita(I(Poz, fNIRSTOC_CodObiect), S(ser, fNIRSER_Serie), sLastFind))
                Refuza(CanPost, String());
            SeriiValidate.insert(IntToStr(I(Poz, fNIRSTOC_CodObiect)) + "|" + S(ser, fNIRSER_Serie));
        }
        if (KcS("DataProdValid") == 1 && !TestAsDateTime(ser->Fields(fNIRSER_DataProd), 0,
                                                         "Nu ai introdus data productiei la articol cu serie", nullptr))
            Refuza(CanPost, String());
        cant += F(ser, fNIRSER_CantNir);
        cant1 += F(ser, fNIRSER_CantUM1);
        cant2 += F(ser, fNIRSER_CantUM2);
    }
    // Both sides are rounded before they are compared, since a sum such as 0.1 + 0.2 is not
    // exactly 0.3 in floating point. The main quantity uses 5 decimals, the secondary ones 6.
    if (QlvRound(F(Poz, fNIRSTOC_CantNir), 5) != QlvRound(cant, 5))
        Refuza(CanPost, Cu("Neconcordanta intre cantitate de pe Nir si descrierea pe serii##(%s) ", sLastFind));
    // The secondary quantities are compared just when the position has that unit and
    // TestCantUM1_2, which received the two skip flags just before, did not lead to skipping it.
    if (!SkipValidareUM1 && I(Poz, fNIRSTOC_UM1) != 0 && QlvRound(F(Poz, fNIRSTOC_CantUM1), 6) != QlvRound(cant1, 6))
        Refuza(CanPost,
               Cu("Neconcordanta intre cantitate in UM1 de pe Nir si descrierea pe serii  ##( %s )", sLastFind));
    if (!SkipValidareUM2 && I(Poz, fNIRSTOC_UM2) != 0 && QlvRound(F(Poz, fNIRSTOC_CantUM2), 6) != QlvRound(cant2, 6))
        Refuza(CanPost,
               Cu("Neconcordanta intre cantitate in UM2 de pe Nir si descrierea pe serii  ##( %s )", sLastFind));
}

// Checks each reception position and then the document as a whole: the value taken from a
// disassembly and the supplements spread over the positions. The two sums for these last checks
// are gathered in the same loop, so a position must not be skipped with a continue before it has
// been counted.
void TIntrariDB::CheckNirStoc(bool &CanPost, double SuplimTVANeded)
{
    TDataSet *h = IntrTable;
    TryToPost(NirStoc);
    // Serials remembered from a refused attempt would make the next one report them as duplicates
    // of themselves.
    SeriiValidate.clear();
    CodPersDeblocare = 0;
    // Starts as the amount to spread, and each position takes off its own share. With supplements
    // of 30, transport of 20 and non-deductible VAT of 5, positions carrying 40 and 15 bring the
    // 55 down to 0, as the last test requires.
    double supl = F(h, fINTRARI_ValSuplim) + F(h, fINTRARI_ValTransport) + SuplimTVANeded, valAkiz = 0;
    const bool operat = I(h, fINTRARI_Operat) == 1 && I(h, fINTRARI_Anulat) == 0;
    CitesteLocatiiGest();
    TMemTable *poz = Toate(NirStoc);
    // the deliveries already made from the save's positions, asked of the server once for all of them when a price
    // change first needs them
    std::vector<int64_t> pozitii;
    for (poz->First(); !poz->Eof(); poz->Next())
        if (I(poz, fNIRSTOC_CodNirStoc) > 0)
            pozitii.push_back(I(poz, fNIRSTOC_CodNirStoc));
    std::map<int64_t, int64_t> livrari;
    bool livrariCitite = false;
    auto nrLivrari = [&](int64_t Cod) -> int64_t
    {
        // a position the save has not stored yet (its code still below zero) has had no delivery
        if (Cod < 0)
            return 0;
        // The grouped query is written for Postgres and runs at most once, at the first price
        // change that needs it. On other servers the map stays empty and the count is asked
        // position by position further down.
        if (!livrariCitite && Quelvar_POSTGRES && !pozitii.empty())
        {
            livrariCitite = true;
            String lista;
            for (int64_t c : pozitii)
                lista += (lista.isEmpty() ? "" : ",") + IntToStr(c);
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
            q.SetSQLText("SELECT c, (SELECT n.quelvar_result FROM <OWNER>.pkg_intrari_nr_livrari_din_nir(NULL, c) n) "
                         "FROM unnest('{" + lista + "}'::numeric[]) c");
            q.Open();
            for (; !q.Eof(); q.Next())
                livrari[q.Fields(0)->AsLargeInt()] = q.Fields(1)->AsLargeInt();
        }
        const auto it = livrari.find(Cod);
        return it != livrari.end() ? it->second : int64_t(GetNumarLivrariDinNir(Cod));
    };
    for (poz->First(); !poz->Eof(); poz->Next())
    {
        // The acquisition value leaves the markup out: 10 pieces at a price of 12 with a markup of
        // 2 add 100. The sum is compared below with the remainder of the disassembly.
        valAkiz += F(poz, fNIRSTOC_CantNir) * (F(poz, fNIRSTOC_Pret) - F(poz, fNIRSTOC_Adaos));
        // a position without a location in a management unit that keeps locations (the rule as it stood looked
        // only at positions that had one, so it could never fail)
        if (I(poz, fNIRSTOC_CodLocatie) == 0 && !TestLocatieValida(poz, KcS("MesajLocatii")))
            Refuza(CanPost, String());
        if (!TestAsInteger(poz->Fields(fNIRSTOC_CodIoArt), 0, "Selecteaza Tip Contabil pe receptie !", nullptr))
            Refuza(CanPost, String());
        if (!TestCantUM1_2(poz, SkipValidareUM1, SkipValidareUM2))
            Refuza(CanPost, String());
        // With NirIntrNeoperat at 1 the reception has its own state, which may differ from the
        // header's. The serials of a reception not yet posted may stay incomplete. A position
        // whose reception is not found is treated as posted.
        bool nirOperat = I(h, fINTRARI_Operat) == 1;
        if (KcS("NirIntrNeoperat") == 1)
        {
            TMemTable *n = Toate(NIR);
            nirOperat = !n->Locate("CodNir", Variant(static_cast<long long>(I(poz, fNIRSTOC_CodNir))), {}) ||
                        I(n, fNIR_Operat) == 1;
        }
        if (I(poz, fNIRSTOC_TipSerie) > 0 && I(poz, fNIRSTOC_MG) != 5 && operat && nirOperat)
            CheckNirSer(CanPost, poz);
        supl -= F(poz, fNIRSTOC_Supliment);
        sLastFind = S(poz, fNIRSTOC_Denobiect);
        // Fixed-asset descriptions made from this position rest on its accounting type, so the
        // type can no longer change once they exist. The server is asked just when the type really
        // differs from the starting one.
        if (I(poz, fNIRSTOC_CodIoArtInitial) != 0 && I(poz, fNIRSTOC_CodIoArtInitial) != I(poz, fNIRSTOC_CodIoArt) &&
            ExistaDetaliiMifix(I(poz, fNIRSTOC_CodNirStoc), "MF"))
            Refuza(CanPost, "Nu poti modifica tipul contabil la o receptie la care ai generat descrieri de mijloace "
                            "fixe");
        // records the article for the propagation; a refused price change aborts inside (its answer only says
        // whether postings are affected)
        TStringList *pmp = PMPObj.release(), *pmpInit = PMPObjInitial.release();
        // The helper needs plain pointers, so ownership leaves the members during the call. Both
        // ways out give the lists back: without the catch, an abort inside would leave the members
        // empty and the lists lost.
        try
        {
            CheckAfectareJurnal_NS(WizRunning(), pmp, pmpInit, poz, fNIRSTOC_Pret, fNIRSTOC_PretInitial, fNIRSTOC_Adaos,
                                   fNIRSTOC_AdaosInitial, fNIRSTOC_CodIoArt, fNIRSTOC_CodIoArtInitial, 0, -1, nrLivrari);
        }
        catch (...)
        {
            PMPObj.reset(pmp);
            PMPObjInitial.reset(pmpInit);
            CanPost = false;
            throw;
        }
        PMPObj.reset(pmp);
        PMPObjInitial.reset(pmpInit);
        if (TipDocument() == 2)
        {
            // one line's receptions are all fixed assets or all stock
            std::vector<String> &tipuri = ValidareMF[IntToStr(I(poz, fNIRSTOC_CodIntr1))];
            const String emf = EsteMifix(I(poz, fNIRSTOC_Cont)) ? "1" : "0";
            bool are = false;
            for (const String &t : tipuri)
                are = are || t == emf;
            if (!are)
                tipuri.push_back(emf);
            if (tipuri.size() > 1)
                Refuza(CanPost, Cu("Pentru a receptiona un articol atat ca mijloc fix cat si ca articol de stoc "
                                   "##trebuie sa introduci pe aviz pozitii separate ##( %s )",
                                   sLastFind));
        }
        if (KcS("AdaosNir") == 1 || KcS("AdaosNir") == 3)
            CheckDepasireAdaos(CanPost, poz);
        if (!SkipValidareUM2 && I(poz, fNIRSTOC_UM2) != 0 && QlvRound(F(poz, fNIRSTOC_CantUM2), 6) == 0)
            Refuza(CanPost, Cu("Introdu cantitate un UM alternativa ## %s", sLastFind));
    }
    if (TipDocument() == 7 && Dezasamblari->Active())
    {
        TDataSet *d = Dezasamblari;
        if (d->IsEmpty())
        {
            if (KcS("MesajInchDezagreg") == 1 &&
                !Intreaba("Nu ai selectat bon consum dezagregare.##Continui?", mtConfirmation, mbYes))
                Refuza(CanPost, String());
        }
        else
        {
            // The comparison is rounded to whole units, so small differences from rounding are
            // tolerated. With a remainder of 100, receptions worth 100.4 pass and receptions worth
            // 101 are refused.
            if (QlvRound(d->FieldByName("REST")->AsFloat() - valAkiz, 0) < 0)
                Refuza(CanPost, "Depasire valoare stoc dezagregat.");
            if (d->FieldByName("INCHISA")->AsInteger() == 1)
            {
                const double valInk = GetValInchidereDezagregare();
                if (QlvRound(F(h, fINTRARI_ValSuplim) - valInk, 2) != 0)
                {
                    // The right closing value is written into the header even though the save is
                    // refused, so the user can spread the corrected supplement over the positions
                    // and save again.
                    h->Fields(fINTRARI_ValSuplim)->SetAsFloat(valInk);
                    Refuza(CanPost, "Inchidere dezagregare incorecta.");
                }
            }
            else if (KcS("MesajInchDezagreg") == 1 &&
                     !Intreaba("Nu ai inchis dezagregarea.##Continui?", mtConfirmation, mbYes))
                Refuza(CanPost, String());
        }
    }
    // Tested after the loop, when every position has taken off its share. A remainder that rounds
    // to 0.00 is accepted, a surplus and a shortage are both refused.
    if (QlvRound(supl, 2) != 0)
        Refuza(CanPost, "Supliment repartizat incorect!");
}

// ---- stock and settlement validations ----

bool TIntrariDB::ValidareStocNegativ()
{
    // Compares the new quantity of each stored position with what has already left it. The server
    // sums are read in one query for all positions and kept by position code.
    const bool rezNegativa = KcS("CheckRezNegativa") == 1;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // The locks are taken before the sums are read. Another user's delivery between the reading
    // and the save would otherwise make the result out of date. Livr1Initial is included so that
    // positions used by deliveries since removed are covered too.
    BlocheazaPozitiiStoc(IntrTable, {NirStoc, Livr1, Livr1Initial});
    TMemTable *poz = Toate(NirStoc);
    CurataTabla("TMP_MANEVRA", conn);
    // The position codes travel through TMP_MANEVRA, which the query then reads. The table is
    // shared with the other validations, so it is emptied before each use.
    SetCoduriFiltru(poz, "CODNIRSTOC", tfAll, true);
    auto q = OpenSql("SELECT M.CODUNIC AS CODNIRSTOC, " + SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "M.CODUNIC") +
                         " AS LIVRARI, " + SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "M.CODUNIC") +
                         " AS MARIRI, (SELECT COALESCE(SUM(R.REST), 0) FROM <OWNER>.REZERVATS R WHERE R.CODNIRSTOC "
                         "= M.CODUNIC) AS REZERVAT FROM (SELECT DISTINCT CODUNIC FROM TMP_MANEVRA WHERE CODUNIC > 0) M",
                     conn);
    std::map<int64_t, std::array<double, 3>> server;
    for (; !q->Eof(); q->Next())
        server[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsFloat(), q->Fields(2)->AsFloat(),
                                              q->Fields(3)->AsFloat()};
    for (poz->First(); !poz->Eof(); poz->Next())
    {
        const auto gasit = server.find(I(poz, fNIRSTOC_CodNirStoc));
        // A position with a code of zero or below is not stored yet, so nothing can have been
        // delivered from it.
        if (I(poz, fNIRSTOC_CodNirStoc) <= 0 || gasit == server.end())
            continue;
        const double paritate = poz->Fields(fNIRSTOC_Paritate)->IsNull() ? 1 : F(poz, fNIRSTOC_Paritate);
        // What remains after deliveries and increases: a quantity of 10 with parity 2, deliveries
        // of 25 and increases of 3 give 20 - 25 + 3 = -2, which is refused. The tolerance of
        // 0.0001 absorbs floating-point noise.
        const double dif = F(poz, fNIRSTOC_CantNir) * paritate - gasit->second[0] + gasit->second[1];
        sLastFind = S(poz, fNIRSTOC_Denobiect);
        if (dif < -0.0001)
        {
            Dlg(Cu("Atentie, Stoc negativ la articolul  ##%s  ## Receptia este mai mica decat suma livrarilor.",
                   sLastFind),
                mtError);
            return false;
        }
        if (rezNegativa && dif > 0 && gasit->second[2] - dif > 0.0001)
        {
            Dlg(Cu("Atentie, stocul actual este mai mic decat cel rezervat ## %s", sLastFind), mtError);
            return false;
        }
    }
    return true;
}

// The same rule as for positions, taken serial by serial. It is needed in addition, because a
// position can have enough stock in total while one of its serials has been delivered beyond its
// quantity.
bool TIntrariDB::ValidareStocSerNegativ()
{
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    TMemTable *ser = Toate(NirSer);
    if (ser->IsEmpty())
        return true;
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(ser, "CODNIRSER", tfAll, true);
    auto q = OpenSql("SELECT M.CODUNIC AS CODNIRSER, " + SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIRSER", "M.CODUNIC") +
                         " AS LIVRARI, " + SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIRSER", "M.CODUNIC") +
                         " AS MARIRI FROM (SELECT DISTINCT CODUNIC FROM TMP_MANEVRA WHERE CODUNIC > 0) M",
                     conn);
    std::map<int64_t, double> net;
    // Increases minus deliveries, kept as one number to add to the serial's quantity. A serial of
    // 3 with deliveries of 4 and no increases gives 3 - 4 = -1 and stops the save.
    for (; !q->Eof(); q->Next())
        net[q->Fields(0)->AsLargeInt()] = q->Fields(2)->AsFloat() - q->Fields(1)->AsFloat();
    for (ser->First(); !ser->Eof(); ser->Next())
    {
        const auto gasit = net.find(I(ser, fNIRSER_CodNirSer));
        if (I(ser, fNIRSER_CodNirSer) <= 0 || gasit == net.end())
            continue;
        const double paritate = ser->Fields(fNIRSER_Paritate)->IsNull() ? 1 : F(ser, fNIRSER_Paritate);
        if (F(ser, fNIRSER_CantNir) * paritate + gasit->second < -0.0001)
        {
            // The serial row holds the code of its position and not the article name, so the name
            // is looked up just when a message has to be shown.
            TMemTable *poz = Toate(NirStoc);
            sLastFind = poz->Locate("CodNirStoc", Variant(static_cast<long long>(I(ser, fNIRSER_CodNirStoc))), {})
                            ? S(poz, fNIRSTOC_Denobiect)
                            : String();
            Dlg(Cu("Atentie, suma livrarilor pe serii depaseste cantitatea din stoc ## %s", sLastFind), mtError);
            return false;
        }
    }
    return true;
}

// Makes sure that this invoice, together with the other posted invoices and the quantities locked
// by other users, does not take more from a delivery-note line than the note holds. An unposted or
// cancelled invoice takes nothing and passes.
bool TIntrariDB::ValidareNesositeNegative()
{
    if (I(IntrTable, fINTRARI_Operat) == 0 || I(IntrTable, fINTRARI_Anulat) == 1)
        return true;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    TMemTable *link = Toate(IntrLink);
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(link, "CODLINIEAVIZ", tfAll, true);
    const String cod = IntToStr(I(IntrTable, fINTRARI_CodIntr));
    // The invoice itself is left out of STINS and the current user out of BLOCAT, because this
    // document's quantities are added later from the working table. Counting them here too would
    // make every repeated save look like an excess.
    auto q = OpenSql(
        "SELECT A1.CODINTR1, A1.CANT, (SELECT COALESCE(SUM(L.CANT), 0) FROM <OWNER>.INTRLINK L JOIN <OWNER>.INTRARI1 "
        "F1 ON F1.CODINTR1 = L.CODINTR1 JOIN <OWNER>.INTRARI F ON F.CODINTR = F1.CODINTR WHERE L.CODLINIEAVIZ = "
        "A1.CODINTR1 AND F.TIPDOC = 9 AND F.OPERAT = 1 AND COALESCE(F.ANULAT, 0) = 0 AND F.CODINTR <> " +
            cod +
            ") AS STINS, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.AVIZCANTLOCK K WHERE K.CODLINIEAVIZ = "
            "A1.CODINTR1 AND K.TIPAVIZ = 2 AND COALESCE(K.USERID, -1) <> " +
            IntToStr(g_UserID()) +
            ") AS BLOCAT FROM <OWNER>.INTRARI1 A1 JOIN <OWNER>.INTRARI A ON A.CODINTR = A1.CODINTR WHERE A.TIPDOC = 2 "
            "AND A1.CODINTR1 IN (SELECT CODUNIC FROM TMP_MANEVRA)",
        conn);
    std::map<int64_t, std::array<double, 2>> linii;
    for (; !q->Eof(); q->Next())
        linii[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsFloat(),
                                             q->Fields(2)->AsFloat() + q->Fields(3)->AsFloat()};
    for (link->First(); !link->Eof(); link->Next())
    {
        const auto gasit = linii.find(I(link, fINTRLINK_CodLinieAviz));
        if (gasit == linii.end())
        {
            Dlg("Aceasta factura la aviz stinge o linie ## care intre timp a fost stearsa din baza de date !!",
                mtError);
            return false;
        }
        // Absolute values let the rule work for returns as well. On a note line of -10 with -6
        // already taken, a link of -5 gives 11 against 10 and is refused.
        if (std::fabs(gasit->second[1] + F(link, fINTRLINK_Cant)) - std::fabs(gasit->second[0]) > 0.01)
        {
            Dlg("Aceasta factura la aviz stinge o cantitate mai mare ## decat cea care a fost operata pe aviz !!",
                mtError);
            return false;
        }
    }
    return true;
}

// The opposite view of ValidareNesositeNegative: here the delivery note is being changed, and its
// new quantities must still cover what the posted invoices took from them.
bool TIntrariDB::ValidareStinseMaiMult()
{
    if (I(IntrTable, fINTRARI_Operat) == 0 || I(IntrTable, fINTRARI_Anulat) == 1)
        return true;
    // The quantity of reversing lines is subtracted from the invoiced one. A reversal of -3
    // therefore raises the need: with 8 invoiced the result is 11, and a line reduced to 10 is
    // refused.
    auto q = OpenSql(
        "SELECT A1.CODINTR1, (SELECT COALESCE(SUM(L.CANT), 0) FROM <OWNER>.INTRLINK L JOIN <OWNER>.INTRARI1 F1 ON "
        "F1.CODINTR1 = L.CODINTR1 JOIN <OWNER>.INTRARI F ON F.CODINTR = F1.CODINTR WHERE L.CODLINIEAVIZ = A1.CODINTR1 "
        "AND F.OPERAT = 1 AND COALESCE(F.ANULAT, 0) = 0) - (SELECT COALESCE(SUM(S1.CANT), 0) FROM <OWNER>.INTRARI1 S1 "
        "JOIN <OWNER>.INTRARI S ON S.CODINTR = S1.CODINTR WHERE S1.CODINTR1STORNO = A1.CODINTR1 AND S.OPERAT = 1 AND "
        "COALESCE(S.ANULAT, 0) = 0) AS STINS FROM <OWNER>.INTRARI1 A1 WHERE A1.CODINTR = " +
            IntToStr(I(IntrTable, fINTRARI_CodIntr)),
        NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    const std::map<int64_t, double> stins = PeCod(q.get());
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        const auto gasit = stins.find(I(l, fINTRARI1_CodIntr1));
        const double paritate = l->Fields(fINTRARI1_Paritate)->IsNull() ? 1 : F(l, fINTRARI1_Paritate);
        if (gasit != stins.end() && gasit->second - F(l, fINTRARI1_Cant) * paritate > 0.0001)
        {
            Dlg("Exista facturi la acest aviz care sting mai mult  ## decat cantitatile pe care le-ai operat pe "
                "documentul curent !",
                mtError);
            return false;
        }
    }
    return true;
}

// ---- deletes ----------------------------------------------------------------------------------------------------

bool TIntrariDB::DetaliiMifix()
{
    // Reads the positions from the server and not from the working tables, since the question
    // concerns what is stored. The first position with fixed-asset descriptions is enough to
    // answer.
    auto q = OpenSql(" SELECT * FROM <OWNER>.NIRSTOC WHERE CODNIR IN (SELECT CODNIR FROM <OWNER>.NIR WHERE CODINTR = " +
                         IntToStr(I(IntrTable, fINTRARI_CodIntr)) + " )",
                     NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    for (; !q->Eof(); q->Next())
        if (ExistaDetaliiMifix(q->FieldByName("CODNIRSTOC")->AsLargeInt(), "MF"))
        {
            Dlg(MesajMifix, mtError);
            return true;
        }
    return false;
}

// The refusals and questions come before the server touches the document, and each ends in Abort,
// which cancels the delete. The price list for the propagation is also prepared here, because its
// source rows are gone by the time IntrTableAfterNetDelete runs.
void TIntrariDB::IntrTableBeforeNetDelete(TObject *)
{
    const int32_t tip = TipDocument();
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // The delete can start from the list of documents, so the header values are read from the view
    // when there is one and from the table otherwise. They are found by name, as the column order
    // of a view need not match the table's.
    TDataSet *v = IntrTable->CurrentViewDataset() ? IntrTable->CurrentViewDataset() : IntrTable;
    const int64_t cod = I(IntrTable, fINTRARI_CodIntr);
    auto col = [v](const char *n) { return v->FieldByName(n)->AsLargeInt(); };
    if (DetaliiMifix())
        Abort();
    if (!CanDeleteDoc(int32_t(col("TIPDOC")), IntrTable))
        Abort();
    if (Numar(conn, "SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODINTR1 IN (SELECT CODINTR1 FROM "
                    "<OWNER>.INTRARI1 WHERE CODINTR = " +
                        IntToStr(cod) + ")") >= 1 &&
        !Intreaba("Exista cheltuieli in avans provenite de pe acest document.#Stergerea documentului va avea ca "
                  "efect si stergerea acestor cheltuieli.# Continui stergerea ?",
                  mtConfirmation, mbYes))
        Abort();
    // The list kept from an earlier edit is freed first. Then just a posted document gets a new
    // one, so a null PMPObjInitial later means that there is nothing to propagate.
    if (PMPObjInitial)
    {
        TStringList *l = PMPObjInitial.release();
        FreePMPObj(l);
    }
    if (col("OPERAT") == 1)
        PMPObjInitial.reset(CreatePMPObj_FromServer("CODINTR", cod));
    if (tip == 1 && Numar(conn, "SELECT COUNT(*) FROM <OWNER>.CONTRACT0 C JOIN <OWNER>.CONTRACT0 D ON D.CODCONTRACT = "
                                "C.CODCONTRACT AND D.CODCONTRACT0 > C.CODCONTRACT0 WHERE C.CODDOC = " +
                                    IntToStr(cod) + " AND C.TIPDOC = " + IntToStr(tip)) > 0)
    {
        Dlg("Nu pot sterge contabilizare contract.#Exista operatiuni ulterioare.", mtError);
        Abort();
    }
    if (DiscNotaCredit(col("CODINTR"), int32_t(col("TIPDOC"))))
    {
        Dlg("Document emis din nota de credit !##Stergere imposibila !", mtError);
        Abort();
    }
    if (col("TIPDOC") == 9 && col("OPERAT") == 1 && col("ANULAT") == 0)
    {
        // Year and month become one number that can be compared: March 2024 is 2024 * 12 + 3 =
        // 24291. December 2023 gives 24288 and January 2024 gives 24289, so the order holds across
        // the turn of the year.
        const int32_t curent = g_AnLuna ? g_AnLuna->Curent().An * 12 + g_AnLuna->Curent().Luna : 0;
        auto q = OpenSql("SELECT A.NRDOC, A.DATADOC FROM <OWNER>.INTRARI1 F JOIN <OWNER>.INTRLINK L ON L.CODINTR1 = "
                         "F.CODINTR1 JOIN <OWNER>.INTRARI1 AL ON AL.CODINTR1 = L.CODLINIEAVIZ JOIN <OWNER>.INTRARI A "
                         "ON A.CODINTR = AL.CODINTR WHERE F.CODINTR = " +
                             IntToStr(cod) + " AND ABS(ROUND(F.PU - AL.PU, 7)) > 0.001 AND A.AN * 12 + A.LUNA < " +
                             IntToStr(curent),
                         conn);
        // One row is enough to refuse: the invoice changed the price of a delivery note from a
        // month before the current one, and deleting it would have to change that note back.
        if (!q->Eof())
        {
            Dlg("Exista tranzatii in luni inchise", mtWarning);
            Dlg("Nu sunt indeplinite conditiile de modificare pret pe avizul\r\r" + q->Fields(0)->AsString() + "/" +
                    q->Fields(1)->AsString(),
                mtError);
            Abort();
        }
    }
}

// Passes on the effect of the removed document with the list taken before the delete, then frees
// it. No second list is given, as nothing of the document remains to compare with.
void TIntrariDB::IntrTableAfterNetDelete(TObject *)
{
    if (PMPObjInitial)
    {
        PropagaModifPMP(PMPObjInitial.get(), nullptr);
        TStringList *l = PMPObjInitial.release();
        FreePMPObj(l);
    }
    if (TipDocument() == 9)
        DoShowDirtyDocs();
}

// Gathers the reasons for which a line cannot be deleted. Once ok is false the later steps are
// skipped, so the user is not asked to confirm a deletion that is already refused.
bool TIntrariDB::StergereValidaIntrari1(TDataSet *d, bool ValidareCheltAvans)
{
    const int32_t tip = TipDocument();
    bool ok = true;
    const int64_t linie = I(d, fINTRARI1_CodIntr1);
    if (tip == 2 && LinieAvizIntrareStinsa(linie))
    {
        Dlg("Sunt facturi la acest aviz care sting aceasta linie !##Nu o poti sterge !", mtError);
        ok = false;
    }
    if (tip == 9 && FactInAsteptare() && LinieFacturaAsteptareStinsa(linie))
    {
        Dlg("Exista avize care sting aceasta linie #Nu poti sterge", mtError);
        ok = false;
    }
    if (ok && ValidareCheltAvans && S(Intrari1, fINTRARI1_TipLinie) != "=" &&
        Numar(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())),
              " SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODINTR1 = " +
                  IntToStr(I(Intrari1, fINTRARI1_CodIntr1))) > 0 &&
        !Intreaba("Articolul figureaza in evidenta cheltuielilor in avans# Stergerea acestui articol va avea ca efect "
                  "si stergerea acestor cheltuieli.# Continui stergerea ?",
                  mtConfirmation, mbYes))
        ok = false;
    if (ok && I(d, fINTRARI1_CodMifix) != 0 && ImbunatatireStinsa(linie))
    {
        ok = false;
        Dlg("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu o poti sterge",
            mtConfirmation);
    }
    if (ok && tip == 9 && IntrLink->Active() &&
        IntrLink->Locate("CodIntr1", Variant(static_cast<long long>(linie)), {}))
    {
        const double par = F(d, fINTRARI1_Paritate) == 0 ? 1 : F(d, fINTRARI1_Paritate);
        // The value by which the invoice price moved the delivery note, with the price first
        // brought to the base unit. A note quantity of 10, a price of 12 with parity 2 and a note
        // price of 5.5 give 10 * (6 - 5.5) = 5. Differences up to 0.001 are ignored.
        const double dif =
            QlvRound(F(IntrLink, fINTRLINK_CantAviz) * (F(d, fINTRARI1_PU) / par - F(IntrLink, fINTRLINK_PretAviz)), 7);
        if (std::fabs(dif) > 0.001)
            CheckAfectareJurnal_AE(9, IntrLink, S(d, fINTRARI1_DenObiect));
    }
    return ok;
}

// Removes the links of one line and, if one of them leads to an order, marks the due dates as no
// longer set by hand. The links have to be searched before they are emptied.
void TIntrariDB::StergeDinIntrLink(int64_t CodIntr1)
{
    TFiltruTemporar f(IntrLink, "CodIntr1 = " + IntToStr(CodIntr1));
    for (IntrLink->First(); !IntrLink->Eof(); IntrLink->Next())
        if (I(IntrLink, fINTRLINK_CodLinieComanda) != 0)
        {
            // The header may be at rest while the lines are edited, and a field cannot be written
            // in browse state. If it is already in edit or insert, a second Edit is not needed.
            if (IntrTable->State() == dsBrowse)
                IntrTable->Edit();
            IntrTable->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
            break;
        }
    GolesteDataset(IntrLink);
}

void TIntrariDB::StergeDinIntrAsteptLink(int64_t CodIntr1)
{
    TFiltruTemporar f(IntrAsteptLink, "CodIntr1 = " + IntToStr(CodIntr1));
    GolesteDataset(IntrAsteptLink);
}

// The filter on the line code limits the emptying to the links of the deleted line. Without it the
// links of the other lines would go too.
void TIntrariDB::StergeDinIntrProdLink(int64_t CodIntr1)
{
    TFiltruTemporar f(IntrProdLink, "CodIntr1 = " + IntToStr(CodIntr1));
    GolesteDataset(IntrProdLink);
}

// The checks that may refuse stand before the first removal, so a refused delete leaves the
// extension, the links and the reversals of the line untouched.
void TIntrariDB::Intrari1BeforeDelete(TDataSet *d)
{
    if (!StergereValidaIntrari1(d, true))
        Abort();
    const int64_t linie = I(d, fINTRARI1_CodIntr1);
    if (TipDocument() == 1 &&
        Numar(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())),
              " SELECT COUNT(*) FROM NOTECREDITFACT WHERE CODDOC1 = " + IntToStr(linie) + " AND TIPDOC = 1") > 0)
    {
        Dlg("Linia stinge o nota de credit !", mtConfirmation);
        Abort();
    }
    DeleteExtensieDetail(Intrari1);
    // Handovers keep their order links in IntrProdLink, the other types in IntrLink and
    // IntrAsteptLink. A table that is not open holds nothing to remove.
    if (TipDocument() == 7)
    {
        if (IntrProdLink->Active())
            StergeDinIntrProdLink(linie);
    }
    else
    {
        if (IntrLink->Active())
            StergeDinIntrLink(linie);
        if (IntrAsteptLink->Active())
            StergeDinIntrAsteptLink(linie);
    }
    const String tl = S(d, fINTRARI1_TipLinie);
    const int64_t storno = I(d, fINTRARI1_CodObligStorno);
    // The line code of an advance and that of a guarantee lead to different reversal objects, so
    // the line type chooses which one breaks the link to the obligation.
    if (storno != 0 && tl == "V" && StornoAvans)
        StornoAvans->RupeLegaturiStorno(storno);
    else if (storno != 0 && tl == "R" && StornoGarantie)
        StornoGarantie->RupeLegaturiStorno(storno);
}

void TIntrariDB::IntrLinkBeforeDelete(TDataSet *d)
{
    if (TipDocument() != 9 || FactInAsteptare() || d->Fields(fINTRLINK_Cant)->IsNull())
        return;
    CallProc("PKG_GLOBALS.UNLOCK_CANTSTINSA_AVIZ", {I(d, fINTRLINK_CodLinieAviz), I(d, fINTRLINK_CodIntr1), int64_t(2)},
             NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
}

// Asks once for the whole reception if one of the positions in NirStoc has reservations. The
// search ends at the first one found, and positions not yet stored are left out because their code
// is not above zero.
void TIntrariDB::NIRBeforeDelete(TDataSet *d)
{
    bool rezervat = false;
    NirStoc->DisableControls();
    try
    {
        for (NirStoc->First(); !NirStoc->Eof() && !rezervat; NirStoc->Next())
            rezervat = I(NirStoc, fNIRSTOC_CodNirStoc) > 0 && ExistaRezervari(I(NirStoc, fNIRSTOC_CodNirStoc));
    }
    catch (...)
    {
        // The controls are switched back on both here and on the normal path. Otherwise a failed
        // query would leave the grid frozen.
        NirStoc->EnableControls();
        throw;
    }
    NirStoc->EnableControls();
    if (rezervat && !Intreaba(MesajRezervari, mtWarning, mbNo))
        Abort();
    // The number is handed to the book after the last point where the user can refuse, so a delete
    // given up does not free a number still in use.
    if (CarnetReceptii)
        CarnetReceptii->AddDeletedNrDoc(I(d, fNIR_CarnetNir), F(d, fNIR_NrNir));
}

// The two conditions that forbid the delete come before the reservations, which the user may agree
// to lose. The serials are removed last, when nothing more can stop the position from being
// deleted.
void TIntrariDB::NirStocBeforeDelete(TDataSet *d)
{
    const int64_t cod = I(d, fNIRSTOC_CodNirStoc);
    if (GetNumarLivrariDinNir(cod) > 0)
    {
        Dlg(MesajLivrari, mtError);
        Abort();
    }
    if (ExistaDetaliiMifix(cod, "MF"))
    {
        Dlg(MesajMifix, mtError);
        Abort();
    }
    if (ExistaRezervari(cod) && !Intreaba(MesajRezervari, mtWarning, mbNo))
        Abort();
    if (NirSer->Active())
        GolesteDataset(NirSer);
}

void TIntrariDB::NirSerBeforeDelete(TDataSet *d)
{
    if (GetNumarLivrariDinNirSer(I(d, fNIRSER_CodNirSer)) > 0)
    {
        Dlg(MesajLivrari, mtError);
        Abort();
    }
}

// A serial with deliveries must not be changed, since the delivered goods are recorded under it.
// flgSkipValidSerii lets the module's own code edit the row without this check.
void TIntrariDB::NirSerBeforeEdit(TDataSet *d)
{
    if (!flgSkipValidSerii && GetNumarLivrariDinNirSer(I(d, fNIRSER_CodNirSer)) > 0)
    {
        Dlg("Sunt livrari de la aceasta pozitie. ## Nu poti modifica SERIA !", mtError);
        Abort();
    }
}

// Gives the delivery's number back to its book, identified by the number and the book code
// together.
void TIntrariDB::LivrBeforeDelete(TDataSet *d)
{
    if (CarnetLivrari)
        CarnetLivrari->UnLockNumarDoc(F(d, fLIVR_NrLivr), I(d, fLIVR_CarnetLivr));
}

void TIntrariDB::LivrTotBeforeDelete(TDataSet *d)
{
    // Livr1 stays on the total's code afterwards, as the detail grid shows it
    Livr1->SetFiltered(false);
    Livr1->SetFilter("CodLivrTot = " + IntToStr(I(d, fLIVRTOT_CodLivrTot)));
    Livr1->SetFiltered(true);
    GolesteDataset(Livr1);
}

// A delivery detail already settled by value is refused with the message passed to the check.
// Otherwise its record in LivrVal is removed first, so that it does not stay behind without its
// delivery.
void TIntrariDB::Livr1BeforeDelete(TDataSet *d)
{
    const int64_t cod = I(d, fLIVR1_CodLivr1);
    if (LinieStinsaIesVal(cod, "Livrare valorica fara descarcare implicata in diminuari. #Nu o poti sterge !"))
        Abort();
    if (LivrVal->Active() && LivrVal->Locate("CodLivr1", Variant(static_cast<long long>(cod)), {}))
        LivrVal->Delete();
}
