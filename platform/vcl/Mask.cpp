/*
 * Keeps the content of a masked edit as a row of slots, one per shown character, and redraws the
 * native text from them after each edit. SetEditMask builds the slots; typed characters, Delete
 * and assigned text then change slot values, and Push shows the result and places the caret.
 * Because slot index and caret position are the same number, literals can be skipped by index.
 * Without slots, typing and reading the text fall through to the plain edit. Required places are
 * checked only in ValidateEdit, which DoExit runs for modified input.
 */
#include "platform/vcl/Mask.h"

#include "platform/vcl/Dialogs.h"

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// Rebuilds the slots from nothing, so characters typed under the previous mask are lost.
// "!99/99/0000;1;_" splits into three fields and gives ten slots: eight editable and two literal
// slashes. A mask that yields no slot leaves the control unmasked.
void TCustomMaskEdit::SetEditMask(const String& mask)
{
    editMask_ = mask;
    slots_.clear();
    blank_ = u'_';
    saveLiterals_ = true;
    // fields: the mask, then literals saved (0/1), then the blank; a ';' after '\' is part of the mask
    String body;
    QStringList fields;
    for (int i = 0; i < mask.size(); ++i) {
        // The backslash is kept along with its character, because the second pass needs it to make
        // that character a literal.
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            body += mask[i];
            body += mask[++i];
        } else if (mask[i] == u';') {
            fields << body;
            body.clear();
        } else
            body += mask[i];
    }
    // The last field has no ';' after it; adding it here also guarantees that fields[0] exists,
    // even for an empty mask.
    fields << body;
    if (fields.size() > 1 && !fields[1].isEmpty())
        saveLiterals_ = fields[1] != QLatin1String("0");
    if (fields.size() > 2 && !fields[2].isEmpty())
        blank_ = fields[2][0];
    int caseMode = 0;
    const String m = fields[0];
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == u'!')
            continue;
        if (c == u'>') {
            if (i + 1 < m.size() && m[i + 1] == u'<') { caseMode = 0; ++i; }
            else caseMode = 1;
            continue;
        }
        if (c == u'<') { caseMode = -1; continue; }
        Slot s;
        s.caseMode = caseMode;
        if (c == u'\\' && i + 1 < m.size()) {
            s.literal = true;
            s.ch = m[++i];
        } else if (QStringLiteral("LlAaCc09#").contains(c)) {
            s.ch = c;
        } else {
            s.literal = true;
            // An unescaped underscore in the mask is shown as a space; "\_" gives a real
            // underscore.
            s.ch = c == u'_' ? QChar(u' ') : c;
        }
        slots_.push_back(s);
    }
    if (!slots_.empty()) {
        SetMaxLength(int(slots_.size()));
        Push(0);
    }
}

// Capital and small mask characters accept the same input; they differ only in ValidateEdit, which
// demands the capitals and 0.
bool TCustomMaskEdit::Accepts(const Slot& s, QChar c) const
{
    switch (s.ch.toLatin1()) {
    case 'L': case 'l': return c.isLetter();
    case 'A': case 'a': return c.isLetterOrNumber();
    case 'C': case 'c': return c.unicode() >= 32;
    case '0': case '9': return c.isDigit();
    case '#': return c.isDigit() || c == u'+' || c == u'-';
    default: return false;
    }
}

// Gives exactly one character per slot, which is what makes a caret position usable as a slot
// index.
String TCustomMaskEdit::EditText() const
{
    if (!IsMasked())
        return TCustomEdit::GetText();
    String out;
    for (const Slot& s : slots_)
        out += s.literal ? s.ch : (s.value.isNull() ? blank_ : s.value);
    return out;
}

// Empty places are returned as spaces, not as the blank, so later characters keep their position.
// With mask "99/99" and only 12 typed, the result is "12/" and two spaces, or "12" and two spaces
// when literals are not saved.
String TCustomMaskEdit::GetText() const
{
    if (!IsMasked())
        return TCustomEdit::GetText();
    String out;
    for (const Slot& s : slots_) {
        if (s.literal) {
            if (saveLiterals_)
                out += s.ch;
        } else
            out += s.value.isNull() ? QChar(u' ') : s.value;
    }
    return out;
}

// Reads v by slot index, so v must contain the literals too; whatever stands at a literal's
// position is ignored. Places beyond the end of v, or whose character is refused, become empty.
void TCustomMaskEdit::SetEditText(const String& v)
{
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.literal)
            continue;
        QChar c = int(i) < v.size() ? v[int(i)] : QChar();
        c = s.caseMode > 0 ? c.toUpper() : s.caseMode < 0 ? c.toLower() : c;
        s.value = (!c.isNull() && c != blank_ && c != u' ' && Accepts(s, c)) ? c : QChar();
    }
    Push(0);
    Change();
}

