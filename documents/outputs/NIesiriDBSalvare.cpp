// Output documents around their edit cycle: the number the server keeps while a document is edited, the start of
// an append (the invoicing day) and of an edit, the cancel that releases books and weighings, the chain of
// follow-up work after the server stored the document (change notice, coherence, emulation sale, average prices,
// dirty documents, value balances, receipts, terminals, orders, attachments, inventory objects, minimum stock),
// and the checks and releases when a document or a row of its details is deleted.
#include "documents/outputs/NIesiriDB.h"

#include "documents/outputs/IesiriConst.h"
#include "documents/inputs/IntrariCols.h"

#include "documents/CarneteDoc.h"
#include "documents/JurnDocs.h"
#include "documents/QlvDBDocObj.h"
#include "documents/stockpicking/V_STOCVAL.h"
#include "sales/creditnotes/NNoteCreditDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvHolder.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using iesiri::Kc;
using iesiri::KcBool;
using qlvtools::OpenSql;

namespace
{
String Nr(int64_t v)
{
    return IntToStr(v);
}

// A null dataset, an absent column and a NULL value all come back as 0, so callers can read views
// that lack a column, but they cannot tell a stored zero from nothing.
int64_t Camp(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

double CampF(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The clone's filter, switched off whatever happens while it is read.
struct TFiltru
{
    // Lives for one scope: the constructor sets the filter and the destructor clears it. The
    // earlier filter is not remembered, so two of these must not overlap on the same dataset.
    TDataSet *d;
    TFiltru(TDataSet *Clona, const String &Filtru) : d(Clona)
    {
        // The old filter is off while the text changes, so the new expression takes effect once,
        // when filtering is switched back on.
        d->SetFiltered(false);
        d->SetFilter(Filtru);
        d->SetFiltered(true);
    }
    ~TFiltru()
    {
        d->SetFiltered(false);
        d->SetFilter(String());
    }
    // A copy would clear the filter at its own end of life while the first object still relies on
    // it.
    TFiltru(const TFiltru &) = delete;
    TFiltru &operator=(const TFiltru &) = delete;
};

// The elapsed-time trace of the chain's steps, also in the message window's trace.
void Pas(const String &Eticheta)
{
    MsgHolderElapsedTime(Eticheta);
    qlvdata::TraceMsg(Eticheta, String());
}

// Empties an open table from its last row backwards and leaves a closed one alone. Each Delete
// goes through the table's BeforeDelete handler, so the releases tied to a row happen here too,
// and an Abort raised there ends the loop.
void GolesteDeLaCapat(TDataSet *t)
{
    if (!t->Active())
        return;
    t->Last();
    while (!t->IsEmpty())
    {
        // The position after a Delete is not relied on; the cursor is put on the last remaining
        // row each time.
        t->Last();
        t->Delete();
    }
}
} // namespace

// Binds the tables' events to this object's methods. The lambdas hold a bare this, so the object
// has to stay alive as long as the tables can still raise events.
void TIesiriDB::LeagaSalvarea()
{
    IesTable->BeforeOpen = [this](TDataSet *d) { IesTableBeforeOpen(d); };
    IesTable->BeforeClose = [this](TDataSet *d) { IesTableBeforeClose(d); };
    IesTable->BeforeNetAppend = [this](TObject *s) { IesTableBeforeNetAppend(s); };
    IesTable->AfterNetAppend = [this](TObject *s) { IesTableAfterNetAppend(s); };
    IesTable->BeforeNetEdit = [this](TObject *s) { IesTableBeforeNetEdit(s); };
    IesTable->AfterNetEdit = [this](TObject *s) { IesTableAfterNetEdit(s); };
    IesTable->BeforeNetCancel = [this](TObject *s) { IesTableBeforeNetCancel(s); };
    IesTable->AfterNetCancel = [this](TObject *s) { IesTableAfterNetCancel(s); };
    IesTable->AfterNetPost = [this](TObject *s) { IesTableAfterNetPost(s); };
    IesTable->BeforeNetDelete = [this](TObject *s) { IesTableBeforeNetDelete(s); };
    IesTable->AfterNetDelete = [this](TObject *s) { IesTableAfterNetDelete(s); };
    Iesiri1->AfterDelete = [this](TDataSet *d) { Iesiri1AfterDelete(d); };
    Livr1->BeforeDelete = [this](TDataSet *d) { Livr1BeforeDelete(d); };
    Livr->BeforeDelete = [this](TDataSet *d) { LivrBeforeDelete(d); };
    NIRSTOC->BeforeDelete = [this](TDataSet *d) { NIRSTOCBeforeDelete(d); };
    ObligPIF->BeforeDelete = [this](TDataSet *d) { ObligPIFBeforeDelete(d); };
    IesLink->BeforeDelete = [this](TDataSet *d) { IesLinkBeforeDelete(d); };
    // Shares the handler of IesLink. The handler compares the dataset it receives with IesLink, so
    // the quantity release on the server does not run for package links.
    PacheteObjLink->BeforeDelete = [this](TDataSet *d) { IesLinkBeforeDelete(d); };
    IesProdLink->BeforeDelete = [this](TDataSet *d) { IesProdLinkBeforeDelete(d); };
}

// ---- opening, closing, number ------------------------------------------------------------------------------

void TIesiriDB::IesTableBeforeOpen(TDataSet *)
{
    FaraAnLuna = false;
    // the extension tables' working tables carry the fields the firm configured before the details open
    ExecStoredProc("PKG_IESIRI.TMP_EXT", Conexiune());
}

void TIesiriDB::IesTableBeforeClose(TDataSet *)
{
    // The contents are cleared but the list objects stay, ready for the next document.
    if (PMPObj)
        ClearPMPObj(PMPObj.get());
    if (PMPObjInitial)
        ClearPMPObj(PMPObjInitial.get());
}

// Leaves on the server the number and book pairs the document had before the edit. An append sends
// four zeros, an edit sends the stored values, so this has to run before the user can change them.
void TIesiriDB::SetNrDocInitial(double NrDoc, int64_t CarnetDoc, int64_t NrCertif, int64_t CarnetCertif)
{
    qlvtools::CallProc("PKG_IESIRI.SETNRDOC_I", {NrDoc, CarnetDoc, NrCertif, CarnetCertif}, Conexiune());
}

int32_t TIesiriDB::GetCodInventar()
{
    // the server's function takes the document alone (the save's inventory check calls it so)
    return int32_t(qlvtools::AsInt0(qlvtools::CallFunc(
        "PKG_Inventar.GetCodInventar", {IesTable->Fields(fIESIRI_Codies)->AsLargeInt()}, Conexiune())));
}

int64_t TIesiriDB::GetLastIes1IndexLocal()
{
    auto q = OpenSql(" SELECT MAX(INDEXLOCAL) FROM <OWNER>.IESIRI1 WHERE CODIES = " +
                         Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt()),
                     Conexiune());
    // MAX over no rows still gives one row holding NULL, hence the null test beside Eof. A
    // document without lines yields 0.
    return q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
}

// Switches between a number taken from a book and a document without one. False asks the book
// object for its book and then for a number; true gives the number back and empties the book,
// number and series fields.
void TIesiriDB::SetFaraCarnetDoc(bool Valoare)
{
    FFaraCarnetDoc = Valoare;
    if (!Valoare)
    {
        if (CarnetIesiri)
        {
            CarnetIesiri->SetCarnetDoc();
            CarnetIesiri->SetNrDoc();
        }
        return;
    }
    TDataSet *h = IesTable;
    const int64_t carnet = h->Fields(fIESIRI_Carnetdoc)->AsLargeInt();
    // Without a book there is nothing to give back, so a number and series already in the fields
    // are kept.
    if (carnet == 0)
        return;
    // The release needs the number and the book, so it comes before the fields are cleared. For
    // book 7 and number 120 it unlocks 120 in 7, and then all three fields become null.
    if (CarnetIesiri)
        CarnetIesiri->UnLockNumarDoc(h->Fields(fIESIRI_Nrdoc)->AsFloat(), carnet);
    for (int32_t i : {fIESIRI_Carnetdoc, fIESIRI_Nrdoc, fIESIRI_Seriadoc})
        h->Fields(i)->Clear();
}

// ---- append, edit, cancel ----------------------------------------------------------------------------------

void TIesiriDB::IesTableBeforeNetAppend(TObject *)
{
    SetNrDocInitial(0, 0, 0, 0);
    // The restriction concerns type 19 alone, and the FACTALTAZI right lifts it.
    if (TipDocument() != 19 || AccesGranted("FACTALTAZI"))
        return;
    int a = 0, l = 0, z = 0;
    DecodeDate(Date(), a, l, z);
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Year and month are folded into one number so a single comparison covers both: March 2024
    // gives 2024 * 12 + 3 = 24291, February gives 24290. The system date is compared with the
    // working month, and the day plays no part.
    if (a * 12 + l == lucru.An * 12 + lucru.Luna)
        return;
    Mesaj(Format("Nu aveti drept de facturare decat in ziua %s!", {DateToStr(Date())}), mtInformation, {mbOK},
          mbOK);
    MessageAccesDenied("FACTALTAZI");
    // Abort raises the silent exception, which stops the append after the messages have been
    // shown.
    Abort();
}

void TIesiriDB::IesTableAfterNetAppend(TObject *)
{
    // A new document has no earlier state, so the baseline left by a previously edited one is
    // emptied and the remembered line index, partner and location go back to 0.
    if (PMPObjInitial)
        ClearPMPObj(PMPObjInitial.get());
    LastIes1IndexLocal = 0;
    OldPart = 0;
    OldLocatie = 0;
}

void TIesiriDB::IesTableBeforeNetEdit(TObject *)
{
    TDataSet *h = IesTable;
    SetNrDocInitial(h->Fields(fIESIRI_Nrdoc)->AsFloat(), h->Fields(fIESIRI_Carnetdoc)->AsLargeInt(),
                    h->Fields(fIESIRI_Nrcertif)->AsLargeInt(), h->Fields(fIESIRI_Carnetcertif)->AsLargeInt());
    // Taken before the edit begins, while the fields still hold the stored values.
    Curs_In = h->Fields(fIESIRI_Curs)->AsFloat();
    Moneda_In = int32_t(h->Fields(fIESIRI_Moneda)->AsInteger());
}

void TIesiriDB::IesTableAfterNetEdit(TObject *)
{
    TDataSet *h = IesTable;
    // what the save's checks compare the edited document with
    DataInitiala = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    ValoareInitiala = h->Fields(fIESIRI_Valdoc)->AsFloat();
    LastIes1IndexLocal = GetLastIes1IndexLocal();
    OldPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    OldLocatie = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    if (!PMPObjInitial)
        PMPObjInitial = std::make_unique<TStringList>();
    // The list may still carry the previous document's entries, which would distort the comparison
    // made after the save.
    ClearPMPObj(PMPObjInitial.get());
    // An unset date reads as 0 and is filled with the document's date. This writes to the row, so
    // it belongs after the edit has started, not in the before-edit handler.
    if (h->Fields(fIESIRI_Tvaincasare)->AsInteger() == 1 && h->Fields(fIESIRI_Datatvaincasare)->AsFloat() == 0)
        h->Fields(fIESIRI_Datatvaincasare)->SetValue(h->Fields(fIESIRI_Datadoc)->Value());
    // Builds the average-price baseline that PropagaModifPMP later compares with the saved state.
    // A document whose Operat is not 1 keeps an empty baseline.
    if (h->Fields(fIESIRI_Operat)->AsInteger() == 1)
    {
        // The list leaves the smart pointer while the two calls fill it and returns through reset,
        // so PMPObjInitial is null in between. Both sources go into the same list.
        TStringList *l = PMPObjInitial.release();
        if (NIRSTOC->Active())
            CreatePMPObj_FromFile(l, NIRSTOC->Clone1(), "CantNIR", "Pret", "Adaos", "PUVal");
        if (LivrTot->Active())
            CreatePMPObj_FromFile(l, LivrTot->Clone1(), "Cant", String(), String(), String());
        PMPObjInitial.reset(l);
    }
    GetFromBonLinkErr();
    const int32_t tip = TipDocument();
    if (tip == 19 || tip == 26)
    {
        // the before-post preparation adds the form's block again
        const String obs = h->Fields(fIESIRI_Obs)->AsString();
        const int p = Pos("<EF", obs);
        // The search starts after the opening mark, because in "<EF>" the closing mark would
        // otherwise be found one character after the start. Zero for either mark leaves the text
        // untouched.
        const int q = p > 0 ? PosEx("EF>", obs, p + 3) : 0;
        // Cuts the block with both marks. In "abc<EF 12EF>xyz" p is 4 and q is 10, so the first 3
        // characters and everything from position 13 remain: "abcxyz". Copy stops at the end of
        // the text, so the full length is a harmless upper bound.
        if (p > 0 && q > 0)
            h->Fields(fIESIRI_Obs)->SetAsString(Copy(obs, 1, p - 1) + Copy(obs, q + 3, Length(obs)));
    }
}

void TIesiriDB::IesTableBeforeNetCancel(TObject *)
{
    // Each of the three books may be absent, depending on the document, so each pointer is tested.
    for (TCarnetDoc *c : {CarnetIesiri, CarnetLivrari, CarnetCertif})
        if (c)
            c->OnCancelDocument();
    for (const char *p : {"PKG_CANTAR.ELIBEREAZA_NEW_USER_RECORDS", "PKG_BCAR.ELIBEREAZA_NEW_USER_RECORDS",
                          "PKG_CANTAR.REFA_BLOCAJE_INITIALE"})
        ExecStoredProc(p, Conexiune());
}

void TIesiriDB::IesTableAfterNetCancel(TObject *)
{
    // Receipts and orders collected during the cancelled edit are dropped; the steps that settle
    // them are called from the chain after a save.
    if (BonuriImportate)
        BonuriImportate->Clear();
    ClearListaBonuriQlvRetail();
    ClearCmdRestDiminuate();
}

// ---- the chain after the save ------------------------------------------------------------------------------

void TIesiriDB::IesTableAfterNetPost(TObject *)
{
    TDataSet *h = IesTable;
    TQlvSQLConnection *c = Conexiune();
    const int32_t tip = TipDocument();
    const String cod = Nr(h->Fields(fIESIRI_Codies)->AsLargeInt());
    const String tipDoc = Nr(h->Fields(fIESIRI_Tipdoc)->AsLargeInt());
    // The block carries its own commit, so the notice does not wait for the rest of the chain.
    if (Operation == 1)
        c->ExecuteDirect("begin <PERFORM> NotifyModif(-2, " + cod + ", 'IESIRI'); commit; end;");
    // The flag is tested before it is reset, so the check runs once, after the first save of a new
    // document.
    if (NewDoc)
        CheckCoerentaDocNou();
    NewDoc = false;
    // Must follow the save: the updates inside read the partner and location from the stored
    // IESIRI row.
    if (FromEmulare)
    {
        FacturaDinEmulareSalvata = true;
        LeagaEmulareDeFactura();
    }
    Pas("AFTER NET POST");
    Pas("PropagaModifPMP(");
    // The current state goes first and the baseline second. A deletion calls the same method with
    // the baseline first and nothing second.
    PropagaModifPMP(PMPObj.get(), PMPObjInitial.get());
    Pas("DoShowDirtyDocs");
    if (!(Accelerator && Accelerator->WizRunning))
        DoShowDirtyDocs();
    Pas("CheckSolduriValorice;");
    CheckSolduriValorice();
    // Documents generated from a contract, a report or advance invoicing skip the receipt steps
    // and the reduced orders below.
    const bool generat = FromContract || FromRaportare || FromFacturareAvans;
    Pas("SolveBonuriImportate;");
    if (!generat && tip == 16)
        SolveBonuriImportate();
    Pas("SolveBonuriQlvRetail;");
    if (!generat)
    {
        if (tip == 16)
            SolveBonPrelPeMonetarQlvRetail();
        else
            SeteazaFacturatPeQlvRetail();
        SolveCmdRestDiminuate();
    }
    Pas("SalvareBCS;");
    // The directory is checked last, so it is looked at only for these types and with the option
    // on.
    if ((tip == 19 || tip == 20 || tip == 23 || tip == 26) && KcBool("InterfataBCS") && ExistaDirectorExportBCS())
        SalvareBCS();
    Pas("CheckInchidereLiniiComenzi;");
    const bool cuComenzi = tip == 19 || tip == 20 || tip == 21 || tip == 24;
    if (Kc("InchidLinieCmd") == 1 && cuComenzi)
        CheckInchidereLiniiComenzi();
    const int64_t inchidCmd = Kc("InchidCMD");
    // Type 24 takes part in the line check above and in the difference check below, but not in
    // closing whole orders.
    if ((inchidCmd == 1 || inchidCmd == 3) && (tip == 19 || tip == 20 || tip == 21))
        CheckInchidereComenzi();
    Pas("CheckDifSolicitatLivrat;");
    if (Kc("DifSolicitatLivrat") == 2 && cuComenzi)
        CheckDifSolicitatLivrat();
    if ((tip == 19 || tip == 20) && Kc("PrelAtachCmd") == 1)
        c->ExecuteDirect("BEGIN <PERFORM>PKG_IESIRI.PREIA_ATASAMENTE_COMENZI(" + cod + "," + tipDoc + ");END;");
    const bool autoObInv = Kc("AutoObInv") == 1;
    if ((tip == 14 || tip == 15) && autoObInv)
    {
        // Without a classification code the automatic step is skipped with a message and the
        // document stays saved.
        const int64_t clasif = Kc("CodClasifObInv");
        if (clasif > 0)
            c->ExecuteDirect("BEGIN <PERFORM>PKG_Iesiri.SOLVE_OBINV(" + cod + "," + Nr(clasif) + "); END;");
        else
            Arata("Rezolvare automata obiecte de inventar : Nu ai setat contanta privind codul de clasificare "
                  "implicit");
    }
    // Only type 14 gets this second step, and it runs even when no classification code is set.
    if (tip == 14 && autoObInv)
        c->ExecuteDirect("BEGIN <PERFORM>PKG_Iesiri.SOLVE_DIMINUARE_OBINV(" + cod + "); END;");
    if (Kc("WarnStocMinim") == 1)
        CheckStocMinim();
    c->ExecuteDirect("BEGIN <PERFORM>PKG_IESIRI.CHECK_COERENTA_NIRNOU_MF(" + cod + "," + tipDoc + "); END;");
    // A cancelled document must not keep links. Emptying the tables row by row lets their delete
    // handlers reset the Link flag in the delivery totals and release delivery-note quantities.
    if (h->Fields(fIESIRI_Anulat)->AsInteger() == 1)
        for (TDataSet *t : {static_cast<TDataSet *>(IesLink), static_cast<TDataSet *>(IesProdLink),
                            static_cast<TDataSet *>(IESVALLINK), static_cast<TDataSet *>(PacheteLink)})
            GolesteDeLaCapat(t);
}

void TIesiriDB::CheckCoerentaDocNou()
{
    const String user = GetDenumire(IesTable->Fields(fIESIRI_Codies)->AsLargeInt(), "CodIes", "UserID", "IESIRI",
                                    Conexiune());
    // A blank user on the stored row is taken as the sign that the session's server variables were
    // lost. The document remains; the user is only told to log in again and check it.
    if (!Trim(user).isEmpty())
        return;
    Arata("ATENTIE ! ## Variabilele de sistem de pe server au fost resetate  !## Pentru a nu fi afectata coerenta "
          "datelor pe care le introduci forteaza din nou LOGAREA la server !",
          mtWarning);
    Arata("Dupa relogare verifica daca acest document este coerent", mtWarning);
}

void TIesiriDB::LeagaEmulareDeFactura()
{
    TQlvSQLConnection *c = Conexiune();
    const String cod = Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt()), emul = Nr(CodEmulare);
    c->ExecuteDirect("UPDATE EMULARE SET CODIES = " + cod + " WHERE CodEmulare =" + emul);
    c->ExecuteDirect("UPDATE EMULARE SET (CODPART, CODLOCATIE) = (SELECT PARTENER, CODLOCATIE FROM IESIRI WHERE "
                     "CODIES =    " +
                     cod + " ) WHERE CodEmulare =" + emul);
    // Both variants are the body of the loop below and use its record V_REC. SoferRAC decides
    // whether the invoice's partner is written as the driver of the reservation or as the order's
    // partner, with its location.
    const String actualizare =
        SoferRAC ? "UPDATE RAC_REZ SET CodSofer = (SELECT PARTENER FROM IESIRI WHERE CODIES = " + cod +
                       " ) WHERE CODCOMANDA = V_REC.CODCOMANDA"
                 : "UPDATE COMANDA SET (PARTENER, CODLOCATIE) = (SELECT PARTENER, CODLOCATIE FROM IESIRI WHERE "
                   "CODIES = " +
                       cod + " ) WHERE CODCOMANDA = V_REC.CODCOMANDA";
    // PostgreSQL needs the loop record declared, while Oracle declares it implicitly. DISTINCT
    // makes an order with several lines update once; lines without an order and orders of types 92
    // and 94 are left out.
    c->ExecuteDirect(String(Quelvar_POSTGRES ? "  DECLARE V_REC RECORD;" : "") +
                     " BEGIN FOR V_REC IN (SELECT DISTINCT C1.CODCOMANDA FROM EMULARE1 E1, COMANDA1 C1, COMANDA C "
                     "WHERE E1.CODEMULARE = " +
                     emul +
                     " AND COALESCE(E1.CODCOMANDA1, 0) <> 0 AND C1.CODCOMANDA1 = COALESCE(E1.CODCOMANDA1, 0) AND "
                     "C.CODCOMANDA = C1.CODCOMANDA AND Not(C.TipDoc in (92,94))) LOOP " +
                     actualizare + "; END LOOP; END;");
    c->ExecuteDirect("COMMIT");
}

