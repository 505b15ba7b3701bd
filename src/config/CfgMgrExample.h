#pragma once
#include "config/CfgMgrParent.h"

// A manager with no tables of its own.
class CfgMgrExample : public CfgMgrParent {};
