#include "lists/ListaWnd.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"

#include <cmath>

TQlvListe *Liste = nullptr;

String NumeTablaDepozitByID(int64_t ID, int64_t Ver, double &aJOB_DataIni, double &aJOB_DataFin,
                            String &aJOB_FaraTotal, String &aJOB_CeAmSelectat, String &aJCL_CodJob1)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT NUMETABLA, DATAINI, DATAFIN, FARATOTAL, CEAMSELECTAT, CODJOB1 FROM <OWNER>.DEPOZITE_LISTE "
                 "WHERE LISTID = " + IntToStr(ID) + " AND LISTVER = " + IntToStr(Ver) +
                 " AND to_regclass(lower(NUMETABLA)) IS NOT NULL ORDER BY DATACREARE DESC LIMIT 1");
    q.Open();
    if (q.Eof())
        return "?";
    aJOB_DataIni = q.Fields(1)->IsNull() ? 0 : q.Fields(1)->AsFloat();
    aJOB_DataFin = q.Fields(2)->IsNull() ? 0 : q.Fields(2)->AsFloat();
    aJOB_FaraTotal = q.Fields(3)->AsString();
    aJOB_CeAmSelectat = q.Fields(4)->AsString();
    aJCL_CodJob1 = q.Fields(5)->AsString();
    return q.Fields(0)->AsString();
}

TQlvListColumn *TQlvLGrid::ColumnByFieldName(const String &Name) const
{
    for (const auto &c : FVisibleCols)
        if (c->FFieldName.compare(Name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TQlvLGrid::SetLastVisibleHF(int k)
{
    const int G = FGroupCount();
    const int32_t a = G == 0 ? 0 : k > G ? -1 : int32_t(std::lround(std::pow(2.0, G - k))) - 1;
    LastVisibleHeaderStart = HeaderStart - a;
    LastVisibleFooterStart = FooterStart + a;
}

String TQlvLGrid::GetRealText(int Col, int Row) const
{
    const auto it = CellTexts.find({Col, Row});
    return it == CellTexts.end() ? String() : it->second;
}

TListaForm::TListaForm(TComponent *AOwner) : TComponent(AOwner), xInspectorForm(new TInspectorHolder)
{
    Salvareconfigurari1.Caption = "Salvare configurari";
    Salvareversiunenoua1.Caption = "Salvare versiune noua";
    Refacerelista.Caption = "Refacere lista dupa configurari";
    FormatColoane.Caption = "Format lista";
    Inchideconfigurarile1.Caption = "Inchide configurarile";
    Inchideconfigurarile1.Tag = 100;
    Structuralista.Caption = "Coloane vizibile/Grupare";
    Filtrare1.Caption = "Filtrare";
}

TListaForm::~TListaForm()
{
    delete xInspectorForm;
}

TQlvBloc::TQlvBloc() : Etaje(std::make_unique<TStringList>()) {}
TQlvBloc::~TQlvBloc() = default;
