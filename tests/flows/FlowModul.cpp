// The documents as an import or a generator makes them: filled in their data modules and saved there, no window
// open. As the document generator adds new documents of a type, the module is opened once with the type's generator
// view (the supplier invoices' for receipts, the output codes' for invoices) and each document is appended to it
// after the one before; a failed save closes the module (the next document opens it anew).
#include "tests/flows/FlowFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "platform/db/MemTable.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <functional>

namespace flows
{
namespace
{
double rot(double v)
{
    return std::round(v * 100) / 100;
}

// The module's master table for the next document: the module kept from the document before when it is there
// between documents, else opened anew (Inchide first gives up what is left) with its view of the kind open.
template <class M>
TQlvDBMasterTable *ModulDeschis(M *&Modul, TQlvDBMasterTable *M::*Tabela, TQlvDBDataViewInfo *M::*View, int32_t Tip,
                                TQlvSQLConnection *c, const std::function<void()> &Inchide)
{
    if (Modul && (Modul->*Tabela)->Active() && (Modul->*Tabela)->NetState() == dsNetBrowse)
        return Modul->*Tabela;
    Inchide();
    TQlvDBModule::AllocModule(Modul, &M::Make, c);
    Modul->SetTag(Tip);
    TDataSet *v = (Modul->*View)->GetView(Tip);
    if (!v->Active())
        v->Open();
    (Modul->*Tabela)->Open();
    (Modul->*Tabela)->SkipCancelMess = true;
    return Modul->*Tabela;
}
} // namespace

void FirstWeek::ContPartenerModul(TDataSet *io, int64_t Part)
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{2024, 1};
    TMemTable m;
    const bool are = GetRecordPartCaractLuna(int32_t(Part), l.An, l.Luna, m, a) && !m.IsEmpty();
    if (io->IsEmpty())
        io->Append();
    else
        io->Edit();
    io->Fields(0)->SetAsLargeInt(Part);
    if (are)
        for (int i = 1; i < io->FieldCount(); ++i)
            if (TField *f = m.FindField(io->Fields(i)->FieldName()))
                io->Fields(i)->SetValue(f->AsVariant());
    io->Post();
}

void FirstWeek::SalveazaModul(TQlvDBMasterTable *T)
{
    if (LaSalvare)
        LaSalvare(false);
    T->NetPost();
    if (LaSalvare)
        LaSalvare(true);
}

// a receipt through its module: header, lines, one reception into management unit 1 with a stock position
// per line at the line's price, saved and posted by the module
int64_t FirstWeek::ReceptieModul(int64_t Nr, const std::vector<LinieDoc> &Linii)
{
    TQlvDBMasterTable *T = ModulDeschis(IntrariDB, &TIntrariDB::IntrTable, &TIntrariDB::V_INTRARI_FACT, 1, a,
                                        [this] { InchideIntrare(); });
    T->NetAppend();
    T->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 8));
    T->Fields(fINTRARI_NrDoc)->SetAsLargeInt(Nr);
    T->Fields(fINTRARI_Partener)->SetAsInteger(Furnizor);
    T->Fields(fINTRARI_CodLocatie)->SetAsInteger(FurnLoc);
    T->Fields(fINTRARI_CodFiscal)->SetAsInteger(FurnFisc);
    T->Fields(fINTRARI_TipTVA)->SetAsLargeInt(1);
    ContPartenerModul(IntrariDB->IoPartDoc, Furnizor);
    double valoare = 0, tva = 0;
    for (const LinieDoc &x : Linii)
    {
        valoare += rot(x.cant * x.pu);
        tva += rot(rot(x.cant * x.pu) * x.procTVA / 100);
    }
    T->Fields(fINTRARI_ValDoc)->SetAsFloat(rot(valoare + tva));
    T->Fields(fINTRARI_TVADoc)->SetAsFloat(rot(tva));
    TQlvDBDetailTable *L = IntrariDB->Intrari1;
    std::vector<int64_t> coduri;
    for (const LinieDoc &x : Linii)
    {
        L->Append();
        L->Fields(fINTRARI1_TipLinie)->SetAsString("=");
        L->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(x.obiect);
        L->Fields(fINTRARI1_CodTVA)->SetAsLargeInt(x.codTVA);
        L->Fields(fINTRARI1_ProcTVA)->SetAsFloat(x.procTVA);
        L->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
        L->Fields(fINTRARI1_Cant)->SetAsFloat(x.cant);
        L->Fields(fINTRARI1_PU)->SetAsFloat(x.pu);
        L->Fields(fINTRARI1_Valoare)->SetAsFloat(rot(x.cant * x.pu));
        L->Fields(fINTRARI1_TVA)->SetAsFloat(rot(rot(x.cant * x.pu) * x.procTVA / 100));
        L->Fields(fINTRARI1_PretOrig)->SetAsFloat(x.pu);
        L->Fields(fINTRARI1_GestImplicita)->SetAsLargeInt(Gest);
        L->Fields(fINTRARI1_ProcAdaos)->SetAsFloat(0);
        L->Post();
        coduri.push_back(L->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    }
    TQlvDBDetailTable *nir = IntrariDB->NIR;
    nir->Append();
    nir->Fields(fNIR_Gest)->SetAsInteger(Gest);
    nir->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 8));
    nir->Post();
    TQlvDBDetailTable *ns = IntrariDB->NirStoc;
    for (size_t i = 0; i < Linii.size(); ++i)
    {
        ns->Append();
        ns->Fields(fNIRSTOC_CodNir)->SetAsLargeInt(nir->Fields(fNIR_CodNir)->AsLargeInt());
        ns->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(coduri[i]);
        ns->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(Linii[i].obiect);
        ns->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
        ns->Fields(fNIRSTOC_CantFurn)->SetAsFloat(Linii[i].cant);
        ns->Fields(fNIRSTOC_CantNir)->SetAsFloat(Linii[i].cant);
        ns->Fields(fNIRSTOC_Pret)->SetAsFloat(Linii[i].pu);
        ns->Fields(fNIRSTOC_PretAchiz)->SetAsFloat(Linii[i].pu);
        ns->Fields(fNIRSTOC_ProcTVA)->SetAsFloat(Linii[i].procTVA);
        ns->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
        ns->Fields(fNIRSTOC_TipSerie)->SetAsInteger(0);
        ns->Fields(fNIRSTOC_IndexMaster)->SetAsInteger(int32_t(i + 1));
        ns->Post();
    }
    SalveazaModul(T);
    if (T->NetState() == dsNetBrowse)
        return T->Fields(fINTRARI_CodIntr)->AsLargeInt();
    InchideIntrare();
    return 0;
}

