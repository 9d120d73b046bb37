#pragma once
// The list object: a list's server procedure run into working tables, its saved configuration applied and the
// result saved, exported and printed. So far it carries the named parameters that printouts read.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <utility>
#include <vector>

// A dashboard's list id is -(BazaDash + its code), apart from every list's own id.
inline constexpr int32_t BazaDash = 100000;

class TComponent;
class TQlvSQLConnection;

// Raised while the field lists of the list jobs are refreshed; SetParamJob while a job's list is opened only to
// save its fields; aCodJob1 is the job line being refreshed.
extern bool isActualizJobsFields;
extern bool SetParamJob;
extern int32_t aCodJob1;

class TQlvLista : public TObject
{
public:
    TQlvLista() = default;
    // The list of a list id; Sender's Tag holds the list id in its low 16 bits and the version in its high ones.
    TQlvLista(int32_t ID, TComponent *Sender);
    ~TQlvLista() override = default;

    int32_t ListID = 0;
    int32_t ListVer = 0;
    int32_t CodJob1 = 0;
    bool InvisibleMode = false;
    // Saves the list's field list for the list jobs; true when it succeeded (a list without fields has nothing
    // to save).
    bool SaveJobsFields(TQlvSQLConnection *Connection);

    // Sets a named parameter; names are kept upper-cased, so a later value of the same name replaces it.
    void AddParam(const String &Name, const Variant &Value);
    // The parameter's value, Unassigned when it was never set.
    Variant ParamValue(const String &Name) const;
    bool HasParam(const String &Name) const;
    int ParamCount() const { return int(FParams.size()); }
    void ClearParams() { FParams.clear(); }

    // Page background of the printed list
    String WallPaper;
    // A series of documents printed one after another
    bool ListareBulk = false;
    bool IsDocument = false;
    bool ReadParamsFromOracle = false;
    // Rebuilds the list's working data from the server; the engine's computation comes with the list engine
    virtual void RefacereLista(bool ForConfigChanged) { (void)ForConfigChanged; }

private:
    std::vector<std::pair<String, Variant>> FParams;
};
