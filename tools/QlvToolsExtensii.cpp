// The values of the user-defined extension columns of documents, and the courier status of a document's
// consignment notes.
#include "tools/Curieri.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/SelLookUpFrm.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>

using namespace qlvtools;

// Asks the user for the values of a document's extension columns, shows the courier status of its
// consignment notes and has the server check the extension tables. The structure rows drive the
// asking: CereValori walks them and opens a lookup or an entry panel for each column, offering the
// predefined values that GetCursorValPredef read beforehand. The status part reads a document's
// notes and hands each to its courier's client. Those clients come from two factory variables, and
// while one is empty that courier is reported as not available.
TFanCourierFactory CreeazaFanCourier;
TTransilvaniaPostFactory CreeazaTransilvaniaPost;

// Points to the lookup window only while CereValori has one open and is null otherwise. It does
// not own the form.
TFrmSelLookUp *FrmSelLookUp = nullptr;

// Reads the predefined values of one table's columns in a single query, so that the columns can
// later be served from it without going back to the server. The caller owns the returned table and
// must free it. Names are compared in upper case on both sides.
TQlvDBSQLTable *GetCursorValPredef(const String &FileName)
{
    auto q = OpenSql("SELECT UPPER(T1.NUMECAMP) NUMECAMP, T2.VALOARE FROM CFGTABLES T JOIN CFGTABLES1 T1 ON "
                     "T1.CODCFGTABLE = T.CODCFGTABLE JOIN CFGTABLES2 T2 ON T2.CODCFGTABLE1 = T1.CODCFGTABLE1 "
                     "WHERE UPPER(T.NUMETABELA) = " +
                     QuotedStr(FileName.toUpper()) + " ORDER BY UPPER(T1.NUMECAMP)");
    return q.release();
}

// Returns a new list that the caller must free, empty when the column has no predefined values. It
// moves the shared cursor and leaves its filter set, so the next caller must set its own, as this
// function does.
TStrings *GetValPredefExtensie(TQlvDBSQLTable *InfoValPredef, const String &NumeCamp)
{
    auto *l = new TStringList;
    const String camp = NumeCamp.toUpper();
    InfoValPredef->SetFilter("NUMECAMP = " + QuotedStr(camp));
    // The name is compared again for each row, so the list holds this column's values even if the
    // filter is not in force.
    for (InfoValPredef->First(); !InfoValPredef->Eof(); InfoValPredef->Next())
        if (InfoValPredef->FieldByName("NUMECAMP")->AsString() == camp)
            l->Add(InfoValPredef->FieldByName("VALOARE")->AsString());
    return l;
}

