#pragma once
// Document number books: a series with a range of numbers, the templates that use it, the intervals still
// free and the users of a dedicated book. The module keeps the free intervals in step with the range, checks a
// book before it is saved and offers the lookups through which documents choose a book.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TCarneteDB : public TQlvDBModule
{
public:
    TCarneteDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TCarneteDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *CarneteTable = nullptr;
    TQlvDBDetailTable *DocLink = nullptr, *DocFree = nullptr, *DocUsers = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicSub = nullptr;

    // Set by the edit form from CanModiStartNr / CanModiEndNr when the book shown changes.
    bool CanEditStartNr = false, CanEditEndNr = false;
    bool NeedRefacereCarnete = false;
    bool EndNrModificat = false;
    // The template the module serves (0: none) and the subunit whose books the lookup offers.
    int32_t MachetaImplicita = 0;
    int32_t SubunitateAnalizata = 0;

    bool CanModiStartNr();
    bool CanModiEndNr();
    int64_t CountFreeNr();

    void CarneteTableNewRecord(TDataSet *DataSet);
    void CarneteTableValidatePost(TObject *Sender, bool &CanPost);
    void CarneteTableBeforeNetPost(TObject *Sender);
    void CarneteTableAfterNetPost(TObject *Sender);
    void CarneteTableBeforeNetDelete(TObject *Sender);
    void CarneteTableAfterNetAppend(TObject *Sender);
    void ViewMareCustomizeSqlText(TObject *Sender);
    void ViewMicCustomizeSqlText(TObject *Sender);

private:
    bool DateValide();
    // Other books linked to the template that the condition keeps; the series, when given, bound as a value.
    int64_t AlteCarnete(int64_t Macheta, const String &Conditie, const String &Serie);
};

// Tells the server session the book a generated document of that kind ("TRANSF", "LIVR") takes its number from.
void SetCarnetOnServer(int64_t CodCarnet, const String &Tip);
// The name a link of the book to the template shows.
String DenumireMacheta(int64_t Macheta);

extern TCarneteDB *CarneteDB;
