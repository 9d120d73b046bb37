// The scan of an internal order's material line.
#include "production/programmes/ScanRivuVidInterna.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/CardControls.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

// Turns a scanned material line of an internal order into one row of the in-memory table Man,
// which the caller reads after the dialog closes. The edits for batch and quantity are bound to
// that row through DsMan, while the barcode edit is free text that starts the lookup.
// GetInfoComandaInterna fills the row from the database, DecodificaSerie splits a scanned batch,
// and CReturClick sets the sign of the quantity. CloseQuery posts what is pending and can refuse
// OK. The caller sets FromNotaPredare before the scan, as it steers both the focus and that check.
TEScanRivuVidInterna *EScanRivuVidInterna = nullptr;

namespace
{
void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error); }

// A bound edit may already have put the row in edit, so the handlers call this before writing
// instead of assuming a state.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// Does nothing when no change is pending, so it can be called from any state.
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// SetFocus raises an error on a control that is hidden or disabled, hence the test.
void Focus(TWinControl *c)
{
    if (c && c->CanFocus())
        c->SetFocus();
}
} // namespace

TEScanRivuVidInterna::TEScanRivuVidInterna(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EScanRivuVidInterna");
    SetCaption("Scanare informatii comanda interna");
    SetPosition(poMainFormCenter);
    SetClientWidth(440);

    // Made without an owner, because the unique_ptr holds it and the form must not free it a
    // second time.
    Man = std::make_unique<TMemTable>(nullptr);
    Man->SetName("Man");
    struct Camp
    {
        const char *Nume;
        TFieldType Tip;
        int Marime;
    };
    // Only the text fields need a length. The names are the contract with the caller and with the
    // FieldByName calls below.
    for (const Camp &c : {Camp{"CodMaterial", ftLargeint, 0}, Camp{"CodGest", ftLargeint, 0},
                          Camp{"TipSerie", ftInteger, 0}, Camp{"Serie", ftString, 100}, Camp{"Cant", ftFMTBcd, 0},
                          Camp{"Rest", ftFMTBcd, 0}, Camp{"CodCmdProdMat", ftLargeint, 0}, Camp{"ObsDoc", ftString, 200},
                          Camp{"ObsArticol", ftString, 200}, Camp{"NrDoc", ftLargeint, 0}, Camp{"CodObiect", ftLargeint, 0},
                          Camp{"CodComanda1", ftLargeint, 0}, Camp{"UMSec", ftLargeint, 0}, Camp{"DenUM", ftString, 100},
                          Camp{"NrDocLans", ftLargeint, 0}})
        Man->FieldDefs().Add(c.Nume, c.Tip, c.Marime);
    Man->CreateDataSet();
    DsMan = new TDataSource(this);
    DsMan->SetName("DsMan");
    DsMan->SetDataSet(Man.get());
    // The single row is created empty and posted at once. From here on the code edits this row and
    // adds no other.
    Man->Append();
    Man->Post();

    auto *butoane = CardPanel(this, this, "PButoane", 0, 0, 440, 40);
    butoane->SetAlign(alBottom);
    BSalvez = CardButton(this, butoane, "BSalvez", "Salve&z", 230, 8, 96);
    BSalvez->SetModalResult(mrOk);
    BRenunt = CardButton(this, butoane, "BRenunt", "&Renunt", 334, 8, 96);
    BRenunt->SetModalResult(mrCancel);
    BRenunt->SetCancel(true);

    auto *p = CardPanel(this, this, "PDate", 0, 0, 440, 190);
    p->SetAlign(alClient);
    auto *l = new TLabel(this);
    l->SetName("LCodBare");
    l->SetParent(p);
    l->SetCaption("Cod material ");
    l->SetBounds(8, 10, 110, 16);
    ECodBare = new TQlvActiveEdit(this);
    ECodBare->SetName("ECodBare");
    ECodBare->SetParent(p);
    ECodBare->SetBounds(120, 6, 200, 22);
    // Enter starts the lookup, which suits scanners that send it after the code. Key is set to 0
    // so that the form does not handle the same Enter again.
    ECodBare->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState)
    {
        if (Key == VK_RETURN)
        {
            Key = 0;
            GetInfoComandaInterna();
        }
    };
    ESerie = CardEdit(this, p, DsMan, "ESerie", "Serie lot", "Serie", 8, 34, 200);
    ESerie->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState)
    {
        if (Key == VK_RETURN)
        {
            Key = 0;
            DecodificaSerie();
        }
    };
    ECant = CardEdit(this, p, DsMan, "ECant", "Cantitate consumata", "Cant", 8, 62, 120);
    CRetur = new TCheckBox(this);
    CRetur->SetName("CRetur");
    CRetur->SetParent(p);
    CRetur->SetCaption("Retur");
    CRetur->SetBounds(340, 64, 90, 20);
    CRetur->OnClick = [this](TObject *) { CReturClick(); };
    RivuVidInterna = new TMemo(this);
    RivuVidInterna->SetName("RivuVidInterna");
    RivuVidInterna->SetParent(p);
    RivuVidInterna->SetBounds(8, 92, 424, 92);
    RivuVidInterna->SetReadOnly(true);
    // The heights of the two panels, 40 and 190, to which the title bar is added when there is
    // one. A change in either panel's height has to be made here too.
    int h = 40 + 190;
    if (TitleBar())
        h += TitleBar()->Height();
    SetClientHeight(h);
}