void TIesiriDB::CheckSolduriValorice()
{
    if (Valorice.empty())
        return;
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // January steps back into the previous year: 1/2024 gives 12/2023, while 3/2024 gives 2/2024.
    const int32_t anPrec = lucru.Luna == 1 ? lucru.An - 1 : lucru.An, lunaPrec = lucru.Luna == 1 ? 12 : lucru.Luna - 1;
    // Period and filter are given twice, through the Set calls and in obj, which builds the query
    // text. The two must stay in step.
    SetLunaTemp(lucru.An, lucru.Luna);
    SetLunaPrecedenta(anPrec, lunaPrec);
    TStocValObj obj;
    obj.AnTemp = lucru.An;
    obj.LunaTemp = lucru.Luna;
    obj.AnPrec = anPrec;
    obj.LunaPrec = lunaPrec;
    SetFiltrareStocVal(1);
    obj.Filtered = true;
    const String data = IesTable->Fields(fIESIRI_Datadoc)->AsString();
    // The form's choice decides which pair of columns is judged; with no form open the SoldIntr
    // and AdaosIntr pair is used.
    const bool cuAdaos = IesiriEditForm && IesiriEditForm->KlaSold() == 1;
    for (const TValoric &v : Valorice)
    {
        SetValoriFiltruStocVal(v.Gest, v.CodIoArt, v.ProcTVA, data);
        obj.aGest = v.Gest;
        obj.aCodIoart = v.CodIoArt;
        obj.aProcTVA = v.ProcTVA;
        obj.aDataLimita = data;
        auto q = OpenSql(obj.MakeViewStocVal(), Conexiune());
        if (q->Eof())
            continue;
        // One value below zero in the pair is enough. A NULL reads as 0 and so does not count as
        // negative.
        const bool negativ = cuAdaos ? CampF(q.get(), "Sold") < 0 || CampF(q.get(), "Adaos") < 0
                                     : CampF(q.get(), "SoldIntr") < 0 || CampF(q.get(), "AdaosIntr") < 0;
        if (negativ)
            Arata("Atentie, soldurile valorice sunt negative !", mtWarning);
    }
}

