#pragma once
// Credit notes for commercial discounts: the data module of one note (58 a client's, 59 a supplier's) with its
// header, its term, volume, quantity, penalty and provision pages, the provisions per criterion, the gifts, the
// discount invoices, the centralisation of the differences still to invoice and the posting records; the views
// that list and pick notes; the checks on save and on delete; and what other documents ask of credit notes.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;
class TCarnetDoc;
class TToolsNCredit;

// The note types (the module's tag): every routine treats 58 as a client's note and any other as a supplier's.
namespace tipnc
{
inline constexpr int32_t Client = 58, Furnizor = 59;
// Kinds of credited line (NOTECREDIT1.TIP).
inline constexpr int32_t Termen = 1, Volum = 2, Cantitate = 3, Provizion = 5, Penalitate = 6;
} // namespace tipnc

// How a message of the module is shown: its kind and whether it asks Yes/No.
namespace mesnc
{
inline constexpr int32_t Eroare = 0, Avertizare = 1, Info = 2, IntrebareDaNu = 3;
}

class TNoteCreditDB : public TQlvDBModule
{
public:
    TNoteCreditDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TNoteCreditDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NoteCredit = nullptr;
    TQlvDBDetailTable *NoteCredit1 = nullptr, *NoteCreditT = nullptr, *NoteCreditV = nullptr, *NoteCreditC = nullptr,
                      *NoteCreditP = nullptr, *NoteCreditZ = nullptr, *NoteCreditZC = nullptr,
                      *NoteCreditFact = nullptr, *NCCadouri = nullptr, *Centralizare = nullptr, *Jurnal1Doc = nullptr,
                      *JurnalDoc = nullptr, *RulajDoc = nullptr;
    TQlvDBDataViewInfo *ViewMareC = nullptr, *ViewMareF = nullptr, *ViewMicC = nullptr, *ViewMicF = nullptr;

    // The note type served (the component tag).
    int32_t TipDocument() const { return int32_t(Tag()); }
    bool Client() const { return TipDocument() == tipnc::Client; }

    // ---- module state
    int64_t ContT = 0, ContV = 0, ContC = 0, ContP = 0, ContZ = 0;
    std::unique_ptr<TQlvDBSQLTable> TObjAcTer;
    int32_t TipNota = 0;
    int64_t CodContract2 = 0;
    int32_t TipArticol = 0;
    bool InStergere = false;
    TToolsNCredit *JurnTool = nullptr;
    int64_t KArtDiscAcTer = 0, KArtDiscAcVol = 0, KArtDiscAcCant = 0, KArtPenAcTer = 0, KArtDiscOffInvoiceC = 0;
    int64_t KArtDiscPrimTer = 0, KArtDiscPrimVol = 0, KArtDiscPrimCant = 0, KArtPenPrimTer = 0, KArtDiscOffInvoiceF = 0;
    int64_t ContDiscOffInvoiceF = 0, ContDiscOffInvoiceC = 0;
    bool SkipChanges = false;
    TCarnetDoc *CarnetNoteCredit() const { return FCarnet.get(); }

    // ---- the module (data module, defaults, discount articles)
    // The article objects of the list constant Simbol valid in the month AnLuna (year x 12 + month), with their VAT
    // rate (CODOBIECT, PROCENT), into Table (replaced).
    void InitTblArtDisc(const String &Simbol, int32_t AnLuna, std::unique_ptr<TQlvDBSQLTable> &Table);
    // The first object of TObjAcTer, 0 without rows.
    int64_t AduPrimulServTer();
    // The main unit of measure of an article object; 0 and "... nedefinit ..." when it has none.
    void GetCodDenUMSec(int64_t aCodObiect, int64_t &CodUM1, String &Den_UM1);

    // ---- views
    void Make_Sql_Views(TQlvDBDataViewInfo *V);

    // ---- differences and totals
    // Rebuilds the centralisation rows of one discount kind from its page.
    void ActualizeazaDiferente(int64_t CodObiect, TDataSet *aDataSet, int32_t TipDisc);
    void SetTotalC();
    void GetCodTipContract(int64_t &CodContract, int32_t &TipArticol);
    void ClearTemp(TQlvDBDetailTable *Temp);
    double GetValDiscVol(double Vol, int64_t CodContract);
    double GetProcDiscVol(double Vol, int64_t CodContract);
    // What the saved note credited less what its invoices settled, rounded to 2; 0 for a note not saved.
    double GetDiferenteNota();
    // A page's totals into the header: the columns of the page (indexes) and of the header receiving them; -1 leaves
    // a pair out. The provision page counts a document's values once.
    void SetTotaluri(TQlvDBDetailTable *oTabla, int fValDoc, int fTValDoc, int fValLei, int fTValLei, int fDiscount,
                     int fTDiscount);
    void ResetVolum();
    void ResetTermen();
    // A criterion row's value from its provision lines, and a value typed on it spread over them by date.
    void CentralizeazaPeCriteriu(const String &DenCriteriu, double ProcTVA);
    void RepartizeazaPeCriteriu(const String &DenCriteriu, double Valoare, double ProcTVA);