TEScanRivuVidInterna::~TEScanRivuVidInterna()
{
    // Man is freed with the members of this class, before the base class frees DsMan, so the
    // source has to let go of the table first.
    DsMan->SetDataSet(nullptr);
}

void TEScanRivuVidInterna::GetInfoComandaInterna()
{
    int64_t cod = 0;
    // Text that is not a number goes on as -1 and ends in the same message as an unknown code.
    if (!TryStrToInt64(Trim(ECodBare->Text()), cod))
        cod = -1;
    RivuVidInterna->Lines()->Clear();
    Man->First();
    Editeaza(Man.get());
    // The batch belongs to the material scanned before, so it is emptied whether or not the new
    // code is found.
    Man->FieldByName("Serie")->SetAsString(String());
    Posteaza(Man.get());
    // the material line, its order line and launch, the order with its section, both articles with their main units
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Launch, section, articles and units are outer joins, so a line lacking one of them is still
    // found. SECUNDARA = 0 picks the main unit. An order line with two launch lines comes back as
    // two rows.
    q.SetSQLText(
        "SELECT C.NRDOC, C.DATADOC, C.CODGEST, G.DEN_GEST, CM.CODOBIECT AS CODOBIECT_MATERIAL, OM.DENUMIRE AS "
        "DENMATERIAL, OP.DENUMIRE AS DENPRODUS, CM.REST, AM.TIPSERIE, C.OBS AS OBSDOC, C1.OBS AS OBSARTICOL, "
        "C1.CODCOMANDA1, C1.CODOBIECT, UP.CODUM1 AS UMSECPROD, UP.DEN_UM1 AS DENUMPROD, UM.CODUM1 AS UMSECMAT, "
        "UM.DEN_UM1 AS DENUMMAT, C1.CONSUM, L.NRDOC AS NRDOCLANS "
        "FROM <OWNER>.CMDPRODMAT CM INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = CM.CODCOMANDA1 "
        "LEFT JOIN <OWNER>.LANSARE1 L1 ON L1.CODCMD1 = C1.CODCOMANDA1 "
        "LEFT JOIN <OWNER>.LANSARE L ON L.CODLANSARE = L1.CODLANSARE "
        "INNER JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
        "LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = C.CODGEST "
        "LEFT JOIN <OWNER>.NARTOBJ OM ON OM.CODOBIECT = CM.CODOBIECT "
        "LEFT JOIN <OWNER>.NART AM ON AM.CODARTICOL = OM.CODARTICOL "
        "LEFT JOIN <OWNER>.NUM1 UM ON UM.CODUM = AM.CODUM AND UM.SECUNDARA = 0 "
        "LEFT JOIN <OWNER>.NARTOBJ OP ON OP.CODOBIECT = C1.CODOBIECT "
        "LEFT JOIN <OWNER>.NART AP ON AP.CODARTICOL = OP.CODARTICOL "
        "LEFT JOIN <OWNER>.NUM1 UP ON UP.CODUM = AP.CODUM AND UP.SECUNDARA = 0 "
        "WHERE CM.CODCMDPRODMAT = " +
        IntToStr(cod));
    q.Open();
    // Exactly one row is accepted. None, or several through the joins, gives the same message, and
    // the cursor goes back to the first row for the reads below.
    int n = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++n;
    q.First();
    if (n != 1)
        Eroare("Nu gasesc informatii privind aceasta comanda interna !");
    else
    {
        const auto v = [&q](const char *c) { return q.FieldByName(c)->Value(); };
        Editeaza(Man.get());
        Man->FieldByName("CodMaterial")->SetValue(v("CODOBIECT_MATERIAL"));
        Man->FieldByName("CodGest")->SetValue(v("CODGEST"));
        Man->FieldByName("TipSerie")->SetValue(v("TIPSERIE"));
        Man->FieldByName("Rest")->SetValue(v("REST"));
        Man->FieldByName("CodCmdProdMat")->SetAsLargeInt(cod);
        Man->FieldByName("NrDoc")->SetValue(v("NRDOC"));
        Man->FieldByName("ObsDoc")->SetValue(v("OBSDOC"));
        Man->FieldByName("ObsArticol")->SetValue(v("OBSARTICOL"));
        Man->FieldByName("CodComanda1")->SetValue(v("CODCOMANDA1"));
        // a line without launch keeps the number of an earlier one
        if (q.FieldByName("NRDOCLANS")->AsLargeInt() > 0)
            Man->FieldByName("NrDocLans")->SetValue(v("NRDOCLANS"));
        // With CONSUM 2 the article to move is the material itself, in the material's unit; with
        // another value it is the product of the order line, in the product's unit. CodMaterial
        // holds the material in both cases.
        const bool consum = q.FieldByName("CONSUM")->AsInteger() == 2;
        Man->FieldByName("CodObiect")->SetValue(consum ? v("CODOBIECT_MATERIAL") : v("CODOBIECT"));
        Man->FieldByName("UMSec")->SetValue(consum ? v("UMSECMAT") : v("UMSECPROD"));
        Man->FieldByName("DenUM")->SetValue(consum ? v("DENUMMAT") : v("DENUMPROD"));
        Man->Post();
        TStrings *m = RivuVidInterna->Lines();
        m->Add("Gestiune producatoare : " + q.FieldByName("DEN_GEST")->AsString());
        m->Add("Comanda interna : " + q.FieldByName("NRDOC")->AsString() + "/" +
               FormatDateTime("dd.mm.yyyy", q.FieldByName("DATADOC")->AsDateTime()));
        m->Add("Produs   : " + q.FieldByName("DENPRODUS")->AsString());
        m->Add("Material : " + q.FieldByName("DENMATERIAL")->AsString());
        // The cursor goes to the batch only when the material has a TipSerie of 1 or more and the
        // caller is not building an input document. Otherwise the quantity is next.
        if (Man->FieldByName("TipSerie")->AsInteger() < 1 || FromNotaPredare)
            Focus(ECant);
        else
            Focus(ESerie);
    }
    // Emptied after success and failure alike, so the next scan does not add to the old code.
    ECodBare->SetText(String());
}