void TIesiriDB::CheckStocMinim()
{
    TQlvSQLConnection *c = Conexiune();
    // Puts the object codes of the document's lines where the query below reads them, in
    // TMP_MANEVRA, so it has to come first and on the same connection.
    SetCoduriFiltru(Iesiri1, "CODOBIECT", tfAll, false, {}, c);
    const String sub = Nr(IesTable->Fields(fIESIRI_Subunitatea)->AsLargeInt());
    // The stock is summed over all stores of the document's subunit, from receipts with OPERAT =
    // 1. The minimum comes from the subunit's row that names no store.
    auto q = OpenSql("SELECT O.CODOBIECT, O.DENUMIRE, O.CODINTERN, O.CODEXTERN, (SELECT SUM(NS.REST) FROM "
                     "<OWNER>.NIRSTOC NS, <OWNER>.NIR N, <OWNER>.NGEST G WHERE NS.CODOBIECT = O.CODOBIECT AND "
                     "N.CODNIR = NS.CODNIR AND G.CODGEST = N.GEST AND G.CODSUBUNIT = " +
                         sub +
                         " AND N.OPERAT = 1) AS STOC, SUB.STOCMIN FROM <OWNER>.NARTOBJ O, <OWNER>.NARTOBJSUBUNIT SUB "
                         "WHERE O.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) AND SUB.CODOBIECT = "
                         "O.CODOBIECT AND SUB.SUBUNITATE = " +
                         sub + " AND COALESCE(SUB.CODGEST, 0) = 0",
                     c);
    for (; !q->Eof(); q->Next())
    {
        const double minim = CampF(q.get(), "StocMin"), stoc = CampF(q.get(), "Stoc");
        // A minimum of 0 means none is set. An object with no stock rows has a NULL sum, read as
        // 0, so a minimum of 5 warns; a stock of exactly 5 does not.
        if (minim == 0 || stoc >= minim)
            continue;
        Arata(Format("Stocul curent este mai mic decat stocul minim ##%s (Cod extern %s, Cod intern %s)##Stoc "
                     "curent %s ##Stoc minim %s##",
                     {q->FieldByName("Denumire")->AsString(), q->FieldByName("CodExtern")->AsString(),
                      q->FieldByName("CodIntern")->AsString(), FormatFloat("0.00", stoc),
                      FormatFloat("0.00", minim)}),
              mtWarning);
    }
}

