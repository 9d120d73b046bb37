/*
 * Builds one term of the grid filter language in a small modal dialog and appends it to a filter
 * cell or an in-place editor's text. RunDialog creates the form, sets DataType before showing it,
 * and reads Rezultat once the dialog has closed. The row index of the Pozitie list ties the parts
 * together: Rows gives its caption, ELine its edit and Compose its syntax, so the three must keep
 * the same order. Showing the form fills the list, moving in it switches the visible edit, and the
 * close query composes the term.
 */
#include "framework/grids/QlvEditMiniFilter.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/TexteCtrl32.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

TEditMiniFilterForm *EditMiniFilterForm = nullptr;

namespace
{
// Falls back to the built-in Romanian caption when the translation table is absent or has no
// entry, so the dialog also works before MLCtrl32 is set.
String Ml(TmlText *t, const char *fallback)
{
    return MLCtrl32 && t ? t->Text() : String(fallback);
}
} // namespace

// The position of a caption is its meaning: Compose receives the same row number and chooses the
// operator by it. A row inserted or moved here needs the same change there, and ELine has room for
// five rows.
QStringList TEditMiniFilterForm::Rows(int DataType)
{
    TMLCtrl32 *m = MLCtrl32;
    switch (DataType)
    {
    case 0:
        return {Ml(m ? m->mlContineTextul : nullptr, "..contine textul"),
                Ml(m ? m->mlIncepeCuTextul : nullptr, "..incepe cu textul        "),
                Ml(m ? m->mlNuContineTextul : nullptr, "..nu contine textul       ")};
    case 1:
        return {Ml(m ? m->mlEgalCu : nullptr, "..egal cu                 "),
                Ml(m ? m->mlDiferitDe : nullptr, "..diferit de              "),
                Ml(m ? m->mlMaiMareSauEgalCu : nullptr, "..mai mare sau egal cu    "),
                Ml(m ? m->mlMaiMicSauEgalCu : nullptr, "..mai mic sau egal cu     "),
                Ml(m ? m->mlInIntervalul : nullptr, "..in intervalul           ")};
    case 2:
        return {Ml(m ? m->mlEgalaCu : nullptr, "..egala cu                "),
                Ml(m ? m->mlDiferitaDe : nullptr, "..diferita de             "),
                Ml(m ? m->mlIncepandCu : nullptr, "..incepand cu             "),
                Ml(m ? m->mlTerminandCu : nullptr, "..terminand cu            "),
                Ml(m ? m->mlInIntervalul : nullptr, "..in intervalul           ")};
    case 3:
        return {Ml(m ? m->mlCuValoareaDa : nullptr, "..cu valoarea DA   "),
                Ml(m ? m->mlCuValoareaNu : nullptr, "..cu valoarea NU")};
    default:
        return {};
    }
}

String TEditMiniFilterForm::Compose(int DataType, int Row, const String &S, const String &E)
{
    // An empty value gives no term, so confirming a blank edit leaves the filter as it was. Yes/no
    // rows are exempt because they carry their value in the row itself.
    if (DataType != 3 && S.isEmpty())
        return String();
    const String D = Quelvar_Cond_Delimiter;
    switch (DataType)
    {
    case 0:
        return Row == 0 ? S : Row == 1 ? S + D : Row == 2 ? "!" + S : String();
    case 1:
    {
        // With "/" as delimiter, S = "10" and E = "20", the rows give "=10", "!=10", "10/", "/10"
        // and "10/20". An open side of the delimiter means no limit there, so an interval with an
        // empty end reads like row 2.
        const String r[] = {"=" + S, "!=" + S, S + D, D + S, S + D + E};
        return Row >= 0 && Row < 5 ? r[Row] : String();
    }
    case 2:
    {
        const String r[] = {S, "!" + S, S + D, D + S, S + D + E};
        return Row >= 0 && Row < 5 ? r[Row] : String();
    }
    case 3:
        // One letter is enough, because the evaluation of a yes/no term looks for a D in the
        // upper-cased text and takes its absence as no.
        return Row == 0 ? String("d") : Row == 1 ? String("n") : String();
    default:
        return String();
    }
}