// a sale invoice through its module: header, lines, one delivery with a delivery row per line from the line's
// stock position, saved and posted by the module
int64_t FirstWeek::FacturaModul(const std::vector<LinieDoc> &Linii)
{
    TQlvDBMasterTable *T = ModulDeschis(IesiriDB, &TIesiriDB::IesTable, &TIesiriDB::V_IESIRI_GENERATOR, 19, a,
                                        [this] { InchideVanzare(); });
    Raspunsuri(IesiriDB);
    T->NetAppend();
    T->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 10));
    T->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    T->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    T->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    ContPartenerModul(IesiriDB->IoPartDoc, Client);
    double valoare = 0, tva = 0;
    for (const LinieDoc &x : Linii)
    {
        valoare += rot(x.cant * x.pu);
        tva += rot(rot(x.cant * x.pu) * x.procTVA / 100);
    }
    T->Fields(fIESIRI_Valdoc)->SetAsFloat(rot(valoare + tva));
    T->Fields(fIESIRI_Tvadoc)->SetAsFloat(rot(tva));
    TQlvDBDetailTable *L = IesiriDB->Iesiri1;
    IesiriDB->Livr->Append();
    IesiriDB->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 10));
    IesiriDB->Livr->Post();
    const auto livr = IesiriDB->Livr->Fields(fLIVR_CodLivr)->Value();
    int index = 0;
    for (const LinieDoc &x : Linii)
    {
        L->Append();
        L->Fields(fIESIRI1_Indexlocal)->SetAsInteger(++index);
        L->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        L->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(x.obiect);
        L->Fields(fIESIRI1_Codtva)->SetAsLargeInt(x.codTVA);
        L->Fields(fIESIRI1_Proctva)->SetAsFloat(x.procTVA);
        L->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L->Fields(fIESIRI1_Cant)->SetAsFloat(x.cant);
        L->Fields(fIESIRI1_Pu)->SetAsFloat(x.pu);
        L->Fields(fIESIRI1_Valoare)->SetAsFloat(rot(x.cant * x.pu));
        L->Fields(fIESIRI1_Tva)->SetAsFloat(rot(rot(x.cant * x.pu) * x.procTVA / 100));
        L->Post();
        const int64_t linie = L->Fields(fIESIRI1_Codies1)->AsLargeInt();
        TDataSet *t = IesiriDB->LivrTot;
        t->Append();
        t->Fields(fLIVRTOT_CodLivr)->SetValue(livr);
        t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
        t->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(x.obiect);
        t->Fields(fLIVRTOT_Cant)->SetAsFloat(x.cant);
        t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Gest);
        t->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
        t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
        t->Post();
        TDataSet *p = IesiriDB->Livr1;
        p->Append();
        p->Fields(fLIVR1_CodIes1)->SetAsLargeInt(linie);
        p->Fields(fLIVR1_CodLivr)->SetValue(livr);
        p->Fields(fLIVR1_CodLivrTot)->SetValue(t->Fields(fLIVRTOT_CodLivrTot)->Value());
        p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(x.pozitie);
        p->Fields(fLIVR1_CodObiect)->SetAsLargeInt(x.obiect);
        p->Fields(fLIVR1_CodIOArt)->SetAsLargeInt(1);
        p->Fields(fLIVR1_Gest)->SetAsLargeInt(Gest);
        p->Fields(fLIVR1_Paritate)->SetAsFloat(1);
        p->Fields(fLIVR1_Cant)->SetAsFloat(x.cant);
        p->Post();
    }
    SalveazaModul(T);
    if (T->NetState() == dsNetBrowse)
        return T->Fields(fIESIRI_Codies)->AsLargeInt();
    InchideVanzare();
    return 0;
}

} // namespace flows
