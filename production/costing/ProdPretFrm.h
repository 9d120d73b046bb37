#pragma once
// "Antecalcul preturi productie": the unit prices of the materials of the active recipes (or of one recipe)
// taken from their purchases over an interval of months, corrected and re-derived by the user, saved for later
// and finally approved for the server to recompute the recipes' prices; the opener applies the result (Actiune).

#include "framework/controls/QlvDBEditForm.h"
#include "platform/vcl/Dialogs.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

class TCheckBox;
class TColumn;
class TDataSet;
class TDataSource;
class TMemTable;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvNiceButton;
class TRadioGroup;
class TSpeedButton;
class TStrings;

class TFormProdPret : public TQlvDBEditForm
{
public:
    TFormProdPret(TComponent *AOwner, int64_t aCodProdComp, bool aRetGenerica, int32_t aModul,
                  bool aIndependentTransaction);
    ~TFormProdPret() override;
    String ClassName() const override { return "TFormProdPret"; }

    // ---- construction and result
    int64_t CodProdComp = 0;
    bool RetGenerica = false, IndependentTransaction = false;
    int32_t Modul = 1;
    // set by the opener after construction: opened from a recipe
    bool DinReteta = false;
    // 0 nothing to apply, else 1 (reference prices of the recipes) + 2 (preset prices of the nomenclature)
    int32_t Actiune = 0;
    bool FaraSalvare = false, SaveCreated = false, SkipChanges = false;
    int32_t OldMarja = 0, TipEvaluarePret = 2;
    String BancaCursPUV;

    std::unique_ptr<TQlvDBSQLTable> PretTable, PretDTable;
    std::unique_ptr<TMemTable> TManevra;

    // The analysis interval, months coded year x 12 + month: W - Luni + 1 to W - LuniExcluse.
    int64_t IntervalStart() const;
    int64_t IntervalEnd() const;

    // ---- commands (the buttons' handlers)
    // "Preluare#preturi#baza de date": the purchases of the interval.
    void PreluarePreturi();
    // "Test depasire  %marja": the states recomputed by the server.
    void StariServer();
    // The material grid's filters: "" all, "Stare=2" large deviations, "Pret=0" zero prices.
    void FiltreazaMateriale(const String &Filtru);
    // "Salvare pentru#prelucrare ulterioara".
    void SalvarePentruMaiTarziu();
    // "Preluare#preturi#din prelucrare".
    void PreluareDinPrelucrare();
    // "Pastreaza ultimele preturi", "Elimina extreme peste %marja".
    void PastreazaUltimele();
    void EliminaExtreme();
    // "Preturi ok#...continua calculul".
    void Aprobare();
    // "Material echivalent" on the current material.
    void MaterialEchivalent();
    // "Preluare#preturi oferta#specificata": one offer for all materials (OfertaUnica 1) or one per material.
    void PreluarePretOferta();
    // "Aduc pret ZERO#din media ofertelor", "Salveaza#preturile ZERO#in oferta fictiva".
    void PreturiZeroDinOferte();
    void PreturiZeroInOferta();
    // "Preluare#preturi#din XLS": the layout of "ImportXLS.ini" [ANTECALCUL], the file chosen by the user.
    void ImportXLS();
    void ImportXLSDinFisier(const String &Fisier);
    // "&Listare": list 297 over the interval.
    void Listare();
    // the column of the articles look-up that identifies an article in a spreadsheet
    String KeyArt;
    struct TRecImportPret
    {
        String Identificator, Denumire, DenClaseAS;
        int64_t CodObiect = 0, CodArticol = 0;
        double Pret = 0;
    };

    // ---- a material's price and states
    // The current material's details: by its article with PUGeneric 1, else by its equivalent or its object.
    void FiltreazaDetalii();
    // The current material's price from its (filtered) details, then its state.
    void RecalculPretMediu();
    void SeteazaStare();
    // The state of the current material from its details (marking them), Marja the margin in percent.
    int32_t GetStare();
    // The current material's details replaced by the purchases of CodObiectEkiv over the interval, and its
    // price derived from them.
    void PreiaEchivalent(int64_t CodObiectEkiv, const String &DenEkiv);
    // The articles module's equivalents view as this window uses it: date, information and equivalents on, its
    // stock panel over the row's object, its equivalents and purchase-price buttons; restored when the window goes.
    void PregatesteEchivalente();
    // the equivalent chosen in the stock-information panel
    int64_t CodObiectEkiv = 0;
    double ParitateEkiv = 0;
    String DenEkiv;

