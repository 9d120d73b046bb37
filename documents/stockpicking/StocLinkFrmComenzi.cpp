// The stock picking window's smaller commands: the quantity entered through the dimensional-unit dialog, the
// information line, the currency unit price, the hidden price columns, the acquisition-type toggle and the serial
// scanning mode.
#include "documents/stockpicking/StocLinkFrm.h"

#include "documents/stockpicking/StocControale.h"

#include "documents/imports/CNirSerii.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NCertifDB.h"
#include "documents/imports/CertifFrm.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

// The commands here work on the current row of ViewSToc: a handler reads its columns, puts the row
// in edit state if it is not there yet, writes, and in many cases posts through PosteazaGrid; the
// type toggle, the UM1 block and the unit dialog leave the row in edit. PozitiePropriu separates
// the document's own receipt positions, whose dimensions and serials may be changed, from other
// stock. Cell buttons are dispatched by field name to the Solve methods, most of which choose
// through Alege. Scanning mode locks the grid and spreads an entered quantity over the rows with
// the scanned serial.
void TStocLink::PosteazaGrid()
{
    if (ViewSToc->State() == dsEdit || ViewSToc->State() == dsInsert)
        ViewSToc->Post();
}

bool TStocLink::PozitiePropriu() const
{
    // With no open receipt table the document has no positions of its own, so each row counts as
    // foreign stock.
    if (!NirStoc || !NirStoc->Active())
        return false;
    // The search runs on a cloned cursor, so the current row of NirStoc does not move. A caller
    // that goes on to use the receipt row must therefore locate it in NirStoc itself, as
    // OnSaveRelatiiUM and SolveSerie do.
    TMemTable n;
    n.CloneCursor(*NirStoc, true);
    return n.Locate("CODNIRSTOC", Variant(int64_t(V("CODNIRSTOC"))));
}

// ---- dimensional units

void TStocLink::GetCantFromRelatiiUM()
{
    // The dialog lives in a global pointer while it is open. This method writes no quantity; that
    // happens in OnSaveRelatiiUM.
    FrmRelatieUMSpec = new TFrmRelatieUMSpec(this);
    // A local guard, so the dialog is freed and the global reset on every way out, including an
    // exception from ShowModal. The pointer is cleared before messages are processed, so no
    // handler run there finds a deleted dialog.
    struct Eliberare
    {
        ~Eliberare()
        {
            delete FrmRelatieUMSpec;
            FrmRelatieUMSpec = nullptr;
            Application->ProcessMessages();
        }
    } eliberare;
    FrmRelatieUMSpec->FOnInitData = [this](TObject *s) { OnInitRelatiiUM(s); };
    FrmRelatieUMSpec->FOnSaveData = [this](TObject *s) { OnSaveRelatiiUM(s); };
    FrmRelatieUMSpec->CodObiect = int64_t(V("CODOBIECT"));
    // The caption is taken by position, the thirteenth field of the delivery total line; inserting
    // or moving columns before it changes what is shown. A shorter table gives a blank caption.
    FrmRelatieUMSpec->PDen->SetCaption(LivrTOT->FieldCount() > 12 ? LivrTOT->Fields(12)->AsString() : String());
    FrmRelatieUMSpec->ShowModal();
}

