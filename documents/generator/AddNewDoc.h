#pragma once
// A new document of a given document type opened in its edit form: the family's module gets an instance of the
// object's own, appending in its master table runs the caller's OnGenerareDocument (which fills the new header),
// and destroying the object puts the module variable and the table's handler back. Each family's owner registers
// what its types need (RegisterTipDocNou); a type nobody registered cannot be created.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <vector>

class TConnection;
class TDataSet;
class TMemTable;
class TQlvDBDataViewInfo;
class TQlvDBModule;
class TQlvDBTable;

// What opening a new document of one type takes, as its family's owner registers it.
struct TTipDocNou
{
    enum TSetter
    {
        tsNiciunul,
        tsIntrare,
        tsIesire,
        tsMiscareInterna
    };
    // the server's type setter called with the type number before anything else
    TSetter Setter = tsNiciunul;
    // the family's program-wide module variable
    std::function<TQlvDBModule *()> CitesteModul;
    std::function<void(TQlvDBModule *)> ScrieModul;
    // the module's class, as AllocModule takes it
    std::function<TQlvDBModule *(TComponent *, TConnection *)> ClasaModul;
    // the view through which the record is added, for the variant (the cash-register kind or variant selector)
    std::function<TQlvDBDataViewInfo *(TQlvDBModule *, int32_t Varianta)> View;
    // the identifier the view is asked with; 0: the document type
    int32_t IdentView = 0;
    // the table whose after-append handler the object takes over
    std::function<TQlvDBTable *(TQlvDBModule *)> TabelaMaster;
    // the view's caption, when set
    String Caption;
    // the view's edit form
    std::function<TComponent *(TComponent *)> FormaEditare;
    // further settings of the new module, for the variant
    std::function<void(TQlvDBModule *, int32_t Varianta)> Setari;
    // the working month is not checked (the expertise of a document)
    bool FaraVerificareLuna = false;
    // a temporary permission set by the caller becomes the view's permission name
    bool PermisiuneTemporara = false;
    // the view is opened before the handler is taken over
    bool DeschideViewInainte = false;
};

void RegisterTipDocNou(int32_t TipDoc, TTipDocNou Tip);
void UnregisterTipDocNou(int32_t TipDoc);
// Registers the type unless someone registered it already.
void RegisterTipDocNouImplicit(int32_t TipDoc, TTipDocNou Tip);
// The types of the families whose modules and forms are built; made once, on the first object created.
void InregistreazaTipuriDocNou();
// The registered types, in number order.
std::vector<int32_t> TipuriDocNouInregistrate();
// A type (or a variant of one) whose family's module is not built yet, and the subsystem that builds it.
struct TTipDocNouAsteptat
{
    int32_t TipDoc;
    // the variant (TipCasadeMarcat) that waits; 0: the whole type
    int32_t Varianta;
    const char *Document;
    const char *Asteapta;
};
// Every type of the generator's table that cannot be created yet, in number order.
const std::vector<TTipDocNouAsteptat> &TipuriDocNouAsteptate();

class TAddNewDoc : public TObject
{
public:
    // Prepares the family's module, view and edit form for the type; a type not registered raises.
    TAddNewDoc(int32_t aTipDoc, int32_t TipCasadeMarcat, bool InterfataFacturare);
    ~TAddNewDoc() override;
    TAddNewDoc(const TAddNewDoc &) = delete;
    TAddNewDoc &operator=(const TAddNewDoc &) = delete;

    // Set before DoAdaugaDoc: fills the record appended in the master table (Sender is the object).
    TNotifyEvent OnGenerareDocument;
    // Shows the edit form on one new record; its key, or -1 (the working month is behind the firm's current month,
    // the user may not add, or the form was cancelled).
    int64_t DoAdaugaDoc();

    // The expertise of a document, added without its form: the handler fills the header of the module's new
    // record. Its code, or 0 when the generation failed (the error is shown).
    explicit TAddNewDoc(int32_t TipDoc);
    std::function<void(TObject *Modul, TDataSet *Antet)> OnGenerare;

    // the view the record is added through (none for the expertise made without its form)
    TQlvDBDataViewInfo *ViewInfo() const { return FViewInfo; }

    TQlvDBModule *XDB = nullptr, *OldDB = nullptr;
    TDataSet *FView = nullptr;
    int32_t FTipDoc = 0, FTipCasaDeMarcat = 0;

private:
    int64_t AdaugaExpertiza();
    void FLocalAfterNetAppend(TObject *DataSet);
    TTipDocNou FTip;
    TQlvDBDataViewInfo *FViewInfo = nullptr;
    TQlvDBTable *FMaster = nullptr;
    TNotifyEvent OldAfterNetAppend;
    bool FDinRegistru = false;
    // the open module's name, given back when the new module is released
    String FNumeOldDB;
    void RedaNumeOldDB();
};
