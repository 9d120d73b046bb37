// The credit notes of a commercial contract: the note of a schedule period made by the invoicing step, and the
// quarterly note of a credit-note schedule row with its record on the row and on the contract.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"
#include "sales/creditnotes/NNoteCreditDB.h"

#include "documents/generator/AddNewDoc.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Null while the credit note module is not there; both fill handlers test for it and then leave
// without writing.
TDataSet *NotaNoua()
{
    return NoteCreditDB ? NoteCreditDB->NoteCredit : nullptr;
}

// Enters edit only when the record is in neither edit nor insert, so a run of calls fills one
// pending record. Nothing here posts it.
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    d->FieldByName(Camp)->SetValue(v);
}

Variant V(int64_t x)
{
    return Variant(static_cast<long long>(x));
}

// Every type but a client's becomes a supplier note, so callers must rule out other contract types
// first, as bNCTrimClick does.
int32_t TipNota(int32_t TipContract)
{
    return TipContract == tipcontr::Client ? tipnc::Client : tipnc::Furnizor;
}
} // namespace

void TFrmContract::GenerareDateNota(TObject *)
{
    CompleteazaMasterNota();
}

// Fills the new note from the contract header and the current schedule row. The period is the
// row's own start and stop, where GenerareDateNotaTrim widens it to a whole quarter.
void TFrmContract::CompleteazaMasterNota()
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *r = m->Contract2, *n = NotaNoua();
    if (!n)
        return;
    NoteCreditDB->CodContract2 = r->Fields(sc::CodContract2)->AsLargeInt();
    Scrie(n, "DATASTART", Variant(r->Fields(sc::Data)->AsDateTime()));
    Scrie(n, "DATASTOP", Variant(r->Fields(sc::DataStop)->AsDateTime()));
    const int64_t sub = h->Fields(hc::Subunitatea)->AsLargeInt();
    // The subunit goes through the SubunitateDoc hook when one is set, otherwise the contract's
    // own is used.
    Scrie(n, "SUBUNITATEA", V(SubunitateDoc ? SubunitateDoc(sub) : sub));
    Scrie(n, "CODPART", V(h->Fields(hc::Partener)->AsLargeInt()));
    Scrie(n, "CODCONTRACT2", V(r->Fields(sc::CodContract2)->AsLargeInt()));
    Scrie(n, "CODCONTRACT", V(r->Fields(sc::CodContract)->AsLargeInt()));
    // the note's article kind (articles or article classes) is the module's
    NoteCreditDB->TipArticol = h->Fields(hc::TipArticol)->AsInteger();
    // The note is booked in the working month, whatever months its period covers.
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    Scrie(n, "AN", V(an));
    Scrie(n, "LUNA", V(luna));
}

void TFrmContract::bNCTrimClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *r = m->Contract2;
    if (!r->Active() || r->IsEmpty())
        return;
    // A row already credited opens its note instead, so a second click does not make another one.
    if (r->Fields(sc::FacturatT)->AsInteger() == 1)
    {
        const int64_t cod = r->FieldByName("CodDocT")->AsLargeInt();
        const int32_t tip = r->FieldByName("TipDocT")->AsInteger();
        if (DeschideDoc)
            DeschideDoc(cod, tip);
        return;
    }
    // Other contract types stop here, since TipNota would turn them into supplier notes.
    const int32_t tip = m->Contract->Fields(hc::TipDoc)->AsInteger();
    if (tip != tipcontr::Client && tip != tipcontr::Furnizor)
        return;
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    int y = 0, l = 0, z = 0;
    DecodeDate(r->Fields(sc::Data)->AsDateTime(), y, l, z);
    // Year and month become one month count, so the test holds across a year's end: 12.2024 gives
    // 24300 and 1.2025 gives 24301. A row starting in the working month itself passes.
    if (y * 12 + l > an * 12 + luna)
    {
        Mesaj("Nu pot genera in aceasta luna !", 1, false);
        return;
    }
    DoGenereazaNCTrim();
}

