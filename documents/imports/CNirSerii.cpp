// The serial and lot window of every receipt.
#include "documents/imports/CNirSerii.h"
#include "documents/imports/CNirSeriiUtil.h"

#include "documents/printlists/ListNirDoc.h"
#include "lists/ListUtils.h"
#include "nomenclatures/BarCodeManager.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/MascaSerie.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <limits>
#include <memory>

// Drives a window with two grids: the receipt's stock lines above and, below, the serial rows of
// the line under the cursor. Moving in the upper grid runs NewNirStocRecordChanged, which copies
// the line into the shared FInfoNirStoc; the titles, column locks and quantity rules then read
// from there. Edits in the serial rows pass through DsNirSerDataChange, which derives the
// dependent fields of the same row. Without an upper dataset the window works on the one line
// FInfoNirStoc describes. Closing posts the pending row, compares the serial sums with the line
// totals and may write corrected secondary quantities back.
TENirSerii *ENirSerii = nullptr;

using namespace nirserii;

namespace
{
const char *const SectiuneGenerare = "GENERARE_SERII";
const char *const FisierDefaults = "Defaults.Ini";

// The article row of an object in the firm constants' records; nullptr when not found.
TMemTable *Articol(int64_t CodObiect)
{
    TKConst *k = NVLKConst(nullptr);
    if (!k || !k->SetRecordNartObj(CodObiect))
        return nullptr;
    // An object leads to its article in two steps: its record is found first, then the article
    // named by that record's CodArticol. What is returned is the shared table placed on that row,
    // not a copy, so read it before another lookup moves the cursor, and do not free it.
    if (!k->SetRecordNart(k->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt()))
        return nullptr;
    return k->GetNArt();
}
// Stops at the object record and does not need the article to exist. The result is the shared
// table standing on the row, or nullptr, which callers must test.
TMemTable *Obiect(int64_t CodObiect)
{
    TKConst *k = NVLKConst(nullptr);
    return k && k->SetRecordNartObj(CodObiect) ? k->GetNArtObj() : nullptr;
}
// An object whose article cannot be found counts as having no expiry date, so the expiry columns'
// title click does nothing for it.
bool AreTG(int64_t CodObiect)
{
    TMemTable *a = Articol(CodObiect);
    return a && Numar(a, "AreTG") != 0;
}
// The validity in days comes from the object record, not from the article. A missing object gives
// 0, which makes a computed expiry date equal to the production date.
int ZileValabil(int64_t CodObiect)
{
    TMemTable *o = Obiect(CodObiect);
    return o ? int(Numar(o, "ZileValabil")) : 0;
}
} // namespace

void GetCoefUMPrinc(TInfoNirStoc &Info)
{
    // The neutral values go in first, because the method leaves early without a connection or when
    // the unit does not give exactly one row. A NULL coefficient is read as 0 instead, and that 0
    // later switches off the packs-times-packing rule in DsNirSerDataChange.
    Info.CoefUM = 1;
    Info.DenCoefUM = String();
    // nothing to read without a firm connection
    if (!Qlv32_MainSQLConnection || !Qlv32_MainSQLConnection->Connected())
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(U.Coef, 0), U.TipUM FROM <OWNER>.NUM1 U1 inner join <OWNER>.NUM U on U.CodUM = "
                 "U1.CodUM where U1.CODUM1 = " +
                 IntToStr(Info.UMSec));
    q.Open();
    if (q.RecordCount() != 1)
        return;
    Info.CoefUM = q.Fields(0)->AsFloat();
    String den;
    switch (q.Fields(1)->AsInteger())
    {
    case 1: den = "kg"; break;
    case 2: den = QString::fromUtf8("cm\u00b3"); break;
    case 3: den = QString::fromUtf8("m\u00b2"); break;
    case 4: den = "m"; break;
    case 5: den = "buc"; break;
    default: den = "??"; break;
    }
    // The short name is cut to three characters; it ends up as the heading of the narrow Divizor
    // column through SetTitluri.
    Info.DenCoefUM = Copy(den, 1, 3);
}

// Builds the next serial from the last one, S. When PrimaSerie is set and no rows exist yet, S
// itself is the first serial; later its leading zeros are kept and the rest is counted up, so
// "0012" with step 1 gives "0013". Otherwise Prima is a fixed root and the tail is counted: root
// "AB" and S "AB12" give "AB13", while S equal to "AB" gives "AB1".
String UrmatoareaSerie(const String &S, bool PrimaSerie, bool AreLinii, const String &Prima, int64_t Increment)
{
    auto aduna = [](const String &Text, int64_t I)
    {
        int64_t n = 0;
        // A tail that is empty or not a number counts as 0, so numbering after it starts at the
        // increment itself.
        if (!TryStrToInt64(Text, n))
            n = 0;
        int64_t r = 0;
        // The sum is checked because a long numeric serial can reach the 64-bit limit; the
        // exception stops the numbering rather than letting it wrap to a negative value.
        if (__builtin_add_overflow(n, I, &r))
            throw EIntOverflow("Integer overflow");
        return r;
    };
    if (PrimaSerie)
    {
        if (!AreLinii)
            return S;
        int z = 0;
        // S is indexed from 0 here while Copy counts from 1, so Copy(S, z + 1) starts at the first
        // character after the zeros. For "0012" z is 2 and the counted part is "12".
        while (z < Length(S) && S[z] == u'0')
            ++z;
        return Copy(S, 1, z) + IntToStr(aduna(Copy(S, z + 1), Increment));
    }
    return Prima + IntToStr(aduna(Copy(S, Length(Prima) + 1), Increment));
}

TENirSerii::TENirSerii(TComponent *AOwner, TDataSource *aDsNirStoc, TInfoNirStoc *InfoNirStoc, TDataSet *aNirSer,
                       bool aReadOnly)
    : TQlvDBEditForm(AOwner), FInfoNirStoc(InfoNirStoc), FNirSer(aNirSer), FDsNirStoc(aDsNirStoc),
      FReadOnly(aReadOnly)
{
    // The document is reached through the serial table's own master link. With any other kind of
    // dataset MasterDoc is not set here, and the rules that ask for a document in editing or for
    // its TipDoc take their negative branch.
    if (auto *det = dynamic_cast<TQlvDBDetailTable *>(aNirSer); det && det->MasterTable())
        MasterDoc = det->MasterTable();
    auto *qs = dynamic_cast<TQlvDBDataSource *>(aDsNirStoc);
    if (aDsNirStoc)
    {
        FNIRSTOC = aDsNirStoc->DataSet();
        if (qs)
        {
            // The source belongs to the caller, so its previous handler is kept and put back by
            // the destructor. Leaving this window's lambda in place would call into a destroyed
            // form.
            oldRecordChangeHandle = qs->GetOnRecordChanged();
            qs->SetOnRecordChanged([this](TObject *s) { NewNirStocRecordChanged(s); });
        }
    }
    // The controls must exist before the first line is loaded, since NewNirStocRecordChanged
    // writes into the edit boxes, column titles and panels. It is called directly after First so
    // that the line's data is filled in even if moving the cursor raises no event.
    Construieste();
    if (FNIRSTOC && FNIRSTOC->Active())
    {
        FNIRSTOC->First();
        NewNirStocRecordChanged(FNIRSTOC);
    }
}

