#pragma once
// The route editor: a route's header and stops, their order in a check list, the stops on the map with the
// driving route through them, and the map's clicks on markers received through the local endpoint.

#include "framework/controls/QlvDBEditForm.h"

#include "nomenclatures/NTraseuDB.h"

#include <memory>

class TPanel;
class TButton;
class TCheckListBox;
class TMemo;
class TDataSource;
class TPageControl;
class TTabSheet;
class TQlvDBGrid;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TGoogleMap;
class TQlvDBDefNavigatorToolbar;
class TQlvDBDataConnection;
class TField;

class TTraseeLivrForm : public TQlvDBEditForm
{
public:
    explicit TTraseeLivrForm(TComponent *AOwner);
    ~TTraseeLivrForm() override;

    TPanel *PHeader = nullptr, *PStructura = nullptr, *PMap = nullptr, *PMapButtons = nullptr;
    TQlvDBActiveEdit *ESimbol = nullptr, *EDenumire = nullptr, *EOpriri = nullptr, *EOre = nullptr, *EMinute = nullptr;
    TQlvDBActiveRadioGroup *RGTip = nullptr;
    TPageControl *LGraficDoc = nullptr;
    TTabSheet *TSStructura = nullptr, *TSMap = nullptr;
    TQlvDBGrid *grdAgenda = nullptr;
    TButton *PreluareComenziB = nullptr, *bAddAgenda = nullptr, *bDelAgenda = nullptr;
    TButton *BMap = nullptr, *BClearMap = nullptr, *QlvDBTouchButton1 = nullptr, *BRuta = nullptr;
    TCheckListBox *LTraseu = nullptr;
    TMemo *Memo1 = nullptr;
    TDataSource *DSTraseu = nullptr, *DSAgenda = nullptr;
    TQlvDBDefNavigatorToolbar *TraseeLivrNav = nullptr;
    // the partner locations' lookup ("+") and the localities' (the start row)
    TQlvDBDataConnection *DCAgenda = nullptr, *DCLocalit = nullptr;

    TGoogleMap *GoogleMap = nullptr;
    std::unique_ptr<TMapMessageServer> IdHTTPServer;
    std::unique_ptr<TExecutionThread> ExecThread;
    bool SkipAgenda = false, GoogleMapActive = false, Afisat = false, AfisatT = false;
    // a position was typed: the list follows once the row is saved
    bool PozModificata = false;
    int DragIndex = -1;

    // editing or inserting the route
    bool Editare() const;
    TTraseuItems Items() const;
    void SetItems(const TTraseuItems &L);

    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormClose(TObject *Sender);
    void GetTraseuItems();
    void SetPozTraseu();
    void DoRenumber();
    void InitMap();
    void deleteMarkerByID(const String &aID, bool CuExecutie);
    void ProceseazaMesaj(const String &Op, const String &ID);
    // A chosen location becomes a stop unless it is one already; the lookup keeps its row
    void OnChooseAgenda(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void bAddAgendaClick(TObject *Sender);
    void PreluareComenziBClick(TObject *Sender);
    void DCAgendaConnect(TObject *Sender);
    void DCLocalitConnect(TObject *Sender);
    // Operations are TQlvDBNavigatorOperation values
    void TraseeLivrNavBeforeOperation(int Op);
    void TraseeLivrNavAfterOperation(int Op);
    void LGraficDocChanging(TObject *Sender, bool &AllowChange);
    void DSAgendaDataChange(TObject *Sender, TField *Field);
    // The cell button of the position columns: for the start row its locality and address first
    void grdAgendaEditButtonClick(TObject *Sender);
    void grdAgendaColumns4TitleButtonClick(TObject *Sender);
    void bDelAgendaClick(TObject *Sender);
    void LTraseuClickCheck(TObject *Sender);
    void BMapClick(TObject *Sender);
    void BClearMapClick(TObject *Sender);
    void BRutaClick(TObject *Sender);
    void LGraficDocChange(TObject *Sender);
    // Drag and drop inside the list: not from or onto the start
    void LTraseuStartDrag(TObject *Sender);
    void LTraseuDragOver(TObject *Sender, int X, int Y, bool &Accept);
    void LTraseuDragDrop(TObject *Sender, int X, int Y);
    int RowAt(int Y) const;
    // Geocodes the current stop row; for the start row the route's position follows
    bool GeocodeazaRand();
    // While editing: every stop without a position
    void GeocodeazaToate();
};
