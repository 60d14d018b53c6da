#include "control/RunController.h"
#include "scratch/Notes.h"
