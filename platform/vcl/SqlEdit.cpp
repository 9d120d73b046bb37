/*
 * Wraps Qt's plain text widget as an SQL editing control and drives a completion list over it. The
 * widget holds the only copy of the text: Lines, Text and the selection methods read it and write
 * to it directly, converting line breaks on the way. A key goes first to the bound completion
 * proposal, then to the inherited handling; a typed character reaches the widget in
 * DefaultKeyChar, after which the proposal narrows its list or starts its delay. Editor and
 * proposal point at each other, so SetEditor, both destructors and Notification have to keep the
 * two pointers in step.
 */
#include "platform/vcl/SqlEdit.h"
#include "platform/vcl/backend/Backend.h"

#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/backend/NativeInput.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <algorithm>

namespace platform {

// Colours one line at a time. The block state carries what the next line must know: 1 when this
// line ends inside an open block comment, otherwise 0.
class SqlHighlighter : public QSyntaxHighlighter
{
public:
    SqlHighlighter(QTextDocument* doc, TSqlEdit* owner) : QSyntaxHighlighter(doc), owner_(owner)
    {
        keyword_.setForeground(QColor(0, 0, 160));
        keyword_.setFontWeight(QFont::Bold);
        string_.setForeground(QColor(160, 0, 0));
        number_.setForeground(QColor(0, 128, 128));
        comment_.setForeground(QColor(0, 128, 0));
        comment_.setFontItalic(true);
    }
    bool enabled = true;
protected:
    void highlightBlock(const QString& text) override
    {
        // Set first, so that an early return leaves the line closed; the branches with an unclosed
        // comment raise it to 1. A changed state makes Qt go on to highlight the next line as
        // well.
        setCurrentBlockState(0);
        if (!enabled)
            return;
        int i = 0;
        const int n = int(text.size());
        // a block comment left open by the line before
        if (previousBlockState() == 1) {
            const int end = int(text.indexOf(QLatin1String("*/")));
            if (end < 0) {
                setFormat(0, n, comment_);
                setCurrentBlockState(1);
                return;
            }
            setFormat(0, end + 2, comment_);
            i = end + 2;
        }
        while (i < n) {
            const QChar c = text[i];
            if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
                setFormat(i, n - i, comment_);
                return;
            }
            if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
                const int end = int(text.indexOf(QLatin1String("*/"), i + 2));
                if (end < 0) {
                    setFormat(i, n - i, comment_);
                    setCurrentBlockState(1);
                    return;
                }
                setFormat(i, end + 2 - i, comment_);
                i = end + 2;
                continue;
            }
            if (c == u'\'') {
                int j = i + 1;
                // A doubled quote is part of the text and is stepped over as a pair: in 'it''s'
                // the scan jumps from 3 to 5 and stops at the quote at 6. Without a closing quote
                // j ends at n, which is why the length below is capped.
                while (j < n && !(text[j] == u'\'' && !(j + 1 < n && text[j + 1] == u'\'')))
                    j += text[j] == u'\'' ? 2 : 1;
                setFormat(i, std::min(n, j + 1) - i, string_);
                i = j + 1;
                continue;
            }
            if (c.isDigit()) {
                int j = i;
                while (j < n && (text[j].isDigit() || text[j] == u'.'))
                    ++j;
                setFormat(i, j - i, number_);
                i = j;
                continue;
            }
            if (c.isLetter() || c == u'_') {
                int j = i;
                while (j < n && (text[j].isLetterOrNumber() || text[j] == u'_' || text[j] == u'$'))
                    ++j;
                // The list is asked in capitals and read through the owner each time, so a changed
                // list takes effect at the next rehighlight.
                if (owner_->KeyWords()->IndexOf(text.mid(i, j - i).toUpper()) >= 0)
                    setFormat(i, j - i, keyword_);
                i = j;
                continue;
            }
            ++i;
        }
    }
private:
    TSqlEdit* owner_;
    QTextCharFormat keyword_, string_, number_, comment_;
};

