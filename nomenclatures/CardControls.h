#pragma once
// The labelled controls the nomenclature cards are built of: an edit, a check box and a lookup button bound to
// one column of a source.

#include "platform/rtl/Strings.h"

class TComponent;
class TDataSource;
class TLabel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBLookup;
class TWinControl;

TQlvDBActiveEdit *CardEdit(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                           const String &Caption, const char *Field, int L, int T, int W, int LabelWidth = 110,
                           TLabel **Label = nullptr);
TQlvDBActiveCheckBox *CardCheck(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                                const String &Caption, const char *Field, int L, int T, int W);
TQlvDBLookup *CardLookupButton(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                               const String &Caption, const char *Field, TDataSource *Lookup, const char *Key,
                               const char *Display, int L, int T, int W);
