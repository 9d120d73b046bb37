#pragma once
// A text box with formatted text: the attributes of the selection (colour, size, style, font), of its
// paragraphs (indents, bullets, tab stops), search, and the caret scrolled into view by EM_SCROLLCARET.
//
// Character positions count every line break as one character, as the selection does. Indents and tab
// stops are in points.

#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

namespace platform { class RichPeer; }

// The line at the top of the box (answered by the rich edit)
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;

class TCustomRichEdit;

// Character attributes: of the selection (SelAttributes) or of the text typed from now on (DefAttributes)
class TTextAttributes : public TPersistent
{
public:
    TTextAttributes(TCustomRichEdit* owner, bool selection) : owner_(owner), selection_(selection) {}
    TColor Color() const;
    void SetColor(TColor v);
    int Size() const;
    void SetSize(int points);
    int Height() const;
    void SetHeight(int pixels);
    TFontStyles Style() const;
    void SetStyle(TFontStyles v);
    String Name() const;
    void SetName(const String& v);
    void Assign(const TPersistent* src) override;
private:
    TCustomRichEdit* owner_;
    bool selection_;
};

enum TNumberingStyle { nsNone, nsBullet };

// Paragraph attributes of the paragraphs the selection touches
class TParaAttributes : public TPersistent
{
public:
    static constexpr int MaxTabs = 32;
    explicit TParaAttributes(TCustomRichEdit* owner) : owner_(owner) {}
    TAlignment Alignment() const;
    void SetAlignment(TAlignment v);
    // The first line's indent from the left edge; the other lines take LeftIndent from it
    int FirstIndent() const;
    void SetFirstIndent(int v);
    int LeftIndent() const;
    void SetLeftIndent(int v);
    int RightIndent() const;
    void SetRightIndent(int v);
    TNumberingStyle Numbering() const;
    void SetNumbering(TNumberingStyle v);
    int TabCount() const;
    void SetTabCount(int v);      // 0..MaxTabs; new stops are 0
    int Tab(int index) const;     // EListError outside 0..TabCount-1
    void SetTab(int index, int v);
private:
    TCustomRichEdit* owner_;
};

enum TSearchType { stWholeWord, stMatchCase };
using TSearchTypes = TSet<TSearchType>;

class TCustomRichEdit : public TWinControl
{
public:
    explicit TCustomRichEdit(TComponent* AOwner);
    ~TCustomRichEdit() override;

    // One line per paragraph; adding a line keeps the formatting of the others
    TStrings* Lines() { return lines_.get(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle v);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool v) { wantReturns_ = v; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v) { wantTabs_ = v; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool v) { hideSelection_ = v; }
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool v) { plainText_ = v; }
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }

    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    String SelText() const;
    void SetSelText(const String& v);
    void SelectAll();
    void Clear();
    // Characters of the text (line breaks count one)
    int GetTextLen() const;
    // Position of text within [start, start + length), or -1
    int FindText(const String& text, int start, int length, TSearchTypes options) const;
    // The caret's line and column (0-based)
    TPoint CaretPos() const;
    // The lines as the box shows them, wrapped at its width: first character position and length of each
    // (a paragraph's break is not part of its last line)
    std::vector<TPoint> DisplayLines() const;

    TTextAttributes* SelAttributes() { return &selAttributes_; }
    TTextAttributes* DefAttributes() { return &defAttributes_; }
    TParaAttributes* Paragraph() { return &paragraph_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;

protected:
    virtual void Change();
    virtual void SelectionChange();
    String GetText() const override;
    void TextChanged() override;
    void DefaultKeyChar(char16_t ch) override;
    void DefaultHandler(TMessage& Message) override;
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged() override;

private:
    friend class platform::RichPeer;
    friend class TTextAttributes;
    friend class TParaAttributes;
    class Strings;
    std::unique_ptr<platform::RichPeer> peer_;
    std::unique_ptr<TStrings> lines_;
    TTextAttributes selAttributes_{this, true};
    TTextAttributes defAttributes_{this, false};
    TParaAttributes paragraph_{this};
    bool readOnly_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    TBorderStyle borderStyle_ = bsSingle;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool hideSelection_ = true;
    bool plainText_ = false;
    int zoom_ = 100;
    bool modified_ = false;
};

class TRichEdit : public TCustomRichEdit { public: using TCustomRichEdit::TCustomRichEdit; };
