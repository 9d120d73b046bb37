#pragma once
// The editor of one bar code element of a label for a label printer: the code type, the text or the list
// column that supplies it, the bar width and the height, with a drawing of the code.

#include "framework/controls/QlvForms.h"

#include "platform/rtl/Strings.h"

class TComboBox;
class TEdit;
class TButton;
class TSpinEdit;
class TImage;
class TAsBarcode;
class TQlvLista;

class TEBarEti : public TQlvTitleForm
{
public:
    explicit TEBarEti(TComponent* AOwner);
    String ClassName() const override { return "TEBarEti"; }

    TComboBox* ComboBox1 = nullptr;
    TEdit* TCodBare = nullptr;
    TButton* PColoana = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    TSpinEdit* SpinEdit2 = nullptr;
    TImage* Image1 = nullptr;
    TAsBarcode* Barcode1 = nullptr;
    TButton* Bok = nullptr;
    TButton* BRenunt = nullptr;

    bool FromListe = false;
    TQlvLista* Lista = nullptr;
    String FieldName;

    void ComboBox1Click(TObject* Sender);
    void TCodBareChange(TObject* Sender);
    void SpinEdit1Change(TObject* Sender);
    void SpinEdit2Change(TObject* Sender);
    void Barcode1Change(TObject* Sender);
    void PColoanaClick(TObject* Sender);

protected:
    void DoShow() override;
};

extern TEBarEti* EBarEti;
