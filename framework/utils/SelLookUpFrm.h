#pragma once
// Asks for one value of an extension field that links to a nomenclature (articles, partners, persons,
// contracts, agenda) through the lookup button shown on the wizard's step panel.

#include "framework/controls/QlvDBEditForm.h"

#include <functional>

class TDataSource;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBLookup;

class TFrmSelLookUp : public TQlvDBEditForm
{
public:
    explicit TFrmSelLookUp(TComponent* AOwner);

    // Binds the lookup to FieldName of DSBaza and asks for the value; the lookup writes the chosen code.
    void DoLookUp();
    // The data connection and key field of a kind (1 to 5); none for any other kind.
    TQlvDBDataConnection* SourceOf(int aTip) const;
    static String KeyFieldOf(int aTip);

    TDataSource* DSBaza = nullptr;
    String FieldName;
    String DisplayName;
    int Tip = 0;

    TPanel* PPart = nullptr;
    TQlvDBLookup* bLookUp = nullptr;
    TQlvDBDataConnection* DCNArtObj = nullptr;
    TQlvDBDataConnection* DcPart = nullptr;
    TQlvDBDataConnection* DcPers = nullptr;
    TQlvDBDataConnection* DcContract = nullptr;
    TQlvDBDataConnection* DCAGENDA = nullptr;

    // Hands the view of a kind to its data connection when the lookup first needs it: the nomenclature
    // modules live above this library.
    // Installed by nomenclatures/NLookupViews.
    static std::function<void(int Tip, TQlvDBDataConnection* Connection)> ConnectView;
};
