// The history window of the register of VAT on collection.
#include "nomenclatures/InfoRTVAI.h"

#include "nomenclatures/PartInfoExterne.h"
#include "nomenclatures/RTVAIFrm.h"

#include "framework/controls/QlvButtons.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>

// Shows what the local register copy holds about one fiscal code. DoShowInfoRTVAI creates the
// form, whose constructor checks the code, synchronises the copy, builds the controls and opens
// the query made by MakeTextSql; the window is then shown modally. FCodFiscal and FDataRefSql must
// be set before MakeTextSql runs, since the query is built from them. A code that cannot be
// checked ends construction with EAbort, which the caller turns into a quiet return.
TEInfoRTVAI *EInfoRTVAI = nullptr;

namespace
{
// Size is the height of a top or bottom panel and the width of a left or right one. With alClient
// it is ignored, because the panel takes the space that is left.
TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, TAlign A, int Size)
{
    auto *x = new TPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetAlign(A);
    if (A == alTop || A == alBottom)
        x->SetHeight(Size);
    else if (A == alLeft || A == alRight)
        x->SetWidth(Size);
    x->SetCaption(String());
    return x;
}

// Field names must match the column names and aliases produced by MakeTextSql. ID is selected
// there for sorting but has no column in the grid.
const std::pair<const char *, const char *> Coloane[] = {
    {"DATA_INCEPUT", "Data de la care aplica sistemul TVA la incasare"},
    {"DATA_SFARSIT", "Data pana la care aplica sistemul TVA la incasare"},
    {"DATA_PUBLICARE", "Data publicarii"},
    {"DATA_PRELUCRARE", "Data actualizarii"},
    {"TIP_OPERATIE", "Tip actualizare"},
    {"TVALAINCASARE", "Tva la incasare"}};
} // namespace

TEInfoRTVAI::TEInfoRTVAI(TComponent *AOwner, const String &CodFiscal, TDateTime DataRef)
    : TQlvTitleForm(AOwner), FDataRef(DataRef)
{
    SetName("EInfoRTVAI");
    String numere, litere;
    ExtractFromCIF(CodFiscal, numere, litere);
    bool ok = false;
    // Only a code without letters or with the prefix RO is converted. Any other prefix leaves ok
    // false and so ends in the same refusal as digits that cannot be read as a number.
    if (litere.isEmpty() || litere == "RO")
        FCodFiscal = numere.toLongLong(&ok);
    if (!ok)
        FCodFiscal = 0;
    if (FCodFiscal == 0)
    {
        qlvdata::ShowMessage("Acest cod fiscal nu poate fi verificat", "Atentie", qlvdata::TMsgDlgKind::Warning);
        Abort();
    }
    // An abort must leave the constructor, so its handler stands before the general one. Any other
    // standard exception only brings a warning, and the window opens on the rows already stored.
    try
    {
        SincronizareRTVAI(false, true);
    }
    catch (const EAbort &)
    {
        throw;
    }
    catch (const std::exception &)
    {
        qlvdata::ShowMessage("Sincronizare esuata verificati conexiunea la internet", "Atentie",
                             qlvdata::TMsgDlgKind::Warning);
    }
    if (FDataRef != 0)
        FDataRefSql = " To_Date('" + FormatDateTime("dd.mm.yyyy", FDataRef) + "', 'DD.MM.YYYY') ";

    CreateTitleBar();
    SetClientSize(900, 420);
    SetPosition(poScreenCenter);
    pTop = Panou(this, this, "pTop", alTop, 8);
    pBottom = Panou(this, this, "pBottom", alBottom, 48);
    pLeft = Panou(this, this, "pLeft", alLeft, 8);
    pRight = Panou(this, this, "pRight", alRight, 8);
    pClient = Panou(this, this, "pClient", alClient, 0);
    bIes = new TQlvGlassButton(this);
    bIes->SetName("bIes");
    bIes->SetParent(pBottom);
    bIes->SetCaption("I&esire");
    bIes->SetBounds(780, 6, 100, 36);
    bIes->SetCancel(true);
    bIes->SetModalResult(2);
    Ds = new TDataSource(this);
    Ds->SetName("Ds");
    gGrid = new TQlvDBGrid(this);
    gGrid->SetName("gGrid");
    gGrid->SetParent(pClient);
    gGrid->SetAlign(alClient);
    gGrid->SetReadOnly(true);
    gGrid->SetOptions(gGrid->Options() + dgRowSelect);
    gGrid->SetDataSource(Ds);
    for (const auto &c : Coloane)
    {
        TColumn *col = gGrid->Columns()->Add();
        col->SetFieldName(c.first);
        col->Title()->SetCaption(c.second);
    }
    // Created without an owner because the unique_ptr is what deletes it; a component owner would
    // be a second one.
    View = std::make_unique<TQlvDBSQLTable>(nullptr);
    View->SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    View->SetSQLText(MakeTextSql());
    View->Open();
    // Formats are set after Open, when the fields can be looked up, and before the grid is
    // connected. A field that is not found is skipped.
    for (const char *d : {"DATA_INCEPUT", "DATA_SFARSIT", "DATA_PUBLICARE", "DATA_PRELUCRARE"})
        if (TField *f = View->FindField(d))
            f->SetDisplayFormat("dd.mm.yyyy");
    Ds->SetDataSet(View.get());
}

