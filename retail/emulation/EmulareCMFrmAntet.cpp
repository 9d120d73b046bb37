// The sales screen's header events: a register gives the receipt its model, payment rows and a reserved number,
// a partner its location, discount, price category and fiscal code; the cash row follows the receipt's value and
// the other payment modes; the navigator's save and cancel end the session's stock locks.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/emulation/EmulareCMDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/utils/QlvHolder.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Keeps the receipt's header, payment rows and stock locks in step with what the user changes.
// BaseDSDataChange branches on the changed field's name, and several branches write other header
// fields that have branches of their own: a register sets its type, and the type resets the
// payment modes. CalculeazaCash is shared by the header's value and the payment rows, and writes
// only the cash row. ArtNavigatorAfterOperation runs once the navigator has acted: it takes or
// releases locks, then resets the state that belongs to a single receipt.
int64_t ConstAntet(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// A null dataset counts as not being written.
bool InScriereAntet(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}

// An edit or insert already under way is left as it is. The dataset must not be null, because null
// passes the test and would reach Edit.
void EditeazaAntet(TDataSet *d)
{
    if (!InScriereAntet(d))
        d->Edit();
}
} // namespace

void TEmulareFrm::MultiFormCaption()
{
    // MultiFormItem may be null, and then there is no caption to write. Otherwise receipt 125
    // shows as "125#" followed by the client lookup's caption.
    TEmulareDB *m = Modul();
    if (!MultiFormItem || !m)
        return;
    auto *client = dynamic_cast<TQlvDBLookup *>(FindComponent("BpartFidelizare"));
    MultiFormItem->SetCaption(m->Emulare->Fields(fEMULARE_NrBon)->AsString() + "#" +
                              (client ? client->Caption() : String()));
}

