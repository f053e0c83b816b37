#pragma once

#include "tests/support/engine/Afresh.h"