// The Qt side of the editor. It is a friend of TSqlEdit, so the change signal can set modified_
// and call the protected Change.
class SqlPeer
{
public:
    explicit SqlPeer(TSqlEdit* c) : input(c)
    {
        edit = new QPlainTextEdit(c->Host());
        edit->setFrameShape(QFrame::NoFrame);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Both widgets need the filter: keys arrive at the editor itself, mouse events at its
        // viewport.
        edit->installEventFilter(&input);
        edit->viewport()->installEventFilter(&input);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [c, this] {
            if (!pushing)
                Guarded([&] { c->modified_ = true; c->Change(); });
        });
    }
    // The document counts a closing paragraph mark, so the last valid position is the count less
    // one: "abc" counts 4 and allows 0 to 3.
    QTextCursor At(int pos) const
    {
        QTextCursor cur(edit->document());
        cur.setPosition(std::clamp(pos, 0, std::max(0, edit->document()->characterCount() - 1)));
        return cur;
    }
    QPlainTextEdit* edit;
    NativeInput input;
    SqlHighlighter* highlighter = nullptr;
    bool pushing = false;
};

}

// A view of the widget's text without lines of its own. Reading splits the whole text, and writing
// one line replaces all of it, which also resets the caret and the undo history.
class TSqlEdit::Strings : public TStrings
{
public:
    explicit Strings(TSqlEdit* e) : e_(e) {}
    QStringList All() const
    {
        // An empty text can mean no lines or one empty line; oneEmpty_ tells the two apart.
        const String t = e_->peer_->edit->toPlainText();
        return t.isEmpty() && !oneEmpty_ ? QStringList() : t.split(u'\n');
    }
    int Count() const override { return int(All().size()); }
    String Get(int index) const override
    {
        const QStringList l = All();
        Check(index, int(l.size()));
        return l[index];
    }
    void Put(int index, const String& s) override
    {
        QStringList l = All();
        Check(index, int(l.size()));
        l[index] = s;
        Set(l);
    }
    void Insert(int index, const String& s) override
    {
        // An index equal to the count is allowed here and appends.
        QStringList l = All();
        if (index < 0 || index > l.size())
            throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
        l.insert(index, s);
        Set(l);
    }
    void Delete(int index) override
    {
        QStringList l = All();
        Check(index, int(l.size()));
        l.removeAt(index);
        Set(l);
    }
    void Clear() override { Set({}); }
    void Set(const QStringList& l)
    {
        // Must be set before setPlainText, whose change signal may run a handler that reads the
        // lines at once.
        oneEmpty_ = l.size() == 1 && l[0].isEmpty();
        e_->peer_->edit->setPlainText(l.join(u'\n'));
    }
    // To be called before text arrives by a route other than Set, since the flag describes only
    // what Set last stored.
    void ForgetEmpty() { oneEmpty_ = false; }
private:
    static void Check(int index, int n)
    {
        if (index < 0 || index >= n)
            throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }
    TSqlEdit* e_;
    bool oneEmpty_ = false;
};

namespace {
const char* const SqlWords[] = {
    "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BEGIN", "BETWEEN", "BY", "CASE", "CAST", "COALESCE",
    "COMMIT", "CREATE", "CROSS", "DECODE", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "END",
    "EXISTS", "FROM", "FULL", "FUNCTION", "GROUP", "HAVING", "IN", "INNER", "INSERT", "INTERSECT", "INTO", "IS",
    "JOIN", "LEFT", "LIKE", "LIMIT", "MINUS", "NOT", "NULL", "NVL", "OFFSET", "ON", "OR", "ORDER", "OUTER",
    "RETURNING", "RIGHT", "ROLLBACK", "SELECT", "SET", "TABLE", "THEN", "UNION", "UPDATE", "USING", "VALUES",
    "VIEW", "WHEN", "WHERE", "WITH"};
}

TSqlEdit::TSqlEdit(TComponent* AOwner)
    : TWinControl(AOwner), peer_(std::make_unique<platform::SqlPeer>(this)), keyWords_(std::make_unique<TStringList>())
{
    lines_ = std::make_unique<Strings>(this);
    for (const char* w : SqlWords)
        keyWords_->Add(QString::fromLatin1(w));
    keyWords_->SetCaseSensitive(false);
    // Hooked up after the default words are in, so filling the list does not trigger a rehighlight
    // for each word.
    keyWords_->OnChange = [this](TObject*) { if (peer_->highlighter) peer_->highlighter->rehighlight(); };
    peer_->highlighter = new platform::SqlHighlighter(peer_->edit->document(), this);
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csCaptureMouse});
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    // Focus given to the host widget passes on to the native editor, where the keys are received.
    Host()->setFocusProxy(peer_->edit);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 200, 150);
    FontChanged();
}

