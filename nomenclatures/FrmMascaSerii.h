#pragma once
// The serial masks nomenclature's edit form: the composed mask over the grid of its elements. The elements are
// read from the mask text of the master row and, while that row is edited, every change writes the composed
// text back into its "Masca".

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TDataSource;
class TFrmMascaSerie;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvGlassButton;
class TMemTable;

class TFrmMascaSerii : public TQlvDBEditForm
{
public:
    explicit TFrmMascaSerii(TComponent *AOwner);
    ~TFrmMascaSerii() override;
    String ClassName() const override { return "TFrmMascaSerii"; }

    String Masca;
    TQlvDBActiveEdit *EMasca = nullptr;
    TQlvDBGrid *GElemente = nullptr;
    TDataSource *DSElemente = nullptr;
    TQlvGlassButton *BAdd = nullptr, *BDel = nullptr;

    // The element rows (Ind, DenElement, Valori, Element, Lungime, Fill).
    TMemTable *Elemente();
    // Reads the elements from the master row's mask.
    void IncarcaElemente();
    void CompuneMasca();
    void AdaugaElement();
    void StergeElement();
    // "Element" editable only for K, "Valori" only for P, K and SER.
    void ElementeRecordChanged();
    // The checks of closing with OK: empty when the mask may be saved, else the first refusal shown.
    String VerificaOK();
    bool CloseQuery() override;

protected:
    void DoShow() override;

private:
    TDataSet *Master() const;
    std::unique_ptr<TFrmMascaSerie> fEditor;
    bool fCompun = false;
};

// Makes the form the edit class of the masks nomenclature's views.
void InregistreazaFrmMascaSerii();