TENirSerii::~TENirSerii()
{
    // Undoes the links to objects that outlive the window: the caller's handler returns first,
    // then both grid sources let go of their datasets. The change handler is removed before the
    // dataset is detached, so the detaching cannot run the field rules on a form being torn down.
    if (auto *qs = dynamic_cast<TQlvDBDataSource *>(FDsNirStoc))
        qs->SetOnRecordChanged(oldRecordChangeHandle);
    if (DsNirSer)
    {
        DsNirSer->SetOnDataChange(nullptr);
        DsNirSer->SetDataSet(nullptr);
    }
    if (DsNirStocGrid)
        DsNirStocGrid->SetDataSet(nullptr);
}

// Creates the controls in code and binds the data near the end, when the columns and handlers are
// in place. InitVisualContext comes after the datasets are attached because it ends in
// ReadOnlyCant, which filters the serial table and looks at its rows.
void TENirSerii::Construieste()
{
    SetName("ENirSerii");
    CreateTitleBar();
    SetCaption("Receptie articole pe serii");
    SetPosition(poMainFormCenter);
    SetClientSize(900, 560);
    // H has two meanings: the height for panels docked at the top or bottom and the width for
    // those docked left or right. A panel with alClient ignores it, which is why 0 is passed
    // there.
    auto panou = [this](TWinControl *Parinte, const char *Nume, TAlign Al, int H)
    {
        auto *p = new TPanel(this);
        p->SetName(Nume);
        p->SetParent(Parinte);
        p->SetAlign(Al);
        if (Al == alTop || Al == alBottom)
            p->SetHeight(H);
        else if (Al == alLeft || Al == alRight)
            p->SetWidth(H);
        p->SetCaption(String());
        return p;
    };
    auto buton = [this](TWinControl *Parinte, const char *Nume, const char *Caption, TAlign Al, int W)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(Parinte);
        b->SetAlign(Al);
        b->SetWidth(W);
        b->SetCaption(Caption);
        return b;
    };
    auto *sus = panou(this, "PTitlu", alTop, 34);
    QlvTouchButton1 = buton(sus, "QlvTouchButton1", "I&esire", alRight, 90);
    QlvTouchButton1->SetModalResult(mrCancel);

    PGenBare = panou(this, "PGenBare", alBottom, 70);
    BtnG1 = buton(PGenBare, "BtnG1", "Generare#automata#serii COD BARA", alLeft, 130);
    BtnG1->OnClick = [this](TObject *) { BtnG1Click(); };
    auto eticheta = [this](TWinControl *Parinte, const char *Text, int X)
    {
        auto *l = new TLabel(this);
        l->SetParent(Parinte);
        l->SetCaption(Text);
        l->SetLeft(X);
        l->SetTop(6);
        return l;
    };
    eticheta(PGenBare, "Prefi&x cod", 140);
    EPrefixCodBare = new TEdit(this);
    EPrefixCodBare->SetName("EPrefixCodBare");
    EPrefixCodBare->SetParent(PGenBare);
    EPrefixCodBare->SetBounds(140, 26, 110, 22);
    auto grup = [this](TWinControl *Parinte, const char *Nume, const char *Caption,
                       std::initializer_list<const char *> Texte, int X, int W)
    {
        auto *r = new TRadioGroup(this);
        r->SetName(Nume);
        r->SetParent(Parinte);
        r->SetCaption(Caption);
        for (const char *t : Texte)
            r->Items()->Add(t);
        r->SetItemIndex(0);
        r->SetBounds(X, 2, W, 64);
        return r;
    };
    TipEAN = grup(PGenBare, "TipEAN", "", {"EAN 1&3", "EAN &8"}, 260, 110);
    RAfectare = grup(PGenBare, "RAfectare", "Serii pentru :", {"Toate liniile", "Linia curenta"}, 380, 140);
    PSerieBuc = panou(PGenBare, "PSerieBuc", alRight, 150);
    btnG3 = buton(PSerieBuc, "btnG3", "Import serie lot#de la oricare#articol", alClient, 150);
    PSerieLot = panou(PGenBare, "PSerieLot", alRight, 330);
    BtnG2 = buton(PSerieLot, "BtnG2", "Generare#automata#serii pe bucata", alLeft, 120);
    BtnG2->OnClick = [this](TObject *) { BtnG2Click(); };
    PBucata = panou(PSerieLot, "PBucata", alClient, 0);
    RG1 = grup(PBucata, "RG1", "", {" prima &serie este", " &radacina seriilor este"}, 2, 120);
    EPrima = new TEdit(this);
    EPrima->SetName("EPrima");
    EPrima->SetParent(PBucata);
    EPrima->SetBounds(126, 8, 80, 22);
    eticheta(PBucata, "&Increment", 126)->SetTop(34);
    EIncrement = new TEdit(this);
    EIncrement->SetName("EIncrement");
    EIncrement->SetParent(PBucata);
    EIncrement->SetBounds(170, 36, 36, 22);

    PNirStoc = panou(this, "PNirStoc", alTop, 180);
    BSerie = buton(PNirStoc, "BSerie", "Propagare#serie curenta#pe NIR", alRight, 120);
    BSerie->OnClick = [this](TObject *) { BSerieClick(); };
    DsNirStocGrid = new TDataSource(this);
    DsNirStocGrid->SetName("DsNirStoc");
    LNirStoc = new TQlvDBGrid(this);
    LNirStoc->SetName("LNirStoc");
    LNirStoc->SetParent(PNirStoc);
    LNirStoc->SetAlign(alClient);
    LNirStoc->SetDataSource(DsNirStocGrid);
    LNirStoc->SetOptions(LNirStoc->Options() + TDBGridOptions{dgRowSelect} - TDBGridOptions{dgEditing});
    auto colStoc = [this](const char *Camp, const char *Titlu, int W)
    {
        auto *c = static_cast<TQlvDBColumn *>(LNirStoc->Columns()->Add());
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetReadOnly(true);
        c->SetWidth(W);
        return c;
    };
    colStoc("Nr", "Nr", 30);
    colStoc("DenObiect", "Denumire articol", 240);
    TQlvDBColumn *tip = colStoc("Tipserie", "Tip serie", 100);
    tip->PickList()->Add("0==fara serie");
    tip->PickList()->Add("1==Serie pe bucata");
    tip->PickList()->Add("2==Serie pe lot");
    tip->OnTitleButtonClick = [this](TObject *) { LNirStocColumns2TitleButtonClick(); };
    colStoc("CantNir", "Cant NIR", 70);
    colStoc("CantUM1", "CantUMs", 60);
    colStoc("CantUM2", "CantUMa", 60);
    colStoc("CODEXTERNCLI", "Cod la furnizor", 90);
    colStoc("CodExtern", "Cod extern", 90);
    colStoc("CodIntern", "Cod intern", 90);
    LNirStoc->OnDrawColumnCell = [this](TObject *, const TRect &R, int Col, TColumn *C, TGridDrawState S)
    {
        // Lines with no serial type are drawn in red; TColor keeps its bytes as blue, green, red,
        // so 0x0000FF is pure red. The colour is set before the default drawing, which uses the
        // canvas font.
        if (FNIRSTOC && Numar(FNIRSTOC, "TipSerie") <= 0)
            LNirStoc->Canvas()->Font()->SetColor(TColor(0x0000FF));
        LNirStoc->DefaultDrawColumnCell(R, Col, C, S);
    };
    Splitter1 = new TSplitter(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetParent(this);
    Splitter1->SetAlign(alTop);
    Splitter1->SetHeight(4);
    // Controls docked at the top stack in the order of their Top values, so these two assignments
    // keep the title bar, the receipt lines and the splitter in that order. The splitter has to
    // sit directly under the panel it resizes.
    PNirStoc->SetTop(sus->Top() + sus->Height());
    Splitter1->SetTop(PNirStoc->Top() + PNirStoc->Height());

    PanelGrid = panou(this, "PanelGrid", alClient, 0);
    PFaraSerie = panou(PanelGrid, "PFaraSerie", alClient, 0);
    PFaraSerie->SetCaption("...Articol fara serie...");
    PSerii = panou(PanelGrid, "PSerii", alClient, 0);
    auto *bara = panou(PSerii, "PBaraSerii", alTop, 30);
    LProdus = new TLabel(this);
    LProdus->SetName("LProdus");
    LProdus->SetParent(bara);
    LProdus->SetAlign(alClient);
    LProdus->SetLayout(tlCenter);
    BEtichete = buton(bara, "BEtichete", "Etichete", alRight, 70);
    BEtichete->SetHint("Listare etichete");
    BEtichete->OnClick = [this](TObject *) { Listare(true); };
    BPrint = buton(bara, "BPrint", "Listare", alRight, 70);
    BPrint->SetHint("Listare#serii");
    BPrint->OnClick = [this](TObject *) { Listare(false); };
    BDelete = buton(bara, "BDelete", "Sterge", alRight, 70);
    BDelete->OnClick = [this](TObject *) { BDeleteClick(); };

    DsNirSer = new TQlvDBDataSource(this);
    DsNirSer->SetName("DsNirSer");
    DsNirSer->SetOnDataChange([this](TObject *s, TField *f) { DsNirSerDataChange(s, f); });
    LNirSer = new TQlvDBGrid(this);
    LNirSer->SetName("LNirSer");
    LNirSer->SetParent(PSerii);
    LNirSer->SetAlign(alClient);
    LNirSer->SetDataSource(DsNirSer);
    auto colSer = [this](const char *Camp, const char *Titlu, int W)
    {
        auto *c = static_cast<TQlvDBColumn *>(LNirSer->Columns()->Add());
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetWidth(W);
        return c;
    };
    colSer("CodNirSer", "Nr", 40)->SetReadOnly(true);
    TQlvDBColumn *serie = colSer("Serie", "Serie", 130);
    serie->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    serie->OnTitleButtonClick = [this](TObject *) { SerieTitleButtonClick(); };
    colSer("CantNir", "Cant", 60);
    colSer("CantUM1", "CantUMs", 60);
    colSer("CantUM2", "CantUMa", 60);
    colSer("DataProd", "Data prod.", 75)->OnTitleButtonClick = [this](TObject *) { DataProdTitleButtonClick(); };
    colSer("TG", "Data exp.", 75)->OnTitleButtonClick = [this](TObject *) { LNirSerColumns8TitleButtonClick(); };
    TQlvDBColumn *stare = colSer("Stare", "Stare", 90);
    for (const char *s : {"Liber", "Restrictionat DI", "Restrictionat DD", "BLOCAT", "Complet-verificat",
                          "Complet-neverificat", "Incomplet-verificat", "Incomplet-neverificat", "Aprobat cant si dim",
                          "Aprobat documentatie"})
        stare->PickList()->Add(s);
    colSer("Obs", "Observatii", 120);
    colSer("Bucati", "Cate", 45)->OnTitleButtonClick = [this](TObject *) { LNirSerBUCATI_Click(); };
    colSer("Divizor", "Ambalare", 55);
    colSer("DataProd1", "Data prod. 1", 75)->OnTitleButtonClick = [this](TObject *) { DataProdTitleButtonClick(); };
    colSer("TG1", "Data exp. 1", 75)->OnTitleButtonClick = [this](TObject *) { LNirSerColumns8TitleButtonClick(); };
    LNirSer->OnEditButtonClick = [this](TObject *) { SerieEditButtonClick(); };
    LNirSer->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState)
    {
        // compare returns 0 for equal names, so the flag is raised when the key is pressed in a
        // column other than Serie. It is a global flag and is lowered on key up, so it covers the
        // posting done by LNirSerKeyDown in between.
        if (LNirSer->SelectedField() && LNirSer->SelectedField()->FieldName().compare("SERIE", Qt::CaseInsensitive))
            flgSkipValidSerii = true;
        LNirSerKeyDown(Key);
    };
    LNirSer->OnKeyUp = [](TObject *, uint16_t &, TShiftState) { flgSkipValidSerii = false; };
    PopupSerie = new TPopupMenu(this);
    PopupSerie->SetName("PopupSerie");
    MSerieEditabila = new TMenuItem(this);
    MSerieEditabila->SetName("MSerieEditabila");
    MSerieEditabila->SetCaption("Serie editabila");
    MSerieEditabila->SetVisible(false);
    MSerieEditabila->OnClick = [this](TObject *) { SerieEditabilaClick(); };
    PopupSerie->Items()->Add(MSerieEditabila);
    LNirSer->SetPopupMenu(PopupSerie);

    // This setting widens what BSerieClick copies: with 1, the expiry date, the remarks and the
    // production date go along with the serial. The button's caption changes to say so.
    if (ConstInt("PropagaAll") == 1)
    {
        PropagaAll = true;
        BSerie->SetCaption("Propagare#informatii curente#pe NIR");
    }
    if (FNIRSTOC)
    {
        LProdus->SetCaption(String());
        DsNirStocGrid->SetDataSet(FNIRSTOC);
    }
    else
    {
        PNirStoc->SetVisible(false);
        Splitter1->SetVisible(false);
        if (FInfoNirStoc)
            EIncrement->SetText(IntToStr(FInfoNirStoc->Increment));
    }
    // The index in use on entry is remembered here and put back in CloseQuery, since the dataset
    // is the caller's and the window may be left with another order on it.
    if (FNirSer)
        OldIndexName = FNirSer->IndexName();
    DsNirSer->SetDataSet(FNirSer);
    InitVisualContext(FReadOnly, HideCantCol);
    SetTitluri();
}

