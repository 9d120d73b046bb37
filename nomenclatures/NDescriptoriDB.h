#pragma once
// Analysis descriptors: a descriptor with its values, the value lookup of one descriptor and the decoded
// levels of one analysis project; and the dialog that lists the article codes an import or a barcode reading
// could not identify.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TMemo;
class TQlvGlassButton;

class TDBDescriptori : public TQlvDBModule
{
public:
    TDBDescriptori(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBDescriptori() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    // Master: 0 code, 1 DEN_DESCRIPTOR, 3 a flag (0 for a new descriptor); detail: its values.
    TQlvDBMasterTable *Descriptori = nullptr;
    TQlvDBDetailTable *Descriptori1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMic1 = nullptr, *V_DECODE_DESCRIPT = nullptr;

    // Set by callers before opening ViewMic1 (the descriptor whose values it lists) and V_DECODE_DESCRIPT (the
    // project whose levels it lists).
    int64_t CodDescriptor = 0, CodAnaliza = 0;
    // A chosen value, carried back to the callers.
    int64_t CodDescriptor1 = 0;
    String DenDescriptor, ValDescriptor1;

    void DescriptoriValidatePost(TObject *Sender, bool &CanPost);
    void ViewMic1CustomizeSqlText(TObject *Sender);
    void DecodeCustomizeSqlText(TObject *Sender);
};

extern TDBDescriptori *DBDescriptori;

// The article codes that could not be identified, one a line in Memo1, which the caller fills.
class TEartNeidentif : public TQlvTitleForm
{
public:
    explicit TEartNeidentif(TComponent *AOwner);
    String ClassName() const override { return "TEartNeidentif"; }

    TMemo *Memo1 = nullptr;
    TQlvGlassButton *BInchide = nullptr, *BSalvare = nullptr;

    // The folder the save dialog starts in: the user's list-export folder, else the firm's common lists folder.
    static String CaleImplicita();
    // Asks for a text file and saves the lines there; false when the user gave up.
    bool SalveazaErori();

protected:
    void DoShow() override;
};

class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TDataSource;

// A kind of descriptor: the nomenclature its values come from (0: free values).
struct TTipDescript
{
    int Cod;
    const char *Nume;
};
extern const TTipDescript TipDescript[17];
// Key and text of every record of the nomenclature of kind Tip, tables without the schema marker; empty for
// free values and unknown kinds.
String InterogareNomenclator(int Tip);

// The descriptor card: name, symbol and its values.
class TFrmDescriptori : public TQlvDBEditForm
{
public:
    explicit TFrmDescriptori(TComponent *AOwner);
    ~TFrmDescriptori() override;
    String ClassName() const override { return "TFrmDescriptori"; }
    TQlvDBActiveEdit *edDenumire = nullptr, *edSimbol = nullptr;
    TQlvDBGrid *GValori = nullptr;
    TDataSource *DSValori = nullptr;
    TQlvGlassButton *BAdd = nullptr, *BDel = nullptr;
    TQlvDBActiveRadioGroup *cTip = nullptr;

    // The source nomenclature's lookup view of the current kind: the connection dc bound to it, and the
    // correspondent column looking its key up there; free values (and kinds whose module this build lacks) have
    // no lookup and a read-only column.
    void CreazaView();
    // A correspondent chosen in the lookup: the value's text becomes the chosen record's text.
    void ChooseDescript(TDataSet *Ales);
    TQlvDBDataConnection *dc = nullptr;
    // A new kind: every value keeps its text and loses its correspondent.
    void SchimbaTip();
    // After the warning, the values become the whole nomenclature of the kind; false when nothing changed.
    bool AduTotNomenclatorul();

protected:
    void DoShow() override;
    void Resize() override;

private:
    int FTipAfisat = -1;
    void ElibereazaView();
};
