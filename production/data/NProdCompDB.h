#pragma once
// What the document side asks of the recipes: the generic object of an article, a project's recipe and its
// summary recipe.

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;
class TKConst;
class TQlvSQLConnection;

namespace NProdCompDB
{
// The generic object (the one without attributes) of the object's article; 0 when none.
int64_t GetCodObiectGeneric(int64_t CodObiect);
// The recipe that belongs to a project (its root node's), 0 when none.
int64_t GetRetetaCorespondenta(int64_t CodProiect);
// A project of one level: its root node's recipe makes the product alone.
bool ProiectSimplu(int64_t CodProiect);
// The recipe the project records for its product (its root node's), 0 when none.
int64_t GetCodRetetaDinProiect(int64_t CodProiect);
// Generates or refreshes the project's summary recipe; its key, 0 when none was made.
int64_t GenAndUpdateRetetaCentralizatoare(int64_t CodProiect);
// A recipe's quantity, its quantity in the first unit and its price; left as they are unless exactly one recipe
// row exists.
void GetCantPretReteta(int64_t CodReteta, double &Cant, double &CantUM1, double &Pret, TDateTime DataRef,
                       TQlvSQLConnection *Connection);
// Replaces the material rows of the order line current in Comanda1 with its recipe scaled to the line: the product
// itself (TIP 0, the line's quantity) and the recipe's components (TIP 1). aMDS starts at 1 and is returned.
// Stand-in: production data modules: semi-finished products are never expanded, prices and
// dimensions of the components are not read.
void GetRecordsProdMat1(TDataSet *ProdMat, TDataSet *Comanda1, int &aMDS, int64_t CodReteta, double CantReteta,
                        double CantUM1Reteta, double PretReteta, TDateTime DataRef, bool NoSemif,
                        TQlvSQLConnection *Connection, TKConst *KConst = nullptr);
// Replaces the operation rows of the order line current in Comanda1 with its recipe's operations for the section
// and term given.
// Stand-in: production data modules: recipes keep no operations yet, so the line's rows are only
// cleared.
void GetRecordsProdMan1(TDataSet *ProdMan, TDataSet *Comanda1, int64_t CodReteta, double CantReteta,
                        double PretReteta, int64_t Sectie, int unTermen, int aMDS, TQlvSQLConnection *Connection);
// A recipe's header at a date with its labour and indirect coefficient (columns CoefIndirecte, ValMan, TotalMan,
// per unit produced) into a new table the caller frees; false (and no table) when the recipe does not exist.
bool GetInfoReteta(int64_t CodReteta, TDataSet *&Tabela, TDateTime Data);
} // namespace NProdCompDB

class TQlvDBSQLTable;
namespace NProdCompDB
{
// The recipe's header (Durata, TipReteta, Cant, Pret) as of the date into InfoReteta; true when the recipe exists.
bool GetInfoReteta(int64_t CodReteta, TQlvDBSQLTable &InfoReteta, TDateTime DataRef,
                   TQlvSQLConnection *Connection = nullptr);
} // namespace NProdCompDB

// ---- the recipe chooser of an order line
#include <functional>
class TControl;
class TQlvDBDataConnection;
namespace NProdCompDB
{
// Picks one of the recipes listed in Retete (CODPRODCOMP first) into Ales; false when cancelled. Unset: a pick list
// under the control.
using TAlegeReteta = std::function<bool(TDataSet *Retete, int64_t &Ales)>;
// The recipe of the order line current in Comand1 (its article and CantAcceptat): refused with "Cantitate acceptata
// zero ..." when nothing is accepted; with a client-order line (CodCmdCli1 above 0) that line's recipe is proposed and,
// with DinPreluari, taken without asking; with Unica the only or the default recipe is taken without asking;
// otherwise the user picks. The line's materials and labour are filled from it; true with its code, type and
// indirect-cost factor ("Reteta incoerenta" and code 0 for a recipe without quantity).
bool SelectReteta(TDataSet *CmdProdMat, TDataSet *CmdProdMan, TDataSet *Comand1, TQlvDBDataConnection *DCProdComp,
                  TControl *aCtrl, int64_t &CodReteta, int32_t &TipReteta, double &CoefInd, TDateTime DataRef,
                  int64_t Sectie, bool Unica, int64_t CodCmdCli1, bool DinPreluari, int64_t Moneda,
                  const TAlegeReteta &Alege = {});
// The rows of a query offered in a pick list under the control; the first column of the chosen row, false when none.
bool AlegeDinLista(TDataSet *Randuri, const String &Titlu, TControl *aCtrl, int64_t &Ales);
} // namespace NProdCompDB
