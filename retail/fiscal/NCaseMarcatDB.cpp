// The cash-register nomenclature.
#include "retail/fiscal/NCaseMarcatDB.h"

#include "retail/fiscal/NCaseMarcatFrm.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"

#include <memory>
#include <set>

TCaseMarcatDB *CaseMarcatDB = nullptr;

namespace ncm
{
const char *const Pachet = "PKG_NOMCASEMARCAT";

// A text of a text module, or the system's own text while the catalogue has none written for it.
String Txt(const char *Modul, const char *Nume, const char *Implicit)
{
    // a template without a written text reads as its name spelt out
    const String t = TextModul(Modul, Nume, String());
    return t.isEmpty() || t == TextFromName(Nume) ? String(Implicit) : t;
}

TQlvDBDataViewInfo *Vedere(TCaseMarcatDB *m, const char *Name)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Case de marcat");
    v->Package = Pachet;
    v->PermissionName = "NCASEMARCAT";
    v->InfoDecodeTable = "NCASEMARCAT";
    v->ViewMode = vmQuery;
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(m->CaseMarcat);
    v->SetEditClass([](TComponent *o) -> TComponent * { return new TCaseMarcatFrm(o); });
    return v;
}

TQlvDBViewColumnDef Coloana(const char *Field, const char *Title, int Width, int Alignment)
{
    TQlvDBViewColumnDef c;
    c.FieldName = Field;
    c.Title = Title;
    c.Width = Width;
    c.Alignment = Alignment;
    return c;
}

TQlvDBDetailTable *Detaliu(TCaseMarcatDB *m, const char *Name, const char *Tabela, const char *Cheie)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(Name);
    t->SetTableName(Tabela);
    t->UpdateOptions().KeyFields = Cheie;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->CaseMarcat);
    return t;
}

int64_t ConstantaFirma(const String &Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

TStringList *ModuriModel(int Tip)
{
    if (!ModuriPlataCase || Tip < 0 || Tip >= ModuriPlataCase->Count())
        return nullptr;
    return static_cast<TStringList *>(ModuriPlataCase->Objects(Tip));
}

void PostPending(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
} // namespace ncm

TCaseMarcatDB::TCaseMarcatDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("CaseMarcatDB");
    CaseMarcat = new TQlvDBMasterTable(this);
    CaseMarcat->SetName("CaseMarcat");
    CaseMarcat->SetTableName("TMP_NCASEMARCAT");
    CaseMarcat->UpdateOptions().KeyFields = "CODCASEMARCAT";
    CaseMarcat->SetClearTempsName("EMPTY_CASEMARCAT_TEMPTABLES");
    CaseMarcat->SetCachedUpdates(true);
    CaseMarcat->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    CaseMarcat->OnNewRecord = [this](TDataSet *d) { CaseMarcatNewRecord(d); };
    CaseMarcat->OnValidatePost = [this](TObject *s, bool &c) { CaseMarcatValidatePost(s, c); };
    CaseMarcat->AfterNetPost = [this](TObject *s) { CaseMarcatAfterNetPost(s); };
    CaseMarcat->AfterNetAppend = [this](TObject *s) { CaseMarcatAfterNetAppend(s); };

    CaseMarcat1 = ncm::Detaliu(this, "CaseMarcat1", "TMP_NCASEMARCAT1", "CODCASEMARCAT1");
    CaseMarcat2 = ncm::Detaliu(this, "CaseMarcat2", "TMP_NCASEMARCAT2", "CODCASEMARCAT2");
    TipuriPlati = ncm::Detaliu(this, "TipuriPlati", "TMP_TIPURIPLATI", "CODTIPURIPLATI");
    TipuriPlati->SetAutoNumberingFieldName("TipPlata");
    TipuriPlati->SetAutoNumbering(true);
    TipuriPlati->OnNewRecord = [this](TDataSet *d) { TipuriPlatiNewRecord(d); };
    // the index is made once the rows are there; an open must not name it before
    TipuriPlati->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    TipuriPlati->AfterOpen = [](TDataSet *d)
    {
        if (d->IndexDefs().IndexOf("TipPlata") < 0)
            d->IndexDefs().Add("TipPlata", "TipPlata");
        d->SetIndexName("TipPlata");
    };

    ViewMare = ncm::Vedere(this, "ViewMare");
    ViewMare->EditOnDblClick = true;
    ViewMare->Columns = {ncm::Coloana("DENUMIRE", "Descriere casa de marcat", 349, -1),
                         ncm::Coloana("NUMAR", "Nr. casa", 52, 1), ncm::Coloana("DISPLAYPORT", "Port", 73, 2)};
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    ViewMic = ncm::Vedere(this, "ViewMic");
    ViewMic->Columns = {ncm::Coloana("DENUMIRE", "Denumire", 297, -1), ncm::Coloana("NUMAR", "Nr. logic", 64, 1),
                        ncm::Coloana("DISPLAYPORT", "Port serial", 72, 2)};
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
}

