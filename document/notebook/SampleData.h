// SampleData.h - sample data pasted into a sheet: the data window's Control-Shift-Space and the plot
// panels' chart-type samples.
//
// | function        | status | built by |
// |-----------------|--------|----------|
// | PasteSampleData | built  |          |
//
// A sample is a 'WSTR' resource: a 16-bit byte count, then tab-separated cells with rows ending at carriage
// returns, in any encoding GetBestEncodingForText recognises.
#pragma once

#include <cstdint>

// Pastes the cells of 'WSTR' resourceID with their top-left at the sheet's top-left cell (0, 0) of the
// current document's current sheet: with updateView the window is redrawn. A missing resource, or a text
// that yields no cells, pastes nothing. The paste saves no undo record.
void PasteSampleData(int16_t resourceID, int16_t updateView);
