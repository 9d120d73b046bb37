// The generator of internal-movement documents.
#include "documents/GenMiscariInterne.h"
#include "documents/generator/DocGenerator.h"
#include "documents/posting/CBase.h"
#include "documents/posting/RefacJurnCursors.h"
#include "documents/transfers/cbaseTr.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

// The order matters: the server's working tables are emptied, an existing note is loaded into
// them, and only then are they opened, so that the datasets start from that note's rows.
// FConnection is declared before FTabele and is therefore already resolved when FTabele receives
// it.
TGenerareMiscariInterne::TGenerareMiscariInterne(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *Conexiune,
                                                 TKConst *Constante)
    : FConnection(NVLConnection(Conexiune)), FKConst(Constante), FTipDoc(TipDoc),
      FTabele(std::make_unique<docgen::TTabeleLucru>(FConnection))
{
    Clear_Table_And_Commit("TMP_TRANSF", FConnection);
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_MISCARI_INTERNE.EMPTY_TRANSF_TEMPTABLES(); END;");
    RecID = CodDoc;
    if (RecID > 0)
        docgen::BlocheazaSiIncarca(FConnection, "PKG_MISCARI_INTERNE", RecID);
    // Every opened table gets its own counter at 0, from which IdNou counts down.
    auto d = [&](const char *t) {
        TDataSet *x = FTabele->Deschide(t);
        FContoare[x] = 0;
        return x;
    };
    TMP_TRANSF = d("TMP_TRANSF");
    TMP_TRANSF1 = d("TMP_TRANSF1");
    TMP_TRANSFLINK = d("TMP_TRANSFLINK");
    TMP_NIR = d("TMP_NIR");
    TMP_NIRSTOC = d("TMP_NIRSTOC");
    TMP_NIRSER = d("TMP_NIRSER");
    TMP_LIVR = d("TMP_LIVR");
    TMP_LIVR1 = d("TMP_LIVR1");
    TMP_LIVRTOT = d("TMP_LIVRTOT");
    TMP_LIVRVAL = d("TMP_LIVRVAL");
    TMP_JURNAL = d("TMP_JURNAL");
    TMP_JURNAL1 = d("TMP_JURNAL1");
    TMP_RULAJ = d("TMP_RULAJ");
    // The cursors point at the same datasets the caller fills, so the journal is built from those
    // rows without a copy. JurnTool holds a plain pointer to the cursors; it is declared after
    // them in the class and so is destroyed before them.
    InterneCursors = std::make_unique<TRefacInterneCursors>(true);
    InterneCursors->TipDoc = TipDoc;
    InterneCursors->Transf = TMP_TRANSF;
    InterneCursors->Transf1 = TMP_TRANSF1;
    InterneCursors->Nir = TMP_NIR;
    InterneCursors->NirStoc = TMP_NIRSTOC;
    InterneCursors->LivrTot = TMP_LIVRTOT;
    InterneCursors->Livr = TMP_LIVR;
    InterneCursors->Livr1 = TMP_LIVR1;
    InterneCursors->JurnalDoc = TMP_JURNAL;
    InterneCursors->Jurnal1Doc = TMP_JURNAL1;
    InterneCursors->RulajDoc = TMP_RULAJ;
    JurnTool = std::make_unique<TToolsTransf>(2, nullptr, InterneCursors.get(), FKConst);
}

// Defined here because the header only declares the types held by the unique_ptr members, and
// deleting them needs the full definitions.
TGenerareMiscariInterne::~TGenerareMiscariInterne() = default;

// Several rows may exist for one document type: those with a CODFIRMA come first in ascending
// order, those without one last, and the first row wins. No row gives an empty prefix.
String TGenerareMiscariInterne::PrefixDoc() const
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(FConnection);
    q.SetSQLText("SELECT PREFIX FROM QLVADMIN.MAKETEPROPRII WHERE IDDOCUMENT = " + IntToStr(FTipDoc) +
                 " ORDER BY CODFIRMA NULLS LAST");
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString().trimmed();
}

namespace
{
// A position past the last column is skipped silently, so a table with fewer columns simply does
// not receive that value.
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

// Appends one row to each of the two tables, so it is meant to be called once per note. The
// positions follow the column order of the working tables; a change in that order must be repeated
// here.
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
    // Unlike Pune, this direct access does not check the position, so the column has to exist.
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

// The decrement comes before the value is returned: a counter at 0 gives -1, then -2.
int64_t TGenerareMiscariInterne::IdNou(TDataSet *Tabela) { return --FContoare[Tabela]; }

// The tables are handed over for writing in this sequence, TMP_TRANSF first. The cast is
// unchecked, so every pointer listed must really be a TQlvDBSQLTable.
std::vector<TQlvDBSQLTable *> TGenerareMiscariInterne::Ordine() const
{
    std::vector<TQlvDBSQLTable *> r;
    for (TDataSet *d : {TMP_TRANSF, TMP_TRANSFLINK, TMP_TRANSF1, TMP_NIR, TMP_NIRSTOC, TMP_NIRSER, TMP_LIVR, TMP_LIVR1,
                        TMP_LIVRTOT, TMP_LIVRVAL, TMP_JURNAL, TMP_JURNAL1, TMP_RULAJ})
        r.push_back(static_cast<TQlvDBSQLTable *>(d));
    return r;
}

bool TGenerareMiscariInterne::DoPostRecord()
{
    // An unfinished edit of the header is completed first, because the journal and its date stamp
    // are taken from this row.
    if (TMP_TRANSF->State() == dsEdit || TMP_TRANSF->State() == dsInsert)
        TMP_TRANSF->Post();
    JurnTool->MakeJurnRecs(nullptr, true);
    docgen::DateJurnal(TMP_TRANSF, {TMP_JURNAL, TMP_JURNAL1});
    FTabele->Aplica(Ordine());
    if (BeforePostOracleDoc)
        BeforePostOracleDoc(this);
    // Only the server post runs inside the guard. RecID is replaced after PostRecords returns, so
    // a later post by the same generator sees an id above 0 and uses operation 0.
    return docgen::PostSauEroare(
        [&] {
            RecID = docgen::PostRecords(FConnection, "PKG_MISCARI_INTERNE", RecID < 1 ? TipOp_Import() : 0, 0);
        },
        EroareOracle);
}

// RecID and the counters of IdNou keep their values: after -3 the next temporary id is still -4.
void TGenerareMiscariInterne::EmptyDataSets()
{
    FTabele->GolesteLocal();
}

void TGenerareMiscariInterne::DeleteRecord(int64_t aRecID)
{
    docgen::DeleteRecordsTacit(FConnection, "PKG_MISCARI_INTERNE", aRecID);
}