// ---- deleting ----------------------------------------------------------------------------------------------

bool TIesiriDB::PotStergeDocAnulat()
{
    // Anyone but the master is refused without being asked. The question offers No as its default
    // button.
    if (!g_IsMaster)
        return false;
    return Mesaj("Stergand acest document anulat, numarul sau va fi realocat ##Continui stergerea ?", mtConfirmation,
                 mbYesNo, mbNo) == mrYes;
}

// Runs the refusals before anything is removed, each ending in Abort, and prepares what the
// after-delete handler needs: the average-price baseline and the mark for settlements.
void TIesiriDB::IesTableBeforeNetDelete(TObject *)
{
    // The deletion can start from a list view, whose current row is then the document. That is why
    // the fields are read by name, with TipDocument() standing in when the view gives no type.
    TDataSet *v = IesTable->CurrentViewDataset() ? IesTable->CurrentViewDataset() : IesTable;
    const int32_t tip = int32_t(Camp(v, "TipDoc") != 0 ? Camp(v, "TipDoc") : TipDocument());
    const int64_t cod = Camp(v, "CodIes");
    TQlvSQLConnection *c = Conexiune();
    // Cleared first, so a mark from an earlier deletion that did not finish cannot apply to this
    // document.
    StingeriTrezorDeSters = 0;
    bool stingeri = false;
    if (!CanDeleteDoc(tip, IesTable, [this] { return PotStergeDocAnulat(); }, AccesGranted("STERGIESINCASATE"),
                      &stingeri))
        Abort();
    if (tip == 14 || tip == 15)
    {
        auto q = OpenSql("select nrinventar, to_char(datainventar, 'DD.MM.YYYY') from <owner>.inventar where marire = " +
                             Nr(cod) + " or diminuare = " + Nr(cod),
                         c);
        if (!q->Eof())
        {
            Arata(Format("Document generat de inventarul %s/%s## Stergere imposibila !",
                         {q->Fields(0)->AsString(), q->Fields(1)->AsString()}));
            Abort();
        }
    }
    auto avans = OpenSql("SELECT COUNT(*) FROM <OWNER>.IESIRI1 I1, <OWNER>.CHELTAVANS CAV WHERE I1.CODIES = " +
                             Nr(cod) + " AND CAV.CODIES1 = I1.CODIES1",
                         c);
    if (avans->Fields(0)->AsInteger() >= 1 &&
        !Intreaba("``Exista venituri in avans provenite de pe acest document.\r\rStergerea documentului va avea ca "
                  "efect si stergerea din aceasta evidenta.\r\rContinui ?"))
        Abort();
    // Read from the server now because the rows are gone once the document is deleted. The
    // after-delete handler passes this list on.
    PMPObjInitial.reset(Camp(v, "Operat") == 1 ? CreatePMPObj_FromServer("CODIES", cod) : new TStringList);
    if (DiscNotaCredit(cod, tip))
    {
        Arata("Document emis din nota de credit !##Stergere imposibila !");
        Abort();
    }
    {
        String note;
        if (CheckDocInNCredit(cod, tip, note))
        {
            Arata("Document preluat pe note de credit" + note + "Stergere imposibila !");
            Abort();
        }
    }
    // Refuses when a line's price differs from its linked delivery note's and that note lies in an
    // earlier month than the current one. With 10.00 against 10.50 and a note from 2/2024 (24290)
    // in 3/2024 (24291) it stops; a difference of 0.0005 is tolerated.
    if (tip == 26 && Camp(v, "Operat") == 1 && Camp(v, "Anulat") != 1)
    {
        const int32_t curent = g_AnLuna ? g_AnLuna->Curent().An * 12 + g_AnLuna->Curent().Luna : 0;
        auto q = OpenSql("SELECT IA.NRDOC, IA.DATADOC FROM <OWNER>.IESIRI1 I1 INNER JOIN <OWNER>.IESLINK IL ON "
                         "IL.CODIES1 = I1.CODIES1 INNER JOIN <OWNER>.IESIRI1 I1AE ON I1AE.CODIES1 = IL.CODLINIEAVIZ "
                         "INNER JOIN <OWNER>.IESIRI IA ON IA.CODIES = I1AE.CODIES WHERE I1.CODIES = " +
                             Nr(cod) + " AND ABS(ROUND(I1.PU - I1AE.PU, 7)) > 0.001 AND IA.AN * 12 + IA.LUNA < " +
                             Nr(curent),
                         c);
        if (!q->Eof())
        {
            Arata("Exista tranzatii in luni inchise", mtWarning);
            Arata("``Nu sunt indeplinite conditiile de modificare pret pe avizul\r\r" + q->Fields(0)->AsString() +
                  "/" + q->Fields(1)->AsString());
            Abort();
        }
    }
    // every check passed: the deletion's transaction removes the cash and bank settlements before the document
    if (stingeri)
        StingeriTrezorDeSters = cod;
}