// Tag tells the shared key handlers which role an edit has: 0 is the start of an interval, 1 a
// single value, 2 the end of an interval. The form is the owner, so the edits go with it, and they
// stay hidden until PozitieChange shows them.
TQlvActiveEdit *TEditMiniFilterForm::NewEdit(const char *Name, int Tag, int Left, int Top, int Width)
{
    auto *e = new TQlvActiveEdit(this);
    e->SetName(Name);
    e->SetParent(this);
    e->SetTag(Tag);
    e->SetBounds(Left, Top, Width, 19);
    e->SetColor(ColorByName("clPaper"));
    e->Font()->SetStyle({fsBold});
    e->Font()->SetHeight(Tag == 0 ? -11 : -12);
    e->SetVisible(false);
    e->OnKeyPress = [this](TObject *s, char16_t &k) { aKeyPress(s, k); };
    e->OnKeyDown = [this](TObject *s, std::uint16_t &k, TShiftState sh) { aKeyDown(s, k, sh); };
    return e;
}

TEditMiniFilterForm::TEditMiniFilterForm(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EditMiniFilterForm");
    SetBorderIcons({});
    SetBorderWidth(5);
    SetClientSize(352, 171);
    SetColor(clGray);
    SetKeyPreview(true);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);
    SetCaption("Caut inregistrari care au :");
    PDisplayName = new TPanel(this);
    PDisplayName->SetName("PDisplayName");
    PDisplayName->SetParent(this);
    PDisplayName->SetAlign(alTop);
    PDisplayName->SetHeight(31);
    PDisplayName->SetAlignment(taLeftJustify);
    PDisplayName->Font()->SetStyle({fsBold});
    PDisplayName->Font()->SetHeight(-12);
    QlvTouchButton2 = new TQlvTouchButton(this);
    QlvTouchButton2->SetName("QlvTouchButton2");
    QlvTouchButton2->SetParent(PDisplayName);
    QlvTouchButton2->SetAlign(alRight);
    QlvTouchButton2->SetWidth(57);
    QlvTouchButton2->SetModalResult(mrCancel);
    QlvTouchButton2->SetKind(mkExit);
    QlvTouchButton2->SetCaptionVisible(false);
    QlvTouchButton2->SetColor(TColor(0x0096D9F5));
    QlvTouchButton3 = new TQlvTouchButton(this);
    QlvTouchButton3->SetName("QlvTouchButton3");
    QlvTouchButton3->SetParent(PDisplayName);
    QlvTouchButton3->SetAlign(alRight);
    QlvTouchButton3->SetWidth(57);
    QlvTouchButton3->SetModalResult(mrOk);
    QlvTouchButton3->SetKind(mkOK);
    QlvTouchButton3->SetCaptionVisible(false);
    QlvTouchButton3->SetColor(TColor(0x0073BF6F));
    Pozitie = new TListBox(this);
    Pozitie->SetName("Pozitie");
    Pozitie->SetParent(this);
    Pozitie->SetBounds(19, 65, 185, 90);
    Pozitie->Font()->SetHeight(-15);
    Pozitie->SetItemHeight(18);
    // The click and key-up handlers both lead to PozitieChange, so the edit follows the selection
    // whether it is moved by mouse or by keyboard.
    Pozitie->OnClick = [this](TObject *s) { PozitieChange(s); };
    Pozitie->OnKeyPress = [this](TObject *s, char16_t &k) { PozitieKeyPress(s, k); };
    Pozitie->OnKeyUp = [this](TObject *s, std::uint16_t &, TShiftState) { PozitieChange(s); };
    // The tops advance by about one list item (18 pixels), which puts each edit beside the row it
    // belongs to. The two interval edits share the fifth row.
    EEgal = NewEdit("EEgal", 1, 179, 65, 169);
    EDiferit = NewEdit("EDiferit", 1, 179, 82, 169);
    EMaiMare = NewEdit("EMaiMare", 1, 179, 100, 169);
    EMaiMic = NewEdit("EMaiMic", 1, 179, 118, 169);
    EStart = NewEdit("EStart", 0, 121, 136, 96);
    EEnd = NewEdit("EEnd", 2, 227, 136, 96);
    OnShow = [this](TObject *s) { EditMiniFilterFormShow(s); };
    OnCloseQuery = [this](TObject *s, bool &c) { QlvTitleFormCloseQuery(s, c); };
}

