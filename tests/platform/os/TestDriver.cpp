// A driver library for the tests that bind procedures by name: a register that takes a number and a model,
// and counts what it was sent. It has no "CloseComm".
extern "C" {

static int g_sent = 0;

__attribute__((visibility("default"))) int InitEcr(int number, int model) { return number > 0 && model > 0 ? 0 : 1; }
__attribute__((visibility("default"))) int SendData(int command, int, int count, void*, void*)
{
    g_sent += count;
    return command == 18 ? 0 : 2;
}
__attribute__((visibility("default"))) int GetStatus(int* percent)
{
    *percent = 100;
    return g_sent;
}
}
