// The sales window's lines and deliveries, second round: value articles not yet discharged, articles kept in
// custody, the rate edit's guards, the currency labels and the no-regularisation mark, and the delivery tab's
// buttons with the delivery grid's cell buttons, double click, title button, marks and legend.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "retail/emulation/SelArtCustodie.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/Validatori.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>

using namespace iesirifrm;

namespace
{
// legend colours ($BBGGRR): recipe rows light yellow, project rows light green
constexpr TColor CuloareReteta = TColor(0x00A0F0FF), CuloareProiect = TColor(0x00C0F0C0);

// Gives null when the index lies outside the grid's columns, for instance -1 or any index on a
// grid without columns. Callers have to test for it; a dynamic_cast of that null stays null.
TColumn *ColoanaSelectata(TQlvDBGrid *g)
{
    const int i = g->SelectedIndex();
    return i >= 0 && i < g->Columns()->Count() ? g->Columns()->Items(i) : nullptr;
}
} // namespace

// Builds the payment and delivery controls in code, parents before children. The tests around the
// mark, the buttons and the added columns keep existing ones from being created twice. The menu,
// grid and button closures hold this window's pointer.
void TFrmIesiri::CreeazaLiniiS133()
{
    // the currency of the payment page's amounts, lei until a currency is chosen
    LLei1 = intrarifrm::Eticheta(this, PIncasari, "LLei1", "Lei", 374, 8, 40);
    LLei2 = intrarifrm::Eticheta(this, PIncasari, "LLei2", "Lei", 374, 34, 40);
    // shown for a document in a currency of the kinds the currency's text change names
    if (!CFaraReg)
    {
        CFaraReg = intrarifrm::Bifa(this, PIncasari, "CFaraReg", "Fara regularizare", "FaraReg", 420, 8, 140);
        CFaraReg->SetVisible(false);
    }
    // the delivery grid's legend, beside the location information
    Reteta = intrarifrm::Panou(this, PInfoLivr, "Reteta", "Reteta", 0, 0, 70, 24, alRight);
    Proiect = intrarifrm::Panou(this, PInfoLivr, "Proiect", "Proiect", 0, 0, 70, 24, alRight);
    for (auto [p, c] : {std::pair{Reteta, CuloareReteta}, std::pair{Proiect, CuloareProiect}})
    {
        // With the parent background on, a themed panel would paint its parent's surface and the
        // legend colour would not show.
        p->SetParentBackground(false);
        p->SetColor(c);
    }
    if (RCurs)
    {
        RCurs->OnEnter = [this](TObject *s) { RCursEnter(s); };
        RCurs->OnKeyPress = [this](TObject *s, char16_t &k) { RCursKeyPress(s, k); };
        RCurs->OnKeyDown = [this](TObject *s, uint16_t &k, TShiftState st) { RCursKeyDown(s, k, st); };
    }
    MeniuComanda(PopUpAdd, "Articolevaloricenedescarcate1", "Articole valorice nedescarcate", 1,
                 [this](TObject *s) { Articolevaloricenedescarcate1Click(s); });
    // Bound only if the item has no handler yet. The item passes itself as sender, which
    // PastrareArtCustodieClick tells apart from a null one.
    if (TMenuItem *i = Meniu("PastrareArtCustodie"); i && !i->OnClick)
        i->OnClick = [this](TObject *s) { PastrareArtCustodieClick(s); };

    // the delivery tab's commands, under its menu bar
    TPanel *butoane = intrarifrm::Panou(this, TbLivrare, "PButoaneLivr", String(), 0, 0, 1000, 30, alTop);
    // L and W place the buttons in one row: the first ends at 4 + 90 = 94 and the second starts at
    // 96. A button added at the end has to start after 490 + 70 = 560.
    const struct
    {
        const char *Nume, *Caption;
        int L, W;
        std::function<void(TObject *)> Click;
    } comenzi[] = {
        {"bAddLIVR", "Livrare noua", 4, 90, [this](TObject *s) { bAddLIVRClick(s); }},
        {"BDelLivr", "Sterge livrarea", 96, 100, [this](TObject *s) { BDelLivrClick(s); }},
        {"bAddLivrTot", "&+", 200, 40, [this](TObject *s) { bAddLivrTotClick(s); }},
        {"bDelLivrTot", "&-", 242, 40, [this](TObject *s) { BDelLivrTotClick(s); }},
        {"BPrelAut", "Preluare au&tomata din stoc ...", 286, 200, [this](TObject *s) { BPrelAutClick(s); }},
        {"BScanPrelStoc", "Scanare", 490, 70, [this](TObject *s) { BScanPrelStocClick(s); }},
    };
    for (const auto &c : comenzi)
        if (!FindComponent(c.Nume))
            intrarifrm::Buton(this, butoane, c.Nume, c.Caption, c.L, 3, c.W)->OnClick = c.Click;
    // Found again by name, so the hint is set whether the button was made just above or existed
    // before.
    if (auto *b = dynamic_cast<TQlvGlassButton *>(FindComponent("BScanPrelStoc")))
    {
        b->SetHint("Preluare din stoc prin scanare");
        b->SetShowHint(true);
    }

    // the delivery grid: its number and resolved columns lead and close the row, as their buttons need
    if (!Coloana(LLivrTot, "AutoNumbering"))
    {
        Coloane(LLivrTot, {{"AutoNumbering", "Nr"}});
        // Position, width and button style are given only to a column created here; one already in
        // the grid keeps its own settings.
        if (TQlvDBColumn *c = Coloana(LLivrTot, "AutoNumbering"))
        {
            c->SetIndex(0);
            c->SetWidth(30);
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        }
    }
    if (!Coloana(LLivrTot, "StocRezolvat"))
        Coloane(LLivrTot, {{"StocRezolvat", "Stoc rezolvat"}});
    // The ellipsis style gives the cell the button that fires OnEditButtonClick. These names must
    // agree with the branches of LLivrTotEditButtonClick, where a column without a branch does
    // nothing.
    for (const char *n : {"StocRezolvat", "DenUM", "DenObiect", "DenGestIoArt"})
        if (TQlvDBColumn *c = Coloana(LLivrTot, n))
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // Typing is blocked because the value comes from the stock choice behind the cell's button.
    if (TQlvDBColumn *c = Coloana(LLivrTot, "StocRezolvat"))
        c->SetReadOnly(true);
    LLivrTot->OnEditButtonClick = [this](TObject *s) { LLivrTotEditButtonClick(s); };
    LLivrTot->OnDataDblClick = [this](TObject *, int, int) { LLivrTotDataDblClick(); };
    if (TQlvDBColumn *c = Coloana(LLivrTot, "DenGestIoArt"))
        c->OnTitleButtonClick = [this](TObject *s) { LLivrTotColumns3TitleButtonClick(s); };
    // The in-place editor covers the selected cell and would hide its marks, so the same drawing
    // routine runs again on the editor's canvas for the selected column.
    LLivrTot->SetOnPaintInplaceEdit(
        [this](TObject *, TCanvas *c, const TRect &r)
        { LLivrTotDrawColumnCell(c, r, dynamic_cast<TQlvDBColumn *>(ColoanaSelectata(LLivrTot))); });
}