    // ---- generators
    // The gift articles the note's period earned by its contract's gift conditions, into NCCadouri.
    void GenerareCadouri();
    // The partner's overdue obligations of the period, one penalty line each, into NoteCreditP.
    void GenerarePenalitati();
    // The provisions of the partner's off-invoice discounts (one discount, or all when CodDisc is below 1) into
    // NoteCreditZ and, per criterion, class and rate, NoteCreditZC.
    void GenerareProvizioane(int64_t CodDisc);
    // The quantity discounts of the period's document lines by the contract's quantity breaks, into NoteCreditC.
    void GenerareCant();
    // The volume discounts of the partner's turnover over the note's period and basis: the totals into
    // MANEVRA_NOTECREDIT for the server's discount functions, then the documents or lines into NoteCreditV.
    void GenerareVolum();
    // The payment-term discounts of the partner's settled document lines (or, in forecast, of the lines as if paid
    // on their own date), into NoteCreditT.
    void GenerareTermene();
    // The document chain of an output line (order, delivery note, invoice), as the quantity lines show it.
    String GetHistory(int64_t CodDoc1, int32_t TipDoc);

    // ---- discount invoices
    // Moves an invoice's discount lines between the differences and what was invoiced: a negative code detaches.
    void UpdateDiferente(int64_t aCodIntr, int32_t aTipDoc, double Paritate, int64_t aCodIntr1);
    // The discount lines of an invoice (CodObiect, CodObiectOrig, CodObligStorno, valoare, ProcTVA).
    std::unique_ptr<TQlvDBSQLTable> GetDateFact(int64_t aCodIntr, int32_t aTipDoc, int64_t aCodIntr1);

    // ---- services the form calls on the whole note
    void SetNrDocInitial(int64_t NrDoc, int64_t CarnetDoc);
    void UpdateNewMon(const String &NewMon);
    void UpdateNewCurs();
    void ActualizeazaPrinProcent(TDataSet *DataSet, double Proc, int64_t CodServiciu, int32_t TipDisc);
    void PreiaDateDinNotaCredit(int64_t CodNCredit);

    // ---- record events the form and the framework call
    void NoteCreditValidatePost(TObject *Sender, bool &CanPost);
    void NoteCreditBeforeNetDelete(TDataSet *DataSet);

    // ---- what the module reads, each replaceable (the session's by default)
    std::function<int64_t(const String &Simbol)> Constanta;
    std::function<String(const String &Simbol)> ConstantaText;
    std::function<void(int32_t &An, int32_t &Luna)> LunaLucru;
    std::function<TDateTime()> Azi;
    std::function<int64_t()> SubunitateDoc;
    std::function<int64_t()> SubunitateSesiune;
    // The prefix of a document type in the session's document-type table.
    std::function<String(int32_t TipDoc)> PrefixTip;
    // The contract open in the contracts module: partner, currency and the period of its current annex; false when
    // none is open there (the annex's contract is then read from the server).
    std::function<bool(int64_t &Partener, int64_t &Moneda, TDateTime &Start, TDateTime &Stop)> ContractDeschis;
    // An article object in the cache: its article and name; false when unknown.
    std::function<bool(int64_t CodObiect, int64_t &CodArticol, String &Denumire)> InfoObiect;
    // The service account of an article object (0 for object 0 or an article the cache lacks).
    std::function<int64_t(int64_t CodObiect)> ContServiciu;
    // A message: text and kind (mesnc); the answer of a question (true: Yes).
    std::function<bool(const String &Msg, int32_t Tip)> Mesaj;
    // The posting of the note; its result decides the save.
    std::function<bool(TNoteCreditDB *Modul)> Contabilizare;
    // The browse view's current row when a note is deleted: CODNCREDIT, TipDoc, Corectie, Diferente, An, Luna.
    std::function<TDataSet *()> RandView;

private:
    void NoteCreditBeforeOpen(TDataSet *d);
    void NoteCreditAfterOpen(TDataSet *d);
    void NoteCreditAfterClose(TDataSet *d);
    void NoteCreditNewRecord(TDataSet *d);
    void PaginaAfterOpen(TDataSet *d);
    void ColoaneViews();
    String DetaliiContract(int64_t CodContract2);
    // Validation steps.
    bool Test2();
    bool TestProv();
    bool TestCentralizare();
    bool CheckDif();
    // Differences by kind.
    void RefaLinieCuLinie(int64_t CodObiect, TDataSet *aDataSet, int32_t TipDisc);
    void RefaTotaluri(int64_t CodObiect, TDataSet *aDataSet, int32_t TipDisc);
    void RefaPenalitate(int64_t CodObiect, TDataSet *aDataSet);
    bool ObiectAcTer(int64_t Cod);
    void RefaDupaTip(int64_t CodObiect, TDataSet *aDataSet, int32_t TipDisc);
    void StergeRanduriGoale();
    // The provision lines of the statement into the pages and the totals.
    void Provizioane(const String &Sql, int64_t Fel);
    void Termene(int64_t Contract, double Curs, bool Previzionare);
    // Appends a centralisation row for a discount object; false when the cache lacks it.
    bool RandNou(int64_t CodObiect, int64_t CodObiectAsoc, double ProcTVA, double Diferente,
                 const String &DenumireAsoc);
    std::unique_ptr<TCarnetDoc> FCarnet;
};

extern TNoteCreditDB *NoteCreditDB;

// Whether a document is a discount invoice issued from a credit note (by the document, or for an output of type 19
// or an input of type 1 by one of its lines).
bool DiscNotaCredit(int64_t CodDoc, int32_t TipDoc);
// Whether an output document is credited on credit notes; Info gets the notes' list (each on a line of its own,
// after a first line break) and is left alone otherwise.
bool CheckDocInNCredit(int64_t CodDoc, int32_t TipDoc, String &Info);
// Whether the firm posts credit notes of this type: "ContaNCreditC" for a client's (58), "ContaNCreditF" for any
// other; on only when the constant's text is the integer 1.
bool ContabilizareNoteCredit(int32_t Tip);
