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
    pPreturiFirma->SetWidth(620);
    pPreturiSubunit->SetWidth(620);
    CardEdit(this, pPreturiFirma, o, "EStocMed", "med", "STOCMED", 220, 4, 60, 30);
    CardEdit(this, pPreturiSubunit, DSNArtObjSubunit, "EStocMedS", "med", "STOCMED", 220, 4, 60, 30);
    CardEdit(this, PDiverse, o, "ELuniGarantie", "Garantie la vanzare", "LUNIGARANTIE", 330, 256, 50, 130);
    const std::tuple<const char *, const char *, const char *, int, int> flaguri[] = {
        {"CUseStocMed", "Stoc mediu", "USESTOCMED", 482, 302},
        {"CDescarcareIntegrala", "Descarcare integrala", "DESCARCAREINTEGRALA", 424, 326},
        {"CFaraNivelAprob", "Fara niveluri de aprobare", "FARANIVELAPROB", 424, 348},
        {"CInactivCmdOnline", "Inactiv comenzi online", "INACTIVCMDONLINE", 424, 370},
        {"CExportVUZ", "Export VUZ", "EXPORTVUZ", 424, 392}};
    for (const auto &[nume, text, camp, l, t] : flaguri)
        CardCheck(this, PDiverse, o, nume, text, camp, l, t, 200);
    const std::tuple<const char *, const char *, const char *, int> coduri[] = {
        {"ECodD394", "Cod D394", "CODD394", 8}, {"ECoefCNAS", "Coef. CNAS", "COEFCNAS", 220}, {"ERapCNAS", "Rap. CNAS", "RAPCNAS", 430}};
    for (const auto &[nume, text, camp, l] : coduri)
        CardEdit(this, PDiverse, o, nume, text, camp, l, 514, 100, 80);
}
