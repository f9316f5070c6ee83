// Alerts.cpp - the one-button alert.
#include "framework/Alerts.h"

#include <cstdio>

int16_t OKAlert(int16_t message)
{
    std::fprintf(stderr, "alert 1000, message %d\n", message);
    return 1;
}
