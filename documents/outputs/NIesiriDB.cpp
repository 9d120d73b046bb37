/*
 * Holds the data side of issued documents: a header table, detail tables bound to it, and the
 * rules applied as a document is opened, created, edited and saved. The constructor builds the
 * tables over temporary tables with cached updates and wires their events. Opening the header
 * creates the booklets and the status and detail helpers, and closing it frees them, so new-record
 * and delivery handlers rely on an open header. Just before the save, a last pass brings links,
 * deliveries and notes in line with the header. The free functions at the end open one document
 * from the list and register the edit window by document type.
 */
#include "documents/outputs/NIesiriDB.h"
#include "documents/obligations/Scadente.h"

#include "documents/outputs/IesiriConst.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariCols.h"
#include "integrations/DetaliiET.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

// The current module, shared by the free functions below. The constructor does not set it;
// DeschideIesire has it allocated on demand, SetCurrentModuleVar can switch it, and the destructor
// clears it only when it still points to the module being destroyed.
TIesiriDB *IesiriDB = nullptr;

using iesiri::Kc;
using iesiri::KcBool;

namespace
{

// The header table: the deletion's transaction first removes the cash and bank settlements the module's checks
// allowed to go, so that a deletion that fails keeps them.
class TIesTable final : public TQlvDBMasterTable
{
public:
    using TQlvDBMasterTable::TQlvDBMasterTable;
    // May stay empty, in which case a deletion goes straight to the base step. An exception thrown
    // from it stops the base step from running.
    std::function<void()> InTranzactiaStergerii;

protected:
    void DoBeforeDeleteRecord() override
    {
        if (InTranzactiaStergerii)
            InTranzactiaStergerii();
        TQlvDBMasterTable::DoBeforeDeleteRecord();
    }
};

// Creates a detail table owned by the module and tied to the header. Passing Cheie both names the
// key field and turns on automatic numbering for it; without it the table gets neither here.
TQlvDBDetailTable *Detaliu(TIesiriDB *m, TQlvDBMasterTable *Master, const char *Nume, const char *Tabela,
                           const char *Cheie = nullptr)
{
    auto *d = new TQlvDBDetailTable(m);
    d->SetName(Nume);
    d->SetCachedUpdates(true);
    d->SetMasterTable(Master);
    d->SetTableName(Tabela);
    if (Cheie)
    {
        d->UpdateOptions().KeyFields = Cheie;
        d->SetAutoNumbering(true);
    }
    return d;
}

// Defines the index unless one of that name exists, so the AfterOpen handlers can run again on
// each reopening without adding duplicates. Curent also makes it the active order; otherwise the
// order in force is left alone.
void Index(TDataSet *d, const char *Nume, const char *Campuri, bool Curent)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
    if (Curent)
        d->SetIndexName(Nume);
}

// Numbers months consecutively so that two dates can be compared by month across years: December
// 2023 gives 2023 * 12 + 12 = 24288 and January 2024 gives 24289. The day is ignored.
int32_t LunaDin(TDateTime d)
{
    int a = 0, l = 0, z = 0;
    DecodeDate(d, a, l, z);
    return a * 12 + l;
}
} // namespace

// Chooses the date proposed for a new document; zero means that none is proposed. Without AltaZi
// the answer is today, even outside the working month. With it, mode 1 prefers LastDate, modes 1
// and 3 can use today, and other modes give zero.
TDateTime DataIesireNoua(int64_t MemoZiIesiri, bool AltaZi, TDateTime LastDate, TDateTime Azi, int32_t LucruAn,
                         int32_t LucruLuna)
{
    const TDateTime azi = DateOf(Azi);
    if (!AltaZi)
        return azi;
    const int32_t lucru = LucruAn * 12 + LucruLuna;
    // Once a last date exists it decides alone, with no fallback to today. With working month May
    // 2024 (24293), a last date of 31 May 2024 is kept, while one of 30 April 2024 (24292) gives
    // zero even if today is in May.
    if (MemoZiIesiri == 1 && double(LastDate) != 0)
        return LunaDin(LastDate) == lucru ? LastDate : TDateTime(0);
    if (MemoZiIesiri == 1 || MemoZiIesiri == 3)
        return LunaDin(azi) == lucru ? azi : TDateTime(0);
    return 0;
}

// Appends the form's texts to the notes as one tagged tail, leaving out the empty ones. With both
// texts empty the notes come back unchanged and uncut.
String ObsCuEditForm(const String &Obs, const String &TextObs, const String &TextVoucher)
{
    String ef;
    if (!TextObs.isEmpty())
        ef += "<Obs:" + TextObs + ">";
    if (!TextVoucher.isEmpty())
        ef += "<Voucher:" + TextVoucher + ">";
    if (ef.isEmpty())
        return Obs;
    ef = "<EF" + ef + "EF>";
    // The notes give way to the tail, which is kept whole. For TextObs "abc" and no voucher the
    // tail is "<EF<Obs:abc>EF>", 15 characters, so at most 485 characters of the notes remain out
    // of 500.
    const int loc = std::max(0, 500 - int(ef.length()));
    return Copy(Obs, 1, loc) + ef;
}

