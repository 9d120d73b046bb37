/*
 * Lets the user tick tickets offered by the server and turns them into lines of the open document.
 * The constructor reads the document header, has the offer prepared and opens it as BCAR.
 * DoSelectArtBCAR starts a run: InitContext empties the two work tables and finds the line
 * columns, then the form is shown. OK gathers the ticked tickets into setPreluare, with their
 * links in setPreluare1, and GenereazaInregistrari writes the document lines from those rows and
 * ties the tickets to them. Elibereaza, run from the destructor, gives back reservations left
 * unused.
 */
#include "retail/weighing/SelArtBCAR.h"
#include "retail/weighing/SelArtCantar.h"

#include "documents/DeschideDoc.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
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
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <set>
#include <vector>

namespace
{
int64_t Intreg(TDataSet *d, const char *Camp)
{
    // A null dataset and a missing field both read as 0, so the constructor can ask headers of
    // different document types for the same names.
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsLargeInt() : 0;
}

// The header field naming the counterpart of a document type (none: the type takes no tickets)
const char *CampContrapartida(int32_t Tip)
{
    // The constructor reads the counterpart's code from the field named here; with no name the
    // code stays 0.
    if ((Tip >= 1 && Tip <= 5) || Tip == 8 || Tip == 9 || Tip == 16 || (Tip >= 18 && Tip <= 22))
        return "PARTENER";
    if (Tip == 6 || Tip == 23)
        return "CODSUBUNIT";
    if (Tip == 7 || Tip == 14 || Tip == 15 || Tip == 24)
        return "CODGESTPROD";
    if (Tip == 12 || Tip == 13)
        return "CODGESTCMD";
    if (Tip == 43 || Tip == 53)
        return "CODGEST";
    if (Tip == 44)
        return "SUBUNITSURSA";
    return nullptr;
}

void Scrie(TDataSet *d, int32_t Pozitie, const Variant &Valoare)
{
    // InitContext leaves -1 for a column the document's lines lack, and the write is then skipped.
    // Callers can therefore list columns without testing for them.
    if (Pozitie >= 0)
        d->Fields(Pozitie)->SetValue(Valoare);
}

void InEditare(TDataSet *d)
{
    // Field values can be set only in insert or edit state. A dataset already in one of them is
    // left alone, so that a freshly appended line stays an insert.
    if (d->State() != dsInsert && d->State() != dsEdit)
        d->Edit();
}

bool Constanta(const char *Simbol)
{
    // Without KConst the setting counts as off; with it, only the value 1 turns it on.
    return KConst && KConst->GetConstObj(Simbol, true)->AsInteger() == 1;
}

TQlvNiceButton *Buton(TESelArtBCAR *f, TWinControl *p, const char *Name, const char *Caption, int L, TModalResult R)
{
    auto *b = new TQlvNiceButton(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, 8, 110, 30);
    b->SetAnchors({akRight, akTop});
    b->SetModalResult(R);
    return b;
}

const int kVerdeSelectie = 8438396;
} // namespace

