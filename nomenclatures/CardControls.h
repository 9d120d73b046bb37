#pragma once
// The labelled controls the nomenclature cards are built of: an edit, a check box and a lookup button bound to
// one column of a source.

#include "platform/rtl/Strings.h"

#include <initializer_list>
#include <utility>

class TComponent;
class TDataSource;
class TLabel;
class TPageControl;
class TPanel;
class TQlvDBGrid;
class TTabSheet;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBLookup;
class TQlvGlassButton;
class TWinControl;

TQlvDBActiveEdit *CardEdit(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                           const String &Caption, const char *Field, int L, int T, int W, int LabelWidth = 110,
                           TLabel **Label = nullptr);
TQlvDBActiveCheckBox *CardCheck(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                                const String &Caption, const char *Field, int L, int T, int W);
TQlvDBLookup *CardLookupButton(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                               const String &Caption, const char *Field, TDataSource *Lookup, const char *Key,
                               const char *Display, int L, int T, int W);
// A borderless panel without caption, a page of a page control, and a grid with its columns (field, title) sharing
// the grid's width.
TPanel *CardPanel(TComponent *Owner, TWinControl *Parent, const char *Name, int L, int T, int W, int H);
TTabSheet *CardPage(TComponent *Owner, TPageControl *Pages, const char *Name, const String &Caption);
TQlvDBGrid *CardGrid(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                     std::initializer_list<std::pair<const char *, const char *>> Columns, int L, int T, int W, int H);
// A button with its name and caption.
TQlvGlassButton *CardButton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L,
                            int T, int W, int H = 24);