// ---- value articles not yet discharged ----

void TFrmIesiri::Articolevaloricenedescarcate1Click(TObject *Sender)
{
    if (AccesDenied("ARTNEDESC"))
        return;
    UltimaComanda(Sender);
    // This flag is held to the end of the method, so it also covers the new delivery row at the
    // bottom. GenerareRapida is held only in the inner block, while the selection runs.
    intrarifrm::TGarda import(flgFromImport);
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    // The local pointer owns the selection, and ESelAvizCmd merely points to it for code that
    // reaches it through the global.
    auto s = std::make_unique<TESelAvizCmd>(TipDoc(), 0, h->Fields(fIESIRI_Datadoc)->AsDateTime(), m->Iesiri1,
                                            m->IESVALLINK, m->IESVALLINKINITIAL, 0, 0, 0, false);
    ESelAvizCmd = s.get();
    bool preluate = false;
    {
        intrarifrm::TGarda rapid(GenerareRapida);
        struct TGlobal
        {
            // Clears the global when the block ends, also after an exception, so that later code
            // does not find a pointer to a freed selection.
            ~TGlobal() { ESelAvizCmd = nullptr; }
        } global;
        s->DoDeleteDocRecord = [this](TObject *o) { BDelArtClick(o); };
        s->BeforePreluareStart = [this](TObject *o) { BeforeNedescarcatePreluate(o); };
        s->AfterPreluareDone = [this](TObject *o) { AfterNedescarcatePreluate(o); };
        // A RuleazaSelectie that is set runs the selection in place of the dialog's own call; the
        // handlers above are bound beforehand, so they serve both ways.
        if (RuleazaSelectie)
            RuleazaSelectie(s.get());
        else
            s->DoSelectAvizCmd();
        // The result has to be copied out before reset destroys the object that holds it.
        preluate = s->ArticoleGenerate;
        s.reset();
    }
    // When nothing was generated the user stays on the current page and no delivery row is
    // started.
    if (!preluate)
        return;
    PCIesiri->SetActivePage(TbLivrare);
    bAddLivrTotClick(nullptr);
}

