#pragma once
// The document registry: a document type number and a code become an open edit form, a deletion through the
// document's form path, or a deletion without a form. Each family registers the row of its types (module class and
// variable, view, edit form, what the module needs before the form) when its data module and form are built; a type
// without a row opens nothing.

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBViewHooks.h"

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>

class TCustomForm;
class TQlvDBModule;
class TQlvDBTable;
class TQlvDBDataViewInfo;
class TConnection;

struct TDeschideEditFormArgs
{
    TCustomForm *AllignForm = nullptr;
    int64_t CodDoc = 0;
    int32_t TipDoc = 0;
    bool DisallowEdit = false;
    bool DisallowPrint = false;
    bool IsDelete = false;
    int64_t CodLinieDeSters = 0;
    TNotifyEvent BeforeShowEditForm;
    int32_t TipCasadeMarcat = 0;
    bool AutoPrint = false;
};

// The instance one registry call works on and the module variable's value it replaced.
struct TInstantaModul
{
    TQlvDBModule *Modul = nullptr;
    TQlvDBModule *Memo = nullptr;
};

// One row of the type table.
struct TRandEditForm
{
    // Remembers the module variable, creates a fresh instance into the slot and points the variable at it.
    std::function<void(TInstantaModul &)> Aloca;
    // Gives the variable back its remembered value and releases the fresh instance.
    std::function<void(TInstantaModul &)> Elibereaza;
    std::function<TQlvDBDataViewInfo *(TQlvDBModule *)> View;
    TQlvDBEditFormClass EditClass;
    // What the module needs before its form opens (FromListe, InhibaListare, AutoPrint, CallCenter ...).
    std::function<void(TQlvDBModule *, const TDeschideEditFormArgs &)> Inainte;
    // A module flag chosen with the function code ("isNotaDeRebut", "isFactInAsteptare", "isArenda" ...).
    std::function<void(TQlvDBModule *, const String &Flag)> Marcheaza;
    // The row's after-steps, also after an exception.
    std::function<void()> Dupa;
    // A family that opens its own window (the nomenclature cards: their shared instance, opened for editing)
    // does it here instead of the module path above.
    std::function<void(const TDeschideEditFormArgs &)> Deschide;
    // The view variant when it is not the type (522: 0).
    bool VariantaFixa = false;
    int32_t Varianta = 0;
};

// One row of the deletion table: the module is allocated through its variable, so an open instance is shared.
struct TRandStergere
{
    std::function<TQlvDBModule *()> Aloca;
    std::function<void()> Elibereaza;
    std::function<TQlvDBDataViewInfo *(TQlvDBModule *)> View;
    std::function<void(TQlvDBModule *, int64_t CodDoc)> Inainte;
    std::function<void()> Dupa;
    // The view's dataset is closed and opened again before the deletion.
    bool Redeschide = false;
};

// A fresh instance of the class on the main connection, whatever instance another window holds.
void AllocModuleNou(TQlvDBModule *&Slot, const std::function<TQlvDBModule *(TComponent *, TConnection *)> &Clasa);
void ReleaseModuleNou(TQlvDBModule *&Slot);
TConnection *ConexiuneaPrincipala();

// A row over a module variable, its class, the view field and the edit form class.
template <class T>
TRandEditForm RandEditForm(T *&Var, std::function<TQlvDBModule *(TComponent *, TConnection *)> Clasa,
                           TQlvDBDataViewInfo *T::*View, TQlvDBEditFormClass Form)
{
    TRandEditForm r;
    r.Aloca = [&Var, Clasa](TInstantaModul &i)
    {
        i.Memo = Var;
        AllocModuleNou(i.Modul, Clasa);
        Var = static_cast<T *>(i.Modul);
    };
    r.Elibereaza = [&Var](TInstantaModul &i)
    {
        Var = static_cast<T *>(i.Memo);
        ReleaseModuleNou(i.Modul);
    };
    r.View = [View](TQlvDBModule *m) { return static_cast<T *>(m)->*View; };
    r.EditClass = std::move(Form);
    return r;
}

template <class T>
TRandStergere RandStergere(T *&Var, std::function<TQlvDBModule *(TComponent *, TConnection *)> Clasa,
                           TQlvDBDataViewInfo *T::*View, bool Redeschide)
{
    TRandStergere r;
    r.Aloca = [&Var, Clasa]() -> TQlvDBModule *
    {
        TQlvDBModule::AllocModule(Var, Clasa, ConexiuneaPrincipala());
        return Var;
    };
    r.Elibereaza = [&Var]()
    {
        if (Var)
            TQlvDBModule::ReleaseModule(Var);
    };
    r.View = [View](TQlvDBModule *m) { return static_cast<T *>(m)->*View; };
    r.Redeschide = Redeschide;
    return r;
}

