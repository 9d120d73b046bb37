// The editors of a constant's value, one per value kind: lookups, accounts, VAT types, options, numbers,
// texts, folders, extension columns, list versions and the list dialog.
#include "session/ConstanteFrm.h"

#include "session/ConstGlobals.h"
#include "session/GetListConst.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"

#include "documents/JurnDocs.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/MascaSerie.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectContBanca.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte6.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <limits>

namespace
{
// Lets the user change a constant's value with the editor that fits its kind. EditeazaDupaTip
// picks the editor by number; most editors offer the current value, return without writing when
// the user cancels, and pass the new value and its display text to ScrieValoare. That method posts
// the value row and leaves the month record in edit state. Accounts, VAT types and some options
// must first get a yes from a SetDirty call for the record's month interval. The list kinds open a
// dialog of their own instead of calling ScrieValoare.
int64_t AsInt(const String &s)
{
    bool ok = false;
    const qlonglong v = Trim(s).toLongLong(&ok);
    return ok ? v : 0;
}

void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, Ml->mlEroare->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
}

bool Deschis(TDataSet *d)
{
    return d && d->Active() && !d->IsEmpty();
}

// The display value of a hidden text: it never shows the text.
const char *const Ascuns = "*****";
} // namespace

// Gives the start as year * 12 + month, so May 2024 is 24293. Fields are taken by position from
// the current CONSTLUNA row, which must be the record being edited.
int64_t TFrmConstante::AnLunaStart() const
{
    TDataSet *l = ConstDB->CONSTLUNA;
    return l->Fields(2)->AsInteger() * 12 + l->Fields(3)->AsInteger();
}

// Same scale as AnLunaStart, but null end fields count as 0, so a record without an end gives 0
// and not a large month number.
int64_t TFrmConstante::AnLunaSfarsit() const
{
    TDataSet *l = ConstDB->CONSTLUNA;
    const int an = l->Fields(8)->IsNull() ? 0 : l->Fields(8)->AsInteger();
    const int luna = l->Fields(9)->IsNull() ? 0 : l->Fields(9)->AsInteger();
    return an * 12 + luna;
}

// Writes the value in two places: the raw value in CONSTVAL and the text the user sees in
// CONSTLUNA. Codes are stored as decimal text.
void TFrmConstante::ScrieValoare(const String &Valoare, const String &ValAfis)
{
    TConstDB &m = *ConstDB;
    m.FilterDetail(m.CONSTVAL);
    // The filter has to be set first, since this test and the edit below act on the rows it
    // leaves. With no value row one is added; otherwise the current one is overwritten.
    if (m.CONSTVAL->IsEmpty())
        m.CONSTVAL->Append();
    else
        TryToEdit(m.CONSTVAL);
    m.CONSTVAL->Fields(0)->SetAsString(Valoare);
    TryToPost(m.CONSTVAL);
    // The month record is edited but not posted here; whoever needs it stored must post it, as
    // MultiplicaValoareConstanta does.
    TryToEdit(m.CONSTLUNA);
    m.CONSTLUNA->Fields(7)->SetAsString(ValAfis);
}

// Copies two options into globals, so that a changed option takes effect in code that reads only
// the globals. A constant object that is missing counts as false; without KConst the globals keep
// their values.
void TFrmConstante::RefreshFlagsVizualizare()
{
    if (!KConst)
        return;
    ViewPopulat = KConst->K_ViewPopulat && KConst->K_ViewPopulat->AsBoolean();
    Qlv_AutoInfo = KConst->K_AutoInfo && KConst->K_AutoInfo->AsBoolean();
}

// Opens the search on the lookup's rows, starting from Cod. Callers take 1 as "a row was chosen"
// and then read the fields of the lookup's current row; 0 also stands for a dataset without view
// properties.
int TFrmConstante::CautaInLookup(TQlvDBDataConnection *Dc, int64_t Cod)
{
    TQlvDBDataViewProps *p = GetDataViewProps(Dc->GetDataSet());
    if (!p)
        return 0;
    QChar key(13);
    return p->ShowSearch(key, grdConstObj, 0, Cod, 0);
}

