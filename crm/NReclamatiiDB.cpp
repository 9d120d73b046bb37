/*
 * Builds a new complaint in two in-memory tables, one for the header and one for its lines, which
 * callers fill by column position. Adauga opens the header row and numbers it, hands control to
 * the caller's callback to fill both tables, then posts the header. GOTORECCLAMATIE does not read
 * these tables: it only passes a complaint code to a server package over the main connection.
 */
#include "crm/NReclamatiiDB.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

TReclamatiiDB *ReclamatiiDB = nullptr;

TReclamatiiDB::TReclamatiiDB() : FAntet(std::make_unique<TMemTable>()), FLinii(std::make_unique<TMemTable>())
{
    Reclamatii = FAntet.get();
    Reclamatii1 = FLinii.get();
    auto coloane = [](TMemTable *t, std::initializer_list<std::pair<const char *, TFieldType>> c)
    {
        for (const auto &[nume, tip] : c)
            t->FieldDefs().Add(nume, tip);
        t->CreateDataSet();
    };
    // The order here is a contract, because callers use Fields(n): counting from 0, CODDOC is 4,
    // CODPART 14 and CODLOCATIE 24. A column inserted in the middle would shift all those after
    // it.
    coloane(Reclamatii, {{"CODRECLAMATIE", ftLargeint}, {"NRDOC", ftString}, {"OBS", ftString},
                         {"SUBUNITATEA", ftLargeint}, {"CODDOC", ftLargeint}, {"TIPDOC", ftLargeint},
                         {"AN", ftLargeint}, {"LUNA", ftLargeint}, {"DATADOC", ftDateTime}, {"STARE", ftLargeint},
                         {"USERID", ftLargeint}, {"CODAGENT", ftLargeint}, {"PRIORITATE", ftLargeint},
                         {"TIPRECLAMATIE", ftLargeint}, {"CODPART", ftLargeint}, {"CODSEDIU", ftLargeint},
                         {"CONTACT", ftString}, {"TELEFON", ftString}, {"EMAIL", ftString},
                         {"DESCRIERE", ftString}, {"SOLUTIE", ftString}, {"DATAREZOLVARE", ftDateTime},
                         {"CODRESPONSABIL", ftLargeint}, {"CODPERSC", ftLargeint}, {"CODLOCATIE", ftLargeint}});
    coloane(Reclamatii1, {{"CODRECLAMATIE1", ftLargeint}, {"CODRECLAMATIE", ftLargeint}, {"CODLINIESURSA", ftLargeint},
                          {"CANT", ftBCD}, {"OBS", ftString}, {"D1", ftFloat}, {"D2", ftFloat}, {"D3", ftFloat},
                          {"CANTUM1", ftBCD}, {"PU", ftBCD}, {"MOTIV", ftString}, {"DENOBIECT", ftString},
                          {"DENUM", ftString}, {"CODOBIECT", ftLargeint}, {"CODUM", ftLargeint}, {"VALOARE", ftBCD}});
}

TReclamatiiDB::~TReclamatiiDB() = default;

int64_t TReclamatiiDB::Adauga(const std::function<void()> &Genereaza)
{
    Reclamatii->Append();
    // The code is set before the callback runs, so the lines can copy it as their header code.
    Reclamatii->Fields(0)->SetAsLargeInt(++FUltimul);
    Genereaza();
    // The callback may already have posted the header, so Post runs only while a row is still
    // being edited.
    if (Reclamatii->State() == dsInsert || Reclamatii->State() == dsEdit)
        Reclamatii->Post();
    return FUltimul;
}

void GOTORECCLAMATIE(int64_t CodReclamatie)
{
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_RECLAMATII.GOTORECLAMATIE(" + IntToStr(CodReclamatie) +
                                           "); END;");
}
