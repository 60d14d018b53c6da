#pragma once
#include "experiments/Sweep.h"