void TENirSerii::SetTitluri()
{
    if (!FInfoNirStoc)
        return;
    // Reads a unit's name, and falls back to the generic heading when the line has no such unit,
    // there is no connection or the unit is not found. It queries the database on each call, twice
    // per line change.
    auto den = [](int64_t UM, const char *Gol)
    {
        if (UM == 0 || !Qlv32_MainSQLConnection || !Qlv32_MainSQLConnection->Connected())
            return String(Gol);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT DEN_UM1 FROM <OWNER>.NUM1 WHERE CODUM1 = " + IntToStr(UM));
        q.Open();
        return q.IsEmpty() ? String(Gol) : q.Fields(0)->AsString();
    };
    DenUM1 = den(FInfoNirStoc->UMSec1, "CantUMs");
    DenUM2 = den(FInfoNirStoc->UMSec2, "CantUMa");
    auto titlu = [this](const char *Camp, const String &T)
    {
        // An empty text leaves the existing heading alone, which matters for DenUM: it stays empty
        // until a line with a DenUM field has been loaded.
        if (TQlvDBColumn *c = LNirSer->GetColumnByFieldName(Camp); c && !T.isEmpty())
            c->Title()->SetCaption(T);
    };
    titlu("Divizor", FInfoNirStoc->DenCoefUM.isEmpty() ? String("?") : FInfoNirStoc->DenCoefUM);
    titlu("CantNir", DenUM);
    titlu("CantUM1", DenUM1);
    titlu("CantUM2", DenUM2);
    LProdus->SetCaption(Format("Serii pentru:%s", {FInfoNirStoc->DenObiect}));
}

