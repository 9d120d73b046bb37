#pragma once
// The automatic closing entries of the chart of accounts for the working month (pseudo-document 32, "Automat"):
// the K closing against a base and a correction account, the synchronisation of turnovers and the transfer of the
// final balance, for the whole firm and per subunit. The month's earlier closing entries are read back first and
// taken out of the turnovers, so a pass recomputes the closing whole.

#include "documents/posting/CBase.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

class TDataSet;
class TQlvDBSQLTable;
class TWinControl;

// The closing columns of one account description of the month.
struct TInkDescriere
{
    int64_t CodCont1 = 0, CodCont = 0, Analitice = 0, ContBaza = 0, ContCorectie = 0, ContSold = 0,
            Participatiune = 0, ContSincronizare = 0, ContDiminuare = 0;
    int32_t TipInchidere = 0;
    String Simbol;
};

class TToolsInkid : public TToolsBase
{
public:
    explicit TToolsInkid(TKConst *aKConst);
    ~TToolsInkid() override;

    void InitConstante() override {}
    void InitNesturi() override;
    void ResetNesturi() override;
    void InitCodJurnal() override;
    void InitCodJurnal1() override;
    void SetDocKind() override;
    void BindCursors() override;
    // What NCONTRUL/NCONTSOLD do not hold of the carried-in amounts (nothing here; the per-subunit closing adds it).
    virtual void InitializareRulajPreced(TContRec &) {}
    virtual void InitializareRulajCurent(TContRec &Cont);
    void InitializareRulajCurentIFRS(TContRec &Cont, int TipDC);

    bool MakeJurnRecs(TDataSet *aErrTable, TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3,
                      int64_t aSubunit);
    bool PutInBookX(TContRec &X, TContRec &Y, TContNestObj *D, TContNestObj *C, double Val, double ValV,
                    int64_t Subunit, rFiscIFRS rTip);
    void InitContRec(TContNestObj *Nest, TContRec &Cont, int64_t Cod);
    static void EmptyRulSubunit(TContRec &Cont);
    bool DoJurnInkidere();
    bool ContValid(const String &SimbolInchidere, int64_t Cod, bool CuMesaj);
    bool Trimestrial(int32_t Tip) const;

    TContNestObj *GetNest_CCont();
    TContNestObj *GetNest_CCoresp();
    TContNestObj *GetNest_CCorectie();

    // The descriptions of the month in ascending order of symbol.
    const std::vector<TInkDescriere> &Descrieri() const { return FDescrieri; }

    TContNestObj *FNest_CCont = nullptr, *FNest_CCorectie = nullptr, *FNest_CCoresp = nullptr;
    std::unique_ptr<TQlvDBSQLTable> TmpJurnal, TmpJTable, TmpRulaj;
    int32_t CodJurnal = 0, CodJurnal1 = 0, CodRulaje = 0;
    bool CuSubunit = false, CuParticip = false;
    TContRec CCont{}, CCorectie{}, CCoresp{}, CCorespDim{};
    TJurnBuf InkColl;
    int32_t LunaCurenta = 0;

protected:
    // The end of a pass on every way out: the automatic-closing flag cleared, the progress window the pass opened
    // closed, the engine's abandon message for the result.
    struct TSfarsitTrecere
    {
        TToolsInkid *Ink;
        bool *Result, *Progres;
        TDataSet *ErrTable;
        ~TSfarsitTrecere();
    };
    using TRul8 = std::array<double, 8>;
    struct TNCont
    {
        String Simbol;
        int32_t Tip = 0, Clasa = 0;
    };
    static TContRec *SubRec(TContRec &Cont, int64_t Subunit);
    // The closing type of the subunit's own description; -1 when it has none.
    int32_t TipSubunit(int64_t CodCont1, int64_t Subunit) const;
    void DeschideCursoare();

    std::map<int64_t, TNCont> FNCont;
    std::vector<TInkDescriere> FDescrieri;
    std::map<int64_t, size_t> FDescrierePeCont;
    std::map<std::pair<int64_t, int64_t>, int32_t> FNCont1Sub;
    std::map<int64_t, TRul8> FNContRul;
    std::map<int64_t, std::vector<std::pair<int64_t, TRul8>>> FNContRulSub;
    std::map<int64_t, std::array<double, 4>> FNContSold;
    std::map<int64_t, std::vector<std::pair<int64_t, std::array<double, 4>>>> FNContSoldSub;
    std::map<std::tuple<int32_t, int64_t, int64_t>, std::pair<double, double>> FNJurnAjust;
    const TInkDescriere *FRand = nullptr;
    // The turnovers come from the session's TMP_NCONTRUL alone (one subunit, no balances, no subunit rows).
    bool FRulajeSubunit = false;

private:
    void DoInchidereK();
    bool InchidereKSet(const TContRec &A, const TContRec &B, const TContRec &M, int64_t Subunit);
    void DoSincronizare(bool Trimestru);
    void SincronizareSet(const TContRec &A, const TContRec &P, int64_t Subunit, bool Trimestru);
    void DoInchidereSold();
    void InchidereSoldSet(const TContRec &R, int64_t Subunit);
    bool ProceseazaSubunit(int64_t Subunit, bool &Trimestru) const;
};
