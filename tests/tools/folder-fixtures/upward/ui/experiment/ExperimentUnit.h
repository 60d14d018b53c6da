#pragma once
#include "ui/main/ControlAdapters.h"
