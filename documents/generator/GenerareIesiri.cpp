// The output document generator.
#include "documents/generator/DocGenerator.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// The partner's monthly record as the working table's one row: column 0 the partner, the others by name.
void ScrieRecordIoPart(TQlvDBSQLTable *t, int64_t CodPart, TQlvSQLConnection *c)
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TMemTable m;
    if (!GetRecordPartCaractLuna(int32_t(CodPart), l.An, l.Luna, m, c) || m.IsEmpty())
        return;
    t->Append();
    t->Fields(0)->SetAsLargeInt(CodPart);
    for (int i = 1; i < t->FieldCount(); ++i)
        if (TField *f = m.FindField(t->Fields(i)->FieldName()))
            t->Fields(i)->SetValue(f->AsVariant());
    t->Post();
}

// Every journal record takes the header's year, month and date.
void DateJurnal(TDataSet *Antet, int PozAn, int PozLuna, int PozData, std::initializer_list<TDataSet *> Jurnale)
{
    for (TDataSet *j : Jurnale)
    {
        for (j->First(); !j->Eof(); j->Next())
        {
            j->Edit();
            j->FieldByName("An")->SetValue(Antet->Fields(PozAn)->AsVariant());
            j->FieldByName("Luna")->SetValue(Antet->Fields(PozLuna)->AsVariant());
            j->FieldByName("DataDoc")->SetValue(Antet->Fields(PozData)->AsVariant());
            j->Post();
        }
    }
}

void ParitateUnu(TDataSet *t, std::initializer_list<int> Cantitati, std::initializer_list<int> Preturi)
{
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    for (t->First(); !t->Eof(); t->Next())
    {
        double p = t->FieldByName("Paritate")->AsFloat();
        if (p == 0)
            p = 1;
        t->Edit();
        for (int c : Cantitati)
            t->Fields(c)->SetAsFloat(t->Fields(c)->AsFloat() * p);
        for (int c : Preturi)
            t->Fields(c)->SetAsFloat(t->Fields(c)->AsFloat() / p);
        t->FieldByName("Paritate")->SetAsFloat(1);
        t->Post();
    }
}
} // namespace

TGenerareIesiri::TGenerareIesiri(int64_t aCodPart, int32_t aTipDoc, int64_t aCodDoc, TQlvSQLConnection *aConnection,
                                 TKConst *aKConst)
    : FConnection(NVLConnection(aConnection)), FKConst(aKConst), TipDoc(aTipDoc), FTabele(FConnection)
{
    TStringList tipuri;
    tipuri.SetDelimitedText(IntToStr(aTipDoc));
    checkStructExtensieForTipDocs(&tipuri, FConnection);
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.CHECK_STRUCT_EXTENSIE_IESCL();END;");
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.CHECK_STRUCT_EXTENSIE_MONETAR();END;");
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.CHECK_STRUCT_EXTENSIE_BONCONS();END;");
    Clear_Table_And_Commit("TMP_IESIRI", FConnection);
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.EMPTY_IESIRI_TEMPTABLES(); END;");
    RecID = aCodDoc;
    if (RecID > 0)
        docgen::BlocheazaSiIncarca(FConnection, "PKG_IESIRI", RecID);
    CodPart = aCodPart;
    const bool nou = RecID == 0;
    auto d = [&](const char *t) { return FTabele.Deschide(t, nou); };
    TmpIesiri = d("TMP_IESIRI");
    TmpIesiri1 = d("TMP_IESIRI1");
    TmpIesDisc = d("TMP_IESDISC");
    TmpIntrari1 = d("TMP_INTRARI1");
    TmpIntrari = d("TMP_INTRARI");
    TmpIesLink = d("TMP_IESLINK");
    TmpIesiriExt = d("TMP_IESIRIEXT");
    TmpIesiri1Ext = d("TMP_IESIRI1EXT");
    TmpMonetarExt = d("TMP_MONETAREXT");
    TmpMonetar1Ext = d("TMP_MONETAR1EXT");
    TmpBonConsExt = d("TMP_BONCONSEXT");
    TmpBonCons1Ext = d("TMP_BONCONS1EXT");
    TmpIesProdLink = d("TMP_IESPRODLINK");
    TmpMonetarLink = d("TMP_MONETARLINK");
    TmpDiscMonetar = d("TMP_DISCMONETAR");
    TmpTVAMonetar = d("TMP_TVAMONETAR");
    TmpStingere = d("TMP_STINGERE");
    TmpStingereInitial = d("TMP_STINGERE_INITIAL");
    TmpNir = d("TMP_NIR");
    TmpNirStoc = d("TMP_NIRSTOC");
    TmpNirSer = d("TMP_NIRSER");
    TmpLivr = d("TMP_LIVR");
    TmpLivr1 = d("TMP_LIVR1");
    TmpLivrVal = d("TMP_LIVRVAL");
    TmpLivrTot = d("TMP_LIVRTOT");
    TmpModPlata = d("TMP_MODURIPLATI");
    TmpModplata2 = d("TMP_MODPLATA2");
    TmpIOPartDoc = d("TMP_IOPARTDOC");
    GetRecordIoPart();
    TmpJurnalDoc = d("TMP_JURNAL");
    TmpJurnal1Doc = d("TMP_JURNAL1");
    TmpRulajDoc = d("TMP_RULAJ");
    TmpGeneral = d("TMP_GENERAL");
    TmpObligPIF = d("TMP_OBLIGPIF");
    TmpObligPIFInitial = d("TMP_OBLIGPIF_INITIAL");
    ScadenteAutomate = NVLKConst(FKConst) && NVLKConst(FKConst)->GetConstObj("ScadenteAutomate", true)->AsInteger() == 1;
}

