#pragma once
// The rules the secondary and the tertiary chart share: symbol, class and level before a save, the checks
// before a save and before a delete, and which main accounts point to an account. Each chart names its tables.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDetailAnLuna;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TCanvas;
class TBitmap;
class TQlvDBModule;

struct TPlanAux
{
    const char *Tabel;     // NCONTS / NCONTT
    const char *Cod;       // CODCONTS / CODCONTT
    const char *Rulaje;    // NCONTRULS / NCONTRULT
    const char *Asociere;  // the column of NCONT1 that names an account of this chart
    bool ClasaDinSimbol;   // a root's symbol must begin with 1 to 9 and the class keeps one digit
    const char *Texte;     // the decoded texts dropped after a save
};

extern const TPlanAux PlanSecundar, PlanTertiar;

class TReguliPlanAux
{
public:
    TReguliPlanAux(const TPlanAux &Plan, TQlvDBMasterTable *&Master, TDataSet *&Descrieri,
                   std::unique_ptr<TDetailAnLuna> &DetailObj, TQlvDBModule *Modul);

    String GetSimbolParinte(int64_t CodParinte) const;
    int32_t GetNivelCont(int64_t CodParinte) const;
    String ExtractAnalitic(const String &Simbol, int64_t CodParinte) const;
    bool CheckCanDelete(int64_t aCode) const;
    void BeforePost(TDataSet *DataSet) const;
    void ValidatePost(bool &CanPost) const;
    void BeforeNetDelete() const;
    // The events both charts' components share: descriptions, balances and turnovers of the working month, the
    // turnovers (not a detail) reaching the working table before the account is written back, the views' trees.
    void LeagaEvenimente(TQlvDBDetailTable *Rulaje, TQlvDBDetailTable *Solduri, TQlvDBDataViewInfo *Browse,
                         TQlvDBDataViewInfo *Pick);

private:
    bool AnaliticeActive(int64_t Cod) const;
    const TPlanAux &FPlan;
    TQlvDBMasterTable *&FMaster;
    TDataSet *&FDescrieri;
    std::unique_ptr<TDetailAnLuna> &FDetailObj;
    TQlvDBModule *FModul;
};

// True when main accounts point to account Cod of the chart (through Plan.Asociere) in the description in force
// in month AnLuna or a later one (AnLuna below 1: any description); their symbols in SymbList joined by ", ".
bool ContAuxAsociat(const TPlanAux &Plan, int64_t Cod, int64_t AnLuna, String &SymbList);

// The glyph of a browse row in month code M: glSurub for an inactive account, else glPermis while one of its
// analytics is described only from a later month; -1 for none.
int IconContAux(TDataSet *Row, int32_t M);
// The glyph drawn as a tree icon (glSurub also turns the row's text grey); false for none (-1) or no image.
bool PicteazaGlifaCont(TCanvas *Canvas, TBitmap *Bitmap, int Glifa);
// The regular grey text of an inactive account.
void TextGriCont(TCanvas *Canvas);
// Binds the tree drawing of a chart's browse or pick view: node level and leaf, the glyph, grey inactive rows.
void LeagaArborePlanAux(TQlvDBDataViewInfo *View);
// The window and the grid of a chart's browse view (Browse) or its pick view.
void AsazaVederePlanAux(TQlvDBDataViewInfo *View, bool Browse);
