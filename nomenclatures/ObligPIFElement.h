#pragma once
// What the payment terms editor needs of a document's obligation element: its terms table (a memory table
// shaped like the element's obligations), the document's obligations object and the operations that keep each
// term's obligation in step. The treasury layer implements it.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TMemTable;
class TQlvSQLConnection;

// Positions in the terms table.
namespace termen
{
constexpr int Cheie = 0, Termen = 2, Valoare = 3, TipPlata = 7, Majorari = 8, Gratie = 14, Flag1 = 21, Flag2 = 22,
              Poz28 = 28, Procent = 30, Zile = 31, NrTermen = 44;
}

// The document's obligations.
struct TObligPIF
{
    double ValDoc = 0;
    double FMajorari = 0;
    int FGratie = 0;
    int FSplitTVA = 0;
    // Bit mask of the partner's allowed payment modes (0: any).
    int FModPlataPart = 0;
    int ModPlataImplicit = 0;
    TQlvSQLConnection *FConnection = nullptr;
};

class TObligPIFElement
{
public:
    virtual ~TObligPIFElement() = default;

    TMemTable *Termene = nullptr;
    TObligPIF *FOwner = nullptr;
    int FSemnificatie = 0;
    int IndexTermene = 0;
    bool flgFromTermen = false, flgFromZile = false, fSkipTermenDataChange = false, ModificareManuala = false;
    TDateTime DataReferinta;
    bool AreDataReferinta = true;
    int ZileImplicite = 0;

    // An obligation of the current term can no longer be deleted; unless quiet, says so.
    virtual bool ObligatiiStinse(bool Quiet) = 0;
    // The document is being added or edited.
    virtual bool DocumentInEditare() const = 0;
    virtual double ValoareTotala() const = 0;
    virtual double SumaValori() const = 0;
    virtual double SumaProcente() const = 0;
    virtual double GetRestValoare() const = 0;
    virtual bool ValideazaValoare() = 0;
    virtual bool ValideazaProcent() = 0;
    virtual void ValoareObligFromProcent(double ValoareImplicita) = 0;
    virtual void SetObligFieldsFromTermenFields(TDataSet *Termene, const std::vector<int> &Pozitii) = 0;
    virtual void NewObligFromTermen() = 0;
    virtual void DeleteObligFromTermen() = 0;
    virtual bool TermeneValide() = 0;
    virtual bool Valid_Neconcord_Stingeri_Oblig() = 0;
};