// Fills the dialog from the current stock row; OnSaveRelatiiUM is its counterpart and must undo
// the same conversions.
void TStocLink::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = static_cast<TFrmRelatieUMSpec *>(Sender);
    d->D1 = V("D1");
    d->D2 = V("D2");
    d->D3 = V("D3");
    double a = 0, b = 0, c = 0;
    d->Rel = GetInfoRelatieUM(int64_t(V("CODOBIECT")), a, b, c);
    d->Par = ParitateLucru;
    // Dimensions belong to the receipt row, so they can be typed just for an own position; for
    // other stock the three boxes are read-only and coloured. OnSaveRelatiiUM applies the same
    // test before storing them.
    const bool propriu = PozitiePropriu();
    for (TQlvDBActiveEdit *e : {d->eD1, d->eD2, d->eD3})
        if (e)
        {
            e->SetReadOnly(!propriu);
            if (!propriu)
                e->SetColor(TColor(8170437));
        }
    TMemTable &m = *d->Manevra;
    if (m.State() != dsEdit && m.State() != dsInsert)
        m.Edit();
    // The dialog works in the quantity multiplied by the parity: PRELUAT 5 with parity 2 is shown
    // as 10, and saving divides 10 by 2 to get 5 again.
    m.FieldByName("Cant")->SetAsFloat(V("PRELUAT") * d->Par);
    m.FieldByName("D1")->SetAsFloat(d->D1);
    m.FieldByName("D2")->SetAsFloat(d->D2);
    m.FieldByName("D3")->SetAsFloat(d->D3);
    m.FieldByName("Par")->SetAsFloat(d->Par);
    m.FieldByName("CantUM1")->SetAsFloat(V("PRELUATUM1"));
    m.FieldByName("RelatieUM1")->SetAsInteger(d->Rel);
    d->Cod_UM = GetCodUMPrincipala(int64_t(V("UMSEC")));
    d->Den_UM = GetDenUMPrincipala(d->Cod_UM);
    d->Den_UM1 = DenUM1;
}

void TStocLink::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = static_cast<TFrmRelatieUMSpec *>(Sender);
    TMemTable &m = *d->Manevra;
    // The ownership test leaves NirStoc where it was, so the Locate is needed to bring it to this
    // position before Edit; without it the dimensions could land on another receipt row.
    if (PozitiePropriu() && NirStoc->Locate("CODNIRSTOC", Variant(int64_t(V("CODNIRSTOC")))))
    {
        NirStoc->Edit();
        for (const char *c : {"D1", "D2", "D3"})
            NirStoc->FieldByName(c)->SetAsFloat(m.FieldByName(c)->AsFloat());
        NirStoc->Post();
        // The grid row receives the same three dimensions as the receipt row, so the two stay in
        // step. It is posted before the quantity is written below in an edit of its own.
        ViewSToc->Edit();
        for (const char *c : {"D1", "D2", "D3"})
            ViewSToc->FieldByName(c)->SetAsFloat(m.FieldByName(c)->AsFloat());
        PosteazaGrid();
    }
    // The parity is read back from the dialog's table, not from ParitateLucru, so the division
    // uses the value the dialog holds at saving.
    const double par = m.FieldByName("Par")->AsFloat();
    if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
        ViewSToc->Edit();
    // A zero parity gives a taken quantity of 0 instead of a division by zero. No post follows
    // here, so the row is left in edit.
    ViewSToc->FieldByName("PRELUAT")->SetAsFloat(par != 0 ? m.FieldByName("Cant")->AsFloat() / par : 0);
}

void TStocLink::StocGridColumns12TitleButtonClick()
{
    // The dialog changes the taken quantity, so it is not offered in browse mode, nor for a row
    // without a positive UM1.
    if (!BrowseMode && V("UM1") > 0)
        GetCantFromRelatiiUM();
}

// ---- information line, prices

String TStocLink::TipDocIntrare() const
{
    const int t = int(V("TIPINTRARESTOC"));
    // The type is used as an index into QlvMachete, so it is held to 0..41; a value outside, such
    // as 42, gets the dotted text below instead of a read past the accepted range.
    if (t >= 0 && t <= 41)
        return "    Tip Intrare: " + QlvMachete[t].NumePresc + "     ";
    return "    Tip Intrare: " + String(" ...;");
}

void TStocLink::SetInfoLine()
{
    FmtInfoLinieStoc->SetCaption(TipDocIntrare());
}

