// The exchange line, the file import's entry and check, and the run that writes exchange lines into the document's
// line table.
#include "retail/bcs/InterfataBCS.h"

#include "nomenclatures/NContDB.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// ---- the exchange line

String &TStructura::operator[](int Pozitie)
{
    String *campuri[NrCampuri] = {
        &IDArt,       &Zero,        &Cant,     &Pret,        &DenArt,     &DenUM,       &Serie,          &ObsSerie,
        &AdDim,       &ProcDisc,    &ZileScadente, &DenLaClient, &TipLivrare, &NrMasinaParcAuto, &ObsLinie, &D1,
        &D2,          &D3,          &ObsDocument,  &SimbolGest,  &CodLaClient, &CodCentruCost, &CodExternArt,
        &IDProducator, &TG,         &CodComanda1,  &CodFormatie, &Schimb,     &Termen,      &CantUM1,        &CantUM2,
        &Tara,        &CodExtAlt,   &PretMaximal,  &Rebut,       &DCI,        &CantOptim,   &PretRef,        &CantMax,
        &ZileL,       &PretUM1,     &DataProd,     &SimbolNod,   &CodLinieDocImp, &TipDocImp};
    return *campuri[Pozitie];
}

const String &TStructura::operator[](int Pozitie) const
{
    return const_cast<TStructura &>(*this)[Pozitie];
}

void TStructura::Clear()
{
    for (int i = 0; i < NrCampuri; ++i)
        (*this)[i] = String();
}

void TBCS::AddStructuraToList(TStringList *List) const
{
    String linie = Structura.IDArt + ",0";
    for (int i = 2; i < TStructura::NrCampuri; ++i)
        linie += "," + Structura[i];
    List->Add(linie);
}

void TBCS::PutLineIntoStructura(TStrings *aData)
{
    Structura.Clear();
    for (int i = 0; i < TStructura::NrCampuri && i < aData->Count(); ++i)
        Structura[i] = aData->Strings(i);
}

namespace
{
String CuSeparatorSesiune(const String &s)
{
    return StringReplace(s, ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll});
}

bool NumarValid(const String &s)
{
    return IsNumeric(CuSeparatorSesiune(s));
}
} // namespace

