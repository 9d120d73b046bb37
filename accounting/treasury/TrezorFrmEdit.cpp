// The cash, bank and person document window while it is edited: the lines' cell buttons, what a changed line
// or obligation carries into the rows that follow it, the column locks, the header's account and its reactions.
#include "accounting/treasury/TrezorFrm.h"

#include "accounting/treasury/ValoriLinii.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "documents/obligations/TrezorFiltru.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NBanciDB.h"
#include "sales/orders/NComandDB.h"
#include "crm/NMesajeDB.h"
#include "framework/utils/ATableView.h"
#include "documents/posting/cTrBase.h"
#include "framework/data/Permissions.h"
#include "tools/SelectContBanca.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/DBNBankCont.h"
#include "assets/ParcAutoDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/PersFrm.h"
#include "accounting/treasury/NPlatiDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NTvaDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "session/cContCon.h"
#include "documents/QlvDBDocObj.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace
{
// Short forms for reading a field by its position. The index constant must belong to the dataset
// passed, as nothing else ties the two together.
int64_t Cod(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }
double Val(TDataSet *d, int f) { return d->Fields(f)->AsFloat(); }
// Insert counts as editing. Edit below must not be called on a row being inserted, and Posteaza
// has to post such a row too.
bool EsteEditare(TDataSet *d) { return d->State() == dsEdit || d->State() == dsInsert; }
// Calls Edit only where it is needed, so a method can write a field whether or not its caller has
// already opened the row.
void Edit(TDataSet *d)
{
    if (!EsteEditare(d))
        d->Edit();
}
void Posteaza(TDataSet *d)
{
    if (EsteEditare(d))
        d->Post();
}
// Settings are text. Spaces around the number are dropped, and an empty or non-numeric text gives
// 0, which most callers read as the setting being off.
int64_t Intreg(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}
// Parts the two lines of a line's description: what the operation is, then who or which account it
// concerns. AplicaContContabil relies on it to find the second part.
const char CR = '\r';
const String MesajStinsa = "Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge sau anula !";
} // namespace

// ---- the meaning classes of a line's rows ----

bool TFrmTrezor::LinieObligCareStinge(int32_t Semn)
{
    // Meanings of rows that settle another obligation, and so may have a link in Stingere. 800 and
    // 801 are listed here and in LinieObligDeStins, because a transfer row can settle one and be
    // settled itself.
    switch (Semn)
    {
    case 300: case 320: case 400: case 420: case 800: case 801:
        return true;
    default:
        return false;
    }
}

bool TFrmTrezor::LinieObligDeStins(int32_t Semn)
{
    // Meanings of rows that others can settle later. SchimbaObligLinie changes the amount of these
    // rows directly, while for the settling ones it changes the link.
    switch (Semn)
    {
    case 310: case 410: case 500: case 600: case 800: case 801: case 900: case 901: case 950: case 951: case 1000:
    case 1100: case 1101:
        return true;
    default:
        return false;
    }
}

TQlvSQLConnection *TFrmTrezor::Conexiune() const
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(Modul()->SQLConnection()));
}

// A person document (33) keeps its currency in a field of its own; the cash and bank documents use
// the document's currency.
int TFrmTrezor::IndexFieldMoneda() const { return TipDoc() == 33 ? fTREZOR_MonedaPers : fTREZOR_CodMoneda; }

void TFrmTrezor::StopHint() const
{
    // The stop sign appears over the navigator's Edit button, which is what the user has to press
    // first. Without a navigator it is placed at the lines grid.
    TControl *lang = Navigator ? static_cast<TControl *>(Navigator->BtnEdit()) : static_cast<TControl *>(GridTrezor1);
    const TPoint o = lang->ClientToScreen(TPoint(0, 0));
    ShowTimeMessage(1, Navigator ? Navigator->BtnEdit() : nullptr, o.X, o.Y, 140, 70, faceStopMark);
}

// ---- cancelling and restoring a line ----

void TFrmTrezor::AnuleazaObligPIF(int64_t CodTrezor1) { SchimbaObligLinie(CodTrezor1, true); }

void TFrmTrezor::ReactiveazaObligPIF(int64_t CodTrezor1) { SchimbaObligLinie(CodTrezor1, false); }

// Cancelling sets the amounts of the line's rows and links to 0. Restoring takes them back from
// ValoareAfisata, which cancelling does not touch. A row of 250 goes to 0 while its displayed
// amount stays 250, and restoring copies the 250 back.
void TFrmTrezor::SchimbaObligLinie(int64_t CodTrezor1, bool Anulare)
{
    TTrezorDB *m = Modul();
    // Both tables are walked through unfiltered clones, so the grids' current row does not move
    // and the rows of a line that is not the current one are found too.
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    TMemTable *s = m->Stingere->Clone();
    s->SetFiltered(false);
    m->OBLIGPIF->DisableControls();
    try
    {
        for (o->First(); !o->Eof(); o->Next())
        {
            if (Cod(o, fOBLIGPIF_CodTrezor1) != CodTrezor1)
                continue;
            const int32_t semn = int32_t(Cod(o, fOBLIGPIF_Semnificatie));
            // restoring, the row goes first, so that a transfer row's link gets the amount and not the cancelled 0
            if (LinieObligDeStins(semn))
            {
                o->Edit();
                o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Anulare ? 0 : Val(o, fOBLIGPIF_ValoareAfisata));
                o->Post();
            }
            // the link loses its VAT share too: a cancelled split-VAT payment settles nothing
            if (LinieObligCareStinge(semn) && s->Locate("CodStingatorPIF", Cod(o, fOBLIGPIF_CodObligPIF), {}))
            {
                s->Edit();
                s->Fields(fSTINGERE_Valoare)->SetAsFloat(Anulare ? 0 : Val(o, fOBLIGPIF_Valoare));
                s->Fields(fSTINGERE_DinCareTVA)->SetAsFloat(Anulare ? 0 : Val(o, fOBLIGPIF_DinCareTVA));
                s->Post();
            }
        }
    }
    catch (...)
    {
        m->OBLIGPIF->EnableControls();
        throw;
    }
    m->OBLIGPIF->EnableControls();
}

// ---- the lines grid's cell buttons ----

void TFrmTrezor::StergeLiniiObligPIF()
{
    // Empties the current line's obligations before a change that makes them meaningless, such as
    // another transaction type. The line is posted and the filter set first, since the loop
    // deletes whatever the filter shows.
    TDataSet *o = Modul()->OBLIGPIF;
    Posteaza(Modul()->Trezor1);
    SetFilterToOblig();
    // through the view, so that the module's delete check runs for each row
    while (!o->IsEmpty())
    {
        o->First();
        o->Delete();
    }
}

// Fetches the rate for the line's date and currency. Which bank's rate applies depends on the
// document type; a rate that is not found leaves the line as it was.
void TFrmTrezor::GetCurs()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1, *h = m->TrezorTable;
    // The object has to be known first, because a transfer (3) takes its rate differently from the
    // rest on bank documents.
    if (Cod(l, fTREZOR1_ObiectTranz) == -1)
    {
        Eroare("Introdu \"Beneficiar/Platitor\"");
        return;
    }
    // Kept in a member once read, and read only when the document has a foreign currency.
    if (BancaCursTrezor == 0 && Cod(h, IndexFieldMoneda()) > 0)
        BancaCursTrezor = Intreg(Constanta("BancaCursTrezor"));
    const String data = FormatDateTime("dd.mm.yyyy", h->Fields(fTREZOR_DataDoc)->AsDateTime());
    const int64_t moneda = Cod(h, fTREZOR_CodMoneda);
    double curs = 0;
    const int32_t tip = TipDoc();
    if ((tip == 30 || tip == 31) && moneda > 0)
    {
        // Bank documents start with the rate of the account's own bank. With BancaCursTranzBanca
        // at 2 the firm's rate bank is used instead, except for internal transfers and when no
        // such bank is set.
        int64_t banca = GetCodBanca(Cod(h, fTREZOR_CodBanca));
        if (Intreg(Constanta("BancaCursTranzBanca")) == 2 && BancaCursTrezor != 0 &&
            Cod(l, fTREZOR1_ObiectTranz) != 3)
            banca = BancaCursTrezor;
        curs = GetCursMoneda(int32_t(moneda), int32_t(banca), data);
    }
    else if (tip == 29 && moneda > 0 && BancaCursTrezor != 0)
        curs = GetCursMoneda(int32_t(moneda), int32_t(BancaCursTrezor), data);
    else if (tip == 33 && Cod(h, fTREZOR_MonedaPers) > 0 && BancaCursTrezor != 0)
        curs = GetCursMoneda(int32_t(Cod(h, fTREZOR_MonedaPers)), int32_t(BancaCursTrezor), data);
    // Zero means that no rate was found or no branch applied; writing it would wipe the rate the
    // user may have typed.
    if (curs != 0)
    {
        Edit(l);
        l->Fields(fTREZOR1_Curs)->SetAsFloat(curs);
    }
}

// An order can be tied to one line of the document only. The line being linked is left out of the
// comparison, so choosing the same order for it again is accepted.
bool TFrmTrezor::Selectievalida(int64_t CodComanda, int64_t CodTrezor1)
{
    // A clone without a filter, so all lines are compared while the grid stays on the current one.
    TMemTable *c = Modul()->Trezor1->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c, fTREZOR1_CodComanda) == CodComanda && Cod(c, fTREZOR1_CodTrezor1) != CodTrezor1)
        {
            Eroare("Comanda a mai fost asignata altei incasari");
            return false;
        }
    return true;
}

void TFrmTrezor::LeagaComanda(int64_t CodComanda, const String &Text)
{
    TDataSet *l = Modul()->Trezor1;
    if (!Selectievalida(CodComanda, Cod(l, fTREZOR1_CodTrezor1)))
        return;
    // The code and the text shown in the RivuVid cell are written together and posted at once. A
    // refused order returns earlier and leaves the line's former link in place.
    Edit(l);
    l->Fields(fTREZOR1_CodComanda)->SetAsLargeInt(CodComanda);
    l->Fields(fTREZOR1_RivuVid)->SetAsString(Text);
    l->Post();
}

void TFrmTrezor::GridTrezor1EditButtonClick(TObject *)
{
    TTrezorDB *m = Modul();
    TField *f = GridTrezor1->SelectedField();
    if (!f || !m->Trezor1->Active())
        return;
    TDataSet *l = m->Trezor1, *h = m->TrezorTable;
    const int32_t tip = TipDoc();
    // No cell button works before the account or person is chosen, because the branches below
    // depend on it for the rate, the currency and the counterpart.
    if (Cod(h, fTREZOR_CodBanca) == 0)
    {
        Eroare(Format("Nu ai selectat %s!!", {String(tip == 29 ? "Casa" : tip == 33 ? "PERSOANA" : "Banca")}));
        return;
    }
    // A person document needs the person's account as well, not just the person.
    if (tip == 33 && Cod(h, fTREZOR_IContPers) == 0)
    {
        Eroare("Nu ai selectat contul !");
        return;
    }
    const int32_t camp = f->Index();
    const int64_t linie = Cod(l, fTREZOR1_CodTrezor1);
    switch (camp)
    {
    case fTREZOR1_TipTranz:
    {
        // A line that other documents already settle must keep its type, since their links point
        // to its rows. Abort ends the click silently after the message.
        if (m->LinieTrezor1Stinsa(linie))
        {
            Eroare(MesajStinsa);
            Abort();
        }
        StergeLiniiObligPIF();
        // The type steps through the column's pick list and returns to 0 after the last entry.
        // With three entries 0 becomes 1, 1 becomes 2 and 2 becomes 0; three is also assumed when
        // the column is missing.
        int n = 3;
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "TipTranz"))
            n = c->PickList()->Count();
        // Read after the old rows have been deleted, which also posted the line, so the step
        // starts from the stored type.
        const int64_t urm = Cod(l, fTREZOR1_TipTranz) + 1;
        Edit(l);
        l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(urm < n ? urm : 0);
        break;
    }
    case fTREZOR1_Curs:
        GetCurs();
        break;
    case fTREZOR1_Anulat:
    {
        // Works as a switch. Cancelling is announced beforehand and refused while other
        // transactions settle the line; restoring needs no such check, as a cancelled line's
        // amounts are 0.
        const bool anulat = Cod(l, fTREZOR1_Anulat) != 0;
        if (!anulat)
            MultiLangMsgDlg("Daca anulati documentul, acesta##nu va mai putea fi modificat sau sters!##", "Atentie",
                            mtError, taCenter, {mbOK}, mbOK, 0);
        if (anulat)
        {
            Edit(l);
            l->Fields(fTREZOR1_Anulat)->SetAsLargeInt(0);
        }
        else if (m->LinieTrezor1Stinsa(linie))
            Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti anula !");
        else
        {
            Edit(l);
            l->Fields(fTREZOR1_Anulat)->SetAsLargeInt(1);
        }
        // The column locks follow the new state before the post, so a cancelled line closes at
        // once except for its Anulat cell.
        CkeckReadOnlyColumns();
        Posteaza(l);
        break;
    }
    case fTREZOR1_PlataTVA:
    {
        // Changing the VAT payment mark makes the line's chosen obligations unsuitable, so they
        // are removed before the mark is turned over.
        StergeLiniiObligPIF();
        const bool era = Cod(l, fTREZOR1_PlataTVA) != 0;
        Edit(l);
        l->Fields(fTREZOR1_PlataTVA)->SetAsLargeInt(era ? 0 : 1);
        break;
    }
    case fTREZOR1_DenTranz:
        if (m->LinieTrezor1Stinsa(linie))
        {
            Eroare(MesajStinsa);
            Abort();
        }
        DoSolveSemnificTranz(FillAndSelectOption());
        break;
    case fTREZOR1_RivuVid:
        MakeLinkToCmd();
        break;
    case fTREZOR1_CmdInt:
        AlegeComandaInterna();
        break;
    default:
        break;
    }
}

bool TFrmTrezor::LinieGoala()
{
    // A line counts as empty when it has no amount, no object (-1) and no partner. A cancelled
    // line is not empty even with a zero amount.
    TDataSet *l = Modul()->Trezor1;
    if (Cod(l, fTREZOR1_Anulat) != 0)
        return false;
    // Values still being typed are posted first, so they take part in the test.
    Posteaza(l);
    return Val(l, fTREZOR1_ValDoc) == 0 && Cod(l, fTREZOR1_ObiectTranz) == -1 && Cod(l, fTREZOR1_CodPart) == 0;
}

void TFrmTrezor::GridTrezor1KeyDown(TObject *, std::uint16_t &Key, TShiftState)
{
    // The Down arrow would open another row under the last one. It is swallowed while the current
    // line is still empty, so that blank lines do not pile up.
    if (Key == 40 && Modul()->Trezor1->Active() && !Modul()->Trezor1->IsEmpty() && LinieGoala())
        Key = 0;
}

// ---- what a changed line carries along ----

bool TFrmTrezor::IncasareFaraCarnet() const
{
    // True when a collection of this kind takes no number from the books. Partners (0 and 1) do
    // take one; persons (2), transfers (3) and direct accounts (4 and 5) depend on three switches.
    // An object not chosen yet counts as without a book.
    switch (Cod(Modul()->Trezor1, fTREZOR1_ObiectTranz))
    {
    case 0:
    case 1:
        return false;
    case 2:
        return SkipAngajat;
    case 3:
        return !ViramentChit;
    case 4:
    case 5:
        return !DirectContChit;
    default:
        return true;
    }
}

void TFrmTrezor::AnuleazaUtilizareCarnet(bool Plati)
{
    TTrezorDB *m = Modul();
    // The flag picks the payment book or the receipt book. It must match the book that issued the
    // number, because the number is returned to that book's lock list.
    TCarnetDoc *carnet = Plati ? m->CarnetPlati : m->CarnetChitante;
    if (!carnet)
        return;
    TDataSet *l = m->Trezor1;
    Edit(l);
    // The number is unlocked while the line still holds it together with its book's code; after
    // the clearing below there would be nothing left to unlock it by.
    if (Val(l, fTREZOR1_NrDoc) != 0)
        carnet->UnLockNumarDoc(Val(l, fTREZOR1_NrDoc), Cod(l, fTREZOR1_CarnetDoc));
    l->Fields(fTREZOR1_CarnetDoc)->SetAsLargeInt(0);
    l->Fields(fTREZOR1_Doc)->SetAsString(String());
    l->Fields(fTREZOR1_NrDoc)->Clear();
}

