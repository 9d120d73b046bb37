#pragma once
// Perishability profiles: per month the days of shelf life a lot must still have when it is sold (indirect and
// direct distribution) and the season intervals of the year, with the expiry check of document lines.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;
class TField;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

// Month x 256 + last day of the month, February counted with 29 days.
extern const int32_t MaxZL[12];
// The day after month/day of the year (February with 29 days); 12/31 stays 12/31.
void ZiUrmatoare(int32_t Luna, int32_t Zi, int32_t &LunaUrm, int32_t &ZiUrm);
// Month names: "Ianuarie" for 1 ... "Decembrie" for 12, empty otherwise.
String DenLuna(int32_t Luna);

class TDBPerisabil : public TQlvDBModule
{
public:
    TDBPerisabil(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBPerisabil() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Perisabil = nullptr;
    TQlvDBDetailTable *Perisabil1 = nullptr, *Perisabil2 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    int32_t ultimaLuna1 = 0, xLuna1 = 0;
    int32_t ultimaLuna2 = 0, ultimaZi2 = 0, xLuna2 = 0, xZi2 = 0;
    bool SkipDataCh2 = false;
    // set while the form appends its own rows
    bool SkipDataCh = false;

    void PerisabilValidatePost(TObject *Sender, bool &CanPost);
    bool ValideazaDetalii();

    // The "+" and "-" of the two grids, the renumbering after them and the reaction to a changed interval end.
    void Adauga1();
    void Sterge1();
    void RefacIntervale1();
    void Adauga2();
    void Sterge2();
    void RefacIntervale2();
    void LunaFin1Change(TField *Sender);
    void Sfarsit2Change(TField *Sender);
    // The "Tip interval" cell's button: 1 "sezon" <-> 2 "extrasezon".
    void ComutaTipSezon();

private:
    void CapatUltim1();
    void CapatUltim2();
    void Inceput2(TDataSet *d);
    void LegaCampuri(TDataSet *d);
};

extern TDBPerisabil *DBPerisabil;

// The expiry check of document lines ("CodObiect", "TG") against the articles' perishability profiles, under the
// firm constant "ValidareTG": 0 or 2 no check, 3 warn and allow, anything else an error per line and refuse.
// TermTbl (optional) holds the lines' delivery dates ("CodObiect", "TERMEN"); without it DataRef's month is used.
bool ValidareTG(TDataSet *tbl, TDataSet *TermTbl, TDateTime DataRef, int64_t CodAgenda);
