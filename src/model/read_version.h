// The version of the panel file being read. Element readers test it to know
// which fields their line holds; outside reading it is the newest version.
#pragma once

constexpr int PRTAPI_VERSION = 20;

extern int gReadinVersion;