void TIesiriDB::IesTableAfterNetDelete(TObject *)
{
    if (StingeriTrezorDeSters != 0)
    {
        // The mark is reset before the notice, so the notice cannot be repeated for a later
        // deletion.
        StingeriTrezorDeSters = 0;
        AnuntaStingeriTrezorSterse();
    }
    if (PMPObjInitial)
    {
        // With nothing in second place, the deleted document's former quantities and prices are
        // passed on as the affected ones.
        PropagaModifPMP(PMPObjInitial.get(), nullptr);
        ClearPMPObj(PMPObjInitial.get());
        PMPObjInitial.reset();
    }
    if (TipDocument() == 26)
        DoShowDirtyDocs();
}

// Both refusals come before the stock lock is released and the value row is removed, so a refused
// deletion leaves everything as it was.
void TIesiriDB::Livr1BeforeDelete(TDataSet *d)
{
    const int64_t codLivr1 = d->Fields(fLIVR1_CodLivr1)->AsLargeInt();
    TQlvSQLConnection *c = Conexiune();
    if (OpenSql("SELECT COUNT(*) FROM <OWNER>.IESVALLINK WHERE CODLIVR1 = " + Nr(codLivr1), c)->Fields(0)->AsInteger() >
        0)
    {
        Mesaj("Livrare valorica fara descarcare implicata in diminuari. #Nu o poti sterge !", mtWarning, {mbOK}, mbOK);
        Abort();
    }
    const int32_t tip = TipDocument();
    if (IesTable->Fields(fIESIRI_Tipfactura)->AsInteger() != 13 && StocNegativLaStergereLivr1Rosu(codLivr1, tip) == 1)
    {
        Arata("Stergerea acestei livrari ar duce la stocuri negative");
        Abort();
    }
    // The lock is released here row by row, except during the form's bulk processing.
    if (!(IesiriEditForm && IesiriEditForm->PrelucrareBulk()))
    {
        // The quantity is converted by Paritate and takes a minus for type 15: 3 * 12 releases 36,
        // or -36 on type 15.
        const double semn = tip == 15 ? -1 : 1;
        UnLockStocCant(Camp(d, "CodNirStoc"), Camp(d, "CodNirSer"),
                       semn * QlvRound(CampF(d, "Cant") * CampF(d, "Paritate"), 7), c, codLivr1);
    }
    if (LivrVal->Active() && !LivrVal->IsEmpty())
    {
        TMemTable *v = LivrVal->Clone1();
        TFiltru f(v, "CodLivr1 = " + Nr(codLivr1));
        v->First();
        // At most one value row is removed for the delivery.
        if (!v->Eof())
            v->Delete();
    }
}

