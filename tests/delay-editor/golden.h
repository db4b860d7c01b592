// The delay editor's golden screenshots in golden/, matched with the
// delay's text boxes.
#pragma once

#include "tests/golden-match/golden_match.h"

namespace delaytest {

const goldenmatch::references& goldens();

}  // namespace delaytest