TIesiriDB::TIesiriDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("IesiriDB");
    auto *antet = new TIesTable(this);
    // The member is read when a deletion runs, not when the handler is set, so whatever the checks
    // stored last is what gets removed. Zero means there is nothing to remove.
    antet->InTranzactiaStergerii = [this]
    {
        if (StingeriTrezorDeSters != 0)
            StergeStingeriTrezor(StingeriTrezorDeSters, Conexiune());
    };
    IesTable = antet;
    IesTable->SetName("IesTable");
    IesTable->SetTableName("TMP_IESIRI");
    IesTable->UpdateOptions().KeyFields = "CODIES";
    IesTable->SetCachedUpdates(true);
    IesTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    IesTable->SetPackageName("PKG_IESIRI");
    IesTable->SetClearTempsName("EMPTY_IESIRI_TEMPTABLES");

    Iesiri1 = Detaliu(this, IesTable, "Iesiri1", "TMP_IESIRI1", "CODIES1");
    // Reads IESIRI1_MAN, unlike the other initial copies below, whose table names end in _INITIAL.
    Iesiri1_Initial = Detaliu(this, IesTable, "Iesiri1_Initial", "IESIRI1_MAN");
    Livr = Detaliu(this, IesTable, "Livr", "TMP_LIVR", "CODLIVR");
    Livr1 = Detaliu(this, IesTable, "Livr1", "TMP_LIVR1", "CODLIVR1");
    Livr1Initial = Detaliu(this, IesTable, "Livr1Initial", "TMP_LIVR1_INITIAL");
    LivrTot = Detaliu(this, IesTable, "LivrTot", "TMP_LIVRTOT", "CODLIVRTOT");
    LivrVal = Detaliu(this, IesTable, "LivrVal", "TMP_LIVRVAL");
    IesLink = Detaliu(this, IesTable, "IesLink", "TMP_IESLINK");
    IesLinkInitial = Detaliu(this, IesTable, "IesLinkInitial", "TMP_IESLINK_INITIAL");
    IesProdLink = Detaliu(this, IesTable, "IesProdLink", "TMP_IESPRODLINK");
    IesProdLinkInitial = Detaliu(this, IesTable, "IesProdLinkInitial", "TMP_IESPRODLINK_INITIAL");
    IESVALLINK = Detaliu(this, IesTable, "IESVALLINK", "TMP_IESVALLINK");
    IESVALLINKINITIAL = Detaliu(this, IesTable, "IESVALLINKINITIAL", "TMP_IESVALLINK_INITIAL");
    PacheteLink = Detaliu(this, IesTable, "PacheteLink", "TMP_PACHETELINK");
    PacheteLinkInitial = Detaliu(this, IesTable, "PacheteLinkInitial", "TMP_PACHETELINK_INITIAL");
    PacheteObjLink = Detaliu(this, IesTable, "PacheteObjLink", "TMP_PACHETEOBJLINK");
    General = Detaliu(this, IesTable, "General", "TMP_GENERAL");
    ObligPIF = Detaliu(this, IesTable, "ObligPIF", "TMP_OBLIGPIF");
    // The key is set directly instead of through Detaliu's last parameter, so automatic numbering
    // is not switched on. The two journal tables below do the same.
    ObligPIF->UpdateOptions().KeyFields = "CODOBLIGPIF";
    OBLIGPIFINITIAL = Detaliu(this, IesTable, "OBLIGPIFINITIAL", "TMP_OBLIGPIF_INITIAL");
    Stingere = Detaliu(this, IesTable, "Stingere", "TMP_STINGERE");
    StingereInitial = Detaliu(this, IesTable, "StingereInitial", "TMP_STINGERE_INITIAL");
    IoPartDoc = Detaliu(this, IesTable, "IoPartDoc", "TMP_IOPARTDOC");
    JurnalDoc = Detaliu(this, IesTable, "JurnalDoc", "TMP_JURNAL");
    JurnalDoc->UpdateOptions().KeyFields = "CODJURNAL";
    Jurnal1Doc = Detaliu(this, IesTable, "Jurnal1Doc", "TMP_JURNAL1");
    Jurnal1Doc->UpdateOptions().KeyFields = "CODJURNAL1";
    RulajDoc = Detaliu(this, IesTable, "RulajDoc", "TMP_RULAJ");
    ModPlata = Detaliu(this, IesTable, "ModPlata", "TMP_MODURIPLATI");
    MODPLATA2 = Detaliu(this, IesTable, "MODPLATA2", "TMP_MODPLATA2");
    IesDisc = Detaliu(this, IesTable, "IesDisc", "TMP_IESDISC");
    DiscMonetar = Detaliu(this, IesTable, "DiscMonetar", "TMP_DISCMONETAR");
    TVAMonetar = Detaliu(this, IesTable, "TVAMonetar", "TMP_TVAMONETAR");
    MonetarLink = Detaliu(this, IesTable, "MonetarLink", "TMP_MONETARLINK");
    CmdAvans = Detaliu(this, IesTable, "CmdAvans", "TMP_CMDAVANS");
    IESPUNCTE = Detaliu(this, IesTable, "IESPUNCTE", "TMP_IESPUNCTE");
    Dezasamblari = Detaliu(this, IesTable, "Dezasamblari", "TMP_DEZASAMBLARI");
    NIR = Detaliu(this, IesTable, "NIR", "TMP_NIR");
    NIRSTOC = Detaliu(this, IesTable, "NIRSTOC", "TMP_NIRSTOC");
    NIRSER = Detaliu(this, IesTable, "NIRSER", "TMP_NIRSER");
    NirStoc1 = Detaliu(this, IesTable, "NirStoc1", "TMP_NIRSTOC1");
    NIRSTOCINI = Detaliu(this, IesTable, "NIRSTOCINI", "TMP_NIRSTOC_INITIAL");
    IesiriEXT = Detaliu(this, IesTable, "IesiriEXT", "TMP_IESIRIEXT", "CODIESIRIEXT");
    Iesiri1EXT = Detaliu(this, IesTable, "Iesiri1EXT", "TMP_IESIRI1EXT", "CODIESIRI1EXT");
    LeagaDetalii();
    CreeazaViews();

    IesTable->AfterOpen = [this](TDataSet *d) { IesTableAfterOpen(d); };
    IesTable->AfterClose = [this](TDataSet *d) { IesTableAfterClose(d); };
    IesTable->OnNewRecord = [this](TDataSet *d) { IesTableNewRecord(d); };
    IesTable->BeforeNetPost = [this](TObject *s) { IesTableBeforeNetPost(s); };
    IesTable->OnValidatePost = [this](TObject *s, bool &c) { IesTableValidatePost(s, c); };
    Iesiri1->BeforeDelete = [this](TDataSet *d) { Iesiri1BeforeDelete(d); };
    // the edit cycle's events: start, cancel, the chain after the save and the deletes
    LeagaSalvarea();
    // The index picked in the AfterOpen handler is dropped before the table reopens, then defined
    // if needed and picked again once it is open. LivrTot and DiscMonetar follow the same cycle.
    Iesiri1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Iesiri1->AfterOpen = [this](TDataSet *d) { Iesiri1AfterOpen(d); };
    Livr->AfterOpen = [this](TDataSet *d) { LivrAfterOpen(d); };
    Livr->OnNewRecord = [this](TDataSet *d) { LivrNewRecord(d); };
    LivrTot->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    LivrTot->AfterOpen = [this](TDataSet *d) { LivrTotAfterOpen(d); };
    LivrTot->OnNewRecord = [this](TDataSet *d) { LivrTotNewRecord(d); };
    LivrTot->BeforeDelete = [this](TDataSet *d) { LivrTotBeforeDelete(d); };
    LivrTot->AfterDelete = [this](TDataSet *d) { LivrTotAfterDelete(d); };
    DiscMonetar->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    DiscMonetar->AfterOpen = [](TDataSet *d)
    {
        // FindField returns null for a missing column, so a column absent from the table is
        // skipped instead of raising an error.
        for (const char *c : {"ProcTVA", "Valoare", "TVA"})
            if (TField *f = d->FindField(c))
                f->SetDisplayFormat("#,##0.00");
        Index(d, "ProcTVA", "ProcTVA", true);
    };
    MODPLATA2->AfterOpen = [](TDataSet *d)
    {
        if (TField *f = d->FindField("Valoare"))
            f->SetDisplayFormat("#,##0.00");
    };
    MODPLATA2->OnNewRecord = [](TDataSet *d) { d->FieldByName("CodIes")->SetAsInteger(0); };

    // Messages go through a replaceable function member; the default shows the multilingual dialog
    // and returns its result as an integer.
    Mesaj = [](const String &m, TMsgDlgType t, const TMsgDlgButtons &b, TMsgDlgBtn i)
    { return int(MultiLangMsgDlg(m, String(), t, taCenter, b, i, 0)); };
    // after the header's own events: the detail events wrap some of them
    LeagaEvenimenteDetalii();
    QlvDBModuleCreate(this);
}