// The flags tell variants of one editor apart: kinds 1 and 2 differ in whether synthetic accounts
// may be chosen, 6 and 7 in whether a bank is asked for first, 40 and 73 in whether the text is
// hidden.
void TFrmConstante::EditeazaDupaTip(int Tip)
{
    switch (Tip)
    {
    case 1: SelectContContabil(true); break;
    case 2: SelectContContabil(false); break;
    case 3: ToggleOption(); break;
    case 5: SelectTVA(); break;
    case 6: SelectContBanca(true); break;
    case 7: SelectContBanca(false); break;
    case 9: SelectLookup("DcIOArt", "Den_IOArt", false); break;
    case 10: SelectLookup("DCBank", "DENUMIRE", false); break;
    case 11: SelectLookup("DCMonede", "DEN_MONEDA", false); break;
    case 12: GetIntegerValue(); break;
    case 13: SelectCategPret(); break;
    case 17: GetCalePeDisc(); break;
    case 22: SelectArticol(); break;
    case 30: GetFloatValue(); break;
    case 40: GetStringValue(false); break;
    case 42: SelectLookup("DCGest", "Den_Gest", true); break;
    case 44: GetMascaSer(0); break;
    case 45: SelectLookup("DCRestaurante", "Denumire", false); break;
    case 46: SelectLookup("DCCaseM", "Denumire", false); break;
    case 47: SelectLookup("DCPostRetail", "Denumire", false); break;
    case 48: SelectLookup("DCUM", "Den_UM", false); break;
    case 49: GetMascaSer(2); break;
    case 50: SelectLookup("DCArtAtr", "Denumire", false); break;
    case 51: SelectLookup("DCIOPart", "Den_IOPart", false); break;
    case 52: SelectLookup("DcLimba", "DenLimba", false); break;
    case 53: SelectLookup("DCClasif", "Simbol", false); break;
    case 56: SelectLookup("DCClaseP", "DEN_CLASEP", false); break;
    case 57: SelectLookup("DCLocatiiGest", "Denumire", true); break;
    case 58: GetCampExtensie(" articole ", "NARTOBJEXT"); break;
    case 59: SelectLookup("DCTaxe", "Den_Taxa", true); break;
    case 60: SelectLookup("DCOperatii", "DENUMIRE", false); break;
    case 61: SelectLookup("DCTarife", "DENUMIRE", false); break;
    case 65: SelecteazaVersiuneLista(); break;
    case 67: GetCampExtensie(" iesiri clienti ", "IESIRIEXT"); break;
    case 68: SelectLookup("DCTipChelt", "DENUMIRE", false); break;
    case 69: SelectLookup("DCAnaliza", "DEN_ANALIZA", false); break;
    case 70: SelectLookup("DCCaract", "DEN_CARSUPART", false); break;
    case 73: GetStringValue(true); break;
    case 75: SelectLookup("DcPers", "NUME", false); break;
    // These kinds must match the table in EditeazaLista; a kind listed here but absent there opens
    // nothing.
    case 20: case 25: case 41: case 43: case 54: case 55: case 62: case 63: case 64: case 66: case 71: case 72:
    case 74: case 76: EditeazaLista(Tip); break;
    default: break; // no editor: only the common steps
    }
}

