/*
 * Puts a multi-line text control on top of a Qt text widget. The peer holds the widget, and the
 * line list, the character attributes and the paragraph attributes all read and write that
 * widget's one document through it, so none of them keeps its own copy of the text. Positions are
 * document positions, in which a paragraph break counts as one character. Widget signals become
 * Change and SelectionChange unless the peer's formatting flag is up. Text set from outside comes
 * in through TextChanged, typed characters through DefaultKeyChar, and edit messages through
 * DefaultHandler.
 */
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/backend/Backend.h"

#include "platform/vcl/backend/NativeInput.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QTextEdit>
#include <QTextList>

#include <algorithm>

namespace platform {

// Joins the control to its QTextEdit, which is created as a child of the control's host widget.
// Code that changes formats goes through MergeSel, MergeDef or EachBlock, because these raise the
// formatting flag around the change.
class RichPeer
{
public:
    explicit RichPeer(TCustomRichEdit* c) : input(c)
    {
        edit = new QTextEdit(c->Host());
        edit->setFrameShape(QFrame::NoFrame);
        edit->setAcceptRichText(false);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->installEventFilter(&input);
        edit->viewport()->installEventFilter(&input);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDocumentMargin(1);
        // Qt emits textChanged for format changes as well as for text, so the flag keeps a new
        // colour or indent from setting modified_ and calling Change.
        QObject::connect(edit, &QTextEdit::textChanged, edit, [c, this] {
            if (!formatting)
                Guarded([&] { c->modified_ = true; c->Change(); });
        });
        QObject::connect(edit, &QTextEdit::cursorPositionChanged, edit, [c, this] {
            if (!formatting)
                Guarded([&] { c->SelectionChange(); });
        });
    }
    // A cursor over the selection (or the caret)
    QTextCursor Cursor() const { return edit->textCursor(); }
    // Positions outside the text are moved to its nearest end, since Qt refuses an invalid
    // position and would leave the cursor at 0.
    QTextCursor At(int pos) const
    {
        QTextCursor cur(edit->document());
        cur.setPosition(std::clamp(pos, 0, Last()));
        return cur;
    }
    // Qt counts the closing paragraph separator that even an empty document has. "ab" has a count
    // of 3, so the last caret position is 2; an empty text gives 0.
    int Last() const { return std::max(0, edit->document()->characterCount() - 1); }
    // The format of the first selected character
    QTextCharFormat SelFormat() const
    {
        QTextCursor cur = Cursor();
        if (!cur.hasSelection())
            return edit->currentCharFormat();
        // A cursor reports the format of the character before it, so it has to stand one past the
        // selection's start: for a selection from 4 it is at 5 and reads character 4.
        QTextCursor first = At(cur.selectionStart());
        first.setPosition(cur.selectionStart() + 1, QTextCursor::KeepAnchor);
        return first.charFormat();
    }
    // Merging changes just the properties set in f, so a selection with mixed formats keeps its
    // other differences. The current format is merged too, so text typed next follows.
    void MergeSel(const QTextCharFormat& f)
    {
        formatting = true;
        QTextCursor cur = Cursor();
        if (cur.hasSelection())
            cur.mergeCharFormat(f);
        edit->mergeCurrentCharFormat(f);
        formatting = false;
    }
    // The change is also kept in def, because emptying or replacing the text resets the widget's
    // typing format; Strings::Clear and TextChanged put it back from there.
    void MergeDef(const QTextCharFormat& f)
    {
        def.merge(f);
        formatting = true;
        edit->mergeCurrentCharFormat(f);
        formatting = false;
    }
    QTextBlockFormat SelBlock() const { return At(Cursor().selectionStart()).blockFormat(); }
    // Applies f to every paragraph the selection touches
    template <class F>
    void EachBlock(F f)
    {
        // Without a selection this is the caret's paragraph. The paragraph in which the selection
        // ends is included even if none of its characters are selected: in "ab", "cd" a selection
        // from 0 to 3 touches both. The last block is looked up before the loop, so f may change
        // formats but must not add or remove paragraphs.
        formatting = true;
        const QTextCursor cur = Cursor();
        QTextBlock b = edit->document()->findBlock(cur.selectionStart());
        const QTextBlock end = edit->document()->findBlock(cur.selectionEnd());
        while (b.isValid()) {
            QTextCursor bc(b);
            f(bc, b);
            if (b == end)
                break;
            b = b.next();
        }
        formatting = false;
    }
    QTextEdit* edit;
    NativeInput input;
    // True while formats are being changed, and from the control's destructor on; both signal
    // handlers then do nothing.
    bool formatting = false;
    // The default character format, holding just the properties that were set explicitly; the
    // control's font stands in for the others.
    QTextCharFormat def;
};

}

