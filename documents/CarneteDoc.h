#pragma once
// The number book of a document template: picks the book of a new document (the user's last one or the one the
// server proposes), gives it the next free number with series and symbol and holds that number on the server
// until the document is saved or abandoned; checks numbers typed by hand and reuses numbers freed by rows
// deleted during the edit. The books themselves are edited in TFrmCarnete.

#include "framework/controls/QlvCustomizer.h"

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TQlvSQLConnection;

class TCarnetDoc : public TComponent, public IQlvCustomized
{
public:
    TCarnetDoc(int32_t CodMacheta, TDataSet *aTable, int32_t aCarnetField, int32_t aNrDocField,
               int32_t aSerieDocField, int32_t aSimbolDocField, bool aFaraReleaseModule, bool SkipUnLockDocMacheta,
               bool SubunitateDocOnly);
    ~TCarnetDoc() override;
    String ClassName() const override { return "TCarnetDoc"; }

    // A new document: its book, then its number (held on the server).
    void SetCarnetDoc();
    void SetNrDoc();
    // The row the document table moved to: its book becomes current and its number is remembered.
    void RecordChange();
    bool GetNextNrDoc(double &NumarDoc, int64_t Carnet = -1);
    bool GetCarnetDisponibil();
    bool ExistaCarnetul(int32_t CodMacheta, int64_t CodCarnet, bool &aFaraSalvare);
    int64_t GetLimitaCarnet();
    void CheckAtentionareLimita();
    // The numbers of the current book that other users hold.
    int64_t Blocate();
    int64_t CarnetCurent() const { return FCarnetCurent; }
    void SetCarnetCurent(int64_t Value);

    // Number locks. Each runs in a transaction of its own on a second connection, so the caller's pending work
    // is neither committed nor undone by them and every lock is seen by the other users at once.
    void LockNumarDoc(double NumarDoc, int64_t Carnet = -1);
    bool CanLockNumarDoc(double NumarDoc, int64_t Carnet = -1);
    void UnLockNumarDoc(double NumarDoc, int64_t Carnet = -1);
    void UnLockDocumenteMacheta();
    void SolveNumarDoc(double NumarDoc, int64_t Carnet = -1);
    bool NumarDisponibil(double NumarDoc, int64_t Carnet = -1);

    // The number field was changed by hand.
    void TryChangeNrDoc();
    // An unsaved document (or the numbered lines of a detail table) is abandoned.
    void OnCancelDocument();
    void AddDeletedNrDoc(int64_t aCarnetDoc, double aNumarDoc);
    bool GetFromDeletedList();
    void EmptyDeletedRecords();
    size_t DeletedCount() const { return FDeletedNrDocs.size(); }

    // The chooser of the book field.
    TDataSet *ViewCarnet() const { return FViewCarnet; }
    void BeforeViewOpen(TDataSet *DataSet);
    void OnCarnetChoose(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BeforeViewShow(TObject *Sender, TDataSet *DataSet);

    // The Defaults.Ini section and key under which the user's last book of the template is kept.
    String SectiuneImplicita() const;
    String CheieImplicita() const;

    // IQlvCustomized
    TQlvCustomizer *GetCustomizer(int Index) const override;
    void AddCustomizer(TQlvCustomizer *Customizer) override;
    void RemoveCustomizer(TQlvCustomizer *Customizer) override;
    void RemoveAll(bool FreeOnRemove) override;
    void Customize();

    TDataSet *Table() const { return FTable; }
    bool FaraReleaseModuleX() const { return FFaraReleaseModule; }
    void SetFaraReleaseModuleX(bool Value) { FFaraReleaseModule = Value; }

    bool CanChooseFromAltaSubunitate = false;
    bool SkipLockNrOnChooseCarnet = false;
    int32_t SubunitateDocument = 0;
    int32_t IndexMacheta = 0;
    TQlvSQLConnection *RemoteConnection = nullptr;
    String RemoteAdmin;
    bool FaraSalvare = false;
    // The document table holds numbered lines although it is not a detail table of the framework.
    bool TabelaDetaliu = false;
    // The server's message when the last lock call failed (empty when it succeeded or was refused).
    String UltimaEroare;

    double OldNrDoc() const { return FOldNrDoc; }
    // The remembered number forgotten (0) or replaced, so the next number change is not taken as a renumbering.
    void SetOldNrDoc(double Value) { FOldNrDoc = Value; }
    const String &SerieCurenta() const { return FSerieCarnetCurent; }
    const String &SimbolCurent() const { return FSimbolCarnetCurent; }
    const String &DenumireCarnet() const { return FDenumireCarnet; }
    int64_t Limita() const { return FLimita; }

private:
    struct TDeletedNr
    {
        int64_t Carnet = 0; // a full book code: codes above 2^31 stay themselves
        double NumarDoc = 0;
    };
    TQlvSQLConnection *aConnection() const;
    TQlvSQLConnection &LockConnection() const;
    String aOwner() const;
    String Prefix() const;
    int64_t Carnet(int64_t c) const { return c == -1 ? FCarnetCurent : c; }
    // Runs one lock call apart from the caller's transaction; false (the message kept) when it failed.
    bool Blocheaza(const String &Name, int64_t Carnet, double NumarDoc, bool Answer, int64_t *Result);
    bool AreCamp(int32_t Pos) const { return Pos > 0; }
    void Editeaza();
    void PropuneNumarDisponibil(double New);
    void ScrieImplicit(int64_t Carnet);

    TQlvCustomizers FCustomizers;
    String FOldSerieCarnet, FSerieCarnetCurent, FOldSimbolCarnet, FSimbolCarnetCurent, FDenumireCarnet;
    int64_t FLimita = 0;
    int64_t FCarnetCurent = 0;
    TDataSet *FViewCarnet = nullptr;
    bool FFaraReleaseModule = false;
    TDataSet *FTable = nullptr;
    int32_t fld_CarnetDoc = 0, fld_NrDoc = 0, fld_SerieDoc = 0, fld_SimbolDoc = 0;
    std::vector<TDeletedNr> FDeletedNrDocs;
    double FOldNrDoc = 0;
    int32_t FMacheta = 0;
    bool fSkipUnlockDocMacheta = false;
    bool fSkipTryChange = false;
    int FViewIdent = 0;
};

// The message of a book that cannot give numbers (the template's name in it when known).
String MesajFaraCarnet(int32_t Macheta);
