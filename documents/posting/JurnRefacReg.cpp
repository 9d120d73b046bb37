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
    auto cursors = std::make_unique<TCursors>(true);
    std::unique_ptr<TToolsRgl> motor;
    TTabeleRefacere t{Antet, Linii};
    const TLaIesireRefacere final{[&]
                                  {
                                      t.Inchide();
                                      t.Elibereaza();
                                      motor.reset();
                                      cursors.reset();
                                      SetProgressMsg("...", 0, 1, " ");
                                  }};
    motor = std::make_unique<TToolsRgl>(0, nullptr, cursors.get(), nullptr);
    TDataSet *antet = t[0], *linii = t[1];
    RuleazaPacheteRefacere(
        R, t, Fel, Progres, false, nullptr,
        [&]
        {
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            cursors->TipDoc = Tip;
            FiltreazaRefacere(linii, "CodReg = " + cod);
            linii->First();
            FiltreazaRefacere(R.TmpJurnalDoc.get(), "CodDoc = " + cod);
            FiltreazaRefacere(R.TmpJurnal1Doc.get(), "CodDoc = " + cod);
            Leaga(*cursors, antet, linii);
            cursors->JurnalDoc = R.TmpJurnalDoc.get();
            cursors->Jurnal1Doc = R.TmpJurnal1Doc.get();
            cursors->RulajDoc = R.TmpRulajDoc.get();
            motor->MakeJurnRecs(R.JurnErr.get());
        },
        nullptr);
}
} // namespace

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

void TRefacereJurnal::RefacereDistribChelt()
{
    auto cursors = std::make_unique<TRefacDistribCheltCursors>(true);
    std::unique_ptr<TToolsDistribC> motor;
    TTabeleRefacere t{"TMP_DISTRIBCHELT", "TMP_DISTRIBCHELT1", "TMP_DISTRIBCHELT2"};
    const TLaIesireRefacere final{[&]
                                  {
                                      t.Inchide();
                                      t.Elibereaza();
                                      motor.reset();
                                      cursors.reset();
                                      SetProgressMsg("...", 0, 1, " ");
                                  }};
    motor = std::make_unique<TToolsDistribC>(0, nullptr, cursors.get(), nullptr);
    TDataSet *antet = t[0];
    RuleazaPacheteRefacere(
        *this, t, "DISTRIBCHELT", "Parcurg distrib.chelt.", false, nullptr,
        [&]
        {
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            cursors->TipDoc = 76;
            for (size_t i = 1; i < t.Count(); ++i)
                FiltreazaRefacere(t[i], "CodDistribChelt = " + cod);
            FiltreazaRefacere(TmpJurnalDoc.get(), "CodDoc = " + cod);
            FiltreazaRefacere(TmpJurnal1Doc.get(), "CodDoc = " + cod);
            cursors->DistribChelt = antet;
            cursors->DistribChelt1 = t[1];
            cursors->DistribChelt2 = t[2];
            cursors->JurnalDoc = TmpJurnalDoc.get();
            cursors->Jurnal1Doc = TmpJurnal1Doc.get();
            cursors->RulajDoc = TmpRulajDoc.get();
            motor->MakeJurnRecs(JurnErr.get());
        },
        nullptr);
}
