#pragma once
// The next free code of a nomenclature: article codes as EAN-13 / EAN-8 bar codes (with or without the firm's
// prefix, and the in-store scale codes: a two-digit prefix beginning with "2", five digits of article number and
// zeros, no check digit), partner codes and serial numbers; and the check digit of EAN-13, EAN-8 and EAN-12 codes.
//
// A manager lives for one generation run. Article codes are locked on the server for the user before they are
// handed out (codes locked by anyone count as used at the next load); the caller releases its locks when done
// (DeblocheazaCoduriArt).

#include "session/ConstGlobals.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <set>

class TDataSet;

enum tNomType : int32_t
{
    nart,
    npart,
    nserii
};

// The GS1 modulo-10 check digit of the first 12, 7 or 11 characters of Sir; unless Silent, a text of another
// length or not numeric is refused with a warning and an empty result.
String GetCheckDigit(const String &Sir, TBarCodeTip BarCodeType, bool Silent);

class TQlvSQLConnection;

class TCodeManager : public TObject
{
public:
    // Loads the used codes; a failed load is shown and ends the caller's operation (silent abort), so that no
    // code already in use is handed out.
    TCodeManager(int64_t Start, const String &aField, TBarCodeTip aBarCodeType, tNomType aNomType,
                 int16_t aTipCodEAN13, const String &aPrefixEAN13, TNotifyEvent aLoadFromFileProc = nullptr,
                 bool InclusivNartAmb = false, bool InclusivCodAlt = false);
    ~TCodeManager() override;

    // The next free code, with its check digit except for scale codes. A missing or too long prefix (kind 2) and
    // a number that no longer fits are shown once and end the caller's operation through a silent abort.
    String GetNext();
    // Registers one used code: a full code (data digits and check digit) beginning with the prefix.
    bool AddFromField(const String &Code);
    void DoLoadFromFile(TDataSet *Nom, const String &aField);
    bool LoadFromFile();

    TBarCodeTip BarCodeType = bctEAN13;
    int Digits = 12;
    std::set<String> aCodeList; // used codes without check digit, and the start code
    int64_t FStart = 0;
    String FField;
    String FPrefix;
    int FLungimePrefix = 0;
    tNomType FNomType = nart;
    bool FInclusivNArtAmb = false, FInclusivCodAlt = false;
    int16_t KConstTipCodEAN13 = 0;
    String KConstPrefixEAN13;
    bool PentruCantar = false;
    // The error of the last failed load.
    String FEroareIncarcare;

private:
    String SqlCoduriFolosite() const;
    bool BlocheazaPeServer(const String &Cod) const;
};

// Releases the article codes the session's user locked while generating ("CODEXTERN" or "CODINTERN").
void DeblocheazaCoduriArt(const String &aField);
// Releases the serial codes generated in this session (its document window) and not stored; on C when given.
// A failure is traced, not raised: the reservations then go with the session.
void DeblocheazaSerii(TQlvSQLConnection *C = nullptr);