// The general editor for a code from a nomenclature: the first column of the chosen row is the
// value, and Display names the column shown to the user.
void TFrmConstante::SelectLookup(const String &DcName, const String &Display, bool SubunitateDoc)
{
    if (SubunitateDoc)
        GetSubunitateDoc(0, false);
    TQlvDBDataConnection *dc = Lookup(DcName);
    if (!dc)
        return;
    // For LocatieNP the locations depend on another constant, GestNP. Its value is set as the
    // current one, and the dataset is closed and reopened so that its rows are read again under
    // it.
    if (DcName.compare("DCLocatiiGest", Qt::CaseInsensitive) == 0 && Simbol().compare("LocatieNP") == 0 && KConst)
    {
        const bool q = KConst->QuietMode;
        KConst->QuietMode = true;
        const int64_t gest = KConst->GetConstObj("GestNP")->AsInteger();
        KConst->QuietMode = q;
        SetGestCurentaLocatii(gest, 0);
        dc->GetDataSet()->Close();
        dc->GetDataSet()->Open();
    }
    // AsInt turns an empty or non-numeric value into 0, so the search then starts from code 0.
    if (CautaInLookup(dc, AsInt(ValoareCurenta())) != 1)
        return;
    TDataSet *d = dc->GetDataSet();
    // If the Display column is missing, the second column is shown. For NUME the first name is
    // added after a space when the lookup has one.
    String afis = d->FindField(Display) ? d->FieldByName(Display)->AsString() : d->Fields(1)->AsString();
    if (Display == "NUME" && d->FindField("PRENUME"))
        afis += " " + d->FieldByName("PRENUME")->AsString();
    ScrieValoare(IntToStr(d->Fields(0)->AsLargeInt()), afis);
}

// AllowSelectSintetic belongs to the shared validator, so it is changed only for the duration of
// the search and put back on both the normal and the exception path.
void TFrmConstante::SelectContContabil(bool Sintetic)
{
    TQlvDBDataConnection *dc = Lookup("DCont");
    if (!dc || !ValidareCont)
        return;
    const bool old = ValidareCont->AllowSelectSintetic;
    ValidareCont->AllowSelectSintetic = Sintetic;
    int r = 0;
    try
    {
        r = CautaInLookup(dc, AsInt(ValoareCurenta()));
    }
    catch (...)
    {
        ValidareCont->AllowSelectSintetic = old;
        throw;
    }
    ValidareCont->AllowSelectSintetic = old;
    if (r != 1)
        return;
    TDataSet *d = dc->GetDataSet();
    const int64_t cod = d->Fields(0)->AsLargeInt();
    // Choosing the same account again ends here, before SetDirtyBaza is called for a change that
    // does not exist.
    if (cod == AsInt(ValoareCurenta()))
        return;
    const String simbol = d->FindField("Simbol") ? d->FieldByName("Simbol")->AsString() : d->Fields(1)->AsString();
    // The interval of the month record is passed along, and a false answer leaves the old value in
    // place.
    if (!SetDirtyBaza(100, CodConst1(), AnLunaStart(), AnLunaSfarsit(), "?"))
        return;
    ScrieValoare(IntToStr(cod), simbol);
}

void TFrmConstante::SelectTVA()
{
    TQlvDBDataConnection *dc = Lookup("DCTva");
    if (!dc || CautaInLookup(dc, AsInt(ValoareCurenta())) != 1)
        return;
    TDataSet *d = dc->GetDataSet();
    // A VAT type marked inactive is refused with a message; a lookup without the Activ column
    // skips this check.
    if (d->FindField("Activ") && d->FieldByName("Activ")->AsInteger() < 1)
    {
        Eroare(Ml->mlAcestTvaNuEsteValabilInAceastaLunaDeLucru->Text());
        return;
    }
    const int64_t cod = d->Fields(0)->AsLargeInt();
    if (cod == AsInt(ValoareCurenta()))
        return;
    if (!SetDirtyBaza(100, CodConst1(), AnLunaStart(), AnLunaSfarsit(), "?"))
        return;
    const String den = d->FindField("Den_TVA") ? d->FieldByName("Den_TVA")->AsString() : d->Fields(1)->AsString();
    RefreshFlagsVizualizare();
    ScrieValoare(IntToStr(cod), den);
}

