#include "nomenclatures/MascaSerie.h"

#include "framework/utils/QlvMultiLangDlg.h"

namespace
{
// A mask saved through the editor is kept to the width of the stored constant.
constexpr int LungimeMaxima = 300;
} // namespace

String GetMascaSerie(const String &aMasca, int aTip)
{
    String m = aMasca;
    const String titlu = aTip == 1 ? "Masca nume view" : "Masca serii";
    if (!InputStringValue(titlu, "Masca", m, false, false))
        return aMasca;
    // the masks are parsed with their spaces removed, so none is stored
    m = StringReplace(m, " ", "", {rfReplaceAll});
    if (Length(m) > LungimeMaxima)
        m = m.left(LungimeMaxima);
    return m;
}
