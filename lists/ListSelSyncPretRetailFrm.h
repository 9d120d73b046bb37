#pragma once
// The price-change labels of the retail workstation (list 495): the articles of the chosen price take-overs of
// a price category with their old and new prices, printed as shelf labels without a question (the tray agent)
// or through the print dialog; and the selection form of the take-overs in the desktop client.

#include "lists/QlvDocLst.h"

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvSQLConnection;
class TButton;

class TListSync : public TListDoc
{
public:
    // aSyncDatSet: the take-overs to list (field IDPRELUARE), the caller's. Without aFrame the list makes its
    // own window and frees it.
    TListSync(int64_t aCodCatPret, TDataSet *aSyncDatSet, TComponent *Sender, bool aQuietMode,
              TQlvListeDoc *aFrame = nullptr);

    bool DoListare(bool PrintEtichete, const String &NumeDoc, TForm *aForma);
    bool MakeStructureX();
    void SetParamsOnServer() override;
    bool ListareDetalii(const String &NumeDoc, TForm *aForma);

    // Nobody can answer (the tray agent): an empty list prints nothing and opens no dialog; Mesaj gets a line.
    bool Nesupravegheat = false;
    std::function<void(const String &)> Mesaj;

    bool FPrintEtichete = false;
    int64_t FCodCatPret = 0;
    TDataSet *FSyncDatSet = nullptr;
};

// The workstation's price category: "CodCatPretEmulUsr", else "CodCatPretEmul".
int64_t CategoriePretEmulare();

class TFrmListSelSyncPretRetail : public TQlvDBEditForm
{
public:
    explicit TFrmListSelSyncPretRetail(TComponent *AOwner);
    ~TFrmListSelSyncPretRetail() override;
    String ClassName() const override { return "TFrmListSelSyncPretRetail"; }

    std::unique_ptr<TQlvDBSQLTable> Tmp;
    int64_t CodCatPret = 0;
    // handed over by the list definition; the form reads none of them
    int32_t _ID = 0, _VER = 0;
    bool _InvisibleMode = false;
    TQlvSQLConnection *_Connection = nullptr;

    TButton *bOK = nullptr, *bRenunt = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TDataSource *DS = nullptr;

    void GridEditButtonClick(TObject *Sender);
    void bRenuntClick(TObject *Sender);
    bool CloseQuery() override;
};