void TEditMiniFilterForm::EditMiniFilterFormShow(TObject *)
{
    // Row i uses lines[i] whatever the edit is called: for text, row 1 ("begins with") is typed
    // into EDiferit. The array is filled here, and the handlers test its entries for null before
    // use.
    TQlvActiveEdit *lines[5] = {EEgal, EDiferit, EMaiMare, EMaiMic, EStart};
    std::copy(std::begin(lines), std::end(lines), ELine);
    Pozitie->Items()->Clear();
    for (const String &r : Rows(DataType))
        Pozitie->Items()->Add(r);
    if (Pozitie->Items()->Count() > 0)
        Pozitie->SetItemIndex(0);
    PozitieChange(Pozitie);
    SetActiveControl(DataType == 3 || !ELine[0]->Visible() ? static_cast<TWinControl *>(Pozitie) : ELine[0]);
}

void TEditMiniFilterForm::PozitieChange(TObject *)
{
    // Hiding the whole group first leaves just the selected row's edit visible. The hidden ones
    // keep their text, which does no harm because the close query reads the selected row's edit.
    for (TQlvActiveEdit *e : {EEgal, EDiferit, EMaiMare, EMaiMic, EStart, EEnd})
        e->SetVisible(false);
    const int i = Pozitie->ItemIndex();
    if (DataType == 3 || i < 0 || i > 4 || !ELine[i])
        return;
    ELine[i]->SetVisible(true);
    if (i == 4)
        EEnd->SetVisible(true);
}

void TEditMiniFilterForm::PozitieKeyPress(TObject *, char16_t &Key)
{
    if (Key != 13)
        return;
    Key = 0;
    const int i = Pozitie->ItemIndex();
    // A yes/no row needs no value, so Enter on it finishes the dialog at once; for the other types
    // it moves on to the edit.
    if (DataType == 3)
        SetModalResult(mrOk);
    else if (i >= 0 && i < 5 && ELine[i] && ELine[i]->Visible())
        ELine[i]->SetFocus();
}

void TEditMiniFilterForm::aKeyPress(TObject *Sender, char16_t &Key)
{
    auto *e = static_cast<TQlvActiveEdit *>(Sender);
    if (Key == 13)
    {
        Key = 0;
        // Enter in the start edit goes on to the end of the interval; in the other edits it
        // confirms the dialog.
        if (e->Tag() == 0)
            EEnd->SetFocus();
        else
            SetModalResult(mrOk);
        return;
    }
    if (Key == 27)
    {
        Key = 0;
        SetModalResult(mrCancel);
        return;
    }
    // Characters below 32, such as backspace, bypass the check so that editing keys keep working.
    // The check may replace the character, hence the copy back into Key.
    if (Key >= 32)
    {
        QChar k(Key);
        CheckFilterKeyPress(DataType, k);
        Key = k.unicode();
    }
}

void TEditMiniFilterForm::aKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState)
{
    auto *e = static_cast<TQlvActiveEdit *>(Sender);
    // The arrows join the edits into one path: Left leaves a single-value edit for the list, while
    // between the interval edits Left and Right cross over only when the caret is at the facing
    // end of the text.
    if (Key == VK_LEFT && e->Tag() == 1)
        Pozitie->SetFocus(), Key = 0;
    else if (Key == VK_LEFT && e->Tag() == 2 && EEnd->SelStart() == 0)
        EStart->SetFocus(), Key = 0;
    else if (Key == VK_RIGHT && e->Tag() == 0 && EStart->SelStart() >= EStart->Text().size())
        EEnd->SetFocus(), Key = 0;
    else if (Key == VK_UP || Key == VK_DOWN)
    {
        // Up and Down change the relation without leaving the edits. At the first or last row the
        // selection stays, but the key is still consumed.
        const int i = Pozitie->ItemIndex() + (Key == VK_UP ? -1 : 1);
        if (i >= 0 && i < Pozitie->Items()->Count())
        {
            Pozitie->SetItemIndex(i);
            PozitieChange(Pozitie);
            if (i < 5 && ELine[i] && ELine[i]->Visible())
                ELine[i]->SetFocus();
        }
        Key = 0;
    }
}

