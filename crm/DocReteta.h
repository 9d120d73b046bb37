#pragma once
// The instruction files attached to the recipes used by an order's lines: offered by line in a choice list (or
// taken all at once) and each chosen file shown.

#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TForm;

struct TDocRetetaHooks
{
    // Shows one file: its stored name, kind ("PDF" or "HTML"), the article's name and its stored content (empty:
    // the file lies at its name); FaraAfisare: to be printed without being shown. Unset: the desktop's program.
    std::function<void(const String &Fisier, const String &Fel, const String &Nume, const QByteArray &Continut,
                       bool FaraAfisare)>
        Arata;
};
TDocRetetaHooks &DocRetetaHooks();

// Cmd1: the order's lines (CodComanda1 by name); Cod: the order. NoShow: every file taken without the choice.
void ArataDocReteta(TForm *Form, TDataSet *Cmd1, int64_t Cod, bool NoShow);