void TStocLink::GInfoColumns3TitleButtonClick()
{
    // The price is recomputed just where the user could have typed it: a missing or read-only
    // PUVal column ends the method.
    TQlvDBColumn *c = GInfo->GetColumnByFieldName("PUVal");
    if (!c || c->ReadOnly())
        return;
    TField *intrat = F("INTRATLA");
    // The rate is asked for the day the position entered stock; when that date is absent or null
    // an empty date text is passed.
    double curs = GetCursMoneda(int32_t(KConst->AsInteger("MonedaSitV")), int32_t(KConst->AsInteger("BancaSitV")),
                                intrat && !intrat->IsNull() ? DateToStr(intrat->AsDateTime()) : String());
    // A zero rate is replaced by 1, which avoids dividing by zero and makes the currency price
    // equal the acquisition price.
    if (curs == 0)
        curs = 1;
    ViewSToc->Edit();
    // Example: PRETACHIZ 100 at a rate of 4.5 gives 22.2222, rounded to four decimals.
    ViewSToc->FieldByName("PUVAL")->SetAsFloat(QlvRound(V("PRETACHIZ") / curs, 4));
    PosteazaGrid();
}

bool TStocLink::CheckColumnStocHidden(const String &FieldName) const
{
    // Prices are hidden in blind mode alone; otherwise no column is.
    if (!Blind)
        return false;
    const String camp = UpperCase(FieldName);
    // One exception to blind mode: PRET stays visible on an own position with a non-zero DIFPRET.
    // The name is put in upper case first, so the caller's spelling does not matter.
    if (camp == "PRET" && PozitiePropriu() && V("DIFPRET") != 0)
        return false;
    return camp == "PRETACHIZ" || camp == "PRET" || camp == "PUVAL";
}

void TStocLink::SetTipAchiz()
{
    // Toggles the acquisition type: 7 becomes 1, and whatever else the row holds, not just 1,
    // becomes 7. The old value is kept because the choice below depends on it.
    const int vechi = int(V("TIPDOCACHIZ"));
    if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
        ViewSToc->Edit();
    if (vechi == 7)
    {
        ViewSToc->FieldByName("TIPDOCACHIZ")->SetAsInteger(1);
        ViewSToc->FieldByName("FURNIZOR")->Clear();
        return;
    }
    ViewSToc->FieldByName("TIPDOCACHIZ")->SetAsInteger(7);
    // FURNIZOR shows a warehouse name for type 7 and a partner name otherwise, as in SolveFurn, so
    // the codes and the name of the former kind are cleared together when switching to 7.
    for (const char *c : {"CODPART", "CODGESTPROD", "FURNIZOR"})
        ViewSToc->FieldByName(c)->Clear();
    // With this setting at 1 the row's own warehouse is proposed as the producing one, code and
    // name together, so the two agree without a search.
    if (KConst->AsInteger("GestProdImpl") == 1)
    {
        ViewSToc->FieldByName("CODGESTPROD")->SetAsFloat(V("GEST"));
        ViewSToc->FieldByName("FURNIZOR")->SetAsString(GetDenGest(int64_t(V("GEST"))));
    }
}

// ---- scanning

void TStocLink::BScanareClick()
{
    SetModScanare(FModScanare == 0 ? 1 : 0);
}

void TStocLink::SetModScanare(int32_t Valoare)
{
    // Grid, OK and Cancel are locked while scanning, so typed or scanned characters go to the code
    // box and not into a cell. The field is also what the button and F4 read to decide the next
    // state.
    FModScanare = Valoare;
    const bool scanare = Valoare != 0;
    StocGrid->SetEnabled(!scanare);
    // Leaving scanning must not enable OK in a window opened for browsing, hence the second
    // condition.
    BClose->SetEnabled(!scanare && !BrowseMode);
    BCancel->SetEnabled(!scanare);
    ECodBare->SetVisible(scanare);
    BScanare->SetTabStop(!scanare);
    BScanare->SetCaption(String(scanare ? "Blocare scanare" : "Scanare serie") + " (F4)");
    if (scanare)
    {
        ECodBare->SetText(String());
        // Focus is requested only when the box can take it, since setting focus on a control that
        // cannot receive it is an error in the VCL.
        if (ECodBare->CanFocus())
            ECodBare->SetFocus();
    }
}

