#pragma once
// Greenwich mean sidereal time is computed in the time layer (time/SiderealTime.h),
// below the observer, which needs it too. This header stays for the engine files that
// include it from here.
#include "time/SiderealTime.h"