// Unbinds the proposal, which would otherwise keep a pointer to this editor, and then cuts the
// event and change routes so that nothing calls into a control being destroyed.
TSqlEdit::~TSqlEdit()
{
    if (completion_)
        completion_->SetEditor(nullptr);
    peer_->input.control = nullptr;
    peer_->pushing = true;
}

void TSqlEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TSqlEdit::SetReadOnly(bool v)
{
    readOnly_ = v;
    peer_->edit->setReadOnly(v);
}

void TSqlEdit::SetHighlight(bool v)
{
    highlight_ = v;
    peer_->highlighter->enabled = v;
    // The flag is read only while a line is highlighted, so the existing colours change only when
    // all lines are run again.
    peer_->highlighter->rehighlight();
}

void TSqlEdit::SetWordWrap(bool v)
{
    wordWrap_ = v;
    peer_->edit->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TSqlEdit::SetBorderStyle(TBorderStyle v)
{
    borderStyle_ = v;
    // The frame takes room from the native editor, so the editor must be placed again.
    BoundsChanged();
    Invalidate();
}

int TSqlEdit::SelStart() const { return peer_->edit->textCursor().selectionStart(); }
void TSqlEdit::SetSelStart(int v) { peer_->edit->setTextCursor(peer_->At(v)); }
int TSqlEdit::SelLength() const
{
    const QTextCursor c = peer_->edit->textCursor();
    return c.selectionEnd() - c.selectionStart();
}
// Keeps the start of the selection and moves its end. The end is clamped to the text: with 10
// characters, start 8 and length 5 select up to 10.
void TSqlEdit::SetSelLength(int v)
{
    QTextCursor c = peer_->edit->textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(0, v), 0, std::max(0, peer_->edit->document()->characterCount() - 1)),
                  QTextCursor::KeepAnchor);
    peer_->edit->setTextCursor(c);
}
// Qt gives line breaks in a selection as paragraph separators. Each becomes two characters here,
// so the result can be longer than SelLength.
String TSqlEdit::SelText() const
{
    String s = peer_->edit->textCursor().selectedText();
    return s.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}
// Replaces the selection, or inserts at the caret when there is none. It works on a read-only
// editor too, so callers acting for the user check readOnly_ first.
void TSqlEdit::SetSelText(const String& v)
{
    static_cast<Strings*>(lines_.get())->ForgetEmpty();
    String t = v;
    // The pairs go first; otherwise one CR LF would turn into two line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QTextCursor c = peer_->edit->textCursor();
    c.insertText(t);
    peer_->edit->setTextCursor(c);
}
void TSqlEdit::SelectAll() { peer_->edit->selectAll(); }

// Moves the caret's rectangle from viewport to host and then to client coordinates. QRect's right
// and bottom lie inside the rectangle, hence the added 1.
TRect TSqlEdit::CaretRect() const
{
    const QRect r = peer_->edit->cursorRect();
    const QPoint o = peer_->edit->viewport()->mapTo(Host(), QPoint(0, 0));
    const TPoint co = platform::ControlAccess::ClientOffset(this);
    return TRect(r.left() + o.x() - co.X, r.top() + o.y() - co.Y, r.right() + 1 + o.x() - co.X, r.bottom() + 1 + o.y() - co.Y);
}

void TSqlEdit::PasteFromClipboard()
{
    if (!readOnly_)
        SetSelText(Clipboard()->AsText());
}

String TSqlEdit::GetText() const
{
    String t = peer_->edit->toPlainText();
    return t.replace(u'\n', QLatin1String("\r\n"));
}

void TSqlEdit::TextChanged()
{
    String t = text_;
    // The widget now holds the text and GetText reads it from there, so the passed copy is
    // dropped.
    text_.clear();
    static_cast<Strings*>(lines_.get())->ForgetEmpty();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    peer_->edit->setPlainText(t);
    TWinControl::TextChanged();
}

// The completion list sees the key first; a key it takes is set to 0 and goes no further.
void TSqlEdit::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (completion_ && completion_->EditorKeyDown(Key, Shift)) {
        Key = 0;
        return;
    }
    TWinControl::KeyDown(Key, Shift);
}

void TSqlEdit::KeyPress(char16_t& Key)
{
    if (completion_ && completion_->SwallowChar()) {
        Key = 0;
        return;
    }
    TWinControl::KeyPress(Key);
}

// The order matters: the empty-line flag is dropped before the text changes, and AfterChar runs
// once the character is in the text, because Refill reads it from there.
void TSqlEdit::DefaultKeyChar(char16_t ch)
{
    if (readOnly_ || ch == 27)
        return;
    static_cast<Strings*>(lines_.get())->ForgetEmpty();
    peer_->input.SendChar(peer_->edit, ch);
    if (completion_)
        completion_->AfterChar(ch);
}

