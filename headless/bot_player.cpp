#include "headless/bots.h"
#include "headless/options.h"

void botPlayerInit(const HeadlessOptions&) {}
void botPlayerStep(GameContext&) {}
