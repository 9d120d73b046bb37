// The object fields of the card's "Diverse" page beyond its first layout: average stock limits, the guarantee at
// sale, further flags and the health insurance codes.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvDBActives.h"

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

#include <tuple>

void TFrmArticol::CreeazaCampuriDiverse()
{
    TDataSource *o = DSArtObj;
    pPreturiFirma->SetWidth(320);
    pPreturiSubunit->SetWidth(320);
    CardEdit(this, pPreturiFirma, o, "EStocMed", "med", "STOCMED", 220, 4, 60, 30);
    CardEdit(this, pPreturiSubunit, DSNArtObjSubunit, "EStocMedS", "med", "STOCMED", 220, 4, 60, 30);
    // into the gaps the page's first layout leaves
    const std::tuple<const char *, const char *, const char *, int, int, int, int> campuri[] = {
        {"ELuniGarantie", "Garantie vanzare", "LUNIGARANTIE", 174, 174, 46, 104},
        {"ECodD394", "Cod D394", "CODD394", 330, 174, 70, 64},
        {"ERapCNAS", "Raport CNAS", "RAPCNAS", 470, 174, 50, 84},
        {"ECoefCNAS", "Coef.", "COEFCNAS", 536, 148, 56, 40}};
    for (const auto &[nume, text, camp, l, t, w, e] : campuri)
        CardEdit(this, PDiverse, o, nume, text, camp, l, t, w, e);
    const std::tuple<const char *, const char *, const char *, int, int, int> flaguri[] = {
        {"CUseStocMed", "Stoc mediu", "USESTOCMED", 482, 302, 154},
        {"CFaraNivelAprob", "Fara niveluri aprobare", "FARANIVELAPROB", 172, 70, 156},
        {"CExportVUZ", "Export VUZ", "EXPORTVUZ", 540, 8, 100},
        {"CDescarcareIntegrala", "Descarcare integrala", "DESCARCAREINTEGRALA", 8, 402, 200},
        {"CInactivCmdOnline", "Inactiv comenzi online", "INACTIVCMDONLINE", 424, 402, 210}};
    for (const auto &[nume, text, camp, l, t, w] : flaguri)
        CardCheck(this, PDiverse, o, nume, text, camp, l, t, w);
}