namespace {
// Qt's document measures are taken as 96 pixels per inch, so 12 points are 16 pixels. ToPt rounds
// to whole points.
constexpr double PxPerPt = 96.0 / 72.0;
int ToPt(double px) { return int(std::lround(px / PxPerPt)); }
double ToPx(int pt) { return pt * PxPerPt; }
}

// ---- lines

class TCustomRichEdit::Strings : public TStrings
{
public:
    explicit Strings(TCustomRichEdit* e) : e_(e) {}
    QTextDocument* Doc() const { return e_->peer_->edit->document(); }
    // A Qt document has at least one block, so an empty one would count as one line. It is
    // reported as 0 lines unless oneEmpty_ says that an empty line was really added.
    int Count() const override { return Doc()->isEmpty() && !oneEmpty_ ? 0 : Doc()->blockCount(); }
    String Get(int index) const override
    {
        Check(index);
        return Doc()->findBlockByNumber(index).text();
    }
    void Put(int index, const String& s) override
    {
        Check(index);
        const QTextBlock b = Doc()->findBlockByNumber(index);
        QTextCursor c(b);
        // The selection stops before the paragraph separator, so the line's text is replaced and
        // the line break stays.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(s);
    }
    // index may equal Count(), which appends. Anything beyond that throws.
    void Insert(int index, const String& s) override
    {
        const int n = Count();
        if (index < 0 || index > n)
            throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
        QTextCursor c(Doc());
        // The block that an empty document already has becomes the first line, so no block is
        // added. Adding "" and then "a" gives two lines, because oneEmpty_ makes the second call
        // see a count of 1 and append.
        if (n == 0) {
            c.insertText(s, e_->peer_->edit->currentCharFormat());
            oneEmpty_ = s.isEmpty();
        } else if (index == n) {
            c.movePosition(QTextCursor::End);
            c.insertBlock();
            c.insertText(s);
        } else {
            // The text goes in front of the old line and the new block then splits them: X
            // inserted at 1 into A, B first makes "XB", then A, X, B.
            c.setPosition(Doc()->findBlockByNumber(index).position());
            c.insertText(s);
            c.insertBlock();
        }
    }
    void Delete(int index) override
    {
        Check(index);
        const QTextBlock b = Doc()->findBlockByNumber(index);
        QTextCursor c(Doc());
        // The document's only block cannot be removed, so deleting the last remaining line empties
        // the document instead.
        if (Count() == 1) {
            Clear();
            return;
        }
        if (b.next().isValid()) {
            c.setPosition(b.position());
            c.setPosition(b.next().position(), QTextCursor::KeepAnchor);
        } else {
            c.setPosition(b.previous().position() + b.previous().length() - 1);
            c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
    }
    void Clear() override
    {
        oneEmpty_ = false;
        // With nothing to remove the widget is left alone, so no change is reported; the
        // empty-line mark has been dropped by then.
        if (Doc()->isEmpty() && Doc()->blockCount() == 1)
            return;
        e_->peer_->edit->clear();
        e_->peer_->edit->setCurrentCharFormat(e_->peer_->def);
    }
    // Called before the text is changed other than through this list, so that a document left
    // empty by that counts as 0 lines again.
    void ForgetEmpty() { oneEmpty_ = false; }
private:
    void Check(int index) const
    {
        if (index < 0 || index >= Count())
            throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }
    TCustomRichEdit* e_;
    bool oneEmpty_ = false; // one line that is empty: a document without text but with a line
};

// ---- character attributes

TColor TTextAttributes::Color() const
{
    // selection_ decides what the object describes: the selected text (or the typing format at the
    // caret), or the control's default format. The getters and setters below choose in the same
    // way.
    const QTextCharFormat f = selection_ ? owner_->peer_->SelFormat() : owner_->peer_->def;
    return f.hasProperty(QTextFormat::ForegroundBrush) ? platform::FromQColor(f.foreground().color()) : owner_->Font()->Color();
}

void TTextAttributes::SetColor(TColor v)
{
    QTextCharFormat f;
    f.setForeground(platform::ToQColor(v));
    selection_ ? owner_->peer_->MergeSel(f) : owner_->peer_->MergeDef(f);
}

int TTextAttributes::Size() const
{
    const QTextCharFormat f = selection_ ? owner_->peer_->SelFormat() : owner_->peer_->def;
    if (f.hasProperty(QTextFormat::FontPointSize))
        return int(std::lround(f.fontPointSize()));
    return owner_->Font()->Size();
}

void TTextAttributes::SetSize(int points)
{
    // Zero and negative sizes are ignored, so SetHeight(0) changes nothing either.
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    selection_ ? owner_->peer_->MergeSel(f) : owner_->peer_->MergeDef(f);
}

int TTextAttributes::Height() const { return int(std::lround(Size() * PxPerPt)); }
// The sign is dropped: 16 and -16 both give 12 points.
void TTextAttributes::SetHeight(int pixels) { SetSize(int(std::lround(std::abs(pixels) / PxPerPt))); }

TFontStyles TTextAttributes::Style() const
{
    const QTextCharFormat f = selection_ ? owner_->peer_->SelFormat() : owner_->peer_->def;
    // Starts from the control's font and lets the format override just the styles it sets. With a
    // bold control font and a format that sets only italic, the result is bold and italic.
    TFontStyles s = owner_->Font()->Style();
    auto flag = [&](QTextFormat::Property p, TFontStyle st, bool on) {
        if (f.hasProperty(p)) {
            if (on) s.Include(st); else s.Exclude(st);
        }
    };
    flag(QTextFormat::FontWeight, fsBold, f.fontWeight() >= QFont::Bold);
    flag(QTextFormat::FontItalic, fsItalic, f.fontItalic());
    flag(QTextFormat::TextUnderlineStyle, fsUnderline, f.fontUnderline());
    flag(QTextFormat::FontStrikeOut, fsStrikeOut, f.fontStrikeOut());
    return s;
}

void TTextAttributes::SetStyle(TFontStyles v)
{
    QTextCharFormat f;
    // All four properties are written, also those that are off; a property left out would fall
    // back to the control's font, and bold could not be removed under a bold font.
    f.setFontWeight(v.Contains(fsBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(v.Contains(fsItalic));
    f.setFontUnderline(v.Contains(fsUnderline));
    f.setFontStrikeOut(v.Contains(fsStrikeOut));
    selection_ ? owner_->peer_->MergeSel(f) : owner_->peer_->MergeDef(f);
}

String TTextAttributes::Name() const
{
    const QTextCharFormat f = selection_ ? owner_->peer_->SelFormat() : owner_->peer_->def;
    // A format can carry several font families; the first one counts as the name.
    const QStringList fam = f.fontFamilies().toStringList();
    return fam.isEmpty() ? owner_->Font()->Name() : fam.first();
}

void TTextAttributes::SetName(const String& v)
{
    QTextCharFormat f;
    f.setFontFamilies({v});
    selection_ ? owner_->peer_->MergeSel(f) : owner_->peer_->MergeDef(f);
}

void TTextAttributes::Assign(const TPersistent* src)
{
    // The getters return effective values, so what the source took from its control's font becomes
    // an explicit property here. Sources of other types are left to the base class.
    if (auto a = dynamic_cast<const TTextAttributes*>(src)) {
        SetColor(a->Color());
        SetSize(a->Size());
        SetStyle(a->Style());
        SetName(a->Name());
        return;
    }
    if (auto f = dynamic_cast<const TFont*>(src)) {
        SetColor(f->Color());
        SetSize(f->Size());
        SetStyle(f->Style());
        SetName(f->Name());
        return;
    }
    TPersistent::Assign(src);
}

// ---- paragraph attributes

TAlignment TParaAttributes::Alignment() const
{
    // Read from the paragraph where the selection starts. The value is a set of flags, hence the
    // bit tests.
    const Qt::Alignment a = owner_->peer_->SelBlock().alignment();
    return a & Qt::AlignRight ? taRightJustify : a & Qt::AlignHCenter ? taCenter : taLeftJustify;
}

void TParaAttributes::SetAlignment(TAlignment v)
{
    owner_->peer_->EachBlock([&](QTextCursor& c, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(v == taRightJustify ? Qt::AlignRight : v == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
        c.setBlockFormat(f);
    });
}

// Qt keeps the left margin of every line and an extra indent of the first: first = margin + indent
int TParaAttributes::FirstIndent() const
{
    const QTextBlockFormat f = owner_->peer_->SelBlock();
    return ToPt(f.leftMargin() + f.textIndent());
}

// The left indent is the distance of the following lines from the first one, so it is the negated
// text indent. A first indent of 12 and a left indent of 18 points are stored as margin 40 and
// text indent -24 pixels.
int TParaAttributes::LeftIndent() const { return ToPt(-owner_->peer_->SelBlock().textIndent()); }

void TParaAttributes::SetFirstIndent(int v)
{
    owner_->peer_->EachBlock([&](QTextCursor& c, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        // The offset of the following lines is kept and the margin is rebuilt around it, so moving
        // the first line moves the whole paragraph.
        const double left = -f.textIndent();
        f.setLeftMargin(ToPx(v) + left);
        f.setTextIndent(-left);
        c.setBlockFormat(f);
    });
}

void TParaAttributes::SetLeftIndent(int v)
{
    owner_->peer_->EachBlock([&](QTextCursor& c, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        // The first line's place is worked out before either value changes, so that only the
        // following lines move.
        const double first = f.leftMargin() + f.textIndent();
        f.setLeftMargin(first + ToPx(v));
        f.setTextIndent(-ToPx(v));
        c.setBlockFormat(f);
    });
}

int TParaAttributes::RightIndent() const { return ToPt(owner_->peer_->SelBlock().rightMargin()); }

void TParaAttributes::SetRightIndent(int v)
{
    owner_->peer_->EachBlock([&](QTextCursor& c, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        f.setRightMargin(ToPx(v));
        c.setBlockFormat(f);
    });
}

TNumberingStyle TParaAttributes::Numbering() const
{
    const QTextCursor c = owner_->peer_->At(owner_->peer_->Cursor().selectionStart());
    return c.currentList() ? nsBullet : nsNone;
}

void TParaAttributes::SetNumbering(TNumberingStyle v)
{
    // Carried from paragraph to paragraph, so that the new bullets of one call end up in one list.
    QTextList* shared = nullptr;
    owner_->peer_->EachBlock([&](QTextCursor& c, const QTextBlock& b) {
        QTextList* list = b.textList();
        if (v == nsNone) {
            if (list)
                list->remove(b);
            return;
        }
        // A paragraph that already has a bullet keeps its list.
        if (list)
            return;
        // consecutive paragraphs share one list, as one run of bullets
        QTextList* prev = b.previous().isValid() ? b.previous().textList() : nullptr;
        if (!shared && prev)
            shared = prev;
        if (shared)
            shared->add(b);
        else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            // The list adds no indent of its own; the paragraph's indents alone place the text.
            lf.setIndent(0);
            shared = c.createList(lf);
        }
    });
}

int TParaAttributes::TabCount() const { return int(owner_->peer_->SelBlock().tabPositions().size()); }

void TParaAttributes::SetTabCount(int v)
{
    // The count is held within 0 and MaxTabs. Stops are cut from or added at the end, new ones at
    // position 0, separately for each paragraph.
    v = std::clamp(v, 0, MaxTabs);
    owner_->peer_->EachBlock([&](QTextCursor& c, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        QList<QTextOption::Tab> tabs = f.tabPositions();
        while (tabs.size() > v) tabs.removeLast();
        while (tabs.size() < v) tabs.append(QTextOption::Tab(0, QTextOption::LeftTab));
        f.setTabPositions(tabs);
        c.setBlockFormat(f);
    });
}

int TParaAttributes::Tab(int index) const
{
    const QList<QTextOption::Tab> tabs = owner_->peer_->SelBlock().tabPositions();
    // Reading accepts just the stops that the first selected paragraph has, while SetTab accepts
    // any index below MaxTabs and adds what is missing: setting stop 2 in a paragraph without
    // stops creates 0 and 1 at position 0.
    if (index < 0 || index >= tabs.size())
        throw EListError(QStringLiteral("Tab index out of bounds (%1)").arg(index));
    return ToPt(tabs[index].position);
}

void TParaAttributes::SetTab(int index, int v)
{
    if (index < 0 || index >= MaxTabs)
        throw EListError(QStringLiteral("Tab index out of bounds (%1)").arg(index));
    owner_->peer_->EachBlock([&](QTextCursor& c, const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        QList<QTextOption::Tab> tabs = f.tabPositions();
        while (tabs.size() <= index) tabs.append(QTextOption::Tab(0, QTextOption::LeftTab));
        tabs[index].position = ToPx(v);
        f.setTabPositions(tabs);
        c.setBlockFormat(f);
    });
}

// ---- the control

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner) : TWinControl(AOwner), peer_(std::make_unique<platform::RichPeer>(this))
{
    // The list reaches the document through peer_, which the initializer list has already built.
    lines_ = std::make_unique<Strings>(this);
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csCaptureMouse});
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    // Focus given to the host widget goes on to the text widget, which is the one that takes the
    // keys.
    Host()->setFocusProxy(peer_->edit);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    // Called directly so that the widget and its document start with the control's font even if
    // nobody ever sets one.
    FontChanged();
}