void TEmulareFrm::BaseDSDataChange(TField *Field)
{
    TEmulareDB *m = Modul();
    if (!Field || !m)
        return;
    TDataSet *h = m->Emulare;
    // Upper case lets the comparisons below work however the field name is written in the dataset.
    const String camp = UpperCase(Field->FieldName());
    if (camp == "NRBON")
    {
        MultiFormCaption();
    }
    else if (camp == "VALOARE")
    {
        CalculeazaCash(QlvRound(Field->AsFloat(), 2));
        OperatorAtentionat = false;
    }
    else if (camp == "CODCASAMARCAT")
    {
        const int64_t casa = Field->AsLargeInt();
        if (KOptiuni)
            KOptiuni->CodCasaMarcat = casa;
        int64_t subunitate = 0;
        // Writing the type is what leads to the TIPCASAMARCAT branch, where the payment modes are
        // reset for the new model.
        h->Fields(fEMULARE_TipCasaMarcat)->SetAsInteger(TEmulareDB::GetTipCasaDeMarcat(casa, subunitate));
        // Only a receipt still being inserted gets a number; changing the register of an existing
        // one keeps the number it has.
        if (h->State() == dsInsert && casa != 0)
        {
            // The earlier reservation is dropped before the next number is asked for, so choosing
            // another register does not keep the first one's number held. The new number is locked
            // as soon as it is in the header.
            UnlockNrBon();
            const int64_t nr = GetNextNrBon(casa, FormatDateTime(FormatSettings().ShortDateFormat, Date()));
            h->Fields(fEMULARE_NrBon)->SetAsLargeInt(nr);
            LockNrBon(casa, nr);
        }
    }
    else if (camp == "TIPCASAMARCAT")
        m->ResetListaModuriPlata(Field->AsInteger());
    else if (camp == "CODPART")
    {
        // Here the partner comes with the source document, so the discount, price category and
        // location are not derived again.
        if (m->FromFactura || m->FromComanda)
            return;
        const int64_t part = Field->AsLargeInt();
        // The current partner is set before the locations are reopened, so that the query runs for
        // the new partner and not the previous one.
        SetPartenerCurent_Locatii(part);
        DsLocatii->Close();
        DsLocatii->Open();
        DiscountPart = GetDiscountPart(part);
        // With the setting at 1 the partner's discount replaces the one on every line, including
        // discounts typed by hand.
        if (ConstAntet("SelectCliResetDisc") == 1)
        {
            TDataSet *l = m->Emulare1;
            for (l->First(); !l->Eof(); l->Next())
            {
                EditeazaAntet(l);
                l->Fields(fEMULARE1_Discount)->SetAsFloat(DiscountPart);
                l->Post();
            }
        }
        // A location is chosen only when there is no doubt: exactly one row. With none or several
        // the field is cleared, so the previous partner's location does not remain.
        if (DsLocatii->RecordCount() == 1)
            h->Fields(fEMULARE_CodLocatie)->SetAsLargeInt(DsLocatii->FieldByName("CodAgenda")->AsLargeInt());
        else
            h->Fields(fEMULARE_CodLocatie)->Clear();
        NeedRefreshPreturi = true;
        // An import keeps its own price category, and a cleared partner (0) has none to look up.
        if (!FromImport && part > 0)
        {
            const int64_t cat = GetValInt(part, "CODPART", "CODCATPRET", "NPART");
            h->Fields(fEMULARE_CodCatPretPart)->SetAsLargeInt(cat);
            h->Fields(fEMULARE_TipCatPretPart)->SetAsLargeInt(GetValInt(cat, "CODCATPRET", "TIP", "NCATPRET"));
            // Set before the test below, so that switching the flag on here also fills in the
            // fiscal code.
            if (FactSimplif)
                h->Fields(fEMULARE_FactSimplif)->SetAsInteger(1);
            if (h->Fields(fEMULARE_FactSimplif)->AsInteger() == 1)
                h->Fields(fEMULARE_TextNefiscal)->SetAsString(GetCUIPrincipal(part));
        }
    }
    else if (camp == "INCASARECLIENT")
    {
        ArataIncasari();
        if (Field->AsInteger() == 1)
        {
            // the collected amount is asked for (the value prompt, then the error) before the documents are chosen
            const bool suma =
                h->Fields(fEMULARE_CodPart)->AsLargeInt() >= 1 &&
                TestAsFloat(h->FieldByName("SumaIncasata"), 0, "Introdu valoarea :", FindComponent("ESumaIncasata"));
            // Stand-in: cash-register emulation (OnChoosePartener): with an amount, the partner's open documents
            // are not chosen
            (void)suma;
        }
        else if (!m->EmulStingeri->IsEmpty())
        {
            // The destructor clears the flag on every way out, including an exception thrown by a
            // delete; otherwise FromStingereGlobala would stay set for later deletes.
            struct Global
            {
                TEmulareDB *m;
                ~Global() { m->FromStingereGlobala = false; }
            } global{m};
            m->FromStingereGlobala = true;
            TDataSet *s = m->EmulStingeri, *l = m->Emulare1;
            // Each pass must remove the first settlement, or the loop would not end: through its
            // receipt line when one has the same CODEMULSTINGERE, else directly. Going back to the
            // first row each time avoids depending on where a delete leaves the cursor.
            while (!s->IsEmpty())
            {
                s->First();
                const int64_t cod = s->Fields(fEMULSTINGERI_CodEmulstingere)->AsLargeInt();
                // the line's delete takes its settlement with it
                if (l->Locate("CODEMULSTINGERE", Variant(static_cast<long long>(cod))))
                    l->Delete();
                else
                    s->Delete();
            }
            // The discount total is recalculated once here, after the last line is gone.
            DoCalculDiscTotal();
        }
    }
    else if (camp == "CODLOCATIE")
    {
        if (m->FromComanda || Field->AsLargeInt() == 0)
            return;
        if (!DsLocatii->Active())
            DsLocatii->Open();
        // The agent is taken only if the locations' current row is the chosen one; there is no
        // search. After a partner with a single location, the dataset already stands on that row.
        if (!DsLocatii->IsEmpty() && DsLocatii->FieldByName("CodAgenda")->AsLargeInt() == Field->AsLargeInt())
            h->Fields(fEMULARE_CodAgent)->SetAsLargeInt(DsLocatii->FieldByName("CodAgent")->AsLargeInt());
    }
    else if (camp == "FACTSIMPLIF")
    {
        if (Field->AsInteger() != 1)
            return;
        // A non-zero CodIes means an invoice already exists, so the flag is refused and put back
        // to 0. That write is harmless here, since this branch returns at once for values other
        // than 1.
        if (h->Fields(fEMULARE_CodIes)->AsLargeInt() != 0)
        {
            MultiLangMsgDlg("``S-a generat  factura pentru acest bon.##Nu-l poti seta ca \"factura simplificata\"",
                            String(), mtError, taCenter, {mbOK}, mbOK, 0);
            Field->SetAsInteger(0);
            return;
        }
        const int64_t part = h->Fields(fEMULARE_CodPart)->AsLargeInt();
        // The fiscal code is written only for partners whose PERSOANAFIZICA reads "0"; for others
        // the text stays as it was.
        if (part > 0 && GetDenumire(part, "CODPART", "PERSOANAFIZICA", "NPART") == "0")
            h->Fields(fEMULARE_TextNefiscal)->SetAsString(GetCUIPrincipal(part));
    }
}

