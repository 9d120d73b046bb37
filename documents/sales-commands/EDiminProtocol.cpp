// The restaurant order dialog's settings and its table of chosen order lines.
#include "documents/sales-commands/EDiminProtocol.h"

#include "platform/db/Fields.h"
#include "platform/vcl/Controls.h"

// Sets up an empty in-memory table for the order lines on construction, then leaves the choice to
// the static callback, which fills that table through the dialog it is handed and returns the
// modal result.
std::function<int(TEDiminProtocol &)> TEDiminProtocol::Alegere;

TEDiminProtocol::TEDiminProtocol(TComponent *) : Articole(std::make_unique<TMemTable>(nullptr))
{
    TFieldDefs &d = Articole->FieldDefs();
    for (const char *n : {"DenRestaurant", "DenMasa", "DenSala", "Ospatar", "DenObiect", "Den_UM1", "DenReteta",
                          "RemoteDataBase", "RemoteAdmin", "DenPart"})
        d.Add(n, ftString, 200);
    for (const char *n : {"NrComanda", "CodObiect", "CodProdComp", "UmSec", "CodRestCmd", "CodPart", "TipArticol",
                          "ContServiciu"})
        d.Add(n, ftLargeint);
    for (const char *n : {"Cant", "Paritate", "Pret", "Discount", "CantProdComp"})
        d.Add(n, ftFloat);
    d.Add("Inchidere", ftDateTime);
    // The columns come from the definitions added above, so a new field must be added before this
    // call.
    Articole->CreateDataSet();
    Articole->Open();
}

TEDiminProtocol::~TEDiminProtocol() = default;

int TEDiminProtocol::ShowModal()
{
    return Alegere ? Alegere(*this) : mrCancel;
}
