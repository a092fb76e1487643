// The component object model of the platform library in one header: what a
// control library includes to implement its controls (objects and
// interfaces, automation strings and variants, type information and
// table-driven dispatch, events, fonts, embedding, streams and storage), and
// what a container includes to host them.
#pragma once

#include "prtwin/com/bstr.h"
#include "prtwin/com/com_base.h"
#include "prtwin/com/com_object.h"
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/connection_point.h"
#include "prtwin/com/dispatch.h"
#include "prtwin/com/ole_embedding.h"
#include "prtwin/com/ole_font.h"
#include "prtwin/com/storage.h"
#include "prtwin/com/text_conversion.h"
#include "prtwin/com/type_builder.h"
#include "prtwin/com/type_info.h"
#include "prtwin/com/type_info_records.h"
#include "prtwin/com/variant.h"