void TFrmTrezor::SeteazaUtilizareCarnet(bool Plati)
{
    TTrezorDB *m = Modul();
    // Only cash and person documents number their lines from books.
    if (TipDoc() != 29 && TipDoc() != 33)
        return;
    // Receipt books also need the firm's setting. Payment books are governed only by whether the
    // module has one.
    if (!Plati && Intreg(Constanta("CarneteChit")) == 0)
        return;
    TCarnetDoc *carnet = Plati ? m->CarnetPlati : m->CarnetChitante;
    if (!carnet)
        return;
    TDataSet *l = m->Trezor1;
    // A line that already has a book and a number keeps them, so changing from one numbered object
    // to another does not use up a second number.
    if (Cod(l, fTREZOR1_CarnetDoc) != 0 && Val(l, fTREZOR1_NrDoc) != 0)
        return;
    Edit(l);
    l->Fields(fTREZOR1_NrDoc)->Clear();
    l->Fields(fTREZOR1_Doc)->SetAsString(String());
    if (Plati)
        m->SetNrDocPlati();
    else
        m->SetNrDoc();
}

void TFrmTrezor::CheckResetRivuVid()
{
    // The order link is kept only while the line has type 1 and object 0. A line moved to another
    // type or object loses the link's code and its text.
    TDataSet *l = Modul()->Trezor1;
    if (Cod(l, fTREZOR1_CodComanda) == 0)
        return;
    if (Cod(l, fTREZOR1_TipTranz) == 1 && Cod(l, fTREZOR1_ObiectTranz) == 0)
        return;
    Edit(l);
    l->Fields(fTREZOR1_CodComanda)->SetAsLargeInt(0);
    l->Fields(fTREZOR1_RivuVid)->SetAsString(String());
}

// Writes the amount in lei at the end of the line's remarks and replaces the one written before.
// With a rate of 5 and 100 in currency, "Avans 495.00" becomes "Avans 500.00".
void TFrmTrezor::AfiseazaValoareLei()
{
    TDataSet *l = Modul()->Trezor1;
    if (MonedaDoc() == 0)
        return;
    const String lei = FormatFloat("#,##0.00", Val(l, fTREZOR1_Curs) * Val(l, fTREZOR1_ValDoc));
    String obs = l->Fields(fTREZOR1_Obs)->AsString();
    // The former amount is found by its text, so OldValLei must be the one of the current line;
    // Trezor1AfterScroll sets it whenever another line is reached. An empty text is skipped, as
    // there is nothing to take out.
    if (!OldValLei.isEmpty())
        obs = StringReplace(obs, OldValLei, String(), {rfReplaceAll});
    Edit(l);
    l->Fields(fTREZOR1_Obs)->SetAsString(Trim(obs) + " " + lei);
    OldValLei = lei;
    // a line being typed in is posted by the one typing it
    if (Cod(l, fTREZOR1_CodTrezor1) != 0 && l->State() == dsEdit)
        l->Post();
}

// Keeps the cheque's or bill's row equal to its line: on partner lines the first row with meaning
// 500 or 600 gets the line's new amount, and the search stops there.
void TFrmTrezor::SetValCEC()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    if (Cod(l, fTREZOR1_ObiectTranz) != 0)
        return;
    // The row is changed through a clone, so the obligations grid does not have to be positioned
    // on it.
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    for (o->First(); !o->Eof(); o->Next())
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        if (Cod(o, fOBLIGPIF_CodTrezor1) != Cod(l, fTREZOR1_CodTrezor1) || (semn != 500 && semn != 600))
            continue;
        o->Edit();
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Val(l, fTREZOR1_ValDoc));
        // The grid's dataset is silenced around this one write, so the displayed amount changes
        // without the screen reacting to it.
        GridOblig->DataSource()->DataSet()->DisableControls();
        o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(Val(l, fTREZOR1_ValDoc));
        GridOblig->DataSource()->DataSet()->EnableControls();
        o->Post();
        break;
    }
}

void TFrmTrezor::PropagaCursInOBLIGPIF()
{
    TTrezorDB *m = Modul();
    // The loop goes over what the filter lets through, so the filter must first be set to the
    // current line's rows. Without it the rate would reach other lines.
    SetFilterToOblig();
    TDataSet *o = m->OBLIGPIF;
    const double curs = Val(m->Trezor1, fTREZOR1_Curs);
    const bool lei = Cod(m->TrezorTable, fTREZOR_CodMoneda) == 0;
    for (o->First(); !o->Eof(); o->Next())
    {
        // Rows that settle an invoice or an advance keep their own rate and are passed over.
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        if (semn == 300 || semn == 320 || semn == 400 || semn == 420)
            continue;
        // A transfer row takes the line's rate only in a foreign currency document and only when
        // it does not settle another transfer.
        if ((semn == 800 || semn == 801) && (lei || Cod(o, fOBLIGPIF_SemnifCodStins) != 0))
            continue;
        o->Edit();
        o->Fields(fOBLIGPIF_Curs)->SetAsFloat(curs);
        o->Post();
    }
}

void TFrmTrezor::PropagaCursInObligCEC()
{
    TTrezorDB *m = Modul();
    TDataSet *g = m->General;
    // General is narrowed to the current line's cheque or bill record. The object stays in scope
    // for the whole method, so the narrowed filter lasts until the rate has been written.
    TPastreazaFiltru p(g);
    Filtreaza(g, "CODDOC = " + IntToStr(Cod(m->Trezor1, fTREZOR1_CodTrezor1)) + " AND SEMNIFICATIE IN (500, 600) ");
    if (g->IsEmpty())
        return;
    g->First();
    g->Edit();
    g->Fields(fGENERAL_Curs)->SetAsFloat(Val(m->Trezor1, fTREZOR1_Curs));
    g->Post();
}

// Tells whether any of the line's rows has already been settled, and warns the user itself, so
// callers must not show a second message. It stops at the first such row.
bool TFrmTrezor::TranzactiaNasteObligatiiStinse()
{
    TTrezorDB *m = Modul();
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    const int64_t linie = Cod(m->Trezor1, fTREZOR1_CodTrezor1);
    // Only rows with a positive code are looked up; the code test stands before Obligatie_Stinsa,
    // so other rows cost no call.
    for (o->First(); !o->Eof(); o->Next())
        if (Cod(o, fOBLIGPIF_CodTrezor1) == linie && Cod(o, fOBLIGPIF_CodObligPIF) > 0 &&
            Obligatie_Stinsa(Cod(o, fOBLIGPIF_CodObligPIF)) > 0)
        {
            MultiLangMsgDlg("Tranzactia contine obligatii ce au fost deja stinse.##Nu-i poti modifica cursul",
                            String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
            return true;
        }
    return false;
}

// Another kind of instrument means another account. The first 500 or 600 row of the line is opened
// for editing and handed to OnTipDecontChanged, which expects to write into it.
void TFrmTrezor::SchimbaIContOblig()
{
    TTrezorDB *m = Modul();
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    const int64_t linie = Cod(m->Trezor1, fTREZOR1_CodTrezor1);
    for (o->First(); !o->Eof(); o->Next())
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        if (Cod(o, fOBLIGPIF_CodTrezor1) != linie || (semn != 500 && semn != 600))
            continue;
        o->Edit();
        OnTipDecontChanged(int32_t(semn), o);
        o->Post();
        break;
    }
}

// The due date of the line's cheque or bill rows follows the line's DataDecont.
void TFrmTrezor::PropagaTermenInObligCECuri()
{
    TTrezorDB *m = Modul();
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    TDataSet *l = m->Trezor1;
    const int64_t linie = Cod(l, fTREZOR1_CodTrezor1);
    for (o->First(); !o->Eof(); o->Next())
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        if (Cod(o, fOBLIGPIF_CodTrezor1) != linie || (semn != 500 && semn != 600))
            continue;
        o->Edit();
        // An empty date has to clear the due date; reading it as a date value would store a day
        // the user never entered.
        if (l->Fields(fTREZOR1_DataDecont)->IsNull())
            o->Fields(fOBLIGPIF_Termen)->Clear();
        else
            o->Fields(fOBLIGPIF_Termen)->SetAsDateTime(l->Fields(fTREZOR1_DataDecont)->AsDateTime());
        o->Post();
    }
}

// Turns a bit mask into text, one accepted way of payment for each bit set: 5 is 1 plus 4 and
// lists "Numerar" and "CEC". With none of the listed bits set only the heading remains.
String TFrmTrezor::TextModuriPlata(int32_t Moduri)
{
    static const std::pair<int32_t, const char *> moduri[] = {
        {0x1, "Numerar"},    {0x2, "Ordin de plata"}, {0x4, "CEC"},         {0x8, "Bilet la ordin"},
        {0x10, "Compensare"}, {0x80, "CEC/BO girat"}, {0x100, "BO avalizat"}, {0x200, "Avans"}};
    String r = "Moduri de plata acceptate : ##";
    for (const auto &[bit, text] : moduri)
        if (Moduri & bit)
            r += String(text) + "##";
    return r;
}

void TFrmTrezor::AvertizareModuriPlata(int64_t CodPart)
{
    // The message appears only when the firm has switched it on with the value 1.
    if (Intreg(Constanta("AvertizModPlata")) != 1)
        return;
    const int32_t moduri =
        GetModPlataPartener(int32_t(CodPart), Modul()->TrezorTable->Fields(fTREZOR_DataDoc)->AsFloat());
    MultiLangMsgDlg(TextModuriPlata(moduri), String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// Central reaction to a changed field of a line. The first part brings the dependent fields, books
// and obligations in step with the change; the last part refreshes the totals for the fields that
// influence them.
void TFrmTrezor::DsTrezor1DataChange(TObject *, TField *Field)
{
    // Without a field the notice concerns the whole record and nothing was edited. The two flags
    // silence the handler while code, not the user, writes the line.
    if (!Field || fSkipTrezor1DataChanged || SkipChanges)
        return;
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const int32_t tip = TipDoc();
    const bool areCarnet = Coloana(GridTrezor1, "CarnetDoc") != nullptr;
    switch (Field->Index())
    {
    case fTREZOR1_TipTranz:
    {
        const int64_t t = Cod(l, fTREZOR1_TipTranz);
        const String cine = t == 0 ? "incasatorul : " : t == 1 ? "platitorul : " : String();
        l->Fields(fTREZOR1_DenTranz)->SetAsString("Alege " + cine + String(CR) + "???");
        // Type 2 is the VAT payment, so its mark goes with the type and is cleared for the other
        // types.
        if (t == 2)
            l->Fields(fTREZOR1_PlataTVA)->SetAsLargeInt(1);
        else
            l->Fields(fTREZOR1_PlataTVA)->Clear();
        if (tip != 31)
            m->OldTipTranz = int32_t(t);
        // A line that stops being a collection gives its receipt number back to the book, and its
        // order link is tested again. The opposite change, just below, returns a payment number.
        if (areCarnet && m->CarnetChitante && t != 1 && Cod(l, fTREZOR1_CarnetDoc) != 0)
        {
            AnuleazaUtilizareCarnet(false);
            CheckResetRivuVid();
        }
        if (areCarnet && m->CarnetPlati && t == 1 && Cod(l, fTREZOR1_CarnetDoc) != 0)
            AnuleazaUtilizareCarnet(true);
        // The book column stays open for collections. For payments it is open only if the module
        // has a payment book.
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "CarnetDoc"))
            c->SetReadOnly(t != 1 && !m->CarnetPlati);
        break;
    }
    case fTREZOR1_NrDoc:
    {
        // The number is checked against the book that matches the line's type; a line without a
        // book can take any number.
        TCarnetDoc *carnet = Cod(l, fTREZOR1_TipTranz) == 1 ? m->CarnetChitante : m->CarnetPlati;
        if (carnet && Cod(l, fTREZOR1_CarnetDoc) != 0)
            carnet->TryChangeNrDoc();
        break;
    }
    case fTREZOR1_ValDoc:
        // A cheque or bill line whose obligation is already settled elsewhere must keep its
        // amount. Cancel brings the old value back and Abort stops the edit.
        if (tip == 31 && m->LinieTrezor1Stinsa(Cod(l, fTREZOR1_CodTrezor1)))
        {
            Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu-i poti modifica valoarea !");
            l->Cancel();
            Abort();
        }
        // A negative amount is refused for the objects named by InterzisValoriNegative and turned
        // positive: -50 becomes 50.
        if (Val(l, fTREZOR1_ValDoc) < 0 && InterzisValoriNegative())
        {
            Eroare("Nu sunt admise sume negative !!");
            l->Fields(fTREZOR1_ValDoc)->SetAsFloat(std::fabs(Val(l, fTREZOR1_ValDoc)));
        }
        AfiseazaValoareLei();
        if (tip == 31)
            SetValCEC();
        break;
    case fTREZOR1_Curs:
        // Once a row born from this line has been settled, the rate may not change. The earlier
        // one is written back with the flag raised, because that write would otherwise enter this
        // same branch again.
        if (TranzactiaNasteObligatiiStinse())
        {
            fSkipTrezor1DataChanged = true;
            try
            {
                l->Fields(fTREZOR1_Curs)->SetAsFloat(OldTrezor1Curs);
            }
            catch (...)
            {
                fSkipTrezor1DataChanged = false;
                throw;
            }
            fSkipTrezor1DataChanged = false;
        }
        else
        {
            PropagaCursInOBLIGPIF();
            AfiseazaValoareLei();
            if (tip == 31 && Cod(l, fTREZOR1_ObiectTranz) == 0)
                PropagaCursInObligCEC();
        }
        break;
    case fTREZOR1_ObiectTranz:
    {
        // A partner code means something different for each object: a partner, a person or a bank
        // account. It is cleared, so that an old code is not read as one of another kind.
        l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(0);
        l->Fields(fTREZOR1_NumeAgent)->SetAsString(String());
        if (Cod(l, fTREZOR1_ObiectTranz) == 3)
            AfiseazaValoareLei();
        if (Cod(l, fTREZOR1_TipTranz) == 1)
        {
            // A collection takes or returns a receipt number according to its new object. The
            // other branch does the same with the payment book for the remaining types.
            if (IncasareFaraCarnet())
            {
                if (Cod(l, fTREZOR1_CarnetDoc) != 0)
                    AnuleazaUtilizareCarnet(false);
            }
            else
                SeteazaUtilizareCarnet(false);
        }
        else
        {
            if (IncasareFaraCarnet())
            {
                if (Cod(l, fTREZOR1_CarnetDoc) != 0)
                {
                    AnuleazaUtilizareCarnet(true);
                    CheckResetRivuVid();
                    // The order link has already been tested in this branch, so the case ends here
                    // instead of reaching the same call below.
                    break;
                }
            }
            else
                SeteazaUtilizareCarnet(true);
        }
        CheckResetRivuVid();
        break;
    }
    case fTREZOR1_CodPart:
    {
        const int64_t o = Cod(l, fTREZOR1_ObiectTranz);
        // The partner's accepted ways of payment are shown only when money is collected from a
        // partner and only once a partner has been chosen, not when the code is cleared to 0.
        if (Cod(l, fTREZOR1_TipTranz) == 1 && (o == 0 || o == 1) && Cod(l, fTREZOR1_CodPart) != 0)
            AvertizareModuriPlata(Cod(l, fTREZOR1_CodPart));
        break;
    }
    case fTREZOR1_TipDecont:
        SchimbaIContOblig();
        break;
    case fTREZOR1_DataDecont:
        PropagaTermenInObligCECuri();
        break;
    case fTREZOR1_Anulat:
        // The row amounts follow the mark: 1 sets them to 0 and another value restores them, both
        // through SchimbaObligLinie.
        if (Cod(l, fTREZOR1_Anulat) == 1)
            AnuleazaObligPIF(Cod(l, fTREZOR1_CodTrezor1));
        else
            ReactiveazaObligPIF(Cod(l, fTREZOR1_CodTrezor1));
        break;
    default:
        break;
    }
    const int idx = Field->Index();
    // Of the fields handled here, these four influence the document's totals. The line's value is
    // recomputed first and the document's afterwards, as the sum needs it.
    if ((idx == fTREZOR1_TipTranz || idx == fTREZOR1_ValDoc || idx == fTREZOR1_Comision || idx == fTREZOR1_Anulat) &&
        ValLinii)
    {
        ValLinii->SetValoareLinie(l, -1, -1);
        ValLinii->SetValoriDoc();
    }
}