void TFrmContract::DoGenereazaNCTrim()
{
    TContractDB *m = Modul();
    const int32_t tip = TipNota(m->Contract->Fields(hc::TipDoc)->AsInteger());
    const int64_t rand = m->Contract2->Fields(sc::CodContract2)->AsLargeInt();
    TAddNewDoc g(tip, 0, false);
    NoteCreditDB->CodContract2 = rand;
    // The generator calls this back to have the note filled; g is local, so the captured window is
    // needed only during this call.
    g.OnGenerareDocument = [this](TObject *s) { GenerareDateNotaTrim(s); };
    // Only a positive code counts as a note made; otherwise the row stays uncredited and can be
    // tried again.
    const int64_t cod = AdaugaNota ? AdaugaNota(g) : g.DoAdaugaDoc();
    if (cod > 0)
        UpdateCreditatTrim(cod, tip);
}

void TFrmContract::GenerareDateNotaTrim(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *r = m->Contract2, *n = NotaNoua();
    if (!n)
        return;
    int an = 0, luna = 0, zi = 0;
    DecodeDate(r->Fields(sc::DataStop)->AsDateTime(), an, luna, zi);
    // The quarter is that of the row's end date. An end in May gives (5 - 1) / 3 + 1 = 2, so the
    // note runs from 1 April (2 * 3 - 2 = 4) to 30 June (2 * 3 = 6).
    const int q = (luna - 1) / 3 + 1;
    const TDateTime start = EncodeDate(an, q * 3 - 2, 1), stop = EncodeDate(an, q * 3, DaysInAMonth(an, q * 3));
    NoteCreditDB->CodContract2 = r->Fields(sc::CodContract2)->AsLargeInt();
    Scrie(n, "DATASTART", Variant(start));
    Scrie(n, "DATASTOP", Variant(stop));
    const int64_t sub = h->Fields(hc::Subunitatea)->AsLargeInt();
    Scrie(n, "SUBUNITATEA", V(SubunitateDoc ? SubunitateDoc(sub) : sub));
    Scrie(n, "CODPART", V(h->Fields(hc::Partener)->AsLargeInt()));
    Scrie(n, "CODCONTRACT2", V(r->Fields(sc::CodContract2)->AsLargeInt()));
    Scrie(n, "CODCONTRACT", V(r->Fields(sc::CodContract)->AsLargeInt()));
    NoteCreditDB->TipArticol = h->Fields(hc::TipArticol)->AsInteger();
    // The working month has its own variables because an and luna hold the end date's.
    int32_t anL = 0, lunaL = 0;
    LunaLucru(anL, lunaL);
    Scrie(n, "AN", V(anL));
    Scrie(n, "LUNA", V(lunaL));
    Scrie(n, "TRIMESTRIALA", V(1));
}

// Records the note on the contract's stored row and on the session's working copies, then reloads
// them. FACTURATT is set only on the working row, and it is what bNCTrimClick tests on the next
// click.
void TFrmContract::UpdateCreditatTrim(int64_t vCodDoc, int32_t vTipDoc)
{
    if (vCodDoc == 0)
        return;
    TContractDB *m = Modul();
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    const String rand = IntToStr(m->Contract2->Fields(sc::CodContract2)->AsLargeInt());
    const String cod = IntToStr(vCodDoc), tip = IntToStr(vTipDoc);
    c->ExecuteDirect("UPDATE <OWNER>.CONTRACT2 SET CODDOCT = " + cod + ", TIPDOCT = " + tip +
                     " WHERE CODCONTRACT2 = " + rand);
    c->ExecuteDirect("UPDATE TMP_CONTRACT2 SET FACTURATT = 1, CODDOCT = " + cod + ", TIPDOCT = " + tip +
                     " WHERE CODCONTRACT2 = " + rand);
    c->ExecuteDirect("UPDATE TMP_CONTRACT SET FACTURAT = 1 WHERE CODCONTRACT = " +
                     IntToStr(m->Contract->Fields(hc::CodContract)->AsLargeInt()));
    // One commit closes the three updates, so the row and its working copies change together.
    c->ExecuteDirect("COMMIT");
    // the header and the schedule as the working tables hold them now
    m->Contract2->Refresh();
    // A header being edited is not reloaded, which leaves its pending changes alone.
    if (m->Contract->State() == dsBrowse)
        m->Contract->Refresh();
}
