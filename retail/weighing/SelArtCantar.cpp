/*
 * Offers the user the scale weighings available for one header, date and destination, and turns
 * them into document lines or, when called from reporting, into internal-order reporting rows. The
 * constructor reads the header, has the server prepare and reserve the list, and opens it as
 * Cantariri. DoSelectArtCantar then sets the column positions for the document type and shows the
 * form, where an internal order can be attached to one weighing or to all. The real work happens
 * while the form closes: CloseQuery checks the reservation, then DoClose either releases it or
 * generates from Cantariri. Results reach the caller through DocTbl, LinkTbl, the callbacks and
 * the flags ArticoleCantar and Preluate.
 */
#include "retail/weighing/SelArtCantar.h"
#include "retail/weighing/CantarDB.h"

#include "nomenclatures/NProiectSecDB.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// positions in TMP_CANTARIRI_PE_LOT
enum : int32_t
{
    // The table is read with SELECT *, so these numbers must follow its column order. A column
    // inserted before one of them shifts the reads without an error at compile time.
    fCant_CodObiect = 0,
    fCant_NetKg = 1,
    fCant_CodSerie = 4,
    fCant_CodCmd1 = 5,
    fCant_CodCmdProdMat = 6,
    fCant_CodComanda = 7,
    fCant_Comanda = 9
};

// Groups document types by the kind of destination. The group goes to the server as a parameter
// and also selects the header field in CampDestinatie, so a type moved to another group changes
// both. For example, type 24 falls in group 5, whose field for it is CODGESTPROD. Zero means no
// destination, and FCodDest then stays 0.
int32_t DestinatieDupaTip(int32_t Tip)
{
    if ((Tip >= 1 && Tip <= 5) || Tip == 8 || Tip == 9)
        return 1;
    if (Tip == 16 || (Tip >= 18 && Tip <= 22))
        return 2;
    if (Tip == 7 || Tip == 53)
        return 3;
    if (Tip == 6)
        return 4;
    if (Tip == 13 || Tip == 14 || Tip == 15 || Tip == 24 || Tip == 43)
        return 5;
    if (Tip == 23 || Tip == 44)
        return 6;
    if (Tip == 12)
        return 7;
    return 0;
}

// The header field holding the destination's code
const char *CampDestinatie(int32_t Tip)
{
    switch (DestinatieDupaTip(Tip))
    {
    case 1:
    case 2:
        return "PARTENER";
    // The group alone does not settle the field: in group 3, type 7 reads CODGESTPROD and type 53
    // reads CODGEST.
    case 3:
        return Tip == 7 ? "CODGESTPROD" : "CODGEST";
    case 4:
        return "CODSUBUNIT";
    case 5:
        // In group 5, type 13 reads CODGESTCMD, type 43 reads CODGEST, and types 14, 15 and 24
        // read CODGESTPROD.
        return Tip == 13 ? "CODGESTCMD" : Tip == 43 ? "CODGEST" : "CODGESTPROD";
    case 6:
        return Tip == 44 ? "SUBUNITSURSA" : "CODSUBUNIT";
    case 7:
        return "CODGESTCMD";
    default:
        return nullptr;
    }
}

// A null dataset or a missing field gives 0, so the caller cannot tell these from a stored zero.
int64_t Intreg(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsLargeInt() : 0;
}

// A negative position is skipped silently. This lets GenereazaLinie use one sequence of writes for
// all document layouts, whichever columns each of them has.
void Scrie(TDataSet *d, int32_t Pozitie, const Variant &Valoare)
{
    if (Pozitie >= 0)
        d->Fields(Pozitie)->SetValue(Valoare);
}

// The form is both owner and parent of the button. The modal result is what closes the form, and
// CloseQuery and DoClose decide by it; mrNone leaves the form open.
TQlvNiceButton *Buton(TESelArtCantar *f, const char *Name, const char *Caption, int L, TModalResult R)
{
    auto *b = new TQlvNiceButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, 412, 110, 30);
    b->SetAnchors({akRight, akBottom});
    b->SetModalResult(R);
    return b;
}
} // namespace