// Has no dialog: each call moves to the next option and wraps round at the end. With indexes 0, 1
// and 2, a stored 1 becomes 2 and the next call gives 0. The index is stored, the option's text is
// displayed.
void TFrmConstante::ToggleOption()
{
    TConstDB &m = *ConstDB;
    if (ModuleID != 2 && ModuleID != 4 && Simbol().toUpper() == "TIPCASAEMUL")
    {
        Eroare(Ml3->mlOptiuneaEsteValabilaDoarPentruExecutabiluiQlvretail->Text());
        return;
    }
    m.FilterDetail(m.CONSTVAL);
    m.FilterDetail(m.CONSTVALPOS);
    TDataSet *pos = m.CONSTVALPOS;
    // A constant without a value row first gets the first option, and the step below then moves on
    // from it. With options 0 and 1, the first call therefore ends on 1.
    if (m.CONSTVAL->IsEmpty())
    {
        pos->First();
        if (!pos->Eof())
        {
            m.CONSTVAL->Append();
            m.CONSTVAL->Fields(0)->SetAsString(IntToStr(pos->Fields(1)->AsLargeInt()));
            TryToPost(m.CONSTVAL);
        }
    }
    // Exactly one value row is required. The count is still 0 here when there were no options to
    // start from.
    if (m.CONSTVAL->RecordCount() != 1)
    {
        Eroare(Ml->mlNeconcordanteInFisiereleDeConstanteRuleazaModululService->Text());
        return;
    }
    const int64_t old = AsInt(ValoareCurenta());
    bool found = false;
    for (pos->First(); !pos->Eof(); pos->Next())
        if (pos->Fields(1)->AsLargeInt() == old)
        {
            found = true;
            break;
        }
    // A stored index that is no longer among the options restarts the cycle at the first one.
    if (found)
    {
        pos->Next();
        if (pos->Eof())
            pos->First();
    }
    else
        pos->First();
    if (pos->IsEmpty())
        return;
    const int64_t idx = pos->Fields(1)->AsLargeInt();
    const String text = pos->Fields(2)->AsString();
    // Symbols with this prefix are written only if the index really changes and SetDirtyTipDoc
    // agrees for the record's interval.
    if (Simbol().toUpper().startsWith("REGULARIZARE"))
    {
        if (idx == old || !SetDirtyTipDoc(45, AnLunaStart(), AnLunaSfarsit()))
            return;
        ScrieValoare(IntToStr(idx), text);
        return;
    }
    ScrieValoare(IntToStr(idx), text);
    RefreshFlagsVizualizare();
}

// With DinBanca the user picks the bank first; otherwise bank code 1 is used. The account is then
// chosen within that bank.
void TFrmConstante::SelectContBanca(bool DinBanca)
{
    TQlvDBDataConnection *bank = Lookup("DCBank");
    // The second lookup is not tried when the first is unavailable, so only one message appears.
    TQlvDBDataConnection *cont = bank ? Lookup("DCBankCont") : nullptr;
    if (!bank || !cont)
        return;
    int64_t codBanca = 1;
    if (DinBanca)
    {
        if (CautaInLookup(bank, 0) != 1)
            return;
        codBanca = bank->GetDataSet()->Fields(0)->AsLargeInt();
    }
    SetCodBancaOnServer(codBanca);
    TSelectContBanca sel(bank->GetDataSet(), cont->GetDataSet(), grdConstObj);
    sel.SetCodBanca(int32_t(codBanca));
    if (!sel.DoSelectCont())
        return;
    TDataSet *b = bank->GetDataSet();
    const String simbol = b->FindField("Simbol") ? b->FieldByName("Simbol")->AsString() : String();
    // The stored value is the account's code. The display is symbol/number when the bank was
    // chosen, and just the number otherwise.
    ScrieValoare(IntToStr(sel.ContBanca), DinBanca ? simbol + "/" + sel.NrCont : sel.NrCont);
}

