#pragma once
// The suite's database connection bound to one firm schema, and the session identity it carries.

#include "platform/db/Connection.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <map>
#include <memory>

// The session identity record: a value, copied field by field.
struct TVariabileSesiune
{
    int32_t AnLucru = 0;
    int32_t LunaLucru = 0;
    int32_t AnInitial = 0;
    int32_t LunaInitiala = 0;
    int64_t Old_g_Subunitate = 0;
    int64_t g_UserID = 0;
    int64_t g_Subunitate = 0;
    int64_t g_FirmaCurenta = 0;
    String g_sUser;
    String g_denSubunitate;
    String g_DenFirmaPresc;
    String SysAdmin;
    String SysAdresaEmail;
    String SysNumeFirma;
    String SysCodFiscal;
    String SysNrRegCom;
    String SysUserMail;
    String SysContBancaTrez;
    String SysContBanca, SysDenBanca, SysBanca;
    String SysContBanca2, SysDenBanca2, SysBanca2;
    String SysContBanca3, SysDenBanca3, SysBanca3;
    String SysContBanca4, SysDenBanca4, SysBanca4;
    String SysIDFirma;
    String SysAdresa;
    String SysOras;
    String SysJudet;
    String SysCapitalSocial;
    String SysCodPostal;
    String SysTelefon1, SysTelefon2, SysFax;
    String caleSalvareLocala, ExtSalvareLocala;
    String SysNumeFirmaH;
    String SysCodFiscalH;
    String SysNrRegComH;
    String SysAdresaEmailH;
    String SysSubNumePrescH;
    String SysAdresaH;
    String SysOrasH, SysJudetH;
    String SysTelefon1H;
    String SysContBancaH, SysContBancaHTrez;
    bool SysSubunitEFact = false;
    int64_t SysTipReprezentant = 0;
    int64_t SysCodReprezentant = 0;
    bool Reprez_Virgin = false;
    String Reprez_NumeFirma, Reprez_eMail, Reprez_CodFiscal, Reprez_RegCom, Reprez_SIRUTA, Reprez_Adresa,
        Reprez_DEN_LOCALIT, Reprez_Den_Judet, Reprez_Den_Tara, Reprez_CodPostal;
};

class TQlvSQLConnection : public TConnection
{
public:
    explicit TQlvSQLConnection(TComponent *AOwner);
    ~TQlvSQLConnection() override;

    // The firm schema; empty for a connection bound to no firm. Only an identifier is accepted, because the
    // name goes into statements as it stands (EDatabaseError otherwise, the old value kept).
    const String &Admin() const { return FAdmin; }
    void SetAdmin(const String &Value);
    bool Assigned() const { return FAssigned; }
    void SetAssigned(bool Value) { FAssigned = Value; }
    bool IsInPool() const { return FIsInPool; }
    void SetIsInPool(bool Value) { FIsInPool = Value; }

    int32_t Qlv_ConnectionIndex = 0;
    int32_t Qlv_DocNestIndex = 0;
    bool SkipCreateTemps = false;
    TVariabileSesiune VS;

    void InitVariabileSesiune();
    void GetDateSkema();
    void GetDateSubunitH(int64_t aSubunit);
    void SetSessionSetings();
    void CreateTemps();
    void SetNestedLoop(bool Flag);
    void CloneProperties(TQlvSQLConnection *Source);
    void CloneVariabileSesiune(const TVariabileSesiune &Source);
    // One statement without rows, after the suite's marker replacement and dialect translation; result 0.
    // A text that commits its own work never commits the caller's: a block ending in COMMIT runs in a
    // transaction of its own, or as a savepoint inside the caller's (a failure undoes only the block and is
    // raised); an autonomous block runs on AutonomousConnection() unless it writes this session's working
    // tables; "COMMIT" alone ends only the transaction opened for statements sent outside any.
    int ExecuteDirect(const String &Command, bool SkipTranslation = false);
    // A second connection of the same firm, user and server session state, for autonomous blocks: its work
    // is committed there, apart from this connection's transaction. Opened on first use, closed with this one.
    // KnownRoutines: the caller runs there only routines that leave the server state it gets from this
    // connection as they find it (the books' number locks): that state is sent again only when it changed.
    TQlvSQLConnection &AutonomousConnection(bool KnownRoutines = false);

    // The data module whose rows the session's statements see in the working tables kept per module, one for
    // each group of those tables (the server's PKG_GLOBALS.INSTANTA_<group>: MODUL, DOCUMENT). A module's table
    // sets its group's around each of its server calls; a call nested inside another module's puts the outer one
    // back. Instanta -1: not known (set again by the next call).
    struct TInstantaGrup
    {
        int64_t Instanta = -1;
        int32_t Adancime = 0;
    };
    void SetInstantaModul(int64_t Instanta, const String &Grup = "MODUL");
    TInstantaGrup &InstantaGrup(const String &Grup) { return FInstante[Grup]; }

    // True when Name may be used as a firm schema name.
    static bool ValidSchemaName(const String &Name);

    // Opens or closes; after every open of a firm connection (also an already open one) the open sequence runs.
    void SetConnected(bool Value) override;

protected:
    // Published: Admin, Assigned, IsInPool.
    void DefineProperties(std::vector<TPropInfo> &list) const override;

private:
    bool UsesSessionTables(const String &Text);

    String FAdmin;
    std::unique_ptr<TQlvSQLConnection> FAutonomous;
    // the server state last sent to it, while only known routines ran there since
    String FAutonomousStare;
    bool FAssigned = false;
    bool FIsInPool = false;
    std::map<String, TInstantaGrup> FInstante;
};

// One field of the given connection's session record, or of the main connection's when none is given.
int64_t g_UserID(TQlvSQLConnection *aConnection = nullptr);
int64_t g_Subunitate(TQlvSQLConnection *aConnection = nullptr);
int64_t g_FirmaCurenta(TQlvSQLConnection *aConnection = nullptr);
String g_sUser(TQlvSQLConnection *aConnection = nullptr);
String g_denSubunitate(TQlvSQLConnection *aConnection = nullptr);
String g_DenFirmaPresc(TQlvSQLConnection *aConnection = nullptr);
String SysAdresaEmail(TQlvSQLConnection *aConnection = nullptr);
String SysNumeFirma(TQlvSQLConnection *aConnection = nullptr);
String SysCodFiscal(TQlvSQLConnection *aConnection = nullptr);
String SysNrRegCom(TQlvSQLConnection *aConnection = nullptr);
String SysContBanca(TQlvSQLConnection *aConnection = nullptr);
String SysContBancaTrez(TQlvSQLConnection *aConnection = nullptr);
String SysIDFirma(TQlvSQLConnection *aConnection = nullptr);
String SysAdresa(TQlvSQLConnection *aConnection = nullptr);
String SysOras(TQlvSQLConnection *aConnection = nullptr);
String SysJudet(TQlvSQLConnection *aConnection = nullptr);
String SysCapitalSocial(TQlvSQLConnection *aConnection = nullptr);
String SysCodPostal(TQlvSQLConnection *aConnection = nullptr);
String SysTelefon1(TQlvSQLConnection *aConnection = nullptr);
String SysTelefon2(TQlvSQLConnection *aConnection = nullptr);
String SysFax(TQlvSQLConnection *aConnection = nullptr);
String SysUserMail(TQlvSQLConnection *aConnection = nullptr);

// Loads the fiscal representative's data when the firm's representative is one of its partners.
void SysCheckReprezentat(TQlvSQLConnection *aConnection = nullptr);