void TSqlEdit::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // Claims Tab and Enter as well as arrows and characters, so dialog navigation leaves them
        // to the editor.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;
        return;
    case WM_PAINT: {
        TWinControl::DefaultHandler(m);
        if (borderStyle_ == bsSingle)
            platform::PaintSunkenFrame(m, Width(), Height());
        return;
    }
    case EM_SCROLLCARET:
        peer_->edit->ensureCursorVisible();
        return;
    default:
        break;
    }
    TWinControl::DefaultHandler(m);
}

void TSqlEdit::FontChanged()
{
    TWinControl::FontChanged();
    if (peer_)
        platform::StyleNative(peer_->edit, Font(), Color());
}

void TSqlEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    if (peer_)
        platform::StyleNative(peer_->edit, Font(), Color());
}

void TSqlEdit::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (!peer_)
        return;
    platform::PlaceNative(peer_->edit, Width(), Height(), borderStyle_ == bsSingle);
}

// ---------------------------------------------------------------------------------------------------------
// Completion list

TCompletionProposal::TCompletionProposal(TComponent* AOwner)
    : TComponent(AOwner), itemList_(std::make_unique<TStringList>()), insertList_(std::make_unique<TStringList>())
{
}

// The popup form was created without an owner, so it is deleted here; it may be null if it was
// never opened or already freed.
TCompletionProposal::~TCompletionProposal()
{
    SetEditor(nullptr);
    delete popup_;
}

// Keeps the link one to one: the old editor is released, and a proposal already bound to the new
// editor is detached before this one takes its place.
void TCompletionProposal::SetEditor(TSqlEdit* e)
{
    if (e == editor_)
        return;
    Close();
    if (editor_) {
        editor_->completion_ = nullptr;
        editor_->RemoveFreeNotification(this);
    }
    editor_ = e;
    if (editor_) {
        if (editor_->completion_)
            editor_->completion_->SetEditor(nullptr);
        editor_->completion_ = this;
        editor_->FreeNotification(this);
    }
}

void TCompletionProposal::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == editor_) {
        Close();
        editor_ = nullptr;
    }
    // The list box belongs to the popup and goes with it, so both pointers are cleared together.
    if (Operation == opRemove && AComponent == popup_) {
        popup_ = nullptr;
        list_ = nullptr;
        active_ = false;
    }
}

// Walks back from the caret to the nearest end-of-token character on the same line: with the caret
// at the end of "SELECT T.NA" it stops behind the dot and returns "NA".
String TCompletionProposal::CurrentWord() const
{
    if (!editor_)
        return String();
    const QTextCursor c = editor_->peer_->edit->textCursor();
    const String line = c.block().text();
    int i = c.positionInBlock();
    const int end = i;
    while (i > 0 && !endOfToken_.contains(line[i - 1]))
        --i;
    return line.mid(i, end - i);
}

bool TCompletionProposal::Execute()
{
    if (!editor_)
        return false;
    if (timer_)
        timer_->SetEnabled(false);
    String input = CurrentWord();
    const TRect cr = editor_->CaretRect();
    const TPoint sp = editor_->ClientToScreen(TPoint(cr.Left, cr.Bottom));
    int x = sp.X, y = sp.Y;
    bool can = true;
    if (OnExecute)
        OnExecute(ctCode, this, input, x, y, can);
    // The handler may have detached the editor, so the pointer is tested again.
    if (!can || !editor_)
        return false;
    // Computed after the handler, which may have changed the text. With the caret at 11 and "NA"
    // before it, the word starts at 9.
    wordStart_ = editor_->SelStart() - int(CurrentWord().size());
    if (!popup_) {
        popup_ = new TForm(nullptr);
        popup_->FreeNotification(this);
        popup_->SetBorderStyle(bsNone);
        popup_->SetFormStyle(fsStayOnTop);
        popup_->SetName(QStringLiteral("CompletionList"));
        // The editor keeps the focus, so its keys go on steering the list.
        popup_->Host()->setAttribute(Qt::WA_ShowWithoutActivating);
        list_ = new TListBox(popup_);
        list_->SetName(QStringLiteral("Items"));
        list_->SetParent(popup_);
        list_->SetAlign(alClient);
        list_->OnClick = [this](TObject*) {
            if (list_->ItemIndex() >= 0) {
                index_ = list_->ItemIndex();
                Complete();
            }
        };
    }
    active_ = true;
    Refill();
    popup_->SetBounds(x, y, 200, 150);
    popup_->Show();
    return true;
}

