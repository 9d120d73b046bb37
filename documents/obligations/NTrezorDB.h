#pragma once
// Cash and bank documents (cash register documents, bank statements, cheques and bills in progress, settlements of
// employees' cash advances): the working tables of one document, the defaults of new headers, lines and
// obligations, and the browse views. The document kind is the module's Tag (29, 30, 31 or 33).

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;
class TStringList;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;
class TCarnetDoc;
class TQlvDocStatus;
class TAcceleratorObj;
class TFrmTrezor;
class TMemTable;
class TToolsTrezor;

class TTrezorDB : public TQlvDBModule
{
public:
    TTrezorDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTrezorDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // its obligations and settlements stay its own beside another document open on the connection
    String GrupInstanta() const override { return "DOCUMENT"; }

    TQlvDBMasterTable *TrezorTable = nullptr;
    TQlvDBDetailTable *Trezor1 = nullptr, *General = nullptr, *OBLIGPIF = nullptr, *Stingere = nullptr;
    TQlvDBDetailTable *ObligPIFInitial = nullptr, *StingereInitial = nullptr, *Trezor1Initial = nullptr;
    TQlvDBDetailTable *JurnalDoc = nullptr, *Jurnal1Doc = nullptr, *RulajDoc = nullptr;
    TQlvDBDetailTable *TREZOREXT = nullptr, *TREZOR1EXT = nullptr, *TREZOREXT_INI = nullptr, *TREZOR1EXT_INI = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMareCasa = nullptr, *ViewJustificareAvans = nullptr;
    TQlvDBDataViewInfo *V_LISTA_TREZOR = nullptr, *V_OBLIGATII_STINSE = nullptr;

    bool FromInterfataCashCarry = false;
    bool isContPentruTVA = false;
    bool PlataCuCardul = false;
    double OldTVA = 0;
    // column names of the header's extension table TREZOREXT
    TStringList *Coloane_TrezorExt = nullptr;
    int32_t LastTrez1IndexLocal = 0;
    int32_t OldTipTranz = 1;
    // set by the document layer while it deletes one line of the document through the edit form; 0 otherwise
    int64_t CodTrezor1Stergere = 0;
    int64_t CodObligAnalizat = 0;
    bool FromDocLink = false;
    bool FromListe = false;
    int32_t MonedaDocStins = 0;
    // accounts of cheques and bills the edit form fills; kind 31 needs the first six
    int32_t ContIncasariCEC = 0, ContPlatiCEC = 0, ContEfecteIncasat = 0, ContEfectePlata = 0,
            ContEfecteRemiseIncasat = 0, ContEfecteRemisePlata = 0, ContViramenteInterne = 0, ContDobanda = 0;
    int32_t IContIncasariCEC = 0, IContPlatiCEC = 0, IContEfecteIncasat = 0, IContEfectePlata = 0,
            IContEfecteRemiseIncasat = 0, IContEfecteRemisePlata = 0, IContViramenteInterne = 0;
    String SimbolIncasariCEC, SimbolPlatiCEC, SimbolEfecteIncasat, SimbolEfectePlata, SimbolEfecteRemiseIncasat,
        SimbolEfecteRemisePlata, SimbolViramenteInterne, SimbolContDobanda, DenContDobanda;
    int32_t CodTVAImplicit = 0;
    double ProcTVAImplicit = 0;
    int32_t CodTrezor1Cautat = 0;
    // warn about line dates before the working month; the cash ceilings (read at each save)
    bool WarnDataDocTrez = false;
    double ValMaxPlatiFurn = 0, ValMaxIncasariClienti = 0, ValMaxIncasariPF = 0;
    bool FromFAZ = false;
    // above 0 when the document comes from a cash-register receipt
    int32_t FromBonCasa = 0;
    int64_t CodIOPers1 = 0;
    // state of the document for the form, alive while the header is open
    TQlvDocStatus *DocStatus = nullptr;
    // number books of receipts and of payments (lines of kinds 29 and 33) and of the advance settlement (kind 33)
    TCarnetDoc *CarnetChitante = nullptr, *CarnetPlati = nullptr, *CarnetDoc = nullptr;
    // the form's wizard; its StopWizard follows the save result
    TAcceleratorObj *Accelerator = nullptr;
    // the edit form, when one is open
    TFrmTrezor *EditForm = nullptr;
    // posting engine, alive only during a save
    TToolsTrezor *JurnTool = nullptr;