TQlvDBModule *TCaseMarcatDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCaseMarcatDB(AOwner, UseSQLConnection);
}

void TCaseMarcatDB::TextVedere(TQlvDBDataViewInfo *V, bool Mic)
{
    const String cast = SQL_Cast_AsVarchar();
    const String port = Mic ? String("(case when coalesce(cm.Port, 0) = 0 then  '' else  'COM'||cm.Port end)")
                            : String("CASE WHEN coalesce(cm.Port, 0) = 0 THEN  '' ELSE  'COM'||cm.Port END");
    TQlvDBSQLProperty *s = V->SQL();
    s->Clear();
    s->Add("select * FROM ( ");
    s->Add("select cm.*, ");
    s->Add(port + cast + " as DisplayPort, ");
    s->Add("cm.Denumire||' ( Nr.logic : '||cm.Numar||' - Port : '||");
    s->Add(port + cast);
    s->Add("||' )'");
    s->Add(" as DisplayCasaMarcat ");
    s->Add("from <owner>.NCASEMARCAT cm ");
    s->Add("WHERE 1 = 1");
    if (Mic)
        if (const int64_t doar = ncm::ConstantaFirma("DoarCasaMarcat"); doar != 0)
            s->Add(" AND (CODCASEMARCAT = " + IntToStr(doar) + " OR CODCASEMARCAT = 0)");
    const int64_t sub = g_Subunitate(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    if (sub < 2)
        s->Add(Mic ? String(" AND (CM.CODCASEMARCAT = 0 OR CM.SUBUNITATEA IN (SELECT CODSUBUNIT from "
                            "<OWNER>.TMP_SUBUNITDEDICATE))")
                   : String(" AND CM.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)"));
    else
        s->Add(Mic ? " AND (CM.CODCASEMARCAT = 0 OR CM.SUBUNITATEA = " + IntToStr(sub) + ")"
                   : " AND CM.SUBUNITATEA = " + IntToStr(sub));
    if (TipCasa != 0)
        s->Add(Mic ? " AND (COALESCE(TIP, 0) = " + IntToStr(int(TipCasa)) + " OR CODCASEMARCAT = 0 )"
                   : " AND TIP = " + IntToStr(int(TipCasa)));
    s->Add(Mic ? ") a_PG " : ") CM_V ");
    V->SQLFilteredByPK()->SetText(s->Text() + " where CODCASEMARCAT =<pk_code>");
    s->Add(" <where_filter>");
}

void TCaseMarcatDB::ViewMareCustomizeSqlText(TObject *)
{
    TextVedere(ViewMare, false);
}

void TCaseMarcatDB::ViewMicCustomizeSqlText(TObject *)
{
    TextVedere(ViewMic, true);
}

void TCaseMarcatDB::CaseMarcatNewRecord(TDataSet *d)
{
    d->FieldByName("TIP")->SetAsInteger(TipCasa);
    d->FieldByName("SUBUNITATEA")->SetAsLargeInt(GetSubunitateDoc(-1, true));
    // a long article name, the first driver, the article's name on the receipt, no offline PLUs
    d->FieldByName("LUNGIMETEXT")->SetAsInteger(0);
    d->FieldByName("TIPDRIVER")->SetAsInteger(1);
    d->FieldByName("RATA")->SetAsInteger(2);
    d->FieldByName("TIPINFOART")->SetAsInteger(0);
    ResetListaModuriPlata(TipCasa);
}

void TCaseMarcatDB::TipuriPlatiNewRecord(TDataSet *d)
{
    d->FieldByName("TIPCASA")->SetAsInteger(CaseMarcat->FieldByName("TIP")->AsInteger());
    if (d->FieldByName("INVIZIBIL")->IsNull())
        d->FieldByName("INVIZIBIL")->SetAsInteger(0);
}

void TCaseMarcatDB::CaseMarcatValidatePost(TObject *, bool &CanPost)
{
    auto info = [](const String &Msg) { MultiLangMsgDlg(Msg, String(), mtInformation, taCenter, {mbOK}, mbOK, 0); };
    if (CaseMarcat->FieldByName("DENUMIRE")->AsString().isEmpty())
    {
        info(ncm::Txt("Ml", "mlIntroducetiDescriereaCaseiDeMarcat", "Introduceti descrierea casei de marcat"));
        CanPost = false;
        return;
    }
    const int tip = CaseMarcat->FieldByName("TIP")->AsInteger();
    if (tip != TTipCasa::Nedefinita && tip != TTipCasa::PosuriAnzi && CaseMarcat->FieldByName("NUMAR")->IsNull())
    {
        info(ncm::Txt("Ml", "mlDefinitiUnNumarLogicCorespondentCaseiDeMarcat",
                      "Definiti un numar logic corespondent casei de marcat"));
        CanPost = false;
        return;
    }
    if (!ValidareGestiuni())
    {
        info(ncm::Txt("Ml", "mlSpecificatiCelPutinOGestiuneCareSaDeserveascaCasaDeMarcat",
                      "Specificati cel putin o Gestiune care sa deserveasca Casa de Marcat"));
        CanPost = false;
    }
    if (!CodTVAValid())
    {
        MultiLangMsgDlg("``Nu poti asigna acelasi cod de TVA la doua cote diferite", String(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        CanPost = false;
    }
}

bool TCaseMarcatDB::ValidareGestiuni()
{
    ncm::PostPending(CaseMarcat1);
    return CaseMarcat->FieldByName("TIP")->AsInteger() == TTipCasa::Nedefinita || !CaseMarcat1->IsEmpty();
}

bool TCaseMarcatDB::CodTVAValid()
{
    ncm::PostPending(CaseMarcat2);
    std::set<String> vazute;
    const TBookmark b = CaseMarcat2->GetBookmark();
    bool ok = true;
    CaseMarcat2->DisableControls();
    for (CaseMarcat2->First(); !CaseMarcat2->Eof(); CaseMarcat2->Next())
    {
        const String cod = CaseMarcat2->FieldByName("PARAMCASA")->AsString();
        if (cod.isEmpty())
            continue;
        if (!vazute.insert(cod).second)
        {
            ok = false;
            break;
        }
    }
    if (!b.isEmpty() && CaseMarcat2->BookmarkValid(b))
        CaseMarcat2->GotoBookmark(b);
    CaseMarcat2->EnableControls();
    return ok;
}

void TCaseMarcatDB::CaseMarcatAfterNetPost(TObject *)
{
    if (TipCasa == TTipCasa::Sapel || TipCasa == TTipCasa::Activa || TipCasa == TTipCasa::PosuriAnzi)
        SetModuriPlataDefinitedeUser(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}

void TCaseMarcatDB::CaseMarcatAfterNetAppend(TObject *) {}

void TCaseMarcatDB::ResetListaModuriPlata(int Tip)
{
    TDataSet *p = TipuriPlati;
    if (!p->Active())
        return;
    ncm::PostPending(p);
    SetModuriPlataDefinitedeUser(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    TStringList *l = ncm::ModuriModel(Tip);
    p->DisableControls();
    try
    {
        if (l)
        {
            const int n = l->Count();
            for (int a = 1; a < n; ++a)
            {
                if (p->Locate("TIPPLATA", Variant(a)))
                    p->Edit();
                else
                {
                    p->Append();
                    p->FieldByName("TIPPLATA")->SetAsInteger(a);
                }
                p->FieldByName("TIPCASA")->SetAsInteger(Tip);
                p->FieldByName("DENPLATA")->SetAsString(l->Strings(a));
                p->Post();
            }
            // the modes the model does not have, then the repeats of a mode: its first row stays
            p->Last();
            while (!p->Bof() && !p->IsEmpty())
            {
                if (p->FieldByName("TIPPLATA")->AsInteger() >= n)
                {
                    p->Delete();
                    if (p->Eof())
                        p->Last();
                    continue;
                }
                p->Prior();
            }
            std::set<int> vazute;
            p->First();
            while (!p->Eof())
            {
                if (!vazute.insert(p->FieldByName("TIPPLATA")->AsInteger()).second)
                    p->Delete();
                else
                    p->Next();
            }
        }
        p->First();
    }
    catch (...)
    {
        p->EnableControls();
        throw;
    }
    p->EnableControls();
}

void TCaseMarcatDB::PreiaModuriPlata()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(SQLConnection());
    q.SetSQLText("SELECT * FROM <OWNER>.TIPURIPLATI WHERE TIPCASA = " + IntToStr(int(TipCasa)));
    q.Open();
    for (; !q.Eof(); q.Next())
    {
        TipuriPlati->Append();
        for (const char *c : {"CODTIPURIPLATI", "TIPCASA", "TIPPLATA", "DENPLATA"})
            TipuriPlati->FieldByName(c)->SetValue(q.FieldByName(c)->Value());
        TipuriPlati->Post();
    }
}

void InregistreazaCaseMarcat()
{
    RegisterModuleClass("TCaseMarcatDB", CaseMarcatDB, &TCaseMarcatDB::Make);
    RegisterEditFormClass("TCaseMarcatFrm", [](TComponent *o) -> TComponent * { return new TCaseMarcatFrm(o); });
}