void TENirSerii::DoShow()
{
    TQlvDBEditForm::DoShow();
    SetTitluri();
    if (FNIRSTOC && FInfoNirStoc && DocInEditare())
    {
        // the supplier's code of every article, as it stands today
        TMemTable c(nullptr);
        // The walk runs on a cloned cursor, so the edits reach the same rows while the visible
        // grid keeps its current line and NewNirStocRecordChanged is not run for each step.
        c.CloneCursor(*FNIRSTOC, true);
        for (c.Last(); !c.Bof(); c.Prior())
        {
            if (!Camp(&c, "CODEXTERNCLI"))
                break;
            TQlvDBSQLTable t(nullptr);
            String cod;
            // An article with no code at this supplier gets an empty text, so a code left from an
            // earlier supplier does not survive.
            if (GetRecordNArtCli(Cod(&c, "CodObiect"), FInfoNirStoc->CodFurnizor, t))
                cod = t.FieldByName("CodExtern")->AsString();
            Editeaza(&c);
            c.FieldByName("CODEXTERNCLI")->SetAsString(cod);
            c.Post();
        }
    }
    if (MSerieEditabila)
    {
        TQlvDBColumn *s = LNirSer->GetColumnByFieldName("Serie");
        // The menu entry is offered when there is a document and the Serie column is locked at the
        // moment of showing; with an editable column there is nothing to unlock.
        MSerieEditabila->SetVisible(MasterDoc && s && s->ReadOnly());
    }
    if (!PFaraSerie->Visible() && LNirSer->CanFocus())
        LNirSer->SetFocus();
}

void TENirSerii::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    PNirStoc->SetHeight(LoadInteger("PNirStoc_Height", PNirStoc->Height()));
}

void TENirSerii::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("PNirStoc_Height", PNirStoc->Height(), -1);
}

// Tells the document modules apart by the upper-cased name of the component that owns KStoc. The
// callers compare it with capitals such as "INTRARIDB", and an empty result matches none of them.
String TENirSerii::OwnerKStoc() const
{
    return KStoc && KStoc->Owner() ? KStoc->Owner()->Name().toUpper() : String();
}

bool TENirSerii::DocInEditare() const
{
    return EInEditare(MasterDoc);
}

// Holds for TipDoc 7 alone; a missing document or a missing field counts as no. The answer works
// in two places: it suppresses the automatic mask and allows the expiry date to be computed when a
// serial is entered.
bool TENirSerii::IntrareDinProductie() const
{
    return MasterDoc && Camp(MasterDoc, "TipDoc") && Numar(MasterDoc, "TipDoc") == 7;
}

double TENirSerii::CurFloat(const char *C) const
{
    return Numar(FNirSer, C);
}

// Looks for the line code in falling order of trust: the receipt line under the cursor, then the
// line passed in by the caller, then the current serial row. The first field of the receipt lines
// is taken as the code by position, here and in other methods, so the dataset's field order must
// keep it first.
int64_t TENirSerii::CodNirStocCurent() const
{
    if (FNIRSTOC && !FNIRSTOC->IsEmpty())
        return FNIRSTOC->Fields(0)->AsLargeInt();
    if (FInfoNirStoc && FInfoNirStoc->CodNIRStoc)
        return FInfoNirStoc->CodNIRStoc;
    return Cod(FNirSer, "CodNirStoc");
}

void TENirSerii::CheckDataSet() const
{
    if (!FNirSer)
        throw Exception("Nu exista tabela de serii !");
}

String TENirSerii::Masca() const
{
    // only the input documents' module sets an automatic mask
    if (OwnerKStoc() == "INTRARIDB" && !IntrareDinProductie())
        return CurataMasca(ConstText("MascaSerieAutomataMP"));
    // With an empty mask ReadOnlyCant finds no "INC(" part and leaves the serial column open for
    // typing.
    return String();
}

// Row selection and cell editing exclude each other in the grid, so each mode adds one set of
// options and removes the other. Printing works the opposite way to editing: both print buttons
// are enabled in read-only mode and disabled while the rows can be changed.
void TENirSerii::InitVisualContext(bool EsteReadOnly, bool FaraCant)
{
    TDBGridOptions o = LNirSer->Options();
    if (EsteReadOnly)
        o = o + TDBGridOptions{dgRowSelect} - TDBGridOptions{dgEditing, dgAlwaysShowEditor};
    else
        o = o + TDBGridOptions{dgEditing, dgAlwaysShowEditor} - TDBGridOptions{dgRowSelect};
    LNirSer->SetOptions(o);
    for (TControl *c : {(TControl *)BSerie, (TControl *)BDelete, (TControl *)PGenBare, (TControl *)PSerieBuc,
                        (TControl *)PSerieLot})
        c->SetEnabled(!EsteReadOnly);
    BPrint->SetEnabled(EsteReadOnly);
    BEtichete->SetEnabled(EsteReadOnly);
    EnableTipSerie();
    EPrefixCodBare->SetText(ReadDefaultValue(SectiuneGenerare, "PREFIXCODBARE", FisierDefaults));
    const String af = ReadDefaultValue(SectiuneGenerare, "AFECTARE_EAN", FisierDefaults);
    // The saved text is accepted just when it is "0" or "1", the two entries of the group.
    // Anything else, an absent value included, would make StrToInt fail or select a missing entry.
    // VerificaCantitati saves the choice on closing.
    if (af == "0" || af == "1")
        RAfectare->SetItemIndex(StrToInt(af));
    for (const char *c : {"CantNir", "CantUM1", "CantUM2"})
        if (TQlvDBColumn *col = LNirSer->GetColumnByFieldName(c))
            col->SetVisible(!FaraCant);
}

// Arranges the window for the line's serial type: 0 is without serial, 1 one serial per piece, 2
// one per lot. The panel names run against their content: PSerieLot holds the per-piece generator
// and appears for 1, PSerieBuc holds the lot import and appears for 2. A negative type shows the
// serial grid but leaves it disabled. Without FInfoNirStoc the type counts as 0.
void TENirSerii::EnableTipSerie()
{
    const int t = FInfoNirStoc ? FInfoNirStoc->TipSerie : 0;
    LNirSer->SetEnabled(t > 0);
    PFaraSerie->SetVisible(t == 0);
    PSerii->SetVisible(t != 0);
    if (t == 0)
        PFaraSerie->BringToFront();
    BSerie->SetVisible(t > 0);
    PGenBare->SetVisible(t > 0);
    PSerieBuc->SetVisible(t == 2);
    PSerieLot->SetVisible(t == 1);
    PBucata->SetEnabled(t == 1);
    ReadOnlyCant();
}

// Decides which quantity columns can be typed in and also narrows the serial table to the current
// receipt line. That filter is what makes the lower grid follow the upper one, so code that steps
// through the receipt lines relies on this call, reached through EnableTipSerie.
void TENirSerii::ReadOnlyCant()
{
    if (!FInfoNirStoc || !FNirSer)
        return;
    const TInfoNirStoc &i = *FInfoNirStoc;
    auto ro = [this](const char *C, bool v)
    {
        if (TQlvDBColumn *c = LNirSer->GetColumnByFieldName(C))
            c->SetReadOnly(v);
    };
    ro("CantNir", i.TipSerie == 1 || i.isMarire);
    // Typing is closed for per-piece serials, for a line without this unit, and for lots whose
    // unit relation is special, because there DsNirSerDataChange computes the value from CantNir.
    ro("CantUM1", i.TipSerie == 1 || i.UMSec1 == 0 || (i.TipSerie == 2 && RelatieSpeciala(i.RelatieUM1)) || i.isMarire);
    ro("CantUM2", !(i.UMSec2 != 0 && !i.isMarire));
    const String m = Masca();
    if (FNIRSTOC && !FNIRSTOC->IsEmpty())
    {
        FNirSer->SetFilter("CodNirStoc = " + IntToStr(FNIRSTOC->Fields(0)->AsLargeInt()));
        FNirSer->SetFiltered(true);
        // This test must follow the filter, since IsEmpty and the current serial refer to the rows
        // of this line. With a counting mask, a serial already present is locked while an empty
        // one stays editable.
        ro("Serie", Pos("INC(", m.toUpper()) > 0 && !FNirSer->IsEmpty() && !Camp(FNirSer, "Serie")->AsString().isEmpty());
    }
}

