#pragma once
#include "widgets/KitBadge.h"