void TIesiriDB::LivrBeforeDelete(TDataSet *d)
{
    // The number and book are read from the row while it still exists, so the number can go back
    // to the book.
    if (CarnetLivrari)
        CarnetLivrari->UnLockNumarDoc(d->Fields(fLIVR_NrLivr)->AsFloat(), d->Fields(fLIVR_CarnetLivr)->AsLargeInt());
}

void TIesiriDB::NIRSTOCBeforeDelete(TDataSet *)
{
    MessageBeep(0);
}

void TIesiriDB::ObligPIFBeforeDelete(TDataSet *d)
{
    const int64_t cod = d->Fields(0)->AsLargeInt(), general = d->Fields(1)->AsLargeInt();
    // An obligation already settled by cash or bank transactions cannot be deleted.
    if (Obligatie_Stinsa(cod, Conexiune()) > 0)
    {
        Arata("Sunt tranzactii CASA/BANCA care sting aceasta obligatie de plata !## Nu o poti sterge !");
        Abort();
    }
    // The row is still counted at this point, so 1 means it is the last obligation. Only then does
    // its General row go as well; with others left, it stays.
    const bool singura = d->RecordCount() == 1;
    TFiltru f(General, "CodGeneral = " + Nr(general));
    General->First();
    if (singura && !General->Eof())
        General->Delete();
}

