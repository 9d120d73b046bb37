// The smaller commands of the treasury window: shortcuts, layout, intermediate save, the links to tax codes,
// campaigns and orders, the extension rows, renumbering, collecting internal transfers into a cash document,
// and new purchase or sales documents started from the window.
#include "accounting/treasury/TrezorFrm.h"

#include "accounting/notes/TaxDecl.h"
#include "accounting/treasury/ListTrezor.h"
#include "crm/MarketingDB.h"
#include "crm/NMesajeDB.h"
#include "documents/CfgTableEdit.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "lists/ListUtils.h"
#include "tools/QlvTools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CardLookup.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"

#include <memory>
#include <set>

namespace
{
// Fields are read by position, so the index must come from the same table as the dataset: the
// fTREZOR_ constants go with TrezorTable and the fTREZOR1_ ones with Trezor1. A mixed pair
// compiles and reads another column.
int64_t CodL(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }

// Firm settings come as text. The trimmed text must be a whole number: " 1 " gives 1, while an
// empty or non-numeric text gives 0, so a setting that is not filled in compares as 0.
int64_t Intreg(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}

// Lets a caller finish a pending record without knowing the dataset's state; in a state other than
// edit or insert nothing is called.
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
} // namespace

// ---- shortcuts and layout ----

void TFrmTrezor::FormKeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // Without Alt the key goes on untouched, so digits and the minus sign can still be typed into
    // the grids' cells.
    if (!Shift.Contains(ssAlt))
        return;
    switch (Key)
    {
    // Alt with the numeric keypad's minus (109) or the main keyboard's (189). The focused grid
    // decides which delete button is clicked, so the button's own handler and checks apply.
    case 109:
    case 189:
        if (GridTrezor1->Focused())
            BDelTrez->Click();
        else if (GridOblig->Focused())
            bDelOblig->Click();
        else
            return;
        break;
    // Alt+1 goes to the lines grid and Alt+2 to the obligations grid. CanFocus is asked first
    // because a hidden or disabled control cannot take the focus.
    case 49:
        if (GridTrezor1->CanFocus())
            GridTrezor1->SetFocus();
        break;
    case 50:
        if (GridOblig->CanFocus())
            GridOblig->SetFocus();
        break;
    case 80:
    case 112:
        AlegeSemnificatie();
        break;
    default:
        return;
    }
    // A zeroed key is taken as handled and goes no further. The branches that return earlier leave
    // the key as it was, for instance Alt+minus with neither grid focused.
    Key = 0;
}

// Keyboard way to the choice that the DenTranz cell button also offers: the option picked in
// FillAndSelectOption is handed to DoSolveSemnificTranz.
void TFrmTrezor::AlegeSemnificatie()
{
    TTrezorDB *m = Modul();
    // The choice writes into the line, so a document that is only being viewed is left alone.
    if (!m || m->TrezorTable->NetState() == dsNetBrowse)
        return;
    // The selected column is moved to DenTranz before the grid gets the focus, so the user lands
    // on the cell being filled; a layout without that column skips the move.
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "DenTranz"))
        GridTrezor1->SetSelectedIndex(c->Index());
    if (GridTrezor1->CanFocus())
        GridTrezor1->SetFocus();
    DoSolveSemnificTranz(FillAndSelectOption());
}

void TFrmTrezor::FormResize()
{
    for (TQlvDBGrid *g : {GridTrezor1, GridOblig})
    {
        g->ExpandToGridWidth();
        g->SetRowHeights();
    }
    // Centres the panel: a window 1000 wide and a panel 600 wide give a left of 200. POpBloc is
    // placed second because it reads that new left; 80 wide, it starts at 120 and ends where
    // PCenter begins.
    PCenter->SetLeft((Width() - PCenter->Width()) / 2);
    POpBloc->SetLeft(PCenter->Left() - POpBloc->Width());
}

// ---- intermediate save, tax codes, campaigns, messages ----

void TFrmTrezor::Salvareintermediara1Click(TObject *)
{
    if (!Editare())
        return;
    // Saving and reopening go through the navigator's own buttons, so its operation handlers run
    // just as for a user's click. The save has to come first, since it ends the editing that the
    // second click starts again.
    Navigator->BtnSave()->Click();
    Navigator->BtnEdit()->Click();
}