// ---- custody ----

void TFrmIesiri::PastrareArtCustodieClick(TObject *Sender)
{
    // The last argument is false for a menu click, which brings its item as sender, and true for a
    // call from code that passes nullptr.
    TDataSet *h = Antet();
    TESelArtCustodie::Execute(this, Intreg(h, "CodAECustodie"), TipDoc(), h->Fields(fIESIRI_Codies)->AsLargeInt(),
                              Sender == nullptr);
}

// ---- the document's rate ----

void TFrmIesiri::RCursKeyPress(TObject *, char16_t &Key)
{
    // A zero key swallows the character, so the edit box never receives it. RCursKeyRefuzat
    // decides here and for the Delete key alike.
    if (RCursKeyRefuzat())
        Key = 0;
}

void TFrmIesiri::RCursKeyDown(TObject *, uint16_t &Key, TShiftState)
{
    // Delete produces no character and therefore never reaches the key-press handler, so it has to
    // be stopped here. Other keys pass through: arrows and Tab still work on a refused rate.
    if (Key == VK_DELETE && RCursKeyRefuzat())
        Key = 0;
}

// ---- the delivery grid ----

void TFrmIesiri::LLivrTotEditButtonClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *lt = m->LivrTot;
    TColumn *c = ColoanaSelectata(LLivrTot);
    // The branches below read the current delivery row, so the method needs a valid column and an
    // open table with at least one row.
    if (!c || !lt->Active() || lt->IsEmpty())
        return;
    // The names are compared in capitals, so the case used in the column definition does not
    // matter, but the literals below must be written in capitals.
    const String n = UpperCase(c->FieldName());
    // Pop-ups are anchored to the cell's editor when there is one, and otherwise to the whole
    // grid.
    TWinControl *e = LLivrTot->InplaceEditor();
    TWinControl *ancora = e ? e : static_cast<TWinControl *>(LLivrTot);
    if (n == "AUTONUMBERING")
        AfiseazaSerii(lt, m->Livr1, ancora);
    else if (n == "DENUM")
    {
        if (LIVR_Obj && LIVR_Obj->DocArtObj)
            LIVR_Obj->DocArtObj->SelecteazaUMSec(ancora);
    }
    else if (n == "DENOBIECT")
        cretetaClick(ancora);
    else if (n == "DENGESTIOART")
    {
        // Without Livrari the click does nothing. The two lookup sources may be missing
        // separately, and null is then passed in their place.
        if (Livrari)
            Livrari->Select_Gest_CodIoArt(DCGest ? DCGest->Props() : nullptr,
                                          ValidareIoArt ? ValidareIoArt->IoArtProps : nullptr, ancora);
    }
    else if (n == "STOCREZOLVAT")
    {
        // A row with MG 5 is resolved through SolvePretAchizVal, any other through the stock
        // selection. If Livrari is missing, an MG 5 row does nothing; it does not fall back to the
        // stock selection.
        if (lt->Fields(fLIVRTOT_MG)->AsLargeInt() == 5)
        {
            if (Livrari)
                Livrari->SolvePretAchizVal();
        }
        else
            LLivrTotSelectStoc();
    }
}

void TFrmIesiri::LLivrTotMarcaje(TCanvas *Canvas, const TRect &Rect, TQlvDBColumn *Column)
{
    // Painting can happen while the module is missing or the table is closed or empty, so all of
    // these are tested before a field is read.
    TDataSet *lt = Modul() ? Modul()->LivrTot : nullptr;
    if (!Canvas || !Column || !lt || !lt->Active() || lt->IsEmpty())
        return;
    const String n = UpperCase(Column->FieldName());
    // Reads the row under the table's cursor, which the grid sets to the row being painted. The
    // number cell is marked when TipSerie is not 0; the article cell is marked when either code is
    // positive, with NrDocLink as its text, and a row having both codes still gets a single mark.
    if (n == "AUTONUMBERING" && lt->Fields(fLIVRTOT_TipSerie)->AsLargeInt() != 0)
        LLivrTot->PaintBottomCell(Canvas, Rect, faceSerii, String());
    else if (n == "DENOBIECT" && (Intreg(lt, "CodProdComp") > 0 || Intreg(lt, "CodProiect") >= 1))
        LLivrTot->PaintBottomCell(Canvas, Rect, faceCompuse, lt->Fields(fLIVRTOT_NrDocLink)->AsString());
}
