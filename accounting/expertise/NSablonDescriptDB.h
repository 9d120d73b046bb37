#pragma once
// Descriptor templates: a named distribution of 100 % over values of one analysis descriptor, chosen by the
// expertise's distribution dialogs and by a fixed asset. One template is edited in TMP_SABLONDESCRIPT and
// TMP_SABLONDESCRIPT1 and saved by PKG_SABLONDESCRIPT.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TObject;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;

// Column positions of the working tables.
inline constexpr int fSD_CodSablon = 0, fSD_Denumire = 1, fSD_CodDescriptor = 3;
inline constexpr int fSD1_Cheie = 0, fSD1_CodSablon = 1, fSD1_CodDescriptor1 = 2, fSD1_Procent = 3, fSD1_Valoare = 4;

class TDBSablonDescript : public TQlvDBModule
{
public:
    TDBSablonDescript(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBSablonDescript() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *sablonDescript = nullptr;
    TQlvDBDetailTable *sablonDescript1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    // The descriptor whose templates ViewMic lists (0: all).
    int64_t CodDescriptor = 0;

    void sablonDescriptValidatePost(TObject *Sender, bool &CanPost);
    void ViewMicBeforeOpen(TObject *Sender);

    // A chosen value of the descriptor: nothing when the template has it already; else it goes into the current
    // line (PeLiniaCurenta) or a new one, at 100 % when it is the template's only line. True when written.
    bool AdaugaValoare(int64_t CodDescriptor1, const String &Valoare, bool PeLiniaCurenta);
    // Every line gets an equal share of 100, at 2 decimals; the last takes what is left.
    void ImparteEgal();
    // Deletes every line of the template.
    void StergeLiniile();
    // The equal shares of 100 for N lines.
    static std::vector<double> ProcenteEgale(int N);
};

extern TDBSablonDescript *DBSablonDescript;
