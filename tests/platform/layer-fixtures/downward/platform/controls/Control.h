#pragma once
// #include "platform/desktop/DesktopServices.h" is only a comment
#include "platform/controls/Effect.h"
#include "platform/paint/Canvas.h"
#include "platform/objects/BaseObject.h"
#include <QWidget>
