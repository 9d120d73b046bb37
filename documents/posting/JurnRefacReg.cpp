// The journal rebuild of currency regularisations (partners, cash and bank, personnel, OSS VAT) and of cost
// distributions: the server puts one packet of documents at a time, with their lines, into the working tables;
// the lines are narrowed to each document in turn and the kind's engine posts it into the rebuild's packet datasets.
#include "documents/posting/JurnRefac.h"

#include "accounting/notes/CBaseDC.h"
#include "accounting/notes/crglBase.h"
#include "documents/posting/JurnRefacTabele.h"
#include "documents/posting/RefacJurnCursors.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <functional>
#include <memory>

namespace
{
// One kind: its packet name, line table, type and how the cursors take the header and the lines.
template <class TCursors>
void RefacereRegKind(TRefacereJurnal &R, const char *Fel, const char *Antet, const char *Linii, int32_t Tip,
                     const char *Progres,
                     const std::function<void(TCursors &, TDataSet *, TDataSet *)> &Leaga)
{
    // The cursor set is declared before the engine that keeps working through it, so on leaving
    // the engine is destroyed first. Both are made once and serve all the documents of the kind.
    TCursors c(true);
    TToolsRgl motor(0, nullptr, &c, nullptr);
    // The detail table of each regularisation kind, OSS included, is narrowed by its CodReg
    // column: for a header whose first column is 512 the line filter becomes "CodReg = 512".
    RefacereDocumente(R, {Antet, Linii}, Fel, Progres, "CodReg", c, Tip,
                      [&](TTabeleRefacere &t)
                      {
                          // The filter has just been changed for this document, so the lines are
                          // put back on their first visible row before the engine gets them.
                          t[1]->First();
                          // RefacereDocumente owns the tables, so they can be bound only in here,
                          // and the pointers left in the cursor set are good only until it
                          // returns.
                          Leaga(c, t[0], t[1]);
                          motor.MakeJurnRecs(R.JurnErr.get());
                      });
}
} // namespace

// Partners, cash and bank, and personnel share the header table TMP_REG and differ in line table,
// type and packet name. Since each run refills that table, two of these kinds must not run at the
// same time.
void TRefacereJurnal::RefacereReg()
{
    RefacereRegKind<TRefacRegCursors>(*this, "REG", "TMP_REG", "TMP_REG1", 46, "Parcurg regularizari parteneri ...",
                                      [](TRefacRegCursors &c, TDataSet *h, TDataSet *l)
                                      {
                                          c.Reg = h;
                                          c.Reg1 = l;
                                      });
}

void TRefacereJurnal::RefacereRegTrezor()
{
    RefacereRegKind<TRefacRegTrezorCursors>(*this, "REGTREZOR", "TMP_REG", "TMP_REGTREZOR1", 45,
                                            "Parcurg regularizari Casa/Banca ...",
                                            [](TRefacRegTrezorCursors &c, TDataSet *h, TDataSet *l)
                                            {
                                                c.Reg = h;
                                                c.RegTrezor1 = l;
                                            });
}

void TRefacereJurnal::RefacereRegPers()
{
    RefacereRegKind<TRefacRegPersCursors>(*this, "REGPERS", "TMP_REG", "TMP_REGPERS1", 47, "Parcurg regularizari personal ...",
                                          [](TRefacRegPersCursors &c, TDataSet *h, TDataSet *l)
                                          {
                                              c.Reg = h;
                                              c.RegPers1 = l;
                                          });
}

// This kind has a header table of its own, TMP_REGOSS, and so binds RegOSS instead of Reg.
void TRefacereJurnal::RefacereRegOSS()
{
    RefacereRegKind<TRefacRegOSSCursors>(*this, "REGOSS", "TMP_REGOSS", "TMP_REGOSS1", 108,
                                         "Parcurg regularizari OSS ...",
                                         [](TRefacRegOSSCursors &c, TDataSet *h, TDataSet *l)
                                         {
                                             c.RegOSS = h;
                                             c.RegOSS1 = l;
                                         });
}

// A distribution has two detail tables and another engine, so it calls RefacereDocumente directly.
// Both details are narrowed by CodDistribChelt, and the journals are already filtered and bound
// when the callback runs.
void TRefacereJurnal::RefacereDistribChelt()
{
    TRefacDistribCheltCursors c(true);
    TToolsDistribC motor(0, nullptr, &c, nullptr);
    RefacereDocumente(*this, {"TMP_DISTRIBCHELT", "TMP_DISTRIBCHELT1", "TMP_DISTRIBCHELT2"}, "DISTRIBCHELT",
                      "Parcurg distrib.chelt.", "CodDistribChelt", c, 76,
                      [&](TTabeleRefacere &t)
                      {
                          // The indexes follow the order of the table list given above; reordering
                          // that list would bind the wrong tables here.
                          c.DistribChelt = t[0];
                          c.DistribChelt1 = t[1];
                          c.DistribChelt2 = t[2];
                          motor.MakeJurnRecs(JurnErr.get());
                      });
}