void TFrmConstante::SelectCategPret()
{
    TQlvDBDataConnection *dc = Lookup("DCCatPret");
    if (!dc || CautaInLookup(dc, AsInt(ValoareCurenta())) != 1)
        return;
    TDataSet *d = dc->GetDataSet();
    const int64_t cod = d->Fields(0)->AsLargeInt();
    const int tip = d->FindField("Tip") ? d->FieldByName("Tip")->AsInteger() : 0;
    // For these symbols only types 1 and 2 are accepted. Code 0 passes whatever its type, while a
    // lookup without a Tip column gives type 0 and is refused for any other code.
    if (cod != 0 && Simbol().toUpper().startsWith("CODCATPRETEMUL") && tip != 1 && tip != 2)
    {
        Eroare(Ml1->mlSuntPermiseDoarCategoriiNominaleDePreturi->Text());
        return;
    }
    ScrieValoare(IntToStr(cod), d->Fields(1)->AsString());
}

// The value is not written here but in OnSelectArt, which the selector calls with the chosen row.
void TFrmConstante::SelectArticol()
{
    bool ok = false;
    const int64_t cur = Trim(ValoareCurenta()).toLongLong(&ok);
    TSelectArtObj sel(tavJoined);
    // The ok flag keeps a real code 0 apart from an empty or non-numeric value, which becomes -1;
    // AsInt would give 0 for both.
    sel.FCurrentObj = ok ? cur : -1;
    // Both flags are read before the selector's is cleared, so what is put back is the state from
    // before the call, also after an exception.
    const bool oldModul = ArticoleDB ? ArticoleDB->DoarCantaribile : false;
    const bool oldSel = sel.DoarCantaribile();
    sel.SetDoarCantaribile(false);
    try
    {
        sel.Execute(QChar(13), BMultiplicare, false, false, [this](TDataSet *d) { OnSelectArt(d); });
    }
    catch (...)
    {
        if (ArticoleDB)
            ArticoleDB->DoarCantaribile = oldModul;
        throw;
    }
    sel.SetDoarCantaribile(oldSel);
    if (ArticoleDB)
        ArticoleDB->DoarCantaribile = oldModul;
}

void TFrmConstante::OnSelectArt(TDataSet *DataSet)
{
    if (!DataSet)
        return;
    // This constant accepts only an article with VAT rate 0 and type 1. Abort raises the VCL's
    // silent exception, so ScrieValoare is not reached and no second message follows the one
    // shown. A column missing from the dataset skips its check.
    if (Simbol() == "ArtIncasUlterior")
    {
        if (DataSet->FindField("PROCTVA") && DataSet->FieldByName("PROCTVA")->AsFloat() != 0)
        {
            Eroare(Ml6->mlArticolulSelectatTrebuieSaAibaCotaDeTva0->Text());
            Abort();
        }
        if (DataSet->FindField("TIPARTICOL") && DataSet->FieldByName("TIPARTICOL")->AsInteger() != 1)
        {
            Eroare(Ml6->mlArticolulSelectatTrebuieSaFieDeTipServiciu->Text());
            Abort();
        }
    }
    ScrieValoare(IntToStr(DataSet->FieldByName("CodObiect")->AsLargeInt()),
                 DataSet->FieldByName("DenObiect")->AsString());
}

void TFrmConstante::GetIntegerValue()
{
    int64_t v = AsInt(ValoareCurenta());
    // Negative numbers are outside the accepted range; an empty or non-numeric old value is
    // offered as 0.
    if (!InputInt64Value(Ml1->mlIntroduValoare->Text(), Ml1->mlIntroduValoarea->Text(), v, 0,
                         std::numeric_limits<int64_t>::max()))
        return;
    const String s = IntToStr(v);
    ScrieValoare(s, s);
    if (KConst)
    {
        // These globals are read again after any integer edit, whichever constant it was.
        // QuietMode is set for the reads and then returned to its earlier state.
        const bool q = KConst->QuietMode;
        KConst->QuietMode = true;
        Qlv_ZecimaleCalc = int32_t(KConst->GetConstObj("ZecimaleCalc")->AsInteger());
        Qlv_ProcTVAMAx = int32_t(KConst->GetConstObj("ProcTVAMax")->AsInteger());
        Qlv_ProcTVAMed = int32_t(KConst->GetConstObj("ProcTVAMed")->AsInteger());
        Qlv_ProcTVAMin = int32_t(KConst->GetConstObj("ProcTVAMin")->AsInteger());
        KConst->QuietMode = q;
    }
}