void TFrmTrezor::bTaxDeclClick(TObject *)
{
    TTrezorDB *m = Modul();
    if (!m || !m->TrezorTable->Active())
        return;
    TDataSet *t = m->TrezorTable;
    // The document is read again from the server only when DoTaxDecl returns true; otherwise the
    // loaded record stays as it is.
    if (DoTaxDecl(int32_t(CodL(t, fTREZOR_TipDoc)), CodL(t, fTREZOR_CodTrezor)))
        m->TrezorTable->NetRefresh();
}

void TFrmTrezor::AdaugaLaCampanieClick(TObject *)
{
    TTrezorDB *m = Modul();
    const int32_t tip = TipDoc();
    // A campaign's costs accept these four document types. The others get the message before a
    // connection or a search list is opened.
    if (tip != 29 && tip != 30 && tip != 31 && tip != 33)
    {
        MultiLangMsgDlg("Acest tip de document nu poate fi adaugat la costurile unei campanii marketing!", String(),
                        mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (!m || !m->Trezor1->Active() || m->Trezor1->IsEmpty())
        return;
    // Created at the first use and kept in the member for later clicks. The form is passed as its
    // owner, and the main connection is looked up through a function at connecting time.
    if (!CampanieDC)
        CampanieDC = new TCardLookup<TDBMarketing>(
            this, "CampanieDC", DBMarketing, &TDBMarketing::Make,
            [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
            [](TDBMarketing *d) { return d->ViewMic; });
    // The cast holds because CampanieDC is filled with exactly this type just above; another type
    // stored in the member would break it.
    auto *lookup = static_cast<TCardLookup<TDBMarketing> *>(CampanieDC);
    if (!lookup->EnsureConnected())
        return;
    // The currency has to be set before the view is closed and opened again, since the list from
    // an earlier click may have been read for a document in another currency.
    DBMarketing->FilterMoneda = int32_t(MonedaDoc());
    TDataSet *v = CampanieDC->DataSet();
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    // Character 13 is Enter; it opens the search without a first letter to look for. Any result
    // but 1 means that no campaign was chosen, and nothing is written.
    QChar key(13);
    if (!p || p->ShowSearch(key, bToate, 0, 0, 0) != 1)
        return;
    // The first column of the chosen row identifies the campaign. The current line goes with it by
    // its code, document type and partner.
    DBMarketing->AdaugaDocMarketing(v->Fields(0)->AsLargeInt(), CodL(m->Trezor1, fTREZOR1_CodTrezor1),
                                    int32_t(CodL(m->TrezorTable, fTREZOR_TipDoc)),
                                    CodL(m->Trezor1, fTREZOR1_CodPart));
}

void TFrmTrezor::MesajeOffLineClick(TObject *)
{
    // The auxiliary connection is preferred when there is one; the main connection is the
    // fallback.
    AddMesajOracle(Qlv32_AuxSQLConnection ? Qlv32_AuxSQLConnection : Qlv32_MainSQLConnection, false, String(),
                   String());
}

// ---- extension rows ----

void TFrmTrezor::BExtTrezorClick(TObject *)
{
    TTrezorDB *m = Modul();
    if (!m || !m->TrezorTable->Active())
        return;
    TDataSet *t = m->TrezorTable;
    const String cod = IntToStr(CodL(t, fTREZOR_CodTrezor));
    // One object serves the header's extra row and the other those of the lines. The second query
    // reaches the lines through a subselect on the document's code, so it covers the whole
    // document and not just the current line.
    auto *antet = new TCFGObj("TREZOREXT", t, "SELECT * FROM <OWNER>.TREZOREXT WHERE CODTREZOR = " + cod);
    auto *linii = new TCFGObj("TREZOR1EXT", m->Trezor1,
                              "SELECT * FROM <OWNER>.TREZOR1EXT WHERE CODTREZOR1 IN (SELECT CODTREZOR1 FROM "
                              "<OWNER>.TREZOR1 WHERE CODTREZOR = " +
                                  cod + ")");
    // The three leading columns tell the user which line an extra row belongs to. They are added
    // only when the object was initialised, that is, when it has a structure to show.
    if (linii->FInitializat)
    {
        linii->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
        linii->AddFrontField("IdentifLinie", "Document", 275, taLeftJustify);
        linii->AddFrontField("Obs", "Obs", 150, taLeftJustify);
    }
    const String doc = "Document: " + t->Fields(fTREZOR_NumeDoc)->AsString() + " din " +
                       DateToStr(t->Fields(fTREZOR_DataDoc)->AsDateTime());
    // A false result means there was nothing to display for this document type, and the user is
    // told that the configurable tables have no structure.
    if (!ArataInformatiiSuplimentare(doc, TipDoc(), {antet, linii}))
        Eroare("Nu ai definit structura tabelelor configurabile pentru acest tip de document");
}

// ---- the line's order link and renumbering ----

void TFrmTrezor::AnuleazaLegaturaComandaClick(TObject *)
{
    TTrezorDB *m = Modul();
    if (!m || m->TrezorTable->NetState() == dsNetBrowse || !m->Trezor1->Active() || m->Trezor1->IsEmpty())
        return;
    TDataSet *l = m->Trezor1;
    // Without a linked order the line is not put into edit, so the click leaves no change behind.
    if (CodL(l, fTREZOR1_CodComanda) == 0)
        return;
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    // The code and the displayed text are cleared together, as LeagaComanda sets them together;
    // clearing one alone would leave a line that shows an order it no longer has, or the reverse.
    l->Fields(fTREZOR1_CodComanda)->SetAsLargeInt(0);
    l->Fields(fTREZOR1_RivuVid)->SetAsString(String());
    l->Post();
}

void TFrmTrezor::GridTrezor1PrimaColoanaTitleClick(TObject *)
{
    if (GridTrezor1->CanFocus())
        GridTrezor1->SetFocus();
}

void TFrmTrezor::RenumeroteazaLinii(TObject *)
{
    TTrezorDB *m = Modul();
    const int32_t tip = TipDoc();
    if (!m || !m->Trezor1->Active() || m->Trezor1->IsEmpty())
        return;
    // numbers from the receipt books are not the user's to shift
    if ((tip == 29 || tip == 33) && Intreg(Constanta("CarneteChit")) == 1)
        return;
    TDataSet *l = m->Trezor1;
    // Typed values are posted first, so that the number read next is the one on the screen and the
    // loop can edit each row afresh.
    Posteaza(l);
    // Counting starts from the current line's number, and the lines above it are not touched. With
    // the cursor on a line numbered 17 and two more below it, the three get 17, 18 and 19.
    const int64_t n = CodL(l, fTREZOR1_NrDoc);
    if (MultiLangMsgDlg("Incrementez automat incepand cu " + IntToStr(n) + "?", String(), mtConfirmation, taCenter,
                        {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    int64_t nr = n;
    // Runs from the current row to the end without going back to the first, so the cursor finishes
    // on the last line.
    while (!l->Eof())
    {
        l->Edit();
        l->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(nr++);
        l->Post();
        l->Next();
    }
}

// ---- collecting internal transfers ----

String TFrmTrezor::getInfoCont(int64_t CodBankCont)
{
    // Gives the bank's symbol and the account number joined by a dash, such as "AB-123". The two
    // tables are joined, so an account without its bank row gives an empty text, as a missing
    // account does.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune());
    q.SetSQLText("SELECT BK.SIMBOL || '-' || BC.NRCONT FROM\r  <OWNER>.NBANKCONT BC,\r  <OWNER>.NBANK BK\rWHERE\r"
                 "  BC.CODBANKCONT = " +
                 IntToStr(CodBankCont) + "\r  AND BC.CODBANK = BK.CODBANK");
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

// Finds the transfers with meaning 800 that are still open towards this document's account, dated
// no later than the document, and lets GenereazaLinieVirament add a line for each one not
// collected yet.
void TFrmTrezor::GetPlatiVirament()
{
    TTrezorDB *m = Modul();
    if (!m || !Editare())
        return;
    TDataSet *h = m->TrezorTable;
    // Without an account the chooser is opened as if the cash button had been pressed. The account
    // is tested again afterwards because the user may have left the chooser without choosing.
    if (CodL(h, fTREZOR_CodBanca) == 0)
        BBankaClick(BCasa);
    if (CodL(h, fTREZOR_CodBanca) <= 0)
        return;
    // The date bounds the query, so a document without one stops here with a message.
    if (!TestAsDateTime(h->Fields(fTREZOR_DataDoc), TDateTime(0), "Introdu data document !!", RData))
        return;
    const int64_t casa = CodL(h, fTREZOR_CodBanca);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune());
    // the date in the server's own pattern, whatever the process's date format
    q.SetSQLText("SELECT T.CODBANCA, T.DATADOC, T.SUBUNITATEA, T1.NRDOC, T1.DOC, T1.SERIEDOC, O.* FROM \r"
                 "  <OWNER>.OBLIGPIF O,\r  <OWNER>.GENERAL G,\r  <OWNER>.TREZOR1 T1,\r  <OWNER>.TREZOR T\r WHERE \r"
                 "   O.SEMNIFICATIE = 800  \r   AND O.REST > 0 \r   AND O.CODPART = " +
                 IntToStr(casa) +
                 "\r  AND G.CODGENERAL = O.CODGENERAL  \r  AND T1.CODTREZOR1 = G.CODDOC  \r"
                 "  AND T.CODTREZOR = T1.CODTREZOR\r  AND T.DATADOC <= TO_DATE('" +
                 FormatDateTime("dd.mm.yyyy", h->Fields(fTREZOR_DataDoc)->AsDateTime()) + "','dd.mm.yyyy')");
    q.Open();
    // what the unsaved document already settles is not collected twice
    std::set<int64_t> stinse;
    {
        // The links are read from a clone with its filter off. The filter on the screen would hide
        // the links of other lines, and their transfers would be collected a second time.
        TMemTable *s = m->Stingere->Clone();
        s->SetFiltered(false);
        for (s->First(); !s->Eof(); s->Next())
            stinse.insert(CodL(s, fSTINGERE_CodStinsPIF));
    }
    // Read once before the loop, since each generated row gets the same account.
    const int64_t icont = GetCodConstanta("CViramenteInterne", Conexiune());
    const bool eraSkip = SkipChanges;
    // The grids' change handlers return at once while this is set. Otherwise writing the line's
    // type would replace its description with the prompt text, and writing its object would clear
    // the partner code.
    SkipChanges = true;
    try
    {
        while (!q.Eof())
        {
            if (!stinse.count(q.FieldByName("CODOBLIGPIF")->AsLargeInt()))
                GenereazaLinieVirament(q, icont);
            q.Next();
        }
    }
    catch (...)
    {
        SkipChanges = eraSkip;
        throw;
    }
    // The earlier value is put back, not a plain false, so a caller that had already silenced the
    // handlers keeps them silent. The catch branch does the same before the error goes on.
    SkipChanges = eraSkip;
}

// Builds four linked records in a fixed order: line, general record, obligation, link. Each is
// posted before its code is copied into the next, so the order cannot be changed. It relies on the
// caller having set SkipChanges.
void TFrmTrezor::GenereazaLinieVirament(TDataSet &Q, int64_t ICont)
{
    TTrezorDB *m = Modul();
    // the line
    TDataSet *l = m->Trezor1;
    Posteaza(l);
    l->Append();
    // The line takes what is still open on the transfer, not its original amount: with a REST of
    // 600, the line, the obligation and the link below all get 600.
    l->Fields(fTREZOR1_ValDoc)->SetAsFloat(Q.FieldByName("REST")->AsFloat());
    // Type 1 marks a collection and object 3 an internal transfer, whose partner code is a bank
    // account. That is why CodPart gets the account the money came from.
    l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(1);
    l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(3);
    l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(Q.FieldByName("CODBANCA")->AsLargeInt());
    l->Fields(fTREZOR1_NrDoc)->SetAsString(Q.FieldByName("NRDOC")->AsString());
    l->Fields(fTREZOR1_Doc)->SetAsString(Q.FieldByName("DOC")->AsString());
    l->Fields(fTREZOR1_SerieDoc)->SetAsString(Q.FieldByName("SERIEDOC")->AsString());
    l->Fields(fTREZOR1_DenTranz)->SetAsString("Viramente interne :\r" +
                                              getInfoCont(Q.FieldByName("CODBANCA")->AsLargeInt()));
    l->Post();
    // Read after the post, and used below as the key that ties the general record and the
    // obligation to this line.
    const int64_t linie = CodL(l, fTREZOR1_CodTrezor1);
    // its general record
    TDataSet *g = m->General;
    g->Append();
    g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(CodL(m->TrezorTable, fTREZOR_TipDoc));
    g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(linie);
    g->Fields(fGENERAL_Moneda)->SetAsLargeInt(CodL(m->TrezorTable, fTREZOR_CodMoneda));
    g->Fields(fGENERAL_Curs)->SetAsFloat(1);
    g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(801);
    g->Post();
    // the collecting obligation
    TDataSet *o = m->OBLIGPIF;
    // Taken back from the posted line, so the obligation carries the amount that the line really
    // holds.
    const double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
    o->Append();
    o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(CodL(g, fGENERAL_CodGeneral));
    o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(linie);
    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(val);
    o->Fields(fOBLIGPIF_Rest)->SetAsFloat(val);
    o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(val);
    o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(ICont);
    // Copied from the general record, so both carry 801, the collecting side, while the transfer
    // found by the query carries 800.
    o->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(CodL(g, fGENERAL_Semnificatie));
    o->Fields(fOBLIGPIF_Curs)->SetAsFloat(g->Fields(fGENERAL_Curs)->AsFloat());
    o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(CodL(l, fTREZOR1_CodPart));
    // Names the settled document for the user: "OP" and "12" give "OP12(" followed by the date and
    // a closing bracket.
    o->Fields(fOBLIGPIF_DenDocLegatura)->SetAsString(Q.FieldByName("DOC")->AsString() +
                                                     Q.FieldByName("NRDOC")->AsString() + "(" +
                                                     DateToStr(Q.FieldByName("DATADOC")->AsDateTime()) + ")");
    o->Post();
    // its link to the transfer
    TDataSet *s = m->Stingere;
    s->Append();
    // The transfer is the settled side and the new obligation the settling one. GetPlatiVirament
    // looks for this same field when it runs again, which keeps a collected transfer from coming
    // in twice.
    s->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(Q.FieldByName("CODOBLIGPIF")->AsLargeInt());
    s->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(CodL(o, fOBLIGPIF_CodObligPIF));
    s->Fields(fSTINGERE_Valoare)->SetAsFloat(o->Fields(fOBLIGPIF_Valoare)->AsFloat());
    s->Fields(fSTINGERE_CodSubunitStins)->SetAsLargeInt(Q.FieldByName("SUBUNITATEA")->AsLargeInt());
    s->Post();
}

// ---- new purchase and sales documents ----

bool TFrmTrezor::PoateAdaugaDocument() const
{
    TTrezorDB *m = Modul();
    // A window opened from a document link or from the lists offers no new documents, nor does a
    // session whose accounting months are not set up.
    if (!m || m->FromDocLink || m->FromListe || !g_AnLuna)
        return false;
    const TAnLuna l = g_AnLuna->Lucru(), c = g_AnLuna->Curent(), b = g_AnLuna->Blocaj;
    // Months are counted as year times 12 plus month, so December and the next January differ by
    // exactly 1 and plain comparison works across years. The working month must not precede the
    // current one and must lie after the locked one.
    const int32_t lucru = l.An * 12 + l.Luna;
    return lucru >= c.An * 12 + c.Luna && lucru > b.An * 12 + b.Luna;
}

void TFrmTrezor::BiesClick(TObject *)
{
    if (!PoateAdaugaDocument())
        return;
    // The type is set before the module is made and is the same 19 that AddOneRecord gets at the
    // end.
    SetTipIesire(19);
    TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, Qlv32_MainSQLConnection);
    // Releases the module on every way out, including the early return and an exception. It stands
    // after AllocModule, so a failed allocation has nothing to release.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            if (IesiriDB)
                TQlvDBModule::ReleaseModule(IesiriDB);
        }
    } elibereaza;
    IesiriDB->DinTrezorerie = true;
    TQlvDBDataViewInfo *v = IesiriDB->V_IESIRI_FACT;
    if (!v)
        return;
    if (!v->GetView(0)->Active())
        v->GetView(0)->Open();
    // The edit form is found by its class name, so this unit does not need the sales form's
    // header.
    v->SetEditClass(FindEditFormClass("TFrmIesiri"));
    v->AddOneRecord(19, nullptr, false, nullptr);
}

void TFrmTrezor::BintrClick(TObject *)
{
    if (!PoateAdaugaDocument())
        return;
    if (PTipIntrare)
    {
        // The point at the button's lower left corner, in screen coordinates, so the menu drops
        // down just below the button.
        const TPoint p = Bintr->ClientToScreen(TPoint(0, Bintr->Height()));
        PTipIntrare->Popup(p.X, p.Y);
    }
}

void TFrmTrezor::AddNewIntrare(int32_t TipIntrare)
{
    // The two types the menu offers; each has its own view below, 1 the invoice one and 3 the
    // receipt one. Another value would have no view of its own.
    if (TipIntrare != 1 && TipIntrare != 3)
        return;
    SetTipIntrare(TipIntrare);
    TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, Qlv32_MainSQLConnection);
    // The same guard as in BiesClick, for the purchase module.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            if (IntrariDB)
                TQlvDBModule::ReleaseModule(IntrariDB);
        }
    } elibereaza;
    IntrariDB->DinTrezorerie = true;
    TQlvDBDataViewInfo *v = TipIntrare == 1 ? IntrariDB->V_INTRARI_FACT : IntrariDB->V_INTRARI_CF;
    if (!v)
        return;
    if (!v->GetView(0)->Active())
        v->GetView(0)->Open();
    v->SetEditClass(FindEditFormClass("TFrmIntrari"));
    v->AddOneRecord(TipIntrare, nullptr, false, nullptr);
}

