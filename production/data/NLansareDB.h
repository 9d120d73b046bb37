#pragma once
// Production launches (document type 62): client-order lines taken into production with, per launched line, the
// project's nodes, their needs and what was generated to cover them (internal-order lines, supplier-order lines,
// stock reservations). The launch window works on these tables; the module numbers launches, checks a save, and
// deletes the generated internal orders of an abandoned or deleted launch.

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TComponent;
class TDataSet;
class TMemTable;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;
class TQlvSQLConnection;
class TCarnetDoc;

class TLansareDB : public TQlvDBModule
{
public:
    TLansareDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TLansareDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    static constexpr int32_t TipDoc = 62;

    TQlvDBMasterTable *Lansare = nullptr;
    TQlvDBDetailTable *Lansare0 = nullptr, *Lansare1 = nullptr, *Lansare2 = nullptr, *Lansare3 = nullptr,
                      *Lansare4 = nullptr, *LansareNec = nullptr, *NodEchiv = nullptr, *NodEchiv1 = nullptr,
                      *ProiectNod = nullptr, *ProiectMan = nullptr, *Comand1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *v_lansari = nullptr;

    // ---- state the launch window sets and reads
    TMemTable *CmdBuffer = nullptr; // the generated internal orders remembered for deletion ("CodCmd")
    TCarnetDoc *CarnetLansari = nullptr, *CarnetComInt = nullptr, *CarnetComFurn = nullptr;
    int64_t CodProiect = 0;  // the project a new launch starts on
    String NirStoc;          // the stock position's text of the next reservation line
    TQlvDBSQLTable *ProiectNod1 = nullptr;
    int64_t CodObiect = 0;
    bool FaraAppend = false, FromScenarii = false, SkipDataChange = false;
    TDataSet *TabNecesar = nullptr;

    // ---- the browse
    String SqlViewMare() const;
    void Make_Sql_Views(TQlvDBDataViewInfo *V);

    // ---- save, abandonment and deletion
    void LansareValidatePost(TObject *Sender, bool &CanPost);
    void LansareBeforeNetPost();
    void LansareBeforeNetCancel();
    void LansareAfterNetCancel();
    void LansareBeforeNetDelete();
    void ClearCmdBuffer();
    void MemoComenzi(bool &CanDeleteCmd);
    void CurataComenzi();

    // ---- filters
    void FiltreazaCursoare();
    void DoFiltrarePeProiectNod(TDataSet *aTbl);
    void FiltreazaNodEchiv();
    void FiltreazaLansare1();

    // Quantity of the article in operated, not cancelled internal-order lines reached from the order line through
    // the order links; 0 when none.
    double GetRezolvat(int64_t CodComanda1, int64_t CodObiect);
    // Its text, in the session's dialect or in the other one.
    static String SqlRezolvat(int64_t CodComanda1, int64_t CodObiect, bool Postgres);

    // ---- nodes, needs, totals and reservations of the launched lines
    void IncarcaProiectNou();
    void IncarcaNodEchivNou();
    void GetInfoEchiv(int64_t CodMat, int64_t &aCodObiect, int32_t &Tip, double &Paritate);
    void UpdateNecesar(double Cant);
    void ActualizeazaNecesar();
    void MakeZeroNecesar();
    void SetTotalComInt();
    void SetTotalComFurn();
    void SetTotalRezervat();
    void SetTotalRezolvat();
    int32_t NrComIntPeNod(int64_t CodProiectNod);
    // The reservations of the launch's order (the caller frees Rez).
    void GetRez(TQlvDBSQLTable *&Rez);
    void BagaRezervari(TQlvDBSQLTable *Rez, int64_t aCodObiect, double Cant);
    void GetRezervari();
    void ClearLansare3();
    void CurataRezervari();
    void ClearLansareCmd(TDataSet *aLans);
    void ClearNodEchiv();
    void GenereazaRezervari(double Cant, int64_t CodProiectParinte, int64_t CodProdMat, int64_t CodNirStoc,
                            int64_t CodNirSer, int64_t UMSec);

    // ---- what the module asks of the session and the user, each replaceable
    // A message: Tip 0 error, 1 warning, 2 question Yes/No with No by default (answers mrYes or mrNo).
    std::function<int32_t(const String &Msg, int32_t Tip, const String &Caption)> Mesaj;
    // An internal order from which no document was generated yet.
    std::function<bool(int64_t CodComanda)> ComandaLibera;
    // Deletes an order as the order module does; false when the server refused it.
    std::function<bool(int64_t CodComanda)> StergeCmd;
    // The subunit of a new document.
    std::function<int64_t()> SubunitateNoua;

private:
    TQlvSQLConnection *Conexiune() const;
    void NewNodeRecord(int32_t Tip, TDataSet *DataSet);
    void TotalPeNod(TDataSet *Linii, const char *Camp);
};

extern TLansareDB *LansareDB;