TIesiriDB::~TIesiriDB()
{
    QlvDBModuleDestroy(this);
    ClearListaBonuriQlvRetail();
    ClearCmdRestDiminuate();
    EmptyValorice();
    ElibereazaCarnete();
    delete DocStatus;
    delete DetaliiET;
    if (IesiriDB == this)
        IesiriDB = nullptr;
}

TQlvDBModule *TIesiriDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TIesiriDB(AOwner, UseSQLConnection);
}

void TIesiriDB::SetCurrentModuleVar(TIesiriDB *aModuleVar)
{
    if (IesiriDB != aModuleVar)
        IesiriDB = aModuleVar;
}

void TIesiriDB::ShowRecord(int64_t Cod, const String &FldName)
{
    DeschideDupaCod(SQLConnection(), "IESIRI", "CODIES", "IESIRI1", "CODIES1", Cod, FldName);
}

// Resets each pointer after deleting it, because this runs on opening, on closing and again in the
// destructor; a repeated call then has nothing to free.
void TIesiriDB::ElibereazaCarnete()
{
    for (TCarnetDoc **c : {&CarnetIesiri, &CarnetLivrari, &CarnetCertif})
    {
        delete *c;
        *c = nullptr;
    }
}

void TIesiriDB::EmptyValorice()
{
    Valorice.clear();
}

