#pragma once
// Helpers that list callers and selection forms share: the list catalogue (procedures, version names, the
// version the user wants, the default printout version of a unit or partner), the code selectors that write
// chosen codes as filter rows, the work tables, sequences and the reference balance, and the choice queries.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TComponent;
class TQlvSQLConnection;

// ---- the list catalogue and list versions ----

// The server procedure of a list (empty when it has none); ListaName receives the name of its first version
// that has one.
String ListStoredProcName(TQlvSQLConnection *aConnection, int32_t ListID, String &ListaName);
// The name of a version; "??Cod sters: ID<id>.Ver<ver>" when the catalogue no longer holds it.
String GetListaName(int64_t Id, int64_t Ver);
// The version of a catalogue row code, -1 when the row does not exist; ID receives its list id (0 then).
int64_t GetVersiuneLista(int64_t CodLista, int64_t &ID);

// Asks which version of list Id to run (no dialog for a single version unless AfisareCu1Inreg); true when one
// was chosen, its packed reference then in Sender's Tag (untouched otherwise). CuSalvare remembers the answer.
bool CereVerLista(int64_t Id, TComponent *Sender, bool AfisareCu1Inreg, const String &Titlu, bool CuSalvare);
// Asks for several versions and the automatic choice; LVer receives the packed references in dialog order, or
// stays null when none was chosen (then false).
bool CereMultiVerLista(std::unique_ptr<std::vector<intptr_t>> &LVer, bool &AUTOMATIC, int64_t Id, TComponent *Sender,
                       bool AfisareCu1Inreg, const String &Titlu, bool CuSalvare);

// The default printout version of a management unit for that list; true (packed into Sender's Tag) when set.
bool VerListaImplicitaPeGestiune(int64_t CodGest, int32_t IdLista, TComponent *Sender);
// The default printout version of a partner, else (quiet) the user's remembered one, else for lists 101 and
// 140 the firm's constant; true (packed into Sender's Tag) when one is found.
bool VerListaImplicitaPePartener(int64_t CodPart, int32_t IdLista, TComponent *Sender, bool QuietMode);
// The delivery-disposition list of a document kind: 102, 85 or 84.
int32_t GetIdListaDispLivr(int32_t TipDoc);
// The management unit's version of that delivery-disposition list, -1 when none.
int64_t GetVerListaDispLivr(int64_t CodGest, int32_t TipDoc);
