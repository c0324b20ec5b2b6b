// A file of a library that includes the raster room: it builds where the library links
// quorbel_raster and fails where it links only the room below (see layers_check.sh).
#include "raster/raster_record.h"

int QuorbelLayerProbe() { return 0; }
