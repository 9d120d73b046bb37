#pragma once
// The SQL text editor: plain text with SQL highlighting (key words, quoted texts, numbers, comments), and the
// completion list that a TCompletionProposal opens over it: on its short cut (Ctrl+Space) at once, after a
// trigger character once its delay has passed. The owner's OnExecute fills ItemList for the word before the
// caret; typing narrows the list, Up and Down choose, Enter or Tab replace the word with the chosen item,
// Escape or an end-of-word character closes it.

#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace platform { class SqlPeer; }

class TCompletionProposal;
class TListBox;
class TTimer;

class TSqlEdit : public TWinControl
{
public:
    explicit TSqlEdit(TComponent* AOwner);
    ~TSqlEdit() override;
    TStrings* Lines() { return lines_.get(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    // Highlighting on (the default) or plain
    bool Highlight() const { return highlight_; }
    void SetHighlight(bool v);
    // Key words the highlighter knows, in capitals; the standard SQL words by default
    TStrings* KeyWords() { return keyWords_.get(); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }

    // 0-based; a line break counts one character
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    String SelText() const;
    void SetSelText(const String& v);
    void SelectAll();
    void Clear() { lines_->Clear(); }
    // The caret's rectangle in client coordinates (where a completion list opens)
    TRect CaretRect() const;
    void PasteFromClipboard();

    TNotifyEvent OnChange;
protected:
    virtual void Change();
    String GetText() const override;
    void TextChanged() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void DefaultKeyChar(char16_t ch) override;
    void DefaultHandler(TMessage& Message) override;
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged() override;
private:
    friend class platform::SqlPeer;
    friend class TCompletionProposal;
    class Strings;
    std::unique_ptr<platform::SqlPeer> peer_;
    std::unique_ptr<TStrings> lines_;
    std::unique_ptr<TStringList> keyWords_;
    TCompletionProposal* completion_ = nullptr;
    bool readOnly_ = false;
    bool highlight_ = true;
    bool wordWrap_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    bool modified_ = false;
};

enum TCompletionKind { ctCode, ctHint, ctParams };
using TCompletionExecuteEvent = std::function<void(TCompletionKind Kind, TObject* Sender, String& CurrentInput, int& x,
                                                   int& y, bool& CanExecute)>;

class TCompletionProposal : public TComponent
{
public:
    explicit TCompletionProposal(TComponent* AOwner);
    ~TCompletionProposal() override;
    // The editor it serves; null detaches it (the list never opens)
    TSqlEdit* Editor() const { return editor_; }
    void SetEditor(TSqlEdit* e);
    // What the list shows (filled by OnExecute), and a word list the owner keeps for it
    TStrings* ItemList() { return itemList_.get(); }
    TStrings* InsertList() { return insertList_.get(); }
    // Key and shift of the short cut that opens the list
    std::uint16_t ShortCutKey() const { return shortCutKey_; }
    TShiftState ShortCutShift() const { return shortCutShift_; }
    void SetShortCut(std::uint16_t key, TShiftState shift) { shortCutKey_ = key; shortCutShift_ = shift; }
    const String& TriggerChars() const { return triggerChars_; }
    void SetTriggerChars(const String& v) { triggerChars_ = v; }
    unsigned TimerInterval() const { return timerInterval_; }
    void SetTimerInterval(unsigned ms) { timerInterval_ = ms; }
    // Characters that end the word before the caret
    const String& EndOfTokenChr() const { return endOfToken_; }
    void SetEndOfTokenChr(const String& v) { endOfToken_ = v; }

    // Opens the list now for the word before the caret; false when OnExecute refused or nothing is bound
    bool Execute();
    void Close();
    bool Active() const { return active_; }
    // The items shown now (ItemList narrowed by what was typed since opening) and the chosen one
    std::vector<String> Shown() const;
    int ItemIndex() const { return index_; }
    // The word before the editor's caret
    String CurrentWord() const;
    TCustomForm* Popup() const { return popup_; }

    TCompletionExecuteEvent OnExecute;
protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
private:
    friend class TSqlEdit;
    bool EditorKeyDown(std::uint16_t& Key, TShiftState Shift);
    // True when the character must not reach the text (the one that follows a key the list took)
    bool SwallowChar();
    void AfterChar(char16_t ch);
    bool swallow_ = false;
    void Complete();
    void Refill();
    TSqlEdit* editor_ = nullptr;
    std::unique_ptr<TStringList> itemList_;
    std::unique_ptr<TStringList> insertList_;
    std::uint16_t shortCutKey_ = VK_SPACE;
    TShiftState shortCutShift_ = {ssCtrl};
    String triggerChars_;
    unsigned timerInterval_ = 100;
    String endOfToken_ = QStringLiteral("()[]. ");
    bool active_ = false;
    int index_ = -1;
    int wordStart_ = 0;
    std::vector<String> shown_;
    TCustomForm* popup_ = nullptr;
    TListBox* list_ = nullptr;
    TTimer* timer_ = nullptr;
};