void TStocLink::DoPreluareFromScanner(const String &CodBare)
{
    // The quantity still needed is proposed, and the user may change it between 0 and 999999999.
    // Cancelling the prompt leaves all rows as they were.
    double q = PrelObj->RestDeStins();
    if (!InputFloatValue("Cantitate :", "Introdu cantitate ", q, 0, 999999999))
        return;
    // The quantity is spread over the rows in grid order until it runs out. With 5 requested and
    // two matching rows of stock 3 and 4, the first gets 3, the second min(4, 2) = 2, and the loop
    // stops at q = 0.
    for (ViewSToc->First(); !ViewSToc->Eof() && q > 0; ViewSToc->Next())
    {
        // Rows without positive stock are passed over even if the serial matches; the serial must
        // equal the scanned text exactly.
        if (V("STOC") <= 0 || ViewSToc->FieldByName("SERIE")->AsString() != CodBare)
            continue;
        const double ia = std::min(V("STOC"), q);
        DSStocRecordChanged();
        ViewSToc->Edit();
        ViewSToc->FieldByName("PRELUAT")->SetAsFloat(ia);
        PosteazaGrid();
        q -= ia;
    }
}

void TStocLink::ECodBareKeyDown(uint16_t &Key)
{
    // Nothing is searched until Enter is pressed, and a blank box is ignored, so rows without a
    // serial cannot be matched by accident.
    if (Key != VK_RETURN || Trim(ECodBare->Text()).isEmpty())
        return;
    DoPreluareFromScanner(Trim(ECodBare->Text()));
    // Cleared after each code, so the next scan starts in an empty box and is not appended to the
    // last one.
    ECodBare->SetText(String());
}

// ---- menus, keys, layout

namespace
{
// The first row of a query on the main connection, in Rand; false when there is none.
bool PrimulRand(const String &Sql, TQlvDBSQLTable &Rand)
{
    // The caller owns the table, which stays open on its first row so that the fields can be read
    // after a true result.
    Rand.SetConnection(Qlv32_MainSQLConnection);
    Rand.SetSQLText(Sql);
    Rand.Open();
    return !Rand.IsEmpty();
}
} // namespace

void TStocLink::PopupMenu1Popup()
{
    CodNirstoc->SetCaption("Cod NirStoc : " + IntToStr(int64_t(V("CODNIRSTOC"))));
    bool ci = false;
    // The internal order is looked up for type 7 alone, so other rows open the menu without a
    // query. The link runs from the receipt position through NIRSTOC1 and COMANDA1 to an order of
    // document type 53.
    if (V("TIPDOCACHIZ") == 7)
    {
        TQlvDBSQLTable c(nullptr);
        if (PrimulRand("SELECT C.NRDOC, C.DATADOC FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1, <OWNER>.NIRSTOC1 NS1 "
                       "WHERE C.CODCOMANDA = C1.CODCOMANDA AND NS1.CODCOMANDA1 = C1.CODCOMANDA1 AND NS1.CODNIRSTOC = " +
                           IntToStr(int64_t(V("CODNIRSTOC"))) + " AND C.TIPDOC = 53",
                       c) &&
            c.FieldByName("NRDOC")->AsFloat() > 0)
        {
            ci = true;
            InfoComandaInterna->SetCaption("Ci " + c.FieldByName("NRDOC")->AsString() + "/" +
                                           c.FieldByName("DATADOC")->AsString());
        }
    }
    // Set on each opening, so a caption left from an earlier row is not shown for a row without
    // such an order.
    InfoComandaInterna->SetVisible(ci);
    // The caption names what the click will do, the reverse of the current state.
    BlocareCantUM1->SetCaption(V("BLOCATUM1") != 0 ? "Deblocare UM1" : "Blocare UM1");
}

void TStocLink::BlocareCantUM1Click()
{
    if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
        ViewSToc->Edit();
    ViewSToc->FieldByName("BLOCATUM1")->SetAsInteger(V("BLOCATUM1") == 0 ? 1 : 0);
}

