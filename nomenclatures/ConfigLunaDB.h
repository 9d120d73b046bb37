#pragma once
// What the monthly accounting configurations share (VAT types, article, partner, personnel, bank-account and
// subunit accounting types): a master record with monthly descriptions, each valid from its start month until
// the next one starts; the first description, the copy into a new one, the checks of an account chosen into a
// description, the marking for re-posting of the documents whose journal took a changed account, and the reset
// of the monthly caches after a save. Each kind's module adds its views, defaults and save checks.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class TDataSet;
class TDetailAnLuna;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

struct TConfigLunaKind
{
    int32_t Kind = 0;              // 2 VAT, 3 articles, 4 partners, 5 personnel, 6 bank accounts, 7 subunits
    String Master, Luna;           // working tables, e.g. "TMP_IOART", "TMP_IOART1"
    String Key, LunaKey;           // "CODIOART", "CODIOART1"
    String Package, Rights;        // "PKG_CONFIGART", "IOART"
    String EditForm;               // the edit form's registered class, "TFrmIOArt"
    std::vector<int32_t> Accounts; // account columns, copied only while their account is active
    std::vector<int32_t> Tracked;  // change-tracked columns, in registration order
    std::vector<int32_t> Text;     // tracked text columns (at most four)
    std::set<int32_t> NeverCopied; // columns a new description does not take over
    bool FirstAtWorkingMonth = false; // the first description starts in the working month, not the firm's first
};

class TConfigLunaDB : public TQlvDBModule
{
public:
    TConfigLunaDB(TComponent *AOwner, TConnection *UseSQLConnection, const TConfigLunaKind &Kind);
    ~TConfigLunaDB() override;

    const TConfigLunaKind &Kind() const { return FKind; }
    TQlvDBMasterTable *Table = nullptr;
    TQlvDBDetailTable *Luna = nullptr;
    std::unique_ptr<TDetailAnLuna> DetailObj;
    // The accounts view of the open edit form: a new description keeps only accounts found active there.
    TDataSet *ConturiView = nullptr;
    // The edit form's refresh of its interval label after a new description.
    std::function<void()> OnDescriereNoua;

    // A browse or lookup view over the master table, with the kind's package and rights.
    TQlvDBDataViewInfo *NewView(const char *Name, const String &Caption, const String &Sql);

    virtual void TableNewRecord(TDataSet *DataSet);
    void TableValidatePost(TObject *Sender, bool &CanPost);
    virtual void TableBeforeNetEdit(TObject *Sender);
    virtual void TableAfterNetPost(TObject *Sender);
    virtual void LunaAfterOpen(TDataSet *DataSet);
    virtual void LunaAfterInsert(TDataSet *DataSet);
    virtual void LunaNewRecord(TDataSet *DataSet);
    virtual void DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next);
    // Copies Src into the new description: never-copied columns skipped, accounts only while active.
    void PreiaRecord(TDataSet *Src);

    // The four checks of an account chosen into a description; CanSelect false (after the message) refuses it.
    void BeforeChooseCont(TDataSet *Row, bool &CanSelect);

    // ---- helpers of the save checks ----
    int64_t Cod() const;
    bool AreDescriereCurenta() const;
    int32_t StartCurent() const;
    int32_t SfarsitCurent() const; // 0: open
    // Posts a pending edit of the monthly table.
    void PosteazaLuna();
    // Runs F on a copy positioned on the current description (reading its tracked values first).
    bool PeDescriereaCurenta(const std::function<bool(TDataSet &)> &F);
    // Column Col of the current description must not be 0: otherwise Msg on its field and false.
    bool TestCont(TDataSet &Curenta, int32_t Col, const String &Msg);
    // The tracked columns whose change does not round to 0 are marked by slot, the changed text columns for every
    // VAT type's non-chargeable slot; false when the user declined.
    bool MarcheazaSchimbari();
    // The analytic of non-chargeable VAT checked as a warning: its message never stops the save.
    static void AvertizareAnaliticTVANeex(const String &Analitic);
    // True when the text of a tracked text column changed.
    bool TextSchimbat() const;

protected:
    // The kind's save checks; true lets the save go on to the change tracking.
    virtual bool Verifica() = 0;
    virtual bool MarcheazaLaSalvare() { return true; }

private:
    bool ContActiv(const Variant &Cont);
    TConfigLunaKind FKind;
};

// Month code (year * 12 + month) of a year and month.
inline int32_t CodLuna(int32_t An, int32_t Luna)
{
    return An * 12 + Luna;
}
