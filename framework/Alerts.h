// Alerts.h - the one-button alert.
//
// | function | status                                  | built by                                           |
// |----------|-----------------------------------------|----------------------------------------------------|
// | OKAlert  | least slice: the alert is written to    | class-procedure framework, windows and dialog      |
// |          | standard error                          | toolkit                                            |
#pragma once

#include <cstdint>

// Shows alert 1000 with message number message of the alert strings and empty parameters; 1. Until the
// dialog toolkit draws alerts, the alert is written to standard error as "alert 1000, message n".
int16_t OKAlert(int16_t message);