// The order matters here: type, article, destination, subunit and date are all parameters of the
// server call, and that call must run before Cantariri is opened, because it fills the table being
// read.
TESelArtCantar::TESelArtCantar(const String &aDen, TDataSet *aMasterTbl, TDataSet *aDocTbl, TDataSet *aSeriiTmpTbl,
                               int64_t aCodGest, TDataSet *aLinkTbl, int64_t aCodComanda1)
    : TQlvDBEditForm(nullptr), FGestiune(aCodGest), FCodComanda1(aCodComanda1), FDen(aDen), DocTbl(aDocTbl),
      MasterTbl(aMasterTbl), SeriiTmpTbl(aSeriiTmpTbl), LinkTbl(aLinkTbl)
{
    SetName("ESelArtCantar");
    CreateTitleBar();
    SetCaption("Articole cantarite disponibile");
    SetClientSize(560, 450);
    SetPosition(poMainFormCenter);

    // Without a header the chooser works as for type 7, with the session's subunit and the date
    // taken from the DataRap field of DocTbl.
    FTipDoc = MasterTbl ? int32_t(Intreg(MasterTbl, "TipDoc")) : 7;
    // When the caller gives an order line, its article narrows the list; 0 is passed when there is
    // no such line.
    FCodObiect = FCodComanda1 > 0 ? GetValInt(FCodComanda1, "CODCOMANDA1", "CODOBIECT", "COMANDA1") : 0;
    FDestinatie = DestinatieDupaTip(FTipDoc);
    const char *camp = CampDestinatie(FTipDoc);
    FCodDest = camp && MasterTbl ? Intreg(MasterTbl, camp) : 0;
    if (MasterTbl)
    {
        FSubunitate = Intreg(MasterTbl, "Subunitatea");
        TField *d = MasterTbl->FindField("DataDoc");
        FDataRef = d ? d->AsDateTime() : TDateTime();
    }
    else
    {
        FSubunitate = g_SubunitateDoc;
        TField *d = DocTbl ? DocTbl->FindField("DataRap") : nullptr;
        FDataRef = d ? d->AsDateTime() : TDateTime();
    }

    LInfo = new TLabel(this);
    LInfo->SetName("LInfo");
    LInfo->SetParent(this);
    LInfo->SetBounds(8, 36, 540, 20);
    gCantar = new TQlvDBGrid(this);
    gCantar->SetName("gCantar");
    gCantar->SetParent(this);
    gCantar->SetBounds(8, 60, 544, 344);
    gCantar->SetAnchors({akLeft, akTop, akRight, akBottom});
    gCantar->SetAllowedOps({aoSearch});
    struct TCol
    {
        const char *Camp, *Titlu;
    };
    for (const TCol &c : {TCol{"DenObiect", "Articol"}, TCol{"NetKg", "Cantarit Net"}, TCol{"Serie", "Serie"},
                          TCol{"Comanda", "Comanda"}})
    {
        auto *col = static_cast<TQlvDBColumn *>(gCantar->Columns()->Add());
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetReadOnly(true);
        if (String(c.Camp) == "Comanda")
        {
            // The order column has two entry points: the button in a cell attaches an order to the
            // current weighing, while the button in the column title attaches it to all of them.
            col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
            col->OnTitleButtonClick = [this](TObject *) { PreiaCodComanda(); };
        }
    }
    gCantar->OnEditButtonClick = [this](TObject *) { PreiaOComanda(); };
    gCantar->OnResize = [this](TObject *) { LatimeColoane(); };
    bOk = Buton(this, "bOk", "O&K", 202, mrOk);
    BClose = Buton(this, "BClose", "&Renunt", 322, mrCancel);
    bNew = Buton(this, "bNew", "&Nou", 442, mrNone);
    bNew->SetVisible(false);

    // the list, prepared on the server, which reserves its weighings for the user
    FDataText = Copy(FormatDateTime("dd.mm.yyyy", FDataRef), 1, 10);
    {
        const TCursor c = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
        try
        {
            qlvtools::CallProc("PKG_CANTAR.CANTARIRI_PE_LOT",
                               {FDataText, int64_t(FDestinatie), FCodDest, int64_t(FTipDoc), FSubunitate, FCodObiect});
        }
        catch (const Exception &)
        {
            // the list is then what the session table holds
            qlvdata::TraceIgnoredError("CANTARIRI_PE_LOT");
        }
        // Reached after a failed call too, since the handler above swallows the Exception;
        // otherwise the hourglass would stay on.
        Screen->SetCursor(c);
    }
    Cantariri = new TQlvDBSQLTable(nullptr);
    Cantariri->SetConnection(Qlv32_MainSQLConnection);
    // Orders attached in the grid are posted to the local cache, and nothing in this class sends
    // them to the server. GenereazaLinie and GenereazaRaportare read them back from this same
    // dataset, so it must not be reopened between the choice and the generation.
    Cantariri->SetCachedUpdates(true);
    Cantariri->SetSQLText("SELECT * FROM TMP_CANTARIRI_PE_LOT");
    Cantariri->Open();
    Cantariri->Fields(fCant_NetKg)->SetDisplayFormat("#,##0.000");
    DSCantariri = new TQlvDBDataSource(this);
    DSCantariri->SetDataSet(Cantariri);
    gCantar->SetDataSource(DSCantariri);
    CmdInt = 0;
}

