// Load-time start-up of the bundle: the product, registered by the
// framework before the exported entry points answer.
#include "plugins/corvel-line/product.h"

TARNIC_REGISTER_PRODUCT(corvelline::corvelLineProduct());
