// GLibQuarks.h - keeps the arrays of GLib's quark table reachable under the leak checker of a sanitized run.
#pragma once

// Keeps GLib's current quark array reachable to the end, so that one GLib outgrows later is not reported as
// lost (GLibQuarks.cpp). Called before and after whatever may name quarks by the thousand (the movie module
// around loading plug-ins); nothing without the checker.
void KeepQuarkArrays();

// Keeps the current array when the table has grown into a new array since the last look: cheap enough for
// every turn of an event loop (two lookups of GLib's table), so that the arrays a long session outgrows are
// each kept while they are current. Nothing without the checker.
void KeepQuarkArraysWhenGrown();