// Decides whether the FaraReg cell may be edited. In a foreign currency document that holds for
// the advances 310 and 410; in lei for the direct account rows 900 and 950.
bool TFrmTrezor::ObligDeRegularizat() const
{
    TTrezorDB *m = Modul();
    if (!m->TrezorTable->Active() || !m->OBLIGPIF->Active() || m->OBLIGPIF->IsEmpty())
        return false;
    const int64_t semn = Cod(m->OBLIGPIF, fOBLIGPIF_Semnificatie);
    if (Cod(m->TrezorTable, fTREZOR_CodMoneda) != 0)
        return semn == 410 || semn == 310;
    return semn == 900 || semn == 950;
}

// A returned supplier advance is a 320 row that settles a 310 one. ReturAvansClient tests the same
// for customers, with 420 and 410.
bool TFrmTrezor::ReturAvansFurn() const
{
    TDataSet *o = Modul()->OBLIGPIF;
    return !o->IsEmpty() && Cod(o, fOBLIGPIF_Semnificatie) == 320 && Cod(o, fOBLIGPIF_SemnifCodStins) == 310;
}

bool TFrmTrezor::ReturAvansClient() const
{
    TDataSet *o = Modul()->OBLIGPIF;
    return !o->IsEmpty() && Cod(o, fOBLIGPIF_Semnificatie) == 420 && Cod(o, fOBLIGPIF_SemnifCodStins) == 410;
}

bool TFrmTrezor::TVAEditabil() const
{
    TDataSet *o = Modul()->OBLIGPIF;
    if (o->IsEmpty())
        return false;
    // VAT may be typed on advances, on direct account rows and on returned advances.
    // AdjustGridOblig and DsTrezor2RecordChanged add their own limits for cheque documents.
    const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
    return semn == 310 || semn == 410 || semn == 900 || semn == 901 || ReturAvansFurn() || ReturAvansClient();
}

void TFrmTrezor::AdjustGridOblig()
{
    TTrezorDB *m = Modul();
    // The grid can be reached before its data is connected, so each link is tested in turn before
    // one of its fields is read.
    if (m->FromFAZ || !GridOblig->DataSource() || !GridOblig->DataSource()->DataSet() || !m->OBLIGPIF->Active())
        return;
    TDataSet *l = m->Trezor1, *o = m->OBLIGPIF;
    // Without a line the object is taken as -1, not chosen, and without an obligation the meaning
    // as 0. Neither matches a rule below, so the cells that need a certain kind of row stay
    // locked.
    const int64_t obiect = l->Active() && !l->IsEmpty() ? Cod(l, fTREZOR1_ObiectTranz) : -1;
    const int64_t semn = o->IsEmpty() ? 0 : Cod(o, fOBLIGPIF_Semnificatie);
    const bool ron = m->TrezorTable->Fields(fTREZOR_SimbolMoneda)->AsString() == "RON";
    // Columns come from the layout and may be missing; a missing one is passed over silently.
    auto ro = [this](const char *f, bool v)
    {
        if (TQlvDBColumn *c = Coloana(GridOblig, f))
            c->SetReadOnly(v);
    };
    // On a direct account line in foreign currency the row has no rate of its own to type: it
    // takes the line's, through PropagaCursInOBLIGPIF.
    ro("Curs", (obiect == 4 || obiect == 5) && !ron);
    bool tva = TVAEditabil();
    // On cheque documents VAT also needs the TVAIncasariAvansCEC switch.
    if (TipDoc() == 31)
        tva = TVAIncasariAvansCEC && tva;
    ro("TVA", !tva);
    ro("TVANeded", !(l->Active() && !l->IsEmpty() && Cod(l, fTREZOR1_TipTranz) != 1 && obiect == 4));
    ro("ProcTVA", !(semn == 900 || semn == 901));
    ro("FaraReg", !ObligDeRegularizat());
    ro("Subunitatea", !(semn == 310 || semn == 410));
    ro("Termen", true);
    // The same column serves two purposes, so its heading changes with the line's object.
    if (TQlvDBColumn *c = Coloana(GridOblig, "FaraReg"))
        c->Title()->SetCaption(obiect == 4 || obiect == 5 ? "Ret. TVA" : "Fara Reg.");
}

// ---- the obligations grid ----

bool TFrmTrezor::InterzisValoriNegative() const
{
    TDataSet *l = Modul()->Trezor1;
    if (!l->Active())
        return false;
    // Negative amounts remain possible on direct account lines (4 and 5) and before an object is
    // chosen (-1). With the other objects the sign comes from the transaction type, so the amount
    // itself must be positive.
    const int64_t o = Cod(l, fTREZOR1_ObiectTranz);
    return o != -1 && o != 4 && o != 5;
}

void TFrmTrezor::AjusteazaGridpentruSplitTVA()
{
    if (!GridOblig->DataSource() || !GridOblig->DataSource()->DataSet() || !GridOblig->DataSource()->DataSet()->Active())
        return;
    // In a split VAT transaction the user types the VAT and otherwise the whole amount, so one of
    // the two columns is closed whenever the other is open.
    const bool split = TranzactieSplitTVA();
    if (TQlvDBColumn *c = Coloana(GridOblig, "ValoareAfisata"))
        c->SetReadOnly(split);
    if (TQlvDBColumn *c = Coloana(GridOblig, "TVAAfisat"))
        c->SetReadOnly(!split);
}

bool TFrmTrezor::ModificareValida()
{
    TTrezorDB *m = Modul();
    TDataSet *o = m->OBLIGPIF;
    const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
    // The question concerns advances only: 410 in each case, and 310 once it has a positive code.
    // Other rows pass without a query.
    if (!(semn == 410 || (semn == 310 && Cod(o, fOBLIGPIF_CodObligPIF) > 0)))
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
    q.SetSQLText("SELECT " + SQL_GET("PKG_TREZOR.TOTAL_STINS_TVA", IntToStr(Cod(o, fOBLIGPIF_CodObligPIF))) +
                 " AS TOTALTVASTINS " + SQL_FromDual());
    q.Open();
    // Both sides are rounded to two decimals before they are compared, so a difference far below a
    // cent in the stored number cannot refuse a correct value.
    const double stins = QlvRound(q.Fields(0)->AsFloat(), 2);
    if (QlvRound(Val(o, fOBLIGPIF_TVA), 2) < stins)
    {
        Eroare("Valoare TVA-ului nu poate fi mai mica decat suma TVA-urilor stinse");
        return false;
    }
    return true;
}

// Checks the cost centre again after the row's account has changed. First a centre that the
// account's rules do not allow is cleared, then the month's own centre may be filled in.
void TFrmTrezor::CheckResetCC()
{
    TTrezorDB *m = Modul();
    TDataSet *o = m->OBLIGPIF;
    const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
    if (semn != 900 && semn != 950)
        return;
    const int64_t cont = GetCodContBySimbol(o->Fields(fOBLIGPIF_SimbolCont)->AsString());
    TDataSet *reguli = KConst ? KConst->CentreDef.get() : nullptr;
    if (reguli && reguli->Active())
    {
        // The rules are read through a separate cursor, so the shared table's position, which
        // other windows may use, does not move.
        TMemTable r(nullptr);
        r.CloneCursor(*reguli, true);
        bool areReguli = false, gasit = false;
        for (r.First(); !r.Eof(); r.Next())
            if (r.FieldByName("CodCont")->AsLargeInt() == cont)
            {
                areReguli = true;
                gasit = gasit || r.FieldByName("CODCENTRU")->AsLargeInt() == Cod(o, fOBLIGPIF_CodCentru);
            }
        // An account without rules accepts any centre, so the row is reset only if rules exist and
        // none names its centre. With rules for centres 3 and 7, a row with 5 goes to 0 and one
        // with 7 stays.
        if (areReguli && !gasit)
        {
            Edit(o);
            o->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(0);
            o->Post();
        }
    }
    int64_t centru = 0;
    // With the setting at 2 the centre from the month's chart of accounts replaces whatever the
    // step above left, so this has to come second.
    if (Intreg(Constanta("BUTONCCTREZORERIE")) == 2 && CentruContLuna(o->Fields(fOBLIGPIF_SimbolCont)->AsString(), centru))
    {
        Edit(o);
        o->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(centru);
        o->Post();
    }
}

// Looks the account up by symbol in the month's chart and returns false, with CodCentru untouched,
// when the chart, the symbol or the account is missing. A centre of 0 found there is still a
// result.
bool TFrmTrezor::CentruContLuna(const String &Simbol, int64_t &CodCentru) const
{
    TDataSet *n = KConst ? KConst->GetNContLuna() : nullptr;
    if (!n || Simbol.isEmpty())
        return false;
    TMemTable c(nullptr);
    c.CloneCursor(*n, true);
    if (!c.Locate("SIMBOL", Simbol, {}))
        return false;
    CodCentru = c.FieldByName("CODCENTRU")->AsLargeInt();
    return true;
}

// Reaction to a changed obligation field. Values that the general record also holds are copied to
// it by CodGeneral, so the two records of one operation do not drift apart.
void TFrmTrezor::DsTrezor2DataChange(TObject *, TField *Field)
{
    if (!Field || SkipChanges)
        return;
    TTrezorDB *m = Modul();
    TDataSet *o = m->OBLIGPIF;
    switch (Field->Index())
    {
    case fOBLIGPIF_Valoare:
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        // Rows with meaning 700 and 750 may be negative whatever the line's object; for the rest
        // InterzisValoriNegative decides.
        if (semn != 700 && semn != 750 && Val(o, fOBLIGPIF_Valoare) < 0 && InterzisValoriNegative())
        {
            GridOblig->BeginUpdate();
            Eroare("Nu sunt admise sume negative !!");
            o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(std::fabs(Val(o, fOBLIGPIF_Valoare)));
            GridOblig->EndUpdate();
        }
        // VAT is worked out after the sign has been corrected, so it is computed from the amount
        // that stays.
        CalculeazaTVA();
        break;
    }
    case fOBLIGPIF_ValoareAfisata:
        // The displayed amount only feeds Valoare; the sign check and the VAT belong to that
        // field's own case.
        Edit(o);
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Val(o, fOBLIGPIF_ValoareAfisata));
        break;
    case fOBLIGPIF_Curs:
        PropagaValCampInGeneral(Cod(o, fOBLIGPIF_CodGeneral), Val(o, fOBLIGPIF_Curs), fGENERAL_Curs);
        break;
    case fOBLIGPIF_TVA:
        if (ModificareValida())
            PropagaValCampInGeneral(Cod(o, fOBLIGPIF_CodGeneral), Val(o, fOBLIGPIF_TVA), fGENERAL_TVA);
        else
        {
            // A refused VAT returns to the value DsTrezor2RecordChanged remembered when the row
            // was reached. SkipChanges keeps this write from being validated and copied like a
            // user's change.
            GridOblig->BeginUpdate();
            SkipChanges = true;
            o->Fields(fOBLIGPIF_TVA)->SetAsFloat(m->OldTVA);
            SkipChanges = false;
            GridOblig->EndUpdate();
        }
        break;
    case fOBLIGPIF_SimbolCont:
        CheckResetCC();
        break;
    case fOBLIGPIF_Moneda:
        PropagaValCampInGeneral(Cod(o, fOBLIGPIF_CodGeneral), Val(o, fOBLIGPIF_Moneda), fGENERAL_Moneda);
        break;
    case fOBLIGPIF_FaraReg:
        PropagaValCampInGeneral(Cod(o, fOBLIGPIF_CodGeneral), Val(o, fOBLIGPIF_FaraReg), fGENERAL_FaraReg);
        break;
    default:
        break;
    }
}

// An obligation that has been settled must keep its account, because the settling documents were
// made against it. The message is shown here, so the caller only has to stop.
bool TFrmTrezor::CanChangeICont()
{
    TDataSet *o = Modul()->OBLIGPIF;
    if (Cod(o, fOBLIGPIF_CodObligPIF) > 0 && Obligatie_Stinsa(Cod(o, fOBLIGPIF_CodObligPIF)) > 0)
    {
        Eroare("``Obligatie deja stinsa. Nu poti modifica contul. ");
        return false;
    }
    return true;
}