TCustomRichEdit::~TCustomRichEdit()
{
    // Cuts the ways back into the control before its parts go: the input filter loses its pointer,
    // and the flag silences the widget's signals.
    peer_->input.control = nullptr;
    peer_->formatting = true;
}

void TCustomRichEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomRichEdit::SelectionChange()
{
    if (OnSelectionChange)
        OnSelectionChange(this);
}

void TCustomRichEdit::SetReadOnly(bool v)
{
    readOnly_ = v;
    // Qt resets the interaction flags here, so the keyboard selection has to be allowed
    // afterwards. Switching read-only off restores the editing flags by itself.
    peer_->edit->setReadOnly(v);
    // a read-only box still shows and moves its caret, so a selection can be scrolled into view
    if (v)
        peer_->edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TCustomRichEdit::SetWordWrap(bool v)
{
    wordWrap_ = v;
    peer_->edit->setLineWrapMode(v ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TCustomRichEdit::SetScrollBars(TScrollStyle v)
{
    scrollBars_ = v;
    platform::SetNativeScrollBars(peer_->edit, v);
}

void TCustomRichEdit::SetBorderStyle(TBorderStyle v)
{
    borderStyle_ = v;
    // The frame takes room from the text widget, so the widget is placed anew before the control
    // is repainted.
    BoundsChanged();
    Invalidate();
}

void TCustomRichEdit::SetZoom(int percent)
{
    percent = std::clamp(percent, 10, 500);
    if (percent == zoom_)
        return;
    // Scaling starts from the control's own font and not from the zoomed one, so steps do not add
    // up: 10 points at 150 give 15, and then at 200 give 20. A font without a point size in Qt
    // uses the control's size instead.
    const QFont base = platform::MakeQFont(*Font());
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() > 0 ? base.pointSizeF() * percent / 100.0 : Font()->Size() * percent / 100.0);
    peer_->edit->document()->setDefaultFont(f);
    zoom_ = percent;
}

int TCustomRichEdit::SelStart() const { return peer_->Cursor().selectionStart(); }

// Leaves a caret without a selection, so SelStart has to be set before SelLength.
void TCustomRichEdit::SetSelStart(int v)
{
    peer_->edit->setTextCursor(peer_->At(v));
}

int TCustomRichEdit::SelLength() const
{
    const QTextCursor c = peer_->Cursor();
    return c.selectionEnd() - c.selectionStart();
}

void TCustomRichEdit::SetSelLength(int v)
{
    QTextCursor c = peer_->Cursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    // Negative lengths count as 0 and the end stops at the text's end: from 3 in a text of 5
    // characters, a length of 10 selects 2.
    c.setPosition(std::clamp(start + std::max(0, v), 0, peer_->Last()), QTextCursor::KeepAnchor);
    peer_->edit->setTextCursor(c);
}

String TCustomRichEdit::SelText() const
{
    String s = peer_->Cursor().selectedText();
    // Qt marks paragraph breaks with its own separator character. One CR replaces it, so the
    // string stays as long as SelLength says.
    s.replace(QChar::ParagraphSeparator, u'\r');
    return s;
}

void TCustomRichEdit::SetSelText(const String& v)
{
    // Nothing to insert and nothing to replace, so the document stays untouched.
    if (v.isEmpty() && !peer_->Cursor().hasSelection())
        return;
    static_cast<Strings*>(lines_.get())->ForgetEmpty();
    QTextCursor c = peer_->Cursor();
    String t = v;
    // CR LF pairs are handled first; otherwise each would turn into two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    c.insertText(t);
    // Hands the moved cursor back to the widget, which puts the caret behind the inserted text.
    peer_->edit->setTextCursor(c);
}

void TCustomRichEdit::SelectAll() { peer_->edit->selectAll(); }

void TCustomRichEdit::Clear() { lines_->Clear(); }

int TCustomRichEdit::GetTextLen() const { return peer_->Last(); }

// Returns one entry per line as displayed: x is the position of its first character in the
// document, y its length.
std::vector<TPoint> TCustomRichEdit::DisplayLines() const
{
    // laid out on a copy, so the box's own layout and scrolling stay as they are
    std::unique_ptr<QTextDocument> doc(peer_->edit->document()->clone());
    const qreal margin = 2 * doc->documentMargin();
    // A width of -1 means no wrapping, so each paragraph stays on one line unless it holds a line
    // break of its own.
    doc->setTextWidth(wordWrap_ ? std::max<qreal>(1, Width() - margin) : -1);
    doc->documentLayout()->documentSize(); // lays the copy out
    std::vector<TPoint> lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    {
        QTextLayout *lay = b.layout();
        if (!lay || lay->lineCount() == 0)
        {
            lines.push_back(TPoint(b.position(), 0));
            continue;
        }
        for (int i = 0; i < lay->lineCount(); ++i)
        {
            const QTextLine l = lay->lineAt(i);
            // Qt counts a line's start from its paragraph, so the paragraph's position is added.
            lines.push_back(TPoint(b.position() + l.textStart(), l.textLength()));
        }
    }
    return lines;
}

int TCustomRichEdit::FindText(const String& text, int start, int length, TSearchTypes options) const
{
    if (text.isEmpty())
        return -1;
    // Each break is one character in the plain text too, so the index found can be used as
    // SelStart.
    const String all = peer_->edit->document()->toPlainText();
    start = std::clamp(start, 0, int(all.size()));
    // A negative length searches to the end of the text. A match must lie wholly before end.
    const int end = length < 0 ? int(all.size()) : std::min(int(all.size()), start + length);
    const Qt::CaseSensitivity cs = options.Contains(stMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto wordChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; };
    for (int at = all.indexOf(text, start, cs); at >= 0 && at + text.size() <= end; at = all.indexOf(text, at + 1, cs)) {
        if (options.Contains(stWholeWord)) {
            // The neighbours are looked up in the whole text, even outside the searched range.
            // Searching "cat" in "cats cat" rejects 0 because of the "s" and returns 5.
            const bool before = at > 0 && wordChar(all[at - 1]);
            const bool after = at + text.size() < all.size() && wordChar(all[at + text.size()]);
            if (before || after)
                continue;
        }
        return at;
    }
    return -1;
}

TPoint TCustomRichEdit::CaretPos() const
{
    const QTextCursor c = peer_->Cursor();
    // Column and paragraph number, both from 0; wrapped rows are not counted as lines.
    return TPoint(c.positionInBlock(), c.blockNumber());
}

// The window text: lines joined by CR LF, no break after the last
String TCustomRichEdit::GetText() const
{
    String t = peer_->edit->document()->toPlainText();
    return t.replace(u'\n', QLatin1String("\r\n"));
}

void TCustomRichEdit::TextChanged()
{
    // text_ only brings the new text in. It is emptied at once, because GetText reads the
    // document.
    String t = text_;
    text_.clear();
    static_cast<Strings*>(lines_.get())->ForgetEmpty();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    peer_->edit->setPlainText(t);
    peer_->edit->setCurrentCharFormat(peer_->def);
    TWinControl::TextChanged();
}

void TCustomRichEdit::DefaultKeyChar(char16_t ch)
{
    if (readOnly_)
        return;
    // Escape is dropped, and so are Enter and Tab unless the control wants them, so these keys put
    // nothing into the text.
    if (ch == 27 || (ch == 13 && !wantReturns_) || (ch == 9 && !wantTabs_))
        return;
    static_cast<Strings*>(lines_.get())->ForgetEmpty();
    peer_->input.SendChar(peer_->edit, ch);
}

void TCustomRichEdit::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // Tells the dialog's key handling which keys to leave to this control; Enter and Tab
        // depend on the same switches as in DefaultKeyChar.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (wantReturns_ ? DLGC_WANTALLKEYS : 0) | (wantTabs_ ? DLGC_WANTTAB : 0);
        return;
    case WM_PAINT: {
        // The inherited painting comes first, so that the frame is drawn over it.
        TWinControl::DefaultHandler(m);
        if (borderStyle_ == bsSingle)
            platform::PaintSunkenFrame(m, Width(), Height());
        return;
    }
    case EM_SCROLLCARET:
        peer_->edit->ensureCursorVisible();
        return;
    case EM_GETFIRSTVISIBLELINE:
        // This is the number of the paragraph at the top edge, not of the wrapped row.
        m.Result = peer_->edit->cursorForPosition(QPoint(0, 0)).blockNumber();
        return;
    case EM_SETSEL: {
        const int from = int(m.WParam), to = int(m.LParam);
        // A negative value stands for the end of the text, so 0 and -1 select everything. The
        // anchor is at from and the caret at to.
        QTextCursor c = peer_->At(from < 0 ? peer_->Last() : from);
        c.setPosition(std::clamp(to < 0 ? peer_->Last() : to, 0, peer_->Last()), QTextCursor::KeepAnchor);
        peer_->edit->setTextCursor(c);
        return;
    }
    default:
        break;
    }
    TWinControl::DefaultHandler(m);
}

void TCustomRichEdit::FontChanged()
{
    TWinControl::FontChanged();
    if (peer_) {
        platform::StyleNative(peer_->edit, Font(), Color());
        // Text whose format sets no font properties of its own follows the document's default
        // font.
        peer_->edit->document()->setDefaultFont(platform::MakeQFont(*Font()));
    }
}

void TCustomRichEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    if (peer_)
        platform::StyleNative(peer_->edit, Font(), Color());
}

void TCustomRichEdit::BoundsChanged()
{
    TWinControl::BoundsChanged();
    // The peer may not exist yet when the size changes; the text widget is then placed by a later
    // call.
    if (!peer_)
        return;
    platform::PlaceNative(peer_->edit, Width(), Height(), borderStyle_ == bsSingle);
}