void TEditMiniFilterForm::QlvTitleFormCloseQuery(TObject *, bool &)
{
    // Clearing first means a cancelled dialog, or one without a selected row, yields an empty
    // result. The close flag is not touched, so this handler does not hold the form open.
    Rezultat.clear();
    const int i = Pozitie->ItemIndex();
    if (ModalResult() != mrOk || i < 0)
        return;
    const String S = i < 5 && ELine[i] ? ELine[i]->Text() : String();
    Rezultat = Compose(DataType, i, S, EEnd->Text());
}

namespace
{
String RunDialog(const TPoint &At, const String &aDisplayName, int aColDataType)
{
    EditMiniFilterForm = new TEditMiniFilterForm(Application);
    String r;
    try
    {
        EditMiniFilterForm->SetPosition(poDesigned);
        EditMiniFilterForm->SetLeft(At.X);
        EditMiniFilterForm->SetTop(At.Y);
        // DataType must be set before ShowModal, since the show handler builds the list from it.
        // Rezultat is copied into r before the form is deleted.
        EditMiniFilterForm->DataType = aColDataType;
        EditMiniFilterForm->PDisplayName->SetCaption("  " + aDisplayName);
        if (EditMiniFilterForm->ShowModal() == mrOk)
            r = EditMiniFilterForm->Rezultat;
    }
    catch (...)
    {
        delete EditMiniFilterForm;
        EditMiniFilterForm = nullptr;
        throw;
    }
    delete EditMiniFilterForm;
    EditMiniFilterForm = nullptr;
    return r;
}

// The semicolon is read as "or" by the filter: "AB" with the term "CD/" becomes "AB;CD/". An empty
// term returns the old text unchanged.
String Appended(const String &Old, const String &Term)
{
    if (Term.isEmpty())
        return Old;
    return Old.isEmpty() ? Term : Old + ";" + Term;
}
} // namespace

void GetEditMiniFilter(TStringGrid *aFilterGrid, const String &aDisplayName, int aColDataType)
{
    if (!aFilterGrid)
        return;
    const int c = aFilterGrid->Col(), r = aFilterGrid->Row();
    const TRect cell = aFilterGrid->CellRect(c, r);
    const TPoint at = aFilterGrid->ClientToScreen(TPoint(cell.Left, cell.Top + aFilterGrid->RowHeights(r)));
    // While the cell is being edited, the editor may hold text that the cell does not have yet, so
    // its text takes precedence as the base to append to.
    String old = aFilterGrid->Cells(c, r);
    if (aFilterGrid->EditorMode() && aFilterGrid->InplaceEditor())
        old = aFilterGrid->InplaceEditor()->Text();
    const String term = RunDialog(at, aDisplayName, aColDataType);
    if (!term.isEmpty())
    {
        aFilterGrid->SetCells(c, r, Appended(old, term));
        // The open editor must get the new text too; ComposeFilter copies the editor back into the
        // cell and would otherwise overwrite the appended term.
        if (aFilterGrid->EditorMode() && aFilterGrid->InplaceEditor())
            aFilterGrid->InplaceEditor()->SetText(aFilterGrid->Cells(c, r));
    }
    if (aFilterGrid->CanFocus())
        aFilterGrid->SetFocus();
}

String InplaceGetEditMiniFilter(TInplaceEdit *InplaceEditor, const String &aDisplayName, int aColDataType)
{
    if (!InplaceEditor)
        return String();
    const TPoint at = InplaceEditor->ClientToScreen(TPoint(0, InplaceEditor->Height() + 1));
    const String term = RunDialog(at, aDisplayName, aColDataType);
    if (InplaceEditor->CanFocus())
        InplaceEditor->SetFocus();
    // The editor itself is not changed here; the caller receives the combined text and decides
    // where to store it.
    return Appended(InplaceEditor->Text(), term);
}