// Keeps one entry per combination of Gest, CodIoArt and rate. Rates are compared with a tolerance,
// since they are floating point: 19 and 19.0000000001 count as the same, 19 and 9 as two entries.
void TIesiriDB::AddValoric(int64_t Gest, int64_t CodIoArt, double ProcTVA)
{
    for (const TValoric &v : Valorice)
        if (v.Gest == Gest && v.CodIoArt == CodIoArt && std::abs(v.ProcTVA - ProcTVA) < 1e-9)
            return;
    Valorice.push_back({Gest, CodIoArt, ProcTVA});
}

// Prepares the helpers that belong to one opened document. They are rebuilt on each opening
// because they depend on the document type and hold on to the tables; the old ones are deleted
// first.
void TIesiriDB::IesTableAfterOpen(TDataSet *d)
{
    ElibereazaCarnete();
    const int32_t tip = TipDocument();
    CarnetIesiri = new TCarnetDoc(tip, IesTable, fIESIRI_Carnetdoc, fIESIRI_Nrdoc, fIESIRI_Seriadoc, -1, true,
                                  false, false);
    CarnetLivrari = new TCarnetDoc(40, Livr, fLIVR_CarnetLivr, fLIVR_NrLivr, -1, -1, true, false, false);
    CarnetCertif = new TCarnetDoc(61, IesTable, fIESIRI_Carnetcertif, fIESIRI_Nrcertif, fIESIRI_Seriecertif, -1,
                                  true, false, false);
    for (int32_t i : {fIESIRI_Datadoc, fIESIRI_Datascadenta, fIESIRI_Datatvaincasare})
        d->Fields(i)->SetEditMask("99.99.9999");
    for (int32_t i : {fIESIRI_Valdoc, fIESIRI_Valmonetar, fIESIRI_Tvamonetar})
        d->Fields(i)->SetDisplayFormat("#,##0.00#");
    d->Fields(fIESIRI_Valvaluta)->SetDisplayFormat("#,##0.00");
    TipDelegat = int32_t(Kc("TipDelegat"));
    CereTipDelegat = Kc("CereTipDelegat") == 1;
    delete DocStatus;
    DocStatus = new TQlvDocStatus;
    DocStatus->InitDoc(tip, IesTable, nullptr);
    delete DetaliiET;
    DetaliiET = new TDetaliiETObj;
    DetaliiET->InitDoc(tip, IesTable, Iesiri1);
    for (auto *l : {&BonuriImportate, &BonuriQlvRetail, &RestRaportZ, &CmdRestDiminuate, &PMPObj, &PMPObjInitial})
        *l = std::make_unique<TStringList>();
}

// Frees what IesTableAfterOpen created. The pointers return to null, so the next opening and the
// destructor can delete them again without harm.
void TIesiriDB::IesTableAfterClose(TDataSet *)
{
    delete DocStatus;
    DocStatus = nullptr;
    delete DetaliiET;
    DetaliiET = nullptr;
    ElibereazaCarnete();
    // the lists own one code list per entry
    if (BonuriImportate)
        BonuriImportate->Clear();
    ClearListaBonuriQlvRetail();
    ClearCmdRestDiminuate();
    EmptyValorice();
}

