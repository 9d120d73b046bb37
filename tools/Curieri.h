#pragma once
// The web clients of the couriers as the tools see them: tracking of a consignment and the information of posted
// orders. The courier integration installs the factories; without one the client answers with an error.

#include "platform/rtl/Strings.h"

#include <functional>
#include <memory>
#include <vector>

class TFanCourier
{
public:
    virtual ~TFanCourier() = default;
    // True when the service answered 200 (body in ResponseText); false with its answer in MesajEroare.
    virtual bool UrmarireAWB(const String &AWB, int ModAfisare) = 0;
    String MesajEroare;
    String ResponseText;
};

class TTransilvaniaPost
{
public:
    virtual ~TTransilvaniaPost() = default;
    virtual bool GetInfoComenzi(const std::vector<int64_t> &Comenzi, String &Actiuni, String &Livrari) = 0;
    String MesajEroare;
};

using TFanCourierFactory =
    std::function<std::unique_ptr<TFanCourier>(const String &User, const String &Parola, const String &ClientID)>;
using TTransilvaniaPostFactory = std::function<std::unique_ptr<TTransilvaniaPost>(const String &CheieAPI)>;
// Waiting for the courier integrations (tests set their doubles).
extern TFanCourierFactory CreeazaFanCourier;
extern TTransilvaniaPostFactory CreeazaTransilvaniaPost;