bool TFrmTrezor::AcceptSchimbareCheltAvans(int64_t ContNou)
{
    TTrezorDB *m = Modul();
    TDataSet *o = m->OBLIGPIF;
    const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
    // Only direct account rows can appear among the advance expenses, and choosing the same
    // account again changes nothing, so neither case needs the query.
    if ((semn != 900 && semn != 950) || ContNou == Cod(o, fOBLIGPIF_ICont))
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
    q.SetSQLText(" SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODOBLIGPIF = " +
                 IntToStr(Cod(o, fOBLIGPIF_CodObligPIF)));
    q.Open();
    if (q.Fields(0)->AsLargeInt() == 0)
        return true;
    // The user decides, because going on also removes the advance expenses recorded for this
    // payment. Yes is the preselected answer.
    return MultiLangMsgDlg("Aceasta plata figureaza in evidenta cheltuielilor in avans#Modificarea acestui cont va "
                           "avea ca efect si stergerea acestor cheltuieli.# Continui modificarea ?",
                           String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == qmrYes;
}

// Writes the chosen account into the obligation and renames it in the line's description, once the
// user has accepted the effect on advance expenses.
void TFrmTrezor::AplicaContContabil(int64_t ICont, const String &Simbol, const String &DenCont)
{
    TTrezorDB *m = Modul();
    TDataSet *o = m->OBLIGPIF, *l = m->Trezor1;
    if (!AcceptSchimbareCheltAvans(ICont))
        return;
    Edit(o);
    o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(ICont);
    o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(Simbol);
    o->Post();
    const String den = l->Fields(fTREZOR1_DenTranz)->AsString();
    // Positions count from 1. In "Plata", a line break and "Vechi", the break is at 6; the first
    // five characters are kept and the new account's name follows the break.
    const int p = Pos(String(CR), den);
    // only a two-line description names the account on its second line
    if (p > 0 && PosEx(String(CR), den, p + 1) == 0)
    {
        Edit(l);
        l->Fields(fTREZOR1_DenTranz)->SetAsString(Copy(den, 1, p - 1) + String(CR) + DenCont);
        l->Post();
    }
}

void TFrmTrezor::SelectProcTVA()
{
    TTrezorDB *m = Modul();
    auto *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    // The procedure prepares the month's VAT rates in the table read next, so it runs first and on
    // the same connection.
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT DISTINCT (PROCENT) AS PROCENT FROM <OWNER>.TMP_NTVA_LUNA ORDER BY PROCENT ");
    q.Open();
    TQlvListDlg dlg(nullptr);
    // The list must keep the query's order, since the chosen position is used as an index into
    // procente.
    dlg.SetSorted(false);
    std::vector<double> procente;
    for (q.First(); !q.Eof(); q.Next())
    {
        // the percentage as offered, read back
        const String text = FormatFloat("0.00", q.Fields(0)->AsFloat());
        double v = 0;
        // The text may show a decimal comma, so it is replaced by a point before it is read:
        // "9,50" is stored as 9.5. The row thus gets exactly the rate offered on the screen.
        TryStrToFloat(StringReplace(text, ",", ".", {}), v);
        procente.push_back(v);
        dlg.Add(text, nullptr);
    }
    const int ales = dlg.Execute(GridOblig);
    // A negative position means the list was closed without a choice; the upper test keeps the
    // index inside the vector.
    if (ales < 0 || ales >= int(procente.size()))
        return;
    const double p = procente[size_t(ales)];
    TDataSet *o = m->OBLIGPIF;
    Edit(o);
    o->Fields(fOBLIGPIF_ProcTVA)->SetAsFloat(p);
    o->Post();
    // The rate is posted before VAT is computed from it, and the result is posted after that, as
    // the computation may leave the row in edit.
    CalculeazaTVA();
    Posteaza(o);
}

void TFrmTrezor::GridObligEditButtonClick(TObject *)
{
    TTrezorDB *m = Modul();
    TField *f = GridOblig->SelectedField();
    TDataSet *o = m->OBLIGPIF, *l = m->Trezor1;
    if (!f || o->IsEmpty())
        return;
    switch (f->Index())
    {
    case fOBLIGPIF_TVANeded:
        Edit(o);
        // Each click moves to the next of five values, 0 to 4, and from 4 back to 0.
        o->Fields(fOBLIGPIF_TVANeded)->SetAsLargeInt((Cod(o, fOBLIGPIF_TVANeded) + 1) % 5);
        break;
    case fOBLIGPIF_ProcTVA:
        SelectProcTVA();
        break;
    case fOBLIGPIF_SimbolCont:
    {
        const int64_t obiect = Cod(l, fTREZOR1_ObiectTranz);
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        int32_t icont = 0;
        String simbol;
        // Partner lines: the account can be changed only on rows not settled yet, and only on
        // advances (310, 410) for object 0 or on 430 and 330 for object 1. On other rows the click
        // does nothing.
        if (obiect == 0 || obiect == 1)
        {
            if (!CanChangeICont())
                return;
            const bool areCont = obiect == 0 ? (semn == 310 || semn == 410) : (semn == 430 || semn == 330);
            bool egal = false;
            if (areCont && ChangeContIoPart(int32_t(Cod(l, fTREZOR1_CodPart)), int32_t(Cod(o, fOBLIGPIF_ICont)),
                                            GridOblig, icont, simbol, egal))
            {
                Edit(o);
                o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(icont);
                o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(simbol);
                o->Post();
            }
        }
        else if (obiect == 2)
        {
            if (ChangeContIoPers(Cod(l, fTREZOR1_CodPart), int32_t(Cod(o, fOBLIGPIF_ICont)), GridOblig, icont,
                                 simbol))
            {
                Edit(o);
                o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(icont);
                o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(simbol);
                o->Post();
            }
        }
        else if ((obiect == 4 || obiect == 5) && AlegeCont)
        {
            // For a direct account line the choice is made by the AlegeCont callback, and the
            // result goes through AplicaContContabil, which also asks about advance expenses.
            int64_t cont = 0;
            String s, den;
            if (AlegeCont(Cod(o, fOBLIGPIF_ICont), cont, s, den))
                AplicaContContabil(cont, s, den);
        }
        break;
    }
    case fOBLIGPIF_FaraReg:
        Edit(o);
        o->Fields(fOBLIGPIF_FaraReg)->SetAsLargeInt(Cod(o, fOBLIGPIF_FaraReg) == 0 ? 1 : 0);
        break;
    default:
        break;
    }
}

// Sets the column locks for the obligation row just reached. What may be edited depends on both
// the row's meaning and its line, so it has to be worked out again at each move.
void TFrmTrezor::DsTrezor2RecordChanged(TObject *)
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable, *l = m->Trezor1, *o = m->OBLIGPIF;
    if (!h || !h->Active() || !l->Active())
        return;
    auto ro = [this](const char *f, bool v)
    {
        if (TQlvDBColumn *c = Coloana(GridOblig, f))
            c->SetReadOnly(v);
    };
    // A cancelled line cannot be deleted, and its cells are already locked by
    // CkeckReadOnlyColumns, so only the button is switched here.
    if (!l->IsEmpty() && Cod(l, fTREZOR1_Anulat) != 0)
        BDelTrez->SetEnabled(false);
    else
    {
        ro("TVA", TipDoc() == 31 || !TVAEditabil());
        ro("TVANeded", !(!l->IsEmpty() && Cod(l, fTREZOR1_TipTranz) != 1 && Cod(l, fTREZOR1_ObiectTranz) == 4));
        BDelTrez->SetEnabled(Editare());
        // On lines with an object below 4 the amount comes from the obligation that was chosen, so
        // the cell is closed; on direct account lines the user types it.
        ro("ValoareAfisata", !l->IsEmpty() && Cod(l, fTREZOR1_ObiectTranz) < 4);
    }
    if (!o->IsEmpty())
        m->OldTVA = Val(o, fOBLIGPIF_TVA);
    ro("FaraReg", !ObligDeRegularizat());
    const int64_t semn = o->IsEmpty() ? 0 : Cod(o, fOBLIGPIF_Semnificatie);
    ro("Subunitatea", !(semn == 310 || semn == 410));
    ro("Termen", true);
}

void TFrmTrezor::DsStingereDataChange(TObject *, TField *Field)
{
    // Only the settled amount matters here. It is passed to LockValStinsaOblig with both codes of
    // the link, so that the amount being typed is known there before the document is saved.
    if (!Field || Field->Index() != fSTINGERE_Valoare)
        return;
    TDataSet *s = Modul()->Stingere;
    LockValStinsaOblig(Cod(s, fSTINGERE_CodStinsPIF), Cod(s, fSTINGERE_CodStingatorPIF), Val(s, fSTINGERE_Valoare));
}

// Called for a row in a search list: it refuses one whose payment is already on another line of
// this document. Lists without the CodPlata1 column, and rows with 0 in it, are not restricted.
void TFrmTrezor::CheckCodPlata(TDataSet *DataSet, bool &CanSelect)
{
    TField *p = DataSet ? DataSet->FindField("CodPlata1") : nullptr;
    if (!p || p->AsLargeInt() == 0)
        return;
    TQlvDBDetailTable *l = Modul()->Trezor1;
    TMemTable *c = l->Clone();
    c->SetFiltered(false);
    const int64_t linie = Cod(l, fTREZOR1_CodTrezor1);
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c, fTREZOR1_CodTrezor1) != linie && Cod(c, fTREZOR1_CodPLATA1) == p->AsLargeInt())
        {
            Eroare("Aceasta linie a fost deja platita pe acest document.``");
            CanSelect = false;
            return;
        }
}

// Warns about a supplier without split VAT when a VAT payment is being made. It does not refuse
// the choice, as CanSelect stays true.
void TFrmTrezor::CheckPart(TDataSet *DataSet, bool &CanSelect)
{
    CanSelect = true;
    TTrezorDB *m = Modul();
    // The warning is for VAT payments (type 2) made from an account that is not itself a VAT
    // account.
    if (m->isContPentruTVA || Cod(m->Trezor1, fTREZOR1_TipTranz) != 2 || !DataSet)
        return;
    TField *p = DataSet->FindField("CodPart");
    if (p && GetSplitTVAPArt(int32_t(p->AsLargeInt())) == 0)
        MultiLangMsgDlg("``Furnizorul nu are setat flagul \"Split TVA\" pentru a-i face plati de TVA", String(),
                        mtWarning, taCenter, {mbOK}, mbOK, 0);
}

void TFrmTrezor::GridObligKeyDown(TObject *, std::uint16_t &Key, TShiftState)
{
    if (Key != 40)
        return;
    // The Down arrow does not open a blank row here, because obligations are brought from the
    // chooser. The key is dropped and the chooser starts instead.
    Key = 0;
    bAddObligClick(bAddOblig);
}

void TFrmTrezor::bAddObligClick(TObject *)
{
    if (Editare())
        GridObligColumns0TitleButtonClick(nullptr);
}

void TFrmTrezor::GridObligColumns0TitleButtonClick(TObject *)
{
    TTrezorDB *m = Modul();
    if (!Editare())
    {
        StopHint();
        return;
    }
    TDataSet *l = m->Trezor1;
    if (l->IsEmpty())
        return;
    // New rows would change a line that other documents already settle, so the click ends with the
    // message.
    if (m->LinieTrezor1Stinsa(Cod(l, fTREZOR1_CodTrezor1)))
    {
        Eroare(MesajStinsa);
        Abort();
    }
    // A line tied to a CodSertar gets more obligations only when its current row is an advance
    // (310 or 410).
    if (Cod(l, fTREZOR1_CodSertar) != 0)
    {
        const int64_t semn = m->OBLIGPIF->IsEmpty() ? 0 : Cod(m->OBLIGPIF, fOBLIGPIF_Semnificatie);
        if (semn != 310 && semn != 410)
            return;
    }
    // Marks that the chooser was started from this grid. It must be lowered on each way out, hence
    // the catch; a leftover true would affect later calls from elsewhere.
    FromGrila = true;
    try
    {
        if (Cod(l, fTREZOR1_ObiectTranz) < 0)
            Eroare("Nu ai selectat \"Beneficiar/Platitor\" !!");
        else if (Cod(l, fTREZOR1_Anulat) != 1)
            AduObligatiiPlataIncasare(Cod(l, fTREZOR1_CodPart), nullptr);
    }
    catch (...)
    {
        FromGrila = false;
        throw;
    }
    FromGrila = false;
}

// Opens the document that the current row settles: the row is looked up as the settling side of a
// link, and the other side is shown. A row without a link does nothing.
void TFrmTrezor::GridObligDblClick(TObject *)
{
    TTrezorDB *m = Modul();
    if (m->OBLIGPIF->IsEmpty())
        return;
    TMemTable *s = m->Stingere->Clone();
    s->SetFiltered(false);
    if (!s->Locate("CodStingatorPIF", Cod(m->OBLIGPIF, fOBLIGPIF_CodObligPIF), {}))
        return;
    ShowInfoFactura(Cod(s, fSTINGERE_CodStinsPIF), m->TrezorTable->NetState() != dsNetBrowse);
}

void TFrmTrezor::BStingeriClick(TObject *)
{
    TDataSet *l = Modul()->Trezor1;
    if (l->IsEmpty())
        return;
    DocumenteCeStingDocCurent(TipDoc(), Cod(l, fTREZOR1_CodTrezor1), Val(l, fTREZOR1_NrDoc),
                              l->Fields(fTREZOR1_DataDoc)->AsDateTime());
}

void TFrmTrezor::ObligPIFScroll()
{
    TTrezorDB *m = Modul();
    // The lock is worked out first. It may open or close the same columns, and the narrower rules
    // below have to be applied after it.
    CheckOperareBlocata();
    TDataSet *o = m->OBLIGPIF, *l = m->Trezor1;
    if (o->Active() && !o->IsEmpty() && !OperareBlocata)
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        if (TQlvDBColumn *c = Coloana(GridOblig, "Curs"))
            c->SetReadOnly(semn == 300 || semn == 400);
    }
    if (l->Active() && !l->IsEmpty())
        if (TQlvDBColumn *c = Coloana(GridOblig, "ValoareAfisata"))
            c->SetReadOnly(Cod(l, fTREZOR1_ObiectTranz) < 4);
    // Comes last because it sets ValoareAfisata again: in a split VAT transaction the cell is
    // closed, and otherwise it is opened even where the step above had closed it.
    AjusteazaGridpentruSplitTVA();
}

// ---- locks ----

void TFrmTrezor::CheckOperareBlocata()
{
    TTrezorDB *m = Modul();
    if (!m || m->FromBonCasa > 0 || !m->TrezorTable->Active())
        return;
    TDataSet *h = m->TrezorTable;
    // The blocked mark does not hold back a master user, nor a document still being inserted.
    OperareBlocata = Cod(h, fTREZOR_Blocat) == 1 && !g_IsMaster && m->TrezorTable->NetState() != dsNetInsert;
    const bool liber = !OperareBlocata;
    // the account, the day, the name and the number of the document
    for (TControl *c : std::initializer_list<TControl *>{BBanka, BCasa, RData, RNumeDoc, RSerieDoc, RNrDoc})
        c->SetEnabled(liber);
    // Only the locking is done here, and the cost centre column is left out so that it can be
    // filled in on a blocked document. Unlocking is left to AdjustGridOblig, which knows the rules
    // of each column.
    for (int i = 0; i < GridOblig->Columns()->Count(); ++i)
    {
        auto *c = dynamic_cast<TQlvDBColumn *>(GridOblig->Columns()->Items(i));
        if (c && UpperCase(c->FieldName()) != "CODCENTRU" && OperareBlocata)
            c->SetReadOnly(true);
    }
    if (liber)
        AdjustGridOblig();
    GridTrezor1->SetReadOnly(OperareBlocata);
    for (TControl *c : std::initializer_list<TControl *>{bAddTrez, BDelTrez, bAddOblig, bDelOblig, BSertar,
                                                         ChkOperat, ChkBlocat})
        c->SetEnabled(liber);
    auto ro = [this](const char *f, bool v)
    {
        if (TQlvDBColumn *c = Coloana(GridOblig, f))
            c->SetReadOnly(v);
    };
    // Stated again with the lock included, because these two columns depend on both the lock and
    // the current row.
    ro("FaraReg", OperareBlocata || !ObligDeRegularizat());
    const int64_t semn = m->OBLIGPIF->Active() && !m->OBLIGPIF->IsEmpty() ? Cod(m->OBLIGPIF, fOBLIGPIF_Semnificatie) : 0;
    ro("Subunitatea", OperareBlocata || !(semn == 310 || semn == 410));
    ro("Termen", true);
}

// Sets which cells of the lines grid can be edited, from the line's cancelled mark, the currency
// and the line's CodSertar. It is called again when the line changes and when the mark is
// switched.
void TFrmTrezor::CkeckReadOnlyColumns()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1, *h = m->TrezorTable;
    if (!GridTrezor1 || !GridOblig || !l->Active())
        return;
    const bool anulat = !l->IsEmpty() && Cod(l, fTREZOR1_Anulat) == 1;
    GridOblig->SetReadOnly(anulat);
    bAddOblig->SetEnabled(Editare() && !anulat);
    const bool lei = Cod(h, IndexFieldMoneda()) == 0;
    // Starts at 1, so the first column of the grid is left as it is.
    for (int i = 1; i < GridTrezor1->Columns()->Count(); ++i)
    {
        auto *c = dynamic_cast<TQlvDBColumn *>(GridTrezor1->Columns()->Items(i));
        if (!c)
            continue;
        const String f = UpperCase(c->FieldName());
        // On a line in force the rate is closed in lei documents and the rest follow
        // ColoanaMereuReadOnly. On a cancelled line everything but the Anulat cell closes, so that
        // the line can still be restored from there.
        if (!anulat)
            c->SetReadOnly(f == "CURS" ? lei : ColoanaMereuReadOnly(f));
        else if (!f.isEmpty() && f != "ANULAT")
            c->SetReadOnly(true);
    }
    // Applied after the loop so that it wins over it: the type, amount and description of a line
    // with a CodSertar are fixed, and its obligations cannot be added or deleted from the buttons.
    if (Editare())
    {
        const bool sertar = !l->IsEmpty() && Cod(l, fTREZOR1_CodSertar) != 0;
        for (const char *f : {"TipTranz", "ValDoc", "DENTRANZ"})
            if (TQlvDBColumn *c = Coloana(GridTrezor1, f))
                c->SetReadOnly(sertar || anulat);
        bAddOblig->SetEnabled(!sertar && !anulat);
        bDelOblig->SetEnabled(!sertar);
    }
    if (CasaInZiuaCurenta())
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "DataDoc"))
            c->SetReadOnly(true);
}

// True for a cash document when the firm allows only the current day and today falls in the
// working month. While an earlier month is being worked on, the line dates stay open, since today
// would not fit them.
bool TFrmTrezor::CasaInZiuaCurenta() const
{
    if (TipDoc() != 29 || CasaZiCurenta != 1)
        return false;
    const TAnLuna lucru = fg_AnLuna_Lucru(nullptr);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    return an == lucru.An && luna == lucru.Luna;
}

bool TFrmTrezor::ColoanaMereuReadOnly(const String &Field)
{
    // the columns the layout shows but never lets the user type in
    return Field == "AUTONUMBERING" || Field == "SELECTIE" || Field == "TAXCODE" || Field == "TAXBASE";
}