void InregistreazaEditForm(int32_t TipDoc, TRandEditForm Rand);
using TDeschideEditForm = std::function<void(const TDeschideEditFormArgs &)>;
void InregistreazaEditForm(int32_t TipDoc, TDeschideEditForm Deschide);
// The touch-screen sales row of type 64, taken when the firm constant "EmulTouchScreen" is 1.
void InregistreazaEditFormVPos(TRandEditForm Rand);
void InregistreazaStergere(int32_t TipDoc, TRandStergere Rand);
bool AreEditForm(int32_t TipDoc);
// Drops a type's rows (tests and families that go away).
void StergeRandEditForm(int32_t TipDoc);

// Opens, in its edit form by its type, the document of a header code, or of a line code when FldName names a
// line column (contains "1"): the header table Antet with key Cheie, the line table Linii with key CheieLinie.
void DeschideDupaCod(TConnection *Conn, const String &Antet, const String &Cheie, const String &Linii,
                     const String &CheieLinie, int64_t Cod, const String &FldName);

// Opens the document in its edit form, modally, or deletes it (IsDelete). True only when the delete path deleted.
bool DeschideEditForm(TCustomForm *AllignForm, int64_t CodDoc, int32_t TipDoc, bool DisallowEdit = false,
                      bool DisallowPrint = false, bool IsDelete = false, int64_t CodLinieDeSters = 0,
                      TNotifyEvent BeforeShowEditForm = {}, int32_t TipCasadeMarcat = 0, bool AutoPrint = false);
// Rights, edit mode and the open or delete call of one registry row.
bool ShowDoc(const TRandEditForm &Rand, TQlvDBModule *Modul, TQlvDBDataViewInfo *Info, TQlvDBTable *Table,
             const TDeschideEditFormArgs &Args);
// The function code under which the document opens (empty: no access); sets the module flags it implies.
String FunctieDocument(const TRandEditForm &Rand, TQlvDBModule *Modul, TDataSet *View, int32_t TipDoc, int64_t CodDoc);
// May the document on which the table stands be changed: month open, not cancelled, not locked, a real document.
bool CanEditForm(TQlvDBTable *Table);
// A weighing-and-analysis ticket locked or already taken over.
bool BcarBlocat(int64_t CodDoc);

bool EsteFactInAsteptare(int64_t CodDoc);
bool EsteNotaDeRebut(int64_t CodDoc);
bool EsteNotaReparatii(int64_t CodDoc);
bool EsteContractArenda(int64_t CodDoc);
bool EsteDispozitieLivrare(int64_t CodDoc);
bool EsteDispozitieProductie(int64_t CodDoc);
bool EsteAngajament(int64_t CodDoc);
bool EsteDispozitieIncarcare(int64_t CodDoc);
bool EsteComandaReparatii(int64_t CodDoc);

// What the document layer reads and sets of the session's treasury module (TrezorDB).
struct TTrezorDBSesiune
{
    // The module exists in the session.
    std::function<bool()> Exista;
    // Its tag: the treasury document type it works on.
    std::function<int32_t()> Tag;
    // The one line its form deletes (0: none).
    std::function<void(int64_t)> SetCodTrezor1Stergere;
};
TTrezorDBSesiune &TrezorDBSesiune();

// Deletes the document of that type and code through its module, without a form; nothing for an unknown type.
void StergeDocument(int64_t CodDoc, int32_t TipDoc);

// ---- documents side by side ----

class TMultiFormsObj;
class TMultiFormsItem;
class TQlvSQLConnection;

// One family of side-by-side documents: 19 retail invoices (the outputs module), 64 receipts of the touch-screen
// sales module, and the receipts of the cash-register emulation module.
struct TRandMulti
{
    // Allocates the module on the slot's connection into the slot and points the module variable at it.
    std::function<void(TMultiFormsItem *)> Aloca;
    std::function<TQlvDBDataViewInfo *(TQlvDBModule *)> View;
    TQlvDBEditFormClass EditClass;
    // The touch-screen module's IsInterfataFacturare.
    std::function<void(TQlvDBModule *, bool)> InterfataFacturare;
};
inline constexpr int32_t MultiIesiri = 19, MultiVPos = 64, MultiEmulare = -64;
void InregistreazaMulti(int32_t Familie, TRandMulti Rand);
void StergeRandMulti(int32_t Familie);

// A new retail invoice (19) or receipt (64) in one more side-by-side window of the host; CodDoc gets the new
// document's code (0 when none was made). Always false.
bool Multi_DeschideEditFormNonModal(TMultiFormsObj *aMultiFormObj, int64_t &CodDoc, int64_t TipDoc, int32_t TipCM,
                                    bool interfataFacturare);
// The pool's free connection for a side-by-side document; null without a pool.
TQlvSQLConnection *Multi_GetaFreeConnection();
void Multi_ShowDoc(const TQlvDBEditFormClass &aEditClass, TQlvDBTable *aTable, TQlvDBDataViewInfo *aInfo,
                   int32_t TipDoc, int64_t &CodDoc, TMultiFormsObj *MultiObj, TMultiFormsItem *MultiItem);

// Shows, modally, the input prices of an article object; CanShowDoc lets the user open their documents.
void ViewPretIntrare(int64_t CodArt, bool CanShowDoc);