TESelArtBCAR::TESelArtBCAR(const String &aDen, TDataSet *aMasterTbl, TDataSet *aDocTbl, TDataSet *aInfoAditionaleTbl)
    : TQlvDBEditForm(nullptr), FDen(aDen), DocTbl(aDocTbl), MasterTbl(aMasterTbl),
      InfoAditionaleTbl(aInfoAditionaleTbl)
{
    SetName("ESelArtBCAR");
    CreateTitleBar();
    SetCaption("Articole disponibile");
    SetClientSize(780, 460);
    SetPosition(poMainFormCenter);

    FTipDoc = int32_t(Intreg(MasterTbl, "TipDoc"));
    // The document's code is taken by position: it must be the first column of the header table.
    FCodDoc = MasterTbl && MasterTbl->FieldCount() > 0 ? MasterTbl->Fields(0)->AsLargeInt() : 0;
    const char *camp = CampContrapartida(FTipDoc);
    FCodFurn = camp ? Intreg(MasterTbl, camp) : 0;
    FSubunitate = Intreg(MasterTbl, "Subunitatea");
    FCodLocatie = Intreg(MasterTbl, "CodLocatie");
    if (TField *d = MasterTbl ? MasterTbl->FindField("DataDoc") : nullptr)
        FDataRef = d->AsDateTime();

    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(46);
    jos->SetCaption(String());
    BOk = Buton(this, jos, "BOk", "O&K", 540, mrOk);
    BOk->OnClick = [this](TObject *) { BOkClick(); };
    BCancel = Buton(this, jos, "BCancel", "&Renunt", 660, mrCancel);

    PSediu = new TPanel(this);
    PSediu->SetName("PSediu");
    PSediu->SetParent(this);
    PSediu->SetAlign(alTop);
    PSediu->SetHeight(64);
    PSediu->SetCaption(String());
    RLocatii = new TRadioGroup(this);
    RLocatii->SetName("RLocatii");
    RLocatii->SetParent(PSediu);
    RLocatii->SetBounds(8, 4, 300, 56);
    RLocatii->Items()->Add("&indiferent de sediu");
    RLocatii->Items()->Add("&doar documentele provenite de la... ");
    RLocatii->OnClick = [this](TObject *) { RLocatiiClick(); };

    // A one-row table in memory that gives the BSediu lookup a field to edit. It starts with the
    // header's location, and AplicaFiltruSediu reads the chosen code back from it.
    FiltruSediu = std::make_unique<TMemTable>(nullptr);
    FiltruSediu->FieldDefs().Add("CodLocatie", ftInteger, 0);
    FiltruSediu->CreateDataSet();
    FiltruSediu->Open();
    FiltruSediu->Append();
    FiltruSediu->FieldByName("CodLocatie")->SetAsLargeInt(FCodLocatie);
    FiltruSediu->Post();
    DSFiltruSediu = new TQlvDBDataSource(this);
    DSFiltruSediu->SetDataSet(FiltruSediu.get());
    BSediu = new TQlvDBLookup(this);
    BSediu->SetName("BSediu");
    BSediu->SetParent(PSediu);
    BSediu->SetCaption("&Sediu");
    BSediu->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    BSediu->SetBounds(320, 18, 300, 28);
    BSediu->SetEditMode({eoAdd, eoView, eoEdit});
    BSediu->SetDataSource(DSFiltruSediu);
    BSediu->SetDataField("CodLocatie");
    BSediu->SetLookupField("CODLOCATIE");
    BSediu->SetLookupDisplay("OBS");
    BSediu->OnComeback = [this](TObject *) { BSediuComeback(); };

    LInfo = new TLabel(this);
    LInfo->SetName("LInfo");
    LInfo->SetParent(this);
    LInfo->SetAlign(alTop);
    LInfo->SetHeight(20);

    // the offer, prepared on the server, which reserves its tickets for the user
    FilterSediu = String();
    try
    {
        // Both calls must come before BCAR is opened, since the query reads the session table they
        // prepare. A failure is traced and the form goes on.
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        qlvtools::CallProc("PKG_BCAR.GET_BCAR_FURNIZOR", {FCodFurn, int64_t(FTipDoc), FCodDoc, FSubunitate});
    }
    catch (const Exception &)
    {
        // the offer is then what the session table holds
        qlvdata::TraceIgnoredError("GET_BCAR_FURNIZOR");
    }
    BCAR = new TQlvDBSQLTable(nullptr);
    BCAR->SetConnection(Qlv32_MainSQLConnection);
    // With cached updates a tick posted in the grid stays in the dataset, which is where BOkClick
    // and Elibereaza read it.
    BCAR->SetCachedUpdates(true);
    BCAR->SetSQLText("SELECT * FROM TMP_BCAR_PE_LOT ORDER BY DATADOC, NRDOC, CODBCAR");
    BCAR->Open();
    // Taken now, before a filter can hide rows: it tells Elibereaza whether the offer held tickets
    // at all.
    FOferit = !BCAR->IsEmpty();
    // display formats: masses with the mass decimals of the first ticket's article
    String masa = "#,##0";
    if (!BCAR->IsEmpty())
    {
        // Goes from object to article, to its unit, to the unit's decimals. Three decimals give
        // "#,##0.000"; a code not found at some step gives 0 and leaves whole numbers.
        const int64_t art = GetArtOfObject(BCAR->FieldByName("CodObiect")->AsLargeInt());
        const int64_t um = art > 0 ? GetValInt(art, "CODARTICOL", "CODUM", "NART") : 0;
        const int64_t z = um > 0 ? GetValInt(um, "CODUM", "ZECIMALE", "NUM") : 0;
        if (z > 0)
            masa += "." + StringOfChar('0', int(z));
    }
    for (const char *c : {"NetKg", "UtilKg", "UtilStasKg"})
        BCAR->FieldByName(c)->SetDisplayFormat(masa);
    for (const char *c : {"PretAchiz", "PretUscare", "PretLaStas"})
        BCAR->FieldByName(c)->SetDisplayFormat("#,##0.###");
    DSBCAR = new TQlvDBDataSource(this);
    DSBCAR->SetDataSet(BCAR);

    gBCAR = new TQlvDBGrid(this);
    gBCAR->SetName("gBCAR");
    gBCAR->SetParent(this);
    gBCAR->SetAlign(alClient);
    gBCAR->SetAllowedOps({aoSearch});
    struct TCol
    {
        const char *Camp, *Titlu;
        bool Buton;
    };
    for (const TCol &c : {TCol{"NrDoc", "Nr. BCA", true}, TCol{"DataDoc", "Data BCA", false},
                          TCol{"DenObiect", "Articol", false}, TCol{"CodSerie", "Serie", true},
                          TCol{"UtilKg", "Cant. utila", false}, TCol{"NetKg", "Cant. neta", false},
                          TCol{"UtilStasKg", "Cant.utila la STAS", false}, TCol{"PretAchiz", "Pret achizitie", false},
                          TCol{"PretUscare", "Pret uscare", false}, TCol{"PretLaStas", "Pret la STAS", false},
                          TCol{"Delegat", "Delegat", false}, TCol{"Auto", "Auto", false},
                          TCol{"Selectie", "Selectie", true}, TCol{"NrAvizIn", "Nr. doc. insotire", false}})
    {
        auto *col = static_cast<TQlvDBColumn *>(gBCAR->Columns()->Add());
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        // The cells cannot be typed in: Selectie changes through its button or a double click.
        col->SetReadOnly(true);
        if (c.Buton)
            col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    gBCAR->SetDataSource(DSBCAR);
    gBCAR->OnEditButtonClick = [this](TObject *) { gBCAREditButtonClick(); };
    gBCAR->OnDblClick = [this](TObject *) { gBCARDataDblClick(); };
    gBCAR->OnDrawColumnCell = [this](TObject *, const TRect &Rect, int, TColumn *Column, TGridDrawState)
    {
        // a ticked ticket's cells in light green
        if (!BCAR->Active() || BCAR->IsEmpty() || BCAR->FieldByName("Selectie")->AsInteger() != 1)
            return;
        gBCAR->Canvas()->Brush()->SetColor(TColor(kVerdeSelectie));
        gBCAR->DefaultDrawColumnCell(Rect, 0, Column, {});
    };
    ResetPreluare();
}

TESelArtBCAR::~TESelArtBCAR()
{
    // The release runs while BCAR is still open, because it may have to walk the tickets. An
    // exception must not leave a destructor, so a failure is only traced.
    try
    {
        Elibereaza();
    }
    catch (const Exception &e)
    {
        // the reservations stay until the user's next release
        qlvdata::TraceIgnoredError("Eliberare BCAR: " + e.Message());
    }
    // The grid and the lookup belong to the form and outlive both datasets, so they are detached
    // before BCAR is deleted here and FiltruSediu goes with the members.
    gBCAR->SetDataSource(nullptr);
    BSediu->SetDataSource(nullptr);
    delete BCAR;
}

// Builds both work tables anew, which also discards what an earlier run gathered. A setPreluare
// row becomes one document line; setPreluare1 pairs its CodUnic with the CodBCAR of each ticket
// merged into it, so one row can have several links.
void TESelArtBCAR::ResetPreluare()
{
    setPreluare = std::make_unique<TMemTable>(nullptr);
    auto &d = setPreluare->FieldDefs();
    for (const char *c : {"CodUnic", "CodObiect", "CodSerie"})
        d.Add(c, ftInteger, 0);
    for (const char *c : {"UtilKg", "NetKg", "PretAchiz", "PretUscare"})
        d.Add(c, ftBCD, 0);
    for (const char *c : {"CodGestImpl", "CodLocatImpl", "CodPers"})
        d.Add(c, ftInteger, 0);
    d.Add("MijlTransp", ftString, 15);
    d.Add("NrTransp", ftString, 30);
    d.Add("CodAuto", ftInteger, 0);
    d.Add("NumeDelegat", ftString, 150);
    d.Add("NrDoc", ftInteger, 0);
    d.Add("DataDoc", ftDate, 0);
    d.Add("CodDelegat", ftInteger, 0);
    d.Add("CodContract1", ftInteger, 0);
    d.Add("UtilStasKg", ftBCD, 0);
    d.Add("PretLaStas", ftBCD, 0);
    setPreluare->CreateDataSet();
    setPreluare->Open();
    for (const char *c : {"NetKg", "PretAchiz", "PretUscare"})
        setPreluare->FieldByName(c)->SetDisplayFormat("#,##0.00");
    for (const char *c : {"UtilKg", "UtilStasKg"})
        setPreluare->FieldByName(c)->SetDisplayFormat("#,##0");
    setPreluare1 = std::make_unique<TMemTable>(nullptr);
    setPreluare1->FieldDefs().Add("CodUnic", ftInteger, 0);
    setPreluare1->FieldDefs().Add("CodBCAR", ftInteger, 0);
    setPreluare1->CreateDataSet();
    setPreluare1->Open();
}

void TESelArtBCAR::FilterBCAR(int64_t CodObiect)
{
    // This replaces whatever filter BCAR had, including the one set by AplicaFiltruSediu.
    BCAR->SetFilter("CODOBIECT = " + IntToStr(CodObiect));
    BCAR->SetFiltered(true);
}

// Prepares a run: empties the work tables and finds where each value goes in the lines table. It
// must run before GenereazaInregistrari, which writes nothing while fDOC_CodObiect is negative.
void TESelArtBCAR::InitContext()
{
    ResetPreluare();
    // Every position starts at -1, so nothing remains from an earlier call and Scrie skips the
    // columns not found below.
    for (int32_t *p : {&fDOC_CodObiect, &fDOC_DenObiect, &fDOC_Cant,       &fDOC_UM,         &fDOC_DenUM,
                       &fDOC_Paritate,  &fDOC_CodDoc1,   &fDOC_TipLinie,   &fDOC_CodTVA,     &fDOC_ProcTVA,
                       &fDOC_CoefCantar, &fDOC_Coef,     &fDOC_GestImpl,   &fDOC_Pret,       &fDOC_TipSerie,
                       &fDOC_Rotunjire, &fDOC_CantUM2,   &fDOC_Preluat,    &fDOC_InfoBCAR,   &fDOC_CodContract1})
        *p = -1;
    const int32_t t = FTipDoc;
    // Types 1 to 7 and 9 are inputs, 12 is a transfer and 19 to 24 are outputs. Any other type,
    // such as 8, leaves all positions at -1.
    const bool intrari = (t >= 1 && t <= 7) || t == 9, transfer = t == 12, iesiri = t >= 19 && t <= 24;
    if (!DocTbl || !(intrari || transfer || iesiri))
        return;
    // the lines' columns by name: the families' tables differ in their order
    auto pune = [this](int32_t &Rol, std::initializer_list<const char *> Nume)
    {
        // The first name found wins and the rest are not tried: for {"PU", "Pret"} a table with
        // only Pret gives the position of Pret. If none is found the position stays -1.
        for (const char *n : Nume)
            if (TField *f = DocTbl->FindField(n))
            {
                Rol = f->Index();
                return;
            }
    };
    // The line's key is taken by position, as GenereazaLinie does when it reads Fields(0) after
    // posting.
    fDOC_CodDoc1 = DocTbl->FieldCount() > 0 ? 0 : -1;
    pune(fDOC_TipLinie, {"TipLinie"});
    pune(fDOC_UM, {"UMSec"});
    pune(fDOC_Paritate, {"Paritate"});
    pune(fDOC_CodObiect, {"CodObiect"});
    pune(fDOC_DenObiect, {"DenObiect"});
    pune(fDOC_Cant, {"Cant"});
    pune(fDOC_DenUM, {"DenUM"});
    pune(fDOC_CodTVA, {"CodTVA"});
    pune(fDOC_ProcTVA, {"ProcTVA"});
    pune(fDOC_Coef, {"CoefUM_Cantar", "CoefUMCantar"});
    // Both positions point to the same column, so a value written through one is seen through the
    // other.
    fDOC_CoefCantar = fDOC_Coef;
    pune(fDOC_Pret, {"PU", "Pret"});
    pune(fDOC_CantUM2, {"CantUM2"});
    pune(fDOC_Preluat, {"Preluat", "CodCantar"});
    if (!transfer)
    {
        pune(fDOC_GestImpl, {"GestImplicita"});
        pune(fDOC_InfoBCAR, {"InfoBCAR"});
        pune(fDOC_CodContract1, {"CodContract1"});
    }
    if (intrari)
        pune(fDOC_TipSerie, {"TipSerie"});
    if (iesiri)
        pune(fDOC_Rotunjire, {"Rotunjire"});
}

// The entry point for the caller. It shows the form when there are tickets; otherwise it tells the
// user that none are left, with a text chosen by document type.
void TESelArtBCAR::DoSelectArtBCAR()
{
    InitContext();
    if (!BCAR->IsEmpty())
    {
        ShowModal();
        return;
    }
    String text;
    const int32_t t = FTipDoc;
    if (t == 1 || t == 2 || t == 4 || t == 19 || t == 20)
        text = "Nu mai sunt bonuri nepreluate de la furnizorul %s";
    else if (t == 6)
        text = "Nu mai sunt bonuri nepreluate de la subunitatea %s";
    else if (t == 7)
        text = "Nu mai sunt bonuri nepreluate de la sectia %s";
    else if (t == 12 || t == 24)
        text = "Nu mai sunt bonuri nepreluate de la gestiunea %s";
    // Types without a text of their own, such as 3 or 5, end silently.
    if (!text.isEmpty())
        MultiLangMsgDlg(Format(text, {FDen}), "Atentie!", mtError, taCenter, {mbOK}, mbOK, 0);
}

void TESelArtBCAR::DoShow()
{
    TQlvDBEditForm::DoShow();
    const int32_t t = FTipDoc;
    // Only these types offer the choice of a location; for the others the panel stays hidden and
    // the first option, which shows all tickets, applies.
    PSediu->SetVisible((t >= 1 && t <= 4) || t == 19 || t == 20 || t == 21);
    RLocatii->SetItemIndex(0);
    if (DsLocatiiPart)
        BSediu->SetLookupSource(DsLocatiiPart);
    LInfo->SetCaption(FDen);
    // Called directly, so that the filter matches the option even if setting the item index raises
    // no click.
    AplicaFiltruSediu();
}

// Rebuilds the ticket filter from the radio buttons and the chosen location. Loops over BCAR see
// only the rows that pass it, so BOkClick takes ticked tickets that are visible.
void TESelArtBCAR::AplicaFiltruSediu()
{
    const bool doarSediu = RLocatii->ItemIndex() == 1;
    // The lookup needs both the second option and a source of locations; without DsLocatiiPart it
    // stays disabled.
    BSediu->SetEnabled(doarSediu && DsLocatiiPart);
    // Filtering is switched off first, so the new text is set on an unfiltered dataset and takes
    // effect once.
    BCAR->SetFiltered(false);
    if (!doarSediu)
    {
        FilterSediu = String();
        BCAR->SetFilter(FilterSediu);
        return;
    }
    // For location 7 the text is "CodLocatie = 7"; with no location in the header the code is 0.
    FilterSediu = "CodLocatie = " + IntToStr(FiltruSediu->FieldByName("CodLocatie")->AsLargeInt());
    BCAR->SetFilter(FilterSediu);
    BCAR->SetFiltered(true);
}

void TESelArtBCAR::RLocatiiClick()
{
    AplicaFiltruSediu();
}

void TESelArtBCAR::BSediuComeback()
{
    AplicaFiltruSediu();
}

void TESelArtBCAR::gBCAREditButtonClick()
{
    if (BCAR->IsEmpty())
        return;
    TField *f = gBCAR->SelectedField();
    // Upper case makes the comparison independent of how the field name is spelled in the dataset.
    const String camp = f ? UpperCase(f->FieldName()) : String();
    if (camp == "SELECTIE")
    {
        BCAR->Edit();
        // Any value other than 1 counts as not ticked, so the first click always sets 1.
        BCAR->FieldByName("Selectie")->SetAsInteger(BCAR->FieldByName("Selectie")->AsInteger() == 1 ? 0 : 1);
        BCAR->Post();
    }
    else if (camp == "NRDOC")
        DeschideEditForm(this, BCAR->FieldByName("CodBCAR")->AsLargeInt(), 67, true);
}

// Toggles the current ticket and, if no ticket was ticked before, presses OK as well. With none
// ticked, one double click ticks and takes the ticket; with another already ticked, it only adds
// to or removes from the selection. OK is posted as a message, so it runs after this handler has
// returned.
void TESelArtBCAR::gBCARDataDblClick()
{
    const int64_t bon = BCAR->IsEmpty() ? 0 : BCAR->FieldByName("CodBCAR")->AsLargeInt();
    int bifate = 0;
    if (bon > 0)
    {
        // Counting moves the cursor through all visible rows; the bookmark brings it back,
        // otherwise the toggle would hit another ticket.
        const TBookmark semn = BCAR->GetBookmark();
        for (BCAR->First(); !BCAR->Eof(); BCAR->Next())
            if (BCAR->FieldByName("Selectie")->AsInteger() == 1)
                ++bifate;
        BCAR->GotoBookmark(semn);
        BCAR->Edit();
        BCAR->FieldByName("Selectie")->SetAsInteger((BCAR->FieldByName("Selectie")->AsInteger() + 1) % 2);
        BCAR->Post();
    }
    // a single ticket is taken with one double click
    if (bifate == 0 || bon <= 0)
        PostMessage(BOk->Handle(), BM_CLICK, 0, 0);
}

void TESelArtBCAR::BOkClick()
{
    // When a line is being edited there is just one line to fill, so a second ticked ticket stops
    // the run before anything is gathered.
    if (flgEditare)
    {
        int bifate = 0;
        for (BCAR->Last(); !BCAR->Bof(); BCAR->Prior())
            if (BCAR->FieldByName("Selectie")->AsInteger() == 1 && ++bifate > 1)
            {
                MultiLangMsgDlg("Trebuie sa selectezi un singur articol !", "Atentie!", mtError, taCenter, {mbOK},
                                mbOK, 0);
                return;
            }
    }
    if (BCAR->IsEmpty())
        return;
    DocObs = String();
    // The grid is cut off while the cursor walks the tickets, otherwise it would follow each step.
    BCAR->DisableControls();
    // All ticked tickets are gathered before the first line is written, because later tickets may
    // still add to an earlier row.
    for (BCAR->First(); !BCAR->Eof(); BCAR->Next())
        if (BCAR->FieldByName("Selectie")->AsInteger() == 1)
            AdaugaLaPreluare();
    BCAR->First();
    BCAR->EnableControls();
    GenereazaInregistrari();
}

// Puts the current ticket into setPreluare: into an existing row with the same object and series
// when CumulezBCAR is on, otherwise into a new row. It also records the link between ticket and
// row and adds the ticket to DocObs.
void TESelArtBCAR::AdaugaLaPreluare()
{
    TDataSet *p = setPreluare.get();
    const int64_t obiect = BCAR->FieldByName("CodObiect")->AsLargeInt();
    const int64_t serie = BCAR->FieldByName("CodSerie")->AsLargeInt();
    bool gasit = false;
    if (Constanta("CumulezBCAR"))
        for (p->First(); !p->Eof() && !gasit; p->Next())
            gasit = p->FieldByName("CodObiect")->AsLargeInt() == obiect &&
                    p->FieldByName("CodSerie")->AsLargeInt() == serie;
    if (gasit)
    {
        p->Prior();
        p->Edit();
    }
    else
    {
        // Numbered from the count before the append: the first row gets 1, the second 2. Rows are
        // not deleted here, so the numbers stay unique.
        const int64_t unic = p->RecordCount() + 1;
        p->Append();
        p->FieldByName("CodUnic")->SetAsLargeInt(unic);
        p->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        p->FieldByName("CodSerie")->SetAsLargeInt(serie);
        // Number and date come from the ticket that opens the row; tickets merged later do not
        // change them, and InfoBCAR on the line shows this first one.
        p->FieldByName("NrDoc")->SetAsLargeInt(BCAR->FieldByName("NrDoc")->AsLargeInt());
        p->FieldByName("DataDoc")->SetAsDateTime(BCAR->FieldByName("DataDoc")->AsDateTime());
        // Sums start at zero so that the additions and the weighted prices below work for the
        // first ticket too.
        for (const char *c : {"UtilKg", "NetKg", "PretAchiz", "PretUscare", "UtilStasKg", "PretLaStas"})
            p->FieldByName(c)->SetAsFloat(0);
    }
    const int64_t unic = p->FieldByName("CodUnic")->AsLargeInt(), bon = BCAR->FieldByName("CodBCAR")->AsLargeInt();
    bool legat = false;
    for (setPreluare1->First(); !setPreluare1->Eof() && !legat; setPreluare1->Next())
        legat = setPreluare1->FieldByName("CodUnic")->AsLargeInt() == unic &&
                setPreluare1->FieldByName("CodBCAR")->AsLargeInt() == bon;
    // A pair is stored once, because GenereazaLinie makes one server call for each link it finds.
    if (!legat)
    {
        setPreluare1->Append();
        setPreluare1->FieldByName("CodUnic")->SetAsLargeInt(unic);
        setPreluare1->FieldByName("CodBCAR")->SetAsLargeInt(bon);
        setPreluare1->Post();
    }
    // prices weighted by the useful quantities
    const double q0 = p->FieldByName("UtilKg")->AsFloat(), q1 = BCAR->FieldByName("UtilKg")->AsFloat();
    p->FieldByName("NetKg")->SetAsFloat(p->FieldByName("NetKg")->AsFloat() + BCAR->FieldByName("NetKg")->AsFloat());
    p->FieldByName("UtilKg")->SetAsFloat(q0 + q1);
    // 1000 kg at 2.00 and 500 kg at 2.60 give (2000 + 1300) / 1500 = 2.20. q0 was read before
    // UtilKg was overwritten, as the old price needs the old weight. A zero total skips the
    // division and keeps the prices as they were.
    if (q0 + q1 != 0)
        for (const char *c : {"PretAchiz", "PretUscare", "PretLaStas"})
            p->FieldByName(c)->SetAsFloat(
                QlvRound((p->FieldByName(c)->AsFloat() * q0 + BCAR->FieldByName(c)->AsFloat() * q1) / (q0 + q1), 6));
    p->FieldByName("UtilStasKg")->SetAsFloat(p->FieldByName("UtilStasKg")->AsFloat() +
                                             BCAR->FieldByName("UtilStasKg")->AsFloat());
    // These are overwritten each time, so a merged row carries the values of the last ticket
    // added.
    for (const char *c : {"CodGestImpl", "CodLocatImpl", "CodPers", "MijlTransp", "NrTransp", "CodAuto", "NumeDelegat"})
        p->FieldByName(c)->SetValue(BCAR->FieldByName(c)->Value());
    const String ref = "BCAR " + BCAR->FieldByName("NrDoc")->AsString() + "/" +
                       FormatDateTime("dd.mm.yyyy", BCAR->FieldByName("DataDoc")->AsDateTime()) + ";";
    // A reference already in the text is not added again, so tickets with the same number and date
    // appear once.
    if (!DocObs.contains(ref))
        DocObs += ref;
    p->Post();
}

// Writes the gathered rows into the document one by one and shows the progress. A row that fails
// with an exception is passed over, while a false result from GenereazaLinie ends the run.
void TESelArtBCAR::GenereazaInregistrari()
{
    TDataSet *p = setPreluare.get();
    // A negative fDOC_CodObiect means that InitContext found no object column, so there is nowhere
    // to write the article.
    if (p->IsEmpty() || !DocTbl || fDOC_CodObiect < 0)
        return;
    const int n = p->RecordCount();
    InitProgress(PSediu, nullptr, nullptr, "Preluare BCAR", false);
    // The destructor closes the progress window on every way out of the method, exceptions
    // included.
    struct TLaIesire
    {
        ~TLaIesire() { CloseProgress(); }
    } laIesire;
    SetProgressMsg("Preluare BCAR", 0, n, "Preluare BCAR");
    int i = 0;
    for (p->First(); !p->Eof(); p->Next())
    {
        ++i;
        bool continui = true;
        try
        {
            // If this throws, continui keeps its true value and the loop moves on. The unfinished
            // line is cancelled, because a later Append could otherwise post it half filled.
            continui = GenereazaLinie();
        }
        catch (const Exception &)
        {
            // the row is skipped; the next one is written
            if (DocTbl->State() == dsInsert || DocTbl->State() == dsEdit)
                DocTbl->Cancel();
            qlvdata::TraceIgnoredError("BCAR nepreluat");
        }
        ProgressTo(i, "Preluate:" + IntToStr(i) + " din " + IntToStr(n) + "...");
        if (!continui)
            break;
    }
}

// Turns the current setPreluare row into a document line and links its tickets to it. The result
// is true both for a written line and for a row skipped because its article data is missing; false
// means that a link was refused and the run must stop.
bool TESelArtBCAR::GenereazaLinie()
{
    TDataSet *p = setPreluare.get();
    const int64_t obiect = p->FieldByName("CodObiect")->AsLargeInt();
    const int32_t an = g_AnLuna ? g_AnLuna->Lucru().An : 0, luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    // These checks come before DocTbl is touched, so a skipped row leaves no trace in the
    // document.
    if (!KConst || !KConst->SetRecordNartObj(obiect) || !KConst->SetRecordNartObj1(obiect, an, luna) ||
        !KConst->SetRecordNart1(GetArtOfObject(obiect), an, luna))
        return true;
    auto a = DateArticolPreluat(obiect, an, luna, FSubunitate);
    if (a->IsEmpty())
        return true;
    auto v = [&a](const char *c) { return a->FieldByName(c)->Value(); };
    const int64_t um = a->FieldByName("UMSEC")->AsLargeInt();

    // In edit mode the current line of DocTbl is overwritten, so the caller must have placed the
    // cursor on it.
    if (flgEditare)
        DocTbl->Edit();
    else
        DocTbl->Append();
    ScrieArticolPreluat(DocTbl, a.get(), obiect,
                        {fDOC_TipLinie, fDOC_CodObiect, fDOC_DenObiect, fDOC_UM, fDOC_DenUM, fDOC_Paritate,
                         fDOC_GestImpl, fDOC_CodTVA, fDOC_ProcTVA});
    Scrie(DocTbl, fDOC_Coef, Variant(1));
    Scrie(DocTbl, fDOC_Preluat, Variant(2));
    // The ticket's number and date joined by a backslash, as in 15\dd.mm.yyyy.
    Scrie(DocTbl, fDOC_InfoBCAR,
          Variant(p->FieldByName("NrDoc")->AsString() + "\\" +
                  FormatDateTime("dd.mm.yyyy", p->FieldByName("DataDoc")->AsDateTime())));
    if (FAfterArtSelected)
        FAfterArtSelected(DocTbl);
    // The handler may have posted the line, and the writes below need it in edit state again.
    InEditare(DocTbl);
    if (!flgEditare)
    {
        // an edited line keeps its quantities
        const int zm = GetZecimaleUMPrincipalaMasa(um), zp = GetZecimaleUMPrincipala(um);
        // With the setting on, the useful quantity is UtilKg, otherwise UtilStasKg.
        const bool util = KConst && KConst->GetConstObj("PrelCantUtilBCAR", true)->AsInteger() == 1;
        const double net = p->FieldByName("NetKg")->AsFloat(),
                     utila = (util ? p->FieldByName("UtilKg") : p->FieldByName("UtilStasKg"))->AsFloat();
        // For 1000 kg net and 950 kg useful, the setting puts 1000 in Cant and 950 in CantUM2;
        // without it Cant gets 950 and CantUM2 gets 1000.
        if (Constanta("InversCantBCAR"))
        {
            Scrie(DocTbl, fDOC_Cant, Variant(QlvRound(net, zm)));
            Scrie(DocTbl, fDOC_CantUM2, Variant(QlvRound(utila, zm)));
        }
        else
        {
            Scrie(DocTbl, fDOC_Cant, Variant(QlvRound(utila, util ? zm : zp)));
            Scrie(DocTbl, fDOC_CantUM2, Variant(QlvRound(net, zp)));
        }
    }
    Scrie(DocTbl, fDOC_CodContract1, p->FieldByName("CodContract1")->Value());
    // InitContext finds this column for types 19 to 24, but the value is written only for 19 and
    // 20.
    if (FTipDoc == 19 || FTipDoc == 20)
        Scrie(DocTbl, fDOC_Rotunjire, v("ROTUNJIRE"));
    // an edited line of a subunit input keeps its price
    if (!(flgEditare && FTipDoc == 6))
        Scrie(DocTbl, fDOC_Pret, p->FieldByName("PretAchiz")->Value());
    // This handler sees the line with quantities and price filled in, whereas FAfterArtSelected
    // ran before they were written.
    if (FAfterLineImported)
        FAfterLineImported(DocTbl);
    InEditare(DocTbl);
    if (FSetInfoAditionale && InfoAditionaleTbl)
    {
        TDataSet *i = InfoAditionaleTbl;
        const int64_t serie = p->FieldByName("CodSerie")->AsLargeInt();
        // A series goes along only for these four input types and when the ticket has one;
        // otherwise the code is 0 and the text empty.
        const bool cuSerie = (FTipDoc == 1 || FTipDoc == 2 || FTipDoc == 4 || FTipDoc == 7) && serie > 0;
        i->Append();
        i->Fields(0)->SetAsLargeInt(p->FieldByName("CodUnic")->AsLargeInt());
        i->Fields(1)->SetAsLargeInt(obiect);
        i->Fields(2)->SetAsLargeInt(cuSerie ? serie : 0);
        i->Fields(3)->SetAsString(cuSerie ? GetDenumire(serie, "CODSERIE", "SERIE", "NSERII") : String());
        if (cuSerie)
            Scrie(DocTbl, fDOC_TipSerie, Variant(2));
        // From column 4 on the values are written by position, so this list must keep the order of
        // the columns in CreeazaInfoAditionale.
        int k = 4;
        for (const char *c : {"CodGestImpl", "CodLocatImpl", "CodPers", "MijlTransp", "NrTransp", "CodAuto",
                              "NumeDelegat", "CodDelegat"})
            i->Fields(k++)->SetValue(p->FieldByName(c)->Value());
        // Posted first, so that the handler receives a finished row.
        i->Post();
        FSetInfoAditionale(i);
        InEditare(DocTbl);
    }
    // The line is posted before the links are made, since the server call needs its key, read from
    // Fields(0) below.
    DocTbl->Post();
    // From now on Elibereaza no longer releases outright but first looks for a ticket left
    // unticked.
    FLiniiScrise = true;

    // every ticket of the row belongs to the line now; a refused link takes the line back
    const int64_t linie = DocTbl->Fields(0)->AsLargeInt(), unic = p->FieldByName("CodUnic")->AsLargeInt();
    for (setPreluare1->First(); !setPreluare1->Eof(); setPreluare1->Next())
    {
        // setPreluare1 holds the links of all rows; those of other lines are passed over.
        if (setPreluare1->FieldByName("CodUnic")->AsLargeInt() != unic)
            continue;
        try
        {
            qlvtools::CallProc("PKG_BCAR.UPDATE_BCAR_FURNIZOR",
                               {linie, int64_t(FTipDoc), setPreluare1->FieldByName("CodBCAR")->AsLargeInt()});
        }
        catch (const Exception &e)
        {
            // The line is looked up by its key before deletion, so no other line can be removed.
            // An edited line existed before this run and is kept.
            if (!flgEditare && DocTbl->Locate(DocTbl->Fields(0)->FieldName(), Variant(static_cast<long long>(linie))))
                DocTbl->Delete();
            MultiLangMsgDlg(e.Message(), "Atentie!", mtError, taCenter, {mbOK}, mbOK, 0);
            // Ends the run in GenereazaInregistrari; lines written for earlier rows remain.
            return false;
        }
    }
    return true;
}

// Frees the reservations of tickets that did not reach a document. An offer that was empty from
// the start has nothing to free.
void TESelArtBCAR::Elibereaza()
{
    if (!FOferit)
        return;
    // With no line written, a release is needed whatever is ticked. Otherwise one unticked ticket
    // is enough, and if all were ticked the server is not called.
    bool neluate = !FLiniiScrise;
    if (!neluate && BCAR->Active())
        for (BCAR->First(); !BCAR->Eof() && !neluate; BCAR->Next())
            neluate = BCAR->FieldByName("Selectie")->AsInteger() != 1;
    if (!neluate)
        return;
    const String CR = "\r";
    // Clears the reservation only where CODDOC1 is null or 0 and the current user holds it, so
    // tickets already tied to a line and those of other users stay as they are. In Oracle the
    // autonomous transaction lets the block commit without committing the caller's open work.
    Qlv32_MainSQLConnection->ExecuteDirect(
        "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;" + CR + "BEGIN" + CR + "  UPDATE BCAR " + CR +
        "  SET UserIDBlocaj = NULL, TipDoc = NULL, CODDOC1 = Null " + CR + "  WHERE COALESCE(CODDOC1,0) = 0 AND " + CR +
        (Quelvar_POSTGRES ? "        COALESCE(UserIDBlocaj, 0) = current_setting('PKG_GLOBALS.USERID', true)::numeric; "
                          : "        COALESCE(UserIDBlocaj, 0) = PKG_GLOBALS.UserID; ") +
        CR + "  COMMIT;" + CR + "END;");
}

// Returns an open, empty table that the caller owns. GenereazaLinie fills such a table by
// position: 0 to 3 hold the row number, object, series and lot text, 4 to 11 the rest, so a column
// inserted or moved here shifts the values written there.
std::unique_ptr<TMemTable> TESelArtBCAR::CreeazaInfoAditionale()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const char *camp : {"CodDoc1", "CodObiect", "CodSerie"})
        t->FieldDefs().Add(camp, ftInteger, 0);
    t->FieldDefs().Add("Lot", ftString, 30);
    for (const char *camp : {"CodGestImpl", "CodLocatImpl", "CodPers"})
        t->FieldDefs().Add(camp, ftInteger, 0);
    t->FieldDefs().Add("MijlTransp", ftString, 15);
    t->FieldDefs().Add("NrTransp", ftString, 30);
    t->FieldDefs().Add("CodAuto", ftInteger, 0);
    t->FieldDefs().Add("NumeDelegat", ftString, 150);
    t->FieldDefs().Add("CodDelegat", ftInteger, 0);
    t->CreateDataSet();
    t->Open();
    return t;
}
