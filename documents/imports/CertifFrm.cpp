/*
 * Builds and drives the quality certificate card over the data set that CertifDB holds. The
 * constructor lays out the controls and hooks their events; DoShow then applies what depends on
 * the data. Moving to another record refreshes the locks, the partner binding, the serial list and
 * the article text, while a change of one column goes to BaseDSDataChange, which keeps dependent
 * columns in step under the FInSchimbare flag. Columns are read by position through certifcol, so
 * that order must match the data set. The serial list has to be reopened after SetObiectCurent
 * whenever the article object matters.
 */
#include "documents/imports/CertifFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/CfgTableEdit.h"
#include "documents/QlvDBDocObj.h"
#include "documents/printlists/ListCertif.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NCertifDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace certifcol;

namespace
{
TConnection *Main() { return Qlv32_MainSQLConnection; }

TQlvDBLookup *Lookup(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const char *Caption,
                     const char *Field, TDataSource *Src, const char *Key, const char *Display, int L, int T, int W)
{
    TQlvDBLookup *b = CardLookupButton(o, p, s, Name, Caption, Field, Src, Key, Display, L, T, W);
    // nothing is added or edited from these searches
    b->SetEditMode({});
    return b;
}
} // namespace

TFrmCertif::TFrmCertif(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmCertif");
    CreateTitleBar();
    SetCaption("Certificat de calitate");
    SetBorderStyle(bsDialog);
    SetBounds(80, 60, 640, 470);
    TDataSource *m = MainSource();

    auto *nav = CardPanel(this, this, "PNav", 0, 32, 640, 64);
    nav->SetAlign(alTop);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(nav);
    QlvDBDefNavigatorToolbar1->SetBounds(4, 2, 420, 58);
    QlvDBDefNavigatorToolbar1->SetDataSource(m);
    // After these four operations the card shows different record content, so the locks, the
    // partner binding and the archive count are worked out again.
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopCancel || op == nopAppend || op == nopNext || op == nopPrev)
        {
            AfterMasterTableRecordChanged();
            ArataArhiva();
        }
        // Browsing can land on a certificate of another subunit, so the book object is given the
        // subunit of the record now shown. Append and cancel leave it as it was.
        if ((op == nopNext || op == nopPrev) && CertifDB && CertifDB->CarnetCertCal && T())
            CertifDB->CarnetCertCal->SubunitateDocument = int32_t(T()->Fields(Subunitate)->AsLargeInt());
    };
    BExtCmd = CardButton(this, nav, "BExtCmd", "Informatii suplimentare", 430, 4, 160, 26);
    BExtCmd->OnClick = [this](TObject *) { BExtCmdClick(); };
    QlvDBTouchButton1 = CardButton(this, nav, "QlvDBTouchButton1", "&Listare", 430, 34, 80, 26);
    QlvDBTouchButton1->SetHint("Certificat calitate");
    QlvDBTouchButton1->OnClick = [this](TObject *) { BPrintClick(); };
    BAsoc = CardButton(this, nav, "BAsoc", "Legaturi", 514, 34, 76, 26);
    BAsoc->SetHint("Legaturi cu documentul");

    auto *p = CardPanel(this, this, "PDate", 0, 96, 640, 374);
    p->SetAlign(alClient);
    DCNArtObj = new TCardLookup<TArticoleDB>(this, "DCNArtObj", ArticoleDB, &TArticoleDB::Make, Main,
                                             [](TArticoleDB *x) { return x->ViewMicArtCuSerii; },
                                             [](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
    // The article view is opened as soon as it is connected, because lkbArticolClick gives up when
    // the view is not active.
    static_cast<TCardLookup<TArticoleDB> *>(DCNArtObj)->DupaConectare = [](TDataSet *v)
    {
        if (v && !v->Active())
            v->Open();
    };
    DCSerii = new TCardLookup<TSeriiDB>(this, "DCSerii", SeriiDB, &TSeriiDB::Make, Main,
                                        [](TSeriiDB *x) { return x->ViewMic; });
    DCPart = new TCardLookup<TDBPart>(this, "DCPart", DBPart, &TDBPart::Make, Main, [](TDBPart *x) { return x->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    DCTari = new TCardLookup<TDBTari>(this, "DCTari", DBTari, &TDBTari::Make, Main, [](TDBTari *x) { return x->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TFrmTari(o); });
    DCGest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make, Main, [](TDBGest *x) { return x->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    // Connected by hand through OnConnect, since the view comes from CertifDB's book object, which
    // may be absent. A data set already assigned is kept, and without a book object the lookup
    // stays with no data set.
    DCCarnetDoc->AutoConnect = false;
    DCCarnetDoc->OnConnect = [this](TObject *)
    {
        if (!DCCarnetDoc->DataSet() && CertifDB && CertifDB->CarnetCertCal)
            DCCarnetDoc->SetDataSet(CertifDB->CarnetCertCal->ViewCarnet());
    };

    // Unlike the other lookups, this one gets no data field: its key and text are set by code.
    // Whatever changes CodObiect or DenObiect must therefore call ArataArticol afterwards, or the
    // button goes on showing the earlier article.
    lkbArticol = new TQlvDBLookup(this);
    lkbArticol->SetName("lkbArticol");
    lkbArticol->SetParent(p);
    lkbArticol->SetCaption("Articol");
    lkbArticol->SetBounds(8, 8, 400, 26);
    lkbArticol->SetLookupSource(DCNArtObj);
    lkbArticol->SetLookupDisplay("DENOBIECT");
    lkbArticol->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    lkbArticol->SetEditMode({});
    lkbArticol->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Src)
    {
        // Outside edit or insert the list is refused: a short message is shown at the button, with
        // the navigator's Edit button passed along, and the null source leaves nothing to list.
        if (!InEditare())
        {
            const TPoint o = lkbArticol->ClientToScreen(TPoint(0, 0));
            ShowTimeMessage(1, QlvDBDefNavigatorToolbar1->BtnEdit(), o.X, o.Y, 140, 70, faceStopMark);
            Src = nullptr;
            return;
        }
        // The key is set from the record just before the list is prepared, so the search starts
        // from the article stored there.
        lkbArticol->SetKeyValue(T()->Fields(CodObiect)->AsLargeInt());
    };
    lkbArticol->OnChange = [this](TObject *) { lkbArticolClick(); };
    codExtern = CardEdit(this, p, m, "codExtern", "Cod extern", "CODEXTERN_OBJ", 8, 40, 120, 80);
    codIntern = CardEdit(this, p, m, "codIntern", "Cod intern", "CODINTERN_OBJ", 220, 40, 120, 80);
    codExtern->SetEnabled(false);
    codIntern->SetEnabled(false);
    lkbSerie = Lookup(this, p, m, "lkbSerie", "&Serie", "CODSERIE", DCSerii, "CODSERIE", "SERIE", 8, 70, 300);
    // lkbSerieClick both checks that an article is chosen and reloads the serials for it; a false
    // result cancels the list by nulling its source.
    lkbSerie->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Src)
    {
        if (!lkbSerieClick())
            Src = nullptr;
    };
    lkbProducator = Lookup(this, p, m, "lkbProducator", "&Producator", "CODPRODUCATOR", DCPart, "CODPART", "DEN_PART",
                           320, 70, 300);
    lkbProducator->SetEnabled(false);
    ChkTipPart = CardCheck(this, p, m, "ChkTipPart", "Productie proprie", "PRODUCTIE", 8, 102, 160);
    lkbPartener = Lookup(this, p, m, "lkbPartener", "&Furnizor", "CODPART", DCPart, "CODPART", "DEN_PART", 180, 100,
                         440);
    factIntr = new TLabel(this);
    factIntr->SetName("factIntr");
    factIntr->SetParent(p);
    factIntr->SetBounds(8, 132, 600, 16);
    factIntr->SetCaption(String());
    lkbTara = Lookup(this, p, m, "lkbTara", "&Tara de productie", "CODTARA", DCTari, "CODTARA", "DEN_TARA", 8, 154,
                     300);
    edProvenienta = CardEdit(this, p, m, "edProvenienta", "Provenienta", "PROVENIENTA", 8, 186, 480);
    QlvDBActiveEdit2 = CardEdit(this, p, m, "QlvDBActiveEdit2", "&Observatii", "OBS", 8, 214, 480);
    chkAreCarnetDoc = CardCheck(this, p, m, "chkAreCarnetDoc", "Cu carnet", "ARECARNETDOC", 8, 246, 100);
    BCarnetDoc = Lookup(this, p, m, "BCarnetDoc", "Carnet document", "CARNETDOC", DCCarnetDoc, "CODCARNET", "DENUMIRE",
                        120, 244, 300);
    // the number under its label, after the book's series when a book numbers it; the date below, ending with it
    nrCertifLanbel = new TLabel(this);
    nrCertifLanbel->SetName("nrCertifLanbel");
    nrCertifLanbel->SetParent(p);
    nrCertifLanbel->SetCaption("Nr &certificat");
    nrCertifLanbel->SetBounds(8, 280, 110, 16);
    edSerieDoc = CardEdit(this, p, m, "edSerieDoc", String(), "SERIADOC", 8, 298, 80, 0);
    edSerieDoc->SetReadOnly(true);
    // Starts at the same left edge as edSerieDoc. setAreCarnetVisualControls separates them when
    // the book is in use, and otherwise hides the series and gives the number the full width.
    edNrCertif = CardEdit(this, p, m, "edNrCertif", String(), "NRCERTIF", 8, 298, 230, 0);
    edDataPrimire = CardEdit(this, p, m, "edDataPrimire", "&Data primirii", "DATAPRIMIRE", 8, 328, 120, 110);

    BArhiva = CardButton(this, p, "BArhiva", "Arhiva", 500, 8, 90, 26);
    BArhiva->SetHint("ARHIVA#Documente#atasate");
    BArhiva->OnClick = [this](TObject *) { BArhivaClick(); };
    LArhiva = new TLabel(this);
    LArhiva->SetName("LArhiva");
    LArhiva->SetParent(p);
    LArhiva->SetBounds(596, 12, 40, 16);
    LArhiva->SetCaption(String());
    BMaketa = CardButton(this, p, "BMaketa", "Sablon", 500, 38, 90, 26);
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    auto item = [this](const char *Name, const char *Caption, std::function<void()> f)
    {
        auto *i = new TMenuItem(PopupLink);
        i->SetName(Name);
        i->SetCaption(Caption);
        // The handler keeps its own copy of f, because the parameter is gone by the time the menu
        // item is clicked.
        i->OnClick = [f](TObject *) { f(); };
        PopupLink->Items()->Add(i);
        return i;
    };
    SalvareSABLON = item("SalvareSABLON", "Salvare SABLON", [this] { SalvareSABLONClick(); });
    ImportdinSABLON = item("ImportdinSABLON", "Import din SABLON", [this] { ImportdinSABLONClick(); });
    BMaketa->OnClick = [this](TObject *)
    {
        const TPoint pt = BMaketa->ClientToScreen(TPoint(0, BMaketa->Height()));
        PopupLink->Popup(pt.X, pt.Y);
    };
    DSExtMaster = new TQlvDBDataSource(this);
    DSExtMaster->SetName("DSExtMaster");
    DSExtDetail = new TQlvDBDataSource(this);
    DSExtDetail->SetName("DSExtDetail");

    OnRecordChanged = [this](TObject *) { BaseDSRecordChanged(); };
    OnDataChange = [this](TObject *, TField *f)
    {
        // BaseDSDataChange reads the field's data set and index at once, so notifications that
        // carry no field must be dropped here.
        if (f)
            BaseDSDataChange(f);
    };
}

// Both handlers capture this and call methods of this class. They are cleared first because the
// base class is torn down after this body, when a late notification would reach a form that is
// already partly destroyed.
TFrmCertif::~TFrmCertif()
{
    OnRecordChanged = nullptr;
    OnDataChange = nullptr;
}

// Read anew on each call and null without CertifDB. A non-null result therefore also proves that
// CertifDB is set, which several methods rely on when they use CertifDB without testing it.
TDataSet *TFrmCertif::T() const { return CertifDB ? CertifDB->Certif : nullptr; }

bool TFrmCertif::InEditare() const
{
    TDataSet *t = T();
    return t && (t->State() == dsEdit || t->State() == dsInsert);
}

// Hands the article object to the database through a stored procedure, not as a query parameter.
// Views that depend on it show the new choice once they are run again, which is why callers follow
// this with ReiaSerii.
void TFrmCertif::SetObiectCurent(int64_t aCodObiect)
{
    qlvtools::CallProc("PKG_SERII.SETOBIECTCURENT", {aCodObiect});
}

bool TFrmCertif::CertifInUse(int64_t aCodCertif)
{
    // Codes below 1 belong to no saved certificate, so the answer is false without a query.
    if (aCodCertif < 1)
        return false;
    return SQLNumar(Qlv32_MainSQLConnection, "select count(*) from <owner>.nirser nser  where nser.codcertif = " +
                                                 IntToStr(aCodCertif)) > 0;
}

String TFrmCertif::TextFacturaIntrare(const String &A, const String &B, const String &C)
{
    // With A "AB", B "12" and C "2020" the result is "Factura intrare:  AB 12/2020"; with A empty
    // it is "Factura intrare:  12/2020". C alone is not enough to give a text. The blank is added
    // only between two non-empty parts.
    String r = A;
    if (!A.isEmpty() && !B.isEmpty())
        r += " ";
    r += B;
    if (r.isEmpty())
        return String();
    return "Factura intrare:  " + r + "/" + C;
}

void TFrmCertif::ImparteNumeFisier(const String &FileName, String &Nume, String &Ext)
{
    const String f = ExtractFileName(FileName);
    // Positions count from 1 and 0 means not found. For "a.b.pdf" p is 4, so the name is the first
    // 3 characters, "a.b", and the extension the 3 after the dot, "pdf".
    const int p = LastDelimiter(".", f);
    if (p == 0)
    {
        Nume = f;
        Ext = String();
        return;
    }
    Nume = Copy(f, 1, p - 1);
    Ext = Copy(f, p + 1, f.length() - p);
}

void TFrmCertif::DoShow()
{
    TQlvDBEditForm::DoShow();
    AfterMasterTableRecordChanged();
    ArataArhiva();
    // The tick for numbering from a book can be changed only when the firm constant exists and
    // equals 1; a missing constant disables it.
    TConstObj *c = KConst ? KConst->GetConstObj("CarnetCertCal", true) : nullptr;
    chkAreCarnetDoc->SetEnabled(c && c->AsInteger() == 1);
    setAreCarnetVisualControls();
    DSExtMaster->SetDataSet(CertifDB ? CertifDB->CERTIFC : nullptr);
    DSExtDetail->SetDataSet(nullptr);
    // The list is rebuilt at each show, so a form shown twice does not hold DSExtMaster twice. It
    // stays empty when there is no CERTIFC table, and then no extension table is attached to the
    // certificate either.
    DSDesignList.clear();
    if (DSExtMaster->DataSet())
    {
        DSDesignList.push_back(DSExtMaster);
        CertifDB->Certif->SetTblExtensie(CertifDB->CERTIFC);
    }
}

void TFrmCertif::ArataArhiva()
{
    if (TDataSet *t = T(); t && t->Active())
        DoCaptionArhiva(LArhiva, TCertifDB::TipDoc, t->Fields(CodCertif)->AsLargeInt());
}

// Points the partner lookup at warehouses or at suppliers. Data field, source, key and display
// must change together: a warehouse list still bound to CodPart would store a warehouse code as a
// supplier.
void TFrmCertif::LegaPartener(bool Gestiune)
{
    lkbPartener->SetCaption(Gestiune ? "Gestiune" : "Furnizor");
    lkbPartener->SetDataField(Gestiune ? "CodGest" : "CodPart");
    lkbPartener->SetLookupSource(Gestiune ? DCGest : DCPart);
    lkbPartener->SetLookupField(Gestiune ? "CodGest" : "CodPart");
    lkbPartener->SetLookupDisplay(Gestiune ? "Den_Gest" : "Den_Part");
}

void TFrmCertif::AfterMasterTableRecordChanged()
{
    SetControlsEnableState();
    TDataSet *t = T();
    // A partner type of 3 means a warehouse, the same value BaseDSDataChange writes for own
    // production. Without an active record the supplier binding is used.
    LegaPartener(t && t->Active() && t->Fields(TipPart)->AsInteger() == 3);
}

void TFrmCertif::SetControlsEnableState()
{
    // A control is locked for either of two reasons: a stock serial position already uses the
    // certificate, or the matching value was fixed in CertifDB. With FCodPart 15 and an unused
    // certificate, for example, only the partner lookup is locked. ImportdinSABLONClick later
    // reads these enabled states, so they must be current by then.
    TDataSet *t = T();
    const bool folosit = t && t->Active() && CertifInUse(t->Fields(CodCertif)->AsLargeInt());
    lkbArticol->SetEnabled(!folosit && !(CertifDB && CertifDB->FCodObiect > 0));
    lkbSerie->SetEnabled(!folosit && !(CertifDB && CertifDB->FCodSerie > 0));
    lkbPartener->SetEnabled(!folosit && !(CertifDB && CertifDB->FCodPart > 0));
    ChkTipPart->SetEnabled(!folosit && !(CertifDB && CertifDB->FTipPart >= 1));
}

// True only when a book object exists and the active record is ticked to use it. Callers may use
// CertifDB->CarnetCertCal without further checks after a true result.
bool TFrmCertif::useCarnetDoc() const
{
    TDataSet *t = T();
    return CertifDB && CertifDB->CarnetCertCal && t && t->Active() && t->Fields(AreCarnetDoc)->AsInteger() == 1;
}

void TFrmCertif::setAreCarnetVisualControls()
{
    const bool carnet = useCarnetDoc();
    edSerieDoc->SetVisible(carnet);
    BCarnetDoc->SetVisible(carnet);
    // A number taken from a book must not be typed over, so the edit becomes read-only while the
    // book is in use.
    edNrCertif->SetReadOnly(carnet);
    // The right edge is taken from the date edit, so the number ends level with it in both
    // layouts. With a book the number starts 2 pixels after the series: a series at left 8 and 80
    // wide puts it at 90. Without one it starts at its label.
    const int dreapta = edDataPrimire->Left() + edDataPrimire->Width();
    const int stanga = carnet ? edSerieDoc->Left() + edSerieDoc->Width() + 2 : nrCertifLanbel->Left();
    edNrCertif->SetBounds(stanga, edNrCertif->Top(), dreapta - stanga, edNrCertif->Height());
}

void TFrmCertif::ReiaSerii()
{
    static_cast<TCardLookup<TSeriiDB> *>(DCSerii)->Conecteaza();
    if (TDataSet *v = DCSerii->DataSet())
    {
        // Closing an open view forces its query to run again; opening alone would keep the serials
        // of the article set before.
        if (v->Active())
            v->Close();
        v->Open();
    }
}

void TFrmCertif::ArataArticol()
{
    TDataSet *t = T();
    const String den = t->Fields(DenObiect)->AsString();
    lkbArticol->SetKeyValue(t->Fields(CodObiect)->AsLargeInt());
    lkbArticol->SetText(den.isEmpty() ? String("...nedefinit...") : den);
}

// Brings what is not bound to a column into line with the record just reached. The order matters:
// the object is set in the database, then the serials are reloaded, and only then can the serial
// lookup find its text.
void TFrmCertif::BaseDSRecordChanged()
{
    TDataSet *t = T();
    if (!t || !t->Active())
        return;
    // An empty number becomes "0" only while the record is being edited, since a field cannot be
    // assigned in browse state.
    if (t->Fields(NrCertif)->AsString().isEmpty() && (t->State() == dsEdit || t->State() == dsInsert))
        t->Fields(NrCertif)->SetAsString("0");
    if (CertifDB->CarnetCertCal)
        CertifDB->CarnetCertCal->RecordChange();
    SetObiectCurent(t->Fields(CodObiect)->AsLargeInt());
    ReiaSerii();
    lkbSerie->UpdateText();
    ArataArticol();
    factIntr->SetCaption(TextFacturaIntrare(t->Fields(FactA)->AsString(), t->Fields(FactB)->AsString(),
                                            t->Fields(FactC)->AsString()));
    lkbArticol->Repaint();
    Application->ProcessMessages();
}

void TFrmCertif::BaseDSDataChange(TField *Field)
{
    TDataSet *t = T();
    // FInSchimbare marks writes made by the card itself. Without it, setting a dependent column
    // would come back here and start the rules over again.
    if (!t || FInSchimbare || Field->DataSet() != t)
        return;
    // The index is compared with the certifcol positions, so moving a column in the data set would
    // make the wrong branch run.
    const int i = Field->Index();
    if (i == NrCertif)
    {
        if (useCarnetDoc())
            CertifDB->CarnetCertCal->TryChangeNrDoc();
    }
    else if (i == Productie)
    {
        const bool proprie = Field->AsInteger() == 1;
        FInSchimbare = true;
        // Own production stores partner type 3 and anything else 2. The partner lookup follows at
        // once, because its column depends on this type.
        t->Fields(TipPart)->SetAsInteger(proprie ? 3 : 2);
        FInSchimbare = false;
        LegaPartener(proprie);
    }
    else if (i == AreCarnetDoc)
    {
        setAreCarnetVisualControls();
        // The layout above is adjusted in either case, but book and number are left alone while a
        // new record is being set up. This return comes before the flag is raised, so the flag
        // cannot stay set.
        if (!CertifDB->CarnetCertCal || CertifDB->FromNewRecord)
            return;
        FInSchimbare = true;
        if (Field->AsInteger() == 1)
        {
            // The book is chosen before the number, which is drawn from it.
            CertifDB->CarnetCertCal->SetCarnetDoc();
            CertifDB->CarnetCertCal->SetNrDoc();
        }
        else
        {
            // The book object is told of the cancelled document before the book and series columns
            // are emptied. The certificate number itself is not cleared here.
            CertifDB->CarnetCertCal->OnCancelDocument();
            t->Fields(CarnetDoc)->Clear();
            t->Fields(SeriaDoc)->Clear();
        }
        FInSchimbare = false;
    }
}

void TFrmCertif::lkbArticolClick()
{
    TDataSet *v = DCNArtObj->DataSet();
    TDataSet *t = T();
    // Nothing is copied unless the article view has a current row and the certificate is in edit
    // or insert.
    if (!v || !v->Active() || v->IsEmpty() || !InEditare())
        return;
    t->Fields(DenObiect)->SetAsString(v->FieldByName("DENOBIECT")->AsString());
    t->Fields(CodObiect)->SetAsLargeInt(v->FieldByName("CODOBIECT")->AsLargeInt());
    t->Fields(CodExternObj)->SetAsString(v->FieldByName("CODEXTERN")->AsString());
    t->Fields(CodInternObj)->SetAsString(v->FieldByName("CODINTERN")->AsString());
    // The producer is read from the article table, not from the lookup view. COALESCE turns a
    // missing one into 0, and the column is then cleared so that no producer of the previously
    // chosen article remains.
    const int64_t prod = SQLNumar(Qlv32_MainSQLConnection,
                                  "SELECT COALESCE(CODPRODUCATOR, 0) FROM <OWNER>.NARTOBJ WHERE CODOBIECT = " +
                                      IntToStr(v->FieldByName("CODOBIECT")->AsLargeInt()));
    if (prod > 0)
        t->Fields(CodProducator)->SetAsLargeInt(prod);
    else
        t->Fields(CodProducator)->Clear();
    ArataArticol();
    Application->ProcessMessages();
}

bool TFrmCertif::lkbSerieClick()
{
    TDataSet *t = T();
    // Without a chosen article the user is asked for one at the article button and the serial list
    // does not open.
    if (!t || !TestAsInteger(t->Fields(CodObiect), 0, "selecteaza un articol", lkbArticol))
        return false;
    SetObiectCurent(t->Fields(CodObiect)->AsLargeInt());
    ReiaSerii();
    return true;
}

void TFrmCertif::BPrintClick()
{
    if (TDataSet *t = T(); t && t->Active())
        ListareCertificat(t->Fields(CodCertif)->AsLargeInt(), QlvDBTouchButton1);
}

void TFrmCertif::BArhivaClick()
{
    if (TDataSet *t = T())
        ArhivaClick(this, LArhiva, t, TCertifDB::TipDoc);
    // Documents may have been added or removed in the archive window, so the count by the button
    // is read again.
    ArataArhiva();
}

void TFrmCertif::BExtCmdClick()
{
    TDataSet *t = T();
    if (!t || !t->Active())
        return;
    auto *o = new TCFGObj("CERTIFC", t,
                          "SELECT * FROM <OWNER>.CERTIFC WHERE CODCERTIF = " + IntToStr(t->Fields(CodCertif)->AsLargeInt()));
    // Without a defined structure for the CERTIFC fields there is nothing to show, so the object
    // is freed here and the user is told why.
    if (!o->FInitializat)
    {
        delete o;
        qlvdata::ShowMessage("Nu ai definit structura pentru certificate", "Eroare", qlvdata::TMsgDlgKind::Error);
        return;
    }
    ArataInformatiiSuplimentare("Certificat : " + t->Fields(NrCertif)->AsString(), TCertifDB::TipDoc, {o});
    // The record is refreshed after the window returns, and only if the data set is a TQlvDBTable,
    // the type that offers NetRefresh.
    if (auto *m = dynamic_cast<TQlvDBTable *>(t))
        m->NetRefresh();
}

void TFrmCertif::SalvareSABLONClick()
{
    // A template is saved from a record at rest, while ImportdinSABLONClick asks for the opposite,
    // a record in edit or insert.
    if (!CertifDB || InEditare())
        return;
    SalvareSABLONNou(CertifDB, (String("Certif;M0;") + "\n" + "CERTIFC;U0;M1;").toUpper(), BMaketa);
}

void TFrmCertif::ImportdinSABLONClick()
{
    TDataSet *t = T();
    if (!CertifDB || !InEditare())
        return;
    // what the caller fixed stays
    const int64_t obiect = lkbArticol->Enabled() ? 0 : CertifDB->FCodObiect;
    // These values are taken before the import, which can overwrite the columns. A disabled
    // control means its value must survive, and 0 means there is nothing to put back: with
    // lkbSerie disabled and FCodSerie 42, serial 42 is restored below.
    const int64_t serie = lkbSerie->Enabled() ? 0 : CertifDB->FCodSerie;
    const int64_t part = lkbPartener->Enabled() ? 0 : CertifDB->FCodPart;
    const bool cuTip = !ChkTipPart->Enabled();
    const int tip = CertifDB->FTipPart;
    const int productie = t->Fields(Productie)->AsInteger();
    ::ImportdinSABLON(t, CertifDB, BMaketa);
    // The data set is fetched again and put back into edit if the import left it in another state,
    // because the assignments below need it.
    t = T();
    if (!InEditare())
        t->Edit();
    // Type and production are restored as a pair, so BaseDSDataChange must not derive one from the
    // other in between. The partner lookup is rebound explicitly once the flag is lowered.
    FInSchimbare = true;
    if (obiect > 0)
    {
        t->Fields(CodObiect)->SetAsLargeInt(obiect);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // The name is stored beside the code, so restoring only the code would leave the
        // template's article name. If the article is not found the name becomes empty and
        // ArataArticol shows "...nedefinit...".
        q.SetSQLText("select denumire from <owner>.nartobj where codobiect = " + IntToStr(obiect));
        q.Open();
        t->Fields(DenObiect)->SetAsString(q.Eof() ? String() : q.Fields(0)->AsString());
    }
    if (cuTip)
    {
        t->Fields(TipPart)->SetAsInteger(tip);
        t->Fields(Productie)->SetAsInteger(productie);
        // The fixed partner code is a warehouse when the type is 3 and a supplier otherwise; it
        // must go to the matching column.
        if (part > 0)
            t->Fields(tip == 3 ? CodGest : CodPart)->SetAsLargeInt(part);
    }
    else if (part > 0)
        t->Fields(CodPart)->SetAsLargeInt(part);
    if (serie > 0)
        t->Fields(CodSerie)->SetAsLargeInt(serie);
    FInSchimbare = false;
    ArataArticol();
    Application->ProcessMessages();
    const bool gestiune = t->Fields(Productie)->AsInteger() == 1;
    LegaPartener(gestiune);
    TField *f = t->Fields(gestiune ? CodGest : CodPart);
    // The code is written back unchanged after the lookup has been bound to its column. The write
    // counts as a change of the field without altering the value, and BaseDSDataChange has no rule
    // for either column.
    f->SetAsVariant(f->AsVariant());
}

void TFrmCertif::btImportClick()
{
    // The dialog starts in the program's folder, and the same variable brings back the chosen
    // file.
    String nume = ExtractFilePath(Application->ExeName());
    if (!Open_FileName("All files (*.*)|*.*", nume))
        return;
    ImportFisier(nume);
}

void TFrmCertif::ImportFisier(const String &FileName)
{
    TDataSet *t = T();
    if (!t || !t->Active())
        return;
    const TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // The form is disabled during the read so that the user cannot move to another record. Both
    // the normal and the failing path restore form and cursor.
    SetEnabled(false);
    QByteArray continut;
    try
    {
        continut = ReadFileBytes(FileName);
    }
    catch (...)
    {
        SetEnabled(true);
        Screen->SetCursor(vechi);
        throw;
    }
    SetEnabled(true);
    Screen->SetCursor(vechi);
    // Edit begins only after the file has been read, so a failed read leaves the record untouched.
    // The content is not posted here; the record stays in edit.
    if (!InEditare())
        t->Edit();
    t->Fields(Fisier)->SetAsBytes(continut);
    String nume, ext;
    ImparteNumeFisier(FileName, nume, ext);
    t->Fields(NumeFisier)->SetAsString(nume);
    t->Fields(Ext)->SetAsString(ext);
}

void TFrmCertif::btExportDocClick()
{
    TDataSet *t = T();
    if (!t || !t->Active())
        return;
    const String ext = t->Fields(Ext)->AsString();
    // Joins again what ImparteNumeFisier split: name "raport" and extension "pdf" propose
    // "raport.pdf" in the program's folder, with "*.pdf" as the filter. Cancelling the dialog
    // writes nothing.
    String nume = IncludeTrailingPathDelimiter(ExtractFilePath(Application->ExeName())) +
                  t->Fields(NumeFisier)->AsString() + "." + ext;
    if (!Save_FileName(t->Fields(NumeFisier)->AsString() + "|*." + ext, nume))
        return;
    WriteFileBytes(nume, t->Fields(Fisier)->AsBytes());
}
