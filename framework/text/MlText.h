#pragma once
// One named text template of a text module, with access to its lines and quote-delimited cells.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"

#include <initializer_list>
#include <vector>

// Plain-text helpers behind the accessors; each returns a new text and leaves its argument alone.
// Lines are split at CR LF, lone CR and lone LF; a final line break starts no further line.
void _GetPosLenCelula(const String& text, int index, int& pos, int& len); // 1-based pos, -1/0 when absent
int _GetRowCount(const String& text);
int _GetColCount(const String& text);
String _GetLinie(const String& text, int index);                       // EStringListError when out of range
String _SetLinie(const String& text, const String& value, int index);  // every line then ends in CR LF
String _GetCelula(const String& text, int x, int y);
String _SetCelula(const String& text, const String& value, int x, int y);

// Fills the template's places ("%s", and any other specifier the platform's Format knows) in order.
// When places and arguments do not match, or an argument does not fit its place, the result is still a
// readable text: places without an argument show "?", and arguments without a place follow the text in
// parentheses. Never throws.
String MlFormat(const String& Template, std::initializer_list<TVarRec> Args);
String MlFormat(const String& Template, const std::vector<String>& Args);

class TmlText : public TComponent
{
public:
    explicit TmlText(TComponent* AOwner);

    const String& Text() const { return FText; }
    // A single final CR LF is dropped, as the module layouts were written with one.
    void SetText(const String& Value);

    String Linie(int index) const { return GetLinie(index); }
    void SetLinie(int index, const String& Value);
    String Celula(int x, int y) const { return GetCelula(x, y); }
    void SetCelula(int x, int y, const String& Value);
    int RowCount() const { return GetRowCount(); }
    int ColCount() const { return GetColCount(); }

    String GetLinie(int index) const;
    String GetCelula(int x, int y) const;
    int GetRowCount() const;
    int GetColCount() const;

    // The text with its places filled (MlFormat).
    String Format(std::initializer_list<TVarRec> Args) const { return MlFormat(FText, Args); }
    String Format(const std::vector<String>& Args) const { return MlFormat(FText, Args); }

protected:
    void DefineProperties(std::vector<TPropInfo>& list) const override;

private:
    String FText;
};