TESelArtCantar::~TESelArtCantar()
{
    // Cantariri was created without an owner, so it is deleted here. The grid outlives this body,
    // being destroyed with the form's components, and is therefore detached first.
    gCantar->SetDataSource(nullptr);
    delete Cantariri;
}

// Fills the column positions for FTipDoc. A type in none of the branches keeps -1 everywhere, and
// GenereazaLinie then refuses each weighing because it has no article column to write. It must run
// before the form is shown, since the lines are generated while the form closes.
void TESelArtCantar::InitContext()
{
    auto pune = [this](std::initializer_list<std::pair<int32_t *, int32_t>> p)
    {
        for (const auto &[camp, pozitie] : p)
            *camp = pozitie;
    };
    const int32_t t = FTipDoc;
    if (t == 1 || t == 2 || t == 4 || t == 6 || t == 7)
    {
        pune({{&fDOC_CodDoc1, 0},
              {&fDOC_TipLinie, 3},
              {&fDOC_UM, 4},
              {&fDOC_CodObiect, 9},
              {&fDOC_Pret, 11},
              {&fDOC_Cant, 12},
              {&fDOC_Preluat, 48},
              {&fDOC_DenObiect, 59},
              {&fDOC_DenUM, 60},
              {&fDOC_Paritate, 62},
              {&fDOC_ProcTVA, 63},
              {&fDOC_GestImpl, 66},
              {&fDOC_CodTVA, 67},
              {&fDOC_CoefCantar, 81},
              {&fDOC_Coef, 81},
              {&fDOC_TipSerie, 82},
              {&fDOC_CantUM2, 95}});
        // the inputs' lines keep their lot in the lots table, not on the line
        if (DocTbl && DocTbl->FindField("Lot"))
            fDOC_Lot = DocTbl->FindField("Lot")->Index();
        // Of the types in this branch, type 7 alone ties its lines to internal orders; for the
        // others the order positions stay -1 and no link is written.
        if (t == 7)
            pune({{&fDoc_CodCmdInt1, 44},
                  {&fDoc_CmdInt, 84},
                  {&fDoc_NrDocLink, 64},
                  {&fLink_CodDoc1, 0},
                  {&fLink_Cant, 3},
                  {&fLink_CodLinieComanda, 1}});
    }
    else if (t == 12)
        pune({{&fDOC_CodDoc1, 0},
              {&fDOC_TipLinie, 3},
              {&fDOC_UM, 4},
              {&fDOC_CodObiect, 5},
              {&fDOC_Pret, 6},
              {&fDOC_Cant, 7},
              {&fDOC_Preluat, 23},
              {&fDOC_DenObiect, 29},
              {&fDOC_DenUM, 30},
              {&fDOC_Paritate, 32},
              {&fDOC_ProcTVA, 33},
              {&fDOC_CodTVA, 37},
              {&fDOC_CoefCantar, 46},
              {&fDOC_Coef, 46}});
    else if (t == 19 || t == 20 || t == 23 || t == 24)
    {
        pune({{&fDOC_CodDoc1, 0},
              {&fDOC_TipLinie, 3},
              {&fDOC_UM, 4},
              {&fDOC_CodObiect, 7},
              {&fDOC_Pret, 9},
              {&fDOC_Cant, 10},
              {&fDOC_Preluat, 57},
              {&fDOC_DenObiect, 74},
              {&fDOC_DenUM, 75},
              {&fDOC_Paritate, 77},
              {&fDOC_ProcTVA, 78},
              {&fDOC_GestImpl, 6},
              {&fDOC_CodTVA, 85},
              {&fDOC_CoefCantar, 92},
              {&fDOC_Coef, 92},
              {&fDOC_Rotunjire, 88},
              {&fDOC_CantUM2, 103}});
        // The link table of type 24 has its quantity at position 2, against 3 for type 7, hence a
        // separate list.
        if (t == 24)
            pune({{&fDoc_CodCmdInt1, 49},
                  {&fDoc_CmdInt, 96},
                  {&fDoc_NrDocLink, 79},
                  {&fLink_CodDoc1, 0},
                  {&fLink_Cant, 2},
                  {&fLink_CodLinieComanda, 1}});
        // The output lines' later columns stand elsewhere in our working table than at these positions: they are
        // found by name, or the column is one the document does not have.
        if (DocTbl)
            for (const auto &[camp, nume] : std::initializer_list<std::pair<int32_t *, const char *>>{
                     {&fDOC_Preluat, "Preluat"},
                     {&fDOC_DenObiect, "DenObiect"},
                     {&fDOC_DenUM, "DenUM"},
                     {&fDOC_CoefCantar, "CoefUM_Cantar"},
                     {&fDOC_Coef, "CoefUM_Cantar"},
                     {&fDOC_Rotunjire, "Rotunjire"},
                     {&fDOC_CantUM2, "CantUM2"},
                     {&fDoc_CmdInt, "CmdInt"}})
                if (*camp >= 0)
                    *camp = DocTbl->FindField(nume) ? DocTbl->FindField(nume)->Index() : -1;
    }
    // a position past the table's columns is a column the document does not have
    if (DocTbl)
        for (int32_t *p :
             {&fDOC_CodDoc1,  &fDOC_TipLinie,   &fDOC_UM,         &fDOC_CodObiect, &fDOC_Pret,     &fDOC_Cant,
              &fDOC_Lot,      &fDOC_Preluat,    &fDOC_DenObiect,  &fDOC_DenUM,     &fDOC_Paritate, &fDOC_ProcTVA,
              &fDOC_GestImpl, &fDOC_CodTVA,     &fDOC_CoefCantar, &fDOC_Coef,      &fDOC_TipSerie, &fDOC_Rotunjire,
              &fDOC_CantUM2,  &fDoc_CodCmdInt1, &fDoc_CmdInt,     &fDoc_NrDocLink})
            if (*p >= DocTbl->FieldCount())
                *p = -1;
    // The three positions are dropped together because GenereazaLinie tests only fLink_CodDoc1
    // before writing through all of them. With links dropped, the order is not written on the
    // document line either.
    if (!LinkTbl || fLink_Cant >= LinkTbl->FieldCount())
        fLink_CodDoc1 = fLink_Cant = fLink_CodLinieComanda = -1;
}

