// Partners sent to the outside traceability service: the first send inserts the partner and keeps the
// service's id in the partner's extension row, later sends update the service's record under that id.
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NPartDB.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/Trace2Intf.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Menus.h"

#include <memory>

namespace
{
// What tells the card's export from the module's routine
struct TExportTrace2
{
    int64_t CodPart = 0;
    String Denumire;
    bool Rutina = false; // the module's routine: owner prefix, dialect test, its own texts and mute switch
    bool Mute = false;
};

void Mesaj(const TExportTrace2 &E, const String &M, bool Oricum = false)
{
    if (!E.Mute || Oricum)
        qlvdata::ShowMessage(M, String(), qlvdata::TMsgDlgKind::Error);
}

TQlvSQLConnection *Conn() { return NVLConnection(Qlv32_MainSQLConnection); }

String Tabela(const TExportTrace2 &E, const char *T) { return (E.Rutina ? "<OWNER>." : "") + String(T); }

bool StructuraExtensiiOK(const TExportTrace2 &E, int64_t &IdTrace2)
{
    IdTrace2 = 0;
    if (!ExistaTabela("NPARTDET", Conn()))
    {
        Mesaj(E, "Nu ai definit structuri variabile pentru nomenclatorul de parteneri");
        return false;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    q.SetSQLText("SELECT * FROM " + Tabela(E, "NPARTDET") + " WHERE CODPART = :p");
    q.ParamByName("p").SetAsLargeInt(E.CodPart);
    q.Open();
    TField *f = q.FindField("IDTRACE2");
    if (!f)
    {
        Mesaj(E, "In tabela cu structuri variabile pentru nomenclatorul de parteneri trebuie sa definesti \r\r o "
                 "coloana numerica cu numele \"IDTRace2\". ");
        return false;
    }
    IdTrace2 = q.IsEmpty() || f->IsNull() ? 0 : f->AsLargeInt();
    return true;
}

String ConstantaText(const char *Simbol, bool Linistit)
{
    TKConst *k = NVLKConst(nullptr);
    if (!k)
        return String();
    if (!Linistit)
        return k->AsString(Simbol);
    TConstObj *o = k->GetConstObj(Simbol, true);
    if (!o)
        return String();
    o->FaraMesaje = true;
    return o->AsString();
}

void MemoreazaCodTrace(int64_t CodPart, const String &CustID)
{
    MemoreazaIdTrace2(Conn(), "NPARTDET", "CODNPARTDET", "CODPART", CodPart, CustID);
}

void AdresaSediu(const TExportTrace2 &E, TInsertClient &R)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    // both through the dialect: the server here has no BITAND
    const String test = SQL_BITAND("A.SEDIUSOCIAL", "4") + " = 4";
    q.SetSQLText("SELECT L.DEN_LOCALIT, A.STRADA, A.NR1, A.NR2, A.TELEFON, A.FAX, A.CODPOSTAL, "
                 "COALESCE(T.SIMBAUTO, 'RO') SIMBOLTARA FROM " +
                 Tabela(E, "NAGENDA") + " A LEFT JOIN " + Tabela(E, "NLOCALIT") +
                 " L ON L.CODLOCALIT = A.CODLOCALIT LEFT JOIN " + Tabela(E, "NTARI") +
                 " T ON T.CODTARA = L.CODTARA WHERE A.CODPART = :p AND " + test + " ORDER BY A.CODAGENDA");
    q.ParamByName("p").SetAsLargeInt(E.CodPart);
    q.Open();
    if (q.IsEmpty())
        return;
    R.CodPostal = q.FieldByName("CODPOSTAL")->AsString();
    R.Oras = q.FieldByName("DEN_LOCALIT")->AsString();
    R.Strada = q.FieldByName("STRADA")->AsString();
    R.Numar = q.FieldByName("NR1")->AsString() + " " + q.FieldByName("NR2")->AsString();
    R.SimbolTara = q.FieldByName("SIMBOLTARA")->AsString();
    if (R.SimbolTara.isEmpty())
        R.SimbolTara = "RO";
    R.Telefon = q.FieldByName("TELEFON")->AsString();
}

bool DoExport(const TExportTrace2 &E, int64_t IdTrace2)
{
    const String user = ConstantaText("Trace2_User", E.Rutina), pass = ConstantaText("Trace2_Password", E.Rutina);
    if (user.isEmpty() || pass.isEmpty())
    {
        Mesaj(E, "Verifica in constante datele de autentificare pentru sistemul TRACE2");
        return false;
    }
    auto client = std::make_unique<TTrace_2_Intf>(user, pass);
    if (!client->StartSession())
    {
        Mesaj(E, "Nu ma pot conecta la serverul TRACE2.\r\r" + client->ErrorMessage);
        return false;
    }
    TInsertClient r;
    r.custNR = IntToStr(E.CodPart);
    r.Denumire = E.Denumire;
    r.SimbolTara = "RO";
    AdresaSediu(E, r);
    const String ok = E.Rutina ? (IdTrace2 ? "Transmiterea datelor clientului s-a facut cu succes \r\r"
                                           : "Transmiterea datelor clientului  s-a facut cu succes \r\r")
                               : "Transmiterea datelor s-a facut cu succes \r\r";
    const String eroare = E.Rutina ? "Eroare la scriere date client pe server \r\r" : "Eroare la scriere date pe server \r\r";
    if (IdTrace2 != 0)
    {
        r.CustID = IntToStr(IdTrace2);
        const bool b = client->UpdateClient(r);
        Mesaj(E, (b ? ok : eroare) + client->ErrorMessage);
        return b;
    }
    if (!client->InsertClient(r))
    {
        // a refused insert is told even to a muted caller
        Mesaj(E, eroare + client->ErrorMessage, true);
        return false;
    }
    MemoreazaCodTrace(E.CodPart, client->RecLoadClient.custID);
    Mesaj(E, ok + client->ErrorMessage);
    return true;
}

bool Exporta(const TExportTrace2 &E)
{
    int64_t id = 0;
    return StructuraExtensiiOK(E, id) && DoExport(E, id);
}

bool Trace2Activ()
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *o = k ? k->GetConstObj("Trace2", true) : nullptr;
    if (!o)
        return false;
    o->FaraMesaje = true;
    return o->AsInteger() == 1;
}
} // namespace

bool DoExportPart_In_Trace2(int64_t CodPart, bool Mute)
{
    TExportTrace2 e;
    e.CodPart = CodPart;
    e.Rutina = true;
    e.Mute = Mute;
    e.Denumire = GetDenumire(CodPart, "CODPART", "DEN_PART", "NPART").remove('"');
    return Exporta(e);
}

void TFrmPart::DoExportTrace()
{
    TQlvDBMasterTable *p = DBPart ? DBPart->NPartTable : nullptr;
    if (!p || !p->Active())
        return;
    TExportTrace2 e;
    e.CodPart = p->FieldByName("CODPART")->AsLargeInt();
    e.Denumire = p->FieldByName("DEN_PART")->AsString();
    Exporta(e);
}

void TFrmPart::ExportcatresistemulTRACE21Click() { DoExportTrace(); }

void TFrmPart::ActualizeazaComandaTrace2()
{
    if (!ExportcatresistemulTRACE21)
        return;
    TQlvDBMasterTable *p = DBPart ? DBPart->NPartTable : nullptr;
    ExportcatresistemulTRACE21->SetVisible(Trace2Activ());
    ExportcatresistemulTRACE21->SetEnabled(
        p && p->Active() && (p->FieldByName("CODPART")->AsLargeInt() > 0 || p->NetState() == dsNetBrowse));
}