void TStocLink::FmtInfoLinieStocClick()
{
    ShowInfoDocIntrare(int64_t(V("CODNIRSTOC")));
}

void TStocLink::ShowInfoDocIntrare(int64_t CodNirStoc)
{
    // The menu is emptied first; otherwise the document of the previously clicked position would
    // still be listed.
    PopUpInfoDoc->Items()->Clear();
    TQlvDBSQLTable n(nullptr);
    if (!PrimulRand("SELECT N.*  FROM <OWNER>.NIR N, <OWNER>.NIRSTOC NS WHERE NS.CODNIRStoc = " + IntToStr(CodNirStoc) +
                        " AND N.CODNIR = NS.CODNIR",
                    n))
        return;
    // The reception type decides which table holds the source document: 1 to 9 INTRARI, 12 and 13
    // TRANSF, 14 to 26 IESIRI. Type 13, for example, is read from TRANSF by CODTRANSF, while type
    // 10 leaves the query empty and the NIR row itself is used.
    const int tip = n.FieldByName("TIPNIR")->AsInteger();
    String sql;
    if (tip >= 1 && tip <= 9)
        sql = "SELECT PREFIXDOC, NRDOC, DATADOC FROM <OWNER>.INTRARI WHERE CODINTR = " +
              IntToStr(n.FieldByName("CODINTR")->AsLargeInt());
    else if (tip == 12 || tip == 13)
        sql = "SELECT PREFIXDOC, NRDOC, DATADOC FROM <OWNER>.TRANSF WHERE CODTRANSF = " +
              IntToStr(n.FieldByName("CODTRANSF")->AsLargeInt());
    else if (tip >= 14 && tip <= 26)
        sql = "SELECT PREFIXDOC, NRDOC, DATADOC FROM <OWNER>.IESIRI WHERE CODIES = " +
              IntToStr(n.FieldByName("CODIES")->AsLargeInt());
    TQlvDBSQLTable d(nullptr);
    TDataSet *sursa = &n;
    if (!sql.isEmpty())
    {
        // A type that has a source table but no matching row there ends without a menu; it does
        // not fall back to the reception.
        if (!PrimulRand(sql, d))
            return;
        sursa = &d;
    }
    // a reception of another kind names its document itself
    TField *prefix = sursa->FindField("PREFIXDOC"), *nr = sursa->FindField("NRDOC"),
           *data = sursa->FindField("DATADOC");
    // Number and date are required for the text, whereas a missing prefix is just left blank.
    if (!nr || !data)
        return;
    auto *m = new TMenuItem(PopUpInfoDoc);
    m->SetCaption((prefix ? prefix->AsString() : String()) + " " + nr->AsString() + "/" + data->AsString());
    m->SetVisible(true);
    PopUpInfoDoc->Items()->Add(m);
    // Left and Top are relative to the label's parent, so the parent does the conversion. A label
    // at 10, 20 with height 15 opens the menu at the screen position of 10, 35, just below it.
    const TPoint p = FmtInfoLinieStoc->Parent()->ClientToScreen(
        TPoint{FmtInfoLinieStoc->Left(), FmtInfoLinieStoc->Top() + FmtInfoLinieStoc->Height()});
    PopUpInfoDoc->Popup(p.X, p.Y);
}

void TStocLink::QlvTitleFormKeyDown(uint16_t &Key)
{
    // A handled key is set to 0 so that the focused control does not act on it too. F3 is left
    // untouched when the grid has no separator mode.
    if (Key == VK_F3)
    {
        // the stock grid's own column-set switch, wherever the focus is
        if (StocGrid->SeparatorMode != smsNone)
        {
            StocGrid->ShowHideSecundaryColls(StocGrid);
            Key = 0;
        }
    }
    else if (Key == VK_F4)
    {
        Key = 0;
        BScanareClick();
    }
    else if (Key == VK_ESCAPE)
    {
        Key = 0;
        SetModalResult(mrCancel);
    }
}

void TStocLink::QlvTitleFormResize()
{
    StocGrid->ExpandToGridWidth();
    GInfo->ExpandToGridWidth();
}