void TEmulareFrm::CalculeazaCash(double ValDoc)
{
    TEmulareDB *m = Modul();
    if (!m || !m->Emulare2->Active())
        return;
    TDataSet *p = m->Emulare2;
    // An amount still being typed is posted first, so that the sum below includes it.
    if (InScriereAntet(p))
        p->Post();
    double altele = 0;
    {
        // The sum runs on a separate cursor, so the user's row in the payment grid does not move.
        // Rows with TipPlata 0 are cash and are left out.
        TMemTable c(nullptr);
        c.CloneCursor(*p);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fEMULARE2_TipPlata)->AsInteger() != 0)
                altele += c.Fields(fEMULARE2_Valoare)->AsFloat();
    }
    // The cash row is also looked for and written through a clone, which leaves Emulare2 on its
    // current row.
    TMemTable *c = m->Emulare2->Clone();
    c->First();
    while (!c->Eof() && c->Fields(fEMULARE2_TipPlata)->AsInteger() != 0)
        c->Next();
    if (c->Eof())
    {
        // Temporary keys count down from -1000001. The counter is static, so two cash rows added
        // during one run of the program do not get the same key, even from different screens.
        static int64_t cheie = -1000000;
        c->Append();
        c->Fields(fEMULARE2_CodEmulare2)->SetAsLargeInt(--cheie);
        c->Fields(fEMULARE2_CodEmulare)->SetAsLargeInt(m->Emulare->Fields(fEMULARE_CodEmulare)->AsLargeInt());
        c->Fields(fEMULARE2_Denumire)->SetAsString("Cash");
        c->Fields(fEMULARE2_TipPlata)->SetAsInteger(0);
    }
    else
        c->Edit();
    // For a receipt of 100 with 30 and 20 on other modes the cash is 50; with 120 on other modes
    // it is -20. Rounding to 2 decimals removes the floating-point remainder of the sum.
    c->Fields(fEMULARE2_Valoare)->SetAsFloat(QlvRound(ValDoc - altele, 2));
    c->Post();
}

void TEmulareFrm::DsEmulare2DataChange(TField *Field)
{
    // Changes to the cash row itself are ignored; otherwise the amount written by CalculeazaCash
    // would set off another calculation.
    TEmulareDB *m = Modul();
    if (!Field || !m || UpperCase(Field->FieldName()) != "VALOARE" ||
        m->Emulare2->Fields(fEMULARE2_TipPlata)->AsInteger() == 0)
        return;
    CalculeazaCash(QlvRound(m->Emulare->Fields(fEMULARE_Valoare)->AsFloat(), 2));
}

void TEmulareFrm::DsEmulare2RecordChanged()
{
    TEmulareDB *m = Modul();
    if (!m || !m->Emulare2->Active())
        return;
    // The cash amount is calculated, so its cell is read-only while that row is current; the other
    // modes can be typed in.
    const bool cash = m->Emulare2->Fields(fEMULARE2_TipPlata)->AsInteger() == 0;
    for (int i = 0; i < gModPlata->Columns()->Count(); ++i)
        if (TColumn *c = gModPlata->Columns()->Items(i); UpperCase(c->FieldName()) == "VALOARE")
            c->SetReadOnly(cash);
}

