/*
 * Registers the painted control classes in one call, from the base control and layouts to shapes,
 * text, images, styled controls, labels, the style book and speed buttons.
 */
#include "platform/PaintClasses.h"

#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shapes.h"
#include "platform/SpeedButton.h"
#include "platform/StyleBook.h"
#include "platform/Text.h"

namespace vorlan {

void RegisterPaintClasses() {
    RegisterClasses<TControl, TLayout, TShape, TRectangle, TRoundRect, TEllipse, TText, TImage, TImageControl,
                    TStyledControl, TTextControl, TLabel, TStyleBook,
                    TCustomButton, TSpeedButton>();
}

} // namespace vorlan