// Reloads everything that depends on the current receipt line. It runs from the record-changed
// event, but the constructor and BSerieClick also call it directly when they need FInfoNirStoc and
// the serial filter to match the line before going on.
void TENirSerii::NewNirStocRecordChanged(TObject *)
{
    if (!FNIRSTOC || FNIRSTOC->IsEmpty())
        return;
    const int64_t obiect = Cod(FNIRSTOC, "CodObiect");
    TMemTable *art = Articol(obiect);
    if (art)
        EIncrement->SetText(IntToStr(int64_t(Numar(art, "IncrementSerie"))));
    if (!FInfoNirStoc)
        return;
    TInfoNirStoc &i = *FInfoNirStoc;
    i.CodObiect = obiect;
    i.TipSerie = int32_t(Numar(FNIRSTOC, "TipSerie"));
    i.CantNir = Numar(FNIRSTOC, "CantNir");
    i.CantUM1 = Numar(FNIRSTOC, "CantUM1");
    i.CantUM2 = Numar(FNIRSTOC, "CantUM2");
    i.UMSec = Cod(FNIRSTOC, "UMSec");
    // Has to come after UMSec is set, because the coefficient is looked up by that unit.
    GetCoefUMPrinc(i);
    i.UMSec1 = Cod(FNIRSTOC, "UM1");
    i.UMSec2 = Cod(FNIRSTOC, "UM2");
    i.D1 = Numar(FNIRSTOC, "D1");
    i.D2 = Numar(FNIRSTOC, "D2");
    i.D3 = Numar(FNIRSTOC, "D3");
    i.RelatieUM1 = int32_t(Numar(FNIRSTOC, "RelatieUM1"));
    i.Paritate = Numar(FNIRSTOC, "Paritate");
    i.CodNIRStoc = FNIRSTOC->Fields(0)->AsLargeInt();
    if (TField *d = Camp(FNIRSTOC, "DenObiect"))
        i.DenObiect = Copy(d->AsString(), 1, 100);
    if (TField *d = Camp(FNIRSTOC, "DenUM"))
        DenUM = d->AsString();
    SetTitluri();
    if (!FReadOnly && Camp(FNIRSTOC, "MGParinte"))
    {
        const int64_t mg = Cod(FNIRSTOC, "MGParinte");
        if (TQlvDBColumn *c = LNirSer->GetColumnByFieldName("Serie"))
            c->SetReadOnly(mg != 0 && mg != 5);
    }
    // Comes after the whole of FInfoNirStoc is filled, since the panels, the column locks and the
    // filter are all worked out from it.
    EnableTipSerie();
    if (art)
    {
        const bool tg = Numar(art, "AreTG") != 0;
        for (const char *c : {"TG", "TG1"})
            if (TQlvDBColumn *col = LNirSer->GetColumnByFieldName(c))
                col->SetReadOnly(!tg);
    }
}

// Works out what is still left to spread over serials and whether a new row may be added. The
// three rests are filled in even when the answer is false because the cursor is not on the last
// row; DsNirSerDataChange uses them that way and ignores the result.
bool TENirSerii::CanAppend(double &Rest, double &RestUM1, double &RestUM2)
{
    Rest = RestUM1 = RestUM2 = 0;
    if (!FInfoNirStoc || !FNirSer)
        return false;
    const TInfoNirStoc &i = *FInfoNirStoc;
    if (i.TipSerie == 1)
    {
        // One row stands for one piece, so a quantity of 3.7 allows 3 rows. Each new row takes 1
        // and an equal share of the alternative quantity: 10 over 4 pieces gives 2.5. The count
        // relies on the table being filtered to this line.
        const bool poate = FNirSer->RecordCount() < int(std::trunc(i.CantNir));
        if (poate)
        {
            Rest = 1;
            if (i.CantNir != 0)
                RestUM2 = i.CantUM2 / i.CantNir;
        }
        return poate;
    }
    Rest = i.CantNir;
    RestUM1 = i.CantUM1;
    RestUM2 = i.CantUM2;
    TMemTable c(nullptr);
    c.CloneCursor(*FNirSer, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        // Rows of other receipt lines are left out by code, so the result does not depend on the
        // filter being carried over to the clone.
        if (Cod(&c, "CodNirStoc") != i.CodNIRStoc)
            continue;
        // Rounding to 5 decimals after each subtraction keeps binary residue from looking like a
        // remaining quantity. With 100 on the line and rows of 60 and 25, Rest ends at 15; a
        // further row of 15 brings it to exactly 0 and no new row is offered.
        Rest = QlvRound(Rest - Numar(&c, "CantNir"), 5);
        RestUM1 = QlvRound(RestUM1 - Numar(&c, "CantUM1"), 5);
        RestUM2 = QlvRound(RestUM2 - Numar(&c, "CantUM2"), 5);
    }
    const bool peUltima = FNirSer->IsEmpty() || FNirSer->RecNo() >= FNirSer->RecordCount();
    return peUltima && Rest != 0;
}

// Adds a row holding the remaining quantities and leaves it unposted, so the user can still type
// the serial. The line code is written first, which ties the row to the current line before the
// quantities go in.
void TENirSerii::TryAppendRest()
{
    double r = 0, r1 = 0, r2 = 0;
    if (!CanAppend(r, r1, r2) || r == 0)
        return;
    FNirSer->Append();
    Scrie(FNirSer, "CodNirStoc", double(FInfoNirStoc->CodNIRStoc));
    Scrie(FNirSer, "CantNir", r);
    Scrie(FNirSer, "CantUM1", r1, true);
    Scrie(FNirSer, "CantUM2", r2, true);
}

// Setting Key to 0 keeps the grid from handling the key again. Enter and Escape both post the
// pending row before closing and differ in the modal result alone. Down moves to the next row, or
// on the last one tries to open a row for the remaining quantity.
void TENirSerii::LNirSerKeyDown(uint16_t &Key)
{
    if (Key == VK_RETURN)
    {
        Key = 0;
        Posteaza(FNirSer);
        SetModalResult(mrOk);
        return;
    }
    if (Key == VK_ESCAPE)
    {
        Key = 0;
        Posteaza(FNirSer);
        SetModalResult(mrCancel);
        return;
    }
    if (Key != VK_DOWN || !FNirSer)
        return;
    Key = 0;
    Posteaza(FNirSer);
    if (!FNirSer->IsEmpty() && FNirSer->RecNo() < FNirSer->RecordCount())
        FNirSer->Next();
    else
        TryAppendRest();
}

// ---- field rules ----