// With an empty list the form is not shown and both ArticoleCantar and Preluate stay false.
// Otherwise, by the time ShowModal returns, DoClose has already generated the lines or released
// the weighings.
void TESelArtCantar::DoSelectArtCantar()
{
    Preluate = false;
    InitContext();
    if (Cantariri->IsEmpty())
    {
        MultiLangMsgDlg(Format("Nu mai sunt cantariri la data %s.", {FDataText}), "Atentie", mtError, taCenter, {mbOK},
                        mbOK, 0);
        return;
    }
    ShowModal();
}

void TESelArtCantar::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (TitleBar())
        TitleBar()->SetCaption("%" + FDen + ", " + FDataText);
    LInfo->SetCaption(FDen + ", " + FDataText);
    // Index 3 is the order column, by the order in which the constructor adds them. Its state is
    // set at show time because FromRaportare is a public flag that the constructor does not set.
    if (TQlvDBColumn *c = static_cast<TQlvDBColumn *>(gCantar->Columns()->Items(3)))
        c->SetReadOnly(!FromRaportare);
    LatimeColoane();
}

void TESelArtCantar::LatimeColoane()
{
    const int n = gCantar->Columns()->Count();
    if (n == 0)
        return;
    // Shares the width equally, keeping 24 pixels back and never going under 40 per column. With 4
    // columns, a client width of 540 gives (540 - 24) / 4 = 129 each, while a width of 100 gives
    // 19, raised to 40.
    const int w = std::max(40, (gCantar->ClientWidth() - 24) / n);
    for (int i = 0; i < n; ++i)
        gCantar->Columns()->Items(i)->SetWidth(w);
}