void TFrmConstante::GetFloatValue()
{
    double v = StrToFloatDef(Trim(ValoareCurenta()), 0);
    // The limits are 15 digits long, and a double holds whole numbers of that size exactly.
    if (!InputFloatValue(Ml1->mlIntroduValoare->Text(), Ml1->mlIntroduValoarea->Text(), v, -999999999999999.0,
                         999999999999999.0))
        return;
    // At most four decimals are kept, in the stored value as well as in the display: 1.23456
    // becomes 1.2346, 2.50 becomes 2.5 and 3 stays 3.
    const String s = FormatFloat(v != std::trunc(v) ? "0.####" : "0", v);
    ScrieValoare(s, s);
}

void TFrmConstante::GetStringValue(bool AscunsText)
{
    String v = ValoareCurenta();
    if (!InputStringValue(Ml1->mlIntroduValoare->Text(), Ml1->mlIntroduValoarea->Text(), v, AscunsText, AscunsText))
        return;
    // A hidden text is stored as typed, and only the display field gets the mask. Naming the
    // parameter Ascuns, as the header does, would shadow the mask constant used here.
    ScrieValoare(v, AscunsText ? String(Ascuns) : v);
}

void TFrmConstante::GetCalePeDisc()
{
    String dir = ValoareCurenta();
    if (!Get_Directory(dir))
        return;
    ScrieValoare(dir, dir);
}

void TFrmConstante::GetMascaSer(int Tip)
{
    // the editor gives back the old mask when cancelled: nothing to write then
    const String vechi = ValoareCurenta();
    const String m = GetMascaSerie(vechi, Tip);
    if (m != vechi)
        ScrieValoare(m, m);
}

// The value is the name of a column in an extension table, picked from the columns that table has
// at the moment.
void TFrmConstante::GetCampExtensie(const String &NumeModul, const String &NumeExtensie)
{
    const String lipsa = "``Nu s-au definit structuri variabile pentru " + NumeModul;
    if (!ExistaTabela(NumeExtensie))
    {
        Eroare(lipsa);
        return;
    }
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // The condition is never true, so the query returns no rows and serves only to read the column
    // names and types.
    auto q = qlvtools::OpenSql("SELECT * FROM " + c->Admin() + "." + NumeExtensie + " WHERE 1=0", c);
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(false);
    dlg.SetVisibleItems(10);
    // The first two columns are left out, and so are types not named below, such as integers. If
    // nothing remains, the user gets the same message as for a missing table.
    for (int i = 2; i < q->FieldCount(); ++i)
    {
        const TFieldType t = q->Fields(i)->DataType();
        if (t == ftString || t == ftWideString || t == ftMemo || t == ftWideMemo || t == ftFloat || t == ftDate ||
            t == ftDateTime || t == ftTimeStamp || t == ftBCD || t == ftFMTBcd)
            dlg.Add(q->Fields(i)->FieldName(), nullptr);
    }
    if (dlg.Count() == 0)
    {
        Eroare(lipsa);
        return;
    }
    const int i = dlg.Execute(grdConstObj);
    if (i < 0)
        return;
    const String camp = dlg.GetItem(i)->Display;
    ScrieValoare(camp, camp);
}

