// Marks what the panel runtime module exports; everything else stays hidden.
#pragma once

#define PRT_EXPORT __attribute__((visibility("default")))

// The interface version a host must ask for, and the version text reported.
#define PRTAPI_INTERFACE_VERSION 17
#define PRTAPI_VERSION_TEXT "4.1"