// Fills in a new header. The order matters: the subunit reaches the booklets before a number is
// requested, and the document date is settled before the VAT date is copied from it.
void TIesiriDB::IesTableNewRecord(TDataSet *d)
{
    const int32_t tip = TipDocument();
    auto set = [d](int32_t Pos, const Variant &v) { d->Fields(Pos)->SetValue(v); };
    auto setK = [&set](int32_t Pos, int64_t v) { set(Pos, Variant(static_cast<long long>(v))); };
    const int64_t sub = GetSubunitateDoc(0, false);
    setK(fIESIRI_Subunitatea, sub);
    for (TCarnetDoc *c : {CarnetIesiri, CarnetLivrari, CarnetCertif})
        if (c)
            c->SubunitateDocument = int32_t(sub);
    set(fIESIRI_Tipdoc, tip);
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    set(fIESIRI_An, lucru.An);
    set(fIESIRI_Luna, lucru.Luna);
    set(fIESIRI_Operat, Kc("IesNeoperatUsr") == 1 ? 0 : 1);
    set(fIESIRI_Blocat, 0);
    // Comes after the plain zero above, so the constant overrides it and the new document starts
    // blocked.
    if (KConst && KConst->K_BlocajIesiri && KConst->K_BlocajIesiri->AsBoolean())
        set(fIESIRI_Blocat, 1);
    set(fIESIRI_Tipsaft, 0);
    set(fIESIRI_Anulat, 0);
    // The type is used as an index into QlvMachete, so one outside the table leaves the prefix
    // unset.
    if (tip >= 0 && tip < NrMachete)
        set(fIESIRI_Prefixdoc, QlvMachete[tip].Prefix);
    set(fIESIRI_Curs, 1);
    for (int32_t i : {fIESIRI_Moneda, fIESIRI_Exportvuz, fIESIRI_Tipet, fIESIRI_Bugetare, fIESIRI_Tipfactura})
        set(i, 0);
    if (tip == 24)
        set(fIESIRI_Bonconsum, 1);
    set(fIESIRI_Tiptva, 1);
    set(fIESIRI_Tiptranzactie, 1);
    for (int32_t i : {fIESIRI_Discvol, fIESIRI_Dincasa, fIESIRI_Exportat})
        set(i, 0);
    // The flag is up only while this zero is written, which lets code that reads it tell the
    // initial value from a later change.
    SkipDatach_Emis = true;
    set(fIESIRI_Emis, 0);
    SkipDatach_Emis = false;
    if ((tip == 19 || tip == 26) && Kc("FaraIncasare") == 1)
        set(fIESIRI_Faraincasare, 1);
    if (tip == 20 && Kc("ImplicitCustodie") == 1)
        set(fIESIRI_Custodie, 1);
    if (tip == 26)
        setK(fIESIRI_Csuplimcurs, Kc("CSuplimCursFA"));

    bool regulaData = false;
    if (tip == 19 || tip == 20 || tip == 23 || tip == 26)
    {
        // Type 26 shares the date rule with the other types here but gets no intermediate account
        // from this step.
        if (tip != 26)
            setK(fIESIRI_Codioartintermed, Kc("CodIOArtIntermed"));
        regulaData = true;
    }
    else if (tip == 16)
    {
        // Type 16 has a constant of its own; zero there means not set, and the general one is used
        // instead.
        const int64_t mon = Kc("CodIOArtIntermedMon");
        setK(fIESIRI_Codioartintermed, mon != 0 ? mon : Kc("CodIOArtIntermed"));
        regulaData = true;
    }
    else if (tip == 21)
        regulaData = true;
    else if (tip == 24)
    {
        setK(fIESIRI_Codioartintermed, Kc("BCCodIOArtIntermed"));
        regulaData = true;
    }
    // Types that reach none of the branches above, such as 14, 15 and 22, get no date here and the
    // field is left as it was.
    if (regulaData)
    {
        // the right to date documents other than today matters only for the invoice kinds
        const bool altaZi = (tip == 19 || tip == 20 || tip == 23 || tip == 26) ? AccesGranted("FACTALTAZI") : true;
        const TDateTime dt = DataIesireNoua(Kc("MemoZiIesiri"), altaZi, LastDate, Now(), lucru.An, lucru.Luna);
        // Zero is the answer for no proposal, so it must not be written as a real date; the field
        // stays unfilled.
        if (double(dt) != 0)
            d->Fields(fIESIRI_Datadoc)->SetAsDateTime(dt);
    }

    if (tip == 19 || tip == 20 || tip == 26)
    {
        setK(fIESIRI_Majorari, Kc("ProcMajFact"));
        if (aMonedaTransf != 0)
            set(fIESIRI_Monedatransf, aMonedaTransf);
        if (aCursDoc != 0)
            set(fIESIRI_Curstransf, aCursDoc);
    }
    if (tip == 16 && IesiriEditForm)
        IesiriEditForm->ResetModuriPlata();
    // The booklet is chosen before the number is requested from it. Type 19 with FacturierManual
    // skips both, so no number is assigned at this point.
    if (!(tip == 19 && KcBool("FacturierManual")) && CarnetIesiri)
    {
        CarnetIesiri->SetCarnetDoc();
        CarnetIesiri->SetNrDoc();
    }
    set(fIESIRI_Monedatransf, MonedaTransf);
    if (tip == 24)
        setK(fIESIRI_Tiptranzactie, Kc("TipConsum"));
    // Copies the value rather than a date, so a document date that is still empty is carried over
    // as empty.
    if ((tip == 19 || tip == 26) && IsTVAIncasare())
    {
        set(fIESIRI_Tvaincasare, 1);
        d->Fields(fIESIRI_Datatvaincasare)->SetValue(d->Fields(fIESIRI_Datadoc)->Value());
    }
    // Adds the extension row at once, so that the question put before the save has a record to
    // fill in.
    if ((tip == 19 || tip == 20) && NeedExtensieIesiriEXT)
    {
        IesiriEXT->Append();
        IesiriEXT->Post();
    }
    if ((tip == 19 || tip == 20 || tip == 26) && Kc("AgentIsQlvUser") == 1)
        setK(fIESIRI_Agent, GetAgentFromUserID());
}

