#include "ui/experiment/ExperimentUnit.h"
#include "engine/Phrase.h"
