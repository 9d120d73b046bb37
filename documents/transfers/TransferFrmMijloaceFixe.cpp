// The transfer window's link of a line to the improvements of a fixed asset: the asset chosen among those of the
// line's article, one asset per note, the improvements taken over through the source chooser and their value added
// to the line's price.
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/TransferFrmTools.h"

#include "assets/MifixDB.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

using namespace transfdb;

namespace
{
void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// The delivered stock position of the line, 0 when it has no delivery line.
int64_t GetCodNirstoc(TDataSet *Livr1, int64_t CodTransf1)
{
    if (!Livr1 || !Livr1->Active())
        return 0;
    TMemTable c(nullptr);
    c.CloneCursor(*Livr1);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fLIVR1_CodIes1)->AsLargeInt() == CodTransf1)
            return c.Fields(fLIVR1_CodNirStoc)->AsLargeInt();
    return 0;
}
// The chooser walks the lines: the line the command started from made current again.
void LaLinie(TDataSet *l, int64_t CodTransf1)
{
    if (l->Fields(fTRANSF1_CodTransf1)->AsLargeInt() == CodTransf1)
        return;
    for (l->First(); !l->Eof(); l->Next())
        if (l->Fields(fTRANSF1_CodTransf1)->AsLargeInt() == CodTransf1)
            return;
}
} // namespace

void TFrmTransf::DoLinkImbunatatiri()
{
    TTransfDB *m = M();
    TDataSet *l = m->Transf1;
    if (!l->Active() || l->IsEmpty())
        return;
    TQlvDBModule::AllocModule(MifixDB, &TMifixDB::Make, Qlv32_MainSQLConnection);
    MifixDB->CodObiect = l->Fields(fTRANSF1_CodObiect)->AsLargeInt();
    // the filter back to all assets and the line's link checked, whatever happened
    struct Final
    {
        TFrmTransf *F;
        TDataSet *L;
        int64_t Linie;
        ~Final()
        {
            if (MifixDB)
                MifixDB->CodObiect = 0;
            LaLinie(L, Linie);
            F->DoCheckLinkImbunatatiri();
        }
    } final{this, l, l->Fields(fTRANSF1_CodTransf1)->AsLargeInt()};
    if (MifixDB->CodObiect == 0)
        return;
    const int64_t linie = l->Fields(fTRANSF1_CodTransf1)->AsLargeInt();
    const int64_t vechi = l->Fields(fTRANSF1_CodMifix)->AsLargeInt();
    if (!DSMifix)
    {
        DSMifix = new TQlvDBDataConnection(this);
        DSMifix->SetName("DSMifix");
    }
    // the view is made again so that it reads the article just set
    DSMifix->ReleaseDataConnection();
    DSMifix->SetDataSet(MifixDB->ViewImbunatatiri());
    if (!CautaMijlocFix)
        CautaMijlocFix = [this](TDataSet *, int64_t Initial) -> TDataSet *
        {
            DSMifix->EnsureConnected();
            TQlvDBDataViewProps *p = DSMifix->Props();
            if (!p)
                return nullptr;
            QChar k(13);
            return p->ShowSearch(k, LArtDoc, -1, Initial, -1) == mrOk ? p->View() : nullptr;
        };
    TDataSet *a = CautaMijlocFix(DSMifix->DataSet(), vechi);
    if (!a || a->IsEmpty())
        return;
    const int64_t mf = a->FieldByName("CodMifix")->AsLargeInt();
    // SelectieValida: one asset per note
    if (mf > 0)
    {
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fTRANSF1_CodTransf1)->AsLargeInt() != linie && c.Fields(fTRANSF1_CodMifix)->AsLargeInt() == mf)
            {
                Eroare("Exista deja pe document o referinta la acest mijloc fix");
                return;
            }
    }
    if (mf != vechi)
        m->StergeDinImbMifixLink(linie);
    // the asset's price, or that of the stock position the line was delivered from
    // Stand-in: assets/MifixDB: the assets' choice view has no price; an undelivered line starts from 0
    double pret = a->FindField("Pret") ? a->FindField("Pret")->AsFloat() : 0;
    if (const int64_t poz = GetCodNirstoc(m->Livr1, linie); poz != 0)
    {
        auto q = qlvtools::OpenSql("SELECT PRET FROM <OWNER>.NIRSTOC WHERE CODNIRSTOC = " + IntToStr(poz));
        if (!q->IsEmpty())
            pret = q->Fields(0)->AsFloat();
    }
    InEditare(l);
    l->Fields(fTRANSF1_CodMifix)->SetAsLargeInt(mf);
    l->Fields(fTRANSF1_InfoMF)->SetAsString(
        mf > 0 ? a->FieldByName("NrInventar")->AsString() + "/" + a->FieldByName("Denumire")->AsString() : String());
    l->Post();
    if (mf <= 0)
        return;
    // DoMakeLink: the asset's open improvements
    TPornit import(flgFromImport);
    std::unique_ptr<TESelAvizCmd> s(new TESelAvizCmd(mImbMifix, int32_t(mf), m->DataDoc(), l, m->ImbMifixLink,
                                                     m->ImbMifixLinkInitial, 0, 0, 0, false));
    if (!s->ViewNesosite || !s->ViewNesosite->Active() || s->ViewNesosite->IsEmpty())
    {
        Eroare("Nu exista in evidenta imbunatatiri pentru acest mijloc fix");
        return;
    }
    s->DoDeleteDocRecord = [this](TObject *) { DeleteLArtDoc(); };
    s->DoSelectAvizCmd();
    LaLinie(l, linie);
    if (s->ValImbunatatiri != 0)
    {
        InEditare(l);
        l->Fields(fTRANSF1_Pret)->SetAsFloat(pret + s->ValImbunatatiri);
        l->Post();
    }
}

void TFrmTransf::DoCheckLinkImbunatatiri()
{
    TTransfDB *m = M();
    TDataSet *l = m->Transf1;
    if (!l->Active() || l->IsEmpty())
        return;
    const int64_t linie = l->Fields(fTRANSF1_CodTransf1)->AsLargeInt();
    TDataSet *k = m->ImbMifixLink;
    if (k && k->Active())
    {
        TMemTable c(nullptr);
        c.CloneCursor(*k);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fIMBMIFIXLINK_CodTransf1)->AsLargeInt() == linie)
                return;
    }
    if (l->Fields(fTRANSF1_CodMifix)->AsLargeInt() == 0 && l->Fields(fTRANSF1_InfoMF)->AsString().isEmpty())
        return;
    InEditare(l);
    l->Fields(fTRANSF1_CodMifix)->SetAsLargeInt(0);
    l->Fields(fTRANSF1_InfoMF)->SetAsString(String());
    l->Post();
}