void TEmulareFrm::ArataIncasari()
{
    TEmulareDB *m = Modul();
    // Without a data module or an open header the settlement grid and the amount are hidden.
    const bool incasare = m && m->Emulare->Active() && m->Emulare->Fields(fEMULARE_IncasareClient)->AsInteger() == 1;
    GrdEmulStingeri->SetVisible(incasare);
    if (TControl *suma = dynamic_cast<TControl *>(FindComponent("ESumaIncasata")))
        suma->SetVisible(incasare);
}

void TEmulareFrm::ArtNavigatorAfterOperation(int32_t Operatie)
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    // A failed release is only traced, so that it does not stop the steps that follow a save or a
    // cancel.
    auto elibereaza = []
    {
        try
        {
            ReleaseAllStocLockEmul();
            ReleaseStocEmulEditat();
        }
        catch (const Exception &e)
        {
            // the locks go with the session anyway
            MsgHolderTrace("Eliberare blocari stoc: " + e.Message(), " ");
        }
    };
    const bool dinDocument = m->FromFactura || m->FromComanda;
    switch (Operatie)
    {
    case nopPost:
        elibereaza();
        // Stand-in: cash-register emulation (BCustodieClick, BtransfClick): custody goods and goods to move into
        // the shop after a save are left to their commands
        if (BonNouAfterPost)
            ArtNavigator->DoOperation(nopAppend);
        break;
    case nopCancel:
    case nopCancelAppend:
        elibereaza();
        break;
    case nopAppend:
        TransferEfectuat = false;
        // The last operator is carried over to the new receipt; when none is known (0), the value
        // already in the header is written back.
        if (InScriereAntet(m->Emulare))
            m->Emulare->Fields(fEMULARE_CodPers)->SetAsLargeInt(m->LastOperator != 0
                                                                    ? m->LastOperator
                                                                    : m->Emulare->Fields(fEMULARE_CodPers)->AsLargeInt());
        PuncteUsedIni = 0;
        ValPuncteUsedIni = 0;
        ResetBonMasa();
        if (!dinDocument)
            PasBonNou();
        break;
    case nopEdit:
        // Only a receipt with Preluat 0 has its stock locked for editing.
        if (m->Emulare->Fields(fEMULARE_Preluat)->AsInteger() == 0)
            LockStocEmulEditat(m->Emulare->Fields(fEMULARE_CodEmulare)->AsLargeInt());
        ResetBonMasa();
        TransferEfectuat = false;
        break;
    default:
        TransferEfectuat = false;
        break;
    }
    if (!m->Emulare->Active())
        return;
    ArataIncasari();
    if (TControl *chk = dynamic_cast<TControl *>(FindComponent("CBIncasareClient")))
        chk->SetEnabled(m->Emulare->Fields(fEMULARE_Preluat)->AsInteger() == 0);
    for (TControl *b : {static_cast<TControl *>(ArtNavigator->BtnPrev()), static_cast<TControl *>(ArtNavigator->BtnNext()),
                        static_cast<TControl *>(ArtNavigator->BtnAdd())})
        if (b)
            b->SetEnabled(!dinDocument);
    // These values describe the receipt just left: the warning already given, the old price
    // category and the discount password. Clearing them makes the current receipt go through the
    // same checks again.
    OperatorAtentionat = false;
    OldCatPret = 0;
    ParolaDiscountBagata = false;
    NeedRefreshPreturi = true;
    // A receipt from an invoice or order gets no partner discount, in line with the CODPART
    // branch, which skips such receipts.
    DiscountPart = dinDocument ? 0 : GetDiscountPart(m->Emulare->Fields(fEMULARE_CodPart)->AsLargeInt());
}

void TEmulareFrm::ResetBonMasa()
{
    if (!BonMasa || !BonMasa->Active())
        return;
    // Sets the voucher counts to 0 from the last row to the first. The record number test ends the
    // loop once the first row is done, without waiting for Prior to report the beginning.
    for (BonMasa->Last(); !BonMasa->Bof(); BonMasa->Prior())
    {
        BonMasa->Edit();
        BonMasa->FieldByName("Numar")->SetAsInteger(0);
        BonMasa->Post();
        if (BonMasa->RecNo() <= 1)
            break;
    }
}
