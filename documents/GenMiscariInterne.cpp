// The generator of internal-movement documents.
#include "documents/GenMiscariInterne.h"
#include "documents/posting/CBase.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

TGenerareMiscariInterne::TGenerareMiscariInterne(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *Conexiune,
                                                 TKConst *Constante)
    : FTipDoc(TipDoc), FCodDoc(CodDoc), FConexiune(NVLConnection(Conexiune)), FConstante(Constante)
{
    FConexiune->ExecuteDirect("BEGIN <PERFORM> PKG_MISCARI_INTERNE.EMPTY_TRANSF_TEMPTABLES(); END;");
    TMP_TRANSF = Deschide("TMP_TRANSF");
    TMP_TRANSF1 = Deschide("TMP_TRANSF1");
    TMP_TRANSFLINK = Deschide("TMP_TRANSFLINK");
    TMP_NIR = Deschide("TMP_NIR");
    TMP_NIRSTOC = Deschide("TMP_NIRSTOC");
    TMP_NIRSER = Deschide("TMP_NIRSER");
    TMP_LIVR = Deschide("TMP_LIVR");
    TMP_LIVR1 = Deschide("TMP_LIVR1");
    TMP_LIVRTOT = Deschide("TMP_LIVRTOT");
    TMP_LIVRVAL = Deschide("TMP_LIVRVAL");
    TMP_JURNAL = Deschide("TMP_JURNAL");
    TMP_JURNAL1 = Deschide("TMP_JURNAL1");
    TMP_RULAJ = Deschide("TMP_RULAJ");
}

TGenerareMiscariInterne::~TGenerareMiscariInterne() = default;

TDataSet *TGenerareMiscariInterne::Deschide(const char *Tabela)
{
    auto t = std::make_unique<TQlvDBSQLTable>(nullptr);
    t->SetConnection(FConexiune);
    t->SetSQLText(String("SELECT * FROM ") + Tabela);
    t->UpdateOptions().UpdateTableName = Tabela;
    t->SetCachedUpdates(true);
    t->Open();
    t->UpdateOptions().KeyFields = t->Fields(0)->FieldName();
    TDataSet *d = t.get();
    FContoare[d] = 0;
    FTabele[d] = std::move(t);
    return d;
}

String TGenerareMiscariInterne::PrefixDoc() const
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(FConexiune);
    q.SetSQLText("SELECT PREFIX FROM QLVADMIN.MAKETEPROPRII WHERE IDDOCUMENT = " + IntToStr(FTipDoc) +
                 " ORDER BY CODFIRMA NULLS LAST");
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString().trimmed();
}

namespace
{
void Pune(TDataSet *t, int Pozitie, const Variant &v)
{
    if (Pozitie < t->FieldCount())
        t->Fields(Pozitie)->SetValue(v);
}
Variant Nr(int64_t x)
{
    return Variant(static_cast<long long>(x));
}
} // namespace

void TGenerareMiscariInterne::ScrieAntete(const TAntet &A)
{
    TDataSet *h = TMP_TRANSF;
    h->Append();
    Pune(h, 0, Nr(IdNou(h)));
    Pune(h, 1, Nr(FTipDoc));
    Pune(h, 2, Nr(0));
    Pune(h, 3, Nr(0));
    Pune(h, 4, Nr(1));
    Pune(h, 5, Variant(PrefixDoc()));
    Pune(h, 6, Nr(A.Carnet));
    Pune(h, 7, Nr(A.Nr));
    h->Fields(8)->SetAsDateTime(A.Data);
    Pune(h, 13, Nr(A.An));
    Pune(h, 14, Nr(A.Luna));
    Pune(h, 19, Nr(A.Subunitate));
    Pune(h, 22, Nr(0));
    Pune(h, 24, Nr(A.UserID));
    Pune(h, 31, Variant(A.Serie));
    h->Post();
    TDataSet *lv = TMP_LIVR;
    lv->Append();
    Pune(lv, 0, Nr(-1));
    Pune(lv, 1, Nr(0));
    Pune(lv, 4, Nr(A.CarnetLivr));
    Pune(lv, 5, Nr(A.NrLivr));
    lv->Fields(6)->SetAsDateTime(A.Data);
    Pune(lv, 8, Nr(FTipDoc));
    Pune(lv, 9, Nr(0));
    Pune(lv, 10, Nr(0));
    Pune(lv, 11, Nr(1));
    lv->Post();
}

int64_t TGenerareMiscariInterne::IdNou(TDataSet *Tabela) { return --FContoare[Tabela]; }

void TGenerareMiscariInterne::ScrieJurnal()
{
    TDataSet *h = TMP_TRANSF, *j = TMP_JURNAL;
    if (h->State() == dsEdit || h->State() == dsInsert)
        h->Post();
    // the caller's own records stay as they are
    if (h->IsEmpty() || !j->IsEmpty())
        return;
    h->First();
    j->Append();
    Pune(j, 0, Nr(IdNou(j)));
    Pune(j, fTMP_JURNAL_AN, h->Fields(13)->AsVariant());
    Pune(j, fTMP_JURNAL_LUNA, h->Fields(14)->AsVariant());
    Pune(j, fTMP_JURNAL_DATADOC, h->Fields(8)->AsVariant());
    Pune(j, fTMP_JURNAL_TIPDOC, Nr(FTipDoc));
    j->Post();
}

bool TGenerareMiscariInterne::DoPostRecord()
{
    RecID = 0;
    EroareOracle.clear();
    try
    {
        ScrieJurnal();
        for (TDataSet *d : {TMP_TRANSF, TMP_TRANSF1, TMP_TRANSFLINK, TMP_NIR, TMP_NIRSTOC, TMP_NIRSER, TMP_LIVR,
                            TMP_LIVR1, TMP_LIVRTOT, TMP_LIVRVAL, TMP_JURNAL, TMP_JURNAL1, TMP_RULAJ})
        {
            if (d->State() == dsEdit || d->State() == dsInsert)
                d->Post();
            if (d->ChangeCount() > 0)
            {
                if (d->ApplyUpdates(0) > 0)
                    throw Exception(d->RowError());
                d->CommitUpdates();
            }
        }
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(FConexiune);
        sp.SetProcName("PKG_MISCARI_INTERNE.SP_POSTRECORDS");
        sp.Params()[0].SetDataType(ftFMTBcd);
        sp.Params()[0].SetAsLargeInt(FCodDoc > 0 ? 0 : 1);
        sp.Params()[1].SetDataType(ftFMTBcd);
        sp.Params()[1].SetAsLargeInt(FCodDoc);
        sp.ExecProc();
        RecID = sp.Params()[1].AsLargeInt();
        return true;
    }
    catch (const std::exception &e)
    {
        const auto *x = dynamic_cast<const Exception *>(&e);
        String m = x ? x->Message() : String::fromUtf8(e.what());
        EroareOracle = m.replace("\n", "\r\n\r\n");
        return false;
    }
}
