#pragma once
// Small helpers shared by the steps of a list's run.

#include "lists/Lista.h"

#include "framework/text/MlText.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"

#include <exception>

namespace listarun
{
// The server's text of a failure, line feeds turned into carriage returns for the message box.
inline String MesajEroare(const std::exception &e)
{
    String m = dynamic_cast<const Exception *>(&e) ? static_cast<const Exception &>(e).Message()
                                                   : String::fromUtf8(e.what());
    m.replace("\n", "\r");
    return m;
}

// A failing server statement of a run, as every step reports it.
inline void Eroare(TQlvLista &L, const String &Mesaj)
{
    L.ListMultiLangMsgDlg(MlFormat("Eroare ! ##%s", {Mesaj}), "Eroare", mtError, true);
}
inline void Eroare(TQlvLista &L, const std::exception &e) { Eroare(L, MesajEroare(e)); }

// The mode switches of one run: safe mode holds for this list only (the global is cleared), with its warning.
void ModurileRularii(TQlvLista &L);
// The columns every computed list carries besides its own; the subunit details unless the list is over codes.
void ColoaneStandard(TQlvLista &L, bool CuDetaliiSubunitate);
// The computed rows into the window and grid: fields, filter, header texts, grid columns, empty-group notice.
void ArataRandurile(TQlvLista &L);
} // namespace listarun