void TFrmConstante::SelecteazaVersiuneLista()
{
    const String s = Simbol().toUpper();
    // Only three symbols have a list id; any other gives 0 and the method ends without a change.
    const int id = s == "VERLISTAFACTTOUCH" ? 404 : s == "VERLISTAFACT" ? 101 : s == "VERLISTAAVIZ" ? 140 : 0;
    if (id == 0)
        return;
    if (!CereVerLista(id, grdConstObj, false, String(), true))
        return;
    // The version sits above the low 16 bits of the grid's Tag: 196613 / 65536 gives 3. Read it
    // only after CereVerLista has returned true.
    const int64_t ver = int64_t(grdConstObj->Tag()) / 65536;
    auto q = qlvtools::OpenSql("SELECT CODLISTS FROM QLVADMIN.LISTS WHERE LISTID = " + IntToStr(id) +
                               " AND LISTVER = " + IntToStr(ver));
    if (q->Eof())
        return;
    // What is stored is the CODLISTS key of the row found for that id and version, not the version
    // number itself.
    ScrieValoare(IntToStr(q->Fields(0)->AsLargeInt()), GetListaName(id, ver));
}

// Finds the list type and lookup for the kind in a table and runs a modal dialog on them. An
// unknown kind, or a lookup that is unavailable, ends the method before any dialog is made.
void TFrmConstante::EditeazaLista(int Tip)
{
    struct TLista
    {
        int Tip;
        TListConst Lista;
        const char *Dc;
    };
    static const TLista liste[] = {
        {20, tlConturi, "DCont"},       {25, tlCriteriiDisc, "dcCriteriiDisc"}, {41, tlMonede, "DCMonede"},
        {43, tlArt, ""},                {54, tlArtAtr, "DCArtAtr"},             {55, tlUsers, "DcUsers"},
        {62, tlGest, "DCGest"},         {63, tlIOART, "DcIOArt"},               {64, tlPostRetail, "DCPostRetail"},
        {66, tlClaseA, "DCClaseA"},     {71, tlGroups, ""},                     {72, tlText, ""},
        {74, tlSubunitati, "dcSubunitati"}, {76, tlProducatori, "DCProducatori"},
    };
    const TLista *l = nullptr;
    for (const TLista &x : liste)
        if (x.Tip == Tip)
            l = &x;
    if (!l)
        return;
    TQlvDBDataConnection *dc = nullptr;
    // An empty name in the table marks a list that works without a lookup, so the dialog gets a
    // null connection.
    if (*l->Dc)
    {
        dc = Lookup(l->Dc);
        if (!dc)
            return;
    }
    std::unique_ptr<TEListConst> dlg(new TEListConst(Application, l->Lista, dc));
    EListConst = dlg.get();
    struct Clear
    {
        // Declared after dlg and therefore destroyed before it, so the global is already null when
        // the dialog is deleted.
        ~Clear() { EListConst = nullptr; }
    } clear;
    String caption = Deschis(ConstDB->CONST1) ? ConstDB->CONST1->Fields(4)->AsString() : String();
    if (Tip == 64 && dc && dc->GetDataSet()->Active() && dc->GetDataSet()->FindField("Denumire"))
        caption = dc->GetDataSet()->FieldByName("Denumire")->AsString();
    dlg->SetCaption(caption);
    if (Tip == 20 || Tip == 55 || Tip == 71 || Tip == 72 || Tip == 74)
        dlg->Simbol = Simbol();
    const bool oldSint = ValidareCont ? ValidareCont->AllowSelectSintetic : false;
    // The account list may also pick synthetic accounts. The validator is shared, so its earlier
    // setting is restored whether the dialog returns or throws.
    if (Tip == 20 && ValidareCont)
        ValidareCont->AllowSelectSintetic = true;
    try
    {
        dlg->ShowModal();
    }
    catch (...)
    {
        if (ValidareCont)
            ValidareCont->AllowSelectSintetic = oldSint;
        throw;
    }
    if (ValidareCont)
        ValidareCont->AllowSelectSintetic = oldSint;
}
