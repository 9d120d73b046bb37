/*
 * Sets up an ownerless form that only borrows the caller's dataset.
 */
#include "sales/SelContrTermene.h"

TSelContrTermeneFrm::TSelContrTermeneFrm(TDataSet *aDataSet) : TForm(nullptr), DataSet(aDataSet)
{
    SetName("SelContrTermeneFrm");
    SetCaption("Facturare multipla");
}
