#pragma once
// A driver program that watches a folder, faked on the event loop the writers pump while they wait: each poll
// moves the test's clock one second and calls the test's step with the seconds gone, so the writers' waits run on
// the fake's polls, not on the real time.
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

struct FakeFolderDriver
{
    using Pas = std::function<void(int Secunde)>;
    explicit FakeFolderDriver(Pas p) : pas(std::move(p))
    {
        manual = platform::TimerService::Manual();
        platform::TimerService::SetManual(false);
        platform::SetClockOverride(true, zi);
        timer.SetInterval(2);
        timer.OnTimer = [this](TObject *)
        {
            platform::SetClockOverride(true, zi + ++secunde / 86400.0);
            pas(secunde);
        };
        timer.SetEnabled(true);
    }
    ~FakeFolderDriver()
    {
        timer.SetEnabled(false);
        platform::SetClockOverride(false);
        platform::TimerService::SetManual(manual);
    }
    static QByteArray Citeste(const QString &f)
    {
        QFile in(f);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static void Scrie(const QString &f, const QByteArray &text)
    {
        QFile out(f);
        if (out.open(QIODevice::WriteOnly))
            out.write(text);
    }
    static inline const TDateTime zi = EncodeDateTime(2026, 3, 1, 23, 59, 0, 0); // the waits cross midnight
    Pas pas;
    int secunde = 0;
    bool manual = false;
    TTimer timer{nullptr};
};

// The same on a thread of its own, for the writers that wait without pumping the event loop: each step (1 ms)
// moves the test's clock one second and calls the test's step, up to 1000 seconds.
struct ThreadFolderDriver
{
    explicit ThreadFolderDriver(std::function<void(int Secunde)> p) : pas(std::move(p))
    {
        platform::SetClockOverride(true, FakeFolderDriver::zi);
        t = std::thread(
            [this]
            {
                while (!gata && secunde < 1000)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    platform::SetClockOverride(true, FakeFolderDriver::zi + ++secunde / 86400.0);
                    pas(secunde);
                }
            });
    }
    ~ThreadFolderDriver()
    {
        gata = true;
        t.join();
        platform::SetClockOverride(false);
    }
    std::function<void(int)> pas;
    std::atomic<int> secunde{0};
    std::atomic<bool> gata{false};
    std::thread t;
};
