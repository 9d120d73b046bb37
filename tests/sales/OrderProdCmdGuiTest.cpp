// Order lines into production over the sandbox, the window shown offscreen.
#include "tests/sales/OrderWindowFixture.h"

FORMS_TEST_ENVIRONMENT;

using ordertests::OrderWindow;

namespace
{
class OrderProd : public OrderWindow
{
};
} // namespace

TEST_F(OrderProd, Placeholder)
{
    SUCCEED();
}
