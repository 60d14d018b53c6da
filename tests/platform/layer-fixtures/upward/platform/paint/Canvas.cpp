#include "platform/paint/Canvas.h"

#include "platform/objects/BaseObject.h"
#include "platform/controls/Control.h"