bool TESelArtCantar::CloseQuery()
{
    if (!TQlvDBEditForm::CloseQuery())
        return false;
    // Leaving without OK needs no checks, as nothing will be generated.
    if (ModalResult() != mrOk)
        return true;
    const int64_t user = g_UserID();
    // The reservation may have been lost while the form was open. When no row of CANTAR carries
    // the user's id any more, OK is refused and the form stays open.
    auto q = qlvtools::OpenSql("SELECT COUNT(*) AS NR FROM <OWNER>.CANTAR C WHERE USERIDBLOCAJ = " + IntToStr(user));
    if (q->Fields(0)->AsLargeInt() == 0)
    {
        MultiLangMsgDlg("``Aceste cantariri au fost deja blocate de un alt utilizator", "Atentie", mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return false;
    }
    // An order on each weighing is demanded only when the setting is 1, the document type is 24
    // and the header table is named IESTABLE; the name is compared in upper case, so its spelling
    // in the caller does not matter.
    if (ConstantaCantar("CereNrCmdLaBC") == 1 && MasterTbl && UpperCase(MasterTbl->Name()) == "IESTABLE" &&
        FTipDoc == 24 && !TestComenziSelectate())
    {
        MultiLangMsgDlg("Sunt linii de cantariri cu comanda interna neselectata !", "Atentie", mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

void TESelArtCantar::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    // Any result but OK gives the user's reserved weighings back. After OK they are not released
    // here; GenereazaLinie reports each one to the server with the line it went into.
    if (ModalResult() != mrOk)
    {
        qlvtools::CallProc("PKG_CANTAR.UNLOCK_ALL_USER_RECORDS", {});
        return;
    }
    // Set before generation starts, so it tells the caller that OK was accepted, not that a line
    // was written.
    ArticoleCantar = true;
    const int n = Cantariri->RecordCount();
    InitProgress(nullptr, nullptr, nullptr, "Preluare cantariri", false);
    // Closes the progress window on any way out of the method, including an exception from the
    // generation.
    struct TLaIesire
    {
        ~TLaIesire() { CloseProgress(); }
    } laIesire;
    SetProgressMsg("Preluare cantariri", 0, n, "Preluare cantariri");
    GenereazaInregistrari();
}

bool TESelArtCantar::TestComenziSelectate()
{
    bool toate = true;
    // Stops at the first weighing without an order line; an empty list counts as complete. The
    // cursor is moved, so it is put back on the first row afterwards.
    for (Cantariri->First(); !Cantariri->Eof() && toate; Cantariri->Next())
        toate = Cantariri->Fields(fCant_CodCmd1)->AsLargeInt() > 0;
    Cantariri->First();
    return toate;
}

bool TESelArtCantar::AlegeComanda(int64_t &CodComanda, int32_t &NrDoc)
{
    // A supplied callback replaces the search entirely, so neither the module nor its view is
    // touched.
    if (AlegeComandaInterna)
        return AlegeComandaInterna(CodComanda, NrDoc);
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDB->SetDoarGestiunea(FGestiune);
    ProiectSecDB->SetDoarObiectul(0);
    if (!DCCmdInt)
    {
        DCCmdInt = new TQlvDBDataConnection(this);
        DCCmdInt->SetName("DCCmdInt");
        // The view is requested under a number made from this form's address, cut to its low 30
        // bits so that it fits a non-negative int. The connection is kept in DCCmdInt and used
        // again for the next choice.
        DCCmdInt->SetDataSet(ProiectSecDB->ViewMicCIActiveC->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
    }
    TDataSet *v = DCCmdInt->DataSet();
    // The connection survives between choices, so the view is reopened each time to read the
    // orders anew under the restrictions just set.
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = DCCmdInt->Props();
    if (!p)
        return false;
    bool ales = false;
    // The choice comes back through this handler, which writes straight into the caller's
    // variables. If the search ends without a choice, ales stays false and the method reports
    // none.
    p->OnChoose = [&](QChar &, TDataSet *d, bool &CanChoose)
    {
        CanChoose = true;
        ales = true;
        CodComanda = d->FieldByName("CODCOMANDA")->AsLargeInt();
        NrDoc = int32_t(d->FieldByName("NRDOC")->AsLargeInt());
    };
    QChar k(13);
    p->ShowSearch(k, gCantar, -1, 0, -1);
    // The handler captures local variables by reference, so it must not remain on the view's
    // properties once this method returns.
    p->OnChoose = nullptr;
    return ales && CodComanda > 0;
}

// Matches the order's lines to weighings by article. A weighing whose article is not in the order
// is left as it was, including any order attached to it earlier, so orders for different articles
// can be applied one after another.
void TESelArtCantar::AplicaComanda(int64_t CodComanda, bool Toate)
{
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(Qlv32_MainSQLConnection);
    PreiaStructuraComandaInterna(CodComanda, &linii, true);
    auto aplica = [&]
    {
        if (!linii.Active() ||
            !linii.Locate("CODOBIECT",
                          Variant(static_cast<long long>(Cantariri->Fields(fCant_CodObiect)->AsLargeInt())), {}))
            return;
        Cantariri->Edit();
        Cantariri->Fields(fCant_CodComanda)->SetAsLargeInt(CodComanda);
        // The code of the order's line, not of the order itself, is what TestComenziSelectate,
        // GenereazaLinie and GenereazaRaportare look at to decide whether a weighing has an order.
        Cantariri->Fields(fCant_CodCmd1)->SetAsLargeInt(linii.FieldByName("CODCOMANDA1")->AsLargeInt());
        Cantariri->Fields(fCant_CodCmdProdMat)->SetAsLargeInt(linii.FieldByName("CODCMDPRODMAT")->AsLargeInt());
        if (TField *c = linii.FindField("COMANDA"))
            Cantariri->Fields(fCant_Comanda)->SetAsString(c->AsString());
        Cantariri->Post();
    };
    if (!Toate)
    {
        aplica();
        return;
    }
    Cantariri->DisableControls();
    for (Cantariri->First(); !Cantariri->Eof(); Cantariri->Next())
        aplica();
    Cantariri->First();
    Cantariri->EnableControls();
}

void TESelArtCantar::PreiaCodComanda()
{
    PreiaComanda(true);
}

void TESelArtCantar::PreiaOComanda()
{
    if (!Cantariri->IsEmpty())
        PreiaComanda(false);
}

void TESelArtCantar::PreiaComanda(bool Toate)
{
    int64_t cod = 0;
    int32_t nr = 0;
    // A cancelled search changes neither CmdInt nor the weighings.
    if (!AlegeComanda(cod, nr))
        return;
    CmdInt = nr;
    AplicaComanda(cod, Toate);
}

std::unique_ptr<TQlvDBSQLTable> DateArticolPreluat(int64_t CodObiect, int32_t An, int32_t Luna, int64_t Subunitate)
{
    // Year and month become one running month number, so periods compare as plain integers. March
    // 2024 is 2024 * 12 + 3 = 24291; of two prices starting in December 2023 (24288) and May 2024
    // (24293), the first is taken, being the latest start not after the month asked for.
    const String luni = IntToStr(int64_t(An) * 12 + Luna);
    // The left joins keep the row when the article has no unit, default warehouse or VAT, and
    // those columns are then null, as is the price when none has started yet. The unit is the one
    // with the smallest CODUM1 among those not marked secondary, a null mark counting as not
    // secondary.
    return qlvtools::OpenSql(
        "SELECT O.DENUMIRE, A.TIPARTICOL, A.CODUM, U1.CODUM1 UMSEC, U1.DEN_UM1, AI.GESTIMPLICITA, T.CODTVA, T.PROCENT, "
        "O.ROTUNJIRE, (SELECT O1.PRETREFERINTA FROM <OWNER>.NARTOBJ1 O1 WHERE O1.CODOBIECT = O.CODOBIECT AND "
        "O1.ANSTART * 12 + O1.LUNASTART <= " +
        luni +
        " ORDER BY O1.ANSTART * 12 + O1.LUNASTART DESC LIMIT 1) "
        "PRETREFERINTA FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
        "LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = (SELECT MIN(X.CODUM1) FROM <OWNER>.NUM1 X WHERE X.CODUM = A.CODUM "
        "AND COALESCE(X.SECUNDARA, 0) = 0) "
        "LEFT JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " +
        IntToStr(Subunitate) +
        " LEFT JOIN <OWNER>.NTVA T ON T.CODTVA = A.CODTVA WHERE O.CODOBIECT = " + IntToStr(CodObiect));
}

// Fills the line but does not post it: the caller must have put Linie in insert or edit state and
// goes on writing its own fields. Positions of -1 are skipped through Scrie.
void ScrieArticolPreluat(TDataSet *Linie, TDataSet *Articol, int64_t CodObiect, const TPozitiiArticol &P)
{
    auto v = [Articol](const char *c) { return Articol->FieldByName(c)->Value(); };
    Scrie(Linie, P.TipLinie, Variant(String(Articol->FieldByName("TIPARTICOL")->AsString() != "0" ? "S" : "=")));
    Scrie(Linie, P.CodObiect, Variant(static_cast<long long>(CodObiect)));
    Scrie(Linie, P.DenObiect, v("DENUMIRE"));
    Scrie(Linie, P.UM, v("UMSEC"));
    Scrie(Linie, P.DenUM, v("DEN_UM1"));
    Scrie(Linie, P.Paritate, Variant(1));
    Scrie(Linie, P.GestImpl, v("GESTIMPLICITA"));
    Scrie(Linie, P.CodTVA, v("CODTVA"));
    Scrie(Linie, P.ProcTVA, v("PROCENT"));
}

void TESelArtCantar::GenereazaInregistrari()
{
    // In reporting mode no document line is written; the weighings go to the order reporting
    // instead.
    if (FromRaportare)
    {
        GenereazaRaportare();
        return;
    }
    const int n = Cantariri->RecordCount();
    int i = 0;
    Cantariri->DisableControls();
    for (Cantariri->First(); !Cantariri->Eof(); Cantariri->Next())
    {
        ++i;
        // Each weighing has its own try block, so one failure does not cost the user the remaining
        // ones.
        try
        {
            GenereazaLinie();
        }
        catch (const Exception &)
        {
            // the weighing is skipped; the next one is taken
            if (DocTbl->State() == dsInsert || DocTbl->State() == dsEdit)
                DocTbl->Cancel();
            qlvdata::TraceIgnoredError("Cantarire nepreluata");
        }
        // The count covers the weighings gone through, including those that got no line.
        ProgressTo(i, "Preluate:" + IntToStr(i) + " din " + IntToStr(n) + "...");
    }
    Cantariri->First();
    Cantariri->EnableControls();
}

// Turns the current weighing into one document line. All refusals come before Append, so a false
// result leaves DocTbl untouched. After that the order is article data, order link,
// AfterArtSelected, quantity and price, AfterLineImported, lot, post, and finally the report to
// the server.
bool TESelArtCantar::GenereazaLinie()
{
    if (!DocTbl || fDOC_CodObiect < 0)
        return false;
    const int64_t obiect = Cantariri->Fields(fCant_CodObiect)->AsLargeInt();
    const double net = Cantariri->Fields(fCant_NetKg)->AsFloat();
    const int64_t serie = Cantariri->Fields(fCant_CodSerie)->AsLargeInt();
    const int64_t cmd1 = Cantariri->Fields(fCant_CodCmd1)->AsLargeInt();
    const int32_t an = g_AnLuna ? g_AnLuna->Lucru().An : 0, luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    const int64_t articol = GetArtOfObject(obiect);
    // The article's and the object's records must all be found for the working month; one failure
    // refuses the weighing.
    if (!KConst || !KConst->SetRecordNart1(articol, an, luna) || !KConst->SetRecordNartObj1(obiect, an, luna) ||
        !KConst->SetRecordNartObj(obiect))
        return false;
    auto a = DateArticolPreluat(obiect, an, luna, FSubunitate);
    if (a->IsEmpty())
        return false;
    auto v = [&a](const char *c) { return a->FieldByName(c)->Value(); };
    int32_t tipUM = 0;
    double coef = 0;
    GetTipUM(a->FieldByName("CODUM")->AsLargeInt(), tipUM, coef);

    DocTbl->Append();
    ScrieArticolPreluat(DocTbl, a.get(), obiect,
                        {fDOC_TipLinie, fDOC_CodObiect, fDOC_DenObiect, fDOC_UM, fDOC_DenUM, fDOC_Paritate,
                         fDOC_GestImpl, fDOC_CodTVA, fDOC_ProcTVA});
    Scrie(DocTbl, fDOC_Coef, Variant(coef));
    Scrie(DocTbl, fDOC_CoefCantar, Variant(1));
    // The order goes on the line only together with its link row: the document must have the order
    // column and the caller must have given a usable link table. Otherwise both are left out.
    if (cmd1 > 0 && fDoc_CodCmdInt1 >= 0 && LinkTbl && fLink_CodDoc1 >= 0)
    {
        Scrie(DocTbl, fDoc_CodCmdInt1, Variant(static_cast<long long>(cmd1)));
        Scrie(DocTbl, fDoc_NrDocLink, Variant("CI" + IntToStr(CmdInt)));
        LinkTbl->Append();
        // The line's code is copied before the line is posted, so it must already be in CodDoc1
        // right after Append.
        LinkTbl->Fields(fLink_CodDoc1)->SetValue(DocTbl->Fields(fDOC_CodDoc1)->Value());
        LinkTbl->Fields(fLink_CodLinieComanda)->SetAsLargeInt(Cantariri->Fields(fCant_CodCmdProdMat)->AsLargeInt());
        LinkTbl->Fields(fLink_Cant)->SetAsFloat(net);
        LinkTbl->Post();
        Scrie(DocTbl, fDoc_CmdInt, Variant(CmdInt));
    }
    if (AfterArtSelected)
        AfterArtSelected(DocTbl);
    // The callback may have posted the line, so it is put back in edit state before the next
    // writes. The same is done after the two later callbacks.
    if (DocTbl->State() != dsInsert && DocTbl->State() != dsEdit)
        DocTbl->Edit();
    // Quantity and price are written after AfterArtSelected so that they prevail over what the
    // callback put in those fields. AfterLineImported comes later and sees them already filled.
    Scrie(DocTbl, fDOC_Cant, Variant(net));
    Scrie(DocTbl, fDOC_Preluat, Variant(1));
    Scrie(DocTbl, fDOC_CantUM2, Variant(net));
    if (FTipDoc == 19 || FTipDoc == 20)
        Scrie(DocTbl, fDOC_Rotunjire, v("ROTUNJIRE"));
    Scrie(DocTbl, fDOC_Pret, v("PRETREFERINTA"));
    if (AfterLineImported)
        AfterLineImported(DocTbl);
    if (DocTbl->State() != dsInsert && DocTbl->State() != dsEdit)
        DocTbl->Edit();
    // Lots are handed over for types 1, 2, 4 and 7; type 6 shares their line layout but is not
    // included. A series code of 0 means the weighing has no lot, and the step is also skipped
    // without a lots table or a callback.
    if ((FTipDoc == 1 || FTipDoc == 2 || FTipDoc == 4 || FTipDoc == 7) && serie > 0 && SetSeriePeLot && SeriiTmpTbl)
    {
        SeriiTmpTbl->Append();
        SeriiTmpTbl->FieldByName("CodSerie")->SetAsLargeInt(serie);
        SeriiTmpTbl->FieldByName("Lot")->SetAsString(GetDenumire(serie, "CODSERIE", "SERIE", "NSERII"));
        SeriiTmpTbl->Post();
        Scrie(DocTbl, fDOC_TipSerie, Variant(2));
        // The callback gets the table positioned on the lot just posted, after the line has been
        // marked with series type 2.
        SetSeriePeLot(SeriiTmpTbl);
        if (DocTbl->State() != dsInsert && DocTbl->State() != dsEdit)
            DocTbl->Edit();
    }
    // The line is posted before the server is told. If the post throws, the call below is not made
    // and the weighing is not tied to a line that does not exist.
    DocTbl->Post();
    qlvtools::CallProc("PKG_CANTAR.UPDATE_CANTARIRI_PE_LOT",
                       {DocTbl->Fields(fDOC_CodDoc1)->AsLargeInt(), obiect, serie});
    return true;
}

// Passes each weighing to UpdateTmpCmd1 with its order line, article, net weight and the order's
// shift, team and deadline. Preluate becomes true once at least one has been passed, so the caller
// can tell an empty result.
void TESelArtCantar::GenereazaRaportare()
{
    ClearMan();
    for (Cantariri->First(); !Cantariri->Eof(); Cantariri->Next())
    {
        const int64_t cmd1 = Cantariri->Fields(fCant_CodCmd1)->AsLargeInt();
        // A weighing without an order line cannot be reported and is passed over.
        if (cmd1 <= 0)
            continue;
        auto q = qlvtools::OpenSql("SELECT c.schimb, c.codformatie, to_char(c1.termen,'dd.mm.yyyy') termen \r"
                                   "FROM \r  <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1 \rWHERE\r  C.CODCOMANDA = "
                                   "C1.CODCOMANDA AND C1.CODCOMANDA1 = " +
                                   IntToStr(cmd1));
        // An order line that is not found or has no deadline is passed over as well, since the
        // deadline text is handed on below.
        if (q->IsEmpty() || q->FieldByName("termen")->IsNull() || q->FieldByName("termen")->AsString().isEmpty())
            continue;
        UpdateTmpCmd1(0, cmd1, Cantariri->Fields(fCant_CodObiect)->AsLargeInt(), 0, FGestiune, 0,
                      q->FieldByName("codformatie")->AsLargeInt(), int32_t(q->FieldByName("schimb")->AsLargeInt()),
                      q->FieldByName("termen")->AsString(), Cantariri->Fields(fCant_NetKg)->AsFloat(), 0);
        Preluate = true;
    }
    Cantariri->First();
}

// The caller owns the returned table, already open and empty. GenereazaLinie finds its two columns
// by name, so the names must stay as they are here.
std::unique_ptr<TMemTable> TESelArtCantar::CreeazaLoturi()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CodSerie", ftInteger, 0);
    t->FieldDefs().Add("Lot", ftString, 30);
    t->CreateDataSet();
    t->Open();
    return t;
}