// Brings the window in step with the line just reached: the book list, the remembered values, the
// column locks and the obligations grid.
void TFrmTrezor::Trezor1AfterScroll(TDataSet *)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    if (!l || !l->Active())
        return;
    const bool areLinie = !l->IsEmpty();
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "CarnetDoc"))
    {
        // the books of the line's kind: payment books for payments, receipt books for collections
        const int64_t t = areLinie ? Cod(l, fTREZOR1_TipTranz) : -1;
        if ((t == 0 || t == 2) && m->CarnetPlati)
            c->SetLookupSource(SursaCarnete(true));
        else if (t == 1 && m->CarnetChitante)
            c->SetLookupSource(SursaCarnete(false));
    }
    // An empty document has no type to remember, so the earlier value stays for the first line to
    // be added.
    if (areLinie)
        m->OldTipTranz = int32_t(Cod(l, fTREZOR1_TipTranz));
    CkeckReadOnlyColumns();
    for (TCarnetDoc *c : {m->CarnetChitante, m->CarnetPlati, m->CarnetDoc})
        if (c)
            c->RecordChange();
    // The amount in lei that this line's remarks may already contain, written in the same format
    // as in AfiseazaValoareLei, so that the old text is found and replaced there.
    OldValLei = areLinie ? FormatFloat("#,##0.00", Val(l, fTREZOR1_Curs) * Val(l, fTREZOR1_ValDoc)) : String();
    // Runs after CkeckReadOnlyColumns so that a blocked document also closes the buttons which the
    // line's own state would have left open.
    CheckOperareBlocata();
    if (m->OBLIGPIF->Active())
        m->OBLIGPIF->First();
}

// ---- the header: account, currency, reactions ----

void TFrmTrezor::GetSoldPers()
{
    TDataSet *h = Modul()->TrezorTable;
    double lei = 0, valuta = 0;
    // Both balances come back from one call. The foreign one is used when the document has a
    // currency other than lei, and it also becomes the starting balance for the totals.
    GetSoldPersoana(Cod(h, fTREZOR_CodBanca), int32_t(Cod(h, fTREZOR_IContPers)), Cod(h, fTREZOR_MonedaPers), lei,
                    valuta);
    h->Fields(fTREZOR_SoldCurent)->SetAsFloat(Cod(h, fTREZOR_CodMoneda) != 0 ? valuta : lei);
    if (ValLinii)
        ValLinii->SoldInitialTotal = Val(h, fTREZOR_SoldCurent);
}

// Sets the accounts for cheques and bills in course. The firm's constants come first, the record
// of the bank account for the working month may replace them, and the symbols are read at the end.
void TFrmTrezor::DoInitBancaInCurs()
{
    TTrezorDB *m = Modul();
    m->IContPlatiCEC = 1;
    m->IContEfectePlata = 2;
    m->IContEfecteRemisePlata = 3;
    m->IContIncasariCEC = 1;
    m->IContEfecteIncasat = 2;
    m->IContEfecteRemiseIncasat = 3;
    auto cont = [this](const char *s) { return int32_t(Intreg(Constanta(s))); };
    m->ContPlatiCEC = cont("CPlatiCEC");
    m->ContEfectePlata = cont("CEfectePlata");
    m->ContEfecteRemisePlata = cont("CEfecteRemisePlata");
    m->ContIncasariCEC = cont("CIncasariCEC");
    m->ContEfecteIncasat = cont("CEfecteIncasat");
    m->ContEfecteRemiseIncasat = cont("CEfecteRemiseIncasat");
    m->CheckConturiTranzInCurs();
    const TAnLuna l = fg_AnLuna_Lucru(nullptr);
    int64_t versiune = 0, tipCont = 0;
    const int64_t banca = m->TrezorTable->Active() ? Cod(m->TrezorTable, fTREZOR_CodBanca) : 0;
    // The month's record is consulted only with the setting at 2 and with an account chosen. If
    // either is missing, the firm's accounts remain.
    if (Intreg(Constanta("TipTranzInCurs")) == 2 && banca != 0 &&
        BankContAreCaractContabInLuna(banca, l.An, l.Luna, versiune, tipCont))
    {
        TQlvDBStoredProc luna(nullptr);
        if (GetRecordIoBankLuna(int32_t(tipCont), l.An, l.Luna, luna))
        {
            // each in-course account the month's record fills replaces the firm's
            auto ia = [&luna](const char *Camp, int32_t &Cont)
            {
                // A missing or zero field leaves the firm's account in place, so a record that
                // fills only some of the six replaces only those.
                if (TField *f = luna.FindField(Camp); f && f->AsLargeInt() != 0)
                    Cont = int32_t(f->AsLargeInt());
            };
            ia("PCEC", m->ContPlatiCEC);
            ia("PEFECTE", m->ContEfectePlata);
            ia("PEFECTEREM", m->ContEfecteRemisePlata);
            ia("ICEC", m->ContIncasariCEC);
            ia("IEFECTE", m->ContEfecteIncasat);
            ia("IEFECTEREM", m->ContEfecteRemiseIncasat);
        }
    }
    // Symbols are looked up after the replacements; read earlier, they could belong to the firm's
    // accounts instead of the ones in use.
    m->SimbolPlatiCEC = GetSimbolCont(m->ContPlatiCEC);
    m->SimbolEfectePlata = GetSimbolCont(m->ContEfectePlata);
    m->SimbolEfecteRemisePlata = GetSimbolCont(m->ContEfecteRemisePlata);
    m->SimbolIncasariCEC = GetSimbolCont(m->ContIncasariCEC);
    m->SimbolEfecteIncasat = GetSimbolCont(m->ContEfecteIncasat);
    m->SimbolEfecteRemiseIncasat = GetSimbolCont(m->ContEfecteRemiseIncasat);
}

// Tells whether a transfer started by this document has already been settled by another one. Such
// a transfer holds the account it was made from, so the document's account can no longer be
// changed.
bool TFrmTrezor::ViramenteStinse()
{
    TMemTable *o = Modul()->OBLIGPIF->Clone();
    o->SetFiltered(false);
    for (o->First(); !o->Eof(); o->Next())
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        if ((semn == 800 || semn == 801) && Cod(o, fOBLIGPIF_ContBankTranzactie) != 0 &&
            Cod(o, fOBLIGPIF_CodObligPIF) > 0 && Obligatie_Stinsa(Cod(o, fOBLIGPIF_CodObligPIF)) > 0)
            return true;
    }
    return false;
}

// Adapts the transfer rows to the new account. Rows with ContBankTranzactie filled get the new
// account; the others settle transfers sent to the old account and are removed.
void TFrmTrezor::ViramenteDupaCont()
{
    TTrezorDB *m = Modul();
    const int64_t cont = Cod(m->TrezorTable, fTREZOR_CodBanca);
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    // Codes are gathered first and the rows deleted afterwards, because deleting inside the scan
    // would move the cursor under it.
    std::vector<int64_t> pleaca;
    for (o->First(); !o->Eof(); o->Next())
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        if (semn != 800 && semn != 801)
            continue;
        if (Cod(o, fOBLIGPIF_ContBankTranzactie) != 0)
        {
            o->Edit();
            o->Fields(fOBLIGPIF_ContBankTranzactie)->SetAsLargeInt(cont);
            o->Post();
        }
        else
            pleaca.push_back(Cod(o, fOBLIGPIF_CodObligPIF));
    }
    // a transfer of another account that this document closed goes with its link and general record
    for (int64_t cod : pleaca)
    {
        TMemTable *s = m->Stingere->Clone();
        s->SetFiltered(false);
        // Repeated until no link with this settling code is found, so a row with several links
        // leaves none behind.
        while (s->Locate("CodStingatorPIF", cod, {}))
            s->Delete();
        if (!o->Locate("CodObligPIF", cod, {}))
            continue;
        // Read before the row is deleted, as it is the only way from the row to its general
        // record.
        const int64_t general = Cod(o, fOBLIGPIF_CodGeneral);
        o->Delete();
        TMemTable *g = m->General->Clone();
        g->SetFiltered(false);
        if (g->Locate("CodGeneral", general, {}))
            g->Delete();
    }
}

void TFrmTrezor::SchimbaMoneda()
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable;
    const int64_t noua = Cod(h, fTREZOR_CodMoneda);
    // With the same currency, or in a window opened from a document link, the lines stay and only
    // the currency code is rewritten on all the rows. A real change empties the document, since
    // its amounts and obligations belong to the old currency.
    if (noua == OldMoneda || m->FromDocLink)
    {
        TMemTable *o = m->OBLIGPIF->Clone();
        o->SetFiltered(false);
        for (o->First(); !o->Eof(); o->Next())
        {
            o->Edit();
            o->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(noua);
            o->Post();
        }
        TMemTable *g = m->General->Clone();
        g->SetFiltered(false);
        for (g->First(); !g->Eof(); g->Next())
        {
            g->Edit();
            g->Fields(fGENERAL_Moneda)->SetAsLargeInt(noua);
            g->Post();
        }
    }
    else
    {
        TDataSet *l = m->Trezor1;
        // The lines' filter is lifted for the deletion, so that lines hidden on the screen do not
        // survive in the old currency.
        TPastreazaFiltru p(l);
        l->SetFiltered(false);
        while (!l->IsEmpty())
        {
            l->First();
            l->Delete();
        }
    }
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "Curs"))
        c->SetReadOnly(Cod(h, IndexFieldMoneda()) == 0);
    // Remembered as the base for the next comparison, so choosing the same currency again takes
    // the branch that keeps the lines.
    OldMoneda = int32_t(noua);
    // Code 0 is the leu and has its symbol fixed here; the others are looked up.
    // AfiseazaColoaneCurs, called at the end, reads this symbol.
    h->Fields(fTREZOR_SimbolMoneda)->SetAsString(noua == 0 ? String("RON") : GetSimbolMoneda(noua));
    BSoldZi->SetCaption(SoldContLaData());
    if (TQlvDBColumn *c = Coloana(GridOblig, "Curs"))
        c->SetReadOnly(false);
    AfiseazaColoaneCurs();
}

void TFrmTrezor::AfiseazaColoaneCurs()
{
    const int32_t tip = TipDoc();
    const bool ron = Modul()->TrezorTable->Fields(fTREZOR_SimbolMoneda)->AsString() == "RON";
    // Bank documents (30 and 31) hide the rate when they are in lei. Cash and person documents
    // show it in each case.
    for (TQlvDBGrid *g : {GridTrezor1, GridOblig})
        if (TQlvDBColumn *c = Coloana(g, "Curs"))
            c->SetVisible((tip == 30 || tip == 31) ? !ron : true);
}

// True when at least one line of the document is settled by another document. It looks through all
// lines and not just the visible ones, because a change of currency would delete them all.
bool TFrmTrezor::LiniiStinseAltundeva()
{
    TTrezorDB *m = Modul();
    TMemTable *c = m->Trezor1->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        if (m->LinieTrezor1Stinsa(Cod(c, fTREZOR1_CodTrezor1)))
            return true;
    return false;
}

// Takes over the account chosen in the window or puts the former one back. All refusals are
// decided before the first write, as a write to the header starts reactions that may already
// delete lines or transfers.
bool TFrmTrezor::AplicaContBanca(const TContAles &Ales)
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable;
    bool refuz = !Ales.Ales;
    if (!refuz && ViramenteStinse())
    {
        Eroare("Sunt viramente deja stinse pe acest document##Nu poti schimba casa/banca !");
        refuz = true;
    }
    // another currency empties the document: refused before any write while a line is settled elsewhere
    if (!refuz && Ales.CodMoneda != Cod(h, fTREZOR_CodMoneda) && !m->FromDocLink && LiniiStinseAltundeva())
    {
        Eroare(MesajStinsa);
        refuz = true;
    }
    if (refuz)
    {
        if (EsteEditare(h))
        {
            // CodBank may already hold the newly chosen bank, written by BBankaClick, so the whole
            // group is restored from what RetineContVechi saved.
            h->Fields(fTREZOR_CodBank)->SetAsLargeInt(OldCodBanK);
            h->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(OldCodMoneda);
            h->Fields(fTREZOR_CodBanca)->SetAsLargeInt(OldContBanca);
            h->Fields(fTREZOR_NrCont)->SetAsString(OldNrCont);
            h->Fields(fTREZOR_SimbolMoneda)->SetAsString(OldSimbolMoneda);
        }
    }
    else
    {
        h->Fields(fTREZOR_NrCont)->SetAsString(Ales.NrCont);
        // The currency goes in before the account: the account's reaction computes the balance and
        // picks the lei or the foreign one by this currency.
        h->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(Ales.CodMoneda);
        h->Fields(fTREZOR_CodBanca)->SetAsLargeInt(Ales.ContBanca);
        h->Fields(fTREZOR_SimbolMoneda)->SetAsString(Ales.SimbolMoneda);
        h->Fields(fTREZOR_Credit)->SetAsLargeInt(Ales.Credit);
        h->Fields(fTREZOR_CursReg)->SetAsFloat(Ales.CursReg);
    }
    if (GridTrezor1->Columns()->Count() > 0)
        GridTrezor1->Columns()->Items(0)->SetVisible(true);
    return !refuz;
}

// Keeps the five header fields that describe the account, for AplicaContBanca to restore. It must
// run before the chooser writes anything.
void TFrmTrezor::RetineContVechi()
{
    TDataSet *h = Modul()->TrezorTable;
    OldCodBanK = Cod(h, fTREZOR_CodBank);
    OldContBanca = Cod(h, fTREZOR_CodBanca);
    OldNrCont = h->Fields(fTREZOR_NrCont)->AsString();
    OldSimbolMoneda = h->Fields(fTREZOR_SimbolMoneda)->AsString();
    OldCodMoneda = Cod(h, fTREZOR_CodMoneda);
}

bool TFrmTrezor::PoateAlegeCont()
{
    TDataSet *h = Modul()->TrezorTable;
    // The date comes first because the accounts offered depend on it. An empty date and a zero one
    // are treated alike, and the focus goes to the date box.
    if (h->Fields(fTREZOR_DataDoc)->IsNull() || h->Fields(fTREZOR_DataDoc)->AsFloat() == 0.0)
    {
        Eroare("Introdu data document !!");
        if (RData->CanFocus())
            RData->SetFocus();
        return false;
    }
    if (!Editare())
    {
        StopHint();
        return false;
    }
    // The server learns the document's bank before the lists are opened, and the old account is
    // saved while the header still holds it.
    SetCodBancaOnServer(Cod(h, fTREZOR_CodBank));
    RetineContVechi();
    return true;
}

// Starts a new person with default values: account kind 2 with its symbol from the person's record
// for the month, the leu as currency, and the balance that results.
void TFrmTrezor::PersoanaNoua()
{
    TDataSet *h = Modul()->TrezorTable;
    const TAnLuna l = fg_AnLuna_Lucru(nullptr);
    TMemTable r;
    // The third column holds the account, so a record with fewer columns is not used and the
    // header keeps its account.
    if (GetRecordPersCaractLuna(Cod(h, fTREZOR_CodBanca), l.An, l.Luna, r) && !r.IsEmpty() && r.FieldCount() > 2)
    {
        h->Fields(fTREZOR_IContPers)->SetAsLargeInt(2);
        h->Fields(fTREZOR_NrCont)->SetAsString(GetSimbolCont(r.Fields(2)->AsLargeInt()));
    }
    h->Fields(fTREZOR_MonedaPers)->SetAsLargeInt(0);
    // Called last, as the balance depends on the person, the account and the currency set above.
    GetSoldPers();
}

