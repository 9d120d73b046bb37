#include "tests/sales/OrderWindowFixture.h"
