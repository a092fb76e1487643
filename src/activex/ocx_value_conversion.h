// Symbol values into a control's parameter types and back. The value type
// is the bound symbol's: 0 integer, 1 floating point, 2 text.
#pragma once

#include <optional>

#include "activex/special_ole_type.h"
#include "activex/variant_wrapper.h"
#include "prt/symbol_value.h"

// `value` as a variant of `target`. It is taken as the value type says (an
// integer type truncates a floating-point value, a floating-point type
// widens an integer; any other type: the value's own type); a number goes
// into a number type as C converts it, so 2.9 into VT_I4 is 2, text by the
// value-text rules of description files. A VT_USERDEFINED parameter converts
// through its handler when it has one.
VVariantWrapper VariantFromValue(const VSymbValue& value, int valueType, VARTYPE target,
                                 const VSpecialOLEType_* special);

// `variant` as a symbol value of `valueType`, through `special` when given;
// nothing for a value type other than 0, 1 or 2.
std::optional<VSymbValue> ValueFromVariant(const VARIANT& variant, int valueType, const VSpecialOLEType_* special);
