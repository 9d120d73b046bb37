// A production project's structure read from a text file with one position per line into a memory table.
#include "tools/QlvTools.h"

#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <memory>

namespace
{
// Turns delimited text into records of an in-memory table, one per line, in the order of the
// lines. The lines are first cut down until the root is at index 0 and its first child at index 1,
// then each is split, checked and posted. The caller's pointer is assigned only after the whole
// text has been read, so a false result leaves it untouched. An unreadable or empty file brings a
// message; a malformed line ends the import silently.
void Eroare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, Ml->mlEroare->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
}

String PrimulCamp(const String &Linie, QChar Delimitator)
{
    TStringList campuri;
    SpargeLinie(Linie, Delimitator, &campuri);
    // An empty line may yield no fields, so the count is tested before the first one is read.
    return campuri.Count() == 0 ? String() : campuri[0];
}

// Drops the lines at position Index until one whose first field is the value (bare or in double quotes);
// false when none is left.
bool CautaLinia(TStringList &Linii, int Index, const String &Valoare, QChar Delimitator)
{
    // Index stays put because a deletion moves the next line into its place: with a heading
    // followed by a line starting with 0, the heading is deleted and the second line matches at
    // index 0.
    while (Linii.Count() > Index)
    {
        const String f = PrimulCamp(Linii[Index], Delimitator);
        if (f == Valoare || f == "\"" + Valoare + "\"")
            return true;
        Linii.Delete(Index);
    }
    return false;
}

std::unique_ptr<TMemTable> TabelaStructura()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("Idx", ftFMTBcd);
    t->FieldDefs().Add("Pozitie", ftFMTBcd);
    t->FieldDefs().Add("Identificator", ftString, 250);
    t->FieldDefs().Add("UM", ftString, 50);
    t->FieldDefs().Add("Cant", ftFMTBcd);
    t->FieldDefs().Add("Tip", ftString, 5);
    // The import assigns no value to this column or to the next two.
    t->FieldDefs().Add("CodProiectNod", ftFMTBcd);
    t->FieldDefs().Add("CodParinte", ftFMTBcd);
    t->FieldDefs().Add("TipMat", ftFMTBcd);
    t->FieldDefs().Add("Gest", ftString, 15);
    t->CreateDataSet();
    return t;
}
} // namespace

bool ImportProiectDinCSV(const String &Fisier, QChar DelimitatorF, QChar DelimitatorS, TMemTable *&TableStruct)
{
    TStringList linii;
    bool incarcat = true;
    try
    {
        linii.LoadFromFile(Fisier);
    }
    catch (const Exception &)
    {
        incarcat = false;
    }
    if (!incarcat || linii.Count() == 0)
    {
        Eroare("Nu am putut deschide fisierul ## sau fisier cu structura neconforma !");
        return false;
    }
    try
    {
        auto t = TabelaStructura();
        // Headings above the root (0) and its first child (1) are dropped.
        if (!CautaLinia(linii, 0, "0", DelimitatorF) || !CautaLinia(linii, 1, "1", DelimitatorF))
            return false;
        const QChar zecimal = FormatSettings().DecimalSeparator;
        for (int i = 0; i < linii.Count(); ++i)
        {
            String linie = linii[i];
            // Stripped before the split, so with a double quote as DelimitatorS the text
            // "12";"Bolt" gives the fields 12 and Bolt.
            linie.remove(DelimitatorS);
            TStringList f;
            SpargeLinie(linie, DelimitatorF, &f);
            if (f.Count() < 2)
                return false;
            // Leading characters that are not digits are ignored; a field without a digit ends the import.
            String poz = f[0];
            while (!poz.isEmpty() && !poz[0].isDigit())
                poz.remove(0, 1);
            int pozitie = 0;
            // The rest must be a whole number: P12 gives position 12, while 12a ends the import.
            if (!TryStrToInt(poz, pozitie))
                return false;
            // Taken before Append, so numbering starts at 0 for the root.
            const int idx = t->RecordCount();
            t->Append();
            t->FieldByName("Idx")->SetAsFloat(idx);
            t->FieldByName("Pozitie")->SetAsFloat(pozitie);
            t->FieldByName("Identificator")->SetAsString(f[1]);
            if (f.Count() > 2)
                t->FieldByName("UM")->SetAsString(f[2]);
            // A blank quantity stays unset, because StrToFloat would throw on it and end the
            // import.
            if (f.Count() > 3 && !Trim(f[3]).isEmpty())
            {
                // Either separator is taken as the decimal one.
                String cant = Trim(f[3]);
                cant.replace(QChar('.'), zecimal).replace(QChar(','), zecimal);
                t->FieldByName("Cant")->SetAsFloat(StrToFloat(cant));
            }
            if (f.Count() > 4)
                t->FieldByName("Tip")->SetAsString(f[4]);
            if (f.Count() > 5)
                t->FieldByName("Gest")->SetAsString(f[5]);
            t->Post();
        }
        t->IndexDefs().Add("Idx", "Idx");
        t->SetIndexName("Idx");
        if (t->RecordCount() == 0)
        {
            Eroare("Structura vida ! ##Nu am ce prelua !");
            return false;
        }
        // The caller now owns the table; any earlier value of the pointer is overwritten, not
        // freed.
        TableStruct = t.release();
        return true;
    }
    catch (const Exception &)
    {
        return false;
    }
}