TGenerareIesiri::~TGenerareIesiri() = default;

bool TGenerareIesiri::AreScadente(int32_t TipDoc)
{
    return TipDoc != 14 && TipDoc != 15 && TipDoc != 16 && TipDoc != 20 && TipDoc != 23;
}

bool TGenerareIesiri::AreObligAvize(int32_t TipDoc) { return TipDoc == 20 || TipDoc == 26; }

void TGenerareIesiri::GetRecordIoPart() { ScrieRecordIoPart(TmpIOPartDoc, CodPart, FConnection); }

void TGenerareIesiri::EmptyDataSets() { FTabele.GolesteLocal({TmpObligPIFInitial, TmpStingereInitial}); }

void TGenerareIesiri::ADuDocLaParitateUnu()
{
    ParitateUnu(TmpIesiri1, {10}, {9, 8});
    ParitateUnu(TmpLivrTot, {5}, {9, 8});
    ParitateUnu(TmpLivr1, {6}, {31, 32});
    ParitateUnu(TmpNirStoc, {6}, {10});
}

bool TGenerareIesiri::AreObligatii() const
{
    if (TmpIesiri->IsEmpty() || PreluareAutomataStoc)
        return false;
    const int32_t tip = TmpIesiri->Fields(1)->AsInteger();
    return tip == 19 || tip == 20 || tip == 21 || tip == 22 || tip == 26;
}

bool TGenerareIesiri::DoPostRecord()
{
    if (TmpIesiri->State() == dsEdit || TmpIesiri->State() == dsInsert)
        TmpIesiri->Post();
    TmpIesiri->First();
    if (!TmpIesiri->IsEmpty() && TmpIesiri->Fields(4)->AsInteger() == 1)
    {
        if (AreObligatii())
            NVLKConst(FKConst)->SetNPartArray(IntToStr(TmpIesiri->Fields(9)->AsLargeInt()));
        // Stand-in: documents/posting (TToolsIes over the generator's tables): the journal records are the
        // caller's; they take the header's year, month and date.
        DateJurnal(TmpIesiri, 22, 23, 8, {TmpJurnalDoc, TmpJurnal1Doc});
    }
    if (BeforePostDocument)
        BeforePostDocument(this);
    try
    {
        FTabele.Aplica({TmpIesiri,      TmpIesiri1,     TmpIesDisc,     TmpIesLink,    TmpIesiriExt,   TmpIesiri1Ext,
                        TmpMonetarExt,  TmpMonetar1Ext, TmpBonConsExt,  TmpBonCons1Ext, TmpMonetarLink, TmpDiscMonetar,
                        TmpTVAMonetar,  TmpIesProdLink, TmpLivr,        TmpLivr1,      TmpLivrVal,     TmpLivrTot,
                        TmpIntrari,     TmpIntrari1,    TmpNir,         TmpNirStoc,    TmpNirSer,      TmpModPlata,
                        TmpModplata2,   TmpIOPartDoc,   TmpJurnalDoc,   TmpJurnal1Doc, TmpRulajDoc,    TmpGeneral,
                        TmpObligPIF,    TmpStingere});
        if (BeforePostOracleDoc)
            BeforePostOracleDoc(this);
        RecID = docgen::PostRecords(FConnection, "PKG_IESIRI", RecID < 1 ? TipOp_Import() : 0, RecID);
        return true;
    }
    catch (const Exception &e)
    {
        EroareOracle = docgen::TextEroare(e.Message());
        return false;
    }
}

void TGenerareIesiri::DeleteRecord(int64_t aRecID)
{
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(FConnection);
        sp.SetProcName("PKG_IESIRI.SP_DELETERECORD");
        sp.Params()[0].SetDataType(ftFMTBcd);
        sp.Params()[0].SetAsLargeInt(aRecID);
        sp.ExecProc();
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("TGenerareIesiri.DeleteRecord");
    }
}