namespace
{
// Accepts null, so the result of FindField can be passed without a test.
bool EsteZecimal(TField *f)
{
    return f && (f->DataType() == ftBCD || f->DataType() == ftFMTBcd);
}

// Asks every column; with Obligatorii the first mandatory one left without a value stops it with false.
bool CereValori(TDataSet *Extensie, TDataSet *Master, TDataSet *InfoStructura, TQlvDBSQLTable *InfoValPredef,
                TComponent *alignComp, TDataSource *DsExtensie, const TExtInfoText &InfoText, const String &Caption,
                bool Obligatorii)
{
    // Pending changes are saved first, because Locate below may move to another row.
    TryToPost(Extensie);
    // The master's first column must be its key, and the extension must have a column of the same
    // name that links the two.
    TField *cheie = Master->Fields(0);
    const String legatura = cheie->FieldName();
    // For a detail table the extension needs a row for each line, so a missing one is added with
    // only the link filled and posted before any value is asked. For other masters the extension's
    // current row is used as it stands.
    if (dynamic_cast<TQlvDBDetailTable *>(Master) && !Extensie->Locate(legatura, cheie->Value()))
    {
        Extensie->Append();
        Extensie->FieldByName(legatura)->SetValue(cheie->Value());
        Extensie->Post();
    }
    // Returns false so that a caller can show the message and leave in one statement.
    auto lipsa = [&](const String &CaptionCamp)
    {
        MultiLangMsgDlg(Format(Ml4->mlNuAiIntrodusValoarePentruCampulS->Text(), {CaptionCamp}), "Eroare", mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return false;
    };
    for (InfoStructura->First(); !InfoStructura->Eof(); InfoStructura->Next())
    {
        // Repeated for each column, because posting the previous answer ends the edit state.
        TryToEdit(Extensie);
        const String camp = InfoStructura->FieldByName("NUMECAMP")->AsString();
        const String captionCamp = InfoStructura->FieldByName("CAPTION")->AsString();
        const bool obligatoriu = Obligatorii && InfoStructura->FieldByName("OBLIGATORIU")->AsInteger() == 1;
        TField *f = Extensie->FindField(camp);
        // A non-zero NOMLINK marks a column that holds a key picked from a list. The number is
        // passed to the lookup window as the kind of list, and the entry panel is skipped.
        if (InfoStructura->FieldByName("NOMLINK")->AsInteger() != 0)
        {
            FrmSelLookUp = NewForm<TFrmSelLookUp>(Application);
            std::unique_ptr<TFrmSelLookUp> dlg(FrmSelLookUp);
            // Destroyed before dlg because it is declared after it, so the global is already null
            // when the form is freed, on continue as well as on return.
            struct Curata
            {
                ~Curata() { FrmSelLookUp = nullptr; }
            } curata;
            dlg->DSBaza = DsExtensie;
            dlg->Tip = InfoStructura->FieldByName("NOMLINK")->AsInteger();
            dlg->FieldName = camp;
            dlg->DisplayName = InfoStructura->FieldByName("LOOKUPDISPLAY")->AsString();
            dlg->DoLookUp();
            // A key of 0 means that nothing was chosen.
            if (obligatoriu && f && std::trunc(f->AsFloat()) == 0)
                return lipsa(captionCamp);
            continue;
        }
        std::unique_ptr<TStrings> valori(GetValPredefExtensie(InfoValPredef, camp));
        // An empty decimal column starts from 0, so the panel opens with a number in it.
        if (EsteZecimal(f) && f->IsNull())
            f->SetAsFloat(0);
        // Without predefined values a null list is passed instead of an empty one. The cast holds
        // because GetValPredefExtensie creates a TStringList.
        const int r = TQlvDataPanelFrm::Execute(alignComp, DsExtensie, camp, captionCamp, InfoText, 100, 100, String(),
                                                nullptr, false, false, false, Caption,
                                                valori->Count() > 0 ? static_cast<TStringList *>(valori.get())
                                                                    : nullptr,
                                                true);
        // Only a result of 1 is an accepted answer. For an optional column any other result just
        // leads on to the next one.
        if (r == 1)
            TryToPost(Extensie);
        // These tests run after the answer was posted, so a refused value and the answers to
        // earlier columns stay in the extension; false only tells the caller that the set is not
        // complete.
        if (obligatoriu)
        {
            if (r != 1)
                return lipsa(captionCamp);
            // Only the whole part is looked at: 1.5 passes, 0 is refused.
            if (EsteZecimal(f) && std::trunc(f->AsFloat()) == 0)
                return lipsa(captionCamp);
            if (f && f->DataType() == ftString && f->AsString().trimmed().isEmpty())
                return lipsa(captionCamp);
        }
    }
    return true;
}
} // namespace

// The variant without obligation: mandatory marks are ignored, the user may leave any column empty
// and no result is reported.
void CereValoriExtensie(TDataSet *Extensie, TDataSet *Master, TDataSet *InfoStructura, TQlvDBSQLTable *InfoValPredef,
                        TComponent *alignComp, TDataSource *DsExtensie, const TExtInfoText &InfoText,
                        const String &Caption)
{
    CereValori(Extensie, Master, InfoStructura, InfoValPredef, alignComp, DsExtensie, InfoText, Caption, false);
}

// The variant that insists: it stops at the first mandatory column without a value, leaves the
// later ones unasked and returns false.
bool CereValExt(TDataSet *Extensie, TDataSet *Master, TDataSet *InfoStructura, TQlvDBSQLTable *InfoValPredef,
                TComponent *alignComp, TDataSource *DsExtensie, const TExtInfoText &InfoText, const String &Caption)
{
    return CereValori(Extensie, Master, InfoStructura, InfoValPredef, alignComp, DsExtensie, InfoText, Caption, true);
}

// ---- courier status ----

namespace
{
// A missing constant reads as an empty text, just like one with no value, so callers need no test
// for null.
String Const(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, false) : nullptr;
    return c ? c->AsString() : String();
}

void Info(const String &Msg, const String &Titlu = "Informatie")
{
    MultiLangMsgDlg(Msg, Titlu, mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void Err(const String &Msg)
{
    MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

const String CR2 = String("\r\r");

// Returns true only when Stadiu holds a text worth showing. Failures are reported here, so the
// caller must not add a message of its own.
bool InfoFanCourier(TDataSet &awb, String &Stadiu)
{
    // Only the value 1 selects the test account; a missing constant converts to 0 and leads to
    // production. The suffix then picks the matching set of constants, for example FanCourUserTest
    // or FanCourUserProd.
    const bool test = Const("TipMediuFanCour").toInt() == 1;
    const String sufix = test ? "Test" : "Prod";
    std::unique_ptr<TFanCourier> c;
    if (CreeazaFanCourier)
        c = CreeazaFanCourier(Const("FanCourUser" + sufix), Const("FanCourPass" + sufix), Const("FanCourID" + sufix));
    const String numar = awb.FieldByName("Numar")->AsString();
    Stadiu = " Stadiu AWB " + numar;
    if (!c)
    {
        Info("Eroare la citire stadiu AWB !" + CR2 + "Integrarea cu curierul nu este disponibila");
        return false;
    }
    if (!c->UrmarireAWB(numar, 3))
    {
        Info("Eroare la citire stadiu AWB !" + CR2 + c->MesajEroare);
        return false;
    }
    // The first answer is copied before the second request, which uses the same client and the
    // same ResponseText.
    Stadiu += CR2 + c->ResponseText + ";";
    // The confirmation is an extra: if it cannot be read, the user is told so, but the status
    // already obtained is still returned.
    if (c->UrmarireAWB(numar, 4))
        Stadiu += CR2 + c->ResponseText;
    else
        Info("Eroare la citire confirmare AWB !" + CR2 + c->MesajEroare);
    return true;
}

bool InfoTransilvania(TDataSet &awb, String &Stadiu)
{
    Stadiu = String();
    // A note that was not posted yet is passed over without a message.
    if (awb.FieldByName("Postat")->AsInteger() == 0)
        return false;
    std::unique_ptr<TTransilvaniaPost> c;
    if (CreeazaTransilvaniaPost)
        c = CreeazaTransilvaniaPost(Const("APIKeyTransilvania"));
    const String numar = awb.FieldByName("Numar")->AsString();
    bool ok = false;
    const int64_t nr = numar.trimmed().toLongLong(&ok);
    String actiuni, livrari;
    // The test for a missing client comes first, so nothing is called on it; the message below
    // makes the same distinction.
    if (!c || !c->GetInfoComenzi({ok ? nr : 0}, actiuni, livrari))
    {
        Err("Eroare la citire informatii comanda !" + CR2 +
            (c ? c->MesajEroare : String("Integrarea cu curierul nu este disponibila")));
        return false;
    }
    Stadiu = " Stadiu AWB " + numar + CR2 + actiuni + (livrari.isEmpty() ? String("Nu exista livrari") : livrari);
    return true;
}

bool InfoAWB(TDataSet &awb, String &Stadiu)
{
    bool r = false;
    if (awb.FieldByName("Numar")->AsString().isEmpty())
    {
        Stadiu = " Nepostat in sistemul de curierat";
        r = true;
    }
    switch (awb.FieldByName("Curier")->AsInteger())
    {
    case 1: return InfoFanCourier(awb, Stadiu);
    case 3: return InfoTransilvania(awb, Stadiu);
    // Other courier codes have no client here. They give true only for a note without a number, so
    // a numbered one is passed over.
    default: return r;
    }
}
} // namespace

// Shows one window per note. A note whose status cannot be read is skipped and the loop goes on.
// The document's code is matched against CODCOMANDA for any document type, so TIPDOC is needed to
// tell equal codes apart.
void AfiseazaStadiiAWB(int64_t CodDoc, int32_t TipDoc)
{
    auto q = OpenSql("SELECT * FROM AWBCOMANDA WHERE TIPDOC = " + IntToStr(TipDoc) +
                     " AND CODCOMANDA = " + IntToStr(CodDoc) + " ORDER BY 1");
    if (q->Eof())
    {
        Err("``Nu s-a generat nici un AWB pentru acest document");
        return;
    }
    for (; !q->Eof(); q->Next())
    {
        String stadiu;
        if (InfoAWB(*q, stadiu))
            Info(stadiu, "Stadiu AWB");
    }
}

void checkStructExtensie(const String &tableName, const String &linkKey, TQlvSQLConnection *aConnection)
{
    CallProc("PKG_CFGTABLES.CHECK_STRUCT_EXTENSIE", {tableName, linkKey}, aConnection);
}

// Checks the configured tables whose document type is in the list. A null list does nothing, and
// entries that match no configured type are ignored.
void checkStructExtensieForTipDocs(const TStrings *listaTipDoc, TQlvSQLConnection *aConnection)
{
    if (!listaTipDoc)
        return;
    // ConfigTable is read from index 1 up to and including NrConfigTable.
    for (int i = 1; i <= NrConfigTable; ++i)
    {
        const String tip = IntToStr(int64_t(ConfigTable[i].TipDoc));
        for (int j = 0; j < listaTipDoc->Count(); ++j)
            if (listaTipDoc->Strings(j).trimmed().toUpper() == tip)
            {
                checkStructExtensie(ConfigTable[i].NumeTabela, ConfigTable[i].LinkKey, aConnection);
                // Leaves only the inner loop: a type listed twice does not check the same table
                // twice, while several tables of one type are each checked.
                break;
            }
    }
}

void checkStructExtensieForAll(TQlvSQLConnection *aConnection)
{
    for (int i = 1; i <= NrConfigTable; ++i)
        checkStructExtensie(ConfigTable[i].NumeTabela, ConfigTable[i].LinkKey, aConnection);
}

// Unlike the loop above, this is a single call, and the server procedure decides which tables it
// covers.
void checkStructOrEmptyExtensieIniForAll(TQlvSQLConnection *aConnection)
{
    CallProc("PKG_CFGTABLES.CHECK_STRUCT_INI_EXT_ALL", {}, aConnection);
}