void TENirSerii::DsNirSerDataChange(TObject *, TField *Field)
{
    // A null field means the change concerns the whole record, for instance a cursor move, and no
    // rule applies. The flag is set while one of the two linked quantities is being written by the
    // other's rule.
    if (!Field || SkipRelatieUM || !FInfoNirStoc || !FNirSer)
        return;
    const TInfoNirStoc &i = *FInfoNirStoc;
    const String n = Field->FieldName().toUpper();
    // Raises the flag for the length of a branch and lowers it in the destructor, so an exception
    // during the write cannot leave the rules switched off. Without it, writing CantUM1 from
    // CantNir would compute CantNir again, and each rounding could shift the typed value.
    struct Skip
    {
        bool &f;
        explicit Skip(bool &v) : f(v) { f = true; }
        ~Skip() { f = false; }
    };
    // The factor is the product of the article's three parities, for example 2, 1 and 3 give 6.
    // Without an article it is 1, which leaves the conversion unscaled.
    auto coef = [&i]
    {
        TMemTable *a = Articol(i.CodObiect);
        return a ? Numar(a, "ParitateD1") * Numar(a, "ParitateD2") * Numar(a, "ParitateD3") : 1.0;
    };
    TKConst *k = NVLKConst(nullptr);
    if (n == "CANTNIR" && i.UMSec1 != 0 && RelatieSpeciala(i.RelatieUM1))
    {
        const double cant = CurFloat("CantNir") * i.Paritate;
        const double c1 = cant != 0 ? GetSpecificCantUM1(i.UMSec, i.UMSec1, false, true, i.RelatieUM1, i.D1, i.D2,
                                                         i.D3, cant, coef())
                                    : 0;
        Skip s(SkipRelatieUM);
        Editeaza(FNirSer);
        Scrie(FNirSer, "CantUM1", QlvRoundZecimale(c1, i.UMSec1, false, k));
    }
    else if (n == "CANTUM1" && i.UMSec1 != 0 && RelatieSpeciala(i.RelatieUM1))
    {
        const double c1 = CurFloat("CantUM1");
        // a parity of 0 would divide by zero: the quantity is taken as it comes
        const double par = i.Paritate != 0 ? i.Paritate : 1;
        const double cant = c1 != 0 ? GetSpecificCantUM(i.UMSec, i.UMSec1, false, true, i.RelatieUM1, i.D1, i.D2,
                                                        i.D3, c1, coef()) /
                                          par
                                    : 0;
        Skip s(SkipRelatieUM);
        Editeaza(FNirSer);
        Scrie(FNirSer, "CantNir", QlvRoundZecimale(cant, i.UMSec, true, k));
    }
    else if (n == "DATAPROD")
    {
        Editeaza(FNirSer);
        Camp(FNirSer, "DataProd1")->SetValue(Field->Value());
    }
    else if (n == "TG")
    {
        // A real date is also passed on to the document's line. Clearing the date skips that step
        // but still empties TG1 below.
        if (!Field->IsNull() && Field->AsFloat() > 0)
            SincronizareTG();
        Editeaza(FNirSer);
        Camp(FNirSer, "TG1")->SetValue(Field->Value());
    }
    else if ((n == "DIVIZOR" || n == "BUCATI") && i.CoefUM != 0)
    {
        Editeaza(FNirSer);
        // The quantity is packs times packing, divided by the unit's coefficient: 4 packs of 25
        // with coefficient 0.5 give 200. A coefficient of 0 is excluded in the condition. The flag
        // is not raised here, so the change of CantNir can in turn update CantUM1.
        Scrie(FNirSer, "CantNir", CurFloat("Divizor") * CurFloat("Bucati") / i.CoefUM);
    }
    else if (n == "SERIE")
    {
        Editeaza(FNirSer);
        // A changed serial text no longer belongs to the serial code stored before, so the code is
        // reset.
        Scrie(FNirSer, "CodSerie", -1);
        if (!HideCantCol)
        {
            double r = 0, r1 = 0, r2 = 0;
            // A row without quantity takes what is left on the line; one that already has a
            // quantity gets at most the missing alternative quantity. Zero rests are not written,
            // so they cannot overwrite a value already there. The step is skipped when the
            // quantity columns are hidden.
            if (CurFloat("CantNir") == 0)
            {
                CanAppend(r, r1, r2);
                if (r != 0)
                    Scrie(FNirSer, "CantNir", r);
                if (r1 != 0)
                    Scrie(FNirSer, "CantUM1", r1);
                if (r2 != 0)
                    Scrie(FNirSer, "CantUM2", r2);
            }
            else if (CurFloat("CantUM2") == 0)
            {
                CanAppend(r, r1, r2);
                if (r2 != 0)
                    Scrie(FNirSer, "CantUM2", r2);
            }
        }
        if (DocInEditare())
        {
            // The production date has to be settled first, because the expiry date below is
            // counted from it.
            CompletareDataProd();
            Editeaza(FNirSer);
            // The certificate was chosen for the previous serial, so both its code and its number
            // are cleared.
            Scrie(FNirSer, "CodCertif", 0);
            if (TField *c = Camp(FNirSer, "NrCertif"))
                c->SetAsString(String());
            if (AreTG(i.CodObiect) && IntrareDinProductie())
            {
                TField *dp = Camp(FNirSer, "DataProd");
                // Dates are day counts, so adding the validity gives the expiry: 1 March plus 30
                // days is 31 March. Without a production date the expiry is cleared rather than
                // counted from day zero.
                if (!dp->IsNull() && dp->AsFloat() > 0)
                    Camp(FNirSer, "TG")->SetAsDateTime(TDateTime(dp->AsFloat() + ZileValabil(i.CodObiect)));
                else
                    Camp(FNirSer, "TG")->Clear();
            }
            Posteaza(FNirSer);
        }
    }
}

// The DataProd setting picks the source of the production date: 1 takes it through
// SetDataProductie, 3 uses the receipt's date if there is one, and other values leave the row as
// it is.
void TENirSerii::CompletareDataProd()
{
    switch (ConstInt("DataProd"))
    {
    case 1: SetDataProd(); break;
    case 3:
        if (FInfoNirStoc && double(FInfoNirStoc->DataNIR) != 0)
        {
            Editeaza(FNirSer);
            Camp(FNirSer, "DataProd")->SetAsDateTime(FInfoNirStoc->DataNIR);
        }
        break;
    default: break;
    }
}

void TENirSerii::SetDataProd()
{
    if (FInfoNirStoc && FNirSer)
        SetDataProductie(FInfoNirStoc->CodObiect, FNirSer);
}

// Carries the serial row's expiry date to the matching line of Intrari1, going from the serial row
// to its NirStoc line and from there to CodIntr1. It leaves quietly if the owner is not one of the
// three known modules, a table is missing or closed, or a link is not found.
void TENirSerii::SincronizareTG()
{
    const String owner = OwnerKStoc();
    TComponent *m = KStoc ? KStoc->Owner() : nullptr;
    if (!m || (owner != "INTRARIDB" && owner != "DVIDB" && owner != "IESIRIDB"))
        return;
    auto *stoc = dynamic_cast<TDataSet *>(m->FindComponent("NirStoc"));
    auto *intr1 = dynamic_cast<TDataSet *>(m->FindComponent("Intrari1"));
    if (!stoc || !intr1 || !stoc->Active() || !intr1->Active())
        return;
    TMemTable s(nullptr);
    s.CloneCursor(*stoc, true);
    if (!s.Locate("CodNirStoc", Variant(Cod(FNirSer, "CodNirStoc"))))
        return;
    int64_t codIntr1 = Cod(&s, "CodIntr1");
    if (owner == "DVIDB")
    {
        // In this module the stock line gives a CodDVI1, and CodIntr1 is read from KStoc. This
        // search runs on KStoc itself, so its cursor moves, unlike the two clones.
        if (!KStoc->Locate("CodDVI1", Variant(Cod(&s, "CodDVI1"))))
            return;
        codIntr1 = Cod(KStoc, "CodIntr1");
    }
    TMemTable f(nullptr);
    f.CloneCursor(*intr1, true);
    if (!f.Locate("CodIntr1", Variant(codIntr1)))
        return;
    f.DisableControls();
    try
    {
        Editeaza(&f);
        f.FieldByName("TG")->SetValue(Camp(FNirSer, "TG")->Value());
        f.Post();
    }
    catch (...)
    {
        // The controls are enabled again on the failing path too, then the error goes on to the
        // caller; a missed call would leave the disable count unbalanced.
        f.EnableControls();
        throw;
    }
    f.EnableControls();
}

