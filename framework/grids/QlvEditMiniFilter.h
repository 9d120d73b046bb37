#pragma once
// The mini-filter dialog: one term of the grid filter language composed from a relation picked from a list
// ("contains", "begins with", "in the interval" ...) and one or two typed values.

#include "framework/controls/QlvForms.h"

class TListBox;
class TPanel;
class TQlvActiveEdit;
class TQlvTouchButton;
class TStringGrid;
class TInplaceEdit;

class TEditMiniFilterForm : public TQlvTitleForm
{
public:
    explicit TEditMiniFilterForm(TComponent *AOwner);

    TPanel *PDisplayName = nullptr;
    TQlvTouchButton *QlvTouchButton3 = nullptr, *QlvTouchButton2 = nullptr;
    TListBox *Pozitie = nullptr;
    TQlvActiveEdit *EEgal = nullptr, *EDiferit = nullptr, *EMaiMare = nullptr, *EMaiMic = nullptr;
    TQlvActiveEdit *EStart = nullptr, *EEnd = nullptr;
    // 0 text, 1 number, 2 date, 3 yes/no
    int DataType = 0;
    String Rezultat;

    void EditMiniFilterFormShow(TObject *Sender);
    void PozitieChange(TObject *Sender);
    void PozitieKeyPress(TObject *Sender, char16_t &Key);
    void aKeyPress(TObject *Sender, char16_t &Key);
    void aKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    void QlvTitleFormCloseQuery(TObject *Sender, bool &CanClose);

    // The relations listed for a data type
    static QStringList Rows(int DataType);
    // The term for a relation row (0-based), its value S and the interval's end E; empty when nothing to add
    static String Compose(int DataType, int Row, const String &S, const String &E);

private:
    TQlvActiveEdit *ELine[5] = {};
    TQlvActiveEdit *NewEdit(const char *Name, int Tag, int Left, int Top, int Width);
};

extern TEditMiniFilterForm *EditMiniFilterForm;

// Opens the dialog under the current cell of a filter row and appends its term to the cell (";" before it when
// the cell already has text).
void GetEditMiniFilter(TStringGrid *aFilterGrid, const String &aDisplayName, int aColDataType);
// The same under an in-place editor: the editor's text with the term appended (unchanged when cancelled, empty
// without an editor).
String InplaceGetEditMiniFilter(TInplaceEdit *InplaceEditor, const String &aDisplayName, int aColDataType);