// Last adjustments to the cached data before it is sent. They run in a fixed order: cancelled
// links are cleared first, then the header is completed, then its state is copied to the
// deliveries, and only after that are series gathered from what remains.
void TIesiriDB::IesTableBeforeNetPost(TObject *)
{
    TDataSet *h = IesTable;
    const int64_t cod = h->Fields(fIESIRI_Codies)->AsLargeInt();
    // Codes below 1 count as not yet saved, but only zero marks a new document: 0 gives Operation
    // 1 and NewDoc true, -5 gives 1 and false, 120 gives 0 and false.
    Operation = cod < 1 ? 1 : 0;
    NewDoc = cod == 0;
    const int32_t tip = TipDocument();
    // A cancelled document must not keep its links to other documents: three link tables are
    // emptied and the link code on the lines is set to zero. The lines themselves stay.
    if (h->Fields(fIESIRI_Anulat)->AsInteger() == 1)
    {
        for (TDataSet *t : {static_cast<TDataSet *>(IesLink), static_cast<TDataSet *>(IesProdLink),
                            static_cast<TDataSet *>(IESVALLINK)})
            while (!t->IsEmpty())
            {
                t->First();
                t->Delete();
            }
        for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
            if (Iesiri1->Fields(fIESIRI1_Codlink)->AsLargeInt() != 0)
            {
                Iesiri1->Edit();
                Iesiri1->Fields(fIESIRI1_Codlink)->SetAsInteger(0);
                Iesiri1->Post();
            }
    }
    // A row still being edited is posted now, because the loops below move through this table.
    if (Livr1->State() == dsEdit || Livr1->State() == dsInsert)
        Livr1->Post();
    qlvdata::TraceMsg("BEFORE NET POST", String());
    if (tip == 19 || tip == 26)
    {
        if (h->Fields(fIESIRI_Faraincasare)->AsInteger() == 0 && Kc("LockAcceptatIncasare") == 1)
        {
            h->Fields(fIESIRI_Blocat)->SetAsInteger(1);
            qlvdata::TraceMsg("IESIRI_Blocat=1;", String());
        }
        // A value entered by hand replaces the default given at creation; zero leaves that default
        // in place.
        if (h->Fields(fIESIRI_Majorariintrod)->AsFloat() != 0)
            h->Fields(fIESIRI_Majorari)->SetValue(h->Fields(fIESIRI_Majorariintrod)->Value());
        if (IesiriEditForm)
        {
            const String obs = h->Fields(fIESIRI_Obs)->AsString();
            const String nou = ObsCuEditForm(obs, IesiriEditForm->TextObs(), IesiriEditForm->TextNrVoucher());
            // The field is written only when the text differs, so a document without form texts
            // keeps its notes untouched.
            if (nou != obs)
                h->Fields(fIESIRI_Obs)->SetAsString(nou);
        }
    }
    const int64_t operat = h->Fields(fIESIRI_Operat)->AsInteger(), anulat = h->Fields(fIESIRI_Anulat)->AsInteger();
    // With the filter off, deliveries hidden from view also receive the header's Operat and Anulat
    // values.
    Livr->SetFiltered(false);
    for (Livr->First(); !Livr->Eof(); Livr->Next())
    {
        Livr->Edit();
        Livr->Fields(fLIVR_Operat)->SetAsInteger(int32_t(operat));
        Livr->Fields(fLIVR_Anulat)->SetAsInteger(int32_t(anulat));
        Livr->Post();
        if (operat == 0)
        {
            const int64_t codLivr = Livr->Fields(fLIVR_CodLivr)->AsLargeInt();
            qlvdata::TraceMsg("   -GolesteDataSet(Livr1.Clone)", String());
            // A document with Operat 0 keeps no Livr1 rows for its deliveries. Deleting already
            // brings up the following row, so the loop advances only when a row is kept; advancing
            // after both would skip rows.
            for (Livr1->First(); !Livr1->Eof();)
                if (Livr1->Fields(fLIVR1_CodLivr)->AsLargeInt() == codLivr)
                    Livr1->Delete();
                else
                    Livr1->Next();
            qlvdata::TraceMsg("CurataLivr1", String());
        }
    }
    qlvdata::TraceMsg(" End op.", String());
    // Runs after the removal above, so rows dropped for Operat 0 contribute no series.
    if (tip == 20 && Kc("SeriiInObs") == 1)
        PreiaSeriiInObs();
    if (tip == 19 && NeedExtensieIesiriEXT && Kc("CereDateIesiriEXT") == 1 && IesiriEXT->Active())
    {
        TDataSource ds(nullptr);
        ds.SetDataSet(IesiriEXT);
        CereValoriExtensie(IesiriEXT, IesTable, InfoIesiriExt.get(), InfoIesiriExt_Predef.get(), nullptr, &ds, {},
                           h->Fields(fIESIRI_Nrdoc)->AsString());
    }
}

void TIesiriDB::LivrAfterOpen(TDataSet *d)
{
    TField *f = d->Fields(fLIVR_DataLivr);
    if (Kc("OraDoc") == 1)
    {
        f->SetEditMask("99.99.9999 99:99");
        f->SetDisplayFormat("dd.mm.yyyy hh:nn");
    }
    else
        f->SetEditMask("99/99/9999");
}