void TENirSerii::DataProdTitleButtonClick()
{
    if (!DocInEditare() || !FNirSer)
        return;
    if (MultiLangMsgDlg("Preluare data productie din SERIE.##Continui ?", "Atentie !", mtInformation, taCenter,
                        {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    // A row still in editing is posted before the walk, and each row is posted again inside it, so
    // moving the cursor never meets half-finished changes. With a DataProd setting other than 1 or
    // 3 the rows stay unchanged.
    Posteaza(FNirSer);
    for (FNirSer->Last(); !FNirSer->Bof(); FNirSer->Prior())
    {
        CompletareDataProd();
        Posteaza(FNirSer);
    }
}

// Recomputes the expiry date of the filtered rows from their production dates, without asking. A
// row with no production date loses its expiry date. The validity is read once, since the rows
// belong to the same line.
void TENirSerii::LNirSerColumns8TitleButtonClick()
{
    if (!DocInEditare() || !FNirSer || !FInfoNirStoc || !AreTG(FInfoNirStoc->CodObiect))
        return;
    const int zile = ZileValabil(FInfoNirStoc->CodObiect);
    Posteaza(FNirSer);
    for (FNirSer->First(); !FNirSer->Eof(); FNirSer->Next())
    {
        TField *dp = Camp(FNirSer, "DataProd");
        Editeaza(FNirSer);
        if (dp->IsNull())
            Camp(FNirSer, "TG")->Clear();
        else
            Camp(FNirSer, "TG")->SetAsDateTime(TDateTime(dp->AsFloat() + zile));
        Posteaza(FNirSer);
    }
}

// ---- lookup, propagation, deletion, printing ----

void TENirSerii::SerieEditButtonClick()
{
    if (FReadOnly || !FInfoNirStoc)
        return;
    TQlvDBModule::AllocModule(SeriiDB, &TSeriiDB::Make, Qlv32_MainSQLConnection);
    if (!DCSerii)
        DCSerii = new TQlvDBDataConnection(this);
    // The low 30 bits of the window's address serve as a non-negative key for the view requested
    // from the serial module.
    DCSerii->SetDataSet(SeriiDB->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    // The current object is set in the database before the view is closed and opened again, so the
    // query runs afresh for this line's article instead of showing rows fetched for an earlier
    // one.
    qlvtools::CallProc("PKG_SERII.SETOBIECTCURENT", {FInfoNirStoc->CodObiect});
    TDataSet *v = DCSerii->DataSet();
    if (v)
    {
        if (v->Active())
            v->Close();
        v->Open();
    }
    TQlvDBDataViewProps *p = DCSerii->Props();
    if (!p)
        return;
    QChar key(13);
    if (p->ShowSearch(key, LNirSer, -1, Cod(FNirSer, "CodSerie"), -1) != mrOk || !v || v->IsEmpty())
        return;
    AlegeSerie(v->FieldByName("CodSerie")->AsLargeInt(), v->FieldByName("Serie")->AsString());
}

// Puts a serial picked from the list on the current row, opening a row first if the line has none.
// For per-piece serials a repeated serial is refused: the user gets a message, nothing is written
// and the result is false. Throws when there is no serial table.
bool TENirSerii::AlegeSerie(int64_t CodSerie, const String &Serie)
{
    CheckDataSet();
    if (FInfoNirStoc && FInfoNirStoc->TipSerie == 1)
    {
        TMemTable c(nullptr);
        c.CloneCursor(*FNirSer, true);
        const TBookmark curent = FNirSer->IsEmpty() ? TBookmark() : FNirSer->GetBookmark();
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName("Serie")->AsString() == Serie &&
                (curent.isEmpty() || c.GetBookmark() != curent || EInEditare(FNirSer)))
            {
                MultiLangMsgDlg("Ai mai selectat aceasta serie !", "Atentie !", mtInformation, taCenter, {mbOK}, mbOK,
                                0);
                return false;
            }
    }
    if (FNirSer->IsEmpty() && !EInEditare(FNirSer))
    {
        FNirSer->Append();
        Scrie(FNirSer, "CodNirStoc", double(CodNirStocCurent()));
    }
    Editeaza(FNirSer);
    Scrie(FNirSer, "CodSerie", double(CodSerie));
    Camp(FNirSer, "Serie")->SetAsString(Serie);
    Posteaza(FNirSer);
    // A first row without quantity takes the whole rest of the line, for example 100 on a lot line
    // of 100. It is posted beforehand, so CanAppend works from a stored row whose quantity of 0
    // takes nothing off the rest.
    if (FNirSer->RecordCount() == 1 && CurFloat("CantNir") == 0 && !HideCantCol)
    {
        double r = 0, r1 = 0, r2 = 0;
        if (CanAppend(r, r1, r2))
        {
            Editeaza(FNirSer);
            Scrie(FNirSer, "CantNir", r);
            Scrie(FNirSer, "CantUM1", r1, true);
            Scrie(FNirSer, "CantUM2", r2, true);
            Posteaza(FNirSer);
        }
    }
    return true;
}

void TENirSerii::BSerieClick()
{
    if (!FInfoNirStoc || FInfoNirStoc->TipSerie <= 0 || !FNirSer)
        return;
    if (FNirSer->IsEmpty())
        TryAppendRest();
    Posteaza(FNirSer);
    // The values are copied out before the loop, because moving through the receipt lines changes
    // the filter and with it the current serial row.
    const String serie = Camp(FNirSer, "Serie")->AsString();
    const Variant tg = Camp(FNirSer, "TG")->Value(), dp = Camp(FNirSer, "DataProd")->Value();
    const String obs = Camp(FNirSer, "Obs")->AsString();
    if (serie.isEmpty() || !FNIRSTOC)
        return;
    for (FNIRSTOC->Last(); !FNIRSTOC->Bof(); FNIRSTOC->Prior())
    {
        // Refreshes FInfoNirStoc and the serial filter for the line just reached; without it the
        // writes below would fall on the rows of the line left behind. Lines whose type is not 2,
        // serial per lot, are then skipped, since one serial cannot serve several pieces.
        NewNirStocRecordChanged(FNIRSTOC);
        if (Numar(FNIRSTOC, "TipSerie") != 2)
            continue;
        auto pune = [&]
        {
            Camp(FNirSer, "Serie")->SetAsString(serie);
            if (PropagaAll)
            {
                Camp(FNirSer, "TG")->SetValue(tg);
                Camp(FNirSer, "Obs")->SetAsString(obs);
                Camp(FNirSer, "DataProd")->SetValue(dp);
            }
        };
        // A line with no rows gets one carrying its full quantity. Otherwise each existing row
        // keeps its quantity and has its serial replaced, even if it held a different one.
        if (FNirSer->IsEmpty())
        {
            FNirSer->Append();
            Scrie(FNirSer, "CodNirStoc", FNIRSTOC->Fields(0)->AsFloat());
            Scrie(FNirSer, "CantNir", Numar(FNIRSTOC, "CantNir"));
            pune();
            FNirSer->Post();
            continue;
        }
        for (FNirSer->First(); !FNirSer->Eof(); FNirSer->Next())
        {
            FNirSer->Edit();
            pune();
            FNirSer->Post();
        }
    }
}

void TENirSerii::BDeleteClick()
{
    if (!FNirSer)
        return;
    // A row still being entered is posted first, so the deletion acts on a stored row, and an
    // empty table is left alone.
    Posteaza(FNirSer);
    if (!FNirSer->IsEmpty())
        FNirSer->Delete();
}

// Unlocks the serial column for TipDoc 12 in an editable window. The unlocking is temporary:
// ReadOnlyCant works the lock out again at the next change of receipt line.
void TENirSerii::SerieEditabilaClick()
{
    if (!FReadOnly && MasterDoc && Numar(MasterDoc, "TipDoc") == 12)
        if (TQlvDBColumn *c = LNirSer->GetColumnByFieldName("Serie"))
            c->SetReadOnly(false);
}

void TENirSerii::Listare(bool Etichete)
{
    int fel = -1;
    if (Etichete)
    {
        TQlvListDlg l(nullptr);
        l.SetCaption("Listare etichete");
        // The list must stay unsorted, because the position of the chosen entry decides the
        // output: 0 switches on ZPL2, 1 the label format. The plain listing keeps -1 and so sets
        // neither.
        l.SetSorted(false);
        l.Add("Listare la imprimante ZPL2", nullptr);
        l.Add("Listare in format eticheta", nullptr);
        fel = l.Execute(BEtichete);
    }
    int64_t ns = FNIRSTOC && !FNIRSTOC->IsEmpty() ? FNIRSTOC->Fields(0)->AsLargeInt() : Cod(FNirSer, "CodNirStoc");
    TComponent *ctl = Etichete ? static_cast<TComponent *>(BEtichete) : BPrint;
    if (!CereVerLista(280, ctl, false, "Versiuni posibile", false))
        return;
    TListNirSerii lista(ns, ctl, false);
    lista.ZPL2 = fel == 0;
    lista.FormatEticheta = fel == 1;
    bool listat = false;
    lista.DoListare(listat);
}

// ---- closing ----

void TENirSerii::VerificaLinie(double Q, double &Q1, double &Q2, double S, double S1, double S2, const String &A)
{
    const String inceput = Format("Neconcordanta intre cantitate de pe Nir si descrierea pe serii##(%s) ", {A});
    // Comparing at 5 decimals lets sums such as 9.9999999 pass for 10.
    if (QlvRound(Q - S, 5) != 0)
    {
        MultiLangMsgDlg(inceput + "##" + Format("Total UM NIR: %s", {FloatToStr(Q)}) + "#", "Atentie !", mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    auto unitate = [&](double &T, double Sum, const char *Sablon)
    {
        // A total of 0 means none was entered, so the sum is taken over without a question. A real
        // difference, such as 5 against 4.5, is put to the user: yes makes the total 4.5, no keeps
        // 5 and ends the check of the line. Differences below the rounding are evened out
        // silently.
        if (T == 0)
        {
            if (Sum != 0)
                T = Sum;
            return true;
        }
        if (QlvRound(T - Sum, 5) != 0)
        {
            if (MultiLangMsgDlg(inceput + "##" + Format(Sablon, {FloatToStr(T)}) + "#" + "Actualizez NIR ?" + "#",
                                "Atentie !", mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
                return false;
            T = Sum;
            return true;
        }
        if (T != Sum)
            T = Sum;
        return true;
    };
    if (!unitate(Q1, S1, "Total UMSpec NIR: %s"))
        return;
    unitate(Q2, S2, "Total UMAlter NIR: %s");
}

void TENirSerii::VerificaCantitati()
{
    if (FReadOnly || !FNirSer)
        return;
    WriteDefaultValue(SectiuneGenerare, "AFECTARE_EAN", IntToStr(RAfectare->ItemIndex()), FisierDefaults);
    // The pending row has to be stored before the sums are taken, or its quantity could be missed.
    // This and the saved default happen even when quantity checking is switched off.
    Posteaza(FNirSer);
    if (FaraValidareCant)
        return;
    auto sume = [this](int64_t Stoc, double &S, double &S1, double &S2)
    {
        S = S1 = S2 = 0;
        TMemTable c(nullptr);
        c.CloneCursor(*FNirSer, true);
        for (c.First(); !c.Eof(); c.Next())
            if (Cod(&c, "CodNirStoc") == Stoc)
            {
                S += Numar(&c, "CantNir");
                S1 += Numar(&c, "CantUM1");
                S2 += Numar(&c, "CantUM2");
            }
    };
    double s = 0, s1 = 0, s2 = 0;
    if (FNIRSTOC)
    {
        FNIRSTOC->DisableControls();
        FNirSer->DisableControls();
        try
        {
            for (FNIRSTOC->Last(); !FNIRSTOC->Bof(); FNIRSTOC->Prior())
            {
                if (Numar(FNIRSTOC, "TipSerie") <= 0)
                    continue;
                TotalUM = Numar(FNIRSTOC, "CantNir");
                TotalUM1 = Numar(FNIRSTOC, "CantUM1");
                TotalUM2 = Numar(FNIRSTOC, "CantUM2");
                // The totals are remembered before the check, and the line is edited and posted
                // just when one of them comes back different, so an untouched line is not marked
                // as modified.
                const double v1 = TotalUM1, v2 = TotalUM2;
                sume(FNIRSTOC->Fields(0)->AsLargeInt(), s, s1, s2);
                VerificaLinie(TotalUM, TotalUM1, TotalUM2, s, s1, s2, Camp(FNIRSTOC, "DenObiect")
                                                                          ? FNIRSTOC->FieldByName("DenObiect")->AsString()
                                                                          : DenObiect);
                if (v1 != TotalUM1 || v2 != TotalUM2)
                {
                    Editeaza(FNIRSTOC);
                    Scrie(FNIRSTOC, "CantUM1", TotalUM1);
                    Scrie(FNIRSTOC, "CantUM2", TotalUM2);
                    FNIRSTOC->Post();
                }
            }
        }
        catch (...)
        {
            FNirSer->EnableControls();
            FNIRSTOC->EnableControls();
            throw;
        }
        FNirSer->EnableControls();
        FNIRSTOC->EnableControls();
        return;
    }
    // Without a receipt table the totals are taken from the members as they stand, and any
    // corrected values remain in TotalUM1 and TotalUM2.
    sume(CodNirStocCurent(), s, s1, s2);
    VerificaLinie(TotalUM, TotalUM1, TotalUM2, s, s1, s2, DenObiect);
}

// The check runs while the rows are still in the window's own order, then the index found on
// opening is restored. A quantity difference does not stop the closing; the base class alone gives
// the answer.
bool TENirSerii::CloseQuery()
{
    VerificaCantitati();
    if (FNirSer && !OldIndexName.isEmpty())
        FNirSer->SetIndexName(OldIndexName);
    return TQlvDBEditForm::CloseQuery();
}
