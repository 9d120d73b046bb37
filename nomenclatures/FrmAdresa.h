#pragma once
// The address editor: a small modal dialog over one address-book record (NAGENDA layout: locality at position
// 2, the parts of the street address at 7 to 15, the whole text in ADRESA) that edits the parts and rebuilds
// the text.

#include "framework/controls/QlvForms.h"

#include <array>

class TDataSet;
class TControl;
class TEdit;
class TLabel;
class TQlvDBLookup;
class TQlvGlassButton;

// The nine parts in the record's order (positions 7 to 15).
struct TAdresaParti
{
    std::array<String, 9> Text;
};

// The address text built from the parts: the locality text and a carriage return when one is chosen, then the
// parts with their labels; integer parts that are empty or "0" add nothing. Wrong gets the label and value of
// the first integer part that is not a number (the text is then not usable).
String ConstruiesteAdresa(const String &Localitate, const TAdresaParti &Parti, String *Wrong = nullptr);

class TFrmAdresa : public TQlvTitleForm
{
public:
    explicit TFrmAdresa(TComponent *AOwner);

    TQlvDBLookup *BLocalit = nullptr;
    TEdit *edSector = nullptr, *edStr = nullptr, *edNr1 = nullptr, *edNr2 = nullptr, *edBloc = nullptr,
          *edScara = nullptr, *edEtaj = nullptr, *edApart = nullptr, *edCodPostal = nullptr;
    TQlvGlassButton *BSalvez = nullptr, *BRenunt = nullptr;

    TDataSet *p_dsAdresa = nullptr;
    TControl *Ctrl = nullptr;
    bool flgCanPost = true;
    String aDenLocalit;
    String Adresa;

    void Incarca();
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void FormShow(TObject *Sender);
    static void DoarCifre(TObject *Sender, char16_t &Key);

private:
    std::array<TEdit *, 9> Edituri() const;
};

// Binds the dialog's locality lookup to the localities module's lookup view on the main connection; without a
// connection (or in server mode) the lookup keeps the key and text it is given.
void BindLocalitati(TFrmAdresa *Form);

// Edits the address record in the dialog and returns the built text (the initial text when cancelled).
String GetAdresa(TDataSet *dsAdresa, TControl *Caller, const String &InitialText, bool CanPost,
                 const String &DenLocalit = String(), bool LocalitReadOnly = false);

// A card's address record in the dialog (one is added when the card has none); the built text goes into ADRESA.
void EditeazaAdresaCard(TDataSet *Agenda, TControl *Caller);