void TEScanRivuVidInterna::DecodificaSerie()
{
    // the text typed, before the row's edit shows the field again
    const String tastat = ESerie->Text();
    // Enter does not leave the edit, so the field may still hold the old text. It is written only
    // when the two differ.
    if (TField *f = ESerie->Field(); f && tastat != f->AsString())
    {
        Editeaza(Man.get());
        f->SetAsString(tastat);
    }
    TStringList parti;
    // "LOT7_12.5" gives batch LOT7 and quantity 12.5; anything after a second underscore is
    // ignored. Without an underscore the whole text stays as the batch, and the row may be left in
    // edit until CloseQuery posts it.
    SpargeLinie(Man->FieldByName("Serie")->AsString(), "_", &parti);
    if (parti.Count() < 2)
        return;
    Editeaza(Man.get());
    Man->FieldByName("Serie")->SetAsString(parti[0]);
    const String text = parti[1];
    const int punct = Pos(".", text);
    // The first point becomes a comma, "12.5" to "12,5", before the number is read.
    const String numar = punct > 0 ? Copy(text, 1, punct - 1) + "," + Copy(text, punct + 1, Length(text) - punct) : text;
    double cant = 0;
    // With Retur ticked 12.5 is stored as -12.5, otherwise the scanned sign is kept. A quantity
    // that cannot be read leaves Cant as it was, though the batch has already been cut.
    if (TryStrToFloat(numar, cant))
        Man->FieldByName("Cant")->SetAsFloat(CRetur->Checked() ? -std::fabs(cant) : cant);
    Man->Post();
}

void TEScanRivuVidInterna::PuneCant(double Cant)
{
    Editeaza(Man.get());
    Man->FieldByName("Cant")->SetAsFloat(Cant);
    Man->Post();
}

void TEScanRivuVidInterna::CReturClick()
{
    // Starts from the absolute value, so ticking and unticking takes 5 to -5 and back to 5.
    const double c = std::fabs(Man->FieldByName("Cant")->AsFloat());
    PuneCant(CRetur->Checked() ? -c : c);
}

bool TEScanRivuVidInterna::CloseQuery()
{
    // Posts first, so the check below sees a quantity still being typed. This happens on cancel
    // too and the row is not restored, so the caller must look at the dialog's result before using
    // Man.
    Posteaza(Man.get());
    // Only zero is refused, so a negative quantity from a return passes. Returning false keeps the
    // dialog open.
    if (ModalResult() == mrOk && FromNotaPredare && Man->FieldByName("Cant")->AsFloat() == 0)
    {
        Eroare("Introdu cantitate !");
        Focus(ECant);
        return false;
    }
    return TQlvTitleForm::CloseQuery();
}
