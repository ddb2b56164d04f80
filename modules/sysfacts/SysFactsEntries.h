#pragma once
// The root entries of the operating-system module that live in files of their own.

#include "ModuleIcons.h"
#include "ModuleKit.h"

namespace ostero::modules {

void FillServices(TSubList& list);
void FillFileSystems(TSubList& list);
void FillNetworkConfiguration(TSubList& list);

} // namespace ostero::modules
