#pragma once
// What the dialog tests read of a form's controls.

#include "platform/vcl/StdCtrls.h"

#include <QStringList>

inline QStringList Items(TComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->Items()->Count(); ++i)
        r << c->Items()->Strings(i);
    return r;
}
