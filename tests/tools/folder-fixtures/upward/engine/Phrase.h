#pragma once
#include "engine/Other.h"
#include "experiments/Sweep.h"