void TStocLink::QlvNiceButton2Click() { StocGrid->FindText(); }

void TStocLink::QlvNiceButton1Click() { StocGrid->FindNext(); }

void TStocLink::StocGridEnter()
{
    // Decided each time the grid gets the focus, since the row set may have changed; an empty grid
    // is read-only, so typing cannot start a new row.
    StocGrid->SetReadOnly(ViewSToc->IsEmpty());
}

void TStocLink::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // The present height is the default, so the panel keeps its designed size until a height has
    // been saved. The key must match the one in WriteChild.
    PTop->SetHeight(LoadInteger("PTop_Height", PTop->Height()));
}

void TStocLink::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("PTop_Height", PTop->Height(), -1);
}

// ---- choosers

void TStocLink::CreeazaLookupuri()
{
    // The connection is handed over as a function, not as a value, so it is read when the lookup
    // calls it and not when the window is built.
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCCertif = new TCardLookup<TCertifDB>(this, "DCCertif", CertifDB, &TCertifDB::Make, principala,
                                          [](TCertifDB *m)
                                          {
                                              // the certificates' view reads the session table of their lines
                                              if (Quelvar_POSTGRES && Qlv32_MainSQLConnection)
                                                  Qlv32_MainSQLConnection->ExecuteDirect(
                                                      "CALL CREATE_QLV_TEMP('TMP_CERTIFC')");
                                              return m->ViewMic;
                                          },
                                          [](TComponent *o) -> TComponent * { return new TFrmCertif(o); });
    DCCentreCost = new TCardLookup<TCentreCostDB>(
        this, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make, principala,
        [](TCentreCostDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    auto *nod = new TCardLookup<TAnalizaDB>(this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, principala,
                                            [](TAnalizaDB *m) { return m->ViewAnalizaNod; });
    // The search properties are reached through a hook run after the lookup connects; if there are
    // none, the analysis step is simply not installed.
    nod->DupaConectare = [this, nod](TDataSet *)
    {
        TQlvDBDataViewProps *p = nod->Props();
        if (!p)
            return;
        // the module's own preparation of the node search runs after the analysis is picked
        p->BeforeShowSearch = [this, proprie = p->BeforeShowSearch](TObject *s, TDataSet *d)
        {
            // The module's own handler was captured before being replaced, so it can still be
            // called here and the two run in sequence. The order matters: the analysis must be
            // picked before the node search is prepared.
            BeforeShowAnaliza();
            if (proprie)
                proprie(s, d);
        };
    };
    DCAnalizaNod = nod;
    DCAnaliza = new TCardLookup<TAnalizaDB>(this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, principala,
                                            [](TAnalizaDB *m) { return m->ViewMic; });
    // One row per lookup column: grid, field, nomenclature, key field and displayed field. The
    // certificate appears twice because both grids show it; a new lookup column needs just another
    // row.
    struct TLegatura
    {
        TQlvDBGrid *Grid;
        const char *Camp;
        TQlvDBDataConnection *DC;
        const char *Cheie, *Afisare;
    } const legaturi[] = {{StocGrid, "CodCertif", DCCertif, "CODCERTIF", "NRCERTIF"},
                          {GInfo, "CodCertif", DCCertif, "CODCERTIF", "NRCERTIF"},
                          {GInfo, "CodAnalizaNod", DCAnalizaNod, "CODANALIZANOD", "DENUMIRE"},
                          {GInfo, "CodCentru", DCCentreCost, "CODCENTRU", "SIMBOL"}};
    for (const TLegatura &l : legaturi)
        stocctrl::Lookup(l.Grid, l.Camp, l.DC, l.Cheie, l.Afisare);
}

void TStocLink::BeforeShowAnaliza()
{
    // The cast relies on CreeazaLookupuri having created DCAnaliza as exactly this type; change
    // both together.
    auto *analize = static_cast<TCardLookup<TAnalizaDB> *>(DCAnaliza);
    analize->Conecteaza();
    TDataSet *a = DCAnaliza->DataSet();
    if (!a)
        return;
    if (!a->Active())
        a->Open();
    if (!a->IsEmpty())
        if (TQlvDBDataViewProps *p = DCAnaliza->Props())
        {
            QChar key(13);
            p->ShowSearch(key, GInfo, -1, EXPERT_CodAnaliza, -1);
        }
    // the nodes of the analysis picked
    if (TDataSet *n = DCAnalizaNod->DataSet(); n && n->Active())
    {
        // A dataset that is already open keeps the rows it fetched, so it is closed and reopened
        // to read the nodes again; one not yet open needs nothing here.
        n->Close();
        n->Open();
    }
}

void TStocLink::StocGridEditButtonClick()
{
    // The selected column decides the action; with no selected field, or a column not listed, the
    // button does nothing.
    TField *f = StocGrid->SelectedField();
    const String camp = f ? UpperCase(f->FieldName()) : String();
    if (camp == "LOCATIE")
        SolveLocatie();
    else if (camp == "SERIE")
        SolveSerie();
    else if (camp == "FURNIZOR")
        SolveFurn();
    else if (camp == "DENUMSTOCARE")
        SolveUMStocare();
    else if (camp == "TIPDOCACHIZ")
        SetTipAchiz();
}

void TStocLink::SolveSerie()
{
    // The quantity comes first because it is passed to the serial dialog as CantNir.
    if (V("PRELUAT") == 0)
    {
        MultiLangMsgDlg("Pentru a introduce  serii trebuie sa precizezi mai intai cantitatea !", "Atentie !", mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    const int64_t ns = int64_t(V("CODNIRSTOC"));
    // Serials can be entered just for a position of this document. The Locate also moves NirStoc
    // to that row, which the reads of type, object and totals below depend on.
    if (!PozitiePropriu() || !NirSer || !NirStoc->Locate("CODNIRSTOC", Variant(ns)))
    {
        MultiLangMsgDlg("Incoerenta  STOCMOMENT - NIRSTOC ## Nu poti selecta seria ?", "Atentie !", mtWarning, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    TInfoNirStoc info;
    info.CantNir = V("PRELUAT");
    info.CodNIRStoc = ns;
    info.TipSerie = NirStoc->FieldByName("TIPSERIE")->AsInteger();
    info.CodObiect = NirStoc->FieldByName("CODOBIECT")->AsLargeInt();
    // Removes the filter on every exit, including the early return and an exception, so NirSer
    // shows the serials of all positions again.
    struct Curatare
    {
        TDataSet *NirSer;
        ~Curatare()
        {
            NirSer->SetFiltered(false);
            NirSer->SetFilter(String());
        }
    } curatare{NirSer};
    NirSer->SetFilter("CodNirStoc = " + IntToStr(ns));
    NirSer->SetFiltered(true);
    {
        // The inner block destroys the dialog before NirSer is read. The name and the three totals
        // are taken by field position (41, 6, 22, 23), so the column order of NirStoc matters.
        TENirSerii e(this, nullptr, &info, NirSer, false);
        e.DenObiect = NirStoc->Fields(41)->AsString();
        e.TotalUM = NirStoc->Fields(6)->AsFloat();
        e.TotalUM1 = NirStoc->Fields(22)->AsFloat();
        e.TotalUM2 = NirStoc->Fields(23)->AsFloat();
        e.ShowModal();
    }
    // The filter is still on, so this asks whether this position has serials, not whether the
    // table has some.
    if (NirSer->IsEmpty())
        return;
    if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
        ViewSToc->Edit();
    // The serial row that is current after the dialog is copied to the grid; a column the grid row
    // does not have is skipped.
    for (const char *c : {"CODNIRSER", "SERIE", "CODSERIE"})
        if (TField *g = F(c))
            g->SetValue(NirSer->FieldByName(c)->Value());
    if (TField *g = F("TG"))
        g->SetValue(NirSer->Fields(13)->Value());
    PosteazaGrid();
}

bool TStocLink::Alege(TQlvDBDataConnection *DC, TQlvDBDataViewInfo *Info, int64_t Init,
                      const std::function<void()> &Inainte)
{
    if (!Info)
        return false;
    // The window's address, cut to its low 30 bits, serves as the number for the view; the mask
    // keeps it non-negative in a 32-bit integer.
    DC->SetDataSet(Info->GetView(intptr_t(this) & 0x3FFFFFFF));
    TQlvDBDataViewProps *p = DC->Props();
    if (!p)
        return false;
    // The callback runs once the view is attached but before it is opened here, so what it sets is
    // in force when the rows are read.
    if (Inainte)
        Inainte();
    if (TDataSet *v = DC->DataSet(); v && !v->Active())
        v->Open();
    QChar key(13);
    // True means a row was picked and the view stands on it; the callers read code and name from
    // there. Any other result leaves the stock row unchanged.
    return p->ShowSearch(key, StocGrid, -1, Init, -1) == mrOk;
}

void TStocLink::SolveLocatie()
{
    TQlvDBModule::AllocModule(DBLocatii, &TDBLocatii::Make, Qlv32_MainSQLConnection);
    auto inainte = [this]
    {
        // the locations of the line's warehouse, starting on the row's
        SetGestCurentaLocatii(GestLivrare, int64_t(V("CODLOCATIE")));
        // An already open view would still list the former warehouse, so it is reopened; a closed
        // one is opened by Alege right after.
        if (TDataSet *v = DsLocatiiGest->DataSet(); v && v->Active())
        {
            v->Close();
            v->Open();
        }
    };
    if (!Alege(DsLocatiiGest, DBLocatii->ViewMicLocatii, int64_t(V("CODLOCATIE")), inainte))
        return;
    TDataSet *v = DsLocatiiGest->DataSet();
    if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
        ViewSToc->Edit();
    // The key is the view's first field. Code and name are written together, since the grid row
    // stores both and does not look the name up.
    ViewSToc->FieldByName("CODLOCATIE")->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    ViewSToc->FieldByName("LOCATIE")->SetAsString(v->FieldByName("Denumire")->AsString());
    PosteazaGrid();
}

void TStocLink::SolveFurn()
{
    // For type 7 the supplier is a warehouse, otherwise a partner. The same flag picks the
    // nomenclature, the code column and the name field, so the three must stay matched.
    const bool productie = V("TIPDOCACHIZ") == 7;
    TQlvDBDataConnection *dc = productie ? DCGest : DCPart;
    bool ales;
    if (productie)
    {
        TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
        ales = Alege(dc, DBGest->ViewMic, int64_t(V("CODGESTPROD")), nullptr);
    }
    else
    {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        ales = Alege(dc, DBPart->ViewMic, int64_t(V("CODPART")), nullptr);
    }
    if (!ales)
        return;
    TDataSet *v = dc->DataSet();
    if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
        ViewSToc->Edit();
    ViewSToc->FieldByName(productie ? "CODGESTPROD" : "CODPART")->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    ViewSToc->FieldByName("FURNIZOR")->SetAsString(v->FieldByName(productie ? "Den_Gest" : "Den_Part")->AsString());
    PosteazaGrid();
}

void TStocLink::SolveUMStocare()
{
    TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, Qlv32_MainSQLConnection);
    // only the units that share the main unit of the row's current one
    SetUMPrincipala(GetCodUMPrincipala(int64_t(V("UMSEC"))));
    // The main unit is set before this call because Alege may open the view, whose rows depend on
    // it.
    if (!Alege(DCUMSec, DBUm->ViewMicUMSec, int64_t(V("UMSEC")), nullptr))
        return;
    TDataSet *v = DCUMSec->DataSet();
    if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
        ViewSToc->Edit();
    ViewSToc->FieldByName("UMSEC")->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    ViewSToc->FieldByName("DENUMSTOCARE")->SetAsString(v->FieldByName("Den_UM1")->AsString());
    PosteazaGrid();
}