// ---- printouts ----

String TFrmTrezor::TextFundal()
{
    // The background text of a printout. A cancelled current line is tested first, so "Anulat"
    // wins over "Neoperat"; the latter appears only for a document not yet marked as operated and
    // with PrintNeoperat set to 1.
    TTrezorDB *m = Modul();
    if (m->Trezor1->Active() && !m->Trezor1->IsEmpty() && CodL(m->Trezor1, fTREZOR1_Anulat) == 1)
        return "Anulat";
    if (CodL(m->TrezorTable, fTREZOR_Operat) == 0)
        return Intreg(Constanta("PrintNeoperat")) == 1 ? "Neoperat" : String();
    return String();
}

// Common path of the two print buttons: confirm a repeated print, choose the list's version,
// print, then mark the document.
void TFrmTrezor::Tipareste(TQlvGlassButton *Buton, int32_t IdLista, bool TotDocumentul)
{
    TTrezorDB *m = Modul();
    if (!m || !m->TrezorTable->Active() || m->TrezorTable->IsEmpty())
        return;
    TDataSet *h = m->TrezorTable;
    const bool listat = CodL(h, fTREZOR_Listat) == 1;
    // The preselected answer is No, so pressing Enter by habit does not print a second copy.
    if (listat && MultiLangMsgDlg("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?",
                                  String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    if (!CereVerLista(IdLista, Buton, false, "Versiuni posibile", true))
        return;
    // Stays 0 when the document has no line, and the code is then passed on as 0.
    const int64_t linie =
        m->Trezor1->Active() && !m->Trezor1->IsEmpty() ? CodL(m->Trezor1, fTREZOR1_CodTrezor1) : 0;
    NMesajeDB::CodDocLink = linie;
    const int64_t cod = CodL(h, fTREZOR_CodTrezor);
    // A zero line code stands for the whole document here; otherwise only the current line's code
    // is handed over.
    TListTrezor l(cod, TotDocumentul ? 0 : linie, Buton, IdLista, false);
    l.WallPaper = TextFundal();
    // The mark is written after a successful first print only. A reprint leaves it alone, and a
    // print that was given up does not count.
    if (l.DoListare(String()) && !listat)
    {
        SetDocListat(int32_t(CodL(h, fTREZOR_TipDoc)), cod, "Listat", 1);
        // The documents list is brought up to date for this one row, if the current view can do
        // that; then the open document is read again so that it shows the new mark.
        if (auto *v = dynamic_cast<IQlvDBTableView *>(m->TrezorTable->CurrentView()))
            v->ViewRefreshRecord(cod);
        m->TrezorTable->NetRefresh();
    }
}

void TFrmTrezor::BPrintClick(TObject *)
{
    // Type 33 is printed whole, on list 226. The other types use list 199 with the current line.
    const bool decont = TipDoc() == 33;
    Tipareste(BPrint, decont ? 226 : 199, decont);
}

void TFrmTrezor::BPrintLinieClick(TObject *) { Tipareste(BPrintLinie, 226, false); }

// ---- wiring ----

void TFrmTrezor::ConecteazaComenzi()
{
    // Connects the window's events, menus and buttons to the methods above. The form owns the
    // menus and items created here.
    OnKeyDown = [this](TObject *, std::uint16_t &k, TShiftState sh) { FormKeyDown(k, sh); };
    OnResize = [this](TObject *) { FormResize(); };
    // Row heights are worked out again after a column has been moved.
    GridTrezor1->OnColumnMoved = [this](TObject *, int, int) { GridTrezor1->SetRowHeights(); };
    // Creates one named menu item, hangs it in the given menu and returns it, so the caller can
    // keep a pointer when the item is needed later.
    auto item = [this](TPopupMenu *p, const char *Name, const String &Caption, TNotifyEvent Click)
    {
        auto *i = new TMenuItem(this);
        i->SetName(Name);
        i->SetCaption(Caption);
        i->OnClick = std::move(Click);
        p->Items()->Add(i);
        return i;
    };
    Salvareintermediara1 = item(MenuTrezor, "Salvareintermediara1", "Salvare intermediara",
                                [this](TObject *s) { Salvareintermediara1Click(s); });
    Mesajeoffline1 =
        item(MenuTrezor, "Mesajeoffline1", "Mesaje off line", [this](TObject *s) { MesajeOffLineClick(s); });
    IncasareViramente1->OnClick = [this](TObject *) { GetPlatiVirament(); };
    PopupToate = new TPopupMenu(this);
    PopupToate->SetName("PopupToate");
    item(PopupToate, "AdaugaCampanie1", "Adauga linie curenta la costuri campanie marketing",
         [this](TObject *s) { AdaugaLaCampanieClick(s); });
    bToate->OnClick = [this](TObject *)
    {
        const TPoint p = bToate->ClientToScreen(TPoint(0, bToate->Height()));
        PopupToate->Popup(p.X, p.Y);
    };
    PopupTrezor1 = new TPopupMenu(this);
    PopupTrezor1->SetName("PopupTrezor1");
    AnuleazaLegaturaComanda1 = item(PopupTrezor1, "AnuleazaLegaturaComanda1", "Anuleaza legatura cu comanda",
                                    [this](TObject *s) { AnuleazaLegaturaComandaClick(s); });
    GridTrezor1->SetPopupMenu(PopupTrezor1);
    PTipIntrare = new TPopupMenu(this);
    PTipIntrare->SetName("PTipIntrare");
    item(PTipIntrare, "IntraridelaFurnizori1", "Intrari pe &Factura", [this](TObject *) { AddNewIntrare(1); });
    item(PTipIntrare, "IntraripeChitantaBon1", "Intrari pe Chitanta/Bon", [this](TObject *) { AddNewIntrare(3); });
    Bintr->OnClick = [this](TObject *s) { BintrClick(s); };
    Bies->OnClick = [this](TObject *s) { BiesClick(s); };
    BPrint->SetHint("Document");
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BPrintLinie->SetHint("Listare linie");
    BPrintLinie->OnClick = [this](TObject *s) { BPrintLinieClick(s); };
    bTaxDecl->OnClick = [this](TObject *s) { bTaxDeclClick(s); };
    BExtTrezor->OnClick = [this](TObject *s) { BExtTrezorClick(s); };
    // A layout may lack either column. The handler is attached only when the column is there, and
    // the window works without the shortcut otherwise.
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "Autonumbering"))
        c->OnTitleButtonClick = [this](TObject *s) { GridTrezor1PrimaColoanaTitleClick(s); };
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "NrDoc"))
        c->OnTitleButtonClick = [this](TObject *s) { RenumeroteazaLinii(s); };
}
