#pragma once
// A simulated Optima register on a pseudo-terminal, speaking the block protocol: it answers a resynchronisation,
// acknowledges the blocks of a chained command, and answers each whole command (class, instruction, data) with
// what the test's function gives, as one information block; the commands are kept in order.
#include "platform/testing/SerialDevice.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class OptimaRegister
{
public:
    using Raspuns = std::function<std::string(const std::string &Comanda)>;
    explicit OptimaRegister(Raspuns r, uint8_t Adresa = 0x81) : raspuns_(std::move(r)), adresa_(Adresa)
    {
        t_ = std::thread([this] { Run(); });
    }
    ~OptimaRegister()
    {
        stop_ = true;
        t_.join();
    }
    const platform::testing::SerialDevice &Dev() const { return dev_; }
    std::vector<std::string> Comenzi()
    {
        std::lock_guard<std::mutex> l(m_);
        return comenzi_;
    }
    // A block of the register to the PC
    std::string Bloc(uint8_t pcb, const std::string &info) const
    {
        std::string b;
        b += char(0xF0);
        b += char(adresa_);
        b += char(pcb);
        b += char(uint8_t(info.size()));
        b += info;
        uint8_t x = 0;
        for (const char c : b)
            x ^= uint8_t(c);
        return b + char(x);
    }

private:
    void Run()
    {
        std::string sosit, comanda;
        int ns = 0;
        while (!stop_)
        {
            sosit += dev_.Received(1, 20);
            while (sosit.size() >= 5 && sosit.size() >= 5 + std::size_t(uint8_t(sosit[3])))
            {
                const uint8_t pcb = uint8_t(sosit[2]);
                const std::size_t n = std::size_t(uint8_t(sosit[3]));
                const std::string info = sosit.substr(4, n);
                sosit.erase(0, 5 + n);
                if (pcb == 0xC0)
                {
                    ns = 0;
                    comanda.clear();
                    dev_.Send(Bloc(0xE0, std::string()));
                }
                else if ((pcb & 0x80) == 0)
                {
                    comanda += info;
                    if (pcb & 0x20) // more to come: acknowledged with N(R) toggled
                        dev_.Send(Bloc(uint8_t(0x80 | ((((pcb >> 6) & 1) ^ 1) << 4)), std::string()));
                    else
                    {
                        {
                            std::lock_guard<std::mutex> l(m_);
                            comenzi_.push_back(comanda);
                        }
                        const std::string r = raspuns_(comanda);
                        comanda.clear();
                        dev_.Send(Bloc(uint8_t(ns << 6), r));
                        ns ^= 1;
                    }
                }
            }
        }
    }
    platform::testing::SerialDevice dev_;
    Raspuns raspuns_;
    uint8_t adresa_;
    std::mutex m_;
    std::vector<std::string> comenzi_;
    std::atomic<bool> stop_{false};
    std::thread t_;
};
