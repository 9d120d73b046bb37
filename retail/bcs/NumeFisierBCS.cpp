/*
 * Builds the dialog's controls in code and sets mrOk only once the name box holds more than
 * blanks. Typing and searching both end in EFileName, whose text is the outcome of the dialog.
 * DirLucru and Ext must be set before a search, because each click on the search button builds its
 * list afresh from them.
 */
#include "retail/bcs/NumeFisierBCS.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <vector>

TEFileNameBCS::TEFileNameBCS(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EFileNameBCS");
    SetCaption("Import BCS");
    SetPosition(poScreenCenter);
    SetClientSize(340, 110);
    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetCaption("Nume fisier importat");
    Label1->SetBounds(12, 14, 200, 16);
    EFileName = new TEdit(this);
    EFileName->SetName("EFileName");
    EFileName->SetParent(this);
    EFileName->SetBounds(12, 34, 270, 22);
    EFileName->OnKeyPress = [this](TObject *, char16_t &Key)
    {
        if (Key == VK_RETURN)
        {
            // Clearing the key keeps the edit from handling Enter as a typed character; the click
            // then takes the same path as the button, check included.
            Key = 0;
            BOk->Click();
        }
    };
    BSearch = new TQlvGlassButton(this);
    BSearch->SetName("BSearch");
    BSearch->SetParent(this);
    BSearch->Kind = mkLupa;
    BSearch->SetBounds(290, 30, 36, 30);
    BSearch->OnClick = [this](TObject *s) { BSearchClick(s); };
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(this);
    BOk->Kind = mkOK;
    BOk->SetCaption("Start import");
    // closes only once the name is checked
    BOk->SetModalResult(mrNone);
    BOk->SetBounds(118, 70, 104, 32);
    BOk->OnClick = [this](TObject *s) { BOkClick(s); };
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->Kind = mkCancel;
    BClose->SetCaption("&Renunt");
    BClose->SetHint("Iesire#<Esc>");
    BClose->SetModalResult(mrCancel);
    BClose->SetCancel(true);
    BClose->SetBounds(228, 70, 100, 32);
}

void TEFileNameBCS::DoShow()
{
    TQlvTitleForm::DoShow();
    SetActiveControl(EFileName);
}

void TEFileNameBCS::BOkClick(TObject *)
{
    // Trims a copy for the test, so three spaces count as empty and the form stays open with the
    // focus back in the box.
    if (Trim(EFileName->Text()).isEmpty())
    {
        MultiLangMsgDlg("Introdu nume fisier importat", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        SetActiveControl(EFileName);
        return;
    }
    SetModalResult(mrOk);
}

void TEFileNameBCS::BSearchClick(TObject *)
{
    // With no such folder the click does nothing and the typed name stays.
    if (!DirectoryExists(DirLucru))
        return;
    std::vector<String> nume;
    const String ext = UpperCase(Ext);
    // Both sides are upper-cased, so with Ext ".txt" a file "Stoc.TXT" matches and is listed as
    // "Stoc".
    for (const TFolderEntry &e : FolderEntries(DirLucru, "*", false))
        if (UpperCase(ExtractFileExt(e.Name)) == ext)
            nume.push_back(ChangeFileExt(e.Name, String()));
    std::sort(nume.begin(), nume.end(), [](const String &a, const String &b) { return CompareText(a, b) < 0; });
    TQlvListDlg l(this);
    // The names arrive already ordered without regard to case, so the list must keep the order of
    // the Add calls.
    l.SetSorted(false);
    l.SetVisibleItems(12);
    for (const String &n : nume)
        l.Add(n, nullptr);
    const int ales = l.Execute(BSearch);
    // A negative index means nothing was picked, and the edit keeps its text.
    if (ales >= 0)
        EFileName->SetText(l.GetItem(ales)->Display);
}