    int32_t TipDoc() const;
    void SetInfoCasaBanca();
    void GetSoldBanca();
    void CheckIsContpentruTVA();
    int32_t GetLastTrez1IndexLocal();
    void SetNrDocInitial(double NrDoc, int32_t CarnetDoc);
    void SetNrDoc();
    void SetNrDocPlati();
    void CheckCont(int32_t Cont, const String &Mesaj);
    void CheckConturiTranzInCurs();
    bool IncasareFactura();
    String Lista_Coloane_TrezorExt() const;
    // The header's extension columns on a search grid (Sender), named TEXT_<column>.
    void AddColConfigTrezorExt(TObject *Sender);
    // The extension join, only when the firm has the table.
    String JoinTrezorExt();
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    void Make_Sql_ObligatiiStinse();
    // The obligations picker's test of all its views.
    void TestOblig(TObject *Sender);

    void TrezorTableNewRecord(TDataSet *DataSet);
    void Trezor1NewRecord(TDataSet *DataSet);
    void TrezorTableAfterNetPost();

    // ---- save (NTrezorDBSave.cpp) ----
    // The checks before the server save; a refusal aborts (silent stop) or leaves CanPost false.
    void TrezorTableValidatePost(TObject *Sender, bool &CanPost);
    // Whether the settlements of the document, with those stored and those other users hold, still fit every
    // obligation they settle (value and VAT); false after one error message.
    bool ValidareStingeriDinRestNegativ();
    // True when some partner's day's cash payments (Tip 0) or collections (Tip 1) exceed its ceiling.
    bool PlafonPlatiDepasit(int32_t Tip);
    bool CheckCursuri();
    void RupeLegaturiOperatAnulat();
    bool ValidareCoerentaDate();
    void ValidareCentreCost();
    // No other stored supplier cheque line with this number, date, partner (and Doc when given).
    bool CecPlataFurn_Unic(int64_t CodTrezor1, const String &Doc, int64_t NrDoc, TDateTime DataDoc, int64_t CodPart);
    void FocusLinieTrezor(int64_t CodObligPIF);

    // The filter of a line's visible obligations (cheques in progress and returned ones stay hidden).
    static String FiltruObligLinie(int64_t CodTrezor1);

    // ---- deletes ----
    bool LinieTrezor1Stinsa(int64_t CodTrezor1);
    bool CECCuAvansCompensat(int64_t CodObligCEC);
    void Trezor1BeforeDelete(TDataSet *DataSet);
    void OBLIGPIFBeforeDelete(TDataSet *DataSet);
    void StingereBeforeDelete(TDataSet *DataSet);
    void TrezorTableBeforeNetDelete(TObject *Sender);

private:
    // the line's visible obligations on OBLIGPIF, as the edit form's grid shows them
    void FiltreazaObligLinie(int64_t CodTrezor1);
    bool CoererentaNrCEC(TDataSet *Linie, TDataSet *Oblig, TDataSet *Sting);
    bool RestFactInitialaNegativa(int64_t CodTrezor1);
    bool LiniaStingeCECCuAvansCompensat(int64_t CodTrezor1);
    bool CkeckDocStingeCECCuAvansCompensat();
    int64_t CodDocument();
    void StergeInregistrariAsociate(int64_t CodObligPIF);
    // the obligations of Clona that the filter keeps, deleted one by one (each with its cascade)
    void StergeFiltrate(TDataSet *Clona, const String &Filtru, bool CuGeneral);
    bool Confirma(const String &Mesaj);
    // the table's clone, indexed on CodObligPIF, whose deletes cascade like the table's
    TMemTable *ClonaOblig();
    TQlvSQLConnection *Conn() const;
    String Constanta(const String &Simbol) const;
    String GetLastDoc();
    void CreeazaCarnete();
    void Numeroteaza(TCarnetDoc *Carnet);
};

extern TTrezorDB *TrezorDB;