// Starts a delivery from the header: its date, type and a number from the delivery booklet. If the
// document has no date yet, the delivery date is left empty.
void TIesiriDB::LivrNewRecord(TDataSet *d)
{
    TField *doc = IesTable->Fields(fIESIRI_Datadoc);
    if (!doc->IsNull())
    {
        TDateTime dt = doc->AsDateTime();
        // With OraDoc on, a document dated today takes the current time too: dated 12 March and
        // entered that day at 14:20, the delivery gets 14:20. A document of another day keeps its
        // own value.
        if (Kc("OraDoc") == 1 && DateOf(dt) == DateOf(Now()))
            dt = Now();
        d->Fields(fLIVR_DataLivr)->SetAsDateTime(dt);
    }
    d->Fields(fLIVR_Operat)->SetAsInteger(1);
    d->Fields(fLIVR_Anulat)->SetAsInteger(0);
    d->Fields(fLIVR_TipLivr)->SetAsInteger(TipDocument());
    if (CarnetLivrari)
    {
        CarnetLivrari->RecordChange();
        CarnetLivrari->SetCarnetDoc();
        CarnetLivrari->SetNrDoc();
    }
}

void TIesiriDB::LivrTotAfterOpen(TDataSet *d)
{
    d->Fields(fLIVRTOT_Cant)->SetDisplayFormat("#,##0.#####");
    for (int32_t i : {int32_t(fLIVRTOT_PretAchiz), int32_t(fLIVRTOT_PretInreg), int32_t(fLIVRTOT_PMP), int32_t(fLIVRTOT_PMPValuta), int32_t(fLIVRTOT_PMPDoc), int32_t(fLIVRTOT_PMPValutaDoc)})
        d->Fields(i)->SetDisplayFormat("#,##0.####");
    // Rows are shown by delivery and, within it, by document line. The second index is only
    // defined and does not change this order.
    Index(d, "Ordinea", "CodLivr;IndexMaster", true);
    Index(d, "CodLivrTot", "CodLivrTot", false);
}

void TIesiriDB::LivrTotNewRecord(TDataSet *d)
{
    d->Fields(fLIVRTOT_Gest)->SetAsInteger(0);
    d->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(0);
    d->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(0);
    d->Fields(fLIVRTOT_DenGestIoArt)->SetAsString("?\r?");
    // Ties the group to the line that is current in Iesiri1, so that table must stand on the right
    // line before a group is added.
    d->Fields(fLIVRTOT_IndexMaster)->SetValue(Iesiri1->Fields(fIESIRI1_Indexlocal)->Value());
}

void TIesiriDB::LivrTotBeforeDelete(TDataSet *d)
{
    // Remembered because the row is gone when LivrTotAfterDelete needs it. Despite its name, the
    // member holds the line's local index, not its CodIes1 code.
    CodIes1Sters = d->Fields(fLIVRTOT_IndexMaster)->AsLargeInt();
    if (!IesiriEditForm)
        return;
    // the clean-up walks this table: the group being deleted is made current again, so that it is the one deleted
    const Variant grup = d->Fields(fLIVRTOT_CodLivrTot)->Value();
    IesiriEditForm->StergeLivrariLinie(CodIes1Sters);
    // If the clean-up has already removed the group, Abort calls the deletion off silently; going
    // on would delete whichever row happened to be current.
    if (!d->Locate("CodLivrTot", grup))
        Abort();
}

void TIesiriDB::LivrTotAfterDelete(TDataSet *)
{
    if (TipDocument() == 23 && IesiriEditForm)
        IesiriEditForm->RecalculeazaPretLinie(CodIes1Sters);
    CodIes1Sters = 0;
}

void TIesiriDB::Iesiri1AfterOpen(TDataSet *d)
{
    Index(d, "IndexLocal", "IndexLocal", true);
    Index(d, "CodIes1", "CodIes1", false);
    d->Fields(fIESIRI1_Pu)->SetDisplayFormat("#,##0.#######");
    for (int32_t i : {fIESIRI1_Cant, fIESIRI1_Tva, fIESIRI1_Valoare})
        d->Fields(i)->SetDisplayFormat("#,##0.#####");
    d->Fields(fIESIRI1_Procdisc)->SetDisplayFormat("#,##0.##");
    d->Fields(fIESIRI1_Valdiscpret)->SetDisplayFormat("#,##0.###");
    d->Fields(fIESIRI1_Cantlivrata)->SetDisplayFormat("#,##0.###");
    d->Fields(fIESIRI1_Termenlivrare)->SetEditMask("99.99.9999");
}

// Copies each line's series into its notes, separated by semicolons: "A1", an empty one and "B7"
// become "A1;B7". Existing notes on such a line are replaced, and lines without series keep
// theirs. Both tables are left at their end.
void TIesiriDB::PreiaSeriiInObs()
{
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        const int64_t cod = Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
        String serii;
        for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
            if (Livr1->Fields(fLIVR1_CodIes1)->AsLargeInt() == cod)
            {
                const String s = Livr1->Fields(fLIVR1_Serie)->AsString();
                if (!s.isEmpty())
                    serii += (serii.isEmpty() ? "" : ";") + s;
            }
        if (!serii.isEmpty())
        {
            Iesiri1->Edit();
            Iesiri1->Fields(fIESIRI1_Obs)->SetAsString(serii);
            Iesiri1->Post();
        }
    }
}

