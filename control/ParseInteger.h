#pragma once
// The integer conversion of the parameter boxes.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorlan {

// A text that is not an integer. Its message is the one the error box shows, before
// the box appends its full stop.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Leading spaces, one optional sign, then decimal digits or a hexadecimal prefix
// ("$", "x", "X", "0x", "0X") with up to 8 significant digits taken as a 32-bit pattern.
// Nothing may follow the digits.
int32_t ParseInteger(std::string_view text);

} // namespace vorlan