// Central reaction to a changed header field. The totals are refreshed even when no single field
// is named, that is, also on a move to another document.
void TFrmTrezor::BaseDSDataChange(TObject *, TField *Field)
{
    AfiseazaTotaluri();
    TTrezorDB *m = Modul();
    if (!Field || !m || !m->TrezorTable->Active() || SkipChanges)
        return;
    TDataSet *h = m->TrezorTable;
    const int32_t tip = TipDoc();
    switch (Field->Index())
    {
    case fTREZOR_CodBanca:
        if (tip == 33)
        {
            // On a person document CodBanca is the person, so the accounting note rows get that
            // code as their partner.
            PersoanaNoua();
            PuneInNoteContabile(fOBLIGPIF_CodPart, Cod(h, fTREZOR_CodBanca));
        }
        else
        {
            // Documents from the cash-and-carry interface skip the balance and the transfers here,
            // and the day's balance further down.
            if (!m->FromInterfataCashCarry)
            {
                m->GetSoldBanca();
                if (ValLinii)
                    ValLinii->SoldInitialTotal = Val(h, fTREZOR_SoldCurent);
                // Runs only when the account has changed, so transfers tied to the old account do
                // not stay on the document.
                ViramenteDupaCont();
            }
            if (tip == 30 || tip == 31)
                DoInitBancaInCurs();
        }
        if (!m->FromInterfataCashCarry)
        {
            BSoldZi->SetCaption(SoldContLaData());
            m->CheckIsContpentruTVA();
        }
        break;
    case fTREZOR_IContPers:
        if (tip == 33)
        {
            PuneInNoteContabile(fOBLIGPIF_ICont, Cod(h, fTREZOR_IContPers));
            GetSoldPers();
        }
        break;
    case fTREZOR_MonedaPers:
        // The person's currency is copied into the document's currency field, whose own case then
        // takes care of the lines.
        h->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(Cod(h, fTREZOR_MonedaPers));
        GetSoldPers();
        break;
    case fTREZOR_DataDoc:
        BSoldZi->SetCaption(SoldContLaData());
        break;
    case fTREZOR_Operat:
    {
        // The mark on the document works on each line as its Anulat mark does: rows count with
        // their amounts when it is 1 and are set to 0 otherwise. The totals are then loaded again
        // from all the lines.
        TMemTable *c = m->Trezor1->Clone();
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            if (Cod(h, fTREZOR_Operat) == 1)
                ReactiveazaObligPIF(Cod(c, fTREZOR1_CodTrezor1));
            else
                AnuleazaObligPIF(Cod(c, fTREZOR1_CodTrezor1));
        if (ValLinii)
        {
            ValLinii->LoadValori();
            ValLinii->SetValoriDoc();
        }
        break;
    }
    case fTREZOR_CodAnaliza:
        EXPERT_CodAnaliza = Cod(h, fTREZOR_CodAnaliza);
        break;
    case fTREZOR_NrDoc:
        if (m->CarnetDoc)
            m->CarnetDoc->TryChangeNrDoc();
        break;
    case fTREZOR_CodMoneda:
        SchimbaMoneda();
        break;
    case fTREZOR_CursReg:
        // The panel is shown only for a foreign currency; CursReg is the last field
        // AplicaContBanca writes, so the currency is already the new one.
        PReg->SetVisible(Cod(h, fTREZOR_CodMoneda) > 0);
        break;
    default:
        break;
    }
}

// Writes one value into one field of each accounting note row, debit or credit. FieldIndex must be
// an OBLIGPIF index of a whole-number field.
void TFrmTrezor::PuneInNoteContabile(int FieldIndex, int64_t Valoare)
{
    TMemTable *o = Modul()->OBLIGPIF->Clone();
    o->SetFiltered(false);
    for (o->First(); !o->Eof(); o->Next())
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        if (semn != tsNotaContabilaDebit && semn != tsNotaContabilaCredit)
            continue;
        o->Edit();
        o->Fields(FieldIndex)->SetAsLargeInt(Valoare);
        o->Post();
    }
}

// ---- saving and the navigator ----

String TFrmTrezor::SoldContLaData()
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable;
    // A hidden button, a missing date or a missing account gives an empty text without going to
    // the server.
    if (!BSoldZi->Visible() || !h->Active() || h->Fields(fTREZOR_DataDoc)->IsNull() ||
        h->Fields(fTREZOR_DataDoc)->AsFloat() == 0.0 || Cod(h, fTREZOR_CodBanca) == 0)
        return String();
    TQlvSQLConnection *c = Conexiune();
    const String cont = IntToStr(Cod(h, fTREZOR_CodBanca));
    // The two calls prepare the balances at that date and set the current account for the query
    // that follows, so all three must use the same connection. The date is written in a fixed
    // pattern that does not depend on the computer's settings.
    c->ExecuteDirect("BEGIN <PERFORM> PKG_INCHIDERI.MAKE_SOLDURIBANCI_LA_DATA('" +
               FormatDateTime("dd.mm.yyyy", h->Fields(fTREZOR_DataDoc)->AsDateTime()) + "');END;");
    c->ExecuteDirect("BEGIN <PERFORM> PKG_CONTURIBANCI.SETCONTBANCACURENT(" + cont + ");END;");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT SOLDLEI, SOLDVALUTA FROM <OWNER>.V_SOLDURIBANCI_LA_DATA WHERE CODBANKCONT = " + cont);
    q.Open();
    // An account without a row has a balance of 0. With a currency other than lei the second
    // column is taken.
    const double sold = q.IsEmpty() ? 0 : (Cod(h, fTREZOR_CodMoneda) != 0 ? q.Fields(1) : q.Fields(0))->AsFloat();
    return "  Sold zi " + FormatFloat("#,##0.00", sold);
}

// Prepares the window for the document just loaded: default VAT, currency columns, starting
// balance, books and locks.
void TFrmTrezor::AfterMasterTableRecordChanged()
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable;
    if (h->Active())
    {
        // The default VAT rate is the subunit's, or the firm's when the subunit has none. Only if
        // both are missing does CheckCont get the code 0, and no percentage is set.
        m->CodTVAImplicit = int32_t(KConst ? KConst->GetCodTVAFilial(Cod(h, fTREZOR_Subunitate)) : 0);
        if (m->CodTVAImplicit == 0)
            m->CodTVAImplicit = int32_t(Intreg(Constanta("TipTVAImplicit")));
        if (m->CodTVAImplicit != 0)
        {
            const TAnLuna l = fg_AnLuna_Lucru(nullptr);
            m->ProcTVAImplicit = GetProcTVALuna(m->CodTVAImplicit, l.An, l.Luna);
        }
        else
            m->CheckCont(0, "TVA implicit");
        const int64_t moneda = Cod(h, IndexFieldMoneda());
        PReg->SetVisible(moneda != 0);
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "Curs"))
            c->SetReadOnly(moneda == 0);
        AfiseazaColoaneCurs();
        // The loaded currency becomes the base for SchimbaMoneda; the one left from the previous
        // document would make the lines look like those of another currency.
        OldMoneda = int32_t(moneda);
        if (m->Trezor1->Active())
            m->Trezor1->First();
    }
    if (ValLinii)
    {
        // The starting balance is set before the values are loaded, and a closed header gives 0.
        ValLinii->SoldInitialTotal = h->Active() ? Val(h, fTREZOR_SoldCurent) : 0;
        ValLinii->LoadValori();
    }
    // Books number by subunit, so each existing book learns the document's before it is used.
    for (TCarnetDoc *c : {m->CarnetChitante, m->CarnetPlati, m->CarnetDoc})
        if (c && h->Active())
            c->SubunitateDocument = int32_t(Cod(h, fTREZOR_Subunitate));
    if (BancaCursTrezor == 0 && h->Active() && Cod(h, fTREZOR_CodMoneda) > 0)
        BancaCursTrezor = Intreg(Constanta("BancaCursTrezor"));
    CheckOperareBlocata();
}

// Saving and cancelling move the cursor, so the position is kept here for RevinoLaLinie. It is the
// row's position, not its code, and 0 when the lines are closed.
void TFrmTrezor::NavigatorBeforeOperation(TComponent *, TQlvDBNavigatorOperation Op)
{
    if (Op == nopCancel || Op == nopPost)
        LastCodTrez1 = Modul()->Trezor1->Active() ? Modul()->Trezor1->RecNo() : 0;
}

void TFrmTrezor::RevinoLaLinie()
{
    TDataSet *l = Modul()->Trezor1;
    // the line kept before the operation, when it is still there; otherwise the current one stays
    if (l->Active() && LastCodTrez1 > 0 && LastCodTrez1 <= l->RecordCount())
        l->SetRecNo(LastCodTrez1);
    SetFilterToOblig();
}

// Runs after each navigator operation. The document shown may be another one or in another state,
// so the accounts, buttons, locks and balance are set again.
void TFrmTrezor::NavigatorAfterOperation(TComponent *, TQlvDBNavigatorOperation Op)
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable, *l = m->Trezor1;
    DoInitBancaInCurs();
    switch (Op)
    {
    case nopCancel:
    case nopAppend:
    case nopNext:
    case nopPrev:
        // The status is shown before the rest of the window is filled, for operations that can
        // bring another document on the screen.
        if (m->DocStatus && h->Active())
            m->DocStatus->ReflectActualState(Cod(h, fTREZOR_Subunitate), Cod(h, fTREZOR_CodTrezor));
        AfterMasterTableRecordChanged();
        if (Op == nopCancel)
            RevinoLaLinie();
        break;
    case nopPost:
        // A save keeps the same document, so only the cursor has to go back to its line.
        RevinoLaLinie();
        break;
    default:
        break;
    }
    const bool anulat = l->Active() && !l->IsEmpty() && Cod(l, fTREZOR1_Anulat) != 0;
    BDelTrez->SetEnabled(Editare() && !anulat);
    bAddOblig->SetEnabled(Editare() && !anulat);
    LMonedaSold->SetVisible(Op == nopAppend);
    // A new document starts without the source account remembered from an earlier transfer.
    if (Op == nopAppend)
        SetContSursaVirament(0);
    AdjustGridOblig();
    if (h->Active())
        SetSubunitDocOnServer(Cod(h, fTREZOR_Subunitate));
    // All locks on obligations are dropped first and taken again below if the document is being
    // edited. In the other order the fresh locks would be lost.
    ReleaseAllObligPIFLock();
    if (m->FromDocLink || m->CodObligAnalizat != 0)
    {
        Bintr->SetEnabled(false);
        Bies->SetEnabled(false);
    }
    // Repeats the part of CkeckReadOnlyColumns that depends on editing, since the same line can
    // pass between viewing and editing without the cursor moving.
    if (Editare())
    {
        const bool sertar = l->Active() && !l->IsEmpty() && Cod(l, fTREZOR1_CodSertar) != 0;
        for (const char *f : {"TipTranz", "ValDoc", "DENTRANZ"})
            if (TQlvDBColumn *c = Coloana(GridTrezor1, f))
                c->SetReadOnly(sertar);
        bAddOblig->SetEnabled(!sertar && !anulat);
        bDelOblig->SetEnabled(!sertar);
    }
    BSoldZi->SetCaption(SoldContLaData());
    if (m->TrezorTable->NetState() == dsNetEdit)
    {
        TMemTable *s = m->Stingere->Clone();
        s->SetFiltered(false);
        // On editing, the document's existing links are registered again, with the amount 0, as
        // nothing has been changed yet.
        for (s->First(); !s->Eof(); s->Next())
            LockValStinsaOblig(Cod(s, fSTINGERE_CodStinsPIF), Cod(s, fSTINGERE_CodStingatorPIF), 0);
    }
    m->CheckIsContpentruTVA();
}

// ---- crash copy and templates ----

bool TFrmTrezor::SursaInEditare() const
{
    const TDataSetState s = MainSource()->State();
    return s == dsEdit || s == dsInsert || s == dsSetKey;
}

void TFrmTrezor::SalvareDateClick(TObject *)
{
    // The copy protects work that has not been saved, so it is made only while the document is
    // being edited.
    if (!SursaInEditare())
        return;
    TTrezorDB *m = Modul();
    TDocBackUp b(m, TipDoc(), Cod(m->TrezorTable, fTREZOR_CodTrezor), String(), true);
    b.SaveToBackUp("TrezorTable");
}

void TFrmTrezor::RestaurareClick(TObject *)
{
    if (!SursaInEditare())
        return;
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    // The pending line is posted before the tables are replaced, so that no half-typed row is open
    // while they are loaded.
    Posteaza(l);
    {
        TDocBackUp b(m, TipDoc(), Cod(m->TrezorTable, fTREZOR_CodTrezor), String(), true);
        b.LoadFromBackUp("TrezorTable");
    }
    TMemTable *c = m->Trezor1->Clone();
    c->SetFiltered(false);
    int32_t ultim = 0;
    for (c->First(); !c->Eof(); c->Next())
    {
        // The highest local index among the restored lines. It becomes the starting point for new
        // lines, which would otherwise get an index that is already used.
        ultim = std::max(ultim, int32_t(Cod(c, fTREZOR1_IndexLocal)));
        // the restored lines' numbers are held in their books again
        if (Cod(c, fTREZOR1_CarnetDoc) == 0 || Val(c, fTREZOR1_NrDoc) == 0)
            continue;
        // Type 1 numbers are held in the receipt book and the others in the payment book; the lock
        // needs both the number and the code of its book.
        TCarnetDoc *carnet = Cod(c, fTREZOR1_TipTranz) == 1 ? m->CarnetChitante : m->CarnetPlati;
        if (carnet)
            carnet->LockNumarDoc(Val(c, fTREZOR1_NrDoc), Cod(c, fTREZOR1_CarnetDoc));
    }
    m->LastTrez1IndexLocal = ultim;
}

// Names the two tables a template holds, the header and its lines; the obligations are not listed.
const char *const TFrmTrezor::TabeleSablon = "TrezorTable;M0;\nTrezor1;U0;M1;\n";

void TFrmTrezor::SalvareSABLON1Click(TObject *)
{
    // A template is taken from a document at rest and restored into one being edited.
    // PopupLinkPopup enables the two menu items by the same rule.
    if (SursaInEditare())
        return;
    TDocBackUp b(Modul(), TipDoc(), 0, "TREZOR", true);
    TStringList lista;
    lista.SetText(TabeleSablon);
    b.SaveToTemplate(&lista, Navigator);
}

void TFrmTrezor::RestauraredinSABLON1Click(TObject *)
{
    TTrezorDB *m = Modul();
    // A template can fill only a new document; one with a positive code has its own content, which
    // would be overwritten.
    if (!SursaInEditare() || Cod(m->TrezorTable, fTREZOR_CodTrezor) > 0)
        return;
    {
        TDocBackUp b(m, TipDoc(), 0, String(), true);
        b.LoadFromTemplate("TrezorTable", Navigator, nullptr);
    }
    // The restored header is treated like a newly loaded document, so the VAT, currency and locks
    // fit it. Then the next local index is taken from the restored lines.
    AfterMasterTableRecordChanged();
    m->LastTrez1IndexLocal = m->GetLastTrez1IndexLocal();
    if (m->Trezor1->Active())
        m->Trezor1->First();
}

// ---- the counterpart searches ----

namespace
{
// Obtains the shared module on the main connection. The pointer is passed by reference, since
// AllocModule fills it in.
template <class M> void Aloca(M *&Modul)
{
    TQlvDBModule::AllocModule(Modul, &M::Make, Qlv32_MainSQLConnection);
}
} // namespace

// Common builder of the search connections: the connection is made once and kept in the member
// passed, and the view is attached while it has none. The View function is called only in that
// case.
TQlvDBDataConnection *TFrmTrezor::Legatura(TQlvDBDataConnection *&DC, const char *Name,
                                            const std::function<TQlvDBDataViewInfo *()> &View)
{
    if (!DC)
    {
        DC = new TQlvDBDataConnection(this);
        DC->SetName(Name);
        DC->AutoConnect = false;
    }
    // The number derived from the form's address gives each window its own instance of the view,
    // so two treasury windows do not move each other's cursor. The mask keeps it a positive 30-bit
    // value.
    if (!DC->DataSet())
        if (TQlvDBDataViewInfo *v = View())
            DC->SetDataSet(v->GetView(intptr_t(this) & 0x3FFFFFFF));
    return DC;
}

TQlvDBDataConnection *TFrmTrezor::DCPartConnect()
{
    return Legatura(DCPart, "DCPart", []
                    {
                        Aloca(DBPart);
                        return DBPart->ViewMic;
                    });
}

// The persons come from the payment orders when only ordered payments are allowed. DoarOrdonantari
// is read when the view is attached; later calls reuse what is there.
TQlvDBDataConnection *TFrmTrezor::DcPersConnect()
{
    return Legatura(DcPers, "DcPers", [this]
                    {
                        if (DoarOrdonantari)
                        {
                            Aloca(PlatiDB);
                            return PlatiDB->ViewMicOrdPers;
                        }
                        Aloca(DBPers);
                        return DBPers->ViewMic;
                    });
}

