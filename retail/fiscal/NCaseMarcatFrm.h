/*
 * Declares the edit form for a cash register's card as a class derived from TQlvDBEditForm, which
 * also supplies the framework types used here. Its public part holds pointers to the controls and
 * data sources, followed by the event handlers that work on them. The selection handlers answer
 * through reference parameters, while private helpers give access to the data module, the
 * management-unit search and the current type. The control pointers start as null, so they must be
 * assigned before a handler or helper dereferences them.
 */
#pragma once
// The card of one cash register: description, logical number, model and that model's parameters, the serial port
// and VAT codes, the management units served, the payment names, a promotional text that can be copied to other
// registers and the automatic transfer of the emulation sale. The card adapts to the register's model.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

// Forward declarations are enough because the class holds and passes these types only by pointer.
// A source file that calls their members must include their full definitions.
class TDataSet;
class TField;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGlassButton;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TCaseMarcatDB;

class TCaseMarcatFrm : public TQlvDBEditForm
{
public:
    // explicit stops a bare TComponent pointer from being converted silently into a new form.
    explicit TCaseMarcatFrm(TComponent *AOwner);
    String ClassName() const override { return "TCaseMarcatFrm"; }

    TLabel *LSubunit = nullptr, *LNrLogic = nullptr, *LInfoArt = nullptr, *LDriver = nullptr, *LModplata = nullptr;
    TQlvDBActiveEdit *edDen = nullptr, *edNumar = nullptr, *edCodFiscal = nullptr, *edMaxPLU = nullptr,
                     *edPLUCantar = nullptr;
    TQlvDBActiveCombo *cmbTip = nullptr, *cTipInfoArt = nullptr, *cmbModel = nullptr, *cmbDrv = nullptr,
                      *cmbDriverDatecs = nullptr, *cmbRata = nullptr, *cmbPort = nullptr;
    TQlvDBActiveRadioGroup *GLungimeText = nullptr, *RMAxLungimeActiva = nullptr;
    TPanel *PSus = nullptr, *pnModel = nullptr, *pnCodFiscal = nullptr, *PLungimeText = nullptr,
           *PDriverDatecsPos = nullptr, *PDriverDatecs = nullptr, *PParametriCasa = nullptr, *POffline = nullptr,
           *pnCantar = nullptr;
    TQlvDBDefNavigatorToolbar *ArtNavigator = nullptr;
    TQlvDBLookup *BIoArtDest = nullptr, *BGestDest = nullptr, *BCarnetTransf = nullptr;
    TQlvDBGrid *grdGest = nullptr, *grdTVA = nullptr, *GModPlata = nullptr;
    TQlvDBGlassButton *QlvDBButton1 = nullptr, *QlvDBButton2 = nullptr, *BAddModPlata = nullptr,
                      *BDelModPlata = nullptr, *BMultiplicare = nullptr;
    TPageControl *Pagini = nullptr;
    TTabSheet *TabParametri = nullptr, *TabModPlata = nullptr, *TabTextPromo = nullptr;
    TQlvDBActiveMemo *RTextPromo = nullptr;
    TQlvDBActiveCheckBox *chkCantar = nullptr;
    TQlvDBDataSource *DSNCase1 = nullptr, *DSNCase2 = nullptr, *dsModPlata = nullptr;
    TQlvDBDataConnection *DCGest = nullptr, *DcGestDest = nullptr, *DCCont = nullptr, *DCCarnetTransf = nullptr;

    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    // Receives the field as well as the sender, so a reaction can depend on which field is
    // involved; BaseDSRecordChanged gets only the sender.
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void BaseDSRecordChanged(TObject *Sender);
    void ArtNavigatorAfterOperation(TObject *Sender, int Operation);
    void QlvDBButton1Click(TObject *Sender);
    void QlvDBButton2Click(TObject *Sender);
    void grdGestEditButtonClick(TObject *Sender);
    // Key and CanChoose are references: what the handler writes to them reaches the caller, so a
    // choice can be refused by setting CanChoose to false.
    void OnChooseCateg(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void OnCodIoArtChoosen(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BeforeShowCarneteTransf(TObject *Sender, TDataSet *DataSet);
    void OnChooseCarnetTransf(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BAddModPlataClick(TObject *Sender);
    void BDelModPlataClick(TObject *Sender);
    void dsModPlataRecordChanged(TObject *Sender);
    void GModPlataEditButtonClick(TObject *Sender);
    void BMultiplicareClick(TObject *Sender);
    // Takes the type as an argument, and TipCurent is private, so outside callers must supply the
    // value themselves.
    void InitModele(int Tip);
    void InitCantar(bool Cantar);
    void SetDenSubunit();

protected:
    void DoShow() override;

private:
    // Being const, this cannot reassign the form's own members, yet the module it returns can be
    // modified through the pointer.
    TCaseMarcatDB *Modul() const;
    // Opens the management-unit search positioned on Cod; false when there is no search.
    bool CautaGestiune(int64_t Cod, TComponent *Control);
    int TipCurent() const;
    // Starts false for each form instance and is not shared between open cards. The const helpers
    // Modul and TipCurent cannot change it.
    bool FInModele = false;
};