void TCustomMaskEdit::TextChanged()
{
    if (!IsMasked()) {
        TCustomEdit::TextChanged();
        return;
    }
    // with literals saved the text lines up with the mask; without, it fills the editable places in order
    const String v = text_;
    // From here the slots hold the content; the assigned string is only their input.
    text_.clear();
    if (saveLiterals_)
        SetEditText(v);
    else {
        int k = 0;
        for (Slot& s : slots_) {
            if (s.literal)
                continue;
            // k advances even when the character is refused, so the spaces that GetText writes for
            // empty places lead back to the same places.
            QChar c = k < v.size() ? v[k++] : QChar();
            c = s.caseMode > 0 ? c.toUpper() : s.caseMode < 0 ? c.toLower() : c;
            s.value = (!c.isNull() && c != u' ' && Accepts(s, c)) ? c : QChar();
        }
        Push(0);
        Change();
    }
}

// Counts pos itself, unlike PrevEditable, which starts just before it. Both return -1 when no
// editable place is left in that direction.
int TCustomMaskEdit::NextEditable(int pos) const
{
    for (int i = std::max(0, pos); i < int(slots_.size()); ++i)
        if (!slots_[std::size_t(i)].literal)
            return i;
    return -1;
}

int TCustomMaskEdit::PrevEditable(int pos) const
{
    for (int i = std::min(pos, int(slots_.size())) - 1; i >= 0; --i)
        if (!slots_[std::size_t(i)].literal)
            return i;
    return -1;
}

void TCustomMaskEdit::Push(int caret)
{
    SetNativeText(EditText());
    SetSelStart(caret);
}

void TCustomMaskEdit::DefaultKeyChar(char16_t ch)
{
    if (!IsMasked()) {
        TCustomEdit::DefaultKeyChar(ch);
        return;
    }
    if (ReadOnly() || ch == 13 || ch == 27 || ch == 9)
        return;
    int pos = SelStart();
    const int selLen = SelLength();
    // The selection is emptied first, for typing and backspace alike. Literal slots may be hit as
    // well, which does not matter because their value is never shown or returned.
    if (selLen > 0)
        for (int i = pos; i < pos + selLen && i < int(slots_.size()); ++i)
            slots_[std::size_t(i)].value = QChar();
    if (ch == 8) {
        if (selLen == 0) {
            // Backspace steps over literals: in "99/99" with the caret at 3, place 2 is the slash,
            // so place 1 is emptied and the caret goes there.
            const int p = PrevEditable(pos);
            if (p < 0)
                return;
            slots_[std::size_t(p)].value = QChar();
            pos = p;
        }
        SetModified(true);
        Push(pos);
        Change();
        return;
    }
    const int p = NextEditable(pos);
    QChar c(ch);
    // No editable place at or after the caret also means that the selection held none, so there is
    // nothing to redraw.
    if (p < 0) {
        MessageBeep(0);
        return;
    }
    Slot& s = slots_[std::size_t(p)];
    if (s.caseMode > 0) c = c.toUpper();
    else if (s.caseMode < 0) c = c.toLower();
    if (!Accepts(s, c)) {
        MessageBeep(0);
        // The selected places are already empty, so the display must follow even though the new
        // character was refused.
        if (selLen > 0)
            Push(pos);
        return;
    }
    s.value = c;
    // The caret jumps over literals: after typing at place 1 of "99/99" it stands at 3. After the
    // last editable place it stops just behind it.
    const int next = NextEditable(p + 1);
    SetModified(true);
    Push(next < 0 ? p + 1 : next);
    Change();
}

void TCustomMaskEdit::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // The inherited handler runs first and may change Key; the test below then sees the changed
    // value.
    TCustomEdit::KeyDown(Key, Shift);
    if (!IsMasked() || Key != VK_DELETE || ReadOnly())
        return;
    const int pos = SelStart();
    // Without a selection, Delete empties just the place at the caret, and does nothing to a
    // literal there.
    const int len = std::max(1, SelLength());
    for (int i = pos; i < pos + len && i < int(slots_.size()); ++i)
        if (!slots_[std::size_t(i)].literal)
            slots_[std::size_t(i)].value = QChar();
    // Marks the key as used, so that the deletion is not done a second time on the shown text,
    // which would shift the literals.
    Key = 0;
    SetModified(true);
    Push(pos);
    Change();
}

void TCustomMaskEdit::ValidateEdit()
{
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.literal && s.value.isNull() && QStringLiteral("LAC0").contains(s.ch)) {
            // The caret is put on the first missing place before the throw, so the user sees where
            // input is needed.
            SetSelStart(int(i));
            throw EDBEditError(QStringLiteral("Invalid input value. Use escape key to abandon changes"));
        }
    }
}

void TCustomMaskEdit::DoExit()
{
    // An exception from ValidateEdit leaves before the inherited DoExit, so the exit handling
    // there does not run for incomplete input.
    if (IsMasked() && Modified())
        ValidateEdit();
    TCustomEdit::DoExit();
}