TQlvDBDataConnection *TFrmTrezor::DcNContConnect(bool Simplu)
{
    // The plain chart of accounts has a connection of its own, DCNCont1. A window limited to
    // ordered payments therefore keeps the order list in DcNCont and can still offer all accounts
    // for collections.
    if (Simplu || !DoarOrdonantari)
        return Legatura(Simplu ? DCNCont1 : DcNCont, Simplu ? "DCNCont1" : "DcNCont", []
                        {
                            Aloca(DBNCont);
                            return DBNCont->ViewMic;
                        });
    return Legatura(DcNCont, "DcNCont", []
                    {
                        Aloca(PlatiDB);
                        return PlatiDB->ViewMicOrd;
                    });
}

TQlvDBDataConnection *TFrmTrezor::DCViramenteConnect()
{
    return Legatura(DCViramente, "DCViramente", []
                    {
                        Aloca(DBNBankCont);
                        return DBNBankCont->ViewMicConturiVirament;
                    });
}

TQlvDBDataConnection *TFrmTrezor::DcAgentiConnect()
{
    return Legatura(DcAgenti, "DcAgenti", []
                    {
                        Aloca(DBPers);
                        return DBPers->ViewMic_Agenti;
                    });
}

// Shows a search list over the lines grid and returns the dataset standing on the chosen row, or
// null if nothing was chosen. Initial is the code on which the list opens.
TDataSet *TFrmTrezor::Cauta(TQlvDBDataConnection *DC, int64_t Initial, bool Redeschide)
{
    TQlvDBDataViewProps *p = DC ? DC->Props() : nullptr;
    if (!p)
        return nullptr;
    TDataSet *v = DC->DataSet();
    // Needed for lists whose content depends on values set just before the call; an open view
    // would still show the earlier rows.
    if (Redeschide && v->Active())
        v->Close();
    if (!v->Active())
        v->Open();
    // Character 13 is Enter, which opens the list without a first letter typed.
    QChar key(13);
    if (p->ShowSearch(key, GridTrezor1, -1, Initial, -1) != mrOk)
        return nullptr;
    // The row is read from the properties' own view, and an empty or closed one counts as no
    // choice. The result belongs to the connection, so callers must not free it.
    TDataSet *ales = p->View();
    return ales && ales->Active() && !ales->IsEmpty() ? ales : nullptr;
}

void TFrmTrezor::PlataOrdonantata(TDataSet *Ales)
{
    TDataSet *l = Modul()->Trezor1;
    // Copies the data of a payment order to the line. Collections (type 1) have no order, and the
    // list offers orders only when DoarOrdonantari is set.
    if (!DoarOrdonantari || Cod(l, fTREZOR1_TipTranz) == 1 || !Ales)
        return;
    TField *nr = Ales->FindField("NrDoc"), *data = Ales->FindField("Data"), *val = Ales->FindField("Valoare"),
           *plata = Ales->FindField("CodPlata1");
    Edit(l);
    // An order numbered 12 is noted as "Ord.12/" and its date; a list without the date column
    // leaves the end empty.
    if (nr && !nr->IsNull())
        l->Fields(fTREZOR1_Obs)->SetAsString("Ord." + nr->AsString() + "/" + (data ? data->AsString() : String()));
    // The amount is taken only with a positive order code, so a row without an order does not
    // overwrite what the user typed.
    if (plata && plata->AsLargeInt() > 0 && val)
        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(val->AsFloat());
    if (plata)
        l->Fields(fTREZOR1_CodPLATA1)->SetAsLargeInt(plata->AsLargeInt());
    l->Post();
}

void TFrmTrezor::FiltreazaOrdonantari()
{
    TTrezorDB *m = Modul();
    Aloca(PlatiDB);
    // The list is limited by the line's date and by this document, values which the view reads
    // when Cauta reopens it.
    PlatiDB->DataRef = m->Trezor1->Fields(fTREZOR1_DataDoc)->AsDateTime();
    PlatiDB->CodTrezor = Cod(m->TrezorTable, fTREZOR_CodTrezor);
    // The list starts with 0 so that it is never empty, as an empty SQL list would be an error.
    // Lines with orders 15 and 22 give "0,15,22".
    String filtru = "0";
    TMemTable *c = m->Trezor1->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c, fTREZOR1_CodPLATA1) > 0)
            filtru += "," + IntToStr(Cod(c, fTREZOR1_CodPLATA1));
    PlatiDB->FiltruCodPlata1 = filtru;
}

// Asks for the counterpart that fits the line's object, writes it on the line, then brings its
// open obligations. Closing the list without a choice leaves the line as it was.
void TFrmTrezor::CautaContrapartida(int32_t Opt)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const int64_t cod = Cod(l, fTREZOR1_CodPart);
    switch (Opt)
    {
    case 0:
    case 1:
    {
        TDataSet *ales = Cauta(DCPartConnect(), cod, false);
        if (!ales)
            return;
        const int64_t part = ales->Fields(0)->AsLargeInt();
        // The counterpart is set before the description, and both before the obligations are
        // brought, since the chooser works on the line as it then stands.
        AplicaContrapartida(Opt, part, true);
        SetDenTranz(ales);
        AduObligatiiPlataIncasare(part, nullptr);
        // A plain payment to a split VAT supplier needs a separate VAT payment, so the user is
        // reminded of it; an account meant for VAT is left out.
        if (!m->isContPentruTVA && Cod(l, fTREZOR1_TipTranz) == 0 && GetSplitTVAPArt(int32_t(part)) == 1)
            Eroare("``Furnizorul are setat flagul \"Split TVA\". Verifica si platile de TVA.");
        break;
    }
    case 2:
    {
        // The order filter must be ready before the search, which reopens the list in this mode so
        // that orders used on other lines drop out.
        if (DoarOrdonantari)
            FiltreazaOrdonantari();
        TDataSet *ales = Cauta(DcPersConnect(), cod, DoarOrdonantari);
        if (!ales)
            return;
        // The code is looked up by name because the list may be the one of orders, where the first
        // column need not be the person; the plain list falls back to its first column.
        TField *pers = ales->FindField("CodPers");
        const int64_t codPers = pers ? pers->AsLargeInt() : ales->Fields(0)->AsLargeInt();
        AplicaContrapartida(2, codPers, true);
        PersoanaAleasa = ales;
        PlataOrdonantata(ales);
        SetDenTranz(ales);
        AduObligatiiPlataIncasare(codPers, nullptr);
        break;
    }
    case 3:
    {
        Aloca(DBNBankCont);
        // The list of accounts is reopened each time, so it is read with the document's present
        // data.
        TDataSet *ales = Cauta(DCViramenteConnect(), cod, true);
        if (!ales)
            return;
        const int64_t cont = ales->Fields(0)->AsLargeInt();
        AplicaContrapartida(3, cont, true);
        SetDenTranz(ales);
        AduObligatiiPlataIncasare(cont, nullptr);
        break;
    }
    case 4:
    case 5:
    {
        const bool incasare = Cod(l, fTREZOR1_TipTranz) == 1;
        // With only ordered payments allowed, collections still need the full chart of accounts,
        // and payments need the list of orders.
        const bool simplu = DoarOrdonantari && incasare;
        if (DoarOrdonantari && !incasare)
            FiltreazaOrdonantari();
        // The search opens on the account of the current obligation, or at 0 when the line has
        // none.
        const int64_t icont = m->OBLIGPIF->Active() && !m->OBLIGPIF->IsEmpty() ? Cod(m->OBLIGPIF, fOBLIGPIF_ICont) : 0;
        TDataSet *ales = Cauta(DcNContConnect(simplu), icont, DoarOrdonantari && !incasare);
        if (!ales)
            return;
        // A direct account line has no partner, so its code is 0. The chosen account reaches the
        // obligation through the dataset passed below.
        AplicaContrapartida(Opt, 0, false);
        ContAles = ales;
        PlataOrdonantata(ales);
        AduObligatiiPlataIncasare(Cod(l, fTREZOR1_CodPart), ales);
        break;
    }
    default:
        break;
    }
}

void TFrmTrezor::CheckAgent()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    // Asked only when a partner with object 0 pays and the firm has the setting at 1.
    if (Cod(l, fTREZOR1_TipTranz) != 1 || Cod(l, fTREZOR1_ObiectTranz) != 0 || CerAgentIncasator != 1)
        return;
    TQlvDBDataConnection *dc = DcAgentiConnect();
    if (TQlvDBDataViewProps *p = dc->Props())
        if (p->Info())
            p->Info()->SetCaption("Agentul incasator");
    // The line's own agent is proposed first, then the one of the document.
    const int64_t agent = Cod(l, fTREZOR1_Agent) != 0 ? Cod(l, fTREZOR1_Agent) : Cod(m->TrezorTable, fTREZOR_Agent);
    TDataSet *ales = Cauta(dc, agent, false);
    if (!ales)
        return;
    // The agent's code and full name are written together, because the grid shows the name. A
    // column missing from the list leaves its part empty.
    Edit(l);
    l->Fields(fTREZOR1_Agent)->SetAsLargeInt(ales->Fields(0)->AsLargeInt());
    TField *nume = ales->FindField("Nume"), *prenume = ales->FindField("PreNume");
    l->Fields(fTREZOR1_NumeAgent)->SetAsString((nume ? nume->AsString() : String()) + " " +
                                               (prenume ? prenume->AsString() : String()));
    l->Post();
}

void TFrmTrezor::CheckPartDirectPeCont()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    // On a direct account line a partner can be recorded for information, when the firm asks for
    // it with the value 1.
    if (Cod(l, fTREZOR1_ObiectTranz) != 4 || Intreg(Constanta("CerPartDirCont")) != 1)
        return;
    TQlvDBDataConnection *dc = DCPartConnect();
    // The list is shared with the partner search, so its caption is set for this use before it
    // opens.
    if (TQlvDBDataViewProps *p = dc->Props())
        if (p->Info())
            p->Info()->SetCaption("Alege partener");
    TDataSet *ales = Cauta(dc, Cod(l, fTREZOR1_CodPart), false);
    if (!ales)
        return;
    TField *den = ales->FindField("DEN_PART");
    const String nume = den ? den->AsString() : String();
    Edit(l);
    l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(ales->Fields(0)->AsLargeInt());
    // The partner's name is added in brackets after the description already there, and it also
    // goes into NumeAgent for display.
    l->Fields(fTREZOR1_DenTranz)->SetAsString(l->Fields(fTREZOR1_DenTranz)->AsString() + "(" + nume + ")");
    l->Fields(fTREZOR1_NumeAgent)->SetAsString(nume);
    l->Post();
}

// ---- order link, account chooser, person account and currency, journal ----

void TFrmTrezor::MakeLinkToCmd()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    // Only a line with object 0 and a chosen partner can have an order, since the orders are
    // looked up by that partner.
    if (Cod(l, fTREZOR1_ObiectTranz) != 0 || Cod(l, fTREZOR1_CodPart) == 0)
        return;
    TQlvDBModule::AllocModule(ComandDB, &TComandDB::Make, Qlv32_MainSQLConnection);
    // The orders module is needed for this one choice, and the guard releases it however the
    // method ends.
    struct Elibereaza
    {
        ~Elibereaza() { TQlvDBModule::ReleaseModule(ComandDB); }
    } elibereaza;
    const bool plata = Cod(l, fTREZOR1_TipTranz) != 1;
    // A payment looks among the orders of type 8, to suppliers, and a collection among those of
    // type 18.
    ComandDB->TipCmdForTrezor = plata ? 8 : 18;
    ComandDB->CodTrezor1 = Cod(l, fTREZOR1_CodTrezor1);
    ComandDB->CodPartTrezor = Cod(l, fTREZOR1_CodPart);
    ComandDB->CodMoneda = Cod(m->TrezorTable, fTREZOR_CodMoneda);
    TQlvDBDataViewInfo *v = ComandDB->View("ViewMicCCTrezor");
    if (!v)
        return;
    if (plata)
        v->SetCaption("Comenzi catre furnizori");
    // A local connection is enough because the module goes away with this call. It is declared
    // after the guard, so it is destroyed before the module is released.
    TQlvDBDataConnection dc(nullptr);
    dc.SetDataSet(v->GetView(intptr_t(this) & 0x3FFFFFFF));
    // Reopened on purpose: the type, partner and currency set above decide what the list contains.
    TDataSet *ales = Cauta(&dc, Cod(l, fTREZOR1_CodComanda), true);
    if (!ales)
        return;
    auto text = [ales](const char *f) -> String
    {
        TField *c = ales->FindField(f);
        return c ? c->AsString() : String();
    };
    // Prefix "C", number "15" and the date give "C15/" followed by the date. LeagaComanda refuses
    // an order that another line already has.
    LeagaComanda(ales->FieldByName("CodComanda")->AsLargeInt(),
                 text("PrefixDoc") + text("NrDoc") + "/" + text("DataDoc"));
}

// Offers the chart of accounts and returns the code, symbol and name of the choice. False leaves
// the three outputs untouched, so a caller must test the result first.
bool TFrmTrezor::AlegeContContabil(int64_t ICont, int64_t &Cont, String &Simbol, String &Den)
{
    TDataSet *ales = Cauta(DcNContConnect(false), ICont, false);
    if (!ales)
        return false;
    Cont = ales->Fields(0)->AsLargeInt();
    TField *s = ales->FindField("Simbol"), *d = ales->FindField("Den_Cont");
    Simbol = s ? s->AsString() : String();
    Den = d ? d->AsString() : String();
    return true;
}

void TFrmTrezor::BContClick(TObject *)
{
    if (!SursaInEditare())
    {
        StopHint();
        return;
    }
    // A person's accounts are shown only to users with the "SAL" right.
    if (!AccesGranted("SAL"))
        return;
    TDataSet *h = Modul()->TrezorTable;
    int32_t icont = 0;
    String simbol;
    if (!ChangeContIoPers(Cod(h, fTREZOR_CodBanca), int32_t(Cod(h, fTREZOR_IContPers)), BCont, icont, simbol))
        return;
    // Writing the account kind starts the header's reaction, which moves the accounting note rows
    // to it and recomputes the balance.
    h->Fields(fTREZOR_IContPers)->SetAsLargeInt(icont);
    h->Fields(fTREZOR_NrCont)->SetAsString(simbol);
}

void TFrmTrezor::BMonedaClick(TObject *)
{
    if (!SursaInEditare())
    {
        StopHint();
        return;
    }
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable, *l = m->Trezor1;
    TQlvDBDataConnection *dc = Legatura(DCMoneda, "DCMoneda", []
                                        {
                                            Aloca(DBMonede);
                                            return DBMonede->ViewMic;
                                        });
    TDataSet *ales = Cauta(dc, Cod(h, fTREZOR_MonedaPers), false);
    if (ales)
    {
        // The header's reaction copies this into the document's currency and adapts the lines; the
        // symbol shown is written here.
        h->Fields(fTREZOR_MonedaPers)->SetAsLargeInt(ales->Fields(0)->AsLargeInt());
        TField *s = ales->FindField("Simbol");
        h->Fields(fTREZOR_SimbolMoneda)->SetAsString(s ? s->AsString() : String());
    }
    // The locks are set again even when no currency was chosen, as they depend on the header's
    // current value.
    if (TQlvDBColumn *c = Coloana(GridOblig, "TVA"))
        c->SetReadOnly(Cod(h, fTREZOR_MonedaPers) != 0);
    if (TQlvDBColumn *c = Coloana(GridOblig, "TVANeded"))
        c->SetReadOnly(!(l->Active() && !l->IsEmpty() && Cod(l, fTREZOR1_TipTranz) != 1 &&
                         Cod(l, fTREZOR1_ObiectTranz) == 4));
}

