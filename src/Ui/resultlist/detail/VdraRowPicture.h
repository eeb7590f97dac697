#pragma once

#include "platform/draw/Bitmap.h"

struct VdraResultRow;

// The picture of a result row, decoded on first display with the toolkit's image readers (JPEG,
// PNG, GIF, BMP, and TIFF and WebP where their plug-ins are installed) and kept in the row. The
// row's bytes are freed after the attempt either way, so a picture is decoded at most once; a
// failure writes a trace line and leaves the row without a picture. GUI thread.
//
// Returns the row's picture, or null when it has none or it could not be decoded.
const platform::ui::Bitmap* VdraRowPicture(VdraResultRow& row);