    // ---- the window
    TPanel *PTop = nullptr, *PLegenda = nullptr, *PGreen = nullptr, *PRed = nullptr, *PBlack = nullptr,
           *POferta = nullptr, *PAprobare = nullptr;
    TQlvDBActiveEdit *ELuni = nullptr, *ELuniExcluse = nullptr, *EMarja = nullptr, *ECate = nullptr;
    TQlvDBActiveCheckBox *CBPUGeneric = nullptr, *CBOfertaUnica = nullptr, *CBReset = nullptr;
    TCheckBox *CBPretRef = nullptr, *CBPretNom = nullptr;
    TRadioGroup *RGTipPretDin = nullptr;
    TQlvDBGrid *gPret = nullptr, *gPretD = nullptr;
    TDataSource *DSManevra = nullptr, *DSPret = nullptr, *DSPretD = nullptr;
    TSpeedButton *BToate = nullptr, *BAbateri = nullptr, *BZero = nullptr;
    TQlvGlassButton *BPrelPret = nullptr, *bPrelProd = nullptr, *BStare = nullptr, *BSave = nullptr,
                    *BPrelucrare = nullptr, *BUltimele = nullptr, *BExtreme = nullptr, *BOk = nullptr,
                    *BOfertaZero = nullptr, *BOferta = nullptr, *BOfertaMedie = nullptr, *BXLS = nullptr,
                    *BListare = nullptr;
    TQlvNiceButton *BIesire = nullptr;
    TColumn *ColoanaPret() const;

    // ---- seams for the headless runs; unset: the suite's dialogs
    std::function<int(const String &Msg, const String &Capt, TMsgDlgType Tip, TMsgDlgButtons Butoane)> Mesaj;
    std::function<void()> Semnal;
    // The error window's answer over the problems (mrRetry, mrOk, other: stop); unset: the window, modally.
    std::function<int(TDataSet *Probleme)> ArataProbleme;
    // The equivalent chosen for the material (false: none); unset: the articles module's equivalents search.
    std::function<bool(int64_t CodObiect, int64_t &CodEkiv, String &DenEkiv)> AlegeEchivalent;
    // The manual choice of products (true: OK); unset: the choice window.
    std::function<bool()> SelectieProduse;
    // An offer chosen among the rows of Oferte (null: the current offers); false: none. Unset: the offers search.
    std::function<bool(TDataSet *Oferte, int64_t &CodOferta, int64_t &Moneda, String &DenMoneda)> AlegeOferta;
    // Today's rate of a currency; unset: the server's for the bank "BancaCursPUV".
    std::function<double(int64_t Moneda)> CursMoneda;
    // The rate field corrected by the user; unset: the data panel.
    std::function<void(TDataSource *Ds, const String &Camp, const String &Titlu)> EditeazaCurs;
    // The spreadsheet chosen (false: none); unset: the open dialog.
    std::function<bool(String &Fisier)> AlegeFisier;
    // The identifiers not found; unset: the unidentified-articles window.
    std::function<void(TStrings &Mesaje)> ArataNeidentificate;
    // A version of the list chosen; unset: the versions dialog.
    std::function<bool(int32_t Id)> AlegeVersiune;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void ReadChild() override;
    void WriteChild() override;

private:
    // A procedure of the recipes' package with its arguments in order.
    static void Procedura(const char *Nume, std::initializer_list<Variant> Argumente);
    static int64_t Constanta(const char *Simbol);
    // The wait clock for as long as a command runs, whichever way it ends.
    struct TAsteptare
    {
        TAsteptare();
        ~TAsteptare();
        int vechi;
    };
    void CreeazaFereastra();
    void CreeazaManevra();
    void InitPreturi();
    void DeschideTabele();
    void InchideTabele();
    // Pending edits of the query written to its working table.
    static void Aplica(TQlvDBSQLTable *Q);
    bool LuniValide();
    void Finish();
    int Intreaba(const String &Msg, const String &Capt, TMsgDlgType Tip, TMsgDlgButtons Butoane);
    void Eroare(const String &Msg);
    void Beep();
    int32_t HM(const char *Camp) const;
    void StergeSalvarea();
    double CursOferta(int64_t Moneda);
    void CorecteazaCurs(TDataSource *Ds, const String &Moneda);
    void PretDinOfertaUnica();
    void PretDinOfertePeMaterial();
    void RezolvaImport(const TRecImportPret &Linie);
    void SelectieManuala();
    void CitestePreturi(bool Manual);
    bool BlocheazaRetete();
    bool FPretModificat = false;
    TQlvDBDataViewInfo *FVedereEkiv = nullptr;
};