void TFrmTrezor::BJurnalClick(TObject *)
{
    if (!AccesGranted("BLIND"))
        return;
    TTrezorDB *m = Modul();
    // The tool lives only for this call while the module keeps a pointer to it. The guard is
    // declared after the tool, so it clears the pointer before the tool is destroyed, also when an
    // error occurs.
    TToolsTrezor motor(0, m, nullptr, KConst);
    m->JurnTool = &motor;
    struct Final
    {
        TTrezorDB *m;
        ~Final() { m->JurnTool = nullptr; }
    } final{m};
    motor.ShowJurnal(this, false);
}

void TFrmTrezor::DCBankContConnect()
{
    // Built once; SelectContBanca serves as the mark that the lists and the account chooser are
    // ready.
    if (SelectContBanca)
        return;
    Aloca(DBNBankCont);
    Aloca(DBNBanci);
    Legatura(DCBank, "DCBank",
             []
             {
                 // only banks that have accounts, never the cash bank 1
                 DBNBanci->ViewMicBanciTrezor->SQL()->SetText(
                     "SELECT * FROM <owner>.NBANK WHERE (CODBANK = 0 OR CODBANK > 1) AND CODBANK IN (SELECT "
                     "CODBANK FROM <OWNER>.NBANKCONT) ORDER BY SIMBOL ");
                 return DBNBanci->ViewMicBanciTrezor;
             });
    Legatura(DCBankCont, "DCBankCont", [] { return DBNBankCont->ViewMicConturiBankaTrez; });
    // Both lists are connected before this point, because the chooser is made from their datasets.
    SelectContBanca = new TSelectContBanca(DCBank->DataSet(), DCBankCont->DataSet(), BBanka);
    // Cash documents have one fixed bank, 1. For the others BBankaComeback sets the bank from the
    // header at each use.
    if (TipDoc() == 29)
        SelectContBanca->SetCodBanca(1);
    SelectContBanca->TipDoc = TipDoc();
}

// Choosing an account takes two steps: the bank, then one of its accounts. The cash button skips
// the first step.
void TFrmTrezor::BBankaClick(TObject *Sender)
{
    if (!PoateAlegeCont())
        return;
    DCBankContConnect();
    TDataSet *h = Modul()->TrezorTable;
    // The accounts are read as of the document's date, which PoateAlegeCont has made sure is
    // filled in.
    DBNBankCont->DataReferinta = h->Fields(fTREZOR_DataDoc)->AsDateTime();
    if (Sender != BCasa)
    {
        TDataSet *banca = Cauta(DCBank, Cod(h, fTREZOR_CodBank), false);
        if (!banca)
            return;
        h->Fields(fTREZOR_CodBank)->SetAsLargeInt(banca->Fields(0)->AsLargeInt());
    }
    BBankaComeback(Sender);
}

void TFrmTrezor::BBankaComeback(TObject *)
{
    TDataSet *h = Modul()->TrezorTable;
    DCBankContConnect();
    if (TipDoc() != 29)
        SelectContBanca->SetCodBanca(int32_t(Cod(h, fTREZOR_CodBank)));
    // The choice is copied into a plain record, so AplicaContBanca can check it completely before
    // the header changes. Closing the chooser leaves Ales false, which also brings back the former
    // bank.
    TContAles a;
    a.Ales = SelectContBanca->DoSelectCont();
    a.ContBanca = SelectContBanca->ContBanca;
    a.NrCont = SelectContBanca->NrCont;
    a.CodMoneda = SelectContBanca->CodMoneda;
    a.SimbolMoneda = SelectContBanca->SimbolMoneda;
    a.Credit = SelectContBanca->Credit;
    a.CursReg = SelectContBanca->CursReg;
    AplicaContBanca(a);
}

// ---- highlighting ----

namespace
{
// colours as the layouts store them: blue, green, red from the high byte down
const TColor clAnulat = TColor(8421504), clSemnalat = TColor(4474105);
} // namespace

void TFrmTrezor::GridTrezor1DrawACell(TObject *, TCanvas *Canvas, const TRect &, int, TColumn *Column, uint32_t,
                                      bool &)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    if (!l->Active() || l->IsEmpty())
        return;
    // A cancelled line is greyed, except for its Anulat cell, which stays in the normal colour as
    // the one that can still be used.
    if (Cod(l, fTREZOR1_Anulat) != 0 && !(Column && UpperCase(Column->FieldName()) == "ANULAT"))
        Canvas->Font()->SetColor(clAnulat);
    // Marks the line about to be deleted; 0 means that there is none.
    if (m->CodTrezor1Stergere != 0 && Cod(l, fTREZOR1_CodTrezor1) == m->CodTrezor1Stergere)
        Canvas->Brush()->SetColor(clSemnalat);
}

void TFrmTrezor::GridObligDrawACell(TObject *, TCanvas *Canvas, const TRect &, int, TColumn *, uint32_t, bool &)
{
    TTrezorDB *m = Modul();
    TDataSet *o = m->OBLIGPIF, *l = m->Trezor1;
    if (!o->Active() || o->IsEmpty())
        return;
    // Marks the obligation for which the window was opened, with white text on the strong
    // background. The rows of a line about to be deleted get the same background below.
    if (m->CodObligAnalizat != 0 && Cod(o, fOBLIGPIF_CodObligPIF) == m->CodObligAnalizat)
    {
        Canvas->Brush()->SetColor(clSemnalat);
        Canvas->Font()->SetColor(clWhite);
    }
    if (m->CodTrezor1Stergere != 0 && l->Active() && !l->IsEmpty() &&
        Cod(l, fTREZOR1_CodTrezor1) == m->CodTrezor1Stergere)
        Canvas->Brush()->SetColor(clSemnalat);
}

// ---- tools ----

void TFrmTrezor::Constante1Click(TObject *)
{
    // The connection is made at the first use and then kept, like those built by Legatura, but its
    // dataset is supplied by DocConstConnect.
    if (!DCConst)
    {
        DCConst = new TQlvDBDataConnection(this);
        DCConst->SetName("DCConst");
        DCConst->AutoConnect = false;
        DocConstConnect(this, DCConst);
    }
    Cauta(DCConst, -1, false);
}

void TFrmTrezor::Mesagerie1Click(TObject *) { MessageFrm.MesajModal(String()); }

void TFrmTrezor::ViewTablesClick(TObject *)
{
    TFormViewTables v(nullptr);
    v.InitTables(Modul());
    v.ShowModal();
}

void TFrmTrezor::BWizClick(TObject *)
{
    if (Modul()->Accelerator)
        Modul()->Accelerator->StartWizard();
}

void TFrmTrezor::PopupLinkPopup()
{
    RestauraredinSABLON1->SetEnabled(SursaInEditare());
    SalvareSABLON1->SetEnabled(!SursaInEditare());
}

void TFrmTrezor::AlegeComandaInterna()
{
    TDataSet *l = Modul()->Trezor1;
    // only a line of a production management unit has internal orders
    if (Cod(l, fTREZOR1_CodGest) < 1)
        return;
    Aloca(ProiectSecDB);
    // Set before the search, which reopens the list so that it follows the current line.
    ProiectSecDB->SetIntVar(15, Cod(l, fTREZOR1_CodGest));
    ProiectSecDB->SetIntVar(17, 0);
    TQlvDBDataConnection *dc = Legatura(DCCmdInt1, "DCCmdInt1", [] { return ProiectSecDB->ViewMicCIActive; });
    TDataSet *ales = Cauta(dc, Cod(l, fTREZOR1_CodCmdInt1), true);
    if (!ales)
        return;
    TField *nr = ales->FindField("NrDoc");
    Edit(l);
    l->Fields(fTREZOR1_CodCmdInt1)->SetAsLargeInt(ales->Fields(0)->AsLargeInt());
    // A list without the number column still links the order, and the displayed text then keeps
    // its earlier value.
    if (nr)
        l->Fields(fTREZOR1_CmdInt)->SetAsString(nr->AsString());
    l->Post();
}

// ---- the cell lookups ----

void TFrmTrezor::ConecteazaCautari()
{
    // DCAllGest is the first connection made here, so it shows that the method has already run; a
    // second run would create all of them again.
    if (DCAllGest)
        return;
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    // The optional last function creates the card form that can be opened from the list; lookups
    // without it only allow choosing.
    DCAllGest = new TCardLookup<TDBGest>(
        this, "DCAllGest", DBGest, &TDBGest::Make, principala, [](TDBGest *m) { return m->ViewMicAllGest; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    auto *cc = new TCardLookup<TCentreCostDB>(
        this, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make, principala,
        [](TCentreCostDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    // The handler is attached after connecting, because the module and its view do not exist
    // before that. It limits the centres to the row's account each time the list is shown.
    cc->DupaConectare = [this](TDataSet *)
    { CentreCostDB->ViewMic->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowCC(s, d); }; };
    DCCentreCost = cc;
    // "DenNodCompleta" 1: the nodes are offered with their full names
    auto *nod = new TCardLookup<TAnalizaDB>(
        this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, principala, [this](TAnalizaDB *m)
        { return Intreg(Constanta("DenNodCompleta")) == 1 ? m->ViewAnalizaNodExt : m->ViewAnalizaNod; });
    nod->DupaConectare = [this](TDataSet *)
    {
        // Both views get the handler, since the setting decides which of them is shown.
        for (TQlvDBDataViewInfo *v : {AnalizaDB->ViewAnalizaNod, AnalizaDB->ViewAnalizaNodExt})
            v->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowAnalizaNod(s, d); };
    };
    DCAnalizaNod = nod;
    // Stand-in: TParcAutoFrm (vehicle card): the vehicles are chosen, their card does not open
    DCParcAuto = new TCardLookup<TParcAutoDB>(this, "DCParcAuto", ParcAutoDB, &TParcAutoDB::Make, principala,
                                              [](TParcAutoDB *m) { return m->ViewMic; });
    DcPersJustif = new TCardLookup<TDBPers>(this, "DcPersJustif", DBPers, &TDBPers::Make, principala,
                                            [](TDBPers *m) { return m->ViewMic; });
    DCSubunit = new TCardLookup<TDBSubunit>(
        this, "DCSubunit", DBSubunit, &TDBSubunit::Make, principala, [](TDBSubunit *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmSubunit(o); });
    auto *analiza = new TCardLookup<TAnalizaDB>(
        this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, principala, [](TAnalizaDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    // the header's box shows its analysis from the start
    analiza->Conecteaza();
    DCAnaliza = analiza;
    BAnaliza->SetLookupSource(DCAnaliza);
    BAnaliza->SetLookupField("CODANALIZA");
    BAnaliza->SetLookupDisplay("DEN_ANALIZA");
    // One table row for each cell that chooses from a list: grid, column, connection, key field
    // and shown field. A further lookup column needs only a row here.
    struct Cautare
    {
        TQlvDBGrid *Grid;
        const char *Camp;
        TQlvDBDataConnection *DC;
        const char *Cheie, *Afisare;
    } const cautari[] = {{GridOblig, "CodGest", DCAllGest, "CODGEST", "DEN_GEST"},
                         {GridOblig, "CodCentru", DCCentreCost, "CODCENTRU", "SIMBOL"},
                         {GridOblig, "CodAnalizaNod", DCAnalizaNod, "CODANALIZANOD", "DENUMIRE"},
                         {GridOblig, "CodNParcAut", DCParcAuto, "CODNPARCAUT", "NRINREG"},
                         {GridOblig, "Subunitatea", DCSubunit, "CODSUBUNIT", "DEN_SUBUNIT"},
                         {GridTrezor1, "CODGEST", DCAllGest, "CODGEST", "DEN_GEST"}};
    // Columns missing from the layout are skipped.
    for (const Cautare &c : cautari)
        if (TQlvDBColumn *x = Coloana(c.Grid, c.Camp))
        {
            x->SetQlvButtonStyle(cbsLookupOnly);
            x->SetLookupField(c.Cheie);
            x->SetLookupDisplay(c.Afisare);
            x->SetLookupSource(c.DC);
        }
    if (TipDoc() == 33)
    {
        BPers->SetLookupSource(DcPersJustif);
        BPers->SetLookupField("CODPERS");
        BPers->SetLookupDisplay("NUME;PRENUME");
    }
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "CarnetDoc"))
    {
        c->SetQlvButtonStyle(cbsLookupOnly);
        c->SetLookupField("CODCARNET");
        c->SetLookupDisplay("DENUMIRE");
        // Starts with the receipt books; Trezor1AfterScroll exchanges the source for the one that
        // fits the type of the line.
        c->SetLookupSource(SursaCarnete(false));
    }
}

TQlvDBDataConnection *TFrmTrezor::SursaCarnete(bool Plati)
{
    TTrezorDB *m = Modul();
    TCarnetDoc *carnet = Plati ? m->CarnetPlati : m->CarnetChitante;
    // Without a book, or without its view, there is nothing to offer, and the caller gets null.
    if (!carnet || !carnet->ViewCarnet())
        return nullptr;
    // A reference to the member, so the connection created below is kept for the next call.
    TQlvDBDataConnection *&dc = Plati ? DsCarnetePlati : DcCarneteChitante;
    if (!dc)
    {
        dc = new TQlvDBDataConnection(this);
        dc->SetName(Plati ? "DsCarnetePlati" : "DcCarneteChitante");
        dc->AutoConnect = false;
    }
    // the books are made again when the lines reopen
    if (dc->DataSet() != carnet->ViewCarnet())
        dc->ShareDataSet(carnet->ViewCarnet());
    return dc;
}

// Prepares the cost centre list for the current obligation. It is first read without an account
// limit, so a limit left from another row does not remain.
void TFrmTrezor::BeforeShowCC(TObject *, TDataSet *DataSet)
{
    TDataSet *o = Modul()->OBLIGPIF;
    CentreCostDB->CodCont = 0;
    DataSet->Close();
    DataSet->Open();
    if (!o->Active() || o->IsEmpty())
        return;
    const int64_t semnif = Cod(o, fOBLIGPIF_Semnificatie);
    // Only direct account rows have their centres limited by account; for them the list is read
    // once more with the account's code in place.
    if (semnif != 900 && semnif != 950)
        return;
    CentreCostDB->CodCont = GetCodContBySimbol(o->Fields(fOBLIGPIF_SimbolCont)->AsString());
    DataSet->Close();
    DataSet->Open();
}

// Limits the nodes to the header's analysis. The code is set before the list is reopened, and
// without an analysis the list stays as it is.
void TFrmTrezor::BeforeShowAnalizaNod(TObject *, TDataSet *DataSet)
{
    const int64_t analiza = Cod(Modul()->TrezorTable, fTREZOR_CodAnaliza);
    if (analiza == 0)
        return;
    EXPERT_CodAnaliza = analiza;
    DataSet->Close();
    DataSet->Open();
}

void TFrmTrezor::GridObligSelectCell(TObject *, int, int, bool &CanSelect)
{
    TDataSet *o = Modul()->OBLIGPIF;
    // An empty obligations grid lets no cell be selected, so nobody can start typing in a row that
    // does not exist.
    if (o->Active() && o->IsEmpty())
        CanSelect = false;
}

// Replaces the content of the given journal with that of the document settled by the current row.
// If the row has no link or the document is not found, the table stays as it was.
void TFrmTrezor::JurnalDocStins(TQlvDBSQLTable *&JurnTable)
{
    TTrezorDB *m = Modul();
    if (!JurnTable || m->OBLIGPIF->IsEmpty())
        return;
    TMemTable *s = m->Stingere->Clone();
    s->SetFiltered(false);
    if (!s->Locate("CodStingatorPIF", Cod(m->OBLIGPIF, fOBLIGPIF_CodObligPIF), {}))
        return;
    int64_t codDoc = 0;
    int32_t tipDoc = 0;
    GetInfoFactura(Cod(s, fSTINGERE_CodStinsPIF), codDoc, tipDoc);
    if (codDoc == 0)
        return;
    JurnTable->Close();
    JurnTable->SetSQLText("select * FROM <OWNER>.JURNAL WHERE CodDoc=" + IntToStr(codDoc) +
                          " AND TipDoc=" + IntToStr(tipDoc));
    JurnTable->Open();
}

void TFrmTrezor::BFindTextClick(TObject *Sender)
{
    // One handler serves two buttons: the second one continues the search, and any other sender
    // starts a new one.
    if (Sender == BFindTextNext)
        GridTrezor1->FindNext();
    else
        GridTrezor1->FindText();
}