TEInfoRTVAI::~TEInfoRTVAI()
{
    // The data source belongs to the form and outlives the dataset, so it is disconnected before
    // the dataset is destroyed.
    if (Ds)
        Ds->SetDataSet(nullptr);
    View.reset();
}

String TEInfoRTVAI::MakeTextSql() const
{
    const String c = SQL_Cast_AsVarchar();
    String s = "SELECT ID, DATA_INCEPUT, DATA_SFARSIT, DATA_PUBLICARE, DATA_PRELUCRARE, "
               "CASE TIP_OPERATIE WHEN 'E' THEN 'Indreptare eroare'" + c + " WHEN 'D' THEN 'Radiere'" + c +
               " WHEN 'I' THEN 'Inregistrare'" + c + " END TIP_OPERATIE, "
               "CASE WHEN TVALAINCASARE = 1 THEN 'DA'" + c + " ELSE 'NU'" + c + " END TVALAINCASARE "
               "FROM QLVADMIN.RTVAI_ISTORIC WHERE COD_FISCAL = " + IntToStr(FCodFiscal);
    if (!FDataRefSql.isEmpty())
        s += " AND DATA_PUBLICARE <= " + FDataRefSql;
    return s + " ORDER BY ID DESC";
}

// Shares the grid width equally, keeping 24 pixels back and going no lower than 60 per column. Six
// columns in 884 pixels get (884 - 24) / 6 = 143 each. The inner max prevents division by zero
// when there are no columns.
void TEInfoRTVAI::FormShow(TObject *)
{
    const int n = gGrid->Columns()->Count();
    const int w = std::max(60, (gGrid->ClientWidth() - 24) / std::max(1, n));
    for (int i = 0; i < n; ++i)
        gGrid->Columns()->Items(i)->SetWidth(w);
    SetCaption("Istoric RTVAI : " + IntToStr(FCodFiscal));
}

void TEInfoRTVAI::DoShow()
{
    TQlvTitleForm::DoShow();
    FormShow(this);
}

void DoShowInfoRTVAI(const String &CodFiscal, TDateTime DataRef)
{
    std::unique_ptr<TEInfoRTVAI> f;
    // Only construction is covered by this handler; an EAbort raised while the window is open
    // clears the global pointer below and passes on to the caller.
    try
    {
        f.reset(new TEInfoRTVAI(Application, CodFiscal, DataRef));
    }
    catch (const EAbort &)
    {
        return;
    }
    EInfoRTVAI = f.get();
    try
    {
        f->ShowModal();
    }
    catch (...)
    {
        EInfoRTVAI = nullptr;
        throw;
    }
    // Cleared before f is destroyed at the end of the function, so the global does not point to a
    // deleted form.
    EInfoRTVAI = nullptr;
}
