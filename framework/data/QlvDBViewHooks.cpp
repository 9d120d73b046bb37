#include "framework/data/QlvDBViewHooks.h"

namespace qlvdata
{
TQlvViewHooks &ViewHooks()
{
    static TQlvViewHooks hooks;
    return hooks;
}
} // namespace qlvdata

namespace qlvdata
{
uint32_t MultiColor(int Index)
{
    if (ViewHooks().MultiColor)
        return ViewHooks().MultiColor(Index);
    // red, green, blue of the default palette, stored as 00BBGGRR
    static const uint8_t rgb[8][3] = {{129, 153, 211}, {84, 151, 184}, {112, 159, 175}, {123, 119, 164},
                                      {188, 118, 129}, {114, 175, 135}, {199, 193, 157}, {119, 196, 174}};
    const auto &c = rgb[((Index % 8) + 8) % 8];
    return uint32_t(c[0]) | (uint32_t(c[1]) << 8) | (uint32_t(c[2]) << 16);
}
} // namespace qlvdata
