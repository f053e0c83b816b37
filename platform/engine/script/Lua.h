#pragma once

// The interpreter's headers carry no C linkage of their own, so they have to come before those of tolua++.
#include <lua.hpp>

#include <tolua++.h>
