#include "printing/CZPL2.h"

TEZPL2 *EZPL2 = nullptr;

String ManDrive;
const double DPI_Impr = 203.2;
double MargineStanga = 1.0;
double MargineDreapta = 1.0;
double DistantaEtichete = 3.0;
int FHeightFactor = 1;
double ConstantaLuMurphi = 203.2 / (2 * 96.0);

const std::vector<TFormatEticheta> FormateStandard = {
    {58, 38}, {42, 21}, {50, 40}, {25, 200}, {76, 10}, {185, 75}, {50, 26}, {100, 50}, {75, 185},
    {30, 20}, {30, 23}, {90, 10}, {70, 30}, {30, 70}, {38, 25}, {104, 185}, {185, 104}};

std::function<int(TEZPL2 &, const String &, const std::vector<String> &)> TEZPL2::OnPick;
std::function<bool(String &)> TEZPL2::OnChooseImage;
