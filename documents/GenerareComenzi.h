#pragma once
// The order generator: builds, changes and deletes orders through the order package's working tables.
// So far it offers what deleting an order needs.

#include "platform/rtl/Classes.h"

#include <cstdint>

class TQlvSQLConnection;

class TGenerareComenzi : public TObject
{
public:
    // On the given connection (null: the main one); clears the order working tables. With order 0 it edits
    // no existing order.
    TGenerareComenzi(bool ForceCommit, int64_t CodComanda, TQlvSQLConnection *aConnection = nullptr);
    ~TGenerareComenzi() override = default;

    // Deletes the order through the order package; database errors propagate.
    void DeleteRecord(int64_t CodComanda);

    bool ForceCommit() const { return FForceCommit; }
    int64_t CodComanda() const { return FCodComanda; }

private:
    TQlvSQLConnection *FConnection;
    bool FForceCommit;
    int64_t FCodComanda;
};
