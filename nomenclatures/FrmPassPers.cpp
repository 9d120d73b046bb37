#include "nomenclatures/FrmPassPers.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TFrmPassPers *FrmPassPers = nullptr;
int64_t FrmPassPers_UltimulAprobator = 0;

TFrmPassPers::TFrmPassPers(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmPassPers");
    SetClientSize(420, 150);
    SetPosition(poMainFormCenter);
    SetCaption("Aprobare");
    PCorp = new TPanel(this);
    PCorp->SetName("PCorp");
    PCorp->SetParent(this);
    PCorp->SetAlign(alClient);
    PCorp->SetCaption(String());
    CBPers = new TComboBox(this);
    CBPers->SetName("CBPers");
    CBPers->SetParent(PCorp);
    CBPers->SetBounds(10, 10, 400, 28);
    EParola = new TEdit(this);
    EParola->SetName("EParola");
    EParola->SetParent(PCorp);
    EParola->SetBounds(10, 48, 400, 28);
    EParola->SetPasswordChar(u'*');
    EParola->SetText(String());
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(PCorp);
    BOk->Kind = mkOK;
    BOk->SetCaption("OK");
    BOk->SetBounds(200, 100, 100, 32);
    BOk->OnClick = [this](TObject *s) { BOkClick(s); };
    BRenunt = new TQlvGlassButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(PCorp);
    BRenunt->Kind = mkCancel;
    BRenunt->SetCaption("Renunt");
    BRenunt->SetModalResult(mrCancel);
    BRenunt->SetCancel(true);
    BRenunt->SetBounds(310, 100, 100, 32);
}

bool TFrmPassPers::ExistaPrivilegiati(const String &aTabela, const String &aCamp, const String &aValVeche,
                                      const String &aValNoua, const String &aActiune, bool aAutoNotificare)
{
    Tabela = aTabela;
    Camp = aCamp;
    ValVeche = aValVeche;
    ValNoua = aValNoua;
    Actiune = aActiune;
    AutoNotificare = aAutoNotificare;
    if (FCoduri.empty())
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT CODPERS, TRIM(COALESCE(NUME, '') || ' ' || COALESCE(PRENUME, '')) AS DEN FROM NPERS "
                     "WHERE PAROLAMASTER IS NOT NULL ORDER BY 2");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            FCoduri.push_back(q.Fields(0)->AsLargeInt());
            CBPers->Items()->Add(q.Fields(1)->AsString());
        }
    }
    for (size_t i = 0; i < FCoduri.size(); ++i)
        if (FCoduri[i] == FrmPassPers_UltimulAprobator)
            CBPers->SetItemIndex(int(i));
    return !FCoduri.empty();
}

void TFrmPassPers::BOkClick(TObject *)
{
    const int i = CBPers->ItemIndex();
    if (i < 0 || i >= int(FCoduri.size()))
        return;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_NOMPERS.VERIFICA_PAROLA_MASTER");
    sp.Params()[1].SetAsBCD(TBcd(FCoduri[size_t(i)]));
    sp.Params()[2].SetAsString(EParola->Text());
    sp.ExecProc();
    if (sp.Params()[0].AsInteger() != 1)
    {
        MultiLangMsgDlg("Parola eronata", Caption(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    CodPers = FCoduri[size_t(i)];
    FrmPassPers_UltimulAprobator = CodPers;
    if (AutoNotificare)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("INSERT INTO PASS_MODIF (PERSMODIF, TABLENAME, FIELDNAME, OLDVALUE, NEWVALUE, EXPLIC) "
                     "VALUES (:p, :t, :f, :o, :n, :e)");
        q.ParamByName("p").SetAsString(IntToStr(CodPers));
        q.ParamByName("t").SetAsString(Copy(Tabela, 1, 30));
        q.ParamByName("f").SetAsString(Copy(Camp, 1, 30));
        q.ParamByName("o").SetAsString(ValVeche);
        q.ParamByName("n").SetAsString(ValNoua);
        q.ParamByName("e").SetAsString(Actiune);
        q.ExecSQL();
    }
    SetModalResult(mrOk);
}
