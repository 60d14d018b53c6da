#include "experiments/Sweep.h"
#include "engine/Phrase.h"