// Rebuilds the shown items from the text between wordStart_ and the caret, matching prefixes
// without regard to case: "na" keeps "NAME". Nothing typed keeps all items. The first match
// becomes the chosen one, or -1 when none is left.
void TCompletionProposal::Refill()
{
    if (!editor_)
        return;
    const int caret = editor_->SelStart();
    const String all = editor_->peer_->edit->document()->toPlainText();
    const String typed = caret >= wordStart_ ? all.mid(wordStart_, caret - wordStart_) : String();
    shown_.clear();
    for (int i = 0; i < itemList_->Count(); ++i)
        if (itemList_->Get(i).startsWith(typed, Qt::CaseInsensitive))
            shown_.push_back(itemList_->Get(i));
    index_ = shown_.empty() ? -1 : 0;
    if (list_) {
        list_->Items()->BeginUpdate();
        list_->Items()->Clear();
        for (const String& s : shown_)
            list_->Items()->Add(s);
        list_->Items()->EndUpdate();
        list_->SetItemIndex(index_);
    }
}

std::vector<String> TCompletionProposal::Shown() const { return active_ ? shown_ : std::vector<String>(); }

// Cancels a pending delayed opening even when no list is open. The popup is hidden and kept for
// the next time.
void TCompletionProposal::Close()
{
    if (timer_)
        timer_->SetEnabled(false);
    if (!active_)
        return;
    active_ = false;
    shown_.clear();
    index_ = -1;
    if (popup_)
        popup_->Hide();
}

void TCompletionProposal::Complete()
{
    if (!editor_ || index_ < 0 || index_ >= int(shown_.size())) {
        Close();
        return;
    }
    // Copied because Close empties shown_; the caret is likewise read before SetSelStart moves it.
    // The list is closed before the insertion, so change handlers find it inactive.
    const String item = shown_[std::size_t(index_)];
    const int caret = editor_->SelStart();
    editor_->SetSelStart(wordStart_);
    editor_->SetSelLength(std::max(0, caret - wordStart_));
    Close();
    editor_->SetSelText(item);
}

// Returns true for a key the list took. Keys that also produce a character set swallow_, so that
// KeyPress drops the character; Up and Down produce none. Keys that move the caret sideways or by
// pages close the list and still reach the editor.
bool TCompletionProposal::EditorKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // Reduces the state to the three modifiers, so that other members of the set, such as mouse
    // buttons, do not spoil the comparison.
    const TShiftState mods = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
    if (Key == shortCutKey_ && mods == shortCutShift_) {
        swallow_ = true;
        Execute();
        return true;
    }
    if (!active_)
        return false;
    switch (Key) {
    case VK_UP:
        index_ = std::max(0, index_ - 1);
        break;
    case VK_DOWN:
        index_ = std::min(int(shown_.size()) - 1, index_ + 1);
        break;
    case VK_RETURN: case VK_TAB:
        swallow_ = true;
        Complete();
        return true;
    case VK_ESCAPE:
        swallow_ = true;
        Close();
        return true;
    case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
        Close();
        return false;
    default:
        return false;
    }
    if (list_)
        list_->SetItemIndex(index_);
    return true;
}

// Reading the flag resets it, so one taken key drops one character.
bool TCompletionProposal::SwallowChar()
{
    const bool s = swallow_;
    swallow_ = false;
    return s;
}

void TCompletionProposal::AfterChar(char16_t ch)
{
    if (active_) {
        // Deleting back past the start of the word also closes the list.
        if (endOfToken_.contains(QChar(ch)) || (editor_ && editor_->SelStart() < wordStart_))
            Close();
        else
            Refill();
    }
    // Tested after the closing above, so a dot can end one word and start the delay for the next
    // list.
    if (!active_ && triggerChars_.contains(QChar(ch))) {
        if (!timer_) {
            timer_ = new TTimer(this);
            timer_->OnTimer = [this](TObject*) {
                timer_->SetEnabled(false);
                Execute();
            };
        }
        // Switching off and on restarts the delay, so it counts from the last trigger character.
        timer_->SetEnabled(false);
        timer_->SetInterval(timerInterval_);
        timer_->SetEnabled(true);
    }
}