bool TBCS::FisierValid(TStringList *Linii)
{
    if (Linii->Count() == 0)
    {
        MultiLangMsgDlg("Fisierul selectat nu contine date", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    TStringList campuri;
    for (int i = 0; i < Linii->Count(); ++i)
    {
        campuri.Clear();
        SpargeLinie(Linii->Strings(i), ",", &campuri);
        if (campuri.Count() >= 3 && NumarValid(campuri.Strings(1)) && NumarValid(campuri.Strings(2)))
            continue;
        const String id = campuri.Count() > 0 ? campuri.Strings(0) : String();
        MultiLangMsgDlg("Fisierul selectat nu respecta structura pentru acest gen de import\r\rVezi a " +
                            IntToStr(int64_t(i + 1 - OffsetLinie)) + "-a linie ID Articol = " + id,
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

void TBCS::DoImportBCS(const String &NumeFisier)
{
    if (DirectorLucruBCS.isEmpty())
    {
        String mesaj;
        DirectorBCSValid(mesaj);
    }
    const String nume = StringReplace(NumeFisier, "&", String(), {rfReplaceAll});
    String cale;
    bool citit = true;
    switch (TipFisierBCS)
    {
    case tBCSText:
        cale = CaleFisier(nume);
        break;
    case tBCSXLS:
        citit = XLSToText(nume, cale);
        break;
    case tBCSCSV_OMV:
        citit = CSV_OMV_ToText(nume, cale);
        break;
    default:
        if (FBeforeImportStart)
            FBeforeImportStart(this);
        citit = TipFisierBCS == tBCSXLSOferte ? XLSOferteToText(nume, cale) : XLSDocToText(nume, cale);
        break;
    }
    if (!citit)
        return;
    FFisierImportat = nume;
    if (!FileExists(cale))
    {
        MultiLangMsgDlg("Nu pot deschide fisierul " + cale, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TStringList linii;
    linii.LoadFromFile(cale);
    if (FisierValid(&linii))
        DoImportaDate(&linii);
}

// ---- the run

namespace
{
// A number of a line: every point read as the session's decimal separator; a text that is none ends the run.
double NumarLinie(const String &s)
{
    return StrToFloat(CuSeparatorSesiune(Trim(s)));
}
double NumarSau0(const String &s)
{
    return StrToFloatDef(CuSeparatorSesiune(Trim(s)), 0);
}
int64_t IntregSau0(const String &s)
{
    return StrToInt64Def(Trim(s), 0);
}
// A date in the session's format, else a day count, else 0.
double DataSauZi(const String &s)
{
    TDateTime d;
    if (TryStrToDate(Trim(s), d))
        return double(d);
    return NumarSau0(s);
}

TField *Camp(TDataSet *T, int Index)
{
    return Index >= 0 ? T->Fields(Index) : nullptr;
}

// A cached record's column, or null when the record has none by that name.
TField *Coloana(TDataSet *T, const char *Nume)
{
    return T ? T->FindField(Nume) : nullptr;
}

} // namespace

void TBCS::DoImportaDate(TStringList *Lista)
{
    InProcesareImport = true;
    if (FBeforeImportStart)
        FBeforeImportStart(this);
    TStringList mesaje;
    TStringList campuri;
    TCursor cursorVechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    ObsDoc->Clear();
    // the closing steps, also after an error
    auto inchide = [&]
    {
        FCautare.reset();
        FMesaje = nullptr;
        FCampuri = nullptr;
        CloseProgress();
        if (FAfterImportDone)
            FAfterImportDone(this);
        InProcesareImport = false;
        InImportLinie = false;
        DateLinie->Clear();
        Screen->SetCursor(cursorVechi);
        ArataMesaje(mesaje);
    };
    try
    {
        if (Lista->Count() > 5000 && KConst)
        {
            KConst->GetNartObjLunaInCash(true);
            KConst->GetNartObjInCash(true);
        }
        InitProgress(nullptr, nullptr, nullptr, "``Preiau date", false);
        SetProgressMsg("``Preiau date", 0, Lista->Count(), "``Preiau date");
        FCautare = std::make_unique<TQlvDBSQLTable>(nullptr);
        FCautare->SetConnection(Qlv32_MainSQLConnection);
        FMesaje = &mesaje;
        FCampuri = &campuri;
        for (int i = 0; i < Lista->Count(); ++i)
        {
            FLinie = i;
            ProgressTo(i + 1, String());
            campuri.Clear();
            SpargeLinie(Lista->Strings(i), ",", &campuri);
            if (IdentComanda1)
            {
                const int64_t cod = StrToInt64(Trim(campuri.Count() > 25 ? campuri.Strings(25) : String()));
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(Qlv32_MainSQLConnection);
                q.SetSQLText("SELECT CODOBIECT FROM <OWNER>.COMANDA1 WHERE CODCOMANDA1 = :C");
                q.ParamByName("C").SetAsLargeInt(cod);
                q.Open();
                ImportaLinieArticol(q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt());
            }
            else
            {
                int64_t obiect = 0;
                if (ArticolGasit(obiect) && ArticolValid(obiect))
                    ImportaLinieArticol(obiect);
            }
            Application->ProcessMessages();
        }
        FFisiereImportate->Add(ExcludeTrailingPathDelimiter(DirectorLucruBCS) + PathDelim + ExtensieDir +
                               FFisierImportat);
    }
    catch (...)
    {
        inchide();
        throw;
    }
    inchide();
}

void TBCS::ArataMesaje(TStringList &Mesaje)
{
    if (Mesaje.Count() == 0)
        return;
    TEartNeidentif f(nullptr);
    f.Memo1->Lines()->Assign(Mesaje);
    f.ShowModal();
}

bool TBCS::ConditiePreluareGestiune()
{
    if (TipFisierBCS == tBCSXLSContracte)
        return true;
    TField *tip = FDocTbl->FindField("TipLinie");
    return !(UpperCase(FDocTbl->Fields(fld_Gest)->FieldName()) == "GESTACT" && tip && tip->AsString() != "S");
}

void TBCS::ImportaLinieArticol(int64_t CodObiect)
{
    TStringList &c = *FCampuri;
    auto are = [&c](int Poz) { return Poz < c.Count(); };
    auto text = [&c](int Poz) { return Poz < c.Count() ? c.Strings(Poz) : String(); };
    auto plin = [&](int Poz) { return are(Poz) && !text(Poz).isEmpty(); };
    TDataSet *d = FDocTbl;
    struct Sfarsit
    {
        TBCS *B;
        ~Sfarsit()
        {
            B->DateLinie->Clear();
            B->InImportLinie = false;
        }
    } sfarsit{this};
    DateLinie->Assign(c);
    PutLineIntoStructura(&c);
    if (FBeforeLinieImportata)
        FBeforeLinieImportata(d);
    InImportLinie = true;
    if (!KConst || !KConst->SetRecordNartObj(CodObiect) || !KConst->SetInfoObiectLuna(CodObiect))
        return;
    if (TipFisierBCS == tBCSXLS && NumarLinie(text(2)) == 0)
        return;
    TDataSet *obj = KConst->GetNArtObj();
    TDataSet *luna = KConst->GetNArtObjLuna();
    // the article's own record for what the object's record does not carry
    const int64_t codArt = Coloana(obj, "CodArticol") ? obj->FieldByName("CodArticol")->AsLargeInt() : 0;
    TDataSet *art = codArt && KConst->SetRecordNart(codArt) ? KConst->GetNArt() : nullptr;
    auto din = [&](const char *Nume) -> TField *
    {
        if (TField *f = Coloana(obj, Nume))
            return f;
        return Coloana(art, Nume);
    };
    auto dinLuna = [&](const char *Nume) -> TField *
    {
        if (TField *f = Coloana(luna, Nume))
            return f;
        return Coloana(art, Nume);
    };

    // the row: found by its article (and order line) or appended
    bool gasit = false;
    if (IdentComanda1 || !ForceAppend)
    {
        const int64_t linieCmd = IdentComanda1 ? StrToInt64(Trim(text(25))) : 0;
        for (d->First(); !d->Eof(); d->Next())
            if (d->FieldByName("CodObiect")->AsLargeInt() == CodObiect &&
                (!IdentComanda1 || d->FieldByName("CodComanda1")->AsLargeInt() == linieCmd))
            {
                gasit = true;
                break;
            }
    }
    if (gasit)
        TryToEdit(d);
    else
        d->Append();

    // a document without the column gets none written rather than a crash
    if (TField *f = Camp(d, fld_CodObiect))
    {
        TryToEdit(d);
        f->SetAsLargeInt(CodObiect);
    }
    if (fld_TipLinie != -1)
    {
        TField *tip = din("TipArticol");
        TryToEdit(d);
        d->Fields(fld_TipLinie)->SetAsString(tip && tip->AsString() == "1" ? "S" : "=");
    }
    if (TField *f = d->FindField("AreTG"); f && din("AreTG"))
    {
        TryToEdit(d);
        f->SetValue(din("AreTG")->Value());
    }
    if (TField *f = Camp(d, fld_DenObiect))
    {
        TryToEdit(d);
        f->SetAsString(obj->FieldByName("Denumire")->AsString());
    }
    if (TField *f = Camp(d, fld_Paritate))
    {
        TryToEdit(d);
        f->SetAsFloat(1);
    }
    if (TField *f = Camp(d, fld_CodTVA); f && dinLuna("CodTVA"))
    {
        TryToEdit(d);
        f->SetAsLargeInt(dinLuna("CodTVA")->AsLargeInt());
    }
    if (TField *f = d->FindField("Rotunjire"))
        if (TField *r = din(FTipDoc < 18 ? "Rotunjire" : "RotValuta"))
        {
            TryToEdit(d);
            f->SetValue(r->Value());
        }
    if (fld_TipLinie != -1 && d->Fields(fld_TipLinie)->AsString() == "S")
        if (TField *cs = d->FindField("ContServ"); cs && dinLuna("ContServiciu"))
        {
            TryToEdit(d);
            cs->SetAsLargeInt(dinLuna("ContServiciu")->AsLargeInt());
            if (TField *s = d->FindField("SimbolContServ"))
            {
                TryToEdit(d);
                s->SetAsString(GetSimbolCont(cs->AsLargeInt()));
            }
        }
    if (TField *f = Camp(d, fld_ProcTVA); f && dinLuna("Procent"))
    {
        TryToEdit(d);
        f->SetAsFloat(dinLuna("Procent")->AsFloat());
    }
    if (TField *f = Camp(d, fld_UmSec); f && dinLuna("UmSec"))
    {
        TryToEdit(d);
        f->SetAsLargeInt(dinLuna("UmSec")->AsLargeInt());
    }
    if (TField *f = Camp(d, fld_DenUM); f && dinLuna("Den_UM1"))
    {
        TryToEdit(d);
        f->SetAsString(dinLuna("Den_UM1")->AsString());
    }

    // the line's unit among the article's secondary units
    if (plin(5))
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT U.CODUM1, U.PARITATE FROM <OWNER>.NUM1 U, <OWNER>.NART A, <OWNER>.NARTOBJ O "
                     "WHERE O.CODOBIECT = :O AND A.CODARTICOL = O.CODARTICOL AND U.CODUM = A.CODUM "
                     "AND UPPER(U.DEN_UM1) = UPPER(:D)");
        q.ParamByName("O").SetAsLargeInt(CodObiect);
        q.ParamByName("D").SetAsString(text(5));
        q.Open();
        if (!q.IsEmpty())
        {
            if (TField *f = Camp(d, fld_UmSec))
            {
                TryToEdit(d);
                f->SetAsLargeInt(q.Fields(0)->AsLargeInt());
            }
            if (TField *f = Camp(d, fld_DenUM))
            {
                TryToEdit(d);
                f->SetAsString(text(5));
            }
            if (TField *f = Camp(d, fld_Paritate))
            {
                TryToEdit(d);
                f->SetAsFloat(q.Fields(1)->AsFloat());
            }
        }
    }
    if (d->FindField("UM1") && d->FindField("RelatieUM1"))
    {
        const int64_t a = GetArtOfObject(CodObiect, KConst);
        if (a && KConst->SetRecordNart(a))
        {
            TDataSet *n = KConst->GetNArt();
            for (const char *nume : {"UM1", "RelatieUM1", "D1", "D2", "D3"})
                if (TField *sursa = n->FindField(nume))
                {
                    TryToEdit(d);
                    d->FieldByName(nume)->SetValue(sursa->Value());
                }
        }
    }
    if (TField *f = Camp(d, fld_GestImplicita); f && dinLuna("GestImplicita"))
    {
        TryToEdit(d);
        f->SetAsLargeInt(dinLuna("GestImplicita")->AsLargeInt());
    }
    const int pozD[3] = {15, 16, 17};
    const int fldD[3] = {fld_D1, fld_D2, fld_D3};
    for (int k = 0; k < 3; ++k)
        if (plin(pozD[k]) && fldD[k] != -1)
        {
            TryToEdit(d);
            d->Fields(fldD[k])->SetAsFloat(NumarSau0(text(pozD[k])));
        }
    if (fld_CodLinieDocimp != -1 && IntregSau0(text(43)) != 0)
    {
        TryToEdit(d);
        d->Fields(fld_CodLinieDocimp)->SetAsLargeInt(IntregSau0(text(43)));
    }
    if (fld_TipDocImp != -1 && IntregSau0(text(44)) != 0)
    {
        TryToEdit(d);
        d->Fields(fld_TipDocImp)->SetAsLargeInt(IntregSau0(text(44)));
    }
    if (FAfterArtSelected)
        FAfterArtSelected(d);

    const double cant = NumarLinie(text(2));
    if (TField *f = Camp(d, fld_Cant))
    {
        TryToEdit(d);
        f->SetAsFloat(f->AsFloat() + cant);
    }
    if (are(3))
    {
        double pret = 0;
        if (TryStrToFloat(CuSeparatorSesiune(Trim(text(3))), pret))
        {
            if (FOnImportPret)
                FOnImportPret(pret);
            else
            {
                if (FBeforeImportPret)
                    FBeforeImportPret(pret);
                // the owner's handlers may have posted the row
                if (TField *f = Camp(d, fld_PretArt))
                {
                    TryToEdit(d);
                    f->SetAsFloat(pret);
                }
                if (TField *f = Camp(d, fld_Pret))
                {
                    TryToEdit(d);
                    f->SetAsFloat(pret);
                }
            }
        }
    }
    TryToPost(d);

    auto scrie = [&](int Fld, int Poz, const std::function<void(TField *)> &Cum)
    {
        if (Fld != -1 && plin(Poz))
        {
            TryToEdit(d);
            Cum(d->Fields(Fld));
        }
    };
    scrie(fld_PretUM1, 40, [&](TField *f) { f->SetAsFloat(NumarSau0(text(40))); });
    if (fld_AdDim != -1 && are(8) && NumarValid(text(8)))
    {
        TryToEdit(d);
        d->Fields(fld_AdDim)->SetAsFloat(NumarLinie(text(8)));
        TryToPost(d);
        if (d->Fields(fld_AdDim)->AsFloat() == 0 && (FTipDoc == 1 || FTipDoc == 2) && are(9) && NumarValid(text(9)))
        {
            TryToEdit(d);
            d->Fields(fld_AdDim)->SetAsFloat(NumarLinie(text(9)));
            TryToPost(d);
        }
    }
    if (fld_ProcDisc != -1 && are(9) && NumarValid(text(9)))
    {
        TryToEdit(d);
        d->Fields(fld_ProcDisc)->SetAsFloat(NumarLinie(text(9)));
        TryToPost(d);
    }
    if (fld_ZilePlata != -1 && are(10) && NumarValid(text(10)))
    {
        TryToEdit(d);
        d->Fields(fld_ZilePlata)->SetAsLargeInt(IntregSau0(text(10)));
    }
    scrie(fld_DenLaClient, 11, [&](TField *f) { f->SetAsString(text(11)); });
    if (fld_TG != -1 && plin(24))
        if (const double v = DataSauZi(text(24)); v != 0)
        {
            TryToEdit(d);
            d->Fields(fld_TG)->SetAsFloat(v);
        }
    scrie(fld_TipLivrare, 12, [&](TField *f) { f->SetAsLargeInt(IntregSau0(text(12))); });
    if (plin(13) && fld_CodAuto != -1 && fld_InfoMF != -1)
    {
        const int64_t cod = PrimulCod("SELECT CODNPARCAUT FROM <OWNER>.NPARCAUT WHERE NRINREG = :V", text(13));
        if (cod != 0)
        {
            TryToEdit(d);
            d->Fields(fld_CodAuto)->SetAsLargeInt(cod);
            d->Fields(fld_InfoMF)->SetAsString(text(13));
        }
        else
            FMesaje->Add("Vehicol negasit in nomenclator ... " + text(13));
    }
    scrie(fld_ObsLinie, 14, [&](TField *f) { f->SetAsString(text(14)); });
    if (plin(18))
    {
        bool exista = false;
        for (int k = 0; k < ObsDoc->Count() && !exista; ++k)
            exista = SameText(ObsDoc->Strings(k), text(18));
        if (!exista)
            ObsDoc->Add(text(18));
    }
    if (plin(19) && fld_Gest != -1 && ConditiePreluareGestiune())
    {
        TryToEdit(d);
        d->Fields(fld_Gest)->SetAsLargeInt(GetCodGestiune(text(19)));
    }
    scrie(fld_CodLaClient, 20, [&](TField *f) { f->SetAsString(text(20)); });
    scrie(fld_CodCentru, 21,
          [&](TField *f)
          {
              f->SetAsLargeInt(PrimulCod("SELECT CODCENTRU FROM <OWNER>.CENTRECOST WHERE UPPER(TRIM(SIMBOL)) = :V",
                                      UpperCase(Trim(text(21)))));
          });
    scrie(fld_CodComanda1, 25, [&](TField *f) { f->SetAsLargeInt(IntregSau0(text(25))); });
    scrie(fld_CodFormatie, 26, [&](TField *f) { f->SetAsLargeInt(IntregSau0(text(26))); });
    scrie(fld_Schimb, 27, [&](TField *f) { f->SetAsLargeInt(IntregSau0(text(27))); });
    if (fld_Termen != -1 && plin(28))
        if (const double v = DataSauZi(text(28)); v != 0)
        {
            TryToEdit(d);
            d->Fields(fld_Termen)->SetAsFloat(v);
        }
    scrie(fld_PretMaximal, 33, [&](TField *f) { f->SetAsFloat(NumarLinie(text(33))); });
    scrie(fld_Rebut, 34, [&](TField *f) { f->SetAsFloat(NumarLinie(text(34))); });
    scrie(fld_DCI, 35, [&](TField *f) { f->SetAsString(text(35)); });
    scrie(fld_CantOptim, 36, [&](TField *f) { f->SetAsFloat(NumarLinie(text(36))); });
    scrie(fld_PretRef, 37, [&](TField *f) { f->SetAsFloat(NumarLinie(text(37))); });
    scrie(fld_CantMax, 38, [&](TField *f) { f->SetAsFloat(NumarLinie(text(38))); });
    scrie(fld_ZileL, 39, [&](TField *f) { f->SetAsLargeInt(IntregSau0(text(39))); });
    scrie(fld_DataProd, 41, [&](TField *f) { f->SetAsString(text(41)); });
    scrie(fld_NodAnaliza, 42,
          [&](TField *f) { f->SetAsLargeInt(GetCod(text(42), "CODANALIZANOD", "SIMBOLNOD", "ANALIZANOD")); });
    if (FAfterLinieImportata)
        FAfterLinieImportata(d);
}
