// A test double of the EURO register's library: each call is appended to the log named by EURO_LOG, one line
// each, the records' texts in UTF-8; EURO_INITECR, EURO_INITCOMM and EURO_PROGRESS set what the register answers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
int Env(const char *Nume, int Implicit)
{
    const char *v = std::getenv(Nume);
    // A variable that is set always wins over the default, also when it holds no number: atoi then
    // gives 0, so an empty EURO_PROGRESS answers 0 and not 100.
    return v ? std::atoi(v) : Implicit;
}

void Log(const std::string &Linie)
{
    if (const char *f = std::getenv("EURO_LOG"))
        if (FILE *o = std::fopen(f, "ab"))
        {
            // Opened in append mode and closed at each call, so a line is in the file before the
            // library call returns to the program under test.
            std::fputs((Linie + "\n").c_str(), o);
            std::fclose(o);
        }
}

std::string Utf8(const char16_t *t)
{
    std::string r;
    for (; t && *t; ++t)
    {
        const unsigned c = *t;
        if (c < 0x80)
            r += char(c);
        else if (c < 0x800)
        {
            // Two bytes for 0x80 to 0x7FF: 0x219 has the upper bits 8 and the lower six bits 0x19,
            // which gives C8 99.
            r += char(0xC0 | (c >> 6));
            r += char(0x80 | (c & 0x3F));
        }
        else
        {
            r += char(0xE0 | (c >> 12));
            r += char(0x80 | ((c >> 6) & 0x3F));
            r += char(0x80 | (c & 0x3F));
        }
    }
    return r;
}

// The status polls still to be answered with "busy"; SendData sets it to 2 and GetStatus counts it
// down.
int busy = 0;
} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int32_t InitEcr(int32_t nr, int32_t model)
{
    Log("InitEcr " + std::to_string(nr) + " " + std::to_string(model));
    return Env("EURO_INITECR", 0);
}

EXPORT int32_t InitComm(int32_t port, int32_t speed)
{
    Log("InitComm " + std::to_string(port) + " " + std::to_string(speed));
    return Env("EURO_INITCOMM", 0);
}

EXPORT int32_t InitConvert(int32_t disp, int32_t round, const char16_t *table, const char16_t *sep,
                           const char16_t *end)
{
    std::size_t n = 0;
    while (table[n])
        ++n;
    // The twelve characters before the terminator stand for the whole table in the log, beside its
    // length n, so the table must have at least twelve.
    Log("InitConvert " + std::to_string(disp) + " " + std::to_string(round) + " " + std::to_string(n) + " " +
        Utf8(table + n - 12) + " " + Utf8(sep) + " " + Utf8(end));
    return 0;
}

EXPORT int16_t ConvertStringToBin(int32_t cmd, int32_t first, int32_t count, void *out, const char16_t *text)
{
    // the "converted" data: the text itself
    char16_t *o = static_cast<char16_t *>(out);
    int i = 0;
    // At most 49 characters and the terminator are written, so out needs room for 50 char16_t.
    // SendData later logs this same text as its data.
    for (; text[i] && i < 49; ++i)
        o[i] = text[i];
    o[i] = 0;
    (void)cmd, (void)first, (void)count;
    return 0;
}

EXPORT int32_t SendData(int32_t cmd, int32_t first, int32_t count, void *data, void *)
{
    Log("SendData " + std::to_string(cmd) + " " + std::to_string(first) + " " + std::to_string(count) + " " +
        Utf8(static_cast<const char16_t *>(data)));
    busy = 2;
    return 0;
}

EXPORT int32_t GetStatus(int32_t *percent)
{
    // busy twice, then done
    *percent = busy > 0 ? 50 : Env("EURO_PROGRESS", 100);
    // After SendData the answers are 1, 1, then 0. The percent above reads busy before this
    // decrement, so 50 goes with each 1 and EURO_PROGRESS with the 0.
    return busy-- > 0 ? 1 : 0;
}

#ifndef EURO_FARA_CLOSECOMM
EXPORT void CloseComm()
{
    Log("CloseComm");
}
#endif
