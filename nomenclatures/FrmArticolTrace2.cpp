// Articles sent to the outside traceability service from the article card: the first send inserts the article
// and keeps the service's id in the current object's extension row, later sends update the service's record
// under that id.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/Trace2Intf.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Menus.h"

#include <memory>

namespace
{
// Sends the article shown on the card to the TRACE2 service and controls the menu command that
// does it. The click takes the current object from ArticoleDB, reads its extension row for a saved
// service id, then opens a session with the login kept in the constants. An id of 0 leads to an
// insert, whose returned id is saved for the next send; another id leads to an update. The checks
// run in that order and the first failure ends the send.
void Mesaj(const String &M)
{
    qlvdata::ShowMessage(M, String(), qlvdata::TMsgDlgKind::Error);
}

TQlvSQLConnection *Conn()
{
    return NVLConnection(Qlv32_MainSQLConnection);
}

// Gives 0 when the objects table is missing, closed or empty; DoExportTrace takes 0 as nothing to
// send.
int64_t ObiectCurent()
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    return o && o->Active() && !o->IsEmpty() ? o->FieldByName("CODOBIECT")->AsLargeInt() : 0;
}

bool StructuraExtensiiOK(int64_t CodObiect, int64_t &IdTrace2)
{
    IdTrace2 = 0;
    if (!ExistaTabela("NARTOBJEXT", Conn()))
    {
        Mesaj("Nu ai definit structuri variabile pentru nomenclatorul de articole");
        return false;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    // All columns are selected because IDTRACE2 is user-defined: naming it here would make the
    // query fail where it is absent, while FindField below lets the user be told.
    q.SetSQLText("SELECT * FROM <OWNER>.NARTOBJEXT WHERE CODOBIECT = :o");
    q.ParamByName("o").SetAsLargeInt(CodObiect);
    q.Open();
    TField *f = q.FindField("IDTRACE2");
    if (!f)
    {
        Mesaj("In tabela cu structuri variabile pentru nomenclatorul de articole trebuie sa definesti \r\r o "
              "coloana numerica cu numele \"IDTrace2\". ");
        return false;
    }
    // No row and an empty column both give 0, which DoExport reads as not sent yet. A stored 812
    // makes it update record 812 instead.
    IdTrace2 = q.IsEmpty() || f->IsNull() ? 0 : f->AsLargeInt();
    return true;
}

void MemoreazaCodTrace(int64_t CodObiect, const String &ArtID)
{
    MemoreazaIdTrace2(Conn(), "NARTOBJEXT", "CODNARTOBJEXT", "CODOBIECT", CodObiect, ArtID);
}

void DoExport(int64_t CodArticol, int64_t CodObiect, const String &Denumire, int64_t IdTrace2)
{
    const String user = TFrmArticol::ConstantaText("Trace2_User"), pass = TFrmArticol::ConstantaText("Trace2_Password");
    if (user.isEmpty() || pass.isEmpty())
    {
        Mesaj("Verifica in constante datele de autentificare pentru sistemul TRACE2");
        return;
    }
    auto client = std::make_unique<TTrace_2_Intf>(user, pass);
    if (!client->StartSession())
    {
        Mesaj("Nu ma pot conecta la serverul TRACE2.\r\r" + client->ErrorMessage);
        return;
    }
    TInsertArticol r;
    r.IDulMeu = IntToStr(CodArticol);
    r.Denumire = Denumire;
    r.ProductGroup = "001";
    if (IdTrace2 != 0)
    {
        r.IDulLor = IntToStr(IdTrace2);
        if (client->UpdateArticol(r))
            Mesaj("Transmiterea datelor s-a facut cu succes \r\r" + client->ErrorMessage);
        else
            Mesaj("Eroare la scrierea datelor pe server \r\r" + client->ErrorMessage);
        return;
    }
    if (!client->InsertArticol(r))
    {
        Mesaj("Eroare la scriere date pe server \r\r" + client->ErrorMessage);
        return;
    }
    // Reached only after a successful insert. Without the saved id the next send would insert the
    // article again.
    MemoreazaCodTrace(CodObiect, client->RecLoadArticol.IDulLor);
    Mesaj("Transmiterea datelor s-a facut cu succes \r\r" + client->ErrorMessage);
}

bool Trace2Activ()
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *o = k ? k->GetConstObj("Trace2", true) : nullptr;
    // A missing constant counts as inactive, so the command stays hidden.
    if (!o)
        return false;
    o->FaraMesaje = true;
    return o->AsInteger() == 1;
}
} // namespace

void TFrmArticol::DoExportTrace()
{
    TQlvDBMasterTable *a = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    const int64_t obiect = ObiectCurent();
    if (!a || !a->Active() || obiect == 0)
        return;
    int64_t id = 0;
    if (!StructuraExtensiiOK(obiect, id))
        return;
    // the service knows the article by its name
    DoExport(a->FieldByName("CODARTICOL")->AsLargeInt(), obiect, a->FieldByName("DEN_ARTICOL")->AsString(), id);
}

void TFrmArticol::ExportcatresistemulTRACE21Click()
{
    DoExportTrace();
}

void TFrmArticol::ActualizeazaComandaTrace2()
{
    if (!ExportcatresistemulTRACE21)
        return;
    TQlvDBMasterTable *a = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    const bool vizibil = Trace2Activ();
    ExportcatresistemulTRACE21->SetVisible(vizibil);
    if (N_Trace2)
        N_Trace2->SetVisible(vizibil);
    // A card in browse state, or one whose article already has a code above 0, enables the
    // command; a new article still at code 0 does not.
    ExportcatresistemulTRACE21->SetEnabled(
        a && a->Active() && (a->FieldByName("CODARTICOL")->AsLargeInt() > 0 || a->NetState() == dsNetBrowse));
}
