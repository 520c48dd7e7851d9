// numcard-headless: the real game on the headless kit, driven by a script or a bot.
#pragma once

#include "headless/options.h"

enum HeadlessExit { ExitNormal = 0, ExitUsage = 1, ExitBreach = 2, ExitFailure = 3 };

int runHeadless(const HeadlessOptions& options);