// Tells how the linked orders are paid: 0 if none has PLATAPELOC equal to 1, 1 if they all do, 2
// if they are mixed. Three links with 1, 0 and 1 count as two against one and give 2. No links
// give 0, and a link whose order is not found counts among the others. It runs one query per link.
int32_t TIesiriDB::ComenziCuPlataPeLoc()
{
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    int32_t peLoc = 0, altfel = 0;
    for (IesLink->First(); !IesLink->Eof(); IesLink->Next())
    {
        const int64_t linie = IesLink->FieldByName("CODLINIECOMANDA")->AsLargeInt();
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT PLATAPELOC FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA1 = :COD "
                     "AND C.CODCOMANDA = C1.CODCOMANDA");
        q.ParamByName("COD").SetAsLargeInt(linie);
        q.Open();
        if (!q.Eof() && q.Fields(0)->AsInteger() == 1)
            ++peLoc;
        else
            ++altfel;
    }
    return peLoc > 0 && altfel > 0 ? 2 : peLoc > 0 ? 1 : 0;
}

// An unsaved document cannot belong to an inventory, so the query is skipped for codes up to zero.
// Otherwise the document is looked up on both the MARIRE and DIMINUARE sides, and the first row
// found decides.
bool TIesiriDB::DinInventarFinalizat()
{
    const int64_t cod = IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
    if (cod <= 0)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    q.SetSQLText("SELECT COALESCE(blocat,0) FROM <OWNER>.INVENTAR WHERE MARIRE = :COD OR DIMINUARE = :COD");
    q.ParamByName("COD").SetAsLargeInt(cod);
    q.Open();
    return !q.Eof() && q.Fields(0)->AsInteger() == 1;
}

// Searches by moving the line table itself, so the current line changes: it ends on the match, or
// at the end when there is none. A caller that needs its former line must restore it.
bool TIesiriDB::MarfaNesosita(int64_t CodIes1)
{
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
        if (Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt() == CodIes1)
            return Iesiri1->Fields(fIESIRI1_Staresosire)->AsInteger() == 3;
    return false;
}

// Writes straight to the permanent table, bypassing the cached tables. The commit applies to the
// whole connection, so other pending work on it is made permanent too; do not call this in the
// middle of another transaction. A zero code is ignored.
void TIesiriDB::Exemplar2(int64_t Cod, int32_t Stare)
{
    if (Cod == 0)
        return;
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    conn->ExecuteDirect("UPDATE <OWNER>.IESIRI SET StareRestituire = " + IntToStr(Stare) +
                        " WHERE CODIES = " + IntToStr(Cod));
    conn->ExecuteDirect("COMMIT");
}

// Opens one document for editing through the list of its type and returns whether the header ended
// up open. A document that the list's query leaves out gives false, even if it exists in the
// database.
bool DeschideIesire(int64_t CodIes, int32_t TipDoc)
{
    TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, Qlv32_MainSQLConnection);
    // The type must be set before the list's text is built, because that text depends on it. A
    // list that is already open is then closed, so that it reopens with the new text.
    IesiriDB->SetTag(TipDoc);
    TQlvDBDataViewInfo *v = IesiriDB->V_LISTA_IESIRI;
    v->OnCustomizeSqlText(v);
    TDataSet *lista = v->GetView(TipDoc);
    if (!lista)
        return false;
    if (lista->Active())
        lista->Close();
    lista->Open();
    if (!lista->Locate("CODIES", Variant(static_cast<long long>(CodIes)), {}))
        return false;
    v->EditOneRecord(TipDoc, nullptr, 0, CodIes, false, false, nullptr);
    return IesiriDB->IesTable->Active();
}

void InregistreazaIesiri()
{
    // the window as registered under its class name (a test may put its own in its place)
    auto fereastra = [](TComponent *o) -> TComponent *
    {
        // The class is looked up when a window is requested, not at registration, so the form may
        // be registered later. Without one the result is null.
        auto forma = FindEditFormClass("TFrmIesiri");
        return forma ? forma(o) : nullptr;
    };
    TRandEditForm r = RandEditForm(IesiriDB, &TIesiriDB::Make, &TIesiriDB::V_LISTA_IESIRI, fereastra);
    r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &a)
    {
        // The cast holds because these registrations create their module through TIesiriDB::Make.
        auto *i = static_cast<TIesiriDB *>(m);
        // the list's text is written for the type before it opens
        i->SetTag(a.TipDoc);
        i->V_LISTA_IESIRI->OnCustomizeSqlText(i->V_LISTA_IESIRI);
    };
    // A type that already has a window keeps it, so calling this again, or after another
    // registration, replaces nothing.
    for (int32_t tip : {14, 15, 16, 19, 20, 21, 22, 23, 24, 26})
        if (!AreEditForm(tip))
            InregistreazaEditForm(tip, r);
}
