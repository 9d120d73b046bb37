#pragma once
// The Eltrade register's driver program faked on the event loop: it takes the receipt file of user 1 from its
// folder, keeps its text and answers with a report file, the sign of a printed receipt.
#include "tests/retail/fiscal/FakeFolderDriver.h"

#include <QByteArray>
#include <QTemporaryDir>

struct FakeEltrade
{
    QTemporaryDir dir;
    QByteArray cerere;
    FakeFolderDriver drv{[this](int)
                         {
                             const QString c = dir.filePath("Quelvar_1.bon");
                             if (!cerere.isEmpty() || !QFile::exists(c))
                                 return;
                             cerere = FakeFolderDriver::Citeste(c);
                             FakeFolderDriver::Scrie(dir.filePath("Quelvar_1.rep"), "raport");
                         }};
};