void TIesiriDB::CurataLagaturiObligMonetar()
{
    // Both codes are read before the deletions start. The settlements go first, then the General
    // row they lead to.
    const int64_t cod = ObligPIF->Fields(0)->AsLargeInt(), general = ObligPIF->Fields(1)->AsLargeInt();
    {
        TFiltru f(Stingere, "CODSTINGATORPIF = " + Nr(cod));
        Stingere->First();
        // Delete brings the next matching row under the cursor, so the loop has no Next.
        while (!Stingere->Eof())
            Stingere->Delete();
    }
    if (General->Locate("CodGeneral", Variant(static_cast<long long>(general)), {}))
        General->Delete();
}

void TIesiriDB::IesLinkBeforeDelete(TDataSet *d)
{
    const int64_t linie = Camp(d, "CodIes1");
    // A half-entered row is posted first, because the loop below edits the totals through a clone
    // and would otherwise run beside an open edit.
    if (LivrTot->State() == dsEdit || LivrTot->State() == dsInsert)
        LivrTot->Post();
    {
        TMemTable *t = LivrTot->Clone1();
        TFiltru f(t, "CodIesInt1 = " + Nr(linie));
        // Changing Link does not touch the filtered column, so the edited row stays in the filter
        // and Next moves on without skipping any.
        for (t->First(); !t->Eof(); t->Next())
        {
            t->Edit();
            t->FieldByName("Link")->SetAsInteger(0);
            t->Post();
        }
    }
    // Only rows of IesLink itself on type 26 hold a delivery-note quantity to release; a NULL
    // quantity means nothing to unlock.
    if (d == IesLink && TipDocument() == 26 && !d->FieldByName("Cant")->IsNull())
        Conexiune()->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.UNLOCK_CANTSTINSA_AVIZ(" +
                                   Nr(Camp(d, "CodLinieAviz")) + "," + Nr(linie) + "," + "20" + "); END;");
}

void TIesiriDB::IesProdLinkBeforeDelete(TDataSet *d)
{
    // the same release of the totals' link flag, without a delivery-note quantity
    IesLinkBeforeDelete(d);
}

void TIesiriDB::Iesiri1AfterDelete(TDataSet *d)
{
    // After the last line is gone the advance orders have nothing to belong to, so they are
    // emptied too. While lines remain they are untouched.
    if (d->RecordCount() == 0 && CmdAvans->Active())
        while (!CmdAvans->IsEmpty())
        {
            CmdAvans->First();
            CmdAvans->Delete();
        }
}
