// The export of a document's lines into the exchange file of its kind (or to the 2D-code printing).
#include "retail/bcs/InterfataBCS.h"

#include "session/cContCon.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

String TBCS::Prefix(int32_t TipDoc)
{
    switch (TipDoc)
    {
    case 1:
    case 19:
        return "F_";
    case 2:
    case 20:
        return "AE_";
    case 3:
    case 8:
    case 21:
        return "CF_";
    case 4:
        return "PF_";
    case 5:
        return "INV_";
    case 6:
    case 23:
        return "AES_";
    case 7:
        return "NP_";
    case 9:
    case 26:
        return "FAE_";
    case 12:
        return "TR_";
    case 13:
        return "MP_";
    case 14:
        return "PVM_";
    case 15:
        return "PVP_";
    case 16:
        return "M_";
    case 18:
        return "CC_";
    case 24:
        return "BC_";
    case 44:
        return "CS_";
    case 53:
        return "CI_";
    default:
        return String();
    }
}

String TBCS::Numar(double Valoare)
{
    return StringReplace(FormatFloat("0.#####", Valoare), ",", ".", {rfReplaceAll});
}

bool TBCS::DoExportBCS(const String &NumeFisier, bool Listare2d)
{
    TStringList lista;
    TDataSet *d = FDocTbl;
    for (d->First(); !d->Eof(); d->Next())
    {
        if (fld_TipLinie != -1)
        {
            const String tl = d->Fields(fld_TipLinie)->AsString();
            if (tl != "=" && tl != "S")
                continue;
        }
        if (!KConst || !KConst->SetRecordNartObj(d->Fields(fld_CodObiect)->AsLargeInt()))
            continue;
        TDataSet *obiect = KConst->GetNArtObj();
        if (FOnProcessDocLine)
        {
            FOnProcessDocLine(this, &lista, d, obiect);
            continue;
        }
        // a ratio of 0 (or none) counts as 1: the price is not divided by nothing
        const double p = fld_Paritate != -1 ? d->Fields(fld_Paritate)->AsFloat() : 1;
        const double paritate = p != 0 ? p : 1;
        Structura.Clear();
        Structura.IDArt = obiect->FieldByName(NumeCampIdArt())->AsString();
        Structura.Cant = Numar(QlvRound(d->Fields(fld_Cant)->AsFloat() * paritate, 5));
        Structura.Pret = Numar(QlvRound(d->Fields(fld_Pret)->AsFloat() / paritate, 5));
        Structura.DenArt = obiect->FieldByName("Denumire")->AsString();
        // the main unit: on the object's record when it carries one, else on its article's
        int64_t um = 0;
        if (TField *f = obiect->FindField("UM"))
            um = f->AsLargeInt();
        else if (TField *a = obiect->FindField("CodArticol"); a && KConst->SetRecordNart(a->AsLargeInt()))
            um = KConst->GetNArt()->FieldByName("CODUM")->AsLargeInt();
        Structura.DenUM = um != 0 ? GetDenUMPrincipala(um) : String();
        if (fld_AdDim != -1)
            Structura.AdDim = Numar(QlvRound(d->Fields(fld_AdDim)->AsFloat(), 5));
        if (fld_ProcDisc != -1)
            Structura.ProcDisc = Numar(QlvRound(d->Fields(fld_ProcDisc)->AsFloat(), 5));
        if (fld_ObsLinie != -1)
            Structura.ObsLinie = d->Fields(fld_ObsLinie)->AsString();
        AddStructuraToList(&lista);
    }
    if (Listare2d)
    {
        DoListare2d(&lista, NumeFisier);
        return true;
    }
    const String director = ExcludeTrailingPathDelimiter(DirectorLucruBCS) + PathDelim;
    if (!ExtensieDir.isEmpty())
    {
        const String sub = director + ExtensieDir;
        if (!DirectoryExists(sub) && !ForceDirectories(sub))
        {
            MultiLangMsgDlg("Nu pot crea directorul #" + StringReplace(sub, "\\", "\\\\", {rfReplaceAll}), String(),
                            mtInformation, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    }
    lista.SaveToFile(director + ExtensieDir + Prefix(FTipDoc) + NumeFisier + ".TXT", TEncoding::ANSI());
    return true;
}
