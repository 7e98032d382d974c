#pragma once
// The calibration page drawn by the label program.

#include <iosfwd>

#include "app/render/render_options.h"
#include "output/sink.h"

// Draws the calibration page as options ask (its paper, format, back page,
// the printer's correction) into sink and finishes it. Returns the exit status.
int runCalibrationRender(const RenderOptions& options, Sink& sink, std::ostream& err);
