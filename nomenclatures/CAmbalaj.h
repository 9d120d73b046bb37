#pragma once
// The packagings of an article: the check of closing their form and the returnable toggle.

class TDataSet;

// Closing the packagings: a row being edited is posted and every row's packed quantity must be above 0, else the
// message is shown and the form stays open. A browsing table closes without checks.
bool PoateInchideAmbalaje(TDataSet *NArtAmb);
// The returnable mark of the current row: 0 becomes 1, 1 becomes 0.
void ComutaReturnabil(TDataSet *NArtAmb);
