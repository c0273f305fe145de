// Functions that can overrun a buffer do not compile in mapfeed: every text is
// written through a bounded or growing formatter instead.
#pragma once

#include <cstdio>
#include <cstring>

#define MAPFEED_BANNED(func) sorry_##func##_is_banned

#undef strcpy
#define strcpy(x, y) MAPFEED_BANNED(strcpy)
#undef strcat
#define strcat(x, y) MAPFEED_BANNED(strcat)
#undef sprintf
#define sprintf(...) MAPFEED_BANNED(sprintf)
#undef vsprintf
#define vsprintf(...) MAPFEED_BANNED(vsprintf)
#undef gets
#define gets(x) MAPFEED_BANNED(gets)
